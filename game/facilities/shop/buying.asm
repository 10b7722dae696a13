; Buying in the shop (bank $1F), sub-states 0 and 1: the stock shown three
; items a page with the equipment comparison panel below it, the price
; checked against the party's gold, then the member who receives the item
; (chosen in the second game with two or more members, position 0
; otherwise), refused when the bag is full or the herbs are at their limit.

INCLUDE "shop.inc"

; Sub-state 0, the stock, one step a frame.
SECTION "func_1f_450d", ROMX[$450D], BANK[$1F]
func_1f_450d:
  shop_steps func_1f_4519, func_1f_4547, func_1f_459f, func_1f_470a
  ASSERT @ == $4519

; Step 0: the main menu taken away, the gold window, the rows under the
; stock window kept, and the question.
SECTION "func_1f_4519", ROMX[$4519], BANK[$1F]
func_1f_4519:
  facility_wait_for_text
  shop_set_step 1
  call func_1f_41d5
  call func_1f_41aa
  call stock_save_area
  ld hl, STOCK_SAVE_BUFFER
  ld bc, STOCK_SAVE_COLUMNS << 8 | STOCK_SAVE_ROWS
  call func_1f_42dc
  ld hl, MSG_BUY_WHAT
  jp func_1f_4132
  ASSERT @ <= $4547

; Step 1, once the question has printed: the stock window, the message
; window's lines blanked, the comparison panel for the party.
SECTION "func_1f_4547", ROMX[$4547], BANK[$1F]
func_1f_4547:
  facility_wait_for_text
  shop_set_step 2
  call shop_clear_canvas
  call func_1f_584a
  ld a, l
  ld [shop_list_ptr], a
  ld a, h
  ld [shop_list_ptr + 1], a
  call func_1f_5670
  ld a, c
  ld [menu_arg], a
  call func_1f_567d
  call func_1f_5e32
  ld a, [party_count]
  ld hl, buy_panel_blocks
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, PANEL_WINDOW
  call shop_block_at
  jp func_1f_5bec
  ASSERT @ <= $4597

SECTION "buy_panel_blocks", ROMX[$4597], BANK[$1F]
buy_panel_blocks:
  dw buy_panel_1, buy_panel_1, buy_panel_2, buy_panel_3
  ASSERT @ == $459F

; Step 2, every frame: the stock cursor, the pages (Left before Right), B
; back to the menu, A takes the item under the cursor; a moved cursor or
; page fills the panel again.
SECTION "func_1f_459f", ROMX[$459F], BANK[$1F]
func_1f_459f:
  call stock_page_entries
  ld b, a
  dec a
  ld hl, buy_stock_cursor_lists
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, stock_row
  call func_1f_40ac
  ld a, [menu_arg]
  cp PAGE_DIGIT_FROM
  jr c, .buttons
  call shop_page_count
  ld a, [joy_repeat]
  bit JOY_BIT_LEFT, a
  jr nz, .left
  bit JOY_BIT_RIGHT, a
  jr z, .buttons
  ld a, [stock_page]
  inc a
  cp b
  jr c, .turn
  xor a
  jr .turn
.left:
  ld a, [stock_page]
  and a
  jr nz, .back
  ld a, b
.back:
  dec a
.turn:
  ld [stock_page], a
  call stock_page_entries
  dec a
  ld b, a
  ld a, [stock_row]
  cp b
  jr c, .row_kept
  ld a, b
  ld [stock_row], a
.row_kept:
  call func_1f_567d
  call func_1f_40de
.buttons:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  call stock_close
  shop_set_substate BUY_BACK
  ret
.not_back:
  bit JOY_BIT_A, a
  jr z, .moved
  ld a, SFX_CONFIRM
  call func_1630
  call stock_close
  shop_set_step 3
  call func_1f_57b5
  cp ITEM_NOT_SHOWN
  jr nz, .priced
  shop_set_substate BUY_SPECIAL
  ret
.priced:
  call shop_item_word
  ld a, [facility_id]
  and a
  jr z, .plain
  call func_1f_582a
  bit FIXED_SHIFT_MARK, e
  jr z, .plain
  ld hl, MSG_PRICE_MARKED
  jp func_1f_4132
