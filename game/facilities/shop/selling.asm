; Selling in the shop (bank $1F): the member who sells (chosen in the second
; game with two or more members, position 0 otherwise), one of its items,
; the shop's offer with its yes/no box, the sale (the equipment byte of an
; equipped item cleared, a stack made one smaller, the gold raised) or the
; jingle of an equipped item that stays on, and the way back to the menu.

INCLUDE "shop.inc"

SECTION "func_1f_4faf", ROMX[$4FAF], BANK[$1F]
func_1f_4faf:
  ld a, [menu_substate]
  rst $00
  ASSERT @ == $4FB3

SECTION "shop_sell_substate_table", ROMX[$4FB3], BANK[$1F]
shop_sell_substate_table:
  dw func_1f_4fbf, func_1f_5234, func_1f_5446, func_1f_5477, func_1f_5562, func_1f_5643
  ASSERT @ == $4FBF

; Sub-state 0, the member who sells.
SECTION "func_1f_4fbf", ROMX[$4FBF], BANK[$1F]
func_1f_4fbf:
  shop_steps func_1f_4fcb, func_1f_5008, func_1f_50d1, func_1f_51e8
  ASSERT @ == $4FCB

; Step 0: the menu away, the gold window; the question in the second game
; with two or more members, else position 0 sells.
SECTION "func_1f_4fcb", ROMX[$4FCB], BANK[$1F]
func_1f_4fcb:
  call func_1f_41d5
  call func_1f_41aa
  call chosen_member_refresh
  ld a, [game_select]
  and a
  jr z, .alone
  ld a, [party_count]
  cp 2
  jr c, .alone
  shop_set_step 1
  ld hl, MSG_SELL_WHO
  jp func_1f_4132
.alone:
  ld a, SELL_ITEM
  ld [menu_substate], a
  ret
  ASSERT @ <= $5008

; Step 1, once the question has printed: the member window with its title
; and status marks, and the first page of the member's items.
SECTION "func_1f_5008", ROMX[$5008], BANK[$1F]
func_1f_5008:
  facility_wait_for_text
  shop_set_step 2
  ld hl, sell_member_blocks
  ld bc, sell_member_mark_lists
  call shop_member_windows
  call chosen_member_refresh
  xor a
  ld [list_page], a
  ld [item_list_row], a
  jp func_1f_5886
  ASSERT @ <= $50AF

SECTION "sell_member_blocks", ROMX[$50AF], BANK[$1F]
sell_member_blocks:
  dw member_window_1, member_window_1, member_window_2, member_window_3
  ASSERT @ == $50B7

SECTION "sell_member_mark_lists", ROMX[$50B7], BANK[$1F]
sell_member_mark_lists:
  party_offset_lists $00A6
  ASSERT @ == $50D1

; Step 2, every frame: the member cursor, the member's list pages (Right
; before Left), B back to the menu, A takes the member; a moved cursor shows
; the first page of the member now under it.
SECTION "func_1f_50d1", ROMX[$50D1], BANK[$1F]
func_1f_50d1:
  ld a, [party_count]
  ld b, a
  ld hl, sell_member_cursor_lists
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, shop_member
  call func_1f_40ac
  call shop_list_turn
  call c, shop_list_redraw
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  call func_1f_41d5
  ld a, SELL_BACK
  ld [menu_substate], a
  ret
.not_back:
  bit JOY_BIT_A, a
  jr z, .refresh
  ld a, SFX_CONFIRM
  call func_1630
  shop_set_step 3
.refresh:
  call chosen_member_refresh
  ld a, [joy_repeat]
  and 1 << JOY_BIT_UP | 1 << JOY_BIT_DOWN
  ret z
  xor a
  ld [list_page], a
  ld [item_list_row], a
  jp func_1f_5886
  ASSERT @ <= $51CE

SECTION "sell_member_cursor_lists", ROMX[$51CE], BANK[$1F]
sell_member_cursor_lists:
  party_offset_lists $00A1
  ASSERT @ == $51E8

; Step 3, the frame after A: the member's name; a member without items
; ends the selling.
SECTION "func_1f_51e8", ROMX[$51E8], BANK[$1F]
func_1f_51e8:
  shop_set_substate SELL_ITEM
  call chosen_member_name
  call chosen_member_refresh
  ld a, [menu_temp]
  and a
  ret nz
  call func_1f_41d5
  jp sell_nothing
  ASSERT @ <= $5234

; Sub-state 1, the item (this entry starts in the interpreter).
SECTION "func_1f_5234", ROMX[$5234], BANK[$1F]
func_1f_5234:
  shop_steps func_1f_5240, func_1f_529a, func_1f_52d6, func_1f_5411
  ASSERT @ == $5240

; Step 0: which item, or nothing to sell.
SECTION "func_1f_5240", ROMX[$5240], BANK[$1F]
func_1f_5240:
  call chosen_member_refresh
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  ld [member_index], a
  call func_1f_586d
  ld a, c
  and a
  jr z, .none
  shop_set_step 1
  ld hl, MSG_SELL_WHICH
  jp func_1f_4132
