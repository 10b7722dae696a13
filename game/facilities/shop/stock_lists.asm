; The shop's stock (bank $1F): finding the open shop's list by map group
; and script, counting it, the stock window with three names and prices a
; page, the item under the cursor, the price to pay against the party's
; gold, an item's attribute word, a member's item count and the two tests
; for the discount item. Both games share the tables.

INCLUDE "shop.inc"

; C = the items of the list at HL before its end byte; HL kept, A = $FF.
SECTION "func_1f_5670", ROMX[$5670], BANK[$1F]
func_1f_5670:
  ld c, 0
  push hl
.item:
  ld a, [hli]
  cp LIST_END
  jr z, .done
  inc c
  jr .item
.done:
  pop hl
  ret
  ASSERT @ == $567D

; The stock window: the layout for menu_arg items at row 4, the names and
; asking prices of the page stock_page (item $56's row left empty), and from
; four items on the page digit. menu_word is left at the last price
; printed; returns HL = shop_list_ptr; the text canvas is put back.
SECTION "func_1f_567d", ROMX[$567D], BANK[$1F]
func_1f_567d:
  ld a, [menu_arg]
  ld hl, stock_window_layouts
  call func_0eb4
  push hl
  ld hl, STOCK_WINDOW
  call func_1f_4095
  ld d, h
  ld e, l
  pop hl
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  call func_1f_4253
  facility_keep_canvas
  ld hl, NAME_CANVAS
  ld de, STOCK_NAME_TILES << 8 | STOCK_ROWS
  call func_0931
  ld a, 1
  ld [text_canvas_size], a
  ; the page's first item
  ld a, [stock_page]
  and CURSOR_MARK_MASK
  ld b, a
  add a
  add b
  ld b, a
  call .list
  ld a, b
  add l
  ld l, a
  jr nc, .first
  inc h
.first:
  ld de, stock_price_offsets
.row:
  ld a, [hl]
  cp LIST_END
  jr z, .rows_done
  push hl
  push de
  cp ITEM_NOT_SHOWN
  jr z, .next
  ld [msg_index], a
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  far_call func_0e_400f
  pop de
  pop hl
  push hl
  push de
  ld a, [hl]
  ld de, menu_word
  call shop_asking_price
  ld a, [menu_word]
  ldh [math_scratch], a
  ld a, [menu_word + 1]
  ldh [math_scratch + 1], a
  xor a
  ldh [math_scratch + 2], a
  pop de
  push de
  ld a, [de]
  add STOCK_PRICE_COLUMN
  ld l, a
  inc de
  ld a, [de]
  adc 0
  ld h, a
  call func_1f_4095
  call func_1e0c
.next:
  shop_next_canvas_line STOCK_NAME_TILES * 16
  pop de
  pop hl
  inc hl
  inc de
  inc de
  ld a, [de]
  inc a
  jr nz, .row
.rows_done:
  facility_put_canvas_back
  ld a, [menu_arg]
  cp PAGE_DIGIT_FROM
  jr c, .list
  ld hl, STOCK_PAGE_CELL
  call func_1f_4095
  ld a, [stock_page]
  and CURSOR_MARK_MASK
  add TILE_PAGE_1
  call func_15b5
; HL = shop_list_ptr.
.list:
  ld a, [shop_list_ptr]
  ld l, a
  ld a, [shop_list_ptr + 1]
  ld h, a
  ret

; The asking price of item A (word 0 of its price record) copied to DE.
shop_asking_price:
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  push de
  ld de, item_price_table
  add hl, de
  ld d, h
  ld e, l
  pop hl
  ld bc, ITEM_TABLE_BANK << 8 | 2
  jp func_0ebe
  ASSERT @ <= $579B

; The stock window's layout by item count 0-8.
SECTION "stock_window_layouts", ROMX[$579B], BANK[$1F]
stock_window_layouts:
  dw stock_window_1, stock_window_1, stock_window_2, stock_window_3, stock_window_paged
  dw stock_window_paged_copy, stock_window_paged_copy, stock_window_paged_copy, stock_window_paged_copy
  ASSERT @ == $57AD

; The window offsets of the stock rows' name cells (column 10 of rows 5, 7
; and 9); a price is printed four cells further on.
SECTION "stock_price_offsets", ROMX[$57AD], BANK[$1F]
stock_price_offsets:
  dw $00AA, $00EA, $012A, $FFFF
  ASSERT @ == $57B5