.plain:
  ld hl, MSG_PRICE
  jp func_1f_4132
.moved:
  ld a, [joy_repeat]
  and 1 << JOY_BIT_UP | 1 << JOY_BIT_DOWN
  jp nz, func_1f_5bec
  ld a, [menu_arg]
  cp PAGE_DIGIT_FROM
  ret c
  ld a, [joy_repeat]
  and 1 << JOY_BIT_LEFT | 1 << JOY_BIT_RIGHT
  ret z
  jp func_1f_5bec
; A = the items on the shown page, 1-3.
stock_page_entries:
  ld a, [stock_page]
  ld b, a
  add a
  add b
  ld b, a
  ld a, [menu_arg]
  sub b
  cp STOCK_ROWS
  ret c
  ld a, STOCK_ROWS
  ret
; The text canvas cleared, the main menu's area back and the rows under the
; stock window with it.
stock_close:
  call shop_clear_canvas
  call func_1f_41d5
  call stock_save_area
  ld hl, STOCK_SAVE_BUFFER
  ld bc, STOCK_SAVE_COLUMNS << 8 | STOCK_SAVE_ROWS
  jp func_1c74
; DE = the map address of the kept rows, inside the map at $9800.
stock_save_area:
  ld a, [menu_value]
  add LOW(STOCK_SAVE_AREA)
  ld e, a
  ld a, [menu_value + 1]
  adc HIGH(STOCK_SAVE_AREA)
  and $9B
  ld d, a
  ret
  ASSERT @ <= $46F2

SECTION "buy_stock_cursor_lists", ROMX[$46F2], BANK[$1F]
buy_stock_cursor_lists:
  dw .one, .two, .three
.one:
  dw $00A1, $FFFF
.two:
  dw $00A1, $00E1, $FFFF
.three:
  dw $00A1, $00E1, $0121, $FFFF
  ASSERT @ == $470A

; Step 3, once the price has printed: too little gold, or the herbs at
; their limit while member 0 could take one, end the buying; otherwise the
; receiving member.
SECTION "func_1f_470a", ROMX[$470A], BANK[$1F]
func_1f_470a:
  facility_wait_for_text
  xor a
  ld [menu_step], a
  call func_1f_57b5
  call func_1f_57d2
  jr c, .enough
  jr z, .enough
  ld a, BUY_BACK
  ld [menu_substate], a
  ld hl, MSG_BUY_SHORT
  jp func_1f_4132
.enough:
  ld a, BUY_MEMBER
  ld [menu_substate], a
  call shop_item_word
  ld a, [facility_item]
  and CURSOR_MARK_MASK
  cp ITEM_STACKED_HIGH
  ret nz
  call func_1f_5eac
  ret nz
  ld a, [item_stacks]
  cp ITEM_STACK_MAX << 4
  ret c
  ld a, BUY_BACK
  ld [menu_substate], a
  ld hl, MSG_HERBS_FULL
  jp func_1f_4132
  ASSERT @ <= $478C

; Sub-state 1, the receiving member, one step a frame.
SECTION "func_1f_478c", ROMX[$478C], BANK[$1F]
func_1f_478c:
  shop_steps func_1f_479a, func_1f_485d, func_1f_490f, func_1f_4a20, func_1f_4a63
  ASSERT @ == $479A

; Step 0: the member choice in the second game with two or more members;
; otherwise the member at the cursor's position receives the item: a herb
; joins the stack, a full bag is refused.
SECTION "func_1f_479a", ROMX[$479A], BANK[$1F]
func_1f_479a:
  facility_wait_for_text
  call chosen_member_refresh
  ld a, [game_select]
  and a
  jr z, .no_choice
  ld a, [party_count]
  cp 2
  jr c, .no_choice
  shop_set_step 1
  ld hl, MSG_FOR_WHOM
  jp func_1f_4132
.no_choice:
  call chosen_member_name
  ld a, [facility_item]
  and CURSOR_MARK_MASK
  cp ITEM_STACKED_HIGH
  jr nz, .slot_needed
  call func_1f_5eac
  jr nz, .slot_needed
  ld a, [item_stacks]
  and $F0
  jr z, .slot_needed
  cp ITEM_STACK_MAX << 4
  jr nc, .herbs_full
  ld a, BUY_HAND_OVER
  ld [menu_substate], a
  ret
