; Drawing and number routines of the save-record menu: the colour palette
; set, messages into a canvas, tile blocks with and without VRAM-access
; waits, hex and decimal digit printers, and the tables the tools share.

; Not reached by any code: the window tiles to $94C0 and the encounter zone
; into work_buffer byte 1.
SECTION "record_menu_window_tiles", ROMX[$4355], BANK[$0F]
record_menu_window_tiles:
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1007
  ld a, [encounter_zone]
  ld [work_buffer + 1], a
  ret
  ASSERT @ == $4367

; Base addresses of save slots 0-2 of each game.
SECTION "slot_base_tables", ROMX[$4707], BANK[$0F]
slot_base_tables:
  dw .game_0, .game_1
.game_0:
  dw sram_game0_slot0, sram_game0_slot1, sram_game0_slot2
.game_1:
  dw sram_game1_slot0, sram_game1_slot1, sram_game1_slot2
  ASSERT @ == $4717

; func_0f_4717: on colour hardware the 64 background palette bytes of the
; world map (4E:66A8) into bg_palettes, all marked for upload.
SECTION "func_0f_4717", ROMX[$4717], BANK[$0F]
func_0f_4717:
  ld a, [cgb_flag]
  and a, a
  ret z
  ld b, BANK(world_palettes)
  ld de, world_palettes
  ld hl, bg_palettes
  ld c, $40
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ret
  ASSERT @ == $472F

; func_0f_472f: canvas size E lines of D tiles, then as func_0f_4737.
SECTION "func_0f_472f", ROMX[$472F], BANK[$0F]
func_0f_472f:
  ld a, e
  ld [text_canvas_size], a
  ld a, d
  ld [text_canvas_size + 1], a
  ASSERT @ == $4737

; func_0f_4737: canvas at HL (size kept), bank-$0E message 0/msg_index
; printed to its end.
SECTION "func_0f_4737", ROMX[$4737], BANK[$0F]
func_0f_4737:
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  xor a, a
  ld [msg_group], a
  far_call func_0e_400f
  ret
  ASSERT @ == $474A

; func_0f_474a: C rows of B consecutive tile numbers from A at HL, one map
; row apart, written directly (LCD off). Returns HL C rows on, A after the
; last number, B kept, C = 0; DE = $20.
SECTION "func_0f_474a", ROMX[$474A], BANK[$0F]
func_0f_474a:
.row:
  push hl
  push bc
.cell:
  ld [hli], a
  inc a
  dec b
  jr nz, .cell
  pop bc
  pop hl
  ld de, $20
  add hl, de
  dec c
  jr nz, .row
  ret
  ASSERT @ <= $4761

; func_0f_4f5b: C rows (0 = 256) of B cells (0 = 256) from HL, numbered on
; from A, each written after the VRAM-access wait. Returns HL C rows on,
; B = D = the width, C = 0, A = E = the number after the last.
SECTION "func_0f_4f5b", ROMX[$4F5B], BANK[$0F]
func_0f_4f5b:
  ld d, b
.row:
  push hl
  ld b, d
.cell:
  call func_15c1
  inc a
  dec b
  jr nz, .cell
  pop hl
  ld e, a
  ld a, $20
  add a, l
  ld l, a
  jr nc, .same_page
  inc h
.same_page:
  ld a, e
  dec c
  jr nz, .row
  ld b, d
  ret
  ASSERT @ == $4F74

; func_0f_4f74: as func_0f_4f5b with the value A in every cell; A = E = the
; value on return.
SECTION "func_0f_4f74", ROMX[$4F74], BANK[$0F]
func_0f_4f74:
  ld d, b
.row:
  push hl
  ld b, d
.cell:
  call func_15c1
  dec b
  jr nz, .cell
  pop hl
  ld e, a
  ld a, $20
  add a, l
  ld l, a
  jr nc, .same_page
  inc h
.same_page:
  ld a, e
  dec c
  jr nz, .row
  ld b, d
  ret
  ASSERT @ == $4F8C

; The top-level state of each state-jump index.
SECTION "state_jump_table", ROMX[$588F], BANK[$0F]
state_jump_table:
  db $00, $01, $02, $03, $04
  ASSERT @ == $5894

; func_0f_5894: A as two digit tiles (nibble + 1) at HL and HL + 1, each
; after the VRAM-access wait. Returns HL + 2, C = the value.
SECTION "func_0f_5894", ROMX[$5894], BANK[$0F]
func_0f_5894:
  ld c, a
  swap a
  and a, $0F
  inc a
  call func_15c1
  ld a, c
  and a, $0F
  inc a
  call func_15c1
  ret
  ASSERT @ == $58A5

; Not reached by any code: A (0-255) right-aligned in three cells from HL,
; digit d as tile B + d, leading zeros as tile C.
SECTION "record_menu_decimal", ROMX[$58A5], BANK[$0F]
record_menu_decimal:
  ld e, 100
  call func_0f_58ce
  inc d
  dec d
  call z, func_0f_58de
  call nz, func_0f_58d6
  ld e, 10
  jr z, .leading
  call func_0f_58ce
  jr .tens
.leading:
  call func_0f_58ce
  inc d
  dec d
  call z, func_0f_58de
  jr z, .units
.tens:
  call func_0f_58d6
.units:
  ld d, a
  jp func_0f_58d6
  ASSERT @ <= $58CE

; func_0f_58ce: D = A / E, A = the remainder.
SECTION "func_0f_58ce", ROMX[$58CE], BANK[$0F]
func_0f_58ce:
  ld d, 0
.step:
  cp a, e
  ret c
  sub a, e
  inc d
  jr .step
  ASSERT @ == $58D6

; func_0f_58d6: tile B + D at HL after the access wait; HL + 1, AF kept.
SECTION "func_0f_58d6", ROMX[$58D6], BANK[$0F]
func_0f_58d6:
  push af
  ld a, b
  add a, d
  call func_15c1
  pop af
  ret
  ASSERT @ == $58DE

; func_0f_58de: tile C at HL after the access wait; HL + 1, AF kept.
SECTION "func_0f_58de", ROMX[$58DE], BANK[$0F]
func_0f_58de:
  push af
  ld a, c
  call func_15c1
  pop af
  ret
  ASSERT @ == $58E5

; Not reached by any code: the two nibbles of A as tiles B + nibble at
; HL + 1 and HL + 2.
SECTION "record_menu_nibbles", ROMX[$58E5], BANK[$0F]
record_menu_nibbles:
  inc hl
  push af
  swap a
  and a, $0F
  ld d, a
  call func_0f_58d6
  pop af
  and a, $0F
  ld d, a
  jp func_0f_58d6
  ASSERT @ <= $58F8
