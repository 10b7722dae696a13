; The party status pop-up (bank $01): after 180 frames of the player
; standing still a framed window over the bottom six tile rows shows each
; member's name, condition mark, hit points, magic points and level; the
; first movement puts the map under it back. popup_timer counts the frames:
; the rectangle is saved at POPUP_SAVE, the window drawn at POPUP_DRAW and the
; timer then stays at POPUP_SHOWN.

DEF POPUP_ROWS         EQU 6
DEF POPUP_PANEL        EQU 6  ; columns of a member's panel
DEF POPUP_SLOT         EQU 10 ; bytes of a member's digit slot
DEF POPUP_NUMBER_ROW   EQU $0040  ; the hit points' row from the window's top
DEF POPUP_NUMBER_COLUMN EQU 3
DEF POPUP_MARK_ROW     EQU $0020
DEF POPUP_MARK_COLUMN  EQU 5
DEF POPUP_MAP_HIGH     EQU $9B    ; keeps a BG-map address within $9800-$9BFF

; Counts the frames the player stands still, saves the rectangle and draws
; the window; the first step closes it.
SECTION "func_01_63f9", ROMX[$63F9], BANK[$01]
func_01_63f9:
  ldh a, [player_flags]
  and a
  jp nz, func_01_6640
  ld a, [popup_timer]
  cp a, POPUP_DRAW
  jr z, func_01_6440
  ret nc
  cp a, POPUP_SAVE
  jp nz, func_01_64a6
  call popup_window_cell
  call func_1bfe
  call func_1bc6
  jp func_01_64a6

; HL = the BG-map cell of the window's top-left corner: the left edge of the
; 16-pixel column holding the screen's left edge, six 16-pixel rows below the
; one holding its top edge.
popup_window_cell:
  ldh a, [scroll_y]
  swap a
  add a, 6
  and $0F
  ld l, a
  ld h, 0
  REPT 6
    add hl, hl
  ENDR
  ldh a, [scroll_x]
  swap a
  and $0F
  add a, a
  add a, l
  ld l, a
  ld a, h
  add a, HIGH($9800)
  ld h, a
  ret
  ASSERT @ <= $6440

; Draws the window: attributes, frame, label tiles, numbers and marks.
SECTION "func_01_6440", ROMX[$6440], BANK[$01]
func_01_6440:
  call popup_window_cell
  push hl
  call func_01_6559
  ld a, [game_select]
  and a
  jr z, .frame
  ld a, [party_count]
.frame:
  ld c, a
  add a, a
  add a, c
  ld e, a
  ld d, 0
  ld hl, popup_frame_table
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ld h, d
  ld l, e
  pop de
  call func_1a5d
  ld b, BANK(prompt_restore_tiles)
  ld de, prompt_restore_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  call func_01_65e5
  call func_01_64ab
  call func_01_6505
  jr func_01_64a6
  ASSERT @ <= $64A6

SECTION "func_01_64a6", ROMX[$64A6], BANK[$01]
func_01_64a6:
  ld hl, popup_timer
  inc [hl]
  ret
  ASSERT @ == $64AB

; The head of a loop over the panels shown (C = the panel, from 0): returns
; after the last; else keeps BC and DE on the stack and advances DE, the row's
; first cell, to column \1 of panel C with the column step \2.
MACRO next_panel
  call popup_panels
  cp a, c
  ret z
  push bc
  push de
  ld a, c
  add a, a
  add a, c
  add a, a  ; 6 columns a panel
  add a, \1
  call \2
ENDM

; Each panel's digits (hit points, magic points, level, a row each) into the
; window from its third row.
SECTION "func_01_64ab", ROMX[$64AB], BANK[$01]
func_01_64ab:
  ld hl, POPUP_NUMBER_ROW
  call popup_row_cell
  ld c, 0
.panel:
  next_panel POPUP_NUMBER_COLUMN, func_01_64f8
  ld a, c
  add a, a
  ld b, a
  add a, a
  add a, a
  add a, b
  add a, LOW(popup_digit_slots)
  ld l, a
  ld h, HIGH(popup_digit_slots)
  ld bc, 3 << 8 | 3
  call func_1c74
  pop de
  pop bc
  inc c
  jr .panel

; DE = the saved rectangle's first cell + HL, within the map at $9800.
popup_row_cell:
  ld a, [bg_save_buffer]
  add a, l
  ld e, a
  ld a, [bg_save_buffer + 1]
  adc a, h
  and POPUP_MAP_HIGH
  ld d, a
  ret

