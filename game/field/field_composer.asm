; The field composer of bank $0D: its entry, its frame table and the
; composer proper without the clip path (which sits at func_0d_4223).

SECTION "func_0d_4001", ROMX[$4001], BANK[$0D]
func_0d_4001:
  ld de, field_frame_table
  call func_0d_40ab
  ret

; The frame list of each metasprite number.
SECTION "field_frame_table", ROMX[$400F], BANK[$0D]
field_frame_table:
  dw field_frames_01, field_frames_01, field_frames_01, field_frames_01, field_frames_00, field_frames_00, field_frames_00, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_01, field_frames_00, field_frames_00, field_frames_00, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_02, field_frames_03, field_frames_00, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_00, field_frames_04, field_frames_05, field_frames_00
  dw field_frames_00, field_frames_00, field_frames_00, field_frames_06, field_frames_06, field_frames_07, field_frames_07, field_frames_07
  dw field_frames_07, field_frames_00, field_frames_08, field_frames_00, field_frames_09, field_frames_10, field_frames_11, field_frames_00
  dw field_frames_00, field_frames_12, field_frames_13, field_frames_14, field_frames_15, field_frames_16

; func_0d_40ab: draws frame sprite_params+5 of metasprite sprite_params+4 of
; the table at DE into oam_buffer from oam_used on, relative to the scroll
; position; the clipped draws continue at func_0d_4223.
SECTION "func_0d_40ab", ROMX[$40AB], BANK[$0D]
func_0d_40ab:
  metasprite_composer_setup
  jp nz, func_0d_4223
  ldh a, [DRAW_FLAGS]
  bit DRAW_MIRROR_BIT, a
  jp nz, .mirrored
.plain:
  composer_loop BASE_X, 0, $A8, 0, 0
.mirrored:
  composer_loop BASE_MIRROR, 1, $A8, 0, 0
  ASSERT @ <= $4223

; Frame lists: 32 frames each. The walking figures have frames 0-7, a
; 16 x 16 figure round the anchor, tiles 0-3 in the first step and 4-7 in
; the second; the others are empty until their figures exist.
SECTION "field_frame_lists", ROMX[$453E], BANK[$0D]
field_frames_00:
  dw field_walk_0
  dw field_walk_1
  dw field_walk_0
  dw field_walk_1
  dw field_walk_0
  dw field_walk_1
  dw field_walk_0
  dw field_walk_1
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
field_frames_01:
  dw field_walk_0
  dw field_walk_1
  dw field_walk_0_lower_palette
  dw field_walk_1_lower_palette
  dw field_walk_0_lower_palette
  dw field_walk_1_lower_palette
  dw field_walk_0_lower_palette
  dw field_walk_1_lower_palette
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
  dw field_no_pieces
field_frames_02:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_03:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_04:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_05:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_06:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_07:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_08:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_09:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_10:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_11:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_12:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_13:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_14:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_15:
  REPT 32
  dw field_no_pieces
  ENDR
field_frames_16:
  REPT 32
  dw field_no_pieces
  ENDR
  ASSERT @ == $497E

SECTION "field_pieces", ROMX[$497E], BANK[$0D]
field_no_pieces:
  db FRAME_END
field_walk_0:
  db -8, -8, $00, $00
  db -8, 0, $01, $00
  db 0, -8, $02, $00
  db 0, 0, $03, $00
  db FRAME_END
field_walk_0_lower_palette:
  db -8, -8, $00, $00
  db -8, 0, $01, $00
  db 0, -8, $02, $11
  db 0, 0, $03, $11
  db FRAME_END
field_walk_1:
  db -8, -8, $04, $00
  db -8, 0, $05, $00
  db 0, -8, $06, $00
  db 0, 0, $07, $00
  db FRAME_END
field_walk_1_lower_palette:
  db -8, -8, $04, $00
  db -8, 0, $05, $00
  db 0, -8, $06, $11
  db 0, 0, $07, $11
  db FRAME_END
