; The map's background look (bank $01): the world map's colour palettes, the
; Super Game Boy border of the map group and the map's tileset, with the
; first game's changed world-map tiles and palette 3.

; On a Game Boy Color on the world map: the world map's eight BG palettes,
; marked for upload.
SECTION "func_01_49d5", ROMX[$49D5], BANK[$01]
func_01_49d5:
  ld a, [cgb_flag]
  and a
  ret z
  ld a, [map_group]
  and a
  ret nz
  ld b, BANK(world_palettes)
  ld de, world_palettes
  ld hl, bg_palettes
  ld c, 64
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ret
  ASSERT @ == $49F2

; Returns A = the Super Game Boy border of map_group, 0 when not on a Super
; Game Boy; only A and F change.
SECTION "func_01_4b8b", ROMX[$4B8B], BANK[$01]
func_01_4b8b:
  ld a, [sgb_flag]
  and a
  ret z
  ld a, [map_group]
  and a
  jr z, .game
  cp a, $31
  jr z, .game
  cp a, $34
  jr z, .game
  cp a, $01
  jr z, .six
  cp a, $08
  jr z, .six
  cp a, $0A
  jr z, .six
  cp a, $0C
  jr z, .six
  cp a, $0E
  jr z, .six
  cp a, $11
  jr z, .six
  cp a, $35
  jr z, .six
  cp a, $28
  jr z, .three
  cp a, $30
  jr z, .four
  cp a, $14
  ld a, 2
  ret c
  ld a, 5
  ret
.six:
  ld a, 6
  ret
.three:
  ld a, 3
  ret
.four:
  ld a, 4
  ret
.game:
  ld a, [game_select]
  ret
  ASSERT @ <= $4BD9

; Unpacks the map's tileset to $8800; on the first game's world map after
; the changing event also its two changed tiles and, on a Game Boy Color, its
; changed palette 3 (not marked for upload).
SECTION "func_01_4c11", ROMX[$4C11], BANK[$01]
func_01_4c11:
  ld a, [map_tileset_bank]
  ld b, a
  ld a, [map_tileset_ptr]
  ld e, a
  ld a, [map_tileset_ptr + 1]
  ld d, a
  ld hl, $8800
  call func_1095
  ld a, [world_state_flag]
  and a
  ret z
  ld a, [game_select]
  and a
  ret nz
  ld a, [map_group]
  and a
  ret nz
  ld b, BANK(world_extra_tiles)
  ld de, world_extra_tiles
  ld hl, $8AA0
  call func_1095
  ld a, [cgb_flag]
  and a
  ret z
  ld b, BANK(world_palette_3)
  ld de, world_palette_3
  ld hl, bg_palettes + 3 * 8
  ld c, 8
  jp func_0ebe
  ASSERT @ <= $4C51
