; Steps 6-27 of the member action machine: an attack's outcome (the weapon's
; figure, the hit, the blink and the damage, a defeat, the victory test and
; the second blow of one weapon), a flight, a spell cast and how each spell
; is shown: on one enemy like a hit, on one member, on each enemy or member
; it touched in slot order, or on each enemy whose state it changed. Scans
; pass the slots a spell left alone within one frame.

DEF BATTLE_ESCAPED         EQU $82   ; battle_result
DEF ITEM_RUNEBLADE         EQU $31   ; the weapon that strikes twice
DEF PARTY_SIZE             EQU 3
DEF SFX_SPELL              EQU $41
DEF SPELL_EACH_FIGURE      EQU $0D   ; its figure plays on each target
DEF SPELL_BANISH           EQU $14   ; the enemies leave without rewards; the caster falls

DEF BATTLE_MSG_CASTS       EQU $0D
DEF BATTLE_MSG_RUNS        EQU $15   ; a member alone
DEF BATTLE_MSG_ALL_RUN     EQU $16
DEF BATTLE_MSG_DAMAGE      EQU $35   ; target, number
DEF BATTLE_MSG_HEALED      EQU $37
DEF BATTLE_MSG_VANISHES    EQU $38
DEF BATTLE_MSG_GUARD_RISES EQU $3F   ; target, number
DEF BATTLE_MSG_REVIVED     EQU $42
DEF BATTLE_MSG_NO_DAMAGE   EQU $57
DEF BATTLE_MSG_UNAFFECTED  EQU $59
DEF BATTLE_MSG_NO_ESCAPE   EQU $5A
DEF BATTLE_MSG_DODGES      EQU $62
DEF BATTLE_MSG_DEFEATED    EQU $6C
DEF BATTLE_MSG_STRUCK_DOWN EQU $6D
DEF BATTLE_MSG_SPENT       EQU $6E   ; the caster of SPELL_BANISH

ASSERT HIGH(battle_target_results) == HIGH(battle_target_results + ENEMY_SLOT_COUNT - 1)

; return_while_text: the step waits while a message prints.
MACRO return_while_text
  ld a, [text_state]
  and a
  ret nz
ENDM

; hl_from pointer: HL = the word at `pointer`.
MACRO hl_from
  ld hl, \1
  ld a, [hli]
  ld h, [hl]
  ld l, a
ENDM

; set_step n: mode_substate = n.
MACRO set_step
  ld a, \1
  ld [mode_substate], a
ENDM

; scan_result: battle_target_ptr = HL; A = the result byte of battle_target.
MACRO scan_result
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ld hl, battle_target_results
  ld a, [battle_target]
  add l
  ld l, a
  ld a, [hl]
ENDM

; next_scan_target count, size, scan, end: battle_target + 1; at `count` on
; to `end`, else battle_target_ptr + `size` and back to `scan`.
MACRO next_scan_target
  ld hl, battle_target
  inc [hl]
  ld a, [hl]
  cp \1
  jr z, \4
  hl_from battle_target_ptr
  ld de, \2
  add hl, de
  jr \3
ENDM

; func_30_5aa7, step 6: a dodge or no damage named with the target (step 10
; next), else the weapon's figure on the target (step 7).
SECTION "func_30_5aa7", ROMX[$5AA7], BANK[$30]
func_30_5aa7:
  return_while_text
  ld a, [battle_effect_msg]
  cp DODGED
  ld a, BATTLE_MSG_DODGES
  jr z, .unharmed
  ld a, [battle_effect_value]
  and a
  ld a, BATTLE_MSG_NO_DAMAGE
  jr z, .unharmed
  hl_from battle_actor_ptr
  ld de, RECORD_EQUIPMENT
  add hl, de
  ld a, [hl]
  ldh [math_scratch], a
  ld a, [battle_effect_kind]
  cp KIND_HEAVY_BLOW
  ld a, 0
  jr nz, .table
  inc a
.table:
  ldh [math_scratch + 1], a
  far_call func_35_414d
  call func_30_6aaa
  xor a
  ld [figure_step], a
  ld hl, mode_substate
  inc [hl]
  ret
.unharmed:
  push af
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  pop af
  call func_30_6aef
  set_step STEP_ATTACK_END
  ret
  ASSERT @ <= func_30_5b1b

