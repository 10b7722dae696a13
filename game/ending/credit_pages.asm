; The credit pages of the ending: a page of capital letters from its text
; (rows from BG row 2, $FE a row break, $FF the end), coloured paragraph by
; paragraph on colour hardware, and the final picture page.

DEF CREDIT_PAGE_START EQU BG_MAP + 2 * BG_ROW_SIZE  ; row 2, column 0
DEF CREDIT_FINAL_PAGE EQU 18
DEF CREDIT_FINAL_PAGE_FIRST_ROW EQU 16  ; the table row of index 16 in the first game
DEF CREDIT_SECOND_GAME_ROWS EQU 3       ; the second game's rows follow the first's
DEF CREDIT_ROW_BREAK EQU $FE
DEF CREDIT_PAGE_END EQU $FF
DEF CREDIT_SPACE EQU $20                ; page text is plain ASCII
DEF CREDIT_TILE_OFFSET EQU $50 - $30    ; digits from $50, capitals from $61
DEF CREDIT_TILE_QUESTION EQU $5A        ; $5B in the second game
DEF CREDIT_TILE_DASH EQU $5C
DEF CREDIT_TILE_AMPERSAND EQU $5D
DEF CREDIT_TILE_SPACE EQU $5F           ; the plain tile the screen is cleared to
DEF CREDIT_TILE_SLASH EQU $7B
DEF CREDIT_TILE_STOP EQU $7C
DEF CREDIT_PARAGRAPH_BREAKS EQU 2       ; a blank line switches the palette
DEF FINAL_PAGE_TILES EQU $9000

; func_3b_4292: the final picture page: its tiles over the font at $9000,
; the map of row (index - 16, + 3 in the second game) of the table and on
; colour hardware its attribute map. Returns A = 1.
SECTION "func_3b_4292", ROMX[$4292], BANK[$3B]
func_3b_4292:
  ld b, BANK(closing_tiles)
  ld de, closing_tiles
  ld hl, FINAL_PAGE_TILES
  call func_1095
  ld a, [game_select]
  and a, a
  ld a, [ending_page_index]
  jr z, .row
  add a, CREDIT_SECOND_GAME_ROWS
.row:
  sub a, CREDIT_FINAL_PAGE_FIRST_ROW
  add a, a
  add a, a
  ld e, a
  ld d, 0
  ld hl, ending_final_picture_table
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  push hl
  ld h, d
  ld l, e
  ld b, BANK(final_picture_maps)
  ld de, BG_MAP
  call func_1a5d
  pop hl
  ld a, [cgb_flag]
  and a, a
  jr z, .drawn
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld a, 1
  call ending_vram_bank
  pop hl
  ld b, BANK(final_picture_maps)
  ld de, BG_MAP
  call func_1a5d
  xor a, a
  call ending_vram_bank
.drawn:
  ld a, 1
  ret

; ending_vram_bank: VBK = A, written after the VRAM-access wait with
; interrupts disabled from the wait to the write. C is changed.
ending_vram_bank:
  ld c, a
  di
  call func_15ae
  ld a, c
  ldh [REG_VBK], a
  ei
  ret
  ASSERT @ <= $42EC

; ending_final_picture_table: a tile map and an attribute map in bank $3C per
; row; rows 2 and 5 are read.
SECTION "ending_final_picture_table", ROMX[$42EC], BANK[$3B]
ending_final_picture_table:
  dw final_picture_map_0, final_picture_attrs_0
  dw final_picture_map_1, final_picture_attrs_1
  dw final_picture_map, final_picture_attrs
  dw final_picture_map_3, final_picture_attrs_3
  dw final_picture_map_4, final_picture_attrs_4
  dw final_picture_map, final_picture_attrs
  ASSERT @ == $4304

; func_3b_4304: draws credit page ending_page_index onto the cleared screen
; (from 18 on the final picture page). Returns A = 0 for a null entry, with
; nothing written, else A = 1.
SECTION "func_3b_4304", ROMX[$4304], BANK[$3B]
func_3b_4304:
  ld a, [ending_page_index]
  cp a, CREDIT_FINAL_PAGE
  jp nc, func_3b_4292
  ld hl, credit_page_table
  call func_0eb4
  ld a, h
  or a, l
  ret z
  push hl
  ld de, CREDIT_PAGE_START
.tile:
  ld a, [hli]
  cp a, CREDIT_ROW_BREAK
  jr z, .tile_row_break
  cp a, CREDIT_PAGE_END
  jr z, .tiles_drawn
  call credit_tile
  ld b, a
  di
  call func_15ae
  ld a, b
  ld [de], a
  ei
  inc de
  jr .tile
.tile_row_break:
  call credit_next_row
  jr .tile
.tiles_drawn:
  pop hl
  ld a, [cgb_flag]
  and a, a
  ld a, 1
  ret z
  ; The attribute pass: palette 1 for the first paragraph, then switched at
  ; every blank line; spaces keep the cleared attribute.
  push hl
  call ending_vram_bank
  pop hl
  ld c, 0
