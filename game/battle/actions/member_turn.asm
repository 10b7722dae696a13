; A party member's turn: whether it acts (fallen, asleep with its chance to
; wake, the turn lost one time in four, a spell it cannot cast), then its
; command carried out at once by category: nothing, the attack, running
; away, defending; items, equipping and spells through their own routines.
; Everything is left in the action record for the member action machine.

DEF LOSES_TURNS_BIT        EQU 0     ; in RECORD_STATUS: one turn in four lost
DEF LOST_TURN_MASK         EQU %00000011
DEF CANNOT_DODGE_MASK_ENEMY EQU 1 << ENEMY_ASLEEP_BIT | 1 << ENEMY_DAZZLED_BIT  ; of ENEMY_SLOT_STATUS
DEF MAY_MISS_FROM          EQU $80   ; a dazzled member misses from this byte on
DEF HEAVY_BLOW_BELOW       EQU 8
DEF ESCAPE_COUNT_LIMIT     EQU 3
DEF ESCAPE_FAILED          EQU 1     ; battle_effect_msg
DEF SPELL_AT_GROUP_MASK    EQU %00001100  ; spell_flags: aimed at one enemy group
DEF BATTLE_MSG_STILL_ASLEEP EQU $09
DEF BATTLE_MSG_SPELLS_FAIL EQU $0A
DEF BATTLE_MSG_TURN_LOST   EQU $0B
DEF BATTLE_MSG_WAKES       EQU $6A
DEF BATTLE_MSG_SPENT_MAGIC EQU $78

; func_34_5f3d: A = 1 when every present enemy is asleep (or none is
; present), else 0; battle_target_results = $FF for each asleep enemy, 0 for
; every other slot; math_scratch counts the asleep, math_scratch + 1 the
; present.
SECTION "func_34_5f3d", ROMX[$5F3D], BANK[$34]
func_34_5f3d:
  xor a
  ldh [math_scratch], a
  ldh [math_scratch + 1], a
  ld hl, battle_enemy_slots
  ld de, battle_target_results
.slot:
  xor a
  ld [de], a
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  ldh a, [math_scratch + 1]
  inc a
  ldh [math_scratch + 1], a
  push hl
  ld bc, ENEMY_SLOT_STATUS
  add hl, bc
  bit ENEMY_ASLEEP_BIT, [hl]
  pop hl
  jr z, .next
  ldh a, [math_scratch]
  inc a
  ldh [math_scratch], a
  ld a, $FF
  ld [de], a
.next:
  ld bc, ENEMY_SLOT_SIZE
  add hl, bc
  inc de
  ld a, e
  cp LOW(battle_target_results + ENEMY_SLOT_COUNT)
  jr nz, .slot
  ldh a, [math_scratch]
  ld b, a
  ldh a, [math_scratch + 1]
  cp b
  ld a, 0
  ret nz
  inc a
  ret
  ASSERT @ <= func_34_5f7e

; func_34_5f7e: the turn of member battle_actor: battle_actor_ptr = its
; record; battle_effect_kind = 0 (no action), 8 (turn lost, with
; battle_effect_msg) or the command, carried out by func_34_602f.
SECTION "func_34_5f7e", ROMX[$5F7E], BANK[$34]
func_34_5f7e:
  ld a, [battle_actor]
  call func_1ae8
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld de, RECORD_STATUS
  add hl, de
  bit 7, [hl]
  jr z, .standing
  xor a
  ld [battle_effect_kind], a
  ret
.standing:
  ld de, RECORD_COMMAND - RECORD_STATUS
  add hl, de
  ld a, [hl]
  ld [battle_effect_kind], a
  cp COMMAND_RUN
  jr z, .execute
  dec hl
  ASSERT RECORD_COMMAND - 1 == RECORD_BATTLE_STATUS
  bit BATTLE_STATUS_ASLEEP_BIT, [hl]
  jp nz, member_wake_test
  and a
  ret z
  ld de, RECORD_STATUS - RECORD_BATTLE_STATUS
  add hl, de
  bit LOSES_TURNS_BIT, [hl]
  jr z, .acts
  call func_0d61
  and LOST_TURN_MASK
  jr nz, .acts
  ld a, BATTLE_MSG_TURN_LOST
  ld [battle_effect_msg], a
  ld a, KIND_MESSAGE
  ld [battle_effect_kind], a
  ret
