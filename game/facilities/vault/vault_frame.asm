; The vault's frame (facility 3, bank $1D), one state a field frame: open
; over the field picture, draw the main menu (deposit, withdraw, leave),
; choose, act on the chosen side, close. Each side opens its sub-menu (gold,
; items, back), runs the chosen path and comes back through its back handler
; to the main menu. Everything is drawn inside the facility window area that
; the opening saves and every erase restores.

INCLUDE "vault.inc"

SECTION "func_1d_430d", ROMX[$430D], BANK[$1D]
func_1d_430d:
  ld a, [menu_state]
  jump_table func_1d_431b, func_1d_439f, func_1d_4402, func_1d_445c, func_1d_4466
  ASSERT @ == $431B

; State 0: snaps the scroll to whole tiles, clears the cursors, takes the
; window origin from the scroll, puts the message window under the area,
; writes the field pop-up's background back and saves the area.
SECTION "func_1d_431b", ROMX[$431B], BANK[$1D]
func_1d_431b:
  ld hl, scroll_x
  call func_1d_4001
  ld hl, scroll_y
  call func_1d_4001
  ld hl, menu_cursor
  ld bc, 8
  xor a
  call func_0d09
  ; the origin: $9800 + row * 32 + column, from the low scroll bytes
  ldh a, [scroll_y]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  rrca
  rrca
  rrca
  or l
  ld [menu_value], a
  ld a, h
  or HIGH($9800)
  ld [menu_value + 1], a
  ld hl, FACILITY_TEXT_WINDOW
  call func_1d_4031
  ld a, l
  ld [text_window_origin], a
  ld a, h
  ld [text_window_origin + 1], a
  call func_1d_407a
  ld a, SPRITE_CLIP_WINDOW
  ldh [sprite_clip_mode], a
  ld a, [popup_timer]
  cp POPUP_SHOWN
  jr c, .no_popup
  call func_1c56
  call func_1c20
.no_popup:
  xor a
  ld [popup_timer], a
  call .origin
  ld hl, window_tiles_save
  ld bc, AREA_TILES
  call func_1d_4278
  call .origin
  ld hl, window_attrs_save
  ld bc, AREA_TILES
  call func_1d_40f7
  ld a, VAULT_DRAW
  ld [menu_state], a
  ret
; DE = the window origin.
.origin:
  ld hl, menu_value
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ret

; State 1, once no message prints: the menu lines, the gold window, the menu
; window; the cursor on the first entry.
SECTION "func_1d_439f", ROMX[$439F], BANK[$1D]
func_1d_439f:
  wait_for_text
  ld a, VAULT_CHOOSE
  ld [menu_state], a
  open_menu_canvas 3
  ld a, MENU_TEXT_MAIN
  call vault_menu_text
  put_back_canvas
  call func_1d_4146
  call vault_menu_window
  xor a
  ld [menu_cursor], a
  ld [cursor_blink], a
  ret

; State 2: the main menu's cursor step; B or Start leaves whatever the
; cursor is on, A takes the entry with the confirm sound.
SECTION "func_1d_4402", ROMX[$4402], BANK[$1D]
func_1d_4402:
  ld hl, menu_cursor
  ld b, VAULT_MENU_ENTRIES
  ld de, vault_main_menu_cells
  call func_1d_4048
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  ld a, VAULT_ACT
  ld [menu_state], a
  ld a, MAIN_MENU_LEAVE
  ld [menu_cursor], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, VAULT_ACT
  ld [menu_state], a
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  ld hl, menu_cursor + 1
  ld bc, 7
  call func_0d09
  jp vault_clear_work

SECTION "vault_main_menu_cells", ROMX[$4454], BANK[$1D]
vault_main_menu_cells:
  cursor_list $0021, $0061, $00A1
  ASSERT @ == $445C

; State 3: the chosen entry's handler, every frame.
SECTION "func_1d_445c", ROMX[$445C], BANK[$1D]
func_1d_445c:
  ld a, [menu_cursor]
  jump_table func_1d_447c, func_1d_4efd, func_1d_5850
  ASSERT @ == $4466

; State 4, once the farewell has printed: the facility ends and the field
; picture comes back.
SECTION "func_1d_4466", ROMX[$4466], BANK[$1D]
func_1d_4466:
  wait_for_text
  ld hl, field_status
  res FIELD_FACILITY_BIT, [hl]
  xor a
  ld [menu_state], a
  ldh [sprite_clip_mode], a
  jp func_1d_4171

; The deposit side.
SECTION "func_1d_447c", ROMX[$447C], BANK[$1D]
func_1d_447c:
  ld a, [menu_substate]
  jump_table func_1d_448a, func_1d_4501, func_1d_4541, func_1d_474e, func_1d_4ecd
  ASSERT @ == $448A

SECTION "func_1d_448a", ROMX[$448A], BANK[$1D]
func_1d_448a:
  ld a, [menu_step]
  jump_table func_1d_4492, func_1d_44a0
  ASSERT @ == $4492

; Opening the deposit: the menus erased, its question.
SECTION "func_1d_4492", ROMX[$4492], BANK[$1D]
func_1d_4492:
  call func_1d_4171
  ld hl, menu_step
  inc [hl]
  ld hl, MSG_DEPOSIT
  jp func_1d_40ce

; Once the question has printed: the sub-menu (both sides), its cursor on
; the first entry; its window drawn over the cleared canvas before its lines
; print.
SECTION "func_1d_44a0", ROMX[$44A0], BANK[$1D]
func_1d_44a0:
  wait_for_text
  open_menu_canvas 3
  call vault_menu_window
  ld a, MENU_TEXT_SIDE
  call vault_menu_text
  put_back_canvas
  ld a, SIDE_MENU
  ld [menu_substate], a
  xor a
  ld [menu_step], a
  ld [cursor_blink], a
  ret

