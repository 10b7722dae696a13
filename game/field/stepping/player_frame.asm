; The player's share of every field frame (bank $01): the field's frame
; counters and short timers, the hold after a turn or a flash, then the step
; handler, the movement, the object pushback, the scroll step with its zone
; covers, one object's behaviour and the position bookkeeping; and the second
; game's prompt on map 0.

DEF PLAYER_HOLD EQU 5         ; flash_timer: frames the player is held
DEF FIELD_HALT_BITS EQU $60   ; field_status bits 5 and 6 stop the player
DEF PROMPT_FLAG EQU $78       ; event flag that arms the map-0 prompt
DEF PROMPT_MESSAGE EQU $101C
DEF JOY_UP_DOWN EQU $C0

; func_01_578f: the player frame routine.
SECTION "func_01_578f", ROMX[$578F], BANK[$01]
func_01_578f:
  ld a, [field_status]
  bit FIELD_STATUS_MENU_BIT, a
  ret nz
  call func_01_5806
  ld a, [field_status]
  bit FIELD_STATUS_MESSAGE_BIT, a
  jr nz, .frame_counter
  ld hl, field_anim_counter
  inc [hl]
.frame_counter:
  ld hl, field_frame_counter
  inc [hl]
  jr nz, .flash
  inc hl
  inc [hl]
.flash:
  ld hl, flash_timer
  ld a, [hl]
  and a
  jr z, .wait
  dec [hl]
  jr nz, .wait
  ld a, [fade_state]
  and a
  jr nz, .wait
  ld a, FIELD_BGP
  ld [dmg_palettes], a
.wait:
  ld hl, field_wait_timer
  ld a, [hl]
  and a
  jr z, .gates
  dec [hl]
.gates:
  ld a, [field_status]
  and FIELD_HALT_BITS
  ret nz
  ld a, [fade_state]
  and a
  ret nz
  ld a, [flash_timer]
  and a
  jr nz, .bookkeeping
  ld a, [arrival_kind]
  and a
  call z, func_01_5868
  call func_01_5ad1
  call func_01_620a
  call func_34bf
  far_call func_04_5a5a
  far_call func_02_4ea0
.bookkeeping:
  jp func_01_6266
  ASSERT @ <= $5806

; func_01_5806: the second game's prompt on map 0 of any group, armed by
; event flag $78 until its scripts set map0_prompt_done: Up or Down held
; faces the player that way (Up first), holds him, takes both buttons from
; joy_held and opens message $101C in the field message window.
SECTION "func_01_5806", ROMX[$5806], BANK[$01]
func_01_5806:
  ld a, [game_select]
  and a
  ret z
  ld a, [map0_prompt_done]
  and a
  ret nz
  ld bc, PROMPT_FLAG
  call func_1cda
  ret z
  ld a, [text_state]
  and a
  ret nz
  ld a, [map_number]
  and a
  ret nz
  ld a, [field_status]
  bit FIELD_STATUS_MENU_BIT, a
  ret nz
  bit FIELD_STATUS_MESSAGE_BIT, a
  ret nz
  ld hl, joy_held
  ld a, [hl]
  and JOY_UP_DOWN
  ret z
  ld b, FACING_UP
  bit JOY_BIT_UP, a
  jr nz, .facing
  ld b, FACING_DOWN
.facing:
  ld a, b
  ldh [player_facing], a
  ld a, [hl]
  and ~JOY_UP_DOWN & $FF
  ld [hl], a
  ld a, PLAYER_HOLD
  ld [flash_timer], a
  far_call func_04_489d
  ld hl, field_msg
  ld a, LOW(PROMPT_MESSAGE)
  ld [hli], a
  ld [hl], HIGH(PROMPT_MESSAGE)
  ld hl, field_status
  set FIELD_STATUS_MESSAGE_BIT, [hl]
  xor a
  ld [field_msg_state], a
  ld [field_msg_substate], a
  ret
  ASSERT @ <= $5868
