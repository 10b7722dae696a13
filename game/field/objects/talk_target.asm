; The object the player talks to (bank $02): the first in the list within 15
; pixels of a point on both axes, turned to face the player unless it never
; turns.

DEF NEAR_LIMIT EQU $F0  ; a distance below 16 has these bits clear
DEF KEEPS_FACING_BITS EQU (1 << OBJECT_BACKGROUND_BIT) | (1 << OBJECT_ZONE_HIDDEN_BIT)
DEF STANDING_KEEPS_FACING EQU $01
DEF ANIMATED_KEEPS_FACING EQU $0A

; func_02_56fa: math_scratch = the script number of the first object near
; the point object_scratch ($FF: none) and math_scratch + 2 its number (or
; the number of records when none is near); the object found faces the
; player, its tiles and colours reloaded. The walk stops after the last
; record.
SECTION "func_02_56fa", ROMX[$56FA], BANK[$02]
func_02_56fa:
  xor a
  ldh [math_scratch + 2], a
  ld hl, object_list
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  jr z, .nobody
  bit OBJECT_DISABLED_BIT, a
  jr nz, .next
  call func_02_5750
  jr z, .found
.next:
  ldh a, [math_scratch + 2]
  inc a
  ldh [math_scratch + 2], a
  next_object_record .record
.nobody:
  ld a, OBJECT_LIST_END
  ldh [math_scratch], a
  ret
.found:
  ld a, [hl]
  and KEEPS_FACING_BITS
  jr nz, .answer
  ld a, [hl]
  cp STANDING_KEEPS_FACING
  jr z, .answer
  cp ANIMATED_KEEPS_FACING
  jr z, .answer
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  push hl
  ld de, OBJECT_FACING
  add hl, de
  ldh a, [player_facing]
  xor 1
  ld [hl], a
  call func_02_4a8e
  pop hl
.answer:
  ld de, OBJECT_SCRIPT
  add hl, de
  ld a, [hl]
  ldh [math_scratch], a
  ret
  ASSERT @ <= $5750

; func_02_5750: Z and A = 0 when the record at HL is not stepping and lies
; within 15 pixels of object_scratch on both axes; NZ and A = 1 otherwise.
; HL, BC and DE are kept.
SECTION "func_02_5750", ROMX[$5750], BANK[$02]
func_02_5750:
  push hl
  push bc
  push de
  ld de, OBJECT_FLAGS
  add hl, de
  bit OBJECT_STEPPING_BIT, [hl]
  jr nz, .far
  ld de, OBJECT_POS_X - OBJECT_FLAGS
  add hl, de
  ld c, LOW(object_scratch)
  call axis_near
  jr nz, .far
  call axis_near
  jr nz, .far
  xor a
  jr .done
.far:
  ld a, 1
  and a
.done:
  pop de
  pop bc
  pop hl
  ret

; Z when the word at $FF00 + C minus the word at HL lies within -15..15;
; C and HL move on to the next words. DE changes.
axis_near:
  ldh a, [c]
  sub [hl]
  ld e, a
  inc c
  inc hl
  ldh a, [c]
  sbc [hl]
  ld d, a
  inc c
  inc hl
  and a
  jr z, .low
  xor a
  sub e
  ld e, a
  ld a, 0
  sbc d
  ret nz
.low:
  ld a, e
  and NEAR_LIMIT
  ret
  ASSERT @ <= $57AF
