; The ground search of the A button (bank $04): a few places of a few maps
; start an event script when the player searches there, each until its event
; flag is set. search_spot_table: a word per map group to its map table, a
; word per map (on the world map per game) to its list of 8-byte records:
; event flag, x, y (map pixels, a cell centre), script index, a spare byte;
; $FF $FF ends a list.

DEF SEARCH_NOTHING EQU $FF

; math_scratch = the script index of the spot under the player, or
; SEARCH_NOTHING (also while a script runs).
SECTION "func_04_4548", ROMX[$4548], BANK[$04]
func_04_4548:
  ld a, SEARCH_NOTHING
  ldh [math_scratch], a
  ld a, [script_flags]
  and a
  ret nz
  call func_04_4557
  ldh [math_scratch], a
  ret
  ASSERT @ == $4557

; A = the script index of the first spot of the map whose flag is clear and
; whose position equals the player's on 12 bits, with script_group and
; script_index set to start it; SEARCH_NOTHING when there is none.
SECTION "func_04_4557", ROMX[$4557], BANK[$04]
func_04_4557:
  ld a, [map_group]
  ld hl, search_spot_table
  call func_0eb4
  ld a, [map_group]
  and a
  ld a, [map_number]
  jr nz, .map
  ld a, [game_select]
.map:
  call func_0eb4
.spot:
  ld a, [hli]
  ld c, a
  ld a, [hld]
  ld b, a
  and c
  inc a
  jr z, .none
  push hl
  call func_1cda
  pop hl
  jr nz, .next
  push hl
  inc hl
  inc hl
  ldh a, [player_x]
  cp a, [hl]
  jr nz, .differs
  inc hl
  ldh a, [player_x + 1]
  and $0F
  cp a, [hl]
  jr nz, .differs
  inc hl
  ldh a, [player_y]
  cp a, [hl]
  jr nz, .differs
  inc hl
  ldh a, [player_y + 1]
  and $0F
  cp a, [hl]
  jr nz, .differs
  inc hl
  ld a, [hl]
  pop hl
  ld [script_index], a
  ld b, a
  ld a, [map_group]
  ld [script_group], a
  ld a, b
  ret
.differs:
  pop hl
.next:
  ld de, 8
  add hl, de
  jr .spot
.none:
  ld a, SEARCH_NOTHING
  ret
  ASSERT @ <= func_04_45b7

; One search spot: event flag, x, y, script index.
MACRO search_spot
  dw \1, \2, \3
  db \4, 0
ENDM

MACRO no_more_spots
  db $FF, $FF
ENDM

SECTION "search_spot_table", ROMX[$4908], BANK[$04]
search_spot_table:
  dw .group_00, spots_none, spots_none, spots_none, .group_04, spots_none, spots_none, .group_07
  dw .group_08, spots_none, spots_none, .group_0b, .group_0c, .group_0d, spots_none, spots_none
  dw spots_none, .group_11, .group_12, spots_none, spots_none, spots_none, spots_none, spots_none
  dw spots_none, spots_none, spots_none, spots_none, spots_none, .group_1d, spots_none, spots_none
  dw .group_20, spots_none, .group_22, spots_none, spots_none, spots_none, spots_none, spots_none
  dw .group_28, spots_none, .group_2a, spots_none, spots_none, spots_none, spots_none, spots_none
  dw spots_none, spots_none, spots_none, spots_none, spots_none, spots_none
  ASSERT @ == $4974
.group_00:  ; by game
  dw .world_first, .world_second
.world_first:
  search_spot $003C, $0548, $0728, $02
  no_more_spots
.world_second:
  search_spot $0016, $0948, $06C8, $01
  search_spot $0060, $0BD8, $0DC8, $04
  search_spot $006E, $0208, $0FD8, $05
  no_more_spots
  ASSERT @ == $499C
.group_04:
  dw .group_04_map_0, no_spots
.group_04_map_0:
  search_spot $0036, $0108, $00B8, $18
  no_more_spots
  ASSERT @ == $49AA
.group_07:
  dw .group_07_map_0
.group_07_map_0:
  search_spot $003F, $0188, $0118, $01
  no_more_spots
  ASSERT @ == $49B6
.group_08:
  dw no_spots, no_spots, .group_08_map_2
.group_08_map_2:
  search_spot $000A, $0068, $00A8, $23
  no_more_spots
  ASSERT @ == $49C6
.group_0b:
  dw no_spots, .group_0b_map_1, no_spots
.group_0b_map_1:
  search_spot $002C, $0098, $0048, $16
  no_more_spots
  ASSERT @ == $49D6
.group_0c:
  dw no_spots, .group_0c_map_1
.group_0c_map_1:
  search_spot $0062, $0078, $0058, $07
  no_more_spots
  ASSERT @ == $49E4
.group_0d:
  dw .group_0d_map_0, no_spots, no_spots
.group_0d_map_0:
  search_spot $0070, $0078, $0088, $14
  no_more_spots
  ASSERT @ == $49F4
.group_11:
  dw no_spots, no_spots, no_spots, .group_11_map_3
.group_11_map_3:
  search_spot $006A, $00E8, $0098, $15
  no_more_spots
  ASSERT @ == $4A06
.group_12:
  dw .group_12_map_0, no_spots
.group_12_map_0:
  search_spot $0028, $01C8, $01B8, $14
  no_more_spots
  ASSERT @ == $4A14
.group_1d:
  dw no_spots, .group_1d_map_1
.group_1d_map_1:
  search_spot $006B, $0078, $0098, $03
  no_more_spots
  ASSERT @ == $4A22
.group_20:
  dw .group_20_map_0
.group_20_map_0:
  search_spot $0029, $00F8, $0058, $01
  no_more_spots
  ASSERT @ == $4A2E
.group_22:
  dw no_spots, .group_22_map_1, no_spots
.group_22_map_1:
  search_spot $0071, $0088, $0048, $03
  no_more_spots
  ASSERT @ == $4A3E
.group_28:
  dw .group_28_map_0, no_spots, no_spots, no_spots, no_spots, no_spots, no_spots, no_spots, no_spots
.group_28_map_0:
  search_spot $0043, $0118, $0048, $13
  no_more_spots
  ASSERT @ == $4A5A
.group_2a:
  dw no_spots, no_spots, .group_2a_map_2, no_spots, no_spots, no_spots, no_spots
.group_2a_map_2:
  search_spot $0064, $0098, $0068, $01
  no_more_spots
  ASSERT @ == $4A72
; the map table of every group without spots, long enough for the largest
spots_none:
  REPT 9
    dw no_spots
  ENDR
no_spots:
  no_more_spots
  ASSERT @ == $4A86
