; The field composer of bank $0D: the general composer (relative to the
; scroll position, any pieces, mirroring, the clip path with both bands and
; the background tile test), the 2 x 2 composer of the field's 16 x 16
; figures (relative to oam_origin) and the frame table they share.

SECTION "func_0d_4001", ROMX[$4001], BANK[$0D]
func_0d_4001:
  ld de, field_frame_table
  call func_0d_40ab
  ret

SECTION "func_0d_4008", ROMX[$4008], BANK[$0D]
func_0d_4008:
  ld de, field_frame_table
  call func_0d_4388
  ret

; func_0d_40ab: draws frame sprite_params+5 of metasprite sprite_params+4 of
; the table at DE into oam_buffer from oam_used on, relative to the scroll
; position; the clipped draws continue at func_0d_4223.
SECTION "func_0d_40ab", ROMX[$40AB], BANK[$0D]
func_0d_40ab:
  metasprite_composer_setup
  jp nz, func_0d_4223
  ldh a, [sprite_flags]
  bit SPRITE_MIRROR_BIT, a
  jp nz, .mirrored
.plain:
  composer_loop sprite_base_x, 0, $A8, 0, 0
.mirrored:
  composer_loop sprite_base_mirror, 1, $A8, 0, 0
  ASSERT @ <= $4223

; func_0d_4223: the general composer's clip path: the band of clip mode 1 or
; 2 and the background tile test for every piece.
SECTION "func_0d_4223", ROMX[$4223], BANK[$0D]
func_0d_4223:
  ldh a, [sprite_flags]
  bit SPRITE_MIRROR_BIT, a
  jp nz, .mirrored
  composer_loop sprite_base_x, 0, $A8, 2, func_0d_434b
.mirrored:
  composer_loop sprite_base_mirror, 1, $A8, 2, func_0d_434b
  ASSERT @ <= $4344

; func_0d_4344: carry at once while clipping is off, else the tile test.
SECTION "func_0d_4344", ROMX[$4344], BANK[$0D]
func_0d_4344:
  ldh a, [sprite_clip_mode]
  and a
  jr nz, func_0d_434b
  scf
  ret
  ASSERT @ == $434B

; func_0d_434b: carry when the BG map tile under the entry at DE (its X
; byte), XOR $80, is below sprite_clip_tile: tiles $80-$FF count before
; $00-$7F.
SECTION "func_0d_434b", ROMX[$434B], BANK[$0D]
func_0d_434b:
  background_tile_test $80
  ASSERT @ <= $4388

; One piece of the 2 x 2 composer: \1 and \2 are 1 when the piece's y and x
; take its offset byte (read as the byte - 256), 0 when they skip it.
MACRO two_by_two_piece
IF \1
  ld a, [hli]
  ld c, a
  ldh a, [sprite_base_y]
  add c
  ld c, a
  ldh a, [sprite_base_y + 1]
  adc $FF
ELSE
  inc hl
  ldh a, [sprite_base_y]
  ld c, a
  ldh a, [sprite_base_y + 1]
  and a
ENDC
  jr nz, .skip\@
  ld a, c
  cp $A8
  jr nc, .skip\@
  ld [de], a
  inc e
IF \2
  ld a, [hli]
  ld c, a
  ldh a, [sprite_base_x]
  add c
  ld c, a
  ldh a, [sprite_base_x + 1]
  adc $FF
ELSE
  inc hl
  ldh a, [sprite_base_x]
  ld c, a
  ldh a, [sprite_base_x + 1]
  and a
ENDC
  jr nz, .reject\@
  ld a, c
  cp $B8
  jr nc, .reject\@
  ld [de], a
  call func_0d_4344
  jr nc, .reject\@
  inc e
  composer_tile_and_attributes
  jr .done\@
.skip\@:
  inc hl
  inc hl
  inc hl
  jr .done\@
.reject\@:
  inc hl
  inc hl
  dec e
  xor a
  ld [de], a
.done\@:
ENDM

; func_0d_4388: the 2 x 2 composer: the first four pieces of frame
; sprite_params+5 of metasprite sprite_params+4 of the table at DE, placed
; by the fixed layout of a 16 x 16 figure relative to oam_origin, with the
; tile test unless clipping is off; no band and no mirrored placement.
SECTION "func_0d_4388", ROMX[$4388], BANK[$0D]
func_0d_4388:
  ldh a, [oam_used]
  cp OAM_ENTRIES - 1
  ret nc
  ; Y base = anchor Y - origin Y
  ld a, [oam_origin + 2]
  ld c, a
  ldh a, [sprite_anchor_y]
  sub c
  ldh [sprite_base_y], a
  ld a, [oam_origin + 3]
  ld c, a
  ldh a, [sprite_anchor_y + 1]
  sbc c
  ldh [sprite_base_y + 1], a
  ; X base = anchor X - origin X, and the unused mirror base X - 8
  ld a, [oam_origin]
  ld c, a
  ldh a, [sprite_anchor_x]
  sub c
  ldh [sprite_base_x], a
  ld l, a
  ld a, [oam_origin + 1]
  ld c, a
  ldh a, [sprite_anchor_x + 1]
  sbc c
  ldh [sprite_base_x + 1], a
  ld h, a
  ld a, l
  sub 8
  ldh [sprite_base_mirror], a
  ld a, h
  sbc 0
  ldh [sprite_base_mirror + 1], a
  composer_frame_and_destination
  two_by_two_piece 1, 1
  two_by_two_piece 1, 0
  two_by_two_piece 0, 1
  two_by_two_piece 0, 0
  ret
  ASSERT @ <= $453E

; The frame table, its frame lists and pieces (data/sprites/metasprites_0d.txt).
INCLUDE "sprites/metasprites_0d.asm"
