; Memory fill.

; func_0d09: writes A to BC bytes upward from HL. BC = 0 writes 65,536 bytes.
; Returns HL past the block, BC = 0, D = the value, A = 0, Z set and N, H, C
; clear. 40 cycles a byte and 16 more.
SECTION "func_0d09", ROM0[$0D09]
func_0d09:
  ld d, a
.loop:
  ld a, d
  ld [hli], a
  dec bc
  ld a, b
  or c
  jr nz, .loop
  ret
