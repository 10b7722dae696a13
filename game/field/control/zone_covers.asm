; Zone covers over the BG map around the screen: outside all zones every zone
; cell gets metatile $50, inside a zone every cell outside it metatile $51.

DEF COVER_OUTSIDE_METATILE EQU $50
DEF COVER_INSIDE_METATILE EQU $51
DEF COVER_WINDOW_CELLS EQU 14
DEF COVER_TILE_XOR EQU $80
DEF COVER_BG_MAP_HIGH EQU $98
DEF ZONE_LAST_ROW_GROUP EQU $06   ; covers whole only a last row $1D
DEF ZONE_LAST_ROW_WHOLE_Y EQU $1D
DEF ZONE_WHOLE_GROUP_1 EQU $2B    ; cover every last row whole
DEF ZONE_WHOLE_GROUP_2 EQU $30
DEF ZONE_WHOLE_GROUP_3 EQU $33

; func_04_57a5: the covers of the 14 x 14 cells from two cells left of and
; above the screen's first one; zone_list_ptr, cover_tiles and cover_attrs
; left for the scrolled-in cells. A map without zones draws nothing.
SECTION "func_04_57a5", ROMX[$57A5], BANK[$04]
func_04_57a5:
  ld a, [zone_inside]
  and a
  jr nz, .inside
  xor a
  ld [zone_scan], a
  ld hl, COVER_OUTSIDE_METATILE
  call func_04_5c14
  call store_zone_list
  ld a, [hli]
  and [hl]
  dec hl
  inc a
  ret z
  jr .draw
.inside:
  ld a, 1
  ldh [cover_full], a
  ld hl, COVER_INSIDE_METATILE
  call func_04_5c14
  call store_zone_list
  ld a, [zone_current]
  call zone_rectangles
  ret z
.draw:
  push hl
  call func_04_59a1
.row:
  push de
.cell:
  push bc
  ld hl, sp+4
  ld a, [hli]
  ld h, [hl]
  ld l, a
  call cover_cell_test
  call z, draw_cover_cell
  pop bc
  inc e
  dec c
  jr nz, .cell
  pop de
  ld c, COVER_WINDOW_CELLS
  inc d
  dec b
  jr nz, .row
  pop hl
  ret

; Z when cell (E, D) gets a cover: HL the zone list outside, the current
; zone's rectangles inside.
cover_cell_test:
  ld a, [zone_inside]
  and a
  jr nz, .inside
  xor a
  ld [zone_scan], a
  ldh [cover_full], a
  jp func_04_5856
.inside:
  call func_04_5946
  jr z, .uncovered
  xor a
  ret
.uncovered:
  inc a
  ret

draw_cover_cell:
  call func_04_58bc
  jp func_04_58f9

; HL = zone_list_ptr = the zone list of the current map.
store_zone_list:
  call current_zone_list
  ld a, l
  ld [zone_list_ptr], a
  ld a, h
  ld [zone_list_ptr + 1], a
  ret
  ASSERT @ <= $5856

; func_04_5856: Z (A = 0) when a zone of the list at HL, from zone zone_scan
; on, holds cell (E, D), cover_full 1 where the last-row rule covers whole;
; else A = 1, Z clear. HL kept.
SECTION "func_04_5856", ROMX[$5856], BANK[$04]
func_04_5856:
  push hl
  ld bc, zone_scan
  call zone_holding
  jr c, .found
  pop hl
  ld a, 1
  and a
  ret
.found:
  inc hl
  inc hl
  inc hl
  ld a, d
  cp [hl]
  jr c, .whole
  ld a, [map_group]
  cp ZONE_LAST_ROW_GROUP
  jr nz, .other_group
  ld a, d
  cp ZONE_LAST_ROW_WHOLE_Y
  jr z, .whole
  jr .half
.other_group:
  cp ZONE_WHOLE_GROUP_1
  jr z, .whole
  cp ZONE_WHOLE_GROUP_2
  jr z, .whole
  cp ZONE_WHOLE_GROUP_3
  jr nz, .half
.whole:
  ld a, 1
  ldh [cover_full], a
.half:
  pop hl
  xor a
  ret
  ASSERT @ <= $58BC

; func_04_58bc: the cover tiles of cell (E, D) into the BG map, the bottom two
; only when cover_full is set. DE kept.
SECTION "func_04_58bc", ROMX[$58BC], BANK[$04]
func_04_58bc:
  push de
  call func_04_5967
  ld de, cover_tiles
  ld b, COVER_TILE_XOR
  call write_cover_cell
  pop de
  ret

