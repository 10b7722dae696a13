; Where and on whom a field spell takes effect: a test per spell, chosen by
; its test kind, answering NZ (it takes effect) or Z (it does not); A means
; nothing afterwards. The place test looks at the map group's area byte and
; a few maps of its own.

DEF AREA_PLACES      EQU 0     ; area byte: the place test may pass here
DEF AREA_OPEN_LAND   EQU 1     ;   the world maps
DEF STATUS_AILING    EQU 6     ; the ailment that the cure takes away
DEF SCRIPT_OBJECT    EQU 7     ; pending_script_group: an object waits for the spell
DEF PLACE_LIST_END   EQU $FF
DEF BATTLE_GROUP     EQU $30   ; its map BATTLE_MAP passes only without the
DEF BATTLE_MAP       EQU 6     ;   special battle

; By map group ($00-$35): the area byte.
SECTION "map_areas", ROMX[$67BB], BANK[$03]
map_areas:
  db $02
  ds $13 - $01 + 1, $04
  ds $17 - $14 + 1, $01
  ds $24 - $18 + 1, $08
  ds $33 - $25 + 1, $01
  db $02, $04
  ASSERT @ == $67F1

; By spell number: the test kind.
SECTION "spell_test_kinds", ROMX[$67F1], BANK[$03]
spell_test_kinds:
  db 0, 0, 0, 0, 0, 0, 4, 0
  db 1, 3, 0, 0, 0, 0, 0, 0
  db 0, 0, 0, 0, 0, 6, 6, 6
  db 0, 8, 4, 0, 1, 0, 2, 7
  ASSERT @ == $6811

; func_03_6811: A = spell number: NZ when the spell takes effect here.
SECTION "func_03_6811", ROMX[$6811], BANK[$03]
func_03_6811:
  ld hl, spell_test_kinds
  call func_03_41e2
  ld a, [hl]
  rst $00
  ASSERT @ == $6819
spell_tests:
  dw func_03_682b, func_03_682d, func_03_683a, func_03_6840, func_03_6848
  dw func_03_68ad, func_03_68ce, func_03_68d4, func_03_68da
  ASSERT @ == $682B

; func_03_682b: always: A holds the low byte of this address, left by the
; jump table.
SECTION "func_03_682b", ROMX[$682B], BANK[$03]
func_03_682b:
  and a
  ret
  ASSERT @ == $682D

; func_03_682d: on the world maps.
SECTION "func_03_682d", ROMX[$682D], BANK[$03]
func_03_682d:
  ld a, [map_group]
  ld hl, map_areas
  call func_03_41e2
  ld a, [hl]
  and 1 << AREA_OPEN_LAND
  ret
  ASSERT @ == $683A

; func_03_683a: while an object in front of the player waits for the spell.
SECTION "func_03_683a", ROMX[$683A], BANK[$03]
func_03_683a:
  ld a, [pending_script_group]
  and 1 << SCRIPT_OBJECT
  ret
  ASSERT @ == $6840

; func_03_6840: on a dark map (lit again by a burning light too).
SECTION "func_03_6840", ROMX[$6840], BANK[$03]
func_03_6840:
  ld a, [map_light_mode]
  and a
  ret
  ASSERT @ <= $6848

; func_03_6848: the place test: in the map groups whose area byte allows it,
; except at the maps of the list and, during the special battle, at its map.
SECTION "func_03_6848", ROMX[$6848], BANK[$03]
func_03_6848:
  ld a, [map_group]
  ld b, a
  ld hl, map_areas
  call func_03_41e2
  bit AREA_PLACES, [hl]
  ret z
  ld a, [map_number]
  ld c, a
  call special_battle_map
  jr z, .fails
  ld hl, .no_places
.place:
  ld a, [hli]
  cp PLACE_LIST_END
  jr z, .passes
  cp b
  ld a, [hli]
  jr nz, .place
  cp c
  jr nz, .place
.fails:
  xor a
  ret
.passes:
  or 1
  ret
; Group and map of each place where the test fails.
.no_places:
  db $30, 0, $2E, 7, $29, 5, $2A, 6, $2B, 6, $33, 8, $33, 0, $26, 0, $2D, 0
  db PLACE_LIST_END

; B = map group, C = map number: Z at the special battle's map while that
; battle is set, NZ anywhere else. BC, DE, HL kept.
special_battle_map:
  ld a, b
  cp BATTLE_GROUP
  jr nz, .elsewhere
  ld a, c
  cp BATTLE_MAP
  jr nz, .elsewhere
  ld a, [special_battle_flag]
  and a
  jr z, .elsewhere
  xor a
  ret
.elsewhere:
  or 1
  ret
  ASSERT @ <= $68AD

; func_03_68ad: where the place test fails, but not at the special battle's
; map while that battle is set.
SECTION "func_03_68ad", ROMX[$68AD], BANK[$03]
func_03_68ad:
  call func_03_6848
  jr nz, .fails
  ld a, [map_group]
  ld b, a
  ld a, [map_number]
  ld c, a
  call special_battle_map
  ret nz
.fails:
  xor a
  ret
  ASSERT @ <= $68CE

; func_03_68ce: the target member has hit points.
SECTION "func_03_68ce", ROMX[$68CE], BANK[$03]
func_03_68ce:
  ld a, [menu_step]
  jp func_03_68f9
  ASSERT @ == $68D4

; func_03_68d4: the target member has fallen to 0 hit points.
SECTION "func_03_68d4", ROMX[$68D4], BANK[$03]
func_03_68d4:
  ld a, [menu_step]
  jr func_03_68e7
  ASSERT @ <= $68DA

; func_03_68da: the target member has hit points and the ailment.
SECTION "func_03_68da", ROMX[$68DA], BANK[$03]
func_03_68da:
  ld a, [menu_step]
  call func_03_68f9
  ret z
  call func_03_69f2
  and 1 << STATUS_AILING
  ret
  ASSERT @ == $68E7

; func_03_68e7: A = member: Z while it has hit points, NZ at 0.
SECTION "func_03_68e7", ROMX[$68E7], BANK[$03]
func_03_68e7:
  call func_03_68f9
  sub 1
  sbc a, a
  ret
  ASSERT @ <= $68F9
