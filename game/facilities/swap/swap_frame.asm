; The item-swap facility's frame (facility 12, bank $1D), one state a field
; frame: open over the field with the offer, draw the yes/no window (swap or
; leave), choose, act, close. The swap path chooses the member (skipped for
; a party of one) while showing its items page by page, then the item; the
; leave path is with the item choice.

INCLUDE "swap.inc"

SECTION "func_1d_5ee5", ROMX[$5EE5], BANK[$1D]
func_1d_5ee5:
  ld a, [menu_state]
  jump_table func_1d_5ef3, func_1d_5f7f, func_1d_5fb2, func_1d_600a, func_1d_6012
  ASSERT @ == $5EF3

; State 0: opens the window area and shows the offer: its first game's
; wording, or the second game's for one member or for a party.
SECTION "func_1d_5ef3", ROMX[$5EF3], BANK[$1D]
func_1d_5ef3:
  open_window_area_1d
  ld a, SWAP_DRAW
  ld [menu_state], a
  ld hl, SWAP_MSG_OFFER
  ld a, [game_select]
  and a
  jr z, .show
  ld l, SWAP_MSG_OFFER_ALONE
  ld a, [party_count]
  cp 2
  jr c, .show
  ld l, SWAP_MSG_OFFER_PARTY
.show:
  jp func_1d_40ce
  ASSERT @ <= $5F7F

; State 1, once no message prints: the yes/no window; the swap path starts
; from its beginning.
SECTION "func_1d_5f7f", ROMX[$5F7F], BANK[$1D]
func_1d_5f7f:
  wait_for_text
  ld a, SWAP_CHOOSE
  ld [menu_state], a
  yes_no_window_1d
  xor a
  ld hl, menu_substate
  ld [hli], a
  ld [hl], a  ; menu_step
  ret
  ASSERT @ <= $5FB2

; State 2: swap or leave.
SECTION "func_1d_5fb2", ROMX[$5FB2], BANK[$1D]
func_1d_5fb2:
  yes_no_step_1d swap_choice_cells, STEP
  ASSERT @ <= $6004

SECTION "swap_choice_cells", ROMX[$6004], BANK[$1D]
swap_choice_cells:
  cursor_list $012F, $016F
  ASSERT @ == $600A

