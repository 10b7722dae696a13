; Party editor of the save-record menu: the game, a party composition, the
; member edited, its level value and its ten item slots with their names.
; Item slots and equipped marks change the party records at once; B applies
; the rest (the apply step).

DEF EDITOR_ROWS EQU 14
DEF EDITOR_LEVEL_ROW EQU 3
DEF EDITOR_FIRST_ITEM_ROW EQU 4
DEF EDITOR_ITEM_SLOTS EQU 10
DEF EDITOR_ITEM_COUNT EQU $66
DEF EDITOR_VALUE_CELL EQU $9820
DEF EDITOR_NAME_CANVAS EQU $8A00
DEF EDITOR_NAME_TILES EQU 7
DEF EQUIPPED_BIT EQU 7
DEF STACK_FULL EQU 6

; func_0f_4497: set-up: the digits, label 0/12, the label and name blocks,
; the window tiles.
SECTION "func_0f_4497", ROMX[$4497], BANK[$0F]
func_0f_4497:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld a, $0C
  ld [msg_index], a
  ld hl, $9120
  ld de, $0505
  call func_0f_472f
  ld hl, $9800
  ld bc, $0505
  ld a, $12
  call func_0f_474a
  ld hl, $98A3
  ld bc, EDITOR_NAME_TILES << 8 | EDITOR_ITEM_SLOTS
  ld a, $A0
  call func_0f_474a
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1007
  xor a, a
  ld [mode_substate], a
  ret
  ASSERT @ <= $44E4

; func_0f_539f: frame of the party editor (all buttons from joy_repeat).
SECTION "func_0f_539f", ROMX[$539F], BANK[$0F]
func_0f_539f:
  ld a, [mode_substate]
  cp a, 1
  jr z, .edit
  ld a, [game_select]
  ld [work_buffer], a
  xor a, a
  ld [work_buffer + 1], a
  ld [work_buffer + 2], a
  ld hl, party_editor_levels
  ld [hli], a
  ld [hli], a
  ld [hl], a
  call func_0f_5520
  xor a, a
  ld [menu_cursor], a
  ld hl, mode_substate
  inc [hl]
  ret

.edit:
  xor a, a
  ld [party_editor_levels + 3], a
  ld a, [joy_repeat]
  ld b, a
  bit JOY_BIT_B, b
  jr z, .equip
  call func_0f_55a5
  jp dev_back_to_list
.equip:
  bit JOY_BIT_A, b
  jr z, .row
  ld a, [menu_cursor]
  sub a, EDITOR_FIRST_ITEM_ROW
  jr c, .row
  call func_0f_558b
  ld a, SFX_CONFIRM
  call func_1630
  jr .copies
.row:
  ld a, [menu_cursor]
  bit JOY_BIT_UP, b
  jr z, .down
  dec a
  cp a, EDITOR_ROWS
  jr c, .row_moved
  ld a, EDITOR_ROWS - 1
  jr .row_moved
.down:
  bit JOY_BIT_DOWN, b
  jr z, .step
  inc a
  cp a, EDITOR_ROWS
  jr c, .row_moved
  xor a, a
.row_moved:
  ld [menu_cursor], a
  ld a, SFX_CONFIRM
  call func_1630
.step:
  ld a, b
  and a, (1 << JOY_BIT_LEFT) | (1 << JOY_BIT_RIGHT)
  jr z, .copies
  call party_editor_target
  res EQUIPPED_BIT, [hl]
  ld a, [hl]
  bit JOY_BIT_LEFT, b
  jr z, .right
  dec a
  cp a, $FF
  jr nz, .stepped
  ld a, c
  dec a
  jr .stepped
.right:
  inc a
  cp a, c
  jr c, .stepped
  xor a, a
.stepped:
  ld [hl], a
  ld a, SFX_CONFIRM
  call func_1630
  ld hl, party_editor_levels + 3
  inc [hl]
