; Screen tools of the title mode: the attribute-map clear, the Super Game Boy
; scene palettes, the BG-map fills, the blinking cursor marks and the row of
; message speeds.

DEF TITLE_FILL_BYTES EQU 18 * 32        ; BG rows 0-17

; func_06_54c4: on colour hardware, the whole attribute map $9800-$9BFF = 0
; (no access waits: the LCD is off).
SECTION "func_06_54c4", ROMX[$54C4], BANK[$06]
func_06_54c4:
  ld a, [cgb_flag]
  and a, a
  ret z
  ld a, 1
  ldh [REG_VBK], a
  ld hl, $9800
  ld bc, $0400
  xor a, a
  call func_0d09
  ldh [REG_VBK], a  ; A = 0
  ret
  ASSERT @ <= $54DC

; func_06_54dc: sgb_palette_ids = the four palettes of palette_scene; on a
; Super Game Boy also ATTR_SET with sgb_attr_file and the colours of those
; palettes into the fade's palette store. Bytes 2-15 of the packet buffer
; stay as they were.
SECTION "func_06_54dc", ROMX[$54DC], BANK[$06]
func_06_54dc:
  ld a, [palette_scene]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ld de, sgb_palette_ids
  ld b, 4
.ids:
  ld a, l
  ld [de], a
  inc de
  ld a, h
  ld [de], a
  inc de
  inc hl
  dec b
  jr nz, .ids
  ld a, SGB_ATTR_SET
  ld [sgb_packet_buffer], a
  ld a, [sgb_attr_file]
  ld [sgb_packet_buffer + 1], a
  ld a, $FF
  ld [sgb_packet_number], a
  far_call func_0f_4001
  call func_0a3e
  far_call func_0f_5f14
  ret
  ASSERT @ <= $5527

; func_06_5527: BG rows 0-17 of $9800 blank (tile $7E), attributes 0.
SECTION "func_06_5527", ROMX[$5527], BANK[$06]
func_06_5527:
  ld a, TILE_BLANK
  ASSERT @ == $5529

; func_06_5529: BG rows 0-17 of $9800 all tile A (kept in math_scratch),
; attributes 0.
SECTION "func_06_5529", ROMX[$5529], BANK[$06]
func_06_5529:
  ldh [math_scratch], a
  ld hl, $9800
  ASSERT @ == $552E

; func_06_552e: the 576 bytes from HL all math_scratch, each written in
; HBlank or VBlank; on colour hardware then the attributes of $9800-$9A3F
; (whatever HL was) = 0 the same way.
SECTION "func_06_552e", ROMX[$552E], BANK[$06]
func_06_552e:
  ld bc, TITLE_FILL_BYTES
.tiles:
  di
  call func_15ae
  ldh a, [math_scratch]
  ld [hli], a
  ei
  dec bc
  ld a, b
  or a, c
  jr nz, .tiles
  ld a, [cgb_flag]
  and a, a
  ret z
  ld a, 1
  ldh [REG_VBK], a
  ld hl, $9800
  ld bc, TITLE_FILL_BYTES
.attributes:
  di
  call func_15ae
  xor a, a
  ld [hli], a
  ei
  dec bc
  ld a, b
  or a, c
  jr nz, .attributes
  ldh [REG_VBK], a  ; A = 0
  ret
  ASSERT @ <= $555E

; A tile rectangle that nothing calls: C rows of B tiles numbered on from A,
; HL the top-left cell.
SECTION "title_tile_rectangle", ROMX[$555E], BANK[$06]
title_tile_rectangle:
  push de
.row:
  push bc
  push hl
.cell:
  call func_15c1
  inc a
  dec b
  jr nz, .cell
  pop hl
  ld de, 32
  add hl, de
  pop bc
  dec c
  jr nz, .row
  pop de
  ret
  ASSERT @ <= $5573

; func_06_5573: one call of the blinking marks. HL = cursor byte (bits 0-6
; the entry, bit 7 chosen), DE = cell table ended by $FFFF, B = entries. The
; blink counter advances; on every 16th call each cell gets $7E, the cursor's
; $61 when chosen, else $60 for 16 calls and $7E for the next 16.
SECTION "func_06_5573", ROMX[$5573], BANK[$06]
func_06_5573:
  ld a, [title_blink_counter]
  ld c, a
  inc a
  ld [title_blink_counter], a
  ld a, c
  and a, $0F
  ret nz
  ld a, [hl]
  ld h, TILE_MARK
  bit 7, a
  jr nz, .mark
  ld h, TILE_CHOICE_CURSOR
  bit 4, c  ; as in the new count: the low nibble was 0
  jr z, .mark
  ld h, TILE_BLANK
.mark:
  and a, $7F
  ld c, a   ; C = the cursor's entry, H = its tile, L = the entry drawn
  ld l, 0
.entry:
  ld a, l
  cp a, c
  ld a, h
  jr z, .tile
  ld a, TILE_BLANK
.tile:
  push hl
  push af
  ld a, [de]
  ld l, a
  inc de
  ld a, [de]
  inc de
  ld h, a
  and a, l
  inc a
  jr z, .end
  di
  call func_15ae
  pop af
  ld [hl], a
  ei
  pop hl
  inc l
  dec b
  jr nz, .entry
  ret
.end:
  pop af
  pop hl
  ret
  ASSERT @ <= $55BD

; func_06_55bd: one frame of the message-speed row on menu_cursor. A chooses
; (A = 1 once drawn, the speed in text_speed_setting), B cancels (A = $FF,
; nothing drawn), Left before Right moves with wrap; otherwise A = 0.
SECTION "func_06_55bd", ROMX[$55BD], BANK[$06]
func_06_55bd:
  ld hl, menu_cursor
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .not_a
  set 7, [hl]
  ld a, SFX_CONFIRM
  call func_1630
  jr .draw
.not_a:
  bit JOY_BIT_B, a
  jr z, .direction
  ld a, $FF
  ret
.direction:
  ld a, [joy_repeat]
  ld b, [hl]
  bit JOY_BIT_LEFT, a
  jr z, .right
  dec b
  jr .wrap
.right:
  bit JOY_BIT_RIGHT, a
  jr z, .draw
  inc b
.wrap:
  ld a, b
  and a, 7
  ld [hl], a
  xor a, a
  ld [title_blink_counter], a
.draw:
  ld de, speed_cell_table
  ld b, 8
  call func_06_5573
  ld a, [menu_cursor]
  bit 7, a
  jr z, .open
  and a, $7F
  ld [text_speed_setting], a
  ld a, 1
  ret
.open:
  xor a, a
  ret
  ASSERT @ <= $560B

; The mark cells of the eight speeds: BG row 14, every second column from 2.
SECTION "speed_cell_table", ROMX[$560B], BANK[$06]
speed_cell_table:
  dw $99C2, $99C4, $99C6, $99C8, $99CA, $99CC, $99CE, $99D0, $FFFF
  ASSERT @ == $561D
