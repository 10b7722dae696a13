; The default shades, set before every state's set-up.

; func_0ed1: dmg_palettes = BGP $D2, OBP0 $E3, OBP1 $D3, and the same in
; dmg_palettes_last. Returns A = $D3, HL = the last byte and the flags of a
; test of sgb_flag (Z when it is 0).
SECTION "func_0ed1", ROM0[$0ED1]
func_0ed1:
  ld a, [sgb_flag]
  and a, a                ; the loads below keep these flags
  ld hl, dmg_palettes
  ld a, $D2
  ld [hli], a
  ld a, $E3
  ld [hli], a
  ld a, $D3
  ld [hli], a
  ASSERT dmg_palettes_last == dmg_palettes + 3
  ld a, $D2
  ld [hli], a
  ld a, $E3
  ld [hli], a
  ld a, $D3
  ld [hl], a
  ret
  ASSERT @ <= $0F0F
