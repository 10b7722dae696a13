; The movement records: up to seventeen walks or motions (record 0 the
; player, record n object n) served once a runner frame, twice while bit 6
; is set, beside the running script; the motion tables and commands $2F-$31.

; A record's fields
DEF MOVE_STATE    EQU 0  ; 0 idle
DEF MOVE_STEP     EQU 1  ; a motion's next table entry; gathering's count
DEF MOVE_MODE     EQU 2  ; 0 a walk, 1-9 a motion
DEF MOVE_OBJECT   EQU 3
DEF MOVE_DX       EQU 4  ; signed words, dy after dx
DEF MOVE_RECORD_SIZE  EQU 8
DEF MOVE_OBJECT_RECORDS EQU 16  ; records 1-16 after the player's
DEF MOTION_MODES  EQU 9
DEF MOTION_END    EQU $80  ; the low byte of a table's end word
DEF GATHER_SERVICES EQU 48  ; gathering ends on this service

; One pass over the records: the flags' bits 4 and 6 clear when every record
; was idle as it came to be served.
SECTION "func_10_437e", ROMX[$437E], BANK[$10]
func_10_437e:
  ld a, [script_move_records + MOVE_STATE]
  push af
  call func_10_4420
  ld hl, script_move_records + MOVE_RECORD_SIZE
  ld c, MOVE_OBJECT_RECORDS
.record:
  pop af
  or [hl]
  push af
  push hl
  push bc
  call func_10_454c
  pop bc
  pop hl
  ld de, MOVE_RECORD_SIZE
  add hl, de
  dec c
  jr nz, .record
  pop af
  and a
  ret nz
  ld hl, script_flags
  ld a, [hl]
  and $FF ^ (1 << SCRIPT_RECORDS_BIT | 1 << SCRIPT_RECORDS2_BIT)
  ld [hl], a
  ret

; HL = a record being served: held in math_scratch + 2, and the records
; marked active. HL kept.
hold_move_record:
  ld a, l
  ldh [math_scratch + 2], a
  ld a, h
  ldh [math_scratch + 3], a
  ld a, [script_flags]
  set SCRIPT_RECORDS_BIT, a
  ld [script_flags], a
  ret

; HL = the record held in math_scratch + 2. BC and DE kept.
held_move_record:
  ldh a, [math_scratch + 2]
  ld l, a
  ldh a, [math_scratch + 3]
  ld h, a
  ret
  ASSERT @ <= $4420

; Record 0: the player's walk or motion.
SECTION "func_10_4420", ROMX[$4420], BANK[$10]
func_10_4420:
  ld hl, script_move_records
  ld a, [hl]
  and a
  ret z
  call hold_move_record
  ld a, [script_move_records + MOVE_MODE]
  ld hl, player_y
  dec a
  cp MOTION_MODES
  jr nc, .walk
  inc a
  jp motion_dispatch
.walk:
  ld hl, player_flags
  set PLAYER_MOVING_BIT, [hl]
  call frame_moves
  ret z
  ld hl, script_move_records + MOVE_DX
  call player_walk_step
  ret nc
  xor a
  ld [script_move_records + MOVE_STATE], a
  ret
  ASSERT @ <= $454C

; The record at HL (1-16): its object's walk or motion.
SECTION "func_10_454c", ROMX[$454C], BANK[$10]
func_10_454c:
  ld a, [hl]
  and a
  ret z
  call hold_move_record
  push hl
  inc hl
  inc hl
  ld a, [hli]
  ld b, a
  ld a, [hl]
  call hold_object_record
  ld de, OBJECT_POS_Y
  add hl, de
  pop de
  ld a, b
  dec a
  cp MOTION_MODES
  jr nc, .walk
  inc a
  jp motion_dispatch
.walk:
  push de
  call scratch_record
  call mark_object_moving
  pop hl
  call frame_moves
  ret z
  ld de, MOVE_DX
  add hl, de
  ld c, 1
  call object_walk_step
  ret nc
  call held_move_record
  ld [hl], 0
  ret

; A = a motion mode 1-9, HL = the y word it moves: one service of it.
motion_dispatch:
  cp 1
  jp z, spin_slide_down
  cp 2
  jp z, gather_followers
  cp 3
  jp z, dive_left
  cp 4
  jp z, short_dive_left
  cp 5
  jp z, dive_right
  cp 6
  jp z, leap
  cp 7
  jp z, short_leap
  cp 8
  jp z, slide_down
  jp slide_up

