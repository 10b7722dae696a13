; The standard two-line message window: a canvas of two lines of 18 tiles at
; $9280 (tiles $28-$4B) inside a 20 x 5 frame on rows 13-17 of the first BG
; map. The title, the save-record menu and the battle far-call it.


; func_03_40a1: sets the text canvas to the window's two lines, which blanks
; them, and draws the frame block around them.
SECTION "func_03_40a1", ROMX[$40A1], BANK[$03]
func_03_40a1:
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld hl, window_frame_block
  ld de, WINDOW_FRAME_CELL
  ld b, BANK(window_frame_block)
  call func_1a5d
  ret
  ASSERT @ == $40B6

; The frame block (width, height, tiles row by row): the canvas's first line
; in row 1, its second in row 3, a blank row between them. The bank's helper
; routines follow it directly.
SECTION "window_frame_block", ROMX[$417C], BANK[$03]
window_frame_block:
  db 20, 5
  db $64
  ds 18, $6A
  db $65
  DEF tile = $28
  db $68
  REPT 18
    db tile
    DEF tile += 1
  ENDR
  db $69
  db $68
  ds 18, $7E
  db $69
  db $68
  REPT 18
    db tile
    DEF tile += 1
  ENDR
  db $69
  db $66
  ds 18, $6B
  db $67
  ASSERT tile == $4C
  ASSERT @ == $41E2
