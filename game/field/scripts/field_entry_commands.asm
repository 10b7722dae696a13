; The commands that test how the field was entered and the world's state,
; and the byte decrement: $54, $55, $5B and $5F. None pauses the script.

DEF LOADED_RECORD_FLAG   EQU $065
DEF LOADED_AFTER_FLAG    EQU $066  ; set on a load from a record while $065 is set
DEF FIELD_RESUMED_BIT    EQU 7

; $54 jump_if_restarted_after_defeat target: once after the party was put
; back at its return point, with the followers on the player.
SECTION "func_10_5c27", ROMX[$5C27], BANK[$10]
func_10_5c27:
  call advance_script_pc
  ld a, [map_special_flag]
  and a
  jp z, func_10_49c1
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  ld [encounter_counter], a
  ld [map_special_flag], a
  far_call fill_follower_trail
  jp take_jump
  ASSERT @ <= $5C6C

; $55 jump_if_loaded_from_record target: in the entry script's first run
; after the title loaded a save record.
SECTION "func_10_5c6c", ROMX[$5C6C], BANK[$10]
func_10_5c6c:
  call advance_script_pc
  ld a, [field_flags]
  bit FIELD_SET_UP_BIT, a
  jp z, func_10_49c1
  bit FIELD_RESUMED_BIT, a
  jp z, func_10_49c1
  ld a, [restore_light_skip]
  and a
  jp z, func_10_49c1
  ld a, [map_entry_flag]
  and a
  jp nz, func_10_49c1
  ld bc, LOADED_RECORD_FLAG
  call func_1cda
  jr z, .names
  ld bc, LOADED_AFTER_FLAG
  call func_1ccd
.names:
  far_call func_04_489d
  jp take_jump
  ASSERT @ <= $5CB1

; $5B decrement_byte address.
SECTION "func_10_5d5c", ROMX[$5D5C], BANK[$10]
func_10_5d5c:
  call fetch_next_operand
  ld h, b
  ld l, c
  dec [hl]
  jp func_10_49c1
  ASSERT @ <= $5D75

; $5F jump_if_world_state target.
SECTION "func_10_5e6b", ROMX[$5E6B], BANK[$10]
func_10_5e6b:
  call advance_script_pc
  ld a, [world_state_flag]
  and a
  jp z, func_10_49c1
  jp take_jump
  ASSERT @ <= $5E88
