; The drawing pass: every sprite object in view into oam_buffer, in list
; order. Ordinary objects are 16 x 16 figures of the 2 x 2 composer, frame
; 2 x facing + the walking phase (bit 4 of field_anim_counter); the animated
; kinds $0A and $0B go to the general composer (their phase in bit 5).

DEF FIELD_STATUS_NO_OBJECTS EQU %00100110  ; command menu, zone change, bit 5
DEF OBJECT_NOT_DRAWN_BITS EQU (1 << OBJECT_DISABLED_BIT) | (1 << OBJECT_ZONE_HIDDEN_BIT) | (1 << OBJECT_BACKGROUND_BIT)
DEF ANIMATED_KIND EQU $0A  ; $0A and $0B
DEF ANIMATED_OFFSET EQU 8  ; drawn 8 pixels right and up

; func_02_4dac: the pass; nothing while field_status has the command menu,
; the zone change or bit 5. A full buffer drops the late objects.
SECTION "func_02_4dac", ROMX[$4DAC], BANK[$02]
func_02_4dac:
  ld a, [field_status]
  and FIELD_STATUS_NO_OBJECTS
  ret nz
  ld hl, object_list
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  ret z
  push hl
  call draw_object
  pop hl
  next_object_record .record
  ret

; The record at HL, its kind in A. The metasprite number is set before the
; view test.
draw_object:
  ld b, a
  and OBJECT_NOT_DRAWN_BITS
  ret nz
  inc hl
  ld a, [hli]
  ldh [sprite_set], a
  ld c, a
  ld de, OBJECT_FLAGS - OBJECT_BLOCK_X
  add hl, de
  bit OBJECT_OUTSIDE_BIT, [hl]
  ret nz
  inc hl
  ld a, b
  and LOW(~1)
  cp ANIMATED_KIND
  jr z, .animated
  ld a, [field_anim_counter]
  swap a
  call walking_frame
  call object_draw_params
  far_call func_0d_4008
  ret
.animated:
  ld a, c
  cp $36
  jr z, .first_frame
  cp $42
  jr z, .in_place
  cp $46
  jr z, .in_place
  cp $35
  jr z, .animation_frame
  cp $44
  jr z, .animation_frame
  cp $45
  jr z, .animation_frame
  ld a, [field_anim_counter]
  swap a
  rrca
  call walking_frame
  jr .offset
.first_frame:
  xor a
  ldh [sprite_frame], a
  jr .offset
.in_place:
  call animation_frame
  call object_draw_params
  jr .draw
.animation_frame:
  call animation_frame
.offset:
  call object_draw_params
  ld hl, sprite_anchor_x
  ld a, [hl]
  add ANIMATED_OFFSET
  ld [hli], a
  jr nc, .x_done
  inc [hl]
.x_done:
  inc hl
  ld a, [hl]
  sub ANIMATED_OFFSET
  ld [hli], a
  jr nc, .draw
  dec [hl]
.draw:
  far_call func_0d_4001
  ret

; The frame 2 x facing + bit 0 of A from the facing at HL.
walking_frame:
  and 1
  ld e, a
  ld a, [hl]
  add a
  add e
  ldh [sprite_frame], a
  ret

; The frame = the animation frame of the record whose facing is at HL.
animation_frame:
  push hl
  ld de, OBJECT_ANIM_FRAME - OBJECT_FACING
  add hl, de
  ld a, [hl]
  ldh [sprite_frame], a
  pop hl
  ret

; The tile base, flags (the palette) and position of the record whose
; facing is at HL into sprite_params.
object_draw_params:
  ld de, OBJECT_FIRST_TILE - OBJECT_FACING
  add hl, de
  ld a, [hli]
  ldh [sprite_tile_base], a
  ld a, [hli]
  ldh [sprite_flags], a
  ld c, LOW(sprite_anchor_x)
REPT 4
  ld a, [hli]
  ldh [c], a
  inc c
ENDR
  ret
  ASSERT @ <= $4EA0
