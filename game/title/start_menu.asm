; Title state 3, the start menu of the chosen game: damaged records are
; reported and erased, a suspend save is offered, then the menu of the three
; records with play, message speed, new game, copy and erase.

DEF START_STEP_SUSPEND_CHECK     EQU 1
DEF START_STEP_SUSPEND_ANSWER    EQU 2
DEF START_STEP_RECORD_LINES      EQU 3
DEF START_STEP_MENU        EQU 4
DEF START_STEP_NAME_ENTRY_FIRST  EQU 8
DEF START_STEP_NAME_ENTRY_END    EQU 20
DEF START_STEP_SPEED_SLOT_CURSOR EQU 22
DEF START_STEP_ERASE_LIST        EQU 31
DEF START_STEP_SWEEP             EQU 35
DEF START_STEP_REPORT_DAMAGED    EQU 36
DEF START_STEP_ERASE_DAMAGED     EQU 37

DEF START_MENU_GROUP             EQU 3
DEF START_MSG_ARG_STRING         EQU 3
DEF START_MSG_RESUME             EQU 4
DEF START_MSG_ERASE              EQU 6
DEF START_MSG_DAMAGED_RECORD     EQU 7
DEF START_MSG_DAMAGED_SUSPEND    EQU 8

DEF START_SUSPEND_SLOT           EQU 3
DEF START_SAVE_SLOTS             EQU 4
DEF START_SLOT_DAMAGED           EQU $FF
DEF START_LEVEL_KIND_USED_SLOTS  EQU 1
DEF START_LEVEL_KIND_EMPTY_SLOTS EQU 2
DEF START_LEVEL_END              EQU $FF
DEF START_MENU_DEPTH       EQU 2

DEF START_LABEL_CANVAS           EQU $9000
DEF START_LABEL_CANVAS_SIZE      EQU $2C01  ; 44 tiles, one line
DEF START_RECORD_CANVAS          EQU $8D00
DEF START_RECORD_CANVAS_SIZE     EQU $0C01  ; 12 tiles, one line
DEF START_RECORD_CANVAS_BYTES    EQU $C0
DEF START_SPEED_WINDOW_AT        EQU $9960

DEF START_SONG_DAMAGED           EQU 9
DEF START_SONG_MENU_FIRST_GAME   EQU $23
DEF START_SONG_MENU_SECOND_GAME  EQU $8B

DEF start_used_records     EQU title_vars + 3
DEF start_slot_index       EQU title_vars + 6
DEF start_menu_stack_entry       EQU menu_stack + 1
DEF start_menu_stack_levels      EQU menu_stack + 2
DEF start_level_kind             EQU math_scratch
DEF start_level_cursor           EQU math_scratch + 1

; func_06_4903: one frame of the start menu; the name-entry steps also draw
; the member figure.
SECTION "func_06_4903", ROMX[$4903], BANK[$06]
func_06_4903:
  ld a, [title_step]
  cp START_STEP_NAME_ENTRY_FIRST
  jr c, .steps
  cp START_STEP_NAME_ENTRY_END
  jr nc, .steps
  call func_06_5d12
.steps:
  ld a, [title_step]
  rst $00

SECTION "start_menu_steps", ROMX[$4915], BANK[$06]
start_menu_steps:
  dw func_06_4963, func_06_4a60, func_06_4abe, func_06_4aea, func_06_4b3b
  dw func_06_4b5b, func_06_4bb1, func_06_4bc0, func_06_4c1a, func_06_4c95
  dw func_06_4cfe, func_06_4d0f, func_06_4d29, func_06_4d42, func_06_4dbc
  dw func_06_4dcb, func_06_4e14, func_06_4c1a, func_06_4c95, func_06_4e71
  dw func_06_4e83, func_06_4dbc, func_06_4dcb, func_06_4d0f, func_06_4e8c
  dw func_06_4ead, func_06_4dbc, func_06_4dcb, func_06_4bb1, func_06_4bc0
  dw func_06_4eb6, func_06_4dbc, func_06_4dcb, func_06_4ebf, func_06_4ef7
  dw func_06_4998, func_06_49e8, func_06_4a32, func_06_4a49
  ASSERT @ == $4963

