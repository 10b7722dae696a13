; The light edge of a dark map: while the view scrolls, at fine scroll 5 of
; each tile the lit square's leading tile column (or row) is read from the map
; into light_vars and the trailing one's address is left there for the VBlank
; flush to darken.

DEF EDGE_COLUMNS          EQU 1     ; light_vars: both runs go down a column
DEF EDGE_BACKWARD         EQU $80   ; moving left or up
DEF LIGHT_SQUARE_X_CELLS  EQU 10    ; from the view's left edge to the lit square, in half cells
DEF LIGHT_SQUARE_Y_CELLS  EQU 8

; func_38ba: the light edge, entered by a jump from func_34bf; leaves through
; func_3571 or func_3576 with the bank it pushed.
SECTION "func_38ba", ROM0[$38BA]
func_38ba:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [map_bank]
  ld [MBC_ROM_BANK], a
  ldh a, [scroll_y]
  and 7
  ld a, 0  ; rows
  jr nz, .direction
  ldh a, [scroll_x]
  and 7
  jp z, func_3576
  ld a, EDGE_COLUMNS
.direction:
  ld [light_vars], a
  ld a, [light_radius + 3]
  add a, a
  add a, 2
  ld [light_vars + 1], a
  ; the moving axis's difference to scroll_saved
  ld a, [light_vars]
  and a
  ld hl, scroll_saved + 2
  ld c, LOW(scroll_y)
  jr z, .difference
  ld hl, scroll_saved
  ld c, LOW(scroll_x)
.difference:
  ldh a, [c]
  sub [hl]
  ld e, a
  inc c
  inc hl
  ldh a, [c]
  sbc a, [hl]
  ld d, a
  or e
  jp z, func_3576
  ld a, d
  and EDGE_BACKWARD
  push af
  call func_3a36
  ; the lit run: one side further when moving forward
  pop af
  push af
  xor EDGE_BACKWARD
  call edge_run_position
  call func_3233
  ld a, l
  ld [light_vars + 2], a
  ld a, h
  ld [light_vars + 3], a
  ld hl, light_vars + 4
  ld a, [light_vars]
  and a
  jr z, .row_fill
  call func_3a06
  jr .dark_run
.row_fill:
  call func_39ec
.dark_run:
  ; the dark run: one side further when moving backward
  pop af
  push hl
  call edge_run_position
  call func_3233
  ld d, h
  ld e, l
  pop hl
  ld a, e
  ld [hli], a
  ld [hl], d
  jp func_3571

; map_query_pos = the lit square's origin (light_origin_x, light_origin_y),
; one side of the square further on the moving axis when A is nonzero.
edge_run_position:
  ld b, a
  ldh a, [light_origin_x]
  ldh [map_query_pos], a
  ldh a, [light_origin_x + 1]
  ldh [map_query_pos + 1], a
  ldh a, [light_origin_y]
  ldh [map_query_pos + 2], a
  ldh a, [light_origin_y + 1]
  ldh [map_query_pos + 3], a
  ld a, b
  and a
  ret z
  ld a, [light_vars]
  and a
  ld c, LOW(map_query_pos + 2)
  jr z, .axis
  ld c, LOW(map_query_pos)
.axis:
  ldh a, [c]
  ld l, a
  inc c
  ldh a, [c]
  ld h, a
  push bc
  call func_3a20
  pop bc
  ld a, h
  ldh [c], a
  dec c
  ld a, l
  ldh [c], a
  ret

; func_39ec: row fill: n / 2 cells from map_query_pos (cells), each cell's
; tile row of the view's half to [HL+] (func_32e6), the x cell advancing.
SECTION "func_39ec", ROM0[$39EC]
func_39ec:
  ld a, [light_vars + 1]
  srl a
  ldh [math_scratch], a
.cell:
  call func_3475
  call func_32e6
  ldh a, [map_query_pos]
  inc a
  ldh [map_query_pos], a
  ldh a, [math_scratch]
  dec a
  ldh [math_scratch], a
  jr nz, .cell
  ret

; func_3a06: column fill: as func_39ec with tile columns (func_3334), the y
; cell advancing.
SECTION "func_3a06", ROM0[$3A06]
func_3a06:
  ld a, [light_vars + 1]
  srl a
  ldh [math_scratch], a
.cell:
  call func_3475
  call func_3334
  ldh a, [map_query_pos + 2]
  inc a
  ldh [map_query_pos + 2], a
  ldh a, [math_scratch]
  dec a
  ldh [math_scratch], a
  jr nz, .cell
  ret

; func_3a20: HL += 16 * (light size + 1), one side of the lit square. BC
; changes.
SECTION "func_3a20", ROM0[$3A20]
func_3a20:
  ld a, [light_radius + 3]
  inc a
  swap a
  jr add_a_to_hl

; func_3a28: HL += 8 * (D - light size), formed in 8 bits. BC and E change.
SECTION "func_3a28", ROM0[$3A28]
func_3a28:
  ld a, [light_radius + 3]
  ld e, a
  ld a, d
  sub e
  add a, a
  add a, a
  add a, a
add_a_to_hl:
  ld c, a
  ld b, 0
  add hl, bc
  ret

; func_3a36: the lit square's top-left cell at the current scroll, into
; map_query_pos and light_origin_x / light_origin_y: x = scroll_x + 8 * (10 -
; size), y = scroll_y + 8 * (8 - size).
SECTION "func_3a36", ROM0[$3A36]
func_3a36:
  ldh a, [scroll_x]
  ld l, a
  ldh a, [scroll_x + 1]
  ld h, a
  ld d, LIGHT_SQUARE_X_CELLS
  call func_3a28
  ld a, l
  ldh [map_query_pos], a
  ldh [light_origin_x], a
  ld a, h
  ldh [map_query_pos + 1], a
  ldh [light_origin_x + 1], a
  ldh a, [scroll_y]
  ld l, a
  ldh a, [scroll_y + 1]
  ld h, a
  ld d, LIGHT_SQUARE_Y_CELLS
  call func_3a28
  ld a, l
  ldh [map_query_pos + 2], a
  ldh [light_origin_y], a
  ld a, h
  ldh [map_query_pos + 3], a
  ldh [light_origin_y + 1], a
  ret
