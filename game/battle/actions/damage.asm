; The damage of one blow and how it lands: the standard formula from attack
; and defence, the heavy blow from the attack alone, a member's chance to
; dodge an enemy's blow, and the damage taken off a member, off every member
; by a list, or off an enemy, halved for a defender or a guard.

DEF DEFENCE_WHOLE          EQU $FF   ; a defence taken whole, not halved
DEF SMALL_DAMAGE_FROM      EQU 2     ; the halved difference from which damage is d - 2 .. d
DEF LARGE_DAMAGE_FROM      EQU 10    ; from which it is 7d/8 + a share of d/4
DEF HEAVY_BLOW_SPREAD      EQU 10    ; the heavy blow's draw 0..10
DEF HEAVY_BLOW_BASE        EQU $37   ; + the draw: 55..65 sixty-fourths of the attack
DEF HEAVY_BLOW_CAP         EQU $FE   ; its largest result
DEF CANNOT_DODGE_MASK      EQU $48   ; battle status bits 3 (asleep) and 6
DEF DODGE_FRAME_MASK       EQU $3F   ; one frame in 64 every member not asleep dodges
DEF DODGE_ARMOUR           EQU $37   ; worn as the first armour piece: a chance to dodge
DEF ARMOUR_DODGE_CHANCE    EQU $20
DEF RECORD_ARMOUR          EQU RECORD_EQUIPMENT + 1

; func_34_592b: battle_damage = A = the damage of attack battle_attack on
; defence battle_defence, 0..142; one draw on every path.
SECTION "func_34_592b", ROMX[$592B], BANK[$34]
func_34_592b:
  ldh a, [battle_defence]
  cp DEFENCE_WHOLE
  jr z, .halved
  srl a
.halved:
  ld b, a
  ldh a, [battle_attack]
  cp b
  jr c, .coin
  sub b
  srl a
  ldh [battle_damage], a
  cp SMALL_DAMAGE_FROM
  jr c, .coin
  cp LARGE_DAMAGE_FROM
  jr nc, .large
  ld a, 2
  call func_0d12
  ld b, a
  ldh a, [battle_damage]
  sub SMALL_DAMAGE_FROM
  add b
  jr .done
.large:
  ; 7d / 8 + (R * (d / 4 + 1)) / 256
  ld c, a
  ld a, 7
  call func_18d0
  srl h
  rr l
  srl h
  rr l
  srl h
  rr l
  ld e, l
  ld a, b
  srl a
  srl a
  inc a
  ld c, a
  call func_0d61
  call func_18d0
  ld a, h
  add e
  jr .done
.coin:
  call func_0d61
  and 1
.done:
  ldh [battle_damage], a
  ret
  ASSERT @ <= func_34_5987

; func_34_5987: battle_damage = A = the heavy blow of attack battle_attack,
; (attack * (55..65)) / 64, at most $FE; one draw.
SECTION "func_34_5987", ROMX[$5987], BANK[$34]
func_34_5987:
  ld a, HEAVY_BLOW_SPREAD
  call func_0d12
  add HEAVY_BLOW_BASE
  ld c, a
  ldh a, [battle_attack]
  call func_18d0
  ld b, 6
.shift:
  srl h
  rr l
  dec b
  jr nz, .shift
  ld a, h
  and a
  jr nz, .cap
  ld a, l
  cp $FF
  jr c, .store
.cap:
  ld a, HEAVY_BLOW_CAP
.store:
  ldh [battle_damage], a
  ret
  ASSERT @ <= func_34_59bb

; func_34_59bb: A = 1 when an enemy's blow lands on the member at
; battle_target_ptr, 0 when the member dodges. Draws only for the armour.
SECTION "func_34_59bb", ROMX[$59BB], BANK[$34]
func_34_59bb:
  hl_from battle_target_ptr
  push hl
  ld de, RECORD_BATTLE_STATUS
  add hl, de
  ld a, [hl]
  pop hl
  and CANNOT_DODGE_MASK
  jr nz, .lands
  ld a, [frame_counter]
  and DODGE_FRAME_MASK
  jr z, .dodges
  ld de, RECORD_ARMOUR
  add hl, de
  ld a, [hl]
  cp DODGE_ARMOUR
  jr nz, .lands
  call func_0d61
  cp ARMOUR_DODGE_CHANCE
  jr c, .dodges
.lands:
  ld a, 1
  ret
.dodges:
  xor a
  ret
  ASSERT @ <= func_34_59f0

; func_34_59f0: every standing member, in party order, loses the value of
; its entry of battle_target_results (by member number) through
; func_34_5a2f; the entry becomes the value dealt. battle_target, _ptr and
; battle_effect_value are left at the last member.
SECTION "func_34_59f0", ROMX[$59F0], BANK[$34]
func_34_59f0:
  ld b, 0
.position:
  ld a, [party_count]
  cp b
  ret z
  push bc
  ld c, b
  ld b, 0
  ld hl, party_order
  add hl, bc
  ld a, [hl]
  ld [battle_target], a
  ld e, a
  ld d, 0
  call func_1ae8
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ld bc, RECORD_STATUS
  add hl, bc
  bit 7, [hl]
  jr nz, .next
  ld hl, battle_target_results
  add hl, de
  ld a, [hl]
  ld [battle_effect_value], a
  push hl
  call func_34_5a2f
  pop hl
  ld a, [battle_effect_value]
  ld [hl], a
.next:
  pop bc
  inc b
  jr .position
  ASSERT @ <= func_34_5a2f

; func_34_5a2f: the member at battle_target_ptr loses battle_effect_value
; hit points, down to 0; a defender half, which becomes the value.
SECTION "func_34_5a2f", ROMX[$5A2F], BANK[$34]
func_34_5a2f:
  hl_from battle_target_ptr
  ld de, RECORD_BATTLE_STATUS
  add hl, de
  ld a, [battle_effect_value]
  bit BATTLE_STATUS_DEFENDING_BIT, [hl]
  jr z, .apply
  srl a
  ld [battle_effect_value], a
.apply:
  ld b, a
  ld de, RECORD_HP - RECORD_BATTLE_STATUS
  add hl, de
  ld a, [hl]
  sub b
  jr nc, .store
  xor a
.store:
  ld [hl], a
  ret
  ASSERT @ <= func_34_5a7f

; func_34_5a7f: the enemy at battle_target_ptr loses battle_effect_value of
; its 16-bit hit points, down to 0; a guard half, which becomes the value.
SECTION "func_34_5a7f", ROMX[$5A7F], BANK[$34]
func_34_5a7f:
  hl_from battle_target_ptr
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  ld a, [battle_effect_value]
  bit ENEMY_GUARDING_BIT, [hl]
  jr z, .apply
  srl a
  ld [battle_effect_value], a
.apply:
  ld b, a
  ld de, ENEMY_SLOT_HP - ENEMY_SLOT_STATUS
  add hl, de
  ld a, [hl]
  sub b
  ld [hli], a
  ld a, [hl]
  sbc 0
  ld [hld], a
  ret nc
  xor a
  ld [hli], a
  ld [hl], a
  ret
  ASSERT @ <= func_34_5ab4
