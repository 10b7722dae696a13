; Song and effect requests: one-byte mailboxes that the VBlank handler empties
; through the dispatch, the song start and the effect start with their count
; lists, and two spare group starts.

; func_15ce: requests song A; all registers and flags are kept.
SECTION "func_15ce", ROM0[$15CE]
func_15ce:
  ld [music_request], a
  ret

; func_15d2: starts song A. Resets the driver with interrupts off and starts
; the song's tracks (four, two or three consecutive numbers by the lists
; below); song 2 is the reset alone. current_music = A; snd_last_sound = A
; except for song 2. Returns with interrupts on. A, BC, DE, HL change.
SECTION "func_15d2", ROM0[$15D2]
func_15d2:
  ld [current_music], a
  di
  call func_2503
  ld a, [current_music]
  cp a, SONG_SILENCE
  jr z, .done
  ld [snd_last_sound], a
  ; Four tracks.
  cp a, $23
  jr z, .four
  cp a, $9A
  jr z, .four
  cp a, $A4
  jr z, .four
  ; Two tracks.
  cp a, $09
  jr z, .two
  cp a, $0B
  jr z, .two
  cp a, $0D
  jr z, .two
  cp a, $0F
  jr z, .two
  cp a, $14
  jr z, .two
  cp a, $19
  jr z, .two
  cp a, $1B
  jr z, .two
  cp a, $B6
  jr z, .two
  cp a, $B8
  jr z, .two
  cp a, $BA
  jr z, .two
  cp a, $BC
  jr z, .two
  cp a, $CF
  jr z, .two
  ; Three tracks for every other song.
  call func_25ad
  ei
  ret
.four:
  call func_25aa
  ei
  ret
.two:
  call func_25b0
.done:
  ei
  ret
  ASSERT @ <= $1630

; func_1630: requests effect A; all registers and flags are kept.
SECTION "func_1630", ROM0[$1630]
func_1630:
  ld [sfx_request], a
  ret

; func_1634: starts effect A without a reset: two consecutive numbers for
; the numbers of the list below, one for every other, with interrupts off
; around the starts. snd_last_sound = A first. Returns A past the last number
; started, interrupts on; BC, DE, HL kept.
SECTION "func_1634", ROM0[$1634]
func_1634:
  ld [snd_last_sound], a
  and a, a
  jr z, .two
  cp a, $33
  jr z, .two
  cp a, $39
  jr z, .two
  cp a, $3D
  jr z, .two
  cp a, $45
  jr z, .two
  cp a, $50
  jr z, .two
  cp a, $58
  jr z, .two
  cp a, $62
  jr z, .two
  cp a, $66
  jr z, .two
  cp a, $D8
  jr z, .two
  cp a, $DA
  jr z, .two
  cp a, $DE
  jr z, .two
  cp a, $E0
  jr z, .two
  di
  call func_25b3
  ei
  ret
.two:
  di
  call func_25b0
  ei
  ret
  ASSERT @ <= $1677

; func_1677: starts A, A+1 and A+2 with interrupts off; returns A + 3.
SECTION "func_1677", ROM0[$1677]
func_1677:
  di
  call func_25ad
  ei
  ret

; func_167d: starts A .. A+3 with interrupts off; returns A + 4.
SECTION "func_167d", ROM0[$167D]
func_167d:
  di
  call func_25aa
  ei
  ret

; func_1683: the request dispatch, once a frame after the driver run: the
; pending song, then the pending effect, each mailbox emptied once its start
; has returned. A, BC, DE, HL change.
SECTION "func_1683", ROM0[$1683]
func_1683:
  ld a, [music_request]
  cp a, NO_SOUND_REQUEST
  jr z, .effect
  call func_15d2
  ld a, NO_SOUND_REQUEST
  ld [music_request], a
.effect:
  ld a, [sfx_request]
  cp a, NO_SOUND_REQUEST
  ret z
  call func_1634
  ld a, NO_SOUND_REQUEST
  ld [sfx_request], a
  ret
  ASSERT @ <= $16A4
