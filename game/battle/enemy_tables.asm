; The enemy tables of bank $30: the largest group of each enemy value, the
; first game's enemies by zone, the second game's formations by zone and its
; special sets, and by enemy type the fit sizes and the picture sizes.

; The largest group of each enemy value $00-$52 (a group has 1 to that many).
SECTION "group_size_table", ROMX[$6F7B], BANK[$30]
group_size_table:
  db 1, 3, 2, 6, 3, 5, 7, 5, 2, 3, 2, 4, 2, 5, 1, 4  ; $00-$0F
  db 2, 2, 6, 3, 5, 1, 5, 2, 3, 2, 4, 2, 5, 1, 4, 2  ; $10-$1F
  db 2, 6, 3, 5, 1, 5, 2, 3, 2, 4, 2, 5, 1, 2, 2, 2  ; $20-$2F
  db 8, 3, 5, 1, 5, 1, 3, 2, 4, 2, 5, 1, 4, 2, 2, 6  ; $30-$3F
  db 3, 5, 1, 5, 2, 3, 2, 4, 2, 5, 1, 4, 2, 1, 1, 1  ; $40-$4F
  db 1, 1, 1  ; $50-$52
  ASSERT @ == zone_enemy_table

; The first game's five enemy types of each zone $00-$13.
SECTION "zone_enemy_table", ROMX[$6FCE], BANK[$30]
zone_enemy_table:
  db $01, $01, $01, $02, $02  ; zone $00
  db $01, $02, $02, $02, $03  ; zone $01
  db $01, $02, $03, $04, $04  ; zone $02
  db $02, $02, $03, $04, $03  ; zone $03
  db $04, $05, $06, $06, $07  ; zone $04
  db $04, $05, $06, $07, $0C  ; zone $05
  db $06, $07, $0C, $0D, $05  ; zone $06
  db $0C, $0D, $0E, $0F, $0F  ; zone $07
  db $0E, $10, $0E, $13, $1A  ; zone $08
  db $10, $10, $13, $16, $1A  ; zone $09
  db $16, $17, $18, $1B, $1D  ; zone $0A
  db $18, $1B, $1C, $1D, $11  ; zone $0B
  db $1B, $1C, $1D, $1E, $20  ; zone $0C
  db $1E, $1F, $20, $20, $21  ; zone $0D
  db $09, $0A, $0B, $0C, $0D  ; zone $0E
  db $12, $13, $14, $15, $18  ; zone $0F
  db $1E, $1F, $20, $21, $22  ; zone $10
  db $21, $22, $23, $23, $24  ; zone $11
  db $21, $24, $25, $25, $26  ; zone $12
  db $04, $05, $07, $08, $08  ; zone $13
  ASSERT @ == formation_table

