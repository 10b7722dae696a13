; Paid palette effect (facility 7): for 20 gold, on colour hardware the
; colours of BG palettes 1-7 and of every sprite palette fade to black in
; seven frames, a message shows in the dark, and the colours come back in
; seven frames once it has printed. The faded colours go straight to the
; colour palette ports; bg_palettes and obj_palettes are left alone, so
; level 0 gives the scene's colours back exactly. Other hardware pays and
; sees the message without the fade.

DEF EFFECT_PRICE                 EQU 20
; menu_state
DEF EFFECT_DRAW                  EQU 1
DEF EFFECT_ASK                   EQU 2
DEF EFFECT_ACT                   EQU 3
DEF EFFECT_CLOSE                 EQU 4
; menu_substate of the pay path
DEF EFFECT_DARKEN                EQU 1
; Messages, facility_msg_base + index
DEF EFFECT_MSG_DECLINED          EQU 0
DEF EFFECT_MSG_SHORT_OF_GOLD     EQU 1
DEF EFFECT_MSG_SHOW              EQU 2

; The fade: menu_step is the level taken off every colour component, 5 a
; step, up to 31 and back to 0. BG palette 0 is never written.
DEF EFFECT_FADE_LEVEL_STEP              EQU 5
DEF EFFECT_FADE_LEVEL_DARK              EQU 31
DEF EFFECT_FADE_FIRST_COLOUR            EQU bg_palettes + 8  ; BG palette 1, colour 0
DEF EFFECT_FADE_BG_PALETTES             EQU 7
DEF EFFECT_FADE_OBJ_PALETTES            EQU 8
DEF EFFECT_FADE_COLOURS_PER_PALETTE     EQU 4
DEF EFFECT_FADE_BG_START                EQU $88  ; auto-increment from BG palette 1
DEF EFFECT_FADE_OBJ_START               EQU $80  ; auto-increment from OBJ palette 0

; func_1e_492f: one step of the facility: menu_state 0 open, 1 draw, 2 ask,
; 3 act, 4 close.
SECTION "func_1e_492f", ROMX[$492F], BANK[$1E]
func_1e_492f:
  ld a, [menu_state]
  jump_table func_1e_493d, func_1e_49c1, func_1e_49eb, func_1e_4a45, func_1e_4a50
  ASSERT @ == $493D

; func_1e_493d: opens the window area, with sprite clipping by the BG tiles
; and the party-status pop-up put back first when it shows.
SECTION "func_1e_493d", ROMX[$493D], BANK[$1E]
func_1e_493d:
  facility_open_area POPUP
  facility_set_state EFFECT_DRAW
  ret
  ASSERT @ <= $49C1

; func_1e_49c1: the gold window and the choice window, with the sound of a
; choice opening.
SECTION "func_1e_49c1", ROMX[$49C1], BANK[$1E]
func_1e_49c1:
  facility_set_state EFFECT_ASK
  call func_1e_4146
  facility_block FACILITY_CHOICE_WINDOW, choice_window_block
  facility_choice_labels
  jp func_1630
  ASSERT @ == $49EB

; func_1e_49eb: once no message prints, the question: B or Start declines
; at once (without a sound), A takes the entry.
SECTION "func_1e_49eb", ROMX[$49EB], BANK[$1E]
func_1e_49eb:
  facility_wait_for_text
  facility_question effect_cursor_list, EFFECT_ACT, JOY_B_OR_START
  ASSERT @ <= $4A3F

; The choice window's cursor cells.
SECTION "effect_cursor_list", ROMX[$4A3F], BANK[$1E]
effect_cursor_list:
  dw $012F, $016F, $FFFF
  ASSERT @ == $4A45

