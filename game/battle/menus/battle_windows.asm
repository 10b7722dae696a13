; The battle's windows on the BG map: the layout drawer (a layout's prelude,
; its block at its origin, attribute 0 over it on the Game Boy Color), the
; party status window, and the enemy group, item and spell windows that fill
; their layouts with names printed into text canvases, with the item and
; spell windows' pages and page marks.

DEF LAYOUT_COUNT           EQU 19
DEF FIRST_PRELUDE_LAYOUT   EQU 3   ; layouts 3-15 have a prelude
DEF PRELUDE_COUNT          EQU 13
DEF COMPACT_STATUS_LAYOUTS EQU $10 ; layouts 16-18: the status window without magic points
DEF FIRST_GROUP_LAYOUT     EQU 7   ; 7-10: one to four groups
DEF ITEM_LAYOUT            EQU 11
DEF SPELL_LAYOUT           EQU 15
DEF FOUR_GROUPS            EQU 3   ; battle_menu_count - 1 of the tallest group window

DEF COMMAND_WORDS_WIDTH    EQU 9      ; message 1/1
DEF CHOICE_WORDS_WIDTH     EQU 10     ; message 1/3
DEF WINDOW_WORDS_GROUP     EQU 1
DEF COMMAND_WORDS_INDEX    EQU 1
DEF CHOICE_WORDS_INDEX     EQU 3
DEF BATTLE_LIST_CANVAS            EQU $9030  ; tiles from $03
DEF ITEM_CANVAS_WIDTH      EQU 33     ; three names of 11 tiles
DEF SPELL_CANVAS_WIDTH     EQU 30
DEF ITEM_NAME_WIDTH        EQU 11
DEF SPELL_NAME_WIDTH       EQU 9
DEF GROUP_WINDOW_WIDTH     EQU 28
DEF GROUP_NAME_CANVAS      EQU $9240  ; tiles $24-$4B: four names of 10 tiles
DEF GROUP_NAME_WIDTH       EQU 10
DEF TILE_BYTES             EQU 16
DEF GROUP_COUNT_CELL       EQU $9992  ; row 12, column 18
DEF TALL_GROUP_COUNT_CELL  EQU $9952  ; row 10, column 18
DEF GROUP_LIST_LENGTH      EQU 4
DEF HERB_COUNT_WORDS       EQU $65    ; + the count 1-6: the stacked item's word
DEF DEWDROP_COUNT_WORDS    EQU $6B
DEF COST_BOX_MAP           EQU $99A0  ; rows 13-17, columns 0-4
DEF PAGE_MARK_MAP          EQU $9A31  ; row 17, columns 17 and 18

; battle_menu_mode: how the item or spell window is redrawn
DEF PAGE_NEXT              EQU 0  ; Right
DEF PAGE_PREVIOUS          EQU 1  ; Left
DEF PAGE_OPENED            EQU 3  ; an entry was chosen: the first page
; any other mode (2, the back-out) redraws the page shown
DEF SPELL_LAST_PAGE        EQU 2
DEF ENTRIES_A_PAGE         EQU 3
DEF THIRD_PAGE_FROM        EQU 7
DEF FOURTH_PAGE_FROM       EQU 10

; func_34_46f4: the party status window: nothing while battle_party_flag is
; $FF; else the full (0) or compact layout for party_count members and all
; their panels.
SECTION "func_34_46f4", ROMX[$46F4], BANK[$34]
func_34_46f4:
  ld a, [battle_party_flag]
  cp NO_STATUS_WINDOW
  ret z
  and a
  ld a, [party_count]
  jr z, .full
  add a, COMPACT_STATUS_LAYOUTS
.full:
  dec a
  ldh [math_scratch], a
  call func_34_4a46
  jp func_34_4b77

; func_34_4711: the enemy group window for the battle_menu_count groups of
; menu_list: each group's enemy name in its row's canvas and the count of
; its present enemies at the row's end. math_scratch = the layout,
; math_scratch + 2 = the count - 1.
SECTION "func_34_4711", ROMX[$4711], BANK[$34]
func_34_4711:
  ld hl, MESSAGE_CANVAS
  ld de, GROUP_WINDOW_WIDTH << 8 | 1
  call func_0931
  ld a, [battle_menu_count]
  dec a
  ldh [math_scratch + 2], a
  add a, FIRST_GROUP_LAYOUT
  ldh [math_scratch], a
  call func_34_4a46
  ldh a, [math_scratch + 2]
  cp FOUR_GROUPS
  ld hl, GROUP_COUNT_CELL
  jr nz, .first_cell
  ld hl, TALL_GROUP_COUNT_CELL