; The second game's formation of each zone $00-$3F: groups from entries 0-2
; and a single from entry 3, which combine; a lone group (4), a lone single
; (5) and a special set (6); $FF = none.
SECTION "formation_table", ROMX[$7032], BANK[$30]
formation_table:
  db $01, $FF, $FF, $FF, $01, $02, $FF  ; zone $00
  db $02, $03, $FF, $05, $03, $06, $01  ; zone $01
  db $FF, $FF, $FF, $03, $02, $04, $FF  ; zone $02
  db $04, $FF, $05, $FF, $06, $03, $FF  ; zone $03
  db $05, $06, $FF, $08, $06, $09, $FF  ; zone $04
  db $06, $07, $08, $09, $07, $0A, $02  ; zone $05
  db $07, $FF, $09, $0A, $08, $0B, $FF  ; zone $06
  db $08, $09, $FF, $0B, $09, $0C, $04  ; zone $07
  db $0C, $0B, $07, $0A, $09, $FF, $00  ; zone $08
  db $0B, $0C, $0D, $0E, $0C, $0F, $05  ; zone $09
  db $0C, $FF, $FF, $0F, $0D, $10, $FF  ; zone $0A
  db $0D, $0E, $0F, $10, $0E, $11, $06  ; zone $0B
  db $0E, $0F, $10, $11, $0F, $12, $FF  ; zone $0C
  db $0F, $10, $FF, $12, $10, $FF, $07  ; zone $0D
  db $06, $0E, $0F, $10, $0D, $11, $03  ; zone $0E
  db $11, $12, $13, $14, $12, $15, $08  ; zone $0F
  db $13, $14, $FF, $16, $14, $17, $FF  ; zone $10
  db $14, $15, $16, $17, $15, $18, $09  ; zone $11
  db $15, $FF, $17, $18, $16, $FF, $FF  ; zone $12
  db $16, $17, $FF, $19, $17, $1A, $0A  ; zone $13
  db $17, $18, $19, $1A, $18, $1B, $FF  ; zone $14
  db $18, $19, $1A, $1B, $19, $1C, $0B  ; zone $15
  db $19, $FF, $FF, $1C, $1A, $1D, $FF  ; zone $16
  db $1A, $1B, $1C, $1D, $1B, $FF, $0C  ; zone $17
  db $1C, $1D, $1E, $1F, $1D, $20, $FF  ; zone $18
  db $1D, $1E, $FF, $20, $1E, $21, $0D  ; zone $19
  db $1E, $FF, $20, $21, $1F, $22, $FF  ; zone $1A
  db $1F, $20, $21, $22, $20, $23, $0E  ; zone $1B
  db $20, $21, $FF, $23, $21, $FF, $FF  ; zone $1C
  db $21, $22, $23, $24, $22, $25, $0F  ; zone $1D
  db $22, $FF, $24, $25, $23, $26, $FF  ; zone $1E
  db $23, $24, $FF, $26, $24, $27, $11  ; zone $1F
  db $22, $23, $24, $25, $21, $26, $10  ; zone $20
  db $26, $27, $28, $29, $27, $FF, $12  ; zone $21
  db $27, $FF, $FF, $2A, $28, $2B, $FF  ; zone $22
  db $28, $29, $2A, $2B, $29, $2C, $01  ; zone $23
  db $29, $2A, $2B, $2C, $2A, $2D, $FF  ; zone $24
  db $2A, $2B, $FF, $2D, $2B, $2E, $02  ; zone $25
  db $2B, $FF, $2D, $2E, $2C, $FF, $FF  ; zone $26
  db $2C, $2D, $2E, $2F, $2D, $30, $04  ; zone $27
  db $2E, $2F, $FF, $31, $2F, $32, $FF  ; zone $28
  db $2F, $30, $31, $32, $30, $33, $05  ; zone $29
  db $30, $FF, $32, $33, $31, $34, $FF  ; zone $2A
  db $31, $32, $FF, $34, $32, $FF, $06  ; zone $2B
  db $32, $33, $34, $35, $33, $36, $FF  ; zone $2C
  db $33, $34, $35, $36, $34, $37, $07  ; zone $2D
  db $34, $FF, $FF, $37, $35, $38, $FF  ; zone $2E
  db $35, $36, $37, $38, $36, $39, $08  ; zone $2F
  db $37, $38, $39, $3A, $38, $FF, $FF  ; zone $30
  db $38, $39, $FF, $3B, $39, $3C, $09  ; zone $31
  db $39, $FF, $3B, $3C, $3A, $3D, $FF  ; zone $32
  db $3A, $3B, $3C, $3D, $3B, $3E, $0A  ; zone $33
  db $3B, $3C, $FF, $3E, $3C, $3F, $FF  ; zone $34
  db $3C, $3D, $3E, $3F, $3D, $FF, $0B  ; zone $35
  db $3D, $FF, $3F, $40, $3E, $41, $FF  ; zone $36
  db $3E, $3F, $FF, $41, $3F, $42, $0C  ; zone $37
  db $2D, $2D, $2D, $2D, $2D, $FF, $FF  ; zone $38
  db $41, $42, $43, $44, $42, $45, $0D  ; zone $39
  db $42, $FF, $FF, $45, $43, $4D, $FF  ; zone $3A
  db $43, $44, $45, $46, $44, $4E, $0E  ; zone $3B
  db $44, $45, $46, $47, $45, $4F, $FF  ; zone $3C
  db $45, $46, $FF, $48, $46, $50, $0F  ; zone $3D
  db $46, $FF, $48, $49, $47, $51, $FF  ; zone $3E
  db $47, $48, $49, $4A, $48, $52, $11  ; zone $3F
  ASSERT @ == special_formation_table

