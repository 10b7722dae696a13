; The item counter (facility 4, bank $1D): copies of item $16 at a price
; that depends on the map group, put into party record 0's slots (onto the
; copy already there or into the first empty slot) and counted in
; item_stacks, as often as the player answers yes. The gold window stays on
; screen; a refusal ends the visit.

INCLUDE "../kit/first_bank_steps.inc"

DEF COUNTER_ITEM                 EQU ITEM_STACKED_LOW
DEF COUNTER_GROUP_DEAR           EQU 1
DEF COUNTER_GROUP_CHEAP          EQU 5
DEF COUNTER_PRICE_DEAR           EQU 24
DEF COUNTER_PRICE_CHEAP          EQU 16
DEF COUNTER_PRICE                EQU 32     ; every other map group
; menu_state
DEF COUNTER_DRAW                 EQU 1
DEF COUNTER_ASK                  EQU 2
DEF COUNTER_CLOSE                EQU 4
; Messages, facility_msg_base + index
DEF COUNTER_MSG_TOO_MANY         EQU 0
DEF COUNTER_MSG_NO_ROOM          EQU 1
DEF COUNTER_MSG_SHORT_OF_GOLD    EQU 2
DEF COUNTER_MSG_SOLD             EQU 3
DEF COUNTER_MSG_FAREWELL         EQU 4

; func_1d_5d1a: one step of the facility: menu_state 0 open, 1 draw, 2 ask,
; 3 act on the answer, 4 close.
SECTION "func_1d_5d1a", ROMX[$5D1A], BANK[$1D]
func_1d_5d1a:
  ld a, [menu_state]
  jump_table func_1d_5d28, func_1d_5d97, func_1d_5dc6, func_1d_5e20, func_1d_5e28
  ASSERT @ == $5D28

; State 0: opens the window area.
SECTION "func_1d_5d28", ROMX[$5D28], BANK[$1D]
func_1d_5d28:
  open_window_area_1d
  ld a, COUNTER_DRAW
  ld [menu_state], a
  ret
  ASSERT @ <= $5D97

; State 1, once no message prints: the gold window and the yes/no window.
SECTION "func_1d_5d97", ROMX[$5D97], BANK[$1D]
func_1d_5d97:
  wait_for_text
  ld a, COUNTER_ASK
  ld [menu_state], a
  call func_1d_4146
  yes_no_window_1d
  ret
  ASSERT @ <= $5DC6

; State 2, once no message prints: the question.
SECTION "func_1d_5dc6", ROMX[$5DC6], BANK[$1D]
func_1d_5dc6:
  wait_for_text
  yes_no_step_1d counter_cursor_list
  ASSERT @ <= $5E1A

SECTION "counter_cursor_list", ROMX[$5E1A], BANK[$1D]
counter_cursor_list:
  cursor_list $012F, $016F
  ASSERT @ == $5E20

; State 3: the answer (the jump drops the cursor's chosen bit).
SECTION "func_1d_5e20", ROMX[$5E20], BANK[$1D]
func_1d_5e20:
  ld a, [menu_cursor]
  jump_table func_1d_5e3a, func_1d_5ecf
  ASSERT @ == $5E28

; State 4, once the last message has printed: closes the facility; the
; restored area takes the gold window away too.
SECTION "func_1d_5e28", ROMX[$5E28], BANK[$1D]
func_1d_5e28:
  wait_for_text
  ld hl, field_status
  res FIELD_STATUS_FACILITY_BIT, [hl]
  xor a
  ld [menu_state], a
  jp func_1d_4171
  ASSERT @ <= $5E3A

; Yes: one copy, in one frame. Too little gold, or no slot of record 0 that
; is empty or holds the item, refuses and leaves once the message has
; printed. A slot found empty takes the item before the count is tested;
; with six copies already the counter closes after its message. Otherwise
; the copy is counted, paid for and sorted in, and the question comes again
; after the message.
SECTION "func_1d_5e3a", ROMX[$5E3A], BANK[$1D]
func_1d_5e3a:
  ld c, COUNTER_PRICE
  ld a, [map_group]
  cp COUNTER_GROUP_DEAR
  jr nz, .not_dear
  ld c, COUNTER_PRICE_DEAR
  jr .priced
.not_dear:
  cp COUNTER_GROUP_CHEAP
  jr nz, .priced
  ld c, COUNTER_PRICE_CHEAP
.priced:
  ld hl, gold + 2
  ld a, [hld]
  or [hl]
  jr nz, .enough
  dec hl
  ld a, [hl]
  cp c
  jr nc, .enough
  ld hl, COUNTER_MSG_SHORT_OF_GOLD
  jr .refuse
.enough:
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl]
  and a
  jr z, .empty
  cp COUNTER_ITEM
  jr z, .count
  inc hl
  dec b
  jr nz, .slot
  ld hl, COUNTER_MSG_NO_ROOM
.refuse:
  call counter_message
  ld hl, menu_cursor  ; the second entry: leave
  inc [hl]
  ret
.empty:
  ld [hl], COUNTER_ITEM
.count:
  ld a, [item_stacks]
  and $0F
  cp ITEM_STACK_MAX
  jr c, .sell
  ld hl, COUNTER_MSG_TOO_MANY
  call counter_message
  ld hl, menu_state  ; to the close
  inc [hl]
  ret
.sell:
  push bc
  call func_228a
  pop bc
  ld e, 0
  ld h, e
  ld l, c
  call func_1d12
  call func_1d_4158
  call func_21e0
  ld hl, COUNTER_MSG_SOLD
  call counter_message
  ld hl, menu_state  ; back to the draw
  dec [hl]
  dec [hl]
  ret
; The area restored, the gold window again and facility message HL.
counter_message:
  push hl
  call func_1d_4171
  call func_1d_4146
  pop hl
  jp func_1d_40ce
  ASSERT @ <= $5ECF

; No, once a message has printed: the parting message over the gold window
; alone; state 4 closes once it has printed.
SECTION "func_1d_5ecf", ROMX[$5ECF], BANK[$1D]
func_1d_5ecf:
  wait_for_text
  ld hl, menu_state
  inc [hl]
  ld hl, COUNTER_MSG_FAREWELL
  jp counter_message
  ASSERT @ <= $5EE5