.none:
  call func_1f_41d5
  call chosen_member_name
  jp sell_nothing
  ASSERT @ <= $529A

; Step 1, once the question has printed: the item window and its page.
SECTION "func_1f_529a", ROMX[$529A], BANK[$1F]
func_1f_529a:
  facility_wait_for_text
  ld de, item_window_block
  ld hl, SHOP_ITEM_WINDOW
  call shop_block_at
  call func_1f_5886
  call chosen_member_refresh
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  ld [member_index], a
  call func_1f_586d
  ld a, c
  ld [menu_temp], a
  shop_set_step 2
  ret
  ASSERT @ <= $52D6

; Step 2, every frame: the item cursor over the rows of the page, the
; pages (the cursor kept inside a shorter page), then the buttons.
SECTION "func_1f_52d6", ROMX[$52D6], BANK[$1F]
func_1f_52d6:
  call func_1f_53cd
  ld de, sell_item_cursor_list
  ld hl, item_list_row
  call func_1f_40ac
  call shop_list_turn
  jp nc, func_1f_53a1
  ld a, [list_page]
  and a
  jr z, .redraw
  ld b, a
  ld a, [menu_temp]
  dec b
  jr nz, .third
  cp 7
  jr nc, .redraw
  sub 4
  jr .keep_inside
.third:
  dec b
  jr nz, .last
  cp 10
  jr nc, .redraw
  sub 7
  jr .keep_inside
.last:
  sub 10
.keep_inside:
  ld b, a
  ld a, [item_list_row]
  cp b
  jr c, .redraw
  ld a, b
  ld [item_list_row], a
.redraw:
  call shop_list_redraw
  jp func_1f_53a1
  ASSERT @ <= $53A1

; B or Start back to the menu; A takes the item.
SECTION "func_1f_53a1", ROMX[$53A1], BANK[$1F]
func_1f_53a1:
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  call func_1f_41d5
  ld a, SELL_BACK
  ld [menu_substate], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  shop_set_step 3
  ret
  ASSERT @ <= $53CD

; B = the rows of the shown page: up to three of menu_temp items from
; 3 * page; the last page whatever is left past nine. A changes.
SECTION "func_1f_53cd", ROMX[$53CD], BANK[$1F]
func_1f_53cd:
  ld a, [list_page]
  cp LAST_LIST_PAGE
  jr nc, .last
  ld b, a
  add a
  add b
  ld b, a
  ld a, [menu_temp]
  sub b
  cp ITEM_ROWS
  jr c, .rows
  ld a, ITEM_ROWS
.rows:
  ld b, a
  ret
.last:
  ld a, [menu_temp]
  sub 3 * LAST_LIST_PAGE
  ld b, a
  ret
  ASSERT @ <= $5409

SECTION "sell_item_cursor_list", ROMX[$5409], BANK[$1F]
sell_item_cursor_list:
  dw $0069, $00A9, $00E9, $FFFF
  ASSERT @ == $5411

; Step 3, the frame after A: the windows away, facility_item = the chosen
; slot's byte (with its equipped bit).
SECTION "func_1f_5411", ROMX[$5411], BANK[$1F]
func_1f_5411:
  shop_set_substate SELL_OFFER
  call func_1f_41d5
  call sell_slot
  ld a, [hl]
  ld [facility_item], a
  ret
  ASSERT @ <= $5446

; The selling table's third entry, never reached.
SECTION "func_1f_5446", ROMX[$5446], BANK[$1F]
func_1f_5446:
  ret
; Nothing to sell: the member named, back to the menu.
sell_nothing:
  ld hl, MSG_NOTHING_TO_SELL
  call func_1f_4132
  ld a, SELL_BACK
  ld [menu_substate], a
  ret
; HL = the chosen item slot: 3 * page + row of the seller's record.
sell_slot:
  ld a, [list_page]
  ld b, a
  add a
  add b
  ld b, a
  ld a, [item_list_row]
  and CURSOR_MARK_MASK
  add b
  push af
  call chosen_member_slots
  pop af
  ld e, a
  ld d, 0
  add hl, de
  ret
  ASSERT @ <= $5477

; Sub-state 3, the offer.
SECTION "func_1f_5477", ROMX[$5477], BANK[$1F]
func_1f_5477:
  shop_steps func_1f_5483, func_1f_54dc, func_1f_550b, func_1f_553d
  ASSERT @ == $5483

