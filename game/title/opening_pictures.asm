; The pictures of the first game's opening scene in bank $39 (LZ tile blocks
; and tile-map blocks, made from data/title/opening) and their colours in
; bank $06.

; opening_block LABEL, ADDRESS, FILE, END: the block FILE at 39:ADDRESS,
; which must end by END.
MACRO opening_block
SECTION "\1", ROMX[\2], BANK[$39]
\1:
  INCBIN \3
  ASSERT @ <= \4, "\1 runs past \4"
ENDM

; screen_graphics: the bank's pictures, from $4001.
SECTION "prologue_picture_1_tiles", ROMX[$4001], BANK[$39]
screen_graphics:
prologue_picture_1_tiles:
  INCBIN "title/opening/picture_1.lz"
  ASSERT @ <= $4757, "prologue_picture_1_tiles runs past $4757"

  opening_block prologue_picture_1_sprites, $4757, "title/opening/picture_1_sprites.lz", $49B1
  opening_block prologue_picture_1_map, $49B1, "title/opening/picture_1_map.bin", $4B1B
  opening_block prologue_picture_1_attrs, $4B1B, "title/opening/picture_1_attr.bin", $4C85
  opening_block prologue_picture_2_tiles, $4C85, "title/opening/picture_2.lz", $544A
  opening_block prologue_picture_2_sprites, $544A, "title/opening/picture_2_sprites.lz", $5629
  opening_block prologue_picture_2_map, $5629, "title/opening/picture_2_map.bin", $5793
  opening_block prologue_picture_2_attrs, $5793, "title/opening/picture_2_attr.bin", $58FD
  opening_block prologue_picture_3_tiles, $58FD, "title/opening/picture_3.lz", $636E
  opening_block prologue_picture_3_map, $636E, "title/opening/picture_3_map.bin", $64D8
  opening_block prologue_picture_3_attrs, $64D8, "title/opening/picture_3_attr.bin", $6642
  opening_block prologue_picture_4_tiles_high, $6642, "title/opening/picture_4_high.lz", $6902
  opening_block prologue_picture_4_tiles_low, $6902, "title/opening/picture_4_low.lz", $6D61
  opening_block prologue_picture_4_sprites, $6D61, "title/opening/picture_4_sprites.lz", $6FFF
  opening_block prologue_picture_4_map, $6FFF, "title/opening/picture_4_map.bin", $71E1
  opening_block prologue_picture_4_attrs, $71E1, "title/opening/picture_4_attr.bin", $73C3

; The colour palettes of the four pictures, 8 bytes a palette.
SECTION "prologue_palettes", ROMX[$7938], BANK[$06]
prologue_palettes:
prologue_palettes_1_bg:         ; BG 0-7
  INCBIN "title/opening/palettes.bin", 0, 64
prologue_palettes_1_obj:        ; OBJ 1-2
  INCBIN "title/opening/palettes.bin", 64, 16
prologue_palettes_2_bg:         ; BG 0-6; 1-4 are also the flash colours
  INCBIN "title/opening/palettes.bin", 80, 56
prologue_palettes_2_obj:        ; OBJ 0-6
  INCBIN "title/opening/palettes.bin", 136, 56
prologue_palettes_3_bg:         ; BG 0-7
  INCBIN "title/opening/palettes.bin", 192, 64
prologue_palettes_4_bg:         ; BG 0-7
  INCBIN "title/opening/palettes.bin", 256, 64
prologue_palettes_4_obj:        ; OBJ 1
  INCBIN "title/opening/palettes.bin", 320, 8
  ASSERT @ == $7A80
