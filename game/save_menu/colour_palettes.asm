; Colour palettes on the Game Boy Color: the monochrome shadows BGP and OBP0
; shown through the stored colours (the shade remap of every VBlank), the
; start-up palettes and two palette loaders.

DEF SHADE_MASK EQU 3
DEF bgp_shadow EQU dmg_palettes
DEF obp0_shadow EQU dmg_palettes + 1
DEF bgp_last EQU dmg_palettes_last
DEF obp0_last EQU dmg_palettes_last + 1

; dmg_shade_map: for each monochrome shade, the offset in a palette of the
; stored colour it shows (BGP $D2 shows every colour as stored).
SECTION "dmg_shade_map", ROMX[$61E8], BANK[$0F]
dmg_shade_map:
  db 2, 4, 0, 6
  ASSERT @ == $61EC

; func_0f_61ec: on colour hardware, when the BGP shadow differs from the one
; last applied, rewrites all BG colour memory from bg_palettes through it;
; then the same for OBP0 with the OBJ colours. The RAM palettes stay as they
; are. Runs in the VBlank handler.
SECTION "func_0f_61ec", ROMX[$61EC], BANK[$0F]
func_0f_61ec:
  ld a, [cgb_flag]
  and a, a
  ret z
  ld hl, bgp_shadow
  ld a, [bgp_last]
  cp a, [hl]
  jr z, .obj
  ld a, [hl]
  ld [bgp_last], a
  call func_15ae
  ld a, PALETTE_AUTO_INCREMENT
  ldh [REG_BCPS], a
  ld de, bg_palettes
  ld b, SHADE_MASK
  ld c, LOW(REG_BCPD)
REPT 8
  call func_0f_625c
ENDR
.obj:
  ld hl, obp0_shadow
  ld a, [obp0_last]
  cp a, [hl]
  ret z
  ld a, [hl]
  ld [obp0_last], a
  call func_15ae
  ld a, PALETTE_AUTO_INCREMENT
  ldh [REG_OCPS], a
  ld de, obj_palettes
  ld b, SHADE_MASK
  ld c, LOW(REG_OCPD)
REPT 8
  call func_0f_62cf
ENDR
  ret
  ASSERT @ <= $625C

; remap_palette shadow: the body of the two palette routines below. Slot i
; gets the stored colour that shade (shadow >> 2i) & B selects, each after
; a wait for palette access.
MACRO remap_palette
  ld a, [\1]
  and a, b
  call .colour
  ld a, [\1]
  rrca
  rrca
  and a, b
  call .colour
  ld a, [\1]
  swap a
  and a, b
  call .colour
  ld a, [\1]
  rlca
  rlca
  and a, b
  call .colour
  ld hl, PALETTE_SIZE
  add hl, de
  ld d, h
  ld e, l
  ret
; A = shade: the colour at DE + dmg_shade_map[A] to the port at C.
.colour:
  ASSERT HIGH(dmg_shade_map) == HIGH(dmg_shade_map + 3)
  add a, LOW(dmg_shade_map)
  ld l, a
  ld h, HIGH(dmg_shade_map)
  ld a, [hl]
  add a, e
  ld l, a
  ld a, d
  adc a, 0
  ld h, a
  call func_15ae
  ld a, [hli]
  ld [c], a
  ld a, [hl]
  ld [c], a
  ret
ENDM

; func_0f_625c: the BG palette at DE through the BGP shadow to the port C
; (BCPD), B = 3. Returns DE + 8; A and HL change.
SECTION "func_0f_625c", ROMX[$625C], BANK[$0F]
func_0f_625c:
  remap_palette bgp_shadow
  ASSERT @ <= $62CF

; func_0f_62cf: the OBJ palette at DE through the OBP0 shadow to the port C
; (OCPD), B = 3. Returns DE + 8; A and HL change.
SECTION "func_0f_62cf", ROMX[$62CF], BANK[$0F]
func_0f_62cf:
  remap_palette obp0_shadow
  ASSERT @ <= $6342

; load_palettes palettes: on colour hardware, copies B palettes from HL into
; the RAM palettes from palette C on; no dirty flag is set. Returns HL and DE
; past the bytes, B = 0.
MACRO load_palettes
  ld a, [cgb_flag]
  and a, a
  ret z
  ld a, c
  add a, a
  add a, a
  add a, a
  add a, LOW(\1)
  ld e, a
  adc a, HIGH(\1)
  sub a, e
  ld d, a
  ld a, b
  add a, a
  add a, a
  add a, a
  ret z
  ld b, a
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .copy
  ret
ENDM

; func_0f_6616: palette loader for bg_palettes.
SECTION "func_0f_6616", ROMX[$6616], BANK[$0F]
func_0f_6616:
  load_palettes bg_palettes
  ASSERT @ <= $6633

; func_0f_6633: palette loader for obj_palettes.
SECTION "func_0f_6633", ROMX[$6633], BANK[$0F]
func_0f_6633:
  load_palettes obj_palettes
  ASSERT @ <= $6650

; func_0f_6650: on colour hardware, the start-up colours into BG and OBJ
; palette 0, and every palette marked for the next upload.
SECTION "func_0f_6650", ROMX[$6650], BANK[$0F]
func_0f_6650:
  ld a, [cgb_flag]
  and a, a
  ret z
  ld hl, bg_palettes
  ld de, startup_palette
  ld bc, PALETTE_SIZE
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld hl, obj_palettes
  ld de, startup_palette
  ld bc, PALETTE_SIZE
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret
  ASSERT @ == startup_palette

; startup_palette: blue, white, green, black.
SECTION "startup_palette", ROMX[$6678], BANK[$0F]
startup_palette:
  dw $7C00, $7FFF, $01E0, $0000
  ASSERT @ == $6680
