; Sound driver reset, the start of sound numbers in their channel slots, and
; the synchronised tempo change.

; func_2503: stops all sound: every slot free, the sound unit on, no channel
; on either output, both master volumes at 7, the loop records cleared.
; Leaves the channels' registers and wave RAM alone. A, BC, DE, HL change.
SECTION "func_2503", ROM0[$2503]
func_2503:
  ld bc, 0
  call func_254e
  ld a, NR52_ON
  ldh [REG_NR52], a
  xor a
  ldh [REG_NR51], a
  ld [snd_nr51_shadow], a
  ld a, SND_NR50_FULL
  ldh [REG_NR50], a
  ld hl, sound_channels
  ld de, SND_SLOT_SIZE - 1
  ld b, SND_SLOT_COUNT
  ld a, SND_FREE
.free_slot:
  ld [hli], a
  ld [hl], a
  add hl, de
  dec b
  jr nz, .free_slot
  ld hl, snd_loop_records
  ld b, SND_LOOP_RECORDS_SIZE
  xor a
.clear_records:
  ld [hli], a
  dec b
  jr nz, .clear_records
  ld [snd_first_slot], a
  ld [snd_wave_reload], a
  ret

; func_2539: slot count from 0 again and the saved NR51 value back.
SECTION "func_2539", ROM0[$2539]
func_2539:
  xor a
  ld [snd_first_slot], a
  ld a, [snd_saved_nr51]
  ld [snd_nr51_shadow], a
  ret

; func_2544: slot count from 4, no channel on the outputs.
SECTION "func_2544", ROM0[$2544]
func_2544:
  ld a, 4
  ld [snd_first_slot], a
  xor a
  ld [snd_nr51_shadow], a
  ret

; func_254e: arms a tempo change for the slots of mask B to tempo C, taken
; once every one of them has read events in the same driver run.
SECTION "func_254e", ROM0[$254E]
func_254e:
  ld a, b
  ld [snd_tempo_sync_mask], a
  ld a, c
  ld [snd_tempo_sync_value], a
  xor a
  ld [snd_slots_ticked], a
  ret

; func_255b: notes that slot snd_cur_slot read events in this run.
SECTION "func_255b", ROM0[$255B]
func_255b:
  ld a, [snd_cur_slot]
  ld b, a
  inc b
  ld a, 1
.shift:
  dec b
  jr z, .mark
  add a, a
  jr .shift
.mark:
  ld hl, snd_slots_ticked
  or [hl]
  ld [hl], a
  ret

; func_2571: at the end of a driver run: when every slot of the armed mask
; read events in it, sets their tempo skip value and disarms; always forgets
; which slots read events.
SECTION "func_2571", ROM0[$2571]
func_2571:
  ld a, [snd_tempo_sync_mask]
  ld b, a
  ld a, [snd_slots_ticked]
  and b
  cp b
  jr nz, .done
  ld a, [snd_tempo_sync_value]
  and $0F
  ld c, a
  ld hl, sound_channels + SLOT_VOICE_BITS
  ld de, SND_SLOT_SIZE
.slot:
  srl b
  jr nc, .next
  ld a, [hl]
  and $F0
  or c
  ld [hl], a
.next:
  add hl, de
  ld a, b
  and a
  jr nz, .slot
  ld [snd_tempo_sync_mask], a
.done:
  xor a
  ld [snd_slots_ticked], a
  ret

; func_25aa, func_25ad, func_25b0: start four, three or two consecutive sound
; numbers from A; each start falls into the next. Return A past the last.
SECTION "func_25aa", ROM0[$25AA]
func_25aa:
  call func_25b3
  ASSERT @ == $25AD
SECTION "func_25ad", ROM0[$25AD]
func_25ad:
  call func_25b3
  ASSERT @ == $25B0
SECTION "func_25b0", ROM0[$25B0]
func_25b0:
  call func_25b3
  ASSERT @ == $25B3

; func_25b3: starts sound number A in the slot its track table names, taking
; the slot whether it is free or not (a busy slot's channel leaves the NR51
; shadow); the driver reads the track's header in its next run. Returns
; A + 1; BC, DE, HL and the mapped bank are kept.
SECTION "func_25b3", ROM0[$25B3]
func_25b3:
  push bc
  push de
  push hl
  ld [snd_last_sound], a
  ld c, a
  ; The row of the number: the one before the first row that starts above it.
  ld hl, sound_bank_table
.find_row:
  ld a, c
  cp [hl]
  jr c, .row_found
  inc hl
  inc hl
  inc hl
  inc hl
  jr .find_row
.row_found:
  dec hl
  dec hl
  dec hl
  dec hl
  ld a, c
  sub [hl]
  inc hl
  ld e, [hl]
  inc hl
  ld d, [hl]
  inc hl
  ld b, [hl]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, de
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
  ; HL = the track table entry; BC = its slot.
  ld a, [hli]
  ld c, a
  ld b, HIGH(sound_channels)
  ld a, [bc]
  cp SND_FREE
  jr z, .prime
  ; Busy: its channel leaves both outputs.
  inc c
  inc c
  ld a, [bc]
  dec c
  dec c
  and 3
  ld d, a
  inc d
  ld a, $EE  ; NOT $11, rotated to the channel
.channel_mask:
  dec d
  jr z, .cut
  rlca
  jr .channel_mask
.cut:
  push hl
  ld hl, snd_nr51_shadow
  and [hl]
  ld [hl], a
  pop hl
.prime:
  xor a
  ld [bc], a
  inc c
  ld [bc], a
  inc c
  ld a, [hli]
  ld [bc], a
  inc c
  ld a, [hli]
  ld [bc], a
  inc c
  ld a, [hl]
  ld [bc], a
  inc c
  ld a, [MAPPED_BANK_NUMBER]
  ld [bc], a
  ld h, b
  ld a, c
  add a, SLOT_SWEEP_WAVE - 5
  ld l, a
  ld [hl], $FF
  add a, SLOT_ECHO_SCALE - SLOT_SWEEP_WAVE
  ld l, a
  xor a
  ld [hl], a
  ld a, l
  add a, SLOT_CURVE_TABLE - SLOT_ECHO_SCALE
  ld l, a
  xor a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  pop af
  ld [MBC_ROM_BANK], a
  ld a, [snd_last_sound]
  inc a
  pop hl
  pop de
  pop bc
  ret
ASSERT LOW(sound_channels) == 0
ASSERT SND_SLOT_COUNT * SND_SLOT_SIZE < $100

; The sound numbers of each sound bank: first number, its track table, bank;
; a first number of $FF ends the table.
SECTION "sound_bank_table", ROM0[$2FB1]
sound_bank_table:
  db $00
  dw $4001
  db $70
  db $4B
  dw $4001
  db $71
  db $82
  dw $4001
  db $72
  db $8E
  dw $4001
  db $73
  db $9E
  dw $4001
  db $74
  db $AB
  dw $4001
  db $75
  db $FF, $FF, $FF, $FF
