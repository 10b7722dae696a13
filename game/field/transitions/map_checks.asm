; The checks after each step (bank $78): the driver and the checks that
; compare the player's cell with the current map's transition tables; the
; first that fires fills the map-change request and the later ones stand down.

DEF CELL_ROW_END EQU $FF          ; in place of a row's first byte
DEF WORLD_EXIT_ROW EQU 4          ; cell x, y, world x, y
DEF WARP_ROW EQU 5                ; cell x, y, group, map, arrival
DEF EDGE_EXIT_ROW EQU 5           ; cell x, y, group, map / index, arrival / index
DEF CAMERA_MOVE_ROW EQU 4         ; cell x, y, new x, new y
DEF ENTRANCE_ROW EQU 6            ; cell x, y, wide, group, map, arrival
DEF VEHICLE_MAP EQU 1
DEF REDIRECT_GROUP EQU $0F        ; map 2 becomes map 3 once REDIRECT_FLAG is set
DEF REDIRECT_MAP EQU 2
DEF REDIRECTED_MAP EQU 3
DEF REDIRECT_FLAG EQU $2E
DEF WARP_COUNT_LIMIT EQU 5        ; warp_counter runs 0-4
DEF EDGE_ITEM EQU $80 | $50       ; item $50 equipped
DEF WALK_IN_ARRIVAL EQU 1
DEF LOOPING_GROUP EQU $32        ; maps 2, 4 and 8 loop
DEF EDGE_TO_34_FROM_24 EQU $24
DEF EDGE_TO_34_FROM_30 EQU $30
DEF EDGE_TO_34_FROM_35 EQU $35

; func_78_4205: runs the checks in order.
SECTION "func_78_4205", ROMX[$4205], BANK[$78]
func_78_4205:
  xor a
  ld [warp_busy], a
  call func_78_4222
  call func_78_42d1
  call func_78_43ba
  call func_78_4463
  call func_78_4561
  call func_78_4612
  call func_78_4688
  call func_78_4760
  ret

; func_78_4222: the exits to the world map, with the door sequence.
SECTION "func_78_4222", ROMX[$4222], BANK[$78]
func_78_4222:
  ld hl, world_exit_table
  ld c, WORLD_EXIT_ROW
  call find_map_row
  ret nc
  inc hl
  inc hl
  ld d, h
  ld e, l
  ld hl, entry_x
  call func_78_4aba
  call func_78_4aba
  call reduce_extra_object
  call clear_placed_flags
  ld a, [map_group]
  cp EXTRA_OBJECT_HOME_GROUP
  jr nz, .left
  ld a, [map_number]
  cp VEHICLE_MAP
  jr nz, .left
  ld hl, extra_object_state
  bit EXTRA_OBJECT_ABOARD_BIT, [hl]
  jr z, .left
  set EXTRA_OBJECT_PUT_DOWN_BIT, [hl]
.left:
  xor a
  ld [map_group], a
  ld [map_number], a
  jp commit_door_change

; find_map_row: HL = a two-level transition table, C = its row size: carry
; set and HL at the current map's first row for player_cell; carry clear
; when there is none.
find_map_row:
  ld a, [map_group]
  call func_0eb4
  ld a, [map_number]
  call func_0eb4
; find_cell_row: the same search in the list at HL.
find_cell_row:
  ld a, [hl]
  cp CELL_ROW_END
  jr z, .none
  ld b, a
  ldh a, [player_cell]
  cp b
  jr nz, .next
  inc hl
  ldh a, [player_cell + 1]
  cp [hl]
  dec hl
  jr z, .found
.next:
  ld a, l
  add c
  ld l, a
  jr nc, find_cell_row
  inc h
  jr find_cell_row
.found:
  scf
  ret
.none:
  and a
  ret

; func_78_42d1: the warp lists, with the door sequence.
SECTION "func_78_42d1", ROMX[$42D1], BANK[$78]
func_78_42d1:
  ld a, [map_change_pending]
  and a
  ret nz
  ld hl, warp_table
  ld c, WARP_ROW
  call find_map_row
  ret nc
  inc hl
  inc hl
  ld a, [map_group]
  cp [hl]
  jr nz, .other_group
  ld a, 1
  ld [music_keep], a
  jr .from_edge_area
.other_group:
  xor a
  ld [map_light_mode], a
  push hl
  call clear_map_bits
  pop hl
.from_edge_area:
  ld a, [map_group]
  cp SECOND_WORLD_GROUP
  jr nz, .destination
  ld a, 1
  ld [warp_variant], a
.destination:
  ld a, [hl+]
  ld [map_group], a
  cp REDIRECT_GROUP
  jr nz, .counted
  ld a, [hl]
  cp REDIRECT_MAP
  jr nz, .ordinary
  push hl
  ld bc, REDIRECT_FLAG
  call func_1cda
  pop hl
  jr z, .ordinary
  ld a, REDIRECTED_MAP
  ld [map_number], a
  jr .arrival
