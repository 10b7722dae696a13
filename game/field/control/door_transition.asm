; The door transition (bank $04), one step a field frame while field_status
; bit 7 is the activity: once the effect slot is free the door sound and a
; fade out, then, when both have ended, the new map handed over, through the
; map change machine when the song stays, else through a state exit.

DEF DOOR_FADE_OUT       EQU 4      ; fade out, one frame a step
DEF SFX_DOOR            EQU $2D

; func_04_44da: door_step 1 -> 2 -> 3 -> 4 -> 0; 0 ends at once.
SECTION "func_04_44da", ROMX[$44DA], BANK[$04]
func_04_44da:
  ld hl, door_step
  ld a, [hl]
  and a
  jr z, .fade_and_end
  inc [hl]
  cp a, 2
  jr z, .sound
  cp a, 4
  ret nz
  ; the sound ended and no fade runs
  ld a, [sound_channels]
  inc a
  jr nz, .again
  ld a, [fade_state]
  and a
  jr nz, .again
  ld [hl], a
  jr .end

.again:
  dec [hl]
  ret

.sound:
  ld a, [sound_channels]
  inc a
  jr nz, .again
  ld a, DOOR_FADE_OUT
  call func_118b
  xor a
  ld [music_fade], a
  ld a, SFX_DOOR
  jp func_1630

.fade_and_end:
  ld a, DOOR_FADE_OUT
  call func_118b
.end:
  ld hl, field_status
  res 7, [hl]
  res 2, [hl]
  xor a
  ld [field_effect_1], a
  ld a, [music_keep]
  and a
  jr z, .leave_the_field
  ld hl, field_transition
  inc [hl]
  ret

.leave_the_field:
  ld a, SONG_SILENCE
  call func_15ce
  call func_2503
  ld hl, state_exit
  inc [hl]
  jp func_04_4804
  ASSERT @ <= $4548
