; The object list's sprite graphics: a tile slot per sprite object in list
; order after the walking party's, its block for its variant, and on Game
; Boy Color its OBJ palettes, shared by objects of one palette id. The map
; load's pass also draws the background objects in view into the BG map.

DEF OBJ_PALETTE_COUNT EQU 8
DEF OBJECT_NO_SLOT_BITS EQU (1 << OBJECT_DISABLED_BIT) | (1 << OBJECT_ZONE_HIDDEN_BIT) | (1 << OBJECT_BACKGROUND_BIT)
DEF SCREEN_BLOCKS_RIGHT EQU 11  ; the last block column in view, past the screen's first
DEF SCREEN_BLOCKS_DOWN EQU 10

; func_02_412e: the first OBJ palette of palette id C, B palettes, into
; record +$17 (DE = record +6): the lowest taken with the id (carry clear);
; else, while the B palettes fit below 8, the next free ones, marked with
; the id and counted (carry set: copy them); else the last B taken (carry
; clear). B and C kept.
SECTION "func_02_412e", ROMX[$412E], BANK[$02]
func_02_412e:
  push de
  ld a, [obj_palette_slot]
  and a
  jr z, .not_taken
  ld e, a
  ld d, 0
  ld hl, map_sprite_slots
.search:
  ld a, [hli]
  cp c
  ld a, d
  jr z, .chosen
  inc d
  dec e
  jr nz, .search
.not_taken:
  ld a, [obj_palette_slot]
  ld d, a
  add b
  cp OBJ_PALETTE_COUNT + 1
  jr nc, .shared
  ld a, b
  swap a
  add a
  or c
  call func_02_410d
  ld a, d
  add b
  ld [obj_palette_slot], a
  ld a, d
  scf
  jr .chosen
.shared:
  ld a, d
  sub b
  or a
.chosen:
  pop hl
  push af
  ld a, l
  add OBJECT_PALETTE - OBJECT_FACING
  ld l, a
  adc h
  sub l
  ld h, a
  pop af
  ld [hl], a
  ret
  ASSERT @ <= $4179

; func_02_47ca: the sprite objects' tiles and palettes as func_02_4a44
; does, with the background objects of kind $20 in view drawn into the BG
; map in the same pass.
SECTION "func_02_47ca", ROMX[$47CA], BANK[$02]
func_02_47ca:
  ld hl, object_list
  ld b, OBJECT_LIST_RECORDS
  ld a, [sprite_tile_slot]
  ld c, a
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  jr z, .done
  bit OBJECT_DISABLED_BIT, a
  jr nz, .next
  bit OBJECT_BACKGROUND_BIT, a
  jr nz, .background
  bit OBJECT_ZONE_HIDDEN_BIT, a
  call z, load_object_slot
  jr .next
.background:
  call draw_loaded_block
.next:
  ld de, OBJECT_RECORD_SIZE
  add hl, de
  dec b
  jr nz, .record
.done:
  jp mark_object_palettes

; The block of the background record at HL (kind in A) into the BG map when
; its kind's low bits are 0 and it lies within the 12 x 11 blocks from the
; screen's top-left block; HL and BC kept.
draw_loaded_block:
  and OBJECT_KIND_LOW_BITS
  ret nz
  push hl
  push bc
  inc hl
  ld a, [hli]
  push af
  ld e, [hl]
  inc hl
  ld d, [hl]
  ld c, LOW(scroll_x)
  call scroll_block
  ld b, a
  ld a, e
  ld l, SCREEN_BLOCKS_RIGHT
  call screen_relative
  jr c, .outside
  ld e, a
  ld c, LOW(scroll_y)
  call scroll_block
  ld b, a
  ld a, d
  ld l, SCREEN_BLOCKS_DOWN
  call screen_relative
  jr c, .outside
  ld d, a
  call func_02_498c
  pop af
  ld c, a
  call func_02_485b
  jr .drawn
.outside:
  pop af
.drawn:
  pop bc
  pop hl
  ret

; A = bits 4-11 of the scroll word at $FF00 + C; C and L change.
scroll_block:
  ldh a, [c]
  swap a
  and $0F
  ld l, a
  inc c
  ldh a, [c]
  swap a
  and $F0
  or l
  ret

