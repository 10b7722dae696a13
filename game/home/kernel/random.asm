; Random numbers: the generator step and the two ranges built on it.

; func_0d12: a random number in 0..A: the generator's high word divided by
; A + 1. Returns A = remainder, HL = quotient, D = 0, E = A + 1; BC kept.
; A = $FF divides by 0, which gives A = s2 and HL = $FFFF.
SECTION "func_0d12", ROM0[$0D12]
func_0d12:
  inc a
  push af
  call func_0d61
  ld hl, rng_state + 2
  ld a, [hli]
  ld h, [hl]
  ld l, a
  pop af
  jp func_191f

; func_0d24: the average of 1, 2, 4 or 8 draws (by frame_counter & 3) of
; low + (0..high - low), the bounds in random_range_low and random_range_high,
; each sum term taken modulo 256. Returns A = L = the average, H = 0,
; BC = the sum, D = 0, E = the number of draws; leaves random_draws_left = 0
; and random_range = high - low.
SECTION "func_0d24", ROM0[$0D24]
func_0d24:
  ld a, [frame_counter]
  and 3
  ld b, a
  ld a, 1
  jr z, .count_set
.double:
  add a, a
  dec b
  jr nz, .double
.count_set:
  ldh [random_draws_left], a
  push af
  ld bc, 0
  ldh a, [random_range_low]
  ld e, a
  ldh a, [random_range_high]
  sub e
  ldh [random_range], a
.draw:
  ldh a, [random_range]
  call func_0d12
  ld hl, random_range_low
  add a, [hl]
  add a, c
  ld c, a
  jr nc, .summed
  inc b
.summed:
  ld hl, random_draws_left
  dec [hl]
  jr nz, .draw
  pop af
  ld h, b
  ld l, c
  call func_191f
  ld a, l
  ret

; func_0d61: advances the 32-bit rng_state (s0..s3) once, mixing in
; frame_counter, and returns A = the new s2; BC, DE and HL are kept.
; 568 cycles, which sets how often the idle loop advances it.
SECTION "func_0d61", ROM0[$0D61]
func_0d61:
  push hl
  push de
  ld a, [rng_state + 2]
  ld d, a
  ld a, [rng_state + 3]
  ld e, a
  ; The whole state one bit left: s2 becomes t; what leaves s3 is dropped.
  ld hl, rng_state
  sla [hl]
  inc hl
  rl [hl]
  inc hl
  rl [hl]
  inc hl
  rl [hl]
  ; The low word one bit further, carrying out its old bit 14.
  ld hl, rng_state
  sla [hl]
  inc hl
  rl [hl]
  ; s2 = t + old s2 + that bit, s3 = 2 * old s3 + the carry.
  ld hl, rng_state + 2
  ld a, d
  adc a, [hl]
  ld [hli], a
  ld a, e
  adc a, e
  ld [hl], a
  ; Low word + $3549, dropping the carry, then + frame_counter, carrying
  ; through s2 and s3.
  ld a, [rng_state]
  add a, $49
  ld [rng_state], a
  ld a, [rng_state + 1]
  adc a, $35
  ld [rng_state + 1], a
  ld hl, frame_counter
  ld a, [rng_state]
  add a, [hl]
  ld [rng_state], a
  inc hl
  ld a, [rng_state + 1]
  adc a, [hl]
  ld [rng_state + 1], a
  ld hl, rng_state + 2
  ld a, [hl]
  adc a, 0
  ld [hli], a
  ld a, [hl]
  adc a, 0
  ld [hl], a
  ld a, [rng_state + 2]
  pop de
  pop hl
  ret
