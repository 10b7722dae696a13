; The end of every step on the field (bank $01): the block under the player,
; the map-change checks, the step count, the zone check, a fixed battle or a
; random encounter; and the tables that give each block its terrain class.

DEF FIXED_BATTLE_GROUP EQU 7  ; the only group with fixed battles
DEF FIXED_BATTLE_ROW EQU 8    ; bytes per fixed battle row
DEF NO_BATTLE EQU $FF
DEF MAP_GROUP_COUNT EQU $36   ; groups $00-$35

; func_01_5c7f: the checks that end a step. An active event script leaves
; only the zone check; a map change ends the step uncounted.
SECTION "func_01_5c7f", ROMX[$5C7F], BANK[$01]
func_01_5c7f:
  xor a
  call slot_probe_position
  call func_01_62a2
  call func_01_61df
  ld a, [steps_on_map]
  ld [step_number], a
  ld a, [steps_on_map + 1]
  ld [step_number + 1], a
  ld a, [script_flags]
  and a
  jr nz, .zone_only
  far_call func_78_4205
  ld hl, step_number
  inc [hl]
  jr nz, .numbered
  inc hl
  inc [hl]
.numbered:
  ld a, [map_change_pending]
  and a
  ret nz
  ld hl, steps_on_map
  inc [hl]
  jr nz, .counted
  inc hl
  inc [hl]
.counted:
  far_call func_04_559a
  ld a, [world_state_flag]
  and a
  ret nz
  call func_01_5d2b
  inc a
  jr nz, func_01_5d21
  xor a
  ld [battle_kind], a
  ld [battle_kind_args], a
  ld [battle_kind_args + 1], a
  terrain_under_probe
  far_call func_30_4001
.encounter_checked:
  ldh a, [math_scratch]
  and a
  ret z
  far_call func_30_4279
.formation_chosen:
  ldh a, [math_scratch]
  and a
  ret nz
  jr func_01_5d21

.zone_only:
  far_call func_04_559a
  ret
  ASSERT @ <= $5D21

; func_01_5d21: a battle pending, from the sequence's first state.
SECTION "func_01_5d21", ROMX[$5D21], BANK[$01]
func_01_5d21:
  ld hl, field_status
  set FIELD_STATUS_BATTLE_BIT, [hl]
  xor a
  ld [menu_state], a
  ret
  ASSERT @ == $5D2B

; func_01_5d2b: the fixed battle of the player's cell, when its event flag is
; clear: the battle set up and the flag set. A = $FF when there is none.
SECTION "func_01_5d2b", ROMX[$5D2B], BANK[$01]
func_01_5d2b:
  ld a, [map_group]
  cp FIXED_BATTLE_GROUP
  jr nz, .none
  ld hl, fixed_battle_table
  call func_0eb4
  ld a, [map_number]
  call func_0eb4
.row:
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  and c
  inc a
  jr z, .none
  push hl
  call func_1cda
  pop hl
  jr nz, .next
  push hl
  ldh a, [player_x]
  cp [hl]
  jr nz, .differs
  inc hl
  ldh a, [player_x + 1]
  cp [hl]
  jr nz, .differs
  inc hl
  ldh a, [player_y]
  cp [hl]
  jr nz, .differs
  inc hl
  ldh a, [player_y + 1]
  cp [hl]
  jr nz, .differs
  inc hl
  ld a, [hl]
  pop hl
  push bc
  push af
  far_call func_30_41cd
  pop af
  ld [enemy_slot], a
  ld a, SPECIAL_BATTLE
  ld [battle_kind], a
  ld [battle_kind_args], a
  xor a
  ld [battle_kind_args + 1], a
  far_call func_30_41f7
  pop bc
  call func_1ccd
  xor a
  ret
.differs:
  pop hl
.next:
  ld de, FIXED_BATTLE_ROW - 2
  add hl, de
  jr .row
.none:
  ld a, NO_BATTLE
  ret
  ASSERT @ <= $5D9E

; fixed_battle_table: a map table per group, a row list per map; rows of
; event flag, x, y (words) and the enemy type, ended by $FFFF.
SECTION "fixed_battle_table", ROMX[$6922], BANK[$01]
fixed_battle_table:
  REPT FIXED_BATTLE_GROUP
    dw fixed_battle_no_maps
  ENDR
  dw fixed_battle_group_7
  REPT MAP_GROUP_COUNT - FIXED_BATTLE_GROUP - 1
    dw fixed_battle_no_maps
  ENDR
  ASSERT @ == $698E
fixed_battle_group_7:
  dw .map_0
.map_0:
  dw $003E, $0178, $0118
  db $22, $00
  dw $FFFF
  ASSERT @ == $699A
fixed_battle_no_maps:
  REPT 9
    dw fixed_battle_no_rows
  ENDR
fixed_battle_no_rows:
  dw $FFFF
  ASSERT @ == $69AE

; terrain_range first, last, class: the class of blocks first..last.
MACRO terrain_range
  ASSERT @ - block_terrain_\1 == \2
  REPT \3 - \2 + 1
    db \4
  ENDR
ENDM

; block_terrain_world, for the world map and map group $34, and
; block_terrain_field, for the other groups: the terrain class $00-$0B of
; each block, which sets the encounter rate and the battle's backdrop.
SECTION "block_terrain_world", ROMX[$7734], BANK[$01]
block_terrain_world:
  terrain_range world, $00, $05, $0B  ; walls and the start cells
  terrain_range world, $06, $06, $02  ; ground
  terrain_range world, $07, $07, $01  ; sea
  terrain_range world, $08, $08, $05  ; hills
  terrain_range world, $09, $09, $03  ; forest
  terrain_range world, $0A, $0A, $06  ; towns
  terrain_range world, $0B, $0C, $01  ; deep sea
  terrain_range world, $0D, $0D, $07  ; marsh
  terrain_range world, $0E, $0E, $00  ; road
  terrain_range world, $0F, $2F, $03
  terrain_range world, $30, $3F, $02
  terrain_range world, $40, $5F, $06
  terrain_range world, $60, $6F, $08
  terrain_range world, $70, $7F, $09
  terrain_range world, $80, $8F, $04
  terrain_range world, $90, $AF, $01
  terrain_range world, $B0, $EF, $05
  terrain_range world, $F0, $FF, $0A
  ASSERT @ == $7834

SECTION "block_terrain_field", ROMX[$7834], BANK[$01]
block_terrain_field:
  terrain_range field, $00, $5F, $0B
  terrain_range field, $60, $7F, $01
  terrain_range field, $80, $AF, $00
  terrain_range field, $B0, $BF, $0B
  terrain_range field, $C0, $CF, $02
  terrain_range field, $D0, $D0, $0B
  terrain_range field, $D1, $D1, $03
  terrain_range field, $D2, $D2, $04
  terrain_range field, $D3, $D3, $07
  terrain_range field, $D4, $D4, $0A
  terrain_range field, $D5, $FF, $03
  ASSERT @ == $7934
