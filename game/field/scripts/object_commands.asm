; The commands that change an object's look, turn the player or an object
; and start the scripted walks and the camera's pans to a place: $21 and
; $24-$28.

DEF CAMERA_MOVER      EQU $FF
DEF PLAYER_LAST_FACING EQU 3

; $21 set_object_sprite record, value: record n's sprite type (a background
; object's block), drawn again unless the record lies in another zone.
SECTION "func_10_503f", ROMX[$503F], BANK[$10]
func_10_503f:
  call fetch_next_operand
  push bc
  call fetch_next_operand
  pop hl
  push hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, object_list
  add hl, de
  pop de
  inc hl
  ld [hl], c
  dec hl
  bit OBJECT_ZONE_HIDDEN_BIT, [hl]
  jp nz, func_10_49c1
  far_call func_02_4bf3
  jp func_10_49c1
  ASSERT @ <= $5083

; $24 move_object_x object, pixels: the walk wait along x.
SECTION "func_10_50df", ROMX[$50DF], BANK[$10]
func_10_50df:
  ld hl, script_move_dx
move_object:  ; HL = the count the distance goes to
  push hl
  call fetch_next_operand
  ld a, c
  ld [script_mover], a
  call fetch_next_operand
  pop hl
  ld a, 1 << SCRIPT_WALK_BIT
  ; fall through

; BC = the distance, HL = its count, A = the flag bit of the wait: both
; stored, the script pauses.
store_distance:
  ld [hl], c
  inc hl
  ld [hl], b
  ld hl, script_flags
  or [hl]
  ld [hl], a
  ret
  ASSERT @ <= $5117

; $25 move_object_y object, pixels: the walk wait along y.
SECTION "func_10_5117", ROMX[$5117], BANK[$10]
func_10_5117:
  ld hl, script_move_dy
  jp move_object
  ASSERT @ <= $514F

; $26 set_facing object, facing: the player's (any value above 2 taken as
; 3) or an object's with its tiles.
SECTION "func_10_514f", ROMX[$514F], BANK[$10]
func_10_514f:
  call fetch_next_operand
  ld a, c
  and a
  jr nz, .object
  call fetch_next_operand
  ld a, c
  cp PLAYER_LAST_FACING
  jr c, .player
  ld a, PLAYER_LAST_FACING
.player:
  ldh [player_facing], a
  jp func_10_49c1
.object:
  call hold_object_record
  push hl
  call fetch_next_operand
  pop hl
  ld de, OBJECT_FACING
  add hl, de
  ld [hl], c
  far_call func_02_4a8e
  jp func_10_49c1
  ASSERT @ <= $51DB

; $27 move_to_x object, x: the walk to x, or for the camera the pan that
; brings x to the player's place on the screen.
SECTION "func_10_51db", ROMX[$51DB], BANK[$10]
func_10_51db:
  call fetch_mover_and_target
  ld hl, script_move_dx
  push hl
  ld hl, scroll_x
  ld d, CAMERA_PLAYER_X
  jr z, pan_to
  ld hl, player_x
  ld d, OBJECT_POS_X
  jr walk_to

; script_mover = the first operand's low byte, BC = the target; Z for the
; camera.
fetch_mover_and_target:
  call fetch_next_operand
  ld a, c
  ld [script_mover], a
  call fetch_next_operand
  ld a, [script_mover]
  cp CAMERA_MOVER
  ret

; BC = the target, HL = the scroll word, D = the view offset, the count's
; address on the stack: the pan's distance stored, bit 7.
pan_to:
  ld a, c
  sub d
  ld c, a
  jr nc, .offset
  dec b
.offset:
  call subtract_word
  ld a, 1 << SCRIPT_CAMERA_BIT
  pop hl
  jp store_distance

; A = the mover, BC = the target, HL = the player's word, D = the object
; record's offset of it, the count's address on the stack: the walk's
; distance stored, bit 3.
walk_to:
  and a
  jr z, .player
  push de
  call object_record_of
  pop de
  ld e, d
  ld d, 0
  add hl, de
.player:
  call subtract_word
  ld a, 1 << SCRIPT_WALK_BIT
  pop hl
  jp store_distance

; BC - the little-endian word at HL.
subtract_word:
  ld a, c
  sub [hl]
  ld c, a
  inc hl
  ld a, b
  sbc a, [hl]
  ld b, a
  ret
  ASSERT @ <= $5242

; $28 move_to_y object, y: as $27 along y.
SECTION "func_10_5242", ROMX[$5242], BANK[$10]
func_10_5242:
  call fetch_mover_and_target
  ld hl, script_move_dy
  push hl
  ld hl, scroll_y
  ld d, CAMERA_PLAYER_Y
  jp z, pan_to
  ld hl, player_y
  ld d, OBJECT_POS_Y
  jp walk_to
  ASSERT @ <= $52A9
