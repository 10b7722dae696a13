; Title state 7, the first game's opening scene: four pictures of bank $39
; with animated figures under song $97, then the hand-over to the field. The
; title hook runs this state during fade-ins too, so every step tests
; fade_state itself. title_vars + 4/+5: the palette flash of the second
; picture (step, frames to wait); + 6/+7: the scene timer (frames, periods),
; also + 6 alone: the pause after a fade-out.

DEF PROLOGUE_FILL_TILE EQU $81
DEF PROLOGUE_BLANK_TILE EQU $80
DEF PROLOGUE_SONG EQU $97
DEF FADE_TOWARDS_BLACK EQU 7
DEF PAUSE_FRAMES EQU 4
DEF FLASH_STEPS EQU 4
DEF FLASH_PALETTE EQU bg_palettes + 4 * 8

; prologue_unpack ADDR, DEST: unpacks the LZ block 39:ADDR to DEST.
MACRO prologue_unpack
  ld b, BANK(\1)
  ld de, \1
  ld hl, \2
  call func_1095
ENDM

; prologue_map ADDR: draws the tile-map block 39:ADDR at $9800.
MACRO prologue_map
  ld b, BANK(\1)
  ld hl, \1
  ld de, $9800
  call func_1a5d
ENDM

; prologue_copy SOURCE, DEST, COUNT: COUNT bytes from SOURCE to DEST.
MACRO prologue_copy
  ld de, \1
  ld hl, \2
  ld bc, \3
  call func_18c7
ENDM

; Returns while a fade runs.
MACRO return_while_fading
  ld a, [fade_state]
  and a, a
  ret nz
ENDM

; Returns while a fade runs, then until the pause after it has ended.
MACRO return_while_pausing
  return_while_fading
  ld hl, title_vars + 6
  dec [hl]
  ret nz
ENDM

; func_06_4fa8: title state 7; jumps to the step of title_step.
SECTION "func_06_4fa8", ROMX[$4FA8], BANK[$06]
func_06_4fa8:
  ld a, [title_step]
  jump_table func_06_4fc2, func_06_5035, func_06_505f, func_06_5086, func_06_514b, func_06_5250, \
    func_06_52c7, func_06_52e5, func_06_53a3, func_06_53d9, func_06_53f7
  ASSERT @ == $4FC2

; func_06_4fc2: step 0, the first picture, built while the screen is faded
; out; its colours come in with the fade-in of step 1.
SECTION "func_06_4fc2", ROMX[$4FC2], BANK[$06]
func_06_4fc2:
  return_while_fading
  ld a, PROLOGUE_FILL_TILE
  call func_06_5529
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y], a
  ldh [scroll_y + 1], a
  prologue_unpack prologue_picture_1_tiles, $8800
  prologue_unpack prologue_picture_1_sprites, $8000
  prologue_map prologue_picture_1_map
  ld a, [cgb_flag]
  and a, a
  jr z, .song
  ld a, 1
  ldh [REG_VBK], a
  prologue_map prologue_picture_1_attrs
  xor a, a
  ldh [REG_VBK], a
  prologue_copy prologue_palettes_1_bg, bg_palettes, 8 * 8
  prologue_copy prologue_palettes_1_obj, obj_palettes + 8, 2 * 8
.song:
  ld a, PROLOGUE_SONG
  call func_15ce
  ld a, 1
  ld [title_step], a
  ret
  ASSERT @ <= $5035

; func_06_5035: step 1, the figure of the first picture and its fade-in from
; white.
SECTION "func_06_5035", ROMX[$5035], BANK[$06]
func_06_5035:
  call func_06_54dc
  ld a, 2
  ld [title_step], a
  xor a, a
  ld [title_vars + 6], a
  ldh [sprite_params + 7], a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 1], a
  ldh [sprite_params + 3], a
  ld a, 5
  ld [title_vars + 7], a
  ld a, $48
  ldh [sprite_params], a
  ld a, $40
  ldh [sprite_params + 2], a
  call func_06_5435
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $505F

; func_06_505f: step 2, the first picture for 5 seconds after its fade-in,
; then a fade-out to black.
SECTION "func_06_505f", ROMX[$505F], BANK[$06]
func_06_505f:
  call func_06_5418
  and a, a
  call z, func_06_5435
  return_while_fading
  call func_06_5401
  and a, a
  ret z
  ld hl, fade_mode
  set FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, PAUSE_FRAMES
  ld [title_vars + 6], a
  ld a, 3
  ld [title_step], a
  ret
  ASSERT @ <= $5086

