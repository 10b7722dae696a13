; The walking objects' steps (bank $02), each on the current object (its
; record address in math_scratch): a pixel along its facing, the tiles of its
; facing, the test of the cell ahead, and the save and restore of the cell
; centre it stands on.

DEF STEP_PROBE_DISTANCE EQU 9  ; from a cell centre into the next cell

; func_02_53cc: moving (flags bit 0) and a pixel along the facing (up: y - 1,
; right: x + 1, left: x - 1, else y + 1); pos_frac is left alone.
SECTION "func_02_53cc", ROMX[$53CC], BANK[$02]
func_02_53cc:
  ld a, OBJECT_FLAGS
  call object_field
  set OBJECT_STEPPING_BIT, [hl]
  call moving_coordinate
  cp FACING_UP
  jr z, .back
  cp FACING_LEFT
  jr z, .back
  inc [hl]
  ret nz
  inc hl
  inc [hl]
  ret
.back:
  ld a, [hl]
  sub 1
  ld [hli], a
  ret nc
  dec [hl]
  ret

; HL = the current object's coordinate that its facing moves (pos_x for
; right and left, else pos_y), A = the facing. DE changes.
moving_coordinate:
  ld a, OBJECT_FACING
  call object_field
  ld a, [hl]
  ld de, OBJECT_POS_X - OBJECT_FACING
  add hl, de
  cp FACING_RIGHT
  ret z
  cp FACING_LEFT
  ret z
  inc hl
  inc hl
  ret

; The word at $FF00 + C (x) or $FF00 + C + 2 (y) moved E pixels along
; facing A: up y - E, right x + E, left x - E, else y + E.
point_along_facing:
  ld d, 0
  cp FACING_RIGHT
  jr z, .add
  cp FACING_LEFT
  jr z, .subtract
  inc c
  inc c
  cp FACING_UP
  jr nz, .add
.subtract:
  xor a
  sub e
  ld e, a
  dec d
.add:
  ldh a, [c]
  add e
  ldh [c], a
  inc c
  ldh a, [c]
  adc d
  ldh [c], a
  ret
  ASSERT @ <= $542D

; func_02_542d: the tile block of the current object's sprite type and
; facing into its tile slot, unless it is hidden by its zone; marks the load
; in object_turn_flags. Its colours are left as they are.
SECTION "func_02_542d", ROMX[$542D], BANK[$02]
func_02_542d:
  xor a
  call object_field
  bit OBJECT_ZONE_HIDDEN_BIT, [hl]
  ret nz
  inc hl
  call object_tiles
  ld hl, object_turn_flags
  set TURN_TILES_LOADED_BIT, [hl]
  ret

; The tile block of the record whose byte +1 is at HL, for its facing, into
; its tile slot.
object_tiles:
  ld a, [hl]
  ld de, OBJECT_FACING - OBJECT_SPRITE
  add hl, de
  ld c, [hl]
  ld de, OBJECT_FIRST_TILE - OBJECT_FACING
  add hl, de
  ld l, [hl]
  jp load_block_at_tile
  ASSERT @ <= $5479

; func_02_5479: Z when the current object may not step on: the cell 9 pixels
; along its facing is not walkable on foot, or is the player's (the cell he
; stands on, or the one he walks to, compared on bits 4-15). NZ at once while
; it is already stepping.
SECTION "func_02_5479", ROMX[$5479], BANK[$02]
func_02_5479:
  ld a, OBJECT_FLAGS
  call object_field
  bit OBJECT_STEPPING_BIT, [hl]
  ret nz
  inc hl
  ld a, [hl]
  ld de, OBJECT_POS_X - OBJECT_FACING
  add hl, de
  ld c, LOW(probe_pos)
  ld b, 4
.copy:
  push af
  ld a, [hli]
  ldh [c], a
  inc c
  pop af
  dec b
  jr nz, .copy
  ld c, LOW(probe_pos)
  ld e, STEP_PROBE_DISTANCE
  call point_along_facing
  far_call func_01_62d5
  ldh a, [probe_result]
  inc a
  ret z
  ldh a, [player_flags]
  bit PLAYER_MOVING_BIT, a
  jr nz, .walking
  ld c, LOW(probe_pos)
  call hram_cell
  ld b, a
  ldh a, [player_cell]
  cp b
  ret nz
  call hram_cell
  ld b, a
  ldh a, [player_cell + 1]
  cp b
  ret
.walking:
  ld hl, player_pos_copy
  ld c, LOW(probe_pos)
  call same_bits_4_15
  ret nz

; Z when the word at HL and the one at $FF00 + C agree in bits 4-15; HL and
; C move on to the next word.
same_bits_4_15:
  ldh a, [c]
  xor [hl]
  and $F0
  ld b, a
  inc c
  inc hl
  ldh a, [c]
  xor [hl]
  inc c
  inc hl
  or b
  ret

; A = bits 4-11 of the word at $FF00 + C; C moves on to the next word.
hram_cell:
  ldh a, [c]
  and $F0
  ld b, a
  inc c
  ldh a, [c]
  and $0F
  or b
  swap a
  inc c
  ret
  ASSERT @ <= $5520

; func_02_567a: on a cell centre and not stepping, the current object's
; position becomes its standing position.
SECTION "func_02_567a", ROMX[$567A], BANK[$02]
func_02_567a:
  ld a, OBJECT_FLAGS
  call object_field
  bit OBJECT_STEPPING_BIT, [hl]
  ret nz
  ld de, OBJECT_POS_X - OBJECT_FLAGS
  add hl, de
  ld a, [hli]
  inc hl
  and $0F
  cp CELL_CENTRE
  ret nz
  ld a, [hld]
  dec hl
  and $0F
  cp CELL_CENTRE
  ret nz

; The position words at HL to the standing position 4 bytes on.
save_position:
  ld d, h
  ld e, l
  inc de
  inc de
  inc de
  inc de

; 4 bytes from HL to DE.
copy_position:
  ld b, 4
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .byte
  ret
  ASSERT @ <= $56AD

; func_02_56ad: the current object back on its standing position.
SECTION "func_02_56ad", ROMX[$56AD], BANK[$02]
func_02_56ad:
  ld a, OBJECT_POS_X
  call object_field
  ld d, h
  ld e, l
  ld a, OBJECT_STAND_X
  call object_field
  jr copy_position
  ASSERT @ <= $56C9
