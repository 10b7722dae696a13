; The field's save-and-quit sequence (started by item $5F from the command
; menu): over the command menu's full-screen window it reports what each
; member's next level still needs, offers to record the game in one of the
; three records (asking before it writes over another valid game), then
; either closes back into the field or leaves to the title. One step per
; field frame, while field_seq_active is set.

INCLUDE "records.inc"

; field_seq_state
DEF SEQ_REPORT                  EQU 1
DEF SEQ_ASK_RECORD              EQU 2
DEF SEQ_RECORD_ANSWER           EQU 3
DEF SEQ_SLOTS                   EQU 4
DEF SEQ_GO_ON                   EQU 5
DEF SEQ_RECORDED_STOP           EQU 6
DEF SEQ_UNRECORDED_STOP         EQU 7
DEF SEQ_CLOSE                   EQU 8
; field_seq_substate of the slot state
DEF SLOTS_CURSOR                EQU 1
DEF SLOTS_LOOK                  EQU 2
DEF SLOTS_OVERWRITE             EQU 3
DEF SLOTS_RECORD                EQU 4
; field_seq_arg
DEF SEQ_RECORDED                EQU 0
DEF SEQ_NOT_RECORDED            EQU 1

; Messages (bank $2A, group 0)
DEF SEQ_MSG_OPEN                EQU $250D
DEF SEQ_MSG_NEXT_LEVEL          EQU $2513  ; name and digits
DEF SEQ_MSG_AT_CAP              EQU $2516  ; name
DEF SEQ_MSG_ASK_RECORD          EQU $2519  ; yes/no
DEF SEQ_MSG_WHICH_RECORD        EQU $251D
DEF SEQ_MSG_NOT_RECORDED        EQU $2520
DEF SEQ_MSG_OVERWRITE           EQU $2523  ; yes/no, with the record's name and level
DEF SEQ_MSG_RECORDED            EQU $2527
DEF SEQ_MSG_GO_ON               EQU $252B  ; yes/no
DEF SEQ_MSG_STOP_UNRECORDED     EQU $252F  ; yes/no
DEF SEQ_MSG_BACK_TO_FIELD       EQU $2534
DEF SEQ_MSG_PARTING             EQU $253F

; The command menu's window map and what the sequence keeps of it
DEF SEQ_SAVED_COLUMNS           EQU 20     ; rows 0-12
DEF SEQ_SAVED_ROWS              EQU 13
DEF SEQ_SAVED_AREA              EQU SEQ_SAVED_COLUMNS << 8 | SEQ_SAVED_ROWS
DEF SEQ_BOX_ROOM                EQU 288    ; the yes/no box's part of the save buffers
DEF SEQ_SAVED_TILES             EQU window_tiles_save + SEQ_BOX_ROOM
DEF SEQ_SAVED_ATTRS             EQU window_attrs_save + SEQ_BOX_ROOM
; The record lines: a canvas of one line of nine tiles a slot
DEF SEQ_LINE_CANVAS            EQU $8C00  ; tile $C0
DEF SEQ_LINE_TILES             EQU 9
DEF SEQ_LINE_BYTES             EQU SEQ_LINE_TILES * 16

DEF FIELD_LCDC_BACK             EQU $83    ; window off, sprites on

; seq_show STATE, MESSAGE: field_seq_state STATE and message MESSAGE.
MACRO seq_show
  ld a, \1
  ld [field_seq_state], a
  ld hl, \2
ENDM

; func_1e_5f38: one step of the sequence, by field_seq_state.
SECTION "func_1e_5f38", ROMX[$5F38], BANK[$1E]
func_1e_5f38:
  ld a, [field_seq_state]
  jump_table func_1e_5f4e, func_1e_5f85, func_1e_6075, func_1e_6085, func_1e_60b5, func_1e_6203, func_1e_629f, func_1e_625f, func_1e_62cf
  ASSERT @ == $5F4E

