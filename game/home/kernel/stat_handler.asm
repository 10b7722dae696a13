; The STAT handler: the per-line scroll effect. On the LY=LYC interrupt of
; line L it sets SCX from raster_scroll_table + L and moves LYC two lines on;
; from line 142 on SCX returns to the scroll shadow and LYC to line 0.

; func_22e8: keeps AF and HL. Does nothing unless raster_effect_on is 1.
SECTION "func_22e8", ROM0[$22E8]
func_22e8:
  push af
  ld a, [raster_effect_on]
  cp a, 1
  jr nz, .done
  push hl
  ld h, HIGH(raster_scroll_table)
  ldh a, [REG_LY]
  ld l, a
  ld a, [hl]
  ldh [REG_SCX], a
  pop hl
  ldh a, [REG_LYC]
  add a, 2
  ldh [REG_LYC], a
  cp a, 144
  jr c, .done
  ldh a, [scroll_x]
  ldh [REG_SCX], a
  xor a
  ldh [REG_LYC], a
.done:
  pop af
  reti
  ASSERT @ <= $2311
