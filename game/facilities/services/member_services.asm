; Member services (facility 10): the entry and its five states, the steps
; that the three services share, and their tables. The facility dispatcher's
; trampoline far-calls the entry once per field frame while field_status bit
; 4 is set; each call runs one state or step. The services themselves are in
; revival.asm, cure.asm and release.asm.

INCLUDE "services.inc"

; func_1e_5742: one step of the facility: menu_state 0 open, 1 draw the
; menu, 2 choose, 3 act (the chosen service or leaving), 4 close.
SECTION "func_1e_5742", ROMX[$5742], BANK[$1E]
func_1e_5742:
  ld a, [menu_state]
  jump_table func_1e_5750, func_1e_57bf, func_1e_5822, func_1e_5880, func_1e_588c
  ASSERT @ == $5750

; func_1e_5750: opens the window area (facility_open_area); the menu is
; drawn next.
SECTION "func_1e_5750", ROMX[$5750], BANK[$1E]
func_1e_5750:
  facility_open_area
  ld a, SERVICES_DRAW
  ld [menu_state], a
  ret

; chosen_member: the member at the party position chosen in the member list
; (menu_cursor + 1 without its chosen bit). Returns A = its member index and
; HL = its record; BC and DE kept.
SECTION "chosen_member", ROMX[$57B4], BANK[$1E]
chosen_member:
  ld a, [SERVICES_POSITION]
  and $7F
  call func_1e_42a7
  jp func_1ae8
  ASSERT @ == $57BF

; func_1e_57bf: once no message prints, draws the menu: its labels and the
; member list's heading printed into their canvas tiles, the gold window and
; the menu window; the cursor steps from the next frame on.
SECTION "func_1e_57bf", ROMX[$57BF], BANK[$1E]
func_1e_57bf:
  service_wait_for_text
  ld a, SERVICES_CHOOSE
  ld [menu_state], a
  ; the labels through a canvas of their own; the message canvas is kept
  facility_keep_canvas
  ld hl, LABEL_CANVAS
  ld de, SERVICES_LABEL_TILES << 8 | 1
  call func_0931
  ld a, SERVICES_LABEL_GROUP
  ld [msg_group], a
  ld a, SERVICES_LABEL_INDEX
  ld [msg_index], a
  far_call func_0e_400f
  facility_put_canvas_back
  call func_1e_4146
  service_origin_to_de
  service_block service_menu_block
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  ret

; func_1e_5822: once no message prints, the menu's cursor step. B or Start
; leaves (the fourth entry, no sound); A takes the entry under the cursor
; with the confirm sound and clears the service's work bytes.
SECTION "func_1e_5822", ROMX[$5822], BANK[$1E]
func_1e_5822:
  service_wait_for_text
  ld hl, menu_cursor
  ld b, SERVICES_MENU_ENTRIES
  ld de, service_menu_cursor_list
  call func_1e_4048
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  ld a, SERVICES_LEAVE
  ld [menu_cursor], a
  ld a, SERVICES_ACT
  ld [menu_state], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, SERVICES_ACT
  ld [menu_state], a
  xor a
  ld [menu_substate], a
  ld hl, menu_cursor
  set CURSOR_CHOSEN_BIT, [hl]
  xor a
  ld hl, menu_cursor + 1
  ld bc, 7
  call func_0d09
  ld hl, menu_word
  ld bc, 8
  call func_0d09
  ret

; The menu's entries: the cursor cells of rows 1, 3, 5 and 7.
SECTION "service_menu_cursor_list", ROMX[$5876], BANK[$1E]
service_menu_cursor_list:
  dw $0021, $0061, $00A1, $00E1, $FFFF
  ASSERT @ == $5880

; func_1e_5880: the chosen entry's service, one step a frame (the jump drops
; the cursor's chosen bit).
SECTION "func_1e_5880", ROMX[$5880], BANK[$1E]
func_1e_5880:
  ld a, [menu_cursor]
  jump_table func_1e_5ae1, func_1e_58a9, func_1e_5c53, func_1e_5dae
  ASSERT @ == $588C

; func_1e_588c: once the parting message has printed, closes the facility:
; the field goes on from the next frame, and the field picture is put back.
SECTION "func_1e_588c", ROMX[$588C], BANK[$1E]
func_1e_588c:
  service_wait_for_text
  ld hl, field_status
  res FIELD_STATUS_FACILITY_BIT, [hl]
  xor a
  ld [menu_state], a
  ldh [sprite_clip_mode], a
  ld [menu_substate], a
  jp func_1e_4171

; func_1e_58dc: member choice step 1: once no message prints, the gold
; window, the member list for party_count and the members' status marks.
SECTION "func_1e_58dc", ROMX[$58DC], BANK[$1E]
func_1e_58dc:
  service_wait_for_text
  service_step SERVICES_LIST_DRAWN
  call func_1e_4146
  service_origin_to_de
  ld a, [party_count]
  push af
  ld hl, member_list_table
  call func_0eb4
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  call func_1e_41ef
  pop af
  ld b, a
  ld hl, status_mark_list_table
  call func_0eb4
  ld d, h
  ld e, l
  jp func_1e_42b2
  ASSERT @ <= $5910

