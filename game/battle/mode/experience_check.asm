; A member's experience against the threshold its level byte indexes in its
; table. Nothing calls it.

; func_30_4671: A = member index 0-2. A = 1 when the member's experience is
; above the threshold of its level byte, else 0 (offsets into the table in 8
; bits). math_scratch: the member, its level byte, its 24-bit experience.
; BC, DE and HL change.
SECTION "func_30_4671", ROMX[$4671], BANK[$30]
func_30_4671:
  ldh [math_scratch], a
  ld c, RECORD_SIZE
  call func_18d0
  ld de, party_records + RECORD_LEVEL
  add hl, de
  ld a, [hli]
  ldh [math_scratch + 1], a
  ASSERT RECORD_EXPERIENCE == RECORD_LEVEL + 1
  ld a, [hli]
  ldh [math_scratch + 2], a
  ld a, [hli]
  ldh [math_scratch + 3], a
  ld a, [hl]
  ldh [math_scratch + 4], a
  ld a, [game_select]
  and a
  jr nz, .second_game
  ldh a, [math_scratch + 1]
  add a, a
  ld e, a
  ld d, 0
  ld hl, experience_table
  add hl, de
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld c, 0
  jr .compare
.second_game:
  ldh a, [math_scratch]
  add a, a
  ld e, a
  ld d, 0
  ld hl, threshold_table_ptrs
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ldh a, [math_scratch + 1]
  ld b, a
  add a, a
  add a, b
  ld e, a
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld c, [hl]
.compare:                       ; the threshold in C:D:E
  ld hl, math_scratch + 2
  ld a, e
  sub a, [hl]
  inc hl
  ld a, d
  sbc a, [hl]
  inc hl
  ld a, c
  sbc a, [hl]
  ld a, 0
  rla
  ret
  ASSERT @ <= threshold_table_ptrs

; The second game's experience tables by member index, as
; member_experience_ptrs.
SECTION "threshold_table_ptrs", ROMX[$46E0], BANK[$30]
threshold_table_ptrs:
  dw party_exp_table_0, party_exp_table_1, party_exp_table_2
  ASSERT @ == func_30_46e6
