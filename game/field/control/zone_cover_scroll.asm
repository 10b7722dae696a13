; Zone covers on the rows and columns that scrolling brings in: the scroll
; step's queued run is held back for two frames while its cells are patched
; with the cover metatile that the last full drawing left.

DEF PATCH_CELLS_A_FRAME EQU 7
DEF OPCODE_JP EQU $C3
DEF QUEUE_DIR_ATTRIBUTES_BIT EQU 7
DEF QUEUE_DIR_COLUMN_MASK EQU $7F
DEF PATCH_TOP_HALF_BIT_MASK EQU $08  ; scroll bit 3: top half / left column

; func_04_59c4: patch_cell_x and patch_cell_y reduced to their cells,
; patch_data_ptr at the run's first byte.
SECTION "func_04_59c4", ROMX[$59C4], BANK[$04]
func_04_59c4:
  ld c, LOW(patch_cell_x)
  call reduce_patch_cell
  ld c, LOW(patch_cell_y)
  call reduce_patch_cell
  ld a, LOW(vram_queue_data)
  ldh [patch_data_ptr], a
  ld a, HIGH(vram_queue_data)
  ldh [patch_data_ptr + 1], a
  ret

; The low byte of the high-RAM word at $FF00 + C = bits 4-11 of the word.
reduce_patch_cell:
  call hram_word_cell
  dec c
  ldh [c], a
  ret
  ASSERT @ <= $59E6

; The first cell of the held run: its pixel position from scroll_saved by the
; way the view moved (DE the x offset, BC the y offset).
SECTION "locate_held_run", ROMX[$59E6], BANK[$04]
locate_moving_up:
  ld de, -32
  ld bc, -28
  jr patch_origin
locate_moving_down:
  ld de, -32
  ld bc, 164
  jr patch_origin
locate_moving_left:
  ld de, -28
  ld bc, -32
  jr patch_origin
locate_moving_right:
  ld de, 180
patch_origin:
  ldh a, [scroll_saved]
  add a, e
  ldh [patch_cell_x], a
  ldh a, [scroll_saved + 1]
  adc a, d
  ldh [patch_cell_x + 1], a
  ldh a, [scroll_saved + 2]
  add a, c
  ldh [patch_cell_y], a
  ldh a, [scroll_saved + 3]
  adc a, b
  ldh [patch_cell_y + 1], a
  jr func_04_59c4
  ASSERT @ <= $5A1A

; func_04_5a1a: a newly queued run held (taken from the queue, the VBlank
; writer off) and its first cell located.
SECTION "func_04_5a1a", ROMX[$5A1A], BANK[$04]
func_04_5a1a:
  ld hl, vram_queue + 1
  ld a, [hl]
  and a
  ret z
  dec hl
  ld a, [hl]
  ld [held_queue_addr], a
  xor a
  ld [hli], a
  ld a, [hl]
  ld [held_queue_addr + 1], a
  xor a
  ld [hl], a
  ld [patch_half], a
  ld [vram_queue_on], a
  ldh a, [scroll_saved + 2]
  ld c, a
  ldh a, [scroll_saved + 3]
  ld b, a
  ldh a, [scroll_y]
  sub c
  ld l, a
  ldh a, [scroll_y + 1]
  sbc a, b
  jr c, locate_moving_up
  or l
  jr nz, locate_moving_down
  ld bc, -32
  ldh a, [scroll_saved]
  ld l, a
  ldh a, [scroll_saved + 1]
  ld h, a
  ldh a, [scroll_x]
  sub l
  ldh a, [scroll_x + 1]
  sbc a, h
  jr c, locate_moving_left
  jr locate_moving_right
  ASSERT @ <= $5A5A

; func_04_5a5a: each field frame on a lit map: a new run held; over a held
; run, the held one given up and the new one let through; else seven cells
; of the held run patched (none on a map without zones), and after the
; second seven it released.
SECTION "func_04_5a5a", ROMX[$5A5A], BANK[$04]
func_04_5a5a:
  ld a, [map_light_mode]
  and a
  ret nz
  ld a, [held_queue_addr + 1]
  and a
  jr z, func_04_5a1a
  ld a, [vram_queue + 1]
  and a
  jr z, .patch
  xor a
  ld [held_queue_addr], a
  ld [held_queue_addr + 1], a
  inc a
  ld [vram_queue_on], a
  ret
.patch:
  ld a, [zone_inside]
  and a
  jr nz, .inside
  call zone_list_at_ptr
  ld a, [hli]
  and [hl]
  inc a
  jr z, .half_done
  call build_cover_rule_jump
  ld b, PATCH_CELLS_A_FRAME
.outside_cell:
  push bc
  call zone_list_at_ptr
  call func_04_5b3a
  call next_patch_cell
  pop bc
  dec b
  jr nz, .outside_cell
  jr .half_done
.inside:
  ld a, 1
  ldh [cover_full], a
  call zone_list_at_ptr
  ld a, [zone_current]
  call zone_rectangles
  jr z, .half_done
  ld b, PATCH_CELLS_A_FRAME
.inside_cell:
  push bc
  push hl
  call func_04_5b90
  call next_patch_cell
  pop hl
  pop bc
  dec b
  jr nz, .inside_cell
.half_done:
  ld a, [patch_half]
  and a
  jr nz, .release
  inc a
  ld [patch_half], a
  ret
