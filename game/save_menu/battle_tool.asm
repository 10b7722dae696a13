; Battle tool of the save-record menu: a game and an encounter zone; A starts
; the zone's battle, or past the ordinary zones one special enemy.

DEF BATTLE_TOOL_CELL EQU $98AC
DEF FIRST_GAME_SPECIAL_ZONE EQU $14
DEF FIRST_GAME_SPECIAL_TYPE EQU $27
DEF SECOND_GAME_SPECIAL_ZONE EQU $40
DEF SECOND_GAME_SPECIAL_TYPE EQU $76

; func_0f_4323: set-up: the digits, label 0/11 and its block.
SECTION "func_0f_4323", ROMX[$4323], BANK[$0F]
func_0f_4323:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, $0B
  ld [msg_index], a
  ld hl, $9120
  ld de, $0B04
  call func_0f_472f
  ld hl, $9863
  ld bc, $0B04
  ld a, $12
  jp func_0f_474a
  ASSERT @ <= $4355

; func_0f_4b33: frame of the battle tool (all buttons from joy_repeat).
SECTION "func_0f_4b33", ROMX[$4B33], BANK[$0F]
func_0f_4b33:
  ld a, [joy_repeat]
  ld b, a
  call dev_toggle_row
  ld a, [menu_cursor]
  and a, a
  jr z, .count
  ld a, [work_buffer]
  inc a
.count:
  call battle_tool_largest
  call dev_cursor_field
  call dev_step_limited
  ; A zone past the game's last one comes down to it.
  ld a, [work_buffer]
  inc a
  call battle_tool_largest
  ld hl, work_buffer + 1
  ld a, c
  cp a, [hl]
  jr nc, .in_range
  ld [hl], a
.in_range:
  bit JOY_BIT_A, b
  jr nz, .start
  bit JOY_BIT_B, b
  jp nz, dev_back_to_list
  ld hl, BATTLE_TOOL_CELL
  ld c, 2
  jp dev_draw_fields

.start:
  ld a, [work_buffer]
  ld [game_select], a
  ld a, [work_buffer + 1]
  ld [encounter_zone], a
  xor a, a
  ld [terrain_type], a
  call func_0f_4c21
  inc a
  jr nz, .battle
  ld a, SFX_HURT  ; the zone gives no enemy
  jp func_1630
.battle:
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1095
  call func_1f40
  ld hl, state_exit
  inc [hl]
  ld a, GAME_STATE_BATTLE
  ld [game_state], a
  ret

; Up or Down in B moves the cursor between rows 0 and 1; effect $35.
dev_toggle_row:
  ld a, b
  and a, (1 << JOY_BIT_UP) | (1 << JOY_BIT_DOWN)
  ret z
  ld a, [menu_cursor]
  xor a, 1
  ld [menu_cursor], a
  ld a, SFX_CONFIRM
  jp func_1630

; The first C bytes of work_buffer from HL down, one map row apart, by
; dev_draw_field (field i in row i).
dev_draw_fields:
  ld de, work_buffer
  ld b, 0
.field:
  push bc
  push hl
  ld a, [de]
  inc de
  call dev_draw_field
  pop hl
  ld bc, $20
  add hl, bc
  pop bc
  inc b
  ld a, b
  cp a, c
  jr nz, .field
  ret

; C = battle_tool_limits[A] - 1, the largest value of that count.
battle_tool_largest:
  ld e, a
  ld d, 0
  ld hl, battle_tool_limits
  add hl, de
  ld c, [hl]
  dec c
  ret
  ASSERT @ <= $4C21

; func_0f_4c21: the enemies of encounter_zone in game_select: the ordinary
; formation below the game's special zones, else one special enemy.
; Returns A = 0, or $FF when the zone gives no enemy.
SECTION "func_0f_4c21", ROMX[$4C21], BANK[$0F]
func_0f_4c21:
  xor a, a
  ld [battle_kind], a
  ld a, [game_select]
  and a, a
  ld a, [encounter_zone]
  ld c, FIRST_GAME_SPECIAL_ZONE
  ld d, FIRST_GAME_SPECIAL_TYPE - FIRST_GAME_SPECIAL_ZONE
  jr z, .bound
  ld c, SECOND_GAME_SPECIAL_ZONE
  ld d, SECOND_GAME_SPECIAL_TYPE - SECOND_GAME_SPECIAL_ZONE
.bound:
  cp a, c
  jr nc, .special
  far_call func_30_4279
  ldh a, [math_scratch]
  ret
.special:
  add a, d
  push af
  ld a, SPECIAL_BATTLE
  ld [battle_kind], a
  far_call func_30_41cd
  pop af
  ld [battle_enemy_slots], a
  far_call func_30_41f7
  xor a, a
  ret
  ASSERT @ <= $4C78

; The count of games, and the zones of the first and the second game.
SECTION "battle_tool_limits", ROMX[$4C78], BANK[$0F]
battle_tool_limits:
  db $02, $16, $45
  ASSERT @ == $4C7B
