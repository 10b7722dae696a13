; Sound test of the save-record menu: a song row over 64 song numbers and an
; effect row over 96 effect numbers; START plays the one under the cursor.

DEF SOUND_TEST_SONG_COUNT EQU $40
DEF SOUND_TEST_EFFECT_COUNT EQU $60
DEF SOUND_TEST_CELL EQU $98CA

; func_0f_4468: set-up: the digits, label 0/6, both positions 0.
SECTION "func_0f_4468", ROMX[$4468], BANK[$0F]
func_0f_4468:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, 6
  ld [msg_index], a
  ld hl, $9120
  ld de, $1006
  call func_0f_472f
  xor a, a
  ld [sound_test_song], a
  ld [sound_test_effect], a
  ld hl, $9884
  ld bc, $1006
  ld a, $12
  jp func_0f_474a
  ASSERT @ <= $4497

; func_0f_51ef: frame of the sound test.
SECTION "func_0f_51ef", ROMX[$51EF], BANK[$0F]
func_0f_51ef:
  ld a, [joy_pressed]
  bit JOY_BIT_START, a
  jr z, .row
  ld a, [menu_cursor]
  and a, a
  jr nz, .effect
  ld a, [sound_test_song]
  ld e, a
  ld d, 0
  ld hl, sound_test_songs
  add hl, de
  ld a, [hl]
  jp func_15ce
.effect:
  call func_2503
  ld a, [sound_test_effect]
  ld e, a
  ld d, 0
  ld hl, sound_test_effects
  add hl, de
  ld a, [hl]
  jp func_1630
.row:
  ld a, [joy_repeat]
  ld b, a
  ld a, [menu_cursor]
  bit JOY_BIT_UP, b
  jr z, .down
  dec a
  jr .row_moved
.down:
  bit JOY_BIT_DOWN, b
  jr z, .value
  inc a
.row_moved:
  and a, 1
  ld [menu_cursor], a
  ld a, SFX_CONFIRM
  call func_1630
.value:
  call dev_cursor_field
  bit JOY_BIT_RIGHT, b
  jr z, .left
  inc [hl]
  jr .moved
.left:
  bit JOY_BIT_LEFT, b
  jr z, .clear
  dec [hl]
  jr .moved
.clear:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .leave
  ld [hl], 0
.moved:
  ld a, SFX_CONFIRM
  call func_1630
  ld a, [menu_cursor]
  and a, a
  jr nz, .not_songs
  ld b, SOUND_TEST_SONG_COUNT
  call func_0f_52e4
.not_songs:
  cp a, 1
  jr nz, .leave
  ld b, SOUND_TEST_EFFECT_COUNT
  call func_0f_52e4
.leave:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, dev_back_to_list
  ld hl, SOUND_TEST_CELL
  ld b, 0
  ld a, [sound_test_song]
  call dev_draw_field
  inc hl
  ld de, sound_test_songs
  ld a, [sound_test_song]
  call .number
  ld hl, SOUND_TEST_CELL + $20
  ld b, 1
  ld a, [sound_test_effect]
  call dev_draw_field
  inc hl
  ld de, sound_test_effects
  ld a, [sound_test_effect]
; The byte at DE + A as two digits at HL.
.number:
  add a, e
  ld e, a
  jr nc, .same_page
  inc d
.same_page:
  ld a, [de]
  jp func_0f_5894
  ASSERT @ <= $52E4

; func_0f_52e4: wraps position work_buffer[menu_cursor] of a list of B
; entries: B becomes 0, $FF becomes B - 1. A and the flags kept.
SECTION "func_0f_52e4", ROMX[$52E4], BANK[$0F]
func_0f_52e4:
  push af
  push hl
  ld hl, work_buffer
  ld a, [menu_cursor]
  add a, l
  ld l, a
  ld a, [hl]
  cp a, b
  jr nz, .below
  xor a, a
.below:
  cp a, $FF
  jr nz, .store
  dec b
  ld a, b
.store:
  ld [hl], a
  pop hl
  pop af
  ret
  ASSERT @ <= $52FF

; Song numbers of the song row.
SECTION "sound_test_songs", ROMX[$52FF], BANK[$0F]
sound_test_songs:
  db $02, $06, $09, $0B, $0D, $0F, $11, $14, $16, $19, $1B, $1D, $20, $23, $27, $2A
  db $79, $7C, $7F, $82, $85, $88, $8B, $8E, $91, $94, $97, $9A, $9E, $A1, $A4, $A8
  db $AB, $AE, $B1, $B6, $B8, $BA, $BC, $C1, $C6, $C9, $CF, $D1, $D4, $E5, $E8, $EB
  db $EE, $F1
  REPT 14
    db $02
  ENDR
  ASSERT @ == $533F

; Effect numbers of the effect row.
SECTION "sound_test_effects", ROMX[$533F], BANK[$0F]
sound_test_effects:
  db $00, $2D, $2E, $2F, $30, $31, $32, $33, $35, $36, $37, $38, $39, $3B, $3C, $3D
  db $40, $41, $42, $43, $44, $45, $47, $48, $49, $4A, $4B, $4C, $4D, $4E, $4F, $50
  db $54, $57, $58, $5A, $60, $62, $66, $68, $69, $6A, $6B, $6C, $6D, $6E, $6F, $70
  db $71, $72, $73, $74, $78, $D7, $D8, $D9, $DA, $DC, $DD, $DE, $E0, $E2, $E3, $E4
  REPT 32
    db $00
  ENDR
  ASSERT @ == $539F
