; The field message window (bank $04): a 20 x 5 box over the bottom five
; tile rows of the screen, drawn into the BG map at $9800 over a saved 20 x 6
; rectangle. One state a call while field_status bit 0 is set: the middle row
; first, then rows 1 and 3, then the edges; the message prints in the text
; canvas mapped into rows 1 and 3; the rows are put back in the reverse order.

DEF WINDOW_ROW_1       EQU $0020  ; window rows from field_msg_window
DEF WINDOW_ROW_2       EQU $0040
DEF WINDOW_ROW_3       EQU $0060
DEF WINDOW_ROW_4       EQU $0080
DEF SAVED_ROW          EQU 20     ; bytes of a saved row in bg_save_buffer
DEF SAVED_TILES        EQU bg_save_buffer + 2
DEF WINDOW_INNER_TILES EQU 18
DEF WINDOW_SCREEN_ROW  EQU $68    ; pixel line of the window's top row on the screen
DEF FADE_OUT_RESTART   EQU 4

SECTION "func_04_5ed8", ROMX[$5ED8], BANK[$04]
func_04_5ed8:
  ld hl, scroll_x
  call func_04_60f8
  ld hl, scroll_y
  call func_04_60f8
  ld a, [field_msg_state]
  ASSERT @ == $5EE7
  jump_table func_04_5f12, func_04_5f2d, func_04_5f5e, func_04_615b, func_04_615b, \
    func_04_615b, func_04_5fa7, func_04_615b, func_04_615b, func_04_5fbc, \
    func_04_6128, func_04_600a, func_04_6045, func_04_615b, func_04_615b, \
    func_04_6065, func_04_615b, func_04_615b, func_04_615b, func_04_6086, \
    func_04_60ce
  ASSERT @ == $5F12

; State 0: waits out a screen flash, then takes a shown status pop-up down.
SECTION "func_04_5f12", ROMX[$5F12], BANK[$04]
func_04_5f12:
  ld a, [flash_timer]
  and a
  ret nz
  ld hl, field_msg_state
  inc [hl]
  jp func_04_44a1

; B cells right along the row for func_04_61a7, keeping AF.
along_row_keeping_af:
  push af
.cell:
  call func_04_61ae
  dec b
  jr nz, .cell
  pop af
  ret
  ASSERT @ <= $5F2D

; State 1: the window's top-left cell, 13 tile rows below the screen's top
; at its left column, and the 20 x 6 rectangle there saved.
SECTION "func_04_5f2d", ROMX[$5F2D], BANK[$04]
func_04_5f2d:
  ld hl, field_msg_state
  inc [hl]
  ldh a, [scroll_y]
  add a, WINDOW_SCREEN_ROW
  and $F8
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  and $F8
  rrca
  rrca
  rrca
  add a, l
  ld l, a
  ld a, h
  and $03
  add a, HIGH($9800)
  ld h, a
  ld a, l
  ld [field_msg_window], a
  ld a, h
  ld [field_msg_window + 1], a
  call func_1bfe
  call func_1bc6
  ld a, 3
  ldh [sprite_clip_mode], a
  ret
  ASSERT @ == $5F5E

; State 2: the middle row.
SECTION "func_04_5f5e", ROMX[$5F5E], BANK[$04]
func_04_5f5e:
  ld hl, field_msg_state
  inc [hl]
  ld hl, WINDOW_ROW_2
  call func_04_6105
  ASSERT @ == $5F68

; A frame row at HL: the left edge, 18 blank tiles, the right edge; then its
; attributes.
SECTION "func_04_5f68", ROMX[$5F68], BANK[$04]
func_04_5f68:
  push hl
  ld a, TILE_FRAME_LEFT
  call func_15b5
  call func_04_6119
  ld a, TILE_BLANK
  ld b, WINDOW_INNER_TILES
  call func_04_5f9d
  ld a, TILE_FRAME_RIGHT
  call func_15b5
  pop hl
  ASSERT @ == $5F7E

; Colour hardware only: attribute 0 into the 20 cells of the row at HL.
SECTION "func_04_5f7e", ROMX[$5F7E], BANK[$04]
func_04_5f7e:
  ld a, [cgb_flag]
  and a
  ret z
  select_vram_bank 1
  ld a, 0
  ld b, 20
  call func_04_5f9d
  select_vram_bank 0
  ret
  ASSERT @ == $5F9D

; A into B cells along the row from HL; HL ends after the last.
SECTION "func_04_5f9d", ROMX[$5F9D], BANK[$04]
func_04_5f9d:
  call func_15b5
  call func_04_6119
  dec b
  jr nz, func_04_5f9d
  ret
  ASSERT @ == $5FA7

