; The suspended game: $61 checks the suspend slot and puts its first
; member's name and level into the message arguments, $62 saves the game into
; it, located where a resumed game must start.

DEF SUSPEND_SLOT         EQU 3
DEF SAVED_MEMBER0        EQU SLOT_MEMBER0_NAME - SLOT_WRAM_BLOCK1  ; in saved block 1

DEF NO_TENS_DIGIT        EQU $B0              ; a blank in place of a tens digit 0
DEF SUSPEND_FLAG_33      EQU $02B             ; group $33 saves its own place once set
DEF SCENE_AREA_GROUP     EQU $33
DEF SCENE_AREA_MAP       EQU 7

; $61 check_suspend_slot target: jumps when the suspend slot holds no valid
; game; otherwise its first member's name at $C230 and level at $C239.
SECTION "func_10_5eb1", ROMX[$5EB1], BANK[$10]
func_10_5eb1:
  call advance_script_pc
  ld a, [save_slot]
  ld [save_slot_temp], a
  ld a, SUSPEND_SLOT
  ld [save_slot], a
  call func_2180
  ld a, [save_slot_temp]
  ld [save_slot], a
  jp nc, take_jump
  ld a, [game_select]
  ld hl, suspend_block_table
  call func_0eb4
  ld de, SAVED_MEMBER0
  add hl, de
  ld de, SLOT_NAME_ARG
  ld b, RECORD_NAME_SIZE
.name:
  call func_1fb4
  ld [de], a
  inc de
  inc hl
  dec b
  jr nz, .name
  ld a, TEXT_END
  ld [de], a
  call func_1fb4
  inc a
  ld l, a
  ld h, 0
  call func_1943
  ldh a, [math_scratch + 1]
  and a
  jr nz, .tens
  ld a, NO_TENS_DIGIT
.tens:
  ld [SLOT_NAME_ARG + RECORD_NAME_SIZE + 1], a
  ldh a, [math_scratch]
  ld [SLOT_NAME_ARG + RECORD_NAME_SIZE + 2], a
  ld a, TEXT_END
  ld [SLOT_NAME_ARG + RECORD_NAME_SIZE + 3], a
  jp func_10_49c1
  ASSERT @ <= $5F18

; Saved block 1 of each game's suspend slot.
SECTION "suspend_block_table", ROMX[$5F18], BANK[$10]
suspend_block_table:
  dw sram_game0_slot3 + SLOT_WRAM_BLOCK1, sram_game1_slot3 + SLOT_WRAM_BLOCK1
  ASSERT @ == $5F1C

; $62 suspend_save: the normal party back, the slot and light kept for the
; resume, then the game saved into the suspend slot at the place where a
; resumed game starts; the live place is put back.
SECTION "func_10_5f1c", ROMX[$5F1C], BANK[$10]
func_10_5f1c:
  ld a, [party_records + RECORD_STATUS]
  ld b, a
  ld a, [party_records + RECORD_SIZE + RECORD_STATUS]
  ld c, a
  ld a, [party_records + 2 * RECORD_SIZE + RECORD_STATUS]
  ld d, a
  push bc
  push de
  ld a, [party_backup_flag]
  and a
  jr z, .slot
  ld hl, party_backup
  ld de, party_records
  ld c, 3 * RECORD_SIZE
  call copy_c_bytes
  ld hl, gold_backup
  ld de, gold
  ld c, 3
  call copy_c_bytes
  ld hl, ward_backup
  ld de, encounter_ward_steps
  ld c, 2
  call copy_c_bytes
  ld a, [hl]
  ld [field_effect_1], a
.slot:
  ld a, [save_slot]
  ld [suspend_save_slot], a
  xor a
  ld [map_entry_flag], a
  ld a, SUSPEND_SLOT
  ld [save_slot], a
  ld hl, light_radius
  ld de, suspend_light
  ld c, 4
  call copy_c_bytes
  call save_at_resume_place
  pop de
  pop bc
  ld a, [party_backup_flag]
  and a
  jp z, func_10_49c1
  ld a, b
  ld [party_records + RECORD_STATUS], a
  ld a, c
  ld [party_records + RECORD_SIZE + RECORD_STATUS], a
  ld a, d
  ld [party_records + 2 * RECORD_SIZE + RECORD_STATUS], a
  xor a
  ld [party_backup_flag], a
  jp func_10_49c1

