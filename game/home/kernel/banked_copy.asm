; Copy from another ROM bank.

; func_0ebe: copies C bytes (0 = 256) from DE in bank B to HL, then maps the
; bank that was mapped on entry again. Returns HL and DE past the blocks,
; C = 0, A = the bank mapped again; B is kept. No VRAM-access wait.
SECTION "func_0ebe", ROM0[$0EBE]
func_0ebe:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
.loop:
  ld a, [de]
  ld [hli], a
  inc de
  dec c
  jr nz, .loop
  pop af
  ld [MBC_ROM_BANK], a
  ret
  ASSERT @ == $0ED1