; A = block A - B with carry clear when B - 1 < A <= B + L (in 8 bits);
; carry set otherwise. H changes.
screen_relative:
  ld h, a
  ld a, b
  dec a
  cp h
  ccf
  ret c
  ld a, b
  add l
  cp h
  ret c
  ld a, h
  sub b
  ret
  ASSERT @ <= $485B

; func_02_49b7: the object whose record +1 is at HL into tile slot C: its
; block for its variant, sprite_tile_slot counted on, and on Game Boy Color
; its palettes (copied when newly taken). HL kept.
SECTION "func_02_49b7", ROMX[$49B7], BANK[$02]
func_02_49b7:
  push hl
  push bc
  ld b, [hl]
  ld de, OBJECT_FACING - OBJECT_SPRITE
  add hl, de
  ld c, [hl]
  ld a, b
  call sprite_block_source
  pop hl
  ; the slot's tiles: $8000 + $80 x slot
  ld h, l
  ld l, 0
  srl h
  rr l
  set 7, h
  call func_1aad
  ld hl, sprite_tile_slot
  inc [hl]
  pop hl
  ld a, [cgb_flag]
  and a
  ret z
  push hl
  call palette_code
  ld d, h
  ld e, l
  call func_02_412e
  jr nc, .shared
  ld a, [obj_palette_slot]
  sub b
  ld e, a
  ld a, c
  call copy_palettes
.shared:
  pop hl
  ret
  ASSERT @ <= $4A44

; func_02_4a44: every sprite object up to the end mark (or the 32nd record)
; that is neither disabled, hidden by its zone nor a background object into
; the next tile slot, record +$16 = 8 x its slot; then on Game Boy Color all
; OBJ palettes marked for upload.
SECTION "func_02_4a44", ROMX[$4A44], BANK[$02]
func_02_4a44:
  ld hl, object_list
  ld b, OBJECT_LIST_RECORDS
  ld a, [sprite_tile_slot]
  ld c, a
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  jr z, mark_object_palettes
  and OBJECT_NO_SLOT_BITS
  call z, load_object_slot
  ld de, OBJECT_RECORD_SIZE
  add hl, de
  dec b
  jr nz, .record

mark_object_palettes:
  ld a, [cgb_flag]
  and a
  ret z
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret

; The record at HL into tile slot C, record +$16 = 8 x C; C counted on, HL
; and B kept.
load_object_slot:
  push bc
  push hl
  inc hl
  call func_02_49b7
  pop hl
  pop bc
  push hl
  ld de, OBJECT_FIRST_TILE
  add hl, de
  ld a, c
  add a
  add a
  add a
  ld [hl], a
  pop hl
  inc c
  ret
  ASSERT @ <= $4A8E

; func_02_4a8e: the object whose record address is in math_scratch again
; into the slot (+$16) and, on Game Boy Color, the palettes (+$17) it owns,
; for its variant now; the palettes are not marked for upload.
SECTION "func_02_4a8e", ROMX[$4A8E], BANK[$02]
func_02_4a8e:
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  inc hl
  push hl
  call object_tiles
  pop hl
  ld a, [cgb_flag]
  and a
  ret z
  call palette_code
  ld de, OBJECT_PALETTE - OBJECT_FACING
  add hl, de
  ld e, [hl]
  ld a, c
  jr copy_palettes

; The palette code of the record whose byte +1 is at HL: B = its count,
; C = its id; HL = record +6.
palette_code:
  ld a, [hl]
  ld de, OBJECT_FACING - OBJECT_SPRITE
  add hl, de
  push hl
  ld c, [hl]
  call palette_code_of
  pop hl
  ld b, a
  and PALETTE_ID_MASK
  ld c, a
  ld a, b
  swap a
  rrca
  and $07
  ld b, a
  ret

; A = the palette code of sprite type A, variant C; HL changes.
palette_code_of:
  ld hl, sprite_palette_codes
  call func_0eb4
  ld a, c
  add l
  ld l, a
  adc h
  sub l
  ld h, a
  ld a, [hl]
  ret

; B palettes of id A into obj_palettes from palette E on.
copy_palettes:
  ld hl, sprite_palette_table
  push de
  push bc
  call far_pointer_row
  pop af
  pop hl
  ld c, a
  ld a, l
  add a
  add a
  add a
  add LOW(obj_palettes)
  ld l, a
  adc HIGH(obj_palettes)
  sub l
  ld h, a
  ld a, c
  add a
  add a
  add a
  ld c, a
  jp func_0ebe
  ASSERT @ <= $4B29
