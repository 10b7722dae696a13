; Map set-up and first draw: the map of map_group / map_number made current
; (its header copied into the current-map variables, or the world tables of
; the running game), its palettes copied, the whole 32 x 32-tile BG map drawn
; around the scroll position and, in a dark map, everything outside the lit
; square darkened.

DEF MAP_HEADER_SIZE      EQU 11
DEF FIRST_DRAW_MARGIN    EQU 32  ; pixels drawn left of and above the view
DEF FIRST_DRAW_CELLS     EQU 16  ; cells per row and rows
DEF CELL_PIXELS          EQU 16
DEF DARK_AREA_TILES      EQU 28  ; rows and columns of the dark pass
DEF DRAWN_X              EQU cell_writer_jump      ; 2 bytes: left edge of the drawn area
DEF DRAWN_Y              EQU math_scratch + 2      ; 2 bytes: row being drawn
DEF DRAWN_CELL_X         EQU math_scratch          ; 2 bytes: cell being drawn

; func_2fd1: makes the map of map_group / map_number current and draws it.
SECTION "func_2fd1", ROM0[$2FD1]
func_2fd1:
  ld a, [map_group]
  and a
  jr nz, field_map_setup
  call func_3117
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, FIRST_WORLD_BANK
  ld [MBC_ROM_BANK], a
  jr func_3054

