; An enemy's call for help, its marked attack, its drain of a member's magic
; points and a confused enemy's blow at a fellow enemy. Each returns A = 0
; when the action took place; only the call may be refused (A = 1).

DEF HELP_COMES_FROM         EQU $7F   ; a random byte below it: nobody comes
DEF HELP_CAME               EQU 1     ; battle_effect_msg
DEF DRAIN_LOW               EQU 3
DEF DRAIN_HIGH              EQU 9

ASSERT HIGH(enemy_group_record) == HIGH(enemy_group_record + GROUP_RECORD_SIZE * (BATTLE_GROUP_SLOTS - 1))

; func_34_5800: code $1C: on a random byte from $7F an enemy of the caller's
; type and group joins in the first empty slot at a free place of the row,
; set up from the group's record and given its first-round choice but no
; action and no guard this round (battle_target and _ptr name it). Refused
; when the battle holds battle_enemy_limit enemies, or has no place or slot.
SECTION "func_34_5800", ROMX[$5800], BANK[$34]
func_34_5800:
  call func_0d61
  cp HELP_COMES_FROM
  jr nc, .call
  xor a
  ld [battle_effect_msg], a
  ret
.call:
  call func_34_5df9
  ld b, a
  ld a, [battle_enemy_limit]
  cp b
  jr c, .refused
  jr z, .refused
  hl_from battle_actor_ptr
  ld a, [hli]
  ldh [math_scratch + 1], a
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ldh [math_scratch + 2], a
  add a, a
  add a, a
  add a, LOW(enemy_group_record + GROUP_RECORD_WIDTH)
  ld l, a
  ld h, HIGH(enemy_group_record)
  ld a, [hl]
  ldh [math_scratch], a
  call func_34_4f0a
  cp NO_PLACE
  jr z, .refused
  ldh [math_scratch], a
  call func_34_4ef2
  cp NO_PLACE
  jr z, .refused
  call target_enemy_slot
  ldh a, [math_scratch + 1]
  ld [hli], a
  ldh a, [math_scratch + 2]
  ld [hli], a
  ldh a, [math_scratch]
  ld [hl], a
  ld a, [battle_target]
  call func_34_4dab
  ; the newcomer's first-round choice, made as the actor
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld a, [battle_target_ptr]
  ld [battle_actor_ptr], a
  ld a, [battle_target_ptr + 1]
  ld [battle_actor_ptr + 1], a
  call func_34_5089
  call func_34_4fe4
  pop hl
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  hl_from battle_target_ptr
  ld a, l
  add a, ENEMY_SLOT_STATUS
  ld l, a
  res ENEMY_GUARDING_BIT, [hl]
  inc hl
  ld [hl], ENEMY_NO_ACTION
  ld a, HELP_CAME
  ld [battle_effect_msg], a
  xor a
  ret
.refused:
  ld a, 1
  ret

; party_position_target: B = a position of party_order -> battle_target =
; its member, battle_target_ptr and HL = the member's record, DE = the
; member number. A and F change.
party_position_target:
  ld a, LOW(party_order)
  add a, b
  ld l, a
  ld h, HIGH(party_order)
  ld a, [hl]
  ld [battle_target], a
  ld e, a
  ld d, 0
  call func_1ae8
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ret
  ASSERT @ <= func_34_58ad

; func_34_58ad: code $1E: a member the party target choice picks becomes the
; enemy's mark (slot byte $11 bits 0-1 = member + 1), then the plain attack.
SECTION "func_34_58ad", ROMX[$58AD], BANK[$34]
func_34_58ad:
  call func_34_5c32
  ld a, ENEMY_SLOT_TARGET
  call actor_slot_field
  ld a, [battle_target]
  inc a
  ld b, a
  ld a, [hl]
  and ~TARGET_MEMBER_MASK
  or b
  ld [hl], a
  jp func_34_527a
  ASSERT @ <= func_34_58c9

; func_34_58c9: code $1F: a member the party target choice picks loses 3-9
; magic points, no more than it has; battle_effect_value = the loss.
SECTION "func_34_58c9", ROMX[$58C9], BANK[$34]
func_34_58c9:
  call func_34_5c32
  ld a, RECORD_MP
  call target_record_field
  ld a, [hl]
  and a
  jr z, .value
  ld a, DRAIN_LOW
  ldh [random_range_low], a
  ld a, DRAIN_HIGH
  ldh [random_range_high], a
  push hl
  call func_0d24
  pop hl
  ld b, a
  ld a, [hl]
  sub b
  jr nc, .left
  ld b, [hl]
  xor a
.left:
  ld [hl], a
  ld a, b
.value:
  ld [battle_effect_value], a
  xor a
  ret
  ASSERT @ <= func_34_58fc

; func_34_58fc: code $20: the standard damage of the actor's attack on a
; fellow enemy's defence (func_34_5be6 picks it), dealt without a landing
; test; battle_effect_value = the damage.
SECTION "func_34_58fc", ROMX[$58FC], BANK[$34]
func_34_58fc:
  call func_34_5be6
  ld a, ENEMY_SLOT_ATTACK
  call actor_slot_field
  ld a, [hl]
  ldh [battle_attack], a
  ld a, ENEMY_SLOT_DEFENCE
  call target_record_field
  ld a, [hl]
  ldh [battle_defence], a
  call func_34_592b
  ld [battle_effect_value], a
  and a
  ret z
  call func_34_5a7f
  xor a
  ret
  ASSERT @ <= func_34_592b
