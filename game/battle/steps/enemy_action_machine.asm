; The enemy action machine: what an enemy's turn did, shown one step a frame
; on mode_substate until a step stores TURN_OVER. The enemy turn of bank $34
; has already carried the action out; the head runs the step of the frame,
; step 0 picks the first step by the action code. Steps 1-19: a message
; alone, an attack on a member with its damage and the member's fall, the
; second attack of a double attack, a flight, and a spell cast up to its
; result on one member, on one enemy or on each enemy.

DEF ENEMY_FLED              EQU $81   ; battle_result: the last enemy left
DEF SFX_MEMBER_HIT          EQU $71
DEF MEMBER_HIT_SHAKE        EQU $10   ; frames of shake when a member is hit

; Steps of the machine, by number.
DEF ENEMY_STEP_NAMES        EQU 1
DEF ENEMY_STEP_CLOSE        EQU 3     ; wait for the last message, turn over
DEF ENEMY_STEP_ATTACK       EQU 4
DEF ENEMY_STEP_BLOW         EQU 6
DEF ENEMY_STEP_MEMBER_HIT   EQU 8
DEF ENEMY_STEP_ATTACK_END   EQU 9
DEF ENEMY_STEP_FLIGHT       EQU 10
DEF ENEMY_STEP_SPELL        EQU 11
DEF ENEMY_STEP_REVIVAL      EQU 14
DEF ENEMY_STEP_SPELL_BLOW   EQU 15
DEF ENEMY_STEP_HEAL         EQU 16
DEF ENEMY_STEP_GUARDS       EQU 17
DEF ENEMY_STEP_EACH_STATE   EQU 20
DEF ENEMY_STEP_STATE_RESULT EQU 21
DEF ENEMY_STEP_SONG         EQU 23
DEF ENEMY_STEP_DRAIN        EQU 25
DEF ENEMY_STEP_EACH_DAMAGE  EQU 27
DEF ENEMY_STEP_MEMBER_FALL  EQU 28
DEF ENEMY_STEP_FALLEN_TEST  EQU 29
DEF ENEMY_STEP_BREATH       EQU 30
DEF ENEMY_STEP_CALL         EQU 32
DEF ENEMY_STEP_STRIKE_OWN   EQU 34
DEF ENEMY_STEP_SELF_DESTRUCT EQU 39

DEF BATTLE_MSG_DODGES_BLOW  EQU $31
DEF BATTLE_MSG_LUNGES       EQU $33
DEF BATTLE_MSG_MEMBER_HIT   EQU $36   ; target, number
DEF BATTLE_MSG_BLOW_MISSES  EQU $58
DEF BATTLE_MSG_POISONED     EQU $68
DEF BATTLE_MSG_ASLEEP       EQU $69
DEF BATTLE_MSG_FALLS        EQU $6B
DEF BATTLE_MSG_ENEMY_ATTACKS EQU $86
DEF BATTLE_MSG_HEALS        EQU $87

; return_while_shaking: the step waits while the screen shakes.
MACRO return_while_shaking
  ld a, [screen_shake]
  and a
  ret nz
ENDM

; return_while_figure: one frame of the figure; the step waits until it has run.
MACRO return_while_figure
  far_call func_35_4001
  ld a, [figure_step]
  cp FIGURE_DONE
  ret nz
ENDM

; copy_whole_scene: the saved scene copied to the screen.
MACRO copy_whole_scene
  ld hl, 0
  ld bc, BATTLE_SCENE_WIDTH << 8 | BATTLE_SCENE_HEIGHT
  call func_30_5681
ENDM

; next_step: mode_substate + 1.
MACRO next_step
  ld hl, mode_substate
  inc [hl]
  ret
ENDM

; func_30_63b2: one step of the machine, none once the turn is over.
SECTION "func_30_63b2", ROMX[$63B2], BANK[$30]
func_30_63b2:
  ld a, [mode_substate]
  cp TURN_OVER
  ret z
  rst $00
  ASSERT @ == enemy_action_steps

SECTION "enemy_action_steps", ROMX[$63B9], BANK[$30]
enemy_action_steps:
  dw func_30_640b, func_30_643d, func_30_644b, func_30_6456   ; 0-3
  dw func_30_6461, func_30_6478, func_30_6487, func_30_64c0   ; 4-7
  dw func_30_64e3, func_30_6534, func_30_657d, func_30_65b9   ; 8-11
  dw func_30_65c7, func_30_65e6, func_30_662e, func_30_6657   ; 12-15
  dw func_30_665f, func_30_667c, func_30_66c6, func_30_66e5   ; 16-19
  dw func_30_66f1, func_30_6743, func_30_67d6, func_30_67e3   ; 20-23
  dw func_30_67fc, func_30_6807, func_30_6817, func_30_683d   ; 24-27
  dw func_30_68c4, func_30_68fd, func_30_6916, func_30_6929   ; 28-31
  dw func_30_6934, func_30_6944, func_30_6981, func_30_6991   ; 32-35
  dw func_30_69be, func_30_69dd, func_30_6a18, func_30_6a26   ; 36-39
  dw func_30_6a47                                             ; 40
  ASSERT @ == func_30_640b

