; The battle backdrop: the picture behind the enemies, chosen by the game,
; the battle, the lead enemy and the place; its tiles unpacked to VRAM
; (with the screen off), its tile map and on the Game Boy Color its
; attributes into the scene buffer, and its two palettes into BG palettes 5
; and 6. The pictures are in bank $35 (battle/menus/backdrop_graphics.asm).

DEF BACKDROP_TILE_BASE EQU $80      ; map value v names tile $80 + v, the tile data at $8800 + 16 v
DEF BACKDROP_TILES EQU $8A40        ; 85 tiles, values $24-$78
DEF NARROW_BACKDROP_TILES EQU $8B00 ; 73 tiles, values $30-$78, leaving the pictures 48 tiles
DEF BACKDROP_RECORD_SIZE EQU 8
DEF BACKDROP_COUNT EQU 12
DEF BACKDROP_PALETTES EQU bg_palettes + 5 * PALETTE_SIZE  ; BG palettes 5 and 6
DEF BACKDROP_PALETTES_END EQU BACKDROP_PALETTES + 2 * PALETTE_SIZE
ASSERT HIGH(BACKDROP_PALETTES) == HIGH(BACKDROP_PALETTES_END)
DEF LAST_GAME_ONE_TYPE EQU $27      ; first game: a lead enemy from this type on stands before backdrop 2
DEF FIRST_LAIR_TYPE EQU $76         ; second game, a battle of its own: backdrop 4 from this type,
DEF FIRST_HIGH_LAIR_TYPE EQU $79    ; and the type - $74 from this one on
DEF LAIR_BACKDROP EQU 4
DEF HIGH_LAIR_BACKDROP_FROM EQU $74
DEF TOWER_MAP_GROUP EQU 7
DEF FIRST_DEEP_MAP_GROUP EQU $0E

; scene_map PLANE, COPY: the 20 x 6 map of bank $35 whose address HL points
; at copied by COPY into PLANE; HL past the address on return.
MACRO scene_map
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  push hl
  ld h, b
  ld l, c
  ld de, \1
  ld bc, BANK(battle_backdrop_graphics) << 8 | BATTLE_SCENE_HEIGHT
  ld a, BATTLE_SCENE_WIDTH
  call \2
  pop hl
ENDM

; func_34_4001: battle_backdrop = the backdrop chosen, or $FF with nothing
; else written. Second game: none in an ordinary encounter or before a lead
; type below $76; 4 for $76-$78; the type - $74 from $79. First game: 2 for
; a lead type from $27; 11 on map group 7; 1 on groups from $0E; else the
; terrain's. Then its tiles to $8A40 ($8B00 for 2, 5 and 6) by func_1007,
; its map + $80 into columns 0-19 of battle_scene_tiles, and on the Game Boy
; Color its attributes into battle_scene_attrs, its palettes into BG
; palettes 5 and 6 (math_scratch the pointer) and bg_palettes_dirty = $7F.
SECTION "func_34_4001", ROMX[$4001], BANK[$34]
func_34_4001:
  ld a, [battle_enemy_slots + ENEMY_SLOT_TYPE]
  ld c, a
  ld a, [game_select]
  and a
  jr z, .first_game
  ld a, [battle_kind]
  and a
  jr z, .none
  ld a, c
  cp FIRST_LAIR_TYPE
  jr c, .none
  cp FIRST_HIGH_LAIR_TYPE
  ld a, LAIR_BACKDROP
  jr c, .chosen
  ld a, c
  sub HIGH_LAIR_BACKDROP_FROM
  jr .chosen
.none:
  ld a, NO_BACKDROP
  ld [battle_backdrop], a
  ret
.first_game:
  ld a, c
  cp LAST_GAME_ONE_TYPE
  ld a, 2
  jr nc, .chosen
  ld a, [map_group]
  ld c, a
  cp TOWER_MAP_GROUP
  ld a, 11
  jr z, .chosen
  ld a, c
  cp FIRST_DEEP_MAP_GROUP
  ld a, 1
  jr nc, .chosen
  ld a, [terrain_type]
  ld e, a
  ld d, 0
  ld hl, backdrop_by_terrain
  add hl, de
  ld a, [hl]
.chosen:
  ld [battle_backdrop], a
  ld l, a
  ld h, 0
  REPT 3
    add hl, hl
  ENDR
  ld de, battle_backdrop_records
  add hl, de
  ; the tiles
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  push hl
  ld hl, NARROW_BACKDROP_TILES
  ld a, [battle_backdrop]
  cp 2
  jr z, .unpack
  cp 5
  jr z, .unpack
  cp 6
  jr z, .unpack
  ld hl, BACKDROP_TILES