.herbs_full:
  shop_set_step 4
  ld hl, MSG_HERBS_FULL
  jp func_1f_4132
.slot_needed:
  call chosen_member_refresh
  ld a, [menu_temp]
  cp RECORD_ITEM_SLOTS
  jr c, .room
  ld hl, MSG_BAG_FULL
  call func_1f_4132
  ld a, [party_count]
  cp 2
  jr c, .alone
  ld a, BUY_BACK
  ld [menu_substate], a
  ret
.alone:
  shop_set_step 4
  ret
.room:
  ld a, BUY_HAND_OVER
  ld [menu_substate], a
  ret
  ASSERT @ <= $485D

; Step 1, once the question has printed: the member window with its title,
; status marks and the item window of the member under the cursor.
SECTION "func_1f_485d", ROMX[$485D], BANK[$1F]
func_1f_485d:
  facility_wait_for_text
  shop_set_step 2
  ld hl, buy_member_blocks
  ld bc, buy_member_mark_lists
  call shop_member_windows
  xor a
  ld [list_page], a
  ld [stock_page], a
  call func_1f_5e71
  jp func_1f_5886
  ASSERT @ <= $48ED

SECTION "buy_member_blocks", ROMX[$48ED], BANK[$1F]
buy_member_blocks:
  dw member_window_1, member_window_1, member_window_2, member_window_3
  ASSERT @ == $48F5

SECTION "buy_member_mark_lists", ROMX[$48F5], BANK[$1F]
buy_member_mark_lists:
  party_offset_lists $00A6
  ASSERT @ == $490F

; Step 2, every frame: the member cursor, the member's list pages (Right
; before Left), B back to the menu, A takes the member; a moved cursor shows
; the list of the member now under it.
SECTION "func_1f_490f", ROMX[$490F], BANK[$1F]
func_1f_490f:
  ld a, [party_count]
  ld b, a
  ld hl, buy_member_cursor_lists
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
  shop_set_substate BUY_BACK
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
  ld [stock_page], a
  call func_1f_5e71
  jp func_1f_5886
; list_page turned by Right (tested first) or Left over the pages of
; menu_temp items; carry when it turned.
shop_list_turn:
  ld a, [menu_temp]
  call shop_page_count
  ld a, [joy_repeat]
  and a
  bit JOY_BIT_RIGHT, a
  jr nz, .right
  bit JOY_BIT_LEFT, a
  ret z
  ld a, [list_page]
  and a
  jr nz, .back
  ld a, b
.back:
  dec a
  jr .turned
.right:
  ld a, [list_page]
  inc a
  cp b
  jr c, .turned
  xor a
.turned:
  ld [list_page], a
  scf
  ret

; The turned page drawn again with its cursor shown, from four items on.
shop_list_redraw:
  ld a, [menu_temp]
  cp PAGE_DIGIT_FROM
  ret c
  call func_1f_5886
  jp func_1f_40de
  ASSERT @ <= $4A06

SECTION "buy_member_cursor_lists", ROMX[$4A06], BANK[$1F]
buy_member_cursor_lists:
  party_offset_lists $00A1
  ASSERT @ == $4A20

; Step 3, the frame after A: the windows away, the chosen member's name; a
; full bag asks for another member.
SECTION "func_1f_4a20", ROMX[$4A20], BANK[$1F]
func_1f_4a20:
  shop_set_substate BUY_OTHER_MEMBER
  call func_1f_41d5
  call chosen_member_name
  call chosen_member_refresh
  ld a, [menu_temp]
  cp RECORD_ITEM_SLOTS
  jr c, .room
  ld hl, MSG_BAG_FULL
  jp func_1f_4132
.room:
  ld a, BUY_HAND_OVER
  ld [menu_substate], a
  ret
  ASSERT @ <= $4A63

; Step 4, once the refusal has printed: nobody else to take it.
SECTION "func_1f_4a63", ROMX[$4A63], BANK[$1F]
func_1f_4a63:
  facility_wait_for_text
  ld hl, MSG_NOBODY_ELSE
  call func_1f_4132
  ld a, BUY_BACK
  ld [menu_substate], a
  ret
  ASSERT @ <= $4A83
