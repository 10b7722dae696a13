; The commands on the party's records for scenes of the story: the heal,
; the first member standing, tests of equipment, items and members, the
; first record's status, the exchange of two items, the experience to the
; next level and a name's first two characters. $4B, $4F, $51, $56, $59,
; $5A, $5C, $5D, $5E and $60.

DEF STATUS_EQUIP_BITS_OFF EQU $FF ^ STATUS_BOUND_BITS
DEF EQUIPPED_21 EQU $21 | 1 << ITEM_EQUIPPED_BIT
DEF EQUIPPED_22 EQU $22 | 1 << ITEM_EQUIPPED_BIT
DEF EQUIPPED_23 EQU $23 | 1 << ITEM_EQUIPPED_BIT
DEF EQUIPMENT_VALUE_TESTED EQU 7
DEF EXPERIENCE_NEEDED_TEXT EQU text_args + $2A
DEF PREFIX_BYTES EQU 5
DEF PREFIX_CHARACTERS EQU 2
DEF JOINING_MARK_1 EQU $92  ; joins the byte before it into one character
DEF JOINING_MARK_2 EQU $93

; $4B heal_party: the members in the party at full hit and magic points,
; neither fallen nor ailing.
SECTION "func_10_5ac6", ROMX[$5AC6], BANK[$10]
func_10_5ac6:
  ld c, 0
.member:  ; C = the party position
  ld a, [party_count]
  cp c
  jp z, func_10_49c1
  ld a, c
  call func_22de
  call func_1ae8
  ld de, RECORD_MP + 1
  add hl, de
  ld a, [hld]
  ld [hld], a  ; magic points
  ld a, [hld]
  ld [hl], a  ; hit points
  ASSERT RECORD_MP == RECORD_HP + 2
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  ld a, [hl]
  and $FF ^ (1 << STATUS_FALLEN_BIT | 1 << STATUS_AILMENT_BIT)
  ld [hl], a
  inc c
  jr .member
  ASSERT @ <= $5AEA

; $4F mark_first_standing_member: the first member in party order who has
; not fallen gets the ailment bit and its name in name_buffer.
SECTION "func_10_5b9c", ROMX[$5B9C], BANK[$10]
func_10_5b9c:
  ld c, 0
.member:  ; C = the party position
  ld a, [party_count]
  cp c
  jp z, func_10_49c1
  ld a, c
  call func_22de
  call func_1ae8
  push hl
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  jr z, .standing
  pop hl
  inc c
  jr .member
.standing:
  set STATUS_AILMENT_BIT, [hl]
  pop hl
  call func_1afa
  jp func_10_49c1
  ASSERT @ <= $5BC4

; $51 test_first_record_equipment: equip_test_result = 1 when the first
; record's first equipment value is 7, else 0.
SECTION "func_10_5bd9", ROMX[$5BD9], BANK[$10]
func_10_5bd9:
  ld a, [party_records + RECORD_EQUIPMENT]
  cp EQUIPMENT_VALUE_TESTED
  ld a, 0
  jr nz, .result
  inc a
.result:
  ld [equip_test_result], a
  jp func_10_49c1
  ASSERT @ <= $5BED

; $56 put_experience_to_next_level: the table's row after the first
; record's level byte minus its experience, in decimal at text_args + $2A.
SECTION "func_10_5cb1", ROMX[$5CB1], BANK[$10]
func_10_5cb1:
  ld a, [party_records + RECORD_LEVEL]
  inc a
  add a, a  ; within 8 bits
  add a, LOW(experience_table)
  ld e, a
  ld a, HIGH(experience_table)
  adc a, 0
  ld d, a
  ld bc, BANK(experience_table) << 8 | 2
  ld hl, math_scratch
  call func_0ebe
  ld hl, party_records + RECORD_EXPERIENCE
  ldh a, [math_scratch]
  sub [hl]
  ld c, a
  inc hl
  ldh a, [math_scratch + 1]
  sbc a, [hl]
  ld b, a
  inc hl
  ld a, 0
  sbc a, [hl]
  ld d, a
  ld hl, EXPERIENCE_NEEDED_TEXT
  call func_10_659a
  jp func_10_49c1
  ASSERT @ <= $5CE3

; $59 clear_first_record_status: the first record's equipment-bound status
; bits cleared and its equipped items $21 and $22 taken off, up to its
; first empty slot.
SECTION "func_10_5d02", ROMX[$5D02], BANK[$10]
func_10_5d02:
  ld hl, party_records + RECORD_STATUS
  ld a, [hl]
  and STATUS_EQUIP_BITS_OFF
  ld [hl], a
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl]
  and a
  jp z, func_10_49c1
  cp EQUIPPED_21
  jr z, .take_off
  cp EQUIPPED_22
  jr nz, .next
