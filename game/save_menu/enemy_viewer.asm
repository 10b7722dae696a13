; Enemy and animation viewer of the save-record menu: one enemy picture set
; up as enemy slot 0, its name, and the battle's figure animations played
; over it.

DEF VIEWER_EDITING EQU 1
DEF VIEWER_RUNNING EQU 2
DEF VIEWER_NAME_CANVAS EQU $9180
DEF VIEWER_LABEL_CANVAS EQU $9200
DEF VIEWER_LABEL_TILES EQU 8
DEF VIEWER_VALUE_CELL EQU $9821
DEF VIEWER_MARKER_CELL EQU $9861
DEF VIEWER_PICTURE_CELL EQU $98A0
DEF VIEWER_PICTURE_COLUMNS EQU 20
DEF VIEWER_PICTURE_ROWS EQU 6
DEF VIEWER_PICTURE_ATTRIBUTES EQU 4   ; BG palette 4, tile bank 0
DEF FIRST_SECOND_GAME_WEAPON EQU 8
DEF FIRST_EFFECT_FIGURE EQU 24
DEF FIRST_SPELL_FIGURE EQU 27
DEF SECOND_GAME_WEAPON_LABELS EQU 28
DEF SPELL_LABEL_GROUP EQU 5
DEF SPELL_ROW_WITH_START EQU 14       ; its START row would lie past the table
DEF FIGURE_STEP_DONE EQU 2
DEF NO_FIGURE_MODE EQU $FF

; func_0f_4367: set-up: the digits, the picture's tile area cleared, the
; window tiles, the party status window with its middle rows blanked, the
; message window and the two label blocks.
SECTION "func_0f_4367", ROMX[$4367], BANK[$0F]
func_0f_4367:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, $8800
  ld de, $0906
  call func_0931
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1007
  ld a, 3
  ld [party_count], a
  ld a, 1
  ld [battle_party_flag], a
  far_call func_34_46f4
  ld hl, $9820
  ld bc, $60
  ld a, TILE_BLANK
  call func_0d09
  far_call func_03_40a1
  ld hl, $9824
  ld bc, VIEWER_LABEL_TILES << 8 | 1
  ld a, $18
  call func_0f_474a
  ld c, 1
  call func_0f_474a
  xor a, a
  ld [mode_substate], a
  ret
  ASSERT @ <= $43C6

; func_0f_4c7b: frame of the viewer, by mode_substate.
SECTION "func_0f_4c7b", ROMX[$4C7B], BANK[$0F]
func_0f_4c7b:
  ld a, [mode_substate]
  cp a, VIEWER_EDITING
  jr z, .edit
  cp a, VIEWER_RUNNING
  jr z, .running
  xor a, a
  ld [menu_cursor], a
  ld hl, work_buffer
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  inc a
  ld [work_buffer], a
  call func_0f_4ec6
  call func_0f_4dcb
  call func_0f_4eb4
  ld a, VIEWER_EDITING
  ld [mode_substate], a
  ret

.running:
  far_call func_35_4001
  ld a, [figure_step]
  cp a, FIGURE_STEP_DONE
  ret nz
  ld a, VIEWER_EDITING
  ld [mode_substate], a
  ret

.edit:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .buttons
  call func_0f_4e39
  ld a, [figure_mode]
  inc a
  ret z
  xor a, a
  ld [figure_step], a
  ld [battle_target], a
  call func_0f_4ea6
  ld a, VIEWER_RUNNING
  ld [mode_substate], a
  ret
.buttons:
  ld a, [joy_repeat]
  ld b, a
  bit JOY_BIT_B, b
  jp nz, dev_back_to_list
  call dev_toggle_row
  ld a, [work_buffer]
  ldh [math_scratch], a
  ld a, [work_buffer + 1]
  ldh [math_scratch + 1], a
  call dev_cursor_field
  push hl
  ld hl, viewer_limits
  add hl, de
  ld c, [hl]
  pop hl
  bit JOY_BIT_LEFT, b
  jr z, .right
  ld a, [hl]
  dec a
  cp a, $FF
  jr z, .lowest
  and a, a
  jr nz, .store
  ld a, e
  and a, a
  ld a, 0
  jr nz, .store   ; animation 0 is a number, enemy type 0 is none
