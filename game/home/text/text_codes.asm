; Text control codes $E0-$FF, run in bank $08 by the text step: the
; dispatcher and its table, the handlers and the pauses of the message speeds.

; func_08_4001: D = control code; recorded in text_ctrl_code and run.
SECTION "func_08_4001", ROMX[$4001], BANK[$08]
func_08_4001:
  ld a, d
  ld [text_ctrl_code], a
  sub TEXT_CONTROL_FIRST
  ASSERT @ == $4007
  jump_table \
    func_08_4048, func_08_4056, func_08_405c, func_08_4064, \
    func_08_4135, func_08_413b, func_08_4141, func_08_4144, \
    func_08_4152, func_08_4162, func_08_416c, func_08_4177, \
    func_08_4182, func_08_418a, func_08_41bc, func_08_424b, \
    func_08_4307, func_08_432f, func_08_4351, func_08_435a, \
    func_08_436f, func_08_437a, func_08_4380, func_08_439f, \
    func_08_43aa, func_08_43b9, func_08_4402, func_08_4408, \
    func_08_441c, func_08_4430, func_08_4436, func_08_443c
  ASSERT @ == $4048

; $E0: window-map yes/no box with the cursor on the second answer.
SECTION "func_08_4048", ROMX[$4048], BANK[$08]
func_08_4048:
  call func_08_4064
  ld a, 1
  ld [yes_no_choice], a
  ld a, CODE_YES_NO_WINDOW
  ld [text_ctrl_code], a
  ret

; $E1: one character per pass, A does not hurry it, to the end.
SECTION "func_08_4056", ROMX[$4056], BANK[$08]
func_08_4056:
  ld hl, text_flags
  set TEXT_NO_DELAY, [hl]
  ret

; $E2: shakes the screen both ways for 8 frames.
SECTION "func_08_405c", ROMX[$405C], BANK[$08]
func_08_405c:
  ld hl, screen_shake
  ld a, SHAKE_FRAMES
  ld [hli], a
  ld [hl], a
  ret

; $E4: fast printing to the next stop.
SECTION "func_08_4135", ROMX[$4135], BANK[$08]
func_08_4135:
  ld hl, text_flags
  set TEXT_FAST, [hl]
  ret

; $E5: the next character from the second glyph set.
SECTION "func_08_413b", ROMX[$413B], BANK[$08]
func_08_413b:
  ld hl, text_flags
  set TEXT_SECOND_SET, [hl]
  ret

; $E6: BG-map yes/no box whose first answer is confirmed without a sound.
SECTION "func_08_4141", ROMX[$4141], BANK[$08]
func_08_4141:
  jp func_08_443c

; $E7: BG-map yes/no box with the cursor on the second answer.
SECTION "func_08_4144", ROMX[$4144], BANK[$08]
func_08_4144:
  call func_08_443c
  ld a, 1
  ld [yes_no_choice], a
  ld a, CODE_YES_NO_BG
  ld [text_ctrl_code], a
  ret

; $E8 song: a jingle; the song playing now is kept to be resumed.
SECTION "func_08_4152", ROMX[$4152], BANK[$08]
func_08_4152:
  ld a, [current_music]
  ld [resume_music], a
  call func_08e1
  call func_0a25
  jp func_15ce

; $E9 effect: requests the effect.
SECTION "func_08_4162", ROMX[$4162], BANK[$08]
func_08_4162:
  call func_08e1
  call func_0a25
  jp func_1630

; $EA and $EB: a voice after each character.
SECTION "func_08_416c", ROMX[$416C], BANK[$08]
func_08_416c:
  ld hl, text_flags
  set TEXT_VOICE, [hl]
  ld a, SFX_VOICE_HIGH
  ld [text_sound], a
  ret

SECTION "func_08_4177", ROMX[$4177], BANK[$08]
func_08_4177:
  ld hl, text_flags
  set TEXT_VOICE, [hl]
  ld a, SFX_VOICE_LOW
  ld [text_sound], a
  ret

; $EC: holds the text until the music slots are free, then resumes the song.
SECTION "func_08_4182", ROMX[$4182], BANK[$08]
func_08_4182:
  ld hl, text_flags
  set TEXT_RESUME_MUSIC, [hl]
  res TEXT_FAST, [hl]
  ret

; $ED: a pause by the message speed; at the slowest speed a button wait with
; the blinking cursor.
SECTION "func_08_418a", ROMX[$418A], BANK[$08]
func_08_418a:
  ld hl, text_flags
  res TEXT_FAST, [hl]
  ld a, [text_speed_setting]
  cp TEXT_SPEED_BUTTON
  jr nz, .pause
  ld hl, text_state
  ld a, [hl]
  or 1 << TEXT_BUTTON_WAIT | 1 << TEXT_CURSOR
  ld [hl], a
  ret
.pause:
  ld e, a
  ld d, 0
  ld hl, text_pause_table
  add hl, de
  ld a, [hl]
  ld [text_delay_timer], a
  ld hl, text_state
  set TEXT_PAUSE, [hl]
  ret

