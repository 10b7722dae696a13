; The sound commands and the polling waits: $0F, $14-$19, $1F, $20 and $2E,
; and the runner's frame timer that $18 starts. A polling command that finds
; its condition false stands on its word (the pad handler) and is run again
; on the runner's next frame.

DEF SCRIPT_BANK_HOOK_A EQU $4050
DEF SCRIPT_BANK_HOOK_B EQU $4051

; The frame timer: script_timer - 1, the wait over at 0.
SECTION "func_10_436d", ROMX[$436D], BANK[$10]
func_10_436d:
  ld hl, script_timer
  dec [hl]
  ret nz
  ld hl, script_flags2
  res SCRIPT_FRAMES_BIT, [hl]
  ret
  ASSERT @ <= $437E

; $0F play_sound_effect effect.
SECTION "func_10_4d4f", ROMX[$4D4F], BANK[$10]
func_10_4d4f:
  call fetch_next_operand
  ld a, c
  call func_1630
  jp func_10_49c1
  ASSERT @ <= $4D69

; $14 play_music song: the song playing now kept for $16.
SECTION "func_10_4e07", ROMX[$4E07], BANK[$10]
func_10_4e07:
  ld a, [current_music]
  ld [resume_music], a
  call fetch_next_operand
  ld a, c
  call func_15ce
  jp func_10_49c1
  ASSERT @ <= $4E27

; $15 wait_music_done: until the four slots of the songs are free.
SECTION "func_10_4e27", ROMX[$4E27], BANK[$10]
func_10_4e27:
  ld a, [sound_channels + 2 * SND_SLOT_SIZE]
  ld hl, sound_channels + 3 * SND_SLOT_SIZE
  and [hl]
  ld hl, sound_channels + 4 * SND_SLOT_SIZE
  and [hl]
  ld hl, sound_channels + 5 * SND_SLOT_SIZE
  and [hl]
  ; fall through

; A = $FF: the next word; else the command stands on its word.
poll_until_ff:
  inc a
  jp z, func_10_49c1
  jp func_10_653d
  ASSERT @ <= $4E4D

; $16 restart_saved_music: the song $14 kept.
SECTION "func_10_4e4d", ROMX[$4E4D], BANK[$10]
func_10_4e4d:
  ld a, [resume_music]
  call func_15ce
  jp func_10_49c1
  ASSERT @ <= $4E56

; $17 wait_direction_press: until a direction button is newly pressed.
SECTION "func_10_4e56", ROMX[$4E56], BANK[$10]
func_10_4e56:
  ld a, [joy_pressed]
  and JOY_DIRECTIONS
  jp nz, func_10_49c1
  jp func_10_653d
  ASSERT @ <= $4E70

; $18 wait_frames frames: the script waits so many frames (0: 256).
SECTION "func_10_4e70", ROMX[$4E70], BANK[$10]
func_10_4e70:
  call fetch_next_operand
  ld a, c
  ld [script_timer], a
  ld hl, script_flags2
  set SCRIPT_FRAMES_BIT, [hl]
  ret
  ASSERT @ <= $4E8D

; $19 wait_sound_effect_done: until the two slots of the effects are free.
SECTION "func_10_4e8d", ROMX[$4E8D], BANK[$10]
func_10_4e8d:
  ld a, [sound_channels]
  ld hl, sound_channels + SND_SLOT_SIZE
  and [hl]
  jr poll_until_ff
  ASSERT @ <= $4EAB

; $1F call_script_bank_hook_a: the script bank's $4050, then a pause.
SECTION "func_10_4ff5", ROMX[$4FF5], BANK[$10]
func_10_4ff5:
  ld hl, SCRIPT_BANK_HOOK_A
  jp call_in_script_bank
  ASSERT @ <= $501A

; $20 call_script_bank_hook_b: the script bank's $4051, then a pause.
SECTION "func_10_501a", ROMX[$501A], BANK[$10]
func_10_501a:
  ld hl, SCRIPT_BANK_HOOK_B
  jp call_in_script_bank
  ASSERT @ <= $503F

; $2E wait_move_records_done: until the movement records have ended.
SECTION "func_10_5389", ROMX[$5389], BANK[$10]
func_10_5389:
  ld a, [script_flags]
  bit SCRIPT_RECORDS_BIT, a
  jp z, func_10_49c1
  jp func_10_653d
  ASSERT @ <= $53A3
