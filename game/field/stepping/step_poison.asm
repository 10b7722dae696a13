; The party's own per-step effects (bank $01): the first game's healing
; equipment on the leader, and the poison that costs a hit point on every
; fourth step on most maps, with a sound and a short flash.

DEF STEP_EFFECT_BLOCKERS EQU $E5  ; field_status: message, zone change, bits 5-7
DEF RECORD_SECOND_EQUIPMENT EQU RECORD_EQUIPMENT + 1
DEF HEALS_EVERY_STEP EQU $0E      ; second equipment items that heal
DEF HEALS_EVEN_STEPS EQU $0D
DEF POISONED EQU 1 << STATUS_AILMENT_BIT
DEF POISON_FLASH EQU 5            ; frames
DEF BGP_POISON_FLASH EQU $2D

; func_01_5de0: the step's healing and poison, unless a script, a window, a
; zone change, a battle or a map change is under way.
SECTION "func_01_5de0", ROMX[$5DE0], BANK[$01]
func_01_5de0:
  ld a, [script_flags]
  and a
  ret nz
  ld a, [field_status]
  and STEP_EFFECT_BLOCKERS
  ret nz
  ld a, [game_select]
  and a
  jr nz, .poison
  ld de, party_order
  call func_01_5e54
.poison:
  ld a, [steps_on_map]
  and 3
  ret nz
  ld a, [extra_object_state]
  bit EXTRA_OBJECT_ABOARD_BIT, a
  ret nz
  ld a, [map_number]
  ld b, a
  ld a, [map_group]
  and a
  jr z, .acts
  cp $0C
  jr z, .acts
  cp $14
  ret c
  cp $18
  jr c, .acts
  cp $25
  ret c
  cp $35
  ret z
  cp $33
  jr z, .unless_map_0
  cp $26
  jr z, .unless_map_0
  cp $2D
  ld c, 7
  jr z, .unless_map_c
  cp $30
  jr nz, .acts
  ld c, 6
.unless_map_c:
  ld a, b
  cp c
  ret z
.unless_map_0:
  ld a, b
  and a
  ret z
.acts:
  ld de, party_order
  ld b, 0
.member:
  push bc
  push de
  call func_01_5e7b
  pop de
  pop bc
  inc de
  inc b
  ld a, b
  cp 3
  jr nz, .member
  ret
  ASSERT @ <= $5E54

; func_01_5e54: the healing equipment of member [DE]: item $0E a hit point
; every step, item $0D on even steps.
SECTION "func_01_5e54", ROMX[$5E54], BANK[$01]
func_01_5e54:
  ld a, [de]
  call func_1ae8
  ld c, a
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  ret nz
  inc hl
  inc hl
  ld a, [hl]
  cp HEALS_EVERY_STEP
  jr z, .heal
  ld e, a
  ld a, [steps_on_map]
  rrca
  ret c
  ld a, e
  cp HEALS_EVEN_STEPS
  ret nz
.heal:
  ld a, c
  ld hl, 1
  jp func_01_6b0b
  ASSERT RECORD_SECOND_EQUIPMENT == RECORD_STATUS + 2
  ASSERT @ <= $5E7B

; func_01_5e7b: the poison step of the member at party position B (DE at
; its party_order byte): a hit point, the sound and the flash.
SECTION "func_01_5e7b", ROMX[$5E7B], BANK[$01]
func_01_5e7b:
  ld a, [party_count]
  cp b
  ret c
  ret z
  ld a, [de]
  ld c, a
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  ld a, [hl]
  and (1 << STATUS_FALLEN_BIT) | POISONED
  cp POISONED
  ret nz
  ld a, c
  ld hl, 1
  call func_01_6b1e
  ld a, SFX_HURT
  call func_1630
  ld a, POISON_FLASH
  ld [flash_timer], a
  ld a, BGP_POISON_FLASH
  ld [dmg_palettes], a
  ret
  ASSERT @ <= $5EA8
