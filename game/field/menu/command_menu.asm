; The field command menu's state machine: one handler a frame, chosen by
; cmd_menu_state (open, draw, print, input, close). Draw and print dispatch
; on the command (cmd_menu_substate) and its step (cmd_menu_step); input
; waits for a jingle to end before the command's input step runs.

DEF MENU_STATE_DRAWN     EQU 1
DEF COMMAND_CURSOR_CELLS EQU 4
DEF MENU_LEVEL_CURSORS   EQU 7       ; menu_cursor bytes 1-7
DEF JINGLE_FLAG          EQU menu_misc
DEF ITEM_TAKEN           EQU menu_misc + $02
DEF CONTINUATION         EQU menu_misc + $03  ; 2 bytes, low first
DEF ITEM_PAGE_ROWS       EQU 5
DEF ITEM_CURSOR          EQU menu_cursor + $02
DEF ITEM_MESSAGE_STEP    EQU 4
DEF SPELL_MESSAGE_STEP   EQU 3
DEF MENU_NAME_ARG        EQU text_args
DEF MENU_ITEM_ARG        EQU text_args + $09
DEF MENU_THIRD_NAME_ARG  EQU text_args + $19

; func_03_426b: the frame entry, far-called once a frame while the menu is
; open.
SECTION "func_03_426b", ROMX[$426B], BANK[$03]
func_03_426b:
  ld a, [cmd_menu_state]
  jump_table func_03_5a33, func_03_4279, func_03_4413, func_03_451b, func_03_5ae7
  ASSERT @ == $4279

; func_03_4279: the draw state: the windows of the command's step, then on
; to the print state (menu_draw_done), unless the step leaves through
; menu_draw_again.
SECTION "func_03_4279", ROMX[$4279], BANK[$03]
func_03_4279:
  ld hl, menu_draw_done
  push hl
  ld a, [cmd_menu_substate]
  jump_table draw_command_window, draw_item_step, draw_spell_step, draw_status_step, draw_equipment_step
  ASSERT @ == $428B
menu_draw_done:
  ld hl, cmd_menu_state
  inc [hl]
  ret
  ASSERT @ == $4290
; Drops menu_draw_done: the state stays at draw for one more frame.
menu_draw_again:
  pop hl
  ret
  ASSERT @ == $4292
draw_command_window:
  call func_03_5908
  call func_03_5944
  call func_03_5950
  jp func_03_5971
  ASSERT @ == $429E
draw_status_step:
  ld a, [cmd_menu_step]
  jump_table draw_status_page, draw_strength_page, draw_spell_page
  ASSERT @ == $42A8
draw_status_page:
  call func_03_5f40
  jp func_03_5b87
  ASSERT @ == $42AE
draw_strength_page:
  jp func_03_5bf5
  ASSERT @ == $42B1
draw_spell_page:
  jp func_03_5c19
  ASSERT @ == $42B4
draw_spell_step:
  ld a, [cmd_menu_step]
  jump_table draw_caster_step, draw_spell_list_step, draw_target_step, draw_message_frame, draw_message_frame
  ASSERT @ == $42C2
draw_caster_step:
  xor a
  ld [menu_close_flag], a
  ld [menu_state], a
  ld [menu_substate], a
  ld [menu_step], a
  call func_03_5f6a
  jp func_03_607c
  ASSERT @ == $42D5
draw_spell_list_step:
  xor a
  ld [menu_close_flag], a
  jp func_03_60c6
  ASSERT @ == $42DC
draw_target_step:
  xor a
  ld [menu_close_flag], a
  jp func_03_6490
  ASSERT @ == $42E3
draw_message_frame:
  jp func_03_5b72
  ASSERT @ == $42E6

; func_03_42e6: the item cursor and page on the first unequipped item
; (nothing while an item is taken).
SECTION "func_03_42e6", ROMX[$42E6], BANK[$03]
func_03_42e6:
  ld a, [ITEM_TAKEN]
  and a
  ret nz
  ld [inventory_page_shown], a
  call first_unequipped_item
  cp ITEM_PAGE_ROWS
  jr c, .row
  ld b, a
  ld a, [inventory_rows_2]
  and a
  jr z, .row
  ld a, 1
  ld [inventory_page_shown], a
  ld a, b
  sub ITEM_PAGE_ROWS