; func_06_4963, step 0: blank screen, window tiles, the label canvas, the
; Super Game Boy palettes, then the sweep under a fade in.
SECTION "func_06_4963", ROMX[$4963], BANK[$06]
func_06_4963:
  call func_06_5527
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld hl, START_LABEL_CANVAS
  ld de, START_LABEL_CANVAS_SIZE
  call func_0931
  ld a, START_MENU_GROUP
  ld [msg_group], a
  xor a, a
  ld [msg_index], a
  far_call func_0e_4024
  call func_06_54dc
  ld a, START_STEP_SWEEP
  ld [title_step], a
  ld a, FADE_IN_CODE
  jp func_118b

; func_06_4998, step 35: marks every slot that holds data failing its check;
; with none, the menu song follows in this frame.
SECTION "func_06_4998", ROMX[$4998], BANK[$06]
func_06_4998:
  xor a, a
  ld [save_slot], a
.slot:
  xor a, a
  ld [save_present], a
  call func_2180
  ld b, 0
  jr c, .store
  ld a, [save_present]
  and a, a
  jr z, .store
  ld b, START_SLOT_DAMAGED
.store:
  ld a, [save_slot]
  ld e, a
  ld d, 0
  ld hl, mode_work
  add hl, de
  ld [hl], b
  inc a
  ld [save_slot], a
  cp a, START_SAVE_SLOTS
  jr c, .slot
  ld hl, mode_work
  ld a, [hli]
  or a, [hl]
  inc hl
  or a, [hl]
  inc hl
  or a, [hl]
  jp z, func_06_4a49
  ld a, START_SONG_DAMAGED
  call func_15ce
  far_call func_03_40a1
  xor a, a
  ld [start_slot_index], a
  ld a, START_STEP_REPORT_DAMAGED
  ld [title_step], a
  ret

; func_06_49e8, step 36: the notice of the next damaged slot; after the last
; the menu song follows in this frame.
SECTION "func_06_49e8", ROMX[$49E8], BANK[$06]
func_06_49e8:
  ld a, [start_slot_index]
  cp a, START_SAVE_SLOTS
  jp z, func_06_4a49
  ld e, a
  ld d, 0
  ld hl, mode_work
  add hl, de
  ld a, [hl]
  and a, a
  jr nz, .report
  ld hl, start_slot_index
  inc [hl]
  jr func_06_49e8
.report:
  ld a, e
  cp a, START_SUSPEND_SLOT
  ld a, START_MSG_DAMAGED_SUSPEND
  jr z, .open
  ld a, e
  inc a
  ld [text_args], a
  ld a, TEXT_END
  ld [text_args + 1], a
  ld a, START_MSG_DAMAGED_RECORD
.open:
  call open_question
  ld a, START_STEP_ERASE_DAMAGED
  ld [title_step], a
  ret

; func_06_4a32, step 37: once the notice is closed, the slot is erased.
SECTION "func_06_4a32", ROMX[$4A32], BANK[$06]
func_06_4a32:
  ld a, [text_state]
  and a, a
  ret nz
  ld a, [start_slot_index]
  ld [save_slot], a
  call func_2164
  ld hl, start_slot_index
  inc [hl]
  ld l, LOW(title_step)
  dec [hl]
  ret

; func_06_4a49, step 38: blank screen and the game's menu song.
SECTION "func_06_4a49", ROMX[$4A49], BANK[$06]
func_06_4a49:
  call func_06_5527
  ld a, [game_select]
  and a, a
  ld a, START_SONG_MENU_FIRST_GAME
  jr z, .song
  ld a, START_SONG_MENU_SECOND_GAME
.song:
  call func_15ce
  ld a, START_STEP_SUSPEND_CHECK
  ld [title_step], a
  ret

; func_06_4a60, step 1: a valid suspend save is offered with its hero's name
; and level.
SECTION "func_06_4a60", ROMX[$4A60], BANK[$06]
func_06_4a60:
  ld a, START_SUSPEND_SLOT
  call func_06_5981
  ld [start_slot_index], a
  and a, a
  jr z, .offer
  ld hl, title_step
  inc [hl]
  inc [hl]
  ret
.offer:
  far_call func_03_40a1
  ld hl, text_args + 2
  ld de, text_args
.name:
  ld a, [hli]
  cp a, CHAR_SPACE
  jr z, .name_end
  ld [de], a
  inc de
  jr .name
.name_end:
  ld a, TEXT_END
  ld [de], a
.separator:
  ld a, [hli]
  cp a, RECORD_LEVEL_MARK
  jr nz, .separator
  inc hl
  ld de, text_args + $10
  ld a, [hli]
  cp a, CHAR_SPACE
  jr z, .units
  ld [de], a
  inc de
