; The vault's item withdrawal: the stored kinds three to a page, one chosen;
; in the second game with two or more members the receiver is chosen,
; paging through its items. A receiver with ten full slots, or a stacking
; item the party holds six copies of, is refused; a receiver that may not
; equip the item is asked first. One copy moves from the store into the
; receiver's slots, and another withdrawal is offered. Every way out goes to
; the side's back handler.

INCLUDE "vault.inc"

DEF WITHDRAW_EMPTY          EQU 1
DEF WITHDRAW_LIST           EQU 2
DEF WITHDRAW_CANCEL         EQU 4
DEF WITHDRAW_TAKE           EQU 5
DEF WITHDRAW_RECEIVER       EQU 6
DEF WITHDRAW_MEMBER_SCREEN  EQU 7
DEF WITHDRAW_MEMBER_CHOICE  EQU 8
DEF WITHDRAW_GIVE           EQU 9
DEF WITHDRAW_ASK            EQU 10
DEF WITHDRAW_ANSWERED       EQU 13
DEF WITHDRAW_OTHER_WINDOW   EQU 14
DEF WITHDRAW_OTHER_ANSWERED EQU 16
DEF WITHDRAW_REFUSED        EQU 17
DEF WITHDRAW_AGAIN_WINDOW   EQU 18
DEF WITHDRAW_GIVEN          EQU 21

SECTION "func_1d_5212", ROMX[$5212], BANK[$1D]
func_1d_5212:
  ld a, [menu_step]
  jump_table func_1d_5242, func_1d_5269, func_1d_5273, func_1d_5283, func_1d_531b, func_1d_5326, \
             func_1d_5363, func_1d_5387, func_1d_53f9, func_1d_54b9, func_1d_561a, func_1d_564a, \
             func_1d_4d83, func_1d_568e, func_1d_56f3, func_1d_4d83, func_1d_5723, func_1d_5747, \
             func_1d_5789, func_1d_4d83, func_1d_57b9, func_1d_57dc
  ASSERT @ == $5242

; Step 0: the windows erased; the news of an empty store, or the question
; over the store list.
SECTION "func_1d_5242", ROMX[$5242], BANK[$1D]
func_1d_5242:
  call func_1d_4171
  call func_1d_5b66
  and a
  ld hl, MSG_STORE_EMPTY
  ld a, WITHDRAW_EMPTY
  jr z, .show
  ld hl, MSG_WHICH_KIND
  ld a, WITHDRAW_LIST
.show:
  ld [menu_step], a
  jp func_1d_40ce

; Step 1: back, once the news has printed.
SECTION "func_1d_5269", ROMX[$5269], BANK[$1D]
func_1d_5269:
  wait_for_text
  jp vault_item_leave

; Step 2, once the question has printed: the store list.
SECTION "func_1d_5273", ROMX[$5273], BANK[$1D]
func_1d_5273:
  wait_for_text
  call func_1d_5b66
  call func_1d_5a4b
  ld hl, menu_step
  inc [hl]
  ret
  ASSERT @ == $5283

; Step 3: the kind chosen. Up and Down move within the page; Right and Left
; turn it (redrawn with four kinds or more), the row kept on the last page's
; kinds; B ends the withdrawal, A takes the kind.
SECTION "func_1d_5283", ROMX[$5283], BANK[$1D]
func_1d_5283:
  call store_last_page
  ld a, [store_page]
  cp b
  ld b, LIST_WINDOW_ROWS
  jr nz, .rows
  ld b, c
  inc b
.rows:
  ld hl, store_row
  ld de, store_cells
  call func_1d_4048
  call store_last_page
  ld hl, store_page
  call vault_turn_page
  jr nc, .buttons
  cp b
  jr nz, .redraw
  ld a, c
  ld hl, store_row
  cp [hl]
  jr nc, .redraw
  ld [hl], a
.redraw:
  ld a, [menu_temp]
  cp PAGE_MARK_FROM
  jr c, .buttons
  call func_1d_5a4b
  call func_1d_407a
.buttons:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  ld a, WITHDRAW_CANCEL
  jr nz, .step
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, WITHDRAW_TAKE
.step:
  ld [menu_step], a
  ret

