; The enemies' action choice: at the start of a round every present enemy
; picks one of the eight actions of its type record, by the pattern kind of
; its slot; the enemy turn asks for a new pick when an action cannot be done.
; A pick is an index 0-7 (more only for a kind-7 newcomer); the store keeps
; it with its action code and raises the guard for a guarding code.

DEF ENEMY_ACTION_INDEX_MASK EQU 7
DEF PATTERN_KIND_MASK       EQU 7
DEF FIRST_STEPPED_KIND      EQU 5     ; kinds 0-4 pick the same way in every round
DEF PAIRED_KIND             EQU 6

; func_34_4faa: every present slot, in slot order, drops last round's guard
; and picks its action: by the first-round rule while battle_round is 0,
; else by the later-round rule. battle_actor_ptr is left at the last
; present slot. All registers change.
SECTION "func_34_4faa", ROMX[$4FAA], BANK[$34]
func_34_4faa:
  ld hl, battle_enemy_slots
  ld b, ENEMY_SLOT_COUNT
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  push hl
  push bc
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  res ENEMY_GUARDING_BIT, [hl]
  ld a, [battle_round]
  and a
  jr nz, .later_round
  call func_34_5089
  call func_34_4fe4
  jr .chosen
.later_round:
  call func_34_4fe1
.chosen:
  pop bc
  pop hl
.next:
  ld de, ENEMY_SLOT_SIZE
  add hl, de
  dec b
  jr nz, .slot
  ret
  ASSERT @ <= func_34_4fe1

; func_34_4fe1: a later-round pick for the slot at battle_actor_ptr, stored.
SECTION "func_34_4fe1", ROMX[$4FE1], BANK[$34]
func_34_4fe1:
  call func_34_502e
  ASSERT @ == func_34_4fe4

; func_34_4fe4: stores pick A for the slot at battle_actor_ptr: slot byte
; $0C = A, slot byte $10 = action byte A of its type record (the action
; bits), and the guard raised when that code is the guard. math_scratch
; holds the index; AF, BC, DE and HL change.
SECTION "func_34_4fe4", ROMX[$4FE4], BANK[$34]
func_34_4fe4:
  ldh [math_scratch], a
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld de, ENEMY_SLOT_ACTION_INDEX
  add hl, de
  ldh a, [math_scratch]
  ld [hl], a
  pop hl
  push hl
  ld a, [hl]
  dec a
  ld c, ENEMY_RECORD_SIZE
  call func_18d0
  ld de, enemy_type_record + ENEMY_RECORD_ACTIONS
  add hl, de
  ldh a, [math_scratch]
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hl]
  and ENEMY_ACTION_MASK
  ld b, a
  pop hl
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  cp ENEMY_GUARD
  jr nz, .code
  set ENEMY_GUARDING_BIT, [hl]
.code:
  inc hl
  ld [hl], b
  ret
  ASSERT @ <= func_34_502e

; func_34_502e: the later-round pick for the slot at battle_actor_ptr: kinds
; 0-4 as in the first round; kind 5 the next index; kind 6 either index of
; the next pair; kind 7 the index moved on by the enemies present in its
; group. Returns A = the index; math_scratch = the kind.
SECTION "func_34_502e", ROMX[$502E], BANK[$34]
func_34_502e:
  ld a, ENEMY_SLOT_ACTION_INDEX
  call actor_slot_field
  ld a, [hli]
  ld c, a
  ld a, [hl]
  and PATTERN_KIND_MASK
  ldh [math_scratch], a
  cp FIRST_STEPPED_KIND
  jp c, pattern_kind_dispatch
  jr nz, .not_stepped
  ld a, c
  inc a
  and ENEMY_ACTION_INDEX_MASK
  ret
.not_stepped:
  cp PAIRED_KIND
  jr nz, .by_group
  call func_0d61
  and %00000100
  rrca
  rrca
  ld b, a
  ld a, c
  and %00000110
  add a, b
  add a, 2
  and ENEMY_ACTION_INDEX_MASK
  ret
.by_group:
  ld a, ENEMY_SLOT_GROUP
  call actor_slot_field
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ld e, a
  ld d, 0
  ld hl, battle_group_counts
  add hl, de
  ld a, [hl]
  add a, c
  and ENEMY_ACTION_INDEX_MASK
  ret
  ASSERT @ <= func_34_5089

; func_34_5089: the first-round pick for the slot at battle_actor_ptr by its
; pattern kind (kept in math_scratch). Returns A = the index.
SECTION "func_34_5089", ROMX[$5089], BANK[$34]
func_34_5089:
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld de, ENEMY_SLOT_PATTERN
  add hl, de
  ld a, [hl]
  and PATTERN_KIND_MASK
  ldh [math_scratch], a
pattern_kind_dispatch:
  ASSERT @ == $5098
  rst $00
enemy_pattern_kinds:
  dw pick_any, pick_weighted, pick_weighted, pick_weighted, pick_weighted, pick_first, pick_by_frame, pick_in_turn
  ASSERT @ == pick_any

; Kind 0: any of the eight.
SECTION "enemy_pick_any", ROMX[$50A9], BANK[$34]
pick_any:
  call func_0d61
  and ENEMY_ACTION_INDEX_MASK
  ret
  ASSERT @ <= pick_weighted

; Kinds 1-4 (in math_scratch): the first index whose running sum of the
; kind's weights reaches a random byte, 7 when none of 0-6 does.
SECTION "enemy_pick_weighted", ROMX[$50AF], BANK[$34]
pick_weighted:
  ld hl, enemy_weight_rows - 2
  ldh a, [math_scratch]
  add a, a
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  call func_0d61
  ld c, a
  ld b, 0
  ld d, b
.weight:
  ld a, d
  add a, [hl]
  ld d, a
  inc hl
  cp c
  jr nc, .index
  inc b
  ld a, b
  cp ENEMY_ACTION_INDEX_MASK
  jr nz, .weight
.index:
  ld a, b
  ret
  ASSERT @ <= enemy_weight_rows

; The weights of kinds 1-4, one row of eight a kind, each summing to 256.
SECTION "enemy_weight_rows", ROMX[$50D3], BANK[$34]
enemy_weight_rows:
  dw .kind_1, .kind_2, .kind_3, .kind_4
.kind_1:
  db 38, 38, 34, 34, 30, 30, 26, 26
.kind_2:
  db 46, 42, 38, 34, 30, 26, 22, 18
.kind_3:
  db 100, 50, 25, 20, 15, 10, 6, 30
.kind_4:
  db 64, 64, 64, 13, 13, 13, 13, 12
  ASSERT @ == pick_first

; Kind 5: the first action.
SECTION "enemy_pick_first", ROMX[$50FB], BANK[$34]
pick_first:
  xor a
  ret
  ASSERT @ == pick_by_frame

; Kind 6: the first or second action, by bit 2 of the frame counter.
SECTION "enemy_pick_by_frame", ROMX[$50FD], BANK[$34]
pick_by_frame:
  ld a, [frame_counter]
  and %00000100
  rrca
  rrca
  ret
  ASSERT @ <= pick_in_turn

; Kind 7: the battle's kind-7 enemies take the actions in turn.
SECTION "enemy_pick_in_turn", ROMX[$5107], BANK[$34]
pick_in_turn:
  ld hl, battle_counter
  ld a, [hl]
  inc [hl]
  ret
  ASSERT @ <= func_34_5111
