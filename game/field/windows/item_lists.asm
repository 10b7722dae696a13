; The command menu's item lists: a member's whole inventory for the item
; command, or the items of one equipment category for the equipment command,
; built into the work list and split into pages of five; the category list's
; window (its frame as long as the page shown, the level's title, the page
; marks, the names with the equipped marks), the chosen item's name, the
; item command's fixed windows and the name copies for messages.

DEF CATEGORY_CANVAS        EQU INVENTORY_CANVAS  ; tiles $9C-$BE: five runs of 7
DEF CATEGORY_CANVAS_TILES  EQU 35
DEF LIST_NAME_TILES    EQU 7
DEF LIST_WINDOW_CELL   EQU $9C4A        ; row 2, column 10
DEF LIST_WINDOW_BYTES  EQU 180          ; copied into the block buffer
DEF LIST_TITLE_CELL    EQU $9C6C        ; row 3, column 12
DEF LIST_TITLE_CANVAS  EQU $8CC0        ; tiles $CC-$CE
DEF LIST_TITLE_TILES   EQU 3
DEF LIST_TITLES        EQU 7            ; message group of the list titles
DEF CHOSEN_NAME_CANVAS EQU $8C00        ; tiles $C0-$C6
DEF CLOSING_LINE_LEVEL EQU 5            ; the menu level whose closing line differs
DEF LIST_PAGE_ENTRIES  EQU 5            ; entries a page of a list shows
DEF ACTION_WINDOW_CELL EQU $9C40
DEF RECEIVER_WINDOW_CELL EQU $9D00
DEF TARGET_WINDOW_CELL EQU $9CA0
DEF EQUIPPED_NAMES_CELL EQU $9D20
DEF EQUIPMENT_ITEM_CELL EQU $9C40

; func_03_63e8: the inventory list of member menu_substate: its nonempty
; slots in order, the rows of both pages, the count and the equipped count.
SECTION "func_03_63e8", ROMX[$63E8], BANK[$03]
func_03_63e8:
  ld hl, work_list
  ld bc, item_menu_vars + 17 - work_list
  xor a
  call func_0d09
  ld [inventory_rows_2], a
  ld [inventory_count], a
  ld [equipped_count], a
  call func_03_62b8
  ld d, h
  ld e, l
  ld hl, work_list
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [de]
  inc de
  and a
  jr z, .next
  ld [hli], a
  ld c, a
  push hl
  ld hl, inventory_count
  inc [hl]
  bit ITEM_EQUIPPED_BIT, c
  jr z, .counted
  ld hl, equipped_count
  inc [hl]
.counted:
  pop hl
.next:
  dec b
  jr nz, .slot
  ld hl, inventory_rows
  jp split_pages
  ASSERT @ <= $6434

; func_03_6434: the item command's action window: use and discard, and give
; between them when the party has two or three members.
SECTION "func_03_6434", ROMX[$6434], BANK[$03]
func_03_6434:
  ld a, [party_count]
  ld de, action_windows
  call func_03_5f31
  ld de, ACTION_WINDOW_CELL
  jp func_1a5d
  ASSERT @ <= action_windows

SECTION "action_windows", ROMX[$644F], BANK[$03]
action_windows:
  far_pointer action_window_two
  far_pointer action_window_two
  far_pointer action_window_three
  far_pointer action_window_three
  ASSERT @ == $645B

; func_03_645b: the receiver window with its marks, only when another member
; can be chosen.
SECTION "func_03_645b", ROMX[$645B], BANK[$03]
func_03_645b:
  call func_03_41ec
  ret z
  ld a, [party_count]
  ld de, receiver_windows
  ld hl, RECEIVER_WINDOW_CELL
  jp draw_party_window
  ASSERT @ <= receiver_windows

SECTION "receiver_windows", ROMX[$6484], BANK[$03]
receiver_windows:
  far_pointer member_rows_two
  far_pointer member_rows_two
  far_pointer member_rows_two
  far_pointer member_rows_three
  ASSERT @ == $6490

; func_03_6490: the target window with its marks.
SECTION "func_03_6490", ROMX[$6490], BANK[$03]
func_03_6490:
  ld a, [party_count]
  ld de, target_windows
  ld hl, TARGET_WINDOW_CELL
  jp draw_party_window
  ASSERT @ <= target_windows

