; Small steps that the spells and the equipment share: the revival of a
; fallen member, the mark that a cursed item (or item $5E) leaves on its
; wearer, with or without the jingle, the spell that opens what waits in
; front of the party, and a draw between two bounds.

DEF WEARER_MARK_BIT     EQU 1
DEF CURSED_MARK_FIRST   EQU 2     ; the cursed item's mark, game 0
DEF CURSED_MARK_SECOND  EQU 0     ;   and game 1
DEF ATTRIBUTE_CURSED    EQU 0     ; high attribute byte
DEF STATUS_RECOVERED    EQU $3F   ; revival keeps these status bits
DEF SPOT_NOTHING_HERE   EQU 5     ; the spell's messages
DEF SPOT_OPENED         EQU 6

; func_03_6aed: the spot state from the spell's test, then the spot rule:
; where it takes effect the state is spent and the menu closes.
SECTION "func_03_6aed", ROMX[$6AED], BANK[$03]
func_03_6aed:
  ld hl, field_effect_4
  ld a, [item_menu_vars + $0F]
  and a
  jr z, .state
  ld a, 1
.state:
  ld [hl], a
  ld de, SPOT_OPENED << 8 | SPOT_NOTHING_HERE
  ld c, e
  jp func_03_6b73
  ASSERT @ <= $6B01

; func_03_6b01: the target revived from 0 hit points to its maximum, its
; fall and ailment taken away: Z, A = 0. A living target: NZ, A = its hit
; points, nothing changed.
SECTION "func_03_6b01", ROMX[$6B01], BANK[$03]
func_03_6b01:
  call func_03_69e3
  ret nz
  inc hl
  ld a, [hld]
  ld [hl], a
  call func_03_69f2
  and STATUS_RECOVERED
  ld [hl], a
  xor a
  ret
  ASSERT @ <= $6B14

; func_03_6b14: A = a random number from the low bound to the high bound,
; both included. DE and HL change.
SECTION "func_03_6b14", ROMX[$6B14], BANK[$03]
func_03_6b14:
  ldh a, [random_range_high]
  ld hl, random_range_low
  sub [hl]
  call func_0d12
  ld hl, random_range_low
  add a, [hl]
  ret
  ASSERT @ == $6B22

; func_03_6b22: the wearer marked for the chosen item; the jingle when a
; mark was set. BC and DE kept.
SECTION "func_03_6b22", ROMX[$6B22], BANK[$03]
func_03_6b22:
  call func_03_6b4c
  ret z
  jp func_03_4228

; B = the mark: set in the status byte of the wearer (menu_substate); NZ.
mark_wearer_status:
  ld a, [menu_substate]
  ld h, RECORD_STATUS
  call func_03_4239
  ld a, [hl]
  or b
  ld [hl], a
  ret
  ASSERT @ <= $6B4C

; func_03_6b4c: the wearer marked for the chosen item, no jingle: NZ when a
; mark was set. BC and DE kept.
SECTION "func_03_6b4c", ROMX[$6B4C], BANK[$03]
func_03_6b4c:
  push bc
  push de
  call .mark
  pop de
  pop bc
  ret
.mark:
  ld a, [chosen_item]
  cp ITEM_WARD
  ld b, 1 << WEARER_MARK_BIT
  jr z, mark_wearer_status
  call func_03_50c0
  bit ATTRIBUTE_CURSED, a
  ret z
  ld a, [game_select]
  and a
  ld b, 1 << CURSED_MARK_FIRST
  jr z, mark_wearer_status
  ld b, 1 << CURSED_MARK_SECOND
  jr mark_wearer_status
  ASSERT @ <= $6B72
