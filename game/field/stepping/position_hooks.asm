; Around each of the player's moves (bank $01): the pushback after running
; into a field object, the position bookkeeping at the end of the frame, the
; boarding and leaving of the vehicle, and whether the vehicle belongs to the
; map shown.

DEF BOARDING EQU $20          ; field_move_timer: a boarding move
DEF LEAVING EQU $A0           ;   and a leaving move
DEF CELL_CENTRE_MASK EQU $F0

; func_01_620a: when the object contact test reports an object in the
; player's way, the player goes back to the centre of the cell he stood in at
; the end of the last frame, standing; the vehicle he rides to that position.
SECTION "func_01_620a", ROMX[$620A], BANK[$01]
func_01_620a:
  far_call func_02_5520
  ldh a, [player_flags]
  bit PLAYER_CONTACT_BIT, a
  ret z
  ldh a, [player_pos_saved]
  and CELL_CENTRE_MASK
  or CELL_CENTRE
  ldh [player_x], a
  sub CAMERA_PLAYER_X
  ldh [scroll_x], a
  ldh a, [player_pos_saved + 1]
  ldh [player_x + 1], a
  sbc 0
  ldh [scroll_x + 1], a
  ldh a, [player_pos_saved + 2]
  and CELL_CENTRE_MASK
  or CELL_CENTRE
  ldh [player_y], a
  sub CAMERA_PLAYER_Y
  ldh [scroll_y], a
  ldh a, [player_pos_saved + 3]
  ldh [player_y + 1], a
  sbc 0
  ldh [scroll_y + 1], a
  xor a
  ld hl, player_speed_x
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ldh a, [player_flags]
  res PLAYER_MOVING_BIT, a
  ldh [player_flags], a
  ld hl, extra_object_state
  bit EXTRA_OBJECT_ABOARD_BIT, [hl]
  ret z
  inc hl
  inc hl
  ld de, player_pos_saved
  call .word
  inc hl
.word:
  ld a, [de]
  ld [hli], a
  inc de
  ld a, [de]
  ld [hli], a
  inc de
  ret
  ASSERT @ <= $6266

; func_01_6266: a trail record when the player moved this frame; then this
; frame's position and scroll kept for the next.
SECTION "func_01_6266", ROMX[$6266], BANK[$01]
func_01_6266:
  ld hl, player_pos_saved
  ld b, 0
  ld c, LOW(player_x)
  call .word
  ld c, LOW(player_y)
  call .word
  ld a, b
  and a
  call nz, func_01_5c4c
  ld hl, scroll_saved
  ld c, LOW(scroll_x)
  call .word
  ld c, LOW(scroll_y)
; .word: the two bytes from [$FF00 + C] to HL on, their differences ORed
; into B.
.word:
  call .byte
.byte:
  ldh a, [c]
  xor [hl]
  or b
  ld b, a
  ldh a, [c]
  ld [hli], a
  inc c
  ret
  ASSERT @ <= $62A2

; func_01_6388: for a cell ahead that is blocked: on foot, boarding starts
; when the vehicle stands exactly there; aboard, leaving starts when the cell
; is free on foot, with the whole trail on the player. Nothing while the
; vehicle belongs to another map or such a move runs.
SECTION "func_01_6388", ROMX[$6388], BANK[$01]
func_01_6388:
  call func_01_63ea
  ret nz
  ld a, [field_move_timer]
  and a
  ret nz
  ld hl, extra_object_state
  bit EXTRA_OBJECT_ABOARD_BIT, [hl]
  jr nz, .aboard
  inc hl
  inc hl
  ld bc, $FF00 | LOW(probe_pos)
  call compare_probe_word
  ret nz
  inc hl
  call compare_probe_word
  ret nz
  ld a, BOARDING
  ld [field_move_timer], a
  ret

.aboard:
  call func_01_62d5
  ldh a, [probe_result]
  cp BLOCKED
  ret z
  ld hl, extra_object_state
  res EXTRA_OBJECT_ABOARD_BIT, [hl]
  ld a, LEAVING
  ld [field_move_timer], a
  ; the trail on the player, from the record it stood at
  ld a, [trail_index]
  push af
  call fill_follower_trail
  pop af
  ld [trail_index], a
  ret
  ASSERT @ <= $63EA

; func_01_63ea: Z when the vehicle belongs to the map group shown: group $0D
; with extra_object_state bit 7 set, else the world map.
SECTION "func_01_63ea", ROMX[$63EA], BANK[$01]
func_01_63ea:
  ld a, [prev_map_group]
  ld hl, extra_object_state
  bit EXTRA_OBJECT_AT_HOME_BIT, [hl]
  jr nz, .home_group
  and a
  ret
.home_group:
  cp EXTRA_OBJECT_HOME_GROUP
  ret
  ASSERT @ == $63F9
