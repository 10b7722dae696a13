; The text font: two sets of 224 glyphs, one per character code $00-$DF,
; converted from data/home/text/font.txt; the second set has another ink.
SECTION "font_first_set", ROMX[$4010], BANK[FONT_BANK]
font_first_set:
  INCBIN "font_first_set.bin"
  ASSERT @ == $4010 + 224 * 16

SECTION "font_second_set", ROMX[$5000], BANK[FONT_BANK]
font_second_set:
  INCBIN "font_second_set.bin"
  ASSERT @ == $5000 + 224 * 16
