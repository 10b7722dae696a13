; The commands that change what the field shows: the overlay sprite, the
; name of a member for the next message, an object's kind byte, the party's
; name tiles and sprite graphics, the followers' trail. $38, $3B, $3C, $43
; and $44; each continues at once.

; $38 place_overlay_sprite object, sprite: the map overlay sprite at the
; player (0) or at object n (record n - 1); sprite 0 shows none.
SECTION "func_10_55a2", ROMX[$55A2], BANK[$10]
func_10_55a2:
  call fetch_next_operand
  ld a, c
  and a
  jr nz, .object
  ldh a, [player_x]
  ld [map_overlay_x], a
  ldh a, [player_x + 1]
  ld [map_overlay_x + 1], a
  ldh a, [player_y]
  ld [map_overlay_y], a
  ldh a, [player_y + 1]
  ld [map_overlay_y + 1], a
  jr .sprite
.object:
  dec a
  call script_object
  ld de, OBJECT_POS_X
  add hl, de
  ld de, map_overlay_x
  ASSERT OBJECT_POS_Y == OBJECT_POS_X + 2 && map_overlay_y == map_overlay_x + 2
  ld b, 4
.position:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .position
.sprite:
  call fetch_next_operand
  ld a, c
  ld [map_overlay], a
  jp func_10_49c1

; HL = object_list record A.
script_object:
  ld l, a
  ld h, 0
  ; fall through

; HL = object_list record HL (16 bits).
script_object_hl:
  ASSERT OBJECT_RECORD_SIZE == 32
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, object_list
  add hl, de
  ret
  ASSERT @ <= $5619

; $3B set_name_from_member member: record n's name (2 for any larger n) in
; name_buffer.
SECTION "func_10_5629", ROMX[$5629], BANK[$10]
func_10_5629:
  call fetch_next_operand
  ld a, c
  call func_1ae8
  call func_1afa
  jp func_10_49c1
  ASSERT @ <= $5646

; $3C set_object_kind record, value: byte +0 of object_list record n (n a
; whole word).
SECTION "func_10_5646", ROMX[$5646], BANK[$10]
func_10_5646:
  call fetch_next_operand
  ld h, b
  ld l, c
  call script_object_hl
  push hl
  call fetch_next_operand
  pop hl
  ld [hl], c
  jp func_10_49c1
  ASSERT @ <= $567D

; $43 refresh_party_graphics: the party's name tiles drawn again, the text
; canvas kept, the sprite slots emptied and the field's sprite graphics
; loaded anew.
SECTION "func_10_5874", ROMX[$5874], BANK[$10]
func_10_5874:
  ASSERT text_canvas_size == text_canvas_addr + 2
  ld hl, text_canvas_addr
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [hli]
  ld c, a
  ld b, [hl]
  push bc
  push de
  call func_1f40
  pop de
  pop bc
  ld hl, text_canvas_addr
  ld a, e
  ld [hli], a
  ld a, d
  ld [hli], a
  ld a, c
  ld [hli], a
  ld [hl], b
  ASSERT obj_palette_slot == sprite_tile_slot + 1 && map_sprite_slots == sprite_tile_slot + 2
  ld hl, sprite_tile_slot
  ld bc, 2 + 8
  xor a
  call func_0d09
  far_call func_02_4001
  far_call func_02_4a44
  far_call func_01_522a
  far_call func_01_4a69
  jp func_10_49c1
  ASSERT @ <= $58C7

; $44 reset_follower_trail: every trail record on the player.
SECTION "func_10_58c7", ROMX[$58C7], BANK[$10]
func_10_58c7:
  far_call fill_follower_trail
  jp func_10_49c1
  ASSERT @ <= $58E5
