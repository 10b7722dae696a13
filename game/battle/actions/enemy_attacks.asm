; The enemy's blows at a party member: the plain attack (at the marked member
; while it has hit points), the heavy blow, the blows that may poison or put
; to sleep, the guard's message and the flight that only a strong party or a
; timid type allows. Each returns A = 0: these actions can always be done.

DEF POISON_FROM             EQU $40
DEF SLEEP_FROM              EQU $60
DEF TIMID_TYPE_1            EQU $11   ; types that always flee
DEF TIMID_TYPE_2            EQU $58
DEF TIMID_TYPE_3            EQU $6A

; func_34_527a: the plain attack (codes $00 and $1D) at the marked member
; (ENEMY_SLOT_TARGET bits 0-1, member + 1) while its hit points are not 0,
; else at a member the party target choice picks; the mark of a member
; without hit points is dropped. A dazzled enemy misses on a random byte
; from $80. A blow that would deal damage may be dodged.
SECTION "func_34_527a", ROMX[$527A], BANK[$34]
func_34_527a:
  ld a, ENEMY_SLOT_TARGET
  call actor_slot_field
  ld a, [hl]
  and TARGET_MEMBER_MASK
  jr z, .choose
  dec a
  ld [battle_target], a
  push hl
  call func_1ae8
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ld de, RECORD_HP
  add hl, de
  ld a, [hl]
  pop hl
  and a
  jr nz, .strike
  ld a, [hl]
  and ~TARGET_MEMBER_MASK
  ld [hl], a
.choose:
  call func_34_5c32
.strike:
  ld a, ENEMY_SLOT_ATTACK
  call actor_slot_field
  ld a, [hl]
  ldh [battle_attack], a
  ld a, ENEMY_SLOT_STATUS
  call actor_slot_field
  bit ENEMY_DAZZLED_BIT, [hl]
  jr z, .formula
  call func_0d61
  cp MAY_MISS_FROM
  jr nc, .missed
.formula:
  ld a, RECORD_BATTLE_DEFENCE
  call target_record_field
  ld a, [hl]
  ldh [battle_defence], a
  call func_34_592b
  jr .damage
.missed:
  xor a
.damage:
  ld [battle_effect_value], a
  and a
  ret z
  call func_34_59bb
  and a
  jr nz, .lands
  ld [battle_effect_value], a
  ld a, DODGED
  ld [battle_effect_msg], a
  xor a
  ret
.lands:
  call func_34_5a2f
  xor a
  ret
  ASSERT @ <= func_34_52fb

; func_34_52fb: code $01: mostly the plain attack (shown as one); on a random
; byte below 8 a heavy blow at a member the target choice picks, with no
; mark, dazzle, dodge or defence.
SECTION "func_34_52fb", ROMX[$52FB], BANK[$34]
func_34_52fb:
  call func_0d61
  cp HEAVY_BLOW_BELOW
  jr c, .heavy
  xor a
  ld [battle_effect_kind], a
  jp func_34_527a
.heavy:
  call func_34_5c32
  ld a, ENEMY_SLOT_ATTACK
  call actor_slot_field
  ld a, [hl]
  ldh [battle_attack], a
  call func_34_5987
  ld [battle_effect_value], a
  call func_34_5a2f
  xor a
  ret
  ASSERT @ <= func_34_5326

; func_34_5326: code $02: the plain attack; a blow that dealt damage poisons
; the member on a random byte from $40, unless it is poisoned already. Without
; the rider the turn is shown as a plain attack.
SECTION "func_34_5326", ROMX[$5326], BANK[$34]
func_34_5326:
  call func_34_527a
  ld a, [battle_effect_value]
  and a
  jr z, blow_without_rider
  call func_0d61
  cp POISON_FROM
  jr c, blow_without_rider
  ld a, RECORD_STATUS
  call target_record_field
  bit STATUS_AILMENT_BIT, [hl]
  jr nz, blow_without_rider
  set STATUS_AILMENT_BIT, [hl]
  xor a
  ret
blow_without_rider:
  xor a
  ld [battle_effect_kind], a
  ret
  ASSERT @ <= func_34_5350

; func_34_5350: code $03: the plain attack; a blow that dealt damage puts the
; member to sleep (counter 4, bits 4-7 kept) on a random byte from $60,
; unless it sleeps already.
SECTION "func_34_5350", ROMX[$5350], BANK[$34]
func_34_5350:
  call func_34_527a
  ld a, [battle_effect_value]
  and a
  jr z, blow_without_rider
  call func_0d61
  cp SLEEP_FROM
  jr c, blow_without_rider
  ld a, RECORD_BATTLE_STATUS
  call target_record_field
  bit BATTLE_STATUS_ASLEEP_BIT, [hl]
  jr nz, blow_without_rider
  ld a, [hl]
  and AWAKE_MASK
  or MEMBER_PUT_TO_SLEEP
  ld [hl], a
  xor a
  ret
  ASSERT @ <= func_34_537e

; func_34_537e: code $04: the guard was raised when it was chosen; the turn
; shows it.
SECTION "func_34_537e", ROMX[$537E], BANK[$34]
func_34_537e:
  ld a, BATTLE_MSG_STANDS_GUARD
  ld [battle_effect_msg], a
  xor a
  ret
  ASSERT @ == func_34_5385

; func_34_5385: code $05: the enemy flees in an ordinary battle when the zone
; level test finds the party strong, and always when it is a timid type;
; otherwise it attacks, shown as a plain attack.
SECTION "func_34_5385", ROMX[$5385], BANK[$34]
func_34_5385:
  ld a, [battle_kind]
  and a
  jr nz, .timid
  far_call func_30_40f0
  ldh a, [math_scratch]
  dec a
  ret z
.timid:
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [hl]
  cp TIMID_TYPE_1
  jr z, .flees
  cp TIMID_TYPE_2
  jr z, .flees
  cp TIMID_TYPE_3
  jr z, .flees
  xor a
  ld [battle_effect_kind], a
  jp func_34_527a
.flees:
  xor a
  ret
  ASSERT @ <= func_34_53b4