.counted:
  cp COUNTED_WARP_GROUP
  jr nz, .ordinary
  ld a, [map_number]
  cp COUNTED_WARP_MAP
  jr nz, .ordinary
  ld a, [hl]
  ld [map_number], a
  cp COUNTED_WARP_MAP
  jr nz, .arrival
  ld a, [warp_counter]
  inc a
  cp WARP_COUNT_LIMIT
  jr c, .count
  xor a
.count:
  ld [warp_counter], a
  jr .arrival
.ordinary:
  xor a
  ld [warp_counter], a
  ld a, [hl]
  ld [map_number], a
.arrival:
  inc hl
  ld a, [hl]
  ld [map_arrival], a
  call clear_placed_flags
  call record_return_map
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  inc a
  ld [map_change_pending], a
  ld [door_step], a
  call set_map_changing
  jp keep_song_if_same

; func_78_4463: the edge exits, with a walk-in arrival.
SECTION "func_78_4463", ROMX[$4463], BANK[$78]
func_78_4463:
  ld a, [map_change_pending]
  and a
  ret nz
  ld hl, edge_exit_table
  ld c, EDGE_EXIT_ROW
  call find_map_row
  ret nc
  inc hl
  inc hl
  ld a, [hl+]
  ld [map_group], a
  and a
  jr z, .world
  ld a, [hl+]
  ld [map_number], a
  ld a, [hl]
  ld [map_arrival], a
  jr .commit
.world:
  push hl
  call func_78_4534
  pop hl
  jr nc, .position
  inc hl
.position:
  ld a, [hl]
  add a
  ld e, a
  ld d, 0
  ld hl, world_exit_positions
  add hl, de
  ld d, h
  ld e, l
  ld hl, entry_x
  call func_78_4aba
  call func_78_4aba
  xor a
  ld [map_number], a
  ld [map_arrival], a
  call clear_map_bits
  call reduce_extra_object
.commit:
  call clear_placed_flags
  ld a, 1
  ld [steps_on_map], a
  xor a
  ld [steps_on_map + 1], a
  ld [warp_counter], a
  inc a
  ld [map_change_pending], a
  ld [arrival_kind], a
  ld [music_keep], a
  call set_map_changing
  jp keep_song_if_same

; func_78_4534: carry set when a party member has EDGE_ITEM equipped.
SECTION "func_78_4534", ROMX[$4534], BANK[$78]
func_78_4534:
  ld a, [party_count]
  ld c, a
  ld b, 0
.member:
  ld a, b
  cp c
  ret nc
  push bc
  call func_22de
  call func_1ae8
  ld de, RECORD_ITEMS
  add hl, de
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl+]
  cp EDGE_ITEM
  jr z, .found
  dec b
  jr nz, .slot
  pop bc
  inc b
  jr .member
.found:
  pop bc
  scf
  ret

; func_78_4688: the looping passages of group $32: player_cell and
; camera_target move to the row's cell, no map change.
SECTION "func_78_4688", ROMX[$4688], BANK[$78]
func_78_4688:
  xor a
  ld hl, camera_target
  ld [hl+], a
  ld [hl+], a
  ld [hl+], a
  ld [hl], a
  ld a, [map_change_pending]
  and a
  ret nz
  ld a, [map_group]
  cp LOOPING_GROUP
  ret nz
  ld a, [map_number]
  ld hl, camera_moves_2
  cp 2
  jr z, .list
  ld hl, camera_moves_4
  cp 4
  jr z, .list
  cp 8
  ret nz
  ld hl, camera_moves_8
.list:
  ld c, CAMERA_MOVE_ROW
  call find_cell_row
  ret nc
  inc hl
  inc hl
  ld a, [hl+]
  ldh [player_cell], a
  ld b, a
  push hl
  ld e, CAMERA_PLAYER_X
  ld hl, camera_target
  call place_camera_axis
  pop hl
  ld a, [hl]
  ldh [player_cell + 1], a
  ld b, a
  ld e, CAMERA_PLAYER_Y
  ld hl, camera_target + 2
; place_camera_axis: B = a cell, E = the screen offset, HL = its camera
; word: the camera word := the cell centre - E, the pixel word 4 bytes on
; := the cell centre.
place_camera_axis:
  ld a, b
  swap a
  and $0F
  ld d, a
  ld a, b
  swap a
  and $F0
  or 8
  ld c, a
  sub e
  ld [hl+], a
  ld a, d
  sbc 0
  ld [hl+], a
  inc hl
  inc hl
  ld a, c
  ld [hl+], a
  ld [hl], d
  ret