; Frames of the $ED pause for message speeds 0-6.
SECTION "text_pause_table", ROMX[$41B5], BANK[$08]
text_pause_table:
  db 6, 12, 20, 26, 32, 40, 48
  ASSERT @ == $41BC

; $EE: second half of the window scroll: the former second line stands as the
; first over a blank second line, and printing goes on at its start. The
; first instruction is a call, so that only it runs in the interpreter.
SECTION "func_08_41bc", ROMX[$41BC], BANK[$08]
func_08_41bc:
  call scroll_show_line_0
  ASSERT @ == $41BF
  ld hl, WINDOW_LINE_GAP
  call func_097b
  ld a, [text_canvas_size + 1]
  ld b, a
  call func_09d5
  call canvas_line_1
  ld a, [text_canvas_size + 1]
  ld c, a
  ld b, 0
  sla c
  rl b
  sla c
  rl b
  sla c
  rl b  ; BC = byte pairs of a line
.blank:
  ld a, $FF
  call func_15c1
  xor a
  call func_15c1
  dec bc
  ld a, b
  or c
  jr nz, .blank
  ld hl, WINDOW_LINE_1
  call func_097b
  call line_1_first_tile
  call write_line_tiles
  ld a, [text_line_start]
  ld [text_cursor], a
  ld a, [text_line_start + 1]
  ld [text_cursor + 1], a
  ld hl, text_state
  res TEXT_NO_TIMER, [hl]
  ret