; func_30_640b, step 0: the first step by the action code; it runs in the
; next frame.
SECTION "func_30_640b", ROMX[$640B], BANK[$30]
func_30_640b:
  ld a, [battle_effect_kind]
  ld e, a
  ld d, 0
func_30_6411:
  ld hl, enemy_first_step_table
  add hl, de
  ld a, [hl]
  ld [mode_substate], a
  ret
  ASSERT @ == enemy_first_step_table

; By action code $00-$22.
SECTION "enemy_first_step_table", ROMX[$641A], BANK[$30]
enemy_first_step_table:
  db ENEMY_STEP_ATTACK, ENEMY_STEP_ATTACK, ENEMY_STEP_ATTACK, ENEMY_STEP_ATTACK   ; $00-$03
  db ENEMY_STEP_NAMES, ENEMY_STEP_FLIGHT                                          ; $04-$05
  REPT $17 - ENEMY_FIRST_SPELL
    db ENEMY_STEP_SPELL                                                           ; $06-$16
  ENDR
  db ENEMY_STEP_BREATH, ENEMY_STEP_BREATH, ENEMY_STEP_BREATH                      ; $17-$19
  db ENEMY_STEP_SONG, ENEMY_STEP_SONG, ENEMY_STEP_CALL                            ; $1A-$1C
  db ENEMY_STEP_ATTACK, ENEMY_STEP_ATTACK, ENEMY_STEP_DRAIN, ENEMY_STEP_STRIKE_OWN ; $1D-$20
  db TURN_OVER, ENEMY_STEP_NAMES                                                  ; $21-$22
  ASSERT @ == func_30_643d

; func_30_643d, step 1: the actor's name and the action's word.
SECTION "func_30_643d", ROMX[$643D], BANK[$30]
func_30_643d:
  ld de, text_args
func_30_6440:
  call func_30_6b08
  call func_30_6b41
  next_step
  ASSERT @ == func_30_644b

; func_30_644b, step 2: message battle_effect_msg.
SECTION "func_30_644b", ROMX[$644B], BANK[$30]
func_30_644b:
  ld a, [battle_effect_msg]
  call func_30_6aef
  next_step
  ASSERT @ == func_30_6456

; func_30_6456, step 3: the turn is over once the message has printed.
SECTION "func_30_6456", ROMX[$6456], BANK[$30]
func_30_6456:
  return_while_text
  set_step TURN_OVER
  ret
  ASSERT @ == func_30_6461

; func_30_6461, step 4: the attack announced; step 5 for a heavy blow, else
; step 6.
SECTION "func_30_6461", ROMX[$6461], BANK[$30]
func_30_6461:
  ld de, text_args
func_30_6464:
  call func_30_6b08
  ld a, BATTLE_MSG_ENEMY_ATTACKS
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ld a, [battle_effect_kind]
  cp ENEMY_HEAVY_BLOW
  ret z
  inc [hl]
  ret
  ASSERT @ == func_30_6478

; func_30_6478, step 5: after the announcement, the heavy blow's message.
SECTION "func_30_6478", ROMX[$6478], BANK[$30]
func_30_6478:
  return_while_text
  ld a, BATTLE_MSG_LUNGES
  call func_30_6aef
  next_step
  ASSERT @ == func_30_6487

; func_30_6487, step 6: a dodge or no damage named with the member (step 9
; next), else the hit.
SECTION "func_30_6487", ROMX[$6487], BANK[$30]
func_30_6487:
  return_while_text
  ld a, [battle_effect_msg]
  cp DODGED
  ld a, BATTLE_MSG_DODGES_BLOW
  jr z, .unharmed
  ld a, [battle_effect_value]
  and a
  jr nz, func_30_64b1
  ld a, BATTLE_MSG_BLOW_MISSES
.unharmed:
  push af
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  pop af
  call func_30_6aef
  set_step ENEMY_STEP_ATTACK_END
  ret
  ASSERT @ <= func_30_64b1

; func_30_64b1: the member hit: the screen shakes, the hit sound, the next
; step.
SECTION "func_30_64b1", ROMX[$64B1], BANK[$30]
func_30_64b1:
  ld a, MEMBER_HIT_SHAKE
  ld [screen_shake], a
  ld a, SFX_MEMBER_HIT
  call func_1630
  next_step
  ASSERT @ == func_30_64c0

