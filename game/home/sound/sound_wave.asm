; Wave RAM loads of the wave channel's patterns.

; func_2f2a: loads the working copy's pattern (sweep_wave) unless wave RAM
; holds it already; the DAC is left off.
SECTION "func_2f2a", ROM0[$2F2A]
func_2f2a:
  ld a, [snd_wave_loaded]
  ld b, a
  ldh a, [sweep_wave]
  cp b
  ret z
  ld [snd_wave_loaded], a
  swap a
  ld e, a
  xor a
  ldh [REG_NR30], a
  ASSERT @ == $2F3B

; func_2f3b: copies pattern DE / 16 (A = 0, E = 16 * pattern) to wave RAM;
; the DAC must be off.
SECTION "func_2f3b", ROM0[$2F3B]
func_2f3b:
  ld d, a
  ld hl, snd_wave_patterns
  add hl, de
  ld c, LOW(REG_WAVE_RAM)
  ld b, 16
.copy:
  ld a, [hli]
  ldh [c], a
  inc c
  dec b
  jr nz, .copy
  ret
