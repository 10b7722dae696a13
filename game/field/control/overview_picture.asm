; The field sequence's overview picture in bank $4F, made from
; data/field/control/overview: its packed tiles, its 20 x 18 map and attribute
; blocks, its four BG palettes, the marker's packed tiles and its OBJ
; palette, each part right after the one before.

SECTION "overview_tiles", ROMX[$4001], BANK[$4F]
overview_tiles:
  INCBIN "field/overview/overview.lz"
  ASSERT @ <= $4941, "the overview's tiles pass $4941"
SECTION "overview_map", ROMX[$4941], BANK[$4F]
overview_map:
  INCBIN "field/overview/overview_map.bin"
  ASSERT @ == $4AAB
overview_attributes:
  INCBIN "field/overview/overview_attr.bin"
  ASSERT @ == $4C15
overview_palettes:
  INCBIN "field/overview/overview.pal.bin"
  ASSERT @ == $4C35
overview_marker_tiles:
  INCBIN "field/overview/marker.lz"
  ASSERT @ <= $4C9B, "the marker's tiles pass $4C9B"
SECTION "overview_marker_palette", ROMX[$4C9B], BANK[$4F]
overview_marker_palette:
  INCBIN "field/overview/marker.pal.bin"
  ASSERT @ == $4CA3