SECTION "target_windows", ROMX[$64B1], BANK[$03]
target_windows:
  far_pointer member_rows_two
  far_pointer member_rows_two
  far_pointer member_rows_two
  far_pointer member_rows_three
  ASSERT @ == $64BD

; func_03_64bd: the equipped names' window, three slots in the first game and
; four in the second.
SECTION "func_03_64bd", ROMX[$64BD], BANK[$03]
func_03_64bd:
  ld a, [game_select]
  and a
  ld hl, equipped_names_three
  jr z, .draw
  ld hl, equipped_names_four
.draw:
  ld de, EQUIPPED_NAMES_CELL
  ASSERT BANK(equipped_names_three) == BANK(equipped_names_four)
  ld b, BANK(equipped_names_three)
  jp func_1a5d
  ASSERT @ <= $64D6

; func_03_64d6: the equipment command's item window.
SECTION "func_03_64d6", ROMX[$64D6], BANK[$03]
func_03_64d6:
  ld hl, equipment_item_window
  ld de, EQUIPMENT_ITEM_CELL
  ld b, BANK(equipment_item_window)
  jp func_1a5d
  ASSERT @ <= $64E2

; func_03_64e2: the category list's window for the page shown, its page marks
; and title; A = the page's length.
SECTION "func_03_64e2", ROMX[$64E2], BANK[$03]
func_03_64e2:
  ld hl, CATEGORY_CANVAS
  ld de, CATEGORY_CANVAS_TILES << 8 | 1
  call func_0931
  call shown_page_length
  ld hl, list_windows
  call func_0eb4
  ld b, BANK(list_window_0)
  call func_03_651d
  call func_03_6538
  call func_03_65c1
  ; falls into the length
; A = the length of the category list's page shown. BC, DE, HL kept.
shown_page_length:
  push hl
  ld a, [work_list_page]
  ld hl, work_list_lengths
  call func_03_41e2
  ld a, [hl]
  pop hl
  ret
  ASSERT @ <= list_windows

; By page length: the window block.
SECTION "list_windows", ROMX[$6511], BANK[$03]
list_windows:
  dw list_window_0, list_window_1, list_window_2, list_window_3, list_window_4, list_window_5
  ASSERT @ == $651D

; func_03_651d: block HL of bank B copied into the block buffer, its closing
; line mended for its level, drawn at the list window's cell.
SECTION "func_03_651d", ROMX[$651D], BANK[$03]
func_03_651d:
  ld d, h
  ld e, l
  ld hl, window_tiles_save
  ld c, LIST_WINDOW_BYTES
  call func_0ebe
  call func_03_6570
  ld de, LIST_WINDOW_CELL
  jp func_03_4216
  ASSERT @ <= $6538

; func_03_6538: on a two-page list, the page's digit and the page end on the
; bottom edge of the window of the page shown.
SECTION "func_03_6538", ROMX[$6538], BANK[$03]
func_03_6538:
  ld a, [work_list_lengths + 1]
  and a
  ret z
  call shown_page_length
  ld hl, page_mark_cells
  call func_0eb4
  ld a, [work_list_page]
  add a, TILE_PAGE_1
  ld c, a
  call func_03_62d6
  ld c, TILE_PAGE_END
  jp func_03_62c6
  ASSERT @ <= page_mark_cells

; By page length: the bottom edge's cells of the page mark.
SECTION "page_mark_cells", ROMX[$6564], BANK[$03]
page_mark_cells:
  DEF length = 0
  REPT 6
    dw LIST_WINDOW_CELL + (4 + 2 * length) * BG_ROW_SIZE + 7
    DEF length += 1
  ENDR
  ASSERT @ == $6570

; func_03_6570: at the menu level of the last category, the buffered window's
; closing line reads the level's own line: on the row of a page of c entries,
; c the category's count in inventory_page_shown (the fifth category's), on
; page 2 less five, and five on page 1 from six entries on.
SECTION "func_03_6570", ROMX[$6570], BANK[$03]
func_03_6570:
  ld a, [cmd_menu_step]
  cp CLOSING_LINE_LEVEL
  ret nz
  ld a, [inventory_page_shown]
  cp SECOND_PAGE_ITEMS
  jr c, .line
  ld c, a
  ld a, [work_list_page]
  and a
  ld a, LIST_PAGE_ENTRIES
  jr z, .line
  ld a, c
  sub LIST_PAGE_ENTRIES
