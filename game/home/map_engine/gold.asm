; Gold and 24-bit counters: add with a ceiling, subtract with a floor of 0,
; compare. The gold entries take the amount in E:H:L (E high); the counter
; routines take HL = the counter's low byte and the amount in C:D:E (C high).

DEF GOLD_MAX_WIDE EQU 999999

; func_1d08: gold = min(gold + E:H:L, GOLD_MAX), as func_1d8e.
SECTION "func_1d08", ROM0[$1D08]
func_1d08:
  ld c, e
  ld d, h
  ld e, l
  ld hl, gold
  jp func_1d8e
  ASSERT @ <= $1D12

; func_1d12: gold = gold - E:H:L, or 0 when that is more than gold, as
; func_1dcb.
SECTION "func_1d12", ROM0[$1D12]
func_1d12:
  ld c, e
  ld d, h
  ld e, l
  ld hl, gold
  jp func_1dcb
  ASSERT @ <= $1D1C

; func_1d1c: compares gold with E:H:L, high bytes first: Z when equal, C when
; gold is less, neither when it is more. A = the last gold byte compared;
; BC, DE and HL are kept.
SECTION "func_1d1c", ROM0[$1D1C]
func_1d1c:
  ld a, [gold + 2]
  cp e
  ret nz
  ld a, [gold + 1]
  cp h
  ret nz
  ld a, [gold]
  cp l
  ret
  ASSERT @ <= $1D2C

; func_1d8e: the counter at HL = min((counter + C:D:E) mod 2^24, GOLD_MAX).
; Returns C:D:E = the value stored, A = its high byte, HL = counter + 2;
; carry set when the sum was below the ceiling.
SECTION "func_1d8e", ROM0[$1D8E]
func_1d8e:
  push hl
  ld a, [hli]
  add a, e
  ld e, a
  ld a, [hli]
  adc a, d
  ld d, a
  ld a, [hl]
  adc a, c
  ld c, a
  ld a, e
  sub LOW(GOLD_MAX)
  ld a, d
  sbc a, HIGH(GOLD_MAX)
  ld a, c
  sbc a, GOLD_MAX >> 16
  jr c, store_counter
  ld c, GOLD_MAX >> 16
  ld de, GOLD_MAX & $FFFF
  jr store_counter
  ASSERT @ <= $1DAF

; func_1daf: as func_1d8e with the ceiling GOLD_MAX_WIDE.
SECTION "func_1daf", ROM0[$1DAF]
func_1daf:
  push hl
  ld a, [hli]
  add a, e
  ld e, a
  ld a, [hli]
  adc a, d
  ld d, a
  ld a, [hl]
  adc a, c
  ld c, a
  ld a, e
  sub LOW(GOLD_MAX_WIDE)
  ld a, d
  sbc a, HIGH(GOLD_MAX_WIDE)
  ld a, c
  sbc a, GOLD_MAX_WIDE >> 16
  jr c, store_counter
  ld c, GOLD_MAX_WIDE >> 16
  ld de, GOLD_MAX_WIDE & $FFFF
  jr store_counter
  ASSERT @ <= $1DCB

; func_1dcb: the counter at HL = counter - C:D:E, or 0 when that borrows.
; Returns C:D:E = the value stored, A = its high byte, HL = counter + 2;
; carry set when the result was forced to 0.
SECTION "func_1dcb", ROM0[$1DCB]
func_1dcb:
  push hl
  ld a, [hli]
  sub e
  ld e, a
  ld a, [hli]
  sbc a, d
  ld d, a
  ld a, [hl]
  sbc a, c
  ld c, a
  jr nc, store_counter
  ld de, 0
  ld c, d
; Stores C:D:E at the counter whose address is on the stack; the flags are
; kept.
store_counter:
  pop hl
  ld [hl], e
  inc hl
  ld [hl], d
  inc hl
  ld [hl], c
  ld a, c
  ret
  ASSERT @ <= $1DE3
