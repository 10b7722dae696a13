; Background objects in the BG map: the ones that came into view drawn once
; (their drawn bit set), and one object drawn again after its block changed.
; Only kinds whose low three bits are 0 are drawn.

DEF BG_OBJECT_TEST_BITS EQU (1 << OBJECT_ZONE_HIDDEN_BIT) | (1 << OBJECT_BACKGROUND_BIT) | %111
DEF BG_OBJECT_BITS EQU 1 << OBJECT_BACKGROUND_BIT
DEF REDRAW_COLUMNS EQU 13  ; the last block column redrawn, past the screen's first
DEF REDRAW_ROWS EQU 12

; func_02_4b29: func_02_4b2f unless the zone change runs.
SECTION "func_02_4b29", ROMX[$4B29], BANK[$02]
func_02_4b29:
  ld a, [field_status]
  bit FIELD_STATUS_ZONE_CHANGE_BIT, a
  ret nz
  ASSERT @ == $4B2F

; func_02_4b2f: from record first_bg_object on, every background object in
; view and not drawn yet is marked drawn and its block drawn into the BG map
; at its place relative to the screen's first block.
SECTION "func_02_4b2f", ROMX[$4B2F], BANK[$02]
func_02_4b2f:
  ld a, [first_bg_object]
  call object_record
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  ret z
  and BG_OBJECT_TEST_BITS
  cp BG_OBJECT_BITS
  call z, draw_new_bg_object
  next_object_record .record
  ret

; The record at HL drawn unless out of view or drawn already; HL kept.
draw_new_bg_object:
  push hl
  ld de, OBJECT_FLAGS
  add hl, de
  ld a, [hl]
  and (1 << OBJECT_OUTSIDE_BIT) | (1 << OBJECT_DRAWN_BIT)
  jr nz, .done
  set OBJECT_DRAWN_BIT, [hl]
  pop hl
  push hl
  call bg_object_block
  push af
  ld c, LOW(scroll_x)
  call scroll_block
  ld b, a
  ld a, e
  sub b
  ld e, a
  ld c, LOW(scroll_y)
  call scroll_block
  ld b, a
  ld a, d
  sub b
  ld d, a
  pop af
  ld c, a
  call func_02_498c
  call func_02_485b
.done:
  pop hl
  ret

; HL = record A of object_list.
object_record:
  ld l, a
  ld h, 0
REPT 5
  add hl, hl
ENDR
  ld de, object_list
  add hl, de
  ret

; A = the block number, E = the block column, D = the block row of the
; record at HL; HL changes.
bg_object_block:
  inc hl
  ld a, [hli]
  ld e, [hl]
  inc hl
  ld d, [hl]
  ret
  ASSERT @ <= $4BF3

; func_02_4bf3: background object DE drawn again where its block lies from
; one column or row before the screen's first block to 13 columns and 12
; rows past it; on a dark map an object out of view gets its attributes
; only. Its drawn bit stays as it is.
SECTION "func_02_4bf3", ROMX[$4BF3], BANK[$02]
func_02_4bf3:
  ld h, d
  ld l, e
REPT 5
  add hl, hl
ENDR
  ld de, object_list
  add hl, de
  ld a, [hl]
  cp OBJECT_LIST_END
  ret z
  bit OBJECT_DISABLED_BIT, a
  ret nz
  bit OBJECT_BACKGROUND_BIT, a
  ret z
  and %111
  ret nz
  push hl
  ld de, OBJECT_FLAGS
  add hl, de
  ld a, [map_light_mode]
  and a
  jr z, .lit
  ld a, [hl]
  and 1 << OBJECT_OUTSIDE_BIT
.lit:
  pop hl
  push af  ; NZ: the attributes only
  call bg_object_block
  push af
  ld c, LOW(scroll_x)
  call scroll_block
  ld b, a
  ld a, e
  ld l, REDRAW_COLUMNS
  call redraw_window
  jr c, .outside
  ld e, a
  ld c, LOW(scroll_y)
  call scroll_block
  ld b, a
  ld a, d
  ld l, REDRAW_ROWS
  call redraw_window
  jr c, .outside
  ld d, a
  pop af
  ld c, a
  call func_02_498c
  pop af
  jp z, func_02_485b
  jp func_02_48cc
.outside:
  pop af
  pop af
  ret

; A = block A - B with carry clear when B < A + 2 and A <= B + L (8 bits);
; carry set otherwise. H changes.
redraw_window:
  ld h, a
  add 2
  cp b
  jr c, .outside
  jr z, .outside
  ld a, b
  add l
  cp h
  ret c
  ld a, h
  sub b
  or a
  ret
.outside:
  scf
  ret
  ASSERT @ <= $4C91
