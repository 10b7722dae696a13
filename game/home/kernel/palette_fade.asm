; Palette fades to and from white or black on all three hardware kinds: the
; colour routines of bank $0F on a Game Boy Color; on a Super Game Boy the
; four adapter palettes, recomputed from fade_sgb_start and sent as PAL01 and
; PAL23 packets; on a monochrome Game Boy the shade register shadows,
; recomputed from fade_dmg_start. A fade out runs levels 0 up to the last,
; a fade in from the target colour back down to 0.

DEF SGB_LEVEL_LAST EQU $1F
DEF SGB_LEVEL_STEP EQU 5

; func_114f: fade reset. Snapshots the palettes a fade in arrives at (the
; adapter colours on a Super Game Boy, else dmg_palettes), zeros the fade
; cells and selects fades to and from white over every shade register and
; adapter palette. A, C, DE, HL change.
SECTION "func_114f", ROM0[$114F]
func_114f:
  ld a, [sgb_flag]
  and a, a
  jr nz, .sgb
  ld hl, dmg_palettes
  ld de, fade_dmg_start
  ld c, 3
  jr .snapshot
.sgb:
  ld hl, obj_palettes
  ld de, fade_sgb_start
  ld c, 32
.snapshot:
  call fade_copy
  xor a
  ld hl, fade_level
  REPT 5  ; fade_level up to fade_work
    ld [hli], a
  ENDR
  ld [fade_state], a
  ld a, 7
  ld [fade_mode], a
  ld a, $1F
  ld [fade_sgb_mask], a
  ret

; Copies C bytes (1 or more) from HL to DE upward. Returns C = 0, DE and HL
; past the bytes.
fade_copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, fade_copy
  ret
  ASSERT @ <= $118B

; func_118b: starts the fade of code A (bit 7 set: in), replacing any that
; runs. A fade out on a Super Game Boy or a monochrome Game Boy also arms the
; music fade with the step delay. Every register may change.
SECTION "func_118b", ROM0[$118B]
func_118b:
  ld b, a
  ld a, [cgb_flag]
  and a, a
  jr z, .not_colour
  ld a, b
  ld [fade_state], a
  far_call func_0f_6342
  ret
.not_colour:
  ld a, [sgb_flag]
  and a, a
  jr z, .monochrome
  ld a, b
  ld [fade_state], a
  bit 7, a
  jr nz, .sgb_in
  call sgb_fade_snapshot
  xor a
  ld [fade_level], a
  ld a, b
  srl a
  srl a
  ld [fade_step_delay], a
  ld [fade_step_timer], a
  jp func_16a4
.sgb_in:
  ld a, $20
  ld [fade_level], a
  ld a, b
  cpl
  srl a
  srl a
  ld [fade_step_delay], a
  ld [fade_step_timer], a
  call sgb_fade_snapshot
  ; every colour to the target, then sent at once
  ld de, $7FFF
  ld a, [fade_mode]
  bit 7, a
  jr z, .target
  ld de, $0000
.target:
  ld hl, obj_palettes
  ld c, 16
.colour:
  ld a, e
  ld [hli], a
  ld a, d
  ld [hli], a
  dec c
  jr nz, .colour
  ld b, SGB_PAL01
  ld hl, obj_palettes
  call sgb_palette_packet
  call func_0a3e
  ld a, [fade_sgb_mask]
  bit 4, a
  ret z
  ld b, SGB_PAL23
  ld hl, obj_palettes + $10
  call sgb_palette_packet
  jp func_0a3e
.monochrome:
  ld a, b
  ld [fade_state], a
  bit 7, a
  jr nz, .dmg_in
  ld hl, dmg_palettes
  ld de, fade_dmg_start
  ld c, 3
  call fade_copy
  xor a
  ld [fade_level], a
  ld a, b
  add a, 2
  ld [fade_step_delay], a
  ld [fade_step_timer], a
  jp func_16a4
