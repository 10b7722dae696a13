; The enemy tables: in bank $30 the largest group of each enemy value, the
; first game's enemies by zone, the second game's formations by zone and its
; special sets, and by enemy type the fit sizes, the picture sizes and the
; pictures; in bank $34 the enemy type records (layouts in battle.inc).

; The largest group of each enemy value $00-$52 (a group has 1 to that many).
SECTION "group_size_table", ROMX[$6F7B], BANK[$30]
group_size_table:
  db 1, 3, 2, 6, 3, 5, 7, 5, 2, 3, 2, 4, 2, 5, 1, 4  ; $00-$0F
  db 2, 2, 6, 3, 5, 1, 5, 2, 3, 2, 4, 2, 5, 1, 4, 2  ; $10-$1F
  db 2, 6, 3, 5, 1, 5, 2, 3, 2, 4, 2, 5, 1, 2, 2, 2  ; $20-$2F
  db 8, 3, 5, 1, 5, 1, 3, 2, 4, 2, 5, 1, 4, 2, 2, 6  ; $30-$3F
  db 3, 5, 1, 1, 2, 1, 2, 4, 2, 5, 1, 4, 2, 1, 1, 1  ; $40-$4F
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
  db $41, $42, $47, $48, $42, $49, $0D  ; zone $39
  db $42, $FF, $FF, $49, $47, $4D, $FF  ; zone $3A
  db $47, $48, $49, $4A, $48, $4E, $0E  ; zone $3B
  db $48, $49, $4A, $47, $49, $4F, $FF  ; zone $3C
  db $43, $FF, $FF, $44, $FF, $FF, $FF  ; zone $3D: types $6B and $6C (no place has it)
  db $45, $FF, $FF, $46, $FF, $FF, $FF  ; zone $3E: types $6D and $6E (no place has it)
  db $FF, $FF, $FF, $FF, $FF, $FF, $FF  ; zone $3F: no map has it, no enemy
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
  db 2, 2, 2, 2, 5, 6, 5, 12, 7, 8, 5, 6, 5, 8, 7, 8  ; $01-$08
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
  db 2, 2, 4, 2, 2, 4, 4, 3, 1, 4, 6, 0, 5, 4, 2, 4, 3, 3  ; $01-$06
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
  ASSERT @ == enemy_picture_index

