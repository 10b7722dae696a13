; The command menu's small helpers in bank $03. Their callers keep list
; pointers, counters and branch conditions in registers across them, so what
; each keeps is as binding as what it returns.

DEF BLOCK_BUFFER_BYTES EQU 200

; func_03_41e2: HL = HL + A (A unsigned); A = the new L. BC and DE kept.
SECTION "func_03_41e2", ROMX[$41E2], BANK[$03]
func_03_41e2:
  add a, l
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ == $41E7

; func_03_41e7: DE = DE + A; A = the new E. BC and HL kept.
SECTION "func_03_41e7", ROMX[$41E7], BANK[$03]
func_03_41e7:
  add a, e
  ld e, a
  ret nc
  inc d
  ret
  ASSERT @ == $41EC

; func_03_41ec: A = the number of party members besides the first, Z when
; there are none; the first game's hero is always alone. BC, DE, HL kept.
SECTION "func_03_41ec", ROMX[$41EC], BANK[$03]
func_03_41ec:
  ld a, [game_select]
  and a
  ret z
  ld a, [party_count]
  dec a
  ret
  ASSERT @ == $41F6

; func_03_41f6: prints message msg_group/msg_index of the first bank-$0E
; table to its end into the current canvas. Every register and the flags
; kept.
SECTION "func_03_41f6", ROMX[$41F6], BANK[$03]
func_03_41f6:
  push af
  push bc
  push de
  push hl
  far_call func_0e_400f
restore_all_registers:
  pop hl
  pop de
  pop bc
  pop af
  ret
  ASSERT @ == $4205

; func_03_4205: blanks the current text canvas. Every register and the flags
; kept.
SECTION "func_03_4205", ROMX[$4205], BANK[$03]
func_03_4205:
  push af
  push bc
  push de
  push hl
  call func_0856
  jr restore_all_registers
  ASSERT @ == $420E

; func_03_420e: copies 200 bytes from bank B at DE into the block buffer,
; whatever the block's size, and maps the caller's bank again. HL = the
; buffer's end, DE = source + 200, C = 0; B kept.
SECTION "func_03_420e", ROMX[$420E], BANK[$03]
func_03_420e:
  ld hl, block_buffer
  ld c, BLOCK_BUFFER_BYTES
  jp func_0ebe
  ASSERT @ == $4216

; func_03_4216: draws the buffered block at BG-map address DE.
SECTION "func_03_4216", ROMX[$4216], BANK[$03]
func_03_4216:
  ld hl, block_buffer
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  jp func_1c74
  ASSERT @ == $4220

; func_03_4220: requests the confirm sound. Every register and the flags
; kept.
SECTION "func_03_4220", ROMX[$4220], BANK[$03]
func_03_4220:
  push af
  ld a, SFX_CONFIRM
  call func_1630
  pop af
  ret
  ASSERT @ == $4228

; func_03_4228: starts the jingle, remembering the song to resume after it,
; and raises the menu's wait flag. A = 1; F, BC, DE, HL kept.
SECTION "func_03_4228", ROMX[$4228], BANK[$03]
func_03_4228:
  ld a, [current_music]
  ld [resume_music], a
  ld a, SONG_REFUSAL
  call func_15ce
  ld a, 1
  ld [menu_misc], a
  ret
  ASSERT @ == $4239

; func_03_4239: HL = the address of byte H of member A's party record
; (member 2 for every A above 1); A = the new L. BC and DE kept.
SECTION "func_03_4239", ROMX[$4239], BANK[$03]
func_03_4239:
  cp 1
  jr z, .member_1
  jr nc, .member_2
  ld a, LOW(party_records)
  ld l, HIGH(party_records)
  jr .add_offset
.member_1:
  ld a, LOW(party_records + RECORD_SIZE)
  jr .high_of_members_1_and_2
.member_2:
  ld a, LOW(party_records + 2 * RECORD_SIZE)
.high_of_members_1_and_2:
  ASSERT HIGH(party_records + RECORD_SIZE) == HIGH(party_records + 2 * RECORD_SIZE)
  ld l, HIGH(party_records + RECORD_SIZE)
.add_offset:
  add a, h
  ld h, l
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ == $4253

; func_03_4253: HL = record_work + A. AF (flags too), BC and DE kept.
SECTION "func_03_4253", ROMX[$4253], BANK[$03]
func_03_4253:
  push af
  ld hl, record_work
  call func_03_41e2
  pop af
  ret
  ASSERT @ == $425C

; func_03_425c: A = the member index at party position A (bit 7, a cursor's
; chosen mark, ignored). F, BC, DE, HL kept.
SECTION "func_03_425c", ROMX[$425C], BANK[$03]
func_03_425c:
  push hl
  push af
  and $7F
  ld hl, party_order
  call func_03_41e2
  pop af
  ld a, [hl]
  pop hl
  ret
  ASSERT @ == $426A