.units:
  ld a, [hl]
  ld [de], a
  inc de
  ld a, TEXT_END
  ld [de], a
  ld a, START_MSG_RESUME
  call open_question
  ld a, START_STEP_SUSPEND_ANSWER
  ld [title_step], a
  ret

; func_06_4abe, step 2: yes loads the suspend save, erases it and hands over
; to the field; no goes on to the menu.
SECTION "func_06_4abe", ROMX[$4ABE], BANK[$06]
func_06_4abe:
  ld a, [text_state]
  and a, a
  ret nz
  ld a, [yes_no_choice]
  and a, a
  jr z, .yes
  ld a, START_STEP_RECORD_LINES
  ld [title_step], a
  ret
.yes:
  ld a, START_SUSPEND_SLOT
  ld [save_slot], a
  call func_20ff
  call func_2164
  ld hl, field_flags
  set 7, [hl]
  xor a, a
  ld [restore_light_skip], a
  ld a, 4
  ld [title_state], a
  ret

; func_06_4aea, step 3: the record lines of the used slots, packed into the
; canvases in slot order, and the slots' statuses.
SECTION "func_06_4aea", ROMX[$4AEA], BANK[$06]
func_06_4aea:
  call func_06_5527
  ld hl, START_RECORD_CANVAS
  xor a, a
  ld [start_used_records], a
.slot:
  push hl
  push af
  call func_06_5981
  pop bc
  pop hl
  push bc
  ld c, a
  ld a, b
  add a, LOW(mode_work)
  ld e, a
  ld d, HIGH(mode_work)
  ld a, c
  ld [de], a
  and a, a
  jr nz, .next
  push hl
  ld de, START_RECORD_CANVAS_SIZE
  call func_0931
  ld a, START_MENU_GROUP
  ld [msg_group], a
  ASSERT START_MSG_ARG_STRING == START_MENU_GROUP
  ld [msg_index], a
  far_call func_0e_4024
  ld hl, start_used_records
  inc [hl]
  pop hl
  ld de, START_RECORD_CANVAS_BYTES
  add hl, de
.next:
  pop af
  inc a
  cp a, START_SUSPEND_SLOT
  jr c, .slot
  ld a, START_STEP_MENU
  ld [title_step], a
  ret

; func_06_4b3b, step 4: the start menu, with no level recorded yet.
SECTION "func_06_4b3b", ROMX[$4B3B], BANK[$06]
func_06_4b3b:
  call func_06_5527
  ld a, [start_used_records]
  call func_06_5a23
  ld hl, menu_stack
  ld a, START_LEVEL_END
  ld b, 8
.fill:
  ld [hli], a
  dec b
  jr nz, .fill
  xor a, a
  ld [menu_cursor], a
  ld [title_blink_counter], a
  ld hl, title_step
  inc [hl]
  ret

; func_06_4b5b, step 5: B goes back to the game choice; A records the entry
; and goes to its first step.
SECTION "func_06_4b5b", ROMX[$4B5B], BANK[$06]
func_06_4b5b:
  ld de, start_menu_cells
  call func_06_592f
  inc a
  jr nz, .chosen
  ld a, 2
  ld [title_state], a
  xor a, a
  ld [title_step], a
  ld a, SONG_SILENCE
  call func_15ce
  ld a, FADE_OUT_CODE
  jp func_118b
.chosen:
  ld a, [menu_cursor]
  bit 7, a
  ret z
  and a, $7F
  ld [start_menu_stack_entry], a
  ld e, a
  ld a, START_MENU_DEPTH
  ld [menu_stack], a
  ld d, 0
  ld hl, menu_list
  add hl, de
  ld e, [hl]
  ld hl, entry_first_steps
  add hl, de
  ld a, [hl]
  ld [title_step], a
  xor a, a
  ld [start_slot_index], a
  ret

SECTION "start_menu_cells", ROMX[$4BA0], BANK[$06]
start_menu_cells:
  dw $9821, $9861, $98A1, $98E1, $9921, $FFFF

; The first step of each entry kind: play, message speed, new game, copy,
; erase.
SECTION "entry_first_steps", ROMX[$4BAC], BANK[$06]
entry_first_steps:
  db 14, 21, 6, 26, 31

; func_06_4bb1, steps 6 and 28: the empty-slot list.
SECTION "func_06_4bb1", ROMX[$4BB1], BANK[$06]
func_06_4bb1:
  call func_06_5a7d
  xor a, a
  ld [menu_cursor], a
  ld [title_blink_counter], a
  ld hl, title_step
  inc [hl]
  ret