; func_06_5086: step 3, the second picture on the 4th frame after the
; fade-out, its figures and its fade-in from black.
SECTION "func_06_5086", ROMX[$5086], BANK[$06]
func_06_5086:
  return_while_pausing
  ld a, PROLOGUE_FILL_TILE
  call func_06_5529
  call func_06_54dc
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y], a
  ldh [scroll_y + 1], a
  prologue_unpack prologue_picture_2_tiles, $8800
  prologue_unpack prologue_picture_2_sprites, $8000
  prologue_map prologue_picture_2_map
  ld a, [cgb_flag]
  and a, a
  jr z, .figures
  ld a, 1
  ldh [REG_VBK], a
  prologue_map prologue_picture_2_attrs
  xor a, a
  ldh [REG_VBK], a
  prologue_copy prologue_palettes_2_bg, bg_palettes, 7 * 8
  prologue_copy prologue_palettes_2_bg + 8, FLASH_PALETTE, 8
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  prologue_copy prologue_palettes_2_obj, obj_palettes, 7 * 8
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
.figures:
  ld a, 4
  ld [title_step], a
  xor a, a
  ld [title_vars + 4], a
  ld [title_vars + 5], a
  ld [title_vars + 6], a
  ldh [sprite_params + 1], a
  ldh [sprite_params + 3], a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  ld a, 5
  ld [title_vars + 7], a
  call func_06_5443
  xor a, a
  ld hl, mode_work
  ld bc, 6
  call func_0d09
  call func_06_51f3
  call func_06_5222
  ld hl, fade_mode
  set FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $514B

; func_06_514b: step 4, the second picture: figure A in every frame; after
; the fade-in the animated figure, figure B, the scene timer and on colour
; hardware the flash of BG palette 4.
SECTION "func_06_514b", ROMX[$514B], BANK[$06]
func_06_514b:
  ld hl, prologue_figure_a
  call func_06_51dc
  and a, a
  call z, func_06_51f3
  return_while_fading
  xor a, a
  ldh [sprite_params], a
  ldh [sprite_params + 2], a
  call func_06_5418
  and a, a
  call z, func_06_5443
  ld hl, prologue_figure_b
  call func_06_51dc
  and a, a
  call z, func_06_5222
  call func_06_5401
  and a, a
  jr z, .flash
  ld hl, fade_mode
  set FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, PAUSE_FRAMES
  ld [title_vars + 6], a
  ld a, 5
  ld [title_step], a
  ret
.flash:
  ld a, [cgb_flag]
  and a, a
  ret z
  ld hl, title_vars + 5
  ld a, [hl]
  and a, a
  jr z, .next
  dec [hl]
  ret
.next:
  ld a, [title_vars + 4]
  cp a, FLASH_STEPS
  ret z
  ld c, a
  cp a, FLASH_STEPS - 1
  jr z, .colours
  ld e, a
  ld d, 0
  ld hl, prologue_flash_delays
  add hl, de
  ld a, [hl]
  ld [title_vars + 5], a
.colours:
  ; the second picture's palette k + 1
  ld a, c
  add a, a
  add a, a
  add a, a
  ld e, a
  ld d, 0
  ld hl, prologue_palettes_2_bg + 8
  add hl, de
  ld d, h
  ld e, l
  ld hl, FLASH_PALETTE
  ld bc, 8
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld hl, title_vars + 4
  inc [hl]
  ret
  ASSERT @ <= $51D9

; Frames to wait after flash steps 0, 1 and 2.
SECTION "prologue_flash_delays", ROMX[$51D9], BANK[$06]
prologue_flash_delays:
  db 20, 5, 5
  ASSERT @ == $51DC

