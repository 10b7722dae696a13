; The sprite viewer's tables: per sprite type its list of tile-block entries
; and its list of palette-record numbers (one per block), the palette
; records, and the number of entries of each list.

; The tile-block entry list of each sprite type; types 57, 63 and 64 show
; type 15's blocks.
SECTION "viewer_sprite_graphics_table", ROMX[$59D5], BANK[$0F]
viewer_sprite_graphics_table:
  dw viewer_sprites_00, viewer_sprites_01, viewer_sprites_02, viewer_sprites_03, viewer_sprites_04, viewer_sprites_05, viewer_sprites_06, viewer_sprites_07
  dw viewer_sprites_08, viewer_sprites_09, viewer_sprites_0a, viewer_sprites_0b, viewer_sprites_0c, viewer_sprites_0d, viewer_sprites_0e, viewer_sprites_0f
  dw viewer_sprites_10, viewer_sprites_11, viewer_sprites_12, viewer_sprites_13, viewer_sprites_14, viewer_sprites_15, viewer_sprites_16, viewer_sprites_17
  dw viewer_sprites_18, viewer_sprites_19, viewer_sprites_1a, viewer_sprites_1b, viewer_sprites_1c, viewer_sprites_1d, viewer_sprites_1e, viewer_sprites_1f
  dw viewer_sprites_20, viewer_sprites_21, viewer_sprites_22, viewer_sprites_23, viewer_sprites_24, viewer_sprites_25, viewer_sprites_26, viewer_sprites_27
  dw viewer_sprites_28, viewer_sprites_29, viewer_sprites_2a, viewer_sprites_2b, viewer_sprites_2c, viewer_sprites_2d, viewer_sprites_2e, viewer_sprites_2f
  dw viewer_sprites_30, viewer_sprites_31, viewer_sprites_32, viewer_sprites_33, viewer_sprites_34, viewer_sprites_35, viewer_sprites_36, viewer_sprites_37
  dw viewer_sprites_38, viewer_sprites_0f, viewer_sprites_3a, viewer_sprites_3b, viewer_sprites_3c, viewer_sprites_3d, viewer_sprites_3e, viewer_sprites_0f
  dw viewer_sprites_0f
  ASSERT @ == $5A57

; Types 0-14 as in the field, then our lists.
viewer_sprite_lists:
  first_sprite_entries viewer_sprites
viewer_sprites_0f:
  block_pointers sprite_blocks_2d, 5
viewer_sprites_10:
  block_pointers sprite_blocks_10, 4
viewer_sprites_11:
  block_pointers sprite_blocks_11, 4
viewer_sprites_12:
  block_pointers sprite_blocks_12, 4
viewer_sprites_13:
  block_pointers sprite_blocks_13, 4
viewer_sprites_14:
  block_pointers sprite_blocks_14, 4
viewer_sprites_15:
  block_pointers sprite_blocks_15, 4
viewer_sprites_16:
  block_pointers sprite_blocks_16, 4
viewer_sprites_17:
  block_pointers sprite_blocks_17, 4
viewer_sprites_18:
  block_pointers sprite_blocks_18, 4
viewer_sprites_19:
  block_pointers sprite_blocks_19, 4
viewer_sprites_1a:
  block_pointers sprite_blocks_1a, 4
viewer_sprites_1b:
  block_pointers sprite_blocks_1b, 4
viewer_sprites_1c:
  block_pointers sprite_blocks_1c, 4
viewer_sprites_1d:
  block_pointers sprite_blocks_1d, 4
viewer_sprites_1e:
  block_pointers sprite_blocks_1e, 4
viewer_sprites_1f:
  block_pointers sprite_blocks_1f, 4
viewer_sprites_20:
  block_pointers sprite_blocks_20, 4
viewer_sprites_21:
  block_pointers sprite_blocks_21, 4
viewer_sprites_22:
  block_pointers sprite_blocks_22, 4
viewer_sprites_23:
  block_pointers sprite_blocks_23, 4
viewer_sprites_24:
  block_pointers sprite_blocks_24, 4
viewer_sprites_25:
  block_pointers sprite_blocks_25, 4
viewer_sprites_26:
  block_pointers sprite_blocks_26, 4
viewer_sprites_27:
  block_pointers sprite_blocks_27, 4