; facility_item and A = the stock item under the cursor (stock_row,
; stock_page), the list looked up again.
SECTION "func_1f_57b5", ROMX[$57B5], BANK[$1F]
func_1f_57b5:
  call func_1f_584a
  ld a, [stock_page]
  and CURSOR_MARK_MASK
  ld b, a
  add a
  add b
  ld b, a
  ld a, [stock_row]
  and CURSOR_MARK_MASK
  add b
  add l
  ld l, a
  jr nc, .item
  inc h
.item:
  ld a, [hl]
  ld [facility_item], a
  ret
  ASSERT @ <= $57D2

; The price of facility_item: facility_price = its asking price, menu_word =
; the price to pay, a quarter less in the second game while a member
; carries item $4E. Carry when the price to pay is below gold, Z when equal.
SECTION "func_1f_57d2", ROMX[$57D2], BANK[$1F]
func_1f_57d2:
  ld a, [facility_item]
  ld de, facility_price
  call shop_asking_price
  ld a, [facility_price]
  ld l, a
  ld a, [facility_price + 1]
  ld h, a
  ld a, [game_select]
  and a
  jr z, .pay
  push hl
  call func_1f_5bb1
  pop hl
  jr nz, .pay
  push hl
  ld a, 4
  call func_191f
  ld b, h
  ld c, l
  pop hl
  ld a, l
  sub c
  ld l, a
  ld a, h
  sbc b
  ld h, a
.pay:
  ld a, l
  ld [menu_word], a
  ld a, h
  ld [menu_word + 1], a
  ld b, h
  ld c, l
  ld hl, gold + 2
  ld a, [hld]
  and a
  scf
  ret nz
  ld a, b
  cp [hl]
  ret nz
  dec hl
  ld a, c
  cp [hl]
  ret
  ASSERT @ <= $582A

; The attribute word of facility_item (bit 7 left out): E = low byte,
; D = high byte, both also in menu_saved_step and the byte after it.
SECTION "func_1f_582a", ROMX[$582A], BANK[$1F]
func_1f_582a:
  ld a, [facility_item]
  ld hl, menu_saved_step
; The attribute word of item A (bit 7 left out) copied to HL; returns it in
; DE.
shop_attribute_word:
  add a
  ld e, a
  ld d, 0
  push hl
  ld hl, item_attribute_table
  add hl, de
  ld d, h
  ld e, l
  pop hl
  ld bc, ITEM_TABLE_BANK << 8 | 2
  call func_0ebe
  dec hl
  ld d, [hl]
  dec hl
  ld e, [hl]
  ret
  ASSERT @ <= $584A

; HL = the stock list of the shop opened by script_index in map_group; a
; script that no record names gets the group's last record's list.
SECTION "func_1f_584a", ROMX[$584A], BANK[$1F]
func_1f_584a:
  ld a, [script_index]
  ld b, a
  ld a, [map_group]
  ld hl, stock_group_table
  call func_0eb4
.record:
  ld a, [hli]
  cp LIST_END
  jr z, .list
  cp b
  inc hl
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  jr nz, .record
.list:
  ld h, d
  ld l, e
  ret
  ASSERT @ <= $586D

; C = the items of the member at party position member_index, counted from
; the first slot to the first empty one. Returns Z.
SECTION "func_1f_586d", ROMX[$586D], BANK[$1F]
func_1f_586d:
  ld a, [member_index]
  jp func_2246
  ASSERT @ <= $5886

; stock_list ADDRESS, ITEMS...: a shop's goods at ADDRESS, ended.
MACRO stock_list
  ASSERT @ == \1, "stock list \1 out of place"
  REPT _NARG - 1
    SHIFT
    db \1
  ENDR
  db LIST_END
ENDM

; stock_record SCRIPT, LIST: the shop opened by event script SCRIPT sells
; LIST.
MACRO stock_record
  db \1, 0
  dw \2
ENDM

MACRO stock_records_end
  db LIST_END, LIST_END
