; The enemies' spells and breaths on the party and on their own side: random
; damage on one member or on all (cut by protecting armour), heals and the
; revival of a fellow enemy, the defence cut on the party, the defence raise
; of every enemy, statuses and death on every member and the sacrifice.
; Each returns A = 0 when the action took place, or A = 1 when it cannot be
; done now, so that the enemy chooses again (and pays nothing).

DEF MARKED_STATUS_BIT       EQU 1     ; RECORD_STATUS: the statuses and death spells always take
DEF RESISTING_ITEM          EQU $4B   ; held: the sleep and seal spells rarely take
DEF RESISTED_CHANCE         EQU $0C
DEF STATUS_CHANCE           EQU $60
DEF DEATH_CHANCE            EQU $1F
DEF DEFENCE_RAISE_TOP       EQU $FE   ; a raised defence stops here

ASSERT HIGH(party_order) == HIGH(party_order + PARTY_POSITIONS - 1)

; func_34_53b4: code $06: 6-12 damage (armour cut, halved for a defender) on
; one living member the party target choice picks.
SECTION "func_34_53b4", ROMX[$53B4], BANK[$34]
func_34_53b4:
  call func_34_5c32
  ld a, 6
  ldh [random_range_low], a
  ld a, 12
  ldh [random_range_high], a
  call func_0d24
  call func_34_5cea
  ld [battle_effect_value], a
  call func_34_5a2f
  xor a
  ret
  ASSERT @ == func_34_53cd

; func_34_53cd: codes $17-$19: a breath on every member, its bounds by the
; code and game_select from breath_damage_ranges.
SECTION "func_34_53cd", ROMX[$53CD], BANK[$34]
func_34_53cd:
  ld a, [battle_effect_kind]
  sub ENEMY_BREATH
  add a, a
  add a, a
  ld b, a
  ld a, [game_select]
  add a, a
  add a, b
  ld e, a
  ld d, 0
  ld hl, breath_damage_ranges
  add hl, de
  ld a, [hli]
  ldh [random_range_low], a
  ld a, [hl]
  ldh [random_range_high], a
  jr whole_party_damage
  ASSERT @ <= breath_damage_ranges

; per code $17-$19: the low and high bound in game 0, then in game 1
SECTION "breath_damage_ranges", ROMX[$53EC], BANK[$34]
breath_damage_ranges:
  db 12, 20, 12, 20
  db 16, 23, 34, 46
  db 65, 72, 90, 110
  ASSERT @ == func_34_53f8

; func_34_53f8: code $07: 30-45 damage on every member.
SECTION "func_34_53f8", ROMX[$53F8], BANK[$34]
func_34_53f8:
  ld a, 30
  ldh [random_range_low], a
  ld a, 45
  ldh [random_range_high], a
  jr whole_party_damage
  ASSERT @ == func_34_5402

; func_34_5402: code $08: 45-65 damage on every member. whole_party_damage:
; for each member with hit points, in party order, a new draw in the bounds,
; cut by its armour, into its entry of battle_target_results ($FF for the
; others); then every standing member takes its entry (func_34_59f0).
SECTION "func_34_5402", ROMX[$5402], BANK[$34]
func_34_5402:
  ld a, 45
  ldh [random_range_low], a
  ld a, 65
  ldh [random_range_high], a
whole_party_damage:
  call no_member_results
  ld b, 0
.position:
  ld a, [party_count]
  cp b
  jr z, .deal
  push bc
  call party_position_target
  ld bc, RECORD_HP
  add hl, bc
  ld a, [hl]
  and a
  jr z, .next
  push de
  call func_0d24
  call func_34_5cea
  pop de
  ld hl, battle_target_results
  add hl, de
  ld [hl], a
.next:
  pop bc
  inc b
  jr .position
.deal:
  call func_34_59f0
  xor a
  ret
  ASSERT @ <= func_34_5454

; func_34_5454: code $0C: 15-20 hit points for a slot of another group first.
SECTION "func_34_5454", ROMX[$5454], BANK[$34]
func_34_5454:
  call func_34_5ade
  jr small_heal_target
  ASSERT @ == func_34_5459

; func_34_5459: code $09: 15-20 hit points for the caster or, by its tactics,
; a wounded slot of its group.
SECTION "func_34_5459", ROMX[$5459], BANK[$34]
func_34_5459:
  ld a, [battle_actor]
  ld [battle_target_results], a
  call func_34_5ab4
small_heal_target:
  and a
  jr z, .found
  ld a, 1
  ret
.found:
  ld a, 15
  ldh [random_range_low], a
  ld a, 20
  ldh [random_range_high], a
  ASSERT @ == func_34_5470

