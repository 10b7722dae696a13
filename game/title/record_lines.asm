; The start menu's record lines and windows: one slot's line (hero's name and
; level) for printing, the action window by the number of saved records, and
; the windows that list the empty and the saved slots.

DEF RECORD_SLOT_MARK      EQU $A4  ; after the slot label
DEF RECORD_LEVEL_MARK     EQU $A6  ; before the level
DEF RECORD_SUSPEND_LABEL  EQU $1C
DEF RECORD_NAME_COLUMNS   EQU 4
DEF RECORD_LIST_SLOTS     EQU 3
DEF RECORD_ACTION_WINDOW_AT      EQU $9800
DEF RECORD_EMPTY_WINDOW_AT       EQU $98E5
DEF RECORD_EMPTY_SLOT_TILE_AT    EQU $990F
DEF RECORD_WINDOW_AT      EQU $9805
DEF RECORD_LIST_END              EQU $FF

; func_06_5981: A = slot 0-3. With a valid record, its line goes into
; text_args and A = 0; otherwise A = $FF and text_args is untouched.
; save_slot = the slot either way.
SECTION "func_06_5981", ROMX[$5981], BANK[$06]
func_06_5981:
  ld [save_slot], a
  call func_2180
  ld a, $FF
  ret nc
  ld a, [game_select]
  add a, a
  add a, a
  ld c, a
  ld a, [save_slot]
  add a, c
  ld hl, title_slot_bases
  call func_0eb4
  ld de, SLOT_MEMBER0_NAME
  add hl, de
  push hl
  ld de, text_args
  ld a, [save_slot]
  inc a
  cp a, 4
  jr nz, .label
  ld a, RECORD_SUSPEND_LABEL
.label:
  ld [de], a
  inc de
  ld a, RECORD_SLOT_MARK
  ld [de], a
  inc de
  ld bc, RECORD_NAME_SIZE << 8
.name:
  call func_1fb4
  cp a, TEXT_END
  jr z, .fill
  ld [de], a
  inc de
  inc hl
  cp a, MARK_FIRST
  jr z, .mark
  cp a, MARK_SECOND
  jr z, .mark
  inc c
.mark:
  dec b
  jr nz, .name
.fill:
  ld a, c
  cp a, RECORD_NAME_COLUMNS
  jr nc, .level
  ld a, CHAR_SPACE
  ld [de], a
  inc de
  inc c
  jr .fill
.level:
  pop hl
  ld bc, RECORD_NAME_SIZE
  add hl, bc
  call func_1fb4
  ld l, a
  ld h, 0
  inc hl
  call func_1943
  ld h, d
  ld l, e
  ld a, CHAR_SPACE
  ld [hli], a
  ld a, RECORD_LEVEL_MARK
  ld [hli], a
  ld a, CHAR_SPACE
  ld [hli], a
  ldh a, [math_scratch + 1]
  and a, a
  jr nz, .tens
  ld a, CHAR_SPACE
.tens:
  ld [hli], a
  ldh a, [math_scratch]
  ld [hli], a
  ld a, CHAR_SPACE
  ld [hli], a
  ld [hl], TEXT_END
  xor a, a
  ret
  ASSERT @ <= $5A13

SECTION "title_slot_bases", ROMX[$5A13], BANK[$06]
title_slot_bases:
  dw $A000, $A400, $A800, $AC00, $B000, $B400, $B800, $BC00

; func_06_5a23: A = number of saved records: the action window and its list.
SECTION "func_06_5a23", ROMX[$5A23], BANK[$06]
func_06_5a23:
  ld c, 0
  and a, a
  jr z, .row
  inc c
  cp a, 3
  jr z, .row
  inc c
.row:
  ld a, c
  add a, a
  add a, a
  ld e, a
  ld d, 0
  ld hl, action_menu_table
  add hl, de
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld h, b
  ld l, c
  ld b, BANK(@)
  ld de, RECORD_ACTION_WINDOW_AT
  call func_1a5d
  pop hl
  ld de, menu_list
  ld c, 0
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  cp a, RECORD_LIST_END
  jr z, .count
  inc c
  jr .copy
.count:
  ld a, c
  ld [menu_cursor + 5], a
  ret
  ASSERT @ <= $5A65

; Rows of block and action list: no record, three records, one or two.
SECTION "action_menu_table", ROMX[$5A65], BANK[$06]
action_menu_table:
  dw action_window_new_game, .new_game
  dw action_window_full, .full
  dw action_window_all, .all
