; A member's spell carried out: the handler by spell number, the marks of the
; enemies a spell reaches and the loop that tests and strikes each of them,
; the resistance test, and the spells themselves: damage, sleep, seals,
; dazzle, lowered defence and death on the enemies, healing, revival and a
; raised guard on the party, the spell that fells every enemy at the cost
; of its caster, and the spell of eight random outcomes.

DEF SPELL_CLASS_UNTESTED   EQU 6     ; spell_classes: from this class on nothing resists
DEF SPELL_CLASS_SLEEP      EQU 1
DEF SPELL_CLASS_SEAL       EQU 2
DEF SPELL_CLASS_DAZZLE     EQU 4
DEF RESISTED               EQU 1     ; the resistance test: 0 lands, 1 resisted, else held already
DEF STATUS_HELD            EQU $FF   ; func_34_6c58: the target has the class's status
DEF FIRST_UNBANISHED_TYPE  EQU $76   ; these types stay when the enemies are sent away
DEF CASTER_FELL            EQU 1     ; battle_effect_msg of the banishing spell
DEF NOT_REVIVED            EQU 1     ; battle_effect_msg: the member was standing
DEF WAS_STANDING           EQU 1     ; a result of the full restoration
DEF REVIVED_STATUS_MASK    EQU %00111111  ; RECORD_STATUS without fallen and poisoned
DEF GUARD_CEILING          EQU $FE   ; the highest battle defence a raised guard reaches
DEF LIMITED_OUTCOMES_TYPE_1 EQU $79  ; in slot 0: only the first five outcomes
DEF LIMITED_OUTCOMES_TYPE_2 EQU $7A
DEF ALL_OUTCOMES           EQU 7
DEF FIRST_FIVE_OUTCOMES    EQU 4
DEF PARTY_HEAL_BASE        EQU 20    ; outcome 0: 20 + 0..24 for each member
DEF PARTY_HEAL_SPREAD      EQU 24
DEF MEMBER_HEAL_BASE       EQU 25    ; 25 + 0..5
DEF MEMBER_HEAL_SPREAD     EQU 5
DEF GROUP_BLAST_BASE       EQU 16    ; 16 + 0..20 on each enemy of a group
DEF GROUP_BLAST_SPREAD     EQU 20

; on_chosen_group: marks the enemies of the caster's group; with none left
; the spell ends at func_34_674e, else the code after it runs (9 bytes).
MACRO on_chosen_group
  call func_34_68e7
  and a
  jr nz, @ + 5
  jp func_34_674e
ENDM

; over_marked effect: runs the target loop with `effect` on the marks.
MACRO over_marked
  ld hl, \1
  jp func_34_6959
ENDM

; averaged low, high: A = the averaged random number low..high.
MACRO averaged
  ld a, \1
  ldh [random_range_low], a
  ld a, \2
  ldh [random_range_high], a
  call func_0d24
ENDM

; strike_each low, high: an effect routine: the averaged low..high dealt to
; the target (BC and DE kept around the draw).
MACRO strike_each
  push bc
  push de
  averaged \1, \2
  pop de
  pop bc
  jr func_34_6835
ENDM

; fill_ff count: `count` bytes from HL on = $FF; HL past them, B = 0.
MACRO fill_ff
  ld b, \1
  ld a, NOT_A_TARGET
.fill\@:
  ld [hli], a
  dec b
  jr nz, .fill\@
ENDM

; member_results_off: battle_target_results = $FF for the three members.
MACRO member_results_off
  ld hl, battle_target_results
  ld a, NOT_A_TARGET
  ld [hli], a
  ld [hli], a
  ld [hl], a
ENDM

; member_result: the result byte of member C = A (B, HL changed).
MACRO member_result
  ld b, 0
  ld hl, battle_target_results
  add hl, bc
  ld [hl], a
ENDM

; func_34_670a: the spell battle_action carried out by its handler.
SECTION "func_34_670a", ROMX[$670A], BANK[$34]
func_34_670a:
  ld a, [battle_action]
  ASSERT @ + 1 == spell_handlers
  rst $00

