; Map scrolling: once per frame, while the view moves one pixel a frame on one
; axis, the tile row or column that has come within reach at the leading side
; is built into the BG-map update queue (tiles at fine scroll 6, colour
; attributes at fine scroll 2 on Game Boy Color); the VBlank flush writes it.
; In a dark map fine scroll 5 hands over to the light edge.

DEF JP_OPCODE             EQU $C3
DEF SCROLL_RUN_CELLS      EQU 14
DEF SCROLL_RUN_BYTES      EQU 2 * SCROLL_RUN_CELLS
DEF SCROLL_RUN_MARGIN     EQU 32    ; pixels before the view's start on the other axis
DEF ROW_AHEAD_DOWN        EQU 164   ; y offsets of the row run
DEF ROW_AHEAD_UP          EQU -28
DEF COLUMN_AHEAD_RIGHT    EQU 180   ; x offsets of the column run
DEF COLUMN_AHEAD_LEFT     EQU -28
DEF ATTRIBUTE_PHASE       EQU 2
DEF TILE_PHASE            EQU 6
DEF LIGHT_EDGE_PHASE      EQU 5
DEF QUEUE_ATTRIBUTES      EQU $80   ; direction byte: the run is CGB attributes
DEF QUEUE_COLUMN          EQU $01   ; direction byte: the run goes down a column

; func_34bf: the scrolling step. Registers are not kept; the mapped bank is.
SECTION "func_34bf", ROM0[$34BF]
func_34bf:
  ld a, JP_OPCODE
  ldh [cell_read_jump], a
  ldh [cell_writer_jump], a
  ld a, SCROLL_RUN_BYTES
  ld [vram_queue_count], a
  ld a, SCROLL_RUN_CELLS
  ldh [math_scratch], a
  ldh a, [scroll_x]
  ld b, a
  ldh a, [scroll_y]
  or b
  and 7
  ld e, QUEUE_ATTRIBUTES
  cp ATTRIBUTE_PHASE
  jr z, .attributes
  ld e, 0
  cp TILE_PHASE
  jp z, scroll_run
  ld b, a
  ld a, [map_light_mode]
  and a
  ret z
  dec a
  jr nz, .light_kept
  ld [light_radius + 3], a  ; no light: the lit square is the player's cell
.light_kept:
  ld a, b
  cp LIGHT_EDGE_PHASE
  jp z, func_38ba
  ret
.attributes:
  ld a, [cgb_flag]
  and a
  ret z
  jp scroll_run

; func_3571: exit after a run is queued: the queue flushed from the next
; VBlank on, then func_3576.
SECTION "func_3571", ROM0[$3571]
func_3571:
  ld a, 1
  ld [vram_queue_on], a
  ASSERT @ == $3576

; func_3576: exit: the bank pushed on entry to the run code mapped again.
SECTION "func_3576", ROM0[$3576]
func_3576:
  pop af
  ld [MBC_ROM_BANK], a
  ret

; The run of func_34bf, E = the direction byte's attribute bit: the map's
; bank mapped over the pushed caller's, direction and position from the
; scroll, 14 cells read and written into the queue record. D = 2 * field
; map, the writer table's index so far.
scroll_run:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld d, 0
  ld a, [map_group]
  and a
  ld a, FIRST_WORLD_BANK
  ld bc, func_3465
  jr z, .map
  ld d, 2
  ld a, [map_bank]
  ld bc, func_3475
.map:
  ld [MBC_ROM_BANK], a
  ld a, c
  ldh [cell_read_jump + 1], a
  ld a, b
  ldh [cell_read_jump + 2], a
  ; the vertical difference decides first
  ld hl, scroll_saved + 2
  ldh a, [scroll_y]
  sub [hl]
  ld c, a
  inc hl
  ldh a, [scroll_y + 1]
  sbc a, [hl]
  ld b, a
  or c
  jr nz, .row
  ld hl, scroll_saved
  ldh a, [scroll_x]
  sub [hl]
  ld c, a
  inc hl
  ldh a, [scroll_x + 1]
  sbc a, [hl]
  ld b, a
  or c
  jr z, func_3576
  ; column: x = scroll_x + ahead, y = scroll_y - margin
  bit 7, b
  ld bc, COLUMN_AHEAD_RIGHT
  jr z, .column_ahead
  ld bc, COLUMN_AHEAD_LEFT
.column_ahead:
  call query_x_at
  ld bc, -SCROLL_RUN_MARGIN
  call query_y_at
  set 2, d
  ld a, e
  or QUEUE_COLUMN
  jr .fill
.row:
  ; row: x = scroll_x - margin, y = scroll_y + ahead
  bit 7, b
  ld bc, ROW_AHEAD_DOWN
  jr z, .row_ahead
  ld bc, ROW_AHEAD_UP
.row_ahead:
  call query_y_at
  ld bc, -SCROLL_RUN_MARGIN
  call query_x_at
  ld a, e
.fill:
  ld [vram_queue_dir], a
  ; the writer: table index 8 * attributes + 4 * column + 2 * field
  swap a
  and 8
  or d
  ld c, a
  ld b, 0
  ld hl, scroll_run_writers
  add hl, bc
  ld a, [hli]
  ldh [cell_writer_jump + 1], a
  ld a, [hl]
  ldh [cell_writer_jump + 2], a
  call func_3233
  ld a, l
  ld [vram_queue], a
  ld a, h
  ld [vram_queue + 1], a
  ld hl, vram_queue_data
.cell:
  call cell_read_jump
  call cell_writer_jump
  ld a, [vram_queue_dir]
  rrca
  ld c, LOW(map_query_pos)
  jr nc, .next_cell
  ld c, LOW(map_query_pos + 2)
.next_cell:
  ldh a, [c]
  inc a
  ldh [c], a
  ldh a, [math_scratch]
  dec a
  ldh [math_scratch], a
  jr nz, .cell
  jp func_3571

; map_query_pos x = scroll_x + BC, y = scroll_y + BC (pixel words).
query_x_at:
  ldh a, [scroll_x]
  add a, c
  ldh [map_query_pos], a
  ldh a, [scroll_x + 1]
  adc a, b
  ldh [map_query_pos + 1], a
  ret

query_y_at:
  ldh a, [scroll_y]
  add a, c
  ldh [map_query_pos + 2], a
  ldh a, [scroll_y + 1]
  adc a, b
  ldh [map_query_pos + 3], a
  ret

; Half-cell writers at 8 * attributes + 4 * column + 2 * field map: tile
; row, tile column, attribute row, attribute column, each world then field.
scroll_run_writers:
  dw func_32aa, func_32bc, func_32f9, func_330a
  dw func_32c9, func_32ce, func_3317, func_331c

