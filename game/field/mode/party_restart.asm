; The restart after the whole party has fallen (bank $01): the party starts
; again at the restart point of the map group where the game was last
; recorded, the first member revived and the gold halved; a fall inside map
; group $35 gives back the party as it was when the group was entered.

DEF RESTART_FIRST_GAME_GROUP EQU 1   ; for return_map_group 0
DEF RESTART_SECOND_GAME_GROUP EQU 8  ;   and after a visit of group $35
DEF MAP_EVENT_KEPT_FLAG EQU $2B      ; event flag: map_event_flag survives
DEF EXTRA_OBJECT_RESTART_FLAG EQU $25  ; second game: the extra object moves too
DEF MAP_BITS_SIZE EQU 4
DEF RESTART_FACING EQU 1             ; extra_object + 1 after a restart

; func_01_4c51: nothing while a member stands; else the restart, leaving the
; field's set-up to the caller.
SECTION "func_01_4c51", ROMX[$4C51], BANK[$01]
func_01_4c51:
  call func_01_4e8a
  ret z
  xor a
  ld [field_entry_flag], a
  ld bc, MAP_EVENT_KEPT_FLAG
  call func_1cda
  jr nz, .map_event_kept
  ld [map_event_flag], a
.map_event_kept:
  xor a
  ld hl, map_bits
  REPT MAP_BITS_SIZE - 1
  ld [hli], a
  ENDR
  ld [hl], a
  ld a, [party_backup_flag]
  and a
  jr z, .ordinary
  call restore_party_backup
  ld a, [return_map_group]
  and a
  jr nz, .visit_group
  ld a, RESTART_SECOND_GAME_GROUP
  ld [return_map_group], a
.visit_group:
  ld [map_group], a
  call read_restart_record
  xor a
  ld [map_light_mode], a
  ld [map_special_flag], a
  call restart_camera
  xor a
  ld [script_flags], a
  ld [script_flags2], a
  jp fill_follower_trail
.ordinary:
  inc a
  ld [map_special_flag], a
  ld a, [return_map_group]
  and a
  jr nz, .group
  ld a, [game_select]
  and a
  ld a, RESTART_FIRST_GAME_GROUP
  jr z, .group_chosen
  ld a, RESTART_SECOND_GAME_GROUP
.group_chosen:
  ld [return_map_group], a
.group:
  ld [map_group], a
  call read_restart_record
  xor a
  ld [map_light_mode], a
  call restart_camera
  ; the first record revived, whoever stands first in party_order
  ld hl, party_records + RECORD_HP + 1
  ld a, [hld]
  ld [hli], a
  inc hl
  inc hl
  ld a, [hld]
  ld [hl], a
  ld hl, party_records + RECORD_STATUS
  res STATUS_FALLEN_BIT, [hl]
  res STATUS_AILMENT_BIT, [hl]
  xor a
  ld [script_flags], a
  ld [script_flags2], a
  ld a, [gold]
  ld l, a
  ld a, [gold + 1]
  ld h, a
  ld a, [gold + 2]
  ld e, a
  ld a, 2
  call func_1930
  ld a, l
  ld [gold], a
  ld a, h
  ld [gold + 1], a
  ld a, e
  ld [gold + 2], a
  ret

; restart_camera: the map entry keeps the position; the camera from the
; player's position.
restart_camera:
  ld hl, field_flags
  set POSITION_VALID_BIT, [hl]
  res OBJECTS_BUILT_BIT, [hl]
  ldh a, [player_x]
  sub CAMERA_PLAYER_X
  ld [camera_x], a
  ldh a, [player_x + 1]
  sbc 0
  ld [camera_x + 1], a
  ldh a, [player_y]
  sub CAMERA_PLAYER_Y
  ld [camera_y], a
  ldh a, [player_y + 1]
  sbc 0
  ld [camera_y + 1], a
  ret

