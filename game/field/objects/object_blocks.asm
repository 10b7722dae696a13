; Map blocks drawn into the BG map at $9800 relative to the screen's
; top-left tile (the origin, kept in math_scratch): the four tiles of a
; block of the map's metatile set, and on Game Boy Color its four
; attributes in VRAM bank 1. Every VRAM write, and each VBK change, waits
; for HBlank or VBlank with interrupts off.

DEF BG_MAP_ROW_MASK EQU $03     ; the high bits of an offset inside one map
DEF BG_MAP_COLUMN_MASK EQU $1F
DEF TILE_CODE_FLIP EQU $80      ; the metatile set stores tile numbers XOR $80

; func_02_485b: block C at screen block column E, row D from the origin:
; its tiles, then on Game Boy Color its attributes.
SECTION "func_02_485b", ROMX[$485B], BANK[$02]
func_02_485b:
  push bc
  push de
  call block_address
  push hl
  ld hl, map_metatile_tiles_ptr
  call metatile_bytes
  pop hl
  ld b, TILE_CODE_FLIP
  call write_metatile
  pop de
  pop bc
  jr func_02_48cc

; HL = the BG-map address of the top-left tile of screen block (E, D):
; 64 x D + 2 x (E AND $0F) from the origin, wrapping. BC kept.
block_address:
  ld a, e
  and $0F
  add a
  ld e, a
  ld l, d
  ld h, 0
REPT 6
  add hl, hl
ENDR
  ld a, l
  or e
  ld l, a
  jp func_02_4949

; metatile_buffer = the four bytes of block C of the table whose pointer is
; at HL, in bank map_bank.
metatile_bytes:
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld b, 0
REPT 4
  add hl, bc
ENDR
  ld d, h
  ld e, l
  ld a, [map_bank]
  ld b, a
  ld c, 4
  ld hl, metatile_buffer
  jp func_0ebe

; The four bytes of metatile_buffer, each XOR B, to the block at HL:
; top-left, top-right, bottom-left, bottom-right. The bottom row is found
; from the top-left tile, so a block across the map's column 31 keeps it.
write_metatile:
  ld de, metatile_buffer
  push hl
  call write_bg_byte
  call func_02_4980
  call write_bg_byte
  pop hl
  push de
  ld de, BG_ROW_SIZE
  call func_02_4971
  pop de
  call write_bg_byte
  call func_02_4980

; [HL] = [DE] XOR B in a wait for HBlank or VBlank; DE counted on.
write_bg_byte:
  ld a, [de]
  inc de
  xor b
  ld c, a
  di
  call func_15ae
  ld [hl], c
  ei
  ret
  ASSERT @ <= $48CC

; func_02_48cc: on Game Boy Color the attributes of block C at screen block
; column E, row D, written with VRAM bank 1 selected.
SECTION "func_02_48cc", ROMX[$48CC], BANK[$02]
func_02_48cc:
  ld a, [cgb_flag]
  and a
  ret z
  call block_address
  push hl
  ld hl, map_metatile_attrs_ptr
  call metatile_bytes
  ld a, 1
  call select_vram_bank
  pop hl
  ld b, 0
  call write_metatile
  xor a

; VBK = A in a wait for HBlank or VBlank.
select_vram_bank:
  ld c, a
  di
  call func_15ae
  ld a, c
  ldh [REG_VBK], a
  ei
  ret
  ASSERT @ <= $4949

; func_02_4949: HL = the address that offset HL (columns in bits 0-4, rows
; of 32 above) lies from the origin, rows and columns wrapping in the map.
; BC kept.
SECTION "func_02_4949", ROMX[$4949], BANK[$02]
func_02_4949:
  ld a, l
  and BG_MAP_COLUMN_MASK
  push af
  ld a, l
  and LOW(~BG_MAP_COLUMN_MASK)
  ld l, a
  call func_02_4960
  pop af
  add l
  xor l
  and BG_MAP_COLUMN_MASK
  xor l
  ld l, a
  ret
  ASSERT @ <= $4960

; func_02_4960: HL = origin + HL inside the origin's map. BC kept.
SECTION "func_02_4960", ROMX[$4960], BANK[$02]
func_02_4960:
  ld d, h
  ld e, l
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  jr func_02_4971
  ASSERT @ <= $4971

; func_02_4971: HL = HL + DE inside HL's map (a carry out of it dropped).
SECTION "func_02_4971", ROMX[$4971], BANK[$02]
func_02_4971:
  ld a, l
  add e
  ld l, a
  ld a, h
  adc d
  xor h
  and BG_MAP_ROW_MASK
  xor h
  ld h, a
  ret
  ASSERT @ <= $4980

; func_02_4980: HL one tile to the right, from column 31 to column 0 of the
; same row.
SECTION "func_02_4980", ROMX[$4980], BANK[$02]
func_02_4980:
  ld a, l
  inc a
  xor l
  and BG_MAP_COLUMN_MASK
  xor l
  ld l, a
  ret
  ASSERT @ <= $498C

; func_02_498c: the scroll positions' low bytes rounded down to whole tiles
; and the origin, $9800 + 4 x scroll y + scroll x / 8, into math_scratch.
SECTION "func_02_498c", ROMX[$498C], BANK[$02]
func_02_498c:
  ldh a, [scroll_x]
  and $F8
  ldh [scroll_x], a
  ldh a, [scroll_y]
  and $F8
  ldh [scroll_y], a
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  rrca
  rrca
  rrca
  or l
  ldh [math_scratch], a
  ld a, h
  add HIGH($9800)
  ldh [math_scratch + 1], a
  ret
  ASSERT @ <= $49B7