.new_game:
  db 2, RECORD_LIST_END
.all:
  db 0, 1, 2, 3, 4, RECORD_LIST_END
.full:
  db 0, 1, 4, RECORD_LIST_END
  ASSERT @ == $5A7D

; func_06_5a7d: the window of the slots 0-2 that hold no record, and their
; list; the slot tiles are written unless all three are empty.
SECTION "func_06_5a7d", ROMX[$5A7D], BANK[$06]
func_06_5a7d:
  ld hl, menu_list
  ld a, RECORD_LIST_END
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld l, LOW(menu_list)
  ld de, mode_work
  ld c, 0
.slot:
  ld a, [de]
  and a, a
  jr z, .next
  ld a, e
  sub a, LOW(mode_work)
  ld [hli], a
  inc c
.next:
  inc e
  ld a, e
  cp a, LOW(mode_work) + RECORD_LIST_SLOTS
  jr c, .slot
  ld a, c
  ld [menu_cursor + 5], a
  dec a
  push af
  ld hl, empty_slot_window_table
  call func_0eb4
  ld b, BANK(@)
  ld de, RECORD_EMPTY_WINDOW_AT
  call func_1a5d
  pop af
  cp a, RECORD_LIST_SLOTS - 1
  ret z
  inc a
  ld c, a
  ld de, menu_list
  ld hl, RECORD_EMPTY_SLOT_TILE_AT
.digit:
  ld a, [de]
  inc de
  add a, TILE_DIGIT_0 + 1  ; slots count from 1
  call func_15b5
  ld a, l
  add a, $40
  ld l, a
  dec c
  jr nz, .digit
  ret
  ASSERT @ <= $5AD0
  ASSERT HIGH(RECORD_EMPTY_SLOT_TILE_AT) == HIGH(RECORD_EMPTY_SLOT_TILE_AT + $40)
  ASSERT HIGH(menu_list) == HIGH(menu_list + 2)

; Blocks by count - 1.
SECTION "empty_slot_window_table", ROMX[$5AD0], BANK[$06]
empty_slot_window_table:
  dw empty_window_one, empty_window_two, empty_window_three
empty_window_one:
  INCBIN "title/empty_one.bin"
empty_window_two:
  INCBIN "title/empty_two.bin"
empty_window_three:
  INCBIN "title/empty_three.bin"
  ASSERT @ == $5B90

; func_06_5b90: the window of the slots 0-2 that hold a record, and their
; list; leaves math_scratch = 3.
SECTION "func_06_5b90", ROMX[$5B90], BANK[$06]
func_06_5b90:
  ld a, RECORD_LIST_SLOTS
  ldh [math_scratch], a
  ld hl, menu_list
  ld a, RECORD_LIST_END
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld l, LOW(menu_list)
  ld de, mode_work
  ld c, 0
.slot:
  ld a, [de]
  and a, a
  jr nz, .next
  ld a, e
  sub a, LOW(mode_work)
  ld [hli], a
  inc c
.next:
  inc e
  ld a, e
  cp a, LOW(mode_work) + RECORD_LIST_SLOTS
  jr c, .slot
  ld a, c
  ld [menu_cursor + 5], a
  dec a
  ld hl, record_window_table
  call func_0eb4
  ld b, BANK(@)
  ld de, RECORD_WINDOW_AT
  jp func_1a5d
  ASSERT @ <= $5BCA

; Blocks by count - 1.
SECTION "record_window_table", ROMX[$5BCA], BANK[$06]
record_window_table:
  dw record_window_one, record_window_two, record_window_three
record_window_one:
  INCBIN "title/records_one.bin"
record_window_two:
  INCBIN "title/records_two.bin"
record_window_three:
  INCBIN "title/records_three.bin"
  ASSERT @ == $5CB7

SECTION "action_window_all", ROMX[$5D45], BANK[$06]
action_window_all:
  INCBIN "title/actions_all.bin"
  ASSERT @ == $5DE1

SECTION "action_window_new_game", ROMX[$5FD9], BANK[$06]
action_window_new_game:
  INCBIN "title/actions_new_game.bin"
  ASSERT @ == $6005

SECTION "action_window_full", ROMX[$6005], BANK[$06]
action_window_full:
  INCBIN "title/actions_full.bin"
  ASSERT @ == $6069