; The menu window (main menu and sub-menus) at the window origin.
vault_menu_window:
  ld hl, MENU_WINDOW_OFFSET
  ld de, vault_menu_block
; Draws the tile block at DE (width, height, tiles) at window offset HL.
vault_tile_block:
  call func_1d_4031
  ld a, [de]
  ld b, a
  inc de
  ld a, [de]
  ld c, a
  inc de
  push hl
  ld h, d
  ld l, e
  pop de
  jp func_1d_41ef

; The deposit's sub-menu: B or Start goes back, A takes the entry (gold,
; items or back) with the confirm sound.
SECTION "func_1d_4501", ROMX[$4501], BANK[$1D]
func_1d_4501:
  ld de, vault_deposit_menu_cells
; The sub-menu step of both sides over the cursor list DE.
vault_side_menu:
  ld hl, submenu_cursor
  ld b, VAULT_MENU_ENTRIES
  call func_1d_4048
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  xor a
  ld [submenu_cursor], a
  ld a, SIDE_BACK
  ld [menu_substate], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  xor a
  ld [menu_step], a
  ld a, [submenu_cursor]
  and $7F
  add SIDE_GOLD
  ld [menu_substate], a
  ret

SECTION "vault_deposit_menu_cells", ROMX[$4539], BANK[$1D]
vault_deposit_menu_cells:
  cursor_list $0021, $0061, $00A1
  ASSERT @ == $4541

; Back from the deposit side, once no message prints: its question, the main
; menu again (drawn once the question has printed), the work bytes cleared,
; the windows erased.
SECTION "func_1d_4ecd", ROMX[$4ECD], BANK[$1D]
func_1d_4ecd:
  wait_for_text
  ld hl, MSG_ANYTHING_ELSE
  call func_1d_40ce
  ld a, VAULT_DRAW
  ld [menu_state], a
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  ld [submenu_cursor], a
  ld [digit_cursor], a
  call func_1d_4171
; menu_word and the seven bytes after it cleared.
vault_clear_work:
  ld hl, menu_word
  ld bc, MENU_WORK_BYTES
  xor a
  jp func_0d09

; The withdrawal side.
SECTION "func_1d_4efd", ROMX[$4EFD], BANK[$1D]
func_1d_4efd:
  ld a, [menu_substate]
  jump_table func_1d_4f0b, func_1d_4fb1, func_1d_4ff1, func_1d_5212, func_1d_5820
  ASSERT @ == $4F0B

SECTION "func_1d_4f0b", ROMX[$4F0B], BANK[$1D]
func_1d_4f0b:
  ld a, [menu_step]
  jump_table func_1d_4f15, func_1d_4f47, func_1d_4fa4
  ASSERT @ == $4F15

; Opening the withdrawal: the menus erased; with gold or any item kept its
; question and the sub-menu, otherwise the news that nothing is kept.
SECTION "func_1d_4f15", ROMX[$4F15], BANK[$1D]
func_1d_4f15:
  call func_1d_4171
  call func_1d_407a
  ld hl, facility_balance
  ld a, [hli]
  or [hl]
  jr nz, .kept
  ld hl, item_store
  ld b, ITEM_STORE_SIZE
.store:
  or [hl]
  inc hl
  dec b
  jr nz, .store
  and a
  jr nz, .kept
  ld hl, MSG_NOTHING_KEPT
  ld a, 2
  jr .show
.kept:
  ld hl, MSG_WITHDRAW
  ld a, 1
.show:
  ld [menu_step], a
  jp func_1d_40ce

; The withdrawal's sub-menu, drawn as the deposit's.
SECTION "func_1d_4f47", ROMX[$4F47], BANK[$1D]
func_1d_4f47:
  jp func_1d_44a0

; Prints menu text A (of the window texts) whole into the canvas that
; open_menu_canvas made.
vault_menu_text:
  ld [msg_index], a
  ld a, MENU_TEXT_GROUP
  ld [msg_group], a
  far_call func_0e_400f
  ret

; Nothing kept: back once the news has printed.
SECTION "func_1d_4fa4", ROMX[$4FA4], BANK[$1D]
func_1d_4fa4:
  wait_for_text
  ld a, SIDE_BACK
  ld [menu_substate], a
  ret

SECTION "func_1d_4fb1", ROMX[$4FB1], BANK[$1D]
func_1d_4fb1:
  ld de, vault_withdrawal_menu_cells
  jp vault_side_menu

SECTION "vault_withdrawal_menu_cells", ROMX[$4FE9], BANK[$1D]
vault_withdrawal_menu_cells:
  cursor_list $0021, $0061, $00A1
  ASSERT @ == $4FF1

; Back from the withdrawal side: as from the deposit side.
SECTION "func_1d_5820", ROMX[$5820], BANK[$1D]
func_1d_5820:
  jp func_1d_4ecd

; Leaving: the windows erased but the gold window, the farewell; the vault
; closes once it has printed.
SECTION "func_1d_5850", ROMX[$5850], BANK[$1D]
func_1d_5850:
  ld a, VAULT_CLOSE
  ld [menu_state], a
  call func_1d_4171
  call func_1d_4146
  ld hl, MSG_FAREWELL
  jp func_1d_40ce
  ASSERT @ <= $5861

; The menu window: three text lines of the canvas at $8F80 in a frame.
SECTION "vault_menu_block", ROMX[$6B8C], BANK[$1D]
vault_menu_block:
  db 8, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $F8, $F9, $FA, $FB, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $FC, $FD, $FE, $FF, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $00, $01, $02, $03, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
