; The object list of the current map: 32 records of 32 bytes at object_list
; (and the byte after them for the end mark of a full list), built on map
; entry from the map's entry of map_object_table. A map entry is the word of
; its progress byte and a word per object set; the progress byte's value
; picks the set. A set is 6-byte rows (kind, sprite or block, block x, block
; y, script, facing) ended by $FF.

DEF OBJECT_ROW_SIZE EQU 6
DEF OBJECT_LIST_BYTES EQU OBJECT_LIST_RECORDS * OBJECT_RECORD_SIZE

; func_02_46e8: unless field_flags bit 6 says it exists, the object list of
; map_group / map_number (the world map by game_select) from its progress
; byte's set: object_vars the rows' sprite bytes, $FF behind; every record
; byte zero but the row's and the block centre's; object_count the rows,
; first_bg_object the number of the first background row (0 without).
SECTION "func_02_46e8", ROMX[$46E8], BANK[$02]
func_02_46e8:
  ld hl, field_flags
  bit OBJECTS_BUILT_BIT, [hl]
  ret nz
  ld hl, object_vars
  ld bc, OBJECT_LIST_RECORDS
  ld a, OBJECT_LIST_END
  call func_0d09
  ld hl, object_list
  ld bc, OBJECT_LIST_BYTES + 1
  xor a
  call func_0d09
  xor a
  ld hl, object_list_vars
REPT 4
  ld [hli], a
ENDR
  ; the set: group word, map word (the game's on the world map), then the
  ; set word of the progress byte's value
  ld a, [map_group]
  ld hl, map_object_table
  call func_0eb4
  ld a, [map_group]
  and a
  ld a, [map_number]
  jr nz, .map_entry
  ld a, [game_select]
  and 1
.map_entry:
  call func_0eb4
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [de]
  call func_0eb4
  ; the rows' sprite bytes, and the number of the first background row
  push hl
  ld de, object_vars
  ld bc, 0
.sprite_byte:
  ld a, [hli]
  cp OBJECT_LIST_END
  jr z, .records
  bit OBJECT_BACKGROUND_BIT, a
  jr z, .next_row
  bit 0, b
  jr nz, .next_row
  inc b
  ld a, c
  ld [first_bg_object], a
.next_row:
  ld a, [hli]
  ld [de], a
  inc de
  inc c
REPT OBJECT_ROW_SIZE - 2
  inc hl
ENDR
  jr .sprite_byte
.records:
  pop de
  ld hl, object_list
.record:
  ld a, [de]
  ld [hl], a
  cp OBJECT_LIST_END
  jr z, .built
  push hl
  ld hl, object_count
  inc [hl]
  pop hl
  push hl
  inc hl
  inc de
  ld a, [de]
  ld [hli], a
  inc de
  ld a, [de]
  ld [hli], a
  ld b, a
  inc de
  ld a, [de]
  ld [hli], a
  ld c, a
  inc de
  ld a, [de]
  ld [hli], a
  inc hl
  inc de
  ld a, [de]
  ld [hl], a
  inc de
  pop hl
  push hl
  push de
  ld de, OBJECT_POS_X
  add hl, de
  ld a, b
  call block_centre
  ld a, c
  call block_centre
  pop de
  pop hl
  ld bc, OBJECT_RECORD_SIZE
  add hl, bc
  jr .record
.built:
  ld hl, field_flags
  set OBJECTS_BUILT_BIT, [hl]
  ret

; [HL] = the word 16 x A + 8, HL past it.
block_centre:
  push af
  swap a
  and $F0
  or 8
  ld [hli], a
  pop af
  swap a
  and $0F
  ld [hli], a
  ret
  ASSERT @ <= $47CA

; The object sets of every map, generated from data/field/objects.
INCLUDE "maps/object_sets.asm"
