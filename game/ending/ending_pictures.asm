; The second game's ending pictures: a field tileset with a 20 x 18 tile map
; (on colour hardware also its attribute map and BG palettes 1-7), the sprite
; blocks and OBJ palettes of its figures, and the figures drawn each frame.
; Three slot tables name them; an empty slot is a 0 word.

DEF PICTURE_PALETTES EQU bg_palettes + 8  ; palettes 1-7; palette 0 is kept
DEF ENDING_PALETTE_BYTES EQU 7 * 8
DEF FIGURE_BLOCK_BYTES EQU $80              ; eight tiles a sprite block
DEF FIGURE_OFFSET EQU 8                     ; figure x and y to the composer's
DEF PACKED_BLOCK_SLOT_A EQU 3               ; slots whose last block is packed
DEF PACKED_BLOCK_SLOT_B EQU 13

; func_3b_499d: loads the picture of slot ending_picture_index. Returns
; A = 0 with Z for an empty slot (nothing written), else A = 1.
SECTION "func_3b_499d", ROMX[$499D], BANK[$3B]
func_3b_499d:
  ld a, [ending_picture_index]
  ld hl, ending_picture_table
  call func_0eb4
  ld a, h
  or a, l
  ret z
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [hli]
  ld b, a
  push hl
  ld hl, PICTURE_TILES
  call func_1095
  pop hl
  call draw_picture_block
  ld a, [cgb_flag]
  and a, a
  jr z, .loaded
  push hl
  ld a, 1
  call ending_vram_bank
  pop hl
  call draw_picture_block
  push hl
  xor a, a
  call ending_vram_bank
  pop hl
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld b, BANK(@)
  ld c, ENDING_PALETTE_BYTES
  ld hl, PICTURE_PALETTES
  call func_0ebe
.loaded:
  ld a, 1
  ret

; draw_picture_block: the bank-$3B tile-map block whose address is at HL,
; onto the BG map at $9800; HL past the address.
draw_picture_block:
  ld a, [hli]
  ld e, a
  ld a, [hli]
  push hl
  ld h, a
  ld l, e
  ld b, BANK(@)
  ld de, BG_MAP
  call func_1a5d
  pop hl
  ret
  ASSERT @ <= $4A01

; ending_picture_table: a picture record per slot, 0 for none. A record is
; the tileset (address, bank), the tile map, the attribute map and the
; address of BG palettes 1-7.
SECTION "ending_picture_table", ROMX[$4A01], BANK[$3B]
ending_picture_table:
  dw picture_record_0, picture_record_1, picture_record_2, picture_record_3, 0
  dw picture_record_5, picture_record_6, picture_record_7, 0, 0
  dw 0, picture_record_11, picture_record_12, picture_record_13, picture_record_14
  dw 0, 0, 0, 0, 0
  ASSERT @ == $4A29

; picture_record N, TILESET: slot N's record; its blocks follow from 3B:5066.
MACRO picture_record
picture_record_\1:
  dw \2
  db BANK(\2)
  dw picture_map_\1, picture_attrs_\1, picture_palettes_\1 + 8
ENDM
  picture_record 0, picture_tiles_0
  picture_record 1, picture_tiles_1
  picture_record 2, picture_tiles_2
  picture_record 3, picture_tiles_3
  picture_record 5, picture_tiles_5
  picture_record 6, picture_tiles_6
  picture_record 7, picture_tiles_7
  picture_record 11, picture_tiles_11
  picture_record 12, picture_tiles_12
  picture_record 13, picture_tiles_13
picture_record_14:          ; slot 0's palettes
  dw picture_tiles_14
  db BANK(picture_tiles_14)
  dw picture_map_14, picture_attrs_14, picture_palettes_0 + 8
  ASSERT @ == $4A8C

