; The animation script interpreter: one call advances the record that
; sprite_anim_state points at. Record: +0 active, +1 table, +2 animation,
; +3 step, +4 frame, +5 timer. A step is two bytes: frame and duration,
; $FF $FF the end, $FD n a sound request, $FE n a control step.

DEF STEP_END EQU $FF
DEF STEP_SOUND EQU $FD
DEF STEP_CONTROL EQU $FE
DEF TIMER_HOLD EQU $FF

SECTION "func_35_438a", ROMX[$438A], BANK[$35]
func_35_438a:
  ld hl, sprite_anim_state
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [hl]
  and a
  jr nz, func_35_43a5
  ; start: active = 1, step 0
  ld [hl], 1
  push hl
  inc hl
  inc hl
  inc hl
  ld [hl], 0
  pop hl
  jr func_35_43cb

; Tick, HL = the record: a held step stays, a running timer counts down.
SECTION "func_35_43a5", ROMX[$43A5], BANK[$35]
func_35_43a5:
  push hl
  ld de, 5
  add hl, de
  ld a, [hl]
  cp TIMER_HOLD
  jr z, .keep
  and a
  jr z, .run_out
  dec [hl]
.keep:
  pop hl
  ret
.run_out:
  pop hl
  jr func_35_43be

; Advance to the next step, HL = the record.
SECTION "func_35_43be", ROMX[$43BE], BANK[$35]
func_35_43be:
  push hl
  inc hl
  inc hl
  inc hl
  inc [hl]
  pop hl
  jr func_35_43cb

; Fetch the current step, HL = the record.
SECTION "func_35_43cb", ROMX[$43CB], BANK[$35]
func_35_43cb:
  push hl
  call func_35_4430
  ld a, [hli]
  ld d, [hl]
  pop hl
  cp STEP_SOUND
  jr z, .sound_step
  cp STEP_CONTROL
  jr z, .control
  ld e, a
  and d
  inc a
  jr z, .end
  push hl
  ld bc, 4
  add hl, bc
  ld [hl], e
  inc hl
  ld [hl], d
  pop hl
  ret
.end:
  ld [hl], 0
  ret
.control:
  push hl
  ld a, d
  ASSERT @ == $43EE
  jump_table .hold, .skip, .skip, .skip, .restart

; $FE 0: frame $FF held for ever.
.hold:
  pop hl
  ld bc, 4
  add hl, bc
  ld a, $FF
  ld [hli], a
  ld [hl], a
  ret

; $FE 1-3: nothing; the next step follows in this call.
.skip:
  pop hl
  jr func_35_43be

; $FE 4: back to step 1 after one more tick.
.restart:
  pop hl
  push hl
  inc hl
  inc hl
  inc hl
  ld [hl], 1
  inc hl
  inc hl
  inc [hl]
  pop hl
  ret

; $FD n: request sound n, then the next step in this call.
.sound_step:
  ld a, d
  call func_1630
  jr func_35_43be

; HL = the record to HL = its current step in the script.
SECTION "func_35_4430", ROMX[$4430], BANK[$35]
func_35_4430:
  inc hl
  ld a, [hli]
  add a
  ld c, a
  ld b, 0
  push hl
  ld hl, anim_35_root
  add hl, bc
  ld a, [hli]
  ld h, [hl]
  ld l, a
  pop de
  ld a, [de]
  inc de
  add a
  ld c, a
  add hl, bc
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [de]
  add a
  ld c, a
  add hl, bc
  ret

; The scripts: root, table 0 and every script, from data/sprites.
INCLUDE "sprites/anim_script_data.asm"
