; The objects' behaviour (bank $02): each call one record of the object list
; gets its turn, and keeps it until its kind says the turn is over. The kinds:
; standing, the random walker within a cell of its home, the pattern walkers
; that go round a fixed circuit, the animated objects, and four that do
; nothing and never hand the turn on.

DEF TURN_STOPPERS EQU 1 << FIELD_STATUS_MESSAGE_BIT | 1 << FIELD_STATUS_WAVE_BIT
DEF RANDOM_WAIT EQU 32        ; calls of a random walker's wait
DEF PAUSE_CALLS EQU 180       ; calls of a pausing walker's wait
; how a pattern walker tells its arrival
DEF ARRIVAL_BY_FACING EQU 0   ; x for right and left, else y
DEF ARRIVAL_ON_X EQU 1
DEF ARRIVAL_ON_Y EQU 2

; Ends the current object's turn. HL changes.
MACRO end_turn
  ld hl, object_turn_flags
  set TURN_OVER_BIT, [hl]
ENDM

; A standing object: its standing position saved, its turn over.
MACRO stand_turn
  call func_02_567a
  end_turn
  ret
ENDM

; An animated object: its animation record stepped while it runs; the turn
; is never over.
MACRO animation_turn
  ldh a, [math_scratch]
  add OBJECT_ANIM_STATE
  ld [sprite_anim_state], a
  ld l, a
  ldh a, [math_scratch + 1]
  adc 0
  ld [sprite_anim_state + 1], a
  ld h, a
  ld a, [hl]
  and a
  ret z
  far_call func_05_4001
  ret
ENDM

; A pattern walker of kind \1: pattern \2 of \3 entries, arrival \4.
MACRO pattern_kind
  ld de, \2
  ld bc, (\3) << 8 | (\4)
  jp pattern_walk
ENDM

; func_02_4ea0: the turn of object object_turn, unless a field message shows
; or field_status bit 5 is set; the turn passes on when the kind ends it.
SECTION "func_02_4ea0", ROMX[$4EA0], BANK[$02]
func_02_4ea0:
  ld a, [field_status]
  and TURN_STOPPERS
  ret nz
  ld a, [object_turn]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, object_list
  add hl, de
  ld a, [hli]
  ld b, a
  cp OBJECT_LIST_END
  jr z, .served
  ld a, [hld]
  inc a
  call nz, func_02_4ede
.served:
  ld hl, object_turn_flags
  bit TURN_OVER_BIT, [hl]
  jr z, .clear
  ld a, [object_turn]
  inc a
  ld hl, object_count
  cp [hl]
  jr c, .next
  xor a
.next:
  ld [object_turn], a
.clear:
  xor a
  ld [object_turn_flags], a
  ret

  ASSERT @ <= $4EDE

; func_02_4ede: the record at HL, kind B, made the current object and sent
; to its kind's routine (kind 0's for a background object) with DE =
; object_list.
SECTION "func_02_4ede", ROMX[$4EDE], BANK[$02]
func_02_4ede:
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  ld de, object_list
  ld a, b
  bit OBJECT_BACKGROUND_BIT, a
  jr z, .kind
  xor a
.kind:
  and OBJECT_KIND_LOW_BITS
  ld hl, object_behaviour_table
  call func_0eb4
  jp hl
  ASSERT @ <= $4EF8

SECTION "object_behaviour_table", ROMX[$4EF8], BANK[$02]
object_behaviour_table:
  dw func_02_4f18, func_02_4f21, func_02_4f2a, func_02_5094
  dw func_02_5129, func_02_518f, func_02_51dd, func_02_5229
  dw func_02_5297, func_02_530d, func_02_537e, func_02_5398
  dw func_02_53b2, func_02_53b3, func_02_53b4, func_02_53b5
  ASSERT @ == $4F18

; func_02_4f18: kind 0, standing; also every background object's turn.
SECTION "func_02_4f18", ROMX[$4F18], BANK[$02]
func_02_4f18:
  stand_turn
  ASSERT @ == $4F21

; func_02_4f21: kind 1, standing (it keeps its facing when spoken to).
SECTION "func_02_4f21", ROMX[$4F21], BANK[$02]
func_02_4f21:
  stand_turn
  ASSERT @ == $4F2A

; func_02_4f2a: kind 2, the random walker: a wait of 32 calls (256 the first
; time), then a random facing and, when the way is free and stays within a
; cell of the home cell, a step of 16 calls at one pixel a call.
SECTION "func_02_4f2a", ROMX[$4F2A], BANK[$02]
func_02_4f2a:
  ld a, OBJECT_FLAGS
  call object_field
  bit OBJECT_STEPPING_BIT, [hl]
  jr nz, .stepping
  inc hl
  inc hl
  dec [hl]
  ret nz
  ld [hl], RANDOM_WAIT
  call func_02_567a
  call func_02_53b6
  call func_02_5479
  jr nz, .free
  call func_02_56ad
  jr .stop
