; Map entry (bank $01), the steps of the map-entry sequence around the
; placement of the player: the field reset with the new game's set-up and the
; resumed game's restore, the return from a special battle with the object
; list, the placement of the camera, the player and the followers with the
; location's song, the party copy of map group $35 with the entry script, and
; the placement after a special arrival.

DEF GAME_RESUMED_BIT EQU 7
DEF PARTY_VISIT_GROUP EQU $35  ; the map group whose visit is undone on leaving it
DEF RETURN_PENDING EQU 1       ; special_battle_state: a special battle's return
DEF RETURN_ADVANCED EQU 2      ;   it moved the player to the next arrival point
DEF RESULT_PARTY_FELL EQU 2    ; battle_result, and with bit 7 the ending $82
DEF SPECIAL_BATTLE_EVENT EQU $8A
DEF ARRIVAL_POINT_SIZE EQU 4
DEF LIGHT_STATE_SIZE EQU 4         ; light_radius: target, current, step counter, size
DEF SPECIAL_ARRIVAL_RISE EQU $50  ; five cells: the arrival walks in from there
DEF START_GROUP EQU 1              ; the first game's fixed start view: group 1 map 1
DEF START_MAP EQU 1
DEF START_CAMERA EQU $0040
DEF CONTINUED_ROW_Y EQU $0088      ; a record continued on group 1 stands on this row
DEF EXTRA_OBJECT_HOME_X EQU $0198
DEF EXTRA_OBJECT_HOME_Y EQU $00B8
DEF EXTRA_OBJECT_STATE_SIZE EQU 7
DEF FIRST_SCRIPT EQU 0
DEF GLYPH_STRIP EQU $86F0          ; OBJ tiles $6F-$7F
DEF GLYPH_STRIP_SIZE EQU $1101     ; 17 tiles, one line
DEF GLYPH_MESSAGE_GROUP EQU 0
DEF GLYPH_MESSAGE_INDEX EQU 5

; The map-entry field reset. A field never set up for this record clears the
; field's state and gives the game its new-game state; a resumed game
; restores what its record does not carry and takes the camera from the
; player's position; any other entry only closes the message window.
SECTION "func_01_43e2", ROMX[$43E2], BANK[$01]
func_01_43e2:
  xor a
  ld [field_pause], a
  ld [popup_timer], a
  call func_01_5a7d
  xor a
  ld hl, field_msg_state
  ld [hli], a
  ld [hl], a
  ld a, [field_flags]
  bit FIELD_SET_UP_BIT, a
  jr nz, .set_up_before
  ; the field's cells cleared, the second saved block and the gold too,
  ; then the new-game state
  xor a
  ld [encounter_ward], a
  ld hl, encounter_ward_steps
  ld [hli], a
  ld [hl], a
  ld [field_effect_1], a
  ld [map_special_flag], a
  ld [field_freeze], a
  ld [field_status], a
  ld hl, script_flags
  ld [hli], a
  ld [hl], a
  ld [encounter_counter], a
  ld hl, steps_on_map
  ld [hli], a
  ld [hl], a
  ld [object_misc], a
  ld [light_radius], a
  ld [light_update], a
  ld hl, light_radius + 3
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld [party_backup_flag], a
  ld [map_arrival], a
  ld [step_state], a
  ld hl, saved_block2_head
  ld bc, SLOT_WRAM_BLOCK2_SIZE
  call func_0d09
  ld hl, gold
  ld [hli], a
  ld [hli], a
  ld [hl], a
  jp func_01_4503
.set_up_before:
  bit GAME_RESUMED_BIT, a
  ret z
  xor a
  ld [field_entry_flag], a
  ASSERT @ == $444D

; The resumed game, from its light restore: a suspend slot brings back its
; light and save slot. Then the camera from the player: a record continued
; from the title keeps its position (on group 1 on the row of y $0088), a
; suspend slot goes to the arrival point except on groups 0 and $34.
SECTION "func_01_444d", ROMX[$444D], BANK[$01]
func_01_444d:
  ld a, [restore_light_skip]
  and a
  jr nz, .light_kept
  ld hl, light_radius
  ld de, suspend_light
  ld bc, LIGHT_STATE_SIZE
  call func_18c7
  ld a, [suspend_save_slot]
  ld [save_slot], a