; func_1e_4a45: the windows go (on every call), then the answer (the jump
; drops the cursor's chosen bit).
SECTION "func_1e_4a45", ROMX[$4A45], BANK[$1E]
func_1e_4a45:
  call func_1e_4171
  ld a, [menu_cursor]
  jump_table func_1e_4a66, func_1e_4ad7
  ASSERT @ == $4A50

; func_1e_4a50: once the message has printed, closes the facility.
; menu_substate keeps its value.
SECTION "func_1e_4a50", ROMX[$4A50], BANK[$1E]
func_1e_4a50:
  facility_wait_for_text
  facility_close_field
  ldh [sprite_clip_mode], a
  jp func_1e_4171
  ASSERT @ <= $4A66

; func_1e_4a66: the pay path, one step a frame: 0 pay, 1 darken, 2 the
; message, 3 lighten, 4 done.
SECTION "func_1e_4a66", ROMX[$4A66], BANK[$1E]
func_1e_4a66:
  ld a, [menu_substate]
  jump_table func_1e_4a74, func_1e_4aad, func_1e_4abb, func_1e_4ac6, func_1e_4ad2
  ASSERT @ == $4A74

; func_1e_4a74: with less than 20 gold message 1 and the close; otherwise
; the price leaves gold and the gold window shows what is left; then the
; fade on colour hardware, elsewhere message 2 and the close.
SECTION "func_1e_4a74", ROMX[$4A74], BANK[$1E]
func_1e_4a74:
  facility_gold_below EFFECT_PRICE, .short
  call func_1d12
  call func_1e_4146
  ld a, [cgb_flag]
  and a
  jr nz, .colour
  facility_set_state EFFECT_CLOSE
  ld hl, EFFECT_MSG_SHOW
  jp func_1e_40ce
.colour:
  ld hl, menu_substate  ; to EFFECT_DARKEN
  inc [hl]
  ret
.short:
  facility_set_state EFFECT_CLOSE
  ld hl, EFFECT_MSG_SHORT_OF_GOLD
  jp func_1e_40ce
  ASSERT @ <= $4AAD

; func_1e_4aad: one darkening step; the last one moves on to the message.
SECTION "func_1e_4aad", ROMX[$4AAD], BANK[$1E]
func_1e_4aad:
  ld hl, EFFECT_FADE_FIRST_COLOUR
  jp func_1e_4ae2
  ASSERT @ <= $4ABB

; func_1e_4abb: the message, in the dark.
SECTION "func_1e_4abb", ROMX[$4ABB], BANK[$1E]
func_1e_4abb:
  ld hl, menu_substate
  inc [hl]
  ld hl, EFFECT_MSG_SHOW
  jp func_1e_40ce
  ASSERT @ <= $4AC6

; func_1e_4ac6: once the message has printed, one lightening step; the last
; one moves on.
SECTION "func_1e_4ac6", ROMX[$4AC6], BANK[$1E]
func_1e_4ac6:
  facility_wait_for_text
  ld hl, EFFECT_FADE_FIRST_COLOUR
  jp func_1e_4bd8
  ASSERT @ <= $4AD2

; func_1e_4ad2: the effect is over: state 4.
SECTION "func_1e_4ad2", ROMX[$4AD2], BANK[$1E]
func_1e_4ad2:
  ld hl, menu_state  ; EFFECT_ACT to EFFECT_CLOSE
  inc [hl]
  ret
  ASSERT @ == $4AD7

; func_1e_4ad7: declined: message 0 and the close.
SECTION "func_1e_4ad7", ROMX[$4AD7], BANK[$1E]
func_1e_4ad7:
  facility_set_state EFFECT_CLOSE
  ld hl, EFFECT_MSG_DECLINED
  jp func_1e_40ce
  ASSERT @ <= $4AE2

; fade_step STEP, BG_GROUP, OBJ_GROUP: one fade step from the colours at HL
; (BG palette 1 on): the level moves (STEP), then every colour of BG
; palettes 1-7 and OBJ palettes 0-7 goes to the palette ports with the
; level taken off. The last step of the fade (the level at 31 or at 0)
; moves menu_substate on.
DEF EFFECT_FADE_DARKER EQU 0
DEF EFFECT_FADE_LIGHTER EQU 1
MACRO fade_step
  ld a, [menu_step]
IF \1 == EFFECT_FADE_DARKER
  add a, EFFECT_FADE_LEVEL_STEP
  cp EFFECT_FADE_LEVEL_DARK
  jr c, .level
  ld a, EFFECT_FADE_LEVEL_DARK
ELSE
  sub EFFECT_FADE_LEVEL_STEP
  bit 7, a
  jr z, .level
  xor a
ENDC
.level:
  ld [menu_step], a
  di
  call func_15ae
  ld a, EFFECT_FADE_BG_START
  ldh [REG_BCPS], a
  ei
  ld b, EFFECT_FADE_BG_PALETTES
.bg:
  call \2
  dec b
  jr nz, .bg
  di
  call func_15ae
  ld a, EFFECT_FADE_OBJ_START
  ldh [REG_OCPS], a
  ei
  ld b, EFFECT_FADE_OBJ_PALETTES
.obj:
  call \3
  dec b
  jr nz, .obj
  ld a, [menu_step]
IF \1 == EFFECT_FADE_DARKER
  cp EFFECT_FADE_LEVEL_DARK
  ret c
ELSE
  and a
  ret nz
ENDC
  ld hl, menu_substate
  inc [hl]
  ret
ENDM

; fade_palette WRITER: the four colours of one palette from HL through
; WRITER; HL ends past them. B is kept.
MACRO fade_palette
  ld c, EFFECT_FADE_COLOURS_PER_PALETTE
.colour:
  call \1
  dec c
  jr nz, .colour
  ret
ENDM

; fade_colour PORT, FADED: the colour word at HL, with the level taken off
; (FADED), to the palette data port PORT; HL ends past it. BC is kept.
MACRO fade_colour
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  push hl
  push bc
  call \2
  pop bc
  pop hl
  di
  call func_15ae
  ld a, e
  ldh [\1], a
  ld a, d
  ldh [\1], a
  ei
  ret
ENDM

; faded_colour: DE = a colour (bits 0-4 red, 5-9 green, 10-14 blue) ->
; DE = the colour with menu_step taken off each component (0 at least), bit
; 15 kept. A, BC and HL changed.
MACRO faded_colour
  ld a, [menu_step]
  ld c, a
  ; blue: D bits 2-6
  ld a, d
  rrca
  rrca
  and $1F
  sub c
  jr nc, .blue
  xor a
.blue:
  add a, a
  add a, a
  ld b, a
  ld a, d
  and $80
  or b
  ld h, a
  ; red: E bits 0-4
  ld a, e
  and $1F
  sub c
  jr nc, .red
  xor a
.red:
  ld l, a
  ; green: E bits 5-7 and D bits 0-1, turned into bits 0-4 and back
  ld a, d
  and $03
  ld b, a
  ld a, e
  and $E0
  or b
  rrca
  rrca
  rrca
  rrca
  rrca
  sub c
  jr nc, .green
  xor a
.green:
  rrca
  rrca
  rrca
  ld b, a
  and $E0
  or l
  ld e, a
  ld a, b
  and $03
  or h
  ld d, a
  ret
ENDM

; func_1e_4ae2: one darkening step (the level 5 up, 31 at most, as an 8-bit
; sum) from the colours at HL.
SECTION "func_1e_4ae2", ROMX[$4AE2], BANK[$1E]
func_1e_4ae2:
  fade_step EFFECT_FADE_DARKER, func_1e_4b3a, func_1e_4b47
  ASSERT @ <= $4B3A

SECTION "func_1e_4b3a", ROMX[$4B3A], BANK[$1E]
func_1e_4b3a:
  fade_palette func_1e_4b54
  ASSERT @ <= $4B47

SECTION "func_1e_4b47", ROMX[$4B47], BANK[$1E]
func_1e_4b47:
  fade_palette func_1e_4b78
  ASSERT @ <= $4B54

SECTION "func_1e_4b54", ROMX[$4B54], BANK[$1E]
func_1e_4b54:
  fade_colour REG_BCPD, func_1e_4b9c
  ASSERT @ <= $4B78

SECTION "func_1e_4b78", ROMX[$4B78], BANK[$1E]
func_1e_4b78:
  fade_colour REG_OCPD, func_1e_4b9c
  ASSERT @ <= $4B9C

SECTION "func_1e_4b9c", ROMX[$4B9C], BANK[$1E]
func_1e_4b9c:
  faded_colour
  ASSERT @ <= $4BD8

; func_1e_4bd8: one lightening step (the level 5 down, 0 once bit 7 is set)
; from the colours at HL.
SECTION "func_1e_4bd8", ROMX[$4BD8], BANK[$1E]
func_1e_4bd8:
  fade_step EFFECT_FADE_LIGHTER, func_1e_4c2e, func_1e_4c3b
  ASSERT @ <= $4C2E

SECTION "func_1e_4c2e", ROMX[$4C2E], BANK[$1E]
func_1e_4c2e:
  fade_palette func_1e_4c48
  ASSERT @ <= $4C3B

SECTION "func_1e_4c3b", ROMX[$4C3B], BANK[$1E]
func_1e_4c3b:
  fade_palette func_1e_4c6c
  ASSERT @ <= $4C48

SECTION "func_1e_4c48", ROMX[$4C48], BANK[$1E]
func_1e_4c48:
  fade_colour REG_BCPD, func_1e_4c90
  ASSERT @ <= $4C6C

SECTION "func_1e_4c6c", ROMX[$4C6C], BANK[$1E]
func_1e_4c6c:
  fade_colour REG_OCPD, func_1e_4c90
  ASSERT @ <= $4C90

SECTION "func_1e_4c90", ROMX[$4C90], BANK[$1E]
func_1e_4c90:
  faded_colour
  ASSERT @ <= $4CCC
