; The random-encounter check after a step, the level test against the zone
; and the zone look-up of the player's position.

DEF NO_ZONE EQU $FF                ; encounter_zone: no encounters here
DEF MAP_GROUP_WORLD EQU $00
DEF MAP_RATE EQU 6                 ; base rate on every group but the world map
DEF COUNTER_CEILING EQU $F9        ; the counter rises only below this
DEF WARD_BITS EQU $7F
DEF LEVEL_MARGIN EQU 5             ; a first member this far above the zone is warded
DEF TERRAIN_SEA EQU 1
DEF SEA_ZONES EQU $3C              ; the second game's sea zones $3C-$3F
DEF SPLIT_SQUARE EQU $EF           ; row 14, column 15 of the second world
DEF SPLIT_COLUMN_WIDTH EQU 16      ; pixels of that square read from its west neighbour

; func_30_4001: math_scratch = A = 1 when this step starts a battle, else 0
; (the counter then rises by 2, up to 250). Writes encounter_zone and
; zone_index, and math_scratch + 2 = the span S; BC, DE and HL change.
SECTION "func_30_4001", ROMX[$4001], BANK[$30]
func_30_4001:
  call func_30_411b
  cp NO_ZONE
  jp z, .no_battle
  ; The base rate R: by terrain on the world map, else the fixed rate.
  ld a, [map_group]
  and a
  ld a, MAP_RATE
  jr nz, .rate
  ld a, [game_select]
  and a
  ld hl, encounter_rate_table
  jr z, .by_terrain
  ld hl, encounter_rate_table.second_game
.by_terrain:
  ld a, [terrain_type]
  ld c, a
  ld b, 0
  add hl, bc
  ld a, [hl]
.rate:
  and a
  jp z, .no_battle
  ld e, a
  ld c, a
  ld b, 0
  ld hl, encounter_span_table
  add hl, bc
  ld a, [hl]
  ldh [math_scratch + 2], a
  ; E = the rate C: half of R on zone 0 of the first game.
  ld a, [game_select]
  and a
  jr nz, .counted_from
  ld a, [encounter_zone]
  and a
  jr nz, .counted_from
  srl e
.counted_from:
  ld a, [encounter_counter]
  and a
  jr z, .no_battle
  ld d, a
  ; C by the counter N: 1-3 a quarter, 4-7 an eighth, 8-10 a half.
  cp 4
  jr c, .quarter
  cp 8
  jr c, .eighth
  cp 11
  jr nc, .scaled
  srl e
  jr .scaled
.eighth:
  srl e
.quarter:
  srl e
  srl e
.scaled:
  ; The effective rate E from N against S, 2S and 3S (each while below 256).
  ldh a, [math_scratch + 2]
  ld c, a
  add a, a
  jr c, .span
  ld b, a
  add a, c
  jr c, .twice_span
  ld l, a
  ld a, d
  cp l
  jr c, .twice_span
  ld a, e
  add a, a
  add a, a
  jr .draw
.twice_span:
  ld a, d
  cp b
  jr c, .span
  ld a, e
  add a, a
  jr .draw
.span:
  ld a, d
  cp c
  jr c, .below_span
  ld a, e
  srl a
  add a, e
  jr .draw
.below_span:
  ld a, e
  srl a
  srl a
  ld b, a
  ld a, e
  sub b
  jr nz, .draw
  inc a
.draw:
  ld e, a
  call func_0d61
  cp e
  jr nc, .no_battle
  ; A ward keeps the battle off on the world map and group $34 while the
  ; first member is far above the zone.
  ld a, [encounter_ward]
  and WARD_BITS
  jr z, .battle
  ld a, [map_group]
  and a
  jr z, .warded
  cp SECOND_WORLD_GROUP
  jr nz, .battle
.warded:
  call func_30_40f0
  and a
  jr nz, .no_battle
.battle:
  ld a, 1
  ldh [math_scratch], a
  ret
