; Text engine: opening a message, copying one into RAM, printing to the end,
; the text step with its waits and prompts, the message lookup and the copies
; of bank $0E's words.

; func_04ac: opens message msg_group/msg_index of the group table at DE (in
; the mapped bank) in the canvas set by func_0931; the text step prints it.
SECTION "func_04ac", ROM0[$04AC]
func_04ac:
  push de
  call func_0856
  ld a, [text_canvas_addr]
  ld [text_cursor], a
  ld [text_line_start], a
  ld a, [text_canvas_addr + 1]
  ld [text_cursor + 1], a
  ld [text_line_start + 1], a
  pop de
  call func_08c4
  ld a, e
  ld [text_ptr], a
  ld [text_ptr_start], a
  ld a, d
  ld [text_ptr + 1], a
  ld [text_ptr_start + 1], a
  xor a
  ld [text_flags], a
  ld [text_char_timer], a
  inc a
  ld [text_state], a
  ret

; func_04e2: copies message msg_group/msg_index of the group table at DE to
; text_out_ptr, up to and including its first $F0. Returns HL and DE past the
; $F0 and A = $F0.
SECTION "func_04e2", ROM0[$04E2]
func_04e2:
  call func_08c4
  ld hl, text_out_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
.copy:
  ld a, [de]
  inc de
  ld [hli], a
  cp TEXT_END
  jr nz, .copy
  ret

; func_04f5: prints the open message to its end within this call.
SECTION "func_04f5", ROM0[$04F5]
func_04f5:
  ld hl, text_state
  set TEXT_NO_TIMER, [hl]
.step:
  call func_0504
  ld a, [text_state]
  and a
  jr nz, .step
  ret

; func_0504: the text step, once per frame while text_state is nonzero. Holds
; everything while a resumed song waits for the music slots; during fast
; printing it runs pass after pass.
SECTION "func_0504", ROM0[$0504]
func_0504:
  ld a, [text_flags]
  bit TEXT_RESUME_MUSIC, a
  jr z, .passes
  ld a, [MUSIC_SLOT_2_EVENT]
  ld hl, MUSIC_SLOT_3_EVENT
  and [hl]
  inc hl
  and [hl]
  inc a
  ret nz  ; a music slot is still busy
  ld a, [resume_music]
  call func_15ce
  ld hl, text_flags
  res TEXT_RESUME_MUSIC, [hl]
.passes:
  ld a, [text_flags]
  bit TEXT_FAST, a
  jp z, func_053c
.fast:
  ld hl, text_state
  set TEXT_NO_TIMER, [hl]
  call func_053c
  ld a, [text_flags]
  bit TEXT_FAST, a
  jr nz, .fast
  ret

; func_053c: one pass of the text step with text_bank mapped: the prompt
; cursor, then one of prompt, timed wait, pause, mark, control code or
; character.
SECTION "func_053c", ROM0[$053C]
func_053c:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [text_bank]
  ld [MBC_ROM_BANK], a
  ld a, [text_state]
  and a
  jp z, .done
  bit TEXT_CURSOR, a
  jr z, .waits
  ld hl, PROMPT_CURSOR_ROW
  call func_097b
  ld b, PROMPT_CURSOR_COLUMN
  call func_0966
  ld a, [frame_counter]
  bit 4, a
  ld a, TILE_PROMPT_CURSOR
  jr z, .cursor
  ld a, TILE_PROMPT_CURSOR_OFF
.cursor:
  call func_15b5
.waits:
  ld hl, text_state
  bit TEXT_BUTTON_WAIT, [hl]
  jp nz, .prompt
  bit TEXT_TIMED_WAIT, [hl]
  jp nz, .timed_wait
  bit TEXT_PAUSE, [hl]
  jp nz, .pause
  ld a, [text_flags]
  bit TEXT_SECOND_SET, a
  jr nz, .character
  ld hl, text_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [hl]
  cp MARK_FIRST
  jr z, .mark
  cp MARK_SECOND
  jr z, .mark
  cp TEXT_CONTROL_FIRST
  jr nc, .control
.character:
  ld a, [text_state]
  bit TEXT_NO_TIMER, a
  jr nz, .take
  ld a, [text_flags]
  bit TEXT_NO_DELAY, a
  jr nz, .take
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .pace
  ld hl, text_flags
  set TEXT_FAST, [hl]
.pace:
  ld b, TEXT_DEFAULT_PACE
  ld a, [text_state]
  bit TEXT_OWN_PACE, a
  jr z, .due
  ld a, [text_char_delay]
  ld b, a
.due:
  ld a, [text_char_timer]
  cp b
  jp c, .done
.take:
  xor a
  ld [text_char_timer], a
  call func_08e1
  ld a, [hl]
  cp TEXT_CONTROL_FIRST
  jr nc, .dispatch
  ld b, a
  call func_07be
  ld hl, text_flags
  res TEXT_SECOND_SET, [hl]
  bit TEXT_VOICE, [hl]
  jp z, .done
  ld a, b
  cp CHAR_SPACE
  jp z, .done
  ld a, [text_sound]
  call func_1630
  jp .done
.mark:
  call func_08e1
  ld a, [hl]
  call func_07ef
  jp .done
.control:
  call func_08e1
  ld a, [hl]
.dispatch:
  ld d, a
  far_call func_08_4001
  jp .done
