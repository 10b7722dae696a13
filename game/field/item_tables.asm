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
