; The command menu's spell command, one input step a frame: the caster (in
; the second game, with more than one member), the field spell, the target
; when the spell needs one, then the outcome message. B goes back a step.

DEF REFUSED_FIRST_MEMBER EQU 0   ; refusal messages
DEF REFUSED_FALLEN       EQU 1
DEF REFUSED_MAGIC        EQU 3
DEF KIND_NO_TARGET       EQU 1   ; spell kind: cast without choosing a member
DEF MENU_STATE_CLOSE     EQU 4

SECTION "caster_cursor_cells", ROMX[$4714], BANK[$03]
caster_cursor_cells:
  dw $9D01, $9D41, $9D81
  dw CELL_TABLE_END
  ASSERT @ == $471C
spell_cursor_cells:
  dw $9C89, $9CC9, $9D09, $9D49, $9D89, $9DC9, $9E09
  dw CELL_TABLE_END
  ASSERT @ == $472C
spell_target_cells:
  dw $9D01, $9D41, $9D81
  dw CELL_TABLE_END
  ASSERT @ == $4734

; func_03_4734: the spell command's input, by its step.
SECTION "func_03_4734", ROMX[$4734], BANK[$03]
func_03_4734:
  ld a, [cmd_menu_step]
  jump_table func_03_4750, func_03_47e8, func_03_48e5, func_03_494c, func_03_494c
  ASSERT @ == $4742

; func_03_4750: the caster: the list under the cursor shows its spells; A
; takes the caster (refused for the first member and a fallen one).
SECTION "func_03_4750", ROMX[$4750], BANK[$03]
func_03_4750:
  ld a, [party_count]
  ld hl, spell_caster_cursor
  call func_03_4625
  jr nz, .cursor
  ld a, [spell_caster_cursor]
  call func_03_425c
  ld [menu_substate], a
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr nz, .chosen
  bit JOY_BIT_B, a
  jp nz, spell_command_back
  jr .cursor
.chosen:
  ld hl, spell_caster_cursor
  set 7, [hl]
  ld a, SPELL_LIST_STEP
  ld [cmd_menu_step], a
  ld [cmd_menu_state], a
  xor a
  ld [menu_value], a
  ld [spell_cursor], a
  ld a, [game_select]
  and a
  jr z, .alive
  ld a, [menu_substate]
  and a
  jr nz, .alive
  ASSERT REFUSED_FIRST_MEMBER == 0
  ld [menu_arg], a
  ld a, SPELL_REFUSAL_STEP
  jr .refused
.alive:
  ld a, [menu_substate]
  call func_03_68f9
  jr nz, .cursor
  ld a, REFUSED_FALLEN
  ld [menu_arg], a
  ld a, SPELL_OUTCOME_STEP
.refused:
  ld [cmd_menu_step], a
.cursor:
  ld a, [party_count]
  ld b, a
  ld hl, spell_caster_cursor
  ld de, caster_cursor_cells
  jp func_03_602e
  ASSERT @ <= $47E8

; func_03_47e8: the spell: Up/Down move the cursor (wrapping), A casts it
; (refused without the magic points), or goes on to the target; B goes back.
; An empty list takes B alone.
SECTION "func_03_47e8", ROMX[$47E8], BANK[$03]
func_03_47e8:
  ld hl, spell_cursor
  ld a, [spell_count]
  ld c, a
  and a
  ld a, [joy_pressed]
  jp z, .back
  bit JOY_BIT_UP, a
  jr nz, .up
  bit JOY_BIT_DOWN, a
  jr z, .confirm
  ld a, [hl]
  inc a
  cp c
  jr c, .moved
  xor a
  jr .moved
.up:
  ld a, [hl]
  dec a
  bit 7, a
  jr z, .moved
  ld a, c
  dec a
.moved:
  ld [hl], a
  ld hl, cmd_menu_state
  dec [hl]
  xor a
  ld [menu_value], a
  ld a, [joy_pressed]
.confirm:
  bit JOY_BIT_A, a
  jr z, .back
  call func_03_4220
  ld hl, spell_cursor
  set 7, [hl]
  xor a
  ld [spell_target_cursor], a
  ld a, [spell_caster_cursor]
  call func_03_425c
  ld h, RECORD_MP
  call func_03_4239
  ld b, [hl]
  ld a, [spell_cursor]
  call func_03_4986
  ld c, a
  ld a, b
  cp c
  jr nc, .enough
  xor a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  ld a, REFUSED_MAGIC
  ld [menu_arg], a
  ld [cmd_menu_step], a
  jr .cursor
