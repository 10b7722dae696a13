; The battle menus' input, one step a frame: the cursor moved over the open
; menu's entries by the newly pressed keys (rows wrapping and skipping
; positions without an entry, columns wrapping and turning the item and spell
; pages), A choosing the entry under the cursor and pushing its level, B
; backing out; and the back-out, which pops a level and redraws the menus
; still on the stack. The record's cells are in wram.inc.

DEF CURSOR_ROW_MASK        EQU %11110000
DEF CURSOR_PAGE_BIT        EQU 3  ; the second page of a paged menu
DEF CURSOR_COLUMN_MASK     EQU %00000111
DEF CURSOR_BLINK_BIT       EQU 4  ; of frame_counter: the cursor hidden
DEF PAGE_KEPT              EQU 2  ; battle_menu_mode after B: the page shown
DEF SPELL_SECOND_PANEL     EQU 1
DEF SPELL_THIRD_PANEL      EQU 2

; func_34_41c1: one frame of a battle menu's input. The first newly pressed
; of B, A, Up, Down, Left and Right counts. math_scratch = CHOSE_NOTHING with
; math_scratch + 1 = the entry under the cursor, BACKED_OUT after B, or the
; chosen entry in both bytes after A.
SECTION "func_34_41c1", ROMX[$41C1], BANK[$34]
func_34_41c1:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr nz, .back
  bit JOY_BIT_A, a
  jr nz, .choose
  ld a, [menu_cursor]
  push af
  ld a, [joy_pressed]
  and JOY_UP_OR_DOWN
  jr nz, .row
  ld a, [joy_pressed]
  bit JOY_BIT_LEFT, a
  jp nz, .left
  bit JOY_BIT_RIGHT, a
  jp nz, .right
  jp .moved

.back:
  ld a, PAGE_KEPT
  ld [battle_menu_mode], a
  call func_34_4435
  ld a, BACKED_OUT
  ldh [math_scratch], a
  ret

.choose:
  ld a, PAGE_OPENED
  ld [battle_menu_mode], a
  ; the level's slot: the menu (not for the command menu) and the cursor
  ld a, [battle_menu_depth]
  ld c, a
  add a, a
  add a, LOW(battle_menu_depth)
  ld l, a
  ld h, HIGH(battle_menu_depth)
  ld a, c
  and a
  jr z, .slot_cursor
  ld a, [battle_menu_id]
  ld [hl], a
.slot_cursor:
  inc hl
  ld a, [menu_cursor]
  ld [hl], a
  ld b, TILE_MARK
  call func_34_4362
  call func_34_4383
  ldh [math_scratch], a
  ldh [math_scratch + 1], a
  ld a, SFX_CONFIRM
  call func_1630
  ld hl, battle_menu_depth
  inc [hl]
  ret

; Up or Down, again from each new row until one holds an entry
.row:
  ld a, [battle_menu_rows]
  ld b, a
  ld a, [menu_cursor]
  swap a
  and CURSOR_ROW_MASK >> 4
  ld c, a
  ld a, [joy_pressed]
  bit JOY_BIT_UP, a
  ld a, c
  jr z, .down
  and a
  jr nz, .row_up
  ld a, b
.row_up:
  dec a
  jr .new_row
.down:
  inc a
  cp b
  jr c, .new_row
  xor a
.new_row:
  swap a
  ld c, a
  ld a, [menu_cursor]
  and ~CURSOR_ROW_MASK & $FF
  or c
  ld [menu_cursor], a
  call func_34_4383
  cp NO_ENTRY
  jr z, .row
  jr .moved

; Left or Right; C = 1 when the column wrapped
.left:
  ld a, PAGE_PREVIOUS
  ld [battle_menu_mode], a
  ld c, 0
  ld a, [menu_cursor]
  and CURSOR_COLUMN_MASK
  jr nz, .column_left
  inc c
  ld a, [battle_menu_columns]
.column_left:
  dec a
  jr .new_column
.right:
  ASSERT PAGE_NEXT == 0
  xor a
  ld [battle_menu_mode], a
  ld c, a
  ld a, [battle_menu_columns]
  ld b, a
  ld a, [menu_cursor]
  and CURSOR_COLUMN_MASK
  inc a
  cp b
  jr c, .new_column
  xor a
  inc c
.new_column:
  ld b, a
  ld a, [menu_cursor]
  and ~CURSOR_COLUMN_MASK & $FF
  or b
  ld [menu_cursor], a
  dec c
  jr nz, .page_entry
  ld a, [battle_menu_page_size]
  and a
  jr z, .page_entry
  ld hl, menu_cursor
  ld a, [hl]
  xor 1 << CURSOR_PAGE_BIT
  ld [hl], a
  call func_34_4423
  ld hl, menu_cursor
  res 0, [hl]
.page_entry:
  call func_34_4391

; the old cell blanked when the cursor moved, the cursor drawn blinking
.moved:
  pop af
  ld hl, menu_cursor
  cp [hl]
  jr z, .blink
  ld b, TILE_BLANK
  call func_34_4362
.blink:
  ld a, [frame_counter]
  bit CURSOR_BLINK_BIT, a
  ld b, TILE_CHOICE_CURSOR
  jr z, .cursor
  ld b, TILE_BLANK
.cursor:
  ld a, [menu_cursor]
  call func_34_4362
  call func_34_4383
  ldh [math_scratch + 1], a
  ld a, CHOSE_NOTHING
  ldh [math_scratch], a
  ret

; func_34_42e2: A = a cursor -> A = its position on the page, row x
; battle_menu_columns + column. E is overwritten; BC, D and HL are kept.
SECTION "func_34_42e2", ROMX[$42E2], BANK[$34]
func_34_42e2:
  jp cursor_position

