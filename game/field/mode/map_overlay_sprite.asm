; The map overlay figure (bank $01), once per field frame before the walker
; pass: its graphics loaded when it changes (into the first free tile slot
; and OBJ palette, neither counted), one chosen from the map's overlay list
; while there is none, its pending move of a pixel a frame and its drawing.

DEF OVERLAY_METASPRITE EQU 4           ; frame 0: its four tiles as a 16 x 16 figure
DEF OBJ_PALETTES EQU 8                 ; Game Boy Color OBJ palettes
DEF OVERLAY_LIST_END EQU $FF           ; a row whose flag word is $FFFF ends a list

; func_01_66ef: the map overlay's frame.
SECTION "func_01_66ef", ROMX[$66EF], BANK[$01]
func_01_66ef:
  ld a, [map_overlay_loaded]
  ld b, a
  ld a, [map_overlay]
  cp b
  jr z, .unchanged
  ; a new or removed overlay: nothing while a fade, a door step or a map
  ; change runs
  ld a, [fade_state]
  ld hl, door_step
  or [hl]
  ld hl, field_transition
  or [hl]
  ret nz
  ld a, [map_overlay]
  ld [map_overlay_loaded], a
  and a
  ret z
  ; its tiles into the next free slot
  dec a
  ld c, a
  add a
  add c
  ld hl, overlay_gfx_table
  call add_hl_a
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  call func_01_4b66
  call func_1095
  ; on Game Boy Color its palette into the next free one, while one is free
  ld a, [cgb_flag]
  and a
  ret z
  ld a, [obj_palette_slot]
  cp OBJ_PALETTES
  ret nc
  ld a, [map_overlay]
  dec a
  ld hl, overlay_palette_index
  call add_hl_a
  ld a, [hl]
  ld c, a
  add a
  add c
  ld hl, overlay_palette_table
  call add_hl_a
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  call func_01_4b79
  ld c, PALETTE_SIZE
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret

.unchanged:
  and a
  jr z, .choose
  ; one pixel of the X move, else of the Y move
  ld hl, map_overlay_move_x
  ld de, map_overlay_x
  ld a, [hli]
  or [hl]
  jr nz, .move
  inc hl
  ld de, map_overlay_y
  ld a, [hli]
  or [hl]
  jr z, .draw
.move:
  bit 7, [hl]
  dec hl
  jr nz, .move_back
  ld a, [hl]
  sub 1
  ld [hli], a
  ld a, [hl]
  sbc 0
  ld [hl], a
  ld h, d
  ld l, e
  inc [hl]
  jr nz, .draw
  inc hl
  inc [hl]
  jr .draw
.move_back:
  ld a, [hl]
  add 1
  ld [hli], a
  ld a, [hl]
  adc 0
  ld [hl], a
  ld h, d
  ld l, e
  ld a, [hl]
  sub 1
  ld [hli], a
  jr nc, .draw
  dec [hl]
.draw:
  ld hl, map_overlay_x
  call copy_figure_position
  ld a, OVERLAY_METASPRITE
  ldh [c], a
  inc c
  xor a
  ldh [c], a
  inc c
  ld a, [sprite_tile_slot]
  add a
  add a
  add a
  ldh [c], a
  inc c
  ld a, [obj_palette_slot]
  ldh [c], a
  far_call func_0d_4008
  ret

; No overlay: the first row of the map's list whose flag is clear and whose
; overlay is not the one shown, at its cell's centre; drawn from when its
; graphics have loaded.
.choose:
  ld a, [map_group]
  ld hl, overlay_map_lists
  call func_0eb4
  ld a, [map_number]
  call func_0eb4
.row:
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  and c
  cp OVERLAY_LIST_END
  ret z
  push hl
  call func_1cda
  pop hl
  jr nz, .next_row
  ld a, [map_overlay]
  cp [hl]
  jr z, .next_row
  ld a, [hli]
  ld [map_overlay], a
  ld de, map_overlay_x
  call .cell_centre
  ld de, map_overlay_y
.cell_centre:
  ld a, [hli]
  push hl
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld a, l
  or 8
  ld [de], a
  inc de
  ld a, h
  ld [de], a
  pop hl
  ret
.next_row:
  inc hl
  inc hl
  inc hl
  jr .row

; HL += A.
add_hl_a:
  add l
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ <= $6899

; overlay_figure N: the packed four tiles of overlay N.
MACRO overlay_figure
overlay_figure_\1:
  INCBIN "field/overlays/overlay_\1.lz"
ENDM

MACRO overlay_figure_pointers
REPT _NARG
  dw overlay_figure_\1
  db BANK(overlay_figure_\1)
  SHIFT
ENDR
ENDM

; The packed tiles of overlays 1-26, by overlay number - 1.
SECTION "overlay_gfx_table", ROMX[$6899], BANK[$01]
overlay_gfx_table:
  overlay_figure_pointers 01, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11, 12, 13
  overlay_figure_pointers 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26
  ASSERT @ == $68E7

; The palette record of each overlay, by overlay number - 1.
SECTION "overlay_palette_index", ROMX[$68E7], BANK[$01]
overlay_palette_index:
  db $03, $04, $09, $00, $00, $01, $00, $01, $05, $07, $03, $0A, $02
  db $06, $02, $00, $00, $00, $00, $00, $02, $00, $00, $01, $08, $04
  ASSERT @ == $6901

; The 16-byte palette records 0-10, of which the first 8 bytes are a palette.
SECTION "overlay_palette_table", ROMX[$6901], BANK[$01]
overlay_palette_table:
DEF OVERLAY_RECORD = 0
REPT 11
  dw overlay_palettes + OVERLAY_RECORD * 16
  db BANK(overlay_palettes)
DEF OVERLAY_RECORD += 1
ENDR
  ASSERT @ == $6922

INCLUDE "maps/overlay_lists.asm"

SECTION "overlay_figures", ROMX[$40F9], BANK[$1B]
  overlay_figure 01
  overlay_figure 02
  overlay_figure 03
  overlay_figure 04
  overlay_figure 05
  overlay_figure 06
  overlay_figure 07
  overlay_figure 08
  overlay_figure 09
  overlay_figure 10
  overlay_figure 11
  overlay_figure 12
  overlay_figure 13
  overlay_figure 14
  overlay_figure 15
  overlay_figure 16
  overlay_figure 17
  overlay_figure 18
  overlay_figure 19
  overlay_figure 20
  overlay_figure 21
  overlay_figure 22
  overlay_figure 23
  overlay_figure 24
  overlay_figure 25
  ASSERT @ <= $4626, "the overlay figures pass 1B:4626"

; Overlay 26 is also a sprite block of the ending's pictures.
SECTION "overlay_figure_26", ROMX[$4626], BANK[$1B]
  overlay_figure 26
  ASSERT @ <= $4690, "the overlay figures pass 1B:468F"

SECTION "overlay_palettes", ROMX[$46D3], BANK[$1B]
overlay_palettes:
DEF OVERLAY_RECORD = 0
REPT 11
  INCBIN "field/overlays.pal.bin", OVERLAY_RECORD * PALETTE_SIZE, PALETTE_SIZE
  ds 16 - PALETTE_SIZE, 0
DEF OVERLAY_RECORD += 1
ENDR
  ASSERT @ == $4783
