; The turn order of a round: each actor's turn value, its agility less a
; random part of it, and the actors listed from the highest value down.

DEF TURN_PAIRS                 EQU 16   ; turn_order_pairs: actor, value
DEF TURN_ORDER_SIZE            EQU 16   ; battle_vars
DEF NO_ACTOR                   EQU $FF  ; a pair taken or empty; the list's end
DEF FIRST_ENEMY_ACTOR          EQU $80  ; + the enemy slot
DEF ENEMY_DRAW_BOUND           EQU $7F  ; r 0-127: up to half the agility lost
DEF MEMBER_DRAW_BOUND          EQU $57  ; r 0-87: up to a third

; func_30_5843: battle_vars := the round's actors by turn value, ended by $FF.
; The eight enemy slots unless the party strikes first, then the members in
; party order unless the enemies strike first; a member's run puts the
; round's first member at the head in place of every member. Ties go to the
; pair appended later. A, BC, DE, HL and math_scratch change.
SECTION "func_30_5843", ROMX[$5843], BANK[$30]
func_30_5843:
  ld hl, turn_order_pairs
  ld bc, 2 * TURN_PAIRS
  ld a, NO_ACTOR
  call func_0d09
  ld hl, battle_vars
  ld bc, TURN_ORDER_SIZE
  ld a, NO_ACTOR
  call func_0d09
  ld hl, turn_order_pairs
  ld a, [battle_turn_vars + 2]
  cp FIRST_STRIKE_PARTY
  jr z, .members
  ld de, battle_enemy_slots + ENEMY_SLOT_AGILITY
  ld a, FIRST_ENEMY_ACTOR
.slot:
  push af
  ld b, ENEMY_DRAW_BOUND
  call append_turn_pair
  push hl
  ld hl, ENEMY_SLOT_SIZE
  add hl, de
  ld d, h
  ld e, l
  pop hl
  pop af
  inc a
  cp FIRST_ENEMY_ACTOR + ENEMY_SLOT_COUNT
  jr nz, .slot
.members:
  ld a, [battle_turn_vars + 2]
  cp FIRST_STRIKE_ENEMIES
  jr z, .order
  ld a, [battle_cmd_vars + 1]
  and a
  jr z, .party
  ld a, [battle_cmd_vars]
  ld [battle_vars], a
  ld de, battle_vars + 1
  jr .order_from
.party:
  ld de, party_order
  ld a, [party_count]
  and a
  jr z, .order
.position:
  push af
  ld a, [de]
  inc de
  cp NO_ACTOR
  jr z, .next_position
  ldh [math_scratch], a
  push de
  push hl
  call func_1ae8
  ld de, RECORD_TURN_ORDER
  add hl, de
  ld d, h
  ld e, l
  pop hl
  ldh a, [math_scratch]
  ld b, MEMBER_DRAW_BOUND
  call append_turn_pair
  pop de
.next_position:
  pop af
  dec a
  jr nz, .position
.order:
  ld de, battle_vars
.order_from:
  push de
.next:
  ld hl, turn_order_pairs
  ld e, 0
.scan:
  ld a, [hli]
  cp NO_ACTOR
  jr nz, .found
  inc hl
  inc e
  ld a, e
  cp TURN_PAIRS
  jr nz, .scan
  pop de
  ret
.found:
  ld d, [hl]
  call func_30_5904
  pop hl
  ld [hl], c
  inc hl
  push hl
  jr .next

; append_turn_pair: HL = the next pair, A = the actor, DE = its agility, B =
; the draw's bound. The pair written, HL past it; A, BC change.
append_turn_pair:
  ld [hli], a
  push hl
  push de
  ld a, [de]
  ld c, a
  ld a, b
  call func_0d12
  call func_18d0
  ld a, b
  sub h
  pop de
  pop hl
  ld [hli], a
  ret
  ASSERT @ <= func_30_5904

; func_30_5904: D = the best value so far, E = its pair. C = the actor of the
; pair with the highest value, the later one on a tie; the pair taken.
SECTION "func_30_5904", ROMX[$5904], BANK[$30]
func_30_5904:
  ld hl, turn_order_pairs
  ld b, 0
.pair:
  ld a, [hli]
  cp NO_ACTOR
  ld a, [hli]
  jr z, .next
  cp d
  jr c, .next
  ld d, a
  ld e, b
.next:
  inc b
  ld a, b
  cp TURN_PAIRS
  jr nz, .pair
  ld l, e
  ld h, 0
  add hl, hl
  ld bc, turn_order_pairs
  add hl, bc
  ld c, [hl]
  ld [hl], NO_ACTOR
  ret
  ASSERT @ <= func_30_5929
