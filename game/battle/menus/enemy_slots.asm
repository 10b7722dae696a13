; Enemy slots: every present enemy of a battle, or one newcomer, set up from
; its group's enemy type record, with the hit points drawn by the hit-point
; rule.

DEF FIXED_ENEMY_MAP_GROUP EQU $16   ; on this map group an enemy of
DEF FIXED_ENEMY_TYPE EQU $1F        ; this type fights with the values below
DEF FIXED_ENEMY_AGILITY EQU $23
DEF FIXED_ENEMY_ATTACK EQU $3A
DEF FIXED_ENEMY_DEFENCE EQU $48
DEF FIXED_ENEMY_HP EQU $0099
DEF FIRST_BOSS_TYPE EQU $28         ; the first game's, with its hit points
DEF FIRST_BOSS_HP EQU 350
DEF SECOND_BOSS_TYPE_1 EQU $78      ; the second game's three, with theirs
DEF SECOND_BOSS_HP_1 EQU 320
DEF SECOND_BOSS_TYPE_2 EQU $79
DEF SECOND_BOSS_HP_2 EQU 460
DEF SECOND_BOSS_TYPE_3 EQU $7A
DEF SECOND_BOSS_HP_3 EQU 1750
DEF FIRST_STEADY_TYPE EQU $76       ; types from here on get the base as hit points
DEF SMALL_HP_BASE EQU 10            ; bases below this read enemy_hp_table
DEF HP_SPREAD EQU 20                ; larger ones get (80 + 0..20)% of the base
DEF HP_FLOOR_PERCENT EQU 80

ASSERT HIGH(battle_group_type_ptrs) == HIGH(battle_group_type_ptrs + 2 * BATTLE_GROUP_SLOTS - 1)

; func_34_4d8f: sets up every slot whose type byte has bit 7 clear, in slot
; order; the others stay as they are. math_scratch = the last type set up.
SECTION "func_34_4d8f", ROMX[$4D8F], BANK[$34]
func_34_4d8f:
  ld hl, battle_enemy_slots
  xor a
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  push af
  push hl
  call func_34_4dab
  pop hl
  pop af
.next:
  ld de, ENEMY_SLOT_SIZE
  add hl, de
  inc a
  cp ENEMY_SLOT_COUNT
  jr nz, .slot
  ret
  ASSERT @ <= func_34_4dab

; func_34_4dab: sets up slot A (0-7) whose type and group are written: bytes
; 3-17 from the record that its group's battle_group_type_ptrs entry names,
; or the fixed values of type $1F on map group $16; the column is left alone.
; math_scratch = the type. AF, BC, DE and HL change.
SECTION "func_34_4dab", ROMX[$4DAB], BANK[$34]
func_34_4dab:
  ; 18 * A = 2A + 16A
  add a, a
  ld c, a
  add a, a
  add a, a
  add a, a
  add a, c
  add a, LOW(battle_enemy_slots)
  ld l, a
  ld h, HIGH(battle_enemy_slots)
  ld a, [hli]
  ldh [math_scratch], a
  ld a, [hli]
  inc hl
  and ENEMY_GROUP_MASK
  add a, a
  add a, LOW(battle_group_type_ptrs)
  ld e, a
  ld d, HIGH(battle_group_type_ptrs)
  ld a, [de]
  ld c, a
  inc de
  ld a, [de]
  ld d, a
  ld e, c
  ld a, [map_group]
  cp FIXED_ENEMY_MAP_GROUP
  jr nz, .record
  ldh a, [math_scratch]
  cp FIXED_ENEMY_TYPE
  jr nz, .record
  ld a, FIXED_ENEMY_AGILITY
  ld [hli], a
  ld a, FIXED_ENEMY_ATTACK
  ld [hli], a
  ld a, FIXED_ENEMY_DEFENCE
  ld [hli], a
  ld [hli], a
  ld bc, FIXED_ENEMY_HP
  REPT 2
    ld a, c
    ld [hli], a
    ld a, b
    ld [hli], a
  ENDR
  xor a
  ld [hli], a
  jr .behaviour
.record:
  push de
  REPT 3
    ld a, [de]
    inc de
    ld [hli], a
  ENDR
  ld [hli], a
  call func_34_4e1f
  ld a, [de]
  ld [hli], a
  pop de
