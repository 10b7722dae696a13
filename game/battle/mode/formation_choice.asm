; The formation choice of an ordinary battle, and the group set-up and screen
; layout that every battle's enemies go through.

DEF FIRST_GAME_LIMIT EQU 1
DEF SMALL_ZONE_LIMIT EQU 3
DEF LARGE_ZONE_LIMIT EQU 7
DEF FIRST_LARGE_ZONE EQU $0D         ; zones from here on keep up to 7 enemies
DEF NO_FORMATION EQU $FF             ; the choice's answer when no battle takes place
DEF FIT_LIMIT EQU $36                ; the screen-fit total stays below this
DEF SCREEN_COLUMNS EQU 20
DEF OFF_CENTRE_TYPE EQU $79          ; alone or first, it starts one column further right

ASSERT HIGH(group_type_ptrs) == HIGH(group_type_ptrs + 2 * BATTLE_GROUP_SLOTS - 1)
ASSERT HIGH(battle_group_data) == HIGH(battle_group_data + GROUP_RECORD_SIZE * BATTLE_GROUP_SLOTS - 1)
ASSERT HIGH(battle_groups) == HIGH(battle_groups + BATTLE_GROUP_SLOTS)

; func_30_4279: empties the slots and fills them for encounter_zone: one enemy
; in the first game, a formation of the zone's record in the second (cut to
; battle_enemy_limit), then lays them out. math_scratch = A = 0 for a battle,
; $FF when the record offers no enemy.
SECTION "func_30_4279", ROMX[$4279], BANK[$30]
func_30_4279:
  call func_30_41cd
  xor a
  ld [battle_kind], a
  ld hl, battle_actor_ptr
  ld a, LOW(battle_enemy_slots)
  ld [hli], a
  ld [hl], HIGH(battle_enemy_slots)
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld a, FIRST_GAME_LIMIT
  ld [battle_enemy_limit], a
  call func_30_4431
  jr .layout
.second_game:
  ld a, [encounter_zone]
  cp FIRST_LARGE_ZONE
  ld a, SMALL_ZONE_LIMIT
  jr c, .limit
  ld a, LARGE_ZONE_LIMIT
.limit:
  ld [battle_enemy_limit], a
  call func_30_446b
  cp NO_FORMATION
  jr nz, .cut
  ld a, [battle_enemy_count]
  and a
  jr nz, .cut
  ld a, NO_FORMATION
  ldh [math_scratch], a
  ret
.cut:
  ; The enemies placed past the limit leave their slots.
  ld a, [battle_enemy_limit]
  ld c, a
  ld a, [battle_enemy_count]
  cp c
  jr c, .layout
  ld a, c
  ld [battle_enemy_count], a
  ld c, ENEMY_SLOT_SIZE
  call func_18d0
  ld de, battle_enemy_slots
  add hl, de
  ld de, ENEMY_SLOT_SIZE
  ld c, a
  ld a, ENEMY_SLOT_COUNT
  sub c
  ld b, a
  ld a, ENEMY_SLOT_EMPTY
.empty:
  ld [hl], a
  add hl, de
  dec b
  jr nz, .empty
.layout:
  jp func_30_42e9
  ASSERT @ <= func_30_42e9

; func_30_42e9: for every group its type record's address and its picture
; size; drops the slots whose pictures no longer fit (by their fit sizes),
; counts the enemies and the groups, trims the groups behind the last slot's,
; and gives each slot its column, the row of pictures centred.
; math_scratch = A = 0.
SECTION "func_30_42e9", ROMX[$42E9], BANK[$30]
func_30_42e9:
  ld e, 0