; func_3b_4a8c: loads the sprite blocks of slot ending_picture_index, block k
; at $8000 + $80 k, and on colour hardware their OBJ palettes one after
; another from palette 0. The last block of slots 3 and 13 is packed.
SECTION "func_3b_4a8c", ROMX[$4A8C], BANK[$3B]
func_3b_4a8c:
  ld a, [ending_picture_index]
  ld hl, ending_sprite_table
  call func_0eb4
  ld a, h
  or a, l
  ret z
  xor a, a
  ld [ending_tile_dest], a
  ld a, HIGH(SPRITE_TILES)
  ld [ending_tile_dest + 1], a
  ld a, LOW(obj_palettes)
  ld [ending_palette_dest], a
  ld a, HIGH(obj_palettes)
  ld [ending_palette_dest + 1], a
  ld a, [hli]
  ld c, a
.entry:
  push bc
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [hli]
  ld b, a
  push hl
  ld a, [ending_tile_dest]
  ld l, a
  ld a, [ending_tile_dest + 1]
  ld h, a
  dec c
  jr nz, .copy
  ld a, [ending_picture_index]
  cp a, PACKED_BLOCK_SLOT_A
  jr z, .unpack
  cp a, PACKED_BLOCK_SLOT_B
  jr nz, .copy
.unpack:
  call func_1095
  jr .block_loaded
.copy:
  call func_1aad
.block_loaded:
  pop hl
  ld a, [cgb_flag]
  and a, a
  jr z, .no_palette
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  push hl
  ld a, [ending_palette_dest]
  ld l, a
  ld a, [ending_palette_dest + 1]
  ld h, a
  call func_0ebe
  ld a, l
  ld [ending_palette_dest], a
  ld a, h
  ld [ending_palette_dest + 1], a
  pop hl
  jr .next_block
.no_palette:
  inc hl
  inc hl
  inc hl
  inc hl
.next_block:
  ld a, [ending_tile_dest]
  add a, FIGURE_BLOCK_BYTES
  ld [ending_tile_dest], a
  ld a, [ending_tile_dest + 1]
  adc a, 0
  ld [ending_tile_dest + 1], a
  pop bc
  dec c
  jr nz, .entry
  ret
  ASSERT @ <= $4B2C

; ending_sprite_table: a list of sprite blocks per slot, 0 for none: a count,
; then per block its address and bank, its OBJ palettes' address and bank
; and their byte count.
SECTION "ending_sprite_table", ROMX[$4B2C], BANK[$3B]
ending_sprite_table:
  dw sprite_list_0, sprite_list_1, sprite_list_2, sprite_list_3, 0
  dw sprite_list_5, sprite_list_6, sprite_list_7, 0, 0
  dw 0, sprite_list_11, sprite_list_12, sprite_list_13, sprite_list_14
  dw 0, 0, 0, 0, 0
  ASSERT @ == $4B54

; sprite_block BANK, ADDRESS, PALETTE, BYTES: a list entry; the palettes are
; in bank $1B.
MACRO sprite_block
  dw \2
  db \1
  dw \3
  db $1B
  db \4
ENDM
sprite_list_0:
  db 3
  sprite_block $18, $4821, $4001, 8
  sprite_block $19, $4187, $4061, 8
  sprite_block $19, $6F3B, $4019, 8
sprite_list_1:
  db 2
  sprite_block $18, $48A3, $4001, 8
  sprite_block $19, $4FBF, $4069, 8
sprite_list_2:
  db 3
  sprite_block $18, $4821, $4001, 8
  sprite_block $18, $4B2D, $4019, 8
  sprite_block $19, $5861, $4071, 8
sprite_list_3:
  db 3
  sprite_block $18, $4821, $4001, 8
  sprite_block $18, $4A29, $4019, 8
  sprite_block $1B, $4626, $46E3, 8  ; packed
sprite_list_5:
  db 4
  sprite_block $18, $48A3, $4001, 8
  sprite_block $18, $4AAB, $4019, 8
  sprite_block $19, $630B, $4041, 8
  sprite_block $19, $4FBF, $4069, 8
sprite_list_6:
  db 6
  sprite_block $18, $48A3, $4001, 8
  sprite_block $18, $4AAB, $4019, 8
  sprite_block $18, $4CB3, $4021, 8
  sprite_block $18, $5D75, $4041, 8
  sprite_block $19, $50C3, $4069, 8
  sprite_block $1A, $469B, $4021, 8