; State 6: rows 1 and 3.
SECTION "func_04_5fa7", ROMX[$5FA7], BANK[$04]
func_04_5fa7:
  ld hl, field_msg_state
  inc [hl]
  ld hl, WINDOW_ROW_1
  call func_04_6105
  call func_04_5f68
  ld hl, WINDOW_ROW_3
  call func_04_6105
  jr func_04_5f68
  ASSERT @ == $5FBC

; State 9: the top and bottom edges.
SECTION "func_04_5fbc", ROMX[$5FBC], BANK[$04]
func_04_5fbc:
  ld hl, field_msg_state
  inc [hl]
  ld hl, 0
  call func_04_6105
  push hl
  ld a, TILE_FRAME_TOP_LEFT
  call func_15b5
  call func_04_6119
  ld a, TILE_FRAME_TOP
  ld b, WINDOW_INNER_TILES
  call func_04_5f9d
  ld a, TILE_FRAME_TOP_RIGHT
  call func_15b5
  pop hl
  call func_04_5f7e
  ld hl, WINDOW_ROW_4
  call func_04_6105
  push hl
  ld a, TILE_FRAME_BOTTOM_LEFT
  call func_15b5
  call func_04_6119
  ld a, TILE_FRAME_BOTTOM
  ld b, WINDOW_INNER_TILES
  call func_04_5f9d
  ld a, TILE_FRAME_BOTTOM_RIGHT
  call func_15b5
  pop hl
  jp func_04_5f7e
  ASSERT @ <= $600A

; State 11: waits for the pause, the fade, a script's palette effect and the
; text; a window of the script's messages shows the next one pending, else
; the window closes.
SECTION "func_04_600a", ROMX[$600A], BANK[$04]
func_04_600a:
  ld a, [field_pause]
  and a
  ret nz
  ld a, [fade_state]
  and a
  ret nz
  ld a, [script_wait]
  and a
  ret nz
  ld a, [text_state]
  and a
  ret nz
  ld hl, field_msg
  ld a, [hli]
  and [hl]
  inc a
  jr nz, .close
  ld a, [script_flags]
  bit 1, a
  jr z, .close
  far_call func_10_4afa
  ret
.close:
  ld hl, field_msg_state
  inc [hl]
  ret
  ASSERT @ <= $6045

; State 12: rows 0 and 4 put back.
SECTION "func_04_6045", ROMX[$6045], BANK[$04]
func_04_6045:
  ld hl, field_msg_state
  inc [hl]
  ld hl, 0
  call func_04_6105
  ld de, SAVED_TILES
  call func_04_6096
  ld hl, WINDOW_ROW_4
  call func_04_6105
  ld de, 4 * SAVED_ROW
  call func_04_60ef
  jr func_04_6096
  ASSERT @ <= $6065

; State 15: rows 1 and 3 put back.
SECTION "func_04_6065", ROMX[$6065], BANK[$04]
func_04_6065:
  ld hl, field_msg_state
  inc [hl]
  ld hl, WINDOW_ROW_1
  call func_04_6105
  ld de, 1 * SAVED_ROW
  call func_04_60ef
  call func_04_6096
  ld hl, WINDOW_ROW_3
  call func_04_6105
  ld de, 3 * SAVED_ROW
  call func_04_60ef
  jr func_04_6096
  ASSERT @ == $6086

; State 19: row 2 put back.
SECTION "func_04_6086", ROMX[$6086], BANK[$04]
func_04_6086:
  ld hl, field_msg_state
  inc [hl]
  ld hl, WINDOW_ROW_2
  call func_04_6105
  ld de, 2 * SAVED_ROW
  call func_04_60ef
  ASSERT @ == $6096

; The saved row at DE back into the row at HL, tiles and, on colour hardware,
; the attributes 128 bytes further on (the saved rows lie below $C180, so the
; offset only sets bit 7 of E).
SECTION "func_04_6096", ROMX[$6096], BANK[$04]
func_04_6096:
  push hl
  push de
  ld b, 20
  call func_04_60c2
  pop de
  pop hl
  ld a, [cgb_flag]
  and a
  ret z
  select_vram_bank 1
  set 7, e
  ld b, 20
  call func_04_60c2
  select_vram_bank 0
  ret
  ASSERT @ <= $60C2

; B bytes from DE into the cells along the row from HL.
SECTION "func_04_60c2", ROMX[$60C2], BANK[$04]
func_04_60c2:
  ld a, [de]
  call func_15b5
  call func_04_6119
  inc de
  dec b
  jr nz, func_04_60c2
  ret
  ASSERT @ == $60CE

; State 20: the window is closed; after the party's fall the field restarts
; through a state exit behind a fade-out.
SECTION "func_04_60ce", ROMX[$60CE], BANK[$04]
func_04_60ce:
  xor a
  ld [field_msg_state], a
  ld hl, field_status
  res 0, [hl]
  ldh [sprite_clip_mode], a
  ld a, [map_special_flag]
  and a
  ret z
  ld a, SONG_SILENCE
  call func_15ce
  ld hl, state_exit
  inc [hl]
  ld a, FADE_OUT_RESTART
  jp func_118b
  ASSERT @ <= $60EF