.dmg_in:
  ld a, 4
  ld [fade_level], a
  ld a, b
  cpl
  add a, 2
  ld [fade_step_delay], a
  ld [fade_step_timer], a
  ld a, [fade_mode]
  add a, a
  sbc a, a  ; $FF towards black, 0 towards white
  ld hl, dmg_palettes
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ret

; The four adapter palettes into fade_sgb_start.
sgb_fade_snapshot:
  ld hl, obj_palettes
  ld de, fade_sgb_start
  ld c, 32
  jp fade_copy
  ASSERT @ <= $12F1

; func_12f1: the fade step, once per VBlank. Counts the step timer down and
; makes a step when it has run out, reloading it; ends the fade after the last
; step. A fade out first runs the music fade step. Every register may change.
SECTION "func_12f1", ROM0[$12F1]
func_12f1:
  ld a, [fade_state]
  and a, a
  ret z
  bit 7, a
  call z, func_16f1
  ld a, [cgb_flag]
  and a, a
  jr z, .not_colour
  far_call func_0f_63c5
  ret
.not_colour:
  ld hl, fade_step_timer
  ld a, [hl]
  and a, a
  jr z, .step
  dec [hl]
  ret
.step:
  ld a, [sgb_flag]
  and a, a
  jr z, .monochrome
  ld a, [fade_state]
  bit 7, a
  ld a, [fade_level]
  jr nz, .sgb_in
  add a, SGB_LEVEL_STEP
  cp a, SGB_LEVEL_LAST
  jr c, .sgb_out_level
  ld a, SGB_LEVEL_LAST
.sgb_out_level:
  ld [fade_level], a
  call sgb_fade_apply
  call fade_reload_timer
  ld a, [fade_level]
  cp a, SGB_LEVEL_LAST
  ret nz
  jr fade_end
.sgb_in:
  sub a, SGB_LEVEL_STEP
  bit 7, a
  jr z, .sgb_in_level
  xor a
.sgb_in_level:
  ld [fade_level], a
  call sgb_fade_apply
  call fade_reload_timer
  ld a, [fade_level]
  and a, a
  ret nz
  jr fade_end
.monochrome:
  call dmg_fade_apply
  call fade_reload_timer
  ld hl, fade_level
  ld a, [fade_state]
  bit 7, a
  jr nz, .dmg_in
  inc [hl]
  ld a, [hl]
  cp a, 4
  ret nz
  jr fade_end
.dmg_in:
  dec [hl]
  ld a, [hl]
  inc a
  ret nz
fade_end:
  xor a
  ld [fade_state], a
  ret

fade_reload_timer:
  ld a, [fade_step_delay]
  ld [fade_step_timer], a
  ret

; The adapter palettes that fade_sgb_mask selects recomputed at fade_level
; from fade_sgb_start, then sent: PAL01, and with mask bit 4 PAL23 a packet
; delay later.
sgb_fade_apply:
  ld a, [fade_sgb_mask]
  bit 0, a
  jr z, .palette_1
  xor a
  call sgb_fade_palette
.palette_1:
  ld a, [fade_sgb_mask]
  bit 1, a
  jr z, .palette_2
  ld a, $08
  call sgb_fade_palette
.palette_2:
  ld a, [fade_sgb_mask]
  bit 4, a
  jr z, .send
  bit 2, a
  jr z, .palette_3
  ld a, $10
  call sgb_fade_palette
.palette_3:
  ld a, [fade_sgb_mask]
  bit 3, a
  jr z, .send
  ld a, $18
  call sgb_fade_palette
.send:
  ld b, SGB_PAL01
  ld hl, obj_palettes
  call sgb_palette_packet
  ld a, [fade_sgb_mask]
  bit 4, a
  ret z
  call func_0a3e
  ld b, SGB_PAL23
  ld hl, obj_palettes + $10
  jp sgb_palette_packet

; A packet of header B sent with two palettes' colours from HL on: colour 0
; and colours 1-3 of the first, colours 1-3 of the second.
sgb_palette_packet:
  call func_0bd9
  ld a, b
  ld [sgb_packet_buffer], a
  ld de, sgb_packet_buffer + 1
