; Screen-relative addressing of the BG map at $9800 for the wave transition:
; an offset row x 32 + column from the screen origin (menu_temp /
; cursor_blink, the map address of the screen's top-left tile) to its map
; address, rows wrapping inside the 1 KiB map and columns inside their row.

; func_04_4ee4: the 16-bit value at HL to the nearest multiple of 8 (4-7 up,
; the carry out of the high byte lost). HL kept; A = the new low byte.
SECTION "func_04_4ee4", ROMX[$4EE4], BANK[$04]
func_04_4ee4:
  ld a, [hl]
  add a, 4
  ld [hli], a
  jr nc, .aligned
  inc [hl]
.aligned:
  dec hl
  ld a, [hl]
  and a, $F8
  ld [hl], a
  ret
  ASSERT @ == $4EF1

; func_04_4ef1: L one column on inside its 32-tile row; AF and H kept.
SECTION "func_04_4ef1", ROMX[$4EF1], BANK[$04]
func_04_4ef1:
  push af
  ld a, l
  inc a
  xor a, l
  and a, $1F
  xor a, l
  ld l, a
  pop af
  ret
  ASSERT @ <= $4F00

; func_04_4f00: HL (an offset of whole rows) plus the origin, inside the
; origin's 1 KiB map. A changed.
SECTION "func_04_4f00", ROMX[$4F00], BANK[$04]
func_04_4f00:
  ld a, [menu_temp]
  add a, l
  ld l, a
  ld a, [cursor_blink]
  adc a, h
  and a, 3
  ld h, a
  ld a, [cursor_blink]
  and a, $FC
  or a, h
  ld h, a
  ret
  ASSERT @ == $4F14

; func_04_4f14: the wave's blank tile at offset HL; HL = its map address,
; A = the tile, BC and DE kept.
SECTION "func_04_4f14", ROMX[$4F14], BANK[$04]
func_04_4f14:
  call func_04_4f1d
  ld a, WAVE_BLANK_TILE
  call func_15b5
  ret
  ASSERT @ == $4F1D

; func_04_4f1d: offset HL to its map address: the row part through the
; origin, then the column stepped on one at a time. BC and DE kept; A
; changed.
SECTION "func_04_4f1d", ROMX[$4F1D], BANK[$04]
func_04_4f1d:
  push bc
  ld a, l
  and a, $1F
  ld b, a
  xor a, l
  ld l, a
  call func_04_4f00
  inc b
  jr .count
.column:
  call func_04_4ef1
.count:
  dec b
  jr nz, .column
  pop bc
  ret
  ASSERT @ <= $4F34
