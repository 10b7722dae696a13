; The item-swap facility's item window: one page of a member's ten slots,
; three rows of names with their equipped marks and the page number, and
; the item cursor's place on the member's first unequipped item. Also the
; small routines of the item choice that follow them, and the tile blocks
; of the member and item windows.

INCLUDE "swap.inc"

; Draws page swap_page of the member at party position swap_member: each
; row's mark and name (items $12 and $16 by their count lines), on page 3
; slot 9 alone with plain edges below it; the page number from 4 items on.
; The message window's canvas is kept.
SECTION "func_1d_64c8", ROMX[$64C8], BANK[$1D]
func_1d_64c8:
  keep_canvas
  ld a, [swap_page]
  ld e, 1
  cp SWAP_LAST_PAGE
  jr nz, .canvas
  ld e, SWAP_PAGE_ROWS
.canvas:
  ld d, SWAP_NAME_TILES
  ld hl, SWAP_ITEM_CANVAS
  call func_0931
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ld a, [swap_member]
  and $7F
  call func_1d_42a7
  call func_1ae8
  ld a, [swap_page]
  ld c, a
  add a
  add c
  add RECORD_ITEMS
  ld e, a
  ld d, 0
  add hl, de
  ld b, SWAP_PAGE_ROWS
  ld a, c
  cp SWAP_LAST_PAGE
  jr nz, .rows
  ld b, 1
  xor a
  ld c, 1
  call func_1d_65d8
  inc c
  call func_1d_65d8
.rows:
  ld c, 0
.row:
  ld a, [hli]
  call func_1d_65d8
  and $7F
  cp ITEM_STACKED_HIGH
  jr nz, .not_high
  call func_1d_65fa
  jr .line
.not_high:
  cp ITEM_STACKED_LOW
  jr nz, .line
  call func_1d_6604
.line:
  ld [msg_index], a
  push bc
  push hl
  far_call func_0e_400f
  ld hl, text_canvas_addr
  ld a, [hl]
  add SWAP_NAME_TILES * 16
  ld [hli], a
  jr nc, .moved
  inc [hl]
.moved:
  pop hl
  pop bc
  inc c
  dec b
  jr nz, .row
  ld hl, PAGE_NUMBER_OFFSET
  call func_1d_4031
  ld a, [menu_temp]
  cp PAGE_MARK_FROM
  ld a, TILE_PAGE_NONE
  ld b, a
  jr c, .number
  ld a, [swap_page]
  add TILE_PAGE_1
  ld b, TILE_PAGE_END
.number:
  call swap_vram_write
  call func_1d_400e
  ld a, b
  call swap_vram_write
  put_back_canvas
  ret

; A into the VRAM cell HL in HBlank or VBlank, interrupts off around it.
; A, BC, DE and HL kept.
swap_vram_write:
  di
  push af
  call func_15ae
  pop af
  ld [hl], a
  ei
  ret
  ASSERT @ <= $65D8

; The mark cell of row C (0-2): the equipped mark when bit 7 of the slot
; byte A is set, else the plain left edge. AF, BC and HL kept.
SECTION "func_1d_65d8", ROMX[$65D8], BANK[$1D]
func_1d_65d8:
  push af
  push bc
  push hl
  ld b, TILE_FRAME_LEFT
  add a
  jr nc, .mark
  ld b, TILE_EQUIPPED_MARK
.mark:
  ld hl, swap_mark_cells
  ld a, c
  call func_0eb4
  call func_1d_4031
  ld a, b
  call swap_vram_write
  pop hl
  pop bc
  pop af
  ret
  ASSERT @ <= $65FA

; The item line of item $12: the one that tells its copies.
SECTION "func_1d_65fa", ROMX[$65FA], BANK[$1D]
func_1d_65fa:
  ld a, [item_stacks]
  swap a
  and $0F
  add ITEM_LINE_STACKED_HIGH
  ret
  ASSERT @ == $6604

; The item line of item $16: the one that tells its copies.
SECTION "func_1d_6604", ROMX[$6604], BANK[$1D]
func_1d_6604:
  ld a, [item_stacks]
  and $0F
  add ITEM_LINE_STACKED_LOW
  ret
  ASSERT @ == $660C

SECTION "swap_mark_cells", ROMX[$660C], BANK[$1D]
swap_mark_cells:
  cursor_list $0068, $00A8, $00E8
  ASSERT @ == $6614

; Whether the two channel slots of a jingle are free: Z when byte 0 of slot
; 2 and bytes 0 and 1 of slot 3 are all $FF.
SECTION "func_1d_6614", ROMX[$6614], BANK[$1D]
func_1d_6614:
  ld a, [MUSIC_SLOT_2_EVENT]
  ld hl, MUSIC_SLOT_3_EVENT
  and [hl]
  inc hl
  and [hl]
  cp $FF
  ret
  ASSERT @ == $6620

; HL = an item slot: emptied. A kept.
SECTION "func_1d_6620", ROMX[$6620], BANK[$1D]
func_1d_6620:
  ld [hl], 0
  ret
  ASSERT @ <= $663E

; The item cursor on the first slot of the member at party position
; swap_member without the equipped mark: slot s gives page s / 3 (slot 9
; page 3) and row s mod 3; an empty slot there, or ten equipped items, give
; page 0, row 0.
SECTION "func_1d_663e", ROMX[$663E], BANK[$1D]
func_1d_663e:
  ld a, [swap_member]
  and $7F
  call func_1d_42a7
  call func_1ae8
  ld de, RECORD_ITEMS
  add hl, de
  ld bc, RECORD_ITEM_SLOTS << 8
.slot:
  ld a, [hli]
  bit 7, a
  jr z, .found
  inc c
  dec b
  jr nz, .slot
  xor a
.found:
  and a
  jr nz, .place
  ld c, a
.place:
  ld b, 0
  ld a, c
.page:
  cp SWAP_PAGE_ROWS
  jr c, .placed
  sub SWAP_PAGE_ROWS
  inc b
  jr .page
.placed:
  ld [swap_row], a
  ld a, b
  ld [swap_page], a
  ret
  ASSERT @ <= $668D

; The member window for three members: the heading, then the names of record
; 0 and of positions 1 and 2 (the field keeps them in tiles $54-$5F).
SECTION "swap_member_window_3", ROMX[$6F06], BANK[$1D]
swap_member_window_3:
  db 8, 9
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $02, $03, $04, $05, $7E, $69
  db $6C, $6D, $6D, $6D, $6D, $6D, $6D, $6E
  db $68, $7E, $54, $55, $56, $57, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $58, $59, $5A, $5B, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $5C, $5D, $5E, $5F, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6F50

; The member window for two members.
SECTION "swap_member_window_2", ROMX[$6F50], BANK[$1D]
swap_member_window_2:
  db 8, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $02, $03, $04, $05, $7E, $69
  db $6C, $6D, $6D, $6D, $6D, $6D, $6D, $6E
  db $68, $7E, $54, $55, $56, $57, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $58, $59, $5A, $5B, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6F8A

; The item window: three name lines (tiles $06-$20) with a mark cell and a
; cursor cell before each, the page number in the bottom edge.
SECTION "swap_item_window_block", ROMX[$7096], BANK[$1D]
swap_item_window_block:
  db 12, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $0F, $10, $11, $12, $13, $14, $15, $16, $17, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $18, $19, $1A, $1B, $1C, $1D, $1E, $1F, $20, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $70EC
