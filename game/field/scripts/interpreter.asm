; The event-script interpreter of bank $10: the runner, the start, the next
; word, the dispatch through the command table, the message-word path and the
; showing of a pending message, the word fetch from the script banks, the
; relative jump, the pad handler and the decimal number print.
;
; script_pc indexes the word fetched last. A handler is entered with it on
; the command word; it fetches each operand with fetch_next_operand and ends
; by continuing (jp func_10_49c1), jumping (the target operand fetched, then
; jp func_10_6575) or returning (the script pauses until a later frame).

DEF SCRIPT_RUNNING_BIT   EQU 0
DEF SCRIPT_MESSAGE_BIT   EQU 1
DEF SCRIPT_TICKS_BIT     EQU 2
DEF SCRIPT_WALK_BIT      EQU 3
DEF SCRIPT_RECORDS_BIT   EQU 4
DEF SCRIPT_RECORDS2_BIT  EQU 6
DEF SCRIPT_CAMERA_BIT    EQU 7
DEF SCRIPT_FRAMES_BIT    EQU 2  ; script_flags2
DEF SCRIPT_END_WORD      EQU $FFFF
DEF NO_SCRIPT_GROUP      EQU $FF
DEF FIRST_GROUP_OF_12    EQU $0E
DEF FIRST_GROUP_OF_13    EQU $2E
DEF SCRIPT_BANK_FETCH    EQU $4001
DEF FIELD_MSG_READY      EQU $0B  ; the message window stands open, a message may print
; field_status bits that hold the runner: all but the window and bit 2
DEF RUNNER_HELD_STATUS   EQU $FF ^ (1 << FIELD_STATUS_MESSAGE_BIT | 1 << 2)

; The runner, once a field frame.
SECTION "func_10_4001", ROMX[$4001], BANK[$10]
func_10_4001:
  ld a, [field_transition]
  and a
  ret nz
  ld a, [field_status]
  and RUNNER_HELD_STATUS
  ret nz
  ld a, [field_status]
  bit FIELD_STATUS_MESSAGE_BIT, a
  jr z, .no_window
  ld a, [field_msg_state]
  cp FIELD_MSG_READY
  ret nz
.no_window:
  ld a, [fade_state]
  and a
  ret nz
  ld a, [text_state]
  and a
  ret nz
  ld a, [script_flags]
  bit SCRIPT_RUNNING_BIT, a
  ret z
  bit SCRIPT_MESSAGE_BIT, a
  ret nz
  bit SCRIPT_RECORDS_BIT, a
  call nz, func_10_437e
  ld a, [script_flags]
  bit SCRIPT_RECORDS2_BIT, a
  call nz, func_10_437e
  ld a, [script_flags]
  bit SCRIPT_TICKS_BIT, a
  jr z, .services
  ld a, [frame_counter]
  and 7
  ret nz
  ld hl, script_timer
  dec [hl]
  ret nz
  ld hl, script_flags
  res SCRIPT_TICKS_BIT, [hl]
  ret
.services:
  bit SCRIPT_WALK_BIT, a
  jp nz, func_10_4097
  bit SCRIPT_CAMERA_BIT, a
  jp nz, func_10_42c2
  ld a, [script_flags2]
  bit SCRIPT_FRAMES_BIT, a
  jp nz, func_10_436d
  jp func_10_49c1

; script_pc + 1, then the word there: BC = the word, HL = its address.
fetch_next_operand:
  call advance_script_pc
  jp func_10_654f

; script_pc + 1 (16 bits); HL = script_pc + 1 when the low byte carried,
; else script_pc.
advance_script_pc:
  ld hl, script_pc
  inc [hl]
  ret nz
  inc hl
  inc [hl]
  ret
  ASSERT @ <= $4097

; The start: the script's first word, at once.
SECTION "func_10_49b8", ROMX[$49B8], BANK[$10]
func_10_49b8:
  xor a
  ld [script_pc], a
  ld [script_pc + 1], a
  jr func_10_49d1
  ASSERT @ == $49C1

; The next word: script_pc + 1, then the dispatch.
SECTION "func_10_49c1", ROMX[$49C1], BANK[$10]
func_10_49c1:
  ld a, [script_pc]
  add a, 1
  ld [script_pc], a
  ld a, [script_pc + 1]
  adc a, 0
  ld [script_pc + 1], a
  ASSERT @ == $49D1

