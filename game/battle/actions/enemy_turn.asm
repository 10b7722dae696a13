; The enemy turn: what the enemy in battle_actor really does this turn
; (nothing, sleep or wake, a confused blow at its own side, or its chosen
; action), the action carried out by its handler and the outcome left in the
; action record. An action that cannot be done gives way to a new pick, up
; to eight attempts, then the enemy attacks. A spell is paid for only once
; its handler did it.

DEF ENEMY_ATTEMPTS          EQU 8
DEF CONFUSED_BLOW_CHANCE    EQU $AA   ; a random byte from here on: the confused enemy strikes its own side

ASSERT HIGH(battle_enemy_slots) == HIGH(battle_enemy_slots + ENEMY_SLOT_SIZE * (ENEMY_SLOT_COUNT - 1))

; func_34_5111: the enemy turn of the slot in battle_actor (0-7), entered by
; far calls at this address. All registers change.
SECTION "func_34_5111", ROMX[$5111], BANK[$34]
func_34_5111:
  xor a
  ld [battle_effect_value], a
  ld [battle_effect_msg], a
  ; the slot at 18 * n = 2n + 16n
  ld a, [battle_actor]
  add a, a
  ld c, a
  add a, a
  add a, a
  add a, a
  add a, c
  add a, LOW(battle_enemy_slots)
  ld l, a
  ld h, HIGH(battle_enemy_slots)
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr z, .present
  ld a, ENEMY_NO_ACTION
  ld [battle_effect_kind], a
  ret
.present:
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  bit ENEMY_ASLEEP_BIT, [hl]
  jp nz, func_34_51e6
  bit ENEMY_CONFUSED_BIT, [hl]
  jr z, .first_attempt
  call func_0d61
  cp CONFUSED_BLOW_CHANCE
  jr c, .first_attempt
  call func_34_5df9
  dec a
  jr z, .first_attempt
  ld a, ENEMY_SLOT_ACTION
  call actor_slot_field
  ld [hl], ENEMY_STRIKE_OWN
.first_attempt:
  xor a
  ld [battle_turn_index], a
.attempt:
  xor a
  ld [battle_action_args], a
  ld a, ENEMY_SLOT_ACTION
  call actor_slot_field
  ld a, [hl]
.code:
  ld [battle_effect_kind], a
  cp ENEMY_NO_ACTION
  ret z
  sub ENEMY_FIRST_SPELL
  cp ENEMY_SPELL_CODES
  jr nc, .dispatch
  ld e, a
  ld d, 0
  ld hl, enemy_spell_numbers
  add hl, de
  ld a, [hl]
  ld [battle_action], a
  call func_34_5db3
  and a
  jr z, .dispatch
  inc a
  jr z, .again
  ; the turn goes on a failed spell's message
  dec a
  ld [battle_effect_msg], a
  ld a, ENEMY_MESSAGE_ONLY
  ld [battle_effect_kind], a
  ret
.dispatch:
  call func_34_522d
  and a
  jr nz, .again
  ld a, [battle_effect_kind]
  sub ENEMY_FIRST_SPELL
  cp ENEMY_SPELL_CODES
  ret nc
  ; a spell done: its cost paid, down to 0
  ld a, ENEMY_SLOT_MAGIC
  call actor_slot_field
  ld a, [battle_action_args]
  ld b, a
  ld a, [hl]
  sub b
  jr nc, .paid
  xor a
.paid:
  ld [hl], a
  ret
.again:
  ld hl, battle_turn_index
  inc [hl]
  ld a, [hl]
  cp ENEMY_ATTEMPTS
  jr nc, .attack
  call func_34_4fe1
  jr .attempt
.attack:
  xor a
  jr .code

; target_record_field: HL = battle_target_ptr + A; actor_slot_field: HL =
; battle_actor_ptr + A. A and F change.
target_record_field:
  ld hl, battle_target_ptr
  jr pointer_plus_a
actor_slot_field:
  ld hl, battle_actor_ptr
pointer_plus_a:
  add a, [hl]
  inc hl
  ld h, [hl]
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ <= func_34_51e6

; func_34_51e6: the turn of an asleep enemy, HL = its slot byte $0F: the
; counter in bits 0-2 down by one unless 0, then the wake chance of the
; counter against a random byte. Waking clears bits 0-3; either way the turn
; is a message.
SECTION "func_34_51e6", ROMX[$51E6], BANK[$34]
func_34_51e6:
  ld a, [hl]
  and SLEEP_COUNTER_MASK
  jr z, .chance
  dec [hl]
  dec a
.chance:
  add a, LOW(enemy_wake_chances)
  ld e, a
  ld d, HIGH(enemy_wake_chances)
  ld a, [de]
  ld c, a
  call func_0d61
  cp c
  ld a, BATTLE_MSG_STILL_ASLEEP
  jr nc, .message
  ld a, [hl]
  and AWAKE_MASK
  ld [hl], a
  ld a, BATTLE_MSG_WAKES
.message:
  ld [battle_effect_msg], a
  ld a, ENEMY_MESSAGE_ONLY
  ld [battle_effect_kind], a
  xor a
  ld [battle_action], a
  ret
  ASSERT @ <= enemy_wake_chances
  ASSERT HIGH(enemy_wake_chances) == HIGH(enemy_wake_chances + 3)

; Out of 256, by the sleep counter after its step.
SECTION "enemy_wake_chances", ROMX[$5218], BANK[$34]
enemy_wake_chances:
  db $C0, $80, $40, $00

; The spell of each spell code $06-$16.
enemy_spell_numbers:
  db $0A, $0B, $0C, $15, $16, $17, $15, $16, $17, $1F, $12, $13, $0F, $10, $11, $0E, $14
  ASSERT @ == func_34_522d

; func_34_522d: carries out the action battle_effect_kind ($00-$20) of the
; enemy at battle_actor_ptr; returns its handler's A (0 done, else not
; possible now).
SECTION "func_34_522d", ROMX[$522D], BANK[$34]
func_34_522d:
  xor a
  ld [battle_effect_msg], a
  ld [battle_effect_value], a
  ld a, [battle_effect_kind]
  ASSERT @ == $5237
  rst $00
enemy_action_handlers:
  dw func_34_527a, func_34_52fb, func_34_5326, func_34_5350, func_34_537e, func_34_5385, func_34_53b4, func_34_53f8, func_34_5402, func_34_5459, func_34_54c0, func_34_54df, func_34_5454, func_34_54bb, func_34_54da, func_34_5519, func_34_5561, func_34_55e1, func_34_5671, func_34_5671, func_34_5671, func_34_573a, func_34_5788, func_34_53cd, func_34_53cd, func_34_53cd, func_34_5671, func_34_5671, func_34_5800, func_34_527a, func_34_58ad, func_34_58c9, func_34_58fc
  ASSERT @ == func_34_527a
