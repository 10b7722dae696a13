; The per-frame sound driver: every busy channel slot in slot order, its
; per-frame outputs, its tempo and ticks, its echo, and the claim of its
; hardware channel; then NR51 from the channels claimed.

; func_2645: one driver run, once per frame. Maps each busy slot's track bank
; and restores the bank mapped on entry. A, BC, DE, HL change.
SECTION "func_2645", ROM0[$2645]
func_2645:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, [snd_first_slot]
  ld [snd_cur_slot], a
  xor a
  ld [snd_claimed], a
  ld hl, snd_frame
  inc [hl]
  ld hl, sound_channels
.slot:
  ld a, [snd_cur_slot]
  cp SND_SLOT_COUNT
  jp nc, .slots_done
  ld a, [hli]
  and [hl]
  dec hl
  inc a
  jp z, .next_slot
  ; The slot into its working copy, its bank mapped, its channel named.
  push hl
  ld c, LOW(snd_channel_regs)
  ld b, SND_SLOT_SIZE
.copy_in:
  ld a, [hli]
  ldh [c], a
  inc c
  dec b
  jr nz, .copy_in
  ldh a, [track_bank]
  ld [MBC_ROM_BANK], a
  ldh a, [channel_bits]
  and 3
  ld [snd_cur_channel], a
  ld b, a
  add a, a
  add a, a
  add a, b
  ld [snd_reg_offset], a
  inc b
  ld a, $11
.channel_mask:
  dec b
  jr z, .mask_done
  add a, a
  jr .channel_mask
.mask_done:
  ld [snd_cur_mask], a
  ld [snd_pan_mask], a
  ldh a, [event_index]
  ld b, a
  ldh a, [event_index + 1]
  or b
  jp z, .header_read
  ; Every frame: vibrato, curve or fade, frames of the note up to the curve's length.
  call func_2bb4
  call func_2c35
  ldh a, [curve_length]
  ld b, a
  ldh a, [note_frames]
  cp b
  jr nc, .frames_full
  inc a
  ld b, a
.frames_full:
  ld a, b
  ldh [note_frames], a
  ; Tempo: a tick unless the accumulator passes 16.
  ldh a, [voice_bits]
  and $0F
  ld b, a
  ldh a, [tempo_acc]
  add a, b
  ldh [tempo_acc], a
  sub 16
  jr c, .tick
  ldh [tempo_acc], a
  jr .wave_restore
.tick:
  call func_2b75
  ldh a, [vibrato_timer]
  and a
  jr z, .vibrato_counted
  dec a
  ldh [vibrato_timer], a
.vibrato_counted:
  ldh a, [note_timer]
  and a
  jr z, .note_over
  dec a
  ldh [note_timer], a
  jr nz, .wave_restore
  ldh a, [echo_ctl]
  and $F0
  jr nz, .wave_restore
  jr .event_read
.note_over:
  ldh a, [echo_ctl]
  and $F0
  jr z, .event_read
  ldh a, [echo_timer]
  dec a
  ldh [echo_timer], a
  jr z, .echo_over
  ; The first echo tick: the echo's volume, heard when the slot owns its channel.
  ld b, a
  ldh a, [echo_ctl]
  and $0F
  dec a
  cp b
  jr nz, .wave_restore
  call func_2f66
  snd_claim_test b
  jr nz, .wave_restore
  ldh a, [envelope]
  call func_2bea
  jr .wave_restore
.echo_over:
  ; The note's own volume back, then the next events.
  ldh a, [echo_scale]
  and $F0
  ld b, a
  ldh a, [envelope]
  and $0F
  or b
  ldh [envelope], a
.event_read:
  call func_255b
.run_events:
  ldh a, [vibrato_delay]
  ldh [vibrato_timer], a
  call func_27ef