.take_off:
  res ITEM_EQUIPPED_BIT, [hl]
.next:
  inc hl
  dec b
  jr nz, .slot
  jp func_10_49c1
  ASSERT @ <= $5D2B

; $5A jump_if_item_23_equipped target: the first record wears item $23 in a
; slot before its first empty one.
SECTION "func_10_5d2b", ROMX[$5D2B], BANK[$10]
func_10_5d2b:
  call advance_script_pc
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jp z, func_10_49c1
  cp EQUIPPED_23
  jp z, take_jump
  dec b
  jr nz, .slot
  jp func_10_49c1
  ASSERT @ <= $5D5C

; $5C jump_if_member_standing record, target: record n (not a position)
; has not fallen.
SECTION "func_10_5d75", ROMX[$5D75], BANK[$10]
func_10_5d75:
  call fetch_next_operand
  ld a, c
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  ld a, [hl]
  call advance_script_pc
  bit STATUS_FALLEN_BIT, a
  jp nz, func_10_49c1
  jp take_jump
  ASSERT @ <= $5DAB

; $5D jump_if_item_5a_owned target: item $5A unequipped before the first
; empty slot of any of the three records, or kept in the item store.
SECTION "func_10_5dab", ROMX[$5DAB], BANK[$10]
func_10_5dab:
  call advance_script_pc
  ld hl, party_records + RECORD_ITEMS
  ld c, 3
.record:
  push hl
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jr z, .next
  cp $5A
  jr z, .found
  dec b
  jr nz, .slot
.next:
  pop hl
  ld de, RECORD_SIZE
  add hl, de
  dec c
  jr nz, .record
  ld a, [item_store + $5A]
  and a
  jp z, func_10_49c1
  jp take_jump
.found:
  pop hl
  jp take_jump
  ASSERT @ <= $5DEA

; $5E take_items_5b_5c_if_both target: when the party carries items $5B and
; $5C (unequipped, before a member's first empty slot), every such copy is
; taken, the lists that lost one are packed again, and the command jumps.
SECTION "func_10_5dea", ROMX[$5DEA], BANK[$10]
func_10_5dea:
  xor a
  ldh [math_scratch], a  ; bit 1: $5B seen, bit 0: $5C seen
  call advance_script_pc
  ld c, 0
.member:  ; C = the party position
  ld a, [party_count]
  cp c
  jr z, .counted
  ld a, c
  call member_items
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jr z, .next_member
  ld e, 1 << 1
  cp $5B
  jr z, .seen
  ld e, 1 << 0
  cp $5C
  jr nz, .next_slot
.seen:
  ldh a, [math_scratch]
  or e
  ldh [math_scratch], a
.next_slot:
  dec b
  jr nz, .slot
.next_member:
  inc c
  jr .member
.counted:
  ldh a, [math_scratch]
  cp %11
  jp nz, func_10_49c1
  ld c, 0
.take_member:  ; C = the party position
  ld a, [party_count]
  cp c
  jp z, take_jump
  ld a, c
  call func_22de
  ld e, a  ; the member
  ld a, c
  call member_items
  ld d, 0  ; nonzero once an item is taken
  ld b, RECORD_ITEM_SLOTS
.take_slot:
  ld a, [hl]
  and a
  jr z, .pack
  cp $5B
  jr z, .take
  cp $5C
  jr nz, .keep
.take:
  ld [hl], 0
  inc d
.keep:
  inc hl
  dec b
  jr nz, .take_slot
.pack:
  ld a, d
  and a
  jr z, .next_take
  ld a, e
  ld [member_index], a
  push bc
  call func_21e0
  pop bc
.next_take:
  inc c
  jr .take_member
  ASSERT @ <= $5E6B

; $60 put_name_prefix: the first record's name up to its second character
; (a character and a joining mark after it count one) at text_args, at most
; five bytes, ended by TEXT_END.
SECTION "func_10_5e88", ROMX[$5E88], BANK[$10]
func_10_5e88:
  ld hl, party_records
  ld de, text_args
  ld bc, PREFIX_BYTES << 8 | PREFIX_CHARACTERS
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  cp TEXT_END
  jp z, func_10_49c1
  ld a, [hl]
  cp JOINING_MARK_1
  jr z, .joined
  cp JOINING_MARK_2
  jr z, .joined
  dec c
  jr z, .end
.joined:
  dec b
  jr nz, .byte
.end:
  ld a, TEXT_END
  ld [de], a
  jp func_10_49c1
  ASSERT @ <= $5EB1