; B = the store list's last page, C = the last row on it, of menu_temp
; kinds.
store_last_page:
  ld a, [menu_temp]
  dec a
  ld b, a
  ld a, LIST_WINDOW_ROWS
  call func_190d
  ld c, a
  ret

SECTION "store_cells", ROMX[$5313], BANK[$1D]
store_cells:
  cursor_list $0067, $00A7, $00E7
  ASSERT @ == $531B

; Step 4: nothing taken; the withdrawal ends after its message.
SECTION "func_1d_531b", ROMX[$531B], BANK[$1D]
func_1d_531b:
  ld hl, MSG_NOTHING_MOVED
  call func_1d_40ce
  jp vault_item_leave

; Step 5: the windows erased; the chosen kind and its name.
SECTION "func_1d_5326", ROMX[$5326], BANK[$1D]
func_1d_5326:
  call func_1d_4171
  ld a, [store_page]
  ld b, a
  add a
  add b
  ld b, a
  ld a, [store_row]
  and $7F
  add b
  call func_1d_534f
  ld [withdrawn_item], a
  ld l, a
  ld h, ITEM_NAME_GROUP
  call vault_item_name
  ld hl, MSG_KIND_CHOSEN
  ld a, WITHDRAW_RECEIVER
  ld [menu_step], a
  jp func_1d_40ce

; A = k: A = the item number of the stored kind k (from 0, in item-number
; order from item 1).
SECTION "func_1d_534f", ROMX[$534F], BANK[$1D]
func_1d_534f:
  inc a
  ld c, a
  ld hl, item_store
  ld b, 0
.entry:
  inc hl
  inc b
  ld a, [hl]
  and a
  jr z, .entry
  dec c
  jr nz, .entry
  ld a, b
  ret

; Step 6, once the message has printed: the receiver's choice, or the first
; member receives.
SECTION "func_1d_5363", ROMX[$5363], BANK[$1D]
func_1d_5363:
  wait_for_text
  call vault_member_choice
  ld a, WITHDRAW_GIVE
  jr nc, .step
  ld hl, MSG_WHICH_RECEIVER
  call func_1d_40ce
  ld a, WITHDRAW_MEMBER_SCREEN
.step:
  ld [menu_step], a
  ret

; Step 7, once the question has printed: the member window with the status
; marks, the first member's first page of items.
SECTION "func_1d_5387", ROMX[$5387], BANK[$1D]
func_1d_5387:
  wait_for_text
  ld a, WITHDRAW_MEMBER_CHOICE
  ld [menu_step], a
  keep_canvas
  ld hl, LIST_CANVAS
  ld de, NAME_LINE_TILES << 8 | LIST_WINDOW_ROWS
  call func_0931
  call vault_member_window
  xor a
  ld [receiver], a
  ld [receiver_page], a
  call receiver_count
  call func_1d_5b7a
  put_back_canvas
  ret

; menu_temp = the number of items of the member under the receiver cursor.
receiver_count:
  ld a, [receiver]
  and $7F
  call func_2246
  ld a, c
  ld [menu_temp], a
  ret

; Step 8: the receiver chosen. Right and Left page through the items of the
; member under the cursor; B declines (the answer no of step 16), A takes the
; member; a move to another member shows its first page.
SECTION "func_1d_53f9", ROMX[$53F9], BANK[$1D]
func_1d_53f9:
  call member_cursor_list
  ld hl, receiver
  call func_1d_4048
  ld a, [menu_temp]
  call vault_last_page
  ld b, a
  ld hl, receiver_page
  call vault_turn_page
  jr nc, .buttons
  call func_1d_5b7a
  call func_1d_407a
.buttons:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  ld a, 1
  ld [vault_answer], a
  ld a, WITHDRAW_OTHER_ANSWERED
  ld [menu_step], a
  ret
.not_back:
  bit JOY_BIT_A, a
  jr z, .moved
  ld a, WITHDRAW_GIVE
  ld [menu_step], a
  ret
.moved:
  ld a, [joy_repeat]
  and JOY_UP_OR_DOWN
  ret z
  call receiver_count
  xor a
  ld [receiver_page], a
  call func_1d_5b7a
  jp func_1d_407a