.lowest:
  ld a, c
  dec a
  jr .store
.right:
  bit JOY_BIT_RIGHT, b
  jr z, .changed
  ld a, [hl]
  inc a
  cp a, c
  jr c, .store
  ld a, 1
.store:
  ld [hl], a
  ld a, SFX_CONFIRM
  call func_1630
.changed:
  ld hl, work_buffer
  ldh a, [math_scratch]
  cp a, [hl]
  jp nz, func_0f_4ec6
  inc hl
  ldh a, [math_scratch + 1]
  cp a, [hl]
  jp nz, func_0f_4dcb
  ld hl, VIEWER_VALUE_CELL
  ld c, 2
  jp dev_draw_fields
  ASSERT @ <= $4DC9

; The exclusive bounds of the enemy type and the animation number.
SECTION "viewer_limits", ROMX[$4DC9], BANK[$0F]
viewer_limits:
  db $7B, $3B
  ASSERT @ == $4DCB

; func_0f_4dcb: the label of animation work_buffer[1] into its canvas;
; work_buffer[4] = its number within its kind.
SECTION "func_0f_4dcb", ROMX[$4DCB], BANK[$0F]
func_0f_4dcb:
  ld hl, text_canvas_addr
  ld a, LOW(VIEWER_LABEL_CANVAS)
  ld [hli], a
  ld [hl], HIGH(VIEWER_LABEL_CANVAS)
  ld a, 1
  ld [text_canvas_size], a
  ld a, VIEWER_LABEL_TILES
  ld [text_canvas_size + 1], a
  ld c, ITEM_LINE_GROUP
  ld a, [work_buffer + 1]
  cp a, FIRST_SECOND_GAME_WEAPON
  jr c, .kind_number
  cp a, FIRST_EFFECT_FIGURE
  jr nc, .not_weapon
  add a, SECOND_GAME_WEAPON_LABELS
  jr .kind_number
.not_weapon:
  cp a, FIRST_SPELL_FIGURE
  jr nc, .spell
  sub a, FIRST_EFFECT_FIGURE
  ld [work_buffer + 4], a
  ld e, a
  ld d, 0
  ld hl, viewer_label_table
  add hl, de
  ld a, [hl]
  jr .print
.spell:
  sub a, FIRST_SPELL_FIGURE
  ld c, SPELL_LABEL_GROUP
.kind_number:
  ld [work_buffer + 4], a
.print:
  ld [msg_index], a
  ld a, c
  ld [msg_group], a
  far_call func_0e_400f
  ret
  ASSERT @ <= $4E36

; The label messages (group 2) of the three effect figures.
SECTION "viewer_label_table", ROMX[$4E36], BANK[$0F]
viewer_label_table:
  db $32, $13, $17
  ASSERT @ == $4E39

; func_0f_4e39: starts animation work_buffer[1] with its number
; work_buffer[4]: a weapon figure of either game (START: the heavy blow), an
; effect figure or a spell figure; refused numbers set figure_mode $FF.
SECTION "func_0f_4e39", ROMX[$4E39], BANK[$0F]
func_0f_4e39:
  ld a, [work_buffer + 4]
  ld c, a
  ld a, [joy_held]
  and a, 1 << JOY_BIT_START
  ld b, a
  ld a, [work_buffer + 1]
  cp a, FIRST_EFFECT_FIGURE
  jr nc, .effect
  cp a, FIRST_SECOND_GAME_WEAPON
  ld a, 0
  jr c, .game
  inc a
.game:
  ld [game_select], a
  ld a, c
  ldh [math_scratch], a
  ld a, b
  and a, a
  jr z, .blow
  ld a, 1
