; The command menu's window blocks in bank $03 (width, height, tiles row by
; row), converted from data/field/windows: the party windows of each family, the
; item command's windows, the equipment command's fixed windows and the
; category list windows by page length.

; menu_block NAME, ADDRESS: data/field/windows/NAME.block at its address.
MACRO menu_block
SECTION "\1", ROMX[\2], BANK[$03]
\1:
  INCBIN "field/menu/\1.bin"
ENDM

  menu_block status_party_window_three, $71C5
  ASSERT @ == status_party_window_one
  menu_block status_party_window_one, $720F
  ASSERT @ == status_party_window_two
  menu_block status_party_window_two, $7239
  ASSERT @ == $7273

  menu_block spell_page_window, $745B
  ASSERT @ <= member_window_three

  menu_block member_window_three, $7560
  ASSERT @ == item_name_window
  menu_block item_name_window, $75AA
  ASSERT @ == member_window_two
  menu_block member_window_two, $7630
  ASSERT @ == action_window_three
  menu_block action_window_three, $766A
  ASSERT @ == action_window_two
  menu_block action_window_two, $76B4
  ASSERT @ == member_rows_three
  menu_block member_rows_three, $76EE
  ASSERT @ == member_rows_two
  menu_block member_rows_two, $7738
  ASSERT @ <= caster_window_three

  menu_block caster_window_three, $7792
  ASSERT @ == caster_window_two
  menu_block caster_window_two, $77DC
  ASSERT @ == number_window
  menu_block number_window, $7816
  ASSERT @ == spell_window_party
  menu_block spell_window_party, $7845
  ASSERT @ == spell_window_one
  menu_block spell_window_one, $78FB
  ASSERT @ == equipped_names_four

  menu_block equipped_names_four, $7999
  ASSERT @ == equipped_names_three
  menu_block equipped_names_three, $79F5
  ASSERT @ == equipment_item_window
  menu_block equipment_item_window, $7A47
  ASSERT @ == list_window_0
  menu_block list_window_0, $7A8F
  ASSERT @ == list_window_1
  menu_block list_window_1, $7B27
  ASSERT @ == list_window_2
  menu_block list_window_2, $7BBF
  ASSERT @ == list_window_3
  menu_block list_window_3, $7C57
  ASSERT @ == list_window_4
  menu_block list_window_4, $7CEF
  ASSERT @ == list_window_5
  menu_block list_window_5, $7D87
  ASSERT @ == wearer_window_three
  menu_block wearer_window_three, $7E1F
  ASSERT @ == wearer_window_two
  menu_block wearer_window_two, $7E69
  ASSERT @ <= $8000