.unpack:
  ld b, BANK(battle_backdrop_graphics)
  call func_1007
  pop hl
  ; the tile map
  scene_map battle_scene_tiles, func_34_4141
  ld a, [cgb_flag]
  and a
  ret z
  ; the attributes
  scene_map battle_scene_attrs, func_34_4183
  ; the palettes, a word at a time
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld b, BANK(battle_backdrop_graphics)
  ld a, LOW(BACKDROP_PALETTES)
  ldh [math_scratch], a
  ld a, HIGH(BACKDROP_PALETTES)
  ldh [math_scratch + 1], a
.colour:
  call func_1a9c
  push hl
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  ld [hl], e
  inc hl
  ld [hl], d
  inc hl
  ld a, h
  ldh [math_scratch + 1], a
  ld a, l
  ldh [math_scratch], a
  pop hl
  cp LOW(BACKDROP_PALETTES_END)
  jr nz, .colour
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ret
  ASSERT @ <= battle_backdrop_records

; The backdrops by number: the packed tiles, the tile map (behind its width
; and height), the attribute map (likewise) and the two palettes, in bank $35.
SECTION "battle_backdrop_records", ROMX[$40D5], BANK[$34]
battle_backdrop_records:
  dw backdrop_tiles_0, backdrop_map_0, backdrop_attrs_0, backdrop_palettes_0
  dw backdrop_tiles_1, backdrop_map_1, backdrop_attrs_1, backdrop_palettes_1
  dw backdrop_tiles_2, backdrop_map_2, backdrop_attrs_2, backdrop_palettes_2
  dw backdrop_tiles_0, backdrop_map_3, backdrop_attrs_3, backdrop_palettes_0
  dw backdrop_tiles_4, backdrop_map_4, backdrop_attrs_4, backdrop_palettes_4
  dw backdrop_tiles_5, backdrop_map_5, backdrop_attrs_5, backdrop_palettes_4
  dw backdrop_tiles_6, backdrop_map_6, backdrop_attrs_6, backdrop_palettes_6
  dw backdrop_tiles_7, backdrop_map_7, backdrop_attrs_7, backdrop_palettes_7
  dw backdrop_tiles_8, backdrop_map_8, backdrop_attrs_8, backdrop_palettes_8
  dw backdrop_tiles_9, backdrop_map_9, backdrop_attrs_9, backdrop_palettes_9
  dw backdrop_tiles_10, backdrop_map_10, backdrop_attrs_10, backdrop_palettes_10
  dw backdrop_tiles_11, backdrop_map_11, backdrop_attrs_11, backdrop_palettes_11
  ASSERT @ == battle_backdrop_records + BACKDROP_RECORD_SIZE * BACKDROP_COUNT

; The first game's backdrop by terrain_type 0-11.
SECTION "backdrop_by_terrain", ROMX[$4135], BANK[$34]
backdrop_by_terrain:
  db 0, 0, 9, 0, 0, 10, 8, 7, 0, 0, 0, 0
  ASSERT @ == func_34_4141

; copy_map ADDEND: a map of A (even) bytes by C rows from HL in bank B into
; DE with 32 bytes a row, ADDEND added to every byte (none for 0). The
; source is read a word at a time (func_1a9c). Returns HL past the source,
; C = 0; math_scratch holds the next byte's place, +2 the width and +3 the
; words left in the row.
MACRO copy_map
  ldh [math_scratch + 2], a
  ld a, e
  ldh [math_scratch], a
  ld a, d
  ldh [math_scratch + 1], a
.row:
  ldh a, [math_scratch + 2]
  srl a
  ldh [math_scratch + 3], a
.word:
  call func_1a9c
  push hl
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  ld a, e
  IF \1
    add a, \1
  ENDC
  ld [hli], a
  ld a, d
  IF \1
    add a, \1
  ENDC
  ld [hli], a
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  pop hl
  ldh a, [math_scratch + 3]
  dec a
  ldh [math_scratch + 3], a
  jr nz, .word
  ; the next row's first place: + 32 - the width
  push hl
  ld hl, math_scratch
  ldh a, [math_scratch + 2]
  cpl
  add a, BG_ROW_SIZE + 1
  add a, [hl]
  ld [hli], a
  jr nc, .stepped
  inc [hl]
.stepped:
  pop hl
  dec c
  jr nz, .row
  ret
ENDM

; func_34_4141: a tile map copied, each value + $80, the tile it names.
SECTION "func_34_4141", ROMX[$4141], BANK[$34]
func_34_4141:
  copy_map BACKDROP_TILE_BASE
  ASSERT @ <= func_34_4183

; func_34_4183: an attribute map copied as it is.
SECTION "func_34_4183", ROMX[$4183], BANK[$34]
func_34_4183:
  copy_map 0
  ASSERT @ <= func_34_41c1