.free:
  call in_home_box
  jr nc, .over
  ; the step starts: moving, fraction 0, the speed by the facing
  ld a, OBJECT_FLAGS
  call object_field
  set OBJECT_STEPPING_BIT, [hl]
  inc hl
  ld a, [hl]
  ld b, SPEED_BACK
  cp FACING_UP
  jr z, .speed
  cp FACING_LEFT
  jr z, .speed
  ld b, SPEED_FORWARD
.speed:
  ld de, OBJECT_POS_FRAC - OBJECT_FACING
  add hl, de
  xor a
  ld [hli], a
  ld [hli], a
  ld [hl], b
  ld a, OBJECT_POS_X
  call object_field
  jp save_position
.stepping:
  ; the moving coordinate += the speed, its fraction in pos_frac
  call moving_coordinate
  push hl
  ld a, OBJECT_POS_FRAC
  call object_field
  ld a, [hli]
  add [hl]
  dec hl
  ld [hli], a
  inc hl
  ld a, [hl]
  pop hl
  ld c, a
  ld b, 0
  bit 7, c
  jr z, .add
  dec b
.add:
  ld a, [hl]
  adc c
  ld [hli], a
  ld a, [hl]
  adc b
  ld [hld], a
  ld a, [hl]
  and $0F
  cp CELL_CENTRE
  ret nz
.stop:
  ; at rest: not moving, fraction and speed 0, the turn over
  ld a, OBJECT_POS_FRAC
  call object_field
  xor a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  jp finish_step
.over:
  end_turn
  ret

; Carry when the current object's cell one step on in its facing stays
; within a cell of its home cell (8-bit cells).
in_home_box:
  ld a, OBJECT_BLOCK_X
  call object_field
  ld a, [hli]
  ld c, a
  ld b, [hl]
  ld a, OBJECT_FACING
  call object_field
  ld a, [hl]
  ld de, OBJECT_POS_X - OBJECT_FACING
  add hl, de
  cp FACING_RIGHT
  jr z, .onward
  cp FACING_LEFT
  jr z, .backward
  ld c, b
  inc hl
  inc hl
  cp FACING_UP
  jr z, .backward
.onward:
  ; cell < home + 1
  call cell_of
  inc c
  cp c
  ret
.backward:
  ; home - 1 < cell
  call cell_of
  ld b, a
  ld a, c
  dec a
  cp b
  ret

; HL = the current object's byte at offset A. A changes.
object_field:
  ld l, a
  ldh a, [math_scratch]
  add l
  ld l, a
  ldh a, [math_scratch + 1]
  adc 0
  ld h, a
  ret

; A = bits 4-11 of the word at HL.
cell_of:
  ld a, [hli]
  and $F0
  ld e, a
  ld a, [hld]
  and $0F
  or e
  swap a
  ret
  ASSERT @ <= $5094

; func_02_5094: kind 3, the ring of eight cells to the left, clockwise.
SECTION "func_02_5094", ROMX[$5094], BANK[$02]
func_02_5094:
  pattern_kind 3, pattern_3, 8, ARRIVAL_BY_FACING

; The pattern walkers' call: DE = the pattern, B = its length, C = how the
; arrival is told. A refused step keeps the entry for the next turn.
pattern_walk:
  push bc
  push de
  call func_02_567a
  pop de
  call func_02_50f6
  call func_02_5479
  pop bc
  jr z, refused_step
  push bc
  call func_02_53cc
  pop bc
  ld a, c
  and a
  jr nz, .axis
  call moving_coordinate
  jr .arrival
.axis:
  ld a, OBJECT_POS_X
  dec c
  jr z, .field
  ld a, OBJECT_POS_Y
.field:
  call object_field
.arrival:
  ld a, [hl]
  and $0F
  cp CELL_CENTRE
  ret nz
  ld a, OBJECT_PATTERN
  call object_field
  ld a, [hl]
  inc a
  cp b
  jr c, .entry
  xor a
.entry:
  ld [hl], a
  jr finish_step

; The step refused: back on the standing position, at rest, the turn over.
refused_step:
  call func_02_56ad

; The current object at rest (flags bit 0 clear), its turn over.
finish_step:
  ld a, OBJECT_FLAGS
  call object_field
  res OBJECT_STEPPING_BIT, [hl]
  end_turn
  ret
  ASSERT @ <= $50F6

; func_02_50f6: on a cell centre or half-way (the low three bits of both
; positions 0), facing = the entry `pattern` of the pattern at DE, and its
; tiles loaded.
SECTION "func_02_50f6", ROMX[$50F6], BANK[$02]
func_02_50f6:
  ld a, OBJECT_POS_X
  call object_field
  ld a, [hli]
  inc hl
  or [hl]
  and %00000111
  ret nz
  ld a, OBJECT_PATTERN
  call object_field
  ld a, [hld]
  dec hl
  add e
  ld e, a
  adc d
  sub e
  ld d, a
  ld a, [de]
  ld [hl], a
  jp func_02_542d
  ASSERT @ <= $5121

