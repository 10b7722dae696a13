; Picture screen (top-level state 7): all 256 background tiles as a 16 x 16
; sheet, drawn from whatever tile data VRAM holds; A held leaves for the
; state in saved_game_state.

DEF PICTURE_LCDC EQU LCDC_WINDOW_MAP | LCDC_OBJ_ON | LCDC_BG_ON  ; window off
DEF PICTURE_MAP_LAST EQU $9BFF

; func_08_49da: state entry, LCD off: the sheet into the BG map.
SECTION "func_08_49da", ROMX[$49DA], BANK[$08]
func_08_49da:
  ld hl, tile_sheet_map
  ld de, $9800
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  ld a, d
  cp a, HIGH(PICTURE_MAP_LAST)
  jr nz, .copy
  ld a, e
  cp a, LOW(PICTURE_MAP_LAST)
  jr nz, .copy
  ld a, [hl]
  ld [de], a
  ld a, PICTURE_LCDC
  ld [lcdc_shadow], a
  ld a, INT_VBLANK
  jp func_0be8
  ASSERT @ <= $49FF

; func_08_49ff: frame hook: A held restores the saved state record.
SECTION "func_08_49ff", ROMX[$49FF], BANK[$08]
func_08_49ff:
  ld a, [joy_held]
  bit JOY_BIT_A, a
  ret z
  ld hl, saved_game_state
  ld de, game_state
  ld b, 4
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .copy
  ld hl, state_exit
  inc [hl]
  ret
  ASSERT @ <= $4A20

; A 32 x 32 BG map: tile 16r + c in row r, column c of the top-left 16 x 16
; cells, tile $FF elsewhere.
SECTION "tile_sheet_map", ROMX[$4A20], BANK[$08]
tile_sheet_map:
DEF sheet_row = 0
REPT 32
DEF sheet_column = 0
REPT 32
IF sheet_row < 16 && sheet_column < 16
  db 16 * sheet_row + sheet_column
ELSE
  db $FF
ENDC
DEF sheet_column += 1
ENDR
DEF sheet_row += 1
ENDR
  ASSERT @ == $4E20