; func_78_4760: on the world map its entrances, elsewhere the map's edges.
SECTION "func_78_4760", ROMX[$4760], BANK[$78]
func_78_4760:
  ld a, [map_change_pending]
  and a
  ret nz
  ldh a, [player_speed_x]
  ld b, a
  ldh a, [player_speed_x + 1]
  or b
  ld b, a
  ldh a, [player_speed_y]
  or b
  ld b, a
  ldh a, [player_speed_y + 1]
  or b
  ret nz
  ld a, [map_group]
  and a
  jr nz, .edges
  ld a, [steps_on_map]
  ld b, a
  ld a, [steps_on_map + 1]
  or b
  ret z
  ld a, [game_select]
  ld hl, world_entrance_table
  call func_0eb4
.entrance:
  ld a, [hl]
  cp CELL_ROW_END
  ret z
  ld b, a
  inc hl
  ld c, [hl]
  inc hl
  ldh a, [player_cell + 1]
  cp c
  jr nz, .next
  ldh a, [player_cell]
  cp b
  jr z, .exact
  ld a, [hl]
  and a
  jr z, .next
  inc b
  ldh a, [player_cell]
  cp b
  jr z, .enter
.next:
  ld de, ENTRANCE_ROW - 2
  add hl, de
  jr .entrance
.exact:
  inc hl
  inc hl
  inc hl
  ld a, [hl-]
  ld [warp_variant], a
  dec hl
  dec hl
.enter:
  inc hl
  ldh a, [player_x]
  ld [entry_x], a
  ldh a, [player_x + 1]
  ld [entry_x + 1], a
  ldh a, [player_y]
  ld [entry_y], a
  ldh a, [player_y + 1]
  ld [entry_y + 1], a
  call save_warp_from
  ld a, [hl+]
  ld [map_group], a
  ld a, [hl+]
  ld [map_number], a
  ld a, [hl]
  ld [map_arrival], a
  call clear_placed_flags
  call record_return_map
  jp commit_door_change
.edges:
  ld hl, map_edge_table
  call func_0eb4
  ld a, [map_number]
  add a
  add a
  ld e, a
  ld d, 0
  add hl, de
  ldh a, [player_cell]
  cp [hl]
  jr z, .edge
  inc hl
  cp [hl]
  jr z, .edge
  inc hl
  ldh a, [player_cell + 1]
  cp [hl]
  jr z, .edge
  inc hl
  cp [hl]
  ret nz
.edge:
  call save_warp_from
  call clear_placed_flags
  call commit_door_change
  ld a, [map_group]
  ld b, 1
  cp EDGE_TO_34_FROM_24
  jr z, .edge_area
  inc b
  cp EDGE_TO_34_FROM_30
  jr z, .edge_area
  cp EDGE_TO_34_FROM_35
  jr z, .edge_area
  xor a
  ld [map_group], a
  ld [map_number], a
  ld [map_arrival], a
  ret
.edge_area:
  ld a, SECOND_WORLD_GROUP
  ld [map_group], a
  xor a
  ld [map_number], a
  ld a, b
  ld [map_arrival], a
  ret

; warp_from_map := the map being left. HL is kept.
save_warp_from:
  ld a, [map_group]
  ld [warp_from_map], a
  ld a, [map_number]
  ld [warp_from_map + 1], a
  ret

; The high bytes of the extra object's x and y words AND $0F.
reduce_extra_object:
  ld hl, extra_object_state + 3
  ld a, [hl]
  and $0F
  ld [hl], a
  ld hl, extra_object_state + 6
  ld a, [hl]
  and $0F
  ld [hl], a
  ret

clear_placed_flags:
  ld hl, field_flags
  res OBJECTS_BUILT_BIT, [hl]
  res POSITION_VALID_BIT, [hl]
  ret

set_map_changing:
  ld hl, field_status
  set FIELD_STATUS_WARP_BIT, [hl]
  ret

; return_map := the destination just written.
record_return_map:
  ld hl, map_group
  ld de, return_map
  ld c, 3
.copy:
  ld a, [hl+]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
  ret

; The change with the door sequence and a new start on the map.
commit_door_change:
  xor a
  ld [steps_on_map], a
  ld [steps_on_map + 1], a
  ld [warp_counter], a
  ld [map_light_mode], a
  call clear_map_bits
  inc a
  ld [map_change_pending], a
  ld [door_step], a
  jr set_map_changing

clear_map_bits:
  xor a
  ld hl, map_bits
  ld [hl+], a
  ld [hl+], a
  ld [hl+], a
  ld [hl], a
  ret

; music_keep := 0 when the new location's song is not the one that plays.
keep_song_if_same:
  ld a, [current_music]
  ld d, a
  call func_78_4001
  ld a, e
  cp d
  ret z
  xor a
  ld [music_keep], a
  ret

; func_78_4aba: the word at HL := 16 * [DE] + 8, the centre of that cell;
; HL += 2, DE += 1; A changes.
SECTION "func_78_4aba", ROMX[$4ABA], BANK[$78]
func_78_4aba:
  ld a, [de]
  swap a
  and $F0
  or 8
  ld [hl+], a
  ld a, [de]
  swap a
  and $0F
  ld [hl+], a
  inc de
  ret

INCLUDE "maps/transitions.asm"