; Each pattern: the facings of its steps in order, back to the start cell.
SECTION "pattern_3", ROMX[$5121], BANK[$02]
pattern_3:
  db 0, 3, 3, 1, 1, 2, 2, 0
  ASSERT @ == $5129

; func_02_5129: kind 4, a square of two by two cells.
SECTION "func_02_5129", ROMX[$5129], BANK[$02]
func_02_5129:
  pattern_kind 4, pattern_4, 4, ARRIVAL_BY_FACING
  ASSERT @ <= $518B

SECTION "pattern_4", ROMX[$518B], BANK[$02]
pattern_4:
  db 2, 1, 3, 0
  ASSERT @ == $518F

; func_02_518f: kind 5, pacing down and up round its cell.
SECTION "func_02_518f", ROMX[$518F], BANK[$02]
func_02_518f:
  pattern_kind 5, pattern_5, 4, ARRIVAL_ON_Y
  ASSERT @ <= $51D9

SECTION "pattern_5", ROMX[$51D9], BANK[$02]
pattern_5:
  db 0, 1, 1, 0
  ASSERT @ == $51DD

; func_02_51dd: kind 6, pacing right and back.
SECTION "func_02_51dd", ROMX[$51DD], BANK[$02]
func_02_51dd:
  pattern_kind 6, pattern_6, 2, ARRIVAL_ON_X
  ASSERT @ <= $5227

SECTION "pattern_6", ROMX[$5227], BANK[$02]
pattern_6:
  db 2, 3
  ASSERT @ == $5229

; func_02_5229: kind 7, down two, a cell left and back, up five and down.
SECTION "func_02_5229", ROMX[$5229], BANK[$02]
func_02_5229:
  pattern_kind 7, pattern_7, 12, ARRIVAL_BY_FACING
  ASSERT @ <= $528B

SECTION "pattern_7", ROMX[$528B], BANK[$02]
pattern_7:
  db 0, 0, 3, 2, 1, 1, 1, 1, 1, 0, 0, 0
  ASSERT @ == $5297

; func_02_5297: kind 8, the border of five by seven cells.
SECTION "func_02_5297", ROMX[$5297], BANK[$02]
func_02_5297:
  pattern_kind 8, pattern_8, 20, ARRIVAL_BY_FACING
  ASSERT @ <= $52F9

SECTION "pattern_8", ROMX[$52F9], BANK[$02]
pattern_8:
  db 0, 0, 0, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0
  ASSERT @ == $530D

; func_02_530d: kind 9: a wait of 180 calls, then one step left or right by
; its pattern, then facing up; a refused step waits again.
SECTION "func_02_530d", ROMX[$530D], BANK[$02]
func_02_530d:
  ld a, OBJECT_WAIT
  call object_field
  ld a, [hl]
  cp PAUSE_CALLS
  jr nc, .go
  inc [hl]
  ret
.go:
  call func_02_567a
  ld de, pattern_9
  call func_02_50f6
  call func_02_5479
  jr nz, .step
  call func_02_56ad
  jr .rest
.step:
  call func_02_53cc
  ld a, OBJECT_POS_X
  call object_field
  ld a, [hl]
  and $0F
  cp CELL_CENTRE
  ret nz
  ld a, OBJECT_PATTERN
  call object_field
  ld a, [hl]
  inc a
  and 1
  ld [hld], a
  dec hl
  ld [hl], FACING_UP
  call func_02_542d
.rest:
  ld a, OBJECT_WAIT
  call object_field
  ld [hl], 0
  jp finish_step
  ASSERT @ <= $537C

SECTION "pattern_9", ROMX[$537C], BANK[$02]
pattern_9:
  db 3, 2
  ASSERT @ == $537E

; func_02_537e: kind $A, an animated object.
SECTION "func_02_537e", ROMX[$537E], BANK[$02]
func_02_537e:
  animation_turn
  ASSERT @ == $5398

; func_02_5398: kind $B, the same.
SECTION "func_02_5398", ROMX[$5398], BANK[$02]
func_02_5398:
  animation_turn
  ASSERT @ == $53B2

; func_02_53b2 .. func_02_53b5: kinds $C-$F: nothing, and the turn stays.
SECTION "func_02_53b2", ROMX[$53B2], BANK[$02]
func_02_53b2:
  ret
SECTION "func_02_53b3", ROMX[$53B3], BANK[$02]
func_02_53b3:
  ret
SECTION "func_02_53b4", ROMX[$53B4], BANK[$02]
func_02_53b4:
  ret
SECTION "func_02_53b5", ROMX[$53B5], BANK[$02]
func_02_53b5:
  ret

; func_02_53b6: a random facing (the low two bits of a random number); a new
; one is set and its tiles loaded.
SECTION "func_02_53b6", ROMX[$53B6], BANK[$02]
func_02_53b6:
  call func_0d61
  and %00000011
  ld c, a
  ld a, OBJECT_FACING
  call object_field
  ld a, [hl]
  cp c
  ret z
  ld [hl], c
  jp func_02_542d
  ASSERT @ <= $53CC
