; The wave transition (bank $04), one state a field frame while field_status
; bit 5 is the activity, on menu_state: the song silenced and the effect
; sounded, the party blinking out, the background rippling sideways line
; pair by line pair through the STAT handler's per-line scroll table while
; it grows, darkens, reloads the field in place in the dark, brightens and
; dies down, then the party blinking back and the location's song.

DEF WAVE_BLANK_TILE     EQU $E0   ; the columns right of the screen, blanked
DEF WAVE_FIRST_COLUMN   EQU 20    ; screen-relative column of the first one
DEF WAVE_COLUMNS        EQU 12
DEF WAVE_ROWS           EQU 16
DEF WAVE_TABLE_BYTES    EQU 160   ; two bytes per line pair, 80 pairs
DEF WAVE_OUT_FRAMES     EQU 30    ; the party's blink before the ripple
DEF WAVE_IN_FRAMES      EQU 60    ; and after it
DEF WAVE_TOP_AMPLITUDE  EQU $38   ; the growth stops at this or more
DEF WAVE_DARK_STEP      EQU 4     ; wave_fade_table's all-dark index
DEF WAVE_FIRST_LINE     EQU 1     ; LYC while the ripple is shown
DEF WAVE_NO_LINE        EQU $7F   ; LYC once it is off
DEF WAVE_AMPLITUDE      EQU math_scratch       ; the painter's amplitude
DEF WAVE_STOP           EQU math_scratch + 1   ; low byte where a run stops

; State 0: silence and the effect, the scroll aligned, the screen origin,
; the twelve map columns right of the screen blanked, a flat scroll table.
SECTION "func_04_4c77", ROMX[$4C77], BANK[$04]
func_04_4c77:
  ld a, SONG_SILENCE
  call func_15ce
  call func_2503
  ld a, SFX_WAVE
  call func_1630
  ld a, 1
  ld [music_keep], a
  ld hl, scroll_x
  call func_04_4ee4
  ld hl, scroll_y
  call func_04_4ee4
  xor a
  ld hl, menu_cursor
  ld bc, 8
  call func_0d09
  ; origin = $9800 + scroll_y low x 4 + scroll_x low / 8, in the map at $9800
  ldh a, [scroll_y]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  rrca
  rrca
  rrca
  and a, $1F
  ld c, a
  ld b, 0
  add hl, bc
  ld a, h
  and a, 3
  or a, HIGH($9800)
  ld [cursor_blink], a
  ld a, l
  ld [menu_temp], a
  ; rows 0-15, columns 20-31, row by row
  ld de, WAVE_FIRST_COLUMN
  ld b, WAVE_ROWS
.row:
  ld c, WAVE_COLUMNS
.column:
  ld h, d
  ld l, e
  call func_04_4f14
  inc de
  dec c
  jr nz, .column
  ld hl, WAVE_FIRST_COLUMN
  add hl, de
  ld d, h
  ld e, l
  dec b
  jr nz, .row
  ld a, 1
  ld [menu_state], a
  ldh a, [scroll_x]
  ld hl, raster_scroll_table
  ld bc, WAVE_TABLE_BYTES
  call func_0d09
  ld a, WAVE_OUT_FRAMES
  ld [menu_substate], a
  ret
  ASSERT @ <= $4CF6

; State 1: the party blinks for 30 frames, then the ripple is switched on.
SECTION "func_04_4cf6", ROMX[$4CF6], BANK[$04]
func_04_4cf6:
  ld hl, menu_substate
  ld a, [hl]
  and a, 1
  ld [field_freeze], a
  dec [hl]
  ret nz
  ld a, 2
  ld [menu_state], a
  ld a, 1
  ld [menu_step], a
  di
  ld a, WAVE_FIRST_LINE   ; also the effect's on value
  ldh [REG_LYC], a
  ld [raster_effect_on], a
  ei
  ret
  ASSERT @ <= $4D1B

