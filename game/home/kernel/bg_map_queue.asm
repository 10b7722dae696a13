; The BG-map update queue: one run of map bytes, along a row or down a
; column, queued by a frame hook and written at the start of the next VBlank,
; and before it the light edge of a dark map. No access waits: the writes
; come right after the sprite DMA, inside the vertical blank.
;
; Along a row the column wraps within the row: E = ((E + 1) & $1F) | row.
; Down a column the row wraps within the map: E += 32, carrying into D with
; bit 2 of D cleared ($9BE0 + 32 is $9800).


; func_04a3: the queue, when vram_queue_on opens it. A, B, C, D, E, H, L and
; the flags change.
SECTION "func_04a3", ROM0[$04A3]
func_04a3:
  ld a, [vram_queue_on]
  and a, a
  ret z
  jp func_0f4a
  ASSERT @ <= $04AC

; Draws the pending light edge, clears its count and goes on with the queue.
SECTION "bg_map_queue_light_edge", ROM0[$0F41]
bg_map_queue_light_edge:
  call func_0fb3
  xor a
  ld [light_vars + 1], a
  jr func_0f4a.queue
  ASSERT @ == $0F4A

; func_0f4a: the light edge, then the queued run. An attribute run (bit 7 of
; vram_queue_dir) goes to VRAM bank 1 on the colour model and is dropped on
; the others; tile runs go to the VRAM bank selected now. The queue is empty
; afterwards.
SECTION "func_0f4a", ROM0[$0F4A]
func_0f4a:
  ld a, [light_vars + 1]
  and a, a
  jr nz, bg_map_queue_light_edge
.queue:
  ld hl, vram_queue
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  or a, e
  ret z                   ; nothing queued
  bit 7, [hl]
  jr z, .write_run
  res 7, [hl]
  ld a, [cgb_flag]
  and a, a
  jr z, .empty
  ld a, 1
  ldh [REG_VBK], a
  call .write_run
  xor a
  ldh [REG_VBK], a
.empty:
  xor a
  ld hl, vram_queue
  ld [hli], a
  ld [hl], a
  ret

; DE = the first map address. Frees the queue, then writes the run from
; vram_queue_data.
.write_run:
  ld hl, vram_queue_count
  ld b, [hl]
  xor a
  ld [vram_queue], a
  ld [vram_queue + 1], a
  ld a, [vram_queue_dir]
  ld hl, vram_queue_data
  and a, a
  jr nz, bg_map_copy_column
  ; fall through to the row copy
  ASSERT @ == bg_map_copy_row

; B bytes from HL upward to DE along a row. HL ends past the bytes.
bg_map_copy_row:
  ld a, e
  and a, $E0
  ld c, a
.loop:
  ld a, [hli]
  ld [de], a
  ld a, e
  inc a
  and a, $1F
  or a, c
  ld e, a
  dec b
  jr nz, .loop
  ret

; B bytes from HL upward to DE down a column. HL ends past the bytes.
bg_map_copy_column:
  ld a, [hli]
  ld [de], a
  ld a, e
  add a, 32
  ld e, a
  jr nc, .next
  inc d
  res 2, d
.next:
  dec b
  jr nz, bg_map_copy_column
  ret

; func_0fb3: the light edge from light_vars: n lit tiles from the first
; address, then n dark tiles ($7F) from the address after the tiles, both
; down a column (bit 0 of the first byte) or along a row.
SECTION "func_0fb3", ROM0[$0FB3]
func_0fb3:
  ld hl, light_vars + 1
  ld b, [hl]
  inc hl
  ld e, [hl]
  inc hl
  ld d, [hl]
  inc hl
  ld a, [light_vars]
  rrca
  jr c, .lit_column
  call bg_map_copy_row
  call .dark_address
.dark_row:
  ld a, e
  and a, $E0
  ld c, a
.dark_row_loop:
  ld a, TILE_SOLID_INK
  ld [de], a
  ld a, e
  inc a
  and a, $1F
  or a, c
  ld e, a
  dec b
  jr nz, .dark_row_loop
  ret

.lit_column:
  call bg_map_copy_column
  call .dark_address
.dark_column:
  ld a, TILE_SOLID_INK
  ld [de], a
  ld a, e
  add a, 32
  ld e, a
  jr nc, .dark_next
  inc d
  res 2, d
.dark_next:
  dec b
  jr nz, .dark_column
  ret

; DE = the word at HL, B = n again.
.dark_address:
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld a, [light_vars + 1]
  ld b, a
  ret
  ASSERT @ <= $1007