.first_cell:
  ld b, 0
.entry:
  ASSERT HIGH(menu_list) == HIGH(menu_list + GROUP_LIST_LENGTH - 1)
  ld a, b
  add a, LOW(menu_list)
  ld e, a
  ld d, HIGH(menu_list)
  ld a, [de]
  cp NO_ENTRY
  jr z, .next
  ld e, a
  ld d, 0
  push hl
  ld hl, battle_group_counts
  add hl, de
  ld a, [hl]
  add a, TILE_DIGIT_0
  pop hl
  call func_15b5
  push de
  ld de, 2 * BG_ROW_SIZE
  add hl, de
  pop de
  push hl
  push bc
  ld hl, battle_groups
  add hl, de
  ld a, [hl]
  ld [msg_index], a
  ld a, ENEMY_NAME_GROUP
  ld [msg_group], a
  ld hl, GROUP_NAME_CANVAS
  ld de, GROUP_NAME_WIDTH * TILE_BYTES
  ld c, b
  ld a, GROUP_NAME_WIDTH
  call set_row_canvas
  far_call func_0e_4024
  pop bc
  pop hl
.next:
  inc b
  ld a, b
  cp GROUP_LIST_LENGTH
  jr nz, .entry
  ret

; set_row_canvas: the text canvas of row C of a window's names, one line of
; A tiles, not cleared: HL = row 0's first tile, DE = a row's bytes.
set_row_canvas:
  inc c
.row:
  dec c
  jr z, set_name_canvas
  add hl, de
  jr .row

; set_name_canvas: the text canvas at HL, one line of A tiles, not cleared.
set_name_canvas:
  ld [text_canvas_size + 1], a
  ld a, 1
  ld [text_canvas_size], a
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ret

; func_34_47a7: a page of the item window: the page by battle_menu_mode from
; the page shown (menu_panel) and battle_menu_count, its mark, its row count
; in battle_menu_rows, and the words of its items (slots of the acting
; member named by menu_list), a stacked item's word with its count.
SECTION "func_34_47a7", ROMX[$47A7], BANK[$34]
func_34_47a7:
  ld hl, BATTLE_LIST_CANVAS
  ld de, ITEM_CANVAS_WIDTH << 8 | 1
  call func_0931
  ld a, ITEM_LAYOUT
  ldh [math_scratch], a
  call func_34_4a46
  ld a, [battle_menu_count]
  ld c, a
  ld a, [menu_panel]
  ld b, a
  ld a, [battle_menu_mode]
  cp PAGE_OPENED
  jr z, .page_0
  cp PAGE_NEXT
  jr z, .next_page
  cp PAGE_PREVIOUS
  jr z, .previous_page
  ld a, b  ; redrawn: the page shown, the last for any other
  cp ITEM_LAST_PAGE
  jr c, .page
  ld a, ITEM_LAST_PAGE
  jr .page
.next_page:
  ld a, b
  and a
  jr z, .page_1
  dec a
  jr nz, .next_from_2
  ld a, c  ; from page 1
  cp THIRD_PAGE_FROM
  jr c, .page_0
  ld a, 2
  jr .page
.next_from_2:
  ld a, b
  cp ITEM_LAST_PAGE
  jr z, .page_0
  ld a, c
  cp FOURTH_PAGE_FROM
  jr c, .page_0
  ld a, ITEM_LAST_PAGE
  jr .page
.previous_page:
  ld a, b  ; pages 1-3 step back
  dec a
  cp ITEM_LAST_PAGE
  jr c, .page
  ld a, c  ; from page 0 (or another) to the last page there is
  cp FOURTH_PAGE_FROM
  ld a, 3
  jr nc, .page
  ld a, c
  cp THIRD_PAGE_FROM
  ld a, 2
  jr nc, .page
.page_1:
  ld a, 1
  jr .page
.page_0:
  xor a
