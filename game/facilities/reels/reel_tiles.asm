; The reel game's pictures: the five symbols (tile data, 16 bytes each, in
; symbol order) and the reel window, whose middle row shows the reel tiles
; $F8-$FA between the frame's edges.

SECTION "reel_symbol_tiles", ROMX[$6520], BANK[$1E]
reel_symbol_tiles:
  INCBIN "facilities/reel_symbols.2bpp"
  ASSERT @ == reel_symbol_tiles + 5 * 16

SECTION "reel_frame_block", ROMX[$6F9E], BANK[$1E]
reel_frame_block:
  db 5, 3
  db $64, $6A, $6A, $6A, $65
  db $68, $F8, $F9, $FA, $69
  db $66, $6B, $6B, $6B, $67
  ASSERT @ == $6FAF
