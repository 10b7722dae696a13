; The commands that ask for the items of the party: three tests of an item
; used on the object whose script runs, or else carried by a member; the
; status bits of equipped items; a collected mark. $40-$42, $45 and $46.

DEF ITEM_USED_BITS_54_55_56_16 EQU $0F  ; item_target_flags
DEF MARK_NAME_GROUP  EQU $0A            ; of bank $0E's first table
DEF MARK_NAME_TEXT   EQU text_args + $1B
DEF MARKS            EQU 8

; $40 jump_if_item_55 target: item $55, item-use bit 1.
SECTION "func_10_57d5", ROMX[$57D5], BANK[$10]
func_10_57d5:
  ld de, $55 << 8 | 1 << 1
  jr func_10_57f9
  ASSERT @ <= $57F9

; D = the item, E = its item-use bit. Jumps when the script was started by
; an item use with that bit, or, started otherwise, when a member of the
; party carries the item unequipped in any slot; else continues.
SECTION "func_10_57f9", ROMX[$57F9], BANK[$10]
func_10_57f9:
  call advance_script_pc
  ld a, [item_target_flags]
  and ITEM_USED_BITS_54_55_56_16
  jr z, .search
  and e
  jp z, func_10_49c1
  jp take_jump
.search:
  ld c, 0
.member:  ; C = the party position
  ld a, [party_count]
  cp c
  jp z, func_10_49c1
  ld a, c
  call member_items
  call func_10_5822
  jp z, take_jump
  inc c
  jr .member
  ASSERT @ <= $5822

; Z when one of the ten slots from HL holds D; empty slots do not end the
; search. HL past the slot found; B and A changed.
SECTION "func_10_5822", ROMX[$5822], BANK[$10]
func_10_5822:
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp d
  ret z
  dec b
  jr nz, .slot
  inc b  ; NZ
  ret
  ASSERT @ == $582C

; $41 jump_if_item_54 target: item $54, item-use bit 0.
SECTION "func_10_582c", ROMX[$582C], BANK[$10]
func_10_582c:
  ld de, $54 << 8 | 1 << 0
  jp func_10_57f9

; HL = the item slots of the member at party position A; BC, DE kept.
member_items:
  call func_22de
  call func_1ae8
  ld a, RECORD_ITEMS
  add a, l
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ <= $5850

; $42 jump_if_item_56 target: item $56, item-use bit 2.
SECTION "func_10_5850", ROMX[$5850], BANK[$10]
func_10_5850:
  ld de, $56 << 8 | 1 << 2
  jp func_10_57f9
  ASSERT @ <= $5874

; $45 jump_if_equip_effect target: for each member in party order the
; status bits of its equipped items; jumps at the first member with any of
; status bits 0-2.
SECTION "func_10_58e5", ROMX[$58E5], BANK[$10]
func_10_58e5:
  call advance_script_pc
  ld c, 0
.member:  ; C = the party position
  ld a, [party_count]
  cp c
  jp z, func_10_49c1
  ld a, c
  call member_items
  ASSERT RECORD_STATUS == RECORD_ITEMS + RECORD_ITEM_SLOTS + 1
  ld a, l
  add a, RECORD_ITEM_SLOTS + 1
  ldh [math_scratch], a
  ld a, h
  adc a, 0
  ldh [math_scratch + 1], a
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .next_slot
  and $7F
  cp $21
  call z, func_10_5958
  cp $22
  call z, func_10_5958
  cp $33
  call z, func_10_5965
  cp $3E
  call z, func_10_5965
  cp $43
  call z, func_10_5965
  cp $5E
  call z, func_10_5972
.next_slot:
  dec b
  jr nz, .slot
  call status_byte
  ld a, [hl]
  and STATUS_BOUND_BITS
  jp nz, take_jump
  inc c
  jr .member

; HL = the status byte kept in math_scratch.
status_byte:
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  ret
  ASSERT @ <= $5958

; set_status_bit n: bit n of the status byte kept in math_scratch; all
; registers kept.
MACRO set_status_bit
  push af
  push hl
  call status_byte
  set \1, [hl]
  pop hl
  pop af
  ret
ENDM

SECTION "func_10_5958", ROMX[$5958], BANK[$10]
func_10_5958:
  set_status_bit 2
  ASSERT @ <= $5965

SECTION "func_10_5965", ROMX[$5965], BANK[$10]
func_10_5965:
  set_status_bit 0
  ASSERT @ <= $5972

SECTION "func_10_5972", ROMX[$5972], BANK[$10]
func_10_5972:
  set_status_bit 1
  ASSERT @ <= $597D

; $46 collect_mark mark: its name at text_args + $1B and its bit in
; collected_marks. A mark past the eight bits changes nothing.
SECTION "func_10_597d", ROMX[$597D], BANK[$10]
func_10_597d:
  call fetch_next_operand
  ld a, c
  cp MARKS
  jp nc, func_10_49c1
  push af
  ld h, MARK_NAME_GROUP
  ld l, a
  ld de, MARK_NAME_TEXT
  call func_0903
  pop af
  ld hl, mark_masks
  add a, l
  ld l, a
  ASSERT HIGH(mark_masks) == HIGH(mark_masks + MARKS - 1)
  ld a, [hl]
  ld hl, collected_marks
  or [hl]
  ld [hl], a
  jp func_10_49c1
  ASSERT @ <= $59AD

SECTION "mark_masks", ROMX[$59AD], BANK[$10]
mark_masks:
  db $01, $02, $04, $08, $10, $20, $40, $80
  ASSERT @ == $59B5
