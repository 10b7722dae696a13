; The track interpreter: reads a slot's events from event_index on, acts on
; each, and stops after a note, rest, hold or end.

; func_27ef: runs the working copy's track up to its next note, rest, hold or
; end, with the track's bank mapped. All registers change.
SECTION "func_27ef", ROM0[$27EF]
func_27ef:
.jump:
  ; HL = track_addr + 2 * event_index
  ldh a, [event_index]
  ld l, a
  ldh a, [event_index + 1]
  ld h, a
  add hl, hl
  ldh a, [track_addr]
  ld e, a
  ldh a, [track_addr + 1]
  ld d, a
  add hl, de
.read:
  ldh a, [event_index]
  add a, 1
  ldh [event_index], a
  ldh a, [event_index + 1]
  adc a, 0
  ldh [event_index + 1], a
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld b, a
  ; C = command, B = operand; the next event's address waits on the stack.
  push hl
  ld a, c
  cp $A0
  jp c, .note
  cp $B0
  jr c, .setting
  cp $C0
  jp c, .loop
  cp $D0
  jp c, .curve
  cp $E0
  jp c, .slide_up
  cp $F0
  jp c, .slide_down
  cp $FD
  jp z, .mark
  cp $FF
  jp z, .end
.next:
  pop hl
  jr .read

.setting:
  and $0F
  jump_table .envelope, .sweep_or_pattern, .duty_or_fade, .vibrato, .next, .panning, \
    .master_volume, .hold, .curve_table, .branch, .echo, .next, .next, .next, .pitch_set, .tempo

.envelope:
  ld a, b
  swap a
  ldh [envelope], a
  snd_claim_test d
  jr nz, .next
  xor a
  call func_2bea
  jr .next

.sweep_or_pattern:
  ld a, b
  ldh [sweep_wave], a
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr nz, .next
  snd_claim_test d
  jr nz, .next
  xor a
  ldh [REG_NR30], a
  ld a, b
  ld [snd_wave_loaded], a
  swap a
  ld e, a
  xor a
  call func_2f3b
  jr .next

.duty_or_fade:
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr z, .fade
  ld a, b
  rrca
  rrca
  and $C0
  ld b, a
  ldh a, [voice_bits]
  and $3F
  or b
  ldh [voice_bits], a
  jr .next
.fade:
  ld a, b
  ldh [curve_length], a
  jr .next

.vibrato:
  ld a, b
  cp $FE
  jr z, .vibrato_off
  and $0F
  add a, a
  ldh [vibrato_delay], a
  ldh [vibrato_timer], a
  ld a, b
  and $F0
  add a, $10
.vibrato_row:
  ld b, a
  ldh a, [channel_bits]
  and $0F
  or b
  ldh [channel_bits], a
  jp .next
.vibrato_off:
  xor a
  jr .vibrato_row

.panning:
  ld a, b
  cp 1
  jr nz, .panning_set
  ldh a, [panning]
  swap a
.panning_set:
  ldh [panning], a
  jp .next

.master_volume:
  ld a, b
  ldh [REG_NR50], a
  jp .next

.hold:
  pop hl
  ld a, b
  ldh [note_timer], a
  snd_claim_test d
  ret nz
  jp .panning_merge

.curve_table:
  ld a, b
  ldh [curve_table], a
  jp .next

.echo:
  ld a, b
  and $F0
  jr z, .echo_off
  swap a
  ldh [echo_timer], a
  or $F0
  ldh [echo_ctl], a
  ld a, b
  and $0F
  ld b, a
  ldh a, [echo_scale]
  and $F0
  or b
  ldh [echo_scale], a
  jp .next
.echo_off:
  ldh [echo_ctl], a
  ldh [echo_timer], a
  ldh [echo_scale], a
  jp .next

.pitch_set:
  ld a, b
  and $10
  ld b, a
  ldh a, [voice_bits]
  and $EF
  or b
  ldh [voice_bits], a
  jp .next

