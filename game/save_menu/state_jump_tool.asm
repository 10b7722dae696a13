; State-jump tool of the save-record menu: a four-byte state record (state
; index, mode_state, mode_substate, game_state_extra) edited with the pad and
; entered with START; the field state also gets the game's starting place.
; Also the helpers every tool's frame shares.

DEF JUMP_VALUE_CELL EQU $98CD
DEF JUMP_LABEL_CELL EQU $98C4
DEF JUMP_LABEL_FIRST_TILE EQU $80
DEF JUMP_STATE_INDICES EQU 4
DEF GAME_1_FIELD_GROUP EQU 1
DEF GAME_1_FIELD_MAP EQU 1
DEF GAME_2_FIELD_GROUP EQU $31
DEF GAME_2_FIELD_MAP EQU 0

; func_0f_4250: set-up: the digits, labels 0/7 and 0/8, the record from
; saved_game_state.
SECTION "func_0f_4250", ROMX[$4250], BANK[$0F]
func_0f_4250:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, 7
  ld [msg_index], a
  ld hl, $9120
  ld de, $1006
  call func_0f_472f
  ld a, 8
  ld [msg_index], a
  ld hl, $8800
  call func_0f_4737
  ld hl, saved_game_state
  ld de, work_buffer
  ld c, 4
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
  ld hl, $9884
  ld bc, $1006
  ld a, $12
  jp func_0f_474a
  ASSERT @ <= $4296

; func_0f_4813: frame of the state-jump tool.
SECTION "func_0f_4813", ROMX[$4813], BANK[$0F]
func_0f_4813:
  ld a, [joy_pressed]
  bit JOY_BIT_START, a
  jp nz, .jump
  ld a, [joy_repeat]
  ld b, a
  ld hl, menu_cursor
  bit JOY_BIT_UP, b
  jr z, .down
  dec [hl]
  jr .cursor_moved
.down:
  bit JOY_BIT_DOWN, b
  jr z, .value
  inc [hl]
.cursor_moved:
  ld a, [hl]
  and a, JUMP_STATE_INDICES - 1
  ld [hl], a
  ld a, SFX_CONFIRM
  call func_1630
.value:
  call dev_cursor_field
  bit JOY_BIT_RIGHT, b
  jr z, .left
  inc [hl]
  ld a, [menu_cursor]
  and a, a
  jr nz, .value_moved
  ld a, [hl]
  cp a, JUMP_STATE_INDICES
  jr c, .value_moved
  ld [hl], 0
  jr .value_moved
.left:
  bit JOY_BIT_LEFT, b
  jr z, .clear
  dec [hl]
  ld a, [menu_cursor]
  and a, a
  jr nz, .value_moved
  ld a, [hl]
  cp a, $FF
  jr nz, .value_moved
  ld [hl], JUMP_STATE_INDICES - 1
  jr .value_moved
.clear:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .leave
  ld [hl], 0
.value_moved:
  ld a, SFX_CONFIRM
  call func_1630
.leave:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, dev_back_to_list
  ld hl, JUMP_VALUE_CELL
  ld c, 4
  call dev_draw_fields
  ld a, [work_buffer]
  add a, a
  add a, a
  add a, a
  add a, JUMP_LABEL_FIRST_TILE
  ld hl, JUMP_LABEL_CELL
  ld b, 8
.label:
  call func_15c1
  inc a
  dec b
  jr nz, .label
  ret

.jump:
  ld a, SFX_CONFIRM
  call func_1630
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, [work_buffer]
  ld e, a
  ld d, 0
  ld hl, state_jump_table
  add hl, de
  ld a, [hl]
  ld [game_state], a
  ld a, [work_buffer + 1]
  ld [mode_state], a
  ld a, [work_buffer + 2]
  ld [mode_substate], a
  ld a, [work_buffer + 3]
  ld [game_state_extra], a
  ld hl, state_exit
  inc [hl]
  ld a, [game_state]
  cp a, GAME_STATE_FIELD
  ret nz
  xor a, a
  ld [field_status], a
  ld [field_flags], a
  ld a, [mode_state]
  and a, 1
  ld [game_select], a
  add a, a
  add a, a
  ld e, a
  ld d, 0
  ld hl, tool_start_positions
  add hl, de
  ld de, entry_x
  ld c, 4
.position:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .position
  ld a, [game_select]
  and a, a
  jr nz, .second_game
  ld a, GAME_1_FIELD_GROUP
  ld [map_group], a
  ld a, GAME_1_FIELD_MAP
  ld [map_number], a
  ret
.second_game:
  ld a, GAME_2_FIELD_GROUP
  ld [map_group], a
  ld a, GAME_2_FIELD_MAP
  ld [map_number], a
  ret

; Back to the entry list: effect $35, mode_state 0, a new set-up.
dev_back_to_list:
  ld a, SFX_CONFIRM
  call func_1630
  xor a, a
  ld [mode_state], a
  ld hl, state_exit
  inc [hl]
  ret

; HL = work_buffer + menu_cursor.
dev_cursor_field:
  ld a, [menu_cursor]
  ld e, a
  ld d, 0
  ld hl, work_buffer
  add hl, de
  ret

; Value A of field B at HL: two blank cells while B is the cursor field and
; frame_counter bit 3 is clear, else two hex digits. HL + 2.
dev_draw_field:
  push af
  ld a, [menu_cursor]
  cp a, b
  jr nz, .shown
  ld a, [frame_counter]
  bit 3, a
  jr nz, .shown
  pop af
  xor a, a
  call func_15c1
  jp func_15c1
.shown:
  pop af
  jp func_0f_5894
  ASSERT @ <= $4960

; entry_x and entry_y of each game's start.
SECTION "tool_start_positions", ROMX[$58F8], BANK[$0F]
tool_start_positions:
  dw 44 * 16 + 8, 44 * 16 + 8
  dw 99 * 16 + 8, 110 * 16 + 8
  ASSERT @ == $5900
