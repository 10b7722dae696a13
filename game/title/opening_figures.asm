; The figures of the first game's opening scene and its scene timer. The
; animated figure runs a script of bank $35 in the animation record at
; sprite_anim_state + 2 and is drawn by the bank-$3A composer; figures A and
; B of the second picture run frame scripts of (frame, frames) entries, ended
; by $FF, in the records prologue_figure_a and prologue_figure_b (script
; index, frames left, frame).

DEF SCRIPT_END EQU $FF
DEF PERIOD_FRAMES EQU 60

; func_06_48ce: points sprite_anim_state at the title's animation record and
; clears it, all but its animation number. Returns A = 0.
SECTION "func_06_48ce", ROMX[$48CE], BANK[$06]
func_06_48ce:
  ld hl, sprite_anim_state
  ld a, LOW(anim_record)
  ld [hli], a
  ld a, HIGH(anim_record)
  ld [hli], a
  xor a, a
  ld [hli], a             ; active
  ld [hli], a             ; table
  inc hl                  ; the animation number stays
  ld [hli], a             ; step
  ld [hli], a             ; frame
  ld [hl], a              ; timer
  ret
  ASSERT @ <= $48EA

; func_06_51dc: shows the frame of the figure record at HL for one more
; frame, at the anchor's low bytes 0. Returns A = 0 (nothing drawn) when its
; entry is used up, else 1.
SECTION "func_06_51dc", ROMX[$51DC], BANK[$06]
func_06_51dc:
  inc hl
  ld a, [hl]
  and a, a
  ret z
  dec [hl]
  inc hl
  ld a, [hl]
  ldh [sprite_params + 5], a
  xor a, a
  ldh [sprite_params], a
  ldh [sprite_params + 2], a
  far_call func_3a_4001
  ld a, 1
  ret
  ASSERT @ == $51F3

; func_06_51f3: figure A's next entry, the script starting again after its
; end, shown at once. Returns as func_06_51dc.
SECTION "func_06_51f3", ROMX[$51F3], BANK[$06]
func_06_51f3:
  ld a, [prologue_figure_a]
  add a, a
  ld e, a
  ld d, 0
  ld hl, prologue_figure_a_script
  add hl, de
  ld a, [hli]
  cp a, SCRIPT_END
  jr nz, .entry
  xor a, a
  ld [prologue_figure_a], a
  jr func_06_51f3
.entry:
  ld [prologue_figure_a + 2], a
  ld a, [hl]
  ld [prologue_figure_a + 1], a
  ld hl, prologue_figure_a
  inc [hl]
  jr func_06_51dc
  ASSERT @ == $5216

SECTION "prologue_figure_a_script", ROMX[$5216], BANK[$06]
prologue_figure_a_script:
  db $00, 6, $01, 6, $02, 6, $03, 6, $04, 6
  db SCRIPT_END, SCRIPT_END
  ASSERT @ == $5222

; func_06_5222: figure B's next entry, shown at once. At the script's end
; returns A = $FF, draws nothing and stays on the end entry; otherwise
; returns as func_06_51dc.
SECTION "func_06_5222", ROMX[$5222], BANK[$06]
func_06_5222:
  ld a, [prologue_figure_b]
  add a, a
  ld e, a
  ld d, 0
  ld hl, prologue_figure_b_script
  add hl, de
  ld a, [hli]
  cp a, SCRIPT_END
  ret z
  ld [prologue_figure_b + 2], a
  ld a, [hl]
  ld [prologue_figure_b + 1], a
  ld hl, prologue_figure_b
  inc [hl]
  jr func_06_51dc
  ASSERT @ == $523E

SECTION "prologue_figure_b_script", ROMX[$523E], BANK[$06]
prologue_figure_b_script:
  db $1F, 6, $18, 6, $19, 6, $1A, 6, $1B, 6, $1C, 6, $1D, 6, $1E, 6
  db SCRIPT_END, SCRIPT_END
  ASSERT @ == $5250

; func_06_5401: the scene timer, one frame: title_vars + 6 counts the frames
; of a period, title_vars + 7 the periods left (0 counts 256). Returns
; A = $FF when the last period has ended, leaving title_vars + 7 at 1; else 0.
SECTION "func_06_5401", ROMX[$5401], BANK[$06]
func_06_5401:
  ld hl, title_vars + 6
  ld a, [hl]
  inc a
  cp a, PERIOD_FRAMES
  jr nc, .period
  ld [hl], a
  xor a, a
  ret
.period:
  xor a, a
  ld [hli], a
  dec [hl]
  jr z, .done
  xor a, a
  ret
.done:
  inc [hl]
  ld a, $FF
  ret
  ASSERT @ == $5418

; func_06_5418: steps the animated figure and draws its frame (frame $1F
; draws nothing). Returns A = 0 when its animation has ended, else 1.
SECTION "func_06_5418", ROMX[$5418], BANK[$06]
func_06_5418:
  far_call func_35_438a
  ld a, [anim_record + ANIM_RECORD_ACTIVE]
  and a, a
  ret z
  ld a, [anim_record + ANIM_RECORD_FRAME]
  cp a, BLANK_FRAME
  jr z, .drawn
  ldh [sprite_params + 5], a
  far_call func_3a_4001
.drawn:
  ld a, 1
  ret
  ASSERT @ == $5435

; start_figure ANIMATION, SET: starts the animated figure and draws its first
; frame. Returns A = 1.
MACRO start_figure
  call func_06_48ce
  ld a, \1
  ld [anim_record + ANIM_RECORD_ANIMATION], a
  ld a, \2
  ldh [sprite_params + 4], a
  jr func_06_5418
ENDM

; func_06_5435: the first picture's figure, animation $40 of set 0.
SECTION "func_06_5435", ROMX[$5435], BANK[$06]
func_06_5435:
  start_figure $40, 0
  ASSERT @ <= $5443

; func_06_5443: the second picture's figure, animation $42 of set 1.
SECTION "func_06_5443", ROMX[$5443], BANK[$06]
func_06_5443:
  start_figure $42, 1
  ASSERT @ == $5451

; func_06_5451: the fourth picture's figure, animation $41 of set 2.
SECTION "func_06_5451", ROMX[$5451], BANK[$06]
func_06_5451:
  start_figure $41, 2
  ASSERT @ == $545F
