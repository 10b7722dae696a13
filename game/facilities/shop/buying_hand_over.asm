; Buying in the shop (bank $1F), sub-states 2 to 8: the question whether
; another member takes the item, the hand-over (with the offer to equip and
; the old equipment taken off), the payment with the second game's
; discount, its bonus gift, the return to the main menu, the confirmation
; that the special stock entry asks for and the jingle of an old item that
; stays on.

INCLUDE "shop.inc"

; Sub-state 2, another member?
SECTION "func_1f_4a83", ROMX[$4A83], BANK[$1F]
func_1f_4a83:
  shop_steps func_1f_4a8f, func_1f_4aa4, func_1f_4ad7, func_1f_4b03
  ASSERT @ == $4A8F

SECTION "func_1f_4a8f", ROMX[$4A8F], BANK[$1F]
func_1f_4a8f:
  facility_wait_for_text
  ld hl, menu_step
  inc [hl]
  ld hl, shop_member
  res CURSOR_CHOSEN_BIT, [hl]
  ld hl, MSG_OTHER_MEMBER
  jp func_1f_4132
  ASSERT @ <= $4AA4

; The yes/no box, its cursor on yes.
SECTION "func_1f_4aa4", ROMX[$4AA4], BANK[$1F]
func_1f_4aa4:
  facility_wait_for_text
  xor a
  ld [buy_answer], a
  jp shop_open_box
  ASSERT @ <= $4AD7

SECTION "func_1f_4ad7", ROMX[$4AD7], BANK[$1F]
func_1f_4ad7:
  ld hl, buy_answer
  ld de, buy_answer_cursor_list
  jp shop_answer
  ASSERT @ <= $4B03

; Yes: the member choice again; no: back to the menu.
SECTION "func_1f_4b03", ROMX[$4B03], BANK[$1F]
func_1f_4b03:
  call func_1f_41d5
  ld a, [buy_answer]
  and CURSOR_MARK_MASK
  ld b, BUY_MEMBER
  jr z, .next
  ld b, BUY_BACK
.next:
  ld a, b
  ld [menu_substate], a
  xor a
  ld [menu_step], a
  ld [buy_answer], a
  ret
  ASSERT @ <= $4B34

; Sub-state 3, the hand-over.
SECTION "func_1f_4b34", ROMX[$4B34], BANK[$1F]
func_1f_4b34:
  shop_steps func_1f_4b42, func_1f_4bf6, func_1f_4c29, func_1f_4c5b, func_1f_4db4
  ASSERT @ == $4B42

; Step 0: an item that is not equipment goes into the bag at once (a herb
; onto its stack); equipment asks first whether to equip it, or in the
; second game, when the member may not, whether to take it all the same.
SECTION "func_1f_4b42", ROMX[$4B42], BANK[$1F]
func_1f_4b42:
  facility_wait_for_text
  call func_1f_582a
  ld a, e
  and KIND_MASK
  jr nz, .equipment
  ld a, [facility_item]
  and CURSOR_MARK_MASK
  cp ITEM_STACKED_HIGH
  jr nz, .plain
  call chosen_member_slots
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl]
  cp ITEM_STACKED_HIGH
  jr z, .stack
  and a
  jr z, .empty
  inc hl
  dec b
  jr nz, .slot
  ; neither a herb nor room: refused as a full bag
  ld a, BUY_BACK
  ld [menu_substate], a
  ld hl, MSG_BAG_FULL
  jp func_1f_4132
.empty:
  ld a, [facility_item]
  ld [hl], a
.stack:
  call func_225d
  call chosen_member_index
  jr .sort
.plain:
  call shop_put_item
.sort:
  call func_21e0
  call shop_hand_over_message
  ld a, BUY_PAY
  ld [menu_substate], a
  ret
.equipment:
  ld a, [game_select]
  and a
  jr z, .equip_offer
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  call func_1f_4be2
  jr nz, .equip_offer
  ld hl, menu_step
  inc [hl]
  ld hl, MSG_CANNOT_EQUIP
  jp func_1f_4132
.equip_offer:
  ld hl, menu_step
  inc [hl]
  ld hl, MSG_EQUIP_IT
  jp func_1f_4132
  ASSERT @ <= $4BE2

; NZ when the member at party position A may equip an item whose attribute
; high byte is D: member index 1 on bit 6, 2 on bit 5, any other on bit 7.
SECTION "func_1f_4be2", ROMX[$4BE2], BANK[$1F]
func_1f_4be2:
  call func_1f_430b
  ld e, 1 << 7
  cp 1
  jr nz, .second
  ld e, 1 << 6
.second:
  cp 2
  jr nz, .test
  ld e, 1 << 5
.test:
  ld a, d
  and e
  ret
  ASSERT @ == $4BF6