; func_06_5250: step 5, the third picture on the 4th frame after the
; fade-out, and its fade-in from black.
SECTION "func_06_5250", ROMX[$5250], BANK[$06]
func_06_5250:
  return_while_pausing
  ld a, PROLOGUE_FILL_TILE
  call func_06_5529
  call func_06_54dc
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y], a
  ldh [scroll_y + 1], a
  prologue_unpack prologue_picture_3_tiles, $8800
  prologue_map prologue_picture_3_map
  ld a, [cgb_flag]
  and a, a
  jr z, .timer
  ld a, 1
  ldh [REG_VBK], a
  prologue_map prologue_picture_3_attrs
  xor a, a
  ldh [REG_VBK], a
  prologue_copy prologue_palettes_3_bg, bg_palettes, 8 * 8
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
.timer:
  ld a, 6
  ld [title_step], a
  xor a, a
  ld [title_vars + 6], a
  ld a, 5
  ld [title_vars + 7], a
  ld hl, fade_mode
  set FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $52C7

; func_06_52c7: step 6, the third picture for 5 seconds after its fade-in,
; then a fade-out to black.
SECTION "func_06_52c7", ROMX[$52C7], BANK[$06]
func_06_52c7:
  return_while_fading
  call func_06_5401
  and a, a
  ret z
  ld hl, fade_mode
  set FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, PAUSE_FRAMES
  ld [title_vars + 6], a
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $52E5

; func_06_52e5: step 7, the fourth picture (24 rows, shown from row 6) on the
; 4th frame after the fade-out, its figure and its fade-in from black.
SECTION "func_06_52e5", ROMX[$52E5], BANK[$06]
func_06_52e5:
  return_while_pausing
  ld a, PROLOGUE_FILL_TILE
  call func_06_5529
  ld hl, $9C00
  call func_06_552e
  call func_06_54dc
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y + 1], a
  ld a, $30
  ldh [scroll_y], a
  prologue_unpack prologue_picture_4_tiles_high, $8800
  prologue_unpack prologue_picture_4_tiles_low, $9000
  prologue_unpack prologue_picture_4_sprites, $8000
  prologue_map prologue_picture_4_map
  ld a, [cgb_flag]
  and a, a
  jr z, .figure
  ld a, 1
  ldh [REG_VBK], a
  prologue_map prologue_picture_4_attrs
  xor a, a
  ldh [REG_VBK], a
  prologue_copy prologue_palettes_4_bg, bg_palettes, 8 * 8
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  prologue_copy prologue_palettes_4_obj, obj_palettes + 8, 8
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
.figure:
  ld a, 8
  ld [title_step], a
  xor a, a
  ld [title_vars + 6], a
  ldh [sprite_params + 7], a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 1], a
  ldh [sprite_params + 3], a
  ld a, 7
  ld [title_vars + 7], a
  ld a, $70
  ldh [sprite_params], a
  ld a, $38
  ldh [sprite_params + 2], a
  call func_06_5451
  ld hl, fade_mode
  set FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $53A3

; func_06_53a3: step 8, the fourth picture: its figure in every frame; after
; the fade-in the pan up to row 0, one line every second frame, and the scene
; timer of 7 seconds, then a fade-out to white.
SECTION "func_06_53a3", ROMX[$53A3], BANK[$06]
func_06_53a3:
  call func_06_5418
  and a, a
  call z, func_06_5451
  return_while_fading
  ld a, [frame_counter]
  rra
  jr c, .timer
  ldh a, [scroll_y]
  and a, a
  jr z, .timer
  dec a
  ldh [scroll_y], a
.timer:
  call func_06_5401
  and a, a
  ret z
  ld hl, fade_mode
  res FADE_TOWARDS_BLACK, [hl]
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, PAUSE_FRAMES
  ld [title_vars + 6], a
  ld a, 9
  ld [title_step], a
  ret
  ASSERT @ <= $53D9

; func_06_53d9: step 9, on the 4th frame after the fade-out: a blank screen
; and the end of the music.
SECTION "func_06_53d9", ROMX[$53D9], BANK[$06]
func_06_53d9:
  return_while_pausing
  ld a, PROLOGUE_BLANK_TILE
  call func_06_5529
  xor a, a
  ldh [scroll_y], a
  ld a, SONG_SILENCE
  call func_15ce
  ld a, 10
  ld [title_step], a
  ret
  ASSERT @ <= $53F7

; func_06_53f7: step 10, the hand-over to title state 4.
SECTION "func_06_53f7", ROMX[$53F7], BANK[$06]
func_06_53f7:
  xor a, a
  ld [raster_effect_on], a
  ld a, 4
  ld [title_state], a
  ret
  ASSERT @ <= $5401