; func_30_64c0, step 7: once the shake is over, the member's name and damage,
; and its panel with the hit points left.
SECTION "func_30_64c0", ROMX[$64C0], BANK[$30]
func_30_64c0:
  return_while_shaking
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  call func_30_6b4e
  ld a, BATTLE_MSG_MEMBER_HIT
  call func_30_6aef
  ld hl, mode_substate
func_30_64d6:
  inc [hl]
  ASSERT @ == func_30_64d7

; func_30_64d7: the panel of the member battle_target.
SECTION "func_30_64d7", ROMX[$64D7], BANK[$30]
func_30_64d7:
  ld a, [battle_target]
  ldh [math_scratch], a
  far_call func_34_4b93
  ret
  ASSERT @ == func_30_64e3

; func_30_64e3, step 8: the member hit. Standing: poisoned or asleep named
; (step 3), else the end of the attack in this frame. Without hit points it
; falls: its mark, battle_member, its panel; message $6B and step 9 in the
; second game, the end of the attack at once in the first.
SECTION "func_30_64e3", ROMX[$64E3], BANK[$30]
func_30_64e3:
  return_while_text
  hl_from battle_target_ptr
  ld de, RECORD_HP
  add hl, de
  ld a, [hl]
  and a
  jr z, .falls
  ld a, [battle_effect_kind]
  ld b, BATTLE_MSG_POISONED
  cp ENEMY_POISON_BLOW
  jr z, .state
  inc b
  ASSERT BATTLE_MSG_ASLEEP == BATTLE_MSG_POISONED + 1
  cp ENEMY_SLEEP_BLOW
  jr z, .state
  jr func_30_6534.test
.state:
  ld a, b
  call func_30_6aef
  set_step ENEMY_STEP_CLOSE
  ret
.falls:
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  set STATUS_FALLEN_BIT, [hl]
  ld a, [battle_target]
  ld [battle_member], a
  ld a, [game_select]
  and a
  jr z, .first_game
  ld a, BATTLE_MSG_FALLS
  call func_30_6aef
  set_step ENEMY_STEP_ATTACK_END
  jp func_30_64d7
.first_game:
  call func_30_64d7
  jr func_30_6534.test
  ASSERT @ == func_30_6534

; func_30_6534, step 9: the end of an attack: the fallen-party test; a
; double attack strikes once more, else the turn is over.
SECTION "func_30_6534", ROMX[$6534], BANK[$30]
func_30_6534:
  return_while_text
.test:
  call func_30_6a81
  and a
  jr nz, .over
  ld a, [battle_effect_kind]
  cp ENEMY_DOUBLE_ATTACK
  jp z, enemy_double_attack
.over:
  ld a, TURN_OVER
  ld [mode_substate], a
func_30_654c:
  ret
  ASSERT @ <= func_30_657d

; func_30_657d, step 10: the enemy flees: its slot emptied without rewards,
; its picture erased, message $15; the last one leaving ends the battle.
SECTION "func_30_657d", ROMX[$657D], BANK[$30]
func_30_657d:
  ld de, text_args
  call func_30_6b08
  ld hl, battle_actor_ptr
  ld a, [hli]
func_30_6587:
  ld h, [hl]
  ld l, a
  ld a, [hl]
  ld [battle_last_defeated], a
  ld [hl], ENEMY_SLOT_EMPTY
  ld a, [battle_actor]
  ldh [math_scratch], a
  call func_30_5675
  copy_whole_scene
  ld a, BATTLE_MSG_RUNS
  call func_30_6aef
  call func_30_6a6b
  and a
  jr z, .close
  ld a, ENEMY_FLED
  ld [battle_result], a
.close:
  set_step ENEMY_STEP_CLOSE
  ret
  ASSERT @ <= func_30_65b9

; func_30_65b9, step 11: a spell cast: its sound, the casting blink from 0.
SECTION "func_30_65b9", ROMX[$65B9], BANK[$30]
func_30_65b9:
  ld a, SFX_SPELL
  call func_1630
  xor a
  ld [battle_blink_counter], a
  next_step
  ASSERT @ == func_30_65c7

; func_30_65c7, step 12: the casting blink; then the caster and the spell
; named.
SECTION "func_30_65c7", ROMX[$65C7], BANK[$30]
func_30_65c7:
  ld a, [battle_actor]
  ldh [math_scratch], a
func_30_65cc:
  call func_30_57be
  ldh a, [math_scratch]
  and a
  ret z
  ld de, text_args
  call func_30_6b08
  call func_30_6b41
  ld a, BATTLE_MSG_CASTS
  call func_30_6aef
  next_step
  ASSERT @ == func_30_65e6