; By enemy type $01-$7A: its picture on the monochrome machine and the Super
; Game Boy, its picture on the Game Boy Color, and that one's palette. Types
; that share a picture share its size in enemy_picture_sizes.
SECTION "enemy_picture_index", ROMX[$74A0], BANK[$30]
enemy_picture_index:
  db $00, $00, $00  ; $01 BLOBLET
  db $01, $01, $01  ; $02 GLOOMEYE
  db $02, $02, $02  ; $03 SHELLMIT
  db $03, $03, $03  ; $04 CINDRA
  db $04, $04, $04  ; $05 CRABBIT
  db $05, $02, $05  ; $06 GRUBBIT
  db $06, $06, $06  ; $07 FUNGOAD
  db $07, $07, $07  ; $08 BEETLOR
  db $08, $08, $08  ; $09 EMBERLET
  db $09, $09, $09  ; $0A REEDLING
  db $0A, $0A, $06  ; $0B ORECRAB
  db $0B, $0B, $0A  ; $0C PUFFCAP
  db $0C, $0C, $0B  ; $0D PEBBLIN
  db $0D, $0D, $0C  ; $0E GOOPLING
  db $0E, $0E, $0D  ; $0F MITEKIN
  db $0F, $0F, $0E  ; $10 HOODKIN
  db $10, $10, $0F  ; $11 OGRUK
  db $11, $11, $10  ; $12 HEXHOOD
  db $12, $12, $11  ; $13 THORNIX
  db $13, $13, $12  ; $14 STINGLET
  db $14, $14, $13  ; $15 BURRBAT
  db $15, $15, $14  ; $16 SPOREKIN
  db $16, $16, $15  ; $17 EELSNAP
  db $17, $17, $16  ; $18 WISPER
  db $18, $18, $17  ; $19 TALLWEED
  db $19, $19, $18  ; $1A CRAWLIX
  db $1A, $1A, $19  ; $1B MOLDMAN
  db $1B, $1B, $1A  ; $1C BOULDRIN
  db $1C, $1C, $1B  ; $1D OOZEPOT
  db $1D, $1D, $1C  ; $1E STAREYE
  db $1E, $1E, $1D  ; $1F WARDEN
  db $1F, $1F, $1E  ; $20 GRANITOR
  db $20, $20, $1F  ; $21 YEWGUARD
  db $21, $21, $20  ; $22 WRAITHEX
  db $22, $22, $21  ; $23 MOSSLUG
  db $23, $23, $22  ; $24 GRIFFLE
  db $24, $24, $23  ; $25 TOADCAP
  db $25, $25, $24  ; $26 MUDPUP
  db $26, $27, $25  ; $27 GRIMWYRM
  db $28, $29, $26  ; $28 NOXDRAKE
  db $00, $00, $00  ; $29 BLOBLET
  db $2A, $2A, $27  ; $2A SLITHOR
  db $01, $01, $28  ; $2B OGLEBAUB
  db $2B, $06, $29  ; $2C CRAGLET
  db $2C, $0C, $2A  ; $2D DRONIX
  db $2D, $0E, $2B  ; $2E PEEPER
  db $2E, $2E, $1E  ; $2F CAPLING
  db $2F, $04, $2C  ; $30 HUSKBUG
  db $30, $30, $20  ; $31 SHARDLIN
  db $31, $03, $2D  ; $32 IRONHOOD
  db $32, $0A, $2E  ; $33 KELPCRAW
  db $33, $11, $2F  ; $34 GLIMMER
  db $34, $09, $30  ; $35 PYRELING
  db $35, $10, $31  ; $36 BONEJACK
  db $36, $08, $32  ; $37 CROWCOWL
  db $37, $0F, $33  ; $38 MANTLEK
  db $38, $07, $34  ; $39 CLAMSNAP
  db $39, $1D, $35  ; $3A GAZEROT
  db $3A, $0B, $36  ; $3B FLINTJAW
  db $3B, $0D, $37  ; $3C JADEBUG
  db $3C, $14, $38  ; $3D DUSKBAT
  db $3D, $3D, $1E  ; $3E BLIGHTER
  db $3E, $3E, $39  ; $3F COILER
  db $3F, $3F, $20  ; $40 QUARTZIM
  db $40, $40, $3A  ; $41 COGWALK
  db $41, $41, $3B  ; $42 VOLTFLY
  db $42, $42, $3C  ; $43 IVYSPIRE
  db $43, $18, $3D  ; $44 SCORCHY
  db $44, $1F, $3E  ; $45 GRUMBLOR
  db $45, $45, $3F  ; $46 BRAMBLER
  db $46, $46, $40  ; $47 TORCHLER
  db $47, $47, $41  ; $48 WEEVOR
  db $48, $48, $42  ; $49 JELLOP
  db $49, $49, $36  ; $4A SLAGLUMP
  db $4A, $4A, $37  ; $4B LOCUSTAR
  db $4B, $4C, $43  ; $4C WYVERNET
  db $4D, $4D, $1E  ; $4D ONYXMAW
  db $4E, $4E, $44  ; $4E VIPERIX
  db $4F, $4F, $20  ; $4F SLUDGEL
  db $50, $51, $45  ; $50 JESTRIX
  db $52, $52, $46  ; $51 SHELLBOK
  db $53, $53, $47  ; $52 SHADELIN
  db $54, $54, $48  ; $53 NETTLER
  db $55, $55, $49  ; $54 DAGGERFY
  db $56, $62, $4A  ; $55 THISTLER
  db $57, $57, $4B  ; $56 ZEALOTIX
  db $58, $58, $4C  ; $57 TIDECRAB
  db $59, $59, $4D  ; $58 ORBLIN
  db $5A, $5A, $36  ; $59 BLINKER
  db $5B, $5B, $37  ; $5A FUNGUARD
  db $5C, $5C, $4E  ; $5B ECHOBAT
  db $5D, $5E, $1E  ; $5C MIREBLOB
  db $5F, $5F, $4F  ; $5D INKMONK
  db $60, $60, $50  ; $5E MORELIX
  db $61, $62, $51  ; $5F DIMSHADE
  db $63, $63, $52  ; $60 FLAPWING
  db $64, $64, $53  ; $61 STORMGIT
  db $65, $65, $54  ; $62 MISTLING
  db $66, $66, $55  ; $63 SANDWYRM
  db $67, $67, $56  ; $64 PALEWISP
  db $68, $68, $57  ; $65 GILLGOB
  db $69, $69, $58  ; $66 DUSKFANG
  db $6A, $6A, $59  ; $67 NITBUG
  db $6B, $6B, $36  ; $68 JUNIPIX
  db $6C, $6C, $37  ; $69 GLOBBIT
  db $6D, $4C, $5A  ; $6A OBSIDRA
  db $6E, $6E, $1E  ; $6B SQUINTER
  db $6F, $6F, $5B  ; $6C CHITTER
  db $70, $70, $5C  ; $6D PETALURK
  db $71, $71, $5D  ; $6E VESPERIX
  db $72, $72, $5E  ; $6F BARNAKLE
  db $73, $73, $5F  ; $70 DRIFTER
  db $74, $74, $60  ; $71 HAUNTLET
  db $75, $75, $61  ; $72 RUSTBOT
  db $76, $76, $62  ; $73 CULTLING
  db $77, $77, $63  ; $74 RUNEKEEP
  db $78, $78, $64  ; $75 BRUTHOK
  db $79, $79, $65  ; $76 KILNHEAD
  db $7A, $7A, $66  ; $77 ASHDRAKE
  db $7B, $7B, $67  ; $78 CLAYHULK
  db $7C, $7C, $68  ; $79 VOIDWYRM
  db $7E, $7D, $69  ; $7A ORLENDRA
  ASSERT @ == enemy_picture_index + PICTURE_INDEX_SIZE * ENEMY_TYPE_COUNT
  ASSERT @ == $760E