; func_06_4bc0, steps 7 and 29: choose an empty slot; B goes back to the start
; menu (new game) or to the source list (copy).
SECTION "func_06_4bc0", ROMX[$4BC0], BANK[$06]
func_06_4bc0:
  ld de, empty_slot_cells
  call func_06_592f
  inc a
  jr nz, .chosen
  ld a, [menu_stack]
  cp a, START_MENU_DEPTH
  jr nz, .copy
  ld a, START_STEP_MENU
  ld [title_step], a
  ret
.copy:
  call func_06_4f1c
  xor a, a
  ld [menu_cursor], a
  ld [title_blink_counter], a
  ld hl, title_step
  dec [hl]
  dec [hl]
  ret
.chosen:
  ld a, [menu_cursor]
  bit 7, a
  ret z
  ld b, START_LEVEL_KIND_EMPTY_SLOTS
  ; fall through

; push_level: records level B with cursor A AND $7F, then save_slot := the
; chosen list entry; next step.
push_level:
  and a, $7F
  ld c, a
  ld a, [menu_stack]
  ld e, a
  ld d, 0
  ld hl, menu_stack
  add hl, de
  ld [hl], b
  inc hl
  ld [hl], c
  add a, 2
  ld [menu_stack], a
  ld b, 0
  ld hl, menu_list
  add hl, bc
  ld a, [hl]
  ld [save_slot], a
  ld hl, title_step
  inc [hl]
  ret

SECTION "empty_slot_cells", ROMX[$4C12], BANK[$06]
empty_slot_cells:
  dw $9906, $9946, $9986, $FFFF

; func_06_4d0f, steps 11 and 23: the message-speed window, cursor on the
; current speed.
SECTION "func_06_4d0f", ROMX[$4D0F], BANK[$06]
func_06_4d0f:
  ld b, BANK(speed_window)
  ld hl, speed_window
  ld de, START_SPEED_WINDOW_AT
  call func_1a5d
  ld a, [text_speed_setting]
  ld [menu_cursor], a
  xor a, a
  ld [title_blink_counter], a
  ld hl, title_step
  inc [hl]
  ret

; func_06_4dbc, steps 14, 21, 26 and 31: the saved-record list.
SECTION "func_06_4dbc", ROMX[$4DBC], BANK[$06]
func_06_4dbc:
  call func_06_5b90
  xor a, a
  ld [menu_cursor], a
  ld [title_blink_counter], a
  ld hl, title_step
  inc [hl]
  ret

; func_06_4dcb, steps 15, 22, 27 and 32: choose a saved record and load it; B
; goes back to the start menu.
SECTION "func_06_4dcb", ROMX[$4DCB], BANK[$06]
func_06_4dcb:
  ld de, used_slot_cells
  call func_06_592f
  inc a
  jr nz, .chosen
  ld a, START_STEP_MENU
  ld [title_step], a
  ret
.chosen:
  ld a, [menu_cursor]
  bit 7, a
  ret z
  ld b, START_LEVEL_KIND_USED_SLOTS
  call push_level
  jp func_20ff

SECTION "used_slot_cells", ROMX[$4E0A], BANK[$06]
used_slot_cells:
  dw $9826, $9866, $98A6, $98E6, $FFFF

; func_06_4e8c, step 24: the new speed of the loaded record; B goes back to
; the record list.
SECTION "func_06_4e8c", ROMX[$4E8C], BANK[$06]
func_06_4e8c:
  call func_06_55bd
  cp a, 1
  jr nz, .not_chosen
  ld hl, title_step
  inc [hl]
  ret
.not_chosen:
  inc a
  ret nz
  call func_06_4f1c
  xor a, a
  ld [menu_cursor], a
  ld [title_blink_counter], a
  ld a, START_STEP_SPEED_SLOT_CURSOR
  ld [title_step], a
  ret

; func_06_4ead, step 25: the record saved again with its new speed.
SECTION "func_06_4ead", ROMX[$4EAD], BANK[$06]
func_06_4ead:
  call func_1ff4
  ld a, START_STEP_MENU
  ld [title_step], a
  ret

; func_06_4eb6, step 30: the loaded record saved into the chosen empty slot.
SECTION "func_06_4eb6", ROMX[$4EB6], BANK[$06]
func_06_4eb6:
  call func_1ff4
  ld a, START_STEP_RECORD_LINES
  ld [title_step], a
  ret

