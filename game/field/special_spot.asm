; The five special places and the event flag that each leaves clear until
; its business there is done.

DEF SPOT_1_GROUP  EQU $20
DEF SPOT_1_MAP    EQU $00
DEF SPOT_1_FLAG   EQU $29
DEF SPOT_2_GROUP  EQU $11
DEF SPOT_2_MAP    EQU $00
DEF SPOT_2_MAP_B  EQU $03  ; the same place on a second map of the group
DEF SPOT_2_FLAG   EQU $2A
DEF SPOT_3_GROUP  EQU $33
DEF SPOT_3_MAP    EQU $02
DEF SPOT_3_FLAG   EQU $2B
DEF SPOT_4_GROUP  EQU $0B
DEF SPOT_4_MAP    EQU $01
DEF SPOT_4_FLAG   EQU $2C
DEF SPOT_5_GROUP  EQU $32
DEF SPOT_5_MAP    EQU $01
DEF SPOT_5_FLAG   EQU $2D

; func_03_4001: Z when the current map is a special place whose flag is
; still clear. On a matching map the flag test's results stand (BC the flag,
; HL its byte, A the byte masked); otherwise no flag is read, Z is clear and
; A holds the group or map number last compared. DE kept.
SECTION "func_03_4001", ROMX[$4001], BANK[$03]
func_03_4001:
  ld a, [map_group]
  cp SPOT_1_GROUP
  jr z, .spot_1
  cp SPOT_2_GROUP
  jr z, .spot_2
  cp SPOT_3_GROUP
  jr z, .spot_3
  cp SPOT_4_GROUP
  jr z, .spot_4
  cp SPOT_5_GROUP
  jr z, .spot_5
  ret
.spot_1:
  ld a, [map_number]
  cp SPOT_1_MAP
  ret nz
  ld bc, SPOT_1_FLAG
  jp func_1cda
.spot_2:
  ld a, [map_number]
  cp SPOT_2_MAP
  jr z, .spot_2_flag
  cp SPOT_2_MAP_B
  ret nz
.spot_2_flag:
  ld bc, SPOT_2_FLAG
  jp func_1cda
.spot_3:
  ld a, [map_number]
  cp SPOT_3_MAP
  ret nz
  ld bc, SPOT_3_FLAG
  jp func_1cda
.spot_4:
  ld a, [map_number]
  cp SPOT_4_MAP
  ret nz
  ld bc, SPOT_4_FLAG
  jp func_1cda
.spot_5:
  ld a, [map_number]
  cp SPOT_5_MAP
  ret nz
  ld bc, SPOT_5_FLAG
  jp func_1cda
  ASSERT @ == $4059
