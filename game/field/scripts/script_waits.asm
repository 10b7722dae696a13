; The walk and camera waits of the runner and the object tile reload they
; share with the movement records; the walking steps of the player and of
; an object by a pair of pixel counts (dx first, then dy).

DEF SCRIPT_FACING_LOCK_BIT EQU 5
DEF FRAME_WITHOUT_STEP     EQU 1  ; frame_counter AND 3: the walks rest
DEF FACING_HORIZONTAL_BIT  EQU 1  ; facings 2 and 3

; The walk step: the player or object script_mover one pixel along the
; counts in three frames of four; bit 3 clears when both are used up.
SECTION "func_10_4097", ROMX[$4097], BANK[$10]
func_10_4097:
  ld a, [script_mover]
  and a
  jr z, .player
  call hold_object_record
  call mark_object_moving
  call frame_moves
  ret z
  ld hl, script_move_dx
  ld c, 0
  call object_walk_step
  jr .stepped
.player:
  ld hl, player_flags
  set PLAYER_MOVING_BIT, [hl]
  call frame_moves
  ret z
  ld hl, script_move_dx
  call player_walk_step
.stepped:
  ret nc
  ld hl, script_flags
  res SCRIPT_WALK_BIT, [hl]
  ret

; Z in the frames in which the walks rest.
frame_moves:
  ld a, [frame_counter]
  and 3
  cp FRAME_WITHOUT_STEP
  ret

; HL = the counts (dx, dy): the player one pixel on, facing the step unless
; the facing lock is set. Carry when both counts were zero: the moving bit
; cleared, nothing moved.
player_walk_step:
  call count_step
  jr c, .stopped
  ld b, a
  ld hl, player_x
  bit FACING_HORIZONTAL_BIT, a
  jr nz, .axis
  ld hl, player_y
.axis:
  call add_de_to_word
  ld a, [script_flags]
  bit SCRIPT_FACING_LOCK_BIT, a
  jr nz, .moved
  ld a, b
  ldh [player_facing], a
.moved:
  and a
  ret
.stopped:
  ld hl, player_flags
  res PLAYER_MOVING_BIT, [hl]
  scf
  ret

; HL = the counts (dx, dy), math_scratch = the object's record: the object
; one pixel on. Unless the facing lock is set it takes the step's facing;
; C = 0 reloads its tiles only when the facing changes, any other C on
; every step. Carry when both counts were zero: the moving bit cleared.
object_walk_step:
  push bc
  call count_step
  pop bc
  jr c, .stopped
  ld b, a
  call scratch_record
  push bc
  bit FACING_HORIZONTAL_BIT, b
  ld bc, OBJECT_POS_X
  jr nz, .axis
  ld bc, OBJECT_POS_Y
.axis:
  add hl, bc
  pop bc
  call add_de_to_word
  ld a, [script_flags]
  bit SCRIPT_FACING_LOCK_BIT, a
  jr nz, .moved
  call scratch_record
  ld de, OBJECT_FACING
  add hl, de
  ld a, c
  and a
  jr nz, .every_step
  ld a, [hl]
  cp b
  jr z, .moved
  ld [hl], b
  call func_10_42b9
  jr .moved
.every_step:
  ld [hl], b
  call func_10_46d5
.moved:
  and a
  ret
.stopped:
  call scratch_record
  ld de, OBJECT_FLAGS
  add hl, de
  res OBJECT_STEPPING_BIT, [hl]
  scf
  ret

; HL = a pair of signed counts (dx, dy): dx, else dy, one toward zero.
; Carry when both are zero; else A = the step's facing (2 right, 3 left,
; 0 down, 1 up) and DE = the step, 1 or -1. BC kept.
count_step:
  push bc
  ld a, [hli]
  or [hl]
  ld c, FACING_RIGHT
  jr nz, .count
  inc hl
  ld a, [hli]
  or [hl]
  ld c, FACING_DOWN
  jr nz, .count
  pop bc
  scf
  ret
.count:  ; HL on the count's high byte
  bit 7, [hl]
  dec hl
  jr nz, .negative
  ld a, [hl]
  sub 1
  ld [hli], a
  jr nc, .positive
  dec [hl]
.positive:
  ld de, 1
  ld a, c
  pop bc
  and a
  ret
.negative:
  inc [hl]
  jr nz, .raised
  inc hl
  inc [hl]
.raised:
  ld de, -1
  ld a, c
  inc a
  pop bc
  and a
  ret

; The little-endian word at HL + DE; HL is left on its high byte.
add_de_to_word:
  ld a, [hl]
  add a, e
  ld [hli], a
  ld a, [hl]
  adc a, d
  ld [hl], a
  ret

; A = object n (1-32): HL = its record, object_list + 32 x (n - 1), also
; held in math_scratch. BC kept.
hold_object_record:
  call object_record_of
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  ret

; A = object n (1-32): HL = its record. BC kept.
object_record_of:
  dec a
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, object_list
  add hl, de
  ret

; HL = the record held in math_scratch. BC and DE kept.
scratch_record:
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  ret

; HL = an object's record: it is moving and no longer the last talked to.
mark_object_moving:
  ld de, OBJECT_FLAGS
  add hl, de
  set OBJECT_STEPPING_BIT, [hl]
  res OBJECT_FLAG_SPOKEN_TO, [hl]
  ret
  ASSERT @ <= $42B9

; The tiles of the object whose record math_scratch holds, for its sprite
; type and facing; HL kept.
MACRO reload_held_object_tiles
  push hl
  far_call func_02_4a8e
  pop hl
  ret
ENDM

SECTION "func_10_42b9", ROMX[$42B9], BANK[$10]
func_10_42b9:
  reload_held_object_tiles
  ASSERT @ == $42C2

; The camera step: scroll_x along dx, else scroll_y along dy, one pixel a
; frame; the background objects come into view on every 8th pixel of a lit
; map. Bit 7 clears when both counts are used up.
SECTION "func_10_42c2", ROMX[$42C2], BANK[$10]
func_10_42c2:
  ld hl, script_move_dx
  call count_step
  jr c, .done
  ld hl, scroll_x
  bit FACING_HORIZONTAL_BIT, a
  jr nz, .axis
  ld hl, scroll_y
.axis:
  call add_de_to_word
  dec hl
  ld a, [hl]
  and 7
  ret nz
  ld a, [map_light_mode]
  and a
  ret nz
  far_call func_02_4b29
  ret
.done:
  ld hl, script_flags
  res SCRIPT_CAMERA_BIT, [hl]
  ret
  ASSERT @ <= $436D
