; The player's steps (bank $01): the step handler that turns the direction
; buttons into one-cell moves, the movement that carries them out a pixel a
; frame with the vehicle along, the count of a boarding or leaving move, the
; chain of work at the end of every step, and the follower trail's recorder.

DEF REFUSED_BIT EQU 4         ; player_flags: the last move was refused
DEF STEPS_OFF_BIT EQU 7       ; player_flags: the step handler does nothing
DEF MOVE_COUNT_BITS EQU $7F   ; field_move_timer: the frames of the move
DEF LEAVING_BIT EQU 7         ; field_move_timer: leaving the vehicle
DEF TIMED_MOVE_START EQU $20  ; the count while the move itself runs
DEF STEP_HANDLER_IDLE EQU $9F ; field_status bits that keep the handler idle
DEF CELL_SIZE EQU $10
DEF BLOCKED EQU $FF           ; probe_result of a blocked cell
DEF SFX_BUMP EQU $62
DEF BUMP_WAIT EQU $1E         ; frames before the bump sounds again
DEF FIRST_SILENT_WALL EQU 1   ; field blocks 1-8 bump silently
DEF LAST_SILENT_WALL EQU 8
DEF VEHICLE_SONG EQU $B1

; func_01_5868: the step handler, once a frame unless a boarding or leaving
; move runs or a field activity other than the bits 5 and 6 is on.
SECTION "func_01_5868", ROMX[$5868], BANK[$01]
func_01_5868:
  ld a, [field_move_timer]
  and MOVE_COUNT_BITS
  ret nz
  ld a, [field_status]
  and STEP_HANDLER_IDLE
  ret nz
  ldh a, [player_flags]
  res REFUSED_BIT, a
  ldh [player_flags], a
  bit STEPS_OFF_BIT, a
  ret nz
  bit PLAYER_MOVING_BIT, a
  jp nz, .bump_test
  ld a, [script_flags]
  and a
  jr z, .buttons
  ld hl, player_pos_copy
  call copy_player_position
  jp .bump_test

; Left wins over every other direction, Down over Up and Right, Up over
; Right. B = facing, C = the speed cell of the axis, D = the speed's high
; byte, E = the probe's coordinate on that axis.
.buttons:
  ld a, [joy_held]
  ld bc, FACING_LEFT << 8 | LOW(player_speed_x)
  ld de, SPEED_BACK << 8 | LOW(probe_pos)
  bit JOY_BIT_LEFT, a
  jr nz, .direction
  ld bc, FACING_DOWN << 8 | LOW(player_speed_y)
  ld de, SPEED_FORWARD << 8 | LOW(probe_pos + 2)
  bit JOY_BIT_DOWN, a
  jr nz, .direction
  ld b, FACING_UP
  ld d, SPEED_BACK
  bit JOY_BIT_UP, a
  jr nz, .direction
  ld bc, FACING_RIGHT << 8 | LOW(player_speed_x)
  ld de, SPEED_FORWARD << 8 | LOW(probe_pos)
  bit JOY_BIT_RIGHT, a
  jp z, .own_cell

.direction:
  ldh a, [player_facing]
  cp b
  jr z, .forward
  ; a turn: the player faces the new way and is held
  ld a, b
  ldh [player_facing], a
  xor a
  ldh [c], a
  inc c
  ldh [c], a
  ld a, PLAYER_HOLD
  ld [flash_timer], a
  jr .bump_test

.forward:
  xor a
  ldh [c], a
  inc c
  ld a, d
  ldh [c], a
  dec c
  push bc
  push de
  call func_01_6640
  ld hl, probe_pos
  call copy_player_position
  pop de
  push de
  ; the other axis must stand on its cell's centre line
  ld a, e
  xor LOW(probe_pos) ^ LOW(probe_pos + 2)
  ld c, a
  ldh a, [c]
  and $0F
  cp CELL_CENTRE
  jr nz, .refuse
  ; the cell ahead: a cell on along the axis
  ld c, e
  ldh a, [c]
  bit 7, d
  jr nz, .back
  add CELL_SIZE
  ldh [c], a
  inc c
  ldh a, [c]
  adc 0
  jr .ahead
