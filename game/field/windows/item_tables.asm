; The item tables of bank $30: the attribute table, one word per item
; number, and the price table. An attribute word's low byte is the item's
; equipment kind (one bit: weapon, or one of the three defence pieces, or an
; item worn by its slot's mark alone; none for the other items) and its use
; (bit 0 in battle against an enemy group, bit 1 on a member, bit 7 with
; bit 0 against a group also by a member who may not equip it), the high
; byte says which members may equip it (bit 7 member 0, bit 6 member 1,
; bit 5 member 2) and, in bit 0, that it may not be taken off while equipped.

DEF EQUIP_NONE        EQU 0
DEF EQUIP_WEAPON      EQU 1 << 6  ; equipment byte +$21, adds to attack
DEF EQUIP_ARMOUR      EQU 1 << 4  ; +$22, adds to defence
DEF EQUIP_SHIELD      EQU 1 << 5  ; +$23
DEF EQUIP_ACCESSORY   EQU 1 << 3  ; +$24
DEF EQUIP_WORN        EQU 1 << 2  ; worn by its slot's mark alone, no equipment byte
DEF USE_ON_GROUP      EQU 1 << 0
DEF USE_ON_MEMBER     EQU 1 << 1
DEF USE_BY_ANYONE     EQU 1 << 7  ; with USE_ON_GROUP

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
  item_attributes EQUIP_WEAPON | USE_BY_ANYONE | USE_ON_GROUP, MAY_EQUIP_0 | MAY_EQUIP_1 ; $06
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
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $12
  item_attributes USE_ON_GROUP, MAY_EQUIP_ALL             ; $13
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL               ; $14
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $15
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $16
  item_attributes USE_ON_GROUP, MAY_EQUIP_ALL             ; $17
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $18
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $19
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1A
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1B
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1C
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1D
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1E
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $1F
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $20
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL | KEPT_ON     ; $21
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL | KEPT_ON     ; $22
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL               ; $23
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $24
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $25
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $26
  item_attributes EQUIP_WEAPON | USE_ON_GROUP, MAY_EQUIP_0 | MAY_EQUIP_1 ; $27
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $28
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $29
  item_attributes EQUIP_WEAPON | USE_ON_GROUP, MAY_EQUIP_0 | MAY_EQUIP_1 ; $2A
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_1 ; $2B
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2C
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2D
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2E
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0 | MAY_EQUIP_2 ; $2F
  item_attributes EQUIP_WEAPON | USE_ON_GROUP, MAY_EQUIP_0 ; $30
  item_attributes EQUIP_WEAPON, MAY_EQUIP_0               ; $31
  item_attributes EQUIP_WEAPON | USE_ON_GROUP, MAY_EQUIP_0 ; $32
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
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $47
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $48
  item_attributes USE_BY_ANYONE | USE_ON_GROUP, MAY_EQUIP_ALL ; $49
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4A
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL               ; $4B
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4C
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4D
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4E
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $4F
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL               ; $50
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $51
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $52
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $53
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $54
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $55
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $56
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $57
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $58
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $59
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $5A
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5B
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5C
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5D
  item_attributes EQUIP_WORN, MAY_EQUIP_ALL | KEPT_ON     ; $5E
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $5F
  item_attributes EQUIP_NONE, MAY_EQUIP_ALL               ; $60
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $61
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $62
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $63
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $64
  item_attributes USE_ON_MEMBER, MAY_EQUIP_ALL            ; $65
  ASSERT @ == $7CB1

; item_price ASKING, PAID: the gold a shop asks for an item and the gold it
; pays for one (0: it does not take it).
MACRO item_price
  dw \1, \2
ENDM

SECTION "item_price_table", ROMX[$7D17], BANK[$30]
item_price_table:
  item_price 0, 0             ; $00
  item_price 10, 5            ; $01
  item_price 30, 22           ; $02
  item_price 60, 45           ; $03
  item_price 150, 112         ; $04
  item_price 300, 225         ; $05
  item_price 600, 450         ; $06
  item_price 1200, 0          ; $07
  item_price 20, 15           ; $08
  item_price 50, 37           ; $09
  item_price 120, 90          ; $0A
  item_price 240, 180         ; $0B
  item_price 480, 360         ; $0C
  item_price 900, 675         ; $0D
  item_price 1500, 0          ; $0E
  item_price 30, 22           ; $0F
  item_price 90, 67           ; $10
  item_price 300, 225         ; $11
  item_price 10, 5            ; $12
  item_price 40, 30           ; $13
  item_price 800, 600         ; $14
  item_price 15, 11           ; $15
  item_price 35, 26           ; $16
  item_price 12, 9            ; $17
  item_price 25, 0            ; $18
  item_price 50, 0            ; $19
  item_price 45, 0            ; $1A
  item_price 80, 0            ; $1B
  item_price 18, 0            ; $1C
  item_price 6, 0             ; $1D
  item_price 4, 0             ; $1E
  item_price 14, 0            ; $1F
  item_price 9, 0             ; $20
  item_price 240, 180         ; $21
  item_price 200, 150         ; $22
  item_price 8, 6             ; $23
  item_price 40, 30           ; $24
  item_price 60, 45           ; $25
  item_price 100, 75          ; $26
  item_price 160, 120         ; $27
  item_price 220, 165         ; $28
  item_price 300, 225         ; $29
  item_price 400, 300         ; $2A
  item_price 550, 412         ; $2B
  item_price 700, 525         ; $2C
  item_price 900, 675         ; $2D
  item_price 1200, 900        ; $2E
  item_price 1600, 0          ; $2F
  item_price 2200, 1650       ; $30
  item_price 3000, 2250       ; $31
  item_price 4500, 3375       ; $32
  item_price 6000, 4500       ; $33
  item_price 50, 37           ; $34
  item_price 120, 90          ; $35
  item_price 200, 150         ; $36
  item_price 320, 240         ; $37
  item_price 450, 337         ; $38
  item_price 650, 487         ; $39
  item_price 65000, 48750     ; $3A
  item_price 900, 675         ; $3B
  item_price 1500, 1125       ; $3C
  item_price 2000, 0          ; $3D
  item_price 3000, 2250       ; $3E
  item_price 60, 45           ; $3F
  item_price 180, 135         ; $40
  item_price 400, 300         ; $41
  item_price 800, 0           ; $42
  item_price 1600, 1200       ; $43
  item_price 500, 375         ; $44
  item_price 1200, 0          ; $45
  item_price 2500, 1875       ; $46
  item_price 20, 15           ; $47
  item_price 60, 45           ; $48
  item_price 30, 22           ; $49
  item_price 8, 6             ; $4A
  item_price 100, 75          ; $4B
  item_price 400, 300         ; $4C
  item_price 4, 3             ; $4D
  item_price 1000, 750        ; $4E
  item_price 70, 0            ; $4F
  item_price 90, 0            ; $50
  item_price 120, 0           ; $51
  item_price 150, 0           ; $52
  item_price 250, 0           ; $53
  item_price 300, 0           ; $54
  item_price 350, 0           ; $55
  item_price 2000, 1500       ; $56
  item_price 12, 0            ; $57
  item_price 16, 0            ; $58
  item_price 9, 0             ; $59
  item_price 24, 18           ; $5A
  item_price 30, 0            ; $5B
  item_price 45, 0            ; $5C
  item_price 55, 0            ; $5D
  item_price 700, 525         ; $5E
  item_price 65, 48           ; $5F
  item_price 85, 0            ; $60
  item_price 11, 8            ; $61
  item_price 14, 10           ; $62
  item_price 18, 13           ; $63
  item_price 22, 16           ; $64
  item_price 26, 19           ; $65
  ASSERT @ == $7EAF
