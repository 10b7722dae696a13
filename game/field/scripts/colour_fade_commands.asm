; The commands that change what the screen shows without moving anything:
; the extra sprite tiles and palettes ($68), the script's own colour fade to
; black and back ($69-$6B), the blackened palette copies ($6C) and the home
; fades towards or from black ($6D, $6E).

DEF SCRIPT_FADE_TO_BLACK        EQU $01  ; script_wait: the colour fade's direction
DEF SCRIPT_FADE_FROM_BLACK      EQU $81
DEF SCRIPT_FADE_STEP      EQU 5
DEF SCRIPT_FADE_BLACK     EQU 31
DEF FADE_WORK_SIZE       EQU 6    ; the bytes after script_fade_level
DEF FADE_COLOURS_BG      EQU 28   ; background palettes 1-7
DEF FADE_COLOURS_OBJ     EQU 32   ; sprite palettes 0-7
DEF BLACK_FADE_IN        EQU $FD
DEF BLACK_FADE_OUT       EQU $03
DEF FADE_MODE_BLACK_BIT  EQU 7
DEF EXTRA_SPRITE_TILES   EQU $8200  ; sprite tiles $20-$2F
DEF EXTRA_SPRITE_PALETTES EQU obj_palettes + 4 * 8  ; sprite palettes 4-7

SECTION "colour_fade_commands", ROMX[$6100], BANK[$10]
; $68 load_extra_sprite_graphics: 16 sprite tiles; on colour their four
; palettes, uploaded in the next VBlank.
load_extra_sprite_graphics:
  ld b, BANK(extra_sprite_tiles)
  ld de, extra_sprite_tiles
  ld hl, EXTRA_SPRITE_TILES
  call func_1095
  ld a, [cgb_flag]
  and a
  jp z, func_10_49c1
  ld b, BANK(extra_sprite_palettes)
  ld de, extra_sprite_palettes
  ld c, 4 * 8
  ld hl, EXTRA_SPRITE_PALETTES
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  jp func_10_49c1

; $69 prepare_fade_to_black, $6A prepare_fade_from_black: colour only.
prepare_fade_to_black:
  ld bc, SCRIPT_FADE_TO_BLACK << 8 | 0
  jr prepare_colour_fade
prepare_fade_from_black:
  ld bc, SCRIPT_FADE_FROM_BLACK << 8 | SCRIPT_FADE_BLACK
; script_wait := B, script_fade_level := C, the work bytes after it 0.
prepare_colour_fade:
  ld a, [cgb_flag]
  and a
  jp z, func_10_49c1
  ld hl, script_wait
  ld a, b
  ld [hl+], a
  ld a, c
  ld [hl+], a
  xor a
  ld bc, FADE_WORK_SIZE
  call func_0d09
  jp func_10_49c1

; $6B run_color_fade: one step of five levels a frame, written to every
; colour but background palette 0; the script stands on this word until the
; last step.
run_color_fade:
  ld a, [cgb_flag]
  ld b, a
  ld a, [script_wait]
  or b
  jr nz, .step
  ld [script_wait], a
  jp func_10_49c1
.step:
  ld a, [script_wait]
  cp SCRIPT_FADE_FROM_BLACK
  ld a, [script_fade_level]
  jr z, .brighten
  add SCRIPT_FADE_STEP
  cp SCRIPT_FADE_BLACK + 1
  jr c, .level
  ld a, SCRIPT_FADE_BLACK
  jr .level
.brighten:
  sub SCRIPT_FADE_STEP
  jr nc, .level
  xor a
.level:
  ld [script_fade_level], a
  ld hl, bg_palettes + 8
  ld c, LOW(REG_BCPS)
  ld d, PALETTE_AUTO_INCREMENT | 8
  ld b, FADE_COLOURS_BG
  call write_faded_colours
  ld hl, obj_palettes
  ld c, LOW(REG_OCPS)
  ld d, PALETTE_AUTO_INCREMENT
  ld b, FADE_COLOURS_OBJ
  call write_faded_colours
  ld a, [script_wait]
  cp SCRIPT_FADE_FROM_BLACK
  ld a, [script_fade_level]
  jr z, .brightened
  cp SCRIPT_FADE_BLACK
  jr c, .again
  jr .done
.brightened:
  and a
  jr nz, .again
.done:
  xor a
  ld [script_wait], a
  jp func_10_49c1
.again:
  ld hl, script_pc
  ld a, [hl]
  sub 1
  ld [hl+], a
  ret nc
  dec [hl]
  ret

; The index register $FF00 + C := D, then B colours from HL faded into the
; data register after it, each write inside a wait for HBlank or VBlank
; with interrupts off.
write_faded_colours:
  di
  call func_15ae
  ld a, d
  ldh [c], a
  ei
  inc c
.colour:
  ld a, [hl+]
  ld e, a
  ld a, [hl+]
  ld d, a
  call fade_colour
  di
  call func_15ae
  ld a, e
  ldh [c], a
  ld a, d
  ldh [c], a
  ei
  dec b
  jr nz, .colour
  ret

; DE := the colour DE with each of its three components less
; script_fade_level, at least 0; bit 15 kept.
fade_colour:
  push hl
  push bc
  ld a, [script_fade_level]
  ld c, a
  ld a, e
  and $1F
  sub c
  jr nc, .red
  xor a
.red:
  ld b, a
  ld a, e
  and $E0
  ld l, a
  ld a, d
  and $03
  or l
  rlca
  rlca
  rlca
  sub c
  jr nc, .green
  xor a
.green:
  rrca
  rrca
  rrca
  ld l, a
  and $E0
  or b
  ld e, a
  ld a, l
  and $03
  ld l, a
  ld a, d
  rrca
  rrca
  and $1F
  sub c
  jr nc, .blue
  xor a
.blue:
  rlca
  rlca
  or l
  ld l, a
  ld a, d
  and $80
  or l
  ld d, a
  pop bc
  pop hl
  ret

; $6C blacken_palette_copies: colour only; no upload asked for.
blacken_palette_copies:
  ld a, [cgb_flag]
  and a
  jp z, func_10_49c1
  xor a
  ld hl, bg_palettes + 8
  ld bc, FADE_COLOURS_BG * 2 + FADE_COLOURS_OBJ * 2
  call func_0d09
  jp func_10_49c1

; $6D fade_in_from_black, $6E fade_out_to_black: the home fade towards black
; (the mode bit stays set); the script goes on after it.
fade_in_from_black:
  ld a, BLACK_FADE_IN
  jr black_fade
fade_out_to_black:
  ld a, BLACK_FADE_OUT
black_fade:
  ld hl, fade_mode
  set FADE_MODE_BLACK_BIT, [hl]
  call func_118b
  ret
  ASSERT @ <= give_random_gold

; The extra sprite tiles of $68 (packed) and their four colour palettes.
SECTION "extra_sprite_tiles", ROMX[$75A7], BANK[$1A]
extra_sprite_tiles:
  INCBIN "field/extra_sprites.lz"

SECTION "extra_sprite_palettes", ROMX[$40D9], BANK[$1B]
extra_sprite_palettes:
  INCBIN "field/extra_sprites.pal.bin"
  ASSERT @ == $40F9