; func_30_65e6, step 13: after the message, the spell's figure (started on
; the target enemy for the heals, the revival and the guards) and the step
; that shows the spell.
SECTION "func_30_65e6", ROMX[$65E6], BANK[$30]
func_30_65e6:
  return_while_text
  ld a, [battle_action]
  ldh [math_scratch], a
  far_call func_35_417b
  ld a, [battle_effect_kind]
  cp ENEMY_FIRST_HEAL
  jr c, .step
  cp ENEMY_SLEEP_SPELL
  jr nc, .step
  cp ENEMY_LOWER_GUARD
  jr z, .step
  call func_30_6aaa
  xor a
  ld [figure_step], a
.step:
  ld a, [battle_effect_kind]
  sub ENEMY_FIRST_SPELL
func_30_6611:
  ld e, a
  ld d, 0
  ld hl, enemy_spell_step_table
  add hl, de
  ld a, [hl]
  ld [mode_substate], a
  ret
  ASSERT @ == enemy_spell_step_table

; By spell code $06-$16.
SECTION "enemy_spell_step_table", ROMX[$661D], BANK[$30]
enemy_spell_step_table:
  db ENEMY_STEP_SPELL_BLOW, ENEMY_STEP_EACH_DAMAGE, ENEMY_STEP_EACH_DAMAGE      ; $06-$08
  db ENEMY_STEP_HEAL, ENEMY_STEP_HEAL, ENEMY_STEP_HEAL                          ; $09-$0B
  db ENEMY_STEP_HEAL, ENEMY_STEP_HEAL, ENEMY_STEP_HEAL                          ; $0C-$0E
  db ENEMY_STEP_REVIVAL, ENEMY_STEP_EACH_STATE, ENEMY_STEP_GUARDS               ; $0F-$11
  db ENEMY_STEP_EACH_STATE, ENEMY_STEP_EACH_STATE, ENEMY_STEP_EACH_STATE        ; $12-$14
  db ENEMY_STEP_EACH_DAMAGE, ENEMY_STEP_SELF_DESTRUCT                           ; $15-$16
  ASSERT @ == func_30_662e

; func_30_662e, step 14: after the figure, every picture drawn again (the
; enemy brought back with them) and the enemy named.
SECTION "func_30_662e", ROMX[$662E], BANK[$30]
func_30_662e:
  return_while_figure
  call func_30_5608
  copy_whole_scene
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, BATTLE_MSG_RISES_AGAIN
  call func_30_6aef
  set_step ENEMY_STEP_CLOSE
  ret
  ASSERT @ == func_30_6657

; func_30_6657, step 15: a spell on one member, shown as a hit.
SECTION "func_30_6657", ROMX[$6657], BANK[$30]
func_30_6657:
  ld a, ENEMY_STEP_BLOW
  ld [mode_substate], a
  jp func_30_64b1
  ASSERT @ <= func_30_665f

; func_30_665f, step 16: after the figure, the enemy healed.
SECTION "func_30_665f", ROMX[$665F], BANK[$30]
func_30_665f:
  return_while_figure
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, BATTLE_MSG_HEALS
  call func_30_6aef
  set_step ENEMY_STEP_CLOSE
  ret
  ASSERT @ == func_30_667c

; func_30_667c, step 17: the enemy slots from slot 0, to the first with a
; result: its rise is the value and the figure plays on it (step 18); past
; slot 7 the turn is over.
SECTION "func_30_667c", ROMX[$667C], BANK[$30]
func_30_667c:
  xor a
  ld [battle_target], a
  ld hl, battle_enemy_slots
.scan:
  scan_result
  cp NOT_A_TARGET
  jr z, .next
  ld [battle_effect_value], a
  call func_30_6aaa
  xor a
  ld [figure_step], a
  next_step
.next:
  ld hl, battle_target
  inc [hl]
  ld a, [hl]
  cp ENEMY_SLOT_COUNT
  jr z, .end
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_SIZE
  add hl, de
  jr func_30_667c.scan
.end:
  set_step TURN_OVER
  ret
  ASSERT @ <= func_30_66c6

; func_30_66c6, step 18: after the figure, the enemy's guard and its rise.
SECTION "func_30_66c6", ROMX[$66C6], BANK[$30]
func_30_66c6:
  return_while_figure
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  call func_30_6b4e
  ld a, BATTLE_MSG_GUARD_RISES
  call func_30_6aef
  next_step
  ASSERT @ == func_30_66e5

; func_30_66e5, step 19: after the message, on to the next slot in this
; frame.
SECTION "func_30_66e5", ROMX[$66E5], BANK[$30]
func_30_66e5:
  return_while_text
  ld hl, mode_substate
  dec [hl]
  dec [hl]
  jr func_30_667c.next
  ASSERT @ == func_30_66f1
