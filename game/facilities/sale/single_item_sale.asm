; Single-item sale (facility 5): item $17 for 12 gold, put into the first
; empty item slot of party record 0, as often as the player takes the
; choice window's first entry. The gold window stays on screen throughout;
; too little gold or no empty slot ends the visit.

DEF SALE_ITEM                    EQU $17
DEF SALE_PRICE                   EQU 12
; menu_state
DEF SALE_DRAW                    EQU 1
DEF SALE_ASK                     EQU 2
DEF SALE_ACT                     EQU 3
DEF SALE_CLOSE                   EQU 4
; Messages, facility_msg_base + index
DEF SALE_MSG_SOLD                EQU 0
DEF SALE_MSG_SHORT_OF_GOLD       EQU 1
DEF SALE_MSG_NO_ROOM             EQU 2
DEF SALE_MSG_FAREWELL            EQU 3

; func_1e_430d: one step of the facility: menu_state 0 open, 1 draw, 2 ask,
; 3 act on the answer, 4 close.
SECTION "func_1e_430d", ROMX[$430D], BANK[$1E]
func_1e_430d:
  ld a, [menu_state]
  jump_table func_1e_431b, func_1e_438a, func_1e_43b9, func_1e_4413, func_1e_441b
  ASSERT @ == $431B

; func_1e_431b: opens the window area.
SECTION "func_1e_431b", ROMX[$431B], BANK[$1E]
func_1e_431b:
  facility_open_area
  facility_set_state SALE_DRAW
  ret
  ASSERT @ <= $438A

; func_1e_438a: once no message prints, the gold window and the choice
; window, with the sound of a choice opening.
SECTION "func_1e_438a", ROMX[$438A], BANK[$1E]
func_1e_438a:
  facility_wait_for_text
  facility_set_state SALE_ASK
  call func_1e_4146
  facility_block FACILITY_CHOICE_WINDOW, choice_window_block
  facility_choice_labels
  jp func_1630
  ASSERT @ == $43B9

; func_1e_43b9: once no message prints, the question: B or Start declines
; (tested first, so either with A declines), A takes the entry.
SECTION "func_1e_43b9", ROMX[$43B9], BANK[$1E]
func_1e_43b9:
  facility_wait_for_text
  facility_question sale_cursor_list, SALE_ACT, JOY_B_OR_START
  ASSERT @ <= $440D

; The choice window's cursor cells.
SECTION "sale_cursor_list", ROMX[$440D], BANK[$1E]
sale_cursor_list:
  dw $012F, $016F, $FFFF
  ASSERT @ == $4413

; func_1e_4413: the answer (the jump drops the cursor's chosen bit).
SECTION "func_1e_4413", ROMX[$4413], BANK[$1E]
func_1e_4413:
  ld a, [menu_cursor]
  jump_table func_1e_442d, func_1e_448f
  ASSERT @ == $441B

; func_1e_441b: once the parting message has printed, closes the facility;
; the restored area takes the gold window away too.
SECTION "func_1e_441b", ROMX[$441B], BANK[$1E]
func_1e_441b:
  facility_wait_for_text
  facility_close_field
  jp func_1e_4171
  ASSERT @ <= $442D

; func_1e_442d: the sale, in one frame. With less than 12 gold, or no empty
; slot in record 0, the refusal and the cursor on the second entry, which
; ends the visit once its message has printed. Otherwise the item goes into
; the first empty slot, the price leaves gold, the list is sorted and the
; question comes again after message 0.
SECTION "func_1e_442d", ROMX[$442D], BANK[$1E]
func_1e_442d:
  ld hl, gold + 2
  ld a, [hld]
  or [hl]
  jr nz, .enough
  dec hl
  ld a, [hl]
  cp SALE_PRICE
  jr nc, .enough
  ld hl, SALE_MSG_SHORT_OF_GOLD
  jr .refuse
.enough:
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jr z, .sell
  dec b
  jr nz, .slot
  ld hl, SALE_MSG_NO_ROOM
.refuse:
  push hl
  call func_1e_4171
  call func_1e_4146
  pop hl
  call func_1e_40ce
  ld hl, menu_cursor
  inc [hl]
  ret
.sell:
  dec hl
  ld [hl], SALE_ITEM
  ld e, 0
  ld hl, SALE_PRICE
  call func_1d12
  call func_1e_4158
  call func_21e0
  call func_1e_4171
  call func_1e_4146
  ld hl, SALE_MSG_SOLD
  call func_1e_40ce
  ld hl, menu_state  ; SALE_ACT to SALE_DRAW
  dec [hl]
  dec [hl]
  ret
  ASSERT @ <= $448F

; func_1e_448f: once no message prints, the parting message over the gold
; window alone; state 4 closes once it has printed.
SECTION "func_1e_448f", ROMX[$448F], BANK[$1E]
func_1e_448f:
  facility_wait_for_text
  facility_set_state SALE_CLOSE
  call func_1e_4171
  call func_1e_4146
  ld hl, SALE_MSG_FAREWELL
  jp func_1e_40ce
  ASSERT @ == $44A5