.line:
  ld hl, closing_line_cells
  call func_0eb4
  ld de, level_closing_line
  ld b, LIST_NAME_TILES
.tile:
  ld a, [de]
  inc de
  ld [hli], a
  dec b
  jr nz, .tile
  ret
  ASSERT @ <= closing_line_cells

; By page length: the closing line's first tile in the buffered block
; (columns 2-8 of row 3 + 2c).
SECTION "closing_line_cells", ROMX[$65A5], BANK[$03]
closing_line_cells:
  DEF length = 0
  REPT 7
    dw window_tiles_save + 2 + (3 + 2 * length) * 10 + 2
    DEF length += 1
  ENDR
  ASSERT @ == $65B3

; The closing line of the last category's level.
SECTION "level_closing_line", ROMX[$65B3], BANK[$03]
level_closing_line:
  db $17, $18, $19, TILE_BLANK, TILE_BLANK, TILE_BLANK, TILE_BLANK
  ASSERT @ == $65BA

; By menu level: the equipment category's mask of attribute bits.
SECTION "category_masks", ROMX[$65BA], BANK[$03]
category_masks:
  db $00, $40, $10, $20, $08, $04, $00
  ASSERT @ == $65C1

; func_03_65c1: the title row's tiles and the level's title printed into them.
SECTION "func_03_65c1", ROMX[$65C1], BANK[$03]
func_03_65c1:
  ld hl, title_row_tiles
  ld de, LIST_TITLE_CELL
  ld b, LIST_NAME_TILES
.cell:
  ld a, [hli]
  call func_03_62cd
  inc de
  dec b
  jr nz, .cell
  ld hl, LIST_TITLE_CANVAS
  ld de, LIST_TITLE_TILES << 8 | 1
  call func_0931
  ld a, LIST_TITLES
  ld [msg_group], a
  ld a, [cmd_menu_step]
  ld hl, title_messages
  call func_03_41e2
  ld a, [hl]
  ld [msg_index], a
  jp func_03_41f6
  ASSERT @ <= title_row_tiles

; The title row between the window's edges: the title canvas's tiles.
SECTION "title_row_tiles", ROMX[$65F0], BANK[$03]
title_row_tiles:
  db TILE_BLANK, $CC, $CD, $CE, $CF, TILE_BLANK, TILE_BLANK
  ASSERT @ == $65F7

; By menu level: the title's message.
SECTION "title_messages", ROMX[$65F7], BANK[$03]
title_messages:
  db $00, $0B, $0C, $0D, $0E, $0F, $00
  ASSERT @ == $65FE

; func_03_65fe: A = a list entry: the equipped mark beside row work_list_row
; when the entry is equipped. HL kept.
SECTION "func_03_65fe", ROMX[$65FE], BANK[$03]
func_03_65fe:
  bit ITEM_EQUIPPED_BIT, a
  ret z
  push hl
  ld a, [work_list_row]
  ld hl, equipped_mark_cells
  call func_0eb4
  ld c, TILE_EQUIPPED_MARK
  call func_03_62c6
  pop hl
  ret
  ASSERT @ <= equipped_mark_cells

; By row: the window's left edge beside the entry.
SECTION "equipped_mark_cells", ROMX[$6619], BANK[$03]
equipped_mark_cells:
  DEF row = 0
  REPT 6
    dw LIST_WINDOW_CELL + (3 + 2 * row) * BG_ROW_SIZE
    DEF row += 1
  ENDR
  ASSERT @ == $6625

