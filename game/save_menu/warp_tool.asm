; Warp tool of the save-record menu: game, map group, map number, cell x and
; y, or one of 53 preset world-map places; START starts the field there.

DEF WARP_FIELDS EQU 6
DEF WARP_GROUP_FIELD EQU 1
DEF WARP_PLACE_FIELD EQU 5
DEF WARP_PLACE_CANVAS EQU $9620
DEF WARP_GROUP_CANVAS EQU $96C0
DEF WARP_LABEL_GROUP EQU 6
DEF WARP_VALUE_CELL EQU $98CB

; func_0f_4296: set-up: the digits, label 0/4, the record from the current
; game and map, the place and group names.
SECTION "func_0f_4296", ROMX[$4296], BANK[$0F]
func_0f_4296:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, 4
  ld [msg_index], a
  ld hl, $9120
  ld de, $0A08
  call func_0f_472f
  ld a, [game_select]
  ld [work_buffer], a
  ld a, [map_group]
  ld [work_buffer + 1], a
  ld a, [map_number]
  ld [work_buffer + 2], a
  ld hl, WARP_PLACE_CANVAS
  ld de, $0901
  call func_0931
  call warp_place_label
  ld hl, WARP_GROUP_CANVAS
  ld de, $0901
  call func_0931
  call warp_group_label
  ld hl, $9883
  ld bc, $0A08
  ld a, $12
  call func_0f_474a
  ld hl, $996B
  ld bc, $0901
  ld a, $62
  call func_0f_474a
  ld hl, $98EB
  ld bc, $0901
  ld a, $6C
  jp func_0f_474a
  ASSERT @ <= $4323

; func_0f_4960: frame of the warp tool.
SECTION "func_0f_4960", ROMX[$4960], BANK[$0F]
func_0f_4960:
  ld a, [joy_pressed]
  bit JOY_BIT_START, a
  jp nz, .warp
  ld a, [joy_repeat]
  ld b, a
  ld a, [menu_cursor]
  bit JOY_BIT_UP, b
  jr z, .down
  dec a
  cp a, WARP_FIELDS
  jr c, .cursor_moved
  ld a, WARP_FIELDS - 1
  jr .cursor_moved
.down:
  bit JOY_BIT_DOWN, b
  jr z, .value
  inc a
  cp a, WARP_FIELDS
  jr c, .cursor_moved
  xor a, a
.cursor_moved:
  ld [menu_cursor], a
  ld a, SFX_CONFIRM
  call func_1630
.value:
  ld a, [menu_cursor]
  ld e, a
  ld d, 0
  ld hl, warp_limits
  add hl, de
  ld c, [hl]
  ld hl, work_buffer
  add hl, de
  call dev_step_limited
  bit JOY_BIT_A, b
  jr z, .labels
  ld a, [menu_cursor]
  cp a, WARP_PLACE_FIELD
  jr z, .preset
  ld [hl], 0
  jr .labels
.preset:
  ld a, [work_buffer + WARP_PLACE_FIELD]
  ld e, a
  add a, a
  add a, e
  ld e, a
  ld d, 0
  ld hl, warp_place_table
  add hl, de
  ld a, [hli]
  ld [work_buffer], a
  xor a, a
  ld [work_buffer + 1], a
  ld [work_buffer + 2], a
  ld a, [hli]
  ld [work_buffer + 3], a
  ld a, [hl]
  ld [work_buffer + 4], a
  call warp_group_label
.labels:
  ld a, [joy_repeat]
  ld b, a
  ld a, [menu_cursor]
  cp a, WARP_PLACE_FIELD
  jr nz, .group_label
  ld a, b
  and a, (1 << JOY_BIT_LEFT) | (1 << JOY_BIT_RIGHT)
  call nz, warp_place_label
  jr .leave
.group_label:
  cp a, WARP_GROUP_FIELD
  jr nz, .leave
  ld a, b
  and a, (1 << JOY_BIT_LEFT) | (1 << JOY_BIT_RIGHT) | (1 << JOY_BIT_A)
  call nz, warp_group_label
.leave:
  ld a, [joy_repeat]
  bit JOY_BIT_B, a
  jp nz, dev_back_to_list
  ld hl, WARP_VALUE_CELL
  ld b, 0
  ld a, [work_buffer]
  call dev_draw_field
  ld hl, WARP_VALUE_CELL + $40
  ld b, 2
  ld a, [work_buffer + 2]
  call dev_draw_field
  ld hl, WARP_VALUE_CELL + $60
  ld b, 3
  ld a, [work_buffer + 3]
  call dev_draw_field
  ld hl, WARP_VALUE_CELL + $80
  ld b, 4
  ld a, [work_buffer + 4]
  jp dev_draw_field

.warp:
  ld a, SFX_CONFIRM
  call func_1630
  ld a, FADE_OUT_CODE
  call func_118b
  call warp_clamp
  xor a, a
  ld [field_status], a
  ld a, [work_buffer + 1]
  ld [map_group], a
  and a, a
  jr z, .world
  ld a, [work_buffer + 2]
  ld [map_number], a
