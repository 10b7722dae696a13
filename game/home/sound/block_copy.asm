; func_18c7: copies BC bytes (0 = 65,536) from DE to HL upward, one at a time,
; with no VRAM wait. Returns BC = 0, A = 0 with Z set, DE and HL past them.
SECTION "func_18c7", ROM0[$18C7]
func_18c7:
  ld a, [de]
  inc de
  ld [hli], a
  dec bc
  ld a, c
  or b
  jr nz, func_18c7
  ret