viewer_sprites_28:
  block_pointers sprite_blocks_28, 4
viewer_sprites_29:
  block_pointers sprite_blocks_37, 4
  block_pointers sprite_blocks_38, 4
  block_pointers sprite_blocks_39, 4
viewer_sprites_2a:
  block_pointers sprite_blocks_2c, 2
viewer_sprites_2b:
  block_pointers sprite_blocks_3a, 4
  far_pointer sprite_blocks_3b
viewer_sprites_2c:
  block_pointers sprite_blocks_2e, 2
viewer_sprites_2d:
  block_pointers sprite_blocks_2f, 2
viewer_sprites_2e:
  block_pointers sprite_blocks_30, 2
viewer_sprites_2f:
REPT 4
  far_pointer sprite_block_31
ENDR
viewer_sprites_30:
  block_pointers sprite_blocks_32, 2
viewer_sprites_31:
  block_pointers sprite_blocks_33, 2
viewer_sprites_32:
  block_pointers sprite_blocks_34, 2
viewer_sprites_33:
  far_pointer sprite_block_35
viewer_sprites_34:
  far_pointer sprite_block_36
  block_pointers sprite_blocks_3b, 4
  block_pointers sprite_blocks_3c, 4
  block_pointers sprite_blocks_29, 4
  block_pointers sprite_blocks_2a, 4
  block_pointers sprite_blocks_2b, 4
  block_pointers sprite_blocks_0f, 4
viewer_sprites_35:
  far_pointer sprite_block_3d
viewer_sprites_36:
  far_pointer sprite_block_3e
viewer_sprites_37:
  far_pointer sprite_block_3f
viewer_sprites_38:
  far_pointer sprite_block_40
viewer_sprites_3a:
  far_pointer sprite_block_42
viewer_sprites_3b:
  far_pointer sprite_block_43
viewer_sprites_3c:
  far_pointer sprite_block_44
viewer_sprites_3d:
  far_pointer sprite_block_45
viewer_sprites_3e:
  far_pointer sprite_block_46
  ASSERT @ == viewer_palette_pointers

; The palette records by number: two OBJ palettes in bank $1B each.
SECTION "viewer_palette_pointers", ROMX[$5D18], BANK[$0F]
viewer_palette_pointers:
  sprite_palette_pointers
  ASSERT @ == viewer_palette_table

; The palette-record list of each sprite type, one number per block.
SECTION "viewer_palette_table", ROMX[$5D5D], BANK[$0F]
viewer_palette_table:
  dw viewer_palettes_00, viewer_palettes_01, viewer_palettes_02, viewer_palettes_03, viewer_palettes_04, viewer_palettes_05, viewer_palettes_06, viewer_palettes_07
  dw viewer_palettes_08, viewer_palettes_09, viewer_palettes_0a, viewer_palettes_0b, viewer_palettes_0c, viewer_palettes_0d, viewer_palettes_0e, viewer_palettes_0f
  dw viewer_palettes_10, viewer_palettes_11, viewer_palettes_12, viewer_palettes_13, viewer_palettes_14, viewer_palettes_15, viewer_palettes_16, viewer_palettes_17
  dw viewer_palettes_18, viewer_palettes_19, viewer_palettes_1a, viewer_palettes_1b, viewer_palettes_1c, viewer_palettes_1d, viewer_palettes_1e, viewer_palettes_1f
  dw viewer_palettes_20, viewer_palettes_21, viewer_palettes_22, viewer_palettes_23, viewer_palettes_24, viewer_palettes_25, viewer_palettes_26, viewer_palettes_27
  dw viewer_palettes_28, viewer_palettes_29, viewer_palettes_2a, viewer_palettes_2b, viewer_palettes_2c, viewer_palettes_2d, viewer_palettes_2e, viewer_palettes_2f
  dw viewer_palettes_30, viewer_palettes_31, viewer_palettes_32, viewer_palettes_33, viewer_palettes_34, viewer_palettes_35, viewer_palettes_36, viewer_palettes_37
  dw viewer_palettes_38, viewer_palettes_0f, viewer_palettes_3a, viewer_palettes_3b, viewer_palettes_3c, viewer_palettes_3d, viewer_palettes_3e, viewer_palettes_0f
  dw viewer_palettes_0f
  ASSERT @ == $5DDF