; Step 9: the windows erased, the receiver's name kept. A stacking item the
; receiver holds skips the slot and permission tests. Ten full slots refuse;
; a receiver that may not equip the item is asked; otherwise the gift: a
; stacking item joins its count (refused at six), taking a slot only as the
; first copy, any other item takes the first empty slot.
SECTION "func_1d_54b9", ROMX[$54B9], BANK[$1D]
func_1d_54b9:
  call func_1d_4171
  call receiver_record
  call func_1afa
  ld a, [withdrawn_item]
  cp ITEM_STACKED_HIGH
  jr z, .stacking
  cp ITEM_STACKED_LOW
  jr nz, .count
.stacking:
  ld c, a
  call receiver_slots
  ld b, RECORD_ITEM_SLOTS
.held:
  ld a, [hli]
  cp c
  jr z, .gift
  dec b
  jr nz, .held
.count:
  call receiver_count
  cp RECORD_ITEM_SLOTS
  jr nz, .permission
  ld a, WITHDRAW_REFUSED
  ld [menu_step], a
  jr .refused
.permission:
  ld a, [withdrawn_item]
  ld hl, chosen_attributes
  call vault_item_attributes
  call receiver_index
  inc a
  ld b, a
  ld a, [permission_bits]
.bit:
  dec b
  jr z, .allowed
  add a
  jr .bit
.allowed:
  add a
  jr c, .gift
  ld hl, MSG_NOT_FOR_MEMBER
  ld a, WITHDRAW_ASK
  ld [menu_step], a
  jp func_1d_40ce
.gift:
  ld a, WITHDRAW_GIVEN
  ld [menu_step], a
  ld a, [withdrawn_item]
  cp ITEM_STACKED_HIGH
  jr nz, .not_high
  ld a, [item_stacks]
  and $F0
  cp ITEM_STACK_MAX << 4
  jr z, .refused
  push af
  call func_225d
  jr .added
.not_high:
  cp ITEM_STACKED_LOW
  jp nz, vault_give_item
  ld a, [item_stacks]
  and $0F
  cp ITEM_STACK_MAX
  jr z, .refused
  push af
  call func_228a
.added:
  pop af
  and a
  jr nz, .joined
  ; the first copy takes a slot; with all ten full (the receiver holds the
  ; item though the count says none) it joins the count without one
  call receiver_count
  cp RECORD_ITEM_SLOTS
  jp nz, vault_give_item
.joined:
  ld a, [withdrawn_item]
  call func_1d_5ca9
  jp vault_gift_sorted
; Refused for want of room: another receiver is offered when there is one.
.refused:
  ld hl, MSG_NO_ROOM
  call func_1d_40ce
  ld a, [party_count]
  cp 2
  ret c
  ld a, 1
  ld [vault_answer], a
  ld a, WITHDRAW_ANSWERED
  ld [menu_step], a
  ret

; A = the receiver's member index, HL its party_order byte.
receiver_index:
  ld a, [receiver]
  and $7F
  jp func_22de

; HL = the receiver's record, A = its member index.
receiver_record:
  call receiver_index
  jp func_1ae8

; HL = the receiver's first item slot.
receiver_slots:
  call receiver_record
  ld de, RECORD_ITEMS
  add hl, de
  ret

; Step 10, once the question has printed: the yes/no window, the answer on
; yes.
SECTION "func_1d_561a", ROMX[$561A], BANK[$1D]
func_1d_561a:
  wait_for_text
  xor a
  ld [vault_answer], a
  jp vault_yes_no_window

; Step 11: the answer whether to give the item all the same; step 13 next.
SECTION "func_1d_564a", ROMX[$564A], BANK[$1D]
func_1d_564a:
  ld de, vault_answer_cells
  ld c, WITHDRAW_ANSWERED - 11
  jp vault_answer_step

SECTION "vault_answer_cells", ROMX[$5687], BANK[$1D]
vault_answer_cells:
  cursor_list $012F, $016F
  ASSERT @ <= $568E

; Step 13, once the answer's step has run: the window erased; yes gives the
; item, no offers another receiver.
SECTION "func_1d_568e", ROMX[$568E], BANK[$1D]
func_1d_568e:
  wait_for_text
  call func_1d_4171
  ld a, [vault_answer]
  jump_table func_1d_569e, func_1d_56e8
  ASSERT @ == $569E
