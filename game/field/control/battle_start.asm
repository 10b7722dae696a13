; The battle-start transition of the field (bank $04): the encounter song, the
; view snapped to whole tiles, one of three wipes that cover the screen with
; TILE_SOLID_INK, and the hand-over to the battle mode once the song has ended.

DEF BATTLE_SONG_FIRST EQU $0D
DEF BATTLE_SONG_SECOND EQU $0F
DEF WIPE_KINDS EQU 3            ; kinds 0-2; the fourth pattern is never chosen
DEF SPRITE_CLIP_WIPE EQU 3      ; sprite_clip_mode while the wipe runs
DEF SWEEP_COLUMNS EQU 20
DEF SWEEP_ROWS EQU 9            ; even rows, and as many odd ones

; wipe_final_step: waits for music slots 2 and 3 to be free (song 2 then
; requested), then menu_state + 1.
MACRO wipe_final_step
  call func_04_53b8
  ret nz
  ld hl, menu_state
  inc [hl]
  ret
ENDM

; func_04_4f34: the transition's state, by menu_state.
SECTION "func_04_4f34", ROMX[$4F34], BANK[$04]
func_04_4f34:
  ld a, [menu_state]
  jump_table func_04_4f3e, func_04_4fa9, func_04_4fb5
  ASSERT @ == $4F3E

; State 0: once no flash runs, the song, the menu cells cleared, the view
; snapped, the screen origin, the clip mode and a random wipe kind.
SECTION "func_04_4f3e", ROMX[$4F3E], BANK[$04]
func_04_4f3e:
  ld a, [flash_timer]
  and a
  ret nz
  ld a, [game_select]
  and a
  ld a, BATTLE_SONG_FIRST
  jr z, .song
  ld a, BATTLE_SONG_SECOND
.song:
  call func_15ce
  ld hl, menu_state
  ld bc, 8
  xor a
  call func_0d09
  ld hl, scroll_x
  call func_04_5347
  ld hl, scroll_y
  call func_04_5347
  ld hl, menu_cursor
  ld bc, 8
  xor a
  call func_0d09
  ldh a, [scroll_y]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  rrca
  rrca
  rrca
  and $1F
  add a, l
  ld l, a
  ld a, h
  and $03
  or HIGH($9800)
  ld [cursor_blink], a
  ld a, l
  ld [menu_temp], a
  ld a, SPRITE_CLIP_WIPE
  ldh [sprite_clip_mode], a
  ld a, 1
  ld [menu_state], a
  ld a, WIPE_KINDS - 1
  call func_0d12
  ld [menu_substate], a
  ret
  ASSERT @ <= $4FA9

; State 1: the wipe of menu_substate.
SECTION "func_04_4fa9", ROMX[$4FA9], BANK[$04]
func_04_4fa9:
  ld a, [menu_substate]
  jump_table func_04_5003, func_04_5066, func_04_51b7, wipe_never_chosen
  ASSERT @ == $4FB5

; State 2: the field left for the battle mode of the current game, with the
; camera on the player and a fade out.
SECTION "func_04_4fb5", ROMX[$4FB5], BANK[$04]
func_04_4fb5:
  ld hl, field_status
  res FIELD_STATUS_BATTLE_BIT, [hl]
  xor a
  ld [menu_state], a
  inc a
  ld [field_entry_flag], a
  ldh a, [player_x]
  add a, LOW(-CAMERA_PLAYER_X)
  ld [camera_x], a
  ldh a, [player_x + 1]
  adc a, HIGH(-CAMERA_PLAYER_X)
  ld [camera_x + 1], a
  ldh a, [player_y]
  add a, LOW(-CAMERA_PLAYER_Y)
  ld [camera_y], a
  ldh a, [player_y + 1]
  adc a, HIGH(-CAMERA_PLAYER_Y)
  ld [camera_y + 1], a
  ld a, GAME_STATE_BATTLE
  ld [game_state], a
  ld a, [game_select]
  ld [mode_state], a
  ld a, FADE_OUT_CODE
  call func_118b
  ld hl, state_exit
  inc [hl]
  ret
  ASSERT @ <= $5003

; Wipe kind 0, the column sweep: per frame column menu_arg of the even rows
; and column 19 - menu_arg of the odd rows.
SECTION "func_04_5003", ROMX[$5003], BANK[$04]
func_04_5003:
  ld a, [menu_step]
  jump_table sweep_columns, sweep_final_step
  ASSERT @ == $500B

SECTION "sweep_columns", ROMX[$500B], BANK[$04]
sweep_columns:
  ld a, [menu_arg]
  cp SWEEP_COLUMNS
  jr nz, .even_rows
  ld a, 1
  ld [menu_step], a