.back:
  sub CELL_SIZE
  ldh [c], a
  inc c
  ldh a, [c]
  sbc 0
.ahead:
  ldh [c], a
  call func_01_62a2
  ldh a, [probe_result]
  cp BLOCKED
  jr nz, .accept
  call func_01_6388
  ld a, [field_move_timer]
  and a
  jr nz, .accept

.refuse:
  pop de
  pop bc
  xor a
  ldh [c], a
  inc c
  ldh [c], a
  ldh a, [player_flags]
  set REFUSED_BIT, a
  ldh [player_flags], a
  jr .bump_test

.accept:
  pop de
  pop bc
  ld hl, player_pos_copy
  ld c, LOW(probe_pos)
  ld b, 4
.reserve:
  ldh a, [c]
  ld [hli], a
  inc c
  dec b
  jr nz, .reserve

; The bump sounds after a refusal, at most every 30 frames, not during a fade,
; a sprite animation or a script, and in a field map not for blocks 1-8.
.bump_test:
  ld a, [fade_state]
  and a
  jr nz, .own_cell
  ld a, [anim_record]
  and a
  jr nz, .own_cell
  ld a, [script_flags]
  and a
  jr nz, .own_cell
  ldh a, [player_flags]
  bit REFUSED_BIT, a
  jr z, .own_cell
  ld a, [field_wait_timer]
  and a
  jr nz, .own_cell
  ld a, [map_group]
  and a
  jr z, .bump
  cp SECOND_WORLD_GROUP
  jr z, .bump
  ldh a, [probe_tile]
  sub FIRST_SILENT_WALL
  cp LAST_SILENT_WALL - FIRST_SILENT_WALL + 1
  jr c, .own_cell
.bump:
  ld a, SFX_BUMP
  call func_1630
  ld a, BUMP_WAIT
  ld [field_wait_timer], a

; Every path ends with the player's own cell tested.
.own_cell:
  ld hl, probe_pos
  call copy_player_position
  jp func_01_62a2
  ASSERT @ <= $5A7D

; func_01_5ad1: movement and step completion, once a frame: the speeds moved
; (X first, one axis a frame, the vehicle along while it is ridden), and at
; the centre of a new cell the end-of-step chain; a boarding or leaving
; move's count holds the player meanwhile and records the trail.
SECTION "func_01_5ad1", ROMX[$5AD1], BANK[$01]
func_01_5ad1:
  ld a, [field_move_timer]
  and MOVE_COUNT_BITS
  jr nz, .timed
  ld [field_move_timer], a
  jr .move
.timed:
  cp TIMED_MOVE_START
  jr nc, .move
  call func_01_5c4c
  jp func_01_5be7

.move:
  ld hl, player_speed_x
  ld a, [hli]
  ld e, a
  ld d, [hl]
  or d
  jr z, .move_y
  ld hl, player_x_frac
  call add_speed
  ldh a, [player_x]
  sub CAMERA_PLAYER_X
  ldh [scroll_x], a
  ldh a, [player_x + 1]
  sbc 0
  ldh [scroll_x + 1], a
  ld hl, extra_object_state + 1
  jr .moved
.move_y:
  ld hl, player_speed_y
  ld a, [hli]
  ld e, a
  ld d, [hl]
  or d
  jr z, .standing_test
  ld hl, player_y_frac
  call add_speed
  ldh a, [player_y]
  sub CAMERA_PLAYER_Y
  ldh [scroll_y], a
  ldh a, [player_y + 1]
  sbc 0
  ldh [scroll_y + 1], a
  ld hl, extra_object_state + 4
