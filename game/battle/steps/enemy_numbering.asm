; Enemy numbering: same-type numbers for the enemies of a battle and for each
; newcomer, so that messages can tell them apart, and the living enemies
; counted by group.

DEF NUMBER_STEP EQU 1 << ENEMY_NUMBER_SHIFT  ; number 1 in a slot's group byte
DEF LAST_JOIN_NUMBER EQU 16          ; newcomers' numbers run 1-16 and round again

; func_30_53c5: numbers every type that occurs more than once among the first
; battle_enemy_count slots 1, 2, 3 ... in slot order; a type that occurs once
; keeps 0. AF, BC, DE and HL change.
SECTION "func_30_53c5", ROMX[$53C5], BANK[$30]
func_30_53c5:
  ld hl, battle_enemy_slots
  ld a, [battle_enemy_count]
  ld e, a
.slot:
  ld a, e
  and a
  ret z
  inc hl
  ld a, [hld]
  and ENEMY_NUMBER_MASK
  jr nz, .next
  ld c, [hl]
  push hl
  push de
  call func_30_54c1
  pop de
  cp 1
  jr z, .numbered
  ld hl, battle_enemy_slots + ENEMY_SLOT_GROUP
  ld a, [battle_enemy_count]
  ld b, a
  ld d, NUMBER_STEP
.number:
  dec hl
  ld a, [hli]
  cp c
  jr nz, .other
  ld a, [hl]
  or d
  ld [hl], a
  ld a, d
  add a, NUMBER_STEP
  ld d, a
.other:
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  dec b
  jr nz, .number
.numbered:
  pop hl
.next:
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  dec e
  jr .slot
  ASSERT @ <= func_30_540d

; func_30_540d: numbers the newcomer at battle_target_ptr, whose slot holds
; the type of the enemy at battle_actor_ptr that called it. With no other
; number of the type, the caller becomes 1 and the newcomer 2; the first
; newcomer of a battle takes the highest number + 1; later ones the first
; number after battle_join_number (1-16, round again) that no slot of the
; type holds, its defeated ones included. battle_join_number = the number
; given. The numbers in use go to battle_list, their highest and count to
; math_scratch and math_scratch + 1. AF, BC, DE and HL change.
SECTION "func_30_540d", ROMX[$540D], BANK[$30]
func_30_540d:
  ld hl, battle_target_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld c, [hl]
  xor a
  ldh [math_scratch], a
  ldh [math_scratch + 1], a
  ld de, battle_list
  ld hl, battle_enemy_slots
  ld b, ENEMY_SLOT_COUNT
.slot:
  ld a, [hli]
  cp ENEMY_SLOT_EMPTY
  jr z, .next
  and ENEMY_TYPE_MASK
  cp c
  jr nz, .next
  ld a, [hl]
  REPT ENEMY_NUMBER_SHIFT
    srl a
  ENDR
  jr z, .next
  ld [de], a
  inc de
  push bc
  ld b, a
  ldh a, [math_scratch]
  cp b
  jr nc, .not_higher
  ld a, b
  ldh [math_scratch], a
.not_higher:
  ldh a, [math_scratch + 1]
  inc a
  ldh [math_scratch + 1], a
  pop bc
.next:
  ld a, l
  add a, ENEMY_SLOT_SIZE - 1
  ld l, a
  dec b
  jr nz, .slot
  ldh a, [math_scratch]
  and a
  jr nz, .numbered
  ld hl, battle_actor_ptr
  call .group_byte
  set ENEMY_NUMBER_SHIFT, [hl]
  ld hl, battle_target_ptr
  call .group_byte
  set ENEMY_NUMBER_SHIFT + 1, [hl]
  ld a, 2
  ld [battle_join_number], a
  ret
.numbered:
  ld b, a
  ld a, [battle_join_number]
  and a
  jr nz, .search
  ld a, b
  inc a
  jr .give
.search:
  cp LAST_JOIN_NUMBER
  jr c, .candidate
  xor a
.candidate:
  inc a
  ld b, a
  call .free_from
  jr nz, .give
  ld b, 1
  call .free_from
  jr nz, .give
  ld a, 1
.give:
  ld [battle_join_number], a
  REPT ENEMY_NUMBER_SHIFT
    add a, a
  ENDR
  ld b, a
  ld hl, battle_target_ptr
  call .group_byte
  ld a, [hl]
  or b
  ld [hl], a
  ret

; HL = the group byte of the slot whose address is at HL.
.group_byte:
  ld a, [hli]
  ld h, [hl]
  ld l, a
  inc hl
  ret

; A = the first number from B to 16 that battle_list lacks, NZ; Z when none.
.free_from:
  ld a, b
  cp LAST_JOIN_NUMBER + 1
  jr nc, .none
  ld hl, battle_list
  ldh a, [math_scratch + 1]
  ld c, a
.look:
  ld a, c
  and a
  jr z, .free
  ld a, [hli]
  cp b
  jr z, .taken
  dec c
  jr .look
.taken:
  inc b
  jr .free_from
.free:
  ld a, b
  and a
  ret
.none:
  xor a
  ret
  ASSERT @ <= func_30_54c1

; func_30_54c1: A = the slots, of all eight, whose type byte has bit 7 clear
; and equals C. BC keeps C; B, D and HL change.
SECTION "func_30_54c1", ROMX[$54C1], BANK[$30]
func_30_54c1:
  ld hl, battle_enemy_slots
  ld b, ENEMY_SLOT_COUNT
  ld d, 0
.slot:
  ld a, [hl]
  bit ENEMY_SLOT_EMPTY_BIT, a
  jr nz, .next
  cp c
  jr nz, .next
  inc d
.next:
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  dec b
  jr nz, .slot
  ld a, d
  ret
  ASSERT @ <= func_30_54de

; func_30_54de: battle_group_counts = the present enemies of each group (type
; byte bit 7 clear). AF, BC, DE and HL change.
SECTION "func_30_54de", ROMX[$54DE], BANK[$30]
func_30_54de:
  ld hl, battle_group_counts
  xor a
  REPT BATTLE_GROUP_SLOTS
    ld [hli], a
  ENDR
  ld hl, battle_enemy_slots
  ld b, ENEMY_SLOT_COUNT
.slot:
  ld a, [hli]
  bit ENEMY_SLOT_EMPTY_BIT, a
  jr nz, .next
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ld e, a
  ld d, 0
  push hl
  ld hl, battle_group_counts
  add hl, de
  inc [hl]
  pop hl
.next:
  ld a, l
  add a, ENEMY_SLOT_SIZE - 1
  ld l, a
  dec b
  jr nz, .slot
  ret
  ASSERT @ <= func_30_5507
