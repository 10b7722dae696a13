; Word-table lookup.

; func_0eb4: HL = the little-endian word at HL + 2 * A (the doubling wraps in
; 8 bits, so indices from 128 wrap to index - 128). Returns A = its low byte.
SECTION "func_0eb4", ROM0[$0EB4]
func_0eb4:
  add a, a
  add a, l
  ld l, a
  jr nc, .no_carry
  inc h
.no_carry:
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ret
  ASSERT @ == $0EBE