viewer_palettes_00: db $07, $07, $07, $07
viewer_palettes_01: db $08, $08, $08, $08
viewer_palettes_02: db $09, $09, $09, $09
viewer_palettes_03: db $00, $00, $00, $00
viewer_palettes_04: db $01, $01, $01, $01
viewer_palettes_05: db $02, $02, $02, $02
viewer_palettes_06: db $03, $03, $03, $03
viewer_palettes_07: db $0E, $0E, $0E, $0E
viewer_palettes_08: db $0F, $0F, $0F, $0F
viewer_palettes_09: db $10, $10, $10, $10
viewer_palettes_0a: db $11, $11, $11, $11
viewer_palettes_0b: db $12, $12, $12, $12
viewer_palettes_0c: db $13, $13, $13, $13
viewer_palettes_0d: db $14, $14, $14, $14
viewer_palettes_0e: db $15, $15, $15, $15
viewer_palettes_0f: db $16, $16, $16, $16, $16
viewer_palettes_10: db $07, $07, $07, $07
viewer_palettes_11: db $08, $08, $08, $08
viewer_palettes_12: db $09, $09, $09, $09
viewer_palettes_13: db $0A, $0A, $0A, $0A
viewer_palettes_14: db $0B, $0B, $0B, $0B
viewer_palettes_15: db $0C, $0C, $0C, $0C
viewer_palettes_16: db $0D, $0D, $0D, $0D
viewer_palettes_17: db $0E, $0E, $0E, $0E
viewer_palettes_18: db $0F, $0F, $0F, $0F
viewer_palettes_19: db $10, $10, $10, $10
viewer_palettes_1a: db $11, $11, $11, $11
viewer_palettes_1b: db $12, $12, $12, $12
viewer_palettes_1c: db $13, $13, $13, $13
viewer_palettes_1d: db $14, $14, $14, $14
viewer_palettes_1e: db $15, $15, $15, $15
viewer_palettes_1f: db $16, $16, $16, $16
viewer_palettes_20: db $07, $07, $07, $07
viewer_palettes_21: db $08, $08, $08, $08
viewer_palettes_22: db $09, $09, $09, $09
viewer_palettes_23: db $0A, $0A, $0A, $0A
viewer_palettes_24: db $0B, $0B, $0B, $0B
viewer_palettes_25: db $0C, $0C, $0C, $0C
viewer_palettes_26: db $0D, $0D, $0D, $0D
viewer_palettes_27: db $0E, $0E, $0E, $0E
viewer_palettes_28: db $0F, $0F, $0F, $0F
viewer_palettes_29: db $10, $10, $10, $10, $10, $10, $10, $10, $10, $10, $10, $10
viewer_palettes_2a: db $11, $11
viewer_palettes_2b: db $12, $12, $12, $12, $12
viewer_palettes_2c: db $13, $13
viewer_palettes_2d: db $14, $14
viewer_palettes_2e: db $15, $15
viewer_palettes_2f: db $16, $16, $16, $16
viewer_palettes_30: db $07, $07
viewer_palettes_31: db $08, $08
viewer_palettes_32: db $09, $09
viewer_palettes_33: db $0A
viewer_palettes_34: db $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B, $0B
viewer_palettes_35: db $0C
viewer_palettes_36: db $0D
viewer_palettes_37: db $0E
viewer_palettes_38: db $0F
viewer_palettes_3a: db $11
viewer_palettes_3b: db $12
viewer_palettes_3c: db $13
viewer_palettes_3d: db $14
viewer_palettes_3e: db $15
  db 0, 0  ; up to the palette scenes
  ASSERT @ == $5ECC

