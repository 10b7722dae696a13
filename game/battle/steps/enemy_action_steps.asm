; Steps 20-40 of the enemy action machine: actions on every member reported
; member by member in index order (states, damage, deaths and the fallen
; party), the drain of a member's magic, the call for help, an enemy
; striking another and the self-destruct. Also the second attack of a
; double attack.

DEF BATTLE_MSG_STATE_RESISTED_SLEEP EQU $60
DEF BATTLE_MSG_NOT_POISONED EQU $61
DEF BATTLE_MSG_GUARD_FALLS  EQU $3A   ; target, number
DEF BATTLE_MSG_SPELLS_SEALED EQU $3C
DEF BATTLE_MSG_FALLS_ASLEEP EQU $67
DEF BATTLE_MSG_SINGS        EQU $11   ; $12 for the other song
DEF BATTLE_MSG_MIND         EQU $13
DEF BATTLE_MSG_RESISTS       EQU $63
DEF BATTLE_MSG_MAGIC_DRAINED EQU $3D  ; target, number
DEF BATTLE_MSG_BREATH_FIRST EQU $0E   ; $0E-$10 for the breaths $17-$19
DEF BATTLE_MSG_CALLS        EQU $17
DEF BATTLE_MSG_JOINS        EQU $43
DEF BATTLE_MSG_NONE_COMES   EQU $44

; next_member next, end: battle_target + 1; past the last member on to `end`,
; else battle_target_ptr + RECORD_SIZE and on to `next`.
MACRO next_member
  ld hl, battle_target
  inc [hl]
  ld a, [hl]
  cp PARTY_SIZE
  jr z, \2
  hl_from battle_target_ptr
  ld de, RECORD_SIZE
  add hl, de
  jr \1
ENDM

; announce message: the actor's name, the message, the next step.
MACRO announce
  ld de, text_args
  call func_30_6b08
  ld a, \1
  call func_30_6aef
  next_step
ENDM

; func_30_66f1, step 20: the member records from member 0, to the next one
; standing with a result to show (step 21); none left: the turn is over.
SECTION "func_30_66f1", ROMX[$66F1], BANK[$30]
func_30_66f1:
  xor a
  ld [battle_target], a
  ld hl, party_records
enemy_member_scan:
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
func_30_6700:
  ld de, RECORD_STATUS
func_30_6703:
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
func_30_6706:
  jr nz, func_30_6726
  ld hl, battle_target_results
  ld a, [battle_target]
  add l
  ld l, a
  ld a, [hl]
  cp NOT_A_TARGET
  jr z, func_30_6726
  ld [battle_effect_value], a
  cp ALREADY_AFFECTED
  jr z, func_30_6726
  set_step ENEMY_STEP_STATE_RESULT
  ret
  ASSERT @ <= func_30_6726

; func_30_6726: on from the member after battle_target.
SECTION "func_30_6726", ROMX[$6726], BANK[$30]
func_30_6726:
  next_member enemy_member_scan, .end
.end:
  set_step TURN_OVER
  ret
  ASSERT @ <= func_30_6743

; func_30_6743, step 21: the member's panel and its result, by the action:
; the state taken or resisted, the guard lowered by the value.
SECTION "func_30_6743", ROMX[$6743], BANK[$30]
func_30_6743:
  call func_30_64d7
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, [battle_effect_kind]
  cp ENEMY_POISON_SONG
  ld bc, BATTLE_MSG_NOT_POISONED << 8 | BATTLE_MSG_POISONED
  jr z, .pick
  cp ENEMY_POISON_SONG + 1
  ld bc, BATTLE_MSG_STATE_RESISTED_SLEEP << 8 | BATTLE_MSG_FALLS_ASLEEP
  jr z, .pick
  cp ENEMY_SLEEP_SPELL
  jr z, .pick
  cp ENEMY_LOWER_GUARD
  ld bc, BATTLE_MSG_UNAFFECTED << 8 | BATTLE_MSG_GUARD_FALLS
  jr z, .pick
  cp ENEMY_SEAL_SPELL
  ld bc, BATTLE_MSG_UNAFFECTED << 8 | BATTLE_MSG_SPELLS_SEALED
  jr z, .pick
  ld bc, BATTLE_MSG_UNAFFECTED << 8 | BATTLE_MSG_HALF_BLIND
.pick:
  ld a, [battle_effect_value]
  and a
  ld a, b
  jr z, func_30_6784.show
  ld a, [battle_effect_kind]
  cp ENEMY_LOWER_GUARD
func_30_677e:
  jr nz, func_30_6784.taken
  push bc
  call func_30_6b4e
func_30_6784:
  pop bc
.taken:
  ld a, c
.show:
  call func_30_6aef
  set_step ENEMY_STEP_STATE_RESULT + 1
  ret

