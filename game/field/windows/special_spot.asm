; The five special places and the event flag that each leaves clear until
; its business there is done.

DEF PLACE_1_GROUP  EQU $20
DEF PLACE_1_MAP    EQU $00
DEF PLACE_1_FLAG   EQU $29
DEF PLACE_2_GROUP  EQU $11
DEF PLACE_2_MAP    EQU $00
DEF PLACE_2_MAP_B  EQU $03  ; the same place on a second map of the group
DEF PLACE_2_FLAG   EQU $2A
DEF PLACE_3_GROUP  EQU $33
DEF PLACE_3_MAP    EQU $02
DEF PLACE_3_FLAG   EQU $2B
DEF PLACE_4_GROUP  EQU $0B
DEF PLACE_4_MAP    EQU $01
DEF PLACE_4_FLAG   EQU $2C
DEF PLACE_5_GROUP  EQU $32
DEF PLACE_5_MAP    EQU $01
DEF PLACE_5_FLAG   EQU $2D

; func_03_4001: Z when the current map is a special place whose flag is
; still clear. On a matching map the flag test's results stand (BC the flag,
; HL its byte, A the byte masked); otherwise no flag is read, Z is clear and
; A holds the group or map number last compared. DE kept.
SECTION "func_03_4001", ROMX[$4001], BANK[$03]
func_03_4001:
  ld a, [map_group]
  cp PLACE_1_GROUP
  jr z, .spot_1
  cp PLACE_2_GROUP
  jr z, .spot_2
  cp PLACE_3_GROUP
  jr z, .spot_3
  cp PLACE_4_GROUP
  jr z, .spot_4
  cp PLACE_5_GROUP
  jr z, .spot_5
  ret
.spot_1:
  ld a, [map_number]
  cp PLACE_1_MAP
  ret nz
  ld bc, PLACE_1_FLAG
  jp func_1cda
.spot_2:
  ld a, [map_number]
  cp PLACE_2_MAP
  jr z, .spot_2_flag
  cp PLACE_2_MAP_B
  ret nz
.spot_2_flag:
  ld bc, PLACE_2_FLAG
  jp func_1cda
.spot_3:
  ld a, [map_number]
  cp PLACE_3_MAP
  ret nz
  ld bc, PLACE_3_FLAG
  jp func_1cda
.spot_4:
  ld a, [map_number]
  cp PLACE_4_MAP
  ret nz
  ld bc, PLACE_4_FLAG
  jp func_1cda
.spot_5:
  ld a, [map_number]
  cp PLACE_5_MAP
  ret nz
  ld bc, PLACE_5_FLAG
  jp func_1cda
  ASSERT @ == $4059
