; The double-spiral and the concentric-ring wipes of the battle start (bank
; $04), drawn with the tile writer func_04_5377 on screen offsets (row * 32 +
; column).

DEF SPIRAL_TILES_A_FRAME EQU 6
DEF SPIRAL_ARM_TILES EQU 180
DEF SPIRAL_OUTER_START EQU $0233  ; row 17, column 19
DEF SPIRAL_INNER_START EQU $012A  ; row 9, column 10
DEF RINGS EQU 9
DEF RING_STEP EQU $21             ; one row down, one column right

; spiral_run limit, direction: while menu_arg is below `limit`, the arm moves
; that way.
MACRO spiral_run
  cp \1
  jr c, spiral_\2
ENDM

; The same within the outer arm, through its own jumps to the movers.
MACRO outer_run
  cp \1
  jr c, .\2
ENDM

; Wipe kind 1: six tiles a frame along the outer arm, then the inner one.
SECTION "func_04_5066", ROMX[$5066], BANK[$04]
func_04_5066:
  ld b, SPIRAL_TILES_A_FRAME
spiral_next_tile:
  ld a, [menu_step]
  jump_table spiral_outer_arm, spiral_inner_arm, func_04_51ae
  ASSERT @ == $5072

; The outer arm, from the bottom-right corner inward, counter-clockwise.
SECTION "spiral_outer_arm", ROMX[$5072], BANK[$04]
spiral_outer_arm:
  ld a, [menu_arg]
  outer_run $11, up
  outer_run $23, left
  outer_run $33, down
  outer_run $43, right
  outer_run $51, up
  outer_run $5F, left
  outer_run $6B, down
  outer_run $77, right
  outer_run $81, up
  outer_run $8B, left
  outer_run $93, down
  outer_run $9B, right
  outer_run $A1, up
  outer_run $A7, left
  outer_run $AB, down
  outer_run $AF, right
  outer_run $B1, up
.left:
  jp spiral_left
.up:
  jp spiral_up
.down:
  jp spiral_down
.right:
  jp spiral_right
  ASSERT @ <= $50CA

; The inner arm, from the centre outward, clockwise.
SECTION "spiral_inner_arm", ROMX[$50CA], BANK[$04]
spiral_inner_arm:
  ld a, [menu_arg]
  spiral_run $02, left
  spiral_run $04, up
  spiral_run $08, far_right
  spiral_run $0C, far_down
  spiral_run $12, left
  spiral_run $18, up
  spiral_run $20, far_right
  spiral_run $28, far_down
  spiral_run $32, left
  spiral_run $3C, up
  spiral_run $48, far_right
  spiral_run $54, far_down
  spiral_run $62, left
  spiral_run $70, up
  spiral_run $80, far_right
  spiral_run $90, far_down
  spiral_run $A2, left
  jr spiral_up
  ASSERT @ <= $5117

; The movers: the tile at menu_value, then menu_value one tile on. An arm's
; first tile (menu_arg 0) starts it: the outer arm moves up first, the
; inner one left.
SECTION "spiral_up", ROMX[$5117], BANK[$04]
spiral_up:
  ld a, [menu_arg]
  and a
  jr nz, .move
  ld a, LOW(SPIRAL_OUTER_START)
  ld [menu_value], a
  ld a, HIGH(SPIRAL_OUTER_START)
  ld [menu_value + 1], a
.move:
  call spiral_tile
  ld de, -BG_ROW_SIZE
  jr spiral_moved
; The inner arm's way to the movers beyond its reach.
spiral_far_down:
  jr spiral_down
spiral_far_right:
  jp spiral_right
  ASSERT @ <= $513C

SECTION "spiral_left", ROMX[$513C], BANK[$04]
spiral_left:
  ld a, [menu_arg]
  and a
  jr nz, .move
  ld a, LOW(SPIRAL_INNER_START)
  ld [menu_value], a
  ld a, HIGH(SPIRAL_INNER_START)
  ld [menu_value + 1], a
.move:
  call spiral_tile
  ld de, -1
  jr spiral_moved
  ASSERT @ <= $5161

SECTION "spiral_down", ROMX[$5161], BANK[$04]
spiral_down:
  call spiral_tile
  ld de, BG_ROW_SIZE
  jr spiral_moved
  ASSERT @ <= $5178

SECTION "spiral_right", ROMX[$5178], BANK[$04]
spiral_right:
  call spiral_tile
  ld de, 1
  jr spiral_moved
; HL = menu_value, its tile written.
spiral_tile:
  ld hl, menu_value
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  call func_04_5377
  pop hl
  ret
  ASSERT @ <= $518D

; menu_value = HL + DE; the next tile of the arm, of the next arm after its
; last, or of the next frame after the sixth.
SECTION "spiral_moved", ROMX[$518D], BANK[$04]
spiral_moved:
  add hl, de
  ld a, l
  ld [menu_value], a
  ld a, h
  ld [menu_value + 1], a
  ld hl, menu_arg
  inc [hl]
  ld a, [hl]
  cp SPIRAL_ARM_TILES
  jr nz, .counted
  ld [hl], 0
  dec hl
  inc [hl]
.counted:
  dec b
  jp nz, spiral_next_tile
  ret
  ASSERT @ <= func_04_51ae

