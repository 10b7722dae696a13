; The sound driver's register output for the slot being run: volume writes
; and the restart they make, the volume slide, vibrato, software volume curves
; and the wave fade, the claim guard; the pitch, volume and vibrato tables.

; func_2b75: one volume slide step per tick: every slide_interval ticks the
; volume one step up or down, written when the slot owns its channel. Waits
; while a hardware envelope is set. Not on the wave channel.
SECTION "func_2b75", ROM0[$2B75]
func_2b75:
  ld a, [snd_cur_channel]
  cp SND_WAVE
  ret z
  ldh a, [slide_steps]
  and a
  ret z
  ldh a, [slide_timer]
  dec a
  ldh [slide_timer], a
  ret nz
  ldh a, [envelope]
  and $0F
  ret nz
  ldh a, [slide_interval]
  ldh [slide_timer], a
  ldh a, [slide_steps]
  bit 7, a
  jr nz, .down
  dec a
  ldh [slide_steps], a
  ldh a, [envelope]
  add a, $10
  ret c
  jr .volume_set
.down:
  inc a
  ldh [slide_steps], a
  ldh a, [envelope]
  sub $10
  ret c
.volume_set:
  ldh [envelope], a
  call func_2cff
  ldh a, [envelope]
  jp func_2bea

; func_2bb4: vibrato: NRx3 = freq_lo + the row's offset at the frame's phase,
; once the vibrato delay is over. Not on the noise channel.
SECTION "func_2bb4", ROM0[$2BB4]
func_2bb4:
  call func_2cff
  ld d, a
  ldh a, [channel_bits]
  ld e, a
  cpl
  and 3
  ret z
  ldh a, [vibrato_timer]
  and a
  ret nz
  ld a, e
  and $F0
  ret z
  ld e, a
  ld a, [snd_frame]
  and $0F
  or e
  ld e, a
  ld hl, snd_vibrato_table - 16
  add hl, de
  ldh a, [freq_lo]
  add a, [hl]
  ld c, SND_REG_FREQ_LO
  jp func_2c09

; func_2bdc: a note's first volume: the wave level, the curve's first step,
; or the envelope; falls into the volume write.
SECTION "func_2bdc", ROM0[$2BDC]
func_2bdc:
  ldh a, [curve_number]
  and a
  jr nz, snd_first_curve_step
  ld a, [snd_cur_channel]
  cp SND_WAVE
  ldh a, [envelope]
  jr z, snd_wave_level
  ASSERT @ == $2BEA

; func_2bea: writes volume A to NRx2 (a period of 0 with direction bit 3 set)
; unless NRx2 reads back the same; then NRx4 = freq_hi, which restarts the
; channel, and the length bits cleared.
SECTION "func_2bea", ROM0[$2BEA]
func_2bea:
  ld b, a
  and 7
  jr nz, .value_set
  set 3, b
.value_set:
  ld a, [snd_reg_offset]
  add a, SND_REG_VOLUME
  ld c, a
  ldh a, [c]
  cp b
  ret z
  ld a, b
  ldh [c], a
  inc c
  inc c
  ldh a, [freq_hi]
  ldh [c], a
  jr func_2c18

; func_2c09: writes A to register C ($10 + k) of the slot's channel; returns
; B = A and C = the register's low byte.
SECTION "func_2c09", ROM0[$2C09]
func_2c09:
  ld b, a
  ld a, [snd_reg_offset]
  add a, c
  ld c, a
  ld a, b
  ldh [c], a
  ret

; func_2c18: clears the length bits of NRx1, keeping the duty.
SECTION "func_2c18", ROM0[$2C18]
func_2c18:
  ld a, [snd_reg_offset]
  add a, SND_REG_LENGTH
  ld c, a
  ldh a, [c]
  and $C0
  ldh [c], a
  ret

; The first volume of a note with a curve: the curve's step at frame 0.
snd_first_curve_step:
  ldh a, [curve_length]
  and a
  ret z
  xor a
  jp func_2c35.at_frames

; The first volume of a wave note: its output level.
snd_wave_level:
  ldh [REG_NR32], a
  ret

; func_2c35: every frame: silence during a rest; otherwise the software
; volume curve (pulse, noise) or the wave fade, at the curve position of the
; frames since the note started.
SECTION "func_2c35", ROM0[$2C35]
func_2c35:
  call func_2cff
  ldh a, [freq_hi]
  add a, a
  ld b, a
  ldh a, [freq_lo]
  or b
  jp z, func_2ce9
  ldh a, [curve_length]
  and a
  ret z
  ld a, [snd_cur_channel]
  ld h, a
  cp SND_WAVE
  jr z, .curve_on
  ldh a, [curve_number]
  and a
  ret z
.curve_on:
  ldh a, [note_frames]
.at_frames:
  ; Position q = 16 * p / L by four steps of shift and subtract, 8-bit.
  ld d, a
  ldh a, [curve_length]
  ld e, a
  ld bc, $0400
