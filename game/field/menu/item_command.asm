; The command menu's item command, one input step a frame: the owner (whose
; items show), the item, the action (use, give, throw away), the member it
; is used on or given to, and the outcome message with its yes/no answers.
; B goes back a step; A moves on.

DEF OWNER_CURSOR         EQU menu_cursor + $01
DEF ACTION_CURSOR        EQU menu_cursor + $03
DEF TARGET_CURSOR        EQU menu_cursor + $04
DEF ITEM_CURSOR_ROWS     EQU 5
DEF OUTCOME_STEP         EQU 4
DEF ACTION_USE           EQU 0
DEF ACTION_GIVE          EQU 1
DEF ATTRIBUTE_ON_MEMBER  EQU 1      ; low byte: used on a chosen member
DEF ATTRIBUTE_KEPT_ON    EQU 0      ; high byte: cannot leave its wearer
DEF RECEIVER_PAGED_ITEMS EQU 6      ; a receiver's window has two pages from here
DEF FIELD_SEQUENCE_BIT   EQU 3      ; field_status: the field sequence runs
DEF OUTCOME_NOTHING      EQU $00
DEF OUTCOME_KEPT_ON      EQU $01
DEF OUTCOME_DISCARD_ASK  EQU $02
DEF OUTCOME_NO_DISCARD   EQU $03
DEF OUTCOME_DISCARDED    EQU $04
DEF OUTCOME_FALLEN_USER  EQU $05
DEF OUTCOME_RECEIVER_FULL EQU $06
DEF OUTCOME_DISCARDED_FALLEN EQU $07
DEF OUTCOME_GIVEN_BOTH_FALLEN EQU $08
DEF OUTCOME_GIVEN_TO_FALLEN EQU $09
DEF OUTCOME_GIVEN_BY_FALLEN EQU $0A
DEF OUTCOME_GIVEN        EQU $0B
DEF OUTCOME_MOVED        EQU $0C
DEF OUTCOME_QUESTION     EQU $3E
DEF OUTCOME_ANSWER_YES   EQU $3F
DEF OUTCOME_ANSWER_NO    EQU $40
DEF OUTCOME_SEQUENCE     EQU $4D

SECTION "item_cursor_cells", ROMX[$4996], BANK[$03]
item_cursor_cells:
  dw $9CC9, $9D09, $9D49, $9D89, $9DC9
  dw CELL_TABLE_END
  ASSERT @ == $49A2
action_cursor_cells:
  dw $9CA1, $9CE1, $9D21
  dw CELL_TABLE_END
  ASSERT @ == $49AA
target_cursor_cells:
  dw $9D61, $9DA1, $9DE1
  dw CELL_TABLE_END
  ASSERT @ == $49B2

; func_03_49b2: the item command's input, by its step.
SECTION "func_03_49b2", ROMX[$49B2], BANK[$03]
func_03_49b2:
  ld a, [cmd_menu_step]
  jump_table func_03_4a27, func_03_4ad0, func_03_4b72, func_03_4bdc, func_03_4c4b
  ASSERT @ == $49C0
step_cursor_cells:
  dw member_cursor_cells, item_cursor_cells, action_cursor_cells, target_cursor_cells
  ASSERT @ == $49C8

; func_03_49c8: B: the step's cursor erased, one step back (from the first
; step, or from the item step with nobody to choose, to the command list).
SECTION "func_03_49c8", ROMX[$49C8], BANK[$03]
func_03_49c8:
  call step_cursor_byte
  res 7, [hl]
  ld a, $10
  ld [menu_value], a
  ld a, [cmd_menu_step]
  add a, a
  ld de, step_cursor_cells
  call func_03_41e7
  ld a, [de]
  ld c, a
  inc de
  ld a, [de]
  ld d, a
  ld e, c
  ld a, [menu_entry_count]
  ld b, a
  call func_03_602e
  ld a, [cmd_menu_step]
  and a
  jr z, .command_list
  dec a
  jr nz, .step
  call func_03_41ec
  jr z, .command_list
  xor a
.step:
  ld [cmd_menu_step], a
  jr .drawn
.command_list:
  xor a
  ld [cmd_menu_substate], a
  ld [cmd_menu_step], a
  ld hl, menu_cursor
  res 7, [hl]
.drawn:
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
  call step_cursor_byte
  res 7, [hl]
  xor a
  ld [menu_value], a
  ret

; HL = the cursor byte of the step. BC and DE kept.
step_cursor_byte:
  ld a, [cmd_menu_step]
  ld hl, OWNER_CURSOR
  jp func_03_41e2
  ASSERT @ <= $4A27

