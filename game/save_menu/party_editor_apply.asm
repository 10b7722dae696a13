; The party editor's apply step: the edited game made current, the party
; order of the composition code, chosen members set up anew at their level,
; then every record's equipment values, item order and derived values.

DEF APPLY_MEMBERS EQU 3
DEF EQUIP_KIND_MASK EQU $78

; func_0f_55a5: the apply step.
SECTION "func_0f_55a5", ROMX[$55A5], BANK[$0F]
func_0f_55a5:
  ld a, [work_buffer]
  ld [game_select], a
  ld a, [work_buffer + 1]
  and a, a
  jr z, .levels
  dec a
  add a, a
  add a, a
  ld e, a
  ld d, 0
  ld hl, .compositions
  add hl, de
  ld de, party_order
  ld c, PARTY_POSITIONS
.order:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .order
  ld a, [hl]
  ld [party_count], a
.levels:
  xor a, a
.member:
  push af
  ld [member_index], a
  ld e, a
  ld d, 0
  ld hl, party_editor_levels
  add hl, de
  ld a, [hl]
  and a, a
  call nz, func_0f_563e
  pop af
  ld c, a
  ld a, [work_buffer]
  and a, a
  jr z, .records
  ld a, c
  inc a
  cp a, APPLY_MEMBERS
  jr c, .member
.records:
  xor a, a
.record:
  push af
  call func_1ae8
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  ld de, RECORD_ITEMS
  add hl, de
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  bit 7, a
  jr z, .next_slot
  push hl
  push bc
  call func_0f_56ff
  pop bc
  pop hl
.next_slot:
  dec b
  jr nz, .slot
  pop af
  push af
  ld [member_index], a
  call func_21e0
  far_call func_30_5930
  pop af
  inc a
  cp a, APPLY_MEMBERS
  jr c, .record
  ret

; party_order and party_count of composition codes 1-4.
.compositions:
  db 0, $FF, $FF, 1
  db 0, 1, $FF, 2
  db 0, 1, 2, 3
  db 0, 2, $FF, 2
  ASSERT @ <= $563E

; func_0f_563e: member member_index set up anew at level value A (1 or more;
; a value past the member's table counts as its last level): starting values,
; the level-ups, the level's experience, full hit and magic points.
SECTION "func_0f_563e", ROMX[$563E], BANK[$0F]
func_0f_563e:
  ld c, a
  ld a, [work_buffer]
  and a, a
  jr z, .limit
  ld a, [member_index]
  inc a
.limit:
  ld e, a
  ld d, 0
  ld hl, party_editor_level_limits
  add hl, de
  ld a, [hl]
  dec a
  cp a, c
  jr c, .clamped
  ld a, c
.clamped:
  dec a
  ld [party_editor_target_level], a
  ld a, [member_index]
  ld [battle_actor], a
  call func_1ae8
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld a, [work_buffer]
  and a, a
  jr nz, .second_game
  far_call func_07_4017
  jr .level_up
.second_game:
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  far_call func_07_4001
.level_up:
  call .record_level
  ld a, [party_editor_target_level]
  cp a, [hl]
  jr z, .experience
  inc [hl]
  far_call func_30_4e3d
  jr .level_up

.experience:
  ld a, [work_buffer]
  and a, a
  ld a, [party_editor_target_level]
  ld c, a
  jr nz, .member_table
  add a, a
  ld e, a
  ld d, 0
  ld hl, experience_table
  add hl, de
  ld b, BANK(experience_table)
  call func_1a9c
  ld c, 0
  jr .store
.member_table:
  ld a, [member_index]
  ld hl, party_exp_table_0
  and a, a
  jr z, .row
  ld hl, party_exp_table_1
  dec a
  jr z, .row
  ld hl, party_exp_table_2
.row:
  ld a, c
  add a, a
  add a, c
  ld e, a
  ld d, 0
  add hl, de
  ld b, BANK(party_exp_table_0)
  call func_1a9c
  push de
  call func_1a9c
  ld c, e
  pop de
.store:
  push de
  call .record_level
  pop de
  inc hl
  ld a, e
  ld [hli], a
  ld a, d
  ld [hli], a
  ld a, c
  ld [hli], a
  inc hl            ; hit points = their maximum
  ld a, [hld]
  ld [hli], a
  inc hl
  inc hl            ; magic points = their maximum
  ld a, [hld]
  ld [hl], a
  ret

; HL = the level byte of the record at battle_actor_ptr.
.record_level:
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld de, RECORD_LEVEL
  add hl, de
  ret
  ASSERT @ <= $56FF

; func_0f_56ff: the item of slot byte A (equipped) as the equipment value of
; its kind in the record at math_scratch; an item of no kind writes nothing.
SECTION "func_0f_56ff", ROMX[$56FF], BANK[$0F]
func_0f_56ff:
  and a, $7F
  ldh [math_scratch + 2], a
  ld e, a
  ld d, 0
  ld hl, item_attribute_table
  add hl, de
  add hl, de
  ld b, BANK(item_attribute_table)
  call func_1a9c
  ld a, e
  and a, EQUIP_KIND_MASK
  ret z
  ld e, RECORD_EQUIPMENT
  bit 6, a
  jr nz, .kind
  inc e
  bit 4, a
  jr nz, .kind
  inc e
  bit 5, a
  jr nz, .kind
  inc e
.kind:
  ldh a, [math_scratch]
  add a, e
  ld l, a
  ldh a, [math_scratch + 1]
  adc a, 0
  ld h, a
  ldh a, [math_scratch + 2]
  ld [hl], a
  ret
  ASSERT @ <= $5733
