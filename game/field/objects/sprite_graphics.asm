; The field's sprite graphics: the loader of one tile block (bank $02), the
; tables of every sprite type's tile blocks and colour codes by variant and
; of the OBJ palettes by id, and their content: the tile blocks in banks
; $18-$1A and the palettes in bank $1B (data/field/objects/sprites). A variant of a
; walking type is its facing; its block holds the two steps of that facing.

DEF SPRITE_TILE_BYTES EQU 16
DEF PLAIN_FIGURE EQUS "\"field/sprites/plain.2bpp\""

; func_02_4179: the block of sprite type sprite_params+4, variant C, to the
; sprite tiles from tile sprite_params+6 on.
SECTION "func_02_4179", ROMX[$4179], BANK[$02]
func_02_4179:
  ldh a, [sprite_tile_base]
  ld l, a
  ldh a, [sprite_set]

; The block of sprite type A, variant C to the sprite tiles from tile L on.
load_block_at_tile:
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  set 7, h
  push hl
  call sprite_block_source
  pop hl
  jp func_1aad

; B:DE = the tile block of sprite type A, variant C; A and HL change.
sprite_block_source:
  ld hl, sprite_graphics_table
  call func_0eb4
  ld a, c

; B:DE = the far pointer in row A of the table at HL (3 x A taken in 8
; bits); C is kept.
far_pointer_row:
  ld b, a
  add a
  add b
  add l
  ld l, a
  adc h
  sub l
  ld h, a
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ret
  ASSERT @ <= $41A7

; entry_words T, ...: the word of each type T's first tile-block entry
; (sprite_entries_T); code_words the same for its palette codes.
MACRO entry_words
REPT _NARG
  dw sprite_entries_\1
  SHIFT
ENDR
ENDM

MACRO code_words
REPT _NARG
  dw sprite_codes_\1
  SHIFT
ENDR
ENDM


; The first tile-block entry of each sprite type; types $41, $47 and $48
; show type $0F's tiles.
SECTION "sprite_graphics_table", ROMX[$41A7], BANK[$02]
sprite_graphics_table:
  entry_words 00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 0a, 0b, 0c, 0d, 0e, 0f
  entry_words 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 1a, 1b, 1c, 1d, 1e, 1f
  entry_words 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 2a, 2b, 2c, 2d, 2e, 2f
  entry_words 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 3a, 3b, 3c, 3d, 3e, 3f
  entry_words 40, 0f, 42, 43, 44, 45, 46, 0f, 0f
  ASSERT @ == $4239

; The tile-block entries of each type, one far pointer per variant.
SECTION "sprite_block_entries", ROMX[$4239], BANK[$02]
  first_sprite_entries sprite_entries
sprite_entries_0f: block_pointers sprite_blocks_0f, 4
  ASSERT sprite_entries_0f == $42ED
sprite_entries_10: block_pointers sprite_blocks_10, 4
sprite_entries_11: block_pointers sprite_blocks_11, 4
sprite_entries_12: block_pointers sprite_blocks_12, 4
sprite_entries_13: block_pointers sprite_blocks_13, 4
sprite_entries_14: block_pointers sprite_blocks_14, 4
sprite_entries_15: block_pointers sprite_blocks_15, 4
sprite_entries_16: block_pointers sprite_blocks_16, 4
sprite_entries_17: block_pointers sprite_blocks_17, 4
sprite_entries_18: block_pointers sprite_blocks_18, 4
sprite_entries_19: block_pointers sprite_blocks_19, 4
sprite_entries_1a: block_pointers sprite_blocks_1a, 4
sprite_entries_1b: block_pointers sprite_blocks_1b, 4
sprite_entries_1c: block_pointers sprite_blocks_1c, 4
sprite_entries_1d: block_pointers sprite_blocks_1d, 4
sprite_entries_1e: block_pointers sprite_blocks_1e, 4
sprite_entries_1f: block_pointers sprite_blocks_1f, 4
sprite_entries_20: block_pointers sprite_blocks_20, 4
sprite_entries_21: block_pointers sprite_blocks_21, 4
sprite_entries_22: block_pointers sprite_blocks_22, 4
sprite_entries_23: block_pointers sprite_blocks_23, 4
sprite_entries_24: block_pointers sprite_blocks_24, 4
sprite_entries_25: block_pointers sprite_blocks_25, 4
sprite_entries_26: block_pointers sprite_blocks_26, 4
sprite_entries_27: block_pointers sprite_blocks_27, 4
sprite_entries_28: block_pointers sprite_blocks_28, 4
sprite_entries_29: block_pointers sprite_blocks_29, 4
sprite_entries_2a: block_pointers sprite_blocks_2a, 4
sprite_entries_2b: block_pointers sprite_blocks_2b, 4
sprite_entries_2c: block_pointers sprite_blocks_2c, 2
; type $2D: five blocks, variants 2 and 5 alike
sprite_entries_2d:
  far_pointer sprite_blocks_2d, 1 * SPRITE_BLOCK_STRIDE
  far_pointer sprite_blocks_2d, 4 * SPRITE_BLOCK_STRIDE
  far_pointer sprite_blocks_2d, 2 * SPRITE_BLOCK_STRIDE
  far_pointer sprite_blocks_2d, 3 * SPRITE_BLOCK_STRIDE
  far_pointer sprite_blocks_2d
  far_pointer sprite_blocks_2d, 2 * SPRITE_BLOCK_STRIDE
