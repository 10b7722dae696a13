; Metatile fetch and BG-map writers: a metatile's four tile values or colour
; attributes into metatile_buffer (top-left, top-right, bottom-left,
; bottom-right), squares written to the BG map, and half cells (one tile row
; or column of a metatile) written to a RAM buffer. Tile values reach the BG
; map XOR $80: the field shows tiles $8800-$97FF with signed numbers.

DEF TILE_NUMBER_FLIP   EQU $80
DEF WORLD_TABLES_BANK  EQU $4E

; func_30f3: writes the four tile values at DE, each XOR $80, as a 2 x 2
; square from BG-map address HL, waiting for VRAM access before each byte.
; Returns HL = the bottom-right tile's address; A, D and E change.
SECTION "func_30f3", ROM0[$30F3]
func_30f3:
  ld a, [de]
  xor TILE_NUMBER_FLIP
  call func_15c1
  inc de
  ld a, [de]
  xor TILE_NUMBER_FLIP
  call func_15b5
  ld a, $1F  ; down a row, back a column
  add a, l
  ld l, a
  jr nc, .same_page
  inc h
.same_page:
  inc de
  ld a, [de]
  xor TILE_NUMBER_FLIP
  call func_15c1
  inc de
  ld a, [de]
  xor TILE_NUMBER_FLIP
  jp func_15b5

; func_3233: HL = the BG-map address of pixel position map_query_pos (x low,
; x high, y low, y high): $9800 + 32 * (y_low >> 3) + (x_low >> 3). Then the
; position becomes its cell: x and y bits 4-11 into the low bytes, the high
; bytes left as they are. BC and DE kept.
SECTION "func_3233", ROM0[$3233]
func_3233:
  push bc
  ldh a, [map_query_pos + 2]
  and $F8
  ld l, a
  ld h, HIGH(BG_MAP) >> 2
  add hl, hl
  add hl, hl
  ldh a, [map_query_pos]
  rrca
  rrca
  rrca
  and $1F
  or l
  ld l, a
  push hl
  ld hl, map_query_pos
  call pixel_to_cell
  ldh [map_query_pos], a
  inc hl
  call pixel_to_cell
  ldh [map_query_pos + 2], a
  pop hl
  pop bc
  ret

; The tile values at DE and DE + 2, each XOR $80, to [HL] and [HL + 1].
write_tile_column:
  ld a, [de]
  xor TILE_NUMBER_FLIP
  ld [hli], a
  inc de
  inc de
  ld a, [de]
  xor TILE_NUMBER_FLIP
  ld [hli], a
  ret

; func_3269: metatile_buffer = the four tile values of metatile C from the
; current map's tile table (the map's bank mapped). HL kept; BC = 4 * C;
; A, D and E change.
SECTION "func_3269", ROM0[$3269]
func_3269:
  push hl
  ld hl, map_metatile_tiles_ptr
metatile_fetch:
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld b, 0
  sla c
  rl b
  sla c
  rl b
  add hl, bc
  ld de, metatile_buffer
  REPT 4
  ld a, [hli]
  ld [de], a
  inc de
  ENDR
  pop hl
  ret

; func_328d: func_3269 with the world tables' bank mapped for the fetch; the
; caller's bank is mapped again.
SECTION "func_328d", ROM0[$328D]
func_328d:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, WORLD_TABLES_BANK
  ld [MBC_ROM_BANK], a
  call func_3269
  pop af
  ld [MBC_ROM_BANK], a
  ret

; Four tile values that all show the dark tile.
SECTION "dark_metatile", ROM0[$329E]
dark_metatile:
  db $FF, $FF, $FF, $FF

; func_32a2: DE = dark_metatile, A = map_light_mode, Z set in a lit map.
SECTION "func_32a2", ROM0[$32A2]
func_32a2:
  ld de, dark_metatile
  ld a, [map_light_mode]
  and a
  ret

; Half-cell writers: C = metatile number (A for func_32e6 and func_3334),
; HL = buffer. Each writes two bytes at HL and advances HL by 2; A, B, C, D
; and E change. Row writers take one tile row of the metatile, column writers
; one tile column, chosen by bit 3 of scroll_y or scroll_x.

; func_32aa: world map, tile row: the top one when scroll_y bit 3 is set.
SECTION "func_32aa", ROM0[$32AA]
func_32aa:
  call func_328d
tile_row_top_when_set:
  ld de, metatile_buffer
  ldh a, [scroll_y]
  bit 3, a
  jr nz, .top
  inc de
  inc de
.top:
  jp write_tile_row

