; Opening and closing the field command menu: the full-screen window put up
; over the field (its map, labels, window tiles and names) and taken down
; again with the field's graphics reloaded.

DEF MENU_TEXT_ORIGIN      EQU $9DC1
DEF MENU_PALETTE_SCENE    EQU 1
DEF COMMAND_MENU_LCDC             EQU $E1  ; window map $9C00 and window on, tiles from $8800, no sprites
DEF FIELD_LCDC            EQU $83  ; window off, sprites on
DEF MENU_TILES            EQU $8800
DEF MENU_TILES_SIZE       EQU $1010  ; 16 lines of 16 tiles: $8800-$97FF
DEF MENU_LABELS           EQU $9000
DEF MENU_LABELS_SIZE      EQU $2501  ; one line of 37 tiles
DEF MENU_LABELS_GROUP     EQU 1
DEF MENU_LABELS_INDEX     EQU 0
DEF CMD_MENU_CLEARED      EQU 7      ; cmd_menu_substate, cmd_menu_step, cmd_menu_vars

; func_03_5a33: the open state: everything in one call, then the draw state.
SECTION "func_03_5a33", ROMX[$5A33], BANK[$03]
func_03_5a33:
  xor a
  ld [menu_misc], a
  ld a, LOW(MENU_TEXT_ORIGIN)
  ld [text_window_origin], a
  ld a, HIGH(MENU_TEXT_ORIGIN)
  ld [text_window_origin + 1], a
  ld a, MENU_PALETTE_SCENE
  ld [palette_scene], a
  ld [sgb_attr_file], a
  far_call func_0f_5ecc
  ld a, 7
  ldh [window_pos], a
  xor a
  ldh [window_pos + 1], a
  call func_0c35
  call func_03_5908
  call func_03_591b
  ld a, COMMAND_MENU_LCDC
  ld [lcdc_shadow], a
  ld hl, MENU_TILES
  ld de, MENU_TILES_SIZE
  call func_0931
  ld hl, MENU_LABELS
  ld de, MENU_LABELS_SIZE
  call func_0931
  ld a, MENU_LABELS_GROUP
  ld [msg_group], a
  ld a, MENU_LABELS_INDEX
  ld [msg_index], a
  call func_03_41f6
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1095
  call func_1f40
  xor a
  ld hl, menu_cursor
  ld bc, 8
  call func_0d09
  ld hl, menu_word
  ld bc, MENU_WORK_BYTES
  call func_0d09
  ld hl, cmd_menu_substate
  ld bc, CMD_MENU_CLEARED
  call func_0d09
  inc a
  ld [cmd_menu_state], a
  call func_03_5ac0
  call func_03_56a7
  ret
  ASSERT @ <= $5AC0

; func_03_5ac0: status bit 6 cleared in each of the three records whose hit
; points are 0, whatever the party's size.
SECTION "func_03_5ac0", ROMX[$5AC0], BANK[$03]
func_03_5ac0:
  ld hl, party_records + RECORD_HP
  ld b, 3
.record:
  ld a, [hl]
  and a
  jr nz, .next
  push hl
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  res 6, [hl]
  pop hl
.next:
  ld de, RECORD_SIZE
  add hl, de
  dec b
  jr nz, .record
  ret
  ASSERT @ <= $5AE7

; func_03_5ae7: the close state: the window map blanked, the field's
; graphics and the names back, the window off and sprites on, the menu's bit
; in field_status cleared.
SECTION "func_03_5ae7", ROMX[$5AE7], BANK[$03]
func_03_5ae7:
  call func_03_5908
  call func_03_591b
  far_call func_01_4bdb
  call func_1f40
  ld a, FIELD_LCDC
  ld [lcdc_shadow], a
  ld hl, field_status
  res FIELD_STATUS_MENU_BIT, [hl]
  xor a
  ld [cmd_menu_state], a
  ret
  ASSERT @ <= $5B0C
