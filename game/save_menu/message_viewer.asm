; Message viewer of the save-record menu: a message number (high and low
; byte) and a message speed, shown in the standard message window.

DEF VIEW_ROWS EQU 3
DEF VIEW_STEP_EDIT EQU 0
DEF VIEW_STEP_OPEN EQU 1
DEF VIEW_STEP_RUNNING EQU 2
DEF VIEW_VALUE_CELL EQU $98AC


; func_0f_43fe: set-up: the digits, label 0/10, the window tiles, the
; message canvas and window origin, a fixed name in party record 0 and
; empty argument strings.
SECTION "func_0f_43fe", ROMX[$43FE], BANK[$0F]
func_0f_43fe:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, $0A
  ld [msg_index], a
  ld hl, $8800
  ld de, $0B05
  call func_0f_472f
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1007
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld a, LOW(WINDOW_TEXT_ORIGIN)
  ld [text_window_origin], a
  ld a, HIGH(WINDOW_TEXT_ORIGIN)
  ld [text_window_origin + 1], a
  ld hl, party_records
  ld a, $27
  ld [hli], a
  ld a, $39
  ld [hli], a
  ld a, $2B
  ld [hli], a
  ld a, $30
  ld [hli], a
  ld [hl], TEXT_END
  ld hl, party_records
  call func_1afa
  ld hl, text_args
  ld bc, 64
  ld a, TEXT_END
  call func_0d09
  ld hl, $9863
  ld bc, $0B05
  ld a, $80
  jp func_0f_474a
  ASSERT @ <= $4468

; func_0f_50ea: frame of the message viewer.
SECTION "func_0f_50ea", ROMX[$50EA], BANK[$0F]
func_0f_50ea:
  ld a, [message_view_step]
  cp a, VIEW_STEP_RUNNING
  jr nz, .not_running
  ld a, [text_state]
  and a, a
  ret nz
  ld [message_view_step], a
  ret
.not_running:
  cp a, VIEW_STEP_OPEN
  jr nz, .edit
  ld a, [message_view_speed]
  ld [text_speed_setting], a
  ld a, [message_view_high]
  ld h, a
  ld a, [message_view_low]
  ld l, a
  call func_1b09
  ld a, VIEW_STEP_RUNNING
  ld [message_view_step], a
  ret
.edit:
  ld a, [joy_repeat]
  ld b, a
  ld a, [menu_cursor]
  bit JOY_BIT_UP, b
  jr z, .down
  dec a
  cp a, VIEW_ROWS
  jr c, .row_moved
  ld a, VIEW_ROWS - 1
  jr .row_moved
.down:
  bit JOY_BIT_DOWN, b
  jr z, .value
  inc a
  cp a, VIEW_ROWS
  jr c, .row_moved
  xor a, a
.row_moved:
  ld [menu_cursor], a
  ld a, SFX_CONFIRM
  call func_1630
.value:
  ld a, [menu_cursor]
  ld e, a
  ld d, 0
  ld hl, message_view_limits
  add hl, de
  ld c, [hl]
  ld hl, work_buffer
  add hl, de
  call dev_step_limited
  bit JOY_BIT_A, b
  jr z, .leave
  ld a, [message_view_high]
  ld e, a
  ld d, 0
  ld hl, message_view_counts
  add hl, de
  ld a, [message_view_low]
  cp a, [hl]
  jr c, .open
  ld a, SFX_HURT  ; no such message in the tables
  jp func_1630
.open:
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld b, BANK(window_frame_block)
  ld hl, window_frame_block
  ld de, WINDOW_FRAME_CELL
  call func_1a5d
  ld a, VIEW_STEP_OPEN
  ld [message_view_step], a
  ret
.leave:
  bit JOY_BIT_B, b
  jp nz, dev_back_to_list
  ld hl, VIEW_VALUE_CELL
  ld c, VIEW_ROWS
  jp dev_draw_fields
  ASSERT @ <= $51EC

; The largest value of each row.
SECTION "message_view_limits", ROMX[$51EC], BANK[$0F]
message_view_limits:
  db $24, $6A, $07
  ASSERT @ == $51EF

; The number of messages each high byte $00-$24 reaches, as the message
; number's bank and group and the banks' hand-on to $2C and $2D give them.
INCLUDE "messages/bank22_counts.inc"
INCLUDE "messages/bank23_counts.inc"
INCLUDE "messages/bank24_counts.inc"
INCLUDE "messages/bank25_counts.inc"
INCLUDE "messages/bank26_counts.inc"
INCLUDE "messages/bank27_counts.inc"
INCLUDE "messages/bank28_counts.inc"
INCLUDE "messages/bank29_counts.inc"
INCLUDE "messages/bank2c_counts.inc"
INCLUDE "messages/bank2d_counts.inc"
SECTION "message_view_counts", ROMX[$7410], BANK[$0F]
message_view_counts:
  db MESSAGES_22_0, MESSAGES_22_1, MESSAGES_22_2 + MESSAGES_2C_0
  db MESSAGES_23_0, MESSAGES_23_1, MESSAGES_23_2
  db MESSAGES_24_0, MESSAGES_24_1, MESSAGES_24_2, MESSAGES_24_3, MESSAGES_24_4, MESSAGES_24_5
  db MESSAGES_24_6, MESSAGES_24_7, MESSAGES_2C_1, MESSAGES_2C_2
  db MESSAGES_25_0, MESSAGES_25_1, MESSAGES_25_2, MESSAGES_25_3, MESSAGES_2C_3
  db MESSAGES_26_0, MESSAGES_26_1, MESSAGES_26_2, MESSAGES_26_3
  db MESSAGES_27_0, MESSAGES_27_1, MESSAGES_27_2, MESSAGES_2C_4
  db MESSAGES_28_0, MESSAGES_28_1, MESSAGES_28_2
  db MESSAGES_29_0, MESSAGES_29_1, MESSAGES_29_2, MESSAGES_2D_0, MESSAGES_2D_1
  ASSERT @ == $7410 + $25
