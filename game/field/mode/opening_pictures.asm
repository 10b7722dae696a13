; The second game's opening pictures in bank $4B, made from
; data/field/mode/opening: per picture its packed tiles, its 20 x 18 map and
; attribute blocks and its eight BG palettes, one after the other; then the
; text window's frame and its attributes.

; opening_picture N, TILES, MAP, ATTRS, PALETTES, NEXT: picture N's parts at
; their addresses, the next part right after each.
MACRO opening_picture
SECTION "opening_picture_\1_tiles", ROMX[\2], BANK[$4B]
opening_picture_\1_tiles:
  INCBIN "field/opening/picture_\1.lz"
  ASSERT @ <= \3, "picture \1's tiles pass \3"
SECTION "opening_picture_\1_map", ROMX[\3], BANK[$4B]
opening_picture_\1_map:
  INCBIN "field/opening/picture_\1_map.bin"
  ASSERT @ == \4
opening_picture_\1_attrs:
  INCBIN "field/opening/picture_\1_attr.bin"
  ASSERT @ == \5
opening_picture_\1_palettes:
  INCBIN "field/opening/picture_\1.pal.bin"
  ASSERT @ == \6
ENDM

  opening_picture 0, $5054, $54D3, $563D, $57A7, $57E7
  opening_picture 1, $57E7, $5F3B, $60A5, $620F, $624F
  opening_picture 2, $624F, $6820, $698A, $6AF4, $6B34

SECTION "picture_window_frame", ROMX[$6B34], BANK[$4B]
picture_window_frame:
  INCBIN "field/opening/window_frame_map.bin"
  ASSERT @ == $6B9A
picture_window_frame_attrs:
  INCBIN "field/opening/window_frame_attr.bin"
  ASSERT @ == $6C00
