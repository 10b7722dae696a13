; The world map's effect sprites (bank $0A), one per game, run on the field
; animation step with effect_anim_record. The first game's plays once at a
; fixed place of each 2,048-pixel span when a script asks for it, its
; graphics loaded into the next free slots; the second game's plays short
; animations at random places around a fixed point while a script keeps it
; on, with graphics the script loads itself.

DEF WORLD_EFFECT_START EQU 1           ; effect_state: a start asked for
DEF WORLD_EFFECT_RUNNING EQU 2
DEF FIRST_WORLD_EFFECT_METASPRITE EQU $4B
DEF FIRST_WORLD_EFFECT_ANIMATION EQU 1
DEF FIRST_WORLD_EFFECT_X EQU $0418     ; within the span holding the scroll
DEF FIRST_WORLD_EFFECT_Y EQU $0328
DEF WORLD_SPAN_HIGH EQU $F8            ; high bits of the 2,048-pixel span
DEF WORLD_EFFECT_PALETTE_BYTES EQU 16  ; two OBJ palettes
DEF SECOND_WORLD_EFFECT_METASPRITE EQU $4C
DEF SECOND_WORLD_EFFECT_ANIMATION EQU 7 ; or 8
DEF SECOND_WORLD_EFFECT_TILE EQU $20
DEF SECOND_WORLD_EFFECT_PALETTE EQU 4

; func_0a_4847: the first game's effect.
SECTION "func_0a_4847", ROMX[$4847], BANK[$0A]
func_0a_4847:
  ld a, [effect_state]
  and a
  ret z
  cp WORLD_EFFECT_START
  jr nz, .step
  ld a, WORLD_EFFECT_RUNNING
  ld [effect_state], a
  call func_0a_49ad
  ld de, world_effect_tiles
  ld b, BANK(world_effect_tiles)
  call func_1095
  ld hl, sprite_tile_slot
  ld a, [hl]
  ld [special_sprite_slot], a
  inc [hl]
  ld b, FIRST_WORLD_EFFECT_ANIMATION
  call start_world_animation
  ld a, [cgb_flag]
  and a
  jr z, .step
  call func_0a_49c0
  ld de, world_effect_palettes
  ld b, BANK(world_effect_palettes)
  ld c, WORLD_EFFECT_PALETTE_BYTES
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
.step:
  call step_world_animation
  ld a, [effect_anim_record + ANIM_FRAME]
  ld c, a
  ld b, FIRST_WORLD_EFFECT_METASPRITE
  call set_slot_figure
  ldh a, [scroll_x + 1]
  and WORLD_SPAN_HIGH
  or HIGH(FIRST_WORLD_EFFECT_X)
  ld b, a
  ld c, LOW(FIRST_WORLD_EFFECT_X)
  ldh a, [scroll_y + 1]
  and WORLD_SPAN_HIGH
  or HIGH(FIRST_WORLD_EFFECT_Y)
  ld d, a
  ld e, LOW(FIRST_WORLD_EFFECT_Y)
  call place_effect_figure
  ld a, [effect_anim_record]
  and a
  ret nz
  ld [effect_state], a
  ret

; start_world_animation: effect_anim_record running animation B of table 0
; from step 0; its frame and timer stay.
start_world_animation:
  ld hl, effect_anim_record
  ld a, 1
  ld [hli], a
  xor a
  ld [hli], a
  ld a, b
  ld [hli], a
  xor a
  ld [hl], a
  ret

; step_world_animation: one animation step of effect_anim_record. Returns
; A = its running flag, Z when it has ended.
step_world_animation:
  ld hl, sprite_anim_state
  ld a, LOW(effect_anim_record)
  ld [hli], a
  ld [hl], HIGH(effect_anim_record)
  far_call func_05_4001
  ld a, [effect_anim_record]
  and a
  ret

; func_0a_48e4: the second game's effect, while world_effect_enable is set:
; a new animation (7 or 8) at a random place when none runs, drawn from the
; next frame on.
SECTION "func_0a_48e4", ROMX[$48E4], BANK[$0A]
func_0a_48e4:
  ld a, [world_effect_enable]
  and a
  ret z
  ld a, [effect_anim_record]
  and a
  jr nz, .step
  call func_0d61
.random_drawn:
  ld c, a
  and 1
  add SECOND_WORLD_EFFECT_ANIMATION
  ld b, a
  call start_world_animation
  ; the place: x index from bits 1-5, y index from bits 6-7
  ld a, c
  and $3E
  rrca
  ld [effect_state], a
  ld a, c
  rlca
  rlca
  and 3
  ld [effect_y_index], a
  ret
.step:
  call step_world_animation
  ret z
  ld a, [effect_anim_record + ANIM_FRAME]
  ld c, a
  ld b, SECOND_WORLD_EFFECT_METASPRITE
  ld de, SECOND_WORLD_EFFECT_TILE << 8 | SECOND_WORLD_EFFECT_PALETTE
  call set_effect_figure
  ld a, [effect_y_index]
  ld hl, world_effect_y_table
  call func_0eb4
  push hl
  ld a, [effect_state]
  ld hl, world_effect_x_table
  call func_0eb4
  ld b, h
  ld c, l
  pop de
  jp place_effect_figure

; The second game's places: x around $0D88 in steps of 4, y from $0388 up.
SECTION "world_effect_x_table", ROMX[$4965], BANK[$0A]
world_effect_x_table:
DEF world_x = 0
REPT 16
  dw $0D88 - 4 * world_x
DEF world_x += 1
ENDR
DEF world_x = 0
REPT 16
  dw $0D88 + 4 * world_x
DEF world_x += 1
ENDR
world_effect_y_table:
  dw $0388, $0384, $0380, $037C
  ASSERT @ == $49AD

; func_0a_49ad: HL = the VRAM address of the next free sprite tile slot.
SECTION "func_0a_49ad", ROMX[$49AD], BANK[$0A]
func_0a_49ad:
  ld a, [sprite_tile_slot]
  ld h, a
  ld l, 0
  srl h
  rr l
  ld a, h
  add HIGH($8000)
  ld h, a
  ret

; func_0a_49c0: HL = OBJ palette obj_palette_slot in obj_palettes.
SECTION "func_0a_49c0", ROMX[$49C0], BANK[$0A]
func_0a_49c0:
  ld a, [obj_palette_slot]
  add a
  add a
  add a
  add LOW(obj_palettes)
  ld l, a
  ld a, HIGH(obj_palettes)
  adc 0
  ld h, a
  ret