; func_32bc: field map, tile row as func_32aa; a dark map writes the dark tile.
SECTION "func_32bc", ROM0[$32BC]
func_32bc:
  call func_32a2
  jp nz, write_tile_row
  call func_3269
  jr tile_row_top_when_set

; func_32c9: world map, attribute row: the bottom one when scroll_y bit 3 is
; set.
SECTION "func_32c9", ROM0[$32C9]
func_32c9:
  call func_335d
  jr attribute_row_bottom_when_set

; func_32ce: field map, attribute row as func_32c9.
SECTION "func_32ce", ROM0[$32CE]
func_32ce:
  call func_3346
attribute_row_bottom_when_set:
  ld de, metatile_buffer
  ldh a, [scroll_y]
  bit 3, a
  jr z, .top
  inc de
  inc de
.top:
  ld a, [de]
  ld [hli], a
  inc de
  ld a, [de]
  ld [hli], a
  ret

; func_32e6: field map, metatile in A, tile row: the bottom one when scroll_y
; bit 3 is set.
SECTION "func_32e6", ROM0[$32E6]
func_32e6:
  ld c, a
  call func_3269
  ld de, metatile_buffer
  ldh a, [scroll_y]
  bit 3, a
  jr z, .top
  inc de
  inc de
.top:
  jr write_tile_row

; func_32f9: world map, tile column: the left one when scroll_x bit 3 is set.
SECTION "func_32f9", ROM0[$32F9]
func_32f9:
  call func_328d
tile_column_left_when_set:
  ld de, metatile_buffer
  ldh a, [scroll_x]
  bit 3, a
  jr nz, .left
  inc de
.left:
  jp write_tile_column

; func_330a: field map, tile column as func_32f9; a dark map writes the dark
; tile.
SECTION "func_330a", ROM0[$330A]
func_330a:
  call func_32a2
  jp nz, write_tile_column
  call func_3269
  jr tile_column_left_when_set

; func_3317: world map, attribute column: the right one when scroll_x bit 3
; is set.
SECTION "func_3317", ROM0[$3317]
func_3317:
  call func_335d
  jr attribute_column_right_when_set

; func_331c: field map, attribute column as func_3317.
SECTION "func_331c", ROM0[$331C]
func_331c:
  call func_3346
attribute_column_right_when_set:
  ld de, metatile_buffer
  ldh a, [scroll_x]
  bit 3, a
  jr z, .left
  inc de
.left:
  ld a, [de]
  ld [hli], a
  inc de
  inc de
  ld a, [de]
  ld [hli], a
  ret

; func_3334: field map, metatile in A, tile column: the right one when
; scroll_x bit 3 is set.
SECTION "func_3334", ROM0[$3334]
func_3334:
  ld c, a
  call func_3269
  ld de, metatile_buffer
  ldh a, [scroll_x]
  bit 3, a
  jr z, .left
  inc de
.left:
  jp write_tile_column

; func_3346: metatile_buffer = the four attribute bytes of metatile C from
; the current map's attribute table, as func_3269.
SECTION "func_3346", ROM0[$3346]
func_3346:
  push hl
  ld hl, map_metatile_attrs_ptr
  jp metatile_fetch

; The two tile values at DE and DE + 1, each XOR $80, to [HL] and [HL + 1].
write_tile_row:
  ld a, [de]
  xor TILE_NUMBER_FLIP
  ld [hli], a
  inc de
  ld a, [de]
  xor TILE_NUMBER_FLIP
  ld [hli], a
  ret

; func_335d: func_3346 with the world tables' bank mapped for the fetch; the
; caller's bank is mapped again.
SECTION "func_335d", ROM0[$335D]
func_335d:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, WORLD_TABLES_BANK
  ld [MBC_ROM_BANK], a
  call func_3346
  pop af
  ld [MBC_ROM_BANK], a
  ret

; func_336e: on Game Boy Color, writes the four attribute bytes of
; metatile_buffer as a 2 x 2 square from BG-map address HL in VRAM bank 1,
; waiting for VRAM access before each byte; VBK is 0 afterwards. HL and BC
; kept; A, D and E change.
SECTION "func_336e", ROM0[$336E]
func_336e:
  ld a, [cgb_flag]
  and a
  ret z
  push hl
  ld a, 1
  ldh [REG_VBK], a
  ld de, metatile_buffer
  ld a, [de]
  call func_15c1
  inc de
  ld a, [de]
  call func_15b5
  ld a, $1F  ; down a row, back a column
  add a, l
  ld l, a
  jr nc, .same_page
  inc h
.same_page:
  inc de
  ld a, [de]
  call func_15c1
  inc de
  ld a, [de]
  call func_15b5
  xor a
  ldh [REG_VBK], a
  pop hl
  ret