SECTION "spell_handlers", ROMX[$670E], BANK[$34]
spell_handlers:
  dw func_34_67ba, func_34_67e7, func_34_6843, func_34_685d  ; $00-$03
  dw func_34_6754, func_34_6765, func_34_674e, func_34_674e  ; $04-$07
  dw func_34_674e, func_34_674e, func_34_67ba, func_34_67e7  ; $08-$0B
  dw func_34_6802, func_34_681d, func_34_68aa, func_34_6843  ; $0C-$0F
  dw func_34_685d, func_34_6873, func_34_6889, func_34_69d5  ; $10-$13
  dw func_34_6a3e, func_34_6754, func_34_6765, func_34_6784  ; $14-$17
  dw func_34_6ad5, func_34_674e, func_34_674e, func_34_674e  ; $18-$1B
  dw func_34_674e, func_34_674e, func_34_674e, func_34_6a8d  ; $1C-$1F
  ASSERT @ == func_34_674e

; func_34_674e: a spell without an effect in battle; the turn ends quietly.
SECTION "func_34_674e", ROMX[$674E], BANK[$34]
func_34_674e:
  xor a
  ld [battle_effect_kind], a
  ret
  ASSERT @ <= func_34_6754

; func_34_6754: the chosen member, unless it has no hit points, heals
; 25 + 0..5.
SECTION "func_34_6754", ROMX[$6754], BANK[$34]
func_34_6754:
  call func_34_678e
  cp NOT_A_TARGET
  ret z
  push hl
  ld a, MEMBER_HEAL_SPREAD
  call func_0d12
  add a, MEMBER_HEAL_BASE
  pop hl
  jr func_34_6778
  ASSERT @ <= func_34_6765

; func_34_6765: the chosen member, unless it has no hit points, heals the
; averaged 85..100.
SECTION "func_34_6765", ROMX[$6765], BANK[$34]
func_34_6765:
  call func_34_678e
  cp NOT_A_TARGET
  ret z
  push hl
  averaged 85, 100
  pop hl
  ASSERT @ == func_34_6778

; func_34_6778: the hit points at HL + A, at most the maximum behind them;
; A = the new hit points, HL kept.
SECTION "func_34_6778", ROMX[$6778], BANK[$34]
func_34_6778:
  add a, [hl]
  inc hl
  jr c, .full
  cp [hl]
  jr c, .store
.full:
  ld a, [hl]
.store:
  dec hl
  ld [hl], a
  ret
  ASSERT @ <= func_34_6784

; func_34_6784: the chosen member, unless it has no hit points, to its
; maximum.
SECTION "func_34_6784", ROMX[$6784], BANK[$34]
func_34_6784:
  call func_34_678e
  cp NOT_A_TARGET
  ret z
  inc hl
  ld a, [hld]
  ld [hl], a
  ret
  ASSERT @ == func_34_678e

; func_34_678e: battle_target and _ptr = the member the caster chose; A and
; the first result byte = $FF when it has no hit points, else 0; HL = its
; hit points.
SECTION "func_34_678e", ROMX[$678E], BANK[$34]
func_34_678e:
  call chosen_member_target
  ld de, RECORD_HP
  add hl, de
  ld a, [hl]
  and a
  ld a, 0
  jr nz, .result
  dec a
.result:
  ld [battle_target_results], a
  ret

; battle_target = the caster's chosen member, battle_target_ptr = HL = its
; record.
chosen_member_target:
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_TARGET
  add hl, de
  ld a, [hl]
  ld [battle_target], a
  call func_1ae8
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ret
  ASSERT @ == func_34_67ba

; func_34_67ba: 16..20 on the enemy of the caster's group that the target
; resolution picks; resisted: 0 in the first result byte, the amount kept in
; battle_effect_value.
SECTION "func_34_67ba", ROMX[$67BA], BANK[$34]
func_34_67ba:
  averaged 16, 20
  ld [battle_effect_value], a
  call func_34_5e0e
  call func_34_6bf4
  and a
  jr z, .lands
  xor a
  ld [battle_target_results], a
  ret
.lands:
  ld de, battle_target_results
  ld a, [battle_effect_value]
  jp func_34_6835
  ASSERT @ <= func_34_67e7

; func_34_67e7: 50..65 on every enemy.
SECTION "func_34_67e7", ROMX[$67E7], BANK[$34]
func_34_67e7:
  call func_34_68c1
  over_marked func_34_67f0
  ASSERT @ == func_34_67f0

SECTION "func_34_67f0", ROMX[$67F0], BANK[$34]
func_34_67f0:
  strike_each 50, 65
  ASSERT @ <= func_34_6802

