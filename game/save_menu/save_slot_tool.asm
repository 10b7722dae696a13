; Save-slot tool of the save-record menu: the three record slots of both
; games with the hero's name and level; A loads a valid slot into the field,
; START erases the slot under the cursor, B goes back.

DEF SLOT_ROWS EQU 6
DEF SLOT_ROWS_PER_GAME EQU 3
DEF SLOT_LINE_TILES EQU 9
DEF SLOT_LINE_BYTES EQU SLOT_LINE_TILES * 16
DEF SLOT_LAST_LINE_CANVAS EQU $9660
DEF SLOT_MARKS_CANVAS EQU $96F0
DEF SLOT_CURSOR_TILE EQU $6F
DEF SLOT_LABEL_TILE EQU $70
DEF FIELD_FLAGS_KEPT_ON_LOAD EQU $21
DEF FIELD_FLAGS_LOADED EQU $80

; func_0f_44e4: set-up: the digits, labels 0/13 and 0/14, one line per slot,
; the row labels and marks.
SECTION "func_0f_44e4", ROMX[$44E4], BANK[$0F]
func_0f_44e4:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, 13
  ld [msg_index], a
  ld hl, $9120
  ld de, $0D03
  call func_0f_472f
  ld a, 14
  ld [msg_index], a
  ld hl, $8800
  ld de, $0E03
  call func_0f_472f
  ld hl, SLOT_LAST_LINE_CANVAS
  ld de, $0901
  call func_0931
  ld a, [game_select]
  push af
  ld a, [save_slot]
  push af
  ld a, SLOT_ROWS - 1
.line:
  push af
  call dev_select_slot
  call func_0f_4645
  ld hl, text_canvas_addr
  ld a, [hl]
  sub a, LOW(SLOT_LINE_BYTES)
  ld [hli], a
  ld a, [hl]
  sbc a, HIGH(SLOT_LINE_BYTES)
  ld [hl], a
  pop af
  sub a, 1
  jr nc, .line
  pop af
  ld [save_slot], a
  pop af
  ld [game_select], a
  ld hl, $98E3
  call func_0f_46b7
  ld hl, SLOT_MARKS_CANVAS
  ld de, $0301
  call func_0931
  ld hl, name_buffer
  ld a, $94
  ld [hli], a
  ld a, $0D
  ld [hli], a
  ld a, $1A
  ld [hli], a
  ld [hl], TEXT_END
  ld a, 3
  ld [msg_group], a
  xor a, a
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, $9863
  ld bc, $0D03
  ld a, $12
  call func_0f_474a
  ld hl, $99C3
  ld bc, $0E03
  ld a, $80
  call func_0f_474a
  ld hl, $98E9
  ld bc, $0906
  ld a, $39
  jp func_0f_474a

; game_select and save_slot of row A (0-5).
dev_select_slot:
  ld b, 0
  cp a, SLOT_ROWS_PER_GAME
  jr c, .game_0
  sub a, SLOT_ROWS_PER_GAME
  inc b
.game_0:
  ld [save_slot], a
  ld a, b
  ld [game_select], a
  ret
  ASSERT @ <= $4645

; func_0f_4645: the line of the selected slot: message 9/4 when it holds no
; valid game, else 9/3 with the hero's name and level.
SECTION "func_0f_4645", ROMX[$4645], BANK[$0F]
func_0f_4645:
  call func_2180
  jr c, .valid
  ld a, 9
  ld [msg_group], a
  ld a, 4
  ld [msg_index], a
  far_call func_0e_400f
  ret
.valid:
  ld a, [game_select]
  ld hl, slot_base_tables
  call func_0eb4
  ld a, [save_slot]
  call func_0eb4
  ld de, SLOT_MEMBER0_NAME
  add hl, de
  ld de, SLOT_NAME_ARG
  ld c, 8
.name:
  call func_1fb4
  ld [de], a
  inc hl
  inc de
  dec c
  jr nz, .name
  ld a, TEXT_END
  ld [de], a
  call func_1fb4
  ld l, a
  ld h, 0
  inc hl
  call func_1943
  ldh a, [math_scratch + 1]
  and a, a
  jr nz, .tens
  ld a, CHAR_SPACE
.tens:
  ld [SLOT_LEVEL_ARG], a
  ldh a, [math_scratch]
  ld [SLOT_LEVEL_ARG + 1], a
  ld a, TEXT_END
  ld [SLOT_LEVEL_ARG + 2], a
  ld a, 9
  ld [msg_group], a
  ld a, 3
  ld [msg_index], a
  far_call func_0e_400f
  ret
  ASSERT @ <= $46B7

