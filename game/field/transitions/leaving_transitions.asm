; The field's ways out that bank $78 writes besides the step checks: the
; flagged passages and the second game's warp cells (both step checks too),
; the passage of group $28, the return-point warp, the special-area exits and
; the hook of every map entry.

DEF PASSAGE_ROW          EQU 5    ; cell x, y, map, arrival, flag low byte
DEF PASSAGE_FLAG_BASE    EQU $0100
DEF PASSAGE_ARRIVAL_KIND EQU 2    ; a walk-in arrival facing right
DEF SECOND_WARP_ROW      EQU 5    ; cell x, y, group, map, arrival
DEF SECOND_WARP_SCRIPTS  EQU $36
DEF SECOND_WARP_SCRIPT   EQU 4
DEF PASSAGE_28_GROUP     EQU $28
DEF PASSAGE_28_FLAG      EQU $043
DEF PASSAGE_28_X         EQU 17
DEF PASSAGE_28_Y         EQU 4
DEF RETURN_ROW           EQU 3    ; group, cell x, cell y
DEF RETURN_POINT_FLAG    EQU $025 ; the extra object waits at the return point
DEF EXTRA_PLACE_ROW      EQU 4    ; group, cell x, cell y, facing
DEF EXTRA_AREA_ARRIVAL   EQU 2    ; group $34's arrival from a special area

; func_78_43ba: the flagged passages: the passage's flag, the group's script
; 0 and a change into another map of the group.
SECTION "func_78_43ba", ROMX[$43BA], BANK[$78]
func_78_43ba:
  ld a, [map_change_pending]
  and a
  ret nz
  ld hl, flagged_passage_table
  ld c, PASSAGE_ROW
  call find_map_row
  ret nc
  push hl
  ld de, 4
  add hl, de
  ld c, [hl]
  ld b, HIGH(PASSAGE_FLAG_BASE)
  call func_1ccd
  xor a
  ld [script_flags], a
  ld a, [map_group]
  ld [script_group], a
  xor a
  ld [script_index], a
  far_call func_10_49b8
  pop hl
  inc hl
  inc hl
  ld a, [hl+]
  ld [map_number], a
  ld a, [hl]
  ld [map_arrival], a
  call clear_placed_flags
  call record_return_map
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  inc a
  ld [map_change_pending], a
  xor a
  ld [warp_counter], a
  ld [joy_held], a
  ld [joy_pressed], a
  ld [joy_repeat], a
  call set_map_changing
  ld a, PASSAGE_ARRIVAL_KIND
  ld [arrival_kind], a
  ld a, 1
  ld [music_keep], a
  jp keep_song_if_same
  ASSERT @ <= $4463

; func_78_4561: the warp cells of the second game: the change is carried
; out by script $36/4.
SECTION "func_78_4561", ROMX[$4561], BANK[$78]
func_78_4561:
  ld a, [map_change_pending]
  and a
  ret nz
  ld a, [game_select]
  and a
  ret z
  ld a, [map_group]
  and a
  ret z
  ld hl, second_game_warp_table
  ld c, SECOND_WARP_ROW
  call find_map_row
  ret nc
  inc hl
  inc hl
  ld a, [map_group]
  cp [hl]
  jr z, .destination
  push hl
  call clear_map_bits
  pop hl
.destination:
  ld a, [hl+]
  ld [map_group], a
  ld a, [hl+]
  ld [map_number], a
  ld a, [hl]
  ld [map_arrival], a
  call record_return_map
  far_call func_04_489d
  ld a, SECOND_WARP_SCRIPTS
  ld [script_group], a
  ld a, SECOND_WARP_SCRIPT
  ld [script_index], a
  ld hl, script_flags2
  res 0, [hl]
  res 1, [hl]
  xor a
  ld [script_flags], a
  far_call func_10_49b8
  ld a, 1
  ld [map_change_pending], a
  ld [map_effect_flag], a
  ld a, [map_group]
  add a
  ld e, a
  ld d, 0
  ld hl, group_world_cell_table
  add hl, de
  ld d, h
  ld e, l
  ld hl, entry_x
  call func_78_4aba
  call func_78_4aba
  jp reduce_extra_object
  ASSERT @ <= $4612