; func_34_5470: the heal of the slot in battle_target_results: an amount in
; the bounds (kept in random_range_low) added to its hit points, no more
; than its maximum. battle_target and _ptr name the slot.
SECTION "func_34_5470", ROMX[$5470], BANK[$34]
func_34_5470:
  call func_0d24
  ldh [random_range_low], a
  call chosen_enemy_slot
  ld de, ENEMY_SLOT_HP
  add hl, de
  ldh a, [random_range_low]
  add a, [hl]
  ld c, a
  inc hl
  ld a, [hli]
  adc 0
  ld b, a
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld a, e
  sub c
  ld a, d
  sbc b
  jr nc, .store
  ld c, e
  ld b, d
.store:
  dec hl
  dec hl
  ld [hl], b
  dec hl
  ld [hl], c
  xor a
  ret

; chosen_enemy_slot: the slot in battle_target_results as battle_target;
; target_enemy_slot: slot A as battle_target. Both set battle_target_ptr and
; HL to its address. A, C and F change.
chosen_enemy_slot:
  ld a, [battle_target_results]
target_enemy_slot:
  ld [battle_target], a
  add a, a
  ld c, a
  add a, a
  add a, a
  add a, a
  add a, c
  add a, LOW(battle_enemy_slots)
  ld l, a
  ld h, HIGH(battle_enemy_slots)
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ret
  ASSERT @ <= func_34_54bb

; func_34_54bb: code $0D: 85-100 hit points for a slot of another group first.
SECTION "func_34_54bb", ROMX[$54BB], BANK[$34]
func_34_54bb:
  call func_34_5ade
  jr large_heal_target
  ASSERT @ == func_34_54c0

; func_34_54c0: code $0A: 85-100 hit points on the own side.
SECTION "func_34_54c0", ROMX[$54C0], BANK[$34]
func_34_54c0:
  ld a, [battle_actor]
  ld [battle_target_results], a
  call func_34_5ab4
large_heal_target:
  and a
  jr z, .found
  ld a, 1
  ret
.found:
  ld a, 85
  ldh [random_range_low], a
  ld a, 100
  ldh [random_range_high], a
  jp func_34_5470
  ASSERT @ <= func_34_54da

; func_34_54da: code $0E: full hit points for a slot of another group first.
SECTION "func_34_54da", ROMX[$54DA], BANK[$34]
func_34_54da:
  call func_34_5ade
  jr full_heal_target
  ASSERT @ == func_34_54df

; func_34_54df: code $0B: full hit points on the own side.
SECTION "func_34_54df", ROMX[$54DF], BANK[$34]
func_34_54df:
  ld a, [battle_actor]
  ld [battle_target_results], a
  call func_34_5ab4
full_heal_target:
  and a
  jr z, .found
  ld a, 1
  ret
.found:
  call chosen_enemy_slot
  ld de, ENEMY_SLOT_MAX_HP
  add hl, de
  ld a, [hli]
  ld b, [hl]
  dec hl
  dec hl
  ld [hl], b
  dec hl
  ld [hl], a
  xor a
  ret
  ASSERT @ <= func_34_5519

; func_34_5519: code $0F: a defeated enemy stands again with its base
; defence, full hit points, no status, and no action this round.
SECTION "func_34_5519", ROMX[$5519], BANK[$34]
func_34_5519:
  call func_34_5ba0
  and a
  ret nz
  call chosen_enemy_slot
  res ENEMY_SLOT_EMPTY_BIT, [hl]
  ld de, ENEMY_SLOT_BASE_DEFENCE
  add hl, de
  ld a, [hli]
  ld [hli], a
  ld d, h
  ld e, l
  inc hl
  inc hl
  ld a, [hli]
  ld b, [hl]
  ld h, d
  ld l, e
  ld [hli], a
  ld [hl], b
  ld a, l
  add a, ENEMY_SLOT_STATUS - (ENEMY_SLOT_HP + 1)
  ld l, a
  xor a
  ld [hli], a
  ld [hl], ENEMY_NO_ACTION
  ret
  ASSERT @ <= func_34_5561

; func_34_5561: code $10: every standing member's battle defence loses half
; its defence (no more than it has left); the cuts by member number in
; battle_target_results. A = 1 when no standing member has any left.
SECTION "func_34_5561", ROMX[$5561], BANK[$34]
func_34_5561:
  call no_member_results
  ld hl, party_order
  ld a, [party_count]
  ld c, a
  ld b, 0
.sum:
  ld a, [hli]
  push hl
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .sum_next
  ld de, RECORD_BATTLE_DEFENCE - RECORD_STATUS
  add hl, de
  ld a, [hl]
  or b
  ld b, a
