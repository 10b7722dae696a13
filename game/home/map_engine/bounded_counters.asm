; Bounded byte and word counters at HL: add or subtract, and put the bound in
; place of a result that passes it.

; func_1d2c: DE = HL, then as func_1d4d.
SECTION "func_1d2c", ROM0[$1D2C]
func_1d2c:
  ld d, h
  ld e, l
  jr func_1d4d
  ASSERT @ <= $1D34

; func_1d34: DE = HL, then as func_1d7a.
SECTION "func_1d34", ROM0[$1D34]
func_1d34:
  ld d, h
  ld e, l
  jr func_1d7a
  ASSERT @ <= $1D3D

; func_1d3d: DE = HL, then as func_1d61.
SECTION "func_1d3d", ROM0[$1D3D]
func_1d3d:
  ld d, h
  ld e, l
  jr func_1d61
  ASSERT @ <= $1D45

; func_1d45: DE = HL, then as func_1d84.
SECTION "func_1d45", ROM0[$1D45]
func_1d45:
  ld d, h
  ld e, l
  jr func_1d84
  ASSERT @ <= $1D4D

; func_1d4d: the word at HL + DE; BC instead when the sum overflows or is not
; below BC. Returns DE = the word stored, HL at its low byte.
SECTION "func_1d4d", ROM0[$1D4D]
func_1d4d:
  ld a, [hli]
  add a, e
  ld e, a
  ld a, [hl]
  adc a, d
  ld d, a
  jr c, .bound
  ld a, e
  sub c
  ld a, d
  sbc a, b
  jr c, .store
.bound:
  ld d, b
  ld e, c
.store:
  ld [hl], d
  dec hl
  ld [hl], e
  ret
  ASSERT @ <= $1D61

; func_1d61: the word at HL - DE; BC instead when the difference borrows or is
; below BC. Returns DE = the word stored, HL at its low byte.
SECTION "func_1d61", ROM0[$1D61]
func_1d61:
  ld a, [hli]
  sub e
  ld e, a
  ld a, [hl]
  sbc a, d
  ld d, a
  jr c, .bound
  ld a, e
  sub c
  ld a, d
  sbc a, b
  jr nc, .store
.bound:
  ld d, b
  ld e, c
.store:
  ld [hl], d
  dec hl
  ld [hl], e
  ret
  ASSERT @ <= $1D7A

; func_1d7a: the byte at HL + E; C instead when the sum overflows or is not
; below C. Returns A = the byte stored.
SECTION "func_1d7a", ROM0[$1D7A]
func_1d7a:
  ld a, [hl]
  add a, e
  jr c, .bound
  cp c
  jr c, .store
.bound:
  ld a, c
.store:
  ld [hl], a
  ret
  ASSERT @ <= $1D84

; func_1d84: the byte at HL - E; C instead when the difference borrows or is
; below C. Returns A = the byte stored.
SECTION "func_1d84", ROM0[$1D84]
func_1d84:
  ld a, [hl]
  sub e
  jr c, .bound
  cp c
  jr nc, .store
.bound:
  ld a, c
.store:
  ld [hl], a
  ret
  ASSERT @ <= $1D8E