.behaviour:
  ; HL on byte 12, DE on the record
  xor a
  ld [hli], a
  push hl
  ld hl, ENEMY_RECORD_PATTERN
  add hl, de
  ld a, [hli]
  REPT 3
    rlca
  ENDR
  and %111
  ld c, a
  inc hl
  ld a, [hl]
  and ENEMY_BEHAVIOUR_MASK
  pop hl
  ld [hl], c
  inc hl
  ld [hli], a
  xor a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ret
  ASSERT @ <= func_34_4e1f

; func_34_4e1f: the hit points and their maximum into slot bytes 7-10 (HL on
; byte 7) from the base at DE (record byte 3) for the type in math_scratch:
; fixed for the games' boss types, the base from FIRST_STEADY_TYPE on, drawn
; from it below that. Returns HL on byte 11, DE on record byte 4; AF and BC
; change.
SECTION "func_34_4e1f", ROMX[$4E1F], BANK[$34]
func_34_4e1f:
  ld a, [de]
  inc de
  push de
  ld d, a
  ld a, [game_select]
  and a
  ldh a, [math_scratch]
  jr nz, .second_game
  ld bc, FIRST_BOSS_HP
  cp FIRST_BOSS_TYPE
  jr z, .fixed
  jr .rule
.second_game:
  ld bc, SECOND_BOSS_HP_1
  cp SECOND_BOSS_TYPE_1
  jr z, .fixed
  ld bc, SECOND_BOSS_HP_2
  cp SECOND_BOSS_TYPE_2
  jr z, .fixed
  ld bc, SECOND_BOSS_HP_3
  cp SECOND_BOSS_TYPE_3
  jr z, .fixed
.rule:
  cp FIRST_STEADY_TYPE
  ld a, d
  call c, func_34_4e70
  ld [hli], a
  ld [hl], 0
  inc hl
  ld c, d
  ld b, 0
  jr .maximum
.fixed:
  ld a, c
  ld [hli], a
  ld a, b
  ld [hli], a
.maximum:
  ld a, c
  ld [hli], a
  ld a, b
  ld [hli], a
  pop de
  ret
  ASSERT @ <= func_34_4e70

; func_34_4e70: A = hit points drawn for the base A: floor(base * (80 + n)
; / 100) with n a random 0-20 for a base of 10 and more, else an entry of the
; base's row of enemy_hp_table picked by a random byte. One generator step;
; BC changes.
SECTION "func_34_4e70", ROMX[$4E70], BANK[$34]
func_34_4e70:
  push hl
  push de
  cp SMALL_HP_BASE
  jr c, .small
  ld b, a
  ld a, HP_SPREAD
  call func_0d12
  add a, HP_FLOOR_PERCENT
  ld c, a
  ld a, b
  call func_18d0
  ld a, 100
  call func_191f
  ld a, l
  jr .done
.small:
  ; row base - 1, and row 0 for a base of 0 too
  sub 1
  adc a, 0
  add a, a
  add a, a
  add a, a
  ld b, a
  call func_0d61
  and %111
  add a, b
  add a, LOW(enemy_hp_table)
  ld l, a
  ld h, HIGH(enemy_hp_table)
  ld a, [hl]
.done:
  pop de
  pop hl
  ret
  ASSERT @ <= enemy_hp_table

; The hit points of a base below 10, eight to a row: row r for base r + 1
; (and row 0 for base 0). The tenth row is never read.
SECTION "enemy_hp_table", ROMX[$4EA2], BANK[$34]
enemy_hp_table:
  db 1, 1, 1, 1, 1, 1, 1, 1  ; bases 0 and 1
  db 1, 1, 1, 1, 1, 1, 1, 1  ; 2
  db 2, 2, 2, 2, 2, 2, 2, 2  ; 3
  db 3, 3, 3, 3, 3, 3, 3, 2  ; 4
  db 4, 4, 4, 4, 4, 4, 3, 3  ; 5
  db 5, 5, 5, 5, 4, 4, 4, 4  ; 6
  db 6, 6, 6, 6, 5, 5, 5, 5  ; 7
  db 7, 7, 6, 6, 6, 6, 6, 6  ; 8
  db 8, 8, 7, 7, 7, 7, 7, 7  ; 9
  db 9, 9, 8, 8, 8, 8, 8, 7
  ASSERT HIGH(enemy_hp_table) == HIGH(@ - 1)
  ASSERT @ == $4EF2
