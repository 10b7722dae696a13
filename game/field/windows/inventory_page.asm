; The item command's item-name window on the second map: five rows of nine
; canvas tiles beside the cursor column, a mark on the left edge of each
; equipped item's row and, for six items or more, the page's number on the
; bottom edge; one page of the inventory list drawn into it, and the small
; steps around the list.

DEF ITEM_NAME_WINDOW_CELL EQU $9CA8          ; row 5, column 8

; func_03_6241: opens the item-name window; cmd_menu_step = 1 when no other
; member can be chosen, else 0.
SECTION "func_03_6241", ROMX[$6241], BANK[$03]
func_03_6241:
  call func_03_6278
  call func_03_41ec
  ld a, 0
  jr nz, .step
  inc a
.step:
  ld [cmd_menu_step], a
  ret
  ASSERT @ <= $6278

; func_03_6278: the item-name window: its canvas blanked, its block drawn.
SECTION "func_03_6278", ROMX[$6278], BANK[$03]
func_03_6278:
  ld hl, INVENTORY_CANVAS
  ld de, INVENTORY_CANVAS_TILES << 8 | 1
  call func_0931
  ld hl, item_name_window
  ld de, ITEM_NAME_WINDOW_CELL
  ld b, BANK(item_name_window)
  jp func_1a5d
  ASSERT @ <= $629F

; func_03_629f: chosen_item = the list entry at the row chosen_item holds on
; the page shown.
SECTION "func_03_629f", ROMX[$629F], BANK[$03]
func_03_629f:
  ld a, [inventory_page_shown]
  and a
  ld a, [chosen_item]
  jr z, .entry
  add a, INVENTORY_ROWS
.entry:
  ld hl, work_list
  call func_03_41e2
  ld a, [hl]
  ld [chosen_item], a
  ret
  ASSERT @ <= $62B8

; func_03_62b8: HL = the item slots of member menu_substate.
SECTION "func_03_62b8", ROMX[$62B8], BANK[$03]
func_03_62b8:
  ld a, [menu_substate]
  ASSERT @ == $62BB

; func_03_62bb: HL = the item slots of member A. BC and DE kept.
SECTION "func_03_62bb", ROMX[$62BB], BANK[$03]
func_03_62bb:
  call func_1ae8
  ld a, RECORD_ITEMS
  jp func_03_41e2
  ASSERT @ <= $62C6

; func_03_62de: the mark of page row inventory_rows_drawn for the list byte A:
; C = the equipped mark or the plain edge, written beside the row. DE and HL
; kept.
SECTION "func_03_62de", ROMX[$62DE], BANK[$03]
func_03_62de:
  push de
  push hl
  ld c, TILE_FRAME_LEFT
  bit ITEM_EQUIPPED_BIT, a
  jr z, .mark
  ld c, TILE_EQUIPPED_MARK
.mark:
  ld a, [inventory_rows_drawn]
  ld hl, INVENTORY_MARKERS - INVENTORY_MARKER_STEP
  ld de, INVENTORY_MARKER_STEP
  inc a
.row:
  add hl, de
  dec a
  jr nz, .row
  call func_03_62c6
  pop hl
  pop de
  ret
  ASSERT @ <= $62FE

; func_03_62fe: the plain edge in all five mark cells. HL kept.
SECTION "func_03_62fe", ROMX[$62FE], BANK[$03]
func_03_62fe:
  push hl
  ld hl, INVENTORY_MARKERS
  ld de, INVENTORY_MARKER_STEP
  ld bc, INVENTORY_ROWS << 8 | TILE_FRAME_LEFT
.cell:
  call func_03_62c6
  add hl, de
  dec b
  jr nz, .cell
  pop hl
  ret
  ASSERT @ <= $6321

; func_03_6321: page inventory_page_shown of the inventory list into the open
; window: the marks, the page mark and the names, inventory_rows_drawn
; counting the rows.
SECTION "func_03_6321", ROMX[$6321], BANK[$03]
func_03_6321:
  ld hl, INVENTORY_CANVAS
  ld de, INVENTORY_CANVAS_TILES << 8 | 1
  call func_0931
  ld a, INVENTORY_NAME_TILES
  ld [text_canvas_size + 1], a
  call func_03_62fe
  xor a
  ld [inventory_rows_drawn], a
  ld hl, INVENTORY_PAGE_MARK
  ld a, [inventory_rows_2]
  and a
  jr z, .one_page
  ld a, [inventory_page_shown]
  add a, TILE_PAGE_1
  ld c, a
  call func_03_62d6
  ld c, TILE_PAGE_END
  jr .page_mark_end
.one_page:
  ld c, TILE_FRAME_BOTTOM
  call func_03_62d6
.page_mark_end:
  call func_03_62c6
  ld a, [inventory_page_shown]
  ld hl, inventory_rows
  call func_03_41e2
  ld a, [hl]
  and a
  ret z
  ld b, a
  ld a, [inventory_page_shown]
  and a
  ld hl, work_list
  jr z, .row
  ld hl, work_list + INVENTORY_ROWS
.row:
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ld a, [hl]
  call func_03_62de
  ld a, [hli]
  and $7F
  call list_name_index
  ld [msg_index], a
  call func_03_41f6
  push hl
  ld hl, inventory_rows_drawn
  inc [hl]
  pop hl
  ld de, INVENTORY_NAME_TILES * 16
  call advance_canvas
  dec b
  jr nz, .row
  ret

; A = an item number: the index of its word in the item words; in the
; first game the two stacked items show their count. BC, DE, HL kept.
list_name_index:
  push bc
  ld b, a
  ld a, [game_select]
  and a
  ld a, b
  jr nz, .done
  cp ITEM_STACKED_LOW
  jr z, .low
  cp ITEM_STACKED_HIGH
  jr nz, .done
  ld a, [item_stacks]
  swap a
  and $0F
  add a, ITEM_LINE_STACKED_HIGH
  jr .done
.low:
  ld a, [item_stacks]
  and $0F
  add a, ITEM_LINE_STACKED_LOW
.done:
  pop bc
  ret

; The text canvas moves on by DE bytes without being cleared. BC, DE, HL
; kept.
advance_canvas:
  push hl
  ld hl, text_canvas_addr
  ld a, [hl]
  add a, e
  ld [hli], a
  ld a, [hl]
  adc a, d
  ld [hl], a
  pop hl
  ret
  ASSERT @ <= $63DA

; func_03_63da: the inventory list's counts and page cleared (the rows drawn
; kept).
SECTION "func_03_63da", ROMX[$63DA], BANK[$03]
func_03_63da:
  xor a
  ld [inventory_page_shown], a
  ld [inventory_count], a
  ld [inventory_rows], a
  ld [inventory_rows_2], a
  ret
  ASSERT @ == $63E8