; State 2: every eighth frame the amplitude grows by a sixteenth and one,
; until it is $38 or more; then the painter.
SECTION "func_04_4d1b", ROMX[$4D1B], BANK[$04]
func_04_4d1b:
  ld a, 1
  ld [field_freeze], a
  ld a, [field_frame_counter]
  and a, 7
  jr nz, func_04_4d43
  ld a, [menu_step]
  ld b, a
  rrca
  rrca
  rrca
  rrca
  and a, $0F
  inc a
  add a, b
  ld [menu_step], a
  cp a, WAVE_TOP_AMPLITUDE
  jr c, func_04_4d43
  ld a, 3
  ld [menu_state], a
  xor a
  ld [menu_arg], a
  ASSERT @ == $4D43

; The painter: one quarter of the scroll table a frame, by the low two bits
; of field_frame_counter (0: pairs 64-79 and then 0-15, 1-3: pairs 16-31,
; 32-47, 48-63), at amplitude menu_step and phase counter / 4.
SECTION "func_04_4d43", ROMX[$4D43], BANK[$04]
func_04_4d43:
  ld a, [menu_step]
  ldh [WAVE_AMPLITUDE], a
  ld a, [field_frame_counter]
  rrca
  rrca
  and a, $0F
  ld e, a
  ld a, [field_frame_counter]
  and a, 3
  jr z, .last_and_first
  swap a
  add a, a
  ld c, a
  add a, $20
  ldh [WAVE_STOP], a
  ld b, HIGH(raster_scroll_table)
  jp func_04_4d92

.last_and_first:
  ld bc, raster_scroll_table + $80
  ld a, LOW(raster_scroll_table + WAVE_TABLE_BYTES)
  ldh [WAVE_STOP], a
  call func_04_4d92
  ld bc, raster_scroll_table
  ld a, LOW(raster_scroll_table + $20)
  ldh [WAVE_STOP], a
  jp func_04_4d92
  ASSERT @ <= $4D92

