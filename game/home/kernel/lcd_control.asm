; Switching the LCD off and on, the interrupt enable mask and the STAT
; interrupt sources. LCDC bit 7 and lcdc_shadow bit 7 agree after each.

; func_0be8: LCD on, then IF = 0, IE = A and interrupts enabled from the
; instruction after the return. Returns A = B = the mask; HL changes (and C,
; D, E on a Super Game Boy).
SECTION "func_0be8", ROM0[$0BE8]
func_0be8:
  push af
  call func_0c0f
  pop af
  call func_0c2d
  ei
  ret
  ASSERT @ == $0BF2

; func_0bf2: IF = 0, IE keeps only the STAT source, then the LCD off below.
SECTION "func_0bf2", ROM0[$0BF2]
func_0bf2:
  xor a
  ldh [REG_IF], a
  ldh a, [REG_IE]
  and a, ~(INT_VBLANK | INT_TIMER | INT_SERIAL | INT_JOYPAD) & $FF
  ldh [REG_IE], a
  ASSERT @ == $0BFB

; func_0bfb: LCD off, in line 145; nothing when it is off already. A and HL
; change.
SECTION "func_0bfb", ROM0[$0BFB]
func_0bfb:
  ld hl, REG_LCDC
  bit 7, [hl]
  ret z
.wait_line:
  ldh a, [REG_LY]
  cp a, 145
  jr nz, .wait_line
  res 7, [hl]
  ld hl, lcdc_shadow
  res 7, [hl]
  ret
  ASSERT @ == $0C0F

; func_0c0f: LCD on with the rest of LCDC from lcdc_shadow; on a Super Game
; Boy the picture is unmasked too. A and HL change (and B, C, D, E on a Super
; Game Boy).
SECTION "func_0c0f", ROM0[$0C0F]
func_0c0f:
  ld hl, lcdc_shadow
  set 7, [hl]
  ld a, [hl]
  ldh [REG_LCDC], a
  ld a, [sgb_flag]
  and a, a
  ret z
  ld a, $01  ; screen unmask
  ld [sgb_packet_number], a
  far_call func_0f_4001
  jp func_0a3e
  ASSERT @ <= $0C2D

; func_0c2d: IF = 0, then IE = A. Returns B = A.
SECTION "func_0c2d", ROM0[$0C2D]
func_0c2d:
  ld b, a
  xor a
  ldh [REG_IF], a
  ld a, b
  ldh [REG_IE], a
  ret
  ASSERT @ == $0C35

; func_0cc0: the LY=LYC interrupt source on. Returns A = the new STAT.
SECTION "func_0cc0", ROM0[$0CC0]
func_0cc0:
  ldh a, [REG_STAT]
  or a, STAT_LYC_IRQ
  ldh [REG_STAT], a
  ret
  ASSERT @ == $0CC7

; func_0cc7: all four STAT interrupt sources off. Returns A = the new STAT.
SECTION "func_0cc7", ROM0[$0CC7]
func_0cc7:
  ldh a, [REG_STAT]
  and a, STAT_LYC_MATCH | STAT_MODE_MASK
  ldh [REG_STAT], a
  ret
  ASSERT @ <= $0CCF
