; Enemy picks: the first game's enemy of the zone, and the second game's
; formation drawn from the zone's record by weighted picks, with groups of
; random size placed up to battle_enemy_limit.

DEF ZONE_ENEMIES EQU 5               ; a zone_enemy_table row
DEF FORMATION_ENTRIES EQU 7          ; a formation_table record
DEF COMBINING_ENTRIES EQU 4          ; entries 0-3 join in follow-up picks
DEF SINGLE_ENTRY EQU 3               ; the combining single
DEF LONE_GROUP_ENTRY EQU 4
DEF LONE_SINGLE_ENTRY EQU 5
DEF SPECIAL_ENTRY EQU 6
DEF FOLLOW_UP_STOP EQU $80           ; a random byte this high ends the picks
DEF SECOND_GAME_TYPES EQU $28        ; type = enemy value + this
DEF SPECIAL_SET_SIZE EQU 4

ASSERT HIGH(turn_order_pairs) == HIGH(turn_order_pairs + 15)

; func_30_4431: the first game's enemy: the zone's row entry frame_counter
; mod 5, into the slot at battle_actor_ptr as group 0, one enemy, the group
; recorded. A = 0.
SECTION "func_30_4431", ROMX[$4431], BANK[$30]
func_30_4431:
  ld a, [frame_counter]
  ld b, a
  ld a, ZONE_ENEMIES
  call func_190d
  ld c, a
  ld a, [encounter_zone]
  ld b, a
  add a, a
  add a, a
  add a, b
  add a, c
  ld c, a
  ld b, 0
  ld hl, zone_enemy_table
  add hl, bc
  ld a, [hl]
  ldh [math_scratch + 2], a
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ldh a, [math_scratch + 2]
  ld [hli], a
  ld [hl], 0
  ld hl, battle_enemy_count
  inc [hl]
  jp func_30_45e3
  ASSERT @ <= func_30_446b

; func_30_446b: the second game's formation of encounter_zone: the first pick
; from the whole record, marked, and its pattern. A = 0, or $FF when the
; record has no entry.
SECTION "func_30_446b", ROMX[$446B], BANK[$30]
func_30_446b:
  xor a
  ld [formation_used_mask], a
  ld a, [encounter_zone]
  ld c, FORMATION_ENTRIES
  call func_18d0
  ld de, formation_table
  add hl, de
  ld a, l
  ld [formation_ptr], a
  ld a, h
  ld [formation_ptr + 1], a
  call func_30_44b3
  cp NO_ENTRY
  ret z
  call func_30_449b
  ASSERT @ == formation_patterns - 1
  rst $00
; The pattern of each picked entry; each returns A = 0.
formation_patterns:
  dw func_30_453a   ; groups and a single that combine
  dw func_30_452b
  dw func_30_452f
  dw func_30_4533
  dw func_30_457f   ; a lone group
  dw func_30_45f6   ; a lone single
  dw func_30_462b   ; a special set
  ASSERT @ == func_30_449b

; func_30_449b: marks entry A as picked in formation_used_mask. AF is kept;
; C and HL change.
SECTION "func_30_449b", ROMX[$449B], BANK[$30]
func_30_449b:
  push af
  ld c, a
  inc c
  ld a, 1
.bit:
  dec c
  jr z, .mark
  add a, a
  jr .bit
.mark:
  ld hl, formation_used_mask
  or [hl]
  ld [hl], a
  pop af
  ret
  ASSERT @ <= func_30_44b3

; func_30_44b3: the first pick: every present entry 0-6, each as often as its
; weight, and one of them chosen (func_30_44cc).
SECTION "func_30_44b3", ROMX[$44B3], BANK[$30]
func_30_44b3:
  ld hl, formation_ptr
  ld a, [hli]
  ld d, [hl]
  ld e, a
  ld hl, turn_order_pairs
  ld bc, 0
.entry:
  ld a, [de]
  inc de
  push de
  call func_30_44e4
  pop de
  inc b
  ld a, b
  cp FORMATION_ENTRIES
  jr nz, .entry
  ASSERT @ == func_30_44cc

; func_30_44cc: A = one of the C candidates from turn_order_pairs, drawn with
; func_0d12 when there is more than one; $FF when there is none.
SECTION "func_30_44cc", ROMX[$44CC], BANK[$30]
func_30_44cc:
  ld a, c
  and a
  ld a, NO_ENTRY
  ret z
  dec c
  ld a, 0
  jr z, .take
  ld a, c
  call func_0d12