; The enemy type records of types $01-$7A, both games'. Types $27, $28, $79
; and $7A give no rewards; the hit points of $28 (first game) and $78-$7A
; (second game) are fixed by the set-up, and from $76 on they are the base.
; Types $11, $58 and $6A always flee ($58 and $6A with defence $FF). One type
; of each pattern kind has eight different actions: $36 (kind 0), $30 (1),
; $29 (2), $2D (3), $33 (4), $2E (5, the guard first), $2B (6) and $2F (7);
; $32, $44, $52 and $64 (tactics levels 0-3) have only spells. $2A resists the
; six spell classes at levels 1-6, $31 is immune to classes 0 and 3.
SECTION "enemy_type_record", ROMX[$6CA6], BANK[$34]
enemy_type_record:
;              agi  atk  def   hp  mag  gold   exp item dc pk  ev tl   resist  actions 0-7
  enemy_record   5,   7,   2,   5,   0,    3,    2, $2E, 0, 0,  6, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $01 BLOBLET
  enemy_record   6,   8,   6,   6,   5,    6,    3, $5C, 0, 0,  5, 0, $000000, $00,$00,$06,$00,$00,$06,$00,$00  ; $02 GLOOMEYE
  enemy_record   6,  10,   6,   8,   0,    7,    2, $2C, 0, 0,  3, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $03 SHELLMIT
  enemy_record  10,  13,   7,   9,   6,    9,    2, $53, 0, 0,  2, 0, $000000, $00,$00,$06,$00,$00,$06,$00,$00  ; $04 CINDRA
  enemy_record   9,  15,   9,  28,   0,   13,    5, $36, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$04  ; $05 CRABBIT
  enemy_record  12,  17,  11,   7,   0,   15,    5, $55, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $06 GRUBBIT
  enemy_record  13,  18,  12,  38,   0,   16,    6, $59, 0, 0,  3, 0, $000000, $00,$00,$00,$00,$00,$00,$01,$00  ; $07 FUNGOAD
  enemy_record  15,  22,  13,  36,   0,   20,    8, $50, 0, 0,  1, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $08 BEETLOR
  enemy_record  16,  22,  15,  45,  10,   21,    8, $47, 0, 0,  4, 0, $000000, $00,$00,$06,$00,$05,$06,$00,$00  ; $09 EMBERLET
  enemy_record  16,  26,  17,   7,   0,   23,   10, $5D, 0, 0,  6, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$04  ; $0A REEDLING
  enemy_record  15,  28,  18,  48,   0,   26,   14, $52, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $0B ORECRAB
  enemy_record  16,  30,  19,  52,   0,   29,   16, $56, 0, 0,  3, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $0C PUFFCAP
  enemy_record  18,  30,  21,  58,   0,   31,   20, $49, 0, 0,  4, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $0D PEBBLIN
  enemy_record  21,  31,  24,  62,   0,   33,   21, $3E, 0, 0,  4, 0, $000000, $00,$00,$00,$00,$00,$00,$01,$00  ; $0E GOOPLING
  enemy_record  21,  35,  25,   8,   0,   35,   24, $5C, 0, 0,  6, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$04  ; $0F MITEKIN
  enemy_record  22,  35,  26,  66,  15,   38,   28, $5B, 0, 0,  1, 0, $000000, $00,$00,$06,$00,$00,$06,$00,$00  ; $10 HOODKIN
  enemy_record  25,  40,  27,  70,   0,   40,   32, $44, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$05  ; $11 OGRUK
  enemy_record  26,  41,  30,  75,  16,   43,   37, $52, 0, 0,  3, 0, $000000, $00,$00,$06,$00,$00,$06,$00,$00  ; $12 HEXHOOD
  enemy_record  28,  41,  31,  75,   0,   45,   40, $4A, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $13 THORNIX
  enemy_record  26,  44,  33,  81,   0,   47,   44, $5C, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$04  ; $14 STINGLET
  enemy_record  27,  46,  34,  83,   0,   51,   49, $57, 0, 0,  1, 0, $000000, $00,$00,$00,$00,$00,$00,$01,$00  ; $15 BURRBAT
  enemy_record  29,  49,  36,  89,   0,   52,   52, $46, 0, 0,  2, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $16 SPOREKIN
  enemy_record  32,  53,  36,  91,   0,   54,   59, $3E, 0, 0,  1, 0, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $17 EELSNAP
  enemy_record  32,  52,  40,  94,  20,   58,   63, $51, 0, 0,  3, 1, $000000, $00,$00,$09,$00,$05,$06,$00,$00  ; $18 WISPER
  enemy_record  32,  57,  40, 100,   0,   59,   70, $2D, 0, 0,  5, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$04  ; $19 TALLWEED
  enemy_record  34,  57,  41,  98,   0,   62,   75, $42, 0, 0,  3, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $1A CRAWLIX
  enemy_record  38,  60,  45, 107,   0,   64,   81, $37, 0, 0,  2, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $1B MOLDMAN
  enemy_record  36,  62,  44, 108,   0,   67,   88, $50, 0, 0,  3, 1, $000000, $00,$00,$00,$00,$00,$00,$01,$00  ; $1C BOULDRIN
  enemy_record  38,  63,  48, 114,   0,   70,   94, $3F, 0, 0,  3, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $1D OOZEPOT
  enemy_record  40,  64,  49,   9,  24,   71,  101, $29, 0, 0,  6, 1, $000000, $00,$00,$09,$00,$00,$06,$00,$04  ; $1E STAREYE
  enemy_record  40,  69,  51, 118,   0,   74,  108, $27, 0, 0,  1, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $1F WARDEN
  enemy_record  42,  69,  51, 122,   0,   77,  115, $5E, 0, 0,  1, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $20 GRANITOR
  enemy_record  45,  71,  54, 125,   0,   79,  121, $43, 0, 0,  2, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $21 YEWGUARD
  enemy_record  46,  73,  55, 130,  27,   80,  128, $57, 0, 0,  3, 1, $000000, $00,$00,$09,$00,$00,$06,$00,$00  ; $22 WRAITHEX
  enemy_record  45,  77,  56, 135,   0,   85,  137, $2D, 0, 0,  2, 1, $000000, $00,$00,$00,$00,$00,$00,$01,$04  ; $23 MOSSLUG
  enemy_record  47,  76,  59, 136,   0,   86,  145, $52, 0, 0,  2, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $24 GRIFFLE
  enemy_record  50,  79,  58, 137,   0,   89,  154, $2C, 0, 0,  3, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $25 TOADCAP
  enemy_record  50,  82,  60, 143,   0,   90,  160, $38, 0, 0,  2, 1, $000000, $00,$00,$00,$00,$00,$00,$00,$00  ; $26 MUDPUP
  enemy_record  80, 111,  87, 200, 120,    0,    0, $33, 0, 3,  2, 1, $333337, $00,$01,$06,$00,$17,$00,$0A,$1D  ; $27 GRIMWYRM
  enemy_record  80, 110,  86, 250, 120,    0,    0, $29, 0, 3,  2, 1, $333337, $00,$01,$06,$00,$17,$00,$0A,$1D  ; $28 NOXDRAKE
  enemy_record  12,  14,  11,   5,   0,    7,    4, $32, 1, 2,  6, 0, $202101, $00,$1D,$03,$02,$05,$01,$04,$1E  ; $29 BLOBLET
  enemy_record  15,  16,  11,  23,   0,   10,    5, $41, 0, 2,  2, 0, $123456, $00,$05,$1E,$03,$00,$02,$01,$00  ; $2A SLITHOR
  enemy_record  19,  20,  12,   6,   8,   16,   12, $25, 1, 6,  6, 0, $212101, $00,$03,$1D,$01,$1A,$02,$12,$0F  ; $2B OGLEBAUB
  enemy_record  21,  23,  14,  27,   0,   20,   14, $28, 0, 6,  3, 0, $010200, $00,$02,$00,$00,$04,$04,$05,$00  ; $2C CRAGLET
  enemy_record  18,  28,  15,  28,   0,   22,   16, $28, 2, 3,  4, 0, $200120, $00,$04,$03,$02,$1E,$1D,$05,$01  ; $2D DRONIX
  enemy_record  19,  28,  20,  34,  12,   22,   29, $27, 1, 5,  5, 0, $221001, $04,$00,$09,$02,$06,$03,$01,$07  ; $2E PEEPER
  enemy_record  21,  28,  21,  36,   0,   28,   34, $56, 0, 7,  4, 0, $111210, $00,$04,$03,$1D,$01,$05,$02,$1E  ; $2F CAPLING
  enemy_record  23,  30,  25,  36,   0,   28,   50, $57, 2, 1,  2, 0, $001200, $00,$04,$1D,$1E,$01,$05,$02,$03  ; $30 HUSKBUG
  enemy_record  30,  34,  26,  39,   0,   36,   59, $29, 0, 1,  2, 0, $712703, $00,$00,$02,$04,$00,$03,$03,$00  ; $31 SHARDLIN
  enemy_record  30,  38,  26,  45,  16,   35,   71, $56, 2, 3,  3, 0, $011000, $06,$07,$09,$0A,$0C,$10,$12,$13  ; $32 IRONHOOD
  enemy_record  32,  42,  28,  42,   0,   39,   87, $27, 1, 4,  2, 0, $210001, $00,$03,$04,$02,$1D,$01,$05,$1E  ; $33 KELPCRAW
  enemy_record  30,  44,  29,  51,  18,   41,  108, $2A, 0, 3,  2, 0, $013013, $00,$05,$09,$1A,$13,$10,$1A,$01  ; $34 GLIMMER
  enemy_record  35,  42,  33,  50,  19,   48,  123, $26, 0, 7,  6, 0, $110011, $00,$0C,$09,$12,$1A,$0F,$03,$03  ; $35 PYRELING
  enemy_record  38,  46,  33,  56,   0,   49,  146, $44, 3, 0,  1, 0, $003013, $00,$01,$02,$03,$04,$05,$1D,$1E  ; $36 BONEJACK
  enemy_record  37,  48,  35,  56,  21,   55,  171, $29, 0, 7,  3, 0, $000001, $00,$01,$02,$1D,$0C,$04,$13,$1E  ; $37 CROWCOWL
  enemy_record  43,  52,  37,  64,  23,   58,  196, $34, 0, 2,  1, 0, $111000, $00,$1E,$00,$00,$09,$1F,$05,$12  ; $38 MANTLEK
  enemy_record  39,  55,  38,  63,   0,   60,  220, $4D, 0, 4,  1, 0, $213011, $00,$01,$1E,$00,$04,$00,$00,$00  ; $39 CLAMSNAP
  enemy_record  44,  55,  44,  62,  25,   65,  248, $3B, 0, 0,  6, 0, $233223, $00,$00,$03,$0F,$00,$1A,$05,$03  ; $3A GAZEROT
  enemy_record  43,  60,  45,  70,   0,   66,  276, $43, 1, 2,  2, 0, $001012, $00,$00,$00,$1D,$02,$05,$03,$00  ; $3B FLINTJAW
  enemy_record  50,  58,  47,  75,   0,   67,  308, $34, 1, 1,  3, 1, $002330, $00,$1E,$04,$03,$01,$01,$00,$04  ; $3C JADEBUG
  enemy_record  51,  64,  46,  73,   0,   74,  337, $43, 2, 7,  1, 1, $100012, $00,$01,$01,$01,$1E,$03,$1D,$1E  ; $3D DUSKBAT
  enemy_record  54,  65,  47,  74,   0,   74,  369, $4B, 0, 7,  3, 1, $010001, $00,$04,$00,$03,$04,$05,$00,$05  ; $3E BLIGHTER
  enemy_record  55,  70,  51,  77,   0,   78,  411, $4D, 0, 5,  2, 1, $030100, $00,$00,$03,$03,$01,$05,$00,$1E  ; $3F COILER
  enemy_record  54,  68,  53,  79,   0,   82,  445, $44, 0, 3,  3, 1, $000014, $00,$03,$02,$00,$00,$00,$00,$05  ; $40 QUARTZIM
  enemy_record  59,  73,  55,  88,   0,   86,  484, $34, 1, 6,  3, 1, $020003, $00,$03,$00,$00,$03,$1E,$1D,$03  ; $41 COGWALK
  enemy_record  59,  76,  57,  87,   0,   89,  522, $3C, 0, 5,  2, 1, $010030, $00,$04,$00,$1D,$03,$03,$00,$00  ; $42 VOLTFLY
  enemy_record  59,  76,  60,  89,   0,   93,  566, $3B, 2, 2,  2, 1, $010020, $00,$05,$04,$00,$00,$03,$03,$00  ; $43 IVYSPIRE
  enemy_record  60,  77,  62,  98,  36,   95,  611, $48, 0, 1,  5, 1, $000002, $06,$08,$09,$0B,$0D,$11,$14,$15  ; $44 SCORCHY
  enemy_record  66,  83,  60,  99,   0,   96,  656, $5D, 1, 7,  2, 1, $110003, $00,$02,$02,$1E,$00,$05,$1E,$00  ; $45 GRUMBLOR
  enemy_record  63,  82,  62, 101,   0,   99,  701, $39, 3, 5,  4, 1, $300022, $00,$02,$03,$1D,$1E,$01,$01,$03  ; $46 BRAMBLER
  enemy_record  66,  85,  64, 105,   0,  102,  755, $35, 3, 5,  2, 1, $120213, $00,$00,$00,$1E,$00,$1D,$00,$00  ; $47 TORCHLER
  enemy_record  68,  89,  68, 106,   0,  110,  807, $24, 0, 3,  1, 1, $034314, $00,$1D,$18,$00,$02,$05,$02,$03  ; $48 WEEVOR
  enemy_record  74,  93,  70, 108,   0,  109,  856, $3B, 0, 6,  6, 1, $002011, $00,$1C,$1B,$17,$03,$01,$18,$1D  ; $49 JELLOP
  enemy_record  73,  94,  74, 109,   0,  114,  908, $33, 2, 0,  2, 1, $240103, $00,$14,$18,$11,$14,$00,$05,$1D  ; $4A SLAGLUMP
  enemy_record  75,  98,  72, 117,   0,  115,  966, $3D, 0, 4,  4, 1, $220250, $00,$18,$14,$08,$01,$1E,$17,$02  ; $4B LOCUSTAR
  enemy_record  79,  99,  76, 116,   0,  118, 1024, $55, 0, 4,  2, 1, $230300, $00,$08,$11,$1B,$00,$04,$1D,$17  ; $4C WYVERNET
  enemy_record  79,  99,  75, 121,   0,  125, 1082, $4E, 0, 0,  3, 1, $020014, $00,$01,$1C,$18,$1E,$05,$11,$04  ; $4D ONYXMAW
  enemy_record  80, 101,  81, 125,   0,  127, 1144, $5C, 1, 6,  2, 1, $203310, $00,$0A,$00,$03,$0A,$11,$00,$1B  ; $4E VIPERIX
  enemy_record  82, 105,  82, 124,   0,  130, 1202, $57, 3, 7,  2, 2, $033310, $00,$08,$00,$01,$14,$00,$1B,$1D  ; $4F SLUDGEL
  enemy_record  86, 108,  83, 126,   4,  132, 1269, $3C, 0, 5,  3, 2, $030313, $00,$1E,$1E,$04,$04,$1D,$1D,$1B  ; $50 JESTRIX
  enemy_record  89, 107,  84, 132,   4,  137, 1337, $56, 3, 4,  2, 2, $002000, $00,$00,$14,$1E,$17,$1C,$1C,$00  ; $51 SHELLBOK
  enemy_record  87, 114,  85, 134,  51,  141, 1400, $5C, 0, 3,  3, 2, $215020, $07,$08,$0A,$0C,$0E,$0F,$12,$16  ; $52 SHADELIN
  enemy_record  91, 111,  88, 135,   9,  145, 1470, $3E, 2, 1,  6, 2, $022002, $00,$04,$1D,$18,$1B,$1E,$1B,$05  ; $53 NETTLER
  enemy_record  93, 119,  90, 138,   1,  147, 1541, $43, 1, 6,  1, 2, $252212, $00,$01,$00,$01,$05,$17,$05,$1D  ; $54 DAGGERFY
  enemy_record  91, 116,  91, 146,   9,  149, 1613, $29, 3, 4,  3, 2, $204031, $00,$1B,$18,$14,$04,$00,$1D,$17  ; $55 THISTLER
  enemy_record  98, 120,  92, 147,  56,  150, 1690, $3C, 1, 4,  1, 2, $301201, $00,$17,$10,$04,$1F,$00,$09,$12  ; $56 ZEALOTIX
  enemy_record 100, 126,  96, 145,   8,  158, 1762, $32, 0, 6,  2, 2, $440010, $00,$17,$05,$11,$02,$1B,$04,$05  ; $57 TIDECRAB
  enemy_record 102, 126, 255, 151,  58,  157, 1840, $5A, 1, 1,  5, 2, $532000, $00,$13,$01,$05,$07,$14,$13,$1C  ; $58 ORBLIN
  enemy_record  98, 127,  99, 154,  59,  163, 1917, $3F, 0, 1,  2, 2, $200410, $00,$04,$10,$08,$01,$08,$1B,$18  ; $59 BLINKER
  enemy_record 100, 127, 104, 160,   6,  166, 2003, $47, 1, 2,  3, 2, $240303, $00,$0A,$02,$1B,$18,$08,$14,$01  ; $5A FUNGUARD
  enemy_record 106, 133, 105, 157,   7,  168, 2079, $52, 0, 5,  1, 2, $041050, $00,$03,$1E,$04,$04,$00,$1B,$1D  ; $5B ECHOBAT
  enemy_record 104, 135, 107, 161,   1,  171, 2168, $5D, 0, 3,  3, 2, $301033, $00,$04,$08,$05,$00,$08,$0A,$1E  ; $5C MIREBLOB
  enemy_record 108, 136, 107, 163,  63,  176, 2255, $48, 2, 0,  2, 2, $065000, $00,$17,$11,$09,$11,$0A,$0C,$1F  ; $5D INKMONK
  enemy_record 109, 140, 111, 168,   4,  176, 2336, $5A, 1, 6,  3, 2, $505011, $00,$17,$04,$00,$00,$00,$1B,$03  ; $5E MORELIX
  enemy_record 111, 141, 113, 173,  66,  179, 2426, $42, 1, 6,  3, 2, $323102, $00,$12,$10,$11,$0C,$06,$02,$18  ; $5F DIMSHADE
  enemy_record 114, 142, 112, 172,   2,  184, 2520, $49, 0, 5,  2, 2, $526042, $00,$05,$14,$05,$00,$00,$1C,$1E  ; $60 FLAPWING
  enemy_record 113, 145, 115, 179,   1,  190, 2610, $2B, 2, 3,  2, 2, $145302, $00,$1D,$1D,$11,$18,$11,$17,$1C  ; $61 STORMGIT
  enemy_record 115, 151, 117, 177,  69,  192, 2707, $42, 0, 7,  5, 3, $564106, $00,$07,$07,$1B,$06,$00,$1C,$06  ; $62 MISTLING
  enemy_record 122, 148, 118, 180,   9,  195, 2797, $5B, 3, 4,  1, 3, $002003, $00,$1E,$02,$1D,$01,$00,$03,$01  ; $63 SANDWYRM
  enemy_record 121, 153, 121, 184,  71,  199, 2894, $26, 0, 0,  3, 3, $300060, $06,$09,$0B,$0D,$0F,$10,$13,$14  ; $64 PALEWISP
  enemy_record 122, 158, 124, 185,   1,  202, 2998, $58, 0, 5,  1, 3, $330021, $00,$11,$18,$00,$00,$0A,$17,$1B  ; $65 GILLGOB
  enemy_record 125, 156, 124, 191,   7,  206, 3096, $33, 1, 7,  2, 3, $026101, $00,$11,$01,$1C,$0B,$00,$0A,$17  ; $66 DUSKFANG
  enemy_record 125, 162, 128, 195,   7,  205, 3199, $2A, 1, 7,  6, 3, $300000, $00,$15,$1B,$00,$00,$17,$00,$1B  ; $67 NITBUG
  enemy_record 126, 161, 129, 198,   9,  210, 3304, $27, 0, 5,  2, 3, $103452, $00,$11,$17,$1E,$15,$1B,$04,$01  ; $68 JUNIPIX
  enemy_record 129, 166, 131, 203,   1,  211, 3407, $48, 0, 0,  4, 3, $102101, $00,$05,$18,$0D,$02,$0D,$14,$00  ; $69 GLOBBIT
  enemy_record 135, 165, 255, 205,   5,  216, 3515, $43, 0, 0,  1, 3, $500402, $00,$18,$17,$05,$15,$03,$0E,$1E  ; $6A OBSIDRA
  enemy_record 136, 167, 132, 207,   1,  219, 3620, $3E, 0, 3,  2, 3, $031020, $00,$11,$18,$00,$00,$0A,$17,$1B  ; $6B SQUINTER
  enemy_record 138, 170, 134, 209,   7,  222, 3735, $53, 1, 6,  3, 3, $020301, $00,$11,$01,$1C,$0B,$00,$0A,$17  ; $6C CHITTER
  enemy_record 139, 172, 136, 211,   9,  225, 3844, $37, 0, 1,  1, 3, $300120, $00,$11,$17,$1E,$15,$1B,$04,$01  ; $6D PETALURK
  enemy_record 141, 175, 138, 214,   1,  228, 3959, $29, 0, 4,  4, 3, $011302, $00,$05,$18,$0D,$02,$0D,$14,$00  ; $6E VESPERIX
  enemy_record 143, 178, 140, 218,   8,  231, 4076, $43, 0, 2,  3, 3, $020360, $00,$17,$04,$18,$1C,$1C,$0E,$0D  ; $6F BARNAKLE
  enemy_record 142, 179, 145, 219,  84,  234, 4192, $4F, 1, 6,  3, 3, $100201, $00,$1F,$06,$00,$02,$1C,$15,$02  ; $70 DRIFTER
  enemy_record 145, 182, 143, 226,  86,  240, 4311, $5E, 0, 6,  5, 3, $270213, $00,$00,$04,$19,$17,$0E,$0A,$05  ; $71 HAUNTLET
  enemy_record 146, 184, 148, 224,   1,  244, 4429, $53, 0, 2,  2, 3, $111031, $00,$0B,$01,$00,$15,$02,$04,$0B  ; $72 RUSTBOT
  enemy_record 147, 188, 146, 226,  88,  245, 4557, $3B, 1, 4,  4, 3, $557501, $00,$1A,$0A,$17,$00,$02,$11,$09  ; $73 CULTLING
  enemy_record 148, 193, 151, 229,  89,  249, 4679, $57, 0, 5,  2, 3, $372405, $00,$1D,$09,$0C,$1A,$09,$02,$1D  ; $74 RUNEKEEP
  enemy_record 155, 193, 153, 234,   5, 1925, 4805, $3B, 0, 3,  1, 3, $653714, $00,$0A,$00,$14,$17,$0B,$04,$18  ; $75 BRUTHOK
  enemy_record 183, 225, 176, 180, 120,  252, 4805, $3A, 0, 4,  2, 3, $555557, $00,$1D,$17,$19,$16,$15,$18,$00  ; $76 KILNHEAD
  enemy_record 184, 220, 176, 210, 120,  254, 4806, $4B, 1, 6,  2, 3, $555557, $00,$1D,$17,$19,$0B,$15,$18,$00  ; $77 ASHDRAKE
  enemy_record 181, 223, 179, 240, 120,  254, 4806, $57, 3, 3,  1, 3, $555557, $00,$1D,$17,$19,$0B,$15,$18,$00  ; $78 CLAYHULK
  enemy_record 182, 224, 179, 250, 120,    0,    0, $30, 0, 7,  1, 3, $555557, $00,$1D,$17,$19,$0B,$15,$18,$00  ; $79 VOIDWYRM
  enemy_record 182, 220, 178, 255, 120,    0,    0, $5D, 1, 2,  2, 3, $555557, $00,$1D,$17,$19,$0B,$15,$18,$00  ; $7A ORLENDRA
  ASSERT @ == enemy_type_record + ENEMY_RECORD_SIZE * ENEMY_TYPE_COUNT
  ASSERT @ == $753A  ; the last record ends at $7539
