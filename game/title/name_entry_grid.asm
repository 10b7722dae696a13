; The name-entry screen: A and B on the grid (the name of up to four
; characters in menu_list), the name box, the position mark under it, the
; character grid's table and the grid cursor with its underline.

DEF GRID_NO_CHARACTER EQU CHAR_SPACE  ; a grid cell with no character
DEF GRID_ROW_CELLS EQU 17
DEF GRID_END_ROW EQU 4
DEF GRID_END_COLUMN EQU 6
DEF GRID_DELETE_ROW EQU 3
DEF GRID_DELETE_COLUMN EQU 13
DEF NAME_FULL EQU 8
DEF UNDERLINE EQU $1A
DEF NAME_MARK_CELLS EQU $9848

; func_06_561d: one frame of A and B. math_scratch := $FE for B on an empty
; name, $FF for A on the end cell with a name, else 0.
SECTION "func_06_561d", ROMX[$561D], BANK[$06]
func_06_561d:
  xor a
  ldh [math_scratch], a
  ld a, [joy_pressed]
  bit 1, a
  jr z, .not_b
  ld a, [menu_cursor + 3]
  and a
  jr nz, .delete
  ld a, $FE
  ldh [math_scratch], a
  ret
.not_b:
  bit 0, a
  jp z, func_06_5753
  ld a, SFX_CONFIRM
  call func_1630
  ld a, [menu_cursor + 1]
  cp GRID_END_ROW
  jr nz, .not_end_row
  ld a, [menu_cursor]
  cp GRID_END_COLUMN
  jr c, .character
  ld a, [menu_list]
  cp NAME_EMPTY
  ret z
  ld a, $FF
  ldh [math_scratch], a
  ret
.not_end_row:
  cp GRID_DELETE_ROW
  jr nz, .character
  ld a, [menu_cursor]
  cp GRID_DELETE_COLUMN
  jr c, .character
.delete:
  call name_delete
  jp func_06_571a
.character:
  ld a, [menu_cursor + 1]
  ld b, a
  swap a
  add b
  ld b, a
  ld a, [menu_cursor]
  add b
  add LOW(name_grid_table)
  ld l, a
  adc HIGH(name_grid_table)
  sub l
  ld h, a
  ld a, [hl]
  cp GRID_NO_CHARACTER
  ret z
  ld c, a
  ld a, [menu_cursor + 3]
  cp NAME_FULL
  jr c, .free
  ld a, NAME_FULL - 2
.free:
  ld e, a
  ld d, 0
  ld hl, menu_list
  add hl, de
  ld [hl], c
  inc hl
  ld [hl], d
  add 2
  cp NAME_FULL
  jr c, .stored
  ld a, TILE_BLANK
  call func_06_58e1
  ld a, GRID_END_COLUMN
  ld [menu_cursor], a
  ld a, GRID_END_ROW
  ld [menu_cursor + 1], a
  ld a, NAME_FULL
.stored:
  ld [menu_cursor + 3], a
  jp func_06_571a

; The last character of the name made empty again, if there is one.
name_delete:
  ld a, [menu_cursor + 3]
  and a
  ret z
  sub 2
  ld [menu_cursor + 3], a
  ld e, a
  ld d, 0
  ld hl, menu_list
  add hl, de
  ld [hl], NAME_EMPTY
  inc hl
  ld [hl], d
  ret
  ASSERT @ <= $571A

; func_06_571a: the name's four codes (empty ones included) and $F0 into
; text_args, printed by message 3/3 into the name box at $8800; the blink
; starts again.
SECTION "func_06_571a", ROMX[$571A], BANK[$06]
func_06_571a:
  ld hl, menu_list
  ld de, text_args
  ld b, 4
.code:
  ld a, [hli]
  inc hl
  ld [de], a
  inc de
  dec b
  jr nz, .code
  ld a, $F0
  ld [de], a
  ld hl, $8800
  ld de, $0401
  call func_0931
  ld a, 3
  ld [msg_group], a
  ld [msg_index], a
  far_call func_0e_4024
  xor a
  ld [title_vars + 7], a
  ret

; func_06_5753: the position mark under the name box, under the position the
; next character fills (the fourth when the name is full).
SECTION "func_06_5753", ROMX[$5753], BANK[$06]
func_06_5753:
  ld a, [menu_cursor + 3]
  srl a
  cp 4
  jr c, .position
  ld a, 3
.position:
  ld c, a
  ld hl, NAME_MARK_CELLS
  ld b, 0
.cell:
  ld a, b
  cp c
  ld a, UNDERLINE
  jr z, .draw
  ld a, TILE_BLANK
.draw:
  call func_15c1
  inc b
  ld a, b
  cp 4
  jr nz, .cell
  ret
  ASSERT @ <= $5778

; The character of each grid cell, 17 a row; $B0 where the delete and end
; cells stand.
SECTION "name_grid_table", ROMX[$5778], BANK[$06]
name_grid_table:
  db $0A, $0B, $0C, $0D, $0E, $0F, $10, $11, $12, $13, $14, $15, $16, $00, $01, $02, $03
  db $17, $18, $19, $1A, $1B, $1C, $1D, $1E, $1F, $20, $21, $22, $23, $04, $05, $06, $07
  db $24, $25, $26, $27, $28, $29, $2A, $2B, $2C, $2D, $2E, $2F, $30, $08, $09, $98, $97
  db $31, $32, $33, $34, $35, $36, $37, $38, $39, $3A, $3B, $3C, $3D, $B0, $B0, $B0, $B0
  db $AD, $AE, $AF, $3E, $3F, $40, $B0, $B0, $B0, $B0, $B0, $B0, $B0, $B0, $B0, $B0, $B0
  ASSERT @ == $57CD