; func_34_6802: 68..92 on every enemy.
SECTION "func_34_6802", ROMX[$6802], BANK[$34]
func_34_6802:
  call func_34_68c1
  over_marked func_34_680b
  ASSERT @ == func_34_680b

SECTION "func_34_680b", ROMX[$680B], BANK[$34]
func_34_680b:
  strike_each 68, 92
  ASSERT @ <= func_34_681d

; func_34_681d: 16 + 0..20 on every enemy of the caster's group.
SECTION "func_34_681d", ROMX[$681D], BANK[$34]
func_34_681d:
  on_chosen_group
  over_marked func_34_682c
  ASSERT @ == func_34_682c

SECTION "func_34_682c", ROMX[$682C], BANK[$34]
func_34_682c:
  push de
  ld a, GROUP_BLAST_SPREAD
  call func_0d12
  add a, GROUP_BLAST_BASE
  pop de
  ASSERT @ == func_34_6835

; func_34_6835: damage A to the enemy at battle_target_ptr, DE = its result
; byte; the byte and battle_effect_value = the damage dealt.
SECTION "func_34_6835", ROMX[$6835], BANK[$34]
func_34_6835:
  ld [de], a
  ld [battle_effect_value], a
  push de
  call func_34_5a7f
  pop de
  ld a, [battle_effect_value]
  ld [de], a
  ret
  ASSERT @ == func_34_6843

; func_34_6843: the caster's group put to sleep.
SECTION "func_34_6843", ROMX[$6843], BANK[$34]
func_34_6843:
  on_chosen_group
  ASSERT @ == func_34_684c

SECTION "func_34_684c", ROMX[$684C], BANK[$34]
func_34_684c:
  over_marked func_34_6852
  ASSERT @ == func_34_6852

; The enemy at BC asleep, its counter at 4.
SECTION "func_34_6852", ROMX[$6852], BANK[$34]
func_34_6852:
  ld hl, ENEMY_SLOT_STATUS
  add hl, bc
  ld a, [hl]
  and AWAKE_MASK
  or ENEMY_PUT_TO_SLEEP
  ld [hl], a
  ret
  ASSERT @ == func_34_685d

; func_34_685d: the spells of the caster's group sealed.
SECTION "func_34_685d", ROMX[$685D], BANK[$34]
func_34_685d:
  on_chosen_group
  over_marked func_34_686c
  ASSERT @ == func_34_686c

SECTION "func_34_686c", ROMX[$686C], BANK[$34]
func_34_686c:
  ld hl, ENEMY_SLOT_STATUS
  add hl, bc
  set ENEMY_SEALED_BIT, [hl]
  ret
  ASSERT @ == func_34_6873

; func_34_6873: the caster's group dazzled.
SECTION "func_34_6873", ROMX[$6873], BANK[$34]
func_34_6873:
  on_chosen_group
  over_marked func_34_6882
  ASSERT @ == func_34_6882

SECTION "func_34_6882", ROMX[$6882], BANK[$34]
func_34_6882:
  ld hl, ENEMY_SLOT_STATUS
  add hl, bc
  set ENEMY_DAZZLED_BIT, [hl]
  ret
  ASSERT @ == func_34_6889

; func_34_6889: the defence of the caster's group lowered.
SECTION "func_34_6889", ROMX[$6889], BANK[$34]
func_34_6889:
  on_chosen_group
  ASSERT @ == func_34_6892

SECTION "func_34_6892", ROMX[$6892], BANK[$34]
func_34_6892:
  over_marked func_34_6898
  ASSERT @ == func_34_6898

; The defence of the enemy at BC less half its base defence, down to 0;
; the result byte at DE = what it lost.
SECTION "func_34_6898", ROMX[$6898], BANK[$34]
func_34_6898:
  ld hl, ENEMY_SLOT_BASE_DEFENCE
  add hl, bc
  ld a, [hli]
  ASSERT ENEMY_SLOT_BASE_DEFENCE + 1 == ENEMY_SLOT_DEFENCE
  srl a
  ld c, a
  ld a, [hl]
  sub c
  jr nc, .lowered
  ld c, [hl]
  xor a
.lowered:
  ld [hl], a
  ld a, c
  ld [de], a
  ret
  ASSERT @ <= func_34_68aa

; func_34_68aa: death on the caster's group.
SECTION "func_34_68aa", ROMX[$68AA], BANK[$34]
func_34_68aa:
  on_chosen_group
  ASSERT @ == func_34_68b3