sprite_entries_2e: block_pointers sprite_blocks_2e, 2
sprite_entries_2f: block_pointers sprite_blocks_2f, 2
sprite_entries_30: block_pointers sprite_blocks_30, 2
; type $31: one block for every variant
sprite_entries_31:
REPT 4
  far_pointer sprite_block_31
ENDR
sprite_entries_32: block_pointers sprite_blocks_32, 2
sprite_entries_33: block_pointers sprite_blocks_33, 2
sprite_entries_34: block_pointers sprite_blocks_34, 2
sprite_entries_35: far_pointer sprite_block_35
sprite_entries_36: far_pointer sprite_block_36
sprite_entries_37: block_pointers sprite_blocks_37, 4
sprite_entries_38: block_pointers sprite_blocks_38, 4
sprite_entries_39: block_pointers sprite_blocks_39, 4
sprite_entries_3a: block_pointers sprite_blocks_3a, 4
sprite_entries_3b: block_pointers sprite_blocks_3b, 4
sprite_entries_3c: block_pointers sprite_blocks_3c, 4
sprite_entries_3d: far_pointer sprite_block_3d
sprite_entries_3e: far_pointer sprite_block_3e
sprite_entries_3f: far_pointer sprite_block_3f
sprite_entries_40: far_pointer sprite_block_40
sprite_entries_42: far_pointer sprite_block_42
sprite_entries_43: far_pointer sprite_block_43
sprite_entries_44: far_pointer sprite_block_44
sprite_entries_45: far_pointer sprite_block_45
sprite_entries_46: far_pointer sprite_block_46
  ASSERT @ == $44FA

; The OBJ palettes by id $00-$16, in bank $1B; ids $00, $03 and $15 are
; pairs (their second palette follows the first).
SECTION "sprite_palette_table", ROMX[$44FA], BANK[$02]
sprite_palette_table:
  sprite_palette_pointers
  ASSERT @ == $453F

; The palette codes of each type, one byte per variant: bits 7-5 the
; number of palettes, bits 4-0 the id of the first.
SECTION "sprite_palette_codes", ROMX[$453F], BANK[$02]
sprite_palette_codes:
  code_words 00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 0a, 0b, 0c, 0d, 0e, 0f
  code_words 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 1a, 1b, 1c, 1d, 1e, 1f
  code_words 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 2a, 2b, 2c, 2d, 2e, 2f
  code_words 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 3a, 3b, 3c, 3d, 3e, 3f
  code_words 40, 10, 42, 43, 44, 45, 46, 17, 0a
  ASSERT @ == $45D1

; codes_of_four label, code: the code for all four variants.
MACRO codes_of_four
\1: db \2, \2, \2, \2
ENDM

SECTION "sprite_codes", ROMX[$45D1], BANK[$02]
  codes_of_four sprite_codes_00, $40
  codes_of_four sprite_codes_01, $40
  codes_of_four sprite_codes_02, $40
  codes_of_four sprite_codes_03, $40
  codes_of_four sprite_codes_04, $20
  codes_of_four sprite_codes_05, $21
  codes_of_four sprite_codes_06, $22
  codes_of_four sprite_codes_07, $27
  codes_of_four sprite_codes_08, $28
  codes_of_four sprite_codes_09, $2A
  codes_of_four sprite_codes_0a, $26
  codes_of_four sprite_codes_0b, $40
  codes_of_four sprite_codes_0c, $25
  codes_of_four sprite_codes_0d, $25
  codes_of_four sprite_codes_0e, $2F
  codes_of_four sprite_codes_0f, $29
  codes_of_four sprite_codes_10, $25
  codes_of_four sprite_codes_11, $30
  codes_of_four sprite_codes_12, $31
  codes_of_four sprite_codes_13, $32
  codes_of_four sprite_codes_14, $33
  codes_of_four sprite_codes_15, $34
  codes_of_four sprite_codes_16, $35
  codes_of_four sprite_codes_17, $2B
  codes_of_four sprite_codes_18, $27
  codes_of_four sprite_codes_19, $28
  codes_of_four sprite_codes_1a, $2A
  codes_of_four sprite_codes_1b, $2F
  codes_of_four sprite_codes_1c, $30
  codes_of_four sprite_codes_1d, $31
  codes_of_four sprite_codes_1e, $32
  codes_of_four sprite_codes_1f, $33
  codes_of_four sprite_codes_20, $34
  codes_of_four sprite_codes_21, $35
  codes_of_four sprite_codes_22, $27
  codes_of_four sprite_codes_23, $28
  codes_of_four sprite_codes_24, $2A
  codes_of_four sprite_codes_25, $2F
  codes_of_four sprite_codes_26, $30
  codes_of_four sprite_codes_27, $31
  codes_of_four sprite_codes_28, $32
  codes_of_four sprite_codes_29, $2C
  codes_of_four sprite_codes_2a, $2D
  codes_of_four sprite_codes_2b, $2E
