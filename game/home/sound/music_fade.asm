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

; func_16f1: one step of the music fade, once per VBlank while a palette fade
; out runs. Every music_fade + 1 calls it lowers each NR50 nibble whose
; external-sound bit is clear by one, down to 0, in music_fade_volume and
; NR50; at 0 the driver is reset with interrupts off. Ends the fade at 0,
; after the last step, on a field transition, on a state exit with bit 7, on
; music_fade bit 7 or on NR50 with both external-sound bits. A, BC, DE, HL
; change.
SECTION "func_16f1", ROM0[$16F1]
func_16f1:
  ld a, [field_transition]
  or a, a
  jr nz, .end
  ld a, [state_exit]
  bit 7, a
  jr nz, .end
  ld a, [music_fade]
  bit 7, a
  jr nz, .end
  or a, a
  ret z
  ld hl, music_fade_timer
  ld a, [hl]
  or a, a
  jr z, .step
  dec [hl]
  ret
.step:
  ldh a, [REG_NR50]
  and a, SND_NR50_VIN
  cp a, SND_NR50_VIN
  jr z, .end
  ld a, [music_fade_volume]
  or a, a
  jr z, .end
  ld b, a
  ; The high nibble down unless it is 0 or has its external-sound bit.
  and a, $F0
  jr z, .high_done
  bit 7, a
  jr nz, .high_done
  sub a, $10
.high_done:
  ld c, a
  ; The low nibble the same way.
  ld a, b
  and a, $0F
  jr z, .low_done
  bit 3, a
  jr nz, .low_done
  dec a
.low_done:
  or a, c
  ldh [REG_NR50], a
  ld [music_fade_volume], a
  or a, a
  jr nz, .count
  di
  call func_2503
  ei
  jr .end
.count:
  ld hl, music_fade_steps
  ld a, [hl]
  or a, a
  jr z, .end
  dec [hl]
  ld a, [music_fade]
  ld [music_fade_timer], a
  ret
.end:
  xor a, a
  ld [music_fade], a
  ret
  ASSERT @ <= $1763