SECTION "func_34_68b3", ROMX[$68B3], BANK[$34]
func_34_68b3:
  over_marked func_34_68b9
  ASSERT @ == func_34_68b9

SECTION "func_34_68b9", ROMX[$68B9], BANK[$34]
func_34_68b9:
  ld hl, ENEMY_SLOT_HP
  add hl, bc
  xor a
  ld [hli], a
  ld [hl], a
  ret
  ASSERT @ == func_34_68c1

; func_34_68c1: battle_list marks every present enemy (0), the rest $FF.
SECTION "func_34_68c1", ROMX[$68C1], BANK[$34]
func_34_68c1:
  ld hl, battle_list
  fill_ff ENEMY_SLOT_COUNT
  ld hl, battle_enemy_slots
  ld de, battle_list
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  xor a
  ld [de], a
.next:
  ld bc, ENEMY_SLOT_SIZE
  add hl, bc
  inc de
  ld a, e
  cp LOW(battle_list + ENEMY_SLOT_COUNT)
  jr nz, .slot
  ret
  ASSERT @ <= func_34_68e7

; func_34_68e7: battle_list marks the present enemies of the caster's group;
; A = how many. A group that is gone gives way to the group of the first
; present enemy, which the caster keeps; A = 0 when no enemy is left.
SECTION "func_34_68e7", ROMX[$68E7], BANK[$34]
func_34_68e7:
  ld hl, battle_list
  fill_ff ENEMY_SLOT_COUNT
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_TARGET
  add hl, de
  ld c, [hl]
  jr func_34_6900
  ASSERT @ <= func_34_6900

; func_34_6900: marks the present enemies of group C; A = how many.
SECTION "func_34_6900", ROMX[$6900], BANK[$34]
func_34_6900:
  ld hl, battle_enemy_slots
  ld de, battle_list
  ld b, 0
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  push hl
  inc hl
  ASSERT ENEMY_SLOT_TYPE + 1 == ENEMY_SLOT_GROUP
  ld a, [hl]
  pop hl
  and ENEMY_GROUP_MASK
  cp c
  jr nz, .next
  xor a
  ld [de], a
  inc b
.next:
  push bc
  ld bc, ENEMY_SLOT_SIZE
  add hl, bc
  pop bc
  inc de
  ld a, e
  cp LOW(battle_list + ENEMY_SLOT_COUNT)
  jr nz, .slot
  ld a, b
  and a
  ret nz
  ld hl, battle_enemy_slots
  ld de, ENEMY_SLOT_SIZE
  ld b, ENEMY_SLOT_COUNT
.find:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr z, .found
  add hl, de
  dec b
  jr nz, .find
  xor a
  ret
.found:
  inc hl
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ld c, a
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_TARGET
  add hl, de
  ld [hl], c
  jr func_34_6900
  ASSERT @ <= func_34_6959

; func_34_6959: the effect routine HL on every marked enemy that does not
; resist, slot by slot: its result byte 1 (the routine may replace it),
; 0 resisted, 2 held already, $FF not marked. battle_target_ptr ends past
; slot 7, battle_target at the last marked slot.
SECTION "func_34_6959", ROMX[$6959], BANK[$34]
func_34_6959:
  ld a, l
  ld [effect_routine], a
  ld a, h
  ld [effect_routine + 1], a
  ld hl, battle_target_results
  fill_ff ENEMY_SLOT_COUNT
  ASSERT battle_target_results + ENEMY_SLOT_COUNT == battle_enemy_slots
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ld hl, battle_list
; HL = the mark of slot B, battle_target_ptr = the slot.
effect_loop_slot:
  ASSERT @ == $6977
  ld a, [hl]
  and a
  jr nz, .next
  push hl
  push bc
  ld a, b
  ld [battle_target], a
  ld e, b
  ld d, 0
  ld hl, battle_target_results
  add hl, de
  ld [hl], 0
  push hl
  call func_34_6bf4
  pop de
  and a
  jr z, .lands
  dec a
  ASSERT RESISTED == 1
  jr z, .done
  ld a, STATE_HELD
  ld [de], a
  jr .done
.lands:
  ld a, RESULT_TOOK
  ld [de], a
  hl_from battle_target_ptr
  ld b, h
  ld c, l
  call func_34_69cc
.done:
  pop bc
  pop hl
