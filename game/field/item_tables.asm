; The item attribute table (bank $30): one word per item number. The low
; byte is the item's equipment kind, the high byte says which members may
; equip it (bit 7 member 0, bit 6 member 1, bit 5 member 2) and, in bit 0,
; that it may not be taken off while equipped.

DEF EQUIP_NONE        EQU 0
DEF EQUIP_WEAPON      EQU 1
DEF EQUIP_ARMOUR      EQU 2
DEF EQUIP_SHIELD      EQU 3
DEF EQUIP_ACCESSORY   EQU 4

DEF MAY_EQUIP_0       EQU 1 << 7
DEF MAY_EQUIP_1       EQU 1 << 6
DEF MAY_EQUIP_2       EQU 1 << 5
DEF MAY_EQUIP_ALL     EQU MAY_EQUIP_0 | MAY_EQUIP_1 | MAY_EQUIP_2
DEF KEPT_ON           EQU 1 << 0

; item_attributes KIND, HIGH: one item's word.
MACRO item_attributes
  db \1, \2
ENDM

SECTION "item_attribute_table", ROMX[$7BE5], BANK[$30]
item_attribute_table:
  item_attributes 0, 0                                   ; $00: no item
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $01
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $02
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $03
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $04
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $05
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $06
  item_attributes EQUIP_WEAPON, MAY_EQUIP_ALL             ; $07
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $08
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $09
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $0A
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $0B
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $0C
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $0D
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $0E
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $0F
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $10
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $11
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $12
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $13
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $14
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $15
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $16
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $17
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $18
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $19
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1A
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1B
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1C
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1D
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1E
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1F
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $20
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL | KEPT_ON     ; $21
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL | KEPT_ON     ; $22
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $23
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $24
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $25
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $26
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $27
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $28
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $29
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $2A
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $2B
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2C
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2D
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2E
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2F
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0               ; $30
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0               ; $31
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0               ; $32
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | KEPT_ON     ; $33
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $34
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $35
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $36
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $37
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $38
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $39
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $3A
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $3B
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $3C
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL             ; $3D
  item_attributes EQUIP_ARMOUR, MAY_EQUIP_ALL | KEPT_ON   ; $3E
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $3F
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $40
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $41
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL             ; $42
  item_attributes EQUIP_SHIELD, MAY_EQUIP_ALL | KEPT_ON   ; $43
  item_attributes EQUIP_ACCESSORY, MAY_EQUIP_ALL          ; $44
  item_attributes EQUIP_ACCESSORY, MAY_EQUIP_ALL          ; $45
  item_attributes EQUIP_ACCESSORY, MAY_EQUIP_ALL          ; $46
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $47
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $48
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $49
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4A
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4B
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4C
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4D
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4E
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4F
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $50
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $51
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $52
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $53
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $54
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $55
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $56
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $57
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $58
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $59
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5A
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5B
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5C
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5D
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL | KEPT_ON     ; $5E
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5F
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $60
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $61
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $62
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $63
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $64
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $65
  ASSERT @ == $7CB1

; The price table (bank $30): two words per item number, the price a shop
; asks and the gold a shop pays for it (0: not bought, nor given up in
; an item swap).

; item_price ASKS, PAYS: one item's words.
MACRO item_price
  dw \1, \2
ENDM

SECTION "item_price_table", ROMX[$7D17], BANK[$30]
item_price_table:
  item_price 0, 0                       ; $00
  item_price 10, 5                      ; $01
  item_price 80, 60                     ; $02
  item_price 120, 90                    ; $03
  item_price 200, 150                   ; $04
  item_price 320, 240                   ; $05
  item_price 480, 360                   ; $06
  item_price 700, 0                     ; $07
  item_price 30, 22                     ; $08
  item_price 50, 37                     ; $09
  item_price 90, 67                     ; $0A
  item_price 130, 97                    ; $0B
  item_price 210, 157                   ; $0C
  item_price 330, 247                   ; $0D
  item_price 490, 0                     ; $0E
  item_price 710, 532                   ; $0F
  item_price 40, 30                     ; $10
  item_price 60, 45                     ; $11
  item_price 10, 5                      ; $12
  item_price 140, 105                   ; $13
  item_price 220, 165                   ; $14
  item_price 340, 255                   ; $15
  item_price 500, 375                   ; $16
  item_price 720, 540                   ; $17
  item_price 50, 0                      ; $18
  item_price 70, 0                      ; $19
  item_price 110, 0                     ; $1A
  item_price 150, 0                     ; $1B
  item_price 230, 0                     ; $1C
  item_price 350, 0                     ; $1D
  item_price 510, 0                     ; $1E
  item_price 730, 0                     ; $1F
  item_price 60, 0                      ; $20
  item_price 240, 180                   ; $21
  item_price 120, 90                    ; $22
  item_price 160, 120                   ; $23
  item_price 240, 180                   ; $24
  item_price 60, 45                     ; $25
  item_price 520, 390                   ; $26
  item_price 740, 555                   ; $27
  item_price 70, 52                     ; $28
  item_price 90, 67                     ; $29
  item_price 130, 97                    ; $2A
  item_price 170, 127                   ; $2B
  item_price 250, 187                   ; $2C
  item_price 370, 277                   ; $2D
  item_price 530, 397                   ; $2E
  item_price 750, 0                     ; $2F
  item_price 80, 60                     ; $30
  item_price 100, 75                    ; $31
  item_price 140, 105                   ; $32
  item_price 180, 135                   ; $33
  item_price 260, 195                   ; $34
  item_price 380, 285                   ; $35
  item_price 540, 405                   ; $36
  item_price 760, 570                   ; $37
  item_price 90, 67                     ; $38
  item_price 110, 82                    ; $39
  item_price 65000, 48750               ; $3A
  item_price 190, 142                   ; $3B
  item_price 270, 202                   ; $3C
  item_price 390, 0                     ; $3D
  item_price 550, 412                   ; $3E
  item_price 770, 577                   ; $3F
  item_price 100, 75                    ; $40
  item_price 120, 90                    ; $41
  item_price 160, 0                     ; $42
  item_price 200, 150                   ; $43
  item_price 280, 210                   ; $44
  item_price 400, 0                     ; $45
  item_price 560, 420                   ; $46
  item_price 780, 585                   ; $47
  item_price 110, 82                    ; $48
  item_price 130, 97                    ; $49
  item_price 170, 127                   ; $4A
  item_price 210, 157                   ; $4B
  item_price 290, 217                   ; $4C
  item_price 410, 307                   ; $4D
  item_price 570, 427                   ; $4E
  item_price 790, 0                     ; $4F
  item_price 120, 0                     ; $50
  item_price 140, 0                     ; $51
  item_price 180, 0                     ; $52
  item_price 220, 0                     ; $53
  item_price 300, 0                     ; $54
  item_price 420, 0                     ; $55
  item_price 2000, 1500                 ; $56
  item_price 800, 0                     ; $57
  item_price 130, 0                     ; $58
  item_price 150, 0                     ; $59
  item_price 190, 142                   ; $5A
  item_price 230, 0                     ; $5B
  item_price 310, 0                     ; $5C
  item_price 430, 0                     ; $5D
  item_price 590, 442                   ; $5E
  item_price 810, 607                   ; $5F
  item_price 140, 0                     ; $60
  item_price 160, 120                   ; $61
  item_price 200, 150                   ; $62
  item_price 240, 180                   ; $63
  item_price 320, 240                   ; $64
  item_price 440, 330                   ; $65
  ASSERT @ == $7EAF
