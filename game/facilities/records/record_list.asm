; The record list and the experience still needed for the next level, shared
; by the record keepers, the experience report and the field save sequence:
; a line per save record of the running game (the saved hero's name and
; level, or the empty line), the saved name and level as argument strings,
; and the distance to the next row of an experience table as digits.

; func_1e_4ff2: the record list in its canvas: one line of 30 tiles cleared,
; then the three lines of ten tiles. Leaves the canvas on the last line.
SECTION "func_1e_4ff2", ROMX[$4FF2], BANK[$1E]
func_1e_4ff2:
  ld hl, LABEL_CANVAS
  ld d, RECORD_LIST_TILES
  ld e, 1
  call func_0931
  ld hl, LABEL_CANVAS
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, 1
  ld [text_canvas_size], a
  ld a, RECORD_LINE_TILES
  ld [text_canvas_size + 1], a
  ASSERT @ == $5011

; func_1e_5011: the lines of records 0, 1 and 2 at text_canvas_addr, ten
; tiles apart.
SECTION "func_1e_5011", ROMX[$5011], BANK[$1E]
func_1e_5011:
  ld c, 0
  call func_1e_5051
  call .next_line
  ld c, 1
  call func_1e_5051
  call .next_line
  ld c, 2
  jp func_1e_5051
.next_line:
  ld hl, text_canvas_addr
  ld a, [hl]
  add a, LOW(RECORD_LINE_BYTES)
  ld [hli], a
  ld a, [hl]
  adc a, HIGH(RECORD_LINE_BYTES)
  ld [hl], a
  ret
  ASSERT @ <= $5051

; func_1e_5051: the line of record C at text_canvas_addr: the saved name and
; level when the slot's checksum matches and its used byte is set, else the
; empty line.
SECTION "func_1e_5051", ROMX[$5051], BANK[$1E]
func_1e_5051:
  ld a, [game_select]
  ld hl, save_slot_base_table
  call func_0eb4
  ld a, c
  call func_0eb4
  push hl
  inc hl
  inc hl
  ld bc, SAVE_SLOT_SIZE - SLOT_USED
  call func_1fd4
  pop hl
  call func_1fb4
  ld c, a
  inc hl
  call func_1fb4
  cp d
  jr nz, .empty
  ld a, c
  cp e
  jr nz, .empty
  inc hl
  call func_1fb4
  and a
  jp nz, func_1e_5092
.empty:
  ld a, RECORD_LINE_GROUP
  ld [msg_group], a
  ld a, RECORD_LINE_EMPTY
  ld [msg_index], a
  far_call func_0e_400f
  ret
  ASSERT @ <= $5092

; func_1e_5092: HL = a slot's used byte: its saved name and level into the
; argument strings, then printed at text_canvas_addr, the name in five tiles
; and the level in the four behind them. The canvas is put back.
SECTION "func_1e_5092", ROMX[$5092], BANK[$1E]
func_1e_5092:
  ld de, SLOT_MEMBER0_NAME - SLOT_USED
  add hl, de
  ld de, SLOT_NAME_ARG
  ld c, RECORD_NAME_SIZE
.name:
  call func_1fb4
  ld [de], a
  inc hl
  inc de
  dec c
  jr nz, .name
  ld a, TEXT_END
  ld [de], a
  ASSERT SLOT_MEMBER0_LEVEL == SLOT_MEMBER0_NAME + RECORD_NAME_SIZE
  call func_1fb4
  ld l, a
  ld h, 0
  inc hl
  call func_1943
  ldh a, [math_scratch + 1]
  and a
  jr nz, .tens
  ld a, CHAR_SPACE
.tens:
  ld [SLOT_LEVEL_ARG], a
  ldh a, [math_scratch]
  ld [SLOT_LEVEL_ARG + 1], a
  ld a, TEXT_END
  ld [SLOT_LEVEL_ARG + 2], a
  ; the fields through the caller's canvas, which is kept
  facility_keep_canvas
  ld a, 1
  ld [text_canvas_size], a
  ld a, RECORD_NAME_TILES
  ld [text_canvas_size + 1], a
  ld a, RECORD_LINE_GROUP
  ld [msg_group], a
  ld a, RECORD_LINE_NAME
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, text_canvas_addr
  ld a, [hl]
  add a, LOW(RECORD_NAME_FIELD_BYTES)
  ld [hli], a
  ld a, [hl]
  adc a, HIGH(RECORD_NAME_FIELD_BYTES)
  ld [hli], a
  ld a, 1
  ld [hli], a
  ld [hl], RECORD_LEVEL_TILES
  ld a, RECORD_LINE_GROUP
  ld [msg_group], a
  ld a, RECORD_LINE_LEVEL
  ld [msg_index], a
  far_call func_0e_400f
  pop bc
  pop de
  ld hl, text_canvas_size + 1
  ld [hl], b
  dec hl
  ld [hl], c
  dec hl
  ld [hl], d
  dec hl
  ld [hl], e
  ret
  ASSERT @ <= $513F

