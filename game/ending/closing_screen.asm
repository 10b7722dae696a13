; The ending's closing screen (bank $05): its tiles from $8800, the map of
; the whole visible screen over them, its attributes and BG palette 0.
; Converted from data/ending/.

SECTION "closing_screen_tiles", ROMX[$4286], BANK[$05]
closing_screen_tiles:
  INCBIN "ending/closing_screen.lz"
  ASSERT @ <= $4440, "the closing screen's tiles pass 05:4440"

SECTION "closing_screen_map", ROMX[$4440], BANK[$05]
closing_screen_map:
  INCBIN "ending/closing_screen_map.bin"
  ASSERT @ == $45AA

SECTION "closing_screen_attrs", ROMX[$45AA], BANK[$05]
closing_screen_attrs:
  INCBIN "ending/closing_screen_attrs.bin"
  ASSERT @ == $4714

SECTION "closing_screen_palette", ROMX[$4714], BANK[$05]
closing_screen_palette:
  dw $5920, $7FFF, $7EA0, $0044
