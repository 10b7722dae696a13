; The outcome of a field spell, in the frame it is cast: the spell and its
; name kept for the message, the result message chosen by the spell's test,
; the cost paid and the spell's field effect run, which heals, cures, wards
; off battles, lights a dark map or leaves a flag for the field.

DEF CHOSEN_SPELL        EQU chosen_item
DEF SPELL_TAKES_EFFECT  EQU item_menu_vars + $0F
DEF SPELL_NAME_ARG      EQU text_args + $09
DEF SPELL_NAME_GROUP    EQU 5
DEF SPELL_WARDED        EQU 4     ; outcome messages
DEF SPELL_NO_EFFECT     EQU 5
DEF SPELL_WORKED        EQU 6
DEF SPELL_ON_TARGET     EQU 7
DEF SPELL_REVIVED       EQU 8
DEF SPELL_CURED         EQU 9
DEF SPELL_CURE          EQU $19
DEF TEST_ON_OPEN_LAND   EQU 1     ; the ward's test kind
DEF WARD_ON             EQU $FF
DEF WARD_STEPS          EQU $7F
DEF SPELL_LIGHT_TARGET  EQU $7F
DEF HEAL_LOW            EQU 25
DEF HEAL_HIGH           EQU 30
DEF HEAL_MORE_LOW       EQU 85
DEF HEAL_MORE_HIGH      EQU 100
DEF FIELD_FLAG_SET      EQU 1

; func_03_6906: A = spell cursor: the spell of that list slot kept, its name
; into the message arguments.
SECTION "func_03_6906", ROMX[$6906], BANK[$03]
func_03_6906:
  call func_03_4974
  ld [CHOSEN_SPELL], a
  ld l, a
  ld h, SPELL_NAME_GROUP
  ld de, SPELL_NAME_ARG
  jp func_0903
  ASSERT @ <= $6917

; func_03_6917: a spell without a target: message 6 where it takes effect
; (4 for the ward), 5 where not.
SECTION "func_03_6917", ROMX[$6917], BANK[$03]
func_03_6917:
  call start_cast
  jr z, finish_cast
  ld a, [CHOSEN_SPELL]
  ld hl, spell_test_kinds
  call func_03_41e2
  ld a, [hl]
  cp TEST_ON_OPEN_LAND
  ld a, SPELL_WORKED
  jr nz, .message
  ld a, SPELL_WARDED
.message:
  ld [menu_arg], a
; The message step, the cost paid, the effect run.
finish_cast:
  ld a, SPELL_OUTCOME_STEP
  ld [cmd_menu_step], a
  call func_03_69c3
  jp func_03_6a01
  ASSERT @ <= $695D

; func_03_695d: a spell with a target in a party of one: message 7, no test.
SECTION "func_03_695d", ROMX[$695D], BANK[$03]
func_03_695d:
  call func_03_6906
  xor a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  ld a, SPELL_ON_TARGET
  ld [menu_arg], a
  jr finish_cast
  ASSERT @ <= $6979

; func_03_6979: a spell on the chosen target: message 7 where it takes
; effect (8 for the revival, 9 for the cure), 5 where not.
SECTION "func_03_6979", ROMX[$6979], BANK[$03]
func_03_6979:
  call start_cast
  jr z, finish_cast
  ld a, [CHOSEN_SPELL]
  ld b, SPELL_REVIVED
  cp SPELL_REVIVAL
  jr z, .message
  inc b
  cp SPELL_CURE
  jr z, .message
  ld b, SPELL_ON_TARGET
.message:
  ld a, b
  ld [menu_arg], a
  jr finish_cast

; A = spell cursor: the spell kept, the menu on to its message, message 5;
; then the spell's test: NZ, and SPELL_TAKES_EFFECT set, when it passes.
start_cast:
  call func_03_6906
  xor a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  xor a
  ld [SPELL_TAKES_EFFECT], a
  ld a, SPELL_NO_EFFECT
  ld [menu_arg], a
  ld a, [CHOSEN_SPELL]
  call func_03_6811
  ret z
  ld a, 1
  ld [SPELL_TAKES_EFFECT], a
  ret
  ASSERT @ <= $69C3

; func_03_69c3: the cost of the spell under the spell cursor taken from the
; caster's magic points, down to 0.
SECTION "func_03_69c3", ROMX[$69C3], BANK[$03]
func_03_69c3:
  ld a, [spell_cursor]
  call func_03_4986
  ld c, a
  ld a, [spell_caster_cursor]
  call func_03_425c
  ld h, RECORD_MP
  call func_03_4239
  ld a, [hl]
  sub c
  jr nc, .paid
  xor a
.paid:
  ld [hl], a
  ret
  ASSERT @ <= $69E3

; func_03_69e3: A = the hit points of the target member, HL at them; Z when
; they are 0.
SECTION "func_03_69e3", ROMX[$69E3], BANK[$03]
func_03_69e3:
  ld a, [menu_step]
  jp func_03_68f9
  ASSERT @ <= $69F2

; func_03_69f2: A = the status byte of the target member, HL at it.
SECTION "func_03_69f2", ROMX[$69F2], BANK[$03]
func_03_69f2:
  ld a, [menu_step]
  ld h, RECORD_STATUS
  call func_03_4239
  ld a, [hl]
  ret
  ASSERT @ <= $6A01

