; The battle backdrops' pictures in bank $35, converted from
; data/battle/menus/backdrops: the packed tile sets, then each backdrop's tile map
; and attribute map (each behind its width and height, $14 $06), then the
; palette sets, each at the place that battle_backdrop_records names.

DEF BACKDROP_MAP_BLOCK_SIZE EQU 2 + BATTLE_SCENE_WIDTH * BATTLE_SCENE_HEIGHT

; backdrop_tiles N, AT, NEXT[, LABEL]: tile set N's packed block at AT,
; ending before NEXT, with LABEL on it too.
MACRO backdrop_tiles
SECTION "backdrop_tiles_\1", ROMX[\2], BANK[$35]
  IF _NARG > 3
\4:
  ENDC
backdrop_tiles_\1:
  INCBIN "battle/backdrops/tiles_\1.lz"
  ASSERT @ <= \3, "backdrop_tiles_\1 passes its place"
ENDM

  backdrop_tiles 0, $4D39, $4FCB, battle_backdrop_graphics
  backdrop_tiles 1, $4FCB, $51F4
  backdrop_tiles 2, $51F4, $55CB
  backdrop_tiles 4, $55CB, $58C2
  backdrop_tiles 5, $58C2, $5BF4
  backdrop_tiles 6, $5BF4, $5EDD
  backdrop_tiles 7, $5EDD, $61DB
  backdrop_tiles 8, $61DB, $64B6
  backdrop_tiles 9, $64B6, $6803
  backdrop_tiles 10, $6803, $6B07
  backdrop_tiles 11, $6B07, $6DEF

; backdrop_maps N: backdrop N's tile map and attribute map, the labels on
; their first cell behind the width and height.
MACRO backdrop_maps
  ASSERT @ == $6DEF + 2 * BACKDROP_MAP_BLOCK_SIZE * \1
  INCBIN "battle/backdrops/backdrop_\1_map.bin", 0, 2
backdrop_map_\1:
  INCBIN "battle/backdrops/backdrop_\1_map.bin", 2
  ASSERT @ == backdrop_map_\1 + BATTLE_SCENE_WIDTH * BATTLE_SCENE_HEIGHT
  INCBIN "battle/backdrops/backdrop_\1_attr.bin", 0, 2
backdrop_attrs_\1:
  INCBIN "battle/backdrops/backdrop_\1_attr.bin", 2
  ASSERT @ == backdrop_attrs_\1 + BATTLE_SCENE_WIDTH * BATTLE_SCENE_HEIGHT
ENDM

SECTION "backdrop_maps", ROMX[$6DEF], BANK[$35]
  backdrop_maps 0
  backdrop_maps 1
  backdrop_maps 2
  backdrop_maps 3
  backdrop_maps 4
  backdrop_maps 5
  backdrop_maps 6
  backdrop_maps 7
  backdrop_maps 8
  backdrop_maps 9
  backdrop_maps 10
  backdrop_maps 11

; backdrop_palettes N: palette set N, BG palettes 5 and 6 (records 3 and 5
; use sets 0 and 4).
MACRO backdrop_palettes
backdrop_palettes_\1:
  INCBIN "battle/backdrops/palettes_\1.bin"
  ASSERT @ == backdrop_palettes_\1 + 2 * PALETTE_SIZE
ENDM

  ASSERT @ == $795F
  backdrop_palettes 0
  backdrop_palettes 1
  backdrop_palettes 2
  backdrop_palettes 4
  backdrop_palettes 6
  backdrop_palettes 7
  backdrop_palettes 8
  backdrop_palettes 9
  backdrop_palettes 10
  backdrop_palettes 11
  ASSERT @ == $79FF