.page:
  ld [menu_panel], a
  call func_34_48f3
  ; the rows: n - 9 on the last page, else n - 3p up to 3
  ld a, [battle_menu_count]
  ld c, a
  ld a, [menu_panel]
  cp ITEM_LAST_PAGE
  jr nz, .rows_of_page
  ld a, c
  sub FOURTH_PAGE_FROM - 1
  jr .rows
.rows_of_page:
  call rows_on_page
.rows:
  ld [battle_menu_rows], a
  ; the words: three rows from index 3p, index 9 alone on the last page
  ld a, [menu_panel]
  ld b, a
  add a, a
  add a, b
  ld e, a
  ld a, b
  cp ITEM_LAST_PAGE
  ld d, ENTRIES_A_PAGE
  jr nz, .first_row
  ld d, 1
.first_row:
  ld c, 0
.item:
  push bc
  push de
  ASSERT HIGH(menu_list) == HIGH(menu_list + RECORD_ITEM_SLOTS - 1)
  ld a, e
  add a, c
  add a, LOW(menu_list)
  ld l, a
  ld h, HIGH(menu_list)
  ld a, [hl]
  cp NO_ENTRY
  jr z, .item_done
  add a, RECORD_ITEMS
  ld e, a
  ld d, 0
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  add hl, de
  ld a, [hl]
  res ITEM_EQUIPPED_BIT, a
  cp ITEM_STACKED_HIGH
  jr nz, .not_herb
  ld a, [item_stacks]
  swap a
  and $0F
  add a, HERB_COUNT_WORDS
  jr .word
.not_herb:
  cp ITEM_STACKED_LOW
  jr nz, .word
  ld a, [item_stacks]
  and $0F
  add a, DEWDROP_COUNT_WORDS
.word:
  ld [msg_index], a
  ld a, ITEM_WORD_GROUP
  ld [msg_group], a
  ld hl, BATTLE_LIST_CANVAS
  ld de, ITEM_NAME_WIDTH * TILE_BYTES
  ld a, ITEM_NAME_WIDTH
  call set_row_canvas
  far_call func_0e_400f
.item_done:
  pop de
  pop bc
  inc c
  ld a, c
  cp d
  jr nz, .item
  ret

; rows_on_page: A = the rows of page A (0-2) of C entries: C - 3A, taken
; unsigned, when below 4, else 3.
rows_on_page:
  ld b, a
  add a, a
  add a, b
  ld b, a
  ld a, c
  sub b
  cp ENTRIES_A_PAGE + 1
  ret c
  ld a, ENTRIES_A_PAGE
  ret

; func_34_48f3: the item page mark, page digit and end mark, when the menu
; has a page size.
SECTION "func_34_48f3", ROMX[$48F3], BANK[$34]
func_34_48f3:
  ld a, [battle_menu_page_size]
  and a
  ret z
  ld a, [menu_panel]
  add a, TILE_PAGE_1
  jp draw_page_mark

; draw_page_mark: tile A and the page end at the page mark's cells.
draw_page_mark:
  ld hl, PAGE_MARK_MAP
  call func_15c1
  ld a, TILE_PAGE_END
  jp func_15c1

; func_34_4910: a page of the spell window (0-2), as the item window's with
; three pages, the words of the spells in menu_list.
SECTION "func_34_4910", ROMX[$4910], BANK[$34]
func_34_4910:
  ld hl, BATTLE_LIST_CANVAS
  ld de, SPELL_CANVAS_WIDTH << 8 | 1
  call func_0931
  ld a, SPELL_LAYOUT
  ldh [math_scratch], a
  call func_34_4a46
  ld a, [battle_menu_count]
  ld c, a
  ld a, [menu_panel]
  ld b, a
  ld a, [battle_menu_mode]
  cp PAGE_OPENED
  jr z, .page_0
  cp PAGE_NEXT
  jr z, .next_page
  cp PAGE_PREVIOUS
  jr z, .previous_page
  ld a, b  ; redrawn: the page shown, the last for any other
  cp SPELL_LAST_PAGE
  jr c, .page
  ld a, SPELL_LAST_PAGE
  jr .page
.next_page:
  ld a, b
  and a
  jr z, .page_1
  cp SPELL_LAST_PAGE
  jr z, .page_0
  ld a, c  ; from page 1 (or another)
  cp THIRD_PAGE_FROM
  jr c, .page_0
  ld a, 2
  jr .page
