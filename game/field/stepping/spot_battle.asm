; The battle prepared at the player's position when the command menu opens
; (bank $01): terrain and zone of the spot, and a formation when it has one.

; terrain_under_probe: terrain_type = the class of the block in probe_tile,
; from block_terrain_world on the world map and in map group $34, else from
; block_terrain_field. HL and A change.
MACRO terrain_under_probe
  ld hl, block_terrain_world
  ld a, [map_group]
  and a
  jr z, .table
  cp SECOND_WORLD_GROUP
  jr z, .table
  ld h, HIGH(block_terrain_field)
.table:
  ldh a, [probe_tile]
  add l
  ld l, a
  jr nc, .terrain
  inc h
.terrain:
  ld a, [hl]
  ld [terrain_type], a
  ASSERT LOW(block_terrain_world) == LOW(block_terrain_field)
ENDM

; func_01_69ae: item_spot_2 = 1 when a formation was set up for the
; player's position, else 0; a spot without battles changes nothing else.
SECTION "func_01_69ae", ROMX[$69AE], BANK[$01]
func_01_69ae:
  ld hl, player_x
  ld de, probe_pos
  ld a, [hli]
  ld [de], a
  inc de
  ld a, [hli]
  ld [de], a
  inc de
  inc hl
  ld a, [hli]
  ld [de], a
  inc de
  ld a, [hl]
  ld [de], a
  call func_01_62a2
.probed:
  terrain_under_probe
  far_call func_30_411b
  ld a, [encounter_zone]
  ld hl, item_spot_2
  inc a
  jr z, .spot
  far_call func_30_4279
.formation_chosen:
  xor a
  ld [battle_kind], a
  ld [battle_kind_args], a
  ld [battle_kind_args + 1], a
  ldh a, [math_scratch]
  ld hl, item_spot_2
  and a
  jr nz, .none
  inc a
  jr .spot
.none:
  xor a
.spot:
  ld [hl], a
  ret
  ASSERT @ <= func_01_6b00
