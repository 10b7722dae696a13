; The equipment command's input step, once a frame: the member choice (step
; 0), the categories 1-5 one after another (the first game skips 4) with
; their item lists and the empty row, and the refusal message (step 6).

DEF EQUIP_MESSAGE_STEP  EQU 6
DEF EQUIP_LAST_STEP     EQU 5
DEF EQUIP_SKIPPED_STEP  EQU 4  ; no accessories in the first game
DEF REFUSAL_ROW_CELL    EQU $9E20
DEF REFUSAL_ROW_CELLS   EQU 20

; Each step's cursor cells.
SECTION "equipment_cursor_tables", ROMX[$5104], BANK[$03]
equipment_cursor_tables:
  dw equipment_member_cells
  REPT 5
    dw equipment_list_cells
  ENDR
  ASSERT @ == $5110
equipment_member_cells:
  dw $9C61, $9CA1, $9CE1, $FFFF
  ASSERT @ == $5118
equipment_list_cells:
  dw $9CAB, $9CEB, $9D2B, $9D6B, $9DAB, $9DEB, $9E2B, $FFFF
  ASSERT @ == $5128
; Each step's row-count byte.
equipment_row_counts:
  dw menu_temp, cmd_menu_vars, cmd_menu_vars + 1, cmd_menu_vars + 2, cmd_menu_vars + 3, cmd_menu_vars + 4
  ASSERT @ == $5134

; func_03_5134: HL = the cursor byte of step A. A kept.
SECTION "func_03_5134", ROMX[$5134], BANK[$03]
func_03_5134:
  push af
  ld hl, menu_cursor + 1
  jr cursor_byte_of_step
  ASSERT @ == $513A

; func_03_513a: C = the rows of the page shown of the list whose item count
; is at HL.
SECTION "func_03_513a", ROMX[$513A], BANK[$03]
func_03_513a:
  ld a, [work_list_page]
  and a
  jr z, .first_page
  ld a, [hl]
  sub 5
  ld c, a
  ret
.first_page:
  ld a, [work_list_lengths + 1]
  and a
  ld c, 5
  ret nz
  ld c, [hl]
  ret
  ASSERT @ <= $5152

; func_03_5152: the list cursor step of the current step and the cursor
; drawn; HL = its cursor byte, NZ when it moved.
SECTION "func_03_5152", ROMX[$5152], BANK[$03]
func_03_5152:
  call step_rows
  call func_03_4626
  push af
  call func_03_5184
  res 7, [hl]
  ld b, c
  call func_03_6018
  pop af
  ret
; C = the rows of the current step (the empty row counted in the
; categories), HL = its cursor byte.
step_rows:
  ld a, [cmd_menu_step]
  add a, a
  ld hl, equipment_row_counts
  call func_03_41e2
  ld a, [hli]
  ld h, [hl]
  ld l, a
  call func_03_513a
  ld a, [cmd_menu_step]
  and a
  jr z, .cursor_byte
  inc c
.cursor_byte:
  jp func_03_5134
cursor_byte_of_step:
  call func_03_41e2
  pop af
  ret
  ASSERT @ <= $5184

; func_03_5184: DE = the cursor cells of the current step. HL kept.
SECTION "func_03_5184", ROMX[$5184], BANK[$03]
func_03_5184:
  push hl
  ld a, [cmd_menu_step]
  add a, a
  ld hl, equipment_cursor_tables
  call func_03_41e2
  ld a, [hli]
  ld e, a
  ld d, [hl]
  pop hl
  ret
  ASSERT @ == $5194

; func_03_5194: the current step's cursor byte cleared; func_03_5197: step
; A's.
SECTION "func_03_5194", ROMX[$5194], BANK[$03]
func_03_5194:
  ld a, [cmd_menu_step]
  ASSERT @ == $5197
SECTION "func_03_5197", ROMX[$5197], BANK[$03]
func_03_5197:
  call func_03_5134
  ld [hl], 0
  ret
  ASSERT @ == $519D

; func_03_519d: the equipment command's input step.
SECTION "func_03_519d", ROMX[$519D], BANK[$03]
func_03_519d:
  ld a, [cmd_menu_step]
  jump_table func_03_51af, func_03_522d, func_03_52f6, func_03_52f6, func_03_52f6, func_03_52f6, func_03_53e4
  ASSERT @ == $51AF

; func_03_51af: the member choice; the window shows the equipment of the
; member under the cursor.
SECTION "func_03_51af", ROMX[$51AF], BANK[$03]
func_03_51af:
  call func_03_5152
  push af
  ld a, [hl]
  call func_03_425c
  ld [menu_substate], a
  pop af
  jp nz, func_03_576c
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr nz, .chosen
  bit JOY_BIT_B, a
  ret z
  jp leave_equipment
.chosen:
  set 7, [hl]
  xor a
  ld [menu_value], a
  ld hl, menu_cursor + 1
  ld de, equipment_member_cells
  ld a, [party_count]
  ld b, a
  call func_03_6018
  ld a, 1
  ld [cmd_menu_state], a
  ld [cmd_menu_step], a
  call func_03_5704
  call func_03_56ba
  ld a, 1
  jp func_03_5197

; Back to the command choice, its cursor on this command.
leave_equipment:
  ld a, 1
  ld [cmd_menu_state], a
  xor a
  ld [menu_value], a
  ld [cmd_menu_substate], a
  ld [cmd_menu_step], a
  ld hl, menu_cursor
  res 7, [hl]
  ret
  ASSERT @ <= $520D

