; The command round: who may give a command, each member's command input in
; party order, the defend marks, the enemies' choice, the turn order, the
; windows of the action phase and the walk through the turn order.

DEF BATTLE_STATE_TURN_ORDER    EQU 7
DEF NO_COMMANDER               EQU $FF  ; command_members after the last member
DEF ROUND_OVER                 EQU $FF  ; battle_vars after the last actor
DEF ENEMY_ACTOR_BIT            EQU 7    ; an actor number $80 + the enemy slot

; func_30_493a: battle state 3. The round starts: the living groups counted,
; the round reset, the members who are neither fallen nor asleep listed in
; party order, and the first one's input set up; with nobody to ask, the
; enemies choose at once.
SECTION "func_30_493a", ROMX[$493A], BANK[$30]
func_30_493a:
  call func_30_54de
  call func_30_4cf9
  xor a
  ld [battle_cmd_vars + 1], a
  ld hl, command_members
  ld a, NO_COMMANDER
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld de, command_members
  ld hl, party_order
  ld a, [party_count]
  ld c, a
.position:
  ld a, [hli]
  push hl
  ld b, a
  call func_1ae8
  push bc
  ld bc, RECORD_STATUS
  add hl, bc
  bit 7, [hl]                     ; fallen
  ld bc, RECORD_BATTLE_STATUS - RECORD_STATUS
  add hl, bc
  pop bc
  jr nz, .skip
  bit BATTLE_STATUS_ASLEEP_BIT, [hl]
  jr nz, .skip
  ld a, b
  ld [de], a
  inc de
.skip:
  pop hl
  dec c
  jr nz, .position
  xor a
  ld [command_pos], a
  ld a, [command_members]
  ld [battle_cmd_vars], a
  cp NO_COMMANDER
  jr nz, func_30_4990
  ld a, BATTLE_STATE_ENEMY_CHOICE
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_4990

; func_30_4990: A = member. Its command input from the first step: the actor,
; its record and its command bytes; the next state (3 to 4, or back to 4).
SECTION "func_30_4990", ROMX[$4990], BANK[$30]
func_30_4990:
  ld [battle_actor], a
  call func_1ae8
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld bc, RECORD_COMMAND
  add hl, bc
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  xor a
  ld [mode_substate], a
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_49b3

; func_30_49b3: battle state 4. One step of the member's command input; a
; back-out of its first menu asks the member before it again (the round's
; first member cannot back out).
SECTION "func_30_49b3", ROMX[$49B3], BANK[$30]
func_30_49b3:
  call func_30_5002
  ld a, [command_back]
  inc a
  ret nz
  ld hl, command_pos
  ld a, [hl]
  and a
  ret z
  dec [hl]
  ld hl, mode_state
  dec [hl]
  ld a, [command_pos]
  ld e, a
  ld d, 0
  ld hl, command_members
  add hl, de
  ld a, [hl]
  jr func_30_4990
  ASSERT @ <= func_30_49d6

; func_30_49d6: battle state 5, a member's command given. Run ends the input;
; the first game asks one member; the second asks the next listed member.
; Then every member in the party whose command is defend defends this round,
; and the enemies choose (state 6), unless the party strikes first (state 7).
SECTION "func_30_49d6", ROMX[$49D6], BANK[$30]
func_30_49d6:
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld bc, RECORD_COMMAND
  add hl, bc
  ld a, [hl]
  cp COMMAND_RUN
  jr nz, .not_run
  ld a, 1
  ld [battle_cmd_vars + 1], a
  jr .input_over
.not_run:
  ld a, [game_select]
  and a
  jr z, .input_over
  ld hl, command_pos
  inc [hl]
  ld a, [party_count]
  cp [hl]
  jr z, .input_over
  ld a, [hl]
  add LOW(command_members)
  ld l, a
  ld h, HIGH(command_members)
  ld a, [hl]
  cp NO_COMMANDER
  jr z, .input_over
  ld hl, mode_state
  dec [hl]
  dec [hl]
  jr func_30_4990
.input_over:
  ld a, [party_count]
  ld c, a
  ld de, party_order
.defend:
  ld a, [de]
  inc de
  call func_1ae8
  push bc
  ld bc, RECORD_COMMAND
  add hl, bc
  ld a, [hld]
  cp COMMAND_DEFEND
  jr nz, .next
  set BATTLE_STATUS_DEFENDING_BIT, [hl]
.next:
  pop bc
  dec c
  jr nz, .defend
  ld a, [battle_turn_vars + 2]
  cp FIRST_STRIKE_PARTY
  jr z, .party_first
  ld hl, mode_state
  inc [hl]
  ret
.party_first:
  ld a, BATTLE_STATE_TURN_ORDER
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_4a3f

; func_30_4a3f: battle state 6. The enemies choose their actions.
SECTION "func_30_4a3f", ROMX[$4A3F], BANK[$30]
func_30_4a3f:
  far_call func_34_4faa
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_4a4a

; func_30_4a4a: battle state 7. The turn order.
SECTION "func_30_4a4a", ROMX[$4A4A], BANK[$30]
func_30_4a4a:
  call func_30_5843
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_4a52

; func_30_4a52: battle state 8. The status window in its action-phase layout,
; the scene's top row and the message window; the turn order from its start.
SECTION "func_30_4a52", ROMX[$4A52], BANK[$30]
func_30_4a52:
  ld a, 1
  ld [battle_party_flag], a
  far_call func_34_46f4
  ld hl, 0
  ld bc, BATTLE_SCENE_WIDTH << 8 | 1
  call func_30_5681
  far_call func_03_40a1
  xor a
  ld [turn_order_pos], a
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_4a75

; func_30_4a75: battle state 9. The next actor's turn starts (a member's in
; state 10, an enemy's in state 11); after the last the first strike is over,
; the round counted (0 never again) and the next round starts (state 3).
SECTION "func_30_4a75", ROMX[$4A75], BANK[$30]
func_30_4a75:
  ld a, [turn_order_pos]
  add LOW(battle_vars)
  ld l, a
  ld h, HIGH(battle_vars)
  ld a, [hl]
  cp ROUND_OVER
  jr z, .round_over
  bit ENEMY_ACTOR_BIT, a
  jr nz, .enemy
  ld [battle_actor], a
  far_call func_34_5f7e
  xor a
  ld [battle_turn_index], a
  ld [mode_substate], a
  ld hl, mode_state
  inc [hl]
  ret
.enemy:
  res ENEMY_ACTOR_BIT, a
  ld [battle_actor], a
  far_call func_34_5111
  xor a
  ld [mode_substate], a
  ld hl, mode_state
  inc [hl]
  inc [hl]
  ret
.round_over:
  xor a
  ld [battle_turn_vars + 2], a
  ld hl, battle_round
  inc [hl]
  jr nz, .counted
  inc [hl]
.counted:
  ld a, BATTLE_STATE_COMMANDS
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_4ac6
