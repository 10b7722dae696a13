; The status mark of a party member: the one tile that its windows show
; beside its name or numbers.

; func_03_5b4e: A = member -> C = its mark: fallen (status bit 7), else
; bit 6, else any of bits 0-2, else the blank tile. A, DE, HL and the flags
; kept.
SECTION "func_03_5b4e", ROMX[$5B4E], BANK[$03]
func_03_5b4e:
  push af
  push hl
  ld h, RECORD_STATUS
  call func_03_4239
  ld a, [hl]
  ld c, TILE_MARK_FALLEN
  bit 7, a
  jr nz, .done
  ld c, TILE_MARK_STATUS_6
  bit 6, a
  jr nz, .done
  ld c, TILE_MARK_AILING
  and %00000111
  jr nz, .done
  ld c, TILE_BLANK
.done:
  pop hl
  pop af
  ret
  ASSERT @ <= $5B72
