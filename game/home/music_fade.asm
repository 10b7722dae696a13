; Arming the music volume fade that runs alongside a palette fade out.

; func_16a4: A = the speed (1-$7F; runs of the step between two volume
; steps). Arms the fade only while a state exit is pending (state_exit 1-$7F),
; no field map transition runs and NR50 routes no external sound and is not 0;
; without a Super Game Boy the speed is halved. Returns B = the speed; armed,
; A = NR50 and Z clear, else music_fade = 0, A = 0 and Z set; N, H and C
; clear either way; C, D, E, H, L kept.
SECTION "func_16a4", ROM0[$16A4]
func_16a4:
  ld b, a
  ld a, [field_transition]
  or a, a
  jr nz, .off
  ld a, [state_exit]
  or a, a
  jr z, .off
  bit 7, a
  jr nz, .off
  ld a, b
  or a, a
  jr z, .off
  bit 7, a
  jr nz, .off
  ld [music_fade], a
  ld a, [sgb_flag]
  or a, a
  jr nz, .volume
  ld a, [music_fade]
  sra a
  ld [music_fade], a
.volume:
  ldh a, [REG_NR50]
  bit 7, a
  jr nz, .off
  bit 3, a
  jr nz, .off
  or a, a
  jr z, .off
  ld a, [music_fade]
  ld [music_fade_timer], a
  ld a, 8
  ld [music_fade_steps], a
  ldh a, [REG_NR50]
  ld [music_fade_volume], a
  ret
.off:
  xor a
  ld [music_fade], a
  ret
  ASSERT @ == $16F1