.world:
  ld a, GAME_STATE_FIELD
  ld [game_state], a
  ld a, [work_buffer]
  ld [mode_state], a
  and a, 1
  ld [game_select], a
  xor a, a
  ld [mode_substate], a
  ld [game_state_extra], a
  ld hl, entry_x
  ld a, [work_buffer + 3]
  call .cell_centre
  ld hl, entry_y
  ld a, [work_buffer + 4]
  call .cell_centre
  ld a, [field_flags]
  and a, 1
  ld [field_flags], a
  ld hl, state_exit
  inc [hl]
  ret
; [HL] = the word A * 16 + 8.
.cell_centre:
  ld b, a
  swap a
  and a, $F0
  or a, 8
  ld [hli], a
  ld a, b
  swap a
  and a, $0F
  ld [hl], a
  ret

; The map number down to the group's last map and the cell into the map
; (on the world map, the game's world map), from the converted map limits.
warp_clamp:
  ld a, [work_buffer + WARP_GROUP_FIELD]
  ld c, a
  and a, a
  jr nz, .group
  ld a, [work_buffer]
  and a, 1
  ld l, a
  ld h, 0
  jr .cells
.group:
  ld e, c
  ld d, 0
  ld hl, warp_map_counts
  add hl, de
  ld a, [work_buffer + 2]
  cp a, [hl]
  jr c, .map_inside
  ld a, [hl]
  ld [work_buffer + 2], a
.map_inside:
  ld b, a
  ld l, c
  ld h, 0
  ld e, l
  ld d, h
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, de
  ld e, b
  add hl, de
.cells:
  add hl, hl
  ld de, warp_cell_limits
  add hl, de
  ld de, work_buffer + 3
  call .clamp
  inc hl
  inc de
.clamp:
  ld a, [de]
  cp a, [hl]
  ret c
  ld a, [hl]
  ld [de], a
  ret

; Left (B bit 5) or Right (bit 4) on the byte at HL whose largest value is C:
; below 0 gives C, above C gives 0; effect $35 after either.
dev_step_limited:
  bit JOY_BIT_LEFT, b
  jr z, .right
  ld a, [hl]
  dec a
  cp a, c
  jr c, .store
  jr z, .store
  ld a, c
  jr .store
.right:
  bit JOY_BIT_RIGHT, b
  ret z
  ld a, [hl]
  inc a
  cp a, c
  jr c, .store
  jr z, .store
  xor a, a
.store:
  ld [hl], a
  ld a, SFX_CONFIRM
  jp func_1630

; Message 6/place into the place canvas.
warp_place_label:
  ld hl, WARP_PLACE_CANVAS
  ld a, [work_buffer + WARP_PLACE_FIELD]
  jr warp_label
; Message 6/(name of the map group) into the group canvas.
warp_group_label:
  ld a, [work_buffer + WARP_GROUP_FIELD]
  ld e, a
  ld d, 0
  ld hl, map_group_label_table
  add hl, de
  ld a, [hl]
  ld hl, WARP_GROUP_CANVAS
warp_label:
  ld [msg_index], a
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, WARP_LABEL_GROUP
  ld [msg_group], a
  far_call func_0e_400f
  ret
  ASSERT @ <= $4B2D

; The largest value of each warp field.
SECTION "warp_limits", ROMX[$4B2D], BANK[$0F]
warp_limits:
  db $01, $35, $08, $FF, $FF, $34
  ASSERT @ == $4B33

; The largest map number of each group and the largest cells of its maps.
INCLUDE "maps/warp_limits.asm"

; Preset places: game, world-map cell x, cell y.
SECTION "warp_place_table", ROMX[$5900], BANK[$0F]
warp_place_table:
  db 0, 44, 44,    0, 49, 42,    0, 3, 3,      0, 105, 11,   0, 25, 90
  db 0, 73, 103,   0, 103, 73,   0, 50, 48,    1, 215, 58,   1, 169, 49
  db 1, 161, 15,   1, 126, 84,   1, 99, 110,   1, 30, 54,    1, 59, 44
  db 1, 215, 140,  1, 241, 232,  1, 149, 208,  1, 36, 192,   1, 71, 132
  db 0, 29, 13,    0, 105, 45,   0, 30, 58,    0, 3, 3,      0, 82, 2
  db 0, 109, 110,  1, 228, 102,  1, 78, 119,   1, 238, 234,  1, 7, 42
  db 1, 79, 78,    1, 27, 156,   1, 210, 215,  1, 232, 20,   1, 133, 198
  db 1, 202, 114,  1, 117, 196,  1, 95, 11,    1, 144, 23,   1, 81, 44
  db 1, 14, 70,    1, 15, 66,    1, 73, 144,   1, 224, 7,    1, 61, 50
  db 1, 141, 122,  1, 183, 166,  1, 117, 196,  1, 99, 110,   1, 117, 196
  db 1, 65, 102,   1, 117, 196,  1, 117, 196
  ASSERT @ == $599F

; Group-6 name message of each map group.
SECTION "map_group_label_table", ROMX[$599F], BANK[$0F]
map_group_label_table:
  db 53, 0, 1, 2, 3, 6, 5, 4, 8, 9, 10, 11, 12, 13, 14, 19, 18, 15, 16, 17
  db 20, 22, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39
  db 7, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52
  ASSERT @ == $59D5
