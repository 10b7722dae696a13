; The fellow enemy an enemy's heal, revival or confused blow goes to: the
; slots that qualify listed in battle_target_results (math_scratch = their
; number), one of them picked into its first entry. A = 0 found, A = 1
; nobody. A slot is wounded at no more than half its maximum hit points.

DEF ACTOR_GROUP             EQU math_scratch + 2
DEF ACTOR_TACTICS           EQU math_scratch + 1

ASSERT HIGH(battle_target_results) == HIGH(battle_target_results + ENEMY_SLOT_COUNT - 1)

; func_34_5ab4: the own side: the caster (in battle_target_results already)
; when it is wounded or at tactics level 0, else a wounded slot of its group.
SECTION "func_34_5ab4", ROMX[$5AB4], BANK[$34]
func_34_5ab4:
  hl_from battle_actor_ptr
  push hl
  call func_34_5b85
  pop hl
  and a
  ret z
  call actor_group_and_tactics
  and a
  ret z
  jr func_34_5b3f

; actor_group_and_tactics: HL = the actor's slot -> ACTOR_GROUP, and
; ACTOR_TACTICS and A = its tactics level 0-3. HL changes.
actor_group_and_tactics:
  inc hl
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ldh [ACTOR_GROUP], a
  ld a, l
  add a, ENEMY_SLOT_BEHAVIOUR - ENEMY_SLOT_GROUP
  ld l, a
  ld a, [hl]
  and ENEMY_TACTICS_MASK
  swap a
  ldh [ACTOR_TACTICS], a
  ret
  ASSERT @ <= func_34_5ade

; func_34_5ade: another group first: its occupied slots (wounded only above
; tactics level 0), else the wounded slots of the own group (func_34_5b3f).
SECTION "func_34_5ade", ROMX[$5ADE], BANK[$34]
func_34_5ade:
  hl_from battle_actor_ptr
  call actor_group_and_tactics
  xor a
  ldh [math_scratch], a
  ld hl, battle_enemy_slots
  ld b, 0
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  call slot_of_actor_group
  jr z, .next
  ldh a, [ACTOR_TACTICS]
  and a
  jr z, .listed
  push hl
  push bc
  call func_34_5b85
  pop bc
  pop hl
  and a
  jr nz, .next
.listed:
  call list_slot
.next:
  call next_slot
  jr nz, .slot
  ldh a, [math_scratch]
  ld c, a
  and a
  jr z, func_34_5b3f
  jp func_34_5bce

; slot_of_actor_group: HL = a slot -> Z when its group is ACTOR_GROUP.
; A and C change.
slot_of_actor_group:
  inc hl
  ld a, [hld]
  and ENEMY_GROUP_MASK
  ld c, a
  ldh a, [ACTOR_GROUP]
  cp c
  ret
  ASSERT @ <= func_34_5b3f

; func_34_5b3f: the wounded occupied slots of ACTOR_GROUP, the actor among
; them; A = 1 when there is none.
SECTION "func_34_5b3f", ROMX[$5B3F], BANK[$34]
func_34_5b3f:
  xor a
  ldh [math_scratch], a
  ld hl, battle_enemy_slots
  ld b, 0
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  call slot_of_actor_group
  jr nz, .next
  push hl
  push bc
  call func_34_5b85
  pop bc
  pop hl
  and a
  jr nz, .next
  call list_slot
.next:
  call next_slot
  jr nz, .slot
  ldh a, [math_scratch]
  ld c, a
  and a
  jr nz, func_34_5bce
  ld a, 1
  ret
  ASSERT @ <= func_34_5b85

; func_34_5b85: HL = a slot -> A = 0 when its hit points are at most half
; its maximum (rounded down), else A = 1. BC, DE and HL change.
SECTION "func_34_5b85", ROMX[$5B85], BANK[$34]
func_34_5b85:
  ld de, ENEMY_SLOT_HP
  add hl, de
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld e, a
  ld d, [hl]
  srl d
  rr e
  ld a, e
  sub c
  ld a, d
  sbc b
  sbc a
  and 1
  ret
  ASSERT @ <= func_34_5ba0

; func_34_5ba0: the defeated enemies (type bit 7 set, not $FF) of any group;
; A = 1 when there is none.
SECTION "func_34_5ba0", ROMX[$5BA0], BANK[$34]
func_34_5ba0:
  xor a
  ldh [math_scratch], a
  ld hl, battle_enemy_slots
  ld b, 0
.slot:
  ld a, [hl]
  bit ENEMY_SLOT_EMPTY_BIT, a
  jr z, .next
  inc a
  jr z, .next
  call list_slot
.next:
  call next_slot
  jr nz, .slot
  ldh a, [math_scratch]
  ld c, a
  and a
  jr nz, func_34_5bce
  ld a, 1
  ret
  ASSERT @ <= func_34_5bce

; func_34_5bce: C = the list's length (1-8) -> one entry into its first
; place, drawn when there are two or more; A = 0.
SECTION "func_34_5bce", ROMX[$5BCE], BANK[$34]
func_34_5bce:
  ld a, c
  dec a
  jr z, .taken
  call func_0d12
.taken:
  ld e, a
  ld d, 0
  ld hl, battle_target_results
  add hl, de
  ld a, [hl]
  ld [battle_target_results], a
  xor a
  ret
  ASSERT @ <= func_34_5be6

; func_34_5be6: a confused enemy's target: every occupied slot listed, the
; actor among them, and the first of them (the lowest) as battle_target.
SECTION "func_34_5be6", ROMX[$5BE6], BANK[$34]
func_34_5be6:
  xor a
  ldh [math_scratch], a
  ld hl, battle_enemy_slots
  ld b, 0
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  call list_slot
.next:
  call next_slot
  jr nz, .slot
  ld a, [battle_target_results]
  jp target_enemy_slot

; next_slot: HL and B on to the next slot; Z after the last. A changes.
next_slot:
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  inc b
  ld a, b
  cp ENEMY_SLOT_COUNT
  ret

; list_slot: slot B onto the list at battle_target_results + math_scratch,
; which counts it. A and F change.
list_slot:
  push hl
  ldh a, [math_scratch]
  add a, LOW(battle_target_results)
  ld l, a
  ld h, HIGH(battle_target_results)
  ld [hl], b
  ldh a, [math_scratch]
  inc a
  ldh [math_scratch], a
  pop hl
  ret
  ASSERT @ <= func_34_5c32