; func_30_5b1b, step 7: once the figure has run, the hit sound and step 8;
; a spell on one enemy that did nothing is named instead (step 3).
SECTION "func_30_5b1b", ROMX[$5B1B], BANK[$30]
func_30_5b1b:
  far_call func_35_4001
  ld a, [figure_step]
  cp FIGURE_DONE
  ret nz
  ld a, [battle_effect_kind]
  cp KIND_ATTACK
  jr z, .hit
  ld a, [battle_effect_value]
  and a
  jr nz, .hit
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, BATTLE_MSG_UNAFFECTED
  call func_30_6aef
  set_step STEP_CLOSE
  ret
.hit:
  ld a, SFX_HIT
  call func_1630
  xor a
  ld [battle_blink_counter], a
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_5b53

; func_30_5b53, step 8: the target blinks; then its name and damage.
SECTION "func_30_5b53", ROMX[$5B53], BANK[$30]
func_30_5b53:
  call target_blink_frame
  ret z
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  jp func_30_5e1a.damage
  ASSERT @ <= func_30_5b79

; func_30_5b79, step 9: a target without hit points removed (step 10 next);
; else step 10's test in this frame.
SECTION "func_30_5b79", ROMX[$5B79], BANK[$30]
func_30_5b79:
  return_while_text
  call target_hit_points
  jr nz, func_30_5bb0.test
  call remove_defeated_target
  set_step STEP_ATTACK_END
  ret

; The enemy at battle_target_ptr defeated: its rewards booked, message $6C,
; its picture erased and the scene copied to the screen.
remove_defeated_target:
  hl_from battle_target_ptr
  call func_30_6a52
  ld a, BATTLE_MSG_DEFEATED
  call func_30_6aef
; The picture of battle_target erased and the scene copied to the screen.
erase_target_picture:
  ld a, [battle_target]
  ldh [math_scratch], a
  call func_30_5675
  ld hl, 0
  ld bc, BATTLE_SCENE_WIDTH << 8 | BATTLE_SCENE_HEIGHT
  jp func_30_5681
  ASSERT @ <= func_30_5bb0

; func_30_5bb0, step 10: the victory test; an attack with the runeblade
; strikes once more in the turn, at the first target's group (step 4).
SECTION "func_30_5bb0", ROMX[$5BB0], BANK[$30]
func_30_5bb0:
  return_while_text
.test:
  call func_30_6a6b
  and a
  jr nz, .over
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND
  add hl, de
  ld a, [hl]
  cp COMMAND_ATTACK
  jr nz, .over
  ld de, (RECORD_EQUIPMENT - RECORD_COMMAND) & $FFFF
  add hl, de
  ld a, [hl]
  cp ITEM_RUNEBLADE
  jr nz, .over
  ld a, [battle_turn_index]
  and a
  jr nz, .over
  inc a
  ld [battle_turn_index], a
  ld [battle_effect_kind], a
  ld de, RECORD_COMMAND_TARGET - RECORD_EQUIPMENT
  add hl, de
  push hl
  hl_from battle_target_ptr
  inc hl
  ld a, [hl]
  and ENEMY_GROUP_MASK
  pop hl
  ld [hl], a
  far_call func_34_602f
  set_step STEP_ATTACK
  ret
.over:
  set_step TURN_OVER
  ret

; Z when the enemy at battle_target_ptr has no hit points left; DE and HL
; change.
target_hit_points:
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_HP
  add hl, de
  ld a, [hli]
  or [hl]
  ret
  ASSERT @ <= func_30_5c19

; func_30_5c19, step 11: the flight announced, for a member alone or all.
SECTION "func_30_5c19", ROMX[$5C19], BANK[$30]
func_30_5c19:
  ld de, text_args
  call func_30_6b7a
  ld a, [party_count]
  cp 1
  ld a, BATTLE_MSG_RUNS
  jr z, .show
  ld a, BATTLE_MSG_ALL_RUN
.show:
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5c32

; func_30_5c32, step 12: a failed flight named (step 3); a flight that
; worked ends the turn and the battle.
SECTION "func_30_5c32", ROMX[$5C32], BANK[$30]
func_30_5c32:
  return_while_text
  ld a, [battle_effect_msg]
  and a
  jr z, .escaped
  ld a, BATTLE_MSG_NO_ESCAPE
  call func_30_6aef
  set_step STEP_CLOSE
  ret
.escaped:
  ld a, BATTLE_ESCAPED
  ld [battle_result], a
  set_step TURN_OVER
  ret
  ASSERT @ == func_30_5c53

