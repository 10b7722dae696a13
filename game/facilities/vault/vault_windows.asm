; The vault's amount and list windows: the blinking digit row of the gold
; paths, the texts their messages insert, the member's items and the stored
; kinds three to a page, the balance window, and the small routines over
; item_store and the item slots that the item paths share.

INCLUDE "vault.inc"

; The digit row: HL = the cursor byte (bits 0-6 the selected digit, bit 7
; confirmed), DE = the cells (window offsets), B = the number of digits at
; menu_word. The blink counter advances; on every 16th call, counted from a
; restart, each digit is drawn, the selected one as the digit cursor while
; the counter's bit 4 is set and nothing is confirmed.
SECTION "func_1d_5861", ROMX[$5861], BANK[$1D]
func_1d_5861:
  ld a, [cursor_blink]
  inc a
  ld [cursor_blink], a
  dec a
  and $0F
  ret nz
  ld a, [cursor_blink]
  bit CURSOR_BLINK_HIDDEN, a
  jr z, .steady
  ld a, [hl]
  bit CURSOR_CHOSEN_BIT, a
  jr z, .blink
.steady:
  ld a, $FF
.blink:
  ldh [math_scratch], a
  ld c, 0
.cell:
  ldh a, [math_scratch]
  cp c
  ld a, TILE_DIGIT_CURSOR
  jr z, .tile
  ld a, LOW(menu_word)
  add c
  ld l, a
  ld h, HIGH(menu_word)
  ld a, [hl]
  or TILE_DIGIT_0
.tile:
  push af
  call func_1d_4302
  pop af
  call func_15b5
  inc de
  inc de
  inc c
  dec b
  jr nz, .cell
  ret

; The deposited amount for a message: the entered thousands (tens only when
; not 0) and three zeros, ended. Returns HL at the end byte.
SECTION "func_1d_58bb", ROMX[$58BB], BANK[$1D]
func_1d_58bb:
  ld hl, TEXT_ARG_AMOUNT
  ld a, [amount_tens]
  and a
  jr z, .units
  ld [hli], a
.units:
  ld a, [amount_units]
  ld [hli], a
  xor a
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], TEXT_END
  ret

; The balance for a message: the digits in math_scratch without leading
; zeros, ended. Returns HL at the end byte.
SECTION "func_1d_58d1", ROMX[$58D1], BANK[$1D]
func_1d_58d1:
  ld hl, TEXT_ARG_AMOUNT
  ldh a, [math_scratch + 2]
  ld b, a
  and a
  jr z, .tens
  ld [hli], a
.tens:
  ldh a, [math_scratch + 1]
  ld c, a
  or b
  jr z, .units
  ld a, c
  ld [hli], a
.units:
  ldh a, [math_scratch]
  ld [hli], a
  ld [hl], TEXT_END
  ret

; HL = 10 * B + C; DE kept.
SECTION "func_1d_58ea", ROMX[$58EA], BANK[$1D]
func_1d_58ea:
  push de
  ld hl, 0
  ld de, 10
  inc b
  jr .count
.ten:
  add hl, de
.count:
  dec b
  jr nz, .ten
  ld e, c
  add hl, de
  pop de
  ret

; The member item window of the item deposit: the names of one page of the
; member at party position digit_cursor (menu_cursor byte 2), page
; menu_cursor byte 4, into a cleared canvas, the copies of items $12 and $16
; named with their counts; the page mark, or the plain edge under it.
SECTION "func_1d_58ff", ROMX[$58FF], BANK[$1D]
func_1d_58ff:
  keep_canvas
  ld a, [menu_cursor + 4]
  ld c, a
  ld a, [digit_cursor]
  or $80
  ld b, a
; The member item window of both item paths: B = the party position, bit 7
; set for the deposit's window; C = the page. The message window's canvas is
; on the stack, as keep_canvas left it.
vault_member_items:
  push bc
  ld a, c
  cp LAST_MEMBER_PAGE
  ld d, NAME_LINE_TILES
  jr nz, .canvas
  ld d, NAME_LINE_TILES * LIST_WINDOW_ROWS
.canvas:
  ld e, 1
  ld hl, LIST_CANVAS
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, e
  ld [text_canvas_size], a
  ld a, d
  ld [text_canvas_size + 1], a
  bit 7, b
  jr z, .canvas_set
  push bc
  call func_0931
  pop bc
.canvas_set:
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ld a, b
  and $7F
  call func_1d_42a7
  call func_1ae8
  ld a, c
  add a
  add c
  add RECORD_ITEMS
  ld e, a
  ld d, 0
  add hl, de
  ld d, b
  ld e, LIST_WINDOW_ROWS
  ld a, c
  cp LAST_MEMBER_PAGE
  jr nz, .rows
  ; slot 9 alone: the plain edge where rows 1 and 2 had their marks
  ld e, 1
  xor a
  ld c, 1
  call func_1d_5a0f
  inc c
  call func_1d_5a0f