.next:
  ld a, [battle_target_ptr]
  add a, ENEMY_SLOT_SIZE
  ld [battle_target_ptr], a
  ld a, [battle_target_ptr + 1]
  adc a, 0
  ld [battle_target_ptr + 1], a
  inc hl
  inc b
  ld a, b
  cp ENEMY_SLOT_COUNT
  jr nz, effect_loop_slot
  ret
  ASSERT @ <= func_34_69cc

; func_34_69cc: on to the effect routine.
SECTION "func_34_69cc", ROMX[$69CC], BANK[$34]
func_34_69cc:
  hl_from effect_routine
  jp hl
  ASSERT @ <= func_34_69d5

; func_34_69d5: every standing member's battle defence + half its defence,
; at most twice the defence and at most 254; the result bytes by member
; number = the gain, $FF for the fallen and absent. A = 0.
SECTION "func_34_69d5", ROMX[$69D5], BANK[$34]
func_34_69d5:
  member_results_off
  ld a, [party_count]
  and a
  ret z
  ld c, a
  ld de, party_order
.member:
  ld a, [de]
  ld [battle_target], a
  push de
  push bc
  ld c, a
  call func_1ae8
  ld de, RECORD_DEFENCE
  add hl, de
  ld b, [hl]
  ld de, RECORD_STATUS - RECORD_DEFENCE
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .skip
  ld de, RECORD_BATTLE_DEFENCE - RECORD_STATUS
  add hl, de
  ld a, b
  add a, a
  jr nc, .cap
  ld a, $FF
.cap:
  ld e, a
  ld a, [hl]
  cp e
  jr c, .raise
  xor a
  jr .result
.raise:
  ld d, a
  srl b
  add a, b
  jr c, .ceiling
  cp GUARD_CEILING
  jr c, .fits
.ceiling:
  ld a, GUARD_CEILING
.fits:
  cp e
  jr c, .below_cap
  ld a, e
.below_cap:
  ld [hl], a
  sub d
.result:
  member_result
.skip:
  pop bc
  pop de
  inc de
  dec c
  jr nz, .member
  xor a
  ret
  ASSERT @ <= func_34_6a3e

; func_34_6a3e: every present enemy below type $76 to 0 hit points (result
; 1; those types 0), and the caster falls.
SECTION "func_34_6a3e", ROMX[$6A3E], BANK[$34]
func_34_6a3e:
  ld hl, battle_target_results
  fill_ff ENEMY_SLOT_COUNT
  ASSERT battle_target_results + ENEMY_SLOT_COUNT == battle_enemy_slots
  ld de, battle_target_results
.slot:
  ld a, [hl]
  bit ENEMY_SLOT_EMPTY_BIT, a
  jr nz, .next
  cp FIRST_UNBANISHED_TYPE
  ld a, 0
  jr nc, .result
  push hl
  ld bc, ENEMY_SLOT_HP
  add hl, bc
  xor a
  ld [hli], a
  ld [hl], a
  pop hl
  inc a
.result:
  ld [de], a
.next:
  ld bc, ENEMY_SLOT_SIZE
  add hl, bc
  inc de
  ld a, e
  cp LOW(battle_target_results + ENEMY_SLOT_COUNT)
  jr nz, .slot
  hl_from battle_actor_ptr
  ld de, RECORD_HP
  add hl, de
  ld [hl], 0
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  set STATUS_FALLEN_BIT, [hl]
  ld a, CASTER_FELL
  ld [battle_effect_msg], a
  ret
  ASSERT @ <= func_34_6a8d

; func_34_6a8d: the chosen member, when it has no hit points, revived with
; all of them (battle_effect_msg 0); else battle_effect_msg 1.
SECTION "func_34_6a8d", ROMX[$6A8D], BANK[$34]
func_34_6a8d:
  call chosen_member_target
  ld de, RECORD_HP
  add hl, de
  ld a, [hli]
  and a
  ld a, NOT_REVIVED
  jr nz, .message
  ld a, [hld]
  ld [hl], a
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  call revive_member
.message:
  ld [battle_effect_msg], a
  ret

; The member whose RECORD_STATUS is at HL up again: fallen and poisoned
; cleared, its battle status and command too. A = 0.
revive_member:
  ld a, [hl]
  and REVIVED_STATUS_MASK
  ld [hl], a
  ld de, RECORD_BATTLE_STATUS - RECORD_STATUS
  add hl, de
  xor a
  ld [hli], a
  ASSERT RECORD_BATTLE_STATUS + 1 == RECORD_COMMAND
  ld [hl], a
  ret
  ASSERT @ <= func_34_6ad5

