; The spell cost checks of members and enemies, and the table of the costs.
; They only answer: the caller pays.

DEF COST_SAVING_ITEM           EQU $C6  ; item $46 in its equipped form

; func_30_5352: math_scratch := 1 when member math_scratch+1 can pay for
; spell math_scratch, else 0; math_scratch+1 := the cost that applies.
SECTION "func_30_5352", ROMX[$5352], BANK[$30]
func_30_5352:
  ldh a, [math_scratch + 1]
  call func_1ae8
  ldh a, [math_scratch]
  call func_30_5362
  ldh [math_scratch], a
  ld a, b
  ldh [math_scratch + 1], a
  ret
  ASSERT @ == func_30_5362

; func_30_5362: HL = member record, A = spell. A = 1 when the member's magic
; points reach the cost, else 0; B = the cost, three quarters (at least 1)
; while item $46 is worn. C, DE and HL change.
SECTION "func_30_5362", ROMX[$5362], BANK[$30]
func_30_5362:
  push hl
  push af
  ld a, COST_SAVING_ITEM
  call func_30_5339
  ld c, a
  pop af
  ld e, a
  ld d, 0
  ld hl, battle_spell_cost_table
  add hl, de
  ld b, [hl]
  ld a, c
  and a
  jr z, .cost
  ld a, b
  add a
  add b
  srl a
  srl a
  jr nz, .reduced
  inc a
.reduced:
  ld b, a
.cost:
  pop hl
  ld de, RECORD_MP
  add hl, de
  ld a, [hl]
  cp b
  ld a, 0
  ret c
  inc a
  ret
  ASSERT @ <= func_30_5396

; func_30_5396: math_scratch := 1 when the enemy in slot math_scratch+1 can
; pay for spell math_scratch in full, else 0; math_scratch+1 := the cost.
SECTION "func_30_5396", ROMX[$5396], BANK[$30]
func_30_5396:
  ldh a, [math_scratch + 1]
  ld c, ENEMY_SLOT_SIZE
  call func_18d0
  ld de, battle_enemy_slots + ENEMY_SLOT_MAGIC
  add hl, de
  ldh a, [math_scratch]
  ld e, a
  ld d, 0
  push hl
  ld hl, battle_spell_cost_table
  add hl, de
  ld b, [hl]
  pop hl
  ld a, b
  ldh [math_scratch + 1], a
  ld a, [hl]
  cp b
  ld a, 0
  jr c, .answer
  inc a
.answer:
  ldh [math_scratch], a
  ret
  ASSERT @ <= func_30_53c5

; The magic points each spell costs.
SECTION "battle_spell_cost_table", ROMX[$7ECF], BANK[$30]
battle_spell_cost_table:
  db 2, 5, 2, 2, 3, 8, 6, 8       ; $00-$07
  db 2, 2, 2, 4, 8, 4, 4, 2       ; $08-$0F
  db 3, 2, 2, 2, 1, 3, 5, 8       ; $10-$17
  db 15, 3, 6, 6, 2, 1, 2, 15     ; $18-$1F
  ASSERT @ == $7EEF
