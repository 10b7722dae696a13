; The encounter zones: the zone of every square of the two world maps, of
; the second game's sea and of map group $34, the zone of every map of the
; other groups, and by zone or terrain the base rates and the zone levels.

; The first game's world, 8 x 8 squares, then the second game's, 16 x 16
; (row 15 has no encounters).
SECTION "world_zone_grid", ROMX[$6BD7], BANK[$30]
world_zone_grid:
  db $03, $03, $02, $02, $03, $05, $04, $05  ; row 0
  db $03, $02, $01, $02, $03, $03, $04, $05  ; row 1
  db $04, $01, $00, $00, $02, $03, $04, $05  ; row 2
  db $05, $01, $01, $0C, $06, $06, $06, $06  ; row 3
  db $05, $05, $04, $0C, $09, $07, $07, $07  ; row 4
  db $0A, $09, $08, $0C, $0C, $0C, $08, $07  ; row 5
  db $0A, $0A, $0B, $0C, $0D, $0D, $09, $08  ; row 6
  db $0B, $0B, $0C, $0D, $0D, $0C, $09, $09  ; row 7
  ASSERT @ == $6C17
.second_game:
  db $35, $34, $31, $30, $2D, $2D, $2A, $2A, $28, $28, $26, $27, $25, $26, $25, $27  ; row 0
  db $34, $31, $30, $2D, $2C, $29, $29, $26, $26, $24, $24, $23, $23, $22, $23, $23  ; row 1
  db $31, $30, $2D, $2C, $29, $28, $25, $25, $23, $22, $21, $21, $20, $20, $20, $21  ; row 2
  db $30, $2D, $2C, $29, $28, $25, $24, $21, $21, $1F, $1F, $1D, $1E, $1D, $1E, $1D  ; row 3
  db $2D, $2C, $29, $28, $24, $23, $21, $20, $1D, $1D, $1B, $1B, $1A, $1B, $1A, $1B  ; row 4
  db $2D, $29, $28, $25, $23, $20, $1F, $1D, $1C, $19, $19, $17, $18, $17, $18, $17  ; row 5
  db $2A, $29, $25, $24, $21, $1F, $1C, $1B, $18, $18, $16, $16, $14, $15, $14, $16  ; row 6
  db $2A, $26, $25, $21, $20, $1D, $1B, $18, $17, $14, $14, $12, $12, $11, $12, $12  ; row 7
  db $28, $26, $23, $21, $1D, $1C, $18, $17, $14, $13, $10, $10, $0E, $0F, $0E, $10  ; row 8
  db $28, $24, $22, $1F, $1D, $19, $18, $14, $13, $10, $0F, $0C, $0C, $0B, $0C, $0C  ; row 9
  db $26, $24, $21, $1F, $1B, $19, $16, $14, $10, $0F, $0C, $0B, $09, $09, $09, $0B  ; row 10
  db $27, $23, $21, $1D, $1B, $17, $16, $12, $10, $0C, $0B, $08, $07, $05, $07, $08  ; row 11
  db $25, $23, $20, $1E, $1A, $18, $14, $12, $0E, $0C, $09, $07, $04, $03, $04, $07  ; row 12
  db $26, $22, $20, $1D, $1B, $17, $15, $11, $0F, $0B, $09, $05, $03, $00, $03, $05  ; row 13
  db $0D, $0E, $21, $21, $1B, $25, $1B, $1B, $1B, $1B, $22, $22, $22, $22, $01, $23  ; row 14
  db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF  ; row 15
  ASSERT @ == sea_zone_grid

; The second game's sea, 16 x 16 squares: zone $3C + the value (0 or 3:
; zones $3D and $3E lie in no place).
SECTION "sea_zone_grid", ROMX[$6D17], BANK[$30]
sea_zone_grid:
  db 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3  ; row 0
  db 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0  ; row 1
  db 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 2
  db 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 3
  db 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 4
  db 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 5
  db 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 6
  db 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 7
  db 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 8
  db 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 9
  db 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 10
  db 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 11
  db 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 12
  db 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 13
  db 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 14
  db 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0  ; row 15
  ASSERT @ == group_34_zone_grid

; Map group $34, 5 x 4 squares.
SECTION "group_34_zone_grid", ROMX[$6E17], BANK[$30]
group_34_zone_grid:
  db $33, $33, $33, $33, $33  ; row 0
  db $33, $33, $33, $33, $33  ; row 1
  db $33, $33, $32, $32, $32  ; row 2
  db $32, $32, $32, $32, $32  ; row 3
  ASSERT @ == map_zone_list