ENDM

; Every map group's shops: the records of each group, then their lists.
SECTION "stock_group_table", ROMX[$59D2], BANK[$1F]
stock_group_table:
  dw stock_none, stock_none, stock_group_02, stock_group_03       ; $00-$03
  dw stock_group_04, stock_group_05, stock_group_06, stock_none    ; $04-$07
  dw stock_group_08, stock_group_09, stock_group_0a, stock_group_0b ; $08-$0B
  dw stock_none, stock_group_0d, stock_group_0e, stock_group_0f    ; $0C-$0F
  dw stock_group_10, stock_group_11, stock_group_12, stock_group_13 ; $10-$13
  REPT $35 - $14
    dw stock_none                                                  ; $14-$34
  ENDR
  dw stock_group_08                                                ; $35
  ASSERT @ == $5A3E
stock_none:
  stock_records_end
  db LIST_END
stock_group_02:
  stock_record $10, $5A4B
  stock_record $13, $5A52
  stock_records_end
  stock_list $5A4B, $01, $02, $03, $08, $09, $0F
  stock_list $5A52, $12, $13, $14
stock_group_03:
  stock_record $07, $5A60
  stock_record $08, $5A67
  stock_records_end
  stock_list $5A60, $02, $03, $04, $09, $0A, $10
  stock_list $5A67, $12, $13, $14
stock_group_04:
  stock_record $0E, $5A75
  stock_record $10, $5A7B
  stock_records_end
  stock_list $5A75, $03, $04, $0B, $0C, $0F
  stock_list $5A7B, $12, $13, $14, $15
stock_group_05:
  stock_record $11, $5A8A
  stock_record $14, $5A91
  stock_records_end
  stock_list $5A8A, $03, $04, $05, $0B, $0C, $0D
  stock_list $5A91, $12, $13, $15
stock_group_06:
  stock_record $09, $5AAB
  stock_record $0F, $5AB2
  stock_record $0E, $5AB7
  stock_record $0B, $5ABA
  stock_record $0C, $5ABD
  stock_records_end
  stock_list $5AAB, $01, $02, $03, $09, $0A, $10
  stock_list $5AB2, $04, $05, $0C, $0D
  stock_list $5AB7, $06, $11
  stock_list $5ABA, $14, $15
  stock_list $5ABD, $14, $15
stock_group_08:  ; also group $35's
  stock_record $0E, $5AC6
  stock_records_end
  stock_list $5AC6, $47, $48, $3F
stock_group_09:
  stock_record $03, $5AD4
  stock_record $07, $5AD8
  stock_records_end
  stock_list $5AD4, $47, $48, $4A
  stock_list $5AD8, $25, $26, $28, $29, $36, $3F
stock_group_0a:
  stock_record $03, $5AE9
  stock_record $06, $5AEE
  stock_records_end
  stock_list $5AE9, $47, $48, $49, $4A
  stock_list $5AEE, $26, $28, $29, $3F, $36
stock_group_0b:
  stock_record $07, $5AFE
  stock_record $08, $5B05
  stock_records_end
  stock_list $5AFE, $47, $48, $49, $4A, $3F, $28
  stock_list $5B05, $29, $2B, $2C, $36, $38, $40
stock_group_0d:
  stock_record $0C, $5B16
  stock_record $11, $5B1D
  stock_records_end
  stock_list $5B16, $27, $28, $2C, $37, $38, $40
  stock_list $5B1D, $47, $48, $49, $4A, $4B
stock_group_0e:
  stock_record $0D, $5B2D
  stock_record $0F, $5B34
  stock_records_end
  stock_list $5B2D, $27, $2C, $2D, $37, $38, $44
  stock_list $5B34, $47, $48, $49, $4A, $4B
stock_group_0f:
  stock_record $05, $5B44
  stock_record $0D, $5B4B
  stock_records_end
  stock_list $5B44, $27, $2E, $31, $39, $41, $44
  stock_list $5B4B, $49, $4A, $4B
stock_group_10:
  stock_record $06, $5B59
  stock_record $07, $5B60
  stock_records_end
  stock_list $5B59, $27, $2D, $2E, $40, $41, $44
  stock_list $5B60, $47, $48, $49, $4A