.tempo:
  ld a, b
  and $0F
  ld b, a
  ldh [tempo_acc], a
  ldh a, [voice_bits]
  and $F0
  or b
  ldh [voice_bits], a
  jp .next

.branch:
  ; Selectors: 0-127 the slot's own; $F0-$F3 steps; $FE, $FF jumps through
  ; the table of event numbers that follows; the rest the shared one + $80.
  ld a, b
  cp $80
  jr c, .select
  cp $F0
  jr c, .global_select
  cp $F4
  jr nc, .branch_high
  sub $F0
  jr z, .select_next
  dec a
  jr z, .select_previous
  dec a
  jr z, .global_next
  ld hl, snd_global_select
  dec [hl]
  jp .next
.global_next:
  ld hl, snd_global_select
  inc [hl]
  jp .next
.select_next:
  ldh a, [branch_select]
  inc a
  jr .select
.select_previous:
  ldh a, [branch_select]
  dec a
.select:
  ldh [branch_select], a
  jp .next
.branch_high:
  cp $FE
  jr z, .jump_global
  cp $FF
  jr z, .jump_select
.global_select:
  sub $80
  ld [snd_global_select], a
  jp .next
.jump_global:
  ld a, [snd_global_select]
  jr .jump_table_entry
.jump_select:
  ldh a, [branch_select]
.jump_table_entry:
  add a, a
  pop hl
  ld e, a
  ld d, 0
  add hl, de
  jr .jump_saved

.loop:
  ; $B0 $Fr: back to mark r for ever; $Bn r: back to mark r n times.
  and $0F
  jr nz, .repeat
  ld a, b
  cp $F0
  jp c, .next
  call func_2f4c
  inc hl
  jr .jump_saved_popped
.repeat:
  ld e, a
  call func_2f4c
  inc [hl]
  ld a, e
  cp [hl]
  jp c, .next
  inc hl
.jump_saved_popped:
  pop de
.jump_saved:
  ld a, [hli]
  ldh [event_index], a
  ld a, [hl]
  ldh [event_index + 1], a
  jp .jump

.mark:
  call func_2f4c
  xor a
  ld [hli], a
  ldh a, [event_index]
  ld [hli], a
  ldh a, [event_index + 1]
  ld [hl], a
  jp .next

.curve:
  ; Only without a hardware envelope and not on the wave channel.
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jp z, .next
  ldh a, [envelope]
  and $0F
  jp nz, .next
  ld a, b
  ldh [curve_length], a
  ld a, c
  swap a
  and $F0
  ldh [curve_number], a
  jp .next

.slide_up:
  ld a, c
  and $0F
  jr .slide
.slide_down:
  ld a, c
  and $0F
  cpl
  inc a
.slide:
  ld c, a
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jp z, .next
  ld a, c
  ldh [slide_steps], a
  ld a, b
  ldh [slide_interval], a
  ldh [slide_timer], a
  jp .next

.end:
  pop hl
  ld a, SND_FREE
  ldh [event_index], a
  ldh [event_index + 1], a
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr nz, .release
  ld a, [snd_cur_slot]
  cp 2
  jr nc, .release
  ld a, $FF
  ld [snd_wave_reload], a
.release:
  jp func_2cef

.note:
  ; Duration: with echo on, the echo's ticks come off the note's.
  pop hl
  ldh a, [echo_ctl]
  and $F0
  ld a, b
  jr z, .duration_set
  ldh a, [echo_ctl]
  and $0F
  ldh [echo_timer], a
  ld d, a
  ld a, b
  sub d
.duration_set:
  ldh [note_timer], a
  ld a, [snd_cur_channel]
  cp SND_NOISE
  jp nz, .tone
  ld a, c
  cp SND_REST_NOISE
  jp z, .rest
  cp $10
  jp nc, .noise_set
  ld e, a
  ld d, 0
  ld hl, snd_noise_table
  add hl, de
  ld a, [hl]
  jp .noise_set
  ds $2A5D - @, 0