.moved:
  ldh a, [player_flags]
  set PLAYER_MOVING_BIT, a
  ldh [player_flags], a
  ld a, [extra_object_state]
  bit EXTRA_OBJECT_ABOARD_BIT, a
  call nz, add_speed

.standing_test:
  ldh a, [player_flags]
  bit PLAYER_MOVING_BIT, a
  ret z
  ; a speed ends at its axis's cell centre
  ld hl, player_x
  ld de, player_speed_x
  call stop_at_centre
  ld hl, player_y
  ld de, player_speed_y
  call stop_at_centre
  ld hl, player_speed_x
  ld a, [hli]
  or [hl]
  inc hl
  or [hl]
  inc hl
  or [hl]
  ret nz
  ldh a, [player_flags]
  res PLAYER_MOVING_BIT, a
  ldh [player_flags], a
  ; a new cell: its background objects come into view on a lit map
  ldh a, [player_cell]
  ld d, a
  ldh a, [player_cell + 1]
  ld e, a
  push de
  call func_01_61df
  pop de
  ldh a, [player_cell]
  cp d
  jr nz, .new_cell
  ldh a, [player_cell + 1]
  cp e
  ret z
.new_cell:
  ld a, [map_light_mode]
  and a
  jr nz, func_01_5be7
  far_call func_02_4b29
  jr func_01_5be7

; add_speed: the 24-bit value at HL (fraction, then the pixel word) += DE
; sign-extended. B = the sign byte; DE kept.
add_speed:
  ld a, d
  rlca
  sbc a
  ld b, a
  ld a, [hl]
  add e
  ld [hli], a
  ld a, [hl]
  adc d
  ld [hli], a
  ld a, [hl]
  adc b
  ld [hl], a
  ret

; stop_at_centre: the speed at DE = 0 when the coordinate at HL is at its
; cell's centre.
stop_at_centre:
  ld a, [hl]
  and $0F
  cp CELL_CENTRE
  ret nz
  xor a
  ld [de], a
  inc de
  ld [de], a
  ret
  ASSERT @ <= $5BE7

; func_01_5be7: the count of a boarding or leaving move (its end boards the
; party, with the vehicle's song outside its own map group, or takes the
; location's song), then the end-of-step chain.
SECTION "func_01_5be7", ROMX[$5BE7], BANK[$01]
func_01_5be7:
  ld hl, field_move_timer
  ld a, [hl]
  and a
  jr z, .chain
  dec [hl]
  ld a, [hl]
  and MOVE_COUNT_BITS
  ret nz
  bit LEAVING_BIT, [hl]
  jr nz, .location_song
  ld hl, extra_object_state
  set EXTRA_OBJECT_ABOARD_BIT, [hl]
  ld a, [map_group]
  cp EXTRA_OBJECT_HOME_GROUP
  jr z, .location_song
  ld a, VEHICLE_SONG
  jr .request
.location_song:
  far_call func_78_4001
  ld a, e
.request:
  ld hl, current_music
  cp [hl]
  call nz, func_15ce

.chain:
  xor a
  ld [field_move_timer], a
  far_call func_10_67a9
  call func_01_5c7f
  ld a, [fade_state]
  and a
  jr nz, .party
  call func_01_5de0
  call func_01_5ea8
.party:
  call func_01_5fd3
  call func_01_60d9
  call func_01_613f
  jp func_382b
  ASSERT @ <= $5C4C

; func_01_5c4c: the player's position and facing into the follower trail's
; record trail_index, which then moves on, from 32 back to 0.
SECTION "func_01_5c4c", ROMX[$5C4C], BANK[$01]
func_01_5c4c:
  ld a, [trail_index]
  ld c, a
  add a
  add a
  add c
  ld e, a
  ld d, 0
  ld hl, follower_trail
  add hl, de
  call copy_player_position
  inc hl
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
  ASSERT @ <= $5C7F
