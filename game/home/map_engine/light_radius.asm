; Dark maps: the lit square around the player's cell, grown and shrunk ring by
; ring straight into the BG map, its size by radius, and the countdown of a
; wearing light.

DEF LIGHT_STEADY          EQU 7     ; target bit: the light never wears off
DEF LIGHT_RADIUS_STEP     EQU $10
DEF LIGHT_MODE_LIT        EQU 2     ; map_light_mode of a dark map with a light
DEF PLAYER_CELL_X         EQU $50   ; the player's cell from the view's top-left pixel
DEF PLAYER_CELL_Y         EQU $40

; func_371a: draws the field cell at pixel position map_query_pos (after the
; map-block overlay) as 2 x 2 tiles into the BG map: the map's tiles, or dark
; tiles when light_draw_dark is nonzero. Nothing kept but the mapped bank.
SECTION "func_371a", ROM0[$371A]
func_371a:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [map_bank]
  ld [MBC_ROM_BANK], a
  call func_3233
  call func_3475
  call func_3269
  ld de, metatile_buffer
  ldh a, [light_draw_dark]
  and a
  jr z, .draw
  ld de, dark_metatile
.draw:
  call func_30f3
  jp func_3576

; func_373f: func_371a at (light_origin_x + BC, light_origin_y + DE).
SECTION "func_373f", ROM0[$373F]
func_373f:
  ldh a, [light_origin_x]
  add a, c
  ldh [map_query_pos], a
  ldh a, [light_origin_x + 1]
  adc a, b
  ldh [map_query_pos + 1], a
  ldh a, [light_origin_y]
  add a, e
  ldh [map_query_pos + 2], a
  ldh a, [light_origin_y + 1]
  adc a, d
  ldh [map_query_pos + 3], a
  jr func_371a

; func_375d: the border cells of the (B + 1) x (B + 1) square around the
; player's cell; B = 0 draws nothing. Each of the B + 1 passes draws a cell
; of the top, bottom, left and right sides, so corners are drawn twice.
SECTION "func_375d", ROM0[$375D]
func_375d:
  ld a, b
  and a
  ret z
  add a, a
  add a, a
  add a, a
  ld c, a  ; 8 * size
  ldh a, [scroll_y]
  sub c
  ld l, a
  ldh a, [scroll_y + 1]
  sbc a, 0
  ld h, a
  ld de, PLAYER_CELL_Y
  add hl, de
  ld a, l
  ldh [light_origin_y], a
  ld a, h
  ldh [light_origin_y + 1], a
  ldh a, [scroll_x]
  sub c
  ld l, a
  ldh a, [scroll_x + 1]
  sbc a, 0
  ld h, a
  ld de, PLAYER_CELL_X
  add hl, de
  ld a, l
  ldh [light_origin_x], a
  ld a, h
  ldh [light_origin_x + 1], a
  ld c, 0  ; 16 * pass
.pass:
  push bc
  ld b, 0
  ld de, 0
  call func_373f  ; top
  pop bc
  push bc
  call ring_side
  ld e, a
  ld b, 0
  call func_373f  ; bottom
  pop bc
  push bc
  ld e, c
  ld d, 0
  ld bc, 0
  call func_373f  ; left
  pop bc
  push bc
  call ring_side
  ld e, c
  ld c, a
  ld b, 0
  call func_373f  ; right
  pop bc
  ld a, c
  add a, 16
  ld c, a
  call ring_side
  add a, 16
  cp c
  jr nz, .pass
  ret

; A = 16 * B, the ring's side less one cell, in pixels; D = 0.
ring_side:
  ld a, b
  swap a
  ld d, 0
  ret

; func_3813: A = the light size of radius A.
SECTION "func_3813", ROM0[$3813]
func_3813:
  rrca
  rrca
  rrca
  and $0F
  ld e, a
  ld d, 0
  ld hl, light_radius_table
  add hl, de
  ld a, [hl]
  ret

; func_37d0: the light radius step, once a frame while light_update is set:
; the current radius grows by $10 towards the target, and a ring is drawn
; when that changes the size; the last step sets the target and its size
; without a ring. Settled at a steady light, the countdown follows.
SECTION "func_37d0", ROM0[$37D0]
func_37d0:
  xor a
  ld [light_update], a
  ldh [light_draw_dark], a
  ld a, [map_light_mode]
  cp LIGHT_MODE_LIT
  ret c
  ld hl, light_radius
  ld a, [hli]
  and $7F
  ld d, a  ; target
  ld a, [hl]
  cp d
  jr nc, .settled
  add a, LIGHT_RADIUS_STEP
  cp d
  jr c, .grow
  ld a, d
  ld [hl], a
  call func_3813
  ld [light_radius + 3], a
  jr .settled
.grow:
  ld [hl], a
  ld [light_update], a
  call func_3813
  ld hl, light_radius + 3
  cp [hl]
  ret z
  ld [hl], a
  ld b, a
  jp func_375d
.settled:
  ld a, [light_radius]
  bit LIGHT_STEADY, a
  ret z
  jp func_382b

; func_382b: the light countdown, on each new cell. A steady light brings a
; larger radius down by $10 a call, darkening rings, then keeps its target; a
; wearing light loses one unit every 8 calls and goes out below size 2.
SECTION "func_382b", ROM0[$382B]
func_382b:
  ld a, [map_light_mode]
  cp LIGHT_MODE_LIT
  ret nz
  ld a, 1
  ldh [light_draw_dark], a
  ld hl, light_radius
  ld a, [hli]
  bit LIGHT_STEADY, a
  jr z, .wearing
  and $70
  ld d, a
  ld a, [hl]
  and $70
  ld e, a
  ld a, d
  cp e
  jr c, .shrink
  ld a, [light_radius]
  and $7F
  ld [hl], a
  ret
.shrink:
  ld a, e
  sub LIGHT_RADIUS_STEP
  ld [light_update], a
  ld [hl], a
  jr .size
.wearing:
  inc hl
  ld a, [hl]
  inc a
  and 7
  ld [hl], a
  ret nz
  ld a, [light_radius]
  dec a
  jr z, .out
  ld [light_radius], a
  ld [light_radius + 1], a
.size:
  call func_3813
  ld [light_radius + 3], a
  and a
  jr z, .last_ring
  add a, 2
  ld b, a
  jp func_375d
.last_ring:
  ld b, 2
  call func_375d
.out:
  ld hl, map_light_mode
  dec [hl]
  xor a
  ld [light_radius], a
  ld [light_radius + 1], a
  ld [light_radius + 3], a
  ret

; The light size by (radius >> 3) AND 15.
SECTION "light_radius_table", ROM0[$38AA]
light_radius_table:
  db 0, 0, 0, 0, 0, 0, 0, 2, 2, 4, 4, 4, 6, 6, 6, 6
