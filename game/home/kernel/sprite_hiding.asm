; The end of a frame's sprite allocation: the entries the frame did not fill
; are moved above the screen.

; func_0f28: Y = 0 in every entry from oam_used to 39; X, tile and attributes
; stay. Entered by a jump from the frame end. Returns A = 0, B = 0, DE = 4,
; HL past the buffer and Z set; with oam_used at 40 (or above) at once.
SECTION "func_0f28", ROM0[$0F28]
func_0f28:
  ldh a, [oam_used]
  cp a, 40
  ret nc
  ld b, a
  add a, a
  add a, a
  ld l, a
  ld h, HIGH(oam_buffer)
  ld a, b
  sub a, 40               ; counts up to 0
  ld b, a
  xor a
  ld de, 4
.hide:
  ld [hl], a
  add hl, de
  inc b
  jr nz, .hide
  ret
  ASSERT @ <= $0F41
