; Which enemy a member's blow, damage item or damage spell hits: a slot of
; the group the member chose, or of a neighbouring group when that one is
; gone; of several, the weakest when the blow would not fell the first of
; them at full strength, else the strongest.

DEF TARGET_LIST_SIZE       EQU 32    ; battle_list: (hit points, slot) pairs
DEF ESTIMATE_DAMAGE        EQU $FF   ; battle_effect_value: estimate the member's own blow
DEF GROUP_COUNT            EQU 4

; func_34_5e0e: battle_target and battle_target_ptr = the enemy that the
; member at battle_actor_ptr hits in its group RECORD_COMMAND_TARGET. With no
; enemy in any group both stay as they were.
SECTION "func_34_5e0e", ROMX[$5E0E], BANK[$34]
func_34_5e0e:
  ld hl, battle_list
  ld bc, TARGET_LIST_SIZE
  ld a, $FF
  call func_0d09
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_TARGET
  add hl, de
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ld c, a
  ld b, GROUP_COUNT
.group:
  call .list_group
  ldh a, [math_scratch]
  and a
  jr nz, .listed
  dec b
  ret z
  ; the next group up on an even frame, down on an odd one
  ld a, [frame_counter]
  rra
  ld a, c
  jr c, .down
  inc a
  jr .wrap
.down:
  dec a
.wrap:
  and ENEMY_GROUP_MASK
  ld c, a
  jr .group
.listed:
  dec a
  ld a, [battle_list + 1]
  jr z, .chosen
  call .slot_address
  call .point_target
  call func_34_5ef9
  and a
  jr z, .strongest
  call func_34_5ec7
  jr .chosen
.strongest:
  call func_34_5edf
.chosen:
  ld [battle_target], a
  call .slot_address
.point_target:
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ret

; HL = the slot of number A, battle_enemy_slots + 2A + 16A.
.slot_address:
  ld l, a
  add a
  ld h, a
  ld a, l
  swap a
  add h
  ld l, a
  ld h, 0
  ld de, battle_enemy_slots
  add hl, de
  ret

; Pairs (hit points' low byte, slot) of every present enemy of group C, in
; slot order, from the start of battle_list; their number in math_scratch.
; B and C are kept.
.list_group:
  push bc
  xor a
  ldh [math_scratch], a
  ld hl, battle_enemy_slots
  ld de, battle_list
  ld b, 0
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .skip
  inc hl
  ld a, [hl]
  dec hl
  and ENEMY_GROUP_MASK
  cp c
  jr nz, .skip
  push hl
  ld a, l
  add ENEMY_SLOT_HP
  ld l, a
  jr nc, .hp
  inc h
.hp:
  ld a, [hl]
  pop hl
  ld [de], a
  inc de
  ld a, b
  ld [de], a
  inc de
  ldh a, [math_scratch]
  inc a
  ldh [math_scratch], a
.skip:
  ld a, l
  add ENEMY_SLOT_SIZE
  ld l, a
  jr nc, .same_page
  inc h
.same_page:
  inc b
  ld a, b
  cp ENEMY_SLOT_COUNT
  jr nz, .slot
  pop bc
  ret
  ASSERT @ <= func_34_5ec7

; func_34_5ec7: A = the slot of the listed pair with the lowest hit-point
; byte, the first of equals; at least two pairs.
SECTION "func_34_5ec7", ROMX[$5EC7], BANK[$34]
func_34_5ec7:
  ld hl, battle_list
  ld a, [hli]
  ld b, a
  ld c, [hl]
  inc hl
  ldh a, [math_scratch]
  dec a
  ld d, a
.pair:
  ld a, [hli]
  cp b
  jr nc, .kept
  ld b, a
  ld c, [hl]
.kept:
  inc hl
  dec d
  jr nz, .pair
  ld a, c
  ret
  ASSERT @ <= func_34_5edf

; func_34_5edf: A = the slot of the listed pair with the highest hit-point
; byte, the first of equals; at least two pairs.
SECTION "func_34_5edf", ROMX[$5EDF], BANK[$34]
func_34_5edf:
  ld hl, battle_list
  ld a, [hli]
  ld b, a
  ld c, [hl]
  inc hl
  ldh a, [math_scratch]
  dec a
  ld d, a
.pair:
  ld a, [hli]
  ld e, a
  ld a, b
  cp e
  jr nc, .kept
  ld b, e
  ld c, [hl]
.kept:
  inc hl
  dec d
  jr nz, .pair
  ld a, c
  ret
  ASSERT @ <= func_34_5ef9

; func_34_5ef9: A = 1 when the enemy at battle_target_ptr keeps hit points
; after battle_effect_value, or after a fresh blow of the member at
; battle_actor_ptr when the value is $FF; else 0 (its maximum is reached).
SECTION "func_34_5ef9", ROMX[$5EF9], BANK[$34]
func_34_5ef9:
  ld a, [battle_effect_value]
  cp ESTIMATE_DAMAGE
  jr nz, .compare
  hl_from battle_actor_ptr
  ld de, RECORD_ATTACK
  add hl, de
  ld a, [hl]
  ldh [battle_attack], a
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_DEFENCE
  add hl, de
  ld a, [hl]
  ldh [battle_defence], a
  call func_34_592b
.compare:
  ld b, a
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_MAX_HP + 1
  add hl, de
  ld a, [hld]
  and a
  jr nz, .survives
  ld a, b
  cp [hl]
  jr c, .survives
  xor a
  ret
.survives:
  ld a, 1
  ret
  ASSERT @ <= func_34_5f3d