; func_03_4a27: the owner: a move shows the new owner's items, Left/Right
; turn their page, A takes the owner (nothing to show: message 0).
SECTION "func_03_4a27", ROMX[$4A27], BANK[$03]
func_03_4a27:
  ld a, [party_count]
  ld hl, OWNER_CURSOR
  call func_03_4625
  push af
  ld a, [OWNER_CURSOR]
  call func_03_425c
  ld [menu_substate], a
  ld [menu_step], a
  pop af
  jr z, .keys
  call func_03_63da
  call func_03_63e8
  call func_03_42e6
  call func_03_6321
  jr .cursor
.keys:
  ld a, [joy_pressed]
  and 1 << JOY_BIT_LEFT | 1 << JOY_BIT_RIGHT
  jr z, .back
  call turn_owner_page
  jr .cursor
.back:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, func_03_49c8
  bit JOY_BIT_A, a
  jr z, .cursor
  ld hl, OWNER_CURSOR
  set 7, [hl]
  xor a
  ld [menu_value], a
  ld a, [menu_substate]
  call func_03_507a
  jr nz, .items
  ASSERT OUTCOME_NOTHING == 0
  ld [menu_arg], a
  ld a, OUTCOME_STEP
  jr .step
.items:
  xor a
  ld [ITEM_CURSOR], a
  inc a
.step:
  ld [cmd_menu_step], a
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
.cursor:
  ld a, [party_count]
  ld b, a
  ld hl, OWNER_CURSOR
  ld de, member_cursor_cells
  jp func_03_602e

; The owner's other page, when there is one: the list built again, its page
; drawn, the item cursor kept within the page's rows.
turn_owner_page:
  ld a, [inventory_rows_2]
  and a
  ret z
  ld hl, inventory_page_shown
  ld a, [hl]
  xor 1
  ld [hl], a
  call func_03_63e8
  call func_03_6321
  ld a, [inventory_page_shown]
  ld hl, inventory_rows
  call func_03_41e2
  ld b, [hl]
  ld a, [ITEM_CURSOR]
  cp b
  ret c
  ld a, b
  dec a
  ld [ITEM_CURSOR], a
  ret
  ASSERT @ <= $4AD0

; func_03_4ad0: the item: its row and list position taken every frame,
; Left/Right turn the page, A takes the item.
SECTION "func_03_4ad0", ROMX[$4AD0], BANK[$03]
func_03_4ad0:
  ld a, [inventory_rows_drawn]
  ld hl, ITEM_CURSOR
  call func_03_4625
  push af
  ld a, [ITEM_CURSOR]
  ld [chosen_item], a
  ld b, a
  ld a, [inventory_page_shown]
  and a
  ld a, b
  jr z, .position
  add a, ITEM_PAGE_ROWS
.position:
  ld [cursor_blink], a
  call func_03_629f
  pop af
  jr nz, draw_item_cursor
  ld a, [joy_pressed]
  and 1 << JOY_BIT_LEFT | 1 << JOY_BIT_RIGHT
  jr z, .back
  ld a, [inventory_rows_2]
  and a
  jr z, draw_item_cursor
  ld a, $10
  ld [menu_value], a
  call draw_item_cursor
  call turn_owner_page
  jr draw_item_cursor
.back:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, func_03_49c8
  bit JOY_BIT_A, a
  jr z, draw_item_cursor
  ld hl, ITEM_CURSOR
  set 7, [hl]
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
  inc a
  ld [cmd_menu_step], a
  ld [ITEM_TAKEN], a
  xor a
  ld [menu_value], a
  ld [ACTION_CURSOR], a
  ; falls into the cursor
draw_item_cursor:
  ld hl, ITEM_CURSOR
  ld de, item_cursor_cells
  ld b, ITEM_CURSOR_ROWS
  jp func_03_602e
  ASSERT @ <= $4B72

; func_03_4b72: the action: use and throw away, give between them when
; another member can be chosen.
SECTION "func_03_4b72", ROMX[$4B72], BANK[$03]
func_03_4b72:
  call action_rows
  ld hl, ACTION_CURSOR
  call func_03_4625
  push af
  ld a, [ACTION_CURSOR]
  ld [menu_temp], a
  pop af
  jr nz, .cursor
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, func_03_49c8
  bit JOY_BIT_A, a
  jr z, .cursor
  ld hl, ACTION_CURSOR
  set 7, [hl]
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
  ld a, 3
  ld [cmd_menu_step], a
  xor a
  ld [menu_value], a
  ld [TARGET_CURSOR], a
  call func_03_41ec
  jr nz, .target
  ld hl, menu_temp
  sla [hl]