; func_1e_5f4e: the opening: rows 0-12 of the window map kept (on colour
; hardware with their attributes), the message window and its canvas, the
; first message.
SECTION "func_1e_5f4e", ROMX[$5F4E], BANK[$1E]
func_1e_5f4e:
  ld de, WINDOW_MAP
  ld hl, SEQ_SAVED_TILES
  ld bc, SEQ_SAVED_AREA
  call func_1e_4278
  ld de, WINDOW_MAP
  ld hl, SEQ_SAVED_ATTRS
  ld bc, SEQ_SAVED_AREA
  call func_1e_40f7
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld hl, window_frame_block
  ld de, WINDOW_MAP_FRAME_CELL
  ld b, BANK(window_frame_block)
  call func_1a5d
  seq_show SEQ_REPORT, SEQ_MSG_OPEN
  jp func_1b09
  ASSERT @ == $5F85

; seq_report POSITION: the report line of party position POSITION.
MACRO seq_report
  report_member \1, func_22de, SEQ_MSG_NEXT_LEVEL, SEQ_MSG_AT_CAP, func_1b09
ENDM

; func_1e_5f85: once no message prints, the reports, a position a step.
SECTION "func_1e_5f85", ROMX[$5F85], BANK[$1E]
func_1e_5f85:
  facility_wait_for_text
  ld a, [field_seq_substate]
  jump_table func_1e_5f94, func_1e_5fd9, func_1e_6025
  ASSERT @ == $5F94

; func_1e_5f94: position 0's report.
SECTION "func_1e_5f94", ROMX[$5F94], BANK[$1E]
func_1e_5f94:
  ld a, 1
  ld [field_seq_substate], a
  seq_report 0
  ASSERT @ <= $5FD9

; func_1e_5fd9: position 1's report; without it on at once.
SECTION "func_1e_5fd9", ROMX[$5FD9], BANK[$1E]
func_1e_5fd9:
  ld a, [party_count]
  cp 2
  jr c, func_1e_6025
  ld a, 2
  ld [field_seq_substate], a
  seq_report 1
  ASSERT @ <= $6025

; func_1e_6025: on to the record question, with position 2's report first
; when there is one.
SECTION "func_1e_6025", ROMX[$6025], BANK[$1E]
func_1e_6025:
  ld a, SEQ_ASK_RECORD
  ld [field_seq_state], a
  xor a
  ld [field_seq_substate], a
  ld a, [party_count]
  cp 3
  ret c
  seq_report 2
  ASSERT @ <= $6075

; func_1e_6075: once no message prints, the question whether to record.
SECTION "func_1e_6075", ROMX[$6075], BANK[$1E]
func_1e_6075:
  facility_wait_for_text
  ld hl, SEQ_MSG_ASK_RECORD
  ld a, SEQ_RECORD_ANSWER
  ld [field_seq_state], a
  jp func_1b09
  ASSERT @ == $6085

; func_1e_6085: the record question's answer.
SECTION "func_1e_6085", ROMX[$6085], BANK[$1E]
func_1e_6085:
  keeper_answer func_1e_6092, func_1e_60a1
  ASSERT @ == $6092

; func_1e_6092: yes: on to the slots.
SECTION "func_1e_6092", ROMX[$6092], BANK[$1E]
func_1e_6092:
  xor a                         ; SEQ_RECORDED
  ld [field_seq_arg], a
  seq_show SEQ_SLOTS, SEQ_MSG_WHICH_RECORD
  jp func_1b09
  ASSERT @ == $60A1

; func_1e_60a1: no (or B at the slots): not recorded, on to the question
; whether to go on.
SECTION "func_1e_60a1", ROMX[$60A1], BANK[$1E]
func_1e_60a1:
  ld a, SEQ_NOT_RECORDED
  ld [field_seq_arg], a
  seq_show SEQ_GO_ON, SEQ_MSG_NOT_RECORDED
  jp func_1b09
  ASSERT @ <= $60B5