; func_04_51ae: the spiral's final step.
SECTION "func_04_51ae", ROMX[$51AE], BANK[$04]
func_04_51ae:
  wipe_final_step
  ASSERT @ == func_04_51b7

; Wipe kind 2: one ring a call, a pause between rings, then the final step.
SECTION "func_04_51b7", ROMX[$51B7], BANK[$04]
func_04_51b7:
  ld a, [menu_step]
  jump_table ring_draw, func_04_5291, func_04_5296
  ASSERT @ == $51C1

; Ring menu_arg: its bottom, top, right and left edges from its top-left
; corner at menu_value.
SECTION "ring_draw", ROMX[$51C1], BANK[$04]
ring_draw:
  ld a, [menu_arg]
  and a
  jr nz, .drawn_from
  ld [menu_value], a
  ld [menu_value + 1], a
.drawn_from:
  ld a, [menu_arg]
  ld e, a
  ld d, 0
  ld hl, ring_width_table
  add hl, de
  ld b, [hl]
  ld hl, ring_bottom_table
  add hl, de
  add hl, de
  call ring_corner
  call func_04_529f
  ld de, 1
  call ring_edge
  call ring_width
  call ring_corner_hl
  call ring_edge
  dec hl
  call ring_height
  ld de, BG_ROW_SIZE
  call ring_edge
  call ring_height
  call ring_corner_hl
  call ring_edge
  ld hl, menu_value
  ld a, [hl]
  add a, RING_STEP
  ld [hli], a
  jr nc, .stepped
  inc [hl]
.stepped:
  ld hl, menu_arg
  inc [hl]
  ld a, [hl]
  dec hl
  inc [hl]
  cp RINGS
  ret nz
  inc [hl]
  ret
; DE = menu_value.
ring_corner:
  ld a, [menu_value]
  ld e, a
  ld a, [menu_value + 1]
  ld d, a
  ret
; HL = menu_value, DE kept.
ring_corner_hl:
  push de
  call ring_corner
  ld h, d
  ld l, e
  pop de
  ret
; B = the width or the height of ring menu_arg.
ring_width:
  push hl
  ld hl, ring_width_table
  jr ring_size
ring_height:
  push hl
  ld hl, ring_height_table
ring_size:
  ld a, [menu_arg]
  add a, l
  ld l, a
  jr nc, .read
  inc h
.read:
  ld b, [hl]
  pop hl
  ret
; B tiles from HL on, DE apart; HL ends one step past the last.
ring_edge:
  push hl
  push bc
  call func_04_5377
  pop bc
  pop hl
  add hl, de
  dec b
  jr nz, ring_edge
  ret
  ASSERT @ <= func_04_5291

; func_04_5291: the pause between two rings.
SECTION "func_04_5291", ROMX[$5291], BANK[$04]
func_04_5291:
  ld hl, menu_step
  dec [hl]
  ret
  ASSERT @ == func_04_5296

; func_04_5296: the rings' final step.
SECTION "func_04_5296", ROMX[$5296], BANK[$04]
func_04_5296:
  wipe_final_step
  ASSERT @ == func_04_529f

; func_04_529f: jumps to the routine whose address is the word at HL.
SECTION "func_04_529f", ROMX[$529F], BANK[$04]
func_04_529f:
  ld a, [hli]
  ld h, [hl]
  ld l, a
  jp hl
  ASSERT @ == func_04_52a3

; ring_bottom name, offset: HL = DE = DE + offset, the bottom-left corner of
; a ring from its top-left one.
MACRO ring_bottom
SECTION "\1", ROMX[\2], BANK[$04]
\1:
  ld a, e
  add a, LOW(\3)
  ld e, a
  ld a, d
  adc a, HIGH(\3)
  ld d, a
  ld h, d
  ld l, e
  ret
  ASSERT @ == \2 + 11
ENDM

  ring_bottom func_04_52a3, $52A3, 17 * BG_ROW_SIZE
  ring_bottom func_04_52ae, $52AE, 15 * BG_ROW_SIZE
  ring_bottom func_04_52b9, $52B9, 13 * BG_ROW_SIZE
  ring_bottom func_04_52c4, $52C4, 11 * BG_ROW_SIZE
  ring_bottom func_04_52cf, $52CF, 9 * BG_ROW_SIZE
  ring_bottom func_04_52da, $52DA, 7 * BG_ROW_SIZE
  ring_bottom func_04_52e5, $52E5, 5 * BG_ROW_SIZE
  ring_bottom func_04_52f0, $52F0, 3 * BG_ROW_SIZE
  ring_bottom func_04_52fb, $52FB, 1 * BG_ROW_SIZE

SECTION "ring_width_table", ROMX[$5306], BANK[$04]
ring_width_table:
  db $14, $12, $10, $0E, $0C, $0A, $08, $06, $04
ring_height_table:
  db $12, $10, $0E, $0C, $0A, $08, $06, $04, $02
ring_bottom_table:
  dw func_04_52a3, func_04_52ae, func_04_52b9, func_04_52c4, func_04_52cf
  dw func_04_52da, func_04_52e5, func_04_52f0, func_04_52fb
  ASSERT @ == $532A
