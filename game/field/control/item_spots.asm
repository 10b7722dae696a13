; The item-spot checks made when the command menu opens (bank $04): the
; battle prepared at the player's position, the object ahead that an item can
; act on, the darkness mode, and the spot byte of the map group's place.

DEF ITEM_TARGET_BIT EQU 7         ; pending_script_group: an item can act on the object ahead
DEF SPOT_3_GROUP EQU $0B
DEF SPOT_3_SCRIPT EQU $10         ; the object ahead's script number
DEF SPOT_4_GROUP EQU $0F
DEF SPOT_4_FLAG EQU $2E
DEF SPOT_4_MAP EQU 2
DEF SPOT_4_X EQU $68              ; low bytes: map 2 is one sector
DEF SPOT_4_Y EQU $78
DEF SPOT_1_FLAG EQU $41
DEF SPOT_1_CELL_X EQU $42
DEF SPOT_1_CELL_Y EQU $32
DEF SPOT_5_FLAG EQU $37
DEF SPOT_6_FLAG EQU $77
DEF SPOT_7_GROUP EQU $30
DEF SPOT_7_CELL_X EQU 16
DEF SPOT_7_CELL_Y EQU 7
DEF SPOT_8_GROUP EQU $35
DEF NEAR_PIXELS EQU 16            ; closer than this on both axes finds an object

; func_04_45b7: the checks, in order: the battle at the player's position,
; the object ahead, the darkness mode, then the map group's spot.
SECTION "func_04_45b7", ROMX[$45B7], BANK[$04]
func_04_45b7:
  far_call func_01_69ae
  call func_04_4775
  call func_04_4804
  ld a, [map_group]
  cp SPOT_3_GROUP
  jr z, .object_spot
  cp SPOT_4_GROUP
  jr z, .standing_spot
  and a
  jr z, .world
  xor a
  ld [item_spot_1], a
  ld [item_spot_5], a
  ld [item_spot_6], a
  ld hl, item_spot_8
  ld a, [map_group]
  cp SPOT_8_GROUP
  jr z, .yes
  ld [hl], SPOT_NO
  ld hl, item_spot_7
  cp SPOT_7_GROUP
  jr nz, .no
  ld a, [map_number]
  and a
  jr nz, .no
  call player_cells
  ld a, d
  cp SPOT_7_CELL_X
  jr nz, .no
  ld a, e
  cp SPOT_7_CELL_Y
  jr nz, .no
  jr .yes

; Group $0B: the object ahead, unless its item was used.
.object_spot:
  ld a, [item_spot_3]
  cp SPOT_USED
  ret nc
  xor a
  call point_ahead
  call func_04_4b69
  ld hl, item_spot_3
  cp SPOT_3_SCRIPT
  jr z, .yes
  jr .no

; Group $0F: one place of map 2, facing up.
.standing_spot:
  ld bc, SPOT_4_FLAG
  call func_1cda
  ret nz
  ld hl, item_spot_4
  ld a, [map_number]
  cp SPOT_4_MAP
  jr nz, .no
  ldh a, [player_x]
  cp SPOT_4_X
  jr nz, .no
  ldh a, [player_y]
  cp SPOT_4_Y
  jr nz, .no
  ldh a, [player_facing]
  cp FACING_UP
  jr nz, .no
  jr .yes

; [HL] = SPOT_YES or SPOT_NO.
.yes:
  ld [hl], SPOT_YES
  ret
.no:
  ld [hl], SPOT_NO
  ret

.world:
  ld a, [game_select]
  and a
  jr nz, .second_world
  ld bc, SPOT_1_FLAG
  call func_1cda
  ret nz
  ld hl, item_spot_1
  call player_cells
  ld a, d
  cp SPOT_1_CELL_X
  jr nz, .no
  ld a, e
  cp SPOT_1_CELL_Y
  jr nz, .no
  ldh a, [player_facing]
  cp FACING_LEFT
  jr nz, .no
  jr .yes

; The second game's world: the cells around one place, each with its
; facing; once its flag is set, the cells of another place, any facing.
.second_world:
  ld bc, SPOT_5_FLAG
  call func_1cda
  jr nz, .second_place
  call player_cells
  ld hl, item_spot_5_cells
.facing_cell:
  ld a, [hli]
  cp $FF
  jr z, .not_facing_cell
  cp d
  jr nz, .skip_two
  ld a, [hli]
  cp e
  jr nz, .skip_one
  ldh a, [player_facing]
  cp [hl]
  jr z, .facing_cell_found
.skip_one:
  inc hl
  jr .facing_cell
.skip_two:
  inc hl
  jr .skip_one
.facing_cell_found:
  ld hl, item_spot_5
  jr .yes
.not_facing_cell:
  ld hl, item_spot_5
  jr .no

.second_place:
  xor a
  ld [item_spot_5], a
  ld bc, SPOT_6_FLAG
  call func_1cda
  jr nz, .both_done
  call player_cells
  ld hl, item_spot_6_cells
.cell:
  ld a, [hli]
  cp $FF
  jr z, .not_cell
  cp d
  ld a, [hli]
  jr nz, .cell
  cp e
  jr nz, .cell
  ld hl, item_spot_6
  jr .yes
.not_cell:
  ld hl, item_spot_6
  jr .no
.both_done:
  xor a
  ld [item_spot_7], a
  ret

; D, E = the player's cell: bits 4-11 of player_x and of player_y.
player_cells:
  ld c, LOW(player_x)
  call .cell_of_word
  ld d, a
  ld c, LOW(player_y)