; func_1e_60b5: the slots, by field_seq_substate.
SECTION "func_1e_60b5", ROMX[$60B5], BANK[$1E]
func_1e_60b5:
  ld a, [field_seq_substate]
  jump_table func_1e_60c3, func_1e_612b, func_1e_6184, func_1e_61c8, func_1e_61e5
  ASSERT @ == $60C3

; func_1e_60c3: once no message prints, the record lines of the three slots
; in their tiles (the message canvas kept), the record list window over
; them, the cursor on the running game's slot.
SECTION "func_1e_60c3", ROMX[$60C3], BANK[$1E]
func_1e_60c3:
  facility_wait_for_text
  ld a, SLOTS_CURSOR
  ld [field_seq_substate], a
  facility_keep_canvas
  ld de, SEQ_LINE_CANVAS
  ld c, 0
.slot:
  ld hl, text_canvas_addr
  ld [hl], e
  inc hl
  ld [hl], d
  inc hl
  ld [hl], 1                    ; one line
  inc hl
  ld [hl], SEQ_LINE_TILES
  push de
  push bc
  call func_1e_5051
  pop bc
  pop de
  ld hl, SEQ_LINE_BYTES
  add hl, de
  ld d, h
  ld e, l
  inc c
  ld a, c
  cp RECORDS
  jr nz, .slot
  facility_put_canvas_back
  ld hl, record_slots_window
  ld de, WINDOW_MAP
  ld b, BANK(record_slots_window)
  call func_1a5d
  ld a, [save_slot]
  cp RECORDS
  jr c, .cursor
  xor a
.cursor:
  ld [menu_cursor], a
  xor a
  ld [menu_value], a
  ld a, HIGH(WINDOW_MAP)
  ld [menu_value + 1], a
  ret
  ASSERT @ <= $612B

; func_1e_612b: the slot cursor. B (tested first) puts the command menu's
; picture back and goes on unrecorded; A takes the slot under the cursor.
SECTION "func_1e_612b", ROMX[$612B], BANK[$1E]
func_1e_612b:
  ld hl, menu_cursor
  ld b, RECORDS
  ld de, slot_cursor_list
  call func_1e_4048
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  ld hl, SEQ_SAVED_TILES
  ld de, WINDOW_MAP
  ld bc, SEQ_SAVED_AREA
  call func_1c74
  ld hl, SEQ_SAVED_ATTRS
  ld de, WINDOW_MAP
  ld bc, SEQ_SAVED_AREA
  call func_1e_40dc
  ld a, SFX_CONFIRM
  call func_1630
  xor a
  ld [field_seq_substate], a
  jp func_1e_60a1
.not_back:
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, SLOTS_LOOK
  ld [field_seq_substate], a
  ret
  ASSERT @ <= $617C

; The cursor cells of the three slots (window offsets), then the end.
SECTION "slot_cursor_list", ROMX[$617C], BANK[$1E]
slot_cursor_list:
  dw $0021, $0061, $00A1, $FFFF
  ASSERT @ == $6184

; func_1e_6184: the chosen slot: the running game's slot, or one without a
; valid game, is recorded at once; another valid game is shown and asked
; about first. save_slot is only lent to the slot test.
SECTION "func_1e_6184", ROMX[$6184], BANK[$1E]
func_1e_6184:
  ld hl, field_seq_substate
  ld [hl], SLOTS_OVERWRITE
  ld a, [menu_cursor]
  and $7F                       ; without the chosen bit
  ld hl, save_slot
  cp [hl]
  jr z, .record
  ld c, a
  ld a, [hl]
  push af
  ld [hl], c
  call func_2180
  pop bc
  ld a, b
  ld [save_slot], a
  jr nc, .record
  ld a, [game_select]
  ld hl, save_slot_base_table
  call func_0eb4
  ld a, [menu_cursor]
  and $7F
  call func_0eb4
  inc hl                        ; the used byte
  inc hl
  call func_1e_5092
  ld hl, SEQ_MSG_OVERWRITE
  jp func_1b09
