; The enemy side's choices around an action: the party member an enemy's
; blow or spell goes to, whether a spell of the enemy is cast, and the
; number of enemies in the battle.

DEF CHOOSE_AGAIN            EQU $FF

; func_34_5c32: the living members (+$20 bit 7 clear) in party order into
; battle_target_results 0-2 ($FF behind them), and one of them as
; battle_target and battle_target_ptr: with one living no draw; at tactics
; level 0 any about evenly (34:5CBD), at levels 1-3 the front favoured
; (4/7 and 3/7 of two, 4/9, 3/9 and 2/9 of three). With nobody living the
; first entry ($FF) is taken without a draw. All registers change.
SECTION "func_34_5c32", ROMX[$5C32], BANK[$34]
func_34_5c32:
  ld hl, battle_target_results
  ld a, NO_MEMBER
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld de, battle_target_results
  ld hl, party_order
  ld a, [party_count]
  ld c, a
  ld b, 0
.member:
  ld a, [hli]
  push hl
  push de
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  pop de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr nz, .fallen
  ld [de], a
  inc de
  inc b
.fallen:
  dec c
  jr nz, .member
  ld a, b
  cp 2
  jr c, .first
  ld a, ENEMY_SLOT_BEHAVIOUR
  call actor_slot_field
  ld a, [hl]
  and ENEMY_TACTICS_MASK
  ld a, b
  jr nz, .front_favoured
  call func_34_5cbd
  jr .position
.front_favoured:
  cp 2
  ld a, 6
  jr z, .draw
  ld a, 8
.draw:
  call func_0d12
  ld b, 0
  cp 4
  jr c, .drawn
  inc b
  cp 7
  jr c, .drawn
  inc b
.drawn:
  ld a, b
  jr .position
.first:
  xor a
.position:
  ld e, a
  ld d, 0
  ld hl, battle_target_results
  add hl, de
  ld a, [hl]
  ld [battle_target], a
  call func_1ae8
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ret
  ASSERT @ <= func_34_5cbd

; func_34_5cbd: A = the living members (2 or 3) -> A = a position among
; them from one random byte: of two by bit 7, of three by the low nibble
; through target_position_table.
SECTION "func_34_5cbd", ROMX[$5CBD], BANK[$34]
func_34_5cbd:
  ld b, a
  call func_0d61
  dec b
  dec b
  jr nz, .of_three
  rlca
  and 1
  ret
.of_three:
  and $0F
  ld e, a
  ld d, 0
  ld hl, target_position_table
  add hl, de
  ld a, [hl]
  ret
  ASSERT @ <= target_position_table

SECTION "target_position_table", ROMX[$5CDA], BANK[$34]
target_position_table:
  db 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0
  ASSERT @ == func_34_5cea

; func_34_5db3: A = a spell of the enemy in battle_actor -> A = 0 when it is
; cast (its cost in battle_action_args), $FF when the enemy should choose
; again, or the message of a failed cast: $78 too few magic points at
; tactics level 0, $0A spells sealed at levels 0-1. The magic points are
; tested first. math_scratch + 2 = the level; BC, DE and HL change.
SECTION "func_34_5db3", ROMX[$5DB3], BANK[$34]
func_34_5db3:
  ldh [math_scratch], a
  ld a, [battle_actor]
  ldh [math_scratch + 1], a
  far_call func_30_5396
  ld a, ENEMY_SLOT_BEHAVIOUR
  call actor_slot_field
  ld a, [hli]
  and ENEMY_TACTICS_MASK
  swap a
  ldh [math_scratch + 2], a
  ldh a, [math_scratch]
  and a
  jr nz, .enough
  ldh a, [math_scratch + 2]
  and a
  ld a, BATTLE_MSG_SPENT_MAGIC
  ret z
  ld a, CHOOSE_AGAIN
  ret
.enough:
  bit ENEMY_SEALED_BIT, [hl]
  jr z, .cast
  ldh a, [math_scratch + 2]
  cp 2
  ld a, BATTLE_MSG_SPELLS_FAIL
  ret c
  ld a, CHOOSE_AGAIN
  ret
.cast:
  ldh a, [math_scratch + 1]
  ld [battle_action_args], a
  xor a
  ret
  ASSERT @ <= func_34_5df9

; func_34_5df9: A = C = the slots whose type byte has bit 7 clear; B = 0.
; DE and HL change.
SECTION "func_34_5df9", ROMX[$5DF9], BANK[$34]
func_34_5df9:
  ld hl, battle_enemy_slots
  ld de, ENEMY_SLOT_SIZE
  ld bc, ENEMY_SLOT_COUNT << 8
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  inc c
.next:
  add hl, de
  dec b
  jr nz, .slot
  ld a, c
  ret
  ASSERT @ <= func_34_5e0e
