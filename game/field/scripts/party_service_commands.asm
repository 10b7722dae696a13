; The commands that serve the party and its messages: a gold reward of
; random size, the followers lined up behind the player, two tests of the
; first record's items, the party names, a byte copy, the ailment bit of
; every record and the walking party's tiles. $63 before the map bits, $6F-$74
; after them, up to the commands not written yet; $75 at its own place.

DEF LINE_UP_DIRECTION  EQU 2  ; right: the only direction lined up
DEF ITEM_STACKED_HIGH_COUNT EQU $F0  ; item_stacks: the copies of ITEM_STACKED_HIGH
DEF TRAIL_RECORD_SIZE  EQU 5

; $63 give_random_gold base, range: gold + base + a random 0 .. range - 1
; (the range's low byte; 0 gives 0-255), the amount's digits for the next
; message.
SECTION "give_random_gold", ROMX[$643F], BANK[$10]
give_random_gold:
  call fetch_next_operand
  push bc
  call fetch_next_operand
  ld a, c
  dec a
  call func_0d12
  pop bc
  add a, c
  ld c, a
  jr nc, .amount
  inc b
.amount:
  jp give_gold_amount
  ASSERT @ == jump_if_map_bit_clear

SECTION "party_service_commands", ROMX[$648E], BANK[$10]
; $6F line_up_followers direction: for direction 2 the trail in a line to
; the player's left, facing right, its last record one pixel from him.
line_up_followers:
  call fetch_next_operand
  ld a, c
  cp LINE_UP_DIRECTION
  jp nz, func_10_49c1
  ldh a, [player_x]
  ld e, a
  ldh a, [player_x + 1]
  ld d, a
  ld hl, follower_trail + (TRAIL_RECORDS - 1) * TRAIL_RECORD_SIZE
  ld b, TRAIL_RECORDS
.record:
  dec de
  push hl
  ld a, e
  ld [hli], a
  ld a, d
  ld [hli], a
  ldh a, [player_y]
  ld [hli], a
  ldh a, [player_y + 1]
  ld [hli], a
  ld [hl], LINE_UP_DIRECTION
  pop hl
  ld a, l
  sub TRAIL_RECORD_SIZE
  ld l, a
  jr nc, .next
  dec h
.next:
  dec b
  jr nz, .record
  xor a
  ld [trail_index], a
  ldh a, [player_x]
  ldh [player_pos_saved], a
  ldh a, [player_x + 1]
  ldh [player_pos_saved + 1], a
  ldh a, [player_y]
  ldh [player_pos_saved + 2], a
  ldh a, [player_y + 1]
  ldh [player_pos_saved + 3], a
  jp func_10_49c1

; $70 jump_if_no_item_1f target: jumps unless one of the first record's
; slots holds item $1F.
jump_if_no_item_1f:
  ld d, $1F
  call first_record_holds
  jp z, func_10_49c1
  jp take_jump

; $71 jump_if_item_12 target: jumps when the first record holds item $12
; and item_stacks counts copies of it.
jump_if_item_12:
  ld d, ITEM_STACKED_HIGH
  call first_record_holds
  jp nz, func_10_49c1
  ld a, [item_stacks]
  and ITEM_STACKED_HIGH_COUNT
  jp z, func_10_49c1
  jp take_jump

; script_pc on the target; Z when one of the first record's ten slots holds
; D.
first_record_holds:
  call advance_script_pc
  ld hl, party_records + RECORD_ITEMS
  jp func_10_5822

; $72 fill_name_buffers.
fill_name_buffers:
  far_call func_04_489d
  jp func_10_49c1

; $73 copy_bytes source, destination, count: upward a byte at a time; a
; count of 0 copies nothing.
copy_bytes:
  call fetch_next_operand
  push bc
  call fetch_next_operand
  push bc
  call fetch_next_operand
  pop de
  pop hl
  ld a, b
  or c
  jp z, func_10_49c1
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  dec bc
  ld a, b
  or c
  jr nz, .byte
  jp func_10_49c1

; $74 clear_party_status_bit_6: the ailment bit of all three records.
clear_party_status_bit_6:
  ld hl, party_records + RECORD_STATUS
  res STATUS_AILMENT_BIT, [hl]
  ld hl, party_records + RECORD_SIZE + RECORD_STATUS
  res STATUS_AILMENT_BIT, [hl]
  ld hl, party_records + 2 * RECORD_SIZE + RECORD_STATUS
  res STATUS_AILMENT_BIT, [hl]
  jp func_10_49c1
  ASSERT @ <= $6534

; $75 reload_walker_sprites: the walking party's sprite tiles.
SECTION "func_10_6534", ROMX[$6534], BANK[$10]
func_10_6534:
  far_call func_02_46cd
  ASSERT @ - 1 == $6539
  jp func_10_49c1
  ASSERT @ == $653D