; C bytes from HL to DE, upward.
copy_c_bytes:
  ld a, [hl+]
  ld [de], a
  inc de
  dec c
  jr nz, copy_c_bytes
  ret

; The save, with the location the group's rule gives.
save_at_resume_place:
  ld a, [map_group]
  cp EXTRA_OBJECT_HOME_GROUP
  jr z, .vehicle_area
  cp SCENE_AREA_GROUP
  jp z, scene_area_save
  and a
  jp z, func_1ff4
  cp SECOND_WORLD_GROUP
  jp z, func_1ff4
.elsewhere:
  ld a, [map_group]
  ld b, a
  ld a, [map_number]
  ld c, a
  ld a, [map_arrival]
  ld d, a
  push bc
  push de
  call func_10_6053
  pop de
  pop bc
  ld a, b
  ld [map_group], a
  ld a, c
  ld [map_number], a
  ld a, d
  ld [map_arrival], a
  ret
; Group $0D: the map and arrival of return_map; the saved extra object is
; ridden on map 1 and at map 0's arrival 1.
.vehicle_area:
  ld a, [extra_object_state]
  ld b, a
  ld a, [map_number]
  ld c, a
  ld a, [map_arrival]
  ld d, a
  push bc
  push de
  ld hl, extra_object_state
  ld a, [return_map + 1]
  ld [map_number], a
  ld e, a
  ld a, [return_map + 2]
  ld [map_arrival], a
  dec e
  jr z, .ridden
  inc e
  jr nz, .not_ridden
  dec a
  jr z, .ridden
.not_ridden:
  res EXTRA_OBJECT_ABOARD_BIT, [hl]
  jr .save_vehicle_area
.ridden:
  set EXTRA_OBJECT_ABOARD_BIT, [hl]
.save_vehicle_area:
  call func_1ff4
  pop de
  pop bc
  ld a, b
  ld [extra_object_state], a
  ld a, c
  ld [map_number], a
  ld a, d
  ld [map_arrival], a
  ret
  ASSERT @ <= $6053

; The save with return_map as the place; the caller puts the place back.
SECTION "func_10_6053", ROMX[$6053], BANK[$10]
func_10_6053:
  ld hl, return_map
  ld de, map_group
  ld c, 3
  call copy_c_bytes
  jp func_1ff4

; Group $33 during its scene (map_event_flag set, flag $2B clear): map 7,
; arrival 0, the scene's bytes cleared; return_map keeps 7/0.
scene_area_save:
  ld a, [map_event_flag]
  and a
  jp z, save_at_resume_place.elsewhere
  ld bc, SUSPEND_FLAG_33
  call func_1cda
  jp nz, save_at_resume_place.elsewhere
  ld a, [map_event_flag]
  ld b, a
  ld a, [map_number]
  ld c, a
  ld a, [map_arrival]
  ld d, a
  push bc
  push de
  ld hl, suspend_cleared_vars
  ld a, [hl+]
  ld b, a
  ld a, [hl+]
  ld c, a
  ld a, [hl+]
  ld d, a
  ld a, [hl+]
  ld e, a
  push bc
  push de
  ld a, [hl+]
  ld b, a
  ld c, [hl]
  push bc
  xor a
  ld [map_event_flag], a
  ld a, SCENE_AREA_MAP
  ld [map_number], a
  ld [return_map + 1], a
  xor a
  ld [map_arrival], a
  ld [return_map + 2], a
  ld hl, suspend_cleared_vars
  ld bc, 6
  call func_0d09
  call func_1ff4
  ld hl, suspend_cleared_vars + 5
  pop bc
  ld a, c
  ld [hl-], a
  ld a, b
  ld [hl-], a
  pop de
  pop bc
  ld a, e
  ld [hl-], a
  ld a, d
  ld [hl-], a
  ld a, c
  ld [hl-], a
  ld [hl], b
  pop de
  pop bc
  ld a, b
  ld [map_event_flag], a
  ld a, c
  ld [map_number], a
  ld a, d
  ld [map_arrival], a
  ret
  ASSERT @ <= $6100