; The slot bases of each game's four save slots.
SECTION "save_slot_base_table", ROMX[$513F], BANK[$1E]
save_slot_base_table:
  dw .game_0, .game_1
.game_0:
  dw sram_game0_slot0, sram_game0_slot1, sram_game0_slot2, sram_game0_slot3
.game_1:
  dw sram_game1_slot0, sram_game1_slot1, sram_game1_slot2, sram_game1_slot3
  ASSERT @ == $5153

; func_1e_5153: the 24-bit value in bcd_input (consumed) as digit bytes at
; TEXT_ARG_AMOUNT: the count of millions, then the six digits below it,
; without leading zeros; the units always; then the end mark.
SECTION "func_1e_5153", ROMX[$5153], BANK[$1E]
func_1e_5153:
  call func_197c
  ld hl, TEXT_ARG_AMOUNT
  ld c, 0                        ; nonzero once a place was written
  ldh a, [math_scratch + 3]
  call .place
  ldh a, [math_scratch + 2]
  call .pair
  ldh a, [math_scratch + 1]
  call .pair
  ldh a, [math_scratch]
  swap a
  and $0F
  call .place
  ldh a, [math_scratch]
  and $0F
  ld [hli], a
  ld [hl], TEXT_END
  ret
; the two digits of A, high nibble first
.pair:
  push af
  swap a
  and $0F
  call .place
  pop af
  and $0F
; A written unless it and every place before it are 0
.place:
  ld b, a
  or c
  ret z
  ld c, a
  ld [hl], b
  inc hl
  ret
  ASSERT @ <= $51A6

; func_1e_51a6: A = level byte, B:DE = a table of 16-bit rows, HL = a
; member's experience: the digits of row A + 1 minus the experience's low 16
; bits, modulo $10000.
SECTION "func_1e_51a6", ROMX[$51A6], BANK[$1E]
func_1e_51a6:
  push hl
  inc a
  add a, a
  add a, e
  ld e, a
  jr nc, .row
  inc d
.row:
  ld hl, bcd_input
  ld c, 2
  call func_0ebe
  pop de
  ld hl, bcd_input
  ld a, [de]
  ld b, a
  ld a, [hl]
  sub b
  ld [hli], a
  inc de
  ld a, [de]
  ld b, a
  ld a, [hl]
  sbc a, b
  ld [hli], a
  ld [hl], 0
  jp func_1e_5153
  ASSERT @ <= $51CE

; func_1e_51ce: as func_1e_51a6 with a table of 24-bit rows, modulo
; $1000000.
SECTION "func_1e_51ce", ROMX[$51CE], BANK[$1E]
func_1e_51ce:
  push hl
  inc a
  ld c, a
  add a, a
  add a, c
  add a, e
  ld e, a
  jr nc, .row
  inc d
.row:
  ld hl, bcd_input
  ld c, 3
  call func_0ebe
  pop de
  ld hl, bcd_input
  ld c, 3
  and a
.byte:
  ld a, [de]
  ld b, a
  ld a, [hl]
  sbc a, b
  ld [hli], a
  inc de
  dec c
  jr nz, .byte
  jp func_1e_5153
  ASSERT @ <= $51FD

; The record list's window: a frame of 15 x 7 around the three lines, each
; behind its number and point, the cursor cell before the number.
SECTION "record_list_frame", ROMX[$6F33], BANK[$1E]
record_list_frame:
  db 15, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $71, $4F, $F8, $F9, $FA, $FB, $FC, $FD, $FE, $FF, $00, $01, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $72, $4F, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $73, $4F, $0C, $0D, $0E, $0F, $10, $11, $12, $13, $14, $15, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6F9E