.sum_next:
  pop hl
  dec c
  jr nz, .sum
  ld a, b
  and a
  ld a, 1
  ret z
  ld b, 0
.position:
  ld a, [party_count]
  cp b
  jr z, .done
  push bc
  call party_position_target
  call standing_member_defence
  jr nz, .next
  ld c, [hl]
  srl c
  ld a, l
  add a, RECORD_BATTLE_DEFENCE - RECORD_DEFENCE
  ld l, a
  adc h
  sub l
  ld h, a
  ld a, [hl]
  cp c
  jr nc, .cut
  ld c, a
.cut:
  sub c
  ld [hl], a
  ld hl, battle_target_results
  add hl, de
  ld [hl], c
.next:
  pop bc
  inc b
  jr .position
.done:
  xor a
  ret

; standing_member_defence: HL = a record -> NZ when the member has fallen,
; else Z and HL = its defence. A and BC change.
standing_member_defence:
  ld bc, RECORD_STATUS
  add hl, bc
  bit STATUS_FALLEN_BIT, [hl]
  ret nz
  ld bc, RECORD_DEFENCE - RECORD_STATUS
  add hl, bc
  ret
  ASSERT @ <= func_34_55e1

; func_34_55e1: code $11: every enemy's defence rises by half its base
; defence, to $FE at most; at tactics levels 1-3 no higher than twice its
; base, and A = 1 when every enemy is there already. The gains by slot in
; battle_target_results ($FF for empty slots).
SECTION "func_34_55e1", ROMX[$55E1], BANK[$34]
func_34_55e1:
  ld hl, battle_target_results
  ld a, NO_MEMBER
  ld b, ENEMY_SLOT_COUNT
.fill:
  ld [hli], a
  dec b
  jr nz, .fill
  ld a, ENEMY_SLOT_BEHAVIOUR
  call actor_slot_field
  ld a, [hl]
  and ENEMY_TACTICS_MASK
  jr z, .raise
  ; the caps, twice the base defence
  ld c, 0
  ld hl, battle_enemy_slots
  ld de, battle_target_results
  ld b, ENEMY_SLOT_COUNT
.cap:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .cap_next
  push hl
  ld a, l
  add a, ENEMY_SLOT_BASE_DEFENCE
  ld l, a
  ld a, [hli]
  add a, a
  jr nc, .capped
  ld a, $FF
.capped:
  ld [de], a
  cp [hl]
  jr c, .at_cap
  jr z, .at_cap
  inc c
.at_cap:
  pop hl
.cap_next:
  inc de
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  dec b
  jr nz, .cap
  ld a, c
  and a
  ld a, 1
  ret z
.raise:
  ld hl, battle_enemy_slots
  ld de, battle_target_results
  ld b, ENEMY_SLOT_COUNT
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .slot_next
  push hl
  ld a, l
  add a, ENEMY_SLOT_BASE_DEFENCE
  ld l, a
  ld a, [hli]
  srl a
  ld c, a
  ld a, [de]
  cp [hl]
  jr c, .no_gain
  jr z, .no_gain
  ld a, [hl]
  add a, c
  jr c, .top
  cp DEFENCE_RAISE_TOP
  jr c, .raised
.top:
  ld a, DEFENCE_RAISE_TOP
.raised:
  ld c, a
  ld a, [de]
  cp c
  jr c, .to_cap
  jr nz, .gain
.to_cap:
  ld c, a
.gain:
  ld a, c
  sub [hl]
  ld [hl], c
.no_gain_stored:
  ld [de], a
  pop hl
.slot_next:
  inc de
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  dec b
  jr nz, .slot
  xor a
  ret
.no_gain:
  xor a
  jr .no_gain_stored
  ASSERT @ <= func_34_5671

; func_34_5671: codes $12-$14, $1A and $1B: each member that can still get
; the status (func_34_5d46) gets it (func_34_570b) by chance, surely with
; the mark of +$20 bit 1 (not for the breaths), rarely when it holds the
; resisting item (sleep and seal only), never a seal on a member without
; spells. 1 or 0 by member number in battle_target_results.
SECTION "func_34_5671", ROMX[$5671], BANK[$34]
func_34_5671:
  call func_34_5d46
  and a
  ret nz
  ld b, 0
.position:
  ld a, [party_count]
  cp b
  jr z, .done
  push bc
  call party_position_target
  push hl
  ld hl, battle_target_results
  add hl, de
  ld a, [hl]
  pop hl
  bit 7, a
  jr nz, .next
  push de
  ld a, [battle_effect_kind]
  cp ENEMY_SEAL_SPELL
  jr nz, .spells_known
  push hl
  ld bc, RECORD_SPELLS
  add hl, bc
  ld a, [hl]
  pop hl
  and a
  jr z, .no_effect