; func_30_5c53, step 13: the spell announced with its sound.
SECTION "func_30_5c53", ROMX[$5C53], BANK[$30]
func_30_5c53:
  xor a
  ld [battle_blink_counter], a
  ld a, SFX_SPELL
  call func_1630
  ld de, text_args
  call func_30_6b7a
  call func_30_6b41
  ld a, BATTLE_MSG_CASTS
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5c6f

; func_30_5c6f, step 14: one frame passes.
SECTION "func_30_5c6f", ROMX[$5C6F], BANK[$30]
func_30_5c6f:
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5c74

; func_30_5c74, step 15: after the message, the spell's figure and the step
; that shows the spell.
SECTION "func_30_5c74", ROMX[$5C74], BANK[$30]
func_30_5c74:
  return_while_text
  ASSERT @ == func_30_5c79

; func_30_5c79: the figure of battle_action started (none for SPELL_RANDOM
; and SPELL_DOOM) and its step from member_spell_steps.
SECTION "func_30_5c79", ROMX[$5C79], BANK[$30]
func_30_5c79:
  ld a, [battle_action]
  cp SPELL_RANDOM
  jr z, .step
  cp SPELL_DOOM
  jr z, .step
  ldh [math_scratch], a
  far_call func_35_417b
  xor a
  ld [figure_step], a
  ld a, [battle_action]
.step:
  ld e, a
  ld d, 0
  ld hl, member_spell_steps
  add hl, de
  ld a, [hl]
  ld [mode_substate], a
  ret
  ASSERT @ == member_spell_steps

DEF ON_ONE_ENEMY EQU 16
DEF ON_ONE_MEMBER EQU 17
DEF REVIVAL EQU 18
DEF ONE_FIGURE_THEN_EACH EQU 19
DEF ON_EACH_ENEMY EQU STEP_TARGET_SCAN
DEF ON_EACH_MEMBER EQU 25
DEF STATE_ON_EACH EQU 27
DEF RANDOM_EFFECT EQU 30

; The step that shows each spell $00-$1F; TURN_OVER for none.
SECTION "member_spell_steps", ROMX[$5C9F], BANK[$30]
member_spell_steps:
  db ON_ONE_ENEMY, ONE_FIGURE_THEN_EACH, STATE_ON_EACH, STATE_ON_EACH          ; $00-$03
  db ON_ONE_MEMBER, ON_ONE_MEMBER, TURN_OVER, TURN_OVER                        ; $04-$07
  db TURN_OVER, TURN_OVER, ON_ONE_ENEMY, ONE_FIGURE_THEN_EACH                  ; $08-$0B
  db ONE_FIGURE_THEN_EACH, ON_EACH_ENEMY, ON_EACH_ENEMY, STATE_ON_EACH         ; $0C-$0F
  db STATE_ON_EACH, STATE_ON_EACH, STATE_ON_EACH, ON_EACH_MEMBER               ; $10-$13
  db ONE_FIGURE_THEN_EACH, ON_ONE_MEMBER, ON_ONE_MEMBER, ON_ONE_MEMBER         ; $14-$17
  db RANDOM_EFFECT, TURN_OVER, TURN_OVER, TURN_OVER                            ; $18-$1B
  db TURN_OVER, TURN_OVER, TURN_OVER, REVIVAL                                  ; $1C-$1F
  ASSERT @ == func_30_5cbf

; func_30_5cbf, step 16: a spell on one enemy, shown like a hit with its
; result as the damage (step 7).
SECTION "func_30_5cbf", ROMX[$5CBF], BANK[$30]
func_30_5cbf:
  call func_30_6aaa
  xor a
  ld [figure_step], a
  ld a, [battle_target_results]
  ld [battle_effect_value], a
  set_step STEP_HIT_FIGURE
  ret
  ASSERT @ == func_30_5cd2

; func_30_5cd2, step 17: a spell on one member: healed, or nothing happened.
SECTION "func_30_5cd2", ROMX[$5CD2], BANK[$30]
func_30_5cd2:
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld hl, battle_target_results
  ld a, [hl]
  cp NOT_A_TARGET
  ld a, BATTLE_MSG_HEALED
  jr nz, .show
  ld a, BATTLE_MSG_NOTHING
.show:
  call func_30_6aef
  ASSERT @ == func_30_5ce7

; func_30_5ce7: the panel of the member battle_target, then step 3.
SECTION "func_30_5ce7", ROMX[$5CE7], BANK[$30]
func_30_5ce7:
  ld a, [battle_target]
  ldh [math_scratch], a
  far_call func_34_4b93
  set_step STEP_CLOSE
  ret
  ASSERT @ == func_30_5cf8

