; Yes/no prompt: the box of two answers that codes $E0, $E3, $E6, $E7 and $FF
; open over the 20 x 13 screen area, in the window map or in the BG map,
; saving the cells beneath it. The text step serves and closes it.

; $E3: window-map box, cursor on the first answer.
SECTION "func_08_4064", ROMX[$4064], BANK[$08]
func_08_4064:
  ld hl, text_flags
  res TEXT_FAST, [hl]
  ld a, SFX_YES_NO
  call func_1630
  ld a, [cgb_flag]
  and a
  jr z, .tiles
  ld b, 1
  call set_vram_bank
  ld de, window_attrs_save
  call func_08_4103
  ld b, 0
  call set_vram_bank
.tiles:
  ld de, window_tiles_save
  call func_08_4103
  ld a, [cgb_flag]
  and a
  jr z, .box
  call func_08_40a2
.box:
  call func_08_40c6
  jp func_08_443c.open

; func_08_40a2: the box's attributes into the window map.
SECTION "func_08_40a2", ROMX[$40A2], BANK[$08]
func_08_40a2:
  ld b, 1
  call set_vram_bank
  ld hl, BOX_ROW
  call func_09b2
  ld b, BOX_COLUMN
  call func_0966
  ld de, yes_no_box_attrs
  call func_08_40df
  ld b, 0
  call set_vram_bank
  ret

; func_08_40c6: the second answer's label tiles, then the box's tiles into the
; window map.
SECTION "func_08_40c6", ROMX[$40C6], BANK[$08]
func_08_40c6:
  ld b, BANK(yes_no_label_tiles)
  ld de, yes_no_label_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld hl, BOX_ROW
  call func_09b2
  ld b, BOX_COLUMN
  call func_0966
  ld de, yes_no_box_tiles
  ASSERT @ == $40DF

; func_08_40df: writes the box stream at DE into the window map from HL.
SECTION "func_08_40df", ROMX[$40DF], BANK[$08]
func_08_40df:
  ld b, h
  ld c, l
.next:
  ld a, [de]
  inc de
  cp STREAM_END
  ret z
  cp STREAM_ROW
  jr z, .row
  call func_15b5
  call func_096d
  jr .next
.row:
  ld a, c
  add a, $20
  ld c, a
  ld a, b
  adc a, 0
  and $03
  or HIGH($9C00)
  ld b, a
  ld h, b
  ld l, c
  jr .next

; func_08_4103: reads the window-map area's 13 rows of 20 cells into the
; buffer at DE.
SECTION "func_08_4103", ROMX[$4103], BANK[$08]
func_08_4103:
  ld hl, 0
  call func_09b2
  ld c, AREA_ROWS
.row:
  push hl
  ld b, AREA_COLUMNS
.cell:
  di
  call func_15ae
  ld a, [hl]
  ei
  ld [de], a
  inc de
  call func_096d
  dec b
  jr nz, .cell
  pop hl
  ld a, l
  add a, $20
  ld l, a
  ld a, h
  adc a, 0
  and $03
  or HIGH($9C00)
  ld h, a
  dec c
  jr nz, .row
  ret

; $FF (and $E6, $E7): BG-map box, cursor on the first answer.
SECTION "func_08_443c", ROMX[$443C], BANK[$08]
func_08_443c:
  ld hl, text_flags
  res TEXT_FAST, [hl]
  ld a, SFX_YES_NO
  call func_1630
  ld hl, 0
  call func_098f
  ld de, window_tiles_save
  call func_0898
  call func_08_44aa
  ld a, [cgb_flag]
  and a
  jr z, .open
  ld b, 1
  call set_vram_bank
  ld hl, 0
  call func_098f
  ld de, window_attrs_save
  call func_0898
  ld b, 0
  call set_vram_bank
  call func_08_4486
.open:
  ld hl, text_state
  set TEXT_BUTTON_WAIT, [hl]
  xor a
  ld [yes_no_choice], a
  ret

; func_08_4486: the box's attributes into the BG map.
SECTION "func_08_4486", ROMX[$4486], BANK[$08]
func_08_4486:
  ld b, 1
  call set_vram_bank
  ld hl, BOX_ROW
  call func_098f
  ld b, BOX_COLUMN
  call func_0966
  ld de, yes_no_box_attrs
  call func_08_44c3
  ld b, 0
  call set_vram_bank
  ret

; func_08_44aa: the label tiles, then the box's tiles into the BG map.
SECTION "func_08_44aa", ROMX[$44AA], BANK[$08]
func_08_44aa:
  ld b, BANK(yes_no_label_tiles)
  ld de, yes_no_label_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld hl, BOX_ROW
  call func_098f
  ld b, BOX_COLUMN
  call func_0966
  ld de, yes_no_box_tiles
  ASSERT @ == $44C3

; func_08_44c3: writes the box stream at DE into the BG map from HL.
SECTION "func_08_44c3", ROMX[$44C3], BANK[$08]
func_08_44c3:
  ld b, h
  ld c, l
.next:
  ld a, [de]
  inc de
  cp STREAM_END
  ret z
  cp STREAM_ROW
  jr z, .row
  call func_15b5
  call func_096d
  jr .next
.row:
  ld a, c
  add a, $20
  ld c, a
  ld a, b
  adc a, 0
  and $03
  or HIGH($9800)
  ld b, a
  ld h, b
  ld l, c
  jr .next

; The box: 5 rows of 6 cells, a frame around the two answers.
SECTION "yes_no_box_tiles", ROMX[$44E7], BANK[$08]
yes_no_box_tiles:
  db $64, $6A, $6A, $6A, $6A, $65, STREAM_ROW
  db $68, $7E, $7A, $7B, $7C, $69, STREAM_ROW
  db $68, $7E, $7E, $7E, $7E, $69, STREAM_ROW
  db $68, $7E, $4C, $4D, $7E, $69, STREAM_ROW
  db $66, $6B, $6B, $6B, $6B, $67, STREAM_END

SECTION "yes_no_box_attrs", ROMX[$450A], BANK[$08]
yes_no_box_attrs:
  REPT 4
    db 0, 0, 0, 0, 0, 0, STREAM_ROW
  ENDR
  db 0, 0, 0, 0, 0, 0, STREAM_END
  ASSERT @ == $452D