.enough:
  ld a, [spell_cursor]
  call func_03_497e
  bit KIND_NO_TARGET, a
  ld a, [spell_cursor]
  jr z, .target
  call func_03_6917
  jr .cursor
.target:
  ld b, a
  ld a, [party_count]
  dec a
  ld a, b
  jr nz, .choose
  call func_03_695d
  jr .cursor
.choose:
  xor a
  ld [menu_value], a
  ld [spell_target_cursor], a
  inc a
  ld [cmd_menu_state], a
  inc a
  ld [cmd_menu_step], a
  jr .cursor
.back:
  bit JOY_BIT_B, a
  jr z, .cursor
  xor a
  ld [cmd_menu_step], a
  ld a, [game_select]
  and a
  jp z, spell_command_back
  xor a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  ld hl, spell_caster_cursor
  res 7, [hl]
  ret
.cursor:
  ld a, [spell_count]
  and a
  ret z
  ld b, a
  ld hl, spell_cursor
  ld de, spell_cursor_cells
  jp func_03_602e
  ASSERT @ <= $48E5

; func_03_48e5: the target: its hit points shown under the cursor; A casts
; the spell on it; B goes back to the spell.
SECTION "func_03_48e5", ROMX[$48E5], BANK[$03]
func_03_48e5:
  ld a, [party_count]
  ld hl, spell_target_cursor
  call func_03_4625
  ld a, [spell_target_cursor]
  call func_03_425c
  ld [menu_step], a
  jr nz, .cursor
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .back
  ld hl, spell_target_cursor
  set 7, [hl]
  ld a, SPELL_REFUSAL_STEP
  ld [cmd_menu_step], a
  xor a
  ld [menu_value], a
  ld [menu_arg], a
  inc a
  ld [cmd_menu_state], a
  ld a, [spell_cursor]
  call func_03_6979
  jr .cursor
.back:
  bit JOY_BIT_B, a
  jr z, .cursor
  ld hl, spell_cursor
  res 7, [hl]
  ld a, SPELL_LIST_STEP
  ld [cmd_menu_step], a
  ld [cmd_menu_state], a
  xor a
  ld [menu_value], a
  jp func_03_5f6a
.cursor:
  ld a, [party_count]
  ld b, a
  ld hl, spell_target_cursor
  ld de, spell_target_cells
  jp func_03_602e

; HL = a spell table: A = its byte for the spell in list slot A (bit 7
; ignored), HL at it.
slot_spell_byte:
  push hl
  call func_03_4974
  pop hl
  call func_03_41e2
  ld a, [hl]
  ret
  ASSERT @ <= $494C


; func_03_494c: the message: once printed, back to the command choice, or
; the menu closes when the spell asked for it.
SECTION "func_03_494c", ROMX[$494C], BANK[$03]
func_03_494c:
  ld a, [text_state]
  and a
  ret nz
  ld a, [menu_close_flag]
  and a
  ld a, MENU_STATE_CLOSE
  jr nz, spell_command_end
; Back to the command choice, its cursor on the spell command.
spell_command_back:
  ld a, MENU_STATE_DRAWN
; A = the menu's next state: the spell command left.
spell_command_end:
  ld [cmd_menu_state], a
  xor a
  ld [menu_value], a
  ld [cmd_menu_substate], a
  ld [cmd_menu_step], a
  ld hl, menu_cursor
  res 7, [hl]
  ret
  ASSERT @ <= $4974

; func_03_4974: A = list slot (bit 7 ignored): A = the spell there, HL at it.
SECTION "func_03_4974", ROMX[$4974], BANK[$03]
func_03_4974:
  and $7F
  ld hl, spell_count + 1
  call func_03_41e2
  ld a, [hl]
  ret
  ASSERT @ == $497E

; func_03_497e: A = list slot: A = the kind of the spell there, HL at it.
SECTION "func_03_497e", ROMX[$497E], BANK[$03]
func_03_497e:
  ld hl, spell_kinds
  jr slot_spell_byte
  ASSERT @ <= $4986

; func_03_4986: A = list slot: A = the cost of the spell there, HL at it.
SECTION "func_03_4986", ROMX[$4986], BANK[$03]
func_03_4986:
  ld hl, spell_costs
  jr slot_spell_byte
  ASSERT @ <= $498E