; The end of an attack of ENEMY_DOUBLE_ATTACK. After the first: the target
; byte becomes bit 7, the old member bits in bits 4-5 and this member + 1;
; the enemy turn runs again and its attack is shown from step 4. After the
; second the old member bits come back and the turn is over. When the
; second run leaves another action, the target byte comes back as well and
; step 0 shows that action by its own steps.
enemy_double_attack:
  hl_from battle_actor_ptr
  ld de, ENEMY_SLOT_TARGET
  add hl, de
  ld a, [hl]
  bit TARGET_SECOND_ATTACK_BIT, a
  jr nz, .second_shown
  and TARGET_MEMBER_MASK
  swap a
  or 1 << TARGET_SECOND_ATTACK_BIT
  ld b, a
  ld a, [battle_target]
  inc a
  or b
  ld [hl], a
  push hl
  far_call func_34_5111
  pop hl
  ld a, [battle_effect_kind]
  cp ENEMY_DOUBLE_ATTACK
  ld a, ENEMY_STEP_ATTACK
  jr z, .step
  ld a, [hl]
  ld c, 0
  jr .restore
.second_shown:
  ld c, TURN_OVER
.restore:
  swap a
  and TARGET_MEMBER_MASK
  ld [hl], a
  ld a, c
.step:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_67d6

; func_30_67d6, step 22: after the message, the next member in this frame.
SECTION "func_30_67d6", ROMX[$67D6], BANK[$30]
func_30_67d6:
  ld a, [text_state]
func_30_67d9:
  and a
  ret nz
func_30_67db:
  set_step ENEMY_STEP_EACH_STATE
  jp func_30_6726
  ASSERT @ <= func_30_67e3

; func_30_67e3, step 23: the song announced: message $11 for ENEMY_POISON_SONG,
; $12 for the other.
SECTION "func_30_67e3", ROMX[$67E3], BANK[$30]
func_30_67e3:
  ld de, text_args
func_30_67e6:
  call func_30_6b08
  ld a, [battle_effect_kind]
  cp ENEMY_POISON_SONG
  ld a, BATTLE_MSG_SINGS
  jr z, .show
  inc a
.show:
  call func_30_6aef
  next_step
  ASSERT @ <= func_30_67fc

; func_30_67fc, step 24: after the message, step 20.
SECTION "func_30_67fc", ROMX[$67FC], BANK[$30]
func_30_67fc:
  ld a, [text_state]
  and a
func_30_6800:
  ret nz
  ld a, ENEMY_STEP_EACH_STATE
  ld [mode_substate], a
func_30_6806:
  ret
  ASSERT @ == func_30_6807

; func_30_6807, step 25: the drain announced.
SECTION "func_30_6807", ROMX[$6807], BANK[$30]
func_30_6807:
  announce BATTLE_MSG_MIND
  ASSERT @ == func_30_6817

; func_30_6817, step 26: after the message, the member spared, or the magic
; it lost (step 3).
SECTION "func_30_6817", ROMX[$6817], BANK[$30]
func_30_6817:
  return_while_text
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, [battle_effect_value]
  and a
  ld a, BATTLE_MSG_RESISTS
  jr z, .show
  call func_30_6b4e
  ld a, BATTLE_MSG_MAGIC_DRAINED
.show:
  call func_30_6aef
  set_step ENEMY_STEP_CLOSE
  ret
  ASSERT @ <= func_30_683d

; func_30_683d, step 27: the member records from member 0, to the next with
; a result. The kill and the self-destruct: spared (step 29) or struck down
; at once; the others: the damage with the shake, the hit sound and the
; panel (step 28).
SECTION "func_30_683d", ROMX[$683D], BANK[$30]
func_30_683d:
  xor a
  ld [battle_target], a
  ld hl, party_records
.scan:
  scan_result
  cp NOT_A_TARGET
  jr z, .next
  ld [battle_effect_value], a
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, [battle_effect_kind]
  cp ENEMY_KILL_SPELL
  jr z, .death
  cp ENEMY_SELF_DESTRUCT
  jr z, .death
  call func_30_6b4e
  ld a, BATTLE_MSG_MEMBER_HIT
  call func_30_6aef
  ld a, MEMBER_HIT_SHAKE
  ld [screen_shake], a
  ld a, SFX_MEMBER_HIT
  call func_1630
  set_step ENEMY_STEP_MEMBER_FALL
  jp func_30_64d7
.death:
  ld a, [battle_effect_value]
  and a
  jr nz, .struck
  ld a, BATTLE_MSG_RESISTS
  call func_30_6aef
  set_step ENEMY_STEP_FALLEN_TEST
  ret
.struck:
  set_step ENEMY_STEP_MEMBER_FALL
  jr func_30_68c4.test
.next:
  next_member .scan, .end
.end:
  set_step TURN_OVER
  ret
  ASSERT @ <= func_30_68c4

; func_30_68c4, step 28: after the shake and the message, a member without
; hit points falls (its mark, battle_member, $6B, its panel; step 29); one
; standing: the next member in this frame.
SECTION "func_30_68c4", ROMX[$68C4], BANK[$30]
func_30_68c4:
  return_while_shaking
  return_while_text
.test:
  hl_from battle_target_ptr
  ld de, RECORD_HP
  add hl, de
  ld a, [hl]
  and a
  jr nz, func_30_68e5.standing
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  set STATUS_FALLEN_BIT, [hl]
  ld a, [battle_target]