; func_04_4d92: line pairs from BC until C reaches WAVE_STOP, the phase E
; stepped before each: scroll_x low plus or minus WAVE_AMPLITUDE x the sine
; magnitude of E / 256 (minus in the period's second half). E is left at the
; last phase; D and HL are changed.
SECTION "func_04_4d92", ROMX[$4D92], BANK[$04]
func_04_4d92:
  ld a, e
  inc a
  and a, $0F
  ld e, a
  push bc
  ld hl, wave_sine_table
  ld d, 0
  add hl, de
  ld c, [hl]
  ldh a, [WAVE_AMPLITUDE]
  call func_18d0
  pop bc
  ldh a, [scroll_x]
  bit 3, e
  jr nz, .left
  add a, h
  jr .store
.left:
  sub a, h
.store:
  ld [bc], a
  inc bc
  ld [bc], a
  inc bc
  ldh a, [WAVE_STOP]
  cp a, c
  jr nz, func_04_4d92
  ret
  ASSERT @ == $4DB9

; One sine period in 16 steps, magnitudes: added in steps 0-7, subtracted in
; steps 8-15.
SECTION "wave_sine_table", ROMX[$4DB9], BANK[$04]
wave_sine_table:
  db $00, $60, $B6, $EC, $FF, $EC, $B6, $60
  db $00, $60, $B6, $EC, $FF, $EC, $B6, $60
  ASSERT @ == $4DC9

; State 3: every sixteenth frame one shade darker; at the darkest the
; ripple's scroll effect goes off. The painter runs every frame.
SECTION "func_04_4dc9", ROMX[$4DC9], BANK[$04]
func_04_4dc9:
  ld a, [field_frame_counter]
  and a, $0F
  jr nz, paint_shaded_ripple
  ld hl, menu_arg
  inc [hl]
  ld a, [hl]
  cp a, WAVE_DARK_STEP
  jr nz, paint_shaded_ripple
  ld [menu_state], a
  xor a
  ld [raster_effect_on], a
; BGP from wave_fade_table by menu_arg, then the painter.
paint_shaded_ripple:
  ld a, [menu_arg]
  ld e, a
  ld d, 0
  ld hl, wave_fade_table
  add hl, de
  ld a, [hl]
  ld [dmg_palettes], a
  jp func_04_4d43
  ASSERT @ <= $4DF7

; BGP from the field's shades to all dark, by menu_arg.
SECTION "wave_fade_table", ROMX[$4DF7], BANK[$04]
wave_fade_table:
  db $D2, $E7, $FB, $FF, $FF
  ASSERT @ == $4DFC

; State 4: everything dark, the party hidden, the field reloaded in place by
; the map change machine.
SECTION "func_04_4dfc", ROMX[$4DFC], BANK[$04]
func_04_4dfc:
  ld a, 5
  ld [menu_state], a
  ld hl, field_transition
  inc [hl]
  ld a, SHADES_DARK
  ld hl, dmg_palettes
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld a, 1
  ld [field_freeze], a
  ret
  ASSERT @ <= $4E1E

; State 5: the ripple on again over the reloaded field, still dark.
SECTION "func_04_4e1e", ROMX[$4E1E], BANK[$04]
func_04_4e1e:
  ld a, SHADES_DARK
  ld [dmg_palettes], a
  di
  ld a, WAVE_FIRST_LINE   ; also the effect's on value
  ldh [REG_LYC], a
  ld [raster_effect_on], a
  ei
  ld a, 6
  ld [menu_state], a
  ret
  ASSERT @ <= $4E33

; State 6: every sixteenth frame one shade brighter; at the field's shades
; the sprite shades come back too. The painter runs every frame.
SECTION "func_04_4e33", ROMX[$4E33], BANK[$04]
func_04_4e33:
  ld a, [field_frame_counter]
  and a, $0F
  jr nz, .paint
  ld hl, menu_arg
  dec [hl]
  jr nz, .paint
  ld a, 7
  ld [menu_state], a
  ld a, FIELD_OBP0
  ld [dmg_palettes + 1], a
  ld a, FIELD_OBP1
  ld [dmg_palettes + 2], a
.paint:
  jp paint_shaded_ripple
  ASSERT @ <= $4E66

; State 7: every eighth frame the amplitude shrinks by a sixteenth and one;
; below 0 it stays 0 and the ripple ends. The painter runs every frame.
SECTION "func_04_4e66", ROMX[$4E66], BANK[$04]
func_04_4e66:
  ld a, [field_frame_counter]
  and a, 7
  jr nz, .paint
  ld hl, menu_step
  ld a, [hl]
  swap a
  and a, $0F
  inc a
  ld b, a
  ld a, [hl]
  sub a, b
  ld [hl], a
  jr nc, .paint
  ld [hl], 0
  ld a, 8
  ld [menu_state], a
  ld a, WAVE_IN_FRAMES
  ld [menu_substate], a
.paint:
  jp func_04_4d43
  ASSERT @ <= $4E8F

; State 8: the ripple off; the player's flags cleared off map 0; all sprite
; palettes uploaded.
SECTION "func_04_4e8f", ROMX[$4E8F], BANK[$04]
func_04_4e8f:
  di
  ld a, WAVE_NO_LINE
  ldh [REG_LYC], a
  xor a
  ld [raster_effect_on], a
  ei
  ld a, [map_number]
  and a
  jr z, .flags_kept
  xor a
  ldh [player_flags], a
.flags_kept:
  ld a, 9
  ld [menu_state], a
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret
  ASSERT @ <= $4EAD

; State 9: after any fade, the party blinks for 60 frames; then the end: the
; location's song unless it plays already, bit 5 cleared.
SECTION "func_04_4ead", ROMX[$4EAD], BANK[$04]
func_04_4ead:
  ld a, [fade_state]
  and a
  ret nz
  ld hl, menu_substate
  ld a, [hl]
  and a, 1
  ld [field_freeze], a
  dec [hl]
  ret nz
  xor a
  ld [field_freeze], a
  ld [menu_state], a
  ld hl, field_status
  res 5, [hl]
  ld a, [current_music]
  ld d, a
  far_call func_78_4001
  ld a, e
  cp a, d
  jr z, .song_kept
  call func_15ce
.song_kept:
  xor a
  ld [music_keep], a
  ret
  ASSERT @ <= $4EE4
