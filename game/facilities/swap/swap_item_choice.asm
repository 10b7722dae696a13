; The item-swap facility's item choice: the chosen member's items page by
; page; the item under the cursor is checked and, when it may go, gives its
; slot to the offered item; the jingle wait after a refusal of a fixed
; item; and the leave entry, which names the item left behind.

INCLUDE "swap.inc"

SECTION "func_1d_6212", ROMX[$6212], BANK[$1D]
func_1d_6212:
  ld a, [menu_step]
  jump_table func_1d_621e, func_1d_622e, func_1d_625f, func_1d_638c
  ASSERT @ == $621E

; Step 0, once no message prints: which item.
SECTION "func_1d_621e", ROMX[$621E], BANK[$1D]
func_1d_621e:
  wait_for_text
  ld hl, menu_step
  inc [hl]
  ld hl, SWAP_MSG_WHICH
  jp func_1d_40ce
  ASSERT @ <= $622E

; Step 1, once no message prints: the item window with the member's first
; unequipped item under the cursor.
SECTION "func_1d_622e", ROMX[$622E], BANK[$1D]
func_1d_622e:
  wait_for_text
  ld hl, menu_step
  inc [hl]
  ld hl, ITEM_WINDOW
  ld de, swap_item_window_block
  call vault_tile_block
  call swap_count_items
  call func_1d_663e
  jp func_1d_64c8
  ASSERT @ <= $625F

; Step 2, every frame: the item cursor over the page's rows (row 0 alone on
; an empty page), the page turns, B back (to the member choice, or for a
; party of one to the yes/no window), A chooses the item.
SECTION "func_1d_625f", ROMX[$625F], BANK[$1D]
func_1d_625f:
  ; the page's rows: menu_temp - 3 * page, at most 3 and at least 1
  ld a, [swap_page]
  ld b, a
  ld a, [menu_temp]
  inc b
.page:
  dec b
  jr z, .rows
  sub SWAP_PAGE_ROWS
  jr .page
.rows:
  cp SWAP_PAGE_ROWS + 1
  jr c, .at_most_3
  ld a, SWAP_PAGE_ROWS
.at_most_3:
  and a
  jr nz, .some
  inc a
.some:
  ld b, a
  ld hl, swap_row
  ld de, swap_item_cells
  call func_1d_4048
  call swap_turn_page
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  call func_1d_4171
  ld a, [party_count]
  cp 2
  jr c, .alone
  xor a
  ld hl, menu_substate  ; the member choice from its beginning
  ld [hli], a
  ld [hl], a
  ret
.alone:
  jp swap_back_to_first_choice
.not_back:
  rrca
  ret nc
  ld a, SFX_CONFIRM
  call func_1630
  ld a, SWAP_CHOSEN_STEP
  ld [menu_step], a
  ret

; HL = the party record of the member at party position swap_member.
swap_member_record:
  ld a, [swap_member]
  and $7F
  call func_22de
  jp func_1ae8

; The equipped item A (bit 7 set) given up by member member_index: the
; first equipment byte holding it cleared (three in the first game, four in
; the second) and the member's values recomputed.
swap_take_off:
  and $7F
  ld c, a
  ld a, [member_index]
  call func_1ae8
  ld de, RECORD_EQUIPMENT
  add hl, de
  ld b, 3
  ld a, [game_select]
  and a
  jr z, .search
  inc b
.search:
  ld a, [hli]
  cp c
  jr z, .found
  dec b
  jr nz, .search
  ret
.found:
  dec hl
  ld [hl], 0
  far_stub func_30_5930
  ASSERT @ <= $6384

SECTION "swap_item_cells", ROMX[$6384], BANK[$1D]
swap_item_cells:
  cursor_list $0069, $00A9, $00E9
  ASSERT @ == $638C