sprite_codes_2c: db $43, $43
sprite_codes_2d: db $29, $29, $25, $29, $29, $29
sprite_codes_2e: db $33, $33
sprite_codes_2f: db $34, $34
sprite_codes_30: db $35, $35
  codes_of_four sprite_codes_31, $27
sprite_codes_32: db $28, $28
sprite_codes_33: db $2A, $2A
sprite_codes_34: db $2F, $2F
sprite_codes_35: db $21, $21
sprite_codes_36: db $2F, $2F
  codes_of_four sprite_codes_37, $30
  codes_of_four sprite_codes_38, $31
  codes_of_four sprite_codes_39, $32
  codes_of_four sprite_codes_3a, $33
  codes_of_four sprite_codes_3b, $34
  codes_of_four sprite_codes_3c, $35
sprite_codes_3d: db $31
sprite_codes_3e: db $32
sprite_codes_3f: db $33
sprite_codes_40: db $34
sprite_codes_42: db $26
sprite_codes_43: db $26
sprite_codes_44: db $26
sprite_codes_45: db $55
sprite_codes_46: db $36
  ASSERT @ == $46BE

; walker_blocks label, file, count: count blocks of eight tiles, the file's
; tiles from the first on.
MACRO walker_blocks
\1:
DEF BLOCK_INDEX = 0
REPT \3
  dw SPRITE_BLOCK_BYTES
  INCBIN \2, BLOCK_INDEX * SPRITE_BLOCK_BYTES, SPRITE_BLOCK_BYTES
DEF BLOCK_INDEX += 1
ENDR
ENDM

; plain_blocks label, count: count blocks of the plain figure.
MACRO plain_blocks
\1:
REPT \2
  dw SPRITE_BLOCK_BYTES
  INCBIN PLAIN_FIGURE
ENDR
ENDM

; long_block label, tiles: one block of that many tiles, the plain figure
; repeated.
MACRO long_block
\1:
  dw \2 * SPRITE_TILE_BYTES
REPT \2 / 8
  INCBIN PLAIN_FIGURE
ENDR
IF \2 % 8
  INCBIN PLAIN_FIGURE, 0, (\2 % 8) * SPRITE_TILE_BYTES
ENDC
ENDM

; Bank $18: types $00-$0E, four blocks each in type order, with the
; name-entry figures as variant 0 of types 3-6 and type $31's block after
; type $0B.
SECTION "sprite_blocks_18", ROMX[$4001], BANK[$18]
  walker_blocks sprite_blocks_00, "field/sprites/walker_00.2bpp", 4
  walker_blocks sprite_blocks_01, "field/sprites/walker_01.2bpp", 4
  walker_blocks sprite_blocks_02, "field/sprites/walker_02.2bpp", 4
  ASSERT @ == member_figure_tiles_0
SECTION "sprite_blocks_03", ROMX[$469B], BANK[$18]
  walker_blocks sprite_blocks_03, "field/sprites/walker_03.2bpp", 3
  ASSERT @ == member_figure_tiles_1
SECTION "sprite_blocks_04", ROMX[$48A3], BANK[$18]
  walker_blocks sprite_blocks_04, "field/sprites/walker_04.2bpp", 3
  ASSERT @ == member_figure_tiles_2
SECTION "sprite_blocks_05", ROMX[$4AAB], BANK[$18]
  walker_blocks sprite_blocks_05, "field/sprites/walker_05.2bpp", 3
  ASSERT @ == member_figure_tiles_3
SECTION "sprite_blocks_06", ROMX[$4CB3], BANK[$18]
  walker_blocks sprite_blocks_06, "field/sprites/walker_06.2bpp", 3
  walker_blocks sprite_blocks_07, "field/sprites/walker_07.2bpp", 4
  walker_blocks sprite_blocks_08, "field/sprites/walker_08.2bpp", 4
  walker_blocks sprite_blocks_09, "field/sprites/walker_09.2bpp", 4
  plain_blocks sprite_blocks_0a, 4
  walker_blocks sprite_blocks_0b, "field/sprites/walker_0b.2bpp", 4
  ASSERT @ == $5861
