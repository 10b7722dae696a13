; The second game's opening pictures (bank $01): the picture step that the map
; change machine runs while the opening lasts, the load of picture
; picture_id with its two-line text window, and the show step that fades it
; in. The pictures themselves are in bank $4B (field/mode/opening_pictures.asm).

DEF PICTURE_CANVAS      EQU $93C0  ; tile $3C: two lines of 18 tiles
DEF PICTURE_FADE_IN     EQU $F8    ; fade in from black
DEF PICTURE_PALETTE_BYTES EQU 64

; func_01_4fbc: show the picture just loaded, or, once no fade runs, load
; picture_id (the load follows).
SECTION "func_01_4fbc", ROMX[$4FBC], BANK[$01]
func_01_4fbc:
  ld a, [picture_step]
  cp a, 1
  jp z, func_01_5062
  ld a, [fade_state]
  and a
  ret nz
  ASSERT @ == $4FC9

; func_01_4fc9: picture picture_id loaded at scroll (0, 0): its tiles, the
; window tiles, the blank text canvas, its map with the window frame over
; rows 13-17 and the canvas's tiles in it; on colour hardware its attributes
; and palettes too (not marked dirty: the fade in brings them up).
SECTION "func_01_4fc9", ROMX[$4FC9], BANK[$01]
func_01_4fc9:
  xor a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y], a
  ldh [scroll_y + 1], a
  ld a, [picture_id]
  ld hl, picture_tiles_table
  call func_01_50dc
  ld hl, PICTURE_TILES
  call func_1095
  ld de, window_tile_set
  ld b, BANK(window_tile_set)
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld hl, PICTURE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld hl, text_window_origin
  ld a, LOW(WINDOW_TEXT_ORIGIN)
  ld [hli], a
  ld [hl], HIGH(WINDOW_TEXT_ORIGIN)
  ld a, [picture_id]
  ld hl, picture_map_table
  call func_01_50dc
  ld h, d
  ld l, e
  ld de, $9800
  call func_1a5d
  ld hl, picture_window_frame
  ld de, WINDOW_FRAME_CELL
  ld b, BANK(picture_window_frame)
  call func_1a5d
  call func_01_51ef
  ld a, [cgb_flag]
  and a
  jr z, .loaded
  ld a, 1
  ldh [REG_VBK], a
  ld a, [picture_id]
  ld hl, picture_attr_table
  call func_01_50dc
  ld h, d
  ld l, e
  ld de, $9800
  call func_1a5d
  ld hl, picture_window_frame_attrs
  ld de, WINDOW_FRAME_CELL
  ld b, BANK(picture_window_frame_attrs)
  call func_1a5d
  xor a
  ldh [REG_VBK], a
  ld a, [picture_id]
  ld hl, picture_palette_table
  call func_01_50dc
  ld hl, bg_palettes
  ld c, PICTURE_PALETTE_BYTES
  call func_0ebe
.loaded:
  ld hl, picture_step
  inc [hl]
  ret
  ASSERT @ <= $5062

; func_01_5062: the loaded picture faded in from black with the Super Game
; Boy attributes of palette_scene and the standard shades; field_transition
; back to 0.
SECTION "func_01_5062", ROMX[$5062], BANK[$01]
func_01_5062:
  far_call func_06_54dc
  call func_0ed1
  call func_114f
  ld hl, fade_mode
  set 7, [hl]
  ld a, PICTURE_FADE_IN
  call func_118b
  xor a
  ld [picture_step], a
  ld [field_transition], a
  ret
  ASSERT @ <= $50DC

; func_01_50dc: row A of the table of 3-byte far pointers at HL: DE = the
; address, B = the bank, HL on the bank byte. 3 x A is formed in 8 bits.
SECTION "func_01_50dc", ROMX[$50DC], BANK[$01]
func_01_50dc:
  ld e, a
  add a, a
  add a, e
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ret
  ASSERT @ <= $50EB

; The pictures' far pointers (address, bank), one row a picture.
MACRO picture_row
  dw \1
  db BANK(\1)
ENDM

SECTION "picture_tiles_table", ROMX[$50EB], BANK[$01]
picture_tiles_table:
  picture_row opening_picture_0_tiles
  picture_row opening_picture_1_tiles
  picture_row opening_picture_2_tiles
picture_map_table:
  picture_row opening_picture_0_map
  picture_row opening_picture_1_map
  picture_row opening_picture_2_map
picture_attr_table:
  picture_row opening_picture_0_attrs
  picture_row opening_picture_1_attrs
  picture_row opening_picture_2_attrs
picture_palette_table:
  picture_row opening_picture_0_palettes
  picture_row opening_picture_1_palettes
  picture_row opening_picture_2_palettes
  ASSERT picture_map_table == $50F4
  ASSERT picture_attr_table == $50FD
  ASSERT picture_palette_table == $5106
  ASSERT @ == $510F

; func_01_51e6: object_list's first record marked as the list's end.
SECTION "func_01_51e6", ROMX[$51E6], BANK[$01]
func_01_51e6:
  ld a, $FF
  ld [object_list], a
  ret
  ASSERT @ <= $51EF

; func_01_51ef: the text canvas's tiles into the BG map from
; text_window_origin, one line of tiles every second row, the tile numbers
; running on from line to line (in the $8800 addressing, wrapping from $FF to
; $00). A, BC, DE and HL change.
SECTION "func_01_51ef", ROMX[$51EF], BANK[$01]
func_01_51ef:
  ; E = bits 4-11 of the canvas's address
  ld a, [text_canvas_addr + 1]
  and a, $0F
  ld e, a
  ld a, [text_canvas_addr]
  and a, $F0
  or a, e
  swap a
  ld e, a
  ld a, [text_window_origin]
  ld l, a
  ld a, [text_window_origin + 1]
  ld h, a
  ld a, [text_canvas_size]
  ld c, a
.line:
  push hl
  ld a, [text_canvas_size + 1]
  ld b, a
.tile:
  ld a, e
  call func_15c1
  inc e
  dec b
  jr nz, .tile
  pop hl
  dec c
  ret z
  ld a, l
  add a, $40
  ld l, a
  jr nc, .line
  inc h
  jr .line
  ASSERT @ <= $522A