.release:
  ld a, [held_queue_addr]
  ld [vram_queue], a
  ld a, [held_queue_addr + 1]
  ld [vram_queue + 1], a
  xor a
  ld [held_queue_addr], a
  ld [held_queue_addr + 1], a
  inc a
  ld [vram_queue_on], a
  ret

; cover_rule_jump = jp to the last-row handler of the map group.
build_cover_rule_jump:
  ld a, [map_group]
  ld hl, func_04_5b85
  cp ZONE_LAST_ROW_GROUP
  jr z, .store
  ld hl, func_04_5bb5
  cp ZONE_WHOLE_GROUP_1
  jr c, .store
  ld hl, func_04_5b8a
  jr z, .store
  cp ZONE_WHOLE_GROUP_3
  jr z, .store
  cp ZONE_WHOLE_GROUP_2
  jr z, .store
  ld hl, func_04_5bb5
.store:
  ld a, OPCODE_JP
  ldh [cover_rule_jump], a
  ld a, l
  ldh [cover_rule_jump + 1], a
  ld a, h
  ldh [cover_rule_jump + 2], a
  ret

; HL = zone_list_ptr.
zone_list_at_ptr:
  ld hl, zone_list_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ret

; patch_data_ptr on by a cell, and the cell along the run.
next_patch_cell:
  ldh a, [patch_data_ptr]
  add a, 2
  ldh [patch_data_ptr], a
  ldh a, [patch_data_ptr + 1]
  adc a, 0
  ldh [patch_data_ptr + 1], a
  ld c, LOW(patch_cell_x)
  ld a, [vram_queue_dir]
  and QUEUE_DIR_COLUMN_MASK
  jr z, .step
  ld c, LOW(patch_cell_y)
.step:
  ldh a, [c]
  inc a
  ldh [c], a
  ret
  ASSERT @ <= $5B3A

; func_04_5b3a: the current cell patched while the player is outside: by the
; first rectangle of a zone of the list at HL that holds it, whole above its
; last row, on the last row through cover_rule_jump.
SECTION "func_04_5b3a", ROMX[$5B3A], BANK[$04]
func_04_5b3a:
  xor a
  ldh [cover_full], a
  ldh [cover_zone_index], a
  call patch_cell_de
  ld bc, cover_zone_index
  call zone_holding
  ret nc
  inc hl
  inc hl
  inc hl
  ld a, d
  cp [hl]
  jr c, .whole
  jp cover_rule_jump
.whole:
  ld a, 1
  ldh [cover_full], a
  jr func_04_5bb5

; E, D = the current cell.
patch_cell_de:
  ldh a, [patch_cell_x]
  ld e, a
  ldh a, [patch_cell_y]
  ld d, a
  ret
  ASSERT @ <= $5B85

; func_04_5b85: a last row of group $06: whole on row $1D, else top half.
SECTION "func_04_5b85", ROMX[$5B85], BANK[$04]
func_04_5b85:
  ld a, d
  cp ZONE_LAST_ROW_WHOLE_Y
  jr nz, func_04_5bb5
  ASSERT @ == $5B8A

; func_04_5b8a: a last row covered whole.
SECTION "func_04_5b8a", ROMX[$5B8A], BANK[$04]
func_04_5b8a:
  ld a, 1
  ldh [cover_full], a
  jr func_04_5bb5
  ASSERT @ <= $5B90

; func_04_5b90: the current cell patched while the player is inside, unless
; a rectangle of the list at HL holds it.
SECTION "func_04_5b90", ROMX[$5B90], BANK[$04]
func_04_5b90:
  call patch_cell_de
  call rectangle_holding
  ret c
  jr func_04_5bb5
  ASSERT @ <= $5BB5

; func_04_5bb5: the cover's bytes for the current cell's two bytes of the
; run: the half or column the run holds by scroll_saved's bit 3, only the
; top quarters when cover_full is 0.
SECTION "func_04_5bb5", ROMX[$5BB5], BANK[$04]
func_04_5bb5:
  ld a, [vram_queue_dir]
  ld b, a
  ld hl, cover_tiles
  ld c, COVER_TILE_XOR
  bit QUEUE_DIR_ATTRIBUTES_BIT, a
  jr z, .source
  ld hl, cover_attrs
  ld c, 0
.source:
  ldh a, [patch_data_ptr]
  ld e, a
  ldh a, [patch_data_ptr + 1]
  ld d, a
  ld a, b
  and QUEUE_DIR_COLUMN_MASK
  jr nz, .column
  ldh a, [scroll_saved + 2]
  call patch_top_half
  jr nz, .pair
  ldh a, [cover_full]
  and a
  ret z
  inc hl
  inc hl
.pair:
  ld a, [hli]
  xor c
  ld [de], a
  inc de
  ld a, [hl]
  xor c
  ld [de], a
  ret
.column:
  ldh a, [scroll_saved]
  call patch_top_half
  jr nz, .left
  inc hl
.left:
  ld a, [hli]
  xor c
  ld [de], a
  ldh a, [cover_full]
  and a
  ret z
  inc de
  inc hl
  ld a, [hl]
  xor c
  ld [de], a
  ret

; NZ when the run holds the top half or the left column: scroll bit 3 (of A)
; set for tiles, clear for attributes (B = vram_queue_dir).
patch_top_half:
  bit QUEUE_DIR_ATTRIBUTES_BIT, b
  jr z, .tiles
  cpl
.tiles:
  and PATCH_TOP_HALF_BIT_MASK
  ret
  ASSERT @ <= $5C14
