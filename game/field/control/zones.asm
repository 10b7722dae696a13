; Zones: areas of a field map, each a list of cell rectangles. The state says
; whether the player stands in one (zone_inside) and in which (zone_current).

DEF ZONE_CHANGE_WORK_BYTES EQU 8  ; menu_state .. cursor_blink
DEF ZONE_CHECK_IDLE_BITS EQU $A0  ; field_status bits 5 and 7

; func_04_4c3e: A = zone_inside without bit 7.
SECTION "func_04_4c3e", ROMX[$4C3E], BANK[$04]
func_04_4c3e:
  ld a, [zone_inside]
  and $7F
  ret
  ASSERT @ <= $4C4C

; func_04_5527: the zone state for the player's cell on entering a map: inside
; the lowest zone that holds the cell, or outside with zone_current the zone
; count. BC and DE kept.
SECTION "func_04_5527", ROMX[$5527], BANK[$04]
func_04_5527:
  push bc
  push de
  call current_zone_list
  call player_cell_de
  xor a
  ld [zone_scan], a
  ld bc, zone_scan
  call zone_holding
  ld a, [zone_scan]
  ld [zone_current], a
  sbc a, a
  and 1
  ld [zone_inside], a
  pop de
  pop bc
  ret

; HL = the zone list of the current map.
current_zone_list:
  ld hl, map_zone_table
  ld a, [map_group]
  call func_0eb4
  ld a, [map_number]
  jp func_0eb4

; E, D = player_cell x, y.
player_cell_de:
  ldh a, [player_cell]
  ld e, a
  ldh a, [player_cell + 1]
  ld d, a
  ret

  ASSERT @ <= $559A

; func_04_559a: at the end of a step, a crossing into, out of or between zones
; starts the zone change: zone_scan the new zone (or the count), zone_inside
; the complement of the new inside flag, field_status bit 2, the sequence's
; work bytes cleared. Nothing while a map change is pending or field_status
; bit 5 or 7 is set. D kept.
SECTION "func_04_559a", ROMX[$559A], BANK[$04]
func_04_559a:
  ld a, [map_change_pending]
  and a
  ret nz
  ld a, [field_status]
  and ZONE_CHECK_IDLE_BITS
  ret nz
  push de
  call check_zone_crossing
  pop de
  ret

check_zone_crossing:
  call current_zone_list
  call player_cell_de
  ld a, [zone_inside]
  and a
  jr z, .scan
  push hl
  ld a, [zone_current]
  call zone_rectangles
  call nz, rectangle_holding
  pop hl
  ret c
.scan:
  xor a
  ld [zone_scan], a
  ld bc, zone_scan
  call zone_holding
  ccf
  sbc a, a
  and 1
  ld c, a
  ld a, [zone_current]
  ld b, a
  ld a, [zone_scan]
  cp b
  ret z
  ld a, c
  ld [zone_inside], a
  ld hl, field_status
  set FIELD_STATUS_ZONE_CHANGE_BIT, [hl]
  ld hl, menu_state
  ld b, ZONE_CHANGE_WORK_BYTES
  xor a
.clear:
  ld [hli], a
  dec b
  jr nz, .clear
  ret

; From zone [BC] of the list at HL on: carry when a zone holds cell (E, D),
; [BC] its number and HL at the rectangle that holds it; else no carry and
; [BC] the zone count. BC and DE kept.
zone_holding:
  push hl
  ld a, [bc]
  call zone_rectangles
  jr z, .none
  call rectangle_holding
  jr c, .found
  pop hl
  ld a, [bc]
  inc a
  ld [bc], a
  jr zone_holding
.none:
  pop hl
  ret
.found:
  inc sp
  inc sp
  ret

; HL = word A of the zone list at HL, Z set (A = 0, no carry) when it is the
; end word $FFFF. BC and DE kept.
zone_rectangles:
  call func_0eb4
  and h
  inc a
  ret

; Carry when a rectangle of the list at HL holds cell (E, D), HL at that
; rectangle; else no carry, HL past the end mark. BC and DE kept.
rectangle_holding:
  ld a, [hl]
  cp $FF
  jr z, .end
  ld a, e
  cp [hl]
  jr c, .past_x_first
  inc hl
  ld a, [hl]
  cp e
  jr c, .past_x_last
  inc hl
  ld a, d
  cp [hl]
  jr c, .past_y_first
  inc hl
  ld a, [hl]
  cp d
  jr c, .past_y_last
  dec hl
  dec hl
  dec hl
  scf
  ret
.past_x_first:
  inc hl
.past_x_last:
  inc hl
.past_y_first:
  inc hl
.past_y_last:
  inc hl
  jr rectangle_holding
.end:
  inc hl
  and a
  ret
  ASSERT @ <= $56A5

INCLUDE "maps/zones.asm"
