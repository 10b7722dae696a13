; Places for an enemy that joins a battle: a free enemy slot, and a free run
; of screen columns for its picture within one half of the scene, next to the
; middle, the half searched first chosen by the last newcomer's number.

DEF SCENE_COLUMNS EQU 20            ; enemy_column_map: a byte per column, 1 covered
DEF RIGHT_HALF EQU SCENE_COLUMNS / 2  ; the right half's first column
DEF COLUMN_MASK EQU %00011111       ; the column bits of ENEMY_SLOT_COLUMN

; func_34_4ef2: A = the first slot 0-7 whose type byte has bit 7 set (empty
; or defeated), or $FF when all eight hold present enemies. DE and HL change.
SECTION "func_34_4ef2", ROMX[$4EF2], BANK[$34]
func_34_4ef2:
  ld hl, battle_enemy_slots
  ld de, ENEMY_SLOT_SIZE
  xor a
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  ret nz
  add hl, de
  inc a
  cp ENEMY_SLOT_COUNT
  jr nz, .slot
  ld a, NO_PLACE
  ret
  ASSERT @ <= func_34_4f0a

; func_34_4f0a: A = the first column of a free run of math_scratch columns,
; or $FF. Marks in enemy_column_map the columns of every present enemy's
; picture (its group's width from its column, never past column 19), then
; searches the right half first when battle_join_number is even, the left
; half first when it is odd, and the other half when the first has no room.
; BC, DE and HL change.
SECTION "func_34_4f0a", ROMX[$4F0A], BANK[$34]
func_34_4f0a:
  ld hl, enemy_column_map
  ld b, SCENE_COLUMNS
  xor a
.clear:
  ld [hli], a
  dec b
  jr nz, .clear
  ld hl, battle_enemy_slots
  ld c, ENEMY_SLOT_COUNT
.slot:
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  push hl
  inc hl
  ld a, [hli]
  and ENEMY_GROUP_MASK
  add a, a
  add a, a
  ASSERT GROUP_RECORD_SIZE == 4 && GROUP_RECORD_WIDTH == 0
  ASSERT HIGH(battle_group_data) == HIGH(battle_group_data + GROUP_RECORD_SIZE * BATTLE_GROUP_SLOTS - 1)
  add a, LOW(battle_group_data)
  ld e, a
  ld d, HIGH(battle_group_data)
  ld a, [de]
  ld b, a  ; columns left to mark
  ld a, [hl]
  and COLUMN_MASK
  ld e, a  ; the column
  ASSERT HIGH(enemy_column_map) == HIGH(enemy_column_map + SCENE_COLUMNS - 1)
.mark:
  ld a, b
  and a
  jr z, .marked
  ld a, e
  cp SCENE_COLUMNS
  jr nc, .marked
  add a, LOW(enemy_column_map)
  ld l, a
  ld h, HIGH(enemy_column_map)
  ld [hl], 1
  inc e
  dec b
  jr .mark
.marked:
  pop hl
.next:
  ld de, ENEMY_SLOT_SIZE
  add hl, de
  dec c
  jr nz, .slot
  ld a, [battle_join_number]
  rrca
  jr c, .left_first
  call func_34_4f68
  cp NO_PLACE
  ret nz
  jp func_34_4f8c
.left_first:
  call func_34_4f8c
  cp NO_PLACE
  ret nz
  jp func_34_4f68
  ASSERT @ <= func_34_4f68

; func_34_4f68: A = the leftmost column of the first run of math_scratch free
; columns from column 10 up to 19, or $FF. BC and HL change.
SECTION "func_34_4f68", ROMX[$4F68], BANK[$34]
func_34_4f68:
  ld hl, enemy_column_map + RIGHT_HALF
  ld c, RIGHT_HALF
  ld b, 0  ; the run's length
.column:
  ld a, [hli]
  and a
  jr z, .free
  ld b, 0
  jr .next
.free:
  inc b
  ldh a, [math_scratch]
  cp b
  jr z, .found
.next:
  inc c
  ld a, c
  cp SCENE_COLUMNS
  jr nz, .column
  ld a, NO_PLACE
  ret
.found:
  ld a, c
  sub b
  inc a
  ret
  ASSERT @ <= func_34_4f8c

; func_34_4f8c: A = the leftmost column of the first run of math_scratch free
; columns counted from column 9 down to 0, or $FF. BC and HL change.
SECTION "func_34_4f8c", ROMX[$4F8C], BANK[$34]
func_34_4f8c:
  ld hl, enemy_column_map + RIGHT_HALF - 1
  ld c, RIGHT_HALF - 1
  ld b, 0  ; the run's length
.column:
  ld a, [hld]
  and a
  jr z, .free
  ld b, 0
  jr .next
.free:
  inc b
  ldh a, [math_scratch]
  cp b
  jr z, .found
.next:
  dec c
  bit 7, c
  jr z, .column
.found:
  ; the column just counted; $FF once past column 0
  ld a, c
  ret
  ASSERT @ <= func_34_4faa
