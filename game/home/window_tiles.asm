; Window tiles, packed: the set of tiles $4C-$7F that windows, frames and
; prompts draw with, the yes/no box's second label, and the set's first two
; tiles again for the box to put back. Converted from data/text/.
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

; The standard two-line message window as a tile-map block, 20 x 5: the
; frame, the message canvas's tiles $28-$39 and $3A-$4B on its second and
; fourth rows and blank tiles between them.
SECTION "message_window_block", ROMX[$417C], BANK[$03]
message_window_block:
  db 20, 5
  db $64
  REPT 18
    db $6A
  ENDR
  db $65
  db $68
  db $28, $29, $2A, $2B, $2C, $2D, $2E, $2F, $30, $31, $32, $33, $34, $35, $36, $37, $38, $39
  db $69
  db $68
  REPT 18
    db $7E
  ENDR
  db $69
  db $68
  db $3A, $3B, $3C, $3D, $3E, $3F, $40, $41, $42, $43, $44, $45, $46, $47, $48, $49, $4A, $4B
  db $69
  db $66
  REPT 18
    db $6B
  ENDR
  db $67
  ASSERT @ == $41E2
