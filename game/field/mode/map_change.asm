; The map change machine (bank $01): sets a new map up with the LCD on, one
; state per field frame while field_transition is nonzero, and fades the
; field in again. Each state ends with an input-free field frame so that the
; field's sprites are still composed. During the second game's opening it
; only runs the picture step.

DEF FADE_IN_AT_ONCE     EQU $FD   ; fade in, no frames between the steps

; func_01_41b5: the opening's picture step, or the state of field_transition
; (2-4; any other value is state 1).
SECTION "func_01_41b5", ROMX[$41B5], BANK[$01]
func_01_41b5:
  ld a, [field_flags]
  bit 0, a
  jr nz, .dispatch
  ld a, [field_started]
  and a
  jr nz, .dispatch
  call func_01_4fbc
  ret

.dispatch:
  ld a, [field_transition]
  cp a, 2
  jp z, map_change_state_2
  cp a, 3
  jp z, func_01_431d
  cp a, 4
  jp z, map_change_state_4
  jr map_change_state_1

; State 1: once no fade runs, the fallen-party and border checks (neither in
; the special sequence nor while field_hold2 is set), the screen blanked,
; then the Super Game Boy attributes and the map entry.
SECTION "map_change_state_1", ROMX[$41DC], BANK[$01]
map_change_state_1:
  ld a, [fade_state]
  and a
  ret nz
  ld a, [field_status]
  bit 5, a
  jr nz, .blank
  ld a, [field_hold2]
  and a
  jr nz, .blank
  call func_01_4e8a
  jr z, .standing
  call func_01_4c51
  jr .leave_the_field

.standing:
  call func_01_4b8b
  ld hl, sgb_border_id
  cp a, [hl]
  jr z, .blank
  ; a new border: the field mode init changes it with the LCD off
  call func_2503
  ld a, 2
  ld [current_music], a
  xor a
  ld [music_keep], a
.leave_the_field:
  ld hl, state_exit
  inc [hl]
  ret

.blank:
  ld a, [field_status]
  bit 5, a
  jr z, .lights_off
  ld hl, fade_mode
  set 7, [hl]
  ld a, $FF
  ldh [REG_BGP], a
  ld e, TILE_SOLID_INK
  jr .fill

.lights_off:
  xor a
  ldh [REG_BGP], a
  ldh [REG_OBP0], a
  ldh [REG_OBP1], a
  ld e, TILE_BLANK
.fill:
  ld hl, $9800
  ld bc, $0400
.fill_byte:
  ld a, e
  call func_15c1
  dec bc
  ld a, b
  or a, c
  jr nz, .fill_byte
  jr func_01_424a

; func_01_424a: state 1 from its Super Game Boy attributes on.
SECTION "func_01_424a", ROMX[$424A], BANK[$01]
func_01_424a:
  far_call func_06_54dc
  call func_01_4161
  call func_0c35
  call func_01_43d2
  xor a
  ld hl, bg_palettes_dirty
  ld [hli], a
  ld [hl], a
  ld hl, pending_script_group
  ld [hli], a
  ld [hl], a
  ld a, 2
  ld [field_transition], a
  ret

; place_view_and_draw_map: the scroll at the camera, the player at screen
; pixel (88, 72), his cell, the map drawn and the tileset loaded. Shared
; with the field mode init's normal path.
place_view_and_draw_map:
  ld hl, camera_x
  ld a, [hli]
  ldh [scroll_x], a
  ld a, [hli]
  ldh [scroll_x + 1], a
  ld a, [hli]
  ldh [scroll_y], a
  ld a, [hl]
  ldh [scroll_y + 1], a
  ldh a, [scroll_x]
  add a, $58
  ldh [player_x], a
  ld [player_pos_copy], a
  ldh a, [scroll_x + 1]
  adc a, 0
  ldh [player_x + 1], a
  ld [player_pos_copy + 1], a
  ldh a, [scroll_y]
  add a, $48
  ldh [player_y], a
  ld [player_pos_copy + 2], a
  ldh a, [scroll_y + 1]
  adc a, 0
  ldh [player_y + 1], a
  ld [player_pos_copy + 3], a
  ldh a, [scroll_x]
  ldh [REG_SCX], a
  ldh a, [scroll_y]
  ldh [REG_SCY], a
  call func_01_61df
  call func_2fd1
  jp func_01_4c11

