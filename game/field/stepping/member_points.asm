; A party member's hit points and magic points changed by an amount (bank
; $01), kept between 0 and the member's maximum.

; func_01_6b00: A = the member at party position A.
SECTION "func_01_6b00", ROMX[$6B00], BANK[$01]
func_01_6b00:
  jp func_22de

; The sum of an add at or above the maximum: the maximum.
points_capped:
  ld a, b
  ld [hl], a
  ret
  ASSERT @ <= $6B0B

; func_01_6b0b: member A's hit points + L, at most its maximum. Returns A = the
; new value, HL at it, B = the maximum, C = the amount, DE = $000D.
SECTION "func_01_6b0b", ROMX[$6B0B], BANK[$01]
func_01_6b0b:
  ld c, l
  call func_1ae8
  ld de, RECORD_HP + 1
  add hl, de
  ld b, [hl]
  dec hl
  ld a, [hl]
  add c
  jr c, points_capped
  cp b
  jr nc, points_capped
  ld [hl], a
  ret
  ASSERT @ == $6B1E

; func_01_6b1e: member A's hit points - L, at least 0. Returns A = the new
; value, HL at it, B = the member, C = the amount, DE = $000C.
SECTION "func_01_6b1e", ROMX[$6B1E], BANK[$01]
func_01_6b1e:
  ld c, l
  ld b, a
  call func_1ae8
  ld de, RECORD_HP
  add hl, de
  ld a, [hl]
  sub c
  jr nc, .store
  xor a
.store:
  ld [hl], a
  ret
  ASSERT @ <= $6B2F

; func_01_6b2f: member A's magic points + L, at most its maximum; registers
; as func_01_6b0b, DE = $000F.
SECTION "func_01_6b2f", ROMX[$6B2F], BANK[$01]
func_01_6b2f:
  ld c, l
  call func_1ae8
  ld de, RECORD_MP + 1
  add hl, de
  ld b, [hl]
  dec hl
  ld a, [hl]
  add c
  jr c, points_capped
  cp b
  jr nc, points_capped
  ld [hl], a
  ret
  ASSERT @ == $6B42

; func_01_6b42: member A's magic points - L, at least 0; registers as
; func_01_6b1e, DE = $000E.
SECTION "func_01_6b42", ROMX[$6B42], BANK[$01]
func_01_6b42:
  ld c, l
  ld b, a
  call func_1ae8
  ld de, RECORD_MP
  add hl, de
  ld a, [hl]
  sub c
  jr nc, .store
  xor a
.store:
  ld [hl], a
  ret
  ASSERT @ <= $6B53
