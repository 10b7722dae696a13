; The field's animation step (bank $05): one call advances the animation
; record that sprite_anim_state points at (+0 running, +1 table, +2
; animation, +3 step, +4 frame, +5 calls left). A step of a script is two
; bytes: a frame and its calls less one ($FF: for good); $FF $FF ends the
; animation; $FD n requests sound n and $FE n is a control step, both
; followed at once by the next step unless the control step holds ($FE 0:
; frame $FF for good) or loops ($FE 4: back to step 1 after one more call).

DEF ANIM_STEP EQU 3
DEF ANIM_FRAME EQU 4
DEF ANIM_LEFT EQU 5
DEF ANIM_SOUND_STEP EQU $FD
DEF ANIM_CONTROL_STEP EQU $FE
DEF ANIM_CONTROL_HOLD EQU 0
DEF ANIM_CONTROL_LOOP EQU 4
DEF ANIM_FOR_GOOD EQU $FF

; func_05_4001: a record not running starts at step 0; a running one counts
; its calls down and takes its next step when they have run out.
SECTION "func_05_4001", ROMX[$4001], BANK[$05]
func_05_4001:
  ld hl, sprite_anim_state
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [hl]
  and a
  jr nz, .advance
  ld [hl], 1
  ld bc, ANIM_STEP
  add hl, bc
  ld [hl], a
  jr .load
.advance:
  ld bc, ANIM_LEFT
  add hl, bc
  ld a, [hl]
  cp ANIM_FOR_GOOD
  ret z
  and a
  jr z, .next
  dec [hl]
  ret
.next:
  ; HL = the record + 5
  dec hl
  dec hl
.following:
  ; HL = the record + 3
  inc [hl]
.load:
  ; HL = the record + 3: E, D = the step's bytes
  push hl
  dec hl
  ld b, [hl]
  dec hl
  ld a, [hl]
  ld hl, field_anim_tables
  call func_0eb4
  ld a, b
  call func_0eb4
  pop bc
  push bc
  ld a, [bc]
  add a
  add l
  ld l, a
  adc h
  sub l
  ld h, a
  ld a, [hli]
  ld e, a
  ld d, [hl]
  pop hl
  cp ANIM_SOUND_STEP
  jr z, .sound
  cp ANIM_CONTROL_STEP
  jr z, .control
  and d
  inc a
  jr z, .end
.frame:
  inc hl
  ld [hl], e
  inc hl
  ld [hl], d
  ret
.end:
  dec hl
  dec hl
  dec hl
  ld [hl], 0
  ret
.sound:
  ld a, d
  call func_1630
  jr .following
.control:
  ld a, d
  cp ANIM_CONTROL_HOLD
  jr z, .hold
  cp ANIM_CONTROL_LOOP
  jr nz, .following
  ld [hl], 1
  inc hl
  inc hl
  inc [hl]
  ret
.hold:
  ld de, ANIM_FOR_GOOD << 8 | ANIM_FOR_GOOD
  jr .frame
  ASSERT @ <= $40D4

; The scripts: the table of tables, table 0 and its nine animations, from
; data/field/effects.
INCLUDE "field/anim_script_data.asm"