.cell_of_word:
  ldh a, [c]
  swap a
  and $0F
  ld e, a
  inc c
  ldh a, [c]
  swap a
  and $F0
  or e
  ld e, a
  ret
  ASSERT @ <= func_04_4775

; func_04_4775: pending_script_group bit 7 and pending_script_index for an
; object one cell ahead that an item can act on: present, of the background
; kind, of sprite type 1-3 or 5-8. None on the world map or in group $34.
SECTION "func_04_4775", ROMX[$4775], BANK[$04]
func_04_4775:
  ld hl, pending_script_group
  res ITEM_TARGET_BIT, [hl]
  ld a, [map_group]
  and a
  ret z
  cp SECOND_WORLD_GROUP
  ret z
  xor a
  call point_ahead
  call func_04_4b69
  inc a
  ret z
  call probed_record
  ld a, [hli]
  bit OBJECT_DISABLED_BIT, a
  ret nz
  bit OBJECT_BACKGROUND_BIT, a
  ret z
  ld a, [hl]
  and a
  ret z
  cp 4
  ret z
  cp 9
  ret nc
  ld hl, pending_script_group
  set ITEM_TARGET_BIT, [hl]
  ldh a, [math_scratch]
  ld [pending_script_index], a
  ret
  ASSERT @ <= func_04_4804

; The cells of the second game's first place, each with the facing that
; counts there: x, y, facing.
SECTION "item_spot_5_cells", ROMX[$4A86], BANK[$04]
item_spot_5_cells:
  db $B6, $A2, FACING_DOWN, $B7, $A2, FACING_DOWN, $B8, $A2, FACING_DOWN
  db $B5, $A3, FACING_DOWN, $B5, $A3, FACING_RIGHT
  db $B9, $A3, FACING_DOWN, $B9, $A3, FACING_LEFT
  db $B4, $A4, FACING_RIGHT, $BA, $A4, FACING_LEFT
  db $B4, $A5, FACING_RIGHT, $BA, $A5, FACING_LEFT
  db $B4, $A6, FACING_RIGHT, $BA, $A6, FACING_LEFT
  db $B4, $A7, FACING_RIGHT, $BA, $A7, FACING_LEFT
  db $B5, $A8, FACING_UP, $B6, $A8, FACING_UP, $B7, $A8, FACING_UP
  db $B8, $A8, FACING_UP, $B9, $A8, FACING_UP
  db $FF
  ASSERT @ == $4AC3

; The cells of its second place: x, y.
SECTION "item_spot_6_cells", ROMX[$4AC3], BANK[$04]
item_spot_6_cells:
  db $73, $C5, $74, $C5, $75, $C5, $76, $C5, $77, $C5, $78, $C5
  db $73, $C6, $74, $C6, $75, $C6, $76, $C6, $77, $C6, $78, $C6
  db $74, $C7, $75, $C7, $76, $C7, $77, $C7
  db $FF
  ASSERT @ == $4AE4

; func_04_4b69: the first present object of object_list near the point in
; object_scratch, keeping its facing: math_scratch = A = its script number,
; math_scratch + 2 = its record; $FF and the records searched when none.
SECTION "func_04_4b69", ROMX[$4B69], BANK[$04]
func_04_4b69:
  xor a
  ldh [math_scratch + 2], a
  ld hl, object_list
.record:
  ld a, [hl]
  cp $FF
  jr z, .none
  bit OBJECT_DISABLED_BIT, a
  jr nz, .next
  call func_04_4bac
  jr nz, .next
  ld de, OBJECT_SCRIPT
  add hl, de
  ld a, [hl]
  ldh [math_scratch], a
  ret
.next:
  ld de, OBJECT_RECORD_SIZE
  add hl, de
  ldh a, [math_scratch + 2]
  inc a
  ldh [math_scratch + 2], a
  cp OBJECT_LIST_RECORDS
  jr nz, .record
.none:
  ld a, $FF
  ldh [math_scratch], a
  ret
  ASSERT @ <= func_04_4bac

; func_04_4bac: Z (A = 0) when the record at HL may be found and lies less
; than 16 pixels from the point in object_scratch on both axes; else A = 1,
; Z clear. BC, DE and HL kept.
SECTION "func_04_4bac", ROMX[$4BAC], BANK[$04]
func_04_4bac:
  push hl
  push de
  ld de, OBJECT_FLAGS
  add hl, de
  bit OBJECT_STEPPING_BIT, [hl]  ; never found between two cells
  jr nz, .far
  ld de, OBJECT_POS_X - OBJECT_FLAGS
  add hl, de
  ldh a, [object_scratch]
  sub a, [hl]
  ld e, a
  inc hl
  ldh a, [object_scratch + 1]
  sbc a, [hl]
  ld d, a
  inc hl
  call .near
  jr nz, .far
  ldh a, [object_scratch + 2]
  sub a, [hl]
  ld e, a
  inc hl
  ldh a, [object_scratch + 3]
  sbc a, [hl]
  ld d, a
  call .near
  jr nz, .far
  xor a
  jr .done
.far:
  ld a, 1
  and a
.done:
  pop de
  pop hl
  ret
; Z when -16 < DE < 16.
.near:
  ld a, d
  and a
  jr z, .low
  ld a, e
  cpl
  add a, 1
  ld e, a
  ld a, d
  cpl
  adc a, 0
  ret nz
.low:
  ld a, e
  cp NEAR_PIXELS
  jr nc, .not_near
  xor a
  ret
.not_near:
  or a
  ret
  ASSERT @ <= func_04_4c3e