; func_03_666f: the names and equipped marks of the category list's page
; shown; chosen_item = its first entry.
SECTION "func_03_666f", ROMX[$666F], BANK[$03]
func_03_666f:
  ld hl, CATEGORY_CANVAS
  ld de, CATEGORY_CANVAS_TILES << 8 | 1
  call func_0931
  ld a, LIST_NAME_TILES
  ld [text_canvas_size + 1], a
  xor a
  ld [work_list_row], a
  call shown_page_length
  and a
  ret z
  ld b, a
  ld a, [work_list_page]
  and a
  ld hl, work_list
  jr z, .page
  ld hl, work_list + LIST_PAGE_ENTRIES
.page:
  ld a, [hl]
  ld [chosen_item], a
.entry:
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ld a, [hl]
  call func_03_65fe
  ld a, [hli]
  and $7F
  call list_name_index
  call print_item_word
  push hl
  ld hl, work_list_row
  inc [hl]
  pop hl
  ld de, LIST_NAME_TILES * 16
  call advance_canvas
  dec b
  jr nz, .entry
  ret

; A = an index of the item words: that word printed into the canvas. Every
; register but A kept.
print_item_word:
  ld [msg_index], a
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  jp func_03_41f6
  ASSERT @ <= $6703

; func_03_6703: the equipment preview line, then the chosen item's name (the
; canvas left blank for none).
SECTION "func_03_6703", ROMX[$6703], BANK[$03]
func_03_6703:
  call func_03_57e2
  ld hl, CHOSEN_NAME_CANVAS
  ld de, LIST_NAME_TILES << 8 | 1
  call func_0931
  ld a, [chosen_item]
  and $7F
  ret z
  jp print_item_word
  ASSERT @ <= $6724

; func_03_6724: the category list of menu level cmd_menu_step for member
; menu_substate: the entries whose attribute bits meet the level's mask, each
; entry's slot in item_sort_buffer, the lengths of both pages and the count;
; the first page shown.
SECTION "func_03_6724", ROMX[$6724], BANK[$03]
func_03_6724:
  xor a
  ld [work_list_page], a
  ld [work_list_lengths + 1], a
  ld [work_list_count], a
  ld hl, work_list
  ld bc, work_list_row - work_list
  call func_0d09
  ldh [item_slot_counter], a
  ld a, [cmd_menu_step]
  ld hl, category_masks
  call func_03_41e2
  ld c, [hl]
  call func_03_62b8
  ld d, h
  ld e, l
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [de]
  and a
  jr z, .next
  call func_03_50b3
  and c
  jr z, .next
  ld a, [work_list_count]
  ld hl, item_sort_buffer
  call func_03_41e2
  ldh a, [item_slot_counter]
  ld [hl], a
  ld a, [work_list_count]
  ld hl, work_list
  call func_03_41e2
  ld a, [de]
  ld [hl], a
  ld hl, work_list_count
  inc [hl]
.next:
  inc de
  ldh a, [item_slot_counter]
  inc a
  ldh [item_slot_counter], a
  dec b
  jr nz, .slot
  ld hl, work_list_lengths
  ; falls into the page split
; HL = a list's first page length, its count two bytes on: the count on one
; page, or five and the rest from six entries on.
split_pages:
  inc hl
  inc hl
  ld a, [hld]
  dec hl
  ld [hl], a
  cp SECOND_PAGE_ITEMS
  ret c
  sub LIST_PAGE_ENTRIES
  inc hl
  ld [hld], a
  ld [hl], LIST_PAGE_ENTRIES
  ret
  ASSERT @ <= $6799

; func_03_6799: A = member, DE = the destination: the member's name, ended by
; $F0 (the ninth byte when all eight are letters); DE ends on the $F0.
SECTION "func_03_6799", ROMX[$6799], BANK[$03]
func_03_6799:
  call func_1ae8
  ld b, RECORD_NAME_SIZE
.letter:
  ld a, [hli]
  ld [de], a
  cp TEXT_END
  ret z
  inc de
  dec b
  jr nz, .letter
  ld a, TEXT_END
  ld [de], a
  ret
  ASSERT @ <= $67AD

; func_03_67ad: the chosen item's name for running text into text_args + 9.
SECTION "func_03_67ad", ROMX[$67AD], BANK[$03]
func_03_67ad:
  ld a, [chosen_item]
  and $7F
  ld l, a
  ld h, ITEM_NAME_GROUP
  ld de, text_args + 9
  jp func_0903
  ASSERT @ <= $67BB