.light_kept:
  xor a
  ld [battle_result], a
  ld [guest_follower_b], a
  ld [guest_follower_c], a
  ld hl, extra_object_backup
  ld de, extra_object_state
  ld bc, EXTRA_OBJECT_STATE_SIZE
  call func_18c7
  ld [party_backup_flag], a
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  ldh a, [player_x]
  sub CAMERA_PLAYER_X
  ld [camera_x], a
  ldh a, [player_x + 1]
  sbc 0
  ld [camera_x + 1], a
  ld a, [restore_light_skip]
  and a
  jr z, .to_arrival
  ld a, [map_entry_flag]
  and a
  jr nz, .to_arrival
  ld a, [map_group]
  cp START_GROUP
  jr nz, .camera_y
  ld a, LOW(CONTINUED_ROW_Y)
  ldh [player_y], a
  ld a, HIGH(CONTINUED_ROW_Y)
  ldh [player_y + 1], a
  jr .camera_y
.to_arrival:
  ld a, [map_group]
  and a
  jr z, .camera_y
  cp SECOND_WORLD_GROUP
  jr z, .camera_y
  res POSITION_VALID_BIT, [hl]
.camera_y:
  ldh a, [player_y]
  sub CAMERA_PLAYER_Y
  ld [camera_y], a
  ldh a, [player_y + 1]
  sbc 0
  ld [camera_y + 1], a
  xor a
  ld [field_status], a
  ld [script_flags], a
  ld [script_flags2], a
  ld [encounter_ward], a
  ld [encounter_ward_steps], a
  ld [encounter_ward_steps + 1], a
  ld [field_effect_1], a
  ld [step_state], a
  jp func_01_5a7d

  ASSERT @ <= $4503

; The battle return: a pending special battle's return moves the player to
; the map's next arrival point, unless the party fell or the battle ended
; with $82; a special battle that the party lost clears its event flag.
SECTION "func_01_4674", ROMX[$4674], BANK[$01]
func_01_4674:
  xor a
  ld hl, camera_target
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld a, [special_battle_state]
  cp RETURN_PENDING
  jr nz, .no_return
  ld a, [battle_result]
  and $7F
  cp RESULT_PARTY_FELL
  jr z, .no_return
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  res POSITION_VALID_BIT, [hl]
  xor a
  ld [script_flags], a
  ld [script_flags2], a
  ld a, RETURN_ADVANCED
  ld [special_battle_state], a
  ld hl, map_arrival
  inc [hl]
  ld hl, arrival_counter
  inc [hl]
  jr .fell
.no_return:
  xor a
  ld [special_battle_state], a
.fell:
  ld a, [special_battle_flag]
  and a
  jr z, func_01_46cb
  ld a, [battle_result]
  cp RESULT_PARTY_FELL
  jr nz, func_01_46cb
  xor a
  ld [special_battle_flag], a
  ld bc, SPECIAL_BATTLE_EVENT
  call func_1cd3
  jr func_01_46cb
  ASSERT @ <= $46CB

; The object list: built for the map unless the list is still the map's, in
; which case only its display marks are reset.
SECTION "func_01_46cb", ROMX[$46CB], BANK[$01]
func_01_46cb:
  ld a, [field_flags]
  bit OBJECTS_BUILT_BIT, a
  jp nz, func_01_5344
  xor a
  ld [field_anim_counter], a
  far_call func_02_46e8
  ret
  ASSERT @ <= $46E1

; The map entry proper: the glyph strip, the camera and the player (a fixed
; start view, the world map's entry point, an arrival point of the map, or
; the position kept), the zone, the follower trail, the map-entry hook, the
; location's song, the ground under the player, the extra object and the
; walking order.
SECTION "func_01_46e1", ROMX[$46E1], BANK[$01]
func_01_46e1:
  ld hl, GLYPH_STRIP
  ld de, GLYPH_STRIP_SIZE
  call func_0931
  ld a, GLYPH_MESSAGE_GROUP
  ld [msg_group], a
  ld a, GLYPH_MESSAGE_INDEX
  ld [msg_index], a
  far_call func_0e_400f
  xor a
  ld hl, player_speed_x
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ldh [player_x_frac], a
  ldh [player_y_frac], a
  ld a, [field_flags]
  bit FIELD_SET_UP_BIT, a
  jr z, .fresh_start
  bit POSITION_VALID_BIT, a
  jr z, .arrival
  bit GAME_RESUMED_BIT, a
  jp z, .hook
  jp .trail

.fresh_start:
  ld a, [game_select]
  and a
  jr nz, .arrival
  ld a, [map_group]
  cp START_GROUP
  jr nz, .arrival
  ld a, [map_number]
  cp START_MAP
  jr nz, .arrival
  ld hl, camera_x
  ld a, LOW(START_CAMERA)
  ld [hli], a
  ld a, HIGH(START_CAMERA)
  ld [hli], a
  ld a, LOW(START_CAMERA)
  ld [hli], a
  ld [hl], HIGH(START_CAMERA)
  ld a, FACING_UP
  jr .placed

