; The party's condition after a step (bank $01): members whose hit points
; reached 0 fall and are named in a field message; when none is left
; standing, the wipe-out's song plays, the field is set to restart once the
; message closes and the step's map change is cancelled.

DEF FALL_MESSAGES EQU $1100       ; the messages' number, plus a list byte

; func_01_5fd3: the members who fell in this step named, the message chosen
; by their number, the party's size and the game, and the wipe-out started.
SECTION "func_01_5fd3", ROMX[$5FD3], BANK[$01]
func_01_5fd3:
  ld bc, 0
  ld de, party_order
.fall_test:
  call func_01_607c
  inc de
  inc b
  ld a, b
  cp PARTY_POSITIONS
  jr nz, .fall_test
  ld a, c
  and a
  ret z
  push bc
  ld bc, 0
  ld de, party_order
.fallen_count:
  call func_01_60c4
  inc de
  inc b
  ld a, b
  cp PARTY_POSITIONS
  jr nz, .fallen_count
  ld a, [party_count]
  cp c
  pop bc
  ld hl, fallen_msg_bytes
  jr nz, .message
  push bc
  call func_01_5699
  ld a, [game_select]
  ld e, a
  ld d, 0
  ld hl, wipeout_song_table
  add hl, de
  ld a, [hl]
  call func_15ce
  ld a, 1
  ld [map_special_flag], a
  pop bc
  ld hl, wipeout_msg_bytes
  ld a, [party_count]
  cp 2
  jr c, .message
  ld a, [game_select]
  ld hl, wipeout_msg_table
  call func_0eb4
.message:
  ld b, 0
  dec c
  add hl, bc
  ld a, [hl]
  ld [field_msg], a
  ld a, HIGH(FALL_MESSAGES)
  ld [field_msg + 1], a
  ld hl, field_status
  set FIELD_STATUS_MESSAGE_BIT, [hl]
  xor a
  ld [field_msg_state], a
  ld [field_msg_substate], a
  ld a, [map_special_flag]
  and a
  ret z
  res FIELD_STATUS_WARP_BIT, [hl]
  res FIELD_STATUS_BATTLE_BIT, [hl]
  xor a
  ld [map_change_pending], a
  ld [door_step], a
  ld [arrival_kind], a
  ret
  ASSERT LOW(FALL_MESSAGES) == 0
  ASSERT @ <= $606F

; The wipe-out's song by game, its message lists by game, and the lists of
; message bytes by the number who fell (1-3).
SECTION "wipeout_song_table", ROMX[$606F], BANK[$01]
wipeout_song_table:
  db $0B, $A8
wipeout_msg_table:
  dw wipeout_msg_bytes, wipeout_msg_bytes + 1
wipeout_msg_bytes:
  db $00, $34, $02, $03
fallen_msg_bytes:
  db $00, $01, $03
  ASSERT wipeout_msg_table == $6071
  ASSERT wipeout_msg_bytes == $6075
  ASSERT fallen_msg_bytes == $6079
  ASSERT @ == $607C

; func_01_607c: the member at party position B (DE at its party_order
; entry) falls if its hit points are 0 and it still stands: status bit 7
; set, bit 6 cleared, its name into text_args slot C, and C + 1. A = 0 past
; the party; B and DE kept.
SECTION "func_01_607c", ROMX[$607C], BANK[$01]
func_01_607c:
  ld a, [party_count]
  cp b
  jr z, .past_party
  jr c, .past_party
  push bc
  push de
  ld a, [de]
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .kept
  ld de, RECORD_HP - RECORD_STATUS
  add hl, de
  ld a, [hl]
  and a
  jr nz, .kept
  ld de, RECORD_STATUS - RECORD_HP
  add hl, de
  set STATUS_FALLEN_BIT, [hl]
  res STATUS_AILMENT_BIT, [hl]
  ld de, -RECORD_STATUS
  add hl, de
  ld a, c
  add a
  add a
  add a
  add c
  ld e, a
  ld d, HIGH(text_args)
  ld b, RECORD_NAME_SIZE
.name:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .name
  ld a, TEXT_END
  ld [de], a
  pop de
  pop bc
  inc c
  ret
.kept:
  pop de
  pop bc
  ret
.past_party:
  xor a
  ret
  ASSERT LOW(text_args) == 0
  ASSERT @ <= $60C4

; func_01_60c4: C + 1 when the member at party position B (DE at its
; party_order entry) has fallen; B and DE kept.
SECTION "func_01_60c4", ROMX[$60C4], BANK[$01]
func_01_60c4:
  ld a, [party_count]
  cp b
  ret z
  ret c
  ld a, [de]
  push de
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  pop de
  bit STATUS_FALLEN_BIT, [hl]
  ret z
  inc c
  ret
  ASSERT @ == $60D9
