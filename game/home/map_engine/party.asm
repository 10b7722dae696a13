; Party members: record addresses, the name buffer, party positions and the
; count of members still standing.

; func_1ae8: HL = the record of member A (0, 1, or 2 for any larger value).
; A, B, C, D and E are kept; the flags are those of cp 1.
SECTION "func_1ae8", ROM0[$1AE8]
func_1ae8:
  ld hl, party_records
  cp 1
  ret c
  ld hl, party_records + RECORD_SIZE
  ret z
  ld hl, party_records + 2 * RECORD_SIZE
  ret
  ASSERT @ <= $1AFA

; func_1afa: copies the 8-byte name at HL to name_buffer and ends it with
; TEXT_END. Returns HL past the name, DE at the end mark, B = 0, A = TEXT_END.
SECTION "func_1afa", ROM0[$1AFA]
func_1afa:
  ld de, name_buffer
  ld b, RECORD_NAME_SIZE
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .byte
  ld a, TEXT_END
  ld [de], a
  ret
  ASSERT @ == $1B09

; func_22ae: C = E = the number of members at the positions below party_count
; whose hit points are not 0 and who have not fallen. Returns B = 0, Z set.
SECTION "func_22ae", ROM0[$22AE]
func_22ae:
  ld a, [party_count]
  ld b, a
  ld c, 0
  ld e, 0
.position:
  ld a, c
  call func_22de
  call func_1ae8
  push de
  ld de, RECORD_HP
  add hl, de
  ld a, [hl]
  ld e, RECORD_STATUS - RECORD_HP
  add hl, de
  pop de
  and a
  jr z, .next
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .next
  inc e
.next:
  inc c
  dec b
  jr nz, .position
  ld c, e
  ret
  ASSERT @ <= $22DE

; func_22de: A = the member at party position A; HL = its party_order byte.
SECTION "func_22de", ROM0[$22DE]
func_22de:
  ld hl, party_order
  add a, l
  ld l, a
  jr nc, .read
  inc h
.read:
  ld a, [hl]
  ret
  ASSERT @ == $22E8
