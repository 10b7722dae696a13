; Colour palette uploads, at the start of the VBlank handler (no access wait).
; The dirty byte selects what goes: bit 7 set, the one palette (A & $38) / 8
; from BCPS/OCPS = A itself; clear, all eight from index 0. All registers and
; flags are kept.

; func_0c66: BG palettes from bg_palettes as bg_palettes_dirty says.
SECTION "func_0c66", ROM0[$0C66]
func_0c66:
  push af
  push bc
  push hl
  ld a, [bg_palettes_dirty]
  ld hl, bg_palettes
  bit 7, a
  jr z, .all
  ldh [REG_BCPS], a
  and a, $38
  ASSERT LOW(bg_palettes) + $38 < $100
  add a, l
  ld l, a
  ld b, 8
  jr .copy
.all:
  ld a, PALETTE_AUTO_INCREMENT
  ldh [REG_BCPS], a
  ld b, 64
.copy:
  ld a, [hli]
  ldh [REG_BCPD], a
  dec b
  jr nz, .copy
  pop hl
  pop bc
  pop af
  ret
  ASSERT @ <= $0C8F

; func_0c8f: OBJ palettes from obj_palettes as obj_palettes_dirty says.
SECTION "func_0c8f", ROM0[$0C8F]
func_0c8f:
  push af
  push bc
  push hl
  ld a, [obj_palettes_dirty]
  ld hl, obj_palettes
  bit 7, a
  jr z, .all
  ldh [REG_OCPS], a
  and a, $38
  ASSERT LOW(obj_palettes) + $38 < $100
  add a, l
  ld l, a
  ld b, 8
  jr .copy
.all:
  ld a, PALETTE_AUTO_INCREMENT
  ldh [REG_OCPS], a
  ld b, 64
.copy:
  ld a, [hli]
  ldh [REG_OCPD], a
  dec b
  jr nz, .copy
  pop hl
  pop bc
  pop af
  ret
  ASSERT @ <= $0CC0