.leading_break:
  ld a, [hl]
  cp a, CREDIT_ROW_BREAK
  jr nz, .first_row
  inc hl
  ld a, c
  add a, BG_ROW_SIZE
  ld c, a
  jr .leading_break
.first_row:
  push hl
  ld hl, CREDIT_PAGE_START
  ld b, 0
  add hl, bc
  ld d, h
  ld e, l
  pop hl
  ld a, 1
  ld [ending_flag], a
.attribute:
  ld a, [hli]
  cp a, CREDIT_ROW_BREAK
  jr z, .attribute_row_break
  cp a, CREDIT_PAGE_END
  jr z, .attributes_drawn
  cp a, CREDIT_SPACE
  jr z, .next_cell
  di
  call func_15ae
  ld a, [ending_flag]
  ld [de], a
  ei
.next_cell:
  inc de
  ld b, 0
  jr .attribute
.attribute_row_break:
  call credit_next_row
  inc b
  ld a, b
  cp a, CREDIT_PARAGRAPH_BREAKS
  jr nz, .attribute
  ld b, 0
  ld a, [ending_flag]
  xor a, 1
  ld [ending_flag], a
  jr .attribute
.attributes_drawn:
  xor a, a
  call ending_vram_bank
  ld a, 1
  ret

; credit_next_row: DE to column 0 of the next BG row.
credit_next_row:
  ld a, e
  add a, BG_ROW_SIZE
  ld e, a
  ld a, d
  adc a, 0
  ld d, a
  ld a, e
  and a, LOW(~(BG_ROW_SIZE - 1))
  ld e, a
  ret

; credit_tile: the font tile of page character A. Only A and the flags change.
credit_tile:
  cp a, $3F  ; ?
  jr nz, .not_question
  ld a, [game_select]
  and a, 1
  add a, CREDIT_TILE_QUESTION
  ret
.not_question:
  cp a, $2D  ; -
  jr nz, .not_dash
  ld a, CREDIT_TILE_DASH
  ret
.not_dash:
  cp a, $26  ; &
  jr nz, .not_ampersand
  ld a, CREDIT_TILE_AMPERSAND
  ret
.not_ampersand:
  cp a, CREDIT_SPACE
  jr nz, .not_space
  ld a, CREDIT_TILE_SPACE
  ret
.not_space:
  cp a, $2F  ; /
  jr nz, .not_slash
  ld a, CREDIT_TILE_SLASH
  ret
.not_slash:
  cp a, $2E  ; .
  jr nz, .letter
  ld a, CREDIT_TILE_STOP
  ret
.letter:
  add a, CREDIT_TILE_OFFSET
  ret
  ASSERT @ <= $4401

; credit_page_table: the sixteen page texts, then the two null entries and
; the unread entry of the final page.
SECTION "credit_page_table", ROMX[$4401], BANK[$3B]
credit_page_table:
  dw $4427, $4466, $4490, $44B8, $44EE, $4508, $456D, $4615
  dw $469E, $46C4, $46DD, $4772, $482A, $48E7, $490C, $4975
  dw 0, 0, 0
  ASSERT @ == $4427

; credit_pages: the page texts back to back (data/ending/credit_pages.txt;
; the converter holds each page to its length, so the table's addresses are
; the pages' starts).
SECTION "credit_pages", ROMX[$4427], BANK[$3B]
credit_pages:
  INCBIN "ending/credit_pages.bin"
  ASSERT @ == $499D

; credit_font: the page font, tiles $50-$7E, packed.
SECTION "credit_font", ROMX[$4E4C], BANK[$3B]
credit_font:
  INCBIN "ending/credit_font.lz"
  ASSERT @ <= $5066, "credit_font runs past 3B:5066"

; The final picture page's maps and the table's other blocks, 20 x 18 each.
SECTION "final_picture_maps", ROMX[$523C], BANK[$3C]
final_picture_maps:
final_picture_map_0:
  INCBIN "ending/final_map_0.bin"
final_picture_attrs_0:
  INCBIN "ending/final_attrs_0.bin"
final_picture_map_1:
  INCBIN "ending/final_map_1.bin"
final_picture_attrs_1:
  INCBIN "ending/final_attrs_1.bin"
  ASSERT @ == $57E4
final_picture_map:
  INCBIN "ending/final_map.bin"
final_picture_attrs:
  INCBIN "ending/final_attrs.bin"
  ASSERT @ == $5AB8
final_picture_map_3:
  INCBIN "ending/final_map_3.bin"
final_picture_attrs_3:
  INCBIN "ending/final_attrs_3.bin"
final_picture_map_4:
  INCBIN "ending/final_map_4.bin"
final_picture_attrs_4:
  INCBIN "ending/final_attrs_4.bin"
  ASSERT @ == $6060
