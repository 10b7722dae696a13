; Rectangles of bytes onto one of the two 32 x 32 BG maps, one byte per
; VRAM-access wait: from work RAM, or as a tile-map block from any ROM bank.
; Rows wrap within their map row, and the row after row 31 is row 0 of the
; same map.

; func_1a5d: draws the tile-map block at HL in ROM bank B (a width byte, a
; height byte, then the bytes row by row) with its top-left tile at DE, then
; maps the caller's bank again. Returns HL past the block, DE as func_1c74,
; B = the width, C = 0, A = the caller's bank; interrupts enabled.
SECTION "func_1a5d", ROM0[$1A5D]
func_1a5d:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  call func_1c74
  pop af
  ld [MBC_ROM_BANK], a
  ret
  ASSERT @ <= $1A9C

; func_1c74: writes B columns by C rows of bytes from HL (row by row; 0 counts
; as 256) to the BG map from DE, each byte with interrupts disabled between
; the wait and the write. Returns HL past the bytes, DE = C rows below the
; first cell, B kept, C = 0, A = D, Z set; interrupts enabled.
SECTION "func_1c74", ROM0[$1C74]
func_1c74:
.row:
  push bc
  push de
.byte:
  di
  call func_15ae
  ld a, [hli]
  ld [de], a
  ei
  ld a, e  ; next column, wrapping within the map row
  and $E0
  ld c, a
  inc e
  ld a, e
  and $1F
  or c
  ld e, a
  dec b
  jr nz, .byte
  pop de
  ld a, d  ; next row, wrapping within the map
  and $9C
  ld c, a
  ld a, e
  add a, $20
  ld e, a
  ld a, d
  adc a, 0
  and $03
  or c
  ld d, a
  pop bc
  dec c
  jr nz, .row
  ret
  ASSERT @ <= $1CA0