SECTION "func_1f_4bf6", ROMX[$4BF6], BANK[$1F]
func_1f_4bf6:
  facility_wait_for_text
  xor a
  ld [buy_answer], a
  jp shop_open_box
  ASSERT @ <= $4C29

SECTION "func_1f_4c29", ROMX[$4C29], BANK[$1F]
func_1f_4c29:
  ld hl, buy_answer
  ld de, buy_answer_cursor_list
  jp shop_answer
  ASSERT @ <= $4C55

SECTION "buy_answer_cursor_list", ROMX[$4C55], BANK[$1F]
buy_answer_cursor_list:
  dw $012F, $016F, $FFFF
  ASSERT @ == $4C5B

; Step 3, the answer: unequipped into the bag, back to the other-member
; question, or equipped with the old item of its kind taken off (refused
; when that one stays on).
SECTION "func_1f_4c5b", ROMX[$4C5B], BANK[$1F]
func_1f_4c5b:
  call func_1f_41d5
  call func_1f_582a
  ld a, [game_select]
  and a
  jr z, .equip_question
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  call func_1f_4be2
  jr nz, .equip_question
  ld a, [buy_answer]
  and CURSOR_MARK_MASK
  jr nz, .other_member
  call shop_put_item
  call func_21e0
  call shop_hand_over_message
  shop_set_substate BUY_PAY
  ret
.other_member:
  shop_set_substate BUY_OTHER_MEMBER
  ret
.equip_question:
  ld a, [buy_answer]
  and CURSOR_MARK_MASK
  jr z, .equip
  call shop_put_item
  call func_21e0
  shop_set_substate BUY_PAY
  jp shop_hand_over_message
.equip:
  call func_1f_4d84
  push hl
  ld c, [hl]
  call chosen_member_slots
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .next
  and CURSOR_MARK_MASK
  cp c
  jr z, .worn
.next:
  inc hl
  dec b
  jr nz, .slot
  jr .put_on
.worn:
  ld a, [hl]
  call func_1f_5ec4
  jr z, .take_off
  pop hl
  shop_set_substate BUY_JINGLE
  ld hl, MSG_PUT_ON
  jp func_1f_4132
.take_off:
  res ITEM_EQUIPPED_BIT, [hl]
.put_on:
  pop hl
  ld a, [facility_item]
  ld [hl], a
  call shop_put_item
  set ITEM_EQUIPPED_BIT, [hl]
  call func_21e0
  ld hl, menu_step
  inc [hl]
  ld hl, MSG_PUT_ON
  jp func_1f_4132
  ASSERT @ <= $4D84

; HL = the member's equipment byte for the kind of facility_item: weapon
; +$21, then the defence kinds +$22 (bit 4), +$23 (bit 5), else +$24.
SECTION "func_1f_4d84", ROMX[$4D84], BANK[$1F]
func_1f_4d84:
  call func_1f_582a
  ld a, e
  ld c, EQUIP_WEAPON_BYTE
  bit KIND_WEAPON_BIT, a
  jr nz, .kind
  inc c
  bit KIND_FIRST_BIT, a
  jr nz, .kind
  inc c
  bit KIND_SECOND_BIT, a
  jr nz, .kind
  inc c
.kind:
  ld b, 0
  push bc
  call chosen_member_record
  pop bc
  add hl, bc
  ret
  ASSERT @ <= $4DB4

; Step 4, once the member has put it on: the member named with the item,
; and its derived values from the new equipment.
SECTION "func_1f_4db4", ROMX[$4DB4], BANK[$1F]
func_1f_4db4:
  facility_wait_for_text
  call chosen_member_name
  call shop_item_word
  ld a, [facility_id]
  ld b, a
  ld a, MSG_EQUIPPED
  sub b
  ld l, a
  ld h, 0
  call func_1f_4132
  call chosen_member_index
  far_call func_30_5930
  shop_set_substate BUY_PAY
  ret
  ASSERT @ <= $4DFE

; Sub-state 4, the payment: the full price, or in the second game a quarter
; less while an unequipped item $4E is in a bag (the amount taken off
; shown); the gold window with what is left.
SECTION "func_1f_4dfe", ROMX[$4DFE], BANK[$1F]
func_1f_4dfe:
  facility_wait_for_text
  ld de, 0
  ld a, [game_select]
  and a
  jr z, .pay
  call func_1f_5bb1
  ld de, 0
  jr nz, .pay
  ld a, [facility_price]
  ld l, a
  ld a, [facility_price + 1]
  ld h, a
  ld a, 4
  call func_191f
  push hl
  ld c, l
  ld b, h
  ld d, 0
  ld hl, TEXT_ARG_AMOUNT
  call func_1f_4274
  ld hl, MSG_DISCOUNT
  call func_1f_4132
  pop de