; A = the panels shown: one in the first game, a member's each in the second.
popup_panels:
  ld a, [game_select]
  and a
  ld a, 1
  ret z
  ld a, [party_count]
  ret
  ASSERT @ <= $64F8

; DE advanced by A columns within its 32-cell row; only A changes.
MACRO columns_along_row
  add a, e
  xor e
  and $1F
  xor e
  ld e, a
  ret
ENDM

SECTION "func_01_64f8", ROMX[$64F8], BANK[$01]
func_01_64f8:
  columns_along_row
  ASSERT @ <= $6505

; Each panel's condition mark, in the window's second row.
SECTION "func_01_6505", ROMX[$6505], BANK[$01]
func_01_6505:
  ld hl, POPUP_MARK_ROW
  call popup_row_cell
  ld c, 0
.panel:
  next_panel POPUP_MARK_COLUMN, func_01_654c
  ld a, c
  call func_01_65a9
  pop de
  pop bc
  inc c
  jr .panel
  ASSERT @ <= $654C

SECTION "func_01_654c", ROMX[$654C], BANK[$01]
func_01_654c:
  columns_along_row
  ASSERT @ <= $6559

; Colour hardware only: attribute 0 under the window, as wide as it is drawn.
SECTION "func_01_6559", ROMX[$6559], BANK[$01]
func_01_6559:
  ld a, [cgb_flag]
  and a
  ret z
  select_vram_bank 1
  ld b, 7
  ld a, [game_select]
  and a
  jr z, .copy
  ld a, [party_count]
  cp a, 2
  jr c, .copy
  ld b, 13
  jr z, .copy
  ld b, 20
.copy:
  ld c, POPUP_ROWS
  ld hl, attr_save_buffer
  ld a, [hli]
  ld d, [hl]
  ld e, a
  ld hl, popup_attr_block
  call func_1c74
  select_vram_bank 0
  ret
  ASSERT @ <= $659D

; The window's frame map by row: the first game's, then the second game's by
; party_count.
SECTION "popup_frame_table", ROMX[$659D], BANK[$01]
popup_frame_table:
  dw popup_frame_7
  db BANK(popup_frame_7)
  dw popup_frame_7
  db BANK(popup_frame_7)
  dw popup_frame_13
  db BANK(popup_frame_13)
  dw popup_frame_20
  db BANK(popup_frame_20)
  ASSERT @ == func_01_65a9

; The condition mark of party position A into the cell DE: fallen, else
; poisoned, else another condition; nothing for a sound member.
SECTION "func_01_65a9", ROMX[$65A9], BANK[$01]
func_01_65a9:
  call func_22de
  call func_1ae8
  ld bc, RECORD_STATUS
  add hl, bc
  ld a, [hl]
  ld b, TILE_MARK_FALLEN
  bit 7, a
  jr nz, .mark
  ld b, TILE_MARK_STATUS_6
  bit 6, a
  jr nz, .mark
  ld b, TILE_MARK_AILING
  and $07
  ret z
.mark:
  ld h, d
  ld l, e
  ld a, b
  jp func_15b5
  ASSERT @ <= $65E5

; The digit slots: all blank, then each shown panel's.
SECTION "func_01_65e5", ROMX[$65E5], BANK[$01]
func_01_65e5:
  ld a, TILE_BLANK
  ld hl, popup_digit_slots
  ld bc, 64
  call func_0d09
  xor a
  ld de, popup_digit_slots
  call func_01_6616
  ld a, [game_select]
  and a
  ret z
  ld a, [party_count]
  cp a, 2
  ret c
  inc de
  ld a, 1
  call func_01_6616
  ld a, [party_count]
  cp a, 3
  ret c
  inc de
  ld a, 2
  jp func_01_6616
  ASSERT @ <= $6616

; The slot at DE of party position A: hit points, magic points, level; DE
; ends after its nine cells.
SECTION "func_01_6616", ROMX[$6616], BANK[$01]
func_01_6616:
  call func_22de
  call func_1ae8
  push hl
  ld bc, RECORD_HP
  add hl, bc
  ld l, [hl]
  ld h, 0
  call func_01_6652
  pop hl
  push hl
  ld bc, RECORD_MP
  add hl, bc
  ld l, [hl]
  ld h, 0
  call func_01_6652
  pop hl
  ld bc, RECORD_LEVEL
  add hl, bc
  ld l, [hl]
  ld h, 0
  inc hl  ; the level shown is one more than the byte
  jp func_01_6652
  ASSERT @ <= $6640