; func_30_5cf8, step 18: a revival: the member rises, or nothing happened
; (battle_effect_msg nonzero: it had not fallen).
SECTION "func_30_5cf8", ROMX[$5CF8], BANK[$30]
func_30_5cf8:
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, [battle_effect_msg]
  and a
  ld a, BATTLE_MSG_REVIVED
  jr z, .show
  ld a, BATTLE_MSG_NOTHING
.show:
  call func_30_6aef
  jr func_30_5ce7
  ASSERT @ <= func_30_5d0f

; func_30_5d0f, step 19: the figure runs to its end; then step 20.
SECTION "func_30_5d0f", ROMX[$5D0F], BANK[$30]
func_30_5d0f:
  far_call func_35_4001
  ld a, [figure_step]
  cp FIGURE_DONE
  ret nz
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5d20

; func_30_5d20, step 20: the enemy slots from slot 0, to the first the spell
; touched: its result is the value, step 21 (for SPELL_EACH_FIGURE from its
; figure on the next frame, for the others its result at once).
SECTION "func_30_5d20", ROMX[$5D20], BANK[$30]
func_30_5d20:
  xor a
  ld [battle_target], a
  ld hl, battle_enemy_slots
.scan:
  scan_result
  cp NOT_A_TARGET
  jr z, func_30_5d54
  ld [battle_effect_value], a
  set_step STEP_TARGET_RESULT
  ld a, [battle_action]
  cp SPELL_EACH_FIGURE
  jp nz, target_result_shown
  call func_30_6aaa
  xor a
  ld [figure_step], a
  ret
  ASSERT @ <= func_30_5d54

; func_30_5d54: on from the slot after battle_target. Past slot 7 the turn
; is over; SPELL_BANISH's caster is named fallen first (step 35).
SECTION "func_30_5d54", ROMX[$5D54], BANK[$30]
func_30_5d54:
  next_scan_target ENEMY_SLOT_COUNT, ENEMY_SLOT_SIZE, func_30_5d20.scan, .end
.end:
  ld a, [battle_action]
  cp SPELL_BANISH
  jr z, .caster
  set_step TURN_OVER
  ret
.caster:
  ld a, [battle_actor]
  ld [battle_member], a
  ldh [math_scratch], a
  far_call func_34_4b93
  ld de, text_args
  call func_30_6b7a
  ld a, BATTLE_MSG_SPENT
  call func_30_6aef
  set_step STEP_OUTCOME_TESTS
  ret
  ASSERT @ <= func_30_5d97

; func_30_5d97, step 21: after the figure (SPELL_EACH_FIGURE), the result on
; battle_target: a hit with its sound (step 22), a defeat to test (step 23),
; an enemy banished (step 24), or no effect (step 23).
SECTION "func_30_5d97", ROMX[$5D97], BANK[$30]
func_30_5d97:
  far_call func_35_4001
  ld a, [figure_step]
  cp FIGURE_DONE
  ret nz
target_result_shown:
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, [battle_action]
  cp SPELL_DOOM
  jr z, .doom
  cp SPELL_BANISH
  jr z, .banish
  ld a, [battle_effect_value]
  and a
  jr z, .unaffected
  xor a
  ld [battle_blink_counter], a
  ld a, SFX_HIT
  call func_1630
  ld hl, mode_substate
  inc [hl]
  ret
.doom:
  ld a, [battle_effect_value]
  and a
  jr z, .unaffected
  ld a, BATTLE_MSG_STRUCK_DOWN
  call func_30_6aef
  jr .defeat_test
.unaffected:
  ld a, BATTLE_MSG_UNAFFECTED
  call func_30_6aef
.defeat_test:
  set_step STEP_TARGET_DEFEAT
  ret
.banish:
  ld a, [battle_effect_value]
  and a
  jr z, .unaffected
  hl_from battle_target_ptr
  set ENEMY_SLOT_EMPTY_BIT, [hl]
  ld hl, battle_defeated_count
  inc [hl]
  ld a, ENEMY_SLOT_EMPTY
  ld [battle_last_defeated], a
  call erase_target_picture
  ld a, BATTLE_MSG_VANISHES
  call func_30_6aef
  set_step STEP_TARGET_VICTORY
  ret