; func_34_6ad5: one of the eight outcomes drawn (five when slot 0 holds
; type $79 or $7A) into battle_action_vars and carried out.
SECTION "func_34_6ad5", ROMX[$6AD5], BANK[$34]
func_34_6ad5:
  ld a, [battle_enemy_slots]
  ld b, ALL_OUTCOMES
  cp LIMITED_OUTCOMES_TYPE_1
  jr z, .limited
  cp LIMITED_OUTCOMES_TYPE_2
  jr nz, .draw
.limited:
  ld b, FIRST_FIVE_OUTCOMES
.draw:
  ld a, b
  call func_0d12
  ld [battle_action_vars], a
  call func_34_6af4
  ld a, SPELL_RANDOM
  ld [battle_action], a
  ret
  ASSERT @ == func_34_6af4

SECTION "func_34_6af4", ROMX[$6AF4], BANK[$34]
func_34_6af4:
  ASSERT @ + 1 == random_spell_effects
  rst $00

SECTION "random_spell_effects", ROMX[$6AF5], BANK[$34]
random_spell_effects:
  dw func_34_6b05, func_34_6b54, func_34_6b5f, func_34_6b6a
  dw func_34_6b72, func_34_6bc3, func_34_6bce, func_34_6bf3
  ASSERT @ == func_34_6b05

; func_34_6b05: every standing member heals 20 + 0..24; the result bytes
; by member number = the new hit points, $FF for the fallen and absent.
SECTION "func_34_6b05", ROMX[$6B05], BANK[$34]
func_34_6b05:
  member_results_off
  ld a, [party_count]
  and a
  ret z
  ld c, a
  ld de, party_order
.member:
  ld a, [de]
  cp NO_MEMBER
  jr z, .next
  ld [battle_target], a
  push de
  push bc
  ld c, a
  call func_1ae8
  push hl
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr nz, .skip
  ld de, RECORD_HP
  add hl, de
  push hl
  ld a, PARTY_HEAL_SPREAD
  call func_0d12
  add a, PARTY_HEAL_BASE
  pop hl
  call func_34_6778
  member_result
.skip:
  pop bc
  pop de
.next:
  inc de
  dec c
  jr nz, .member
  ret
  ASSERT @ <= func_34_6b54

; func_34_6b54: every enemy put to sleep.
SECTION "func_34_6b54", ROMX[$6B54], BANK[$34]
func_34_6b54:
  ld a, SPELL_DROWSE
  ld [battle_action], a
  call func_34_68c1
  jp func_34_684c
  ASSERT @ == func_34_6b5f

; func_34_6b5f: the defence of every enemy lowered.
SECTION "func_34_6b5f", ROMX[$6B5F], BANK[$34]
func_34_6b5f:
  ld a, SPELL_WEAKEN
  ld [battle_action], a
  call func_34_68c1
  jp func_34_6892
  ASSERT @ == func_34_6b6a

; func_34_6b6a: the party's guard raised.
SECTION "func_34_6b6a", ROMX[$6B6A], BANK[$34]
func_34_6b6a:
  ld a, SPELL_WARD
  ld [battle_action], a
  jp func_34_69d5
  ASSERT @ == func_34_6b72

; func_34_6b72: every member in the party order to its maximum hit points,
; the fallen revived: result 0 revived, 1 standing, $FF absent.
SECTION "func_34_6b72", ROMX[$6B72], BANK[$34]
func_34_6b72:
  member_results_off
  ld de, party_order
  ld c, PARTY_POSITIONS
.member:
  ld a, [de]
  cp NO_MEMBER
  jr z, .next
  ld [battle_target], a
  push de
  push bc
  ld c, a
  call func_1ae8
  ld de, RECORD_HP
  add hl, de
  inc hl
  ld a, [hld]
  ld [hl], a
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  ld a, WAS_STANDING
  bit STATUS_FALLEN_BIT, [hl]
  jr z, .result
  call revive_member
.result:
  member_result
  pop bc
  pop de
.next:
  inc de
  dec c
  jr nz, .member
  ret
  ASSERT @ <= func_34_6bc3

; func_34_6bc3: death on every enemy.
SECTION "func_34_6bc3", ROMX[$6BC3], BANK[$34]
func_34_6bc3:
  ld a, SPELL_DOOM
  ld [battle_action], a
  call func_34_68c1
  jp func_34_68b3
  ASSERT @ == func_34_6bce