; The special sets: a single, a group of 1-2, a group of 2-3, a group of any
; size; $FF = none.
SECTION "special_formation_table", ROMX[$71F2], BANK[$30]
special_formation_table:
  db $FF, $FF, $09, $FF  ; set $00
  db $FF, $FF, $0D, $FF  ; set $01
  db $FF, $1C, $FF, $0E  ; set $02
  db $FF, $15, $FF, $06  ; set $03
  db $FF, $FF, $FF, $09  ; set $04
  db $FF, $17, $FF, $13  ; set $05
  db $FF, $1D, $FF, $0D  ; set $06
  db $FF, $28, $FF, $06  ; set $07
  db $FF, $FF, $31, $0E  ; set $08
  db $2D, $FF, $FF, $13  ; set $09
  db $FF, $FF, $FF, $30  ; set $0A
  db $36, $FF, $FF, $2D  ; set $0B
  db $47, $FF, $FF, $41  ; set $0C
  db $42, $FF, $FF, $06  ; set $0D
  db $FF, $FF, $FF, $12  ; set $0E
  db $FF, $FF, $23, $FF  ; set $0F
  db $38, $31, $FF, $FF  ; set $10
  db $FF, $FF, $FF, $0A  ; set $11
  db $12, $FF, $06, $FF  ; set $12
  ASSERT @ == enemy_fit_sizes

; By enemy type $01-$7A: the size that counts in the screen-fit test, and a
; second byte no battle routine reads.
SECTION "enemy_fit_sizes", ROMX[$723E], BANK[$30]
enemy_fit_sizes:
  db 2, 2, 2, 2, 5, 6, 5, 12, 7, 8, 8, 10, 5, 8, 7, 8  ; $01-$08
  db 4, 8, 2, 6, 5, 6, 5, 8, 4, 6, 4, 6, 2, 2, 7, 10  ; $09-$10
  db 8, 12, 5, 10, 5, 12, 7, 8, 8, 10, 5, 8, 7, 8, 4, 8  ; $11-$18
  db 2, 6, 5, 6, 5, 8, 4, 6, 4, 6, 2, 2, 7, 10, 8, 12  ; $19-$20
  db 5, 10, 5, 12, 7, 8, 8, 10, 5, 8, 7, 8, 10, 12, 10, 12  ; $21-$28
  db 2, 2, 7, 8, 2, 2, 5, 8, 4, 6, 2, 2, 4, 6, 7, 8  ; $29-$30
  db 5, 8, 5, 12, 5, 6, 5, 10, 2, 6, 8, 12, 4, 8, 7, 10  ; $31-$38
  db 7, 8, 2, 2, 5, 8, 4, 6, 8, 10, 4, 6, 7, 8, 5, 8  ; $39-$40
  db 5, 12, 5, 6, 5, 10, 2, 6, 8, 12, 4, 8, 7, 10, 7, 8  ; $41-$48
  db 2, 2, 5, 8, 4, 6, 8, 10, 4, 6, 7, 8, 5, 8, 5, 12  ; $49-$50
  db 5, 6, 5, 10, 2, 6, 8, 12, 5, 12, 7, 10, 7, 8, 2, 2  ; $51-$58
  db 5, 8, 4, 6, 8, 10, 4, 6, 7, 10, 5, 8, 5, 12, 5, 6  ; $59-$60
  db 5, 10, 2, 6, 8, 12, 4, 8, 7, 10, 7, 8, 2, 2, 5, 8  ; $61-$68
  db 4, 6, 8, 10, 4, 6, 7, 8, 5, 8, 5, 12, 5, 6, 5, 10  ; $69-$70
  db 2, 6, 8, 12, 4, 8, 7, 10, 6, 12, 8, 12, 8, 12, 8, 12  ; $71-$78
  db 10, 12, 11, 12  ; $79-$7A
  ASSERT @ == enemy_picture_sizes

