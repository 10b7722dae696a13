; Unsigned multiply and divide, and conversion to decimal digits.

; func_18d0: HL = A * C. Returns A unchanged, B = the input C, C = 0, D and E
; kept; Z set when C was 0, N, H and C clear. The four-step block runs once
; as a call and once by falling into it.
SECTION "func_18d0", ROM0[$18D0]
func_18d0:
  ld b, 0
  ld h, b
  ld l, b
  call .four_steps
.four_steps:
  REPT 4
    rrca
    jr nc, .no_add\@
    add hl, bc
.no_add\@:
    sla c
    rl b
  ENDR
  ret

; func_18f8: E:H:L = A * BC (E high). Returns A = E, BC = A * the input B, D
; kept; flags of the final add with carry into E.
SECTION "func_18f8", ROM0[$18F8]
func_18f8:
  push af
  push bc
  ld c, b
  call func_18d0
  pop bc
  pop af
  push hl
  call func_18d0
  pop bc
  ld a, h
  add a, c
  ld h, a
  ld a, b
  adc a, 0
  ld e, a
  ret

; func_190d: B / A, restoring division. Returns B = quotient, A = remainder,
; D = 0, E = divisor; Z and N set, H clear, C from the last step. Divisor 0
; gives B = $FF and A = the dividend.
SECTION "func_190d", ROM0[$190D]
func_190d:
  ld d, 8
  ld e, a
  xor a
.step:
  sla b
  rla
  jr c, .subtract
  cp e
  jr c, .next
.subtract:
  sub e
  inc b
.next:
  dec d
  jr nz, .step
  ret

; func_191f: HL / A. Returns HL = quotient, A = remainder, D = 0, E = divisor,
; B and C kept; flags as func_190d. Divisor 0 gives HL = $FFFF and A = L.
SECTION "func_191f", ROM0[$191F]
func_191f:
  ld d, 16
  ld e, a
  xor a
.step:
  add hl, hl
  rla
  jr c, .subtract
  cp e
  jr c, .next
.subtract:
  sub e
  inc l
.next:
  dec d
  jr nz, .step
  ret

; func_1930: E:H:L / A (E high). Returns E:H:L = quotient, A = remainder,
; D = 0, B = divisor, C kept; flags as func_190d.
SECTION "func_1930", ROM0[$1930]
func_1930:
  ld d, 24
  ld b, a
  xor a
.step:
  add hl, hl
  rl e
  rla
  jr c, .subtract
  cp b
  jr c, .next
.subtract:
  sub b
  inc l
.next:
  dec d
  jr nz, .step
  ret

; func_1943: the digits of HL (0-999), one a byte: hundreds at $FFCF, tens at
; $FFCE, units at $FFCD. Returns A = HL = the units, BC = 10, D and E kept;
; Z set when the tens are 0, N and C set, H clear.
SECTION "func_1943", ROM0[$1943]
func_1943:
  xor a
  ldh [math_scratch + 2], a
  ldh [math_scratch + 1], a
  ldh [math_scratch], a
  ld bc, -100
.hundreds:
  ldh a, [math_scratch + 2]
  inc a
  ldh [math_scratch + 2], a
  add hl, bc
  bit 7, h
  jr z, .hundreds
  ld bc, 100
  add hl, bc
  ldh a, [math_scratch + 2]
  dec a
  ldh [math_scratch + 2], a
  ld bc, -10
.tens:
  ldh a, [math_scratch + 1]
  inc a
  ldh [math_scratch + 1], a
  add hl, bc
  bit 7, h
  jr z, .tens
  ld bc, 10
  add hl, bc
  ldh a, [math_scratch + 1]
  dec a
  ldh [math_scratch + 1], a
  ld a, l
  ldh [math_scratch], a
  ret

; bcd_count3 power: counts in E how often `power` goes into the
; 24-bit bcd_input, leaving the rest there; HL ends at its high byte.
MACRO bcd_count3
  ld e, 0
.loop\@:
  ld hl, bcd_input
  ld a, [hli]
  sub LOW(\1)
  ld c, a
  ld a, [hli]
  sbc HIGH(\1)
  ld b, a
  ld a, [hl]
  sbc (\1) >> 16
  jr c, .done\@
  ld [hld], a
  ld a, b
  ld [hld], a
  ld [hl], c
  inc e
  jr .loop\@
.done\@:
ENDM

; bcd_count2 power: the same on the low 16 bits of bcd_input; HL is kept.
MACRO bcd_count2
  ld e, 0
.loop\@:
  ld a, [bcd_input]
  sub LOW(\1)
  ld c, a
  ld a, [bcd_input + 1]
  sbc HIGH(\1)
  jr c, .done\@
  ld [bcd_input + 1], a
  ld a, c
  ld [bcd_input], a
  inc e
  jr .loop\@
.done\@:
ENDM

; func_197c: the 24-bit bcd_input as seven packed decimal digits: millions at
; $FFD0 (10-16 for values from 10,000,000), then two digits a byte at $FFCF,
; $FFCE and $FFCD. Leaves bcd_input = units, 0, 0. Returns A = the byte at
; $FFCD, E = tens * 16, HL = bcd_input + 2; Z set when tens and units are 0,
; N, H and C clear.
SECTION "func_197c", ROM0[$197C]
func_197c:
  xor a
  ldh [math_scratch + 3], a
  ldh [math_scratch + 2], a
  ldh [math_scratch + 1], a
  ldh [math_scratch], a
  bcd_count3 1000000
  ld a, e
  ldh [math_scratch + 3], a
  bcd_count3 100000
  ld a, e
  swap a
  ldh [math_scratch + 2], a
  bcd_count3 10000
  ldh a, [math_scratch + 2]
  add a, e
  ldh [math_scratch + 2], a
  bcd_count2 1000
  ld a, e
  swap a
  ldh [math_scratch + 1], a
  bcd_count2 100
  ldh a, [math_scratch + 1]
  add a, e
  ldh [math_scratch + 1], a
  ld e, 0
.tens:
  ld a, [bcd_input]
  sub 10
  jr c, .units
  ld [bcd_input], a
  inc e
  jr .tens
.units:
  ld a, e
  swap a
  ld e, a
  ld a, [bcd_input]
  add a, e
  ldh [math_scratch], a
  ret