; The four bytes at DE XOR B into the cell whose top-left tile is at HL
; (the bottom two only when cover_full is set), each after the VRAM wait.
write_cover_cell:
  call write_cover_byte
  call func_04_5980
  call write_cover_byte
  ldh a, [cover_full]
  and a
  ret z
  call func_04_598c
  call write_cover_byte
  call func_04_5980
write_cover_byte:
  ld a, [de]
  inc de
  xor b
  ld c, a
  di
  call func_15ae
  ld [hl], c
  ei
  ret
  ASSERT @ <= $58F9

; func_04_58f9: on colour hardware the cover attributes of cell (E, D), in
; VRAM bank 1. DE kept.
SECTION "func_04_58f9", ROMX[$58F9], BANK[$04]
func_04_58f9:
  ld a, [cgb_flag]
  and a
  ret z
  push de
  ld a, 1
  call select_cover_vram_bank
  call func_04_5967
  ld de, cover_attrs
  ld b, 0
  call write_cover_cell
  xor a
  call select_cover_vram_bank
  pop de
  ret

; VBK = A after the VRAM wait.
select_cover_vram_bank:
  ld c, a
  di
  call func_15ae
  ld a, c
  ldh [REG_VBK], a
  ei
  ret
  ASSERT @ <= $5946

; func_04_5946: Z (A = 0) when a rectangle of the list at HL holds cell
; (E, D); else A = 1, Z clear.
SECTION "func_04_5946", ROMX[$5946], BANK[$04]
func_04_5946:
  call rectangle_holding
  ld a, 0
  jr c, .held
  inc a
  ret
.held:
  and a
  ret
  ASSERT @ <= $5967

; func_04_5967: HL = the BG-map address of the top-left tile of cell (E, D).
SECTION "func_04_5967", ROMX[$5967], BANK[$04]
func_04_5967:
  ld a, d
  and $0F
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld a, e
  and $0F
  add a, a
  add a, l
  ld l, a
  ld a, h
  add a, COVER_BG_MAP_HIGH
  ld h, a
  ret
  ASSERT @ <= $5980

; func_04_5980: HL one tile right, the column wrapping within its row.
SECTION "func_04_5980", ROMX[$5980], BANK[$04]
func_04_5980:
  ld a, l
  inc a
  xor l
  and $1F
  xor l
  ld l, a
  ret
  ASSERT @ <= $598C

; func_04_598c: HL from a cell's top-right tile to its bottom-left one.
SECTION "func_04_598c", ROMX[$598C], BANK[$04]
func_04_598c:
  ld a, l
  add a, $1F
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ <= $59A1

; func_04_59a1: E, D = the cells of the screen's first pixel less 2, B = C = 14.
SECTION "func_04_59a1", ROMX[$59A1], BANK[$04]
func_04_59a1:
  ld c, LOW(scroll_x)
  call hram_word_cell
  sub 2
  ld e, a
  ld c, LOW(scroll_y)
  call hram_word_cell
  sub 2
  ld d, a
  ld bc, COVER_WINDOW_CELLS << 8 | COVER_WINDOW_CELLS
  ret

; A = bits 4-11 of the high-RAM word at $FF00 + C. B changes, C + 1.
hram_word_cell:
  ldh a, [c]
  and $F0
  ld b, a
  inc c
  ldh a, [c]
  and $0F
  or b
  swap a
  ret
  ASSERT @ <= $59C4

; func_04_5c14: cover_tiles and cover_attrs = metatile HL of the current map.
SECTION "func_04_5c14", ROMX[$5C14], BANK[$04]
func_04_5c14:
  add hl, hl
  add hl, hl
  ld b, h
  ld c, l
  push bc
  ld hl, map_metatile_tiles_ptr
  ld de, cover_tiles
  call copy_cover_metatile
  pop bc
  ld hl, map_metatile_attrs_ptr
  ld de, cover_attrs
; The four bytes at the table that [HL] names, from offset BC, in map_bank
; copied to DE.
copy_cover_metatile:
  ld a, [hli]
  ld h, [hl]
  ld l, a
  add hl, bc
  push de
  ld d, h
  ld e, l
  pop hl
  ld a, [map_bank]
  ld b, a
  ld c, 4
  jp func_0ebe
  ASSERT @ <= $5C45
