; Member stats of bank $30: the item search and check, and the recompute of
; the attack and defence values from the bases and the equipment.

DEF GUARD_BONUS EQU 5

; func_30_532c: math_scratch := 1 when member math_scratch+1 holds item
; math_scratch, else 0.
SECTION "func_30_532c", ROMX[$532C], BANK[$30]
func_30_532c:
  ldh a, [math_scratch + 1]
  call func_1ae8
  ldh a, [math_scratch]
  call func_30_5339
  ldh [math_scratch], a
  ret

; func_30_5339: A = 1 when one of the ten item slots of the record at HL holds
; item A (with bit 7 clear, in either form; with bit 7 set, equipped only),
; else 0. B, C, E and HL change.
SECTION "func_30_5339", ROMX[$5339], BANK[$30]
func_30_5339:
  ld e, a
  ld bc, RECORD_ITEMS
  add hl, bc
  and $80
  or $7F
  ld c, a
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and c
  cp e
  jr z, .found
  dec b
  jr nz, .slot
  xor a
  ret
.found:
  ld a, 1
  ret

; func_30_5929: recomputes the record at DE; func_30_5930: the record of
; member member_index. Attack = base + weapon value, defence = base + the three
; worn values, each at most 255; in the first game member 0 holding item $14
; equipped adds 5 to the defence. BC, DE and HL are kept.
SECTION "func_30_5929", ROMX[$5929], BANK[$30]
func_30_5929:
  push bc
  push de
  push hl
  ld h, d
  ld l, e
  jr recompute_record

SECTION "func_30_5930", ROMX[$5930], BANK[$30]
func_30_5930:
  push bc
  push de
  push hl
  ld a, [member_index]
  call func_1ae8
recompute_record:
  push hl
  ld bc, RECORD_EQUIPMENT
  add hl, bc
  ld c, LOW(math_scratch)
.value:
  ld a, [hli]
  push hl
  add LOW(equipment_value_table)
  ld l, a
  adc HIGH(equipment_value_table)
  sub l
  ld h, a
  ld a, [hl]
  ldh [c], a
  pop hl
  inc c
  ld a, c
  cp LOW(math_scratch) + 4
  jr nz, .value
  pop hl
  ld bc, RECORD_ATTACK
  add hl, bc
  ldh a, [math_scratch]
  ld c, a
  inc hl
  inc hl
  inc hl
  ld a, [hld]                     ; attack base
  dec hl
  dec hl
  add c
  jr nc, .attack
  ld a, $FF
.attack:
  ld [hli], a
  ldh a, [math_scratch + 1]
  ld c, a
  ldh a, [math_scratch + 2]
  add c
  jr c, .defence_full
  ld c, a
  ldh a, [math_scratch + 3]
  add c
  jr c, .defence_full
  inc hl
  inc hl
  inc hl
  add [hl]                        ; defence base
  dec hl
  dec hl
  dec hl
  jr nc, .defence
.defence_full:
  ld a, $FF
.defence:
  ld [hl], a
  ld a, [game_select]
  and a
  jr nz, .done
  ld a, ITEM_AEGIS_EQUIPPED
  ldh [math_scratch], a
  xor a
  ldh [math_scratch + 1], a
  push hl
  far_call func_30_532c
  pop hl
  ldh a, [math_scratch]
  and a
  jr z, .done
  ld a, [hl]
  add GUARD_BONUS
  jr nc, .guarded
  ld a, $FF
.guarded:
  ld [hl], a
.done:
  pop hl
  pop de
  pop bc
  ret
  ASSERT @ <= $59A9

; The value each item number adds when equipped.
SECTION "equipment_value_table", ROMX[$7CB1], BANK[$30]
equipment_value_table:
  db 0, 2, 4, 10, 15, 20, 28, 40                          ; $00-$07
  db 2, 4, 10, 16, 24, 24, 28                             ; $08-$0E
  db 4, 10, 20                                            ; $0F-$11
  ds $24 - $12, 0
  db 2, 8, 10, 27, 12, 15, 45, 20, 30, 40, 55, 40, 70, 7, 95, 105  ; $24-$33
  db 2, 6, 12, 35, 25, 35, 60, 47, 65, 75, 87             ; $34-$3E
  db 4, 10, 18, 30, 40                                    ; $3F-$43
  db 6, 20, 8                                             ; $44-$46
  ds $66 - $47, 0
  ASSERT @ == $7D17