SECTION "sprite_block_31", ROMX[$5861], BANK[$18]
  plain_blocks sprite_block_31, 1
  walker_blocks sprite_blocks_0c, "field/sprites/walker_0c.2bpp", 4
  walker_blocks sprite_blocks_0d, "field/sprites/walker_0d.2bpp", 4
  plain_blocks sprite_blocks_0e, 4

; Bank $19: types $0F-$24 with type $2D's five blocks after type $10, then
; the two-variant types.
SECTION "sprite_blocks_19", ROMX[$4001], BANK[$19]
  plain_blocks sprite_blocks_0f, 4
  walker_blocks sprite_blocks_10, "field/sprites/walker_10.2bpp", 4
  ASSERT @ == $4411
  plain_blocks sprite_blocks_2d, 5
  plain_blocks sprite_blocks_11, 4
  plain_blocks sprite_blocks_12, 4
  plain_blocks sprite_blocks_13, 4
  plain_blocks sprite_blocks_14, 4
  plain_blocks sprite_blocks_15, 4
  plain_blocks sprite_blocks_16, 4
  plain_blocks sprite_blocks_17, 4
  plain_blocks sprite_blocks_18, 4
  plain_blocks sprite_blocks_19, 4
  plain_blocks sprite_blocks_1a, 4
  plain_blocks sprite_blocks_1b, 4
  plain_blocks sprite_blocks_1c, 4
  plain_blocks sprite_blocks_1d, 4
  plain_blocks sprite_blocks_1e, 4
  plain_blocks sprite_blocks_1f, 4
  plain_blocks sprite_blocks_20, 4
  plain_blocks sprite_blocks_21, 4
  plain_blocks sprite_blocks_22, 4
  plain_blocks sprite_blocks_23, 4
  plain_blocks sprite_blocks_24, 4
  plain_blocks sprite_blocks_2c, 2
  plain_blocks sprite_blocks_2e, 2
  plain_blocks sprite_blocks_2f, 2
  plain_blocks sprite_blocks_30, 2
  plain_blocks sprite_blocks_32, 2
  plain_blocks sprite_blocks_33, 2
  plain_blocks sprite_blocks_34, 2

; Bank $1A: types $25-$2B, then the long blocks of the one-variant types at
; their places with types $37-$3C between; type $46's is its own figure.
SECTION "sprite_blocks_1a", ROMX[$4001], BANK[$1A]
  plain_blocks sprite_blocks_25, 4
  plain_blocks sprite_blocks_26, 4
  plain_blocks sprite_blocks_27, 4
  plain_blocks sprite_blocks_28, 4
  walker_blocks sprite_blocks_29, "field/sprites/walker_29.2bpp", 4
  plain_blocks sprite_blocks_2a, 4
  plain_blocks sprite_blocks_2b, 4
  ASSERT @ <= $5041
SECTION "sprite_block_35", ROMX[$5041], BANK[$1A]
  long_block sprite_block_35, 64
  long_block sprite_block_36, 16
  plain_blocks sprite_blocks_37, 4
  plain_blocks sprite_blocks_38, 4
  plain_blocks sprite_blocks_39, 4
  plain_blocks sprite_blocks_3a, 4
  plain_blocks sprite_blocks_3b, 4
  plain_blocks sprite_blocks_3c, 4
  ASSERT @ <= $6275
SECTION "sprite_block_3d", ROMX[$6275], BANK[$1A]
  long_block sprite_block_3d, 32
  long_block sprite_block_3e, 32
  long_block sprite_block_3f, 32
  long_block sprite_block_40, 32
  long_block sprite_block_42, 6
  long_block sprite_block_43, 8
  long_block sprite_block_44, 34
  long_block sprite_block_45, 40
sprite_block_46:
  dw 90 * SPRITE_TILE_BYTES
  INCBIN "field/sprites/figure_46.2bpp"
  ASSERT @ == $75A7

; The OBJ palettes of ids $03 (its second), $04 and $05 behind the
; name-entry figures' (ids $00-$03), and of ids $07-$16 behind the flame
; figure's (id $06).
SECTION "figure_palettes", ROMX[$4031], BANK[$1B]
figure_palettes:
  INCBIN "field/sprites/figures.pal.bin", 0, 3 * 8
  ASSERT @ == flame_figure_palette
SECTION "figure_palettes_from_7", ROMX[$4051], BANK[$1B]
figure_palettes_from_7:
  INCBIN "field/sprites/figures.pal.bin", 3 * 8, 17 * 8
  ASSERT @ == $40D9