.rows:
  ld c, 0
.row:
  ld a, [hli]
  call func_1d_5a0f
  and $7F
  bit 7, d
  jr z, .name
  cp ITEM_STACKED_HIGH
  jr nz, .not_high
  call func_1d_5a31
  jr .name
.not_high:
  cp ITEM_STACKED_LOW
  jr nz, .name
  call func_1d_5a3b
.name:
  call vault_item_line
  inc c
  dec e
  jr nz, .row
  pop bc
  ld hl, PAGE_MARK_OFFSET
  call func_1d_4031
  ld a, [menu_temp]
  cp PAGE_MARK_FROM
  jr c, .no_mark
  ld a, c
  add TILE_PAGE_1
  call vault_page_end
  jr .done
.no_mark:
  bit 7, b
  jr z, .done
  ld a, TILE_FRAME_BOTTOM
  call func_15b5
  call func_1d_400e
  call func_15b5
.done:
  put_back_canvas
  ret

; Prints item line A (message group 2 of the window texts) whole into the
; canvas line and moves the canvas to the next line. BC, DE and HL kept.
vault_item_line:
  push bc
  push de
  push hl
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, text_canvas_addr
  ld a, [hl]
  add NAME_LINE_BYTES
  ld [hli], a
  jr nc, .moved
  inc [hl]
.moved:
  pop hl
  pop de
  pop bc
  ret

; Tile A at map address HL, then the page end in the next cell.
vault_page_end:
  call func_15b5
  call func_1d_400e
  ld a, TILE_PAGE_END
  jp func_15b5

; The equipped mark of row C (0-2) of a list window: the mark when bit 7 of
; the item byte A is set, else the plain left edge. AF, BC, DE and HL kept.
SECTION "func_1d_5a0f", ROMX[$5A0F], BANK[$1D]
func_1d_5a0f:
  push af
  push bc
  push hl
  ld b, TILE_FRAME_LEFT
  add a
  jr nc, .mark
  ld b, TILE_EQUIPPED_MARK
.mark:
  ld hl, vault_mark_cells
  ld a, c
  call func_0eb4
  call func_1d_4031
  ld a, b
  call func_15b5
  pop hl
  pop bc
  pop af
  ret

; The item line of item $12: the one that tells its copies.
SECTION "func_1d_5a31", ROMX[$5A31], BANK[$1D]
func_1d_5a31:
  ld a, [item_stacks]
  swap a
  and $0F
  add ITEM_LINE_STACKED_HIGH
  ret

; The item line of item $16: the one that tells its copies.
SECTION "func_1d_5a3b", ROMX[$5A3B], BANK[$1D]
func_1d_5a3b:
  ld a, [item_stacks]
  and $0F
  add ITEM_LINE_STACKED_LOW
  ret

SECTION "vault_mark_cells", ROMX[$5A43], BANK[$1D]
vault_mark_cells:
  cursor_list $0068, $00A8, $00E8
  ASSERT @ == $5A4B

; The store item window: the frame, then page store_page (menu_cursor byte 3)
; of the stored kinds in item-number order, each row with its count and
; name; the page number (two digits from page 10 on) when there is more than
; one page.
SECTION "func_1d_5a4b", ROMX[$5A4B], BANK[$1D]
func_1d_5a4b:
  keep_canvas
  ld hl, LIST_CANVAS
  ld de, NAME_LINE_TILES << 8 | LIST_WINDOW_ROWS
  call func_0931
  ld hl, STORE_WINDOW_OFFSET
  ld de, vault_store_block
  call vault_tile_block
  ld a, 1
  ld [text_canvas_size], a
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ; the kinds of the pages before
  ld a, [store_page]
  ld b, a
  add a
  add b
  ld b, a
  ld d, 1
  ld hl, item_store + 1
  and a
  jr z, .listed
.skip:
  ld a, d
  cp ITEM_STORE_SIZE
  jr z, .walked
  inc d
  ld a, [hli]
  and a
  jr z, .skip
  dec b
  jr nz, .skip
.listed:
  ld e, 0
.kind:
  ld a, d
  cp ITEM_STORE_SIZE
  jr z, .walked
  inc d
  ld a, [hli]
  and a
  jr z, .kind
  push de
  push hl
  ld c, a
  ld b, 0
  ld hl, vault_count_cells
  ld a, e
  call func_0eb4
  call func_1d_4031
  call func_1ed5
  pop hl
  pop de
  ld a, d
  dec a
  call vault_item_line
  inc e
  ld a, e
  cp LIST_WINDOW_ROWS
  jr nz, .kind