.group:
  ld d, 0
  ld hl, battle_groups
  add hl, de
  ld a, [hl]
  cp NO_GROUP
  jr z, .next_group
  dec a
  ld d, a
  ld c, ENEMY_RECORD_SIZE
  call func_18d0
  ld bc, enemy_type_record
  add hl, bc
  ld b, h
  ld c, l
  ld a, e
  add a, a
  add a, LOW(group_type_ptrs)
  ld l, a
  ld h, HIGH(group_type_ptrs)
  ld [hl], c
  inc hl
  ld [hl], b
  ld a, d
  ld c, PICTURE_SIZE_BYTES
  call func_18d0
  ld bc, enemy_picture_sizes
  add hl, bc
  push de
  ld a, e
  add a, a
  add a, a
  add a, LOW(battle_group_data)
  ld e, a
  ld d, HIGH(battle_group_data)
  ld a, [hli]
  ld [de], a
  inc de
  ld a, [hli]
  ld [de], a
  inc de
  ld a, [hl]
  ld [de], a
  pop de
.next_group:
  inc e
  ld a, e
  cp BATTLE_GROUP_SLOTS
  jr nz, .group
  ; The fit test: each slot adds twice its fit size and 1 (group 0) or 2.
  ld hl, battle_enemy_slots
  ld bc, 0
.fit:
  ld a, [hl]
  cp ENEMY_SLOT_EMPTY
  jr z, .fitted
  push hl
  dec a
  ld l, a
  ld h, 0
  add hl, hl
  ld de, enemy_fit_sizes
  add hl, de
  ld a, [hl]
  add a, a
  pop hl
  add a, c
  cp FIT_LIMIT
  jr nc, .fitted
  inc a
  ld c, a
  inc hl
  ld a, [hld]
  and a
  jr z, .in_first_group
  inc c
.in_first_group:
  ld de, ENEMY_SLOT_SIZE
  add hl, de
  inc b
  ld a, b
  cp ENEMY_SLOT_COUNT
  jr nz, .fit
.fitted:
  ld a, b
  ld [battle_enemy_count], a
  ld a, ENEMY_SLOT_COUNT
  sub b
  jr z, .width
  ld c, a
  ld de, ENEMY_SLOT_SIZE
.drop:
  ld [hl], ENEMY_SLOT_EMPTY
  add hl, de
  dec c
  jr nz, .drop
.width:
  ; W, the pictures' widths over the slots, and the last slot's group.
  ld hl, battle_enemy_slots + ENEMY_SLOT_GROUP
  ld c, 0
  ld e, 0
  ld a, b
  and a
  jr z, .groups_counted
.width_slot:
  ld a, [hl]
  and BATTLE_GROUP_SLOTS - 1
  ld e, a
  add a, a
  add a, a
  add a, LOW(battle_group_data)
  push hl
  ld l, a
  ld h, HIGH(battle_group_data)
  ld a, [hl]
  add a, c
  ld c, a
  pop hl
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  dec b
  jr nz, .width_slot
.groups_counted:
  ld a, e
  inc a
  ld [battle_group_count], a
  ld hl, battle_groups
  add a, l
  ld l, a
  ld a, BATTLE_GROUP_SLOTS - 1
  sub e
  jr z, .first_column
  ld b, a
  ld a, NO_GROUP
.trim:
  ld [hli], a
  dec b
  jr nz, .trim
.first_column:
  ld a, c
  cp SCREEN_COLUMNS
  ld a, 0
  jr nc, .centred
  ld a, SCREEN_COLUMNS
  sub c
  srl a
.centred:
  ld c, a
  ld a, [battle_enemy_slots]
  cp OFF_CENTRE_TYPE
  jr nz, .columns
  inc c
.columns:
  ; Each slot's column; the group record moves on where the group changes.
  ld a, [battle_enemy_count]
  and a
  jr z, .done
  ldh [math_scratch], a
  ld hl, battle_enemy_slots + ENEMY_SLOT_GROUP
  ld de, battle_group_data
  ld b, 0
.column:
  ld a, [hli]
  cp b
  jr z, .same_group
  ld b, a
  ld a, e
  add a, GROUP_RECORD_SIZE
  ld e, a
.same_group:
  ld [hl], c
  ld a, [de]
  add a, c
  ld c, a
  ld a, l
  add a, ENEMY_SLOT_SIZE - 1
  ld l, a
  ldh a, [math_scratch]
  dec a
  ldh [math_scratch], a
  jr nz, .column
.done:
  xor a
  ldh [math_scratch], a
  ret
  ASSERT @ <= func_30_4431
