; The spells in the command menu: the status command's spell page (every
; spell the member knows, seven to a page), the spell command's window with
; the member's field spells (the list its cursor and casting work on) and
; the number window beside it, the cost against the caster's magic points
; or a target's hit points.

DEF SPELL_PAGE_CANVAS     EQU $8C10
DEF SPELL_PAGE_CORNER     EQU $9C07
DEF SPELL_PAGE_ROWS       EQU 7
DEF SPELL_PAGE_MARK       EQU $9E11
DEF SPELL_CANVAS          EQU $8800
DEF SPELL_CANVAS_TILES    EQU 63
DEF SPELL_NAME_TILES      EQU 9
DEF SPELL_WINDOW_CORNER   EQU $9C68
DEF SPELL_FIELD_ROWS      EQU 6          ; game 0; one more in game 1
DEF SPELL_EMPTY_ROW       EQU $20        ; the name of an empty row
DEF NUMBER_CANVAS         EQU $8D00
DEF NUMBER_CANVAS_TILES   EQU 6
DEF NUMBER_WINDOW_CORNER  EQU $9DA0
DEF NUMBER_LEFT           EQU $9E01
DEF NUMBER_RIGHT          EQU $9E05
DEF WINDOW_LABEL_GROUP    EQU 1
DEF LABEL_COST            EQU 2
DEF LABEL_HIT_POINTS      EQU 3
SECTION "func_03_5c19", ROMX[$5C19], BANK[$03]
func_03_5c19:
  ld hl, SPELL_PAGE_CANVAS
  ld de, SPELL_NAME_TILES << 8 | SPELL_PAGE_ROWS
  call func_0931
  ld hl, spell_page_window
  ld de, SPELL_PAGE_CORNER
  ld b, BANK(spell_page_window)
  jp func_1a5d
  ASSERT @ <= $5C2E

; func_03_5d9b: the spell page's first page: the member's first seven
; spells, the page marks when it knows more.
SECTION "func_03_5d9b", ROMX[$5D9B], BANK[$03]
func_03_5d9b:
  ld a, TILE_FRAME_BOTTOM
  ld c, a
  call spell_page_marks
  call clear_spell_page
  ld hl, spell_lists
  call member_spell_list
  ret z
  ld a, b
  cp SPELL_PAGE_ROWS + 1
  ld a, TILE_FRAME_BOTTOM
  ld c, a
  jr c, .marks
  ld b, SPELL_PAGE_ROWS
  ld a, TILE_PAGE_1
  ld c, TILE_PAGE_END
.marks:
  call spell_page_marks
  ; falls into spell_page_rows

; HL = the list, B = the spells to show: their names into the page's rows,
; up to the list's end.
spell_page_rows:
  ld de, spell_line_widths
.row:
  ld a, 1
  ld [text_canvas_size], a
  ld a, [de]
  inc de
  ld [text_canvas_size + 1], a
  ld a, [hli]
  cp SPELL_LIST_END
  ret z
  call print_spell_row
  dec b
  jr nz, .row
  ret

; The spell page's canvas as one line, blanked.
clear_spell_page:
  ld hl, SPELL_PAGE_CANVAS
  ld de, SPELL_CANVAS_TILES << 8 | 1
  jp func_0931

; A, C: the two cells of the spell page's mark. BC, DE, HL kept.
spell_page_marks:
  push hl
  ld hl, SPELL_PAGE_MARK
  call func_15c1
  ld a, c
  call func_15c1
  pop hl
  ret

; HL = a spell table: HL = the list of the member at the caster cursor,
; B = the spells it knows (Z when none), C = the member.
member_spell_list:
  ld a, [game_select]
  call func_0eb4
  ld a, [menu_cursor + $01]
  call func_03_425c
  ld c, a
  call func_0eb4
  push hl
  ld a, c
  ld h, RECORD_SPELLS
  call func_03_4239
  ld b, [hl]
  pop hl
  ld a, b
  and a
  ret

; A = a spell (or the empty row): its name printed into the canvas, the
; canvas moved on by its width. BC, DE, HL kept.
print_spell_row:
  ld [msg_index], a
  ld a, SPELL_NAME_GROUP
  ld [msg_group], a
  call func_03_41f6
  push hl
  ld a, [text_canvas_size + 1]
  swap a
  ld hl, text_canvas_addr
  add a, [hl]
  ld [hli], a
  jr nc, .moved
  inc [hl]
.moved:
  pop hl
  ret
  ASSERT @ <= $5E54

; func_03_5e54: the spell page turned: the second page (the spells from the
; eighth on) or the first again.
SECTION "func_03_5e54", ROMX[$5E54], BANK[$03]
func_03_5e54:
  call clear_spell_page
  ld hl, spell_lists
  call member_spell_list
  ret z
  ld a, b
  cp SPELL_PAGE_ROWS + 1
  jr c, .one_page
  ld a, [menu_panel]
  and a
  jr z, .second
  xor a
  ld [menu_panel], a
  ld b, SPELL_PAGE_ROWS
  ld a, TILE_PAGE_1
  jr .marks