; The dispatch: the word at script_pc ends the script, leaves a message
; pending or runs its command (the number doubled within 8 bits by rst $00,
; so $80-$FE run $00-$7E).
SECTION "func_10_49d1", ROMX[$49D1], BANK[$10]
func_10_49d1:
  call func_10_654f
  ld a, b
  and c
  cp HIGH(SCRIPT_END_WORD)
  jr nz, .not_end
  xor a
  ld [script_flags], a
  ret
.not_end:
  ld hl, script_flags
  set SCRIPT_RUNNING_BIT, [hl]
  ld a, b
  cp $FF
  jp nz, func_10_4aec
  ld a, c
  rst $00
  ASSERT @ == $49EC

; The handler of each command $00-$7F; $76-$7F are the pad commands.
SECTION "script_command_table", ROMX[$49EC], BANK[$10]
script_command_table:
  dw func_10_4b11, func_10_4b40, func_10_4b6f, func_10_4b88  ; $00-$03
  dw func_10_4ba1, func_10_4be0, func_10_4c4e, func_10_4c59  ; $04-$07
  dw func_10_4c77, func_10_4c78, func_10_4c95, func_10_4cc3  ; $08-$0B
  dw func_10_4cf3, func_10_4d09, func_10_4d4e, func_10_4d4f  ; $0C-$0F
  dw func_10_4d69, func_10_4d82, func_10_4de2, func_10_4dfd  ; $10-$13
  dw func_10_4e07, func_10_4e27, func_10_4e4d, func_10_4e56  ; $14-$17
  dw func_10_4e70, func_10_4e8d, func_10_4eab, func_10_4ede  ; $18-$1B
  dw func_10_4f1f, func_10_4f43, func_10_4f6b, func_10_4ff5  ; $1C-$1F
  dw func_10_501a, func_10_503f, func_10_5083, func_10_50ba  ; $20-$23
  dw func_10_50df, func_10_5117, func_10_514f, func_10_51db  ; $24-$27
  dw func_10_5242, func_10_52a9, func_10_52d7, func_10_530b  ; $28-$2B
  dw func_10_532e, func_10_5351, func_10_5389, func_10_53a3  ; $2C-$2F
  dw func_10_53eb, func_10_5435, func_10_5465, func_10_546d  ; $30-$33
  dw func_10_54b1, func_10_5501, func_10_5560, func_10_5581  ; $34-$37
  dw func_10_55a2, func_10_5619, func_10_5621, func_10_5629  ; $38-$3B
  dw func_10_5646, func_10_567d, func_10_56e0, func_10_572d  ; $3C-$3F
  dw func_10_57d5, func_10_582c, func_10_5850, func_10_5874  ; $40-$43
  dw func_10_58c7, func_10_58e5, func_10_597d, func_10_59b5  ; $44-$47
  dw func_10_5a22, func_10_5aa5, func_10_5ab8, func_10_5ac6  ; $48-$4B
  dw func_10_5aea, func_10_5b02, func_10_5b89, func_10_5b9c  ; $4C-$4F
  dw func_10_5bc4, func_10_5bd9, func_10_5bed, func_10_5c14  ; $50-$53
  dw func_10_5c27, func_10_5c6c, func_10_5cb1, func_10_5ce3  ; $54-$57
  dw func_10_5ced, func_10_5d02, func_10_5d2b, func_10_5d5c  ; $58-$5B
  dw func_10_5d75, func_10_5dab, func_10_5dea, func_10_5e6b  ; $5C-$5F
  dw func_10_5e88, func_10_5eb1, func_10_5f1c, give_random_gold  ; $60-$63
  dw jump_if_map_bit_clear, jump_if_map_bit_set, clear_map_bit, set_map_bit  ; $64-$67
  dw load_extra_sprite_graphics, prepare_fade_to_black, prepare_fade_from_black, run_color_fade  ; $68-$6B
  dw blacken_palette_copies, fade_in_from_black, fade_out_to_black, line_up_followers  ; $6C-$6F
  dw jump_if_no_item_1f, jump_if_item_12, fill_name_buffers, copy_bytes  ; $70-$73
  dw clear_party_status_bit_6, func_10_6534, func_10_653d, func_10_653d  ; $74-$77
  dw func_10_653d, func_10_653d, func_10_653d, func_10_653d  ; $78-$7B
  dw func_10_653d, func_10_653d, func_10_653d, func_10_653d  ; $7C-$7F
  ASSERT @ == $4AEC

