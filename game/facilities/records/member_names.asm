; The member pieces of the reports: a member's name as a message argument,
; the name of the first member in party order who stands, and the second
; game's level caps with the place of each member's experience table.

; Per member index of the second game: the level byte from which there is no
; next level, and the far pointer of the member's table of 24-bit rows.
SECTION "party_level_table", ROMX[$53EB], BANK[$1E]
party_level_table:
  db $31
  dw party_exp_table_0
  db BANK(party_exp_table_0)
  db $2C
  dw party_exp_table_1
  db BANK(party_exp_table_1)
  db $22
  dw party_exp_table_2
  db BANK(party_exp_table_2)
  ASSERT @ == $53F7

; func_1e_5703: the name at HL into TEXT_ARG_NAME, up to and with its end
; mark, or its eight bytes and an end mark. HL comes back unchanged.
SECTION "func_1e_5703", ROMX[$5703], BANK[$1E]
func_1e_5703:
  push hl
  ld b, RECORD_NAME_SIZE
  ld de, TEXT_ARG_NAME
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  cp TEXT_END
  jr z, .done
  dec b
  jr nz, .byte
  ld a, TEXT_END
  ld [de], a
.done:
  pop hl
  ret
  ASSERT @ == $5718

; func_1e_5718: name_buffer from the first member in party order who has not
; fallen; unchanged when all have. Position 0 is examined even in a party of
; none.
SECTION "func_1e_5718", ROMX[$5718], BANK[$1E]
func_1e_5718:
  ld a, [party_count]
  ld c, a
  ld b, 0
.member:
  ld a, b
  call func_22de
  call func_1ae8
  push hl
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jp z, func_1afa
  inc b
  ld a, b
  cp c
  jr c, .member
  ret
  ASSERT @ <= $5742
