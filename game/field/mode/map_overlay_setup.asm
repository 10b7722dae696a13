; Map overlay set-up and object display reset (bank $01), for the sequences
; that rebuild the field's sprite graphics or screen: the fixed overlay of the
; map chosen anew with its graphics to be loaded again, and the objects' marks
; of how they were last shown cleared.

DEF OVERLAY_ROW_SIZE EQU 11
DEF OVERLAY_ROWS EQU 6
DEF NO_FLAG EQU $FFFF

; overlay_row group, map, flag that must be clear, flag that must be set
; (NO_FLAG: none), overlay, x, y
MACRO overlay_row
  db \1, \2
  dw \3, \4
  db \5
  dw \6, \7
ENDM

; func_01_522a: no overlay loaded and no move under way; map_overlay = the
; first row of the map whose flags agree (its position with it), else 0
; with the position words kept.
SECTION "func_01_522a", ROMX[$522A], BANK[$01]
func_01_522a:
  xor a
  ld [map_overlay_loaded], a
  ld hl, map_overlay_move_x
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld hl, fixed_overlays
  ld b, OVERLAY_ROWS
.row:
  push bc
  push hl
  call .row_applies
  jr z, .apply
  pop hl
  ld bc, OVERLAY_ROW_SIZE
  add hl, bc
  pop bc
  dec b
  jr nz, .row
  xor a
  ld [map_overlay], a
  ret
.apply:
  pop bc
  pop bc
  ld a, [hli]
  ld [map_overlay], a
  ld d, h
  ld e, l
  ld hl, map_overlay_x
  ld bc, 4
  jp func_18c7

; Z when the row at HL is the current map's and its flags agree; then HL is
; at its overlay byte.
.row_applies:
  ld a, [map_group]
  cp [hl]
  ret nz
  inc hl
  ld a, [map_number]
  cp [hl]
  ret nz
  inc hl
  call .flag_number
  push hl
  call func_1cda
  pop hl
  ret nz
  call .flag_number
  ld a, b
  and c
  inc a
  ret z
  push hl
  call func_1cda
  pop hl
  jr z, .flag_clear
  xor a
  ret
.flag_clear:
  inc a
  ret

; BC = the flag number at HL, HL past it.
.flag_number:
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  ret

fixed_overlays:
  overlay_row $19, 1, $3B, $3A, $09, $0178, $0168
  overlay_row $1E, 1, $69, NO_FLAG, $19, $0098, $0088
  overlay_row $25, 1, $17, NO_FLAG, $18, $0288, $0428
  overlay_row $2F, 7, $41, NO_FLAG, $0D, $0168, $0078
  overlay_row $32, 4, $56, NO_FLAG, $0B, $0208, $0368
  overlay_row $2E, 1, $22, NO_FLAG, $03, $00A8, $00B8
  ASSERT @ - fixed_overlays == OVERLAY_ROWS * OVERLAY_ROW_SIZE

; object_display_reset: bits 3 and 4 of byte +5 of every object_list record
; cleared, up to the end mark ($FF in byte 0, then A = $FF) or the list's last
; record.
object_display_reset:
  ld hl, object_list
  ld de, OBJECT_RECORD_SIZE
  ld c, OBJECT_LIST_RECORDS
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  ret z
  push hl
  ld a, l
  add OBJECT_FLAGS
  ld l, a
  adc h
  sub l
  ld h, a
  res OBJECT_DRAWN_BIT, [hl]
  res OBJECT_OUTSIDE_BIT, [hl]
  pop hl
  add hl, de
  dec c
  jr nz, .record
  ret
  ASSERT @ <= $5344

; func_01_5344: the object display reset.
SECTION "func_01_5344", ROMX[$5344], BANK[$01]
func_01_5344:
  jr object_display_reset
  ASSERT @ <= $535C