.previous_page:
  ld a, b
  cp 1
  jr z, .page_0
  cp SPELL_LAST_PAGE
  jr z, .page_1
  ld a, c  ; from page 0 (or another)
  cp THIRD_PAGE_FROM
  jr c, .page_1
  ld a, 2
  jr .page
.page_1:
  ld a, 1
  jr .page
.page_0:
  xor a
.page:
  ld [menu_panel], a
  call func_34_49fe
  ld a, [battle_menu_count]
  ld c, a
  ld a, [menu_panel]
  cp SPELL_LAST_PAGE
  jr nz, .rows_of_page
  ld a, c
  sub THIRD_PAGE_FROM - 1
  jr .rows
.rows_of_page:
  call rows_on_page
.rows:
  ld [battle_menu_rows], a
  ld a, [menu_panel]
  ld b, a
  add a, a
  add a, b
  ld e, a
  ld c, 0
.spell:
  push bc
  push de
  ld a, e
  add a, c
  add a, LOW(menu_list)
  ld l, a
  ld h, HIGH(menu_list)
  ld a, [hl]
  cp NO_ENTRY
  jr z, .spell_done
  ld [msg_index], a
  ld a, ACTION_WORD_GROUP
  ld [msg_group], a
  ld hl, BATTLE_LIST_CANVAS
  ld de, SPELL_NAME_WIDTH * TILE_BYTES
  ld a, SPELL_NAME_WIDTH
  call set_row_canvas
  far_call func_0e_400f
.spell_done:
  pop de
  pop bc
  inc c
  ld a, c
  cp ENTRIES_A_PAGE
  jr nz, .spell
  ret

; func_34_49fe: the spell page mark: page 1, 2, or 3 for any later page.
SECTION "func_34_49fe", ROMX[$49FE], BANK[$34]
func_34_49fe:
  ld a, [battle_menu_page_size]
  and a
  ret z
  ld a, [menu_panel]
  cp SPELL_LAST_PAGE
  jr c, .digit
  ld a, SPELL_LAST_PAGE
.digit:
  add a, TILE_PAGE_1
  jp draw_page_mark

; func_34_4a27: a page mark by bit 3 of the menu cursor (page 1 or 2).
SECTION "func_34_4a27", ROMX[$4A27], BANK[$34]
func_34_4a27:
  ld a, [battle_menu_page_size]
  and a
  ret z
  ld a, [menu_cursor]
  rrca
  rrca
  rrca
  and 1
  add a, TILE_PAGE_1
  jp draw_page_mark

; func_34_4a46: draws layout math_scratch (0-18): its prelude, its block at
; its origin, and on the Game Boy Color attribute 0 over its rectangle.
; math_scratch is kept.
SECTION "func_34_4a46", ROMX[$4A46], BANK[$34]
func_34_4a46:
  ldh a, [math_scratch]
  call func_34_4abe
  ldh a, [math_scratch]
  add a, a
  ld c, a
  ld b, 0
  ld hl, window_layout_origins
  add hl, bc
  ld e, [hl]
  inc hl
  ld d, [hl]
  push de
  ld hl, window_layout_maps
  add hl, bc
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld b, BANK(window_layout_maps)
  call func_1a5d
  pop hl
  ld b, BANK(window_layout_maps)
  call func_1a9c  ; E = the width, D = the height
  pop hl
  ld a, [cgb_flag]
  and a
  ret z
  ld a, 1
  ldh [REG_VBK], a
.row:
  push hl
  ld b, e
  xor a
.cell:
  call func_15c1
  dec b
  jr nz, .cell
  pop hl
  ld bc, BG_ROW_SIZE
  add hl, bc
  dec d
  jr nz, .row
  xor a
  ldh [REG_VBK], a
  ret

; window_layout_origins: each layout's top-left cell on the BG map.
SECTION "window_layout_origins", ROMX[$4A98], BANK[$34]
window_layout_origins:
  dw $9800, $9800, $9800, $9960, $9960, $9960, $9960, $9965, $9965, $9965
  dw $9925, $9964, $9980, $9960, $9920, $9965, $9800, $9800, $9800
  ASSERT @ - window_layout_origins == 2 * LAYOUT_COUNT