func_1d_569e:
  ld a, WITHDRAW_GIVEN
  ld [menu_step], a
; The item into the receiver's first empty slot, one copy fewer in the store.
vault_give_item:
  call receiver_slots
  ld de, withdrawn_item
  call func_1d_5ca0
; The receiver's slots sorted; the gift's message, the fallen member's own.
vault_gift_sorted:
  call receiver_index
  ld [member_index], a
  call func_21e0
  call receiver_record
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  ld hl, MSG_ITEM_GIVEN
  jr z, .show
  ld hl, MSG_ITEM_GIVEN_FALLEN
.show:
  jp func_1d_40ce
  ASSERT @ <= $56E8

SECTION "func_1d_56e8", ROMX[$56E8], BANK[$1D]
func_1d_56e8:
  ld a, WITHDRAW_OTHER_WINDOW
  ld [menu_step], a
  ld hl, MSG_OTHER_RECEIVER
  jp func_1d_40ce
  ASSERT @ == $56F3

; Step 14, once the question has printed: the yes/no window.
SECTION "func_1d_56f3", ROMX[$56F3], BANK[$1D]
func_1d_56f3:
  jp func_1d_561a

; Step 16: yes has the receiver chosen again, no ends the withdrawal.
SECTION "func_1d_5723", ROMX[$5723], BANK[$1D]
func_1d_5723:
  ld a, [vault_answer]
  jump_table func_1d_572b, func_1d_5738
  ASSERT @ == $572B

SECTION "func_1d_572b", ROMX[$572B], BANK[$1D]
func_1d_572b:
  xor a
  ld [vault_answer], a
  ld a, WITHDRAW_RECEIVER
  ld [menu_step], a
  ret

; No: nothing taken, the withdrawal ends after its message.
SECTION "func_1d_5738", ROMX[$5738], BANK[$1D]
func_1d_5738:
  ld hl, MSG_NOTHING_MOVED
  call func_1d_40ce
  xor a
  ld [vault_answer], a
  jp vault_item_leave

; Step 17, once the refusal has printed: with kinds left another withdrawal
; is offered if a slot is free for it; the only member's full slots are told.
SECTION "func_1d_5747", ROMX[$5747], BANK[$1D]
func_1d_5747:
  wait_for_text
  ld e, 1
; E nonzero: tell when the only member has no free slot.
vault_withdraw_again:
  call func_1d_5b66
  and a
  jr z, .end
  ld a, [party_count]
  cp 2
  jr nc, .offer
  ; the first record's slots, whatever the party order
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jr z, .offer
  dec b
  jr nz, .slot
  ld a, e
  and a
  jr z, .end
  ld hl, MSG_ONLY_MEMBER_FULL
  call func_1d_40ce
.end:
  xor a
  ld [menu_step], a
  jp vault_item_leave
.offer:
  ld a, WITHDRAW_AGAIN_WINDOW
  ld [menu_step], a
  ld hl, MSG_WITHDRAW_MORE
  jp func_1d_40ce

; Step 18, once the question has printed: the yes/no window.
SECTION "func_1d_5789", ROMX[$5789], BANK[$1D]
func_1d_5789:
  jp func_1d_561a

; Step 20: yes starts again at the store list's first page and row, no ends
; the withdrawal.
SECTION "func_1d_57b9", ROMX[$57B9], BANK[$1D]
func_1d_57b9:
  ld a, [vault_answer]
  jump_table func_1d_57c1, func_1d_57cd
  ASSERT @ == $57C1

SECTION "func_1d_57c1", ROMX[$57C1], BANK[$1D]
func_1d_57c1:
  xor a
  ld [menu_step], a
  ld hl, menu_cursor + 2
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ret
  ASSERT @ == $57CD

SECTION "func_1d_57cd", ROMX[$57CD], BANK[$1D]
func_1d_57cd:
  jp func_1d_5738

; Step 21, once the gift's message has printed: another withdrawal offered
; as after a refusal, without telling of full slots.
SECTION "func_1d_57dc", ROMX[$57DC], BANK[$1D]
func_1d_57dc:
  wait_for_text
  ld e, 0
  jp vault_withdraw_again
  ASSERT @ <= $5820