sgb_packet_fill:
  ld c, 8
  call fade_copy
  inc hl  ; the second palette's colour 0
  inc hl
  ld c, 6
  call fade_copy
  ld a, $FF
  ld [sgb_packet_number], a
  far_call func_0f_4001
  ret

; The four colours of one adapter palette, at byte offset A of the block.
sgb_fade_palette:
  ld [fade_work], a
  ld a, 4
.colour:
  push af
  call sgb_fade_colour
  pop af
  dec a
  ret z
  ld hl, fade_work
  inc [hl]
  inc [hl]
  jr .colour

; The colour at fade_work: fade_sgb_start's, each component faded, to
; obj_palettes with bit 15 clear.
sgb_fade_colour:
  ld a, [fade_work]
  ld c, a
  ld b, 0
  ld hl, fade_sgb_start
  add hl, bc
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld a, [fade_level]
  ld b, a
  ld a, e  ; red, bits 0-4
  call sgb_fade_component
  ld c, a
  ld a, d  ; green, bits 5-9
  and a, $03
  ld h, a
  ld a, e
  and a, $E0
  or a, h
  rlca
  rlca
  rlca
  call sgb_fade_component
  ld h, a
  ld a, d  ; blue, bits 10-14
  rrca
  rrca
  call sgb_fade_component
  add a, a
  add a, a
  ld d, a
  ld a, h
  rrca
  rrca
  rrca
  ld l, a
  and a, $03
  or a, d
  ld d, a
  ld a, l
  and a, $E0
  or a, c
  ld e, a
  ld a, [fade_work]
  ld c, a
  ld b, 0
  ld hl, obj_palettes
  add hl, bc
  ld a, e
  ld [hli], a
  ld [hl], d
  ret

; One 5-bit component: A's low 5 bits at level B, raised towards 31 (white)
; or lowered towards 0 (black, fade_mode bit 7). BC, DE, HL kept.
sgb_fade_component:
  and a, $1F
  push bc
  ld c, a
  ld a, [fade_mode]
  bit 7, a
  ld a, c
  jr nz, .black
  add a, b
  cp a, 32
  jr c, .done
  ld a, 31
  jr .done
.black:
  sub a, b
  jr nc, .done
  xor a
.done:
  pop bc
  ret

; The shade shadows that fade_mode bits 0-2 select (BGP, OBP0, OBP1), each
; from its fade_dmg_start byte with every shade moved fade_level towards
; white or black.
dmg_fade_apply:
  ld hl, fade_dmg_start
  ld de, dmg_palettes
  ld a, [fade_mode]
  ld c, a
  ld b, 3
.register:
  srl c
  jr nc, .next
  ld a, [hl]
  call dmg_fade_shades
  ld [de], a
.next:
  inc hl
  inc de
  dec b
  jr nz, .register
  ret

; A = a shade register byte, its four shades moved fade_level towards white
; (0) or black (3, fade_mode bit 7), each in its place. BC, DE, HL kept.
dmg_fade_shades:
  push bc
  push de
  ld d, a
  ld a, [fade_level]
  ld c, a
  ld a, [fade_mode]
  rlca
  ld e, 0
  ld b, 4
  jr c, .black
.white:
  ld a, d
  and a, $03
  sub a, c
  jr nc, .white_shade
  xor a
.white_shade:
  call .place
  jr nz, .white
  jr .done
.black:
  ld a, d
  and a, $03
  add a, c
  cp a, 4
  jr c, .black_shade
  ld a, 3
.black_shade:
  call .place
  jr nz, .black
.done:
  ld a, e
  pop de
  pop bc
  ret
; shade A into bits 7-6 of E, the others down; next source shade; B - 1
.place:
  rrca
  rrca
  srl e
  srl e
  or a, e
  ld e, a
  srl d
  srl d
  dec b
  ret
  ASSERT @ <= $15AE