; func_03_520d: the list cursor step, then the entry under the cursor in
; chosen_item (0 for the empty row) and its list position in cursor_blink.
SECTION "func_03_520d", ROMX[$520D], BANK[$03]
func_03_520d:
  call func_03_5152
  push af
  push hl
  jp take_entry
  ASSERT @ <= $521E

; func_03_521e: its return address becomes the continuation; while the
; jingle plays the caller's caller returns, else the caller goes on now.
SECTION "func_03_521e", ROMX[$521E], BANK[$03]
func_03_521e:
  pop hl
  ld a, l
  ld [menu_misc + 3], a
  ld a, h
  ld [menu_misc + 4], a
  ld a, [menu_misc]
  and a
  ret nz
  jp hl
  ASSERT @ == $522D

; func_03_522d: the first category's input.
SECTION "func_03_522d", ROMX[$522D], BANK[$03]
func_03_522d:
  call func_03_520d
  jp nz, func_03_6703
  call page_keys
  ret c
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jp nz, choose_item
  bit JOY_BIT_B, a
  ret z
  call func_03_5ffb
  call func_03_41ec
  jp z, leave_equipment
  ld hl, menu_cursor + 1
  res 7, [hl]
  xor a
  ld [cmd_menu_step], a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  ret

; Left/Right with a second page: the other page shown, the cursor kept on
; its rows; C when it was turned.
page_keys:
  ld a, [joy_pressed]
  and 1 << JOY_BIT_RIGHT | 1 << JOY_BIT_LEFT
  ret z
  ld a, [work_list_lengths + 1]
  and a
  ret z
  ld a, [work_list_page]
  xor 1
  ld [work_list_page], a
  ld hl, work_list_lengths
  call func_03_41e2
  ld b, [hl]
  ld a, [cmd_menu_step]
  call func_03_5134
  ld a, [hl]
  cp b
  jr c, .row_kept
  ld a, b
  dec a
  ld [hl], a
.row_kept:
  ld a, b
  call show_page
  scf
  ret

; The page of A entries drawn with its names, the entry under the cursor
; taken and its name printed.
show_page:
  call func_03_64e2
  call func_03_666f
  call func_03_520d
  jp func_03_6703
  ASSERT @ <= $52F6

; func_03_52f6: the input of categories 2-5.
SECTION "func_03_52f6", ROMX[$52F6], BANK[$03]
func_03_52f6:
  call func_03_520d
  jp nz, func_03_6703
  call page_keys
  ret c
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr nz, choose_item
  bit JOY_BIT_B, a
  ret z
  ld a, [cmd_menu_step]
  call func_03_5134
  res 7, [hl]
  call func_03_5ffb
  ld a, [cmd_menu_step]
  dec a
  call is_skipped_category
  jr nz, .category_before
  dec a
.category_before:
  ld [cmd_menu_step], a
  ld a, 1
  ld [cmd_menu_state], a
  jr show_category

; The row under the cursor confirmed and carried out: on to the next
; category (once the jingle has ended), or to the message when refused.
choose_item:
  call step_rows
  set 7, [hl]
  xor a
  ld [menu_value], a
  ld b, c
  ld de, equipment_list_cells
  call func_03_6018
  call func_03_5482
  jr z, .carried_out
  ld a, [cmd_menu_step]
  ld [menu_saved_step], a
  ld a, EQUIP_MESSAGE_STEP
  ld [cmd_menu_step], a
  ld a, 1
  ld [cmd_menu_state], a
  ret
.carried_out:
  call func_03_521e
  xor a
  ld [menu_saved_step], a
  inc a
  ld [cmd_menu_state], a
  ld a, [cmd_menu_step]
  cp EQUIP_LAST_STEP
  jr nz, .next_category
  ld a, [chosen_item]
  and a
  jp z, leave_equipment
  jr show_category
.next_category:
  inc a
  call is_skipped_category
  jr nz, .category_set
  inc a
.category_set:
  ld [cmd_menu_step], a
; The current step's list from its first row: built, drawn, named, its
; entry taken and named.
show_category:
  xor a
  ld [menu_value], a
  call func_03_5194
  call func_03_6724
  ld a, [work_list_lengths]
  jp show_page

; Z when A is the category the first game skips. A kept.
is_skipped_category:
  cp EQUIP_SKIPPED_STEP
  ret nz
  ld b, a
  ld a, [game_select]
  and a
  ld a, b
  ret
  ASSERT @ <= $53E4

; func_03_53e4: the refusal message's step: once it has printed, the
; message row blanked and the category shown again.
SECTION "func_03_53e4", ROMX[$53E4], BANK[$03]
func_03_53e4:
  ld a, [text_state]
  and a
  ret nz
  ld a, [menu_saved_step]
  ld [cmd_menu_step], a
  xor a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  ld hl, REFUSAL_ROW_CELL
  ld bc, REFUSAL_ROW_CELLS << 8 | TILE_BLANK
.cell:
  call func_03_62d6
  dec b
  jr nz, .cell
  jp func_03_64bd

; The tail of func_03_520d (its flags and HL on the stack).
take_entry:
  ld a, [hl]
  and $7F
  call func_03_55e1
  call func_03_55f5
  ld [chosen_item], a
  call func_03_5611
  pop hl
  pop af
  ret
  ASSERT @ <= $5426
