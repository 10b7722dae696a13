; Party-name buffers (bank $04): the members' names in the strings that
; messages insert, filled before a message or script that may use them.

DEF TEXT_ARG_SLOT EQU 9  ; a name of up to 8 bytes and its end code

; func_04_489d: member 0's name at text_args (in the second game members 1 and
; 2 behind it, a slot each), and the name of the first member in party order
; who still stands in name_buffer (kept when all have fallen).
SECTION "func_04_489d", ROMX[$489D], BANK[$04]
func_04_489d:
  ld hl, party_records
  ld de, text_args
  call .copy_name
  ld a, [game_select]
  and a
  jr z, .standing
  ld hl, party_records + RECORD_SIZE
  ld de, text_args + TEXT_ARG_SLOT
  call .copy_name
  ld hl, party_records + 2 * RECORD_SIZE
  ld de, text_args + 2 * TEXT_ARG_SLOT
  call .copy_name
.standing:
  ld a, [party_count]
  ld c, a
  ld b, 0
.position:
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
  dec c
  jr nz, .position
  ret

; The name at HL to DE up to its end code, or 8 bytes and an end code.
.copy_name:
  ld b, RECORD_NAME_SIZE
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  cp TEXT_END
  ret z
  dec b
  jr nz, .byte
  ld a, TEXT_END
  ld [de], a
  ret
  ASSERT @ <= $4908
