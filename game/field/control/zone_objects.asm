; Objects shown only on the player's side of the zone borders: bit 6 of an
; object's kind byte hides it.

DEF ZONE_LAST_ROW_HIDES_GROUP EQU $30  ; hides background objects on a last row too
DEF OBJECT_ZONE_DISPLAY_BITS EQU (1 << OBJECT_OUTSIDE_BIT) | (1 << OBJECT_DRAWN_BIT)

; func_04_56a5: every object marked. Inside a zone: shown when a rectangle of
; that zone holds its current cell. Outside: hidden when a zone holds its
; home cell (bottom-row rule of func_04_5777). The display bits 3 and 4
; cleared. Stops at the end mark or after the list's last record.
SECTION "func_04_56a5", ROMX[$56A5], BANK[$04]
func_04_56a5:
  call current_zone_list
  ld de, object_list
  ld a, [zone_inside]
  and a
  jr z, .outside
  ld a, [zone_current]
  call func_0eb4
.inside:
  ld a, [de]
  cp OBJECT_LIST_END
  ret z
  or 1 << OBJECT_ZONE_HIDDEN_BIT
  ld [de], a
  push hl
  call clear_zone_display_bits
  ld hl, OBJECT_POS_X
  add hl, de
  call pixel_cell
  ld c, a
  call pixel_cell
  ld b, a
  pop hl
  push hl
  call func_04_5751
  pop hl
  call next_zone_record
  jr nz, .inside
  ret
.outside:
  push hl
.outside_record:
  xor a
  ld [zone_scan], a
  ld a, [de]
  cp OBJECT_LIST_END
  jr z, .done
  and ~(1 << OBJECT_ZONE_HIDDEN_BIT)
  ld [de], a
  ld hl, OBJECT_BLOCK_X
  add hl, de
  ld a, [hli]
  ld c, a
  ld b, [hl]
  call clear_zone_display_bits
  pop hl
  push hl
.zone:
  push hl
  ld a, [zone_scan]
  call zone_rectangles
  jr z, .zones_done
  call func_04_5777
  pop hl
  ld a, [zone_scan]
  inc a
  ld [zone_scan], a
  jr .zone
.zones_done:
  pop hl
  call next_zone_record
  jr nz, .outside_record
  xor a
  ld [zone_scan], a
.done:
  pop hl
  ret

; Display bits 3 and 4 of the record at DE cleared. HL changes.
clear_zone_display_bits:
  ld hl, OBJECT_FLAGS
  add hl, de
  ld a, [hl]
  and ~OBJECT_ZONE_DISPLAY_BITS
  ld [hl], a
  ret

; A = bits 4-11 of the word at HL, HL past it. B changes.
pixel_cell:
  ld a, [hli]
  and $F0
  ld b, a
  ld a, [hli]
  and $0F
  or b
  swap a
  ret

; DE on to the next record; Z once past the list's last record.
next_zone_record:
  ld a, e
  add a, OBJECT_RECORD_SIZE
  ld e, a
  jr nc, .same_page
  inc d
.same_page:
  cp LOW(object_list + OBJECT_LIST_RECORDS * OBJECT_RECORD_SIZE)
  ret nz
  ld a, d
  cp HIGH(object_list + OBJECT_LIST_RECORDS * OBJECT_RECORD_SIZE)
  ret
  ASSERT @ <= $5751

; func_04_5751: the record at DE shown when a rectangle of the list at HL
; holds cell (C, B); nothing for HL = $FFFF. BC and DE kept.
SECTION "func_04_5751", ROMX[$5751], BANK[$04]
func_04_5751:
  ld a, h
  and l
  inc a
  ret z
  call rectangle_holding_cb
  ret nc
  ld a, [de]
  and ~(1 << OBJECT_ZONE_HIDDEN_BIT)
  ld [de], a
  ret

; rectangle_holding for cell (C, B). DE kept.
rectangle_holding_cb:
  push de
  ld e, c
  ld d, b
  call rectangle_holding
  pop de
  ret
  ASSERT @ <= $5777

; func_04_5777: the record at DE hidden when a rectangle of the list at HL
; holds cell (C, B), except a background object on that rectangle's last row
; (in every group but $30). BC and DE kept.
SECTION "func_04_5777", ROMX[$5777], BANK[$04]
func_04_5777:
  call rectangle_holding_cb
  ret nc
  inc hl
  inc hl
  inc hl
  ld a, b
  cp [hl]
  jr c, .hide
  ld a, [map_group]
  cp ZONE_LAST_ROW_HIDES_GROUP
  jr z, .hide
  ld a, [de]
  bit OBJECT_BACKGROUND_BIT, a
  ret nz
.hide:
  ld a, [de]
  or 1 << OBJECT_ZONE_HIDDEN_BIT
  ld [de], a
  ret
  ASSERT @ <= $57A5