.no_battle:
  ld a, [encounter_counter]
  cp COUNTER_CEILING
  jr nc, .result
  add a, 2
  ld [encounter_counter], a
.result:
  xor a
  ldh [math_scratch], a
  ret
  ASSERT @ <= encounter_span_table

; The span S by base rate R: 256 / R, and 255 for R = 1.
SECTION "encounter_span_table", ROMX[$40DF], BANK[$30]
encounter_span_table:
  db 0, 255, 128, 85, 64, 51, 42, 36, 32, 28, 25, 23, 21, 19, 18, 17, 16
  ASSERT @ == func_30_40f0

; func_30_40f0: encounter_level = L, the level of encounter_zone in this
; game; math_scratch = A = 1 when the first party record's level is at
; least L + 5, else 0. BC and HL change.
SECTION "func_30_40f0", ROMX[$40F0], BANK[$30]
func_30_40f0:
  ld a, [encounter_zone]
  ld c, a
  ld b, 0
  ld hl, zone_level_table
  ld a, [game_select]
  and a
  jr z, .by_zone
  ld hl, zone_level_table.second_game
.by_zone:
  add hl, bc
  ld a, [hl]
  ld [encounter_level], a
  add a, LEVEL_MARGIN
  ld c, a
  ld a, [party_records + RECORD_LEVEL]
  cp c
  ld a, 0
  jr c, .result
  inc a
.result:
  ldh [math_scratch], a
  ret
  ASSERT @ <= func_30_411b

; func_30_411b: A = encounter_zone = the zone of the player's place: a grid
; square (the high bytes of player_x and player_y) on the world map and on
; group $34, whose index also goes to zone_index; elsewhere the map's entry
; in its group's zone list. BC and HL change.
SECTION "func_30_411b", ROMX[$411B], BANK[$30]
func_30_411b:
  ld a, [map_group]
  and a
  jr z, .world
  cp SECOND_WORLD_GROUP
  jr z, .zoned_group
  ld c, a
  ld b, 0
  ld hl, map_zone_base
  add hl, bc
  ld a, [map_number]
  add a, [hl]
  ld c, a
  ld hl, map_zone_list
  add hl, bc
  ld a, [hl]
  jr .store
.zoned_group:
  ; 5 squares a row
  ldh a, [player_y + 1]
  and 7
  ld c, a
  add a, a
  add a, a
  add a, c
  ld c, a
  ldh a, [player_x + 1]
  and 7
  add a, c
  ld hl, group_34_zone_grid
  jr .grid
.world:
  ld a, [game_select]
  and a
  jr nz, .second_world
  ; 8 squares a row
  ldh a, [player_y + 1]
  and 7
  add a, a
  add a, a
  add a, a
  ld c, a
  ldh a, [player_x + 1]
  and 7
  add a, c
  ld hl, world_zone_grid
  jr .grid
.second_world:
  ; 16 squares a row; the sea has its own grid
  ldh a, [player_y + 1]
  swap a
  and $F0
  ld c, a
  ldh a, [player_x + 1]
  and $0F
  or c
  ld c, a
  ld a, [terrain_type]
  cp TERRAIN_SEA
  jr nz, .land
  ld a, c
  ld [zone_index], a
  ld b, 0
  ld hl, sea_zone_grid
  add hl, bc
  ld a, [hl]
  add a, SEA_ZONES
  jr .store
.land:
  ld a, c
  cp SPLIT_SQUARE
  jr nz, .land_square
  ldh a, [player_x]
  cp SPLIT_COLUMN_WIDTH
  ld a, c
  jr nc, .land_square
  dec a
.land_square:
  ld hl, world_zone_grid.second_game
.grid:
  ld [zone_index], a
  ld c, a
  ld b, 0
  add hl, bc
  ld a, [hl]
.store:
  ld [encounter_zone], a
  ret
  ASSERT @ <= $41AF