.timed_wait:
  ld hl, text_wait_timer
  dec [hl]
  jr z, .end_wait
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jp z, .done
  ld a, SFX_CONFIRM
  call func_1630
.end_wait:
  ld hl, text_state
  res TEXT_TIMED_WAIT, [hl]
  call func_0a09
  jp .done
.pause:
  ld hl, text_delay_timer
  dec [hl]
  jp nz, .done
  ld hl, text_state
  res TEXT_PAUSE, [hl]
  jp .done
.prompt:
  ld a, [text_ctrl_code]
  cp CODE_YES_NO_WINDOW
  jr z, .yes_no
  cp CODE_YES_NO_QUIET
  jr z, .yes_no
  cp CODE_YES_NO_BG
  jr z, .yes_no
  ld a, [joy_pressed]
  and JOY_ALL_BUT_START
  jp z, .done
  ld a, SFX_CONFIRM
  call func_1630
  ld hl, text_state
  res TEXT_BUTTON_WAIT, [hl]
  res TEXT_NO_TIMER, [hl]
  call func_0a09
  jp .done
.yes_no:
  ld a, [joy_pressed]
  bit JOY_BIT_UP, a
  jr z, .down
  xor a
  ld [yes_no_choice], a
  jr .choice_cursor
.down:
  bit JOY_BIT_DOWN, a
  jr z, .choice_cursor
  ld a, 1
  ld [yes_no_choice], a
.choice_cursor:
  ld de, TILE_BLANK << 8 | TILE_BLANK
  ld a, [frame_counter]
  bit 4, a
  jr nz, .draw_choice
  ld a, [yes_no_choice]
  and a
  jr nz, .second_row
  ld d, TILE_CHOICE_CURSOR
  jr .draw_choice
.second_row:
  ld e, TILE_CHOICE_CURSOR
.draw_choice:
  ld hl, CHOICE_FIRST_ROW
  call .area_cell
  ld b, CHOICE_COLUMN
  call func_0966
  ld a, d
  call func_15b5
  ld hl, CHOICE_SECOND_ROW
  call .area_cell
  ld b, CHOICE_COLUMN
  call func_0966
  ld a, e
  call func_15b5
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .b_button
  ld a, [yes_no_choice]
  and a
  jr nz, .confirm
  ld a, [text_ctrl_code]
  cp CODE_YES_NO_QUIET
  jr z, .close
.confirm:
  ld a, SFX_CONFIRM
  call func_1630
  jr .close
.b_button:
  bit JOY_BIT_B, a
  jr z, .done
  ld a, 1
  ld [yes_no_choice], a
  ld a, SFX_CONFIRM
  call func_1630
.close:
  ld hl, text_state
  res TEXT_BUTTON_WAIT, [hl]
  res TEXT_NO_TIMER, [hl]
  ld hl, 0
  call .area_cell
  ld de, window_tiles_save
  call func_078a
  ld a, [cgb_flag]
  and a
  jr z, .done
  di
  call func_15ae
  ld a, 1
  ldh [REG_VBK], a
  ei
  ld hl, 0
  call .area_cell
  ld de, window_attrs_save
  call func_078a
  di
  call func_15ae
  xor a
  ldh [REG_VBK], a
  ei
  ld b, BANK(prompt_restore_tiles)
  ld de, prompt_restore_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
.done:
  ld hl, text_char_timer
  inc [hl]
  pop af
  ld [MBC_ROM_BANK], a
  ret

; HL = screen offset of the box's area: in the window map for a prompt of
; code $E3, else in the BG map.
.area_cell:
  ld a, [text_ctrl_code]
  cp CODE_YES_NO_WINDOW
  jp z, func_09b2
  jp func_098f

; func_08c4: DE = address of message msg_index of group msg_group of the
; group table at DE; text_bank = the mapped bank.
SECTION "func_08c4", ROM0[$08C4]
func_08c4:
  ld a, [MAPPED_BANK_NUMBER]
  ld [text_bank], a
  ld a, [msg_group]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, de
  ld a, [hli]
  ld d, [hl]
  ld e, a
  ld a, [msg_index]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, de
  ld a, [hli]
  ld d, [hl]
  ld e, a
  ret

; func_08e1: HL = text_ptr, and text_ptr advances by one.
SECTION "func_08e1", ROM0[$08E1]
func_08e1:
  ld hl, text_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  inc hl
  ld a, l
  ld [text_ptr], a
  ld a, h
  ld [text_ptr + 1], a
  pop hl
  ret

; B cells along the row for func_0966, keeping AF.
move_along_row:
  push af
.cell:
  call func_096d
  dec b
  jr nz, .cell
  pop af
  ret

; func_0903 and func_091a: copy message L of group H of one of bank $0E's
; tables to DE.
SECTION "func_0903", ROM0[$0903]
func_0903:
  ld a, e
  ld [text_out_ptr], a
  ld a, d
  ld [text_out_ptr + 1], a
  ld a, h
  ld [msg_group], a
  ld a, l
  ld [msg_index], a
  far_stub func_0e_4008

SECTION "func_091a", ROM0[$091A]
func_091a:
  ld a, e
  ld [text_out_ptr], a
  ld a, d
  ld [text_out_ptr + 1], a
  ld a, h
  ld [msg_group], a
  ld a, l
  ld [msg_index], a
  far_stub func_0e_401d