; func_34_4abe: the prelude of layout A, for layouts 3-15.
SECTION "func_34_4abe", ROMX[$4ABE], BANK[$34]
func_34_4abe:
  cp FIRST_PRELUDE_LAYOUT
  ret c
  cp FIRST_PRELUDE_LAYOUT + PRELUDE_COUNT
  ret nc
  sub FIRST_PRELUDE_LAYOUT
  rst $00

; window_layout_preludes: the preludes of layouts 3-15.
SECTION "window_layout_preludes", ROMX[$4AC7], BANK[$34]
window_layout_preludes:
  dw func_34_4ae1, func_34_4ae1, func_34_4ae1, func_34_4ae1  ; command windows
  dw func_34_4b15, func_34_4b15, func_34_4b15, func_34_4b15  ; enemy group windows
  dw func_34_4b16                                            ; item window
  dw func_34_4afb, func_34_4afb, func_34_4afb                ; two-entry window, member choices
  dw func_34_4b20                                            ; spell window
  ASSERT @ - window_layout_preludes == 2 * PRELUDE_COUNT

; func_34_4ae1: the command words (message 1/1) printed into tiles $F8-$00.
SECTION "func_34_4ae1", ROMX[$4AE1], BANK[$34]
func_34_4ae1:
  ld hl, LABEL_CANVAS
  ld de, COMMAND_WORDS_WIDTH << 8 | 1
  call func_0931
  ld a, WINDOW_WORDS_GROUP
  ld [msg_group], a
  ld a, COMMAND_WORDS_INDEX
  ld [msg_index], a
  far_call func_0e_4024
  ret

; func_34_4afb: the two-entry and member-choice words (message 1/3) printed
; into tiles $F8-$01.
SECTION "func_34_4afb", ROMX[$4AFB], BANK[$34]
func_34_4afb:
  ld hl, LABEL_CANVAS
  ld de, CHOICE_WORDS_WIDTH << 8 | 1
  call func_0931
  ld a, WINDOW_WORDS_GROUP
  ld [msg_group], a
  ld a, CHOICE_WORDS_INDEX
  ld [msg_index], a
  far_call func_0e_4024
  ret

; func_34_4b15: the enemy group windows' prelude: nothing.
SECTION "func_34_4b15", ROMX[$4B15], BANK[$34]
func_34_4b15:
  ret

; func_34_4b16: the item window's canvas, cleared.
SECTION "func_34_4b16", ROMX[$4B16], BANK[$34]
func_34_4b16:
  ld hl, BATTLE_LIST_CANVAS
  ld de, ITEM_CANVAS_WIDTH << 8 | 1
  call func_0931
  ret

; func_34_4b20: the spell window's canvas, cleared, and the cost box beside
; the window.
SECTION "func_34_4b20", ROMX[$4B20], BANK[$34]
func_34_4b20:
  ld hl, BATTLE_LIST_CANVAS
  ld de, SPELL_CANVAS_WIDTH << 8 | 1
  call func_0931
  ld b, BANK(spell_cost_box)
  ld hl, spell_cost_box
  ld de, COST_BOX_MAP
  call func_1a5d
  ret

; spell_cost_box: the cost over the acting member's magic points.
SECTION "spell_cost_box", ROMX[$4B35], BANK[$34]
spell_cost_box:
  db 5, 5
  db TILE_FRAME_TOP_LEFT, TILE_FRAME_TOP, TILE_FRAME_TOP, TILE_FRAME_TOP, TILE_FRAME_TOP_RIGHT
  db TILE_FRAME_LEFT, TILE_BLANK, TILE_BLANK, TILE_BLANK, TILE_FRAME_RIGHT
  db TILE_FRAME_LEFT, TILE_DIVIDER, TILE_DIVIDER, TILE_DIVIDER, TILE_FRAME_RIGHT
  db TILE_FRAME_LEFT, TILE_BLANK, TILE_BLANK, TILE_BLANK, TILE_FRAME_RIGHT
  db TILE_FRAME_BOTTOM_LEFT, TILE_FRAME_BOTTOM, TILE_FRAME_BOTTOM, TILE_FRAME_BOTTOM, TILE_FRAME_BOTTOM_RIGHT
  ASSERT @ == func_34_4b50