; The x word of the held object + DE.
shift_object_x:
  call scratch_record
  ld bc, OBJECT_POS_X
  add hl, bc
  jp add_de_to_word
  ASSERT @ <= $46D5

SECTION "func_10_46d5", ROMX[$46D5], BANK[$10]
func_10_46d5:
  reload_held_object_tiles
  ASSERT @ == $46DE

; Mode 1: the player turned down, right, up, left in the frames with bit 0
; of frame_counter clear, and the slide down.
SECTION "spin_slide_down", ROMX[$46DE], BANK[$10]
spin_slide_down:
  ld a, [frame_counter]
  rra
  jr c, .slide
  ldh a, [player_facing]
  ld b, FACING_RIGHT
  and a
  jr z, .turned
  ld b, FACING_UP
  cp FACING_RIGHT
  jr z, .turned
  ld b, FACING_LEFT
  cp FACING_UP
  jr z, .turned
  ld b, FACING_DOWN
.turned:
  ld a, b
  ldh [player_facing], a
.slide:
  ld bc, motion_slide_down_table
  jp func_10_470c
  ASSERT @ <= $470C

; One step of table BC on the word at HL, for the record held in
; math_scratch + 2: the entry of its step count (which moves on) added, or
; at the table's end the record idle.
SECTION "func_10_470c", ROMX[$470C], BANK[$10]
func_10_470c:
  push hl
  call held_move_record
  inc hl
  ld e, [hl]
  inc [hl]
  dec hl
  ld d, 0
  push hl
  ld h, b
  ld l, c
  add hl, de
  add hl, de
  ld a, [hli]
  ld d, [hl]
  ld e, a
  pop hl
  cp MOTION_END
  jr z, .end
  pop hl
  jp add_de_to_word
.end:
  ld [hl], 0
  pop hl
  ret
  ASSERT @ <= $4736

; \2 entries of \1 pixels.
MACRO motion_steps
  REPT \2
    dw \1
  ENDR
ENDM

MACRO motion_table_end
  dw $8080
ENDM

SECTION "motion_slide_down_table", ROMX[$4736], BANK[$10]
motion_slide_down_table:
  motion_steps 4, 20
  motion_table_end
  ASSERT @ == $4760

; Mode 2: the player's place written into the follower trail on 47
; services, the 48th ending the record; nothing moves.
SECTION "gather_followers", ROMX[$4760], BANK[$10]
gather_followers:
  call held_move_record
  inc hl
  inc [hl]
  ld a, [hl]
  cp GATHER_SERVICES
  jr nz, .record
  dec hl
  ld [hl], 0
  ret
.record:
  ld a, [trail_index]
  ld c, a
  add a, a
  add a, a
  add a, c
  ld e, a
  ld d, 0
  ld hl, follower_trail
  add hl, de
  ldh a, [player_x]
  ld [hli], a
  ldh a, [player_x + 1]
  ld [hli], a
  ldh a, [player_y]
  ld [hli], a
  ldh a, [player_y + 1]
  ld [hli], a
  ldh a, [player_facing]
  ld [hl], a
  ld a, c
  inc a
  cp TRAIL_RECORDS
  jr c, .next
  xor a
.next:
  ld [trail_index], a
  ret
  ASSERT @ <= $47AD

; Modes 3 and 4: a dive, the object drifting left a pixel a service.
SECTION "dive_left", ROMX[$47AD], BANK[$10]
dive_left:
  ld bc, motion_dive_table
dive_left_by:
  call func_10_470c
  ld de, -1
  jp shift_object_x
  ASSERT @ <= $47C9

SECTION "motion_dive_table", ROMX[$47C9], BANK[$10]
motion_dive_table:
  motion_steps 8, 10
  motion_steps 6, 4
  motion_steps 4, 3
  motion_steps 3, 2
  motion_steps 2, 4
  motion_steps 1, 8
  motion_steps 0, 1
  motion_steps -1, 8
  motion_steps -2, 4
  motion_steps -3, 2
  motion_steps -4, 1
  motion_table_end
  ASSERT @ == $4829

SECTION "short_dive_left", ROMX[$4829], BANK[$10]
short_dive_left:
  ld bc, motion_short_dive_table
  jr dive_left_by
  ASSERT @ == $482E

SECTION "motion_short_dive_table", ROMX[$482E], BANK[$10]
motion_short_dive_table:
  motion_steps 8, 7
  motion_steps 6, 4
  motion_steps 4, 1
  motion_steps 2, 3
  motion_steps 0, 1
  motion_steps -1, 8
  motion_steps -2, 4
  motion_steps -3, 2
  motion_steps -4, 1
  motion_table_end
  ASSERT @ == $486E

