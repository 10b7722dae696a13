; The sprites the walkers show (bank $01), chosen before the walker pass
; draws them: the first game's hero by two of his equipment bytes, or with
; his companion; the second game's line-up of standing members in party
; order and the fallen behind them, whose change reloads every sprite
; graphic of the map.

DEF FALLEN_SPRITE EQU $29
DEF MEMBER_SPRITE_BASE EQU 4           ; a standing member's sprite: member index + 4
DEF HERO_WITH_COMPANION EQU $0B
DEF COMPANION_SPRITE EQU $0C
DEF hero_first_equipment EQU party_records + RECORD_EQUIPMENT
DEF hero_third_equipment EQU party_records + RECORD_EQUIPMENT + 2
DEF walker_sprites_before EQU walker_setup + 1  ; the three sprite numbers before the rebuild

; func_01_5699: the hero's sprite: $0B (and $0C for the companion's record)
; while guest_follower_a is 1, else 3 less the sum of 2 for his third and 1
; for his first equipment byte; a new one's block for the player's facing
; goes to tiles 0-7 (record +1 is left as it is).
SECTION "func_01_5699", ROMX[$5699], BANK[$01]
func_01_5699:
  ld a, [guest_follower_a]
  cp GUEST_WALKS
  jr nz, .by_equipment
  ld hl, walker_sprites
  ld a, [hl]
  cp HERO_WITH_COMPANION
  ret z
  ld [hl], HERO_WITH_COMPANION
  ld a, COMPANION_SPRITE
  ld [walker_sprites + WALKER_RECORD_SIZE], a
  ld a, HERO_WITH_COMPANION
  jr .load
.by_equipment:
  ld b, 0
  ld a, [hero_third_equipment]
  and a
  jr z, .first_equipment
  ld b, 2
.first_equipment:
  ld a, [hero_first_equipment]
  and a
  jr z, .chosen
  inc b
.chosen:
  ld a, b
  xor 3
  ld hl, walker_sprites
  cp [hl]
  ret z
  ld [hl], a
.load:
  ldh [sprite_set], a
  ldh a, [player_facing]
  ld c, a
  xor a
  ldh [sprite_tile_base], a
  far_call func_02_4179
  ret
  ASSERT @ <= $56EF

; func_01_56ef: the second game's line-up: the standing members in party
; order with their own sprites, then $29 for each fallen one; when one of
; the party_count records changed, every sprite graphic of the map is loaded
; again from slot 0.
SECTION "func_01_56ef", ROMX[$56EF], BANK[$01]
func_01_56ef:
  ld hl, walker_sprites
  ld de, walker_sprites_before
  ld bc, WALKER_RECORD_SIZE
REPT 3
  ld a, [hl]
  ld [de], a
  inc de
  add hl, bc
ENDR
  ld bc, 0
  ld de, walker_sprites
  ld a, [party_order]
  call func_01_5767
  ld a, [party_order + 1]
  call func_01_5767
  ld a, [party_order + 2]
  call func_01_5767
  ld a, [party_count]
  sub c
  jr z, .compare
  ld b, a
  ld h, d
  ld l, e
  ld de, WALKER_RECORD_SIZE
  call func_01_5787
.compare:
  ld a, [party_count]
  ld b, a
  ld hl, walker_sprites
  ld de, walker_sprites_before
.record:
  ld a, [de]
  cp [hl]
  jr nz, .reload
  inc de
  inc hl
  inc hl
  inc hl
  inc hl
  dec b
  jr nz, .record
  ret
.reload:
  xor a
  ld [sprite_tile_slot], a
  ld [obj_palette_slot], a
  ld hl, map_sprite_slots
  ld bc, 8
  call func_0d09
  far_call func_02_4001
  far_call func_02_4a44
  call func_01_522a
  jp func_01_4a69
  ASSERT @ <= $5767

; func_01_5767: one party position of the line-up: nothing once B reaches
; party_count; else B + 1 and, when member A stands, A + 4 into the record
; at DE, DE to the next record and C + 1. Keeps A.
SECTION "func_01_5767", ROMX[$5767], BANK[$01]
func_01_5767:
  ld h, a
  ld a, [party_count]
  dec a
  cp b
  ld a, h
  ret c
  inc b
  call func_1ae8
  push de
  ld de, RECORD_STATUS
  add hl, de
  pop de
  bit STATUS_FALLEN_BIT, [hl]
  ret nz
  add MEMBER_SPRITE_BASE
  ld [de], a
  sub MEMBER_SPRITE_BASE
  inc de
  inc de
  inc de
  inc de
  inc c
  ret
  ASSERT @ == $5787

; func_01_5787: $29 into B records from HL, DE apart.
SECTION "func_01_5787", ROMX[$5787], BANK[$01]
func_01_5787:
  ld a, FALLEN_SPRITE
.record:
  ld [hl], a
  add hl, de
  dec b
  jr nz, .record
  ret
  ASSERT @ == $578F
