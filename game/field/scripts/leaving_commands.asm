; The commands that fade the field and hand it over to a change of place:
; the fades $4C and $4D, the leaves of the top state $4A, $50 and $53, the map
; changes $57 and $58, the destinations $49 and $4E and the screen wave $52.

DEF LEAVE_FADE_OUT       EQU 4    ; the fade-out before the top state is left
DEF MAP_CHANGE_FADE_OUT  EQU 3    ; the fade-out before a map change

; $49 warp_to_return_point: the destination becomes the return point.
SECTION "func_10_5aa5", ROMX[$5AA5], BANK[$10]
func_10_5aa5:
  far_call func_78_4a65
; The step and encounter counters start again; the next word.
restart_map_counters:
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  ld [encounter_counter], a
  jp func_10_49c1
  ASSERT @ <= $5AB8

; $4A leave_state_with_fade: the exit request, then the fade-out; the script
; ends.
SECTION "func_10_5ab8", ROMX[$5AB8], BANK[$10]
func_10_5ab8:
  ld hl, state_exit
  inc [hl]
  ld a, LEAVE_FADE_OUT
  call func_118b
  xor a
  ld [script_flags], a
  ret
  ASSERT @ == $5AC6

; $4C start_fade code: the script goes on once the fade has ended.
SECTION "func_10_5aea", ROMX[$5AEA], BANK[$10]
func_10_5aea:
  call fetch_next_operand
  ld a, c
  call func_118b
  ret
  ASSERT @ <= $5B02

; $4D reset_palettes_and_fade_in speed: the field's palettes as the set-up
; leaves them, then a fade in of the operand's complement.
SECTION "func_10_5b02", ROMX[$5B02], BANK[$10]
func_10_5b02:
  ld a, [sgb_flag]
  and a
  jr z, .shades
  far_call func_06_54dc
.shades:
  ld hl, dmg_palettes
  call .three
  call .three
  call func_114f
  call fetch_next_operand
  ld a, c
  cpl
  call func_118b
  ret
.three:
  ld a, FIELD_BGP
  ld [hl+], a
  ld a, FIELD_OBP0
  ld [hl+], a
  ld a, FIELD_OBP1
  ld [hl+], a
  ret
  ASSERT @ <= $5B89

; $4E exit_special_area: the destination becomes the way out of the area.
SECTION "func_10_5b89", ROMX[$5B89], BANK[$10]
func_10_5b89:
  far_call func_78_4b3d
  jp restart_map_counters
  ASSERT @ <= $5B9C

; $50 reenter_field_at_arrival: as $4A, and the set-up places the player at
; the arrival point and builds the objects again.
SECTION "func_10_5bc4", ROMX[$5BC4], BANK[$10]
func_10_5bc4:
  call func_10_5ab8
  ld hl, field_flags
  res POSITION_VALID_BIT, [hl]
  res OBJECTS_BUILT_BIT, [hl]
  ret
  ASSERT @ <= $5BD9

; $52 start_screen_wave: the field control's wave; the script ends.
SECTION "func_10_5bed", ROMX[$5BED], BANK[$10]
func_10_5bed:
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  res POSITION_VALID_BIT, [hl]
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  ld [menu_state], a
  ld [menu_substate], a
  ld a, SFX_WAVE
  call func_1630
  ld hl, field_status
  set FIELD_STATUS_WAVE_BIT, [hl]
  xor a
  ld [script_flags], a
  ld [script_flags2], a
  ret
  ASSERT @ <= $5C14

; $53 reenter_field_rebuild_objects: as $4A, and the objects are built again.
SECTION "func_10_5c14", ROMX[$5C14], BANK[$10]
func_10_5c14:
  call func_10_5ab8
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  ret
  ASSERT @ <= $5C27

; $57 change_map_with_fade: the field's map change after a fade-out; the
; script goes on in the new map.
SECTION "func_10_5ce3", ROMX[$5CE3], BANK[$10]
func_10_5ce3:
  ld hl, field_transition
  inc [hl]
  ld a, MAP_CHANGE_FADE_OUT
  call func_118b
  ret
  ASSERT @ == $5CED

; $58 change_map_with_fade_and_end: as $57; the script ends, and the new map
; places the player at the arrival point and builds its objects.
SECTION "func_10_5ced", ROMX[$5CED], BANK[$10]
func_10_5ced:
  call func_10_5ce3
  xor a
  ld [script_flags], a
  ld hl, field_flags
  res POSITION_VALID_BIT, [hl]
  res OBJECTS_BUILT_BIT, [hl]
  ret
  ASSERT @ <= $5D02