stock_group_11:
  stock_record $0B, $5B6B
  stock_records_end
  stock_list $5B6B, $2C, $2D, $2E, $37, $39, $44
stock_group_12:
  stock_record $07, $5B78
  stock_records_end
  stock_list $5B78, $47, $49, $4A, $4B
stock_group_13:
  stock_record $04, $5B8B
  stock_record $06, $5B92
  stock_record $08, $5B97
  stock_records_end
  stock_list $5B8B, $2D, $2E, $30, $3A, $41, $44
  stock_list $5B92, $47, $48, ITEM_NOT_SHOWN, $4A
  stock_list $5B97, $47, $48, $4A, $4B
  ASSERT @ == $5B9C

; Z when a member carries item $4E (func_1f_5bb1: A = $4E) or the vault's
; store keeps one (A = 0); otherwise NZ and A = 1.
SECTION "func_1f_5b9c", ROMX[$5B9C], BANK[$1F]
func_1f_5b9c:
  call func_1f_5bb1
  ret z
  ld a, [item_store + ITEM_DISCOUNT]
  and a
  jr z, .none
  xor a
  ret
.none:
  ld a, 1
  and a
  ret
  ASSERT @ <= $5BB1

; Z and A = $4E when an unequipped item $4E lies in a scanned member's ten
; slots (empty slots included): party position 0 in the first game,
; positions 0 to party_count - 1 in the second. Otherwise NZ and A = 1.
SECTION "func_1f_5bb1", ROMX[$5BB1], BANK[$1F]
func_1f_5bb1:
  ld a, [game_select]
  and a
  ld b, 1
  jr z, .scan
  ld a, [party_count]
  ld b, a
.scan:
  ld c, 0
.position:
  ld a, c
  cp b
  jr z, .none
  shop_member_record
  ld de, RECORD_ITEMS
  add hl, de
  ld d, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp ITEM_DISCOUNT
  ret z
  dec d
  jr nz, .slot
  inc c
  jr .position
.none:
  ld a, 1
  and a
  ret
  ASSERT @ <= $5BE0

; The stock window's layouts (20 wide): names in tiles $05-$0F, $10-$1A and
; $1B-$25 of the name canvas, the paged ones with room for the page digit
; and the page end mark in the bottom edge.
MACRO stock_window_edge
  db \1
  REPT 18
    db \2
  ENDR
  db \3
ENDM

MACRO stock_window_blank
  db $68
  REPT 18
    db TILE_BLANK
  ENDR
  db $69
ENDM

MACRO stock_window_names
  db $68, TILE_BLANK
  STOCK_NAME_TILE = \1
  REPT 11
    db STOCK_NAME_TILE
    STOCK_NAME_TILE += 1
  ENDR
  REPT 6
    db TILE_BLANK
  ENDR
  db $69
ENDM

MACRO stock_window_paged_bottom
  db $66
  REPT 16
    db $6B
  ENDR
  db TILE_BLANK, TILE_PAGE_END, $67
ENDM

MACRO stock_window_three_rows
  stock_window_edge $64, $6A, $65
  stock_window_names $05
  stock_window_blank
  stock_window_names $10
  stock_window_blank
  stock_window_names $1B
ENDM

SECTION "stock_window_1", ROMX[$62B9], BANK[$1F]
stock_window_1:
  db 20, 3
  stock_window_edge $64, $6A, $65
  stock_window_names $05
  stock_window_edge $66, $6B, $67
  ASSERT @ == $62F7
stock_window_2:
  db 20, 5
  stock_window_edge $64, $6A, $65
  stock_window_names $05
  stock_window_blank
  stock_window_names $10
  stock_window_edge $66, $6B, $67
  ASSERT @ == $635D
stock_window_3:
  db 20, 7
  stock_window_three_rows
  stock_window_edge $66, $6B, $67
  ASSERT @ == $63EB
stock_window_paged:
  db 20, 7
  stock_window_three_rows
  stock_window_paged_bottom
  ASSERT @ == $6479
stock_window_paged_copy:
  db 20, 7
  stock_window_three_rows
  stock_window_paged_bottom
  ASSERT @ == $6507