.take:
  ld hl, turn_order_pairs
  add a, l
  ld l, a
  ld a, [hl]
  ret
  ASSERT @ <= func_30_44e4

; func_30_44e4: entry B appended at HL as often as its weight, C counting,
; unless A (its record byte) is $FF. DE changes.
SECTION "func_30_44e4", ROMX[$44E4], BANK[$30]
func_30_44e4:
  cp NO_ENTRY
  ret z
  push hl
  ld e, b
  ld d, 0
  ld hl, formation_entry_weights
  add hl, de
  ld d, [hl]
  pop hl
.append:
  ld [hl], b
  inc hl
  inc c
  dec d
  jr nz, .append
  ret
  ASSERT @ <= formation_entry_weights

; How often each entry of a record stands among the candidates.
SECTION "formation_entry_weights", ROMX[$44FB], BANK[$30]
formation_entry_weights:
  db 4, 3, 1, 3, 3, 1, 1
  ASSERT @ == func_30_4502

; func_30_4502: a follow-up pick among the present entries 0-3 not yet
; picked, weighted (func_30_44cc).
SECTION "func_30_4502", ROMX[$4502], BANK[$30]
func_30_4502:
  ld hl, formation_ptr
  ld a, [hli]
  ld d, [hl]
  ld e, a
  ld hl, turn_order_pairs
  ld bc, 0
.entry:
  ld a, [de]
  inc de
  push de
  ld e, a
  ld a, [formation_used_mask]
  ld d, b
  inc d
.used_bit:
  rrca
  dec d
  jr nz, .used_bit
  sbc a, a
  or e
  call func_30_44e4
  pop de
  inc b
  ld a, b
  cp COMBINING_ENTRIES
  jr nz, .entry
  jp func_30_44cc
  ASSERT @ <= func_30_452b

; func_30_452b, func_30_452f: the groups of entries 1 and 2 and the follow-up
; picks; func_30_4533 the single of entry 3 and the follow-up picks.
SECTION "func_30_452b", ROMX[$452B], BANK[$30]
func_30_452b:
  ld a, 1
  jr func_30_453a.group
  ASSERT @ == func_30_452f

SECTION "func_30_452f", ROMX[$452F], BANK[$30]
func_30_452f:
  ld a, 2
  jr func_30_453a.group
  ASSERT @ == func_30_4533

SECTION "func_30_4533", ROMX[$4533], BANK[$30]
func_30_4533:
  ld a, SINGLE_ENTRY
  call func_30_45f8
  jr func_30_453a.follow_up
  ASSERT @ == func_30_453a

; func_30_453a: the group of entry 0, then up to three follow-up picks: after
; a group a random byte of $80 or more ends them; the second pick's group and
; the third pick end them. A = 0.
SECTION "func_30_453a", ROMX[$453A], BANK[$30]
func_30_453a:
  xor a
.group:
  call func_30_4581
.follow_up:
  call func_30_4502
  cp NO_ENTRY
  jr z, .end
  call func_30_449b
  cp SINGLE_ENTRY
  jr nz, .first_group
  call func_30_45f8
  jr .second
.first_group:
  call func_30_4581
  call func_0d61
  cp FOLLOW_UP_STOP
  jr nc, .end
.second:
  call func_30_4502
  cp NO_ENTRY
  jr z, .end
  call func_30_449b
  cp SINGLE_ENTRY
  jr nz, .last_group
  call func_30_45f8
  call func_30_4502
  cp NO_ENTRY
  jr z, .end
.last_group:
  call func_30_4581
.end:
  xor a
  ret
  ASSERT @ <= func_30_457f

; func_30_457f: the lone group of entry 4.
SECTION "func_30_457f", ROMX[$457F], BANK[$30]
func_30_457f:
  ld a, LONE_GROUP_ENTRY
  ASSERT @ == func_30_4581

; func_30_4581: a group from entry A of the record, unless battle_enemy_count
; has reached the limit (then AF is kept and nothing else happens).
SECTION "func_30_4581", ROMX[$4581], BANK[$30]
func_30_4581:
  push af
  ld a, [battle_enemy_limit]
  ld b, a
  ld a, [battle_enemy_count]
  cp b
  jr c, .room
  pop af
  ret
.room:
  pop af
  ld e, a
  ld hl, formation_ptr
  ld a, [hli]
  ld h, [hl]
  add a, e
  ld l, a
  jr nc, .value
  inc h
.value:
  ld a, [hl]
  ASSERT @ == func_30_459b