.pay:
  ld a, [facility_price]
  sub e
  ld l, a
  ld a, [facility_price + 1]
  sbc d
  ld h, a
  ld e, 0
  call func_1d12
  call func_1f_41aa
  shop_set_substate BUY_BONUS
  ret
  ASSERT @ <= $4E56

; Sub-state 5, the second game's gift in the first kind of shop: item $4C
; to the first member with room, when nobody has item $4E and the gold's
; lowest hexadecimal digit is the visit's number.
SECTION "func_1f_4e56", ROMX[$4E56], BANK[$1F]
func_1f_4e56:
  facility_wait_for_text
  ld a, [game_select]
  and a
  jr z, .done
  call func_1f_5b9c
  jr z, .done
  ld a, [facility_id]
  and a
  jr nz, .done
  ld a, [gold]
  and $0F
  ld b, a
  ld a, [facility_random]
  cp b
  jr nz, .done
  ld b, 0
.member:
  ld a, [party_count]
  cp b
  jr z, .done
  ld a, b
  push bc
  call func_2246
  ld a, c
  pop bc
  cp RECORD_ITEM_SLOTS
  jr c, .give
  inc b
  jr .member
.give:
  dec hl
  ld [hl], ITEM_BONUS
  ld hl, MSG_BONUS
  call func_1f_4132
.done:
  ld hl, menu_substate
  inc [hl]
  ret
  ASSERT @ <= $4EA0

; Sub-state 6, once the last message has printed: back to the main menu.
SECTION "func_1f_4ea0", ROMX[$4EA0], BANK[$1F]
func_1f_4ea0:
  facility_wait_for_text
  ld hl, MSG_SHOP_AGAIN
  call func_1f_4132
  ld hl, menu_state
  dec [hl]
  dec [hl]
  xor a
  ld [menu_substate], a
  ret
  ASSERT @ <= $4EB8

; Sub-state 7, the special entry's question.
SECTION "func_1f_4eb8", ROMX[$4EB8], BANK[$1F]
func_1f_4eb8:
  shop_steps func_1f_4ec4, func_1f_4eda, func_1f_4f09, func_1f_4f35
  ASSERT @ == $4EC4

SECTION "func_1f_4ec4", ROMX[$4EC4], BANK[$1F]
func_1f_4ec4:
  facility_wait_for_text
  ld hl, menu_step
  inc [hl]
  call func_1f_41d5
  call func_1f_41aa
  ld hl, MSG_SPECIAL
  jp func_1f_4132
  ASSERT @ <= $4EDA

SECTION "func_1f_4eda", ROMX[$4EDA], BANK[$1F]
func_1f_4eda:
  facility_wait_for_text
  jp shop_open_box
  ASSERT @ <= $4F09

SECTION "func_1f_4f09", ROMX[$4F09], BANK[$1F]
func_1f_4f09:
  ld hl, buy_answer
  ld de, buy_answer_cursor_list
  jp shop_answer
  ASSERT @ <= $4F35

; Yes with enough gold: the member choice; otherwise back to the menu.
SECTION "func_1f_4f35", ROMX[$4F35], BANK[$1F]
func_1f_4f35:
  call func_1f_41d5
  xor a
  ld [menu_step], a
  ld hl, buy_answer
  ld a, [hl]
  ld [hl], 0
  and CURSOR_MARK_MASK
  jr nz, .back
  call func_1f_57b5
  call func_1f_57d2
  jr c, .enough
  jr z, .enough
  ld hl, MSG_BUY_SHORT
  call func_1f_4132
.back:
  ld a, BUY_BACK
  ld [menu_substate], a
  ret
.enough:
  ld hl, MSG_SPECIAL_TAKEN
  call func_1f_4132
  ld a, BUY_MEMBER
  ld [menu_substate], a
  ret
  ASSERT @ <= $4F73

; Sub-state 8, the old item stays on: the jingle, then the song of before.
SECTION "func_1f_4f73", ROMX[$4F73], BANK[$1F]
func_1f_4f73:
  shop_steps func_1f_4f7d, func_1f_4f93, func_1f_4f98
  ASSERT @ == $4F7D

SECTION "func_1f_4f7d", ROMX[$4F7D], BANK[$1F]
func_1f_4f7d:
  facility_wait_for_text
  jp shop_refusal_jingle
  ASSERT @ <= $4F93

SECTION "func_1f_4f93", ROMX[$4F93], BANK[$1F]
func_1f_4f93:
  ld hl, menu_step
  inc [hl]
  ret
  ASSERT @ == $4F98

SECTION "func_1f_4f98", ROMX[$4F98], BANK[$1F]
func_1f_4f98:
  ld b, BUY_BACK
  jp shop_jingle_end
  ASSERT @ <= $4FAF
