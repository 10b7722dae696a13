; What protects a member from the enemies' spells and breaths: the armour
; that cuts their damage, and whether a member can still get a status.

DEF SPELL_WARD_1            EQU $0D   ; three quarters of the damage spells' damage
DEF SPELL_WARD_2            EQU $39
DEF HALVING_ARMOUR          EQU $3C   ; half of spells' and breaths' damage
DEF WARDING_ARMOUR_1        EQU $0E   ; three quarters of both
DEF WARDING_ARMOUR_2        EQU $3D
DEF LAST_DAMAGE_SPELL       EQU $08
DEF LAST_BREATH             EQU $19

; func_34_5cea: A = damage of code battle_effect_kind on the member at
; battle_target_ptr -> A = the damage its armour lets through. BC is kept;
; DE, HL and F change.
SECTION "func_34_5cea", ROMX[$5CEA], BANK[$34]
func_34_5cea:
  ld d, a
  ld a, RECORD_ARMOUR
  call target_record_field
  ld e, [hl]
  ld a, [battle_effect_kind]
  cp ENEMY_BREATH
  jr nc, .breath
  cp ENEMY_FIRST_SPELL
  jr c, .whole
  cp LAST_DAMAGE_SPELL + 1
  jr nc, .whole
  ld a, e
  cp SPELL_WARD_1
  jr z, .three_quarters
  cp SPELL_WARD_2
  jr z, .three_quarters
  jr .armour
.breath:
  cp LAST_BREATH + 1
  jr nc, .whole
  ld a, e
.armour:
  cp HALVING_ARMOUR
  jr z, .half
  cp WARDING_ARMOUR_1
  jr z, .three_quarters
  cp WARDING_ARMOUR_2
  jr z, .three_quarters
.whole:
  ld a, d
  ret
.half:
  ld a, d
  srl a
  ret
.three_quarters:
  ld l, d
  ld h, 0
  ld e, d
  ld d, h
  add hl, hl
  add hl, de
  srl h
  rr l
  srl h
  rr l
  ld a, l
  ret
  ASSERT @ <= func_34_5d46

; func_34_5d46: by member number in battle_target_results, for the status
; of battle_effect_kind: $FF fallen or not in the party, $80 has it, 0 can
; get it (math_scratch counts these). A = 1 when none can, else 0. B = 0,
; C kept; DE, HL and F change.
SECTION "func_34_5d46", ROMX[$5D46], BANK[$34]
func_34_5d46:
  push bc
  call no_member_results
  xor a
  ldh [math_scratch], a
  ld b, a
.position:
  ld a, [party_count]
  cp b
  jr z, .counted
  push bc
  call party_position_target
  push hl
  ld bc, RECORD_STATUS
  add hl, bc
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr nz, .next
  push de
  call kind_status_byte
  ld a, [hl]
  and c
  pop de
  ld hl, battle_target_results
  add hl, de
  ld [hl], ALREADY_AFFECTED
  jr nz, .next
  ld [hl], 0
  ldh a, [math_scratch]
  inc a
  ldh [math_scratch], a
.next:
  pop bc
  inc b
  jr .position
.counted:
  pop bc
  ld b, 0
  ldh a, [math_scratch]
  and a
  ld a, 1
  ret z
  xor a
  ret

; kind_status_byte: HL = a member's record -> HL = the byte holding the
; status that battle_effect_kind gives, C = its bit. A, DE and F change.
kind_status_byte:
  ld a, [battle_effect_kind]
  ld de, RECORD_STATUS
  ld c, 1 << STATUS_AILMENT_BIT
  cp ENEMY_POISON_SONG
  jr z, .byte
  ld de, RECORD_BATTLE_STATUS
  ld c, 1 << BATTLE_STATUS_MAY_MISS_BIT
  cp ENEMY_DAZZLE_SPELL
  jr z, .byte
  ld c, 1 << BATTLE_STATUS_SPELLS_FAIL_BIT
  cp ENEMY_SEAL_SPELL
  jr z, .byte
  ld c, 1 << BATTLE_STATUS_ASLEEP_BIT
.byte:
  add hl, de
  ret
  ASSERT @ <= func_34_5db3
