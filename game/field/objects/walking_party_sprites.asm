; The walking party's sprite graphics (bank $02), first of every full load
; of the field's sprites: each walker record and then the extra object take
; the next tile slot and, on Game Boy Color, their OBJ palettes; the
; extra object's presence test and the tile reload of the party's walkers.

DEF WALKER_PALETTE EQU 2          ; record +2: its first OBJ palette
DEF WALKER_FIRST_TILE EQU 3       ; record +3: 8 x its tile slot
DEF PALETTE_ID_MASK EQU $1F       ; a palette code: count in bits 7-5, id in 4-0

; func_02_4001: the walkers (party_count of them, or two in walk modes 1
; and 2, and the guests) into slots from 0, then the extra object where it
; belongs; with the palettes marked for upload on Game Boy Color.
SECTION "func_02_4001", ROMX[$4001], BANK[$02]
func_02_4001:
  ld a, [party_count]
  ld b, a
  ld a, [party_walk_mode]
  and a
  jr z, .guests
  cp WALK_MODE_ALL
  jr z, .guests
  ld b, 2
.guests:
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld a, [guest_follower_a]
  cp GUEST_WALKS
  jr nz, .guest_b
  inc b
.guest_b:
  ld a, [guest_follower_b]
  jr .last_guest
.second_game:
  ld a, [guest_follower_c]
.last_guest:
  cp GUEST_WALKS
  jr nz, .load
  inc b
.load:
  ld c, 0
  ld de, walker_sprites
  call func_02_4051
  call func_02_46be
  jr nz, .palettes
  ld b, 1
  ld de, extra_object
  call func_02_4051
.palettes:
  ld a, [cgb_flag]
  and a
  ret z
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret
  ASSERT @ <= $4051

; func_02_4051: B records from DE into the tile slots from C on: each its
; block for its facing, sprite_tile_slot counted on, record +3 = 8 x slot
; and on Game Boy Color its palette; returns C = the next slot, DE past the
; last record.
SECTION "func_02_4051", ROMX[$4051], BANK[$02]
func_02_4051:
  push bc
  push de
  ; the slot's tiles: $8000 + $80 x C
  ld h, c
  ld l, 0
  srl h
  rr l
  set 7, h
  push hl
  ld a, [de]
  ld b, a
  inc de
  ld a, [de]
  ld c, a
  ld a, b
  call sprite_block_source
  pop hl
  call func_1aad
  ld hl, sprite_tile_slot
  inc [hl]
  pop de
  pop bc
  ld a, [cgb_flag]
  and a
  call nz, walker_palette
  ld hl, WALKER_FIRST_TILE
  add hl, de
  ld a, c
  add a
  add a
  add a
  ld [hl], a
  ld hl, WALKER_RECORD_SIZE
  add hl, de
  ld d, h
  ld e, l
  inc c
  dec b
  jr nz, func_02_4051
  ret

; The palette of the record at DE: the first palette taken whose id is its
; code's, else its code's palettes copied into the next free ones; record
; +2 = the first of them. Keeps BC and DE.
walker_palette:
  push bc
  push de
  ld a, [de]
  ld b, a
  inc de
  ld a, [de]
  ld c, a
  ld a, b
  call palette_code_of
  ld c, a
  and PALETTE_ID_MASK
  ld b, a
  ; C = the code, B = its id; D = the index of a palette taken with the id
  ld a, [obj_palette_slot]
  and a
  jr z, .new_palettes
  ld e, a
  ld d, 0
  ld hl, map_sprite_slots
.search:
  ld a, [hli]
  cp b
  jr z, .palette_chosen
  inc d
  dec e
  jr nz, .search
.new_palettes:
  ld a, c
  call func_02_410d
  swap a
  rrca
  and $07
  ld c, a
  ; the next free palettes are taken
  ld a, [obj_palette_slot]
  ld e, a
  add c
  ld [obj_palette_slot], a
  push de
  ld a, b
  ld b, c
  call copy_palettes
  pop de
  ld d, e
.palette_chosen:
  ld a, d
  pop de
  push de
  ld hl, WALKER_PALETTE
  add hl, de
  ld [hl], a
  pop de
  pop bc
  ret
  ASSERT @ <= $410D

; func_02_410d: marks the palettes of code A from obj_palette_slot on with
; its id in map_sprite_slots; keeps A and BC.
SECTION "func_02_410d", ROMX[$410D], BANK[$02]
func_02_410d:
  push bc
  push af
  ld b, a
  and PALETTE_ID_MASK
  ld c, a
  ld a, b
  swap a
  rrca
  and $07
  ld b, a
  ld a, [obj_palette_slot]
  add LOW(map_sprite_slots)
  ld l, a
  adc HIGH(map_sprite_slots)
  sub l
  ld h, a
.mark:
  ld [hl], c
  inc hl
  dec b
  jr nz, .mark
  pop af
  pop bc
  ret
  ASSERT @ <= $412E

; func_02_46be: Z when the extra object belongs on this map: map group 0
; while extra_object_state bit 7 is clear, group $0D while it is set.
SECTION "func_02_46be", ROMX[$46BE], BANK[$02]
func_02_46be:
  ld hl, extra_object_state
  ld a, [map_group]
  bit EXTRA_OBJECT_AT_HOME_BIT, [hl]
  jr nz, .group_0d
  and a
  ret
.group_0d:
  cp EXTRA_OBJECT_HOME_GROUP
  ret
  ASSERT @ == $46CD

; func_02_46cd: the blocks of the party_count walkers for their facings
; into their slots again; nothing else changes.
SECTION "func_02_46cd", ROMX[$46CD], BANK[$02]
func_02_46cd:
  ld a, [party_count]
  ld b, a
  ld hl, walker_sprites
.record:
  ld a, [hli]
  ldh [sprite_set], a
  ld a, [hli]
  ld c, a
  inc hl
  ld a, [hli]
  ldh [sprite_tile_base], a
  push bc
  push hl
  call func_02_4179
  pop hl
  pop bc
  dec b
  jr nz, .record
  ret
  ASSERT @ == $46E8