.acts:
  ld a, [battle_effect_kind]
  cp COMMAND_SPELL
  jr nz, .execute
  call func_34_6667
  ld a, [battle_effect_kind]
  cp KIND_MESSAGE
  ret z
.execute:
  jp func_34_602f

; The sleeping member's turn, HL = its RECORD_BATTLE_STATUS: the counter
; down by one (not below 0), then a chance by it to wake; the turn is lost
; either way.
SECTION "member_wake_test", ROMX[$5FFC], BANK[$34]
member_wake_test:
  ld a, [hl]
  and SLEEP_COUNTER_MASK
  jr z, .chance
  dec [hl]
  dec a
.chance:
  ld e, a
  ld d, 0
  push hl
  ld hl, member_wake_chances
  add hl, de
  ld b, [hl]
  pop hl
  call func_0d61
  cp b
  ld a, BATTLE_MSG_STILL_ASLEEP
  jr nc, .lost
  ld a, [hl]
  and AWAKE_MASK
  ld [hl], a
  ld a, BATTLE_MSG_WAKES
.lost:
  ld [battle_effect_msg], a
  ld a, KIND_MESSAGE
  ld [battle_effect_kind], a
  ret
  ASSERT @ <= member_wake_chances

; The chance in 256 that a sleeping member wakes, by its counter after the
; count down.
SECTION "member_wake_chances", ROMX[$602B], BANK[$34]
member_wake_chances:
  db $C0, $C0, $80, $40
  ASSERT @ == func_34_602f

; func_34_602f: the member at battle_actor_ptr carries out category
; battle_effect_kind 0-6, from battle_effect_msg and _value 0.
SECTION "func_34_602f", ROMX[$602F], BANK[$34]
func_34_602f:
  xor a
  ld [battle_effect_msg], a
  ld [battle_effect_value], a
  ld a, [battle_effect_kind]
  ASSERT @ + 1 == member_action_categories
  rst $00

SECTION "member_action_categories", ROMX[$603A], BANK[$34]
member_action_categories:
  dw func_34_6048, func_34_6049, func_34_60e4, func_34_612b
  dw func_34_6131, func_34_65de, func_34_670a
  ASSERT @ == func_34_6048

; func_34_6048: category 0, no action.
SECTION "func_34_6048", ROMX[$6048], BANK[$34]
func_34_6048:
  ret

; func_34_6049: the member at battle_actor_ptr strikes an enemy of its group.
; battle_effect_value = 0 for a dazzled miss, $FF with battle_effect_msg 1
; for a dodge, else the damage taken off the target (a heavy blow: kind 7).
SECTION "func_34_6049", ROMX[$6049], BANK[$34]
func_34_6049:
  ld a, ESTIMATE_DAMAGE
  ld [battle_effect_value], a
  call func_34_5e0e
  hl_from battle_actor_ptr
  ld de, RECORD_BATTLE_STATUS
  add hl, de
  bit BATTLE_STATUS_MAY_MISS_BIT, [hl]
  jr z, .sighted
  call func_0d61
  cp MAY_MISS_FROM
  jr c, .sighted
  xor a
  ld [battle_effect_value], a
  ret
.sighted:
  ld de, RECORD_ATTACK - RECORD_BATTLE_STATUS
  add hl, de
  ld a, [hl]
  ldh [battle_attack], a
  call func_0d61
  cp HEAVY_BLOW_BELOW
  jr nc, .ordinary
  ld a, KIND_HEAVY_BLOW
  ld [battle_effect_kind], a
  call func_34_5987
  ld [battle_effect_value], a
  jp func_34_5a7f
.ordinary:
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  ld a, [hl]
  and CANNOT_DODGE_MASK_ENEMY
  jr nz, .hits
  dec hl
  ASSERT ENEMY_SLOT_STATUS - 1 == ENEMY_SLOT_BEHAVIOUR
  ld a, [hl]
  and EVASION_MASK
  ld b, a
  call func_0d61
  srl a
  srl a
  cp b
  jr nc, .hits
  ld a, DODGED
  ld [battle_effect_msg], a
  ret
.hits:
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_DEFENCE
  add hl, de
  ld a, [hl]
  ldh [battle_defence], a
  call func_34_592b
  ld [battle_effect_value], a
  and a
  ret z
  jp func_34_5a7f
  ASSERT @ <= func_34_60e4

