; Waits for VRAM and palette access (STAT mode 0 or 1) and guarded one-byte
; writes.

; func_15ae: reads STAT until it reports mode 0 or 1. Returns A = that STAT,
; Z set; the interrupt enable is not touched. Callers disable interrupts
; before it and make their access right after it.
SECTION "func_15ae", ROM0[$15AE]
func_15ae:
  ldh a, [REG_STAT]
  bit 1, a  ; mode 2 or 3
  jr nz, func_15ae
  ret
  ASSERT @ == $15B5

; func_15b5: writes A to [HL] in mode 0 or 1 with interrupts disabled from the
; test to the write, and returns with interrupts enabled whatever they were.
; All registers and flags are kept.
SECTION "func_15b5", ROM0[$15B5]
func_15b5:
  push af
  di
.wait:
  ldh a, [REG_STAT]
  bit 1, a
  jr nz, .wait
  pop af
  ld [hl], a
  ei
  ret
  ASSERT @ == $15C1

; func_15c1: as func_15b5, and HL advances by one.
SECTION "func_15c1", ROM0[$15C1]
func_15c1:
  push af
  di
.wait:
  ldh a, [REG_STAT]
  bit 1, a
  jr nz, .wait
  pop af
  ld [hli], a
  ei
  ret
  ASSERT @ == $15CD
