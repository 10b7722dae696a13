; The outcome tests that the action steps run while they show an action: an
; enemy defeated and its rewards booked, the victory test, the fallen-party
; test, and the large variant of an effect figure on a wide target.

DEF BATTLE_WON EQU 1                ; battle_result values these tests set
DEF PARTY_FALLEN EQU 2
DEF WIDE_TARGET_WIDTH EQU 4         ; a target group this many tiles wide gets
DEF FIGURE_WIDE_EXCEPTION EQU $3D   ; the figure type after the one started, but
DEF FIGURE_WIDE_OF_EXCEPTION EQU $14  ; this one for the exception

; func_30_6a52: HL = the slot of an enemy whose hit points reached 0. Keeps
; its type in battle_last_defeated, marks the slot defeated (the other bytes
; stay), books the type's rewards through its group and counts the defeat.
; AF, BC, DE and HL change.
SECTION "func_30_6a52", ROMX[$6A52], BANK[$30]
func_30_6a52:
  ld a, [hl]
  ld [battle_last_defeated], a
  ldh [math_scratch], a
  ASSERT @ == $6A58

SECTION "func_30_6a58", ROMX[$6A58], BANK[$30]
func_30_6a58:
  set ENEMY_SLOT_EMPTY_BIT, [hl]
  inc hl
  ld a, [hl]
  and ENEMY_GROUP_MASK
  ldh [math_scratch + 1], a
  ASSERT @ == $6A60

SECTION "func_30_6a60", ROMX[$6A60], BANK[$30]
func_30_6a60:
  far_call func_34_4d0e
  ld hl, battle_defeated_count
  inc [hl]
  ret
  ASSERT @ == func_30_6a6b

; func_30_6a6b: the victory test. Recounts the present enemies of each group;
; with none left A = 1 and battle_result = 1, else A = 0 and battle_result
; stays. BC, DE and HL change.
SECTION "func_30_6a6b", ROMX[$6A6B], BANK[$30]
func_30_6a6b:
  call func_30_54de
  ld hl, battle_group_counts
  ld a, [hli]
  REPT BATTLE_GROUP_SLOTS - 2
    or [hl]
    inc hl
  ENDR
  or [hl]
  jr nz, .left
  ld a, BATTLE_WON
  ld [battle_result], a
  ret
.left:
  xor a
  ret
  ASSERT @ == func_30_6a81

; func_30_6a81: the fallen-party test over the party_count positions of
; party_order (no other record is read). When every one has fallen A = 2 and
; battle_result = 2, else A = 0 and battle_result stays. BC, DE and HL change.
SECTION "func_30_6a81", ROMX[$6A81], BANK[$30]
func_30_6a81:
  ASSERT party_order == party_count + 1
  ld hl, party_count
  ld a, [hli]
  ld b, a
  ld c, a  ; positions not yet seen fallen
  and a
  jr z, .counted
.position:
  ld a, [hli]
  push hl
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr z, .next
  dec c
.next:
  dec b
  jr nz, .position
.counted:
  ld a, c
  and a
  jr nz, .standing
  ld a, PARTY_FALLEN
  ld [battle_result], a
  ret
.standing:
  xor a
  ret
  ASSERT @ <= func_30_6aaa

; func_30_6aaa: right after an effect figure was started for the enemy at
; battle_target_ptr: figure_type = figure_base_type, and with figure_mode 0
; and a target group at least WIDE_TARGET_WIDTH tiles wide the large variant,
; the next type ($14 for $3D). Starting from the base type, calls for several
; targets of one figure do not add up. AF and HL change.
SECTION "func_30_6aaa", ROMX[$6AAA], BANK[$30]
func_30_6aaa:
  ld a, [figure_base_type]
  ld [figure_type], a
  ld a, [figure_mode]
  and a
  ret nz
  ld hl, battle_target_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  inc hl
  ld a, [hl]
  and ENEMY_GROUP_MASK
  add a, a
  add a, a
  ASSERT GROUP_RECORD_SIZE == 4 && GROUP_RECORD_WIDTH == 0
  ASSERT HIGH(battle_group_data) == HIGH(battle_group_data + GROUP_RECORD_SIZE * BATTLE_GROUP_SLOTS - 1)
  add a, LOW(battle_group_data)
  ld l, a
  ld h, HIGH(battle_group_data)
  ld a, [hl]
  cp WIDE_TARGET_WIDTH
  ret c
  ld hl, figure_type
  ld a, [hl]
  cp FIGURE_WIDE_EXCEPTION
  jr nz, .next_type
  ld [hl], FIGURE_WIDE_OF_EXCEPTION
  ret
.next_type:
  inc [hl]
  ret
  ASSERT @ <= func_30_6ae5

; func_30_6ae5: Z set when music slots 2 and 3 are both free (their event
; bytes $FF). Nothing calls it. A changes, HL = MUSIC_SLOT_3_EVENT.
SECTION "func_30_6ae5", ROMX[$6AE5], BANK[$30]
func_30_6ae5:
  ld a, [MUSIC_SLOT_2_EVENT]
  ld hl, MUSIC_SLOT_3_EVENT
  and [hl]
  cp SND_FREE
  ret
  ASSERT @ == func_30_6aef