func_30_68e5:
  ld [battle_member], a
  ld a, BATTLE_MSG_FALLS
  call func_30_6aef
  set_step ENEMY_STEP_FALLEN_TEST
  jp func_30_64d7
.standing:
  set_step ENEMY_STEP_EACH_DAMAGE
  jp func_30_683d.next
  ASSERT @ == func_30_68fd

; func_30_68fd, step 29: after the message, the fallen-party test: the turn
; is over when every member has fallen, else the next member in this frame.
SECTION "func_30_68fd", ROMX[$68FD], BANK[$30]
func_30_68fd:
  return_while_text
  call func_30_6a81
  and a
  jr nz, .over
  set_step ENEMY_STEP_EACH_DAMAGE
  jp func_30_683d.next
.over:
  set_step TURN_OVER
  ret
  ASSERT @ == func_30_6916

; func_30_6916, step 30: the breath announced, its message by the action.
SECTION "func_30_6916", ROMX[$6916], BANK[$30]
func_30_6916:
  ld de, text_args
  call func_30_6b08
  ld a, [battle_effect_kind]
  sub ENEMY_BREATH - BATTLE_MSG_BREATH_FIRST
  call func_30_6aef
  next_step
  ASSERT @ == func_30_6929

; func_30_6929, step 31: after the message, step 27.
SECTION "func_30_6929", ROMX[$6929], BANK[$30]
func_30_6929:
  return_while_text
  set_step ENEMY_STEP_EACH_DAMAGE
  ret
  ASSERT @ == func_30_6934

; func_30_6934, step 32: the call for help announced.
SECTION "func_30_6934", ROMX[$6934], BANK[$30]
func_30_6934:
  announce BATTLE_MSG_CALLS
  ASSERT @ == func_30_6944

; func_30_6944, step 33: after the message, no one came, or every picture
; drawn again with the newcomer, numbered among its type and named (step 3).
SECTION "func_30_6944", ROMX[$6944], BANK[$30]
func_30_6944:
  return_while_text
  ld a, [battle_effect_msg]
  and a
  ld a, BATTLE_MSG_NONE_COMES
  jr z, .show
  call func_30_5608
  copy_whole_scene
  call func_30_540d
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, BATTLE_MSG_JOINS
.show:
  call func_30_6aef
  set_step ENEMY_STEP_CLOSE
  ret
  ASSERT @ <= func_30_6981

; func_30_6981, step 34: an enemy strikes another: the attack announced.
SECTION "func_30_6981", ROMX[$6981], BANK[$30]
func_30_6981:
  announce BATTLE_MSG_ATTACKS
  ASSERT @ == func_30_6991

; func_30_6991, step 35: after the message, no damage named (step 3), or the
; hit sound and the blink from 0 (step 36).
SECTION "func_30_6991", ROMX[$6991], BANK[$30]
func_30_6991:
  return_while_text
  ld a, [battle_effect_value]
  and a
  jr nz, .struck
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, BATTLE_MSG_NO_DAMAGE
  call func_30_6aef
  set_step ENEMY_STEP_CLOSE
  ret
.struck:
  xor a
  ld [battle_blink_counter], a
  ld a, SFX_HIT
  call func_1630
  next_step
  ASSERT @ <= func_30_69be

; func_30_69be, step 36: the struck enemy blinks; then its name and damage.
SECTION "func_30_69be", ROMX[$69BE], BANK[$30]
func_30_69be:
  call target_blink_frame
  ret z
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  call func_30_6b4e
  ld a, BATTLE_MSG_DAMAGE
func_30_69cd:
  call func_30_6aef
  next_step
  ASSERT @ <= func_30_69dd

; func_30_69dd, step 37: after the message, the struck enemy standing ends
; the turn; without hit points it is defeated and taken off (step 38).
SECTION "func_30_69dd", ROMX[$69DD], BANK[$30]
func_30_69dd:
  return_while_text
  call target_hit_points
  jr z, .defeated
  set_step TURN_OVER
  ret
.defeated:
  call remove_defeated_target
  next_step
  ASSERT @ <= func_30_6a18

; func_30_6a18, step 38: after the message, the victory test; the turn is
; over.
SECTION "func_30_6a18", ROMX[$6A18], BANK[$30]
func_30_6a18:
  return_while_text
  call func_30_6a6b
  set_step TURN_OVER
  ret
  ASSERT @ == func_30_6a26

; func_30_6a26, step 39: the self-destroyed enemy's picture erased and its
; name with message $38.
SECTION "func_30_6a26", ROMX[$6A26], BANK[$30]
func_30_6a26:
  ld a, [battle_actor]
  ldh [math_scratch], a
  call func_30_5675
  copy_whole_scene
  ld de, TEXT_ARG_TARGET
  call func_30_6b08
  ld a, BATTLE_MSG_VANISHES
  call func_30_6aef
  next_step
  ASSERT @ == func_30_6a47

; func_30_6a47, step 40: after the message, each member's fate from step 27.
SECTION "func_30_6a47", ROMX[$6A47], BANK[$30]
func_30_6a47:
  return_while_text
  set_step ENEMY_STEP_EACH_DAMAGE
  ret
  ASSERT @ == func_30_6a52
