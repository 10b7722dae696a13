; Party checks at field entry (bank $01): whether the whole party has fallen,
; and the status bits that six items give the member who has them equipped.

; func_01_4e8a: Z set, A = the member, for the first member in party order
; who still stands; Z clear and A = 1 when all party_count members have
; fallen. C is kept; B, DE and HL change.
SECTION "func_01_4e8a", ROMX[$4E8A], BANK[$01]
func_01_4e8a:
  ld a, [party_count]
  ld b, a
  ld de, party_order
.member:
  ld a, [de]
  inc de
  call func_1ae8
  push de
  ld de, RECORD_STATUS
  add hl, de
  pop de
  bit STATUS_FALLEN_BIT, [hl]
  ret z
  dec b
  jr nz, .member
  xor a
  inc a
  ret
  ASSERT @ <= $4EA6

; func_01_535c: for each member of the party, the status bits of record +$20
; that its equipped items $21 and $22 (bit 2), $33, $3E and $43 (bit 0) and
; $5E (bit 1) give; bits are only set.
SECTION "func_01_535c", ROMX[$535C], BANK[$01]
func_01_535c:
  ld a, [party_count]
  ld c, a
  ld b, 0
.member:
  ld a, b
  call func_22de
  call func_1ae8
  push bc
  ld de, RECORD_ITEMS
  add hl, de
  ld bc, RECORD_ITEM_SLOTS << 8
.slot:
  ld a, [hli]
  cp $A1
  jr z, .bit_2
  cp $A2
  jr z, .bit_2
  cp $B3
  jr z, .bit_0
  cp $BE
  jr z, .bit_0
  cp $C3
  jr z, .bit_0
  cp $DE
  jr nz, .next_slot
  set 1, c
  jr .next_slot
.bit_2:
  set 2, c
  jr .next_slot
.bit_0:
  set 0, c
.next_slot:
  dec b
  jr nz, .slot
  ASSERT RECORD_ITEMS + RECORD_ITEM_SLOTS + 1 == RECORD_STATUS
  inc hl
  ld a, [hl]
  or c
  ld [hl], a
  pop bc
  inc b
  dec c
  jr nz, .member
  ret
  ASSERT @ <= $53D6
