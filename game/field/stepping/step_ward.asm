; Effects the party starts with an item or a spell that are counted in steps
; (bank $01): the encounter ward's countdown on the world map, with its
; message when it runs out, and the floor guard, which ends once the party
; has walked onto damaging floor and off it again.

DEF WARD_FIRST_RAN_OUT EQU $2204   ; messages: counter byte 0 ran out
DEF WARD_SECOND_RAN_OUT EQU $220E  ;   and counter byte 1
DEF GUARD_ARMED EQU 1              ; field_effect_1
DEF GUARD_ON_FLOOR EQU 2
DEF LAST_WALKING_SLOT EQU 2

; func_01_60d9: two steps off the ward's counters on a counted step of the
; world map or group $34; a counter that runs out says so, and the ward ends
; when both are idle.
SECTION "func_01_60d9", ROMX[$60D9], BANK[$01]
func_01_60d9:
  ld a, [field_status]
  and a
  ret nz
  ld a, [encounter_ward]
  and a
  ret z
  ld a, [map_group]
  and a
  jr z, .counted
  cp SECOND_WORLD_GROUP
  ret nz
.counted:
  ld hl, encounter_ward_steps + 1
  ld de, WARD_SECOND_RAN_OUT
  call .two_steps
  jr z, .message
  dec hl
  ld de, WARD_FIRST_RAN_OUT
  call .two_steps
  jr nz, .ward_end
.message:
  ld hl, field_msg
  ld a, e
  ld [hli], a
  ld [hl], d
  ld hl, field_status
  set FIELD_STATUS_MESSAGE_BIT, [hl]
  xor a
  ld [field_msg_state], a
  ld [field_msg_substate], a
.ward_end:
  ld hl, encounter_ward_steps
  ld a, [hli]
  or [hl]
  ret nz
  ld [encounter_ward], a
  ret

; Counter [HL] down by up to 2: Z when it ran out, NZ when it runs on or was
; idle.
.two_steps:
  ld a, [hl]
  and a
  jr z, .idle
  dec [hl]
  ret z
  dec [hl]
  ret
.idle:
  inc a
  ret
  ASSERT @ <= $613F

; func_01_613f: the floor guard: on damaging floor under any walking slot it
; stays on; off it, a guard that has met such floor ends.
SECTION "func_01_613f", ROMX[$613F], BANK[$01]
func_01_613f:
  ld a, [field_effect_1]
  and a
  ret z
  ld a, LAST_WALKING_SLOT
.slot:
  push af
  call func_01_6173
  jr nz, .on_floor
  pop af
  dec a
  bit 7, a
  jr z, .slot
  ld a, [field_effect_1]
  cp GUARD_ON_FLOOR
  ret c
  xor a
  ld [field_effect_1], a
  ret
.on_floor:
  pop af
  ld a, GUARD_ON_FLOOR
  ld [field_effect_1], a
  ret
  ASSERT @ <= $6173

; func_01_6173: A = the damaging-floor kind under walking slot A (Z and 0
; on plain floor or past the party), from the map alone.
SECTION "func_01_6173", ROMX[$6173], BANK[$01]
func_01_6173:
  ld b, a
  ld a, [party_count]
  cp b
  jr z, .none
  jr c, .none
  ld a, b
  call slot_probe_position
  call func_339c
  call walk_byte_of_probe_tile
  and FLOOR_KIND_MASK
  ret
.none:
  xor a
  ret

; slot_probe_position: probe_pos = the position of walking slot A: the
; player's for slot 0, else the trail record 16 × A behind the newest.
slot_probe_position:
  and a
  jr nz, .follower
  ldh a, [player_x]
  ldh [probe_pos], a
  ldh a, [player_x + 1]
  ldh [probe_pos + 1], a
  ldh a, [player_y]
  ldh [probe_pos + 2], a
  ldh a, [player_y + 1]
  ldh [probe_pos + 3], a
  ret
.follower:
  swap a
  ld e, a
  ld a, [trail_index]
  sub e
  jr nc, .record
  add TRAIL_RECORDS
.record:
  ld c, a
  add a
  add a
  add c
  ld e, a
  ld d, 0
  ld hl, follower_trail
  add hl, de
  ld a, [hli]
  ldh [probe_pos], a
  ld a, [hli]
  ldh [probe_pos + 1], a
  ld a, [hli]
  ldh [probe_pos + 2], a
  ld a, [hl]
  ldh [probe_pos + 3], a
  ret
  ASSERT SLOT_TRAIL_LAG == 16
  ASSERT @ <= $61DF
