; Map cell lookup: the metatile number at a cell of the current field map or
; of the running game's world map. Cells are read from map_query_pos: cell x
; at its first byte, cell y at its third.

; World-map cell that holds its bank's number; it reads as this metatile.
DEF WORLD_BANK_CELL_METATILE EQU 7
DEF FIRST_WORLD_BANK         EQU $41
DEF SECOND_WORLD_FIRST_BANK  EQU $42

; func_339c: probe_tile = the metatile at pixel position probe_pos, of the
; field map when map_group is nonzero, else of the world map. The cell is
; left in map_query_pos; the caller's bank is mapped again.
SECTION "func_339c", ROM0[$339C]
func_339c:
  call func_33d5
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [map_group]
  and a
  jr z, .world
  ld a, [map_bank]
  ld [MBC_ROM_BANK], a
  call func_3475
  jr .done
.world:
  ld a, FIRST_WORLD_BANK
  ld [MBC_ROM_BANK], a
  call func_3465
  ld a, c
.done:
  ldh [probe_tile], a
  pop af
  ld [MBC_ROM_BANK], a
  ret

; func_33d5: map_query_pos = the cell of pixel position probe_pos (x in the
; first byte, y in the third; the second and fourth are left as they are).
SECTION "func_33d5", ROM0[$33D5]
func_33d5:
  ld hl, probe_pos
  call pixel_to_cell
  ldh [map_query_pos], a
  inc hl
  call pixel_to_cell
  ldh [map_query_pos + 2], a
  ret

; A = the cell of the 16-bit pixel coordinate at HL (low byte first): bits
; 4-11. HL is left on the high byte; B changes.
pixel_to_cell:
  ld a, [hli]
  swap a
  and $0F
  ld b, a
  ld a, [hl]
  swap a
  and $F0
  or b
  ret

; func_3407: DE = the address of the world cell at map_query_pos. First game:
; in bank $41 (mapped by the caller). Second game: in bank $42 + (y >> 6),
; which is mapped here unless it is mapped already, and left mapped; B = it.
SECTION "func_3407", ROM0[$3407]
func_3407:
  ; E = 16 * (y AND 15) + (x AND 15), the cell within its block
  ldh a, [map_query_pos + 2]
  swap a
  and $F0
  ld e, a
  ldh a, [map_query_pos]
  and $0F
  add a, e
  ld e, a
  ld a, [game_select]
  and a
  jr nz, .second_game
  ; 8 x 8 blocks of 16 x 16 cells: D = $40 + 8 * by + bx
  ldh a, [map_query_pos + 2]
  and $70
  rrca
  ld d, a
  ldh a, [map_query_pos]
  and $70
  swap a
  add a, d
  add a, HIGH(MAPPED_BANK_NUMBER)
  ld d, a
  ret
.second_game:
  ; 4 x 16 blocks per bank: D = $40 + 16 * (by AND 3) + bx
  ldh a, [map_query_pos + 2]
  and $30
  ld d, a
  ldh a, [map_query_pos]
  swap a
  and $0F
  add a, d
  add a, HIGH(MAPPED_BANK_NUMBER)
  ld d, a
  ldh a, [map_query_pos + 2]
  rlca
  rlca
  and 3
  add a, SECOND_WORLD_FIRST_BANK
  ld b, a
  ld a, [MAPPED_BANK_NUMBER]
  cp b
  ret z
  ld a, b
  ld [MBC_ROM_BANK], a
  ret

; func_3465: C = the metatile of the world cell at map_query_pos (through
; func_3407); the bank's own number at $4000 reads as metatile 7.
SECTION "func_3465", ROM0[$3465]
func_3465:
  call func_3407
  ld a, d
  cp HIGH(MAPPED_BANK_NUMBER)
  jr nz, .read
  ld a, e
  and a
  ld c, WORLD_BANK_CELL_METATILE
  ret z
.read:
  ld a, [de]
  ld c, a
  ret
  ASSERT @ == $3475

; func_3475: A = C = the metatile of the field cell at map_query_pos (the
; map's bank mapped by the caller); in a dark map a map-block object on the
; cell replaces it. HL kept; B, D and E change.
SECTION "func_3475", ROM0[$3475]
func_3475:
  push hl
  ld hl, map_sector_list_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ; + 2 * sector column
  ldh a, [map_query_pos]
  swap a
  and $0F
  add a, a
  ld c, a
  ld b, 0
  add hl, bc
  ; + 2 * width * sector row, formed in 8 bits
  ldh a, [map_query_pos + 2]
  swap a
  and $0F
  jr z, .first_row
  ld b, a
  ld a, [map_width_sectors]
  ld c, a
  xor a
.add_width:
  add a, c
  dec b
  jr nz, .add_width
  add a, a
  ld c, a
  add hl, bc
.first_row:
  ; the sector's address, then the cell within it
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ldh a, [map_query_pos + 2]
  swap a
  and $F0
  ld e, a
  ldh a, [map_query_pos]
  and $0F
  or e
  add a, l
  ld e, a
  ld a, h
  adc a, 0
  ld d, a
  pop hl
  ld a, [de]
  ld c, a
  ld a, [map_light_mode]
  and a
  call nz, func_3a65
  ld a, c
  ret