; func_78_4612: group $28's passage from map 0 to map 1 once flag $43 is
; set, with the door sequence.
SECTION "func_78_4612", ROMX[$4612], BANK[$78]
func_78_4612:
  ld a, [map_change_pending]
  and a
  ret nz
  ld a, [map_group]
  cp PASSAGE_28_GROUP
  ret nz
  ld a, [map_number]
  and a
  ret nz
  ld bc, PASSAGE_28_FLAG
  call func_1cda
  ret z
  ldh a, [player_cell]
  cp PASSAGE_28_X
  ret nz
  ldh a, [player_cell + 1]
  cp PASSAGE_28_Y
  ret nz
  ld a, 1
  ld [map_number], a
  xor a
  ld [map_arrival], a
  call clear_placed_flags
  call record_return_map
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  inc a
  ld [map_change_pending], a
  ld [door_step], a
  ld [warp_busy], a
  xor a
  ld [warp_counter], a
  call set_map_changing
  xor a
  ld [map_light_mode], a
  inc a
  ld [music_keep], a
  jp keep_song_if_same
  ASSERT @ <= $4688

; func_78_4a65: the destination becomes the return point of
; return_map_group.
SECTION "func_78_4a65", ROMX[$4A65], BANK[$78]
func_78_4a65:
  xor a
  ld [map_number], a
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  ld a, [return_map_group]
  ASSERT @ == $4A71
; func_78_4a71: applies row A of the return points.
func_78_4a71:
  ld hl, return_point_table
  ASSERT @ == $4A74
; func_78_4a74: applies row A of the list at HL: its group; on the world
; map the entry position at the row's cell, else the camera on it.
func_78_4a74:
  ld e, a
  ld d, 0
  add hl, de
  add hl, de
  add hl, de
  ld a, [hl+]
  ld [map_group], a
  and a
  jr nz, func_78_4a96
  ld d, h
  ld e, l
  ld hl, entry_x
  call func_78_4aba
  call func_78_4aba
  ld hl, field_flags
  res POSITION_VALID_BIT, [hl]
  xor a
  ld [field_effect_1], a
  ret
  ASSERT @ == $4A96
; func_78_4a96: the camera on the cell (x, y) at HL: camera_x = (x - 5) * 16,
; camera_y = (y - 4) * 16, the differences in 8 bits.
func_78_4a96:
  ld a, [hl+]
  sub 5
  ld de, camera_x
  call store_cell_word
  ld a, [hl]
  sub 4
  ld de, camera_y
; The word at DE := A * 16. HL is kept.
store_cell_word:
  push hl
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld a, l
  ld [de], a
  inc de
  ld a, h
  ld [de], a
  pop hl
  ret
  ASSERT @ <= func_78_4aba

; func_78_4aca: on the map entry after a return-point warp: the player faces
; down, one step counts, and the extra object waits at the return point.
SECTION "func_78_4aca", ROMX[$4ACA], BANK[$78]
func_78_4aca:
  ld a, [field_effect_3]
  and a
  ret z
  xor a
  ld [field_effect_3], a
  ldh [player_facing], a
  ld hl, steps_on_map
  inc [hl]
  jr nz, .steps
  inc hl
  inc [hl]
.steps:
  ld bc, RETURN_POINT_FLAG
  call func_1cda
  ret z
  ld hl, extra_object_state
  res EXTRA_OBJECT_ABOARD_BIT, [hl]
  ld a, [return_map_group]
  cp EXTRA_OBJECT_HOME_GROUP
  jr nz, .placed
  ld a, [map_group]
  cp EXTRA_OBJECT_HOME_GROUP
  jr nz, .placed
  set EXTRA_OBJECT_AT_HOME_BIT, [hl]
  ld de, extra_object_home_cell
  ld b, 0
  jr .place
