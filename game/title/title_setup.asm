; The title mode (top-level state 0): the set-up with the opening notice
; screen, the frame hook with its table of eight title states, and title
; state 0, which times the notice screen.

DEF TITLE_LCDC EQU $03          ; BG and sprites on, tile data $8800, map $9800
DEF TITLE_INTERRUPTS EQU $03    ; VBlank and STAT
DEF TITLE_STATE_LOGO EQU 1
DEF TITLE_STATE_PROLOGUE EQU 7
DEF title_wait_counter EQU title_vars + 2
DEF title_delay_counter EQU title_vars + 3
DEF title_skip_flag EQU title_vars + 4
DEF title_count EQU title_vars + 6        ; 16 bits; the low byte alone is the main title's wait
DEF title_blink_counter EQU title_vars + 7
DEF title_card_index EQU title_vars + 7
DEF TITLE_DELAY_FRAMES EQU 60
DEF NOTICE_WAIT_FRAMES EQU 180

; func_06_4001: set-up of the title mode, with the LCD off and interrupts
; disabled: the SGB scene, the cleared map and title RAM, the notice screen,
; its fade-in, and the LCD on with VBlank and STAT.
SECTION "func_06_4001", ROMX[$4001], BANK[$06]
func_06_4001:
  xor a, a
  ld [sgb_attr_file], a
  inc a
  ld [palette_scene], a
  far_call func_0f_5ecc
  ld hl, $9800
  ld bc, $0400
  ld a, TILE_BLANK
  call func_0d09
  ld hl, field_started
  ld bc, 4
  xor a, a
  call func_0d09
  call func_06_54c4
  ld hl, mode_work
  ld bc, 40
  xor a, a
  call func_0d09
  ld hl, menu_cursor
  ld bc, 8
  xor a, a
  call func_0d09
  ld hl, title_vars
  ld bc, 8
  xor a, a
  call func_0d09
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y], a
  ldh [scroll_y + 1], a
  ld b, BANK(notice_tiles)
  ld de, notice_tiles
  ld hl, $9000
  call func_1095
  ld b, BANK(letter_tiles)
  ld de, letter_tiles
  ld hl, $8800
  call func_1095
  ld b, BANK(notice_map)
  ld hl, notice_map
  ld de, $9800
  call func_1a5d
  ld a, [cgb_flag]
  and a, a
  jr z, .shown
  ld de, notice_palette
  ld hl, bg_palettes
  ld bc, 8
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld a, 1
  ldh [REG_VBK], a
  ld b, BANK(notice_attributes)
  ld hl, notice_attributes
  ld de, $9800
  call func_1a5d
  xor a, a
  ldh [REG_VBK], a
.shown:
  ld a, FADE_IN_CODE
  call func_118b
  ld a, TITLE_LCDC
  ld [lcdc_shadow], a
  xor a, a
  ld [raster_effect_on], a
  call func_0cc0
  ld a, TITLE_INTERRUPTS
  jp func_0be8
  ASSERT @ <= $40B9

; func_06_40b9: the frame hook. While a fade-in runs only title state 7 and
; step 1 of title state 2 go on; then the title state's handler.
SECTION "func_06_40b9", ROMX[$40B9], BANK[$06]
func_06_40b9:
  ld a, [title_state]
  cp a, TITLE_STATE_PROLOGUE
  jr z, .dispatch
  cp a, 2
  jr nz, .fading
  ld a, [title_step]
  cp a, 1
  jr z, .dispatch
.fading:
  ld a, [fade_state]
  and a, a
  ret nz
.dispatch:
  ld a, [title_state]
  rst $00
title_state_table:
  dw title_notice_frame, func_06_4113, func_06_4307, func_06_4903
  dw func_06_48ea, func_06_450b, func_06_46d1, func_06_4fa8
  ASSERT @ == $40E4

; Title state 0: 60 frames in which buttons are ignored, then up to 180 more
; or a newly pressed button; then the fade-out to title state 1.
SECTION "title_notice_frame", ROMX[$40E4], BANK[$06]
title_notice_frame:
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
  cp a, NOTICE_WAIT_FRAMES
  ret c
.done:
  xor a, a
  ld [title_wait_counter], a
  ld a, FADE_OUT_CODE
  call func_118b
  xor a, a
  ld [title_step], a
  ld a, TITLE_STATE_LOGO
  ld [title_state], a
  ret
  ASSERT @ <= $4113