; func_0f_46b7: the six row labels from HL: marks $70 $71, the game digit,
; a blank, the slot digit.
SECTION "func_0f_46b7", ROMX[$46B7], BANK[$0F]
func_0f_46b7:
  ld b, 0
.row:
  ld a, SLOT_LABEL_TILE
  ld [hli], a
  inc a
  ld [hli], a
  ld a, b
  ld c, 2
  cp a, SLOT_ROWS_PER_GAME
  jr c, .game_0
  sub a, SLOT_ROWS_PER_GAME
  inc c
.game_0:
  ld [hl], c
  inc hl
  inc hl
  add a, 2
  ld [hl], a
  ld de, $20 - 4
  add hl, de
  inc b
  ld a, b
  cp a, SLOT_ROWS
  jr nz, .row
  ret
  ASSERT @ <= $4707

; func_0f_5733: frame of the save-slot tool.
SECTION "func_0f_5733", ROMX[$5733], BANK[$0F]
func_0f_5733:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .row
  ld a, [game_select]
  push af
  ld a, [save_slot]
  push af
  ld a, [menu_cursor]
  call dev_select_slot
  call func_2180
  sbc a, a
  ld d, a
  pop af
  ld [save_slot], a
  pop af
  ld [game_select], a
  ld a, d
  and a, a
  jr nz, .load
  ld a, SFX_HURT
  jp func_1630
.load:
  ld a, SFX_CONFIRM
  call func_1630
  ld a, FADE_OUT_CODE
  call func_118b
  ld hl, state_exit
  inc [hl]
  ld a, GAME_STATE_FIELD
  ld [game_state], a
  ld a, [menu_cursor]
  call dev_select_slot
  call func_20ff
  ld a, [field_flags]
  and a, FIELD_FLAGS_KEPT_ON_LOAD
  or a, FIELD_FLAGS_LOADED
  ld [field_flags], a
  xor a, a
  ld [field_msg_state], a
  ld [field_status], a
  ld [script_flags], a
  ld [script_flags2], a
  ldh a, [player_x]
  sub a, CAMERA_PLAYER_X
  ld [camera_x], a
  ldh a, [player_x + 1]
  sbc a, 0
  ld [camera_x + 1], a
  ldh a, [player_y]
  sub a, CAMERA_PLAYER_Y
  ld [camera_y], a
  ldh a, [player_y + 1]
  sbc a, 0
  ld [camera_y + 1], a
  ret
.row:
  ld a, [joy_repeat]
  ld b, a
  ld a, [menu_cursor]
  bit JOY_BIT_UP, b
  jr z, .down
  dec a
  cp a, SLOT_ROWS
  jr c, .row_moved
  ld a, SLOT_ROWS - 1
  jr .row_moved
.down:
  bit JOY_BIT_DOWN, b
  jr z, .buttons
  inc a
  cp a, SLOT_ROWS
  jr c, .row_moved
  xor a, a
.row_moved:
  ld [menu_cursor], a
  ld a, SFX_CONFIRM
  call func_1630
.buttons:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, dev_back_to_list
  bit JOY_BIT_START, a
  jr z, .cursor
  ld a, SFX_CONFIRM
  call func_1630
  ld a, [game_select]
  push af
  ld a, [save_slot]
  push af
  ld a, [menu_cursor]
  call dev_select_slot
  call func_2164
  pop af
  ld [save_slot], a
  pop af
  ld [game_select], a
  ld hl, state_exit
  inc [hl]
  ret
.cursor:
  ld hl, slot_cursor_positions
  ld b, 0
.mark:
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  and a, e
  cp a, $FF
  ret z
  ld c, 0
  ld a, [menu_cursor]
  cp a, b
  jr nz, .write
  ld a, [frame_counter]
  bit 4, a
  jr nz, .write
  ld c, SLOT_CURSOR_TILE
.write:
  di
  call func_15ae
  ld a, c
  ld [de], a
  ei
  inc b
  jr .mark
  ASSERT @ <= $5881

; Map cells of the cursor on rows 0-5, then the end mark.
SECTION "slot_cursor_positions", ROMX[$5881], BANK[$0F]
slot_cursor_positions:
  dw $98E2, $9902, $9922, $9942, $9962, $9982, $FFFF
  ASSERT @ == $588F
