; Saving and restoring a 20 x 6 rectangle of the BG map under a pop-up: tile
; numbers into bg_save_buffer, colour attributes into attr_save_buffer, each
; behind the BG-map address of its top-left cell. Rows wrap within the 32
; columns of the map row, rows within the 32 rows of the map.

DEF RECT_SIZE EQU $1406  ; B = 20 columns, C = 6 rows

; next_cell: E to the next column of its map row (C is free)
MACRO next_cell
  ld a, e
  and $E0
  ld c, a
  inc e
  ld a, e
  and $1F
  or c
  ld e, a
ENDM

; next_row: DE one map row down, staying in its map (C is free)
MACRO next_row
  ld a, e
  add $20
  ld e, a
  ld a, d
  adc 0
  and $03
  ld c, a
  ld a, d
  and $9C
  or c
  ld d, a
ENDM

; func_1bc6: saves the tiles of the rectangle at BG-map address HL, from the
; VRAM bank VBK selects. Returns HL = $C17A, BC = $1400, DE = the cell below
; the rectangle's first column.
SECTION "func_1bc6", ROM0[$1BC6]
func_1bc6:
  ld d, h
  ld e, l
  ld hl, bg_save_buffer
  ASSERT @ == $1BCB

; func_1bcb: the save loop: DE = map address, HL = buffer.
SECTION "func_1bcb", ROM0[$1BCB]
func_1bcb:
  ld bc, RECT_SIZE
  ld a, e
  ld [hli], a
  ld a, d
  ld [hli], a
.row:
  push bc
  push de
.cell:
  di
  call func_15ae
  ld a, [de]
  ld [hli], a
  ei
  next_cell
  dec b
  jr nz, .cell
  pop de
  next_row
  pop bc
  dec c
  jr nz, .row
  ret

; func_1bfe: on colour hardware saves the attributes of the rectangle at HL
; (VRAM bank 1), leaving VBK = 0. Returns HL unchanged, A = 0.
SECTION "func_1bfe", ROM0[$1BFE]
func_1bfe:
  ld a, [cgb_flag]
  and a
  ret z
  push hl
  di
  call func_15ae
  ld a, 1
  ldh [REG_VBK], a
  ei
  ld d, h
  ld e, l
  ld hl, attr_save_buffer
  call func_1bcb
  di
  call func_15ae
  xor a
  ldh [REG_VBK], a
  ei
  pop hl
  ret

; func_1c20: writes the saved tiles back where they were read, into the VRAM
; bank VBK selects. Returns HL = $C17A, BC = $1400, DE as after the save.
SECTION "func_1c20", ROM0[$1C20]
func_1c20:
  ld hl, bg_save_buffer
  ASSERT @ == $1C23

; func_1c23: the restore loop: HL = buffer.
SECTION "func_1c23", ROM0[$1C23]
func_1c23:
  ld bc, RECT_SIZE
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
.row:
  push bc
  push de
.cell:
  di
  call func_15ae
  ld a, [hli]
  ld [de], a
  ei
  next_cell
  dec b
  jr nz, .cell
  pop de
  next_row
  pop bc
  dec c
  jr nz, .row
  ret

; func_1c56: on colour hardware writes the saved attributes back, leaving
; VBK = 0. Returns HL = $C1FA, A = 0.
SECTION "func_1c56", ROM0[$1C56]
func_1c56:
  ld a, [cgb_flag]
  and a
  ret z
  di
  call func_15ae
  ld a, 1
  ldh [REG_VBK], a
  ei
  ld hl, attr_save_buffer
  call func_1c23
  di
  call func_15ae
  xor a
  ldh [REG_VBK], a
  ei
  ret
