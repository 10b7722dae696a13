; The command menu's item window (bank $0A): five item names of the member
; menu_step (the first or the second half of the ten slots by the page
; flag), a marker beside each equipped one and a page mark when the member
; holds six items or more.


; func_0a_4b92: C to the VRAM byte at HL in one access window.
SECTION "func_0a_4b92", ROMX[$4B92], BANK[$0A]
func_0a_4b92:
  di
  call func_15ae
  ld [hl], c
  ei
  ret

; func_0a_4b99: the marker of row inventory_row for the item byte A.
SECTION "func_0a_4b99", ROMX[$4B99], BANK[$0A]
func_0a_4b99:
  ld c, TILE_FRAME_LEFT
  bit ITEM_EQUIPPED_BIT, a
  jr z, .marker
  ld c, TILE_EQUIPPED_MARK
.marker:
  push de
  ld a, [inventory_row]
  ld l, a
  ld h, 0
REPT 6
  add hl, hl
ENDR
  ld de, INVENTORY_MARKERS
  add hl, de
  pop de
  jp func_0a_4b92

; func_0a_4bb9: the five markers plain border.
SECTION "func_0a_4bb9", ROMX[$4BB9], BANK[$0A]
func_0a_4bb9:
  ld hl, INVENTORY_MARKERS
  ld de, INVENTORY_MARKER_STEP
  ld bc, INVENTORY_ROWS << 8 | TILE_FRAME_LEFT
.marker:
  call func_0a_4b92
  add hl, de
  dec b
  jr nz, .marker
  ret

; func_0a_4bdc: HL = the item slots of member menu_step.
SECTION "func_0a_4bdc", ROMX[$4BDC], BANK[$0A]
func_0a_4bdc:
  ld a, [menu_step]
  call func_1ae8
  ld de, RECORD_ITEMS
  add hl, de
  ret

; func_0a_4bea: A = the member's items (nonzero slots), Z when none.
SECTION "func_0a_4bea", ROMX[$4BEA], BANK[$0A]
func_0a_4bea:
  call func_0a_4bdc
  ld bc, RECORD_ITEM_SLOTS << 8
.slot:
  ld a, [hli]
  and a
  jr z, .empty
  inc c
.empty:
  dec b
  jr nz, .slot
  ld a, c
  and a
  ret

; func_0a_4bfc: the bank-$0E message msg_group/msg_index printed into the
; canvas, every register kept.
SECTION "func_0a_4bfc", ROMX[$4BFC], BANK[$0A]
func_0a_4bfc:
  push af
  push bc
  push de
  push hl
  far_call func_0e_400f
  pop hl
  pop de
  pop bc
  pop af
  ret

; func_0a_4c0b: the window's names, markers and page mark.
SECTION "func_0a_4c0b", ROMX[$4C0B], BANK[$0A]
func_0a_4c0b:
  xor a
  ld [inventory_row], a
  ld hl, INVENTORY_CANVAS
  ld de, INVENTORY_CANVAS_TILES << 8 | 1
  call func_0931
  ld a, 1
  ld [text_canvas_size], a
  ld a, INVENTORY_NAME_TILES
  ld [text_canvas_size + 1], a
  call func_0a_4bb9
  ; the page mark
  call func_0a_4bea
  ld hl, INVENTORY_PAGE_MARK
  cp SECOND_PAGE_ITEMS
  jr c, .one_page
  ld a, [inventory_page]
  add TILE_PAGE_1
  ld c, a
  call func_0a_4b92
  inc hl
  ld c, TILE_PAGE_END
  jr .page_end
.one_page:
  ld c, TILE_FRAME_BOTTOM
  call func_0a_4b92
  inc hl
.page_end:
  call func_0a_4b92
  ; the five names of the page
  call func_0a_4bdc
  ld a, [inventory_page]
  and a
  jr z, .first_page
  ld de, INVENTORY_ROWS
  add hl, de
.first_page:
  ld b, INVENTORY_ROWS
.row:
  push bc
  push hl
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  ld a, [hl]
  call func_0a_4b99
  pop hl
  ld a, [hli]
  push hl
  and $7F
  ld c, a
  ld a, [game_select]
  and a
  jr nz, .name
  ; the first game's stacking items: one name a copy count
  ld a, c
  cp ITEM_STACKED_LOW
  jr nz, .not_low
  ld a, [item_stacks]
  and $0F
  add ITEM_LINE_STACKED_LOW
  ld c, a
  jr .name
.not_low:
  cp ITEM_STACKED_HIGH
  jr nz, .name
  ld a, [item_stacks]
  swap a
  and $0F
  add ITEM_LINE_STACKED_HIGH
  ld c, a
.name:
  ld a, c
  ld [msg_index], a
  call func_0a_4bfc
  ld hl, inventory_row
  inc [hl]
  ; the next 9-tile run
  ld a, [text_canvas_size + 1]
  swap a
  ld c, a
  and $0F
  ld b, a
  ld a, c
  and $F0
  ld c, a
  ld hl, text_canvas_addr
  ld a, [hl]
  add c
  ld [hli], a
  ld a, [hl]
  adc b
  ld [hl], a
  pop hl
  pop bc
  dec b
  jr nz, .row
  ret