.blow:
  ldh [math_scratch + 1], a
  far_call func_35_414d
  ret
.effect:
  cp a, FIRST_SPELL_FIGURE
  ld a, c
  ldh [math_scratch], a
  jr nc, .spell
  far_call func_35_4176
  ret
.spell:
  cp a, 6
  jr c, .start_spell
  cp a, 10
  jr c, .refused
  cp a, 24
  jr c, .row_14
  cp a, 31
  jr c, .refused
  jr .start_spell
.row_14:
  cp a, SPELL_ROW_WITH_START
  jr nz, .start_spell
  inc b
  dec b
  jr nz, .refused
.start_spell:
  far_call func_35_417b
  ret
.refused:
  ld a, NO_FIGURE_MODE
  ld [figure_mode], a
  ret
  ASSERT @ <= $4EA6

; func_0f_4ea6: the mode marker: 00 when the figure's mode byte is nonzero,
; else 02.
SECTION "func_0f_4ea6", ROMX[$4EA6], BANK[$0F]
func_0f_4ea6:
  ld a, [figure_mode]
  and a, a
  jr z, func_0f_4eb4
  xor a, a
  jr viewer_marker
  ASSERT @ <= $4EB4

; func_0f_4eb4: the mode marker 02.
SECTION "func_0f_4eb4", ROMX[$4EB4], BANK[$0F]
func_0f_4eb4:
  ld a, 2
viewer_marker:
  ld hl, VIEWER_MARKER_CELL
  jp func_0f_5894
  ASSERT @ <= $4EC6

; func_0f_4ec6: enemy type work_buffer[0] shown (nothing for 0): its name,
; its picture set up as group 0 and slot 0, centred in the picture area,
; and on colour hardware the picture's attributes.
SECTION "func_0f_4ec6", ROMX[$4EC6], BANK[$0F]
func_0f_4ec6:
  ld a, [work_buffer]
  and a, a
  ret z
  ld hl, text_canvas_addr
  ld a, LOW(VIEWER_NAME_CANVAS)
  ld [hli], a
  ld [hl], HIGH(VIEWER_NAME_CANVAS)
  ld a, 1
  ld [text_canvas_size], a
  ld a, VIEWER_LABEL_TILES
  ld [text_canvas_size + 1], a
  xor a, a
  ld [msg_group], a
  ld a, [work_buffer]
  ld [msg_index], a
  far_call func_0e_4024
  ld hl, battle_groups
  ld a, [work_buffer]
  ld [hli], a
  ld a, NO_GROUP
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld hl, VIEWER_PICTURE_CELL
  ld bc, VIEWER_PICTURE_COLUMNS << 8 | VIEWER_PICTURE_ROWS
  xor a, a
  call func_0f_4f74
  far_call func_30_41af
  far_call func_30_5507
  ld hl, battle_enemy_slots
  ld a, [work_buffer]
  ld [hli], a
  xor a, a
  ld [hli], a
  ld a, [battle_group_data + GROUP_RECORD_WIDTH]
  ld b, a
  ld a, VIEWER_PICTURE_COLUMNS
  sub a, b
  srl a
  ld [hl], a
  ld e, a
  ld d, 0
  ld a, [battle_group_data + GROUP_RECORD_ROW]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, de
  ld de, VIEWER_PICTURE_CELL
  add hl, de
  push hl
  ld a, [battle_group_data + GROUP_RECORD_HEIGHT]
  ld c, a
  ld a, [battle_group_data + GROUP_RECORD_FIRST_TILE]
  call func_0f_4f5b
  pop hl
  ld a, [cgb_flag]
  and a, a
  ret z
  ld a, 1
  ldh [REG_VBK], a
  ld a, [battle_group_data + GROUP_RECORD_HEIGHT]
  ld c, a
  ld a, VIEWER_PICTURE_ATTRIBUTES
  call func_0f_4f74
  xor a, a
  ldh [REG_VBK], a
  ret
  ASSERT @ <= $4F5B