.target:
  xor a
  ld [menu_step], a
  call func_03_4d48
.cursor:
  call action_rows
  ld b, a
  ld hl, ACTION_CURSOR
  ld de, action_cursor_cells
  jp func_03_602e

; A = the action window's rows.
action_rows:
  call func_03_41ec
  ld a, 2
  ret z
  inc a
  ret
  ASSERT @ <= $4BDC

; func_03_4bdc: the member the item is used on or given to; Left/Right turn
; the receiver's page of six items or more.
SECTION "func_03_4bdc", ROMX[$4BDC], BANK[$03]
func_03_4bdc:
  ld a, [party_count]
  ld hl, TARGET_CURSOR
  call func_03_4625
  push af
  ld a, [TARGET_CURSOR]
  call func_03_425c
  ld [menu_step], a
  pop af
  jr z, .keys
  xor a
  ld [inventory_page], a
  call func_03_438e
  jr .cursor
.keys:
  ld a, [joy_pressed]
  and 1 << JOY_BIT_LEFT | 1 << JOY_BIT_RIGHT
  jr z, .back
  ld a, [menu_step]
  call func_03_507a
  cp RECEIVER_PAGED_ITEMS
  jr c, .cursor
  ld hl, inventory_page
  ld a, [hl]
  xor 1
  ld [hl], a
  call func_03_438e
  jr .cursor
.back:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jp nz, func_03_49c8
  bit JOY_BIT_A, a
  jr z, .cursor
  call func_03_4d8d
  ld hl, TARGET_CURSOR
  set 7, [hl]
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
  ld a, OUTCOME_STEP
  ld [cmd_menu_step], a
  xor a
  ld [menu_value], a
.cursor:
  ld a, [party_count]
  ld b, a
  ld hl, TARGET_CURSOR
  ld de, target_cursor_cells
  jp func_03_602e
  ASSERT @ <= $4C4B

; func_03_4c4b: the outcome, once its message has printed: the answers to
; the yes/no questions, else back to the command list (or the menu closes).
SECTION "func_03_4c4b", ROMX[$4C4B], BANK[$03]
func_03_4c4b:
  ld a, [text_state]
  and a
  ret nz
  ld a, [menu_arg]
  cp OUTCOME_DISCARD_ASK
  jr z, .discard
  cp OUTCOME_QUESTION
  jr z, .question
  cp OUTCOME_ANSWER_NO
  jp nz, func_03_4cff
.question:
  ld a, [yes_no_choice]
  and a
  ld a, OUTCOME_ANSWER_YES
  jr z, .outcome
  ld a, OUTCOME_ANSWER_NO
  jr .outcome
.discard:
  ld a, [yes_no_choice]
  and a
  jr nz, .kept
  ld a, [chosen_item]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .away
  call func_03_508c
  bit ATTRIBUTE_KEPT_ON, h
  ld a, OUTCOME_KEPT_ON
  jr nz, .shown
.away:
  ld a, [menu_substate]
  call func_03_68f9
  ld a, OUTCOME_DISCARDED
  jr nz, .use_up
  call func_03_4d35
  ld [menu_state], a
  ld a, OUTCOME_DISCARDED_FALLEN
.use_up:
  ld [menu_arg], a
  call func_03_4f9d
  jr .message
.shown:
  ld [menu_arg], a
.message:
  ld a, OUTCOME_STEP
  ld [cmd_menu_step], a
  jr .drawn
.outcome:
  ld [menu_arg], a
.drawn:
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
  xor a
  ld [menu_value], a
  ret
.kept:
  call func_03_6241
  call func_03_6321
  call draw_item_cursor
  ld hl, ACTION_CURSOR
  res 7, [hl]
  ld a, 2
  ld [cmd_menu_step], a
  jr .drawn
  ASSERT @ <= $4CFF

; func_03_4cff: the end of an outcome: on the world map the field sequence
; of its message starts; back to the command list with the cursor on this
; command, or the menu closes when the item said so.
SECTION "func_03_4cff", ROMX[$4CFF], BANK[$03]
func_03_4cff:
  ld a, [menu_arg]
  cp OUTCOME_SEQUENCE
  jr nz, .back
  ld a, [map_group]
  and a
  jr nz, .back
  ASSERT @ == $4D0C
  ld hl, field_status
  set FIELD_SEQUENCE_BIT, [hl]