.arrival:
  ld a, [map_group]
  and a
  jr nz, .arrival_point
  ; the world map: the entry point at the view's player cell
  ld hl, entry_x
  ld a, [hli]
  sub CAMERA_PLAYER_X
  ld [camera_x], a
  ld a, [hli]
  sbc 0
  ld [camera_x + 1], a
  ld a, [hli]
  sub CAMERA_PLAYER_Y
  ld [camera_y], a
  ld a, [hl]
  sbc 0
  ld [camera_y + 1], a
  jr .facing_down
.arrival_point:
  ld hl, arrival_camera_table
  call func_0eb4
  ld a, [map_number]
  call func_0eb4
  ld a, [map_arrival]
  ld e, a
  ld d, 0
  REPT ARRIVAL_POINT_SIZE
    add hl, de
  ENDR
  ld d, h
  ld e, l
  ld hl, camera_x
  ld bc, ARRIVAL_POINT_SIZE
  call func_18c7
.facing_down:
  ld a, FACING_DOWN
.placed:
  ldh [player_facing], a
  ld hl, field_flags
  set POSITION_VALID_BIT, [hl]
  ld a, [camera_x]
  add CAMERA_PLAYER_X
  ldh [player_x], a
  ld a, [camera_x + 1]
  adc 0
  ldh [player_x + 1], a
  ld hl, player_x
  call pixel_to_cell
  ldh [player_cell], a
  ld a, [camera_y]
  add CAMERA_PLAYER_Y
  ldh [player_y], a
  ld a, [camera_y + 1]
  adc 0
  ldh [player_y + 1], a
  ld hl, player_y
  call pixel_to_cell
  ldh [player_cell + 1], a
  ld a, [field_entry_flag]
  and a
  jr nz, .trail
  far_call func_04_5527
.trail:
  call fill_follower_trail
.hook:
  far_call func_78_4aca
  ld a, [music_keep]
  and a
  jr nz, .song_kept
  ld a, [current_music]
  ld d, a
  far_call func_78_4001
.song_chosen:
  ld a, e
  cp d
  call nz, func_15ce
.song_kept:
  xor a
  ld [music_keep], a
  ld hl, probe_pos
  call copy_player_position
  call func_01_62a2
  ld hl, player_x
  call pixel_to_cell
  ldh [player_cell], a
  ld hl, player_y
  call pixel_to_cell
  ldh [player_cell + 1], a
  ld hl, player_pos_saved
  call copy_player_position
  ldh a, [scroll_x]
  ldh [scroll_saved], a
  ldh a, [scroll_x + 1]
  ldh [scroll_saved + 1], a
  ldh a, [scroll_y]
  ldh [scroll_saved + 2], a
  ldh a, [scroll_y + 1]
  ldh [scroll_saved + 3], a

  ; the extra object: put down at the entry point, with the player, or at home
  ld hl, extra_object_state
  bit EXTRA_OBJECT_PUT_DOWN_BIT, [hl]
  jr z, .not_moved
  res EXTRA_OBJECT_AT_HOME_BIT, [hl]
  res EXTRA_OBJECT_PUT_DOWN_BIT, [hl]
  ld hl, entry_x
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [hli]
  ld c, a
  ld b, [hl]
  call place_extra_object
  ldh a, [player_facing]
  ld [extra_object + 1], a
  jr .walking_order
.not_moved:
  bit EXTRA_OBJECT_ABOARD_BIT, [hl]
  jr z, .at_home
  ldh a, [player_x]
  ld e, a
  ldh a, [player_x + 1]
  ld d, a
  ldh a, [player_y]
  ld c, a
  ldh a, [player_y + 1]
  ld b, a
  call place_extra_object
  jr .walking_order
.at_home:
  ld a, [map_group]
  cp EXTRA_OBJECT_HOME_GROUP
  jr nz, .walking_order
  ld a, [map_number]
  and a
  jr nz, .walking_order
  ld de, EXTRA_OBJECT_HOME_X
  ld bc, EXTRA_OBJECT_HOME_Y
  call place_extra_object
  ld hl, extra_object_state
  set EXTRA_OBJECT_AT_HOME_BIT, [hl]
  xor a
  ld [extra_object + 1], a

  ; who walks: the hero alone, the hero and the third member, or all three
.walking_order:
  ld hl, party_order
  xor a
  ld [hli], a
  ld a, [game_select]
  and a
  jr z, .hero_alone
  ld a, [party_walk_mode]
  cp WALK_MODE_PAIR
  jr nz, .all_three
  ld a, 2
  ld [hli], a
  ld [hl], PARTY_ORDER_END
  ret
.all_three:
  ld a, 1
  ld [hli], a
  inc a
  ld [hl], a
  ret
