; Reads from another ROM bank: a word, and a length-prefixed block into VRAM.
; Both map bank B, and at the end the bank that was mapped on entry, known by
; the number in its first byte.

; func_1a9c: DE = the word at HL in bank B; HL + 2. Returns A = the bank
; mapped again and the flags as on entry; B and C kept.
SECTION "func_1a9c", ROM0[$1A9C]
func_1a9c:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  pop af
  ld [MBC_ROM_BANK], a
  ret

; func_1aad: copies the block at DE in bank B (a count word, then the bytes)
; to VRAM at HL, two bytes behind each access wait; an odd last byte is left.
; Returns HL and DE past the bytes, BC = 0, A = the bank mapped again.
SECTION "func_1aad", ROM0[$1AAD]
func_1aad:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
  ld a, [de]
  ld c, a
  inc de
  ld a, [de]
  ld b, a
  inc de
  srl b
  rr c
  ld a, b
  and a
  jr nz, .words
.short_words:
  di
  call func_15ae
  ld a, [de]
  ld [hli], a
  inc de
  ld a, [de]
  ld [hli], a
  inc de
  ei
  dec c
  jr nz, .short_words
  jr .done
.words:
  di
  call func_15ae
  ld a, [de]
  ld [hli], a
  inc de
  ld a, [de]
  ld [hli], a
  inc de
  ei
  dec bc
  ld a, b
  or c
  jr nz, .words
.done:
  pop af
  ld [MBC_ROM_BANK], a
  ret
