; Title state 2: the main title screen with its song, and after a pause the
; window in which the player chooses one of the two games.

DEF MAIN_TITLE_WAIT_FRAMES EQU 120
DEF GAME_CHOICE_CELL EQU $9981          ; BG row 12, column 1
DEF SONG_MAIN_TITLE EQU $8E
DEF SONG_GAME_TITLE EQU $79
DEF TITLE_STATE_FIRST_GAME EQU 5
DEF TITLE_STEP_CHOSEN EQU 4

SECTION "func_06_4307", ROMX[$4307], BANK[$06]
func_06_4307:
  ld hl, cgb_flag
  ld a, [hl]
  and a, a
  jr z, .steps
  call func_06_4489
.steps:
  ld a, [title_step]
  rst $00
main_title_step_table:
  dw main_title_show, main_title_fade_in, main_title_wait, main_title_choice, main_title_chosen
  ASSERT @ == $431F

; Step 0: the picture for the hardware, the window tiles, the palettes, the
; song and the fade-in.
SECTION "main_title_show", ROMX[$431F], BANK[$06]
main_title_show:
  call func_06_5527
  call func_06_54dc
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  call func_0c35
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, $94C0
  call func_1095
  ld a, [cgb_flag]
  and a, a
  jr z, .mono
  ld b, BANK(main_title_tiles)
  ld de, main_title_tiles
  ld hl, $8A20
  call func_1095
  ld b, BANK(main_title_sprite_tiles)
  ld de, main_title_sprite_tiles
  ld hl, $8000
  call func_1095
  ld b, BANK(main_title_map)
  ld hl, main_title_map
  ld de, $9800
  call func_1a5d
  ld a, 1
  ldh [REG_VBK], a
  ld b, BANK(main_title_attributes)
  ld hl, main_title_attributes
  ld de, $9800
  call func_1a5d
  xor a, a
  ldh [REG_VBK], a
  ld b, BANK(world_palettes)
  ld de, world_palettes
  ld hl, bg_palettes
  ld c, 64
  call func_0ebe
  ld de, main_title_bg_palettes
  ld hl, bg_palettes + 8
  ld bc, 40
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld de, main_title_obj_palettes
  ld hl, obj_palettes
  ld bc, 32
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  jr .song
.mono:
  ld b, BANK(main_title_mono_tiles)
  ld de, main_title_mono_tiles
  ld hl, $8A00
  call func_1095
  ld b, BANK(main_title_mono_map)
  ld hl, main_title_mono_map
  ld de, $9800
  call func_1a5d
.song:
  ld a, SONG_MAIN_TITLE
  call func_15ce
  ld hl, title_step
  inc [hl]
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $43D3

; Step 1, run during the fade-in too: waits for its end.
SECTION "main_title_fade_in", ROMX[$43D3], BANK[$06]
main_title_fade_in:
  ld a, [fade_state]
  and a, a
  ret nz
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $43DD

; Step 2: up to 120 frames (the count is not cleared here) or a press; then
; the message of the two games and the window.
SECTION "main_title_wait", ROMX[$43DD], BANK[$06]
main_title_wait:
  ld a, [joy_pressed]
  and a, a
  jr nz, .open
  ld hl, title_count
  inc [hl]
  ld a, [hl]
  cp a, MAIN_TITLE_WAIT_FRAMES
  ret c
.open:
  ld hl, $9000
  ld de, $0F02
  call func_0931
  ld a, 8
  ld [msg_group], a
  ld a, 2
  ld [msg_index], a
  far_call func_0e_400f
  ld b, BANK(game_choice_window)
  ld hl, game_choice_window
  ld de, GAME_CHOICE_CELL
  call func_1a5d
  xor a, a
  ld [menu_cursor], a
  ld [title_count], a
  ld a, 3
  ld [title_step], a
  ret
  ASSERT @ <= $441E

; Step 3: Up or Down toggles the entry, then A confirms it; the marks blink.
SECTION "main_title_choice", ROMX[$441E], BANK[$06]
main_title_choice:
  ld a, [joy_pressed]
  and a, (1 << JOY_BIT_DOWN) | (1 << JOY_BIT_UP)
  jr z, .confirm
  ld a, [menu_cursor]
  xor a, 1
  ld [menu_cursor], a
  xor a, a
  ld [title_blink_counter], a
.confirm:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .draw
  ld hl, menu_cursor
  set 7, [hl]
  xor a, a
  ld [title_blink_counter], a
  ld a, SFX_CONFIRM
  call func_1630
  ld a, TITLE_STEP_CHOSEN
  ld [title_step], a
.draw:
  ld hl, menu_cursor
  ld de, game_choice_cursor_table
  ld b, 2
  jp func_06_5573
  ASSERT @ <= $4459

SECTION "game_choice_cursor_table", ROMX[$4459], BANK[$06]
game_choice_cursor_table:
  dw $99A2, $99E2, $FFFF
  ASSERT @ == $445F

; Step 4: the chosen game, silence, and the fade-out to its title screen.
SECTION "main_title_chosen", ROMX[$445F], BANK[$06]
main_title_chosen:
  ld a, [menu_cursor]
  and a, $7F
  ld [game_select], a
  ld a, SONG_SILENCE
  call func_15ce
  ld a, [game_select]
  and a, a
  ld a, TITLE_STATE_FIRST_GAME
  jr z, .state
  inc a
.state:
  ld [title_state], a
  xor a, a
  ld [title_step], a
  ld a, FADE_OUT_CODE
  jp func_118b
  ASSERT @ <= $4489

; func_06_4489: the centre of the main title's emblem, a sprite on colour
; hardware.
SECTION "func_06_4489", ROMX[$4489], BANK[$06]
func_06_4489:
  ld a, $50
  ldh [sprite_params], a
  xor a, a
  ldh [sprite_params + 1], a
  ld a, $48
  ldh [sprite_params + 2], a
  xor a, a
  ldh [sprite_params + 3], a
  ld a, $17
  ldh [sprite_params + 4], a
  xor a, a
  ldh [sprite_params + 5], a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  far_call func_37_4001
  ret
  ASSERT @ <= $44AF

; The window of the game choice: 18 x 5 tiles, the message's lines in tiles
; $00-$0E and $0F-$1D.
SECTION "game_choice_window", ROMX[$44AF], BANK[$06]
game_choice_window:
  db 18, 5
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $00, $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $0F, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $1A, $1B, $1C, $1D, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $450B