; The number of entries of each type's list, from the list labels.
SECTION "viewer_sprite_lengths", ROMX[$7435], BANK[$0F]
viewer_sprite_lengths:
  db (viewer_sprites_01 - viewer_sprites_00) / 3
  db (viewer_sprites_02 - viewer_sprites_01) / 3
  db (viewer_sprites_03 - viewer_sprites_02) / 3
  db (viewer_sprites_04 - viewer_sprites_03) / 3
  db (viewer_sprites_05 - viewer_sprites_04) / 3
  db (viewer_sprites_06 - viewer_sprites_05) / 3
  db (viewer_sprites_07 - viewer_sprites_06) / 3
  db (viewer_sprites_08 - viewer_sprites_07) / 3
  db (viewer_sprites_09 - viewer_sprites_08) / 3
  db (viewer_sprites_0a - viewer_sprites_09) / 3
  db (viewer_sprites_0b - viewer_sprites_0a) / 3
  db (viewer_sprites_0c - viewer_sprites_0b) / 3
  db (viewer_sprites_0d - viewer_sprites_0c) / 3
  db (viewer_sprites_0e - viewer_sprites_0d) / 3
  db (viewer_sprites_0f - viewer_sprites_0e) / 3
  db (viewer_sprites_10 - viewer_sprites_0f) / 3
  db (viewer_sprites_11 - viewer_sprites_10) / 3
  db (viewer_sprites_12 - viewer_sprites_11) / 3
  db (viewer_sprites_13 - viewer_sprites_12) / 3
  db (viewer_sprites_14 - viewer_sprites_13) / 3
  db (viewer_sprites_15 - viewer_sprites_14) / 3
  db (viewer_sprites_16 - viewer_sprites_15) / 3
  db (viewer_sprites_17 - viewer_sprites_16) / 3
  db (viewer_sprites_18 - viewer_sprites_17) / 3
  db (viewer_sprites_19 - viewer_sprites_18) / 3
  db (viewer_sprites_1a - viewer_sprites_19) / 3
  db (viewer_sprites_1b - viewer_sprites_1a) / 3
  db (viewer_sprites_1c - viewer_sprites_1b) / 3
  db (viewer_sprites_1d - viewer_sprites_1c) / 3
  db (viewer_sprites_1e - viewer_sprites_1d) / 3
  db (viewer_sprites_1f - viewer_sprites_1e) / 3
  db (viewer_sprites_20 - viewer_sprites_1f) / 3
  db (viewer_sprites_21 - viewer_sprites_20) / 3
  db (viewer_sprites_22 - viewer_sprites_21) / 3
  db (viewer_sprites_23 - viewer_sprites_22) / 3
  db (viewer_sprites_24 - viewer_sprites_23) / 3
  db (viewer_sprites_25 - viewer_sprites_24) / 3
  db (viewer_sprites_26 - viewer_sprites_25) / 3
  db (viewer_sprites_27 - viewer_sprites_26) / 3
  db (viewer_sprites_28 - viewer_sprites_27) / 3
  db (viewer_sprites_29 - viewer_sprites_28) / 3
  db (viewer_sprites_2a - viewer_sprites_29) / 3
  db (viewer_sprites_2b - viewer_sprites_2a) / 3
  db (viewer_sprites_2c - viewer_sprites_2b) / 3
  db (viewer_sprites_2d - viewer_sprites_2c) / 3
  db (viewer_sprites_2e - viewer_sprites_2d) / 3
  db (viewer_sprites_2f - viewer_sprites_2e) / 3
  db (viewer_sprites_30 - viewer_sprites_2f) / 3
  db (viewer_sprites_31 - viewer_sprites_30) / 3
  db (viewer_sprites_32 - viewer_sprites_31) / 3
  db (viewer_sprites_33 - viewer_sprites_32) / 3
  db (viewer_sprites_34 - viewer_sprites_33) / 3
  db (viewer_sprites_35 - viewer_sprites_34) / 3
  db (viewer_sprites_36 - viewer_sprites_35) / 3
  db (viewer_sprites_37 - viewer_sprites_36) / 3
  db (viewer_sprites_38 - viewer_sprites_37) / 3
  db (viewer_sprites_3a - viewer_sprites_38) / 3
  db (viewer_sprites_10 - viewer_sprites_0f) / 3
  db (viewer_sprites_3b - viewer_sprites_3a) / 3
  db (viewer_sprites_3c - viewer_sprites_3b) / 3
  db (viewer_sprites_3d - viewer_sprites_3c) / 3
  db (viewer_sprites_3e - viewer_sprites_3d) / 3
  db (viewer_palette_pointers - viewer_sprites_3e) / 3
  db (viewer_sprites_10 - viewer_sprites_0f) / 3
  db (viewer_sprites_10 - viewer_sprites_0f) / 3
  ASSERT @ == $7435 + 65