; The zone of each map by group, map 0 first ($FF: no encounters); the world
; map and group $34 take theirs from the grids.
SECTION "map_zone_list", ROMX[$6E2B], BANK[$30]
map_zone_list:
.group_00: db $FF  ; grid group, never read
.group_01: db $FF, $FF, $FF
.group_02: db $FF
.group_03: db $FF
.group_04: db $FF, $FF
.group_05: db $FF
.group_06: db $FF, $FF
.group_07: db $0D
.group_08: db $FF, $FF, $FF
.group_09: db $FF
.group_0a: db $FF
.group_0b: db $FF, $FF, $FF
.group_0c: db $11, $11
.group_0d: db $FF, $FF, $FF
.group_0e: db $FF
.group_0f: db $FF, $FF, $FF, $FF, $FF
.group_10: db $FF, $FF
.group_11: db $FF, $FF, $FF, $FF
.group_12: db $FF, $FF
.group_13: db $FF, $FF
.group_14: db $FF, $FF
.group_15: db $13, $0E
.group_16: db $13
.group_17: db $0E, $07, $0F, $0F
.group_18: db $FF, $FF
.group_19: db $FF, $FF
.group_1a: db $FF, $FF
.group_1b: db $FF, $FF
.group_1c: db $FF, $FF
.group_1d: db $FF, $FF
.group_1e: db $FF, $FF
.group_1f: db $FF, $FF
.group_20: db $FF, $FF
.group_21: db $FF, $FF
.group_22: db $FF, $FF, $FF
.group_23: db $FF, $FF, $FF, $FF, $FF, $FF, $FF
.group_24: db $FF, $FF
.group_25: db $0A, $0B
.group_26: db $FF, $0C
.group_27: db $FF, $FF
.group_28: db $10, $10, $11, $11, $11, $12, $12, $12, $12
.group_29: db $39, $39, $39, $3A, $3A, $3A
.group_2a: db $39, $39, $39, $3A, $3A, $3A, $3A
.group_2b: db $26, $27, $27, $28, $28, $29, $29
.group_2c: db $09, $FF
.group_2d: db $FF, $1C, $1C, $1C, $1C, $1C, $1C, $FF
.group_2e: db $12, $12, $13, $13, $14, $14, $14, $14
.group_2f: db $2A, $2B, $2C, $2C, $2C, $36, $37, $37
.group_30: db $FF, $35, $34, $FF, $FF, $FF, $FF
.group_31: db $FF, $FF
.group_32: db $2D, $38, $2E, $2E, $2F, $30, $31, $31, $31
.group_33: db $FF, $1D, $1E, $1E, $1F, $1F, $1F, $1F, $1F
.group_34: db $FF  ; grid group, never read
.group_35: db $FF, $FF, $FF
  ASSERT @ == map_zone_base

; zone_list_starts NN, ...: the place of group $NN's map 0 in map_zone_list,
; a byte each.
MACRO zone_list_starts
  REPT _NARG
    db map_zone_list.group_\1 - map_zone_list
    SHIFT
  ENDR
ENDM

SECTION "map_zone_base", ROMX[$6ED9], BANK[$30]
map_zone_base:
  zone_list_starts 00, 01, 02, 03, 04, 05
  zone_list_starts 06, 07, 08, 09, 0a, 0b
  zone_list_starts 0c, 0d, 0e, 0f, 10, 11
  zone_list_starts 12, 13, 14, 15, 16, 17
  zone_list_starts 18, 19, 1a, 1b, 1c, 1d
  zone_list_starts 1e, 1f, 20, 21, 22, 23
  zone_list_starts 24, 25, 26, 27, 28, 29
  zone_list_starts 2a, 2b, 2c, 2d, 2e, 2f
  zone_list_starts 30, 31, 32, 33, 34, 35
  ASSERT @ == encounter_rate_table

; The base rate of a world-map step by terrain_type 0-11, in each game.
SECTION "encounter_rate_table", ROMX[$6F0F], BANK[$30]
encounter_rate_table:
  db 0, 0, 12, 5, 0, 10, 14, 10, 0, 0, 10, 0
  ASSERT @ == $6F1B
.second_game:
  db 0, 3, 7, 5, 7, 9, 12, 7, 0, 0, 10, 0
  ASSERT @ == zone_level_table

; The level of each zone: the first game's zones $00-$13, then the second
; game's $00-$3F.
SECTION "zone_level_table", ROMX[$6F27], BANK[$30]
zone_level_table:
  db 0, 1, 2, 3, 4, 6, 7, 9, 11, 12, 13, 14, 15, 16, 8, 10, 17, 18, 19, 5
  ASSERT @ == $6F3B
.second_game:
  db $00, $00, $01, $01, $01, $02, $02, $02, $03, $03, $04, $04, $05, $06, $06, $07  ; $00-$0F
  db $07, $08, $09, $0A, $0B, $0C, $0C, $0D, $0D, $0E, $0E, $0F, $10, $11, $11, $12  ; $10-$1F
  db $13, $13, $14, $15, $16, $16, $17, $17, $18, $18, $19, $19, $19, $1A, $1A, $1B  ; $20-$2F
  db $1B, $1C, $1C, $1C, $1D, $1D, $19, $19, $1C, $0E, $0E, $0E, $0D, $0D, $13, $14  ; $30-$3F
  ASSERT @ == $6F7B
