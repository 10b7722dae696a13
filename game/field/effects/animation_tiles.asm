; The tile animation's frames in bank $4F, converted from
; data/field/effects at build time: blocks of 2 or 4 tiles, each a byte count
; and the tiles, at the places the frame lists name; and the first game's
; world-map effect figure with its two colour OBJ palettes.

DEF animation_tile_offset = 0
; animation_blocks tiles, address, ...: blocks of that many tiles of the
; converted frames, in order, each at its address (hex digits) under the
; label effect_tiles_<address>.
MACRO animation_blocks
DEF animation_block_tiles = \1
  SHIFT
REPT _NARG
SECTION "effect_tiles_\1", ROMX[$\1], BANK[$4F]
effect_tiles_\1:
  dw animation_block_tiles * 16
  INCBIN "field/animation_tiles.2bpp", animation_tile_offset, animation_block_tiles * 16
DEF animation_tile_offset += animation_block_tiles * 16
  SHIFT
ENDR
ENDM

  animation_blocks 4, 51B8, 51FA
  animation_blocks 2, 523C, 525E, 5280
  animation_blocks 2, 52A2, 52C4, 52E6
  animation_blocks 4, 5308, 534A, 538C
  animation_blocks 4, 5494, 54D6, 5518
  animation_blocks 4, 555A, 559C, 55DE
  animation_blocks 4, 5620, 5662, 56A4
  animation_blocks 4, 56E6, 5728, 576A
  animation_blocks 4, 57AC, 57EE, 5830
  animation_blocks 4, 5872, 58B4, 58F6
  animation_blocks 4, 5938, 597A, 59BC
  animation_blocks 4, 59FE, 5A40, 5A82
  animation_blocks 2, 5AC4, 5AE6, 5B08
  animation_blocks 4, 5B2A, 5B6C, 5BAE
  animation_blocks 4, 5BF0, 5C32, 5C74
  animation_blocks 2, 5CB6, 5CD8, 5CFA
  animation_blocks 4, 5D1C, 5D5E, 5DA0
  animation_blocks 4, 5DE2, 5E24, 5E66
  animation_blocks 2, 5EA8, 5ECA, 5EEC
  ASSERT @ == $5F0E

SECTION "world_effect_tiles", ROMX[$602E], BANK[$4F]
world_effect_tiles:
  INCBIN "field/world_effect.lz"
  ASSERT @ <= $60E4, "the world effect's tiles pass 4F:60E3"
SECTION "world_effect_palettes", ROMX[$60E4], BANK[$4F]
world_effect_palettes:
  INCBIN "field/world_effect.pal.bin"
  ASSERT @ == $60F4
