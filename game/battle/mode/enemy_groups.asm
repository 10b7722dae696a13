; Enemy slots and groups: the picture size of one type, emptying the slots,
; and the grouping of slots that a special battle filled itself.

DEF MAP_GROUP_TWO_GROUPS_1 EQU $0B   ; groups whose special battles come as
DEF MAP_GROUP_TWO_GROUPS_2 EQU $2F   ; two groups of one type
DEF MAP_GROUP_TWO_GROUPS_MAP_0 EQU $30  ; likewise, on its map 0 only
DEF MAP_GROUP_THREE_GROUPS EQU $33   ; three groups on slots 0-3
DEF PICTURE_SIZE_BYTES EQU 3         ; an enemy_picture_sizes entry

; The slots lie in one page, so a slot's address steps by its low byte.
ASSERT HIGH(battle_enemy_slots) == HIGH(battle_enemy_slots + ENEMY_SLOT_COUNT * ENEMY_SLOT_SIZE - 1)

; func_30_41af: bytes 0-2 of group record 0 = the picture size of the type in
; battle_groups entry 0 ($01-$7A). BC, DE and HL change.
SECTION "func_30_41af", ROMX[$41AF], BANK[$30]
func_30_41af:
  ld a, [battle_groups]
  dec a
  ld c, a
  ld b, 0
  ld hl, enemy_picture_sizes
  add hl, bc
  add hl, bc
  add hl, bc
  ld de, battle_group_data
  ld c, PICTURE_SIZE_BYTES
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
  ret
  ASSERT @ <= func_30_41cd

; func_30_41cd: every slot empty (type $FF, its other bytes 0), every group
; $FF, no groups and no enemies. BC, DE and HL change.
SECTION "func_30_41cd", ROMX[$41CD], BANK[$30]
func_30_41cd:
  ld hl, battle_enemy_slots
  ld bc, ENEMY_SLOT_COUNT * ENEMY_SLOT_SIZE
  xor a
  call func_0d09
  ld hl, battle_enemy_slots
  ld de, ENEMY_SLOT_SIZE
  ld b, ENEMY_SLOT_COUNT
  ld a, ENEMY_SLOT_EMPTY
.slot:
  ld [hl], a
  add hl, de
  dec b
  jr nz, .slot
  ASSERT battle_enemy_count == battle_group_count + 1
  ASSERT battle_groups == battle_enemy_count + 1
  ld hl, battle_group_count
  xor a
  ld [hli], a
  ld [hli], a
  ld a, NO_GROUP
  REPT BATTLE_GROUP_SLOTS
    ld [hli], a
  ENDR
  ret
  ASSERT @ <= func_30_41f7

; func_30_41f7: after a special battle filled the slots: counts them, makes
; one, two or three groups of slot 0's type by the map group, and lays them
; out (func_30_42e9, which leaves math_scratch = 0).
SECTION "func_30_41f7", ROMX[$41F7], BANK[$30]
func_30_41f7:
  ld hl, battle_enemy_slots
  ld de, ENEMY_SLOT_SIZE
  ld bc, ENEMY_SLOT_COUNT << 8
.count:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .counted
  inc c
.counted:
  add hl, de
  dec b
  jr nz, .count
  ld a, c
  ld [battle_enemy_count], a
  ld a, [battle_enemy_slots]
  ld c, a
  ld a, [map_group]
  cp MAP_GROUP_TWO_GROUPS_1
  jr z, .two
  cp MAP_GROUP_TWO_GROUPS_2
  jr z, .two
  cp MAP_GROUP_TWO_GROUPS_MAP_0
  jr nz, .not_two
  ld a, [map_number]
  and a
  jr z, .two
  jr .one
.not_two:
  cp MAP_GROUP_THREE_GROUPS
  jr z, .three
.one:
  ld a, c
  ld [battle_groups], a
  ld a, 1
  jr .grouped
.two:
  ld hl, battle_groups
  ld a, c
  ld [hli], a
  ld [hl], a
  ld a, 1
  ld [battle_enemy_slots + ENEMY_SLOT_SIZE + ENEMY_SLOT_GROUP], a
  ld a, 2
  jr .grouped
.three:
  ld hl, battle_groups
  ld a, c
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld hl, group_layout_bytes
  ld de, battle_enemy_slots + ENEMY_SLOT_GROUP
  ld b, 4
.layout:
  ld a, [hli]
  ld [de], a
  ld a, e
  add a, ENEMY_SLOT_SIZE
  ld e, a
  dec b
  jr nz, .layout
  ld a, 3
.grouped:
  ld [battle_group_count], a
  jp func_30_42e9
  ASSERT @ <= group_layout_bytes

; The groups of slots 0-3 in a three-group battle.
SECTION "group_layout_bytes", ROMX[$4275], BANK[$30]
group_layout_bytes:
  db 0, 0, 1, 2
  ASSERT @ == func_30_4279