.row:
  ld [ITEM_CURSOR], a
  ret
  ASSERT @ <= $4312

; func_03_4312: the item cursor on the first unequipped item when that item
; lies on the page shown, else on row 0 (nothing while an item is taken).
SECTION "func_03_4312", ROMX[$4312], BANK[$03]
func_03_4312:
  ld a, [ITEM_TAKEN]
  and a
  ret nz
  call first_unequipped_item
  cp ITEM_PAGE_ROWS
  jr c, .row
  ld b, a
  ld a, [inventory_rows_2]
  and a
  jr z, .row
  ld a, b
  sub ITEM_PAGE_ROWS
.row:
  ld [ITEM_CURSOR], a
  ld a, [equipped_count]
  cp ITEM_PAGE_ROWS
  ld a, [inventory_page_shown]
  jr nc, .on_second_page
  and a
  ret z
  jr .top_row
.on_second_page:
  and a
  ret nz
.top_row:
  xor a
  ld [ITEM_CURSOR], a
  ret

; A = the list position of the first unequipped item: the equipped count,
; or 0 when it is not below the item count.
first_unequipped_item:
  ld a, [inventory_count]
  ld b, a
  ld a, [equipped_count]
  cp b
  ret c
  xor a
  ret
  ASSERT @ <= $4354

SECTION "draw_item_step", ROMX[$4354], BANK[$03]
draw_item_step:
  ld a, [cmd_menu_step]
  jump_table draw_owner_step, draw_item_list_step, draw_action_step, draw_receiver_step, draw_message_frame_2
  ASSERT @ == $4362
draw_owner_step:
  xor a
  ld [ITEM_TAKEN], a
  ASSERT @ == $4366
draw_item_list_step:
  xor a
  ld [menu_close_flag], a
  call func_03_5f8c
  call func_03_63e8
  call func_03_4312
  jp func_03_6321
  ASSERT @ == $4376
draw_action_step:
  xor a
  ld [menu_close_flag], a
  jp func_03_6434
  ASSERT @ == $437D
draw_receiver_step:
  xor a
  ld [menu_close_flag], a
  ld [inventory_page], a
  call func_03_645b
  call func_03_438e
  ret
  ASSERT @ == $438B
draw_message_frame_2:
  jp func_03_5b72
  ASSERT @ == $438E

; func_03_438e: with an action chosen, the item-name window and the
; receiver's inventory window.
SECTION "func_03_438e", ROMX[$438E], BANK[$03]
func_03_438e:
  ld a, [menu_temp]
  and a
  ret z
  call func_03_6278
  far_call func_0a_4c0b
  ret
  ASSERT @ <= $439E

SECTION "draw_equipment_step", ROMX[$439E], BANK[$03]
draw_equipment_step:
  ld a, [cmd_menu_step]
  jump_table draw_equipment_member, draw_first_category, draw_category, draw_category, draw_category, \
             draw_category, draw_message_frame_3
  ASSERT @ == $43B0
draw_equipment_member:
  call func_03_5732
  call func_03_41ec
  jr z, .one_member
  call func_03_5fbf
  call func_03_64bd
  jp func_03_576c
.one_member:
  call func_03_5704
  call func_03_64bd
  call func_03_576c
  ld hl, cmd_menu_step
  inc [hl]
  jp menu_draw_again
  ASSERT @ == $43D1
draw_first_category:
  call func_03_64d6
  ASSERT @ == $43D4
draw_category:
  call func_03_5194
  call func_03_6724
  call func_03_64e2
  call func_03_666f
  call func_03_520d
  call func_03_6703
  jp func_03_576c
  ASSERT @ <= $43F4

SECTION "draw_message_frame_3", ROMX[$43F4], BANK[$03]
draw_message_frame_3:
  jp func_03_5b72
  ASSERT @ == $43F7