.walked:
  put_back_canvas
  ld a, [menu_temp]
  cp PAGE_MARK_FROM
  ret c
  ld a, [store_page]
  inc a
  ld b, a
  ld hl, PAGE_TENS_OFFSET
  call func_1d_4031
  ld a, b
  cp 10
  jr c, .units
  ld a, 10
  call func_190d
  ld c, a
  ld a, b
  add TILE_DIGIT_0
  call func_15b5
  ld b, c
.units:
  call func_1d_400e
  ld a, b
  add TILE_DIGIT_0
  jp vault_page_end

SECTION "vault_count_cells", ROMX[$5B5E], BANK[$1D]
vault_count_cells:
  cursor_list $0071, $00B1, $00F1
  ASSERT @ == $5B66

; menu_temp = A = C = the number of stored kinds; B = 0.
SECTION "func_1d_5b66", ROMX[$5B66], BANK[$1D]
func_1d_5b66:
  ld hl, item_store
  ld bc, ITEM_STORE_SIZE << 8
.entry:
  ld a, [hli]
  and a
  jr z, .next
  inc c
.next:
  dec b
  jr nz, .entry
  ld a, c
  ld [menu_temp], a
  ret

; The member item window of the item withdrawal: its frame, then the names
; of one page of the member at party position menu_cursor byte 4, page
; menu_cursor byte 5, each item by its own line; the page mark when there is
; more than one page.
SECTION "func_1d_5b7a", ROMX[$5B7A], BANK[$1D]
func_1d_5b7a:
  keep_canvas
  ld hl, MEMBER_WINDOW_OFFSET
  ld de, vault_member_block
  call vault_tile_block
  ld a, [menu_cursor + 5]
  ld c, a
  ld a, [menu_cursor + 4]
  and $7F
  ld b, a
  jp vault_member_items

; Whether the item byte A is equipped and may not be taken off: Z when not
; equipped (nothing else changes); otherwise its attribute word in menu_word
; and DE, NZ when it keeps the item on its member. A and HL kept.
SECTION "func_1d_5c7a", ROMX[$5C7A], BANK[$1D]
func_1d_5c7a:
  bit ITEM_EQUIPPED_BIT, a
  ret z
  push af
  push hl
  and $7F
  ld hl, menu_word
  call vault_item_attributes
  ld hl, menu_word
  ld a, [hli]
  ld e, a
  ld d, [hl]
  pop hl
  pop af
  bit ITEM_FIXED_BIT, d
  ret

; The item number at DE into the first empty one of the ten slots from HL,
; and one copy fewer in the store; with no empty slot nothing changes.
SECTION "func_1d_5ca0", ROMX[$5CA0], BANK[$1D]
func_1d_5ca0:
  jr vault_store_to_slot

; One copy of item A fewer in the store.
SECTION "func_1d_5ca9", ROMX[$5CA9], BANK[$1D]
func_1d_5ca9:
  ld hl, item_store
  add l
  ld l, a
  jr nc, .count
  inc h
.count:
  dec [hl]
  ret

vault_store_to_slot:
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl]
  and a
  jr z, .empty
  inc hl
  dec b
  jr nz, .slot
  ret
.empty:
  ld a, [de]
  ld [hl], a
  jr func_1d_5ca9
  ASSERT @ <= $5CEE

; The balance window: its frame, the balance in three cells (leading zeros
; blank) and three zeros after it.
SECTION "func_1d_5cee", ROMX[$5CEE], BANK[$1D]
func_1d_5cee:
  ld hl, BALANCE_WINDOW_OFFSET
  ld de, vault_balance_block
  call vault_tile_block
  call vault_balance_digits
  call func_1d_400e
  ld b, 3
  jp func_1d_41e0

; The balance in its three cells; HL ends on the units.
vault_balance_digits:
  ld hl, BALANCE_DIGITS_OFFSET
  call func_1d_4031
  ld a, [facility_balance]
  ld c, a
  ld a, [facility_balance + 1]
  ld b, a
  jp func_1ec4
  ASSERT @ <= $5D1A

; The store item window: three name lines with their count cells.
SECTION "vault_store_block", ROMX[$6C00], BANK[$1D]
vault_store_block:
  db 14, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $7E, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $0E, $0F, $10, $11, $12, $13, $14, $15, $16, $7E, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $17, $18, $19, $1A, $1B, $1C, $1D, $1E, $1F, $7E, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6C64

; The balance window: the label's four canvas tiles, the gold mark and six
; cells for the balance and its zeros.
SECTION "vault_balance_block", ROMX[$6C7E], BANK[$1D]
vault_balance_block:
  db 13, 3
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $F8, $F9, $FA, $FB, $50, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6CA7

; The member item window: three name lines, marks on the left edge.
SECTION "vault_member_block", ROMX[$6D55], BANK[$1D]
vault_member_block:
  db 12, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $0E, $0F, $10, $11, $12, $13, $14, $15, $16, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $17, $18, $19, $1A, $1B, $1C, $1D, $1E, $1F, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6DAB