; By enemy type $01-$7A: the picture's width and height in tiles and the row
; of its top line in the six rows of the enemy area.
SECTION "enemy_picture_sizes", ROMX[$7332], BANK[$30]
enemy_picture_sizes:
  db 2, 2, 4, 2, 2, 4, 4, 3, 1, 4, 6, 0, 5, 4, 2, 6, 5, 1  ; $01-$06
  db 4, 4, 2, 5, 4, 2, 3, 4, 2, 2, 3, 3, 4, 3, 3, 4, 4, 2  ; $07-$0C
  db 3, 3, 3, 3, 3, 3, 2, 2, 4, 5, 5, 1, 6, 6, 0, 4, 5, 1  ; $0D-$12
  db 4, 6, 0, 5, 4, 2, 6, 5, 1, 4, 4, 2, 5, 4, 2, 3, 4, 2  ; $13-$18
  db 2, 3, 3, 4, 3, 3, 4, 4, 2, 3, 3, 3, 3, 3, 3, 2, 2, 4  ; $19-$1E
  db 5, 5, 1, 6, 6, 0, 4, 5, 1, 4, 6, 0, 5, 4, 2, 6, 5, 1  ; $1F-$24
  db 4, 4, 2, 5, 4, 2, 7, 6, 0, 8, 6, 0, 2, 2, 4, 5, 4, 2  ; $25-$2A
  db 2, 2, 4, 4, 4, 2, 3, 3, 3, 2, 2, 4, 3, 3, 3, 5, 4, 2  ; $2B-$30
  db 4, 4, 2, 4, 6, 0, 4, 3, 3, 4, 5, 1, 2, 3, 3, 6, 6, 0  ; $31-$36
  db 3, 4, 2, 5, 5, 1, 5, 4, 2, 2, 2, 4, 4, 4, 2, 3, 3, 3  ; $37-$3C
  db 6, 5, 1, 3, 3, 3, 5, 4, 2, 4, 4, 2, 4, 6, 0, 4, 3, 3  ; $3D-$42
  db 4, 5, 1, 2, 3, 3, 6, 6, 0, 3, 4, 2, 5, 5, 1, 5, 4, 2  ; $43-$48
  db 2, 2, 4, 4, 4, 2, 3, 3, 3, 6, 5, 1, 3, 3, 3, 5, 4, 2  ; $49-$4E
  db 4, 4, 2, 4, 6, 0, 4, 3, 3, 4, 5, 1, 2, 3, 3, 6, 6, 0  ; $4F-$54
  db 4, 6, 0, 5, 5, 1, 5, 4, 2, 2, 2, 4, 4, 4, 2, 3, 3, 3  ; $55-$5A
  db 6, 5, 1, 3, 3, 3, 5, 5, 1, 4, 4, 2, 4, 6, 0, 4, 3, 3  ; $5B-$60
  db 4, 5, 1, 2, 3, 3, 6, 6, 0, 3, 4, 2, 5, 5, 1, 5, 4, 2  ; $61-$66
  db 2, 2, 4, 4, 4, 2, 3, 3, 3, 6, 5, 1, 3, 3, 3, 5, 4, 2  ; $67-$6C
  db 4, 4, 2, 4, 6, 0, 4, 3, 3, 4, 5, 1, 2, 3, 3, 6, 6, 0  ; $6D-$72
  db 3, 4, 2, 5, 5, 1, 6, 6, 0, 6, 6, 0, 6, 6, 0, 6, 6, 0  ; $73-$78
  db 7, 6, 0, 8, 6, 0  ; $79-$7A
  ASSERT @ == $74A0