; A message word BC: pending until the field's message window shows it.
SECTION "func_10_4aec", ROMX[$4AEC], BANK[$10]
func_10_4aec:
  ld hl, script_flags
  set SCRIPT_MESSAGE_BIT, [hl]
  ld a, c
  ld [script_msg], a
  ld a, b
  ld [script_msg + 1], a
  ret
  ASSERT @ == $4AFA

; Shows the pending message, if any, for the field's message window.
SECTION "func_10_4afa", ROMX[$4AFA], BANK[$10]
func_10_4afa:
  ld hl, script_flags
  bit SCRIPT_MESSAGE_BIT, [hl]
  ret z
  res SCRIPT_MESSAGE_BIT, [hl]
  ld a, [script_msg]
  ld l, a
  ld a, [script_msg + 1]
  ld h, a
  jp func_1b09
  ASSERT @ <= $4B11

; The pad commands $76-$7F: the same word again on the next frame.
SECTION "func_10_653d", ROMX[$653D], BANK[$10]
func_10_653d:
  ld a, [script_pc]
  sub 1
  ld [script_pc], a
  ld a, [script_pc + 1]
  sbc a, 0
  ld [script_pc + 1], a
  ret
  ASSERT @ <= $654F

; The word at script_pc from the bank of script_group: BC = the word, HL =
; its address, DE = the script's first word; group $FF fetches nothing and
; leaves BC, DE and HL as they were.
SECTION "func_10_654f", ROMX[$654F], BANK[$10]
func_10_654f:
  ld a, [script_group]
  cp NO_SCRIPT_GROUP
  ret z
  ld hl, SCRIPT_BANK_FETCH
  ; falls into the bank choice

; A = script_group (not $FF): calls HL in its script bank.
call_in_group_bank:
  ld b, BANK(func_11_4001)
  cp FIRST_GROUP_OF_12
  jr c, .call
  inc b
  cp FIRST_GROUP_OF_13
  jr c, .call
  inc b
.call:
  rst $10
  ret

; Calls HL in the script bank of script_group; nothing for group $FF.
call_in_script_bank:
  ld a, [script_group]
  cp NO_SCRIPT_GROUP
  ret z
  jr call_in_group_bank
  ASSERT @ <= $6575

; The relative jump: BC = the target's address, HL = the operand's; script_pc
; moves by half their signed difference and the target word runs at once.
SECTION "func_10_6575", ROMX[$6575], BANK[$10]
func_10_6575:
  ld a, c
  sub l
  ld c, a
  ld a, b
  sbc a, h
  sra a
  ld b, a
  rr c
  ld hl, script_pc
  ld a, [hl]
  add a, c
  ld [hli], a
  ld a, [hl]
  adc a, b
  ld [hl], a
  jp func_10_49d1
  ASSERT @ <= $659A

; D:B:C (24 bits) in decimal from HL: a byte a digit (0-9, the millions'
; count 10-16 in one byte), leading zeros left out, at least one digit, then
; $F0; HL is left on the $F0.
SECTION "func_10_659a", ROMX[$659A], BANK[$10]
func_10_659a:
  push hl
  ld a, c
  ld [bcd_input], a
  ld a, b
  ld [bcd_input + 1], a
  ld a, d
  ld [bcd_input + 2], a
  call func_197c
  pop hl
  ld e, 0  ; nonzero once a digit is written
  ldh a, [math_scratch + 3]
  call .digit
  ldh a, [math_scratch + 2]
  call .pair
  ldh a, [math_scratch + 1]
  call .pair
  ldh a, [math_scratch]
  ld d, a
  swap a
  and $0F
  call .digit
  ld a, d
  and $0F
  ld [hli], a
  ld [hl], TEXT_END
  ret
.pair:  ; the two packed digits of A
  ld d, a
  swap a
  and $0F
  call .digit
  ld a, d
  and $0F
.digit:  ; A, unless it and every digit before it are 0
  ld b, a
  or e
  ret z
  ld a, b
  ld [hli], a
  ld e, 1
  ret
  ASSERT @ <= $6602
