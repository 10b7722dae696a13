; Decimal numbers drawn into a BG-map row: one tile per position ($70 + digit),
; leading zeros as the blank tile $7E, the units always a digit. 24-bit values
; come in math_scratch, 16-bit values in BC; HL is the leftmost cell. Every
; tile goes through the guarded VRAM write.


; load_power high, low16: digit_count:DE = a 24-bit power of ten
MACRO load_power
  ld a, \1
  ldh [digit_count], a
  ld de, \2
ENDM

; func_1de3: seven cells, millions to units, from math_scratch.
SECTION "func_1de3", ROM0[$1DE3]
func_1de3:
  load_power $0F, $4240
  call func_1e65
  and a
  jr nz, func_1e0c.show_millions
  call func_1f2c
  call func_1f32
  load_power $01, $86A0
  call func_1e65
  and a
  jr nz, func_1e0c.show_hundred_thousands
  call func_1f2c
  call func_1f32
  jr func_1e0c

; func_1e0c: five cells, ten-thousands to units, from math_scratch. Also the
; showing walk of the 24-bit positions, which hands on to func_1ee8.
SECTION "func_1e0c", ROM0[$1E0C]
func_1e0c:
  load_power $00, $2710
  call func_1e65
  and a
  jr nz, .show_ten_thousands
  call func_1f2c
  call func_1f32
  ldh a, [math_scratch]
  ld c, a
  ldh a, [math_scratch + 1]
  ld b, a
  jp func_1eb3
.show_millions:
  call func_1e89
  call func_1f26
  call func_1f32
  load_power $01, $86A0
.show_hundred_thousands:
  call func_1e89
  call func_1f26
  call func_1f32
  load_power $00, $2710
.show_ten_thousands:
  call func_1e89
  call func_1f26
  call func_1f32
  ldh a, [math_scratch]
  ld c, a
  ldh a, [math_scratch + 1]
  ld b, a
  jp func_1ee8

; func_1e65: A = the quotient of math_scratch by digit_count:DE, the value
; kept (a copy in work_buffer while it is divided).
SECTION "func_1e65", ROM0[$1E65]
func_1e65:
  ldh a, [math_scratch]
  ld [work_buffer], a
  ldh a, [math_scratch + 1]
  ld [work_buffer + 1], a
  ldh a, [math_scratch + 2]
  ld [work_buffer + 2], a
  call func_1e89
  push af
  ld a, [work_buffer]
  ldh [math_scratch], a
  ld a, [work_buffer + 1]
  ldh [math_scratch + 1], a
  ld a, [work_buffer + 2]
  ldh [math_scratch + 2], a
  pop af
  ret

; func_1e89: A = math_scratch / digit_count:DE (8 bits), math_scratch = the
; remainder, by repeated subtraction. BC, DE and HL kept.
SECTION "func_1e89", ROM0[$1E89]
func_1e89:
  push hl
  ldh a, [digit_count]
  ld l, a
  ld h, $FF
.subtract:
  inc h
  ldh a, [math_scratch]
  sub e
  ldh [math_scratch], a
  ldh a, [math_scratch + 1]
  sbc d
  ldh [math_scratch + 1], a
  ldh a, [math_scratch + 2]
  sbc l
  ldh [math_scratch + 2], a
  jr nc, .subtract
  ldh a, [math_scratch]
  add e
  ldh [math_scratch], a
  ldh a, [math_scratch + 1]
  adc d
  ldh [math_scratch + 1], a
  ldh a, [math_scratch + 2]
  adc l
  ldh [math_scratch + 2], a
  ld a, h
  pop hl
  ret

; func_1eb3: four cells with blanks, thousands to units, from BC; the
; 24-bit entries continue here.
SECTION "func_1eb3", ROM0[$1EB3]
func_1eb3:
  ld de, 1000
  push bc
  call func_1f11
  pop bc
  and a
  jr nz, func_1ee8.show_thousands
  call func_1f2c
  call func_1f32
  ASSERT @ == $1EC4

; func_1ec4: three cells, hundreds to units, from BC.
SECTION "func_1ec4", ROM0[$1EC4]
func_1ec4:
  ld de, 100
  push bc
  call func_1f11
  pop bc
  and a
  jr nz, func_1ee8.show_hundreds
  call func_1f2c
  call func_1f32
  ASSERT @ == $1ED5

; func_1ed5: two cells, tens and units, from BC.
SECTION "func_1ed5", ROM0[$1ED5]
func_1ed5:
  ld de, 10
  push bc
  call func_1f11
  pop bc
  and a
  jr nz, func_1ee8.show_tens
  call func_1f2c
  call func_1f32
  jr func_1ee8.units

; func_1ee8: four cells, thousands to units, from BC, zeros shown.
SECTION "func_1ee8", ROM0[$1EE8]
func_1ee8:
  ld de, 1000
.show_thousands:
  call func_1f11
  call func_1f26
  call func_1f32
  ld de, 100
.show_hundreds:
  call func_1f11
  call func_1f26
  call func_1f32
  ld de, 10
.show_tens:
  call func_1f11
  call func_1f26
  call func_1f32
.units:
  ld a, c
  call func_1f26
  ret

; func_1f11: A = BC / DE (8 bits), BC = the remainder. DE and HL kept.
SECTION "func_1f11", ROM0[$1F11]
func_1f11:
  push hl
  ld h, $FF
.subtract:
  inc h
  ld a, c
  sub e
  ld c, a
  ld a, b
  sbc d
  ld b, a
  jr nc, .subtract
  ld a, c
  add e
  ld c, a
  ld a, b
  adc d
  ld b, a
  ld a, h
  pop hl
  ret

; func_1f26: digit tile $70 + A at HL; A = the tile.
SECTION "func_1f26", ROM0[$1F26]
func_1f26:
  add TILE_DIGIT_0
  call func_15b5
  ret

; func_1f2c: the blank tile at HL; A = $7E.
SECTION "func_1f2c", ROM0[$1F2C]
func_1f2c:
  ld a, TILE_BLANK
  call func_15b5
  ret

; func_1f32: HL one cell right in its 32-cell row; column 31 wraps to 0.
; A and the flags kept.
SECTION "func_1f32", ROM0[$1F32]
func_1f32:
  push af
  inc l
  ld a, l
  and $1F
  jr nz, .done
  ld a, l
  sub $20
  ld l, a
.done:
  pop af
  ret
