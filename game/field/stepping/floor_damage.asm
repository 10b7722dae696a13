; Damaging floors under the walking party (bank $01): after each step every
; member not protected by its equipment loses 1, 7 or 15 hit points on the
; block it stands on, with the poison's sound and flash.

DEF FLOOR_KIND_MASK EQU $38       ; block_walk_table: the kind of damaging floor
DEF FLOOR_MILD EQU $20            ;   1 hit point
DEF FLOOR_HARSH EQU $10           ;   7
DEF FLOOR_SEVERE EQU $08          ;   15
DEF MILD_FLOORS_GROUP EQU $2F     ; every floor mild, item $3C protects
DEF GUARDS_ALL_FLOORS_1 EQU $0E   ; second equipment items that protect
DEF GUARDS_ALL_FLOORS_2 EQU $3D
DEF GUARDS_MILD_FLOORS EQU $3C
DEF WALK_ORDER_FALLEN EQU $80
DEF SLOT_TRAIL_LAG EQU 16         ; trail records between walking slots

; func_01_5d9e: walk_order, the living members in party order and then the
; fallen ones, marked with bit 7.
SECTION "func_01_5d9e", ROMX[$5D9E], BANK[$01]
func_01_5d9e:
  ld hl, walk_order
  ld c, 0
.pass:
  ld de, party_order
  ld a, [party_count]
  ld b, a
.member:
  ld a, [de]
  push hl
  call func_1ae8
  push de
  ld de, RECORD_STATUS
  add hl, de
  ld d, a
  ld a, [hl]
  and WALK_ORDER_FALLEN
  cp c
  ld a, d
  pop de
  pop hl
  jr nz, .other_pass
  or c
  ld [hli], a
.other_pass:
  inc de
  dec b
  jr nz, .member
  ld a, c
  xor WALK_ORDER_FALLEN
  ld c, a
  jr nz, .pass
  ret
  ASSERT @ <= $5DE0

; func_01_5ea8: the floor damage of walking slots 2, 1 and 0, unless a floor
; guard, a world state, a message or the warp of this step holds.
SECTION "func_01_5ea8", ROMX[$5EA8], BANK[$01]
func_01_5ea8:
  ld a, [field_effect_1]
  and a
  ret nz
  ld a, [world_state_flag]
  and a
  ret nz
  ld a, [field_status]
  bit FIELD_STATUS_MESSAGE_BIT, a
  ret nz
  ld a, [warp_busy]
  and a
  ret nz
  call func_01_5d9e
  ld b, 2
.slot:
  ld a, b
  add LOW(walk_order)
  ld e, a
  ld d, HIGH(walk_order)
  push bc
  call func_01_5ed9
  pop bc
  dec b
  bit 7, b
  jr z, .slot
  ret
  ASSERT HIGH(walk_order) == HIGH(walk_order + 2)
  ASSERT @ <= $5ED9

; func_01_5ed9: the floor damage of walking slot B (DE at its walk_order
; entry): the leader on the player's position, a follower on the trail
; record 16 or 32 behind, the block read from the map set up on screen.
SECTION "func_01_5ed9", ROMX[$5ED9], BANK[$01]
func_01_5ed9:
  ld a, [party_count]
  cp b
  ret c
  ret z
  ld a, [step_number + 1]
  and a
  jr nz, .stepped
  ld a, [step_number]
  cp b
  ret c
  ret z
.stepped:
  ld a, [de]
  and $FF ^ WALK_ORDER_FALLEN
  ld c, a
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  ret nz
  push bc
  ld a, b
  call slot_probe_position
  ld a, [map_group]
  push af
  ld a, [prev_map_group]
  ld [map_group], a
  call func_339c
  call walk_byte_of_probe_tile
  pop af
  ld [map_group], a
  pop bc
  ld a, [hl]
  and FLOOR_KIND_MASK
  ret z
  ld a, b
  add LOW(walk_order)
  ld e, a
  ld d, HIGH(walk_order)
  call func_01_5faf
  ret z
  ld a, SFX_HURT
  call func_1630
  ld a, POISON_FLASH
  ld [flash_timer], a
  ld a, BGP_POISON_FLASH
  ld [dmg_palettes], a
  ld a, [hl]
  and FLOOR_KIND_MASK
  ld l, 15
  cp FLOOR_SEVERE
  jr z, .kind
  ld l, 7
  cp FLOOR_HARSH
  jr z, .kind
  ld l, 1
.kind:
  ld a, [prev_map_group]
  cp MILD_FLOORS_GROUP
  jr nz, .hurt
  ld l, 1
.hurt:
  ld h, 0
  ld a, c
  jp func_01_6b1e
  ASSERT @ <= $5FAF

; func_01_5faf: Z when the equipment of walk_order entry [DE] protects its
; member from the floor of block byte [HL]; HL, DE and C kept.
SECTION "func_01_5faf", ROMX[$5FAF], BANK[$01]
func_01_5faf:
  push hl
  ld a, [de]
  and $FF ^ WALK_ORDER_FALLEN
  call func_1ae8
  push de
  ld de, RECORD_SECOND_EQUIPMENT
  add hl, de
  ld a, [hl]
  pop de
  pop hl
  cp GUARDS_ALL_FLOORS_1
  ret z
  cp GUARDS_ALL_FLOORS_2
  ret z
  cp GUARDS_MILD_FLOORS
  ret nz
  ld a, [prev_map_group]
  cp MILD_FLOORS_GROUP
  ret z
  ld a, [hl]
  cpl
  and FLOOR_MILD
  ret
  ASSERT @ <= $5FD3