; func_03_43f7: the item command's start: its work bytes cleared, member 0's
; item list with the cursor on its first unequipped item, the item-name
; window (which sets the first step).
SECTION "func_03_43f7", ROMX[$43F7], BANK[$03]
func_03_43f7:
  xor a
  ld [menu_state], a
  ld [menu_substate], a
  ld [menu_step], a
  ld [chosen_item], a
  ld [menu_temp], a
  call func_03_63da
  call func_03_63e8
  call func_03_42e6
  jp func_03_6241
  ASSERT @ == $4413

; func_03_4413: the print state: the numbers, names and message of the
; command's step, then on to the input state (menu_print_done).
SECTION "func_03_4413", ROMX[$4413], BANK[$03]
func_03_4413:
  xor a
  ld [menu_value], a
  ld a, [cmd_menu_substate]
  jump_table print_command_window, func_03_449d, print_spell_step, print_status_step, print_equipment_step
  ASSERT @ == $4425
menu_print_done:
  ld hl, cmd_menu_state
  inc [hl]
  ret
  ASSERT @ == $442A
print_command_window:
  call func_03_59b5
  jr menu_print_done
  ASSERT @ == $442F
print_status_step:
  ld a, [cmd_menu_step]
  jump_table print_status_page, print_strength_page, print_spell_page
  ASSERT @ == $4439
print_done_near_status:
  jp menu_print_done
  ASSERT @ == $443C
print_status_page:
  call func_03_5c2e
  jr print_done_near_status
  ASSERT @ == $4441
print_strength_page:
  call func_03_5d09
  jr print_done_near_status
  ASSERT @ == $4446
print_spell_page:
  xor a
  ld [menu_panel], a
  call func_03_5d9b
  jp menu_print_done
  ASSERT @ == $4450
print_spell_step:
  ld a, [cmd_menu_step]
  jump_table print_caster_step, print_spell_list_step, print_target_step, print_refusal_step, print_outcome_step
  ASSERT @ == $445E
print_done_near_spells:
  jp menu_print_done
  ASSERT @ == $4461
print_caster_step:
  call func_03_60db
  jr print_done_near_spells
  ASSERT @ == $4466
print_spell_list_step:
  call func_03_61ae
  jr print_done_near_spells
  ASSERT @ == $446B
print_target_step:
  call func_03_61fb
  jr print_done_near_spells
  ASSERT @ == $4470
; The refusal names the first record's member, whatever the order.
print_refusal_step:
  ld hl, party_records
  call func_1afa
  jr open_spell_message
  ASSERT @ == $4478
print_outcome_step:
  ld a, [menu_substate]
  call func_1ae8
  call func_1afa
  ld a, [menu_step]
  ld de, MENU_NAME_ARG
  call func_03_6799
open_spell_message:
  xor a
; Opens message A/menu_arg of the menu's message bank, then on to input.
open_menu_message:
  ld [msg_group], a
  ld a, [menu_arg]
  ld [msg_index], a
  far_call func_2b_4001
  jp menu_print_done
  ASSERT @ == $449D

; func_03_449d: the item command's print step: only its message step
; prints, naming the owner, the receiver, the item and a third member.
SECTION "func_03_449d", ROMX[$449D], BANK[$03]
func_03_449d:
  ld a, [cmd_menu_step]
  cp ITEM_MESSAGE_STEP
  jp nz, menu_print_done
  ld a, [menu_substate]
  call func_1ae8
  call func_1afa
  ld a, [menu_step]
  ld de, MENU_NAME_ARG
  call func_03_6799
  call func_03_67ad
  ld a, [menu_state]
  ld de, MENU_THIRD_NAME_ARG
  call func_03_6799
  ld a, 1
  jp open_menu_message
  ASSERT @ <= $44D7

SECTION "print_equipment_step", ROMX[$44D7], BANK[$03]
print_equipment_step:
  ld a, [cmd_menu_step]
  jump_table print_equipment_member, print_nothing, print_nothing, print_nothing, print_nothing, \
             print_nothing, print_equipment_message
  ASSERT @ == $44E9
print_done_near_equipment:
  jp menu_print_done
  ASSERT @ == $44EC
; The empty category list of step 0, so that no stale list reaches the
; member choice.
print_equipment_member:
  call func_03_6724
  ASSERT @ == $44EF
print_nothing:
  jr print_done_near_equipment
  ASSERT @ == $44F1