.record:
  ld a, SLOTS_RECORD
  ld [field_seq_substate], a
  ret
  ASSERT @ <= $61C8

; func_1e_61c8: once the overwrite question is answered: yes records, no
; draws the slots again.
SECTION "func_1e_61c8", ROMX[$61C8], BANK[$1E]
func_1e_61c8:
  facility_wait_for_text
  ld a, [yes_no_choice]
  and $7F
  jr nz, .again
  ld a, SLOTS_RECORD
  ld [field_seq_substate], a
  ret
.again:
  xor a
  ld [field_seq_substate], a
  ld hl, SEQ_MSG_WHICH_RECORD
  jp func_1b09
  ASSERT @ <= $61E5

; func_1e_61e5: the game recorded at its return point in the chosen slot,
; which stays save_slot; on to the question whether to go on.
SECTION "func_1e_61e5", ROMX[$61E5], BANK[$1E]
func_1e_61e5:
  ld a, [menu_cursor]
  and $7F
  ld [save_slot], a
  call func_1e_63e5
  xor a                         ; SEQ_RECORDED
  ld [field_seq_arg], a
  ld [field_seq_substate], a
  seq_show SEQ_GO_ON, SEQ_MSG_RECORDED
  jp func_1b09
  ASSERT @ <= $6203

; func_1e_6203: the question whether to go on, by field_seq_substate.
SECTION "func_1e_6203", ROMX[$6203], BANK[$1E]
func_1e_6203:
  ld a, [field_seq_substate]
  jump_table func_1e_620b, func_1e_621b
  ASSERT @ == $620B

; func_1e_620b: once no message prints, the question.
SECTION "func_1e_620b", ROMX[$620B], BANK[$1E]
func_1e_620b:
  facility_wait_for_text
  ld a, 1
  ld [field_seq_substate], a
  ld hl, SEQ_MSG_GO_ON
  jp func_1b09
  ASSERT @ == $621B

; func_1e_621b: its answer.
SECTION "func_1e_621b", ROMX[$621B], BANK[$1E]
func_1e_621b:
  keeper_answer func_1e_6228, func_1e_623f
  ASSERT @ == $6228

; func_1e_6228: yes: the parting word, then the close.
SECTION "func_1e_6228", ROMX[$6228], BANK[$1E]
func_1e_6228:
  seq_show SEQ_CLOSE, SEQ_MSG_PARTING
  xor a
  ld [field_seq_substate], a
  jp func_1b09
  ASSERT @ <= $623F

; func_1e_623f: no: after a record the parting word, else the question
; whether to stop unrecorded.
SECTION "func_1e_623f", ROMX[$623F], BANK[$1E]
func_1e_623f:
  xor a
  ld [field_seq_substate], a
  ld a, [field_seq_arg]
  and a
  jr nz, .unrecorded
  seq_show SEQ_RECORDED_STOP, SEQ_MSG_PARTING
  jp func_1b09
.unrecorded:
  seq_show SEQ_UNRECORDED_STOP, SEQ_MSG_STOP_UNRECORDED
  jp func_1b09
  ASSERT @ == $625F

; func_1e_625f: stopping unrecorded, by the answer: yes leaves to the title
; with the music faded, no goes back to the slots.
SECTION "func_1e_625f", ROMX[$625F], BANK[$1E]
func_1e_625f:
  keeper_answer func_1e_626c, func_1e_6288
  ASSERT @ == $626C

; func_1e_626c: to the title, the music fading at the palette fade's pace.
SECTION "func_1e_626c", ROMX[$626C], BANK[$1E]
func_1e_626c:
  leave_to_title
  ld a, [fade_step_timer]
  jp func_16a4
  ASSERT @ <= $6288

