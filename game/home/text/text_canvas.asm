; Text canvas, glyphs and window-map cells: glyph and mark drawing from the
; font bank, canvas set-up and clearing, screen-area save and restore, map
; addresses from window and screen positions, the prompt cursor, and a read
; of the message bank. Every VRAM access waits for mode 0 or 1 with
; interrupts off.

; func_078a: writes 13 rows of 20 cells from the buffer at DE to the map area
; whose first cell is HL; rows stay in the $9C00 map while text_ctrl_code is
; $E3, else in the $9800 map. Returns DE past the 260 bytes.
SECTION "func_078a", ROM0[$078A]
func_078a:
  ld c, AREA_ROWS
.row:
  push hl
  ld b, AREA_COLUMNS
.cell:
  ld a, [de]
  inc de
  call func_15b5
  call func_096d
  dec b
  jr nz, .cell
  pop hl
  ld a, l
  add a, $20
  ld l, a
  ld a, h
  adc a, 0
  and $03
  or HIGH($9800)
  ld h, a
  ld a, [text_ctrl_code]
  cp CODE_YES_NO_WINDOW
  jr nz, .next
  set 2, h  ; $9C00 map
.next:
  dec c
  jr nz, .row
  ret

; func_07be: draws the glyph of character A at text_cursor (second set while
; text_flags bit 5 is set) and advances the cursor by one tile. B is kept; A
; returns the bank mapped again.
SECTION "func_07be", ROM0[$07BE]
func_07be:
  ld l, a
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, FONT_BANK
  ld [MBC_ROM_BANK], a
  call func_0837
  ld c, 8
.row:
  di
  call func_15ae
  ld a, [de]
  inc e
  ld [hli], a
  ld a, [de]
  inc e
  ld [hli], a
  ei
  dec c
  jr nz, .row
  ld a, l
  ld [text_cursor], a
  ld a, h
  ld [text_cursor + 1], a
  pop af
  ld [MBC_ROM_BANK], a
  ret

; func_07ef: ORs the glyph of mark A onto the tile before text_cursor,
; clearing bit 1 of its fourth byte; the cursor stays.
SECTION "func_07ef", ROM0[$07EF]
func_07ef:
  ld l, a
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, FONT_BANK
  ld [MBC_ROM_BANK], a
  call func_0837
  ld bc, -16
  add hl, bc
.byte:
  ld a, [de]
  ld b, a
  ld c, $FF
  ld a, e
  and $0F
  cp 3
  jr nz, .write
  ld c, $FD  ; bit 1 of byte 3 cleared
.write:
  di
  call func_15ae
  ld a, [hl]
  or b
  and c
  ld [hli], a
  ei
  inc e
  ld a, e
  and $0F
  jr nz, .byte
  ld a, l
  ld [text_cursor], a
  ld a, h
  ld [text_cursor + 1], a
  pop af
  ld [MBC_ROM_BANK], a
  ret

; func_0837: DE = glyph of character L in the font bank (second set while
; text_flags bit 5 is set), HL = text_cursor.
SECTION "func_0837", ROM0[$0837]
func_0837:
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, font_first_set
  ld a, [text_flags]
  bit TEXT_SECOND_SET, a
  jr z, .first
  ld de, font_second_set
.first:
  add hl, de
  ld d, h
  ld e, l
  ld hl, text_cursor
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ret

; func_0856: fills every tile of the canvas with the blank pattern; nothing
; when the canvas has no size.
SECTION "func_0856", ROM0[$0856]
func_0856:
  ld hl, text_canvas_size
  ld a, [hli]
  ld e, a  ; lines
  ld d, [hl]  ; tiles per line
  or d
  ret z
  ld hl, text_canvas_addr
  ld a, [hli]
  ld h, [hl]
  ld l, a
.line:
  push de
.tile:
  ld bc, blank_pattern
.byte:
  ld a, [bc]
  inc c
  call func_15c1
  ld a, c
  cp LOW(blank_pattern + 16)
  jr nz, .byte
  dec d
  jr nz, .tile
  pop de
  dec e
  jr nz, .line
  ret

; Every pixel colour 1.
SECTION "blank_pattern", ROM0[$0888]
blank_pattern:
  REPT 8
    db $FF, $00
  ENDR

; func_0898: reads 13 rows of 20 cells of the $9800 map area whose first cell
; is HL into the buffer at DE. Returns DE past the 260 bytes.
SECTION "func_0898", ROM0[$0898]
func_0898:
  ld c, AREA_ROWS
.row:
  push hl
  ld b, AREA_COLUMNS
.cell:
  di
  call func_15ae
  ld a, [hl]
  ei
  ld [de], a
  inc de
  call func_096d
  dec b
  jr nz, .cell
  pop hl
  ld a, l
  add a, $20
  ld l, a
  ld a, h
  adc a, 0
  and $03
  or HIGH($9800)
  ld h, a
  dec c
  jr nz, .row
  ret

; func_0931: sets the canvas: HL = its first tile, E lines of D tiles, and
; clears it.
SECTION "func_0931", ROM0[$0931]
func_0931:
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, e
  ld [text_canvas_size], a
  ld a, d
  ld [text_canvas_size + 1], a
  jp func_0856

; func_0966: HL moves B cells along its row (B = 0: 256); AF is kept, B ends
; at 0.
SECTION "func_0966", ROM0[$0966]
func_0966:
  jp move_along_row

; func_096d: HL's column moves one cell right, wrapping within the row; AF is
; kept.
SECTION "func_096d", ROM0[$096D]
func_096d:
  next_cell_in_row

; func_097b: HL = text_window_origin + the window-relative offset HL, kept in
; the origin's map.
SECTION "func_097b", ROM0[$097B]
func_097b:
  map_offset_from text_window_origin

; func_098f: HL = the $9800-map cell of screen offset HL, through the scroll
; shadows rounded down to whole tiles. BC = the scroll's offset.
SECTION "func_098f", ROM0[$098F]
func_098f:
  screen_to_map_cell scroll_y, scroll_x, $9800

; func_09b2: the same in the $9C00 map through the window position shadows.
SECTION "func_09b2", ROM0[$09B2]
func_09b2:
  screen_to_map_cell window_pos + 1, window_pos, $9C00  ; WY, WX

; func_09d5: writes the blank tile into B cells from HL along the row.
SECTION "func_09d5", ROM0[$09D5]
func_09d5:
  ld a, TILE_BLANK
  call func_15b5
  call func_096d
  dec b
  jr nz, func_09d5
  ret

; func_0a09: hides the prompt cursor when it is shown, leaving the frame's
; bottom edge in its cell.
SECTION "func_0a09", ROM0[$0A09]
func_0a09:
  ld hl, text_state
  bit TEXT_CURSOR, [hl]
  ret z
  res TEXT_CURSOR, [hl]
  ld hl, PROMPT_CURSOR_ROW
  call func_097b
  ld b, PROMPT_CURSOR_COLUMN
  call func_0966
  ld a, TILE_PROMPT_CURSOR_OFF
  jp func_15b5

; func_0a25: A = B = the byte at HL in bank text_bank; the mapped bank is
; mapped again.
SECTION "func_0a25", ROM0[$0A25]
func_0a25:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [text_bank]
  ld [MBC_ROM_BANK], a
  ld b, [hl]
  pop af
  ld [MBC_ROM_BANK], a
  ld a, b
  ret

; Printed by code $F9 in the message list screen in place of its argument.
SECTION "text_arg_placeholder", ROM0[$0A37]
text_arg_placeholder:
  db "------", TEXT_END
  ASSERT @ == $0A3E