; Closes the pop-up: the rectangle put back once it has been saved and the
; window's turn has come.
SECTION "func_01_6640", ROMX[$6640], BANK[$01]
func_01_6640:
  ld a, [popup_timer]
  cp a, POPUP_DRAW
  jr c, .forget
  call func_1c56
  call func_1c20
.forget:
  xor a
  ld [popup_timer], a
  ret
  ASSERT @ == $6652

; HL (0-999) into the three cells at DE, right-aligned without leading
; zeros; DE + 3.
SECTION "func_01_6652", ROMX[$6652], BANK[$01]
func_01_6652:
  call func_1943
  ldh a, [math_scratch + 2]
  ld b, a
  and a
  jr z, .tens
  add a, TILE_DIGIT_0
  ld [de], a
.tens:
  inc de
  ldh a, [math_scratch + 1]
  ld c, a
  or b
  jr z, .units
  ld a, c
  add a, TILE_DIGIT_0
  ld [de], a
.units:
  inc de
  ldh a, [math_scratch]
  add a, TILE_DIGIT_0
  ld [de], a
  inc de
  ret
  ASSERT @ <= $6677

; Attribute 0 for every cell of the window.
SECTION "popup_attr_block", ROMX[$6677], BANK[$01]
popup_attr_block:
  ds 20 * POPUP_ROWS, 0
  ASSERT @ == func_01_66ef

; A row of a frame map \1 cells wide: the left edge \2, each panel's five
; columns \5-\9 (the first four advanced by \4 from one panel to the next)
; and, but after the last panel of a narrow window, a spacer like its fifth;
; the right edge \3.
MACRO popup_frame_row
  db \2
  DEF POPUP_COLUMNS_LEFT = \1 - 2
  DEF POPUP_PANEL_STEP = 0
  REPT 3
    IF POPUP_COLUMNS_LEFT >= 5
      db \5 + POPUP_PANEL_STEP, \6 + POPUP_PANEL_STEP, \7 + POPUP_PANEL_STEP, \8 + POPUP_PANEL_STEP, \9
      DEF POPUP_COLUMNS_LEFT -= 5
      IF POPUP_COLUMNS_LEFT >= 1
        db \9
        DEF POPUP_COLUMNS_LEFT -= 1
      ENDC
    ENDC
    DEF POPUP_PANEL_STEP += \4
  ENDR
  db \3
ENDM

; A frame map \1 cells wide and six high: the top edge, the names, the
; labels of hit points, magic points and level, the bottom edge.
MACRO popup_frame_map
  db \1, POPUP_ROWS
  popup_frame_row \1, TILE_FRAME_TOP_LEFT, TILE_FRAME_TOP_RIGHT, 0, TILE_FRAME_TOP, TILE_FRAME_TOP, \
    TILE_FRAME_TOP, TILE_FRAME_TOP, TILE_FRAME_TOP
  popup_frame_row \1, TILE_FRAME_LEFT, TILE_FRAME_RIGHT, 4, $54, $55, $56, $57, TILE_BLANK  ; the names
  popup_frame_row \1, TILE_FRAME_LEFT, TILE_FRAME_RIGHT, 0, $4C, $4F, TILE_BLANK, TILE_BLANK, TILE_BLANK
  popup_frame_row \1, TILE_FRAME_LEFT, TILE_FRAME_RIGHT, 0, $4D, $4F, TILE_BLANK, TILE_BLANK, TILE_BLANK
  popup_frame_row \1, TILE_FRAME_LEFT, TILE_FRAME_RIGHT, 0, $4E, $4F, TILE_BLANK, TILE_BLANK, TILE_BLANK
  popup_frame_row \1, TILE_FRAME_BOTTOM_LEFT, TILE_FRAME_BOTTOM_RIGHT, 0, TILE_FRAME_BOTTOM, TILE_FRAME_BOTTOM, \
    TILE_FRAME_BOTTOM, TILE_FRAME_BOTTOM, TILE_FRAME_BOTTOM
ENDM

SECTION "popup_frame_7", ROMX[$7B34], BANK[$01]
popup_frame_7:
  popup_frame_map 7
  ASSERT @ == $7B60
popup_frame_13:
  popup_frame_map 13
  ASSERT @ == $7BB0
popup_frame_20:
  popup_frame_map 20
  ASSERT @ == $7C2A