.second:
  ld a, 1
  ld [menu_panel], a
  ld a, b
  sub SPELL_PAGE_ROWS
  ld b, a
  ld a, SPELL_PAGE_ROWS
  call func_03_41e2
  ld a, TILE_PAGE_1 + 1
.marks:
  ld c, TILE_PAGE_END
  call spell_page_marks
  jp spell_page_rows
.one_page:
  xor a
  ld [menu_panel], a
  jp func_03_5d9b
  ASSERT @ <= $5F23

; func_03_607c: the spell window; with one member to cast, its field spells
; and the number window at once (step 1), else the caster first (step 0).
SECTION "func_03_607c", ROMX[$607C], BANK[$03]
func_03_607c:
  call clear_spell_canvas
  ld a, [game_select]
  and a
  ld hl, spell_window_one
  jr z, .window
  ld hl, spell_window_party
.window:
  ld de, SPELL_WINDOW_CORNER
  ld b, BANK(spell_window_one)
  call func_1a5d
  call func_03_41ec
  ld a, 0
  jr nz, .step
  call func_03_60db
  call func_03_60c6
  ld a, 1
.step:
  ld [cmd_menu_step], a
  ret

; The spell window's canvas as one line, blanked.
clear_spell_canvas:
  ld hl, SPELL_CANVAS
  ld de, SPELL_CANVAS_TILES << 8 | 1
  jp func_0931
  ASSERT @ <= $60C6

; func_03_60c6: the number window, its label canvas blanked.
SECTION "func_03_60c6", ROMX[$60C6], BANK[$03]
func_03_60c6:
  ld hl, NUMBER_CANVAS
  ld de, NUMBER_CANVAS_TILES << 8 | 1
  call func_0931
  ld hl, number_window
  ld de, NUMBER_WINDOW_CORNER
  ld b, BANK(number_window)
  jp func_1a5d
  ASSERT @ <= $60DB

; func_03_60db: the field spell list of the member at the caster cursor,
; built and printed, the rows below it marked empty (none for the second
; game's first member, who casts nothing).
SECTION "func_03_60db", ROMX[$60DB], BANK[$03]
func_03_60db:
  xor a
  ld [spell_count], a
  ld hl, spell_count + 1
  ld bc, 8
  call func_0d09
  call clear_spell_canvas
  ld a, SPELL_NAME_TILES
  ld [text_canvas_size + 1], a
  ld hl, field_spell_lists
  call member_spell_list
  ld de, spell_count + 1
  jr z, .end
.entry:
  ld a, [hli]
  cp SPELL_LIST_END
  jr z, .end
  cp NOT_IN_FIELD
  jr z, .next
  ld [de], a
  inc de
  call print_spell_row
  push hl
  ld hl, spell_count
  inc [hl]
  pop hl
.next:
  dec b
  jr nz, .entry
  jr .empty_rows
.end:
  ld a, SPELL_LIST_END
  ld [de], a
.empty_rows:
  ld a, [game_select]
  and a
  jr z, .fill
  ld a, c
  and a
  ret z
.fill:
  ld a, [game_select]
  add a, SPELL_FIELD_ROWS
  ld hl, spell_count
  sub [hl]
  ret z
  ret c
  ld b, a
.empty_row:
  ld a, SPELL_EMPTY_ROW
  call print_spell_row
  dec b
  jr nz, .empty_row
  ret
  ASSERT @ <= $61AE

; func_03_61ae: the cost of the spell under the spell cursor against the
; caster's magic points.
SECTION "func_03_61ae", ROMX[$61AE], BANK[$03]
func_03_61ae:
  ld a, LABEL_COST
  call number_label
  ld a, [menu_cursor + $01]
  ld c, RECORD_MP
  ld de, NUMBER_RIGHT
  call print_record_byte
  ld a, [spell_cursor]
  ld hl, spell_count + 1
  call func_03_41e2
  ld a, [hl]
  ld hl, spell_costs
  call func_03_41e2
  ld c, [hl]
  ld b, 0
  ld hl, NUMBER_LEFT
  jp func_1ec4

; A = a label of the window labels: the number window's canvas blanked and
; the label printed into it.
number_label:
  push af
  ld hl, NUMBER_CANVAS
  ld de, NUMBER_CANVAS_TILES << 8 | 1
  call func_0931
  pop af
  ld [msg_index], a
  ld a, WINDOW_LABEL_GROUP
  ld [msg_group], a
  jp func_03_41f6
  ASSERT @ <= $61FB

; func_03_61fb: the hit points of the member at the target cursor against
; its maximum.
SECTION "func_03_61fb", ROMX[$61FB], BANK[$03]
func_03_61fb:
  ld a, LABEL_HIT_POINTS
  call number_label
  ld a, [spell_target_cursor]
  ld c, RECORD_HP + 1
  ld de, NUMBER_RIGHT
  call print_record_byte
  ld a, [spell_target_cursor]
  ld c, RECORD_HP
  ld de, NUMBER_LEFT
  ; falls into print_record_byte

; A = a party position, C = a record byte, DE = a cell: the byte of that
; member's record in three digit cells.
print_record_byte:
  call func_03_425c
  ld h, c
  call func_03_4239
  ld c, [hl]
  ld b, 0
  ld h, d
  ld l, e
  jp func_1ec4
  ASSERT @ <= $6241