; func_2fe6: DE = the word at HL + 3 * A (a far pointer's address); HL is
; left on its bank byte.
SECTION "func_2fe6", ROM0[$2FE6]
func_2fe6:
  ld e, a
  ld d, 0
  add hl, de
  add hl, de
  add hl, de
  ld e, [hl]
  inc hl
  ld d, [hl]
  inc hl
  ret

; The field-map part of func_2fd1: group and header through the map group
; table, the header copied, the palettes loaded; then the first draw with the
; caller's bank on the stack.
field_map_setup:
  ld hl, map_group_table
  call func_2fe6
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [hl]
  ld [MBC_ROM_BANK], a
  ld h, d
  ld l, e
  ld a, [map_number]
  call func_2fe6
  ld a, [hl]
  ld [map_bank], a
  ld hl, MAPPED_BANK_NUMBER
  cp [hl]
  jr z, .header_bank_mapped
  ld [MBC_ROM_BANK], a
.header_bank_mapped:
  ld h, d
  ld l, e
  ld a, [hli]
  ld [map_width_sectors], a
  ld a, [hli]
  ld [map_height_sectors], a
  ld de, map_tileset_ptr
  call copy_header_word
  ld a, [hli]
  ld [map_tileset_bank], a
  ld de, map_metatile_tiles_ptr
  call copy_header_word
  call copy_header_word  ; the attribute table's, next to it
  ld de, map_palettes_ptr
  call copy_header_word
  ld a, l
  ld [map_sector_list_ptr], a
  ld a, h
  ld [map_sector_list_ptr + 1], a
  ld a, [map_palettes_ptr]
  ld e, a
  ld a, [map_palettes_ptr + 1]
  ld d, a
  call func_33f2
  jr func_3054

; Two header bytes from HL to DE, both advanced.
copy_header_word:
  REPT 2
  ld a, [hli]
  ld [de], a
  inc de
  ENDR
  ret

; func_3054: the first draw, entered with the caller's bank number on the
; stack: 16 rows of 16 metatiles from map pixel (scroll_x - 32, scroll_y -
; 32), rows top to bottom, each left to right; then that bank mapped again
; and the dark pass.
SECTION "func_3054", ROM0[$3054]
func_3054:
  ldh a, [scroll_x]
  sub FIRST_DRAW_MARGIN
  ldh [DRAWN_X], a
  ldh a, [scroll_x + 1]
  sbc a, 0
  ldh [DRAWN_X + 1], a
  ldh a, [scroll_y]
  sub FIRST_DRAW_MARGIN
  ldh [DRAWN_Y], a
  ldh a, [scroll_y + 1]
  sbc a, 0
  ldh [DRAWN_Y + 1], a
  ld b, FIRST_DRAW_CELLS
.row:
  push bc
  ldh a, [DRAWN_X]
  ldh [DRAWN_CELL_X], a
  ldh a, [DRAWN_X + 1]
  ldh [DRAWN_CELL_X + 1], a
  ld b, FIRST_DRAW_CELLS
.cell:
  push bc
  ld hl, DRAWN_CELL_X
  ld de, map_query_pos
  REPT 4
  ld a, [hli]
  ld [de], a
  inc e
  ENDR
  call func_30b8
  ldh a, [DRAWN_CELL_X]
  add a, CELL_PIXELS
  ldh [DRAWN_CELL_X], a
  jr nc, .same_cell_page
  ld hl, DRAWN_CELL_X + 1
  inc [hl]
.same_cell_page:
  pop bc
  dec b
  jr nz, .cell
  ldh a, [DRAWN_Y]
  add a, CELL_PIXELS
  ldh [DRAWN_Y], a
  jr nc, .same_row_page
  ld hl, DRAWN_Y + 1
  inc [hl]
.same_row_page:
  pop bc
  dec b
  jr nz, .row
  pop af
  ld [MBC_ROM_BANK], a
  jp func_3199
  ASSERT DRAWN_CELL_X + 2 == DRAWN_Y

; func_30b8: draws the metatile of the cell at pixel position map_query_pos:
; attributes first (Game Boy Color), then tiles.
SECTION "func_30b8", ROM0[$30B8]
func_30b8:
  call func_3233
  ld a, [map_group]
  and a
  jr nz, func_30d6
  call func_3465
  push bc
  call func_335d
  call func_336e
  pop bc
  call func_328d
  ld de, metatile_buffer
  jp func_30f3

; func_30d6: the field-map part of func_30b8; in a lit map a map-block object
; on the cell is shown here (in a dark map the cell read has done it).
SECTION "func_30d6", ROM0[$30D6]
func_30d6:
  call func_3475
  ld a, [map_light_mode]
  and a
  call z, func_3a65
  push bc
  call func_3346
  call func_336e
  pop bc
  call func_3269
  ld de, metatile_buffer
  jp func_30f3

; func_3117: the world map of the running game made current: its tileset and
; metatile tables in bank $4E; the second game's tables follow event flag 0.
SECTION "func_3117", ROM0[$3117]
func_3117:
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld hl, first_world_tiles
  ld de, first_world_metatile_tiles
  ld bc, first_world_metatile_attrs
  jr .store
.second_game:
  ld bc, 0
  call func_1cda
  ld hl, second_world_tiles
  ld de, second_world_metatile_tiles_flag_set
  ld bc, second_world_metatile_attrs_flag_set
  jr nz, .store
  ld de, second_world_metatile_tiles_flag_clear
  ld bc, second_world_metatile_attrs_flag_clear
.store:
  ld a, l
  ld [map_tileset_ptr], a
  ld a, h
  ld [map_tileset_ptr + 1], a
  ld a, WORLD_TABLES_BANK
  ld [map_tileset_bank], a
  ld [map_bank], a
  ld hl, map_metatile_tiles_ptr
  ld a, e
  ld [hli], a
  ld a, d
  ld [hli], a
  ld a, c
  ld [hli], a
  ld [hl], b
  ret
  ASSERT map_metatile_tiles_ptr + 2 == map_metatile_attrs_ptr
  ASSERT BANK(first_world_tiles) == WORLD_TABLES_BANK

; func_3199: the dark pass. In a dark map, of the 28 x 28 tiles from map pixel
; (scroll_x - 32, scroll_y - 32) every tile outside the lit square of light
; size s = light_radius + 3 becomes the dark tile: rows 12 - s to 13 + s and
; columns 14 - s to 15 + s keep the map.
SECTION "func_3199", ROM0[$3199]
func_3199:
  ld a, [map_light_mode]
  and a
  ret z
  ld a, [light_radius + 3]
  ld d, a
  ldh a, [scroll_x]
  sub FIRST_DRAW_MARGIN
  ldh [map_query_pos], a
  ldh a, [scroll_x + 1]
  sbc a, 0
  ldh [map_query_pos + 1], a
  ldh a, [scroll_y]
  sub FIRST_DRAW_MARGIN
  ldh [map_query_pos + 2], a
  ldh a, [scroll_y + 1]
  sbc a, 0
  ldh [map_query_pos + 3], a
  call func_3233
  ld c, DARK_AREA_TILES
.row:
  push hl
  ; dark when c > 16 + s or (14 - s) mod 256 >= c
  ld a, 16
  add a, d
  cp c
  jr c, .dark_row
  ld a, 14
  sub d
  cp c
  jr nc, .dark_row
  call func_31f6
  jr .next_row
.dark_row:
  call func_3220
.next_row:
  pop hl
  ld a, l
  add a, 32
  ld l, a
  ld a, h
  adc a, 0
  and HIGH(~$0400)  ; $9C00 wraps to $9800
  ld h, a
  dec c
  jr nz, .row
  ret

; HL = the next tile of the BG-map row, wrapping within the row's 32 tiles.
; E changes.
next_row_tile:
  ld a, l
  and $E0
  ld e, a
  ld a, l
  inc a
  and $1F
  or e
  ld l, a
  ret

; func_31f6: one row of the dark pass outside the lit rows' square: of 14
; tile pairs from HL, pair p = 14 - b is dark when 2b > 14 + s or
; (12 - s) mod 256 >= 2b (s in D); lit pairs are skipped.
SECTION "func_31f6", ROM0[$31F6]
func_31f6:
  ld b, DARK_AREA_TILES / 2
.pair:
  ld a, b
  add a, a
  ld e, a
  ld a, 14
  add a, d
  cp e
  jr c, .dark
  ld a, 12
  sub d
  cp e
  jr nc, .dark
  call next_row_tile
  call next_row_tile
  jr .next
.dark:
  call dark_row_tile
  call dark_row_tile
.next:
  dec b
  jr nz, .pair
  ret

; func_3220: a whole dark row: 28 dark tiles from HL.
SECTION "func_3220", ROM0[$3220]
func_3220:
  ld b, DARK_AREA_TILES
.tile:
  call dark_row_tile
  dec b
  jr nz, .tile
  ret

; The dark tile to [HL] (waited), then HL = the next tile of the row.
dark_row_tile:
  ld a, TILE_SOLID_INK
  call func_15b5
  jr next_row_tile

; func_33f2: the 64-byte palette block at DE (mapped bank) to bg_palettes;
; bg_palettes_dirty = $7F unless field_status bit 5 is set.
SECTION "func_33f2", ROM0[$33F2]
func_33f2:
  ld hl, bg_palettes
  ld bc, 64
  call func_18c7
  ld a, [field_status]
  bit 5, a
  ret nz
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ret