; func_03_6a01: the field effect of the chosen spell.
SECTION "func_03_6a01", ROMX[$6A01], BANK[$03]
func_03_6a01:
  ld a, [CHOSEN_SPELL]
  rst $00
  ASSERT @ == $6A05

; By spell number: its field effect.
SECTION "spell_effects", ROMX[$6A05], BANK[$03]
spell_effects:
  REPT 4
    dw func_03_6a45
  ENDR
  dw func_03_6a46, func_03_6a6b, func_03_6a81, func_03_6a90   ; $04-$07
  dw func_03_6aa0, func_03_6ab1                               ; $08-$09
  REPT $14 - $0A + 1
    dw func_03_6a45
  ENDR
  dw func_03_6a46, func_03_6a6b, func_03_6ad0, func_03_6a45   ; $15-$18
  dw func_03_6ada, func_03_6a81, func_03_6a90, func_03_6aa0   ; $19-$1C
  dw func_03_6ae1, func_03_6aed, func_03_6b01                 ; $1D-$1F
  ASSERT @ == $6A45

; func_03_6a45: no field effect.
SECTION "func_03_6a45", ROMX[$6A45], BANK[$03]
func_03_6a45:
  ret
  ASSERT @ == $6A46

; func_03_6a46: the target healed by 25-30, unless it has fallen.
SECTION "func_03_6a46", ROMX[$6A46], BANK[$03]
func_03_6a46:
  call func_03_69e3
  ret z
  ld a, HEAL_LOW
  ldh [random_range_low], a
  ld a, HEAL_HIGH
  ldh [random_range_high], a
  call func_03_6b14
  ; falls into add_hit_points

; A = the points drawn: the target's hit points raised by them, up to its
; maximum (a sum past 255 gives the maximum).
add_hit_points:
  ld c, a
  call func_03_69e3
  add a, c
  inc hl
  jr c, .maximum
  cp [hl]
  jr c, .store
.maximum:
  ld a, [hl]
.store:
  dec hl
  ld [hl], a
  ret
  ASSERT @ <= $6A6B

; func_03_6a6b: the target healed by the average of a few draws of 85-100,
; unless it has fallen.
SECTION "func_03_6a6b", ROMX[$6A6B], BANK[$03]
func_03_6a6b:
  call func_03_69e3
  ret z
  ld a, HEAL_MORE_LOW
  ldh [random_range_low], a
  ld a, HEAL_MORE_HIGH
  ldh [random_range_high], a
  call func_0d24
  jr add_hit_points
  ASSERT @ <= $6A81

; func_03_6a81: where it takes effect, the flag that lets the field start
; its script; the menu closes.
SECTION "func_03_6a81", ROMX[$6A81], BANK[$03]
func_03_6a81:
  ld a, [SPELL_TAKES_EFFECT]
  and a
  ret z
  ld a, FIELD_FLAG_SET
  ld [field_effect_2], a
  ld [menu_close_flag], a
  ret
  ASSERT @ <= $6A90

; func_03_6a90: the flag of one of two scripts, by the kind-5 place test;
; the menu closes.
SECTION "func_03_6a90", ROMX[$6A90], BANK[$03]
func_03_6a90:
  call func_03_68ad
  ld a, 1
  jr nz, .flag
  inc a
.flag:
  ld [field_effect_3], a
  ld [menu_close_flag], a
  ret
  ASSERT @ <= $6AA0

; func_03_6aa0: where it takes effect, the ward with its step count.
SECTION "func_03_6aa0", ROMX[$6AA0], BANK[$03]
func_03_6aa0:
  ld a, [SPELL_TAKES_EFFECT]
  and a
  ret z
  ld a, WARD_ON
  ld [encounter_ward], a
  ld a, WARD_STEPS
  ld [encounter_ward_steps], a
  ret
  ASSERT @ <= $6AB1

; func_03_6ab1: on a dark map, the light, growing to its full size; the map
; drawn again and the menu closes.
SECTION "func_03_6ab1", ROMX[$6AB1], BANK[$03]
func_03_6ab1:
  ld a, [SPELL_TAKES_EFFECT]
  and a
  ret z
  ld a, LIGHT_MODE_BURNING
  ld [map_light_mode], a
  ld [menu_close_flag], a
  ld a, SPELL_LIGHT_TARGET
  ld [light_radius], a
  xor a
  ld [light_radius + 2], a
  inc a
  ld [light_update], a
  jp func_2fd1
  ASSERT @ <= $6AD0

; func_03_6ad0: the target's hit points to their maximum, unless it has
; fallen.
SECTION "func_03_6ad0", ROMX[$6AD0], BANK[$03]
func_03_6ad0:
  call func_03_69e3
  ret z
  inc hl
  ld a, [hld]
  ld [hl], a
  ret
  ASSERT @ <= $6ADA

; func_03_6ada: the target's ailment cured.
SECTION "func_03_6ada", ROMX[$6ADA], BANK[$03]
func_03_6ada:
  call func_03_69f2
  res STATUS_AILING, [hl]
  ret
  ASSERT @ <= $6AE1

; func_03_6ae1: where it takes effect, the floor check held off.
SECTION "func_03_6ae1", ROMX[$6AE1], BANK[$03]
func_03_6ae1:
  ld a, [SPELL_TAKES_EFFECT]
  and a
  ret z
  ld a, FIELD_FLAG_SET
  ld [field_effect_1], a
  ret
  ASSERT @ <= $6AED
