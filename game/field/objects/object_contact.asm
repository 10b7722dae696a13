; Objects in the player's way (bank $02): once a frame, whether an object
; stands on the cell the player stands on or walks into, or walks into it
; itself (player_flags bit 5).

DEF CONTACT_AHEAD EQU 8  ; from the player into the cell he walks to
DEF NEVER_IN_THE_WAY EQU (1 << OBJECT_BACKGROUND_BIT) | %00001000

; func_02_5520: player_flags bit 5 set when an object takes the player's
; cell; nothing blocks while a script runs, nor an object out of view on a
; lit map. The walk stops after the list's last record.
SECTION "func_02_5520", ROMX[$5520], BANK[$02]
func_02_5520:
  ldh a, [player_flags]
  res PLAYER_CONTACT_BIT, a
  ldh [player_flags], a
  ld a, [script_flags]
  and a
  ret nz
  call player_point
  ldh a, [player_x]
  and $0F
  cp CELL_CENTRE
  jr nz, .ahead
  ldh a, [player_y]
  and $0F
  cp CELL_CENTRE
  jr z, .cell
.ahead:
  call func_02_5618
.cell:
  ld c, LOW(object_scratch)
  call hram_cell
  ldh [math_scratch], a
  call hram_cell
  ldh [math_scratch + 1], a
  ld hl, object_list
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  ret z
  bit OBJECT_DISABLED_BIT, a
  jr nz, .next
  and NEVER_IN_THE_WAY
  cp NEVER_IN_THE_WAY
  jr z, .next
  push hl
  ld de, OBJECT_FLAGS
  add hl, de
  ld a, [map_light_mode]
  and a
  jr nz, .test
  bit OBJECT_OUTSIDE_BIT, [hl]
  jr nz, .passed
.test:
  call func_02_559e
.passed:
  pop hl
.next:
  next_object_record .record
  ret

; object_scratch = the player's position.
player_point:
  ld hl, player_x
  ld c, LOW(object_scratch)
  call .word
  ld l, LOW(player_y)
.word:
  ld a, [hli]
  ldh [c], a
  inc c
  ld a, [hli]
  ldh [c], a
  inc c
  ret
  ASSERT @ <= $559E

; func_02_559e: player_flags bit 5 set when the object whose flags byte is
; at HL takes the cell in math_scratch (column, row): the cell it stands on,
; or the one it walks to. HL and DE are kept.
SECTION "func_02_559e", ROMX[$559E], BANK[$02]
func_02_559e:
  push de
  push hl
  inc hl
  ld d, [hl]
  ld bc, OBJECT_POS_X - OBJECT_FACING
  add hl, bc
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld h, [hl]
  ld l, a
  and $0F
  cp CELL_CENTRE
  jr nz, .moving_y
  ld a, c
  and $0F
  cp CELL_CENTRE
  jr z, .compare
  ; moving on x: the cell it walks to
  ld a, d
  cp FACING_LEFT
  ld a, c
  jr z, .left
  add CONTACT_AHEAD
  ld c, a
  jr nc, .compare
  inc b
  jr .compare
.left:
  sub CONTACT_AHEAD
  ld c, a
  jr nc, .compare
  dec b
  jr .compare
.moving_y:
  ld a, d
  ld de, CONTACT_AHEAD
  cp FACING_UP
  jr nz, .down
  ld de, -CONTACT_AHEAD
.down:
  add hl, de
.compare:
  ld a, b
  and $0F
  xor c
  and $0F
  xor c
  swap a
  ld d, a
  ldh a, [math_scratch]
  cp d
  jr nz, .done
  ld a, h
  and $0F
  xor l
  and $0F
  xor l
  swap a
  ld d, a
  ldh a, [math_scratch + 1]
  cp d
  jr nz, .done
  ldh a, [player_flags]
  set PLAYER_CONTACT_BIT, a
  ldh [player_flags], a
.done:
  pop hl
  pop de
  ret
  ASSERT @ <= $5618

; func_02_5618: object_scratch = the point 8 pixels ahead of the player in
; his facing (up, right, left, else down).
SECTION "func_02_5618", ROMX[$5618], BANK[$02]
func_02_5618:
  call player_point
  ldh a, [player_facing]
  ld c, LOW(object_scratch)
  ld e, CONTACT_AHEAD
  jp point_along_facing
  ASSERT @ <= $567A