; Mode 5: the dive drifting right.
SECTION "dive_right", ROMX[$486E], BANK[$10]
dive_right:
  ld bc, motion_dive_table
  call func_10_470c
  ld de, 1
  jp shift_object_x
  ASSERT @ <= $488A

SECTION "leap", ROMX[$488A], BANK[$10]
leap:
  ld bc, motion_leap_table
  jp func_10_470c
  ASSERT @ <= $4891

SECTION "motion_leap_table", ROMX[$4891], BANK[$10]
motion_leap_table:
  motion_steps -6, 4
  motion_steps -4, 4
  motion_steps -3, 4
  motion_steps -2, 6
  motion_steps -1, 10
  motion_steps 0, 4
  motion_steps 1, 8
  motion_steps 2, 4
  motion_steps 3, 2
  motion_steps 4, 1
  motion_table_end
  ASSERT @ == $48F1

SECTION "short_leap", ROMX[$48F1], BANK[$10]
short_leap:
  ld bc, motion_short_leap_table
  jp func_10_470c
  ASSERT @ <= $48F8

SECTION "motion_short_leap_table", ROMX[$48F8], BANK[$10]
motion_short_leap_table:
  motion_steps -4, 6
  motion_steps -3, 4
  motion_steps -2, 6
  motion_steps -1, 10
  motion_steps 0, 6
  motion_steps 1, 8
  motion_steps 2, 4
  motion_steps 3, 2
  motion_steps 4, 1
  motion_table_end
  ASSERT @ == $4958

SECTION "slide_down", ROMX[$4958], BANK[$10]
slide_down:
  ld bc, motion_slide_down_table
  jp func_10_470c
  ASSERT @ <= $495F

; Mode 9: the slide up, the extra object rising with the player while it is
; shown (the record's state and step put back after its step).
SECTION "slide_up", ROMX[$495F], BANK[$10]
slide_up:
  ld a, [extra_object_state]
  bit EXTRA_OBJECT_ABOARD_BIT, a
  jr z, .own
  push hl
  call held_move_record
  ld a, [hli]
  ld d, [hl]
  ld e, a
  push hl
  push de
  ld hl, extra_object_y
  ld bc, motion_slide_up_table
  call func_10_470c
  pop de
  pop hl
  ld [hl], d
  dec hl
  ld [hl], e
  pop hl
.own:
  ld bc, motion_slide_up_table
  jp func_10_470c
  ASSERT @ <= $498E

SECTION "motion_slide_up_table", ROMX[$498E], BANK[$10]
motion_slide_up_table:
  motion_steps -4, 20
  motion_table_end
  ASSERT @ == $49B8

; $2F queue_move_x record, pixels: record n walks dx.
SECTION "func_10_53a3", ROMX[$53A3], BANK[$10]
func_10_53a3:
  ld e, MOVE_DX
queue_move:  ; E = the count's offset
  push de
  call fetch_next_operand
  ld a, c
  push af
  call fetch_next_operand
  pop af
  call fill_move_record
  inc hl
  inc hl
  ld [hl], 0
  dec hl
  dec hl
  pop de
  ld d, 0
  add hl, de
  ld [hl], c
  inc hl
  ld [hl], b
queued:
  ld hl, script_flags
  set SCRIPT_RECORDS_BIT, [hl]
  jp func_10_49c1

; A = record n: HL = script_move_records + 8 x n (the product in 8 bits),
; made active for object n. BC kept.
fill_move_record:
  ld d, a
  add a, a
  add a, a
  add a, a
  add a, LOW(script_move_records)
  ld l, a
  ld a, HIGH(script_move_records)
  adc a, 0
  ld h, a
  ld [hl], 1
  inc hl
  inc hl
  inc hl
  ld [hl], d
  dec hl
  dec hl
  dec hl
  ret
  ASSERT @ <= $53EB

; $30 queue_move_y record, pixels: record n walks dy.
SECTION "func_10_53eb", ROMX[$53EB], BANK[$10]
func_10_53eb:
  ld e, MOVE_DX + 2
  jp queue_move
  ASSERT @ <= $5435

; $31 queue_motion mode:record: record n plays the motion from its start.
SECTION "func_10_5435", ROMX[$5435], BANK[$10]
func_10_5435:
  call fetch_next_operand
  ld a, c
  call fill_move_record
  inc hl
  ld [hl], 0
  inc hl
  ld [hl], b
  jp queued
  ASSERT @ <= $5465
