; The field's effect sprites (bank $0A), last of the field frame's services,
; also while the command menu is open: per map group a routine that draws
; figures through the field metasprite composer after the objects. Group $0F
; has a rising figure that ends in a change of map, groups $13, $28 and $30
; small figures showing the three-step phase, the world map one effect per
; game.

DEF RISING_FIGURE_METASPRITE EQU $49  ; frame 0: a 4 x 4 figure around its place
DEF FLAME_FIGURE_METASPRITE EQU $4A   ; frames 0-2: two tiles above the place
DEF RISING_FIGURE_MAP EQU 2
DEF RISING_FIGURE_X EQU $0090
DEF RISING_FIGURE_Y EQU $0060
DEF RISING_FIGURE_SOUND_STEPS EQU $07  ; a sound every 8th count
DEF CAMERA_STEP EQU 16                 ; the next map's view a cell further right
DEF FLAME_FIGURE_MAP_13 EQU 0
DEF FLAME_FIGURE_MAP_30 EQU 6
DEF POSITIONS_END EQU $FF              ; a word $FFFF ends a list, or has none

; func_0a_42f1: the routine of effect_map's group, unless a map change is
; past its first stage.
SECTION "func_0a_42f1", ROMX[$42F1], BANK[$0A]
func_0a_42f1:
  ld a, [field_transition]
  cp 2
  ret nc
  ld a, [effect_map]
  rst $00
SECTION "map_effect_table_2", ROMX[$42FB], BANK[$0A]
map_effect_table_2:
  dw func_0a_4367, func_0a_4371, func_0a_4371, func_0a_4371  ; $00-$03
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $04-$07
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $08-$0B
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4372  ; $0C-$0F
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_440f  ; $10-$13
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $14-$17
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $18-$1B
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $1C-$1F
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $20-$23
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $24-$27
  dw func_0a_4459, func_0a_4371, func_0a_4371, func_0a_4371  ; $28-$2B
  dw func_0a_4371, func_0a_4371, func_0a_4371, func_0a_4371  ; $2C-$2F
  dw func_0a_44eb, func_0a_4371, func_0a_4371, func_0a_4371  ; $30-$33
  dw func_0a_4371, func_0a_4371                              ; $34-$35
  ASSERT @ == $4367

; func_0a_4367: the world map's effect of the game running.
SECTION "func_0a_4367", ROMX[$4367], BANK[$0A]
func_0a_4367:
  ld a, [game_select]
  and a
  jp z, func_0a_4847
  jp func_0a_48e4

; func_0a_4371: the groups without effect sprites.
SECTION "func_0a_4371", ROMX[$4371], BANK[$0A]
func_0a_4371:
  ret

; func_0a_4372: map 2's figure, drawn at rest; while effect_state counts it
; bobs and rises (a sound every 8th count) and at the wrap to 0 the change to
; the next map starts, a cell further right, arriving at the point numbered
; like the map left.
SECTION "func_0a_4372", ROMX[$4372], BANK[$0A]
func_0a_4372:
  ld a, [effect_map + 1]
  cp RISING_FIGURE_MAP
  ret nz
  ld de, RISING_FIGURE_Y
  ld a, [effect_state]
  and a
  jr z, .draw
  ld b, a
  and RISING_FIGURE_SOUND_STEPS
  jr nz, .quiet
  ld a, SFX_HURT
  call func_1630
.quiet:
  ; y = rest - s / 16, a pixel higher while bit 2 of s is clear
  ld a, b
  swap a
  and $0F
  ld c, a
  ld a, LOW(RISING_FIGURE_Y)
  sub c
  bit 2, b
  jr nz, .bob_down
  dec a
.bob_down:
  ld e, a
  ld a, b
  inc a
  ld [effect_state], a
  jr nz, .draw
  push de
  ld a, [map_number]
  ld [map_arrival], a
  ld [return_map + 2], a
  inc a
  ld [map_number], a
  ld [return_map + 1], a
  ld hl, field_transition
  inc [hl]
  ld a, FADE_OUT_CODE
  call func_118b
  ld hl, camera_x
  ld a, [hl]
  add CAMERA_STEP
  ld [hli], a
  ld a, [hl]
  adc 0
  ld [hl], a
  pop de