; Step 0: the item's word and what the shop pays for it; nothing means the
; shop does not buy it.
SECTION "func_1f_5483", ROMX[$5483], BANK[$1F]
func_1f_5483:
  call shop_item_word
  ld a, [facility_item]
  and CURSOR_MARK_MASK
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ld de, ITEM_SELL_VALUES
  add hl, de
  ld d, h
  ld e, l
  ld hl, facility_price
  ld bc, ITEM_TABLE_BANK << 8 | 2
  call func_0ebe
  ld a, [facility_price]
  ld c, a
  ld a, [facility_price + 1]
  ld b, a
  ld d, 0
  ld hl, TEXT_ARG_AMOUNT
  call func_1f_4274
  ld a, [facility_price]
  ld b, a
  ld a, [facility_price + 1]
  or b
  jr nz, .offer
  ld hl, menu_substate
  inc [hl]
  inc [hl]
  ld hl, MSG_NOT_BOUGHT
  jp func_1f_4132
.offer:
  ld hl, menu_step
  inc [hl]
  ld hl, MSG_OFFER
  jp func_1f_4132
  ASSERT @ <= $54DC

SECTION "func_1f_54dc", ROMX[$54DC], BANK[$1F]
func_1f_54dc:
  facility_wait_for_text
  jp shop_open_box
  ASSERT @ <= $550B

SECTION "func_1f_550b", ROMX[$550B], BANK[$1F]
func_1f_550b:
  ld hl, sell_answer
  ld de, sell_answer_cursor_list
  jp shop_answer
  ASSERT @ <= $5537

SECTION "sell_answer_cursor_list", ROMX[$5537], BANK[$1F]
sell_answer_cursor_list:
  dw $012F, $016F, $FFFF
  ASSERT @ == $553D

; Step 3: the windows away; yes goes on to the sale, no back to the menu.
SECTION "func_1f_553d", ROMX[$553D], BANK[$1F]
func_1f_553d:
  shop_set_substate SELL_SALE
  call func_1f_41d5
  ld a, [sell_answer]
  and CURSOR_MARK_MASK
  jr nz, .kept
  ld hl, MSG_SOLD
  jp func_1f_4132
.kept:
  ld a, SELL_BACK
  ld [menu_substate], a
  ld hl, MSG_KEPT
  jp func_1f_4132
  ASSERT @ <= $5562

; Sub-state 4, the sale.
SECTION "func_1f_5562", ROMX[$5562], BANK[$1F]
func_1f_5562:
  shop_steps func_1f_556c, func_1f_562b, func_1f_5630
  ASSERT @ == $556C

; Step 0, once the answer has printed: an equipped item that stays on is
; refused with the jingle; otherwise the item leaves the member (its first
; equipment byte cleared, a stack made one smaller and kept while copies
; are left, the bag sorted and the member's values recomputed) and the gold
; grows by its value, at most 99,999.
SECTION "func_1f_556c", ROMX[$556C], BANK[$1F]
func_1f_556c:
  facility_wait_for_text
  call func_1f_41d5
  call sell_slot
  ld a, [hl]
  call func_1f_5ec4
  jp nz, shop_refusal_jingle
  bit ITEM_EQUIPPED_BIT, a
  jr z, .stacks
  and CURSOR_MARK_MASK
  ld c, a
  push hl
  call chosen_member_record
  ld de, RECORD_EQUIPMENT
  add hl, de
  ld b, 4
.equipment:
  ld a, [hl]
  cp c
  jr z, .take_off
  inc hl
  dec b
  jr nz, .equipment
  jr .taken_off
.take_off:
  ld [hl], 0
.taken_off:
  pop hl
.stacks:
  ld a, [hl]
  cp ITEM_STACKED_HIGH
  jr nz, .low
  push hl
  call func_2273
  pop hl
  and $F0
  jr nz, .paid
  jr .empty
.low:
  cp ITEM_STACKED_LOW
  jr nz, .empty
  push hl
  call func_229e
  pop hl
  and $0F
  jr nz, .paid
.empty:
  ld [hl], 0
  call chosen_member_index
  call func_21e0
  far_call func_30_5930
.paid:
  ld a, [facility_price]
  ld l, a
  ld a, [facility_price + 1]
  ld h, a
  ld e, 0
  call func_1d08
  shop_set_substate SELL_BACK
  ret
  ASSERT @ <= $562B

SECTION "func_1f_562b", ROMX[$562B], BANK[$1F]
func_1f_562b:
  ld hl, menu_step
  inc [hl]
  ret
  ASSERT @ == $5630

SECTION "func_1f_5630", ROMX[$5630], BANK[$1F]
func_1f_5630:
  ld b, SELL_BACK
  jp shop_jingle_end
  ASSERT @ <= $5643

; Sub-state 5, once the last message has printed: back to the main menu
; with its cursor on buying.
SECTION "func_1f_5643", ROMX[$5643], BANK[$1F]
func_1f_5643:
  facility_wait_for_text
  ld hl, MSG_SHOP_AGAIN
  call func_1f_4132
  ld hl, menu_state
  dec [hl]
  dec [hl]
  xor a
  ld [menu_substate], a
  ld [menu_cursor], a
  ret
  ASSERT @ <= $565F