; The member list windows, status mark places and cursor places by
; party_count (0 and 1 alike).
SECTION "member_list_table", ROMX[$5910], BANK[$1E]
member_list_table:
  dw member_list_block_1, member_list_block_1, member_list_block_2, member_list_block_3
  ASSERT @ == $5918

SECTION "status_mark_list_table", ROMX[$5918], BANK[$1E]
status_mark_list_table:
  dw status_mark_lists, status_mark_lists, status_mark_lists.two, status_mark_lists.three
  ASSERT @ == $5920

SECTION "status_mark_lists", ROMX[$5920], BANK[$1E]
status_mark_lists:
  dw $0066, $FFFF
.two:
  dw $0066, $00A6, $FFFF
.three:
  dw $0066, $00A6, $00E6, $FFFF
  ASSERT @ == $5932

; func_1e_5932: member choice step 2: the cursor step over the party
; positions. B or Start goes back to the menu; A takes the member with the
; confirm sound.
SECTION "func_1e_5932", ROMX[$5932], BANK[$1E]
func_1e_5932:
  ld a, [party_count]
  ld b, a
  ld hl, member_cursor_list_table
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, SERVICES_POSITION
  call func_1e_4048
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  ld a, SERVICES_BACK
  ld [menu_substate], a
  xor a
  ld [menu_step], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  service_step SERVICES_MEMBER_CHOSEN
  ld hl, SERVICES_POSITION
  set CURSOR_CHOSEN_BIT, [hl]
  ret

SECTION "member_cursor_list_table", ROMX[$5970], BANK[$1E]
member_cursor_list_table:
  dw member_cursor_lists, member_cursor_lists, member_cursor_lists.two, member_cursor_lists.three
  ASSERT @ == $5978

SECTION "member_cursor_lists", ROMX[$5978], BANK[$1E]
member_cursor_lists:
  dw $0061, $FFFF
.two:
  dw $0061, $00A1, $FFFF
.three:
  dw $0061, $00A1, $00E1, $FFFF
  ASSERT @ == $598A

; func_1e_5a08: offer step 1: once the offer has printed, the gold window
; and the yes/no window (its second label's tiles unpacked again), with the
; sound of a choice opening.
SECTION "func_1e_5a08", ROMX[$5A08], BANK[$1E]
func_1e_5a08:
  service_wait_for_text
  call func_1e_4146
  ld hl, FACILITY_CHOICE_WINDOW
  call func_1e_4031
  ld d, h
  ld e, l
  service_block choice_window_block
  ld b, BANK(yes_no_label_tiles)
  ld de, yes_no_label_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld a, SFX_YES_NO
  call func_1630
  ld hl, menu_step  ; SERVICES_OFFER_SHOWN to SERVICES_OFFER_CHOOSING
  inc [hl]
  ret
  ASSERT @ == $5A37

; func_1e_5a37: offer step 2: the yes/no cursor step. B answers no (no
; sound; Start does nothing here); A answers with the confirm sound.
SECTION "func_1e_5a37", ROMX[$5A37], BANK[$1E]
func_1e_5a37:
  ld hl, SERVICES_ANSWER
  ld b, SERVICES_ANSWERS
  ld de, service_choice_cursor_list
  call func_1e_4048
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  service_step SERVICES_OFFER_ANSWERED
  ld a, SERVICES_ANSWER_NO
  ld [SERVICES_ANSWER], a
  ret
.not_back:
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  service_step SERVICES_OFFER_ANSWERED
  ret

; The yes/no window's cursor cells.
SECTION "service_choice_cursor_list", ROMX[$5A63], BANK[$1E]
service_choice_cursor_list:
  dw $012F, $016F, $FFFF
  ASSERT @ == $5A69

; func_1e_5ac6: a service's sub-state 2: once no message prints, the
; windows go and the menu is drawn again (state 1) with the cursor on the
; first entry, after message 3.
SECTION "func_1e_5ac6", ROMX[$5AC6], BANK[$1E]
func_1e_5ac6:
  service_wait_for_text
  call func_1e_4171
  ASSERT menu_substate == menu_state + 1 && menu_step == menu_state + 2
  ld hl, menu_state
  dec [hl]
  dec [hl]
  xor a
  inc hl
  ld [hli], a
  ld [hl], a
  ld [menu_cursor], a
  service_message SERVICES_MSG_MENU_AGAIN
  ASSERT @ <= $5AE1

; func_1e_5dae: leaving: the windows go and the parting message shows, for
; a party of one or for more; state 4 closes once it has printed.
SECTION "func_1e_5dae", ROMX[$5DAE], BANK[$1E]
func_1e_5dae:
  call func_1e_4171
  ld a, SERVICES_CLOSE
  ld [menu_state], a
  ld a, [party_count]
  cp 2
  ld hl, SERVICES_MSG_FAREWELL_ALONE
  jr c, .show
  inc l  ; SERVICES_MSG_FAREWELL
.show:
  jp func_1e_40ce
  ASSERT SERVICES_MSG_FAREWELL == SERVICES_MSG_FAREWELL_ALONE + 1
  ASSERT @ <= $5DCA