.wave_restore:
  ; The music's pattern back after an effect on the wave channel.
  ld a, [snd_wave_reload]
  and a
  jr z, .claim
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr nz, .claim
  ld a, [snd_cur_slot]
  cp 2
  jr c, .claim
  snd_claim_test b
  jr nz, .claim
  ldh a, [sweep_wave]
  ld hl, snd_wave_loaded
  cp [hl]
  jr z, .claim
  xor a
  ld [snd_wave_reload], a
  call func_2f2a
  ld a, SND_WAVE_DAC_ON
  ldh [REG_NR30], a
.claim:
  ld hl, snd_claimed
  ld a, [snd_cur_mask]
  or [hl]
  ld [hl], a
  pop hl
  push hl
  ld c, LOW(snd_channel_regs)
  ld b, SND_SLOT_SIZE
.copy_out:
  ldh a, [c]
  ld [hli], a
  inc c
  dec b
  jr nz, .copy_out
  pop hl
.next_slot:
  ld de, SND_SLOT_SIZE
  add hl, de
  push hl
  ld hl, snd_cur_slot
  inc [hl]
  pop hl
  jp .slot
.slots_done:
  ; Channels that no busy slot claimed leave both outputs.
  ld hl, snd_nr51_shadow
  ld a, [snd_claimed]
  and [hl]
  ld [hl], a
  ldh [REG_NR51], a
  pop af
  ld [MBC_ROM_BANK], a
  jp func_2571
  ds $2786 - @, 0
ASSERT @ == $2786
.header_read:
  ; A started track: its header, then its events up to the first note.
  ldh a, [track_addr]
  ld l, a
  ldh a, [track_addr + 1]
  ld h, a
  ld a, [hli]
  and $0F
  ld b, a
  ldh [tempo_acc], a
  ld a, [snd_cur_channel]
  cp SND_WAVE
  jr z, .wave_header
  ld a, [hli]
  and 3
  rrca
  rrca
  or b
  ldh [voice_bits], a
  ld a, [hli]
  swap a
  ldh [envelope], a
  ld a, [hl]
  ldh [sweep_wave], a
  jr .header_fields
.wave_header:
  ld a, [hli]
  ldh [curve_length], a
  ld a, b
  ldh [voice_bits], a
  ld a, [hli]
  swap a
  ldh [envelope], a
  ldh a, [sweep_wave]
  inc a
  jr nz, .pattern_known
  ld a, [hl]
  ldh [sweep_wave], a
.pattern_known:
  snd_claim_test b
  jr nz, .header_fields
  ldh a, [sweep_wave]
  ld [snd_wave_loaded], a
  swap a
  ld e, a
  xor a
  ldh [REG_NR30], a
  call func_2f3b
.header_fields:
  xor a
  ldh [spare], a
  ldh [branch_select], a
  ldh [curve_number], a
  ldh [slide_steps], a
  ldh [event_index + 1], a
  dec a
  ldh [panning], a
  ld a, 2
  ldh [event_index], a
  jp .run_events

; func_2f66: the echo's volume: the note's volume V scaled by the echo
; factor f, ((V + 1) * (f + 1)) >> 4, at least 1 and at most 15; the note's
; own volume is kept in echo_scale. BC, DE, HL kept.
SECTION "func_2f66", ROM0[$2F66]
func_2f66:
  push bc
  push de
  ldh a, [echo_scale]
  and $0F
  inc a
  ld c, a
  ldh a, [envelope]
  swap a
  and $0F
  inc a
  ld b, a
  xor a
.multiply:
  add a, c
  jr c, .loudest
  dec b
  jr nz, .multiply
  swap a
  and $0F
  jr nz, .scaled
  inc a
  jr .scaled
.loudest:
  ld a, 15
.scaled:
  swap a
  ld d, a
  ldh a, [envelope]
  and $F0
  ld e, a
  ldh a, [echo_scale]
  and $0F
  or e
  ldh [echo_scale], a
  ldh a, [envelope]
  and $0F
  or d
  ldh [envelope], a
  pop de
  pop bc
  ret
