; Enemy pictures: each group's picture unpacked into the tiles from $8800 on,
; one after the other, and on the Game Boy Color its palette in background
; palette 4 + group.

DEF ENEMY_TILES EQU $8800           ; tile $80 of the battle screen
DEF FIRST_ENEMY_TILE EQU $80

ASSERT HIGH(battle_group_data) == HIGH(battle_group_data + GROUP_RECORD_SIZE * BATTLE_GROUP_SLOTS - 1)
ASSERT HIGH(bg_palettes) == HIGH(bg_palettes + 8 * PALETTE_SIZE - 1)
ASSERT LOW(bg_palettes) % PALETTE_SIZE == 0

; func_30_5507: for groups 0-3 with a type in battle_groups, its picture
; (the colour one on the Game Boy Color) unpacked to the next free tiles from
; $8800, byte 3 of its group record = $80 + its first tile, and on the Game
; Boy Color its palette in bg_palettes 4 + group with bg_palettes_dirty = $7F.
; picture_tiles_taken = the tiles taken, battle_actor_ptr = the last group's
; enemy_picture_index entry. Returns with interrupts enabled.
SECTION "func_30_5507", ROMX[$5507], BANK[$30]
func_30_5507:
  xor a
  ld [picture_tiles_taken], a
  ld [picture_group], a
.group:
  ld a, [picture_group]
  ld e, a
  ld d, 0
  ld hl, battle_groups
  add hl, de
  ld a, [hl]
  cp NO_GROUP
  jp z, .next
  dec a
  ld c, PICTURE_INDEX_SIZE
  call func_18d0
  ld de, enemy_picture_index
  add hl, de
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld a, [cgb_flag]
  and a
  jr z, .picture
  inc hl
.picture:
  ; the bank and the place in its pointer table
  ld a, [hl]
  ld b, FIRST_PICTURE_BANK
  cp SECOND_PICTURE_BANK_FROM
  jr c, .bank
  sub SECOND_PICTURE_BANK_FROM
  inc b
  cp THIRD_PICTURE_BANK_FROM - SECOND_PICTURE_BANK_FROM
  jr c, .bank
  sub THIRD_PICTURE_BANK_FROM - SECOND_PICTURE_BANK_FROM
  inc b
.bank:
  ld l, a
  ld h, 0
  add hl, hl
  ld de, PICTURE_POINTERS
  add hl, de
  call func_1a9c
  ld a, [picture_tiles_taken]
  ld l, a
  ld h, 0
  REPT 4
    add hl, hl
  ENDR
  push de
  ld de, ENEMY_TILES
  add hl, de
  pop de
  call func_1095
  ; the record's first tile, and the tiles taken
  ld a, [picture_group]
  add a, a
  add a, a
  add a, LOW(battle_group_data)
  ld l, a
  ld h, HIGH(battle_group_data)
  ld a, [hli]
  ld c, a
  ld a, [hli]
  inc hl
  ld b, a
  ld a, [picture_tiles_taken]
  ld d, a
  add a, FIRST_ENEMY_TILE
  ld [hl], a
  ld a, b
  call func_18d0
  ld a, l
  add a, d
  ld [picture_tiles_taken], a
  ld a, [cgb_flag]
  and a
  jr z, .next
  ; the palette, from bank $33, into background palette 4 + group
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  inc hl
  inc hl
  ld l, [hl]
  ld h, 0
  REPT 3
    add hl, hl
  ENDR
  ld de, enemy_palette_table
  add hl, de
  ld a, [picture_group]
  add a, FIRST_ENEMY_PALETTE
  REPT 3
    add a, a
  ENDR
  add a, LOW(bg_palettes)
  ld c, a
  ld b, BANK(enemy_palette_table)
.colour:
  call func_1a9c
  push hl
  ld h, HIGH(bg_palettes)
  ld l, c
  ld [hl], e
  inc hl
  ld [hl], d
  inc hl
  ld c, l
  pop hl
  ld a, c
  and PALETTE_SIZE - 1
  jr nz, .colour
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
.next:
  ld hl, picture_group
  inc [hl]
  ld a, [hl]
  cp BATTLE_GROUP_SLOTS
  jp nz, .group
  ret
  ASSERT @ <= func_30_5608
