; The member item window of the shop (bank $1F): one page of a member's
; item slots, three a page and slot 9 alone on the fourth, the equipped
; mark of each row, the counted names of the two stacking items and the
; page number.

INCLUDE "shop.inc"

; One page: the member at party position shop_member, page list_page,
; into the window drawn at window offset $0048. The names are printed to
; their end at once; the text canvas is put back, its tiles untouched.
SECTION "func_1f_5886", ROMX[$5886], BANK[$1F]
func_1f_5886:
  facility_keep_canvas
  ld a, [list_page]
  cp ITEM_LAST_PAGE
  ld d, ITEM_NAME_TILES
  jr nz, .canvas
  ld d, ITEM_NAME_TILES * ITEM_ROWS
.canvas:
  ld e, 1
  ld hl, NAME_CANVAS
  call func_0931
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  shop_member_record
  ld de, RECORD_ITEMS
  add hl, de
  ld a, [list_page]
  ld b, a
  add a
  add b
  add l
  ld l, a
  jr nc, .slots
  inc h
.slots:
  ld b, ITEM_ROWS
  ld a, [list_page]
  cp ITEM_LAST_PAGE
  jr nz, .rows
  push hl
  ld hl, $00A8
  call func_1f_4095
  ld a, TILE_FRAME_LEFT
  call func_15b5
  ld hl, $00E8
  call func_1f_4095
  ld a, TILE_FRAME_LEFT
  call func_15b5
  pop hl
  ld b, 1
.rows:
  ld c, 0
.row:
  push bc
  push hl
  ld a, [hl]
  call func_1f_5996
  and LOW(~SLOT_EQUIPPED)
  cp ITEM_STACKED_HIGH
  jr nz, .not_high
  call func_1f_59b8
  jr .name
.not_high:
  cp ITEM_STACKED_LOW
  jr nz, .name
  call func_1f_59c2
.name:
  ld [msg_index], a
  far_call func_0e_400f
  shop_next_canvas_line ITEM_NAME_TILES * 16
  pop hl
  pop bc
  inc hl
  inc c
  dec b
  jr nz, .row
  ; the page number, or the plain edge
  ld de, $6B6B
  ld a, [menu_temp]
  cp PAGE_DIGIT_FROM
  jr c, .page
  ld a, [list_page]
  add TILE_PAGE_1
  ld d, a
  ld e, TILE_PAGE_END
.page:
  ld hl, ITEM_PAGE_CELL
  call func_1f_4095
  ld a, d
  call func_15b5
  call func_1f_4072
  ld a, e
  call func_15b5
  facility_put_canvas_back
  ret
  ASSERT @ <= $5996

; The equipped mark of list row C for the slot byte A: $6F with bit 7 set,
; the plain edge otherwise. AF, BC, DE and HL kept.
SECTION "func_1f_5996", ROMX[$5996], BANK[$1F]
func_1f_5996:
  push af
  push bc
  push de
  push hl
  ld d, TILE_FRAME_LEFT
  bit ITEM_EQUIPPED_BIT, a
  jr z, .cell
  ld d, TILE_EQUIPPED_MARK
.cell:
  ld a, c
  ld hl, item_list_mark_cells
  call func_0eb4
  call func_1f_4095
  ld a, d
  call func_15b5
  pop hl
  pop de
  pop bc
  pop af
  ret
  ASSERT @ <= $59B8

; A = the counted name of item $12 (its copies in the high nibble).
SECTION "func_1f_59b8", ROMX[$59B8], BANK[$1F]
func_1f_59b8:
  ld a, [item_stacks]
  swap a
  and $0F
  add ITEM_LINE_STACKED_HIGH
  ret
  ASSERT @ == $59C2

; A = the counted name of item $16 (its copies in the low nibble).
SECTION "func_1f_59c2", ROMX[$59C2], BANK[$1F]
func_1f_59c2:
  ld a, [item_stacks]
  and $0F
  add ITEM_LINE_STACKED_LOW
  ret
  ASSERT @ == $59CA

; The mark cells of the three rows (the left edge beside each name).
SECTION "item_list_mark_cells", ROMX[$59CA], BANK[$1F]
item_list_mark_cells:
  dw $0068, $00A8, $00E8, $FFFF
  ASSERT @ == $59D2

; The member item window, 12 x 7 at window offset $0048: names in tiles
; $05-$0D, $0E-$16 and $17-$1F, the page number in the bottom edge.
MACRO item_window_row
  db $68, TILE_BLANK
  ITEM_WINDOW_TILE = \1
  REPT ITEM_NAME_TILES
    db ITEM_WINDOW_TILE
    ITEM_WINDOW_TILE += 1
  ENDR
  db $69
ENDM

SECTION "item_window_block", ROMX[$688E], BANK[$1F]
item_window_block:
  db 12, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  item_window_row $05
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  item_window_row $0E
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  item_window_row $17
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $68E4