; $EF: new line; on the second line the first half of a scroll (the second
; line moves up into the spacing row and its tiles onto the first line's),
; with a pause of 4 passes before the $EE that follows.
SECTION "func_08_424b", ROMX[$424B], BANK[$08]
func_08_424b:
  call canvas_line_1
  ld a, [text_line_start]
  cp l
  jr nz, .to_line_1
  ld a, [text_line_start + 1]
  cp h
  jr z, .scroll
.to_line_1:
  ld a, l
  ld [text_line_start], a
  ld [text_cursor], a
  ld a, h
  ld [text_line_start + 1], a
  ld [text_cursor + 1], a
  jp func_08e1  ; past the $EE
.scroll:
  ld hl, 0
  call func_097b
  ld a, [text_canvas_size + 1]
  ld b, a
  call func_09d5
  ld hl, WINDOW_LINE_GAP
  call func_097b
  call line_1_first_tile
  call write_line_tiles
  ld hl, WINDOW_LINE_1
  call func_097b
  ld a, [text_canvas_size + 1]
  ld b, a
  call func_09d5
  ld a, [text_canvas_addr]
  ld e, a
  ld a, [text_canvas_addr + 1]
  ld d, a
  ld a, [text_canvas_size + 1]
  ld c, a
  ld b, 0
  REPT 4
    sla c
    rl b
  ENDR
  call canvas_line_1
.copy:
  di
  call func_15ae
  ld a, [hli]
  ei
  ld [de], a
  inc de
  dec bc
  ld a, b
  or c
  jr nz, .copy
  ld a, SCROLL_PAUSE
  ld [text_delay_timer], a
  ld hl, text_state
  set TEXT_PAUSE, [hl]
  ret

; HL = the first tile of canvas line 1.
canvas_line_1:
  ld a, [text_canvas_size + 1]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld a, [text_canvas_addr]
  add a, l
  ld l, a
  ld a, [text_canvas_addr + 1]
  adc a, h
  ld h, a
  ret

; A = tile number of the canvas' first tile (B changes).
line_0_first_tile:
  ld a, [text_canvas_addr + 1]
  swap a
  and $F0
  ld b, a
  ld a, [text_canvas_addr]
  swap a
  and $0F
  or b
  ret

; Writes one canvas line of tile numbers from A up into the cells from HL
; along the row.
write_line_tiles:
  ld c, a
  ld a, [text_canvas_size + 1]
  ld b, a
.cell:
  ld a, c
  call func_15b5
  call func_096d
  inc c
  dec b
  jr nz, .cell
  ret

; $F0: end of an inserted string (the message goes on) or of the message.
SECTION "func_08_4307", ROMX[$4307], BANK[$08]
func_08_4307:
  ld hl, text_state
  bit TEXT_INSERTING, [hl]
  jr z, .end
  res TEXT_INSERTING, [hl]
  call func_0a09
  ld a, [text_ptr_start]
  ld [text_ptr], a
  ld a, [text_ptr_start + 1]
  ld [text_ptr + 1], a
  ret
.end:
  xor a
  ld [text_state], a
  ld [text_flags], a
  ret

; $F1: the next canvas line.
SECTION "func_08_432f", ROMX[$432F], BANK[$08]
func_08_432f:
  ld a, [text_canvas_size + 1]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld a, [text_line_start]
  add a, l
  ld [text_line_start], a
  ld [text_cursor], a
  ld a, [text_line_start + 1]
  adc a, h
  ld [text_line_start + 1], a
  ld [text_cursor + 1], a
  ret

; $F2: new page: cursor hidden, normal rate, canvas cleared, back to its start.
SECTION "func_08_4351", ROMX[$4351], BANK[$08]
func_08_4351:
  call func_0a09
  call func_08_436f
  call func_0856
  ASSERT @ == $435A

; $F3: back to the canvas' first tile.
SECTION "func_08_435a", ROMX[$435A], BANK[$08]
func_08_435a:
  ld a, [text_canvas_addr]
  ld [text_cursor], a
  ld [text_line_start], a
  ld a, [text_canvas_addr + 1]
  ld [text_cursor + 1], a
  ld [text_line_start + 1], a
  ret

; $F4: back to the normal character rate.
SECTION "func_08_436f", ROMX[$436F], BANK[$08]
func_08_436f:
  ld hl, text_flags
  res TEXT_FAST, [hl]
  ld hl, text_state
  res TEXT_NO_TIMER, [hl]
  ret

; $F5: one character per pass.
SECTION "func_08_437a", ROMX[$437A], BANK[$08]
func_08_437a:
  ld hl, text_state
  set TEXT_NO_TIMER, [hl]
  ret

; $F6: inserts name_buffer.
SECTION "func_08_4380", ROMX[$4380], BANK[$08]
func_08_4380:
  ld hl, text_state
  set TEXT_INSERTING, [hl]
  ld a, [text_ptr]
  ld [text_ptr_start], a
  ld a, [text_ptr + 1]
  ld [text_ptr_start + 1], a
  ld a, LOW(name_buffer)
  ld [text_ptr], a
  ld a, HIGH(name_buffer)
  ld [text_ptr + 1], a
  ret

; $F7: waits for a button.
SECTION "func_08_439f", ROMX[$439F], BANK[$08]
func_08_439f:
  ld hl, text_state
  set TEXT_BUTTON_WAIT, [hl]
  ld hl, text_flags
  res TEXT_FAST, [hl]
  ret

; $F8 frames: one character every so many passes, to the end.
SECTION "func_08_43aa", ROMX[$43AA], BANK[$08]
func_08_43aa:
  ld hl, text_state
  set TEXT_OWN_PACE, [hl]
  call func_08e1
  call func_0a25
  ld [text_char_delay], a
  ret

; $F9 offset: inserts the string at text_args + offset; in the message list
; screen the placeholder instead.
SECTION "func_08_43b9", ROMX[$43B9], BANK[$08]
func_08_43b9:
  ld hl, text_state
  set TEXT_INSERTING, [hl]
  ld hl, text_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  inc hl
  ld a, l
  ld [text_ptr_start], a
  ld a, h
  ld [text_ptr_start + 1], a
  pop hl
  ld a, [game_state]
  cp GAME_STATE_MESSAGE_LIST
  jr nz, .argument
  ld hl, text_arg_placeholder
  jr .point
.argument:
  call func_0a25
  ld l, a
  ld h, HIGH(text_args)
  ASSERT LOW(text_args) == 0
.point:
  ld a, l
  ld [text_ptr], a
  ld a, h
  ld [text_ptr + 1], a
  ret

; $FA: shows the blinking prompt cursor.
SECTION "func_08_4402", ROMX[$4402], BANK[$08]
func_08_4402:
  ld hl, text_state
  set TEXT_CURSOR, [hl]
  ret

; $FB frames: a timed wait that A ends early.
SECTION "func_08_4408", ROMX[$4408], BANK[$08]
func_08_4408:
  ld hl, text_state
  set TEXT_TIMED_WAIT, [hl]
  ld hl, text_flags
  res TEXT_FAST, [hl]
  call func_08e1
  call func_0a25
  ld [text_wait_timer], a
  ret

; $FC frames: a pause.
SECTION "func_08_441c", ROMX[$441C], BANK[$08]
func_08_441c:
  ld hl, text_state
  set TEXT_PAUSE, [hl]
  ld hl, text_flags
  res TEXT_FAST, [hl]
  call func_08e1
  call func_0a25
  ld [text_delay_timer], a
  ret

; $FD and $FE: the voice on (with the current text_sound) and off.
SECTION "func_08_4430", ROMX[$4430], BANK[$08]
func_08_4430:
  ld hl, text_flags
  set TEXT_VOICE, [hl]
  ret

SECTION "func_08_4436", ROMX[$4436], BANK[$08]
func_08_4436:
  ld hl, text_flags
  res TEXT_VOICE, [hl]
  ret

; Helpers of the scroll and the yes/no boxes, behind the texts of the bank.
; The first step of $EE: canvas line 0's tiles in the window's first row.
SECTION "scroll_show_line_0", ROMX[$7F80], BANK[$08]
scroll_show_line_0:
  ld hl, 0
  call func_097b
  call line_0_first_tile
  jp write_line_tiles

; A = tile number of the first tile of canvas line 1 (BC change).
line_1_first_tile:
  call line_0_first_tile
  ld c, a
  ld a, [text_canvas_size + 1]
  add a, c
  ret

; VBK = B in an accessible period.
set_vram_bank:
  di
  call func_15ae
  ld a, b
  ldh [REG_VBK], a
  ei
  ret