; func_34_42f9: A = a cursor -> A = its position, E = its index in
; menu_list: the item menu adds battle_menu_page_size per panel, the spell
; menu 3 or 6 on its second and third panels, another menu its page size on
; the second page. BC, D and HL are kept.
SECTION "func_34_42f9", ROMX[$42F9], BANK[$34]
func_34_42f9:
  push bc
  ld c, a
  call func_34_42e2
  ld b, a
  ld a, [battle_menu_id]
  cp MENU_ITEMS
  jr z, .items
  cp MENU_SPELLS
  jr z, .spells
  bit CURSOR_PAGE_BIT, c
  ld a, b
  jr z, .index
  ld a, [battle_menu_page_size]
  add a, b
  jr .index
.items:
  ld a, [menu_panel]
  ld e, a
  ld a, b
  inc e
.item_panel:
  dec e
  jr z, .index
  ld c, a
  ld a, [battle_menu_page_size]
  add a, c
  jr .item_panel
.spells:
  ld a, [menu_panel]
  cp SPELL_SECOND_PANEL
  ld a, ENTRIES_A_PAGE
  jr z, .spell_panel
  ld a, [menu_panel]
  cp SPELL_THIRD_PANEL
  ld a, 2 * ENTRIES_A_PAGE
  jr z, .spell_panel
  xor a
.spell_panel:
  add a, b
.index:
  ld e, a
  ld a, b
  pop bc
  ret

; cursor_position: func_34_42e2's work.
cursor_position:
  push bc
  ld b, a
  ld a, [battle_menu_columns]
  ld e, a
  ld a, b
  swap a
  and CURSOR_ROW_MASK >> 4
  ld c, a
  ld a, b
  and CURSOR_COLUMN_MASK
  inc c
.row:
  dec c
  jr z, .done
  add a, e
  jr .row
.done:
  pop bc
  ret

; func_34_4362: tile B at the cell of cursor A in the open menu, written
; with the VRAM-access wait.
SECTION "func_34_4362", ROMX[$4362], BANK[$34]
func_34_4362:
  call func_34_42e2
  add a, a
  ld e, a
  ld d, 0
  ld hl, battle_menu_cells
  ld a, [hl+]
  ld h, [hl]
  ld l, a
  add hl, de
  ld a, [hl+]
  ld h, [hl]
  ld l, a
  ld a, b
  jp func_15b5

; func_34_4383: A = the entry under menu_cursor, HL = its address in
; menu_list.
SECTION "func_34_4383", ROMX[$4383], BANK[$34]
func_34_4383:
  ld a, [menu_cursor]
  call func_34_42f9
  ld d, 0
  ld hl, menu_list
  add hl, de
  ld a, [hl]
  ret

; func_34_4391: when no entry lies under menu_cursor, the cursor goes to the
; last entry of the page shown, keeping its page flag.
SECTION "func_34_4391", ROMX[$4391], BANK[$34]
func_34_4391:
  call func_34_4383
  cp NO_ENTRY
  ret nz
  ld a, [battle_menu_count]
  ld b, a
  ld a, [battle_menu_page_size]
  and a
  ld a, b
  jr z, .entries
  ld a, [battle_menu_id]
  cp MENU_ITEMS
  jr z, .panel
  cp MENU_SPELLS
  jr z, .panel
  ; another paged menu: the page size, or the rest on the second page
  ld a, [battle_menu_page_size]
  ld c, a
  ld a, [menu_cursor]
  bit CURSOR_PAGE_BIT, a
  ld a, c
  jr z, .entries
  ld a, b
  sub c
  jr .entries
.panel:
  ; the entries from 3 x menu_panel on, at most a page
  ld a, [menu_panel]
  ld c, a
  add a, a
  add a, c
  ld c, a
  ld a, b
  sub c
  ld c, a
  ld a, [battle_menu_page_size]
  cp c
  jr c, .entries
  ld a, c
.entries:
  ; the last of A entries: row (A - 1) / columns, column (A - 1) mod columns
  dec a
  ld b, a
  ld a, [battle_menu_columns]
  call func_190d
  ld c, a
  ld a, b
  swap a
  or c
  ld c, a
  ld a, [menu_cursor]
  and 1 << CURSOR_PAGE_BIT
  or c
  ld [menu_cursor], a
  ret

; func_34_4423: the page turned: the item or spell menu's page window
; draws the new page; other menus have none.
SECTION "func_34_4423", ROMX[$4423], BANK[$34]
func_34_4423:
  ld a, [battle_menu_id]
  cp MENU_ITEMS
  jp z, func_34_47a7
  cp MENU_SPELLS
  ret nz
  jp func_34_4910

; func_34_4435: the back-out: with a level on the stack, the windows taken
; off, the command menu opened afresh, the depth lowered, and every level
; still saved reopened over the one below with its cursor and the chosen
; mark; menu_cursor is then the cursor of the new current level.
SECTION "func_34_4435", ROMX[$4435], BANK[$34]
func_34_4435:
  ld a, [battle_menu_depth]
  and a
  ret z
  far_call func_30_5317
  ASSERT MENU_COMMANDS == 0
  xor a
  ldh [math_scratch], a
  far_call func_34_4476
  ld hl, battle_menu_depth
  dec [hl]
  ld a, [hl+]
  ld c, a
  ld a, [hl+]  ; slot 0: the command menu's cursor
  ld [menu_cursor], a
.level:
  ld a, c
  and a
  ret z
  ld a, [hl+]
  ldh [math_scratch], a
  ld a, [hl+]
  ld [menu_cursor], a
  push hl
  push bc
  far_call func_34_447a
  ld a, [menu_cursor]
  ld b, TILE_MARK
  call func_34_4362
  pop bc
  pop hl
  dec c
  jr .level