; func_34_60e4: the party tries to run. battle_effect_msg = 0 escaped or 1
; failed (escape_fail_count + 1, up to 3): never in a battle that forbids
; it, at once on the party's first strike, for a strong party or when every
; enemy sleeps, else by the chance of the failures so far.
SECTION "func_34_60e4", ROMX[$60E4], BANK[$34]
func_34_60e4:
  ld a, [battle_kind_args]
  and a
  jr nz, .fails
  ld a, [battle_turn_vars + 2]
  cp FIRST_STRIKE_PARTY
  jr z, .escapes
  far_call func_30_40f0
  ldh a, [math_scratch]
  and a
  jr nz, .escapes
  call func_34_5f3d
  and a
  jr nz, .escapes
  ld a, [escape_fail_count]
  ld e, a
  ld d, 0
  ld hl, escape_chances
  add hl, de
  call func_0d61
  cp [hl]
  jr c, .escapes
.fails:
  ld a, [escape_fail_count]
  cp ESCAPE_COUNT_LIMIT
  jr nc, .counted
  inc a
  ld [escape_fail_count], a
.counted:
  ld a, ESCAPE_FAILED
  jr .answer
.escapes:
  xor a
.answer:
  ld [battle_effect_msg], a
  ret
  ASSERT @ <= escape_chances

; The chance in 256 of an escape, by the failures so far.
SECTION "escape_chances", ROMX[$6127], BANK[$34]
escape_chances:
  db $80, $80, $C0, $E0
  ASSERT @ == func_34_612b

; func_34_612b: category 3, defend: its message only (the defending bit was
; set when the round's commands were given).
SECTION "func_34_612b", ROMX[$612B], BANK[$34]
func_34_612b:
  ld a, BATTLE_MSG_STANDS_GUARD
  ld [battle_effect_msg], a
  ret
  ASSERT @ == func_34_6131

; func_34_6667: the spell of the member at battle_actor_ptr before it is
; cast. A spell at an enemy group that is gone becomes an attack (command and
; kind 1); else battle_action = the spell and, unless the member lacks the
; magic (all of it lost, $78) or its spells are sealed ($0A), both with
; kind 8, the cost is paid and the kind stays 6.
SECTION "func_34_6667", ROMX[$6667], BANK[$34]
func_34_6667:
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_ARG
  add hl, de
  ld e, [hl]
  ld d, 0
  ld hl, spell_flags
  add hl, de
  ld b, BANK(spell_flags)
  call func_1a9c
  ld a, e
  and SPELL_AT_GROUP_MASK
  jr z, .cost
  far_call func_30_54de
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_TARGET
  add hl, de
  ld e, [hl]
  ld d, 0
  push hl
  ld hl, battle_group_counts
  add hl, de
  ld a, [hl]
  pop hl
  and a
  jr nz, .cost
  dec hl
  dec hl
  ASSERT RECORD_COMMAND_TARGET - 2 == RECORD_COMMAND
  ld a, COMMAND_ATTACK
  ld [hl], a
  ld [battle_effect_kind], a
  ret
.cost:
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_ARG
  add hl, de
  ld a, [hl]
  ld [battle_action], a
  ldh [math_scratch], a
  ld a, [battle_actor]
  ldh [math_scratch + 1], a
  far_call func_30_5352
  hl_from battle_actor_ptr
  ld de, RECORD_MP
  add hl, de
  ldh a, [math_scratch]
  and a
  jr nz, .enough
  ld [hl], a
  ld a, BATTLE_MSG_SPENT_MAGIC
  jr .lost
.enough:
  push hl
  ld de, RECORD_BATTLE_STATUS - RECORD_MP
  add hl, de
  bit BATTLE_STATUS_SPELLS_FAIL_BIT, [hl]
  pop hl
  jr z, .pay
  ld a, BATTLE_MSG_SPELLS_FAIL
.lost:
  ld [battle_effect_msg], a
  ld a, KIND_MESSAGE
  ld [battle_effect_kind], a
  ret
.pay:
  ldh a, [math_scratch + 1]
  ld b, a
  ld a, [hl]
  sub b
  ld [hl], a
  ret
  ASSERT @ <= func_34_670a
