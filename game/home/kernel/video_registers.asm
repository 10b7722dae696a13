; The scroll, window, LCDC and monochrome palette shadows to the hardware,
; once a frame from the VBlank handler.

; func_0c35: SCX, SCY, WX, WY from their shadows, in that order. Returns
; A = WY.
SECTION "func_0c35", ROM0[$0C35]
func_0c35:
  ldh a, [scroll_x]
  ldh [REG_SCX], a
  ldh a, [scroll_y]
  ldh [REG_SCY], a
  ldh a, [window_pos]
  ldh [REG_WX], a
  ldh a, [window_pos + 1]
  ldh [REG_WY], a
  ret
  ASSERT @ == $0C46

; func_0c46: waits for HBlank or VBlank, then LCDC = lcdc_shadow. Returns
; A = lcdc_shadow.
SECTION "func_0c46", ROM0[$0C46]
func_0c46:
  ldh a, [REG_STAT]
  bit 1, a  ; mode 2 or 3
  jr nz, func_0c46
  ld a, [lcdc_shadow]
  ldh [REG_LCDC], a
  ret
  ASSERT @ == $0C52

; func_0c52: the colour remap of the shades, then BGP, OBP0, OBP1 from
; dmg_palettes in that order. Returns HL = the OBP1 shadow, A = OBP1; B, C, D,
; E may change.
SECTION "func_0c52", ROM0[$0C52]
func_0c52:
  far_call func_0f_61ec
  ld hl, dmg_palettes
  ld a, [hli]
  ldh [REG_BGP], a
  ld a, [hli]
  ldh [REG_OBP0], a
  ld a, [hl]
  ldh [REG_OBP1], a
  ret
  ASSERT @ <= $0C66