.spells_known:
  ld a, [battle_effect_kind]
  cp ENEMY_DAZZLE_SPELL + 1
  jr nc, .chance
  ld bc, RECORD_STATUS
  add hl, bc
  bit MARKED_STATUS_BIT, [hl]
  jr nz, .takes_hold
  cp ENEMY_DAZZLE_SPELL
  jr z, .chance
  ld a, RESISTING_ITEM
  ldh [math_scratch], a
  ld a, e
  ldh [math_scratch + 1], a
  far_call func_30_532c
  ldh a, [math_scratch]
  and a
  jr z, .chance
  ld c, RESISTED_CHANCE
  jr .draw
.chance:
  ld c, STATUS_CHANCE
.draw:
  call func_0d61
  cp c
  jr nc, .no_effect
.takes_hold:
  call func_34_570b
  ld a, RESULT_TOOK
  jr .store
.no_effect:
  xor a
.store:
  pop de
  ld hl, battle_target_results
  add hl, de
  ld [hl], a
.next:
  pop bc
  inc b
  jr .position
.done:
  xor a
  ret
  ASSERT @ <= func_34_570b

; func_34_570b: the status of battle_effect_kind for the member at
; battle_target_ptr: poisoned, dazzled, sealed, or asleep with counter 4
; (bits 4-7 of the battle status kept).
SECTION "func_34_570b", ROMX[$570B], BANK[$34]
func_34_570b:
  hl_from battle_target_ptr
  call kind_status_byte
  ld a, c
  cp 1 << BATTLE_STATUS_ASLEEP_BIT
  jr z, .asleep
  or [hl]
  ld [hl], a
  ret
.asleep:
  ld a, [hl]
  and AWAKE_MASK
  or MEMBER_PUT_TO_SLEEP
  ld [hl], a
  ret
  ASSERT @ <= func_34_573a

; func_34_573a: code $15: each member with hit points falls (hit points 0)
; on a random byte below $1F, surely with the mark of +$20 bit 1. 1 or 0 by
; member number in battle_target_results.
SECTION "func_34_573a", ROMX[$573A], BANK[$34]
func_34_573a:
  call no_member_results
  ld b, 0
.position:
  ld a, [party_count]
  cp b
  jr z, .done
  push bc
  call party_position_target
  ld bc, RECORD_HP
  add hl, bc
  ld a, [hl]
  and a
  jr z, .next
  push hl
  ld bc, RECORD_STATUS - RECORD_HP
  add hl, bc
  bit MARKED_STATUS_BIT, [hl]
  pop hl
  jr nz, .falls
  call func_0d61
  cp DEATH_CHANCE
  ld a, 0
  jr nc, .store
.falls:
  ld [hl], 0
  ld a, RESULT_TOOK
.store:
  ld hl, battle_target_results
  add hl, de
  ld [hl], a
.next:
  pop bc
  inc b
  jr .position
.done:
  xor a
  ret
  ASSERT @ <= func_34_5788

; func_34_5788: code $16, cast only while the caster's hit points are at most
; max / 8 + 1: every member with hit points falls, and the caster's slot is
; emptied with hit points 0. A = 1 when the caster is not that low.
SECTION "func_34_5788", ROMX[$5788], BANK[$34]
func_34_5788:
  call no_member_results
  ld a, ENEMY_SLOT_MAX_HP
  call actor_slot_field
  ld a, [hli]
  ld e, a
  ld d, [hl]
  srl d
  rr e
  srl d
  rr e
  srl d
  rr e
  dec hl
  dec hl
  ld a, [hld]
  ld b, a
  ld c, [hl]
  dec bc
  ld a, e
  sub c
  ld a, d
  sbc b
  ld a, 1
  ret c
  ld b, 0
.position:
  ld a, [party_count]
  cp b
  jr z, .caster
  push bc
  call party_position_target
  ld bc, RECORD_HP
  add hl, bc
  ld a, [hl]
  and a
  jr z, .next
  ld [hl], 0
  ld hl, battle_target_results
  add hl, de
  ld [hl], RESULT_TOOK
.next:
  pop bc
  inc b
  jr .position
.caster:
  hl_from battle_actor_ptr
  set ENEMY_SLOT_EMPTY_BIT, [hl]
  ld a, l
  add a, ENEMY_SLOT_HP
  ld l, a
  xor a
  ld [hli], a
  ld [hl], a
  ret

; no_member_results: the three member entries of battle_target_results = $FF.
; HL changes.
no_member_results:
  ld hl, battle_target_results
  ld a, NO_MEMBER
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ret
  ASSERT @ <= func_34_5800