; func_06_57cd: one frame of the grid cursor: the first of Up, Down, Left,
; Right (joy_repeat) moves it, with wrap-around, the delete and end cells
; counting as one cell each; then the underline blinks, 8 frames on and 8
; off, shown at once after a move.
SECTION "func_06_57cd", ROMX[$57CD], BANK[$06]
func_06_57cd:
  ld a, [menu_cursor]
  ld c, a
  ld a, [menu_cursor + 1]
  ld b, a
  ld a, [joy_repeat]
  bit 6, a
  jr nz, .up
  bit 7, a
  jr nz, .down
  bit 5, a
  jr nz, .left
  bit 4, a
  jr z, .blink
  call .last_column
  cp c
  jr z, .first_column
  inc c
  jr .moved
.first_column:
  ld c, 0
  jr .moved
.left:
  ld a, c
  and a
  jr z, .to_last_column
  dec c
  jr .moved
.to_last_column:
  call .last_column
  ld c, a
  jr .moved
.up:
  call .on_end_cell
  jr nz, .up_from_grid
  ld bc, GRID_DELETE_ROW << 8 | GRID_DELETE_COLUMN
  jr .moved
.up_from_grid:
  ld a, b
  dec b
  and a
  jr nz, .limits
  ld b, GRID_END_ROW
  call .columns_over_row_3
  jr nc, .limits
  dec b
  jr .limits
.down:
  call .on_end_cell
  jr nz, .down_from_grid
  ld bc, GRID_DELETE_COLUMN
  jr .moved
.down_from_grid:
  ld a, b
  inc b
  cp GRID_END_ROW
  jr z, .to_row_0
  cp GRID_DELETE_ROW
  jr nz, .limits
  call .columns_over_row_3
  jr nc, .limits
.to_row_0:
  ld b, 0
.limits:
  ld a, b
  cp GRID_END_ROW
  jr nz, .delete_row_limit
  ld a, c
  cp GRID_END_COLUMN
  jr c, .moved
  ld c, GRID_END_COLUMN
  jr .moved
.delete_row_limit:
  cp GRID_DELETE_ROW
  jr nz, .moved
  ld a, c
  cp GRID_DELETE_COLUMN
  jr c, .moved
  ld c, GRID_DELETE_COLUMN
.moved:
  push bc
  ld a, TILE_BLANK
  call func_06_58e1
  pop bc
  ld a, c
  ld [menu_cursor], a
  ld a, b
  ld [menu_cursor + 1], a
  xor a
  ld [title_vars + 7], a
.blink:
  ld hl, title_vars + 7
  ld a, [hl]
  inc [hl]
  ld c, a
  and 7
  ret nz
  bit 3, c
  ld a, UNDERLINE
  jr z, .draw
  ld a, TILE_BLANK
.draw:
  jp func_06_58e1

; A = the last column of row B: 16, the delete cell or the end cell.
.last_column:
  ld a, b
  cp GRID_DELETE_ROW
  ld a, GRID_ROW_CELLS - 1
  ret c
  ld a, GRID_DELETE_COLUMN
  ret z
  ld a, GRID_END_COLUMN
  ret

; Z when the cursor (row B, column C) is on the end cell.
.on_end_cell:
  ld a, b
  cp GRID_END_ROW
  ret nz
  ld a, c
  cp GRID_END_COLUMN
  jr c, .not_end_cell
  xor a
  ret
.not_end_cell:
  or 1
  ret

; Carry when column C is one of 6-12, which row 4 does not have.
.columns_over_row_3:
  ld a, c
  cp GRID_END_COLUMN
  ccf
  ret nc
  cp GRID_DELETE_COLUMN
  ret
  ASSERT @ <= $58E1

; func_06_58e1: the underline of the cursor cell in tile A: one tile under a
; character cell, four under the delete cell, three under the end cell.
SECTION "func_06_58e1", ROMX[$58E1], BANK[$06]
func_06_58e1:
  ld d, a
  ld a, [menu_cursor + 1]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld bc, $9901
  add hl, bc
  ld a, [menu_cursor]
  ld c, a
  ld a, [menu_cursor + 1]
  cp GRID_END_ROW
  jr nz, .grid_rows
  ld a, c
  cp GRID_END_COLUMN
  jr c, .one_tile
  ld bc, 3 << 8 | 14
  jr .draw
.grid_rows:
  ld e, a
  ld a, c
  cp GRID_DELETE_COLUMN
  jr c, .one_tile
  inc c
  ld a, e
  cp GRID_DELETE_ROW
  jr nz, .one_tile
  ld bc, 4 << 8 | 14
  jr .draw
.one_tile:
  ld b, 1
.draw:
  ld a, l
  add c
  ld l, a
  jr nc, .tile
  inc h
.tile:
  ld a, d
.write:
  call func_15c1
  dec b
  jr nz, .write
  ret
  ASSERT @ <= $592F
