; Darkness mode of the map (bank $04): map groups $14-$17 and the maps of
; group $28 but 0 and 8 are dark, lit only around the player; a light that
; burns stays lit on a dark map.

DEF FIRST_DARK_GROUP EQU $14
DEF DARK_GROUPS EQU 4
DEF CAVE_GROUP EQU $28       ; dark but for its maps 0 and 8
DEF CAVE_LIT_MAP EQU 8

; func_04_4804: map_light_mode = 0 on a lit map (the light cells kept); on a
; dark map without a light 1, with the radius, its visible size and the
; redraw request cleared.
SECTION "func_04_4804", ROMX[$4804], BANK[$04]
func_04_4804:
  ld a, [map_group]
  cp CAVE_GROUP
  jr z, .cave
  sub FIRST_DARK_GROUP
  cp DARK_GROUPS
  jr c, .dark
.lit:
  xor a
  ld [map_light_mode], a
  ret
.cave:
  ld a, [map_number]
  and a
  jr z, .lit
  cp CAVE_LIT_MAP
  jr z, .lit
.dark:
  ld hl, map_light_mode
  ld a, [hl]
  cp LIGHT_MODE_BURNING
  ret nc
  ld [hl], LIGHT_MODE_DARK
  xor a
  ld [light_radius + 3], a
  ld [light_radius], a
  ld [light_radius + 1], a
  ld [light_update], a
  ret
  ASSERT @ <= $4845