; func_34_6bce: every present enemy confused, without a test: result 0,
; $FF for the empty slots.
SECTION "func_34_6bce", ROMX[$6BCE], BANK[$34]
func_34_6bce:
  ld hl, battle_enemy_slots
  ld de, battle_target_results
.slot:
  ld a, NOT_A_TARGET
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .result
  push hl
  ld bc, ENEMY_SLOT_STATUS
  add hl, bc
  set ENEMY_CONFUSED_BIT, [hl]
  pop hl
  xor a
.result:
  ld [de], a
  ld bc, ENEMY_SLOT_SIZE
  add hl, bc
  inc de
  ld a, e
  cp LOW(battle_target_results + ENEMY_SLOT_COUNT)
  jr nz, .slot
  ret
  ASSERT @ <= func_34_6bf3

; func_34_6bf3: the outcome without an effect.
SECTION "func_34_6bf3", ROMX[$6BF3], BANK[$34]
func_34_6bf3:
  ret
  ASSERT @ == func_34_6bf4

; func_34_6bf4: whether spell battle_action lands on the enemy at
; battle_target_ptr: A = 0 lands, 1 resisted, the spell number when the
; enemy has its status already (a dazzle is tested again). Draws one byte
; for a resistance level 1-6, none otherwise.
SECTION "func_34_6bf4", ROMX[$6BF4], BANK[$34]
func_34_6bf4:
  ld a, [battle_action]
  ld e, a
  ld d, 0
  ld hl, spell_classes
  add hl, de
  ld a, [hl]
  cp SPELL_CLASS_UNTESTED
  jr c, .tested
  xor a
  ret
.tested:
  ld b, a
  call func_34_6c58
  and a
  jr z, .level
  ld a, [battle_action]
  cp SPELL_BLIND
  ret nz
.level:
  ld e, b
  ld d, 0
  hl_from battle_target_ptr
  ld a, [hl]
  dec a
  ld c, ENEMY_RECORD_SIZE
  call func_18d0
  add hl, de
  ld de, enemy_type_record + ENEMY_RECORD_ACTIONS
  add hl, de
  ld a, [hl]
  rlca
  rlca
  rlca
  and %00000111
  ld e, a
  ld d, 0
  ld hl, resist_chances
  add hl, de
  ld a, [hl]
  and a
  jr nz, .draw
  inc a
  ASSERT RESISTED == 1
  ret
.draw:
  ld b, a
  call func_0d61
  ld c, a
  ld a, b
  cp c
  ld a, 0
  ret nc
  inc a
  ret
  ASSERT @ <= resist_chances

; The highest random byte at which a spell still lands, by resistance
; level 0-7 (level 7: never, without a draw).
SECTION "resist_chances", ROMX[$6C50], BANK[$34]
resist_chances:
  db $FF, $D9, $99, $7A, $5B, $3D, $1E, $00
  ASSERT @ == func_34_6c58

; func_34_6c58: A = $FF when the enemy at battle_target_ptr has the status
; of class B (1 asleep, 2 sealed, 4 dazzled), else 0. B kept.
SECTION "func_34_6c58", ROMX[$6C58], BANK[$34]
func_34_6c58:
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  ld a, b
  ld e, 1 << ENEMY_ASLEEP_BIT
  cp SPELL_CLASS_SLEEP
  jr z, .test
  ld e, 1 << ENEMY_SEALED_BIT
  cp SPELL_CLASS_SEAL
  jr z, .test
  ld e, 1 << ENEMY_DAZZLED_BIT
  cp SPELL_CLASS_DAZZLE
  jr nz, .none
.test:
  ld a, [hl]
  and e
  ret z
  ld a, STATUS_HELD
  ret
.none:
  xor a
  ret
  ASSERT @ <= spell_classes

; The resistance class of each spell $00-$1F: 0-5 the tested classes (the
; byte of the enemy type record that holds the level), 6 and above never
; resisted.
SECTION "spell_classes", ROMX[$6C86], BANK[$34]
spell_classes:
  db 0, 0, 1, 2, 7, 7, 8, 8, 8, 8, 0, 0, 0, 0, 3, 1  ; $00-$0F
  db 2, 4, 5, 6, 9, 7, 7, 7, 6, 6, 8, 8, 8, 8, 8, 10  ; $10-$1F
  ASSERT @ == enemy_type_record
