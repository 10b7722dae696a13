; The commands that give items to the party and take them back: $33-$35,
; $3E, $3F and $48. Items compare as whole slot bytes, so an equipped copy
; never matches. None of them pauses the script.

DEF ITEM_PAIR_FIRST EQU $1C  ; $35 takes two of this item and the next, mixed
  ASSERT ITEM_PAIR_FIRST % 2 == 0

; $33 take_item_or_jump item, target: one copy out of record 0's list; the
; target when the list, up to its first empty slot, lacks it.
SECTION "func_10_546d", ROMX[$546D], BANK[$10]
func_10_546d:
  call fetch_next_operand
  call advance_script_pc
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jp z, take_jump
  cp c
  jr z, .found
  dec b
  jr nz, .slot
  jp take_jump
.found:
  dec hl
  ld [hl], 0
  xor a
  jp sort_items_and_continue
  ASSERT @ <= $54B1

; $34 jump_if_party_has_item item, target: the target when a member in party
; order holds the item before the first empty slot of its list.
SECTION "func_10_54b1", ROMX[$54B1], BANK[$10]
func_10_54b1:
  call fetch_next_operand
  call advance_script_pc
  ld a, [party_count]
  ld b, a
  ld e, 0
.position:
  ld a, e
  call position_items
  ld d, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jr z, .next
  cp c
  jp z, take_jump
  dec d
  jr nz, .slot
.next:
  inc e
  dec b
  jr nz, .position
  jp func_10_49c1

; HL = the item slots of the member at party position A, A = the member; BC
; and DE are kept.
position_items:
  call func_22de
  push af
  call func_1ae8
  push de
  ld de, RECORD_ITEMS
  add hl, de
  pop de
  pop af
  ret

; E + 1; carry while E is below party_count. HL changes.
next_position:
  inc e
  ld a, e
  ld hl, party_count
  cp [hl]
  ret
  ASSERT @ <= $5501

; $35 take_item_pair_and_jump target: with two or more of the pair in record
; 0's list, the first two out and the target; else the next word.
SECTION "func_10_5501", ROMX[$5501], BANK[$10]
func_10_5501:
  call advance_script_pc
  ld hl, party_records + RECORD_ITEMS
  ld bc, RECORD_ITEM_SLOTS << 8
.count:
  ld a, [hli]
  and a
  jr z, .counted
  and $FE
  cp ITEM_PAIR_FIRST
  jr nz, .not_pair
  inc c
.not_pair:
  dec b
  jr nz, .count
.counted:
  ld a, c
  cp 2
  jp c, func_10_49c1
  ld hl, party_records + RECORD_ITEMS
  ld bc, RECORD_ITEM_SLOTS << 8 | 2
.take:
  ld a, [hl]
  and a
  jr z, .taken
  and $FE
  cp ITEM_PAIR_FIRST
  jr nz, .keep
  ld [hl], 0
  dec c
  jr z, .taken
.keep:
  inc hl
  dec b
  jr nz, .take
.taken:
  xor a
  ld [member_index], a
  call func_21e0
  jp take_jump
  ASSERT @ <= $5560

; $3E give_item_to_party item: into the first free slot of the first member
; in party order who has one, the list sorted; lost when nobody has room.
; Item 0 gives nothing.
SECTION "func_10_56e0", ROMX[$56E0], BANK[$10]
func_10_56e0:
  call fetch_next_operand
  ld a, c
  ld [facility_arg], a
  and a
  jp z, func_10_49c1
  ld e, 0
.position:
  ld a, e
  call position_items
  push af
  ld a, [facility_arg]
  ld c, a
  push de
  call func_10_571d
  pop de
  jr z, .given
  pop af
  call next_position
  jr c, .position
  jp func_10_49c1
.given:
  pop af
  jp sort_items_and_continue
  ASSERT @ <= $571D

; func_10_571d: item C into the first empty one of the ten slots at HL; Z
; when it went in, NZ when all ten are filled.
SECTION "func_10_571d", ROMX[$571D], BANK[$10]
func_10_571d:
  ld d, c
  ld c, 0
  jp replace_first_slot
  ASSERT @ <= $572D

; $3F give_item_to_party_or_jump item, target: as $3E, the item's word at
; TEXT_ARG_ITEM and the receiver's name in name_buffer; the target when no
; member in party order has room.
SECTION "func_10_572d", ROMX[$572D], BANK[$10]
func_10_572d:
  call fetch_next_operand
  ld a, c
  ld [facility_arg], a
  call advance_script_pc
  ld a, [facility_arg]
  call copy_item_word
  ld e, 0
.position:
  ld a, e
  call position_items
  push af
  ld a, [facility_arg]
  ld c, a
  push de
  call func_10_57c5
  pop de
  jr z, .given
  pop af
  call next_position
  jr c, .position
  jp take_jump
.given:
  pop af
  ld [member_index], a
  push de
  call func_21e0
  pop de
  ld a, e
  call func_22de
  call func_1ae8
  call func_1afa
  jp func_10_49c1
  ASSERT @ <= $57C5

; func_10_57c5: as func_10_571d.
SECTION "func_10_57c5", ROMX[$57C5], BANK[$10]
func_10_57c5:
  jp func_10_571d
  ASSERT @ <= $57D5

; $48 take_item_from_party item: one copy out of the first member in party
; order holding it anywhere in the list; member_index is left on the last
; member tried. Item 0 takes nothing.
SECTION "func_10_5a22", ROMX[$5A22], BANK[$10]
func_10_5a22:
  call fetch_next_operand
  ld a, c
  and a
  jp z, func_10_49c1
  ld e, 0
.position:
  ld a, e
  call position_items
  ld [member_index], a
  push bc
  call func_10_5a93
  pop bc
  jr z, .taken
  call next_position
  jr c, .position
  jp func_10_49c1
.taken:
  call func_21e0
  jp func_10_49c1
  ASSERT @ <= $5A93

; func_10_5a93: the first of the ten slots at HL holding item C emptied; Z
; when one did, NZ when none holds it.
SECTION "func_10_5a93", ROMX[$5A93], BANK[$10]
func_10_5a93:
  ld d, 0
  ; fall through

; The first of the ten slots at HL holding C becomes D: Z, HL on it; NZ when
; none holds C. B changes.
replace_first_slot:
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp c
  jr z, .found
  dec b
  jr nz, .slot
  inc b
  ret
.found:
  dec hl
  ld [hl], d
  ret
  ASSERT @ <= $5AA5