; func_06_4ebf, step 33: asks whether to erase the chosen record.
SECTION "func_06_4ebf", ROMX[$4EBF], BANK[$06]
func_06_4ebf:
  far_call func_03_40a1
  ld a, [save_slot]
  inc a
  ld [text_args], a
  ld a, TEXT_END
  ld [text_args + 1], a
  ld a, START_MSG_ERASE
  call open_question
  ld hl, title_step
  inc [hl]
  ret

; open_question: opens message A of the menu group in the standard window.
open_question:
  ld [msg_index], a
  ld a, START_MENU_GROUP
  ld [msg_group], a
  ld hl, text_window_origin
  ld a, LOW(WINDOW_TEXT_ORIGIN)
  ld [hli], a
  ld [hl], HIGH(WINDOW_TEXT_ORIGIN)
  far_call func_0e_4016
  ret

; func_06_4ef7, step 34: yes erases the record; no redraws the menus and
; goes back to the record list.
SECTION "func_06_4ef7", ROMX[$4EF7], BANK[$06]
func_06_4ef7:
  ld a, [text_state]
  and a, a
  ret nz
  ld a, [yes_no_choice]
  and a, a
  jr nz, .no
  call func_2164
  ld a, START_STEP_RECORD_LINES
  ld [title_step], a
  ret
.no:
  call func_06_4f1c
  xor a, a
  ld [menu_cursor], a
  ld [title_blink_counter], a
  ld a, START_STEP_ERASE_LIST
  ld [title_step], a
  ret

; func_06_4f1c: redraws the start menu and every recorded level above it,
; each with its chosen entry marked, and drops the top level.
SECTION "func_06_4f1c", ROMX[$4F1C], BANK[$06]
func_06_4f1c:
  call func_06_5527
  xor a, a
  ldh [start_level_kind], a
  ld a, [start_menu_stack_entry]
  ldh [start_level_cursor], a
  call func_06_4f4a
  ld hl, start_menu_stack_levels
.level:
  ld a, [hli]
  cp a, START_LEVEL_END
  jr z, .done
  ldh [start_level_kind], a
  ld a, [hli]
  ldh [start_level_cursor], a
  push hl
  call func_06_4f4a
  pop hl
  jr .level
.done:
  ld hl, menu_stack
  dec [hl]
  dec [hl]
  ret

; func_06_4f4a: draws one level (kind at start_level_kind) and marks its cursor.
SECTION "func_06_4f4a", ROMX[$4F4A], BANK[$06]
func_06_4f4a:
  ldh a, [start_level_kind]
  jump_table func_06_4f53, func_06_4f6c, func_06_4f81

SECTION "func_06_4f53", ROMX[$4F53], BANK[$06]
func_06_4f53:
  ld a, [start_used_records]
  call func_06_5a23
  ld de, start_menu_marks
  jr func_06_4f93

SECTION "start_menu_marks", ROMX[$4F60], BANK[$06]
start_menu_marks:
  dw $9821, $9861, $98A1, $98E1, $9921, $FFFF

SECTION "func_06_4f6c", ROMX[$4F6C], BANK[$06]
func_06_4f6c:
  call func_06_5b90
  ld de, used_slot_marks
  jr func_06_4f93

SECTION "used_slot_marks", ROMX[$4F76], BANK[$06]
used_slot_marks:
  dw $9826, $9866, $98A6, $98E6, $FFFF

SECTION "func_06_4f81", ROMX[$4F81], BANK[$06]
func_06_4f81:
  call func_06_5a7d
  ld de, empty_slot_marks
  jr func_06_4f93

SECTION "empty_slot_marks", ROMX[$4F8B], BANK[$06]
empty_slot_marks:
  dw $9906, $9946, $9986, $FFFF

; func_06_4f93: tile $61 at the cell of entry start_level_cursor of the table DE.
SECTION "func_06_4f93", ROMX[$4F93], BANK[$06]
func_06_4f93:
  ldh a, [start_level_cursor]
  add a, a
  ld l, a
  ld h, 0
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  di
  call func_15ae
  ld [hl], TILE_MARK
  ei
  ret
  ASSERT @ <= $4FA8

SECTION "speed_window", ROMX[$5DE1], BANK[$06]
speed_window:
  INCBIN "title/speed.bin"
  ASSERT @ == $5E6F