; func_30_459b: a group of enemy value A, of 1 to its group_size_table size
; (drawn with func_0d12 when that is above 1).
SECTION "func_30_459b", ROMX[$459B], BANK[$30]
func_30_459b:
  ldh [math_scratch + 2], a
  ld e, a
  ld d, 0
  ld hl, group_size_table
  add hl, de
  ld a, [hl]
  cp 1
  jr z, func_30_45ae
  dec a
  call func_0d12
  inc a
  ASSERT @ == func_30_45ae

; func_30_45ae: a group of A enemies of the value in math_scratch + 2 (which
; becomes their type) in the slots from battle_actor_ptr on, stopping at
; battle_enemy_limit, and the group recorded. A = 0.
SECTION "func_30_45ae", ROMX[$45AE], BANK[$30]
func_30_45ae:
  ld b, a
  ldh a, [math_scratch + 2]
  add a, SECOND_GAME_TYPES
  ldh [math_scratch + 2], a
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld de, ENEMY_SLOT_SIZE - 1
.enemy:
  ldh a, [math_scratch + 2]
  ld [hli], a
  ld a, [battle_group_count]
  ld [hl], a
  add hl, de
  ld a, [battle_enemy_count]
  inc a
  ld [battle_enemy_count], a
  ld c, a
  ld a, [battle_enemy_limit]
  dec a
  cp c
  jr c, .placed
  dec b
  jr nz, .enemy
.placed:
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  jp func_30_45e3
  ASSERT @ <= func_30_45e3

; func_30_45e3: records the group just placed: battle_groups entry
; battle_group_count = the type in math_scratch + 2, one group more. A = 0.
SECTION "func_30_45e3", ROMX[$45E3], BANK[$30]
func_30_45e3:
  ld a, [battle_group_count]
  ld e, a
  ld d, 0
  inc a
  ld [battle_group_count], a
  ld hl, battle_groups
  add hl, de
  ldh a, [math_scratch + 2]
  ld [hl], a
  xor a
  ret
  ASSERT @ <= func_30_45f6

; func_30_45f6: the lone single of entry 5.
SECTION "func_30_45f6", ROMX[$45F6], BANK[$30]
func_30_45f6:
  ld a, LONE_SINGLE_ENTRY
  ASSERT @ == func_30_45f8

; func_30_45f8: a single enemy from entry A of the record.
SECTION "func_30_45f8", ROMX[$45F8], BANK[$30]
func_30_45f8:
  ld e, a
  ld d, 0
  ld a, [formation_ptr]
  ld l, a
  ld a, [formation_ptr + 1]
  ld h, a
  add hl, de
  ld a, [hl]
  ASSERT @ == func_30_4605

; func_30_4605: one enemy of value A in the slot at battle_actor_ptr, whatever
; the count, and its group recorded. A = 0.
SECTION "func_30_4605", ROMX[$4605], BANK[$30]
func_30_4605:
  add a, SECOND_GAME_TYPES
  ldh [math_scratch + 2], a
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ldh a, [math_scratch + 2]
  ld [hli], a
  ld a, [battle_group_count]
  ld [hl], a
  ld de, ENEMY_SLOT_SIZE - 1
  add hl, de
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld hl, battle_enemy_count
  inc [hl]
  jp func_30_45e3
  ASSERT @ <= func_30_462b

; func_30_462b: the special set named by entry 6: a single, a group of 1-2 and
; a group of 2-3 (each size by bit 0 of a random byte), a group of random
; size, each where its byte is not $FF. A = 0.
SECTION "func_30_462b", ROMX[$462B], BANK[$30]
func_30_462b:
  ld hl, formation_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld de, SPECIAL_ENTRY
  add hl, de
  ld a, [hl]
  add a, a
  add a, a
  ld e, a
  ld hl, special_formation_table
  add hl, de
  ld a, [hli]
  push hl
  cp NO_ENTRY
  call nz, func_30_4605
  pop hl
  ld a, [hli]
  push hl
  ld c, 1
  call .group_of_chance
  pop hl
  ld a, [hli]
  push hl
  ld c, 2
  call .group_of_chance
  pop hl
  ld a, [hl]
  cp NO_ENTRY
  jp nz, func_30_459b
  xor a
  ret
; A group of value A of C or C + 1 enemies, unless A is $FF.
.group_of_chance:
  cp NO_ENTRY
  ret z
  ldh [math_scratch + 2], a
  call func_0d61
  and 1
  add a, c
  jp func_30_45ae
  ASSERT @ <= func_30_4671