print_equipment_message:
  ld a, [menu_substate]
  call func_1ae8
  call func_1afa
  ld a, [chosen_item]
  and $7F
  ld l, a
  ld h, ITEM_NAME_GROUP
  ld de, MENU_NAME_ARG
  call func_0903
  ld a, 2
  jp open_menu_message
  ASSERT @ <= $451B

; func_03_451b: the input state. While the jingle flag is set nothing runs
; until sound slots 2 and 3 are both free; then the music comes back, the
; flag clears and the waiting step goes on at its continuation. Otherwise
; the command's input step.
SECTION "func_03_451b", ROMX[$451B], BANK[$03]
func_03_451b:
  ld a, [JINGLE_FLAG]
  and a
  jp z, .input
  ld a, [MUSIC_SLOT_2_EVENT]
  ld hl, MUSIC_SLOT_3_EVENT
  and [hl]
  cp $FF
  ret nz
  ld a, [resume_music]
  call func_15ce
  xor a
  ld [JINGLE_FLAG], a
  ld a, [CONTINUATION]
  ld l, a
  ld a, [CONTINUATION + 1]
  ld h, a
  jp hl
.input:
  ld a, [cmd_menu_substate]
  jump_table func_03_4557, func_03_49b2, func_03_4734, func_03_4666, func_03_519d
  ASSERT @ == $454D
command_cursor_cells:
  dw $9C21, $9C26, $9C61, $9C66, $FFFF
  ASSERT @ == $4557

; func_03_4557: the command choice, once a frame: Up/Down take the other row,
; else Left/Right the other column; A chooses the command under the cursor
; (B alone closes the menu); the cursor is drawn last.
SECTION "func_03_4557", ROMX[$4557], BANK[$03]
func_03_4557:
  ld a, [joy_pressed]
  and (1 << JOY_BIT_UP) | (1 << JOY_BIT_DOWN)
  ld b, 2
  jr nz, .toggle
  ld a, [joy_pressed]
  and (1 << JOY_BIT_LEFT) | (1 << JOY_BIT_RIGHT)
  jr z, .buttons
  ld b, 1
.toggle:
  ld a, [menu_cursor]
  xor b
  ld [menu_cursor], a
  xor a
  ld [menu_value], a
.buttons:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr nz, .choose
  bit JOY_BIT_B, a
  jp z, .cursor
  ld hl, cmd_menu_state
  inc [hl]
  jp .cursor
.choose:
  call func_03_4220
  ld a, [menu_cursor]
  inc a
  ld [cmd_menu_substate], a
  dec a
  set 7, a
  ld [menu_cursor], a
  xor a
  ld [cmd_menu_step], a
  ld [menu_value], a
  ld hl, menu_cursor + 1
  ld bc, MENU_LEVEL_CURSORS
  call func_0d09
  ld a, MENU_STATE_DRAWN
  ld [cmd_menu_state], a
  call func_03_59ab
  ld a, [menu_cursor]
  and $7F
  jump_table .item, .spell, .cursor, .equipment
.item:
  xor a
  ld [ITEM_TAKEN], a
  ld [menu_close_flag], a
  call func_03_43f7
  ld a, [party_count]
  cp 1
  jr nz, .cursor
  ld [cmd_menu_step], a
  ld a, [inventory_count]
  and a
  jr nz, .cursor
  ld [menu_arg], a
  ld a, ITEM_MESSAGE_STEP
  ld [cmd_menu_step], a
  jr .cursor
.spell:
  xor a
  ld [menu_close_flag], a
  ld a, [game_select]
  and a
  jr nz, .party_spells
  ld a, [party_records + RECORD_SPELLS]
  and a
  jr nz, .cursor
  ld a, 2
  jr .refuse
.party_spells:
  ld a, [party_count]
  cp 2
  jr nc, .cursor
  xor a
.refuse:
  ld [menu_arg], a
  ld a, SPELL_MESSAGE_STEP
  ld [cmd_menu_step], a
  jr .cursor
.equipment:
  call func_03_574d
.cursor:
  ld hl, menu_cursor
  ld de, command_cursor_cells
  ld b, COMMAND_CURSOR_CELLS
  jp func_03_602e
  ASSERT @ <= $4625
