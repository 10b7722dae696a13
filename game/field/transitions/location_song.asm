; The song of the place where the party stands (bank $78): the answer only;
; the callers request it when it differs from the song that plays.

DEF SONG_BATTLE_WON EQU $C6     ; second game, after the battle of flag $8A
DEF SONG_RIDING EQU $B1         ; the party rides the extra object
DEF SONG_WORLD_UNOPENED EQU $A8 ; second game's world map before flag $00
DEF SONG_WORLD_AREA EQU $2A     ; second game's world map inside an area
DEF SONG_FULL_PARTY EQU $AB     ; world map and group $34 with three members
DEF SILENCE_FLAG EQU $76
DEF BATTLE_FLAG EQU $8A
DEF BATTLE_DONE_FLAG EQU $8B
DEF WORLD_OPENED_FLAG EQU $00
DEF COUNTED_WARP_GROUP EQU $28  ; map 5 plays the song of warp_counter
DEF COUNTED_WARP_MAP EQU 5
DEF FULL_PARTY EQU 3

; func_78_4001: E = the song of the current location; D (the caller's song)
; is kept, nothing is written.
SECTION "func_78_4001", ROMX[$4001], BANK[$78]
func_78_4001:
  ld a, [game_select]
  and a
  jr z, .riding
  ld bc, SILENCE_FLAG
  call func_1cda
  jr z, .battle_song
  ld e, SONG_SILENCE
  ret
.battle_song:
  ld bc, BATTLE_DONE_FLAG
  call func_1cda
  jr nz, .riding
  ld bc, BATTLE_FLAG
  call func_1cda
  jr z, .riding
  ld a, [battle_result]
  dec a
  jr nz, .riding
  ld e, SONG_BATTLE_WON
  ret
.riding:
  ld a, [extra_object_state]
  bit EXTRA_OBJECT_PUT_DOWN_BIT, a
  jr nz, .ride_song
  bit EXTRA_OBJECT_AT_HOME_BIT, a
  jr nz, .location
  bit EXTRA_OBJECT_ABOARD_BIT, a
  jr z, .location
.ride_song:
  ld e, SONG_RIDING
  ret
.location:
  ld hl, location_song_table
  ld a, [map_group]
  call func_0eb4
  ld a, [map_group]
  and a
  jr nz, .field
  ld a, [game_select]
  ld c, a
  ld b, 0
  add hl, bc
  ld e, [hl]
  and a
  ret z
  ld bc, WORLD_OPENED_FLAG
  call func_1cda
  jr nz, .world_cell
  ld e, SONG_WORLD_UNOPENED
  ret
.world_cell:
  ldh a, [player_x + 1]
  and $0F
  ld b, a
  ldh a, [player_x]
  and $F0
  or b
  swap a
  ld b, a
  ldh a, [player_y + 1]
  and $0F
  ld c, a
  ldh a, [player_y]
  and $F0
  or c
  swap a
  ld c, a
  ld hl, world_song_areas
.area:
  ld a, [hl]
  inc a
  jr z, .party_size
  ld a, b
  cp [hl]
  inc hl
  jr c, .skip_three
  ld a, [hl]
  cp b
  inc hl
  jr c, .skip_two
  ld a, c
  cp [hl]
  inc hl
  jr c, .skip_one
  ld a, [hl]
  cp c
  jr c, .skip_one
  ld e, SONG_WORLD_AREA
  ret
.skip_three:
  inc hl
.skip_two:
  inc hl
.skip_one:
  inc hl
  jr .area
.field:
  ld a, [map_number]
  ld c, a
  ld b, 0
  add hl, bc
  ld e, [hl]
  ld a, [map_group]
  cp SECOND_WORLD_GROUP
  jr z, .party_size
  cp COUNTED_WARP_GROUP
  ret nz
  ld a, c
  cp COUNTED_WARP_MAP
  ret nz
  ld a, [warp_counter]
  ld c, a
  ld hl, warp_counter_songs
  add hl, bc
  ld e, [hl]
  ret
.party_size:
  ld a, [party_count]
  cp FULL_PARTY
  ret c
  ld e, SONG_FULL_PARTY
  ret

; The second game's world areas that play SONG_WORLD_AREA: cell x minimum,
; x maximum, y minimum, y maximum (inclusive), then $FF.
SECTION "world_song_areas", ROMX[$40C7], BANK[$78]
world_song_areas:
  db $22, $60, $16, $42
  db $22, $54, $42, $55
  db $FF

; The songs of group $28 map 5 by warp_counter 0-4.
SECTION "warp_counter_songs", ROMX[$40E7], BANK[$78]
warp_counter_songs:
  db $E5, $E8, $EB, $EE, $F1