sprite_list_7:
  db 4
  sprite_block $18, $48A3, $4001, 8
  sprite_block $18, $4AAB, $4019, 8
  sprite_block $18, $4DB7, $4021, 8
  sprite_block $18, $575D, $4029, 16
sprite_list_11:
  db 4
  sprite_block $18, $49A7, $4001, 8
  sprite_block $18, $4A29, $4019, 8
  sprite_block $18, $4C31, $4021, 8
  sprite_block $19, $681F, $4041, 8
sprite_list_12:
  db 4
  sprite_block $18, $48A3, $4001, 8
  sprite_block $18, $4AAB, $4019, 8
  sprite_block $18, $4CB3, $4021, 8
  sprite_block $1A, $6ADF, $4049, 8
sprite_list_13:
  db 5
  sprite_block $18, $48A3, $4001, 8
  sprite_block $18, $4AAB, $4019, 8
  sprite_block $18, $4CB3, $4021, 8
  sprite_block $18, $57DF, $4029, 16
  sprite_block $4F, $5FD3, $4049, 8  ; packed
sprite_list_14:
  db 8
  sprite_block $18, $48A3, $4001, 8
  sprite_block $18, $4AAB, $4019, 8
  sprite_block $18, $4CB3, $4021, 8
  sprite_block $18, $5451, $4049, 8
  sprite_block $19, $6C2F, $4019, 8
  sprite_block $19, $4001, $4061, 8
  sprite_block $19, $4105, $4061, 8
  sprite_block $19, $4187, $4061, 8
  ASSERT @ == $4CA1

; func_3b_4ca1: in the second game, the figures of slot ending_picture_index
; into oam_buffer through the field composer, in list order.
SECTION "func_3b_4ca1", ROMX[$4CA1], BANK[$3B]
func_3b_4ca1:
  ld a, [game_select]
  and a, a
  ret z
  ld a, [ending_picture_index]
  ld hl, ending_figure_table
  call func_0eb4
  ld a, h
  or a, l
  ret z
  xor a, a
  ldh [sprite_params + 1], a
  ldh [sprite_params + 3], a
  ld a, [hli]
  ld c, a
.figure:
  ld a, [hli]
  add a, FIGURE_OFFSET
  ldh [sprite_params], a
  ld a, [hli]
  add a, FIGURE_OFFSET
  ldh [sprite_params + 2], a
  ld a, [hli]
  ldh [sprite_params + 7], a
  ld a, [hli]
  ldh [sprite_params + 6], a
  ld a, [hli]
  ldh [sprite_params + 4], a
  ld a, [hli]
  ldh [sprite_params + 5], a
  push bc
  push hl
  far_call func_0d_4001
  pop hl
  pop bc
  dec c
  jr nz, .figure
  ret
  ASSERT @ <= $4CE1

; ending_figure_table: a list of figures per slot, 0 for none: a count, then
; per figure x, y, flags (the palette added), first tile (8 x its block),
; metasprite and frame.
SECTION "ending_figure_table", ROMX[$4CE1], BANK[$3B]
ending_figure_table:
  dw figure_list_0, figure_list_1, figure_list_2, figure_list_3, 0
  dw figure_list_5, figure_list_6, figure_list_7, 0, 0
  dw 0, figure_list_11, figure_list_12, figure_list_13, figure_list_14
  dw 0, 0, 0, 0, 0
  ASSERT @ == $4D09

figure_list_0:
  db 3
  db $50, $40, 0, $00, $04, 0
  db $70, $20, 1, $08, $0F, 6
  db $00, $70, 2, $10, $23, 4
figure_list_1:
  db 2
  db $50, $40, 0, $00, $04, 2
  db $50, $30, 1, $08, $15, 0
figure_list_2:
  db 3
  db $50, $40, 0, $00, $04, 0
  db $40, $50, 1, $08, $05, 4
  db $70, $10, 2, $10, $32, 6
figure_list_3:
  db 3
  db $50, $40, 0, $00, $04, 0
  db $50, $30, 1, $08, $05, 0
  db $50, $50, 2, $10, $04, 0
