; Steps 28-35 of the member action machine: a state spell's outcome on each
; enemy it touched, the effect drawn by the random spell (shown as another
; spell, or the party spared and every enemy turned or sent away), and the
; outcome tests after the spell that costs its caster's life.

DEF SPELL_SEAL             EQU $03   ; spells blocked
DEF SPELL_GREAT_SEAL       EQU $10   ; spells blocked
DEF RANDOM_TURNED          EQU 6     ; the random effect: every enemy turns on its friends
DEF RANDOM_SENT_AWAY       EQU 7     ; the random effect: every enemy leaves
DEF RANDOM_AS_SPELL        EQU $80   ; random_effect_steps: shown as spell (byte - $80)
DEF BATTLE_ENEMIES_LEFT    EQU $81   ; battle_result: the last enemy left undefeated

DEF STEP_STATE_NEXT_SLOT   EQU 29
DEF STEP_SPARED            EQU 31
DEF STEP_ENEMIES_EACH      EQU 33

DEF BATTLE_MSG_WHITE_FLASH EQU $30
DEF BATTLE_MSG_LOSES_GUARD EQU $39   ; target, number
DEF BATTLE_MSG_SEALED      EQU $3B
DEF BATTLE_MSG_TURNS       EQU $3E
DEF BATTLE_MSG_SPARED      EQU $4A
DEF BATTLE_MSG_GONE        EQU $4B
DEF BATTLE_MSG_STATE_TAKEN EQU $66
DEF BATTLE_MSG_STATE_HELD  EQU $8B   ; the name in the actor's place

ASSERT HIGH(party_order) == HIGH(party_order + PARTY_SIZE - 1)

; func_30_5f74, step 28: once the slot's figure has run, the enemy named with
; the state spell's outcome (none for a seal it already had); step 29.
SECTION "func_30_5f74", ROMX[$5F74], BANK[$30]
func_30_5f74:
  far_call func_35_4001
  ld a, [figure_step]
  cp FIGURE_DONE
  ret nz
  ld a, [battle_effect_value]
  and a
  ld b, BATTLE_MSG_UNAFFECTED
  jr z, .target_named
  ld a, [battle_action]
  cp SPELL_WEAKEN
  jr z, .weakened
  cp SPELL_SEAL
  jr z, .sealed
  cp SPELL_GREAT_SEAL
  jr z, .sealed
  cp SPELL_BLIND
  ld b, BATTLE_MSG_HALF_BLIND
  jr z, .target_named
  ld a, [battle_effect_value]
  cp RESULT_TOOK
  ld b, BATTLE_MSG_STATE_TAKEN
  jr z, .target_named
  ld de, text_args
  call func_30_6b12
  ld a, BATTLE_MSG_STATE_HELD
  jr .show
.sealed:
  ld a, [battle_effect_value]
  cp STATE_HELD
  jr z, .next
  ld b, BATTLE_MSG_SEALED
  jr .target_named
.weakened:
  call func_30_6b4e
  ld b, BATTLE_MSG_LOSES_GUARD
.target_named:
  push bc
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  pop bc
  ld a, b
.show:
  call func_30_6aef
.next:
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_5fe7

; func_30_5fe7, step 29: after the message, step 27's walk goes on from the
; next slot in this frame.
SECTION "func_30_5fe7", ROMX[$5FE7], BANK[$30]
func_30_5fe7:
  return_while_text
  ld hl, mode_substate
  dec [hl]
  dec [hl]
  jp func_30_5f57
  ASSERT @ == func_30_5ff4

; func_30_5ff4, step 30: the random spell's effect. The party spared first
; (step 31) when every enemy leaves; else the step of random_effect_steps,
; or the spell it names shown from step 15's figure on, in this frame.
SECTION "func_30_5ff4", ROMX[$5FF4], BANK[$30]
func_30_5ff4:
  ld a, [battle_action_vars]
  cp RANDOM_SENT_AWAY
  jr nz, .effect
  ld a, BATTLE_MSG_WHITE_FLASH
  call func_30_6aef
  ld a, STEP_SPARED
  jr .step