.position_bit:
  sla d
  ld a, d
  sub e
  jr c, .position_next
  ld d, a
.position_next:
  ccf
  rl c
  dec b
  jr nz, .position_bit
  ld a, h
  cp SND_WAVE
  jr z, .wave_fade
  ; C = q; the curve's step q.
  ldh a, [curve_table]
  add a, a
  add a, LOW(snd_curve_tables)
  ld l, a
  ld h, HIGH(snd_curve_tables)
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ldh a, [curve_number]
  or c
  sub 16
  ld e, a
  ld d, 0
  add hl, de
  ld c, [hl]
  ; The envelope's volume scaled by the step's level.
  ldh a, [envelope]
  swap a
  ld b, a
  ld a, c
  and $F0
  or b
  ld e, a
  ld hl, snd_volume_scale
  add hl, de
  ld d, [hl]
  ; The period: none, 1 for short curves, else by length and volume.
  bit 2, c
  jr nz, .no_period
  ldh a, [curve_length]
  swap a
  and $0F
  jr nz, .long_curve
  inc a
  jr .period_set
.long_curve:
  ld e, a
  ld a, b
  and $0F
  cp 2
  jr c, .no_period
.period_for_volume:
  cp 8
  jr nc, .period_checked
  sla e
  add a, a
  jr .period_for_volume
.period_checked:
  ld a, e
  cp 8
  jr c, .period_set
.no_period:
  xor a
.period_set:
  bit 1, c
  jr z, .period_final
  srl a
.period_final:
  or d
  ld b, a
  ld a, c
  and $08
  or b
  ld b, a
  bit 0, c
  jr nz, .write
  ; Otherwise only when NRx2's direction differs from the step's.
  ld l, c
  ld a, [snd_reg_offset]
  add a, SND_REG_VOLUME
  ld c, a
  ldh a, [c]
  xor l
  and $08
  ret z
.write:
  ld a, b
  jp func_2bea

.wave_fade:
  ; Level (q / 2 + 2) * 16, written once it is at or below the note's own.
  ldh a, [envelope]
  ld e, a
  ld a, c
  srl a
  add a, 2
  swap a
  cp e
  ret c
  and $60
  ldh [REG_NR32], a
  ret

; func_2ce9: silence: volume 0, when the slot owns its channel.
SECTION "func_2ce9", ROM0[$2CE9]
func_2ce9:
  call func_2cff
  jp func_2bea

; func_2cef: the slot's channel off both outputs in the NR51 shadow, when the
; slot owns it.
SECTION "func_2cef", ROM0[$2CEF]
func_2cef:
  call func_2cff
  ld a, b
  cpl
  ld hl, snd_nr51_shadow
  and [hl]
  ld [hl], a
  ret

; func_2cff: the claim guard. When a slot run earlier in this frame holds the
; channel, returns straight to its caller's caller, so that the caller is
; skipped; otherwise returns A = 0, Z set, B = snd_cur_mask.
SECTION "func_2cff", ROM0[$2CFF]
func_2cff:
  ld a, [snd_cur_mask]
  ld b, a
  ld a, [snd_claimed]
  and b
  ret z
  pop af
  ret
ASSERT @ == $2D0A

; Periods (2048 - frequency value) of C to B in octave 0; set B a quarter
; tone higher.
SECTION "snd_pitch_a", ROM0[$2D0A]
snd_pitch_a:
  dw $07D4, $0764, $06F9, $0695, $0637, $05DD, $0589, $053A, $04F0, $04A8, $0465, $0426
SECTION "snd_pitch_b", ROM0[$2D22]
snd_pitch_b:
  dw $079C, $072E, $06C7, $0666, $060A, $05B3, $0561, $0515, $04CC, $0486, $0445, $0408

; Volume v scaled by level l at l * 16 + v: round(l * v / 15) * 16.
SECTION "snd_volume_scale", ROM0[$2D3A]
snd_volume_scale:
DEF scale_level = 0
REPT 16
DEF scale_volume = 0
REPT 16
  db (scale_level * scale_volume * 2 + 15) / 30 * 16
DEF scale_volume += 1
ENDR
DEF scale_level += 1
ENDR

; Vibrato: 15 rows of signed offsets to the frequency's low byte by phase.
SECTION "snd_vibrato_table", ROM0[$2E3A]
snd_vibrato_table:
  db 0, 0, 1, 1, 0, 0, -1, -1, 0, 0, 1, 1, 0, 0, -1, -1
  db 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, -1, -1, -1, -1
  db 0, 1, 2, 1, 0, -1, -2, -1, 0, 1, 2, 1, 0, -1, -2, -1
  db 0, 0, 1, 1, 2, 2, 1, 1, 0, 0, -1, -1, -2, -2, -1, -1
  ds 16, -1
  ds 16, -2
  ds 16, 1
  ds 16, 2
  ds 7 * 16, 0
ASSERT @ == $2F2A
