; Member services: the menu window and the member list windows, converted
; from data/facilities/services/. Each ends where the next begins.

SECTION "service_menu_block", ROMX[$6C34], BANK[$1E]
service_menu_block:
  INCBIN "facilities/service_menu.bin"
  ASSERT @ == $6C90

; The member list for three, two and one members (member_list_table).
SECTION "member_list_block_3", ROMX[$6C90], BANK[$1E]
member_list_block_3:
  INCBIN "facilities/member_list_3.bin"
  ASSERT @ == $6CDA

SECTION "member_list_block_2", ROMX[$6CDA], BANK[$1E]
member_list_block_2:
  INCBIN "facilities/member_list_2.bin"
  ASSERT @ == $6D14

SECTION "member_list_block_1", ROMX[$6D14], BANK[$1E]
member_list_block_1:
  INCBIN "facilities/member_list_1.bin"
  ASSERT @ == $6D3E