.copies:
  xor a, a
  call party_editor_slot
  ld de, work_buffer + EDITOR_FIRST_ITEM_ROW
  ld c, EDITOR_ITEM_SLOTS
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
  call party_editor_level
  ld a, [hl]
  ld [work_buffer + EDITOR_LEVEL_ROW], a
  ld hl, EDITOR_VALUE_CELL
  ld c, EDITOR_ROWS
  call dev_draw_fields
  ld a, [party_editor_levels + 3]
  and a, a
  ret z
  ld a, [menu_cursor]
  sub a, EDITOR_FIRST_ITEM_ROW
  jp nc, func_0f_552e
  ld a, [menu_cursor]
  cp a, 2
  ret nz
  jp func_0f_5520

; HL = the value that Left and Right step on the cursor row, C = its number
; of values.
party_editor_target:
  ld a, [menu_cursor]
  cp a, EDITOR_LEVEL_ROW
  jr z, .level
  jr nc, .item
  ld e, a
  ld d, 0
  ld hl, party_editor_row_limits
  add hl, de
  ld c, [hl]
  ld hl, work_buffer
  add hl, de
  ret
.level:
  ld a, [work_buffer]
  and a, a
  jr z, .game
  ld a, 1
.game:
  ld hl, work_buffer + 2
  add a, [hl]
  ld e, a
  ld d, 0
  ld hl, party_editor_level_limits
  add hl, de
  ld c, [hl]
  jr party_editor_level
.item:
  sub a, EDITOR_FIRST_ITEM_ROW
  ld c, EDITOR_ITEM_COUNT
  jp party_editor_slot

; HL = party_editor_levels + the member edited.
party_editor_level:
  ld a, [work_buffer + 2]
  ld e, a
  ld d, 0
  ld hl, party_editor_levels
  add hl, de
  ret
  ASSERT @ <= $5519

; The number of values of the game, composition and member rows.
SECTION "party_editor_row_limits", ROMX[$5519], BANK[$0F]
party_editor_row_limits:
  db 2, 5, 3
  ASSERT @ == $551C

; The level values + 1 of the first game's hero and the second game's
; members 0-2.
SECTION "party_editor_level_limits", ROMX[$551C], BANK[$0F]
party_editor_level_limits:
  db $1F, $33, $2E, $24
  ASSERT @ == $5520

; func_0f_5520: the names of the member's ten item slots.
SECTION "func_0f_5520", ROMX[$5520], BANK[$0F]
func_0f_5520:
  xor a, a
.slot:
  push af
  call func_0f_552e
  pop af
  inc a
  cp a, EDITOR_ITEM_SLOTS
  jr nz, .slot
  ret
  ASSERT @ <= $552E

; func_0f_552e: the name of item slot A of the member edited into its canvas;
; showing item $12 or $16 fills its count in item_stacks.
SECTION "func_0f_552e", ROMX[$552E], BANK[$0F]
func_0f_552e:
  push af
  ld c, EDITOR_NAME_TILES * 16
  call func_18d0
  ld de, EDITOR_NAME_CANVAS
  add hl, de
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, 1
  ld [text_canvas_size], a
  ld a, EDITOR_NAME_TILES
  ld [text_canvas_size + 1], a
  pop af
  call party_editor_slot
  ld a, [hl]
  ld b, a
  ld hl, item_stacks
  cp a, ITEM_STACKED_HIGH
  jr nz, .not_high
  ld a, [hl]
  and a, $0F
  or a, STACK_FULL << 4
  ld [hl], a
.not_high:
  ld a, b
  cp a, ITEM_STACKED_LOW
  jr nz, .name
  ld a, [hl]
  and a, $F0
  or a, STACK_FULL
  ld [hl], a
.name:
  ld a, b
  and a, $7F
  ld [msg_index], a
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  far_call func_0e_400f
  ret
  ASSERT @ <= $558B

; func_0f_558b: the equipped mark of item slot A of the member edited
; toggled.
SECTION "func_0f_558b", ROMX[$558B], BANK[$0F]
func_0f_558b:
  call party_editor_slot
  ld a, [hl]
  xor a, 1 << EQUIPPED_BIT
  ld [hl], a
  ret

; HL = item slot A of the member edited; A, B and C kept.
party_editor_slot:
  push af
  ld a, [work_buffer + 2]
  call func_1ae8
  pop af
  push af
  add a, RECORD_ITEMS
  ld e, a
  ld d, 0
  add hl, de
  pop af
  ret
  ASSERT @ <= $55A5
