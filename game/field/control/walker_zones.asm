; The followers drawn 16 and 32 trail records back hidden while they stand on
; the covered side of a zone border (walker_skip_bits bits 1 and 2).

DEF WALKER_ZONE_IDLE_BITS EQU $E4  ; field_status bits 2, 5, 6, 7
DEF WALKER_ZONE_QUIET_GROUP EQU $08
DEF WALKER_ZONE_QUIET_MAP EQU $01
DEF SECOND_WALKER_SKIP EQU 1 << 1
DEF THIRD_WALKER_SKIP EQU 1 << 2

; func_04_5c45: each field frame the two followers' hide bits, unless a fade
; out, the zone change or bits 5-7 of field_status run, or the world state
; holds map 1 of group 8.
SECTION "func_04_5c45", ROMX[$5C45], BANK[$04]
func_04_5c45:
  ld a, [fade_state]
  bit 7, a
  jr nz, .fade_in
  and a
  ret nz
.fade_in:
  ld a, [field_status]
  and WALKER_ZONE_IDLE_BITS
  ret nz
  ld a, [world_state_flag]
  and a
  jr z, .test
  ld a, [map_group]
  cp WALKER_ZONE_QUIET_GROUP
  jr nz, .test
  ld a, [map_number]
  cp WALKER_ZONE_QUIET_MAP
  ret z
.test:
  call zone_list_at_ptr
  ld a, [zone_inside]
  and a
  jr nz, walkers_by_current_zone
  ld b, SECOND_WALKER_BACK
  ld c, SECOND_WALKER_SKIP
  call walker_in_any_zone
  ld b, THIRD_WALKER_BACK
  ld c, THIRD_WALKER_SKIP
; Outside: the bit C set when a zone of the list at HL holds the walker B
; records back, else cleared. HL kept.
walker_in_any_zone:
  push hl
  call func_04_5cdf
  pop hl
  jr nz, set_walker_skip
  jr clear_walker_skip
walkers_by_current_zone:
  ld b, SECOND_WALKER_BACK
  ld c, SECOND_WALKER_SKIP
  call walker_in_current_zone
  ld b, THIRD_WALKER_BACK
  ld c, THIRD_WALKER_SKIP
; Inside: the bit C cleared when the current zone of the list at HL holds the
; walker B records back, else set. HL kept.
walker_in_current_zone:
  push hl
  ld a, [zone_current]
  call zone_rectangles
  call nz, func_04_5d4a
  pop hl
  jr z, set_walker_skip
clear_walker_skip:
  ld a, c
  cpl
  ld c, a
  ld a, [walker_skip_bits]
  and c
  ld [walker_skip_bits], a
  ret
set_walker_skip:
  ld a, [walker_skip_bits]
  or c
  ld [walker_skip_bits], a
  ret
  ASSERT @ <= $5CDF

; func_04_5cdf: NZ (A = 1) when a zone of the list at HL holds the cell of
; the trail record B back, walker_zone_index its number; else Z. HL and C
; kept, DE the cell.
SECTION "func_04_5cdf", ROMX[$5CDF], BANK[$04]
func_04_5cdf:
  push hl
  call trail_record_cell
  pop hl
  xor a
  ld [walker_zone_index], a
  push hl
  push bc
  ld bc, walker_zone_index
  call zone_holding
  pop bc
  pop hl
  jr held_as_nz

; E, D = the cell of the trail record B back (slot trail_index - B, wrapping
; at 33). HL changes.
trail_record_cell:
  ld a, [trail_index]
  sub b
  jr nc, .slot
  add a, TRAIL_RECORDS
.slot:
  ld l, a
  ld h, 0
  ld e, a
  ld d, h
  add hl, hl
  add hl, hl
  add hl, de
  ld de, follower_trail
  add hl, de
  call pixel_cell
  ld e, a
  call pixel_cell
  ld d, a
  ret
  ASSERT @ <= $5D4A

; func_04_5d4a: NZ (A = 1) when a rectangle of the list at HL holds the cell
; of the trail record B back; else Z. DE the cell.
SECTION "func_04_5d4a", ROMX[$5D4A], BANK[$04]
func_04_5d4a:
  push hl
  call trail_record_cell
  pop hl
  call rectangle_holding
; A = 1 and NZ on carry, else A = 0 and Z.
held_as_nz:
  ld a, 0
  rla
  and a
  ret
  ASSERT @ <= $5ED8
