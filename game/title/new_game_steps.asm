; The steps of title state 3 after the name entry: the speed of a new game,
; the new game's start, play of a loaded record with the second game's
; rename, and title state 4, the hand-over to the field.

DEF HAND_OVER_TITLE_STATE EQU 4
DEF RENAME_STEP EQU 17
DEF START_MENU_STEP EQU 4

; func_06_48ea: title state 4: silence, the field mode as the next top-level
; state, a fade out.
SECTION "func_06_48ea", ROMX[$48EA], BANK[$06]
func_06_48ea:
  ld a, SONG_SILENCE
  call func_15ce
  ld hl, game_state
  ld a, GAME_STATE_FIELD
  ld [hli], a
  xor a
  ld [hli], a
  ld [hli], a
  ld [hli], a
  inc [hl]
  ld a, FADE_OUT_CODE
  jp func_118b
  ASSERT @ <= $4903

; func_06_4d29: step 12, the speed of a new game: chosen, step 13; B, a fresh
; name entry (step 8).
SECTION "func_06_4d29", ROMX[$4D29], BANK[$06]
func_06_4d29:
  call func_06_55bd
  cp 1
  jr z, .chosen
  inc a
  ret nz
  ld hl, title_step
  ld a, [hl]
  sub 4
  ld [hl], a
  ret
.chosen:
  ld hl, title_step
  inc [hl]
  ret

; func_06_4d42: step 13, the new game: the party, the starting map and cell,
; the record saved at once, then the opening scene (first game) or the
; hand-over (second game).
SECTION "func_06_4d42", ROMX[$4D42], BANK[$06]
func_06_4d42:
  xor a
  ld [field_flags], a
  far_call func_01_4503
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld a, 1
  ld [map_group], a
  ld [map_number], a
  ld bc, $2C2C
  jr .start_cell
.second_game:
  call func_06_545f
  ld a, $31
  ld [map_group], a
  xor a
  ld [map_number], a
  ld bc, $636E
.start_cell:
  ld hl, entry_x
  ld a, b
  call cell_centre
  ld hl, entry_y
  ld a, c
  call cell_centre
  xor a
  ld [field_flags], a
  call func_1ff4
  jp title_next_state

; The pixel word of the centre of cell A to [HL]: A x 16 + 8.
cell_centre:
  ld d, a
  swap a
  and $F0
  or 8
  ld [hli], a
  ld a, d
  swap a
  and $0F
  ld [hl], a
  ret

; The first game goes on to the opening scene with a fade out, the second to
; the hand-over.
title_next_state:
  ld a, [game_select]
  and a
  jr nz, title_hand_over
title_opening_scene:
  ld a, TITLE_STATE_PROLOGUE
  ld [title_state], a
  xor a
  ld [title_step], a
  ld a, FADE_OUT_CODE
  jp func_118b
title_hand_over:
  ld a, HAND_OVER_TITLE_STATE
  ld [title_state], a
  ret
  ASSERT @ <= $4DBC

; func_06_4e14: step 16, play the loaded record. In the second game Start
; with Left (member 1) or Right (member 2) renames that member instead.
SECTION "func_06_4e14", ROMX[$4E14], BANK[$06]
func_06_4e14:
  ld a, [game_select]
  and a
  jr z, .play
  ld a, [joy_held]
  bit 3, a
  jr z, .play
  ld b, 1
  bit 5, a
  jr nz, .rename
  inc b
  bit 4, a
  jr z, .play
.rename:
  ld a, b
  ld [battle_actor], a
  call func_1ae8
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld a, RENAME_STEP
  ld [title_step], a
  jp func_06_4c35
.play:
  ld hl, field_flags
  set 7, [hl]
  ld a, 1
  ld [restore_light_skip], a
  ld a, [game_select]
  and a
  jp nz, title_hand_over
  ld bc, 0
  call func_1cda
  jp nz, title_hand_over
  jp title_opening_scene
  ASSERT @ <= $4E71

; func_06_4e71: step 19, back to the used-slot list (step 15).
SECTION "func_06_4e71", ROMX[$4E71], BANK[$06]
func_06_4e71:
  call func_06_4f1c
  xor a
  ld [menu_cursor], a
  ld [title_vars + 7], a
  ld hl, title_step
  dec [hl]
  dec [hl]
  dec [hl]
  dec [hl]
  ret

; func_06_4e83: step 20, the renamed record saved; the start menu again.
SECTION "func_06_4e83", ROMX[$4E83], BANK[$06]
func_06_4e83:
  call func_1ff4
  ld a, START_MENU_STEP
  ld [title_step], a
  ret
  ASSERT @ == $4E8C

; func_06_545f: the second game's companions: the sum of the hero's name
; picks pair (sum / 8) AND 7 of the names in group 3 of the first bank-$0E
; table, message k + 1 for member 1 and k + 9 for member 2.
SECTION "func_06_545f", ROMX[$545F], BANK[$06]
func_06_545f:
  call func_06_54af
  rrca
  rrca
  rrca
  and 7
  inc a
  ld [msg_index], a
  ld hl, party_records + 42
  call .copy_name
  call func_06_54af
  rrca
  rrca
  rrca
  and 7
  add 9
  ld [msg_index], a
  ld hl, party_records + 84
.copy_name:
  ld a, 3
  ld [msg_group], a
  ld a, l
  ld [text_out_ptr], a
  ld a, h
  ld [text_out_ptr + 1], a
  far_call func_0e_4008
  ret

; func_06_54af: A = the sum of record 0's name bytes before $F0 (at most 8).
SECTION "func_06_54af", ROMX[$54AF], BANK[$06]
func_06_54af:
  ld hl, party_records
  ld bc, 8 << 8
.code:
  ld a, [hli]
  cp $F0
  jr z, .done
  add c
  ld c, a
  dec b
  jr nz, .code
.done:
  ld a, c
  ret
  ASSERT @ <= $54C4
