; The map content: world maps, world-map graphics, field tilesets, the map
; group table and the field maps, converted from data/home/map_engine at build time.

; World maps, one byte per cell from $4001 (the byte at $4000 is the bank's
; number and reads as metatile 7).
SECTION "first_world_map", ROMX[$4001], BANK[$41]
first_world_map:
  INCBIN "maps/world1.bin", 1, $3FFF

DEF second_world_bank = 0
REPT 4
SECTION "second_world_map_\@", ROMX[$4001], BANK[$42 + second_world_bank]
  INCBIN "maps/world2.bin", second_world_bank * $4000 + 1, $3FFF
DEF second_world_bank += 1
ENDR

; World-map graphics, both games.
SECTION "first_world_tiles", ROMX[$4001], BANK[$4E]
first_world_tiles:
  INCBIN "maps/world1_tiles.lz"
  ASSERT @ <= $4001 + 1698

SECTION "second_world_tiles", ROMX[$46A3], BANK[$4E]
second_world_tiles:
  INCBIN "maps/world2_tiles.lz"
  ASSERT @ <= $46A3 + 1916

; Two-tile blocks with their byte count, copied by the field code.
SECTION "world_wave_1", ROMX[$4E1F], BANK[$4E]
world_wave_1:
  dw $0020
  INCBIN "maps/world_wave_1.2bpp"
  ASSERT @ == $4E41
SECTION "world_wave_2", ROMX[$4E41], BANK[$4E]
world_wave_2:
  dw $0020
  INCBIN "maps/world_wave_2.2bpp"
  ASSERT @ == $4E63
SECTION "world_patch", ROMX[$4E63], BANK[$4E]
world_patch:
  dw $0020
  INCBIN "maps/world_patch.2bpp"
  ASSERT @ == $4E85

SECTION "world_extra_tiles", ROMX[$4E85], BANK[$4E]
world_extra_tiles:
  INCBIN "maps/world_extra.lz"
  ASSERT @ <= $4E85 + 35

SECTION "world_metatiles", ROMX[$4EA8], BANK[$4E]
first_world_metatile_tiles:
  INCBIN "maps/world1_meta_tiles.bin"
second_world_metatile_tiles_flag_set:
  INCBIN "maps/world2_flag_set_meta_tiles.bin"
second_world_metatile_tiles_flag_clear:
  INCBIN "maps/world2_flag_clear_meta_tiles.bin"
first_world_metatile_attrs:
  INCBIN "maps/world1_meta_attrs.bin"
second_world_metatile_attrs_flag_set:
  INCBIN "maps/world2_flag_set_meta_attrs.bin"
second_world_metatile_attrs_flag_clear:
  INCBIN "maps/world2_flag_clear_meta_attrs.bin"
  ASSERT @ == $66A8
world_palettes:
  INCBIN "maps/world.pal.bin"
  ASSERT @ == $66E8
world_palette_3:
  INCBIN "maps/world_palette_3.pal.bin"
  ASSERT @ == $66F0

; Field tileset.
SECTION "field_tileset", ROMX, BANK[$46]
field_tileset:
  INCBIN "maps/field_tiles.lz"

; The falls tileset: the field tiles and falling water at tiles $33-$36.
SECTION "falls_tileset", ROMX, BANK[$46]
falls_tileset:
  INCBIN "maps/falls_tiles.lz"

; The second game's field tileset: tiles 0-3 are the pool that the tile
; animation changes.
SECTION "field2_tileset", ROMX, BANK[$48]
field2_tileset:
  INCBIN "maps/field2_tiles.lz"

; The field metatile tables and palettes, in every bank that holds field maps.
; field_map_tables NN: the tables in bank $NN as field_metatile_NN_tiles,
; field_metatile_NN_attrs and field_palettes_NN.
MACRO field_map_tables
SECTION "field_map_tables_\1", ROMX, BANK[$\1]
field_metatile_\1_tiles:
  INCBIN "maps/field_meta_tiles.bin"
field_metatile_\1_attrs:
  INCBIN "maps/field_meta_attrs.bin"
field_palettes_\1:
  INCBIN "maps/field.pal.bin"
ENDM
  field_map_tables 50
  field_map_tables 52
  field_map_tables 53

; The second game's metatile tables and palettes, in the bank of its maps.
SECTION "field2_map_tables_5A", ROMX, BANK[$5A]
field2_metatile_5A_tiles:
  INCBIN "maps/field2_meta_tiles.bin"
field2_metatile_5A_attrs:
  INCBIN "maps/field2_meta_attrs.bin"
field2_palettes_5A:
  INCBIN "maps/field2.pal.bin"

; The map group table at $3A9D, the groups' lists and the field maps.
INCLUDE "maps/map_groups.asm"
INCLUDE "maps/map_town1.asm"
INCLUDE "maps/map_small.asm"
INCLUDE "maps/map_dark.asm"
INCLUDE "maps/map_start2.asm"
INCLUDE "maps/map_falls.asm"
INCLUDE "maps/map_village8.asm"
INCLUDE "maps/map_house8.asm"
INCLUDE "maps/map_shop8.asm"
INCLUDE "maps/map_cave25a.asm"
INCLUDE "maps/map_cave25b.asm"
INCLUDE "maps/map_room2.asm"