; Step 3: the chosen item checked. An equipped item that may not be taken
; off plays the refusal jingle; items $12 and $16 and items without a sell
; value are refused with a message. Otherwise the item leaves the member's
; slots (an equipped one also leaves its equipment byte, and the member's
; values are recomputed), the offered item takes the first empty slot after
; the sort, the event's flag is set and the facility closes after the
; message.
SECTION "func_1d_638c", ROMX[$638C], BANK[$1D]
func_1d_638c:
  call swap_member_record
  push hl
  call func_1afa
  pop hl
  ; HL = the slot: record + its items + 3 * page + row
  ld a, [swap_page]
  ld c, a
  add a
  add c
  ld c, a
  ld a, [swap_row]
  and $7F
  add c
  add RECORD_ITEMS
  ld e, a
  ld d, 0
  add hl, de
  push hl
  ld a, [hl]
  and $7F
  ld de, TEXT_ARG_ITEM
  call swap_item_name
  pop hl
  ld a, [hl]
  bit 7, a
  jr z, .may_go
  and $7F
  push hl
  ld hl, swap_fixed_items
  ld c, a
.fixed:
  ld a, [hli]
  cp $FF
  jr z, .not_fixed
  cp c
  jr nz, .fixed
  pop hl
  ld a, [current_music]
  ld [resume_music], a
  ld a, SONG_REFUSAL
  call func_15ce
  ld a, SWAP_JINGLE_WAIT
  ld [menu_substate], a
  ld hl, SWAP_MSG_FIXED
  jp func_1d_40ce
.not_fixed:
  pop hl
.may_go:
  ld a, [hl]
  and $7F
  ld [facility_item], a
  cp ITEM_STACKED_HIGH
  jr z, .refuse
  cp ITEM_STACKED_LOW
  jr z, .refuse
  ; facility_price = its sell value
  push hl
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ld de, ITEM_SELL_VALUES
  add hl, de
  ld d, h
  ld e, l
  ld hl, facility_price
  ld bc, ITEM_PRICE_BANK << 8 | 2
  call func_0ebe
  pop hl
  ld a, [facility_price]
  ld b, a
  ld a, [facility_price + 1]
  or b
  jr nz, .swap
.refuse:
  xor a
  ld [menu_step], a
  ld hl, SWAP_MSG_REFUSED
  jp func_1d_40ce
.swap:
  push hl
  call func_1d_4171
  ld a, SWAP_CLOSE
  ld [menu_state], a
  ld a, [swap_member]
  and $7F
  call func_22de
  ld [member_index], a
  pop hl
  ld a, [hl]
  call func_1d_6620
  bit 7, a
  call nz, swap_take_off
  call func_21e0
  ; the offered item into the first empty slot
  call swap_member_record
  ld de, RECORD_ITEMS
  add hl, de
.empty:
  ld a, [hli]
  and a
  jr nz, .empty
  dec hl
  ld a, [facility_arg]
  ld [hl], a
  ld de, TEXT_ARG_OFFERED
  call swap_item_name
  ld hl, SWAP_MSG_SWAPPED
  call func_1d_40ce
  ld hl, pending_flag_number
  ld a, [hli]
  ld c, a
  ld b, [hl]
  call func_1ccd
  ld a, [facility_arg]
  cp ITEM_STACKED_HIGH
  jp z, func_225d
  cp ITEM_STACKED_LOW
  jp z, func_228a
  ret

; The name of item A copied to DE for a message to insert.
swap_item_name:
  ld h, ITEM_NAME_GROUP
  ld l, a
  jp func_0903

; The equipped items that may not be taken off.
swap_fixed_items:
  db $21, $22, $33, $3E, $43, $5E, $FF

  ASSERT @ <= $648B

; The jingle wait: once its channel slots are free, the earlier song again
; and the item choice from its beginning.
SECTION "func_1d_648b", ROMX[$648B], BANK[$1D]
func_1d_648b:
  call func_1d_6614
  ret nz
  ld a, [resume_music]
  call func_15ce
  ld hl, menu_substate  ; back to the item choice
  dec [hl]
  inc hl
  ld [hl], 0  ; menu_step
  ret
  ASSERT @ <= $649E

; The leave entry, once no message prints: the item left behind, named (but
; item $58), and the close.
SECTION "func_1d_649e", ROMX[$649E], BANK[$1D]
func_1d_649e:
  wait_for_text
  call func_1d_4171
  ld a, SWAP_CLOSE
  ld [menu_state], a
  ld a, [facility_arg]
  ld hl, SWAP_MSG_LEFT_UNNAMED
  cp ITEM_NOT_FOR_SWAP
  jr z, .show
  ld de, TEXT_ARG_ITEM
  call swap_item_name
  ld hl, SWAP_MSG_LEFT
.show:
  jp func_1d_40ce
  ASSERT @ <= $64C8