.effect:
  ld e, a
  ld d, 0
  ld hl, random_effect_steps
  add hl, de
  ld a, [hl]
  cp TURN_OVER
  jr z, .step
  bit 7, a
  jr nz, .spell
.step:
  ld [mode_substate], a
  ret
.spell:
  and ~RANDOM_AS_SPELL & $FF
  ld [battle_action], a
  jp func_30_5c79
  ASSERT @ <= random_effect_steps

; By effect 0-7: the next step, or RANDOM_AS_SPELL + the spell it is shown
; as. Effect 7 is handled before the look-up.
SECTION "random_effect_steps", ROMX[$6021], BANK[$30]
random_effect_steps:
  db ON_EACH_MEMBER, RANDOM_AS_SPELL | SPELL_DROWSE, RANDOM_AS_SPELL | SPELL_WEAKEN
  db RANDOM_AS_SPELL | SPELL_WARD, ON_EACH_MEMBER, RANDOM_AS_SPELL | SPELL_DOOM
  db STEP_ENEMIES_EACH, STEP_SPARED
  ASSERT @ == func_30_6029

; func_30_6029, step 31: after the message, the party positions from 0: each
; standing member named (step 32); past position 2, step 33.
SECTION "func_30_6029", ROMX[$6029], BANK[$30]
func_30_6029:
  return_while_text
  xor a
  ld [battle_target], a
.position:
  ld hl, party_order
  add l
  ld l, a
  ld a, [hl]
  cp NO_MEMBER
  jr z, .next
  call func_1ae8
  push hl
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr nz, .next
  ld de, TEXT_ARG_TARGET
  call func_30_6b8c
  ld a, BATTLE_MSG_SPARED
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
.next:
  ld hl, battle_target
  inc [hl]
  ld a, [hl]
  cp PARTY_SIZE
  jr c, .position
  ld hl, mode_substate
  inc [hl]
  inc [hl]
  ret
  ASSERT @ <= func_30_606a

; func_30_606a, step 32: after the message, the next position in this frame.
SECTION "func_30_606a", ROMX[$606A], BANK[$30]
func_30_606a:
  return_while_text
  ld hl, mode_substate
  dec [hl]
  jr func_30_6029.next
  ASSERT @ == func_30_6075

; func_30_6075, step 33: the enemy slots from slot 0: each present enemy
; named turning on its friends, or taken off without rewards (step 34). Past
; slot 7 the victory test; a battle won so is BATTLE_ENEMIES_LEFT.
SECTION "func_30_6075", ROMX[$6075], BANK[$30]
func_30_6075:
  xor a
  ld [battle_target], a
  ld hl, battle_enemy_slots
.slot:
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, [battle_action_vars]
  cp RANDOM_TURNED
  ld a, BATTLE_MSG_TURNS
  jr z, .show
  hl_from battle_target_ptr
  ld a, [hl]
  ld [battle_last_defeated], a
  ld [hl], ENEMY_SLOT_EMPTY
  call erase_target_picture
  ld a, BATTLE_MSG_GONE
.show:
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
.next:
  next_scan_target ENEMY_SLOT_COUNT, ENEMY_SLOT_SIZE, .slot, .end
.end:
  call func_30_6a6b
  and a
  jr z, .over
  ld a, BATTLE_ENEMIES_LEFT
  ld [battle_result], a
.over:
  set_step TURN_OVER
  ret
  ASSERT @ <= func_30_60ea

; func_30_60ea, step 34: after the message, the next slot in this frame.
SECTION "func_30_60ea", ROMX[$60EA], BANK[$30]
func_30_60ea:
  return_while_text
  ld hl, mode_substate
  dec [hl]
  jr func_30_6075.next
  ASSERT @ == func_30_60f5

; func_30_60f5, step 35: after the caster's message, the fallen-party test
; and, while a member stands, the victory test; the turn is over.
SECTION "func_30_60f5", ROMX[$60F5], BANK[$30]
func_30_60f5:
  return_while_text
  call func_30_6a81
  and a
  jr nz, .over
  call func_30_6a6b
.over:
  set_step TURN_OVER
  ret
  ASSERT @ == func_30_6109