; read_restart_record: the restart record of map_group copied to the map
; number, the player, the world-map entry point and return_map; in the
; second game with event flag $25 the extra object goes to the record's
; place too, facing up.
read_restart_record:
  ld a, [map_group]
  ld hl, restart_record_table
  call func_0eb4
  ld a, [hli]
  ld [map_number], a
  ld a, [hli]
  ldh [player_x], a
  ld a, [hli]
  ldh [player_x + 1], a
  ld a, [hli]
  ldh [player_y], a
  ld a, [hli]
  ldh [player_y + 1], a
  ld a, [hli]
  ldh [player_facing], a
  ld d, h
  ld e, l
  ld hl, entry_x
  ld bc, 4
  call func_18c7
  ld hl, return_map
  ld c, 3
  call func_18c7
  ld a, [game_select]
  and a
  ret z
  ld bc, EXTRA_OBJECT_RESTART_FLAG
  call func_1cda
  ret z
  ld hl, extra_object_x
  ld a, [de]
  inc de
  ld [hli], a
  ld a, [de]
  inc de
  ld [hl], a
  ld hl, extra_object_y
  ld a, [de]
  inc de
  ld [hli], a
  ld a, [de]
  ld [hl], a
  ld a, RESTART_FACING
  ld [extra_object + 1], a
  ld hl, extra_object_state
  res EXTRA_OBJECT_ABOARD_BIT, [hl]
  res EXTRA_OBJECT_AT_HOME_BIT, [hl]
  ret
  ASSERT entry_y == entry_x + 2
  ASSERT @ <= $4E8A

; The restart record of every map group $00-$35.
SECTION "restart_record_table", ROMX[$4EA6], BANK[$01]
restart_record_table:
  dw restart_elsewhere, restart_01
  REPT 6
  dw restart_elsewhere
  ENDR
  dw restart_08, restart_elsewhere, restart_0a, restart_0b, restart_elsewhere
  dw restart_0d, restart_0e, restart_elsewhere, restart_10, restart_11
  REPT $24 - $12
  dw restart_elsewhere
  ENDR
  dw restart_24
  REPT $35 - $24
  dw restart_elsewhere
  ENDR
  ASSERT @ == $4F12

; One restart record: map number, player x and y, facing, world-map entry x
; and y, return_map (group, map, arrival point), the extra object's x and y.
MACRO restart_record
  db \1
  dw \2, \3
  db \4
  dw \5, \6
  db \7, \8, \9
  SHIFT 9
  dw \1, \2
ENDM

restart_elsewhere:
  restart_record 0, $0008, $0008, 0, $0008, $0008, $00, $00, $00, $0008, $0008
restart_01:
  restart_record 1, $0098, $0088, 1, $02C8, $02C8, $01, $01, $01, $0008, $0008
restart_08:
  restart_record 1, $0148, $0148, 1, $0D78, $03A8, $08, $01, $05, $0D68, $03B8
restart_0a:
  restart_record 0, $0088, $0088, 1, $0A18, $00F8, $0A, $00, $04, $0A68, $0088
restart_0b:
  restart_record 0, $0158, $0078, 1, $07E8, $0548, $0B, $00, $06, $07A8, $0578
restart_0d:
  restart_record 0, $00C8, $0198, 1, $01E8, $0368, $0D, $00, $08, $0208, $0378
restart_0e:
  restart_record 0, $0238, $00D8, 1, $03B8, $02C8, $0E, $00, $06, $03D8, $02D8
restart_10:
  restart_record 0, $0098, $0098, 1, $0248, $0C08, $10, $00, $04, $0218, $0C48
restart_11:
  restart_record 3, $0148, $00C8, 1, $0D78, $08C8, $11, $03, $06, $0DC8, $0908
restart_24:
  restart_record 0, $00A8, $0058, 1, $0758, $0C48, $24, $00, $01, $0218, $0C48
  ASSERT restart_01 == $4F23
  ASSERT restart_24 == $4FAB
  ASSERT @ == $4FBC
