; The commands of gold, items and the party's points: $11, $1B-$1E, $22, $23
; and $2B-$2D. None of them pauses the script.

DEF SCRIPT_ITEM_WORDS    EQU $0B  ; of the bank-$0E table: an item's word
DEF ITEM_USED_HERE_BIT   EQU 1    ; item_target_flags: the item given to this object

; $11 give_gold amount: gold + amount, at most 99,999; the amount's digits
; for the next message.
SECTION "func_10_4d82", ROMX[$4D82], BANK[$10]
func_10_4d82:
  call fetch_next_operand
  ; fall through

; BC = the amount: gold + BC, its digits at TEXT_ARG_AMOUNT (nothing but the
; end for 0), then the next word.
give_gold_amount:
  push bc
  ld e, 0
  ld h, b
  ld l, c
  call func_1d08
  pop bc
  ld hl, TEXT_ARG_AMOUNT
  ld a, b
  or c
  jr z, .none
  ld d, 0
  call func_10_659a
  jp func_10_49c1
.none:
  ld [hl], TEXT_END
  jp func_10_49c1

; For each party position: the record's byte at DE + 1 copied to DE unless
; the member has fallen; then the next word.
restore_party_points:
  ld a, [party_count]
  ld b, a
  ld c, 0
.position:
  ld a, c
  call func_22de
  call func_1ae8
  push hl
  ld a, RECORD_STATUS
  add a, l
  ld l, a
  adc a, h
  sub l
  ld h, a
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr nz, .next
  add hl, de
  inc hl
  ld a, [hld]
  ld [hl], a
.next:
  inc c
  dec b
  jr nz, .position
  jp func_10_49c1
  ASSERT @ <= $4DE2

; $1B jump_if_gold_below amount, target.
SECTION "func_10_4ede", ROMX[$4EDE], BANK[$10]
func_10_4ede:
  call fetch_gold_amount
  push hl
  call advance_script_pc
  pop hl
  call func_1d1c
  jp nc, func_10_49c1
  jp take_jump

; E:H:L = the amount operand, E = 0.
fetch_gold_amount:
  call fetch_next_operand
  ld e, 0
  ld h, b
  ld l, c
  ret
  ASSERT @ <= $4F1F

; $1C take_gold amount: gold - amount, at least 0.
SECTION "func_10_4f1f", ROMX[$4F1F], BANK[$10]
func_10_4f1f:
  call fetch_gold_amount
  call func_1d12
  jp func_10_49c1
  ASSERT @ <= $4F43

; $1D format_party_fee price: the digits of price * the members standing.
SECTION "func_10_4f43", ROMX[$4F43], BANK[$10]
func_10_4f43:
  call fetch_next_operand
  push bc
  call func_22ae
  ld a, c
  pop bc
  call func_18f8
  ld d, e
  ld b, h
  ld c, l
  ld hl, TEXT_ARG_AMOUNT
  call func_10_659a
  jp func_10_49c1
  ASSERT @ <= $4F6B

; $1E give_item_to_first_record item, target: the item into record 0's list
; (a stacking item into its slot, one copy more); no room: the target. The
; item's word at TEXT_ARG_ITEM either way, the item in facility_arg.
SECTION "func_10_4f6b", ROMX[$4F6B], BANK[$10]
func_10_4f6b:
  call fetch_next_operand
  ld a, c
  ld [facility_arg], a
  call advance_script_pc
  ld a, [facility_arg]
  call copy_item_word
  ld a, [facility_arg]
  ld c, a
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
  cp ITEM_STACKED_HIGH
  jr z, .stacking
  cp ITEM_STACKED_LOW
  jr z, .stacking
.empty:
  ld a, [hli]
  and a
  jr z, .place
  dec b
  jr nz, .empty
  jp take_jump
.stacking:  ; the first slot empty or holding the item
  ld a, [hli]
  and a
  jr z, .place_stacking
  cp c
  jr z, .count
  dec b
  jr nz, .stacking
  jp take_jump
.place_stacking:
  dec hl
  ld [hl], c
.count:
  ld a, c
  cp ITEM_STACKED_HIGH
  ld a, [item_stacks]
  jr nz, .low
  swap a
  and $0F
  cp ITEM_STACK_MAX
  jp z, take_jump
  call func_225d
  jr .sort
.low:
  and $0F
  cp ITEM_STACK_MAX
  jp z, take_jump
  call func_228a
  jr .sort
.place:
  dec hl
  ld [hl], c
.sort:
  xor a
  jp sort_items_and_continue

; Member A's item list sorted, then the next word.
sort_items_and_continue:
  ld [member_index], a
  call func_21e0
  jp func_10_49c1

; The word of item A at TEXT_ARG_ITEM, or at DE from copy_item_word_to.
copy_item_word:
  ld de, TEXT_ARG_ITEM
copy_item_word_to:
  ld l, a
  ld h, SCRIPT_ITEM_WORDS
  jp func_0903
  ASSERT @ <= $4FF5

; $22 jump_if_item_16 target: when the item was used on this object, or
; record 0 holds ITEM_STACKED_LOW and copies of it are counted.
SECTION "func_10_5083", ROMX[$5083], BANK[$10]
func_10_5083:
  call advance_script_pc
  ld a, [item_target_flags]
  bit ITEM_USED_HERE_BIT, a
  jp nz, take_jump
  call find_stacked_low
  jp nz, func_10_49c1
  ld a, [item_stacks]
  and $0F
  jp nz, take_jump
  jp func_10_49c1

; HL = the first of record 0's slots holding ITEM_STACKED_LOW, Z; NZ when
; none does.
find_stacked_low:
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp ITEM_STACKED_LOW
  jr z, .found
  dec b
  jr nz, .slot
  inc b
  ret
.found:
  dec hl
  ret
  ASSERT @ <= $50BA

; $23 take_item_16: one copy of ITEM_STACKED_LOW fewer; the last one takes
; its slot with it.
SECTION "func_10_50ba", ROMX[$50BA], BANK[$10]
func_10_50ba:
  call func_229e
  and $0F
  jp nz, func_10_49c1
  call find_stacked_low
  jr nz, .sort
  ld [hl], 0
.sort:
  xor a
  jp sort_items_and_continue
  ASSERT @ <= $50DF

; $2B restore_party_hp: hit points = maximum for each member who has not
; fallen.
SECTION "func_10_530b", ROMX[$530B], BANK[$10]
func_10_530b:
  ld de, RECORD_HP
  jp restore_party_points
  ASSERT @ <= $532E

; $2C restore_party_mp: magic points = maximum for each member who has not
; fallen.
SECTION "func_10_532e", ROMX[$532E], BANK[$10]
func_10_532e:
  ld de, RECORD_MP
  jp restore_party_points
  ASSERT @ <= $5351

; $2D copy_item_name offset, address: the word of the item at the address to
; TEXT_ARG_ITEM + offset.
SECTION "func_10_5351", ROMX[$5351], BANK[$10]
func_10_5351:
  call fetch_next_operand
  push bc
  call fetch_next_operand
  ld a, [bc]
  pop hl
  ld de, TEXT_ARG_ITEM
  add hl, de
  ld d, h
  ld e, l
  call copy_item_word_to
  jp func_10_49c1
  ASSERT @ <= $5389
