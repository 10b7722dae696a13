; The save at the return point: the chosen slot is written as if the party
; stood at the fixed spot of its return_map_group, to which a continued game
; comes back; every live value is put back afterwards.

DEF RETURN_POINT_GROUPS         EQU 54
DEF RETURN_GROUP_OWN_FLAG       EQU $0D    ; clears the extra object's bit 7, not bit 0

; A return point: map number, player X and Y (pixels), facing, entry X and Y.
MACRO return_point
  db \1
  dw \2, \3
  db \4
  dw \5, \6
ENDM

; A word per map group: its return point, or the zero record.
SECTION "saved_return_points", ROMX[$630B], BANK[$1E]
saved_return_points:
  dw return_point_none, return_point_01, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_08, return_point_none, return_point_0a, return_point_0b
  dw return_point_none, return_point_0d, return_point_0e, return_point_none
  dw return_point_10, return_point_11, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_1b
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_24, return_point_none, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_none, return_point_none, return_point_none, return_point_none
  dw return_point_none, return_point_none
  ASSERT @ == saved_return_points + 2 * RETURN_POINT_GROUPS
return_point_none:
  ds 10, 0
return_point_01:
  return_point 1, $0098, $0088, 1, $02C8, $02C8
return_point_08:
  return_point 1, $0148, $0148, 1, $0D78, $03A8
return_point_0a:
  return_point 0, $0088, $0088, 1, $0A18, $00F8
return_point_0b:
  return_point 0, $0158, $0078, 1, $07E8, $0548
return_point_0d:
  return_point 0, $00C8, $0198, 0, $01E8, $0368
return_point_0e:
  return_point 0, $0238, $00D8, 1, $03B8, $02C8
return_point_10:
  return_point 0, $0098, $0098, 1, $0248, $0C08
return_point_11:
  return_point 0, $0148, $00C8, 1, $0D78, $08C8
return_point_1b:
  return_point 0, $0098, $0088, 2, $0638, $06E8
return_point_24:
  return_point 0, $00A8, $0058, 1, $0758, $0C48
  ASSERT return_point_none == $6377
  ASSERT return_point_24 == $63DB
  ASSERT @ == $63E5

; func_1e_63e5: writes the slot of save_slot with the return point of
; return_map_group as the map, position, facing and entry point, the extra
; object taken from its backup, and two members when the party walks as a
; pair; then every live value is put back.
SECTION "func_1e_63e5", ROMX[$63E5], BANK[$1E]
func_1e_63e5:
  ld hl, map_group
  ld e, [hl]
  inc hl
  ld d, [hl]
  push de                       ; map_group, map_number
  ld a, [return_map_group]
  ld [map_group], a
  ld hl, saved_return_points
  call func_0eb4
  ld a, [hli]
  ld [map_number], a
  ld d, h
  ld e, l                       ; DE: the record's position
  ld a, [map_group]
  and a
  jr z, .save
  ; the live position, facing, entry point and extra object
  ldh a, [player_x]
  ld c, a
  ldh a, [player_x + 1]
  ld b, a
  push bc
  ldh a, [player_y]
  ld c, a
  ldh a, [player_y + 1]
  ld b, a
  push bc
  ldh a, [player_facing]
  push af
  ld hl, entry_x
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  push bc
  ld a, [hli]
  ld c, a
  ld b, [hl]
  push bc                       ; entry_y
  ld hl, extra_object_state
  ld a, [hli]
  push af                       ; its flags
  inc hl
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  push bc                       ; its X
  inc hl
  ld a, [hli]
  ld c, a
  ld b, [hl]
  push bc                       ; its Y
  ; the return point's
  ld a, [de]
  inc de
  ldh [player_x], a
  ld a, [de]
  inc de
  ldh [player_x + 1], a
  ld a, [de]
  inc de
  ldh [player_y], a
  ld a, [de]
  inc de
  ldh [player_y + 1], a
  ld a, [de]
  inc de
  ldh [player_facing], a
  ld hl, entry_x
  ld c, 4
.entry:
  ld a, [de]
  inc de
  ld [hli], a
  dec c
  jr nz, .entry
  ld a, [map_group]
  cp RETURN_GROUP_OWN_FLAG
  ld a, [extra_object_backup]
  jr z, .own_flag
  res 0, a
  jr .flags
.own_flag:
  res 7, a
.flags:
  ld [extra_object_state], a
  ld hl, extra_object_backup + 2
  ld de, extra_object_state + 2
  call .copy_word
  inc hl                        ; bytes +5 and +6
  inc hl
  inc de
  inc de
  call .copy_word
.save:
  ld a, [party_count]
  push af
  ld a, [party_walk_mode]
  cp WALK_MODE_PAIR
  jr nz, .count
  ld a, 2
  ld [party_count], a
.count:
  call func_1ff4
  pop af
  ld [party_count], a
  ld a, [map_group]
  and a
  jr z, .group
  ld hl, extra_object_state + 6
  pop bc
  ld a, b
  ld [hld], a
  ld [hl], c
  dec hl
  dec hl
  pop bc
  ld a, b
  ld [hld], a
  ld [hl], c
  dec hl
  dec hl
  pop af
  ld [hl], a
  ld hl, entry_y + 1
  pop bc
  ld a, b
  ld [hld], a
  ld a, c
  ld [hld], a
  pop bc
  ld a, b
  ld [hld], a
  ld [hl], c
  pop af
  ldh [player_facing], a
  pop bc
  ld a, c
  ldh [player_y], a
  ld a, b
  ldh [player_y + 1], a
  pop bc
  ld a, c
  ldh [player_x], a
  ld a, b
  ldh [player_x + 1], a
.group:
  pop de
  ld hl, map_group
  ld [hl], e
  inc hl
  ld [hl], d
  ret
; two bytes from HL to DE; HL and DE on the second
.copy_word:
  ld a, [hli]
  ld [de], a
  inc de
  ld a, [hl]
  ld [de], a
  ret
  ASSERT @ <= $64E4