; State 3: the answer (the jump drops the cursor's chosen bit).
SECTION "func_1d_600a", ROMX[$600A], BANK[$1D]
func_1d_600a:
  ld a, [menu_cursor]
  jump_table func_1d_602b, func_1d_649e
  ASSERT @ == $6012

; State 4, once the last message has printed: closes the facility.
SECTION "func_1d_6012", ROMX[$6012], BANK[$1D]
func_1d_6012:
  wait_for_text
  ld hl, field_status
  res FIELD_STATUS_FACILITY_BIT, [hl]
  xor a
  ldh [sprite_clip_mode], a
  ld [menu_state], a
  ld [menu_substate], a
  jp func_1d_4171
  ASSERT @ <= $602B

; The swap path: member choice, item choice, the wait for a refusal's
; jingle.
SECTION "func_1d_602b", ROMX[$602B], BANK[$1D]
func_1d_602b:
  ld a, [menu_substate]
  jump_table func_1d_6035, func_1d_6212, func_1d_648b
  ASSERT @ == $6035

SECTION "func_1d_6035", ROMX[$6035], BANK[$1D]
func_1d_6035:
  ld a, [menu_step]
  jump_table func_1d_6041, func_1d_606c, func_1d_60f7, func_1d_6209
  ASSERT @ == $6041

; Member choice step 0, once no message prints: the member's item count; a
; party of one goes straight to the item choice (the yes/no window stays),
; a larger one clears the area and asks who gives an item.
SECTION "func_1d_6041", ROMX[$6041], BANK[$1D]
func_1d_6041:
  wait_for_text
  call swap_count_items
  ld a, [party_count]
  cp 2
  jr nc, .party
  ld hl, menu_substate  ; to the item choice
  inc [hl]
  ret
.party:
  ld hl, menu_step
  inc [hl]
  call func_1d_4171
  ld hl, SWAP_MSG_WHO
  jp func_1d_40ce
  ASSERT @ <= $606C

; Member choice step 1, once no message prints: the heading printed into
; its canvas, the item names' canvas cleared, the member window for the
; party's size and the item window with the member's first page.
SECTION "func_1d_606c", ROMX[$606C], BANK[$1D]
func_1d_606c:
  wait_for_text
  ld hl, menu_step
  inc [hl]
  keep_canvas
  ld hl, SWAP_HEADING_CANVAS
  ld de, SWAP_HEADING_TILES << 8 | 1
  call func_0931
  ld a, MENU_TEXT_GROUP
  ld [msg_group], a
  ld a, SWAP_HEADING
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, SWAP_ITEM_CANVAS
  ld de, SWAP_NAME_TILES << 8 | SWAP_PAGE_ROWS
  call func_0931
  put_back_canvas
  ld a, [party_count]
  ld hl, swap_member_windows
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, MEMBER_CHOICE_WINDOW
  call vault_tile_block
  ld hl, ITEM_WINDOW
  ld de, swap_item_window_block
  call vault_tile_block
  call func_1d_663e
  jp func_1d_64c8
  ASSERT @ <= $60EF

; The member window by party_count (the window for two serves 0 and 1).
SECTION "swap_member_windows", ROMX[$60EF], BANK[$1D]
swap_member_windows:
  dw swap_member_window_2, swap_member_window_2, swap_member_window_2, swap_member_window_3
  ASSERT @ == $60F7

; Member choice step 2, every frame: the member cursor; Right and Left turn
; the pages of the member the frame began with; B goes back to the yes/no
; window, A chooses the member; the count is taken again, and a moved
; cursor shows the new member's first page.
SECTION "func_1d_60f7", ROMX[$60F7], BANK[$1D]
func_1d_60f7:
  ld a, [party_count]
  ld hl, swap_member_cells
  call func_0eb4
  ld d, h
  ld e, l
  ld a, [party_count]
  ld b, a
  ld hl, swap_member
  call func_1d_4048
  call swap_turn_page
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  call func_1d_4171
  jr swap_back_to_first_choice
.not_back:
  rrca
  jr nc, .count
  ld a, SFX_CONFIRM
  call func_1630
  ld a, SWAP_CHOSEN_STEP
  ld [menu_step], a
.count:
  call swap_count_items
  ld a, [joy_repeat]
  and JOY_UP_OR_DOWN
  ret z
  call func_1d_663e
  jp func_1d_64c8

; Back to the draw (the yes/no window again, the cursor on swap) after
; message $2A.
swap_back_to_first_choice:
  ld hl, menu_state
  dec [hl]
  dec [hl]
  xor a
  ld [menu_cursor], a
  ld hl, SWAP_MSG_BACK
  jp func_1d_40ce

; menu_temp = the item count of the member at party position swap_member.
swap_count_items:
  ld a, [swap_member]
  and $7F
  call func_2246
  ld a, c
  ld [menu_temp], a
  ret

; Right (first) or Left in joy_repeat turns the page of menu_temp items,
; from the last page to page 0 and back; on pages 1-3 the row is held to
; the page's last item (the whole byte compared, so a chosen row becomes
; that item). Either redraws the page and the cursor at once.
swap_turn_page:
  ld a, [joy_repeat]
  and JOY_LEFT_OR_RIGHT
  ret z
  ; C = the last page: one more for each 3 items past the first 3
  ld c, 0
  ld a, [menu_temp]
  sub SWAP_PAGE_ROWS + 1
  jr c, .counted
.more:
  inc c
  sub SWAP_PAGE_ROWS
  jr nc, .more
.counted:
  ld hl, swap_page
  ld a, [joy_repeat]
  bit JOY_BIT_RIGHT, a
  ld a, [hl]
  jr z, .left
  cp c
  ld a, 0
  jr nc, .turned
  ld a, [hl]
  inc a
  jr .turned
.left:
  and a
  ld a, c
  jr z, .turned
  ld a, [hl]
  dec a
.turned:
  ld [hl], a
  and a
  jr z, .draw
  ; the page's last row: menu_temp - 1 - 3 * page
  ld b, a
  ld a, [menu_temp]
  dec a
.row:
  sub SWAP_PAGE_ROWS
  dec b
  jr nz, .row
  ld hl, swap_row
  cp [hl]
  jr nc, .draw
  ld [hl], a
.draw:
  call func_1d_64c8
  jp func_1d_407a
  ASSERT @ <= $61EF

; The member cursor's cells by party_count.
SECTION "swap_member_cells", ROMX[$61EF], BANK[$1D]
swap_member_cells:
  dw swap_member_cells_1, swap_member_cells_1, swap_member_cells_2, swap_member_cells_3
swap_member_cells_1:
  cursor_list $00A1
swap_member_cells_2:
  cursor_list $00A1, $00E1
swap_member_cells_3:
  cursor_list $00A1, $00E1, $0121
  ASSERT swap_member_cells_1 == $61F7 && swap_member_cells_2 == $61FB && swap_member_cells_3 == $6201
  ASSERT @ == $6209

; Member choice step 3: on to the item choice.
SECTION "func_1d_6209", ROMX[$6209], BANK[$1D]
func_1d_6209:
  ld hl, menu_substate
  inc [hl]
  xor a
  ld [menu_step], a
  ret
  ASSERT @ <= $6212