; One frame of the blink of battle_target's picture; Z until it has ended.
target_blink_frame:
  ld a, [battle_target]
  ldh [math_scratch], a
  call func_30_577d
  ldh a, [math_scratch]
  and a
  ret
  ASSERT @ <= func_30_5e1a

; func_30_5e1a, step 22: the target blinks; then its damage (its name is
; in place).
SECTION "func_30_5e1a", ROMX[$5E1A], BANK[$30]
func_30_5e1a:
  call target_blink_frame
  ret z
.damage:
  call func_30_6b4e
  ld a, BATTLE_MSG_DAMAGE
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_5e33

; func_30_5e33, step 23: a target without hit points removed (step 24);
; else on to the next slot in this frame.
SECTION "func_30_5e33", ROMX[$5E33], BANK[$30]
func_30_5e33:
  return_while_text
  call target_hit_points
  jr z, .defeated
  set_step STEP_TARGET_SCAN
  jp func_30_5d54
.defeated:
  call remove_defeated_target
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_5e71

; func_30_5e71, step 24: the victory test (none for SPELL_BANISH); else on
; to the next slot in this frame.
SECTION "func_30_5e71", ROMX[$5E71], BANK[$30]
func_30_5e71:
  return_while_text
  ld a, [battle_action]
  cp SPELL_BANISH
  jr z, .next
  call func_30_6a6b
  and a
  jr z, .next
  set_step TURN_OVER
  ret
.next:
  set_step STEP_TARGET_SCAN
  jp func_30_5d54
  ASSERT @ <= func_30_5e93

; func_30_5e93, step 25: the member records from member 0, to the next the
; spell touched: its result named with its panel (step 26). SPELL_RANDOM
; heals, or raises a fallen member (value 0 after another effect than 0);
; the others raise the guard by the value.
SECTION "func_30_5e93", ROMX[$5E93], BANK[$30]
func_30_5e93:
  xor a
  ld [battle_target], a
  ld hl, party_records
.scan:
  scan_result
  cp NOT_A_TARGET
  jr nz, .target
.next:
  next_scan_target PARTY_SIZE, RECORD_SIZE, .scan, .end
.end:
  set_step TURN_OVER
  ret
.target:
  ld [battle_effect_value], a
  ld a, [battle_action]
  cp SPELL_RANDOM
  jr nz, .number
  ld a, [battle_action_vars]
  and a
  jr z, .healed
  ld a, [battle_effect_value]
  and a
  jr nz, .healed
  ld a, BATTLE_MSG_REVIVED
  jr .show
.healed:
  ld a, BATTLE_MSG_HEALED
  jr .show
.number:
  call func_30_6b4e
  ld a, BATTLE_MSG_GUARD_RISES
.show:
  push af
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  pop af
  call func_30_6aef
  ld a, [battle_target]
  ldh [math_scratch], a
  far_call func_34_4b93
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_5f0d

; func_30_5f0d, step 26: after the message, the next member in this frame.
SECTION "func_30_5f0d", ROMX[$5F0D], BANK[$30]
func_30_5f0d:
  return_while_text
  ld hl, mode_substate
  dec [hl]
  jr func_30_5e93.next
  ASSERT @ == func_30_5f18

; func_30_5f18, step 27: the enemy slots from slot 0, to the first the state
; spell touched: its result is the value, and step 28 shows it with the
; figure on it (SPELL_WEAKEN, or the state given) or without.
SECTION "func_30_5f18", ROMX[$5F18], BANK[$30]
func_30_5f18:
  xor a
  ld [battle_target], a
  ld hl, battle_enemy_slots
.scan:
  scan_result
  cp NOT_A_TARGET
  jr z, func_30_5f57
  ld [battle_effect_value], a
  cp RESULT_TOOK
  jr z, .figure
  ld a, [battle_action]
  cp SPELL_WEAKEN
  jr z, .figure
  ld a, FIGURE_DONE
  ld [figure_step], a
  jr .result
.figure:
  call func_30_6aaa
  xor a
  ld [figure_step], a
.result:
  set_step STEP_STATE_RESULT
  ret
  ASSERT @ <= func_30_5f57

; func_30_5f57: on from the slot after battle_target; past slot 7 the turn is
; over.
SECTION "func_30_5f57", ROMX[$5F57], BANK[$30]
func_30_5f57:
  next_scan_target ENEMY_SLOT_COUNT, ENEMY_SLOT_SIZE, func_30_5f18.scan, .end
.end:
  set_step TURN_OVER
  ret
  ASSERT @ <= func_30_5f74