; NR43 values of the noise notes $00-$0F.
ASSERT @ == $2A5D
DEF snd_noise_table EQU @
  db $00, $01, $11, $12, $14, $23, $07, $15, $17, $32, $33, $60, $61, $45, $53, $62

.noise_set:
  ld e, a
  ld d, 0
  jr .note_output
.tone:
  ld a, c
  and $0F
  cp 12
  jp nc, .rest
  add a, a
  ld e, a
  ld d, 0
  ld hl, snd_pitch_a
  ldh a, [voice_bits]
  bit 4, a
  jr z, .pitch_set_chosen
  ld hl, snd_pitch_b
.pitch_set_chosen:
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ; The period of octave 0 halved per octave; frequency = $0800 - period.
  ld a, c
  swap a
  and $0F
  jr z, .octave_set
.octave_up:
  srl h
  rr l
  dec a
  jr nz, .octave_up
.octave_set:
  xor a
  sub l
  ld e, a
  ld a, $08
  sbc a, h
  ld d, a

.note_output:
  ; D = frequency high bits, E = its low byte (noise: the NR43 value).
  xor a
  ldh [note_frames], a
  call func_2cff
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr nz, .note_volume
  push de
  call func_2f2a
  pop de
  ld a, SND_WAVE_DAC_ON
  ldh [REG_NR30], a
.note_volume:
  push de
  call func_2bdc
  pop de
  ld a, [snd_cur_channel]
  and a
  jr nz, .frequency_low
  ldh a, [sweep_wave]
  ldh [REG_NR10], a
.frequency_low:
  ld a, e
  ld c, SND_REG_FREQ_LO
  call func_2c09
  ld a, e
  cp 2
  jr nc, .not_lowest
  ld a, 2
.not_lowest:
  cp $FE
  jr c, .freq_lo_set
  ld a, $FD
.freq_lo_set:
  ldh [freq_lo], a
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr nz, .not_wave
  ; The wave channel restarts only when it has stopped.
  xor a
  ldh [REG_NR31], a
  ldh a, [REG_NR52]
  bit 2, a
  ld a, d
  jr nz, .freq_hi_set
  or SND_TRIGGER
  jr .freq_hi_set
.not_wave:
  cp SND_NOISE
  jr z, .trigger
  ldh a, [voice_bits]
  and $C0
  or $3F
  ld c, SND_REG_LENGTH
  call func_2c09
.trigger:
  ld a, d
  or SND_TRIGGER
.freq_hi_set:
  ldh [freq_hi], a
  ld c, SND_REG_FREQ_HI
  call func_2c09
  call func_2c18
.panning_merge:
  ; The slot's panning bits of its channel into the NR51 shadow.
  ld a, [snd_pan_mask]
  ld b, a
  cpl
  ld c, a
  ld a, [snd_nr51_shadow]
  and c
  ld c, a
  ldh a, [panning]
  and b
  or c
  ld [snd_nr51_shadow], a
  ret

.rest:
  xor a
  ldh [freq_lo], a
  ld a, SND_TRIGGER
  ldh [freq_hi], a
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jp nz, func_2ce9
  snd_claim_test b
  ret nz
  xor a
  ldh [REG_NR30], a
  ret

; func_2f4c: HL = loop record (B AND $0F) of slot snd_cur_slot; returns
; B = B AND $0F, C = 12 * snd_cur_slot. DE kept.
SECTION "func_2f4c", ROM0[$2F4C]
func_2f4c:
  ld a, b
  and $0F
  ld b, a
  ld a, [snd_cur_slot]
  add a, a
  add a, a
  ld c, a
  add a, a
  add a, c
  ld c, a
  ld a, b
  add a, a
  add a, b
  add a, c
  add a, LOW(snd_loop_records)
  ld l, a
  ld a, HIGH(snd_loop_records)
  adc a, 0
  ld h, a
  ret