.draw:
  push de
  ld b, RISING_FIGURE_METASPRITE
  ld c, 0
  call set_slot_figure
  pop de
  ld bc, RISING_FIGURE_X
  jp place_effect_figure

; set_slot_figure: B = metasprite, C = frame, the map's effect graphics:
; first tile special_sprite_slot x 8, attribute base obj_palette_slot.
set_slot_figure:
  ld a, [special_sprite_slot]
  add a
  add a
  add a
  ld d, a
  ld a, [obj_palette_slot]
  ld e, a
; set_effect_figure: metasprite B, frame C, first tile D, attribute base E
; into sprite_params.
set_effect_figure:
  ld hl, sprite_params + 4
  ld a, b
  ld [hli], a
  ld a, c
  ld [hli], a
  ld a, d
  ld [hli], a
  ld [hl], e
  ret

; place_effect_figure: the figure of sprite_params drawn at map x BC, y DE.
place_effect_figure:
  ld hl, sprite_params
  ld a, c
  ld [hli], a
  ld a, b
  ld [hli], a
  ld a, e
  ld [hli], a
  ld [hl], d
draw_effect_figure:
  far_call func_0d_4001
  ret

; flame_phase_step: every 32nd frame of tile_anim_timer the phase advances;
; returns with the flame figure of the phase in sprite_params.
flame_phase_step:
  ld a, [tile_anim_timer]
  and TILE_ANIM_GRID
  call z, advance_phase
  ld a, [tile_anim_vars]
  ld c, a
  ld b, FLAME_FIGURE_METASPRITE
  jp set_slot_figure

; func_0a_440f: group $13, map 0: one figure.
SECTION "func_0a_440f", ROMX[$440F], BANK[$0A]
func_0a_440f:
  ld a, [effect_map + 1]
  cp FLAME_FIGURE_MAP_13
  ret nz
  call flame_phase_step
  ld bc, $016C
  ld de, $0180
  jp place_effect_figure

; func_0a_4459: group $28: the phase steps on every map; the figures of the
; map's list, all with the same frame.
SECTION "func_0a_4459", ROMX[$4459], BANK[$0A]
func_0a_4459:
  call flame_phase_step
  ld a, [effect_map + 1]
  ld hl, effect_sprite_positions
  call func_0eb4
  ld a, h
  and l
  inc a
  ret z
.figure:
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  and c
  inc a
  ret z
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  push hl
  call place_effect_figure
  pop hl
  jr .figure

; The figures of group $28 per map: a list of x, y words ended by $FFFF, or
; $FFFF for none.
SECTION "effect_sprite_positions", ROMX[$44AF], BANK[$0A]
effect_sprite_positions:
  dw $FFFF, flame_figures_map_1, flame_figures_map_2, $FFFF
  dw $FFFF, $FFFF, $FFFF, flame_figures_map_7
  dw $FFFF
flame_figures_map_1:
  dw $01BC, $00C8
  dw $FFFF
flame_figures_map_2:
  dw $013C, $0208, $013C, $0238, $016C, $0208, $016C, $0238
  dw $FFFF
flame_figures_map_7:
  dw $00AC, $0078, $00AC, $0128, $015C, $0078, $015C, $0128
  dw $FFFF
  ASSERT @ == $44EB

; func_0a_44eb: group $30, map 6: two figures, the second further right.
SECTION "func_0a_44eb", ROMX[$44EB], BANK[$0A]
func_0a_44eb:
  ld a, [effect_map + 1]
  cp FLAME_FIGURE_MAP_30
  ret nz
  call flame_phase_step
  ld bc, $00CC
  ld de, $00B9
  call place_effect_figure
  ld hl, sprite_params
  ld a, LOW($010C)
  ld [hli], a
  ld [hl], HIGH($010C)
  jp draw_effect_figure
