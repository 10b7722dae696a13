; The new game's starting state (bank $01): the second saved block cleared,
; the party from bank $07, then the walking party, the party size, the
; second game's extra object and the group of the restart point.

SECTION "func_01_4503", ROMX[$4503], BANK[$01]
func_01_4503:
  ld hl, saved_block2_head
  ld bc, SLOT_WRAM_BLOCK2_SIZE
  xor a
  call func_0d09
  ld a, [game_select]
  and a
  jr nz, .second_game
  far_call func_07_400a
  ld hl, walker_setup
  ld a, $01
  ld [hli], a
  ld a, $03
  ld [hli], a
  ld a, $27
  ld [hli], a
  ld a, $FF
  ld [hl], a
  ld a, 1
  ld [party_count], a
  ld hl, walker_sprites
  ld a, $03
  ld [hli], a
  xor a
  ld [hli], a
  ld [hli], a
  inc hl
  ld a, $27
  ld [hli], a
  xor a
  ld [hli], a
  ld a, $02
  ld [hli], a
  inc hl
  ld a, $FF
  ld [hli], a
  xor a
  ld [hli], a
  ld a, $03
  ld [hl], a
  ld a, 1
  ld [return_map_group], a
  ret

.second_game:
  far_call func_07_40e3
  ; member 0: item $35 equipped
  ld a, $35
  ld [party_records + $22], a
  ld a, $B5
  ld [party_records + $15], a
  xor a
  ld [member_index], a
  far_call func_30_5930
  ld hl, party_records + 42
  ld de, second_game_member_1
  call .member
  ld a, 1
  ld [member_index], a
  far_call func_30_5930
  ld hl, party_records + 84
  ld de, second_game_member_2
  call .member
  ld a, 2
  ld [member_index], a
  far_call func_30_5930
  ld hl, walker_setup
  ld a, $03
  ld [hli], a
  inc a
  ld [hli], a
  inc a
  ld [hli], a
  inc a
  ld [hl], a
  ld a, 3
  ld [party_count], a
  ld hl, walker_sprites
  ld bc, 4
  ld a, $04
.walker:
  ld [hli], a
  ld [hl], b
  dec hl
  add hl, bc
  inc a
  cp $07
  jr nz, .walker
  ld hl, extra_object_state + 1
  ld de, second_game_extra_object
  ld c, 6
  call .copy
  ld a, $80
  ld [extra_object_state], a
  ld hl, extra_object
  ld a, $0D
  ld [hli], a
  xor a
  ld [hl], a
  ld a, 8
  ld [return_map_group], a
  ret

; The row at DE into the record at HL: bytes +$08..+$14, then +$1F, +$21,
; +$22, then the item slots +$15, +$16.
.member:
  push hl
  ld bc, $08
  add hl, bc
  ld c, 13
  call .copy
  pop hl
  push hl
  ld bc, $1F
  add hl, bc
  ld a, [de]
  inc de
  ld [hli], a
  inc hl
  ld a, [de]
  inc de
  ld [hli], a
  ld a, [de]
  inc de
  ld [hl], a
  pop hl
  ld bc, $15
  add hl, bc
  ld a, [de]
  inc de
  ld [hli], a
  ld a, [de]
  ld [hl], a
  ret

; C bytes from DE to HL.
.copy:
  ld a, [de]
  inc de
  ld [hli], a
  dec c
  jr nz, .copy
  ret

second_game_member_1:
  db $00, $00, $00, $00, $1F, $1F, $06, $06, $04, $02, $04, $04, $02
  db $01, $25, $35, $A5, $B5
second_game_member_2:
  db $00, $00, $00, $00, $20, $20, $1C, $1C, $02, $0B, $16, $02, $0B
  db $01, $24, $34, $A4, $B4
second_game_extra_object:
  db $00, $98, $01, $00, $B8, $00
  ASSERT @ <= $4674