; DE = the saved row at byte offset DE of bg_save_buffer's tiles.
SECTION "func_04_60ef", ROMX[$60EF], BANK[$04]
func_04_60ef:
  ld a, e
  add a, LOW(SAVED_TILES)
  ld e, a
  ld a, d
  adc a, HIGH(SAVED_TILES)
  ld d, a
  ret
  ASSERT @ == $60F8

; The word at HL moved to the nearest multiple of 8; HL stays on its low
; byte, A = the new low byte.
SECTION "func_04_60f8", ROMX[$60F8], BANK[$04]
func_04_60f8:
  ld a, [hl]
  add a, 4
  ld [hli], a
  ld a, [hl]
  adc a, 0
  ld [hld], a
  ld a, [hl]
  and $F8
  ld [hl], a
  ret
  ASSERT @ == $6105

; HL = field_msg_window + the offset HL.
SECTION "func_04_6105", ROMX[$6105], BANK[$04]
func_04_6105:
  map_offset_from field_msg_window
  ASSERT @ == $6119

SECTION "func_04_6119", ROMX[$6119], BANK[$04]
func_04_6119:
  next_cell_in_row
  ASSERT @ <= $6128

; State 10: the canvas made current and blank, the window's own message
; opened, and the canvas's tiles put into rows 1 and 3 from column 1.
SECTION "func_04_6128", ROMX[$6128], BANK[$04]
func_04_6128:
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld a, $FD
  ld [text_param], a
  call func_0856
  ld hl, field_msg
  ld a, [hli]
  ld h, [hl]
  ld l, a
  and h
  inc a
  jr z, .no_message
  call func_1b09
.no_message:
  ld hl, field_msg_state
  inc [hl]
  ld hl, WINDOW_ROW_1
  call func_04_6105
  call func_04_6119
  jr func_04_6160
  ASSERT @ <= $615B

; The states that only wait a frame.
SECTION "func_04_615b", ROMX[$615B], BANK[$04]
func_04_615b:
  ld hl, field_msg_state
  inc [hl]
  ret
  ASSERT @ == $6160

; The text canvas into the map from HL, which becomes text_window_origin: its
; tiles in order, a line to a row, the lines two rows apart.
SECTION "func_04_6160", ROMX[$6160], BANK[$04]
func_04_6160:
  ld a, l
  ld [text_window_origin], a
  ld a, h
  ld [text_window_origin + 1], a
  push hl
  ld hl, text_canvas_addr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, l
  and $F0
  ld e, a
  ld a, h
  and $0F
  or e
  swap a
  ld e, a  ; the canvas's first tile
  ld hl, text_canvas_size
  ld a, [hli]
  ld c, a  ; lines
  ld b, [hl]  ; tiles per line
  pop hl
.line:
  push bc
.cell:
  ld a, e
  call func_15b5
  call func_04_61ae
  inc e
  dec b
  jr nz, .cell
  pop bc
  ld hl, WINDOW_ROW_2
  call func_04_61bd
  dec c
  jr nz, .line
  ret
  ASSERT @ <= $61A7

; Copies of home text-engine routines that nothing calls: HL moved B cells
; right within its row, AF kept.
SECTION "func_04_61a7", ROMX[$61A7], BANK[$04]
func_04_61a7:
  jp along_row_keeping_af
  ASSERT @ <= $61AE

SECTION "func_04_61ae", ROMX[$61AE], BANK[$04]
func_04_61ae:
  next_cell_in_row
  ASSERT @ <= $61BD

; HL = text_window_origin + the offset HL.
SECTION "func_04_61bd", ROMX[$61BD], BANK[$04]
func_04_61bd:
  map_offset_from text_window_origin
  ASSERT @ == $61D1

; HL = the $9800-map cell of screen offset HL (scroll rounded down to tiles).
SECTION "func_04_61d1", ROMX[$61D1], BANK[$04]
func_04_61d1:
  screen_to_map_cell scroll_y, scroll_x, $9800
  ASSERT @ <= $61F4

; The same in the $9C00 map through the window position shadows.
SECTION "func_04_61f4", ROMX[$61F4], BANK[$04]
func_04_61f4:
  screen_to_map_cell window_pos + 1, window_pos, $9C00
  ASSERT @ <= $6217

; The blank tile into B cells along the row from HL.
SECTION "func_04_6217", ROMX[$6217], BANK[$04]
func_04_6217:
  ld a, TILE_BLANK
  call func_15b5
  call func_04_61ae
  dec b
  jr nz, func_04_6217
  ret
  ASSERT @ <= $6223
