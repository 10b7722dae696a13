; Title state 1: the logo screen, up to three staff-credit cards and the
; closing notice screen, each faded in and out, then the main title.

DEF TITLE_CARD_BLANK_TILE EQU $B4
DEF TITLE_CARD_CELL EQU $9900           ; BG row 8, column 0
DEF TITLE_CARDS EQU 3
DEF TITLE_CARD_SHIFTED_SCX EQU $FC
DEF LOGO_WAIT_FRAMES EQU 180
DEF CARD_WAIT_FRAMES EQU 120
DEF CLOSING_WAIT_FRAMES EQU 120
DEF LOGO_STEP_CARD_BLANK EQU 3
DEF LOGO_STEP_CARD EQU 4
DEF LOGO_STEP_CLOSING EQU 6

SECTION "func_06_4113", ROMX[$4113], BANK[$06]
func_06_4113:
  ld a, [title_step]
  rst $00
title_logo_step_table:
  dw title_logo_tiles, title_logo_show, title_logo_wait, title_card_blank
  dw title_card_show, title_card_wait, title_closing_show, title_closing_wait
  ASSERT @ == $4127

; Step 0: the logo's tiles.
SECTION "title_logo_tiles", ROMX[$4127], BANK[$06]
title_logo_tiles:
  ld b, BANK(logo_tiles)
  ld de, logo_tiles
  ld hl, $9000
  call func_1095
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $4137

; Step 1: the logo's map and its fade-in.
SECTION "title_logo_show", ROMX[$4137], BANK[$06]
title_logo_show:
  ld b, BANK(logo_map)
  ld hl, logo_map
  ld de, $9800
  call func_1a5d
  call func_06_54dc
  xor a, a
  ld [title_delay_counter], a
  ld a, FADE_IN_CODE
  call func_118b
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $4153

; Step 2: 60 frames without buttons; a press then skips the cards, else the
; cards follow after 180 frames.
SECTION "title_logo_wait", ROMX[$4153], BANK[$06]
title_logo_wait:
  ld hl, title_delay_counter
  inc [hl]
  ld a, [hl]
  cp a, TITLE_DELAY_FRAMES
  ret c
  ld a, [joy_pressed]
  and a, a
  jr z, .wait
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, LOGO_STEP_CLOSING
  ld [title_step], a
  ret
.wait:
  ld hl, title_wait_counter
  inc [hl]
  ld a, [hl]
  cp a, LOGO_WAIT_FRAMES
  ret c
  ld a, FADE_OUT_CODE
  call func_118b
  xor a, a
  ld [title_card_index], a
  ld a, LOGO_STEP_CARD_BLANK
  ld [title_step], a
  ret
  ASSERT @ <= $4186

; Step 3: the blank screen of the cards and their palette.
SECTION "title_card_blank", ROMX[$4186], BANK[$06]
title_card_blank:
  ld a, TITLE_CARD_BLANK_TILE
  call func_06_5529
  ld a, [cgb_flag]
  and a, a
  jr z, .next
  ld de, card_palette
  ld hl, bg_palettes
  ld bc, 8
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
.next:
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $41A9

; Step 4: the card of title_card_index and its fade-in; from the third card
; on the background shows 4 pixels further right.
SECTION "title_card_show", ROMX[$41A9], BANK[$06]
title_card_show:
  ld a, [title_card_index]
  ld hl, title_card_table
  call func_0eb4
  ld b, BANK(title_card_table)
  ld de, TITLE_CARD_CELL
  call func_1a5d
  ld a, [title_card_index]
  cp a, TITLE_CARDS - 1
  jr nz, .shown
  ld a, TITLE_CARD_SHIFTED_SCX
  ldh [scroll_x], a
  call func_0c35
.shown:
  xor a, a
  ld [title_wait_counter], a
  call func_06_54dc
  ld a, FADE_IN_CODE
  call func_118b
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $41DE

SECTION "title_card_table", ROMX[$41DE], BANK[$06]
title_card_table:
  dw title_card_1, title_card_2, title_card_3
  ASSERT @ == $41E4

; The three cards: 20 x 2 tiles of the letter set ($B4 blank).
SECTION "title_card_1", ROMX[$41E4], BANK[$06]
title_card_1:
  INCBIN "title/card_1.bin"
  ASSERT @ == $420E
SECTION "title_card_2", ROMX[$420E], BANK[$06]
title_card_2:
  INCBIN "title/card_2.bin"
  ASSERT @ == $4238
SECTION "title_card_3", ROMX[$4238], BANK[$06]
title_card_3:
  INCBIN "title/card_3.bin"
  ASSERT @ == $4262

; Step 5: a card stays 120 frames; a press ends all cards.
SECTION "title_card_wait", ROMX[$4262], BANK[$06]
title_card_wait:
  ld a, [joy_pressed]
  and a, a
  jr nz, .all
  ld hl, title_wait_counter
  inc [hl]
  ld a, [hl]
  cp a, CARD_WAIT_FRAMES
  ret c
  ld hl, title_card_index
  inc [hl]
  ld a, [hl]
  cp a, TITLE_CARDS
  jr z, .all
  ld a, LOGO_STEP_CARD
  ld [title_step], a
  jr .fade
.all:
  ld a, LOGO_STEP_CLOSING
  ld [title_step], a
.fade:
  ld a, FADE_OUT_CODE
  jp func_118b
  ASSERT @ <= $428F

; Step 6: the closing notice screen and its fade-in.
SECTION "title_closing_show", ROMX[$428F], BANK[$06]
title_closing_show:
  ld b, BANK(closing_tiles)
  ld de, closing_tiles
  ld hl, $9000
  call func_1095
  ld b, BANK(closing_map)
  ld hl, closing_map
  ld de, $9800
  call func_1a5d
  ld a, [cgb_flag]
  and a, a
  jr z, .shown
  ld a, 1
  ldh [REG_VBK], a
  ld b, BANK(closing_attributes)
  ld hl, closing_attributes
  ld de, $9800
  call func_1a5d
  xor a, a
  ldh [REG_VBK], a
  ld b, BANK(ending_text_palettes)
  ld de, ending_text_palettes
  ld hl, bg_palettes
  ld c, 16
  call func_0ebe
.shown:
  call func_06_54dc
  ld a, FADE_IN_CODE
  call func_118b
  xor a, a
  ld [title_wait_counter], a
  ld [title_delay_counter], a
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $42DF

; Step 7: 60 frames without buttons, then up to 120 more or a press; then the
; fade-out to the main title.
SECTION "title_closing_wait", ROMX[$42DF], BANK[$06]
title_closing_wait:
  ld hl, title_delay_counter
  inc [hl]
  ld a, [hl]
  cp a, TITLE_DELAY_FRAMES
  ret c
  ld a, [joy_pressed]
  and a, a
  jr nz, .done
  ld hl, title_wait_counter
  inc [hl]
  ld a, [hl]
  cp a, CLOSING_WAIT_FRAMES
  ret c
.done:
  ld a, FADE_OUT_CODE
  call func_118b
  xor a, a
  ld [title_step], a
  ld a, 2
  ld [title_state], a
  ret
  ASSERT @ <= $4307
