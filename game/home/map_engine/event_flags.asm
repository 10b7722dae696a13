; Event flags and bit arrays. Bit n of an array lies in byte n / 8 under the
; mask bit_masks[n AND 7], so bit 0 is the most significant bit of the first
; byte. The event flags are such an array of 512 bits at event_flags.

; func_1ca0: sets bit A of the array at HL. Returns A = the new byte, HL = its
; address, Z and C clear; BC and DE kept.
SECTION "func_1ca0", ROM0[$1CA0]
func_1ca0:
  call func_1cb2
  or [hl]
  ld [hl], a
  ret

; func_1ca6: clears bit A of the array at HL. Returns A = the new byte, HL =
; its address, Z set when the byte became 0, C clear; BC and DE kept.
SECTION "func_1ca6", ROM0[$1CA6]
func_1ca6:
  call func_1cb2
  cpl
  and [hl]
  ld [hl], a
  ret

; func_1cad: tests bit A of the array at HL. Returns A = the byte AND the
; mask, Z set when the bit is clear, HL = the byte's address, C clear.
SECTION "func_1cad", ROM0[$1CAD]
func_1cad:
  call func_1cb2
  and [hl]
  ret

; func_1cb2: HL = HL + A / 8 (carry into H), A = the mask of bit A AND 7;
; BC and DE kept.
SECTION "func_1cb2", ROM0[$1CB2]
func_1cb2:
  push af
  srl a
  srl a
  srl a
  add a, l
  ld l, a
  jr nc, .no_carry
  inc h
.no_carry:
  pop af
  and 7
  ; fall through: A = mask index
bit_mask_of_a:
  push hl
  ld h, HIGH(bit_masks)
  ld l, a
  ld a, [hl]
  pop hl
  ret
  ASSERT LOW(bit_masks) == 0

; func_1ccd: sets event flag BC. Returns A = the new byte, HL = its address,
; Z and C clear; BC and DE kept.
SECTION "func_1ccd", ROM0[$1CCD]
func_1ccd:
  call func_1cdf
  or [hl]
  ld [hl], a
  ret

; func_1cd3: clears event flag BC. Returns A = the new byte, HL = its
; address, Z set when the byte became 0, C clear; BC and DE kept.
SECTION "func_1cd3", ROM0[$1CD3]
func_1cd3:
  call func_1cdf
  cpl
  and [hl]
  ld [hl], a
  ret

; func_1cda: tests event flag BC. Returns A = the byte AND the mask, Z set
; when the flag is clear, HL = the byte's address, C clear; BC and DE kept.
SECTION "func_1cda", ROM0[$1CDA]
func_1cda:
  call func_1cdf
  and [hl]
  ret

; func_1cdf: HL = event_flags + BC / 8 (over all 16 bits), A = the mask of
; flag C AND 7; BC and DE kept.
SECTION "func_1cdf", ROM0[$1CDF]
func_1cdf:
  push bc
  srl b
  rr c
  srl b
  rr c
  srl b
  rr c
  ld hl, event_flags
  add hl, bc
  pop bc
  ld a, c
  and 7
  jr bit_mask_of_a

; The bit masks of bits 0-7 of a byte, most significant first.
SECTION "bit_masks", ROM0[$1D00]
bit_masks:
  db $80, $40, $20, $10, $08, $04, $02, $01
  ASSERT @ == $1D08
