; The per-map extras' graphics, converted from data/field at build time: the
; effect figures of map groups $0F and $13/$28/$30 with their colour OBJ
; palettes, and map group 7's changed tiles and BG palettes.

SECTION "rising_figure_tiles", ROMX[$5F0E], BANK[$4F]
rising_figure_tiles:
  INCBIN "field/rising_figure.lz"
  ASSERT @ <= $5FCB, "the rising figure's tiles pass 4F:5FCB"
SECTION "rising_figure_palette", ROMX[$5FCB], BANK[$4F]
rising_figure_palette:
  INCBIN "field/rising_figure.pal.bin"
  ASSERT @ == $5FD3
SECTION "flame_figure_tiles", ROMX[$5FD3], BANK[$4F]
flame_figure_tiles:
  INCBIN "field/flame_figure.lz"
  ASSERT @ <= $602E, "the flame figure's tiles pass 4F:602D"

; The flame figure's palette is also the objects' palette number 6.
SECTION "flame_figure_palette", ROMX[$4049], BANK[$1B]
flame_figure_palette:
  INCBIN "field/flame_figure.pal.bin"
  ASSERT @ == $4051

SECTION "group_7_tiles", ROMX[$5011], BANK[$4B]
group_7_tiles:
  INCBIN "field/group_7.lz"
  ASSERT @ <= $5034, "map group 7's tiles pass 4B:5034"
SECTION "group_7_palettes", ROMX[$5034], BANK[$4B]
group_7_palettes:
  INCBIN "field/group_7.pal.bin", 0, 3 * 8
  ASSERT @ == $504C
group_7_palette_6:
  INCBIN "field/group_7.pal.bin", 3 * 8, 8
  ASSERT @ == $5054