; State 2: the world map's colours, the view and the map, effect_map.
SECTION "map_change_state_2", ROMX[$42B0], BANK[$01]
map_change_state_2:
  call func_01_49d5
  call place_view_and_draw_map
  ld a, [map_group]
  ld [effect_map], a
  ld a, [map_number]
  ld [effect_map + 1], a
  call func_01_43d2
  xor a
  ld hl, bg_palettes_dirty
  ld [hli], a
  ld [hl], a
  ld a, 3
  ld [field_transition], a
  ret

; load_zone_objects_and_sprites: the zone's objects and covers, then the
; field's sprite graphics in their fixed order. Shared with the field mode
; init's normal path.
load_zone_objects_and_sprites:
  far_call func_04_56a5
  far_call func_04_57a5
  call func_01_4a47
  far_call func_02_4001
  call func_01_49f2
  far_call func_02_47ca
  call func_01_522a
  jp func_01_4a69

; func_01_431d: state 3, the zone always searched, the sprite slots handed
; out anew.
SECTION "func_01_431d", ROMX[$431D], BANK[$01]
func_01_431d:
  xor a
  ld hl, sprite_tile_slot
  ASSERT obj_palette_slot == sprite_tile_slot + 1
  ASSERT map_sprite_slots == sprite_tile_slot + 2
  ld b, 10
.clear_slots:
  ld [hli], a
  dec b
  jr nz, .clear_slots
  far_call func_04_5527
  xor a
  ld [field_entry_flag], a
  call load_zone_objects_and_sprites
  call func_01_43d2
  xor a
  ld hl, bg_palettes_dirty
  ld [hli], a
  ld [hl], a
  ld a, 4
  ld [field_transition], a
  ret

; State 4: the machine done; unless field_hold2 holds the screen, the scroll
; saved and, except in the special sequence, which shows the screen itself,
; the standard shades and a fade in.
SECTION "map_change_state_4", ROMX[$436B], BANK[$01]
map_change_state_4:
  call func_01_43d2
  xor a
  ld [field_transition], a
  ld a, [field_hold2]
  and a
  ret nz
  ldh a, [scroll_x]
  ldh [scroll_saved], a
  ldh a, [scroll_x + 1]
  ldh [scroll_saved + 1], a
  ldh a, [scroll_y]
  ldh [scroll_saved + 2], a
  ldh a, [scroll_y + 1]
  ldh [scroll_saved + 3], a
  ld a, [field_status]
  bit 5, a
  jr z, .fade_in
  xor a
  ld [field_effect_1], a
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ld hl, fade_mode
  res 7, [hl]
  ret

.fade_in:
  call func_0ed1
  call func_114f
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld [obj_palettes_dirty], a
  ld a, FADE_IN_AT_ONCE
  jp func_118b

; func_01_43d2: one normal field frame that sees no button of pad 1: its
; held, pressed and repeat bytes and its auto-repeat timer cleared, pad 2's
; held bytes kept.
SECTION "func_01_43d2", ROMX[$43D2], BANK[$01]
func_01_43d2:
  xor a
  ld hl, joy_held
  ld [hli], a
  ld [hli], a
  ASSERT joy_pressed == joy_held + 4
  inc hl
  inc hl
  ld [hli], a
  ld [hli], a
  ASSERT joy_repeat_state == joy_pressed + 2
  ld [hli], a
  ld [hli], a
  call func_01_53f0
  ret
  ASSERT @ == $43E2
