; The spoils of a battle: the item found after a victory, given to the first
; member with room, and each defeated enemy's gold and experience added to the
; battle's totals.

DEF DROP_ITEM_MASK EQU %01111111    ; the item bits of ENEMY_RECORD_DROP_ITEM
DEF FIXED_ENEMY_GOLD EQU 250        ; the totals that defeating the fixed enemy
DEF FIXED_ENEMY_EXPERIENCE EQU 950  ; leaves, whatever they were

; func_34_4c5a: the item found after a victory: the scripted battle's fixed
; item in either game, else in the second game the drop of the type defeated
; last, when a random byte is below its class's chance. The item goes,
; unequipped, into the first free slot of the first member with room;
; member_index then names the first standing member in party order, who need
; not be the receiver. battle_item = the item (kept when nobody has room);
; math_scratch = 0 when the item was stored, else 1. AF, BC, DE and HL change.
SECTION "func_34_4c5a", ROMX[$4C5A], BANK[$34]
func_34_4c5a:
  ld a, [battle_fixed_item]
  and a
  jr nz, .item
  ld a, [game_select]
  and a
  jr z, .nothing
  ld a, [battle_last_defeated]
  cp NO_REWARD_TYPE
  jr z, .nothing
  dec a
  ld c, ENEMY_RECORD_SIZE
  call func_18d0
  ld de, enemy_type_record + ENEMY_RECORD_DROP_CHANCE
  add hl, de
  ld a, [hli]
  inc hl
  ld d, h
  ld e, l  ; on the drop item
  ; the chance class from bits 5-6
  swap a
  rrca
  and %11
  add a, LOW(enemy_drop_chances)
  ld l, a
  ld h, HIGH(enemy_drop_chances)
  call func_0d61
  cp [hl]
  jr nc, .nothing
  ld a, [de]
  and DROP_ITEM_MASK
  add a, FIRST_DROP_ITEM
.item:
  ld [battle_item], a
  call func_34_4ce2
  and a
  jr nz, .nothing
  ld a, [battle_item]
  ld [hl], a
  ; the member to name: the first standing one, skipping empty positions
  xor a
  ld [member_index], a
  ld hl, party_order
  ld b, PARTY_POSITIONS
.position:
  ld a, [hli]
  cp PARTY_ORDER_END
  jr z, .next
  ld [member_index], a
  push hl
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr z, .named
.next:
  dec b
  jr nz, .position
.named:
  xor a
  jr .result
.nothing:
  ld a, 1
.result:
  ldh [math_scratch], a
  ret
  ASSERT @ <= enemy_drop_chances

; The chance out of 256 of a drop for each chance class 0-3.
SECTION "enemy_drop_chances", ROMX[$4CDE], BANK[$34]
enemy_drop_chances:
  db $20, $10, $08, $02
  ASSERT HIGH(enemy_drop_chances) == HIGH(@ - 1)
  ASSERT @ == func_34_4ce2

; func_34_4ce2: the first member with room, over the party_count positions
; of party_order (empty positions and fallen members included): member_index
; = each member in turn; at its first empty item slot A = 0 and HL = that
; slot. When nobody has room A = 1, member_index the last member tried.
; B, C, DE and HL change.
SECTION "func_34_4ce2", ROMX[$4CE2], BANK[$34]
func_34_4ce2:
  ASSERT party_order == party_count + 1
  ld hl, party_count
  ld a, [hli]
  ld b, a
  and a
  jr z, .full
  ld d, h
  ld e, l
.member:
  ld a, [de]
  inc de
  ld [member_index], a
  call func_1ae8
  push de
  ld de, RECORD_ITEMS
  add hl, de
  pop de
  ld c, RECORD_ITEM_SLOTS
.slot:
  ld a, [hl]
  and a
  ret z
  inc hl
  dec c
  jr nz, .slot
  dec b
  jr nz, .member
.full:
  ld a, 1
  ret
  ASSERT @ <= func_34_4d0e

; func_34_4d0e: adds the rewards of a defeated enemy of type math_scratch in
; group math_scratch + 1: the experience, then the gold of its group's type
; record, each total held at $FFFF when it would pass it; the gold is left in
; math_scratch + 2 (low) and + 3 (high). The fixed enemy of map group $16
; instead sets the totals to its own, dropping what earlier enemies gave.
; AF, BC, DE and HL change.
SECTION "func_34_4d0e", ROMX[$4D0E], BANK[$34]
func_34_4d0e:
  ld a, [map_group]
  cp FIXED_ENEMY_MAP_GROUP
  jr nz, .record
  ldh a, [math_scratch]
  cp FIXED_ENEMY_TYPE
  jr nz, .record
  ASSERT battle_exp_reward == battle_gold_reward + 2
  ld hl, battle_gold_reward
  ld a, LOW(FIXED_ENEMY_GOLD)
  ld [hli], a
  ld a, HIGH(FIXED_ENEMY_GOLD)
  ld [hli], a
  ld a, LOW(FIXED_ENEMY_EXPERIENCE)
  ld [hli], a
  ld [hl], HIGH(FIXED_ENEMY_EXPERIENCE)
  ret
.record:
  ldh a, [math_scratch + 1]
  add a, a
  ASSERT HIGH(battle_group_type_ptrs) == HIGH(battle_group_type_ptrs + 2 * BATTLE_GROUP_SLOTS - 1)
  add a, LOW(battle_group_type_ptrs)
  ld l, a
  ld h, HIGH(battle_group_type_ptrs)
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld de, ENEMY_RECORD_GOLD
  add hl, de
  ld a, [hl]
  ldh [math_scratch + 2], a
  ; gold bits 8-9 from the behaviour byte's bits 6-7, bit 10 from the drop
  ; item byte's bit 7
  ASSERT ENEMY_RECORD_DROP_ITEM == ENEMY_RECORD_BEHAVIOUR + 1
  ASSERT ENEMY_RECORD_EXPERIENCE == ENEMY_RECORD_DROP_ITEM + 1
  ld de, ENEMY_RECORD_BEHAVIOUR - ENEMY_RECORD_GOLD
  add hl, de
  ld a, [hli]
  rlca
  rlca
  and %011
  ld b, a
  ld a, [hli]
  rlca
  rlca
  rlca
  and %100
  or b
  ldh [math_scratch + 3], a
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld hl, battle_exp_reward
  call .add_held
  ldh a, [math_scratch + 2]
  ld e, a
  ldh a, [math_scratch + 3]
  ld d, a
  ld hl, battle_gold_reward
.add_held:
  ; the word at HL + DE, $FFFF when it carries
  ld a, [hl]
  add a, e
  ld [hli], a
  ld a, [hl]
  adc a, d
  ld [hld], a
  ret nc
  ld a, $FF
  ld [hli], a
  ld [hl], a
  ret
  ASSERT @ <= func_34_4d8f
