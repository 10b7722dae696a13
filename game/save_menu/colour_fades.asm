; Colour fades on the Game Boy Color: every step rebuilds all 64 colours from
; bg_palettes and obj_palettes at the current level, straight into the colour
; memory; the RAM palettes stay as they are. A fade is seven steps, one every
; fade_step_delay + 1 calls of the step.
;
; A colour is rebuilt in B:C:D:E: the stored colour in BC, each channel
; replaced in bits 0-4 of C and the 32 bits rotated right by 5 through the
; carry; after red, green and blue one more bit leaves the new colour in DE,
; bit 15 carried along.

DEF FADE_IN EQU 7            ; fade_state bit: fade in
DEF FADE_TO_BLACK EQU 7      ; fade_mode bit: black, not white
DEF FADE_LEVEL_STEP EQU 5
DEF FADE_LEVEL_FULL EQU $1F  ; last level of a fade out
DEF FADE_LEVEL_START_IN EQU $20
DEF CHANNEL_MASK EQU %00011111
DEF CHANNEL_MAX EQU 31
DEF COLOUR_WHITE EQU $7FFF
DEF COLOUR_BLACK EQU $0000

; fill_colour_memory index, data: the fill colour DE into all 32 colours of
; one palette memory, each colour after its own wait with interrupts off.
MACRO fill_colour_memory
  di
  call func_15ae
  ld a, PALETTE_AUTO_INCREMENT
  ldh [\1], a
  ei
  ld b, 32
.fill\@:
  di
  call func_15ae
  ld a, e
  ldh [\2], a
  ld a, d
  ldh [\2], a
  ei
  dec b
  jr nz, .fill\@
ENDM

; func_0f_6342: fade set-up from fade_state and fade_mode. A fade out starts
; at level 0 and leaves the colours; a fade in starts at level $20 with all
; colour memory at the fill colour (white, or black with fade_mode bit 7).
; The step delay is fade_state >> 2 (fade in: its complement >> 2).
SECTION "func_0f_6342", ROMX[$6342], BANK[$0F]
func_0f_6342:
  ld a, [fade_state]
  bit FADE_IN, a
  jr nz, .fade_in
  xor a, a
  ld [fade_level], a
  ld a, [fade_state]
  srl a
  srl a
  ld [fade_step_delay], a
  ld [fade_step_timer], a
  ret
.fade_in:
  ld a, FADE_LEVEL_START_IN
  ld [fade_level], a
  ld a, [fade_state]
  cpl
  srl a
  srl a
  ld [fade_step_delay], a
  ld [fade_step_timer], a
  ld de, COLOUR_WHITE
  ld a, [fade_mode]
  bit FADE_TO_BLACK, a
  jr z, .fill
  ld de, COLOUR_BLACK
.fill:
  fill_colour_memory REG_BCPS, REG_BCPD
  fill_colour_memory REG_OCPS, REG_OCPD
  ret
  ASSERT @ <= $63C5

; func_0f_63c5: fade step, every VBlank of a fade: after the delay the level
; moves by 5 (out: up to $1F, in: down to 0) and the colours are rebuilt;
; fade_state = 0 after the seventh step.
SECTION "func_0f_63c5", ROMX[$63C5], BANK[$0F]
func_0f_63c5:
  ld hl, fade_step_timer
  ld a, [hl]
  and a, a
  jr z, .step
  dec [hl]
  ret
.step:
  ld a, [fade_state]
  bit FADE_IN, a
  jr nz, .fade_in
  ld a, [fade_level]
  add a, FADE_LEVEL_STEP
  cp a, FADE_LEVEL_FULL
  jr c, .out_level
  ld a, FADE_LEVEL_FULL
.out_level:
  ld [fade_level], a
  call func_0f_6425
  ld a, [fade_step_delay]
  ld [fade_step_timer], a
  ld a, [fade_level]
  cp a, FADE_LEVEL_FULL
  ret nz
  xor a, a
  ld [fade_state], a
  ret
.fade_in:
  ld a, [fade_level]
  sub a, FADE_LEVEL_STEP
  bit 7, a
  jr z, .in_level
  xor a, a
.in_level:
  ld [fade_level], a
  call func_0f_651c
  ld a, [fade_step_delay]
  ld [fade_step_timer], a
  ld a, [fade_level]
  and a, a
  ret nz
  ld [fade_state], a
  ret
  ASSERT @ <= $6425

; rebuild bg_palette_routine, obj_palette_routine: all 32 BG colours from
; index 0, then all 32 OBJ colours.
MACRO rebuild
  di
  call func_15ae
  ld a, PALETTE_AUTO_INCREMENT
  ldh [REG_BCPS], a
  ei
  ld hl, bg_palettes
REPT 8
  call \1
ENDR
  di
  call func_15ae
  ld a, PALETTE_AUTO_INCREMENT
  ldh [REG_OCPS], a
  ei
  ld hl, obj_palettes
REPT 8
  call \2
ENDR
  ret
ENDM

