; The step triggers: on arrival in a cell, the first live trigger of the
; map's list on the player's position starts its script.

DEF NO_TRIGGER EQU $FF
DEF TRIGGER_RECORD_SIZE EQU 8  ; flag, x, y (words), script, spare

SECTION "func_10_67a9", ROMX[$67A9], BANK[$10]
func_10_67a9:
  ld a, NO_TRIGGER
  ldh [math_scratch], a
  ld a, [script_flags]
  and a
  ret nz
  ld hl, map_trigger_table
  ld a, [map_group]
  call func_0eb4
  ld a, [map_number]
  call func_0eb4
  ld d, h
  ld e, l
.record:  ; DE = the record: flag, x, y, script
  ld h, d
  ld l, e
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  and c
  inc a
  ret z  ; the list's end
  push hl
  call func_1cda
  pop hl
  jr nz, .next  ; switched off
  ldh a, [player_x]
  cp [hl]
  jr nz, .next
  inc hl
  ldh a, [player_x + 1]
  cp [hl]
  jr nz, .next
  inc hl
  ldh a, [player_y]
  cp [hl]
  jr nz, .next
  inc hl
  ldh a, [player_y + 1]
  cp [hl]
  jr z, .hit
.next:
  ld hl, TRIGGER_RECORD_SIZE
  add hl, de
  ld d, h
  ld e, l
  jr .record
.hit:
  inc hl
  ld a, [hl]
  ld [script_index], a
  ld a, [map_group]
  ld [script_group], a
  far_call func_04_489d
  ld hl, script_flags2
  res 0, [hl]
  res 1, [hl]
  xor a
  ld [script_flags], a
  far_call func_10_49b8
  jr func_10_6820
  ASSERT @ <= $6820

; After a trigger's start: the window opens when the script waits on a
; message; math_scratch = the script number.
SECTION "func_10_6820", ROMX[$6820], BANK[$10]
func_10_6820:
  ld a, [script_flags]
  bit SCRIPT_MESSAGE_BIT, a
  call nz, open_script_window
  ld a, [script_index]
  ldh [math_scratch], a
  ret
  ASSERT @ <= $6840

INCLUDE "maps/triggers.asm"
