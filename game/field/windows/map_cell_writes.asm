; Single BG-map cells written as soon as VRAM is accessible, with
; interrupts off from the wait to the write.

; func_03_62c6: writes tile C at HL. HL and C kept.
SECTION "func_03_62c6", ROMX[$62C6], BANK[$03]
func_03_62c6:
  di
  call func_15ae
  ld [hl], c
  ei
  ret
  ASSERT @ == $62CD

; func_03_62cd: writes tile A at DE; C = A. A and DE kept.
SECTION "func_03_62cd", ROMX[$62CD], BANK[$03]
func_03_62cd:
  ld c, a
  di
  call func_15ae
  ld a, c
  ld [de], a
  ei
  ret
  ASSERT @ == $62D6

; func_03_62d6: writes tile C at HL and moves HL on.
SECTION "func_03_62d6", ROMX[$62D6], BANK[$03]
func_03_62d6:
  di
  call func_15ae
  ld [hl], c
  inc hl
  ei
  ret
  ASSERT @ == $62DE
