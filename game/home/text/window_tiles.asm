; Window tiles, packed: the set of tiles $4C-$7F that windows, frames and
; prompts draw with, the yes/no box's second label, and the set's first two
; tiles again for the box to put back. Converted from data/home/text/.
SECTION "window_tile_set", ROMX[$6ED8], BANK[$03]
window_tile_set:
  INCBIN "window_tiles.lz"
  ASSERT @ <= $7077, "the window tiles pass 03:7077"

SECTION "yes_no_label_tiles", ROMX[$4001], BANK[$09]
yes_no_label_tiles:
  INCBIN "no_label.lz"
  ASSERT @ <= $4022, "the yes/no label passes 09:4022"

SECTION "prompt_restore_tiles", ROMX[$4022], BANK[$09]
prompt_restore_tiles:
  INCBIN "window_font.lz"
  ASSERT @ <= $403D, "the window font tiles pass 09:403D"