; func_1e_6288: back to the slots.
SECTION "func_1e_6288", ROMX[$6288], BANK[$1E]
func_1e_6288:
  seq_show SEQ_SLOTS, SEQ_MSG_WHICH_RECORD
  xor a
  ld [field_seq_substate], a
  jp func_1b09
  ASSERT @ <= $629F

; func_1e_629f: after a record, by the answer left: 0 back to the field,
; otherwise to the title with all sound stopped.
SECTION "func_1e_629f", ROMX[$629F], BANK[$1E]
func_1e_629f:
  keeper_answer func_1e_62ac, func_1e_62bb
  ASSERT @ == $62AC

; func_1e_62ac: on to the close.
SECTION "func_1e_62ac", ROMX[$62AC], BANK[$1E]
func_1e_62ac:
  seq_show SEQ_CLOSE, SEQ_MSG_BACK_TO_FIELD
  jp func_1b09
  ASSERT @ <= $62BB

; func_1e_62bb: to the title, the sound driver reset.
SECTION "func_1e_62bb", ROMX[$62BB], BANK[$1E]
func_1e_62bb:
  leave_to_title
  jp func_2503
  ASSERT @ <= $62CF

; func_1e_62cf: once no message prints, the close: the sequence and the
; command menu's bytes cleared, the window map blanked, the field's graphics
; and the names back, the window off, the menu's bit in field_status cleared.
SECTION "func_1e_62cf", ROMX[$62CF], BANK[$1E]
func_1e_62cf:
  facility_wait_for_text
  xor a
  ld [field_seq_active], a
  ld hl, cmd_menu_state
  ld bc, 8
  call func_0d09
  ld hl, field_seq_vars
  ld bc, 8
  call func_0d09
  call func_1e_64e4
  call func_1e_64f7
  far_call func_01_4bdb
  call func_1f40
  ld a, FIELD_LCDC_BACK
  ld [lcdc_shadow], a
  ld hl, field_status
  res FIELD_STATUS_MENU_BIT, [hl]
  ret
  ASSERT @ <= $630B

; func_1e_64e4: the blank tile into all 1024 cells of the window map, one
; guarded write each.
SECTION "func_1e_64e4", ROMX[$64E4], BANK[$1E]
func_1e_64e4:
  ld hl, WINDOW_MAP
  ld bc, BG_MAP_CELLS
.cell:
  ld a, TILE_BLANK
  call func_15c1
  dec bc
  ld a, b
  or c
  jr nz, .cell
  ret
  ASSERT @ <= $64F7

; func_1e_64f7: on colour hardware, attribute 0 into the window map's 1024
; cells (VRAM bank 1, then bank 0 again); nothing elsewhere.
SECTION "func_1e_64f7", ROMX[$64F7], BANK[$1E]
func_1e_64f7:
  ld a, [cgb_flag]
  and a
  ret z
  select_vram_bank 1
  ld hl, WINDOW_MAP
  ld bc, BG_MAP_CELLS
.cell:
  xor a
  call func_15c1
  dec bc
  ld a, b
  or c
  jr nz, .cell
  select_vram_bank 0
  ret
  ASSERT @ <= $6520

; The record list window of the slots: a 15 x 7 frame, each slot's line
; (tiles $C0-$C8, $C9-$D1, $D2-$DA) behind its number and point, the cursor
; cell before the number.
SECTION "record_slots_window", ROMX[$6FAF], BANK[$1E]
record_slots_window:
  db 15, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $71, $4F, $C0, $C1, $C2, $C3, $C4, $C5, $C6, $C7, $C8, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $72, $4F, $C9, $CA, $CB, $CC, $CD, $CE, $CF, $D0, $D1, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $73, $4F, $D2, $D3, $D4, $D5, $D6, $D7, $D8, $D9, $DA, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $701A