.hero_alone:
  ld a, PARTY_ORDER_END
  ld [hli], a
  ld [hl], a
  ret

; place_extra_object: the extra object's x word = DE and y word = BC, the
; bytes before each cleared. A = 0; HL at the y word's high byte.
place_extra_object:
  ld hl, extra_object_state + 1
  xor a
  ld [hli], a
  ld [hl], e
  inc hl
  ld [hl], d
  inc hl
  ld [hli], a
  ld [hl], c
  inc hl
  ld [hl], b
  ret

; fill_follower_trail: every follower_trail record = the player's x and y
; words and facing; trail_index = 0. A = 0, C = 0, HL past the trail.
fill_follower_trail:
  ld hl, follower_trail
  ld c, TRAIL_RECORDS
.record:
  ldh a, [player_x]
  ld [hli], a
  ldh a, [player_x + 1]
  ld [hli], a
  ldh a, [player_y]
  ld [hli], a
  ldh a, [player_y + 1]
  ld [hli], a
  ldh a, [player_facing]
  ld [hli], a
  dec c
  jr nz, .record
  xor a
  ld [trail_index], a
  ret

; copy_player_position: the player's x and y words to the 4 bytes at HL.
copy_player_position:
  ldh a, [player_x]
  ld [hli], a
  ldh a, [player_x + 1]
  ld [hli], a
  ldh a, [player_y]
  ld [hli], a
  ldh a, [player_y + 1]
  ld [hl], a
  ret
  ASSERT @ <= $4931

; The end of the map entry: the party's state kept while it visits map group
; $35 and given back when it leaves, the script work cleared, and, unless a
; script still runs, the names for messages and the map group's entry script.
SECTION "func_01_4931", ROMX[$4931], BANK[$01]
func_01_4931:
  ld a, [map_group]
  cp PARTY_VISIT_GROUP
  ld a, [party_backup_flag]
  jr nz, .outside
  and a
  jr nz, .script_work
  inc a
  ld [party_backup_flag], a
  call take_party_backup
  jr .script_work
.outside:
  and a
  call nz, restore_party_backup
.script_work:
  ld hl, script_work
  ld bc, 256
  xor a
  call func_0d09
  ld hl, map_script_vars
  ld [hli], a
  ld [hl], a
  ld a, [script_flags]
  and a
  ret nz
  far_call func_04_489d
  ld a, FIRST_SCRIPT
  ld [script_index], a
  ld a, [map_group]
  ld [script_group], a
  far_call func_10_49b8
  ret

; take_party_backup: the party records, the gold, the encounter ward and
; field_effect_1 copied into their backups.
take_party_backup:
  ld hl, party_backup
  ld de, party_records
  ld bc, 3 * RECORD_SIZE
  call func_18c7
  ld de, gold
  ld c, 3
  call func_18c7
  ld de, encounter_ward_steps
  ld c, 2
  call func_18c7
  ld a, [field_effect_1]
  ld [hl], a
  ret

; restore_party_backup: party_backup_flag = 0 and the backups copied back
; over the party records, the gold, the encounter ward and field_effect_1.
restore_party_backup:
  xor a
  ld [party_backup_flag], a
  ld hl, party_records
  ld de, party_backup
  ld bc, 3 * RECORD_SIZE
  call func_18c7
  ld hl, gold
  ld c, 3
  call func_18c7
  ld hl, encounter_ward_steps
  ld c, 2
  call func_18c7
  ld a, [de]
  ld [field_effect_1], a
  ret
  ASSERT @ <= $49D5
  ASSERT gold_backup == party_backup + 3 * RECORD_SIZE
  ASSERT ward_backup == gold_backup + 3

; The placement after a special arrival (kind 1 keeps the facing, kind 2
; faces right; both start five cells up), or after the special-area exit
; that a spell starts (facing down): the followers gathered on the player.
SECTION "func_01_49f2", ROMX[$49F2], BANK[$01]
func_01_49f2:
  ld a, [arrival_kind]
  and a
  jr z, .no_arrival
  dec a
  jr z, .rise
  ld a, FACING_RIGHT
  ldh [player_facing], a
.rise:
  ldh a, [player_y]
  sub SPECIAL_ARRIVAL_RISE
  ldh [player_y], a
  ldh a, [player_y + 1]
  sbc 0
  ldh [player_y + 1], a
  jp fill_follower_trail
.no_arrival:
  ld a, [field_effect_2]
  and a
  ret z
  xor a
  ldh [player_facing], a
  ld [field_effect_2], a
  jp fill_follower_trail
  ASSERT @ <= $4A47

INCLUDE "maps/arrival_cameras.asm"