figure_list_5:
  db 4
  db $50, $40, 0, $00, $04, 2
  db $50, $50, 1, $08, $05, 2
  db $50, $30, 2, $10, $1E, 0
  db $70, $10, 3, $18, $15, 0
figure_list_6:
  db 6
  db $50, $40, 0, $00, $04, 2
  db $50, $50, 1, $08, $05, 2
  db $50, $60, 2, $10, $06, 2
  db $80, $20, 3, $18, $0D, 2
  db $40, $30, 4, $20, $15, 4
  db $60, $60, 5, $28, $27, 6
figure_list_7:
  db 4
  db $50, $40, 0, $00, $04, 2
  db $50, $50, 1, $08, $05, 2
  db $60, $50, 2, $10, $06, 6
  db $50, $30, 3, $18, $2C, 0
figure_list_11:
  db 4
  db $50, $50, 0, $00, $04, 6
  db $50, $40, 1, $08, $05, 0
  db $50, $30, 2, $10, $06, 0
  db $40, $50, 3, $18, $20, 4
figure_list_12:
  db 7
  db $50, $40, 0, $00, $04, 2
  db $50, $50, 1, $08, $05, 2
  db $50, $60, 2, $10, $06, 2
  db $40, $30, 3, $18, $43, 0
  db $60, $30, 3, $18, $43, 0
  db $40, $50, 3, $18, $43, 0
  db $60, $50, 3, $18, $43, 0
figure_list_13:
  db 6
  db $50, $40, 0, $00, $04, 2
  db $50, $50, 1, $08, $05, 2
  db $50, $60, 2, $10, $06, 2
  db $50, $30, 3, $18, $2C, 2
  db $34, $40, 5, $20, $4A, 0
  db $74, $40, 5, $20, $4A, 0
figure_list_14:
  db 10
  db $50, $50, 0, $00, $04, 2
  db $40, $60, 1, $08, $05, 2
  db $60, $60, 2, $10, $06, 2
  db $50, $30, 3, $18, $0A, 0
  db $40, $40, 4, $20, $22, 0
  db $60, $40, 5, $28, $0F, 0
  db $30, $50, 6, $30, $0F, 4
  db $30, $60, 6, $30, $0F, 4
  db $70, $50, 7, $38, $0F, 6
  db $70, $60, 7, $38, $0F, 6
  ASSERT @ == $4E4C

; The pictures' maps and palettes from 3B:5066, 788 bytes a picture: tile
; map, attribute map, eight BG palettes (palette 0 unread); slot 14 has no
; palettes of its own.
MACRO picture_blocks
picture_map_\1:
  INCBIN "ending/picture_\1_map.bin"
picture_attrs_\1:
  INCBIN "ending/picture_\1_attrs.bin"
IF _NARG == 1
picture_palettes_\1:
  INCBIN "ending/picture_\1.pal.bin"
ENDC
ENDM
SECTION "picture_blocks", ROMX[$5066], BANK[$3B]
  picture_blocks 0
  picture_blocks 1
  picture_blocks 2
  picture_blocks 3
  picture_blocks 5
  picture_blocks 6
  picture_blocks 7
  picture_blocks 11
  picture_blocks 12
  picture_blocks 13
  picture_blocks 14, no_palettes
  ASSERT @ == $7202  ; the last byte at 3B:7201

; The pictures' tilesets, packed, each at its place in banks $46-$4B.
MACRO picture_tiles
SECTION "picture_tiles_\1", ROMX[\3], BANK[\2]
picture_tiles_\1:
  INCBIN "ending/picture_\1.lz"
IF _NARG == 4
  ASSERT @ <= \4, "picture_tiles_\1 runs past \4"
ENDC
ENDM
  picture_tiles 14, $46, $6B99, $7183
  picture_tiles 0, $46, $7183, $777D
  picture_tiles 2, $46, $777D
  picture_tiles 5, $47, $4624
  picture_tiles 6, $47, $51CF
  picture_tiles 11, $47, $6FB5
  picture_tiles 12, $48, $7909, $8000
  picture_tiles 1, $49, $4C61, $529D
  picture_tiles 3, $49, $529D
  picture_tiles 13, $4A, $758C
  picture_tiles 7, $4B, $444C
