; Item lists of the member records and the counts of the two stacking items
; in item_stacks (ITEM_STACKED_HIGH in the high nibble, ITEM_STACKED_LOW in
; the low nibble).

; func_21e0: sorts and packs the item slots of member_index: equipped items,
; then ITEM_STACKED_HIGH, then ITEM_STACKED_LOW, then the other items, each
; group in its former order, then the empty slots. item_sort_buffer keeps the
; result and a 0 after it. Returns B = 0, Z set.
SECTION "func_21e0", ROM0[$21E0]
func_21e0:
  ld hl, item_sort_buffer
  ld bc, RECORD_ITEM_SLOTS + 1
  xor a
  call func_0d09
  ld a, [member_index]
  call func_1ae8
  ld de, RECORD_ITEMS
  add hl, de
  ld de, item_sort_buffer
  ; each pass appends the slots of one group to DE
  push hl
  ld b, RECORD_ITEM_SLOTS
.equipped:
  ld a, [hli]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .next_equipped
  ld [de], a
  inc de
.next_equipped:
  dec b
  jr nz, .equipped
  pop hl
  push hl
  ld b, RECORD_ITEM_SLOTS
.stacked_high:
  ld a, [hli]
  cp ITEM_STACKED_HIGH
  jr nz, .next_stacked_high
  ld [de], a
  inc de
.next_stacked_high:
  dec b
  jr nz, .stacked_high
  pop hl
  push hl
  ld b, RECORD_ITEM_SLOTS
.stacked_low:
  ld a, [hli]
  cp ITEM_STACKED_LOW
  jr nz, .next_stacked_low
  ld [de], a
  inc de
.next_stacked_low:
  dec b
  jr nz, .stacked_low
  pop hl
  push hl
  ld b, RECORD_ITEM_SLOTS
.others:
  ld a, [hli]
  and a
  jr z, .next_other
  bit ITEM_EQUIPPED_BIT, a
  jr nz, .next_other
  cp ITEM_STACKED_HIGH
  jr z, .next_other
  cp ITEM_STACKED_LOW
  jr z, .next_other
  ld [de], a
  inc de
.next_other:
  dec b
  jr nz, .others
  pop hl
  ld de, item_sort_buffer
  ld b, RECORD_ITEM_SLOTS
.copy_back:
  ld a, [de]
  ld [hli], a
  inc de
  dec b
  jr nz, .copy_back
  ret
  ASSERT @ == $2246

; func_2246: C = the number of occupied item slots of the member at party
; position A before the first empty one. Returns Z set, A = 0 when an empty
; slot ended the count (else the tenth slot), HL past that slot.
SECTION "func_2246", ROM0[$2246]
func_2246:
  call func_22de
  call func_1ae8
  ld de, RECORD_ITEMS
  add hl, de
  ld c, 0
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  ret z
  inc c
  dec b
  jr nz, .slot
  ret
  ASSERT @ <= $225D

; The four counters below rewrite item_stacks with the other nibble kept in
; C and return A = the new byte, Z when it is 0, carry clear.

; func_225d: one more copy of ITEM_STACKED_HIGH, at most ITEM_STACK_MAX.
SECTION "func_225d", ROM0[$225D]
func_225d:
  ld hl, item_stacks
  ld a, [hl]
  and $0F
  ld c, a
  xor [hl]
  add a, $10
  jr c, .most
  cp ITEM_STACK_MAX << 4
  jr c, .store
.most:
  ld a, ITEM_STACK_MAX << 4
.store:
  or c
  ld [hl], a
  ret
  ASSERT @ <= $2273

; func_2273: one copy fewer of ITEM_STACKED_HIGH, at least 0.
SECTION "func_2273", ROM0[$2273]
func_2273:
  ld hl, item_stacks
  ld a, [hl]
  and $0F
  ld c, a
  xor [hl]
  jr z, .store
  sub $10
.store:
  or c
  ld [hl], a
  ret
  ASSERT @ <= $228A

; func_228a: one more copy of ITEM_STACKED_LOW, at most ITEM_STACK_MAX.
SECTION "func_228a", ROM0[$228A]
func_228a:
  ld hl, item_stacks
  ld a, [hl]
  and $F0
  ld c, a
  xor [hl]
  inc a
  cp ITEM_STACK_MAX
  jr c, .store
  ld a, ITEM_STACK_MAX
.store:
  or c
  ld [hl], a
  ret
  ASSERT @ <= $229E

; func_229e: one copy fewer of ITEM_STACKED_LOW, at least 0.
SECTION "func_229e", ROM0[$229E]
func_229e:
  ld hl, item_stacks
  ld a, [hl]
  and $F0
  ld c, a
  xor [hl]
  jr z, .store
  dec a
.store:
  or c
  ld [hl], a
  ret
  ASSERT @ <= $22AE