; rebuild_colour channel_routine, data: the colour at HL (HL += 2) through the
; channel routine, written after a wait with interrupts off.
MACRO rebuild_colour
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  call \1  ; red
  call \1  ; green
  call \1  ; blue
  rr b
  rr c
  rr d
  rr e
  di
  call func_15ae
  ld a, e
  ldh [\2], a
  ld a, d
  ldh [\2], a
  ei
  ret
ENDM

; rotate_colour: B:C:D:E right by 5 through the carry, then return.
MACRO rotate_colour
  ld a, 5
.rotate:
  rr b
  rr c
  rr d
  rr e
  dec a
  jr nz, .rotate
  ret
ENDM

; func_0f_6425: fade-out rebuild.
SECTION "func_0f_6425", ROMX[$6425], BANK[$0F]
func_0f_6425:
  rebuild func_0f_649f, func_0f_646e
  ASSERT @ <= $646E

; func_0f_646e: fade-out OBJ palette at HL: four colours.
SECTION "func_0f_646e", ROMX[$646E], BANK[$0F]
func_0f_646e:
  call func_0f_6477
  call func_0f_6477
  call func_0f_6477
  ASSERT @ == func_0f_6477

; func_0f_6477: fade-out OBJ colour at HL.
SECTION "func_0f_6477", ROMX[$6477], BANK[$0F]
func_0f_6477:
  rebuild_colour func_0f_64cc, REG_OCPD
  ASSERT @ <= $649F

; func_0f_649f: fade-out BG palette at HL: four colours.
SECTION "func_0f_649f", ROMX[$649F], BANK[$0F]
func_0f_649f:
  call func_0f_64a8
  call func_0f_64a8
  call func_0f_64a8
  ASSERT @ == func_0f_64a8

; func_0f_64a8: fade-out BG colour at HL.
SECTION "func_0f_64a8", ROMX[$64A8], BANK[$0F]
func_0f_64a8:
  rebuild_colour func_0f_64cc, REG_BCPD
  ASSERT @ <= $64CC

; func_0f_64cc: fade-out channel in bits 0-4 of C: towards white
; max(v, level), towards black max(v - level, 0); then the rotate. HL is kept.
SECTION "func_0f_64cc", ROMX[$64CC], BANK[$0F]
func_0f_64cc:
  push hl
  ld a, [fade_mode]
  ld h, a
  ld a, c
  and a, CHANNEL_MASK
  ld l, a  ; v
  ld a, [fade_level]
  bit FADE_TO_BLACK, h
  jr nz, .black
  cp a, l
  jr nc, .channel  ; level >= v
  ld a, l
  jr .channel
.black:
  ld h, a
  ld a, l
  sub a, h
  jr nc, .channel
  xor a, a
.channel:
  ld l, a
  ld a, c
  and a, ~CHANNEL_MASK & $FF
  or a, l
  ld c, a
  pop hl
  rotate_colour
  ASSERT @ <= $651C

; func_0f_651c: fade-in rebuild.
SECTION "func_0f_651c", ROMX[$651C], BANK[$0F]
func_0f_651c:
  rebuild func_0f_6596, func_0f_6565
  ASSERT @ <= $6565

; func_0f_6565: fade-in OBJ palette at HL: four colours.
SECTION "func_0f_6565", ROMX[$6565], BANK[$0F]
func_0f_6565:
  call func_0f_656e
  call func_0f_656e
  call func_0f_656e
  ASSERT @ == func_0f_656e

; func_0f_656e: fade-in OBJ colour at HL.
SECTION "func_0f_656e", ROMX[$656E], BANK[$0F]
func_0f_656e:
  rebuild_colour func_0f_65c3, REG_OCPD
  ASSERT @ <= $6596

; func_0f_6596: fade-in BG palette at HL: four colours.
SECTION "func_0f_6596", ROMX[$6596], BANK[$0F]
func_0f_6596:
  call func_0f_659f
  call func_0f_659f
  call func_0f_659f
  ASSERT @ == func_0f_659f

; func_0f_659f: fade-in BG colour at HL.
SECTION "func_0f_659f", ROMX[$659F], BANK[$0F]
func_0f_659f:
  rebuild_colour func_0f_65c3, REG_BCPD
  ASSERT @ <= $65C3

; func_0f_65c3: fade-in channel in bits 0-4 of C: towards white
; min(v + level, 31), towards black max(v - level, 0); then the rotate. HL is
; kept.
SECTION "func_0f_65c3", ROMX[$65C3], BANK[$0F]
func_0f_65c3:
  push hl
  ld a, [fade_mode]
  ld h, a
  ld a, c
  and a, CHANNEL_MASK
  ld l, a  ; v
  ld a, [fade_level]
  bit FADE_TO_BLACK, h
  jr nz, .black
  add a, l
  cp a, CHANNEL_MAX + 1
  jr c, .channel
  ld a, CHANNEL_MAX
  jr .channel
.black:
  ld h, a
  ld a, l
  sub a, h
  jr nc, .channel
  xor a, a
.channel:
  ld l, a
  ld a, c
  and a, ~CHANNEL_MASK & $FF
  or a, l
  ld c, a
  pop hl
  rotate_colour
  ASSERT @ <= $6616
