; Clearing work RAM, high RAM, the BG maps, the scroll shadows and the sprite
; buffer.

; func_0ccf: zeros $C000-$DAFF and $FF8A-$FFFD, keeping cgb_flag (the stack
; page and $FF80-$FF89 are left alone). Returns A = cgb_flag, BC = 0, D = 0,
; HL = $FFFE.
SECTION "func_0ccf", ROM0[$0CCF]
func_0ccf:
  ld a, [cgb_flag]
  push af
  xor a
  ld hl, $C000
  ld bc, $DB00 - $C000
  call func_0d09
  ld hl, $FF8A
  ld bc, $FFFE - $FF8A
  call func_0d09
  pop af
  ld [cgb_flag], a
  ret
  ASSERT @ <= $0CEC

; func_0cec: zeros both BG maps, on the colour model the attributes (VRAM
; bank 1) first; VBK is left at 0. Returns A = 0, BC = 0, D = 0, HL = $A000.
SECTION "func_0cec", ROM0[$0CEC]
func_0cec:
  ld a, [cgb_flag]
  and a, a
  jr z, func_0cfd
  ld a, 1
  ldh [REG_VBK], a
  call func_0cfd
  ldh [REG_VBK], a  ; A = 0 after the clear
  jr func_0cfd      ; then the tile maps
  ASSERT @ == $0CFD

; func_0cfd: zeros $9800-$9FFF in the VRAM bank selected now. Returns as
; func_0cec.
SECTION "func_0cfd", ROM0[$0CFD]
func_0cfd:
  xor a
  ld hl, $9800
  ld bc, $A000 - $9800
  jp func_0d09
  ASSERT @ <= $0D09

; func_0f0f: zeros scroll_x, scroll_x_prev, scroll_y and scroll_y_prev.
; Returns A = 0, HL = $FFBB.
SECTION "func_0f0f", ROM0[$0F0F]
func_0f0f:
  xor a
  ld hl, scroll_x
  call func_0f16
  ASSERT @ == $0F16

; func_0f16: writes A to the four bytes from HL. Returns HL + 4; A and the
; flags are kept.
SECTION "func_0f16", ROM0[$0F16]
func_0f16:
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ret
  ASSERT @ == $0F1B

; func_0f1b: oam_used = 0 and zeros the whole of oam_buffer. Returns A = 0,
; B = 0, HL past the buffer.
SECTION "func_0f1b", ROM0[$0F1B]
func_0f1b:
  xor a
  ldh [oam_used], a
  ld hl, oam_buffer
  ld b, 160
.loop:
  ld [hli], a
  dec b
  jr nz, .loop
  ret
  ASSERT @ == $0F28