.even_rows:
  ld a, [menu_arg]
  ld l, a
  ld h, 0
  call .every_second_row
  ld a, SWEEP_COLUMNS - 1
  ld hl, menu_arg
  sub a, [hl]
  ld l, a
  ld h, 0
  ld de, BG_ROW_SIZE
  add hl, de
  call .every_second_row
  ld hl, menu_arg
  inc [hl]
  ret
; The wipe tile at HL and at every second row below it, nine in all.
.every_second_row:
  ld b, SWEEP_ROWS
  ld de, 2 * BG_ROW_SIZE
.row:
  push hl
  call func_04_5377
  pop hl
  add hl, de
  dec b
  jr nz, .row
  ret
  ASSERT @ <= $505D

SECTION "sweep_final_step", ROMX[$505D], BANK[$04]
sweep_final_step:
  wipe_final_step
  ASSERT @ == $5066

; The fourth pattern, which the random choice never picks: two frames of
; step advances, then the final step.
SECTION "wipe_never_chosen", ROMX[$532A], BANK[$04]
wipe_never_chosen:
  ld a, [menu_step]
  jump_table func_04_5339, func_04_5339, func_04_533e
  ASSERT @ <= func_04_5339

SECTION "func_04_5339", ROMX[$5339], BANK[$04]
func_04_5339:
  ld hl, menu_step
  inc [hl]
  ret
  ASSERT @ == func_04_533e

SECTION "func_04_533e", ROMX[$533E], BANK[$04]
func_04_533e:
  wipe_final_step
  ASSERT @ == func_04_5347

; func_04_5347: the word at HL moved to the nearest multiple of 8 (4-7 go
; up); HL stays on its low byte, A = the new low byte.
SECTION "func_04_5347", ROMX[$5347], BANK[$04]
func_04_5347:
  ld a, [hl]
  add a, 4
  ld [hli], a
  ld a, [hl]
  adc a, 0
  ld [hld], a
  ld a, [hl]
  ASSERT @ == func_04_5350

; func_04_5350: [HL] = A AND $F8.
SECTION "func_04_5350", ROMX[$5350], BANK[$04]
func_04_5350:
  and $F8
  ld [hl], a
  ret
  ASSERT @ == func_04_5354

; func_04_5354: HL one column right, wrapping within its 32-tile row.
SECTION "func_04_5354", ROMX[$5354], BANK[$04]
func_04_5354:
  next_cell_in_row
  ASSERT @ <= func_04_5363

; func_04_5363: HL = the screen origin + the offset HL, within its map.
SECTION "func_04_5363", ROMX[$5363], BANK[$04]
func_04_5363:
  map_offset_from menu_temp
  ASSERT @ == func_04_5377

; func_04_5377: the wipe tile at screen offset HL and, on colour hardware,
; attribute 0 beside it in VRAM bank 1. BC and DE kept; HL = the offset, or
; the map address on colour hardware.
SECTION "func_04_5377", ROMX[$5377], BANK[$04]
func_04_5377:
  push hl
  call func_04_53a1
  ld a, TILE_SOLID_INK
  call func_15b5
  pop hl
  ld a, [cgb_flag]
  and a
  ret z
  select_vram_bank 1
  call func_04_53a1
  xor a
  call func_15b5
  select_vram_bank 0
  ret
  ASSERT @ <= func_04_53a1

; func_04_53a1: HL = the map address of screen offset HL (row * 32 +
; column), wrapping in both directions. BC and DE kept.
SECTION "func_04_53a1", ROMX[$53A1], BANK[$04]
func_04_53a1:
  push bc
  ld a, l
  and $1F
  ld c, a
  xor l
  ld l, a
  call func_04_5363
  inc c
.column:
  dec c
  jr z, .done
  call func_04_5354
  jr .column
.done:
  pop bc
  ret
  ASSERT @ <= func_04_53b8

; func_04_53b8: Z (A = SONG_SILENCE, requested) when music slots 2 and 3
; are both free; else A = 1, Z clear, nothing requested.
SECTION "func_04_53b8", ROMX[$53B8], BANK[$04]
func_04_53b8:
  ld a, [MUSIC_SLOT_2_EVENT]
  ld hl, MUSIC_SLOT_3_EVENT
  and [hl]
  inc a
  jr z, .free
  ld a, 1
  and a
  ret
.free:
  ld a, SONG_SILENCE
  call func_15ce
  cp a
  ret
  ASSERT @ <= func_04_53cd