.back:
  ld a, [menu_close_flag]
  and a
  ld a, MENU_STATE_DRAWN
  jr z, .state
  ld a, 4
.state:
  ld [cmd_menu_state], a
  xor a
  ld [menu_value], a
  ld [cmd_menu_substate], a
  ld [cmd_menu_step], a
  ld hl, menu_cursor
  res 7, [hl]
  ret
  ASSERT @ <= $4D35

; func_03_4d35: A = the first member with hit points (2 when neither of the
; first two has any).
SECTION "func_03_4d35", ROMX[$4D35], BANK[$03]
func_03_4d35:
  ld c, 0
.member:
  ld a, c
  call func_03_68f9
  jr nz, .found
  inc c
  ld a, c
  cp 2
  jr c, .member
.found:
  ld a, c
  ret
  ASSERT @ <= $4D48

; func_03_4d48: the action taken: a use at once (or the member to choose
; first), a give waits for its receiver, a throw-away asks.
SECTION "func_03_4d48", ROMX[$4D48], BANK[$03]
func_03_4d48:
  ld a, [menu_temp]
  and a
  jr z, .use
  dec a
  ret z
  call func_03_4e29
  ld a, [menu_substate]
  call func_03_4f11
  jr .outcome
.use:
  ld a, OUTCOME_FALLEN_USER
  ld [menu_arg], a
  ld a, [menu_substate]
  call func_03_68f9
  jr z, .outcome
  call func_03_508c
  bit ATTRIBUTE_ON_MEMBER, l
  jr z, .now
  call func_03_41ec
  ret nz
.now:
  ld a, OUTCOME_STEP
  ld [cmd_menu_step], a
  call func_03_4e3a
  ld a, [menu_substate]
  jp func_03_4f11
.outcome:
  ld a, OUTCOME_STEP
  ld [cmd_menu_step], a
  ret
  ASSERT @ <= $4D8D

; func_03_4d8d: the action on the chosen member: the use, or the give with
; its refusals and the outcome by who has hit points.
SECTION "func_03_4d8d", ROMX[$4D8D], BANK[$03]
func_03_4d8d:
  ld a, [menu_temp]
  and a
  jr nz, .give
  call func_03_4e3a
  ld a, [menu_substate]
  jp func_03_4f11
.give:
  ld a, [chosen_item]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .room
  call func_03_508c
  bit ATTRIBUTE_KEPT_ON, h
  ld a, OUTCOME_KEPT_ON
  jr nz, .outcome
.room:
  call same_member
  jr z, .move
  ld a, [menu_step]
  call func_03_507a
  cp RECORD_ITEM_SLOTS
  ld a, OUTCOME_RECEIVER_FULL
  jr z, .outcome
.move:
  call func_03_4f1e
  ld a, [menu_step]
  call func_03_4f11
  ld a, [menu_substate]
  call func_03_4f11
  ld a, [menu_substate]
  call func_03_68f9
  ld b, a
  ld a, [menu_step]
  call func_03_68f9
  jr nz, .receiver_up
  ld a, b
  and a
  ld a, OUTCOME_GIVEN_TO_FALLEN
  jr nz, .outcome
  call func_03_4d35
  ld [menu_state], a
  ld a, OUTCOME_GIVEN_BOTH_FALLEN
  jr .outcome
.receiver_up:
  ld a, b
  and a
  ld a, OUTCOME_GIVEN_BY_FALLEN
  jr z, .outcome
  call same_member
  ld a, OUTCOME_GIVEN
  jr nz, .outcome
  inc a
.outcome:
  ld [menu_arg], a
  ret

; Z when the receiver is the owner.
same_member:
  ld a, [menu_step]
  ld b, a
  ld a, [menu_substate]
  cp b
  ret
  ASSERT @ <= $4E29

; func_03_4e29: the throw-away question, or its refusal.
SECTION "func_03_4e29", ROMX[$4E29], BANK[$03]
func_03_4e29:
  call func_03_50cd
  ld a, OUTCOME_DISCARD_ASK
  jr nz, .outcome
  inc a
.outcome:
  ld [menu_arg], a
  ret
  ASSERT @ <= $4E3A

; func_03_68f9: A = the hit points of member A, HL at them, Z when none.
SECTION "func_03_68f9", ROMX[$68F9], BANK[$03]
func_03_68f9:
  ld h, RECORD_HP
  call func_03_4239
  ld a, [hl]
  and a
  ret
  ASSERT @ <= $6906