.placed:
  res EXTRA_OBJECT_AT_HOME_BIT, [hl]
  ld a, [return_map_group]
  ld b, a
  ld hl, extra_object_place_table
.row:
  ld a, [hl]
  cp b
  jr z, .found
  inc a
  ret z
  ld de, EXTRA_PLACE_ROW
  add hl, de
  jr .row
.found:
  inc hl
  ld d, h
  ld e, l
  inc hl
  inc hl
  ld b, [hl]
.place:
  ld hl, extra_object_state + 2
  call func_78_4aba
  inc hl
  call func_78_4aba
  ld a, b
  ld [extra_object + 1], a
  ret
  ASSERT @ <= $4B3D

; func_78_4b3d: the destination becomes the way out of the special area:
; the entrance used, group $34 when it was left last, else the area's
; return point.
SECTION "func_78_4b3d", ROMX[$4B3D], BANK[$78]
func_78_4b3d:
  ld a, [map_group]
  ld hl, special_exits_16
  cp $16
  jr z, .listed
  ld hl, special_exits_26
  cp $26
  jr z, .listed
  ld hl, special_exits_27
  cp $27
  jr z, .listed
  ld hl, special_exits_32
  cp LOOPING_GROUP
  jr z, .listed
  ld a, [warp_from_map]
  cp SECOND_WORLD_GROUP
  jr z, .edge_area
  ld a, [map_group]
  call func_78_4a71
  jr .out
.listed:
  ld a, [warp_variant]
  call func_78_4a74
.out:
  xor a
  ld [map_number], a
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  ld hl, entry_x + 1
  ld a, [hl]
  and $0F
  ld [hl], a
  ld hl, entry_y + 1
  ld a, [hl]
  and $0F
  ld [hl], a
  call reduce_extra_object
  jr .effect_done
.edge_area:
  ld a, [map_group]
  ld e, a
  ld d, 0
  ld hl, return_point_table + 1
  add hl, de
  add hl, de
  add hl, de
  call func_78_4a96
  ld a, [warp_from_map]
  ld [map_group], a
  xor a
  ld [map_number], a
  ld a, EXTRA_AREA_ARRIVAL
  ld [map_arrival], a
  call clear_placed_flags
.effect_done:
  xor a
  ld [field_effect_1], a
  ret
  ASSERT @ <= special_exit_lists

; The world cells (or group $34's) by which each special area is left, a
; row per entrance number.
SECTION "special_exit_lists", ROMX[$4BDD], BANK[$78]
special_exit_lists:
special_exits_16:
  db $00, $69, $2D
  db $00, $69, $32
special_exits_26:
  db $00, $90, $17
  db $00, $8B, $1B
  db $00, $90, $1C
special_exits_27:
  db $00, $51, $2C
  db $00, $51, $2F
special_exits_32:
  db $00, $75, $C4
  db SECOND_WORLD_GROUP, $1E, $2C
  ASSERT @ == warp_table

; Where the extra object waits after a return-point warp, by the return
; point's group: cell x, y and facing.
SECTION "extra_object_place_table", ROMX[$6F0B], BANK[$78]
extra_object_place_table:
  db $08, $D6, $3B, 1
  db $0A, $A6, $08, 1
  db $0B, $7A, $57, 1
  db $0D, $20, $37, 1
  db $0E, $3D, $2D, 1
  db $10, $21, $C4, 1
  db $11, $DC, $90, 1
  db $1B, $4E, $75, 1
  db $24, $21, $C4, 1
  db $FF
  ASSERT @ == extra_object_home_cell
; Its place inside group $0D.
SECTION "extra_object_home_cell", ROMX[$6F30], BANK[$78]
extra_object_home_cell:
  db $19, $0B
  ASSERT @ == second_game_warp_table
