; The vault's item deposit: a member hands over one item (one copy of a
; stacking item) per confirmation, and the vault counts it in item_store, at
; most 99 of a kind. In the second game with two or more members the member
; is chosen first, paging through the highlighted member's items; then one
; item is chosen three to a page, deposited, and a question offers more from
; the same member. Every way out goes to the side's back handler.

INCLUDE "vault.inc"

DEF DEPOSIT_START          EQU 0
DEF DEPOSIT_MEMBER_SCREEN  EQU 1
DEF DEPOSIT_MEMBER_CHOICE  EQU 2
DEF DEPOSIT_MEMBER_CHOSEN  EQU 3
DEF DEPOSIT_ITEM_SCREEN    EQU 4
DEF DEPOSIT_ITEM_CHOICE    EQU 5
DEF DEPOSIT_MOVE           EQU 6
DEF DEPOSIT_TOLD           EQU 7
DEF DEPOSIT_LEAVE          EQU 8
DEF DEPOSIT_AFTER          EQU 9
DEF DEPOSIT_MORE_ANSWERED  EQU 10
DEF DEPOSIT_OTHER_MEMBER   EQU 13
DEF DEPOSIT_OTHER_WINDOW   EQU 14

SECTION "func_1d_474e", ROMX[$474E], BANK[$1D]
func_1d_474e:
  ld a, [menu_step]
  jump_table func_1d_4774, func_1d_47f4, func_1d_48a7, func_1d_49a5, func_1d_49f8, func_1d_4a6d, \
             func_1d_4b9e, func_1d_4cd3, func_1d_4d0e, func_1d_4d18, func_1d_4d4c, func_1d_4d83, \
             func_1d_4dbe, func_1d_4e7c, func_1d_4e8f, func_1d_4d83, func_1d_4ebb
  ASSERT @ == $4774

; Step 0: the windows erased. With the member choice its question, the
; cursor on the first member; otherwise the first member's items, or the
; news that it holds none.
SECTION "func_1d_4774", ROMX[$4774], BANK[$1D]
func_1d_4774:
  call func_1d_4171
  xor a
  ld [cursor_blink], a
  call vault_member_choice
  jr nc, .alone
  ld hl, MSG_WHICH_DEPOSITOR
  call func_1d_40ce
  xor a
  ld [depositor], a
  call deposit_count
  ld a, DEPOSIT_MEMBER_SCREEN
  ld [menu_step], a
  ret
.alone:
  xor a
  ld [deposit_page], a
  call depositor_record
  push hl
  ld de, RECORD_ITEMS
  add hl, de
  ld a, [hl]
  pop hl
  and a
  jr z, .none
  ld hl, MSG_WHICH_ITEM
  ld a, DEPOSIT_ITEM_SCREEN
  jr .show
.none:
  call func_1afa
  xor a
  ld [menu_temp], a
  ld hl, MSG_NO_ITEMS
  ld a, DEPOSIT_LEAVE
.show:
  ld [menu_step], a
  jp func_1d_40ce

; Step 1, once the question has printed: the member window with the status
; marks, the item window with the first member's first page.
SECTION "func_1d_47f4", ROMX[$47F4], BANK[$1D]
func_1d_47f4:
  wait_for_text
  call vault_clear_list_tiles
  call vault_member_window
  ld hl, MEMBER_WINDOW_OFFSET
  ld de, vault_member_block
  call vault_tile_block
  call deposit_count
  xor a
  ld [deposit_page], a
  ld [deposit_row], a
  call func_1d_58ff
  ld a, DEPOSIT_MEMBER_CHOICE
  ld [menu_step], a
  ret

; The member window for party_count members at the window origin, with their
; status marks.
vault_member_window:
  ld a, [party_count]
  ld hl, member_window_blocks
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, MENU_WINDOW_OFFSET
  call vault_tile_block
  ld a, [party_count]
  ld hl, vault_mark_lists
  call func_0eb4
  ld d, h
  ld e, l
  ld a, [party_count]
  ld b, a
  jp func_1d_42b2

SECTION "member_window_blocks", ROMX[$4885], BANK[$1D]
member_window_blocks:
  dw vault_member_window_1, vault_member_window_1, vault_member_window_2, vault_member_window_3
vault_mark_lists:
  dw .one, .one, .two, .three
.one:
  cursor_list $0066
.two:
  cursor_list $0066, $00A6
.three:
  cursor_list $0066, $00A6, $00E6
  ASSERT @ == $48A7

; Step 2: the member choice. Right and Left page through the highlighted
; member's items, counted first, so that a move, a page turn and A in one
; frame page through the chosen member's own items. B or Start ends the
; deposit; A takes the member with the confirm sound; a move to another
; member shows its first page.
SECTION "func_1d_48a7", ROMX[$48A7], BANK[$1D]
func_1d_48a7:
  call member_cursor_list
  ld hl, depositor
  call func_1d_4048
  call deposit_count
  call deposit_turn_page
  jr nc, .buttons
  call func_1d_58ff
  call func_1d_407a
.buttons:
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jp nz, deposit_cancel
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .moved
  ld a, SFX_CONFIRM
  call func_1630
  ld a, DEPOSIT_MEMBER_CHOSEN
  ld [menu_step], a
  ret
.moved:
  ld a, [joy_repeat]
  and JOY_UP_OR_DOWN
  ret z
  xor a
  ld [deposit_page], a
  ld [deposit_row], a
  jp func_1d_58ff

; B = party_count, DE = the member cursor list for it.
member_cursor_list:
  ld a, [party_count]
  ld hl, vault_member_cursor_lists
  call func_0eb4
  ld d, h
  ld e, l
  ld a, [party_count]
  ld b, a
  ret

; B or Start: nothing deposited, the deposit ends after its message.
deposit_cancel:
  ld hl, MSG_NOTHING_MOVED
  call func_1d_40ce
  xor a
  ld [submenu_cursor], a
  ld a, DEPOSIT_LEAVE
  ld [menu_step], a
  ret

; The page of the deposit's item list turned by Right or Left over the
; pages of menu_temp items; carry after a turn.
deposit_turn_page:
  ld a, [menu_temp]
  call vault_last_page
  ld b, a
  ld hl, deposit_page
  jp vault_turn_page

SECTION "vault_member_cursor_lists", ROMX[$498B], BANK[$1D]
vault_member_cursor_lists:
  dw .one, .one, .two, .three
.one:
  cursor_list $0061
.two:
  cursor_list $0061, $00A1
.three:
  cursor_list $0061, $00A1, $00E1
  ASSERT @ == $49A5

; Step 3: the windows erased, the member's name kept for the messages; its
; items next, or the news that it holds none.
SECTION "func_1d_49a5", ROMX[$49A5], BANK[$1D]
func_1d_49a5:
  call func_1d_4171
  call depositor_record
  push hl
  call func_1afa
  pop hl
  ld de, RECORD_ITEMS
  add hl, de
  ld a, [hl]
  and a
  ld hl, MSG_WHICH_ITEM
  ld a, DEPOSIT_ITEM_SCREEN
  jr nz, .show
  ld hl, MSG_NO_ITEMS
  call vault_member_choice
  ld a, DEPOSIT_LEAVE
  jr nc, .show
  ld a, DEPOSIT_OTHER_MEMBER
.show:
  ld [menu_step], a
  jp func_1d_40ce

; Step 4, once the message has printed: with the member choice the member
; window again with the chosen member marked; the item window on the page
; on show.
SECTION "func_1d_49f8", ROMX[$49F8], BANK[$1D]
func_1d_49f8:
  wait_for_text
  xor a
  ld [cursor_blink], a
  call vault_member_choice
  jr nc, .items
  call vault_member_window
  call member_cursor_list
  ld a, [depositor]
  call func_1d_407f
.items:
  ld hl, MEMBER_WINDOW_OFFSET
  ld de, vault_member_block
  call vault_tile_block
  call deposit_count
  call func_1d_58ff
  ld a, DEPOSIT_ITEM_CHOICE
  ld [menu_step], a
  ret

; Step 5: the item choice. Up and Down move within the page; Right and Left
; turn it, the row kept on the new page's items; then the buttons.
SECTION "func_1d_4a6d", ROMX[$4A6D], BANK[$1D]
func_1d_4a6d:
  call func_1d_4b5a
  ld hl, deposit_row
  ld de, deposit_item_cells
  call func_1d_4048
  call deposit_turn_page
  jp nc, func_1d_4b31
  and a
  jr z, .refill
  call func_1d_4b5a
  ld a, b
  cp LIST_WINDOW_ROWS
  jr z, .refill
  dec b
  ld a, b
  ld hl, deposit_row
  cp [hl]
  jr nc, .refill
  ld [hl], a
.refill:
  call func_1d_58ff
  call func_1d_407a
  jp func_1d_4b31

; The item choice's buttons: B or Start ends the deposit, A takes the item
; with the confirm sound.
SECTION "func_1d_4b31", ROMX[$4B31], BANK[$1D]
func_1d_4b31:
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jp nz, deposit_cancel
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, DEPOSIT_MOVE
  ld [menu_step], a
  ret

; B = the number of items on page deposit_page of menu_temp items.
SECTION "func_1d_4b5a", ROMX[$4B5A], BANK[$1D]
func_1d_4b5a:
  ld a, [deposit_page]
  ld b, a
  add a
  add b
  ld b, a
  ld a, [menu_temp]
  sub b
  ld b, a
  cp LIST_WINDOW_ROWS
  ret c
  ld b, LIST_WINDOW_ROWS
  ret

SECTION "deposit_item_cells", ROMX[$4B96], BANK[$1D]
deposit_item_cells:
  cursor_list $0069, $00A9, $00E9
  ASSERT @ == $4B9E

; Step 6, once: the chosen slot's item. An equipped item that stays on its
; member is refused; a kind the vault holds 99 of ends the deposit. Otherwise
; one copy goes into the store: a stacking item leaves its slot with its last
; copy; any other item leaves its slot (equipped, its equipment byte and the
; member's values with it), and the slots are sorted.
SECTION "func_1d_4b9e", ROMX[$4B9E], BANK[$1D]
func_1d_4b9e:
  call func_1d_4171
  ld a, [deposit_page]
  and $7F
  ld b, a
  add a
  add b
  ld b, a
  ld a, [deposit_row]
  and $7F
  add b
  add RECORD_ITEMS
  ld c, a
  call depositor_record
  ld b, 0
  add hl, bc
  ld a, [hl]
  call func_1d_5c7a
  jr z, .movable
  and $7F
  ld l, a
  ld h, ITEM_NAME_GROUP
  call vault_item_name
  ld hl, MSG_ITEM_FIXED
  ld a, DEPOSIT_AFTER
  jr .show
.movable:
  push hl
  ld c, a
  and $7F
  ld e, a
  ld d, 0
  ld hl, item_store
  add hl, de
  ld a, [hl]
  cp STORE_COUNT_MAX
  jr c, .room
  pop hl
  ld hl, MSG_KIND_FULL
  ld a, DEPOSIT_LEAVE
.show:
  ld [menu_step], a
  jp func_1d_40ce
.room:
  inc [hl]
  ld a, c
  cp ITEM_STACKED_HIGH
  jr nz, .not_high
  ; its name as the item lists have it
  ld hl, ITEM_LINE_GROUP << 8 | ITEM_STACKED_HIGH
  call vault_item_name
  call func_2273
  and $F0
  jr .stacked
.not_high:
  cp ITEM_STACKED_LOW
  jr nz, .single
  ld hl, ITEM_NAME_GROUP << 8 | ITEM_STACKED_LOW
  call vault_item_name
  call func_229e
  and $0F
.stacked:
  pop hl
  jr z, .emptied
  call deposit_sort
  jr .told
.single:
  push af
  and $7F
  ld l, a
  ld h, ITEM_NAME_GROUP
  call vault_item_name
  pop af
  bit ITEM_EQUIPPED_BIT, a
  call nz, func_1d_4c99
  pop hl
.emptied:
  call func_1d_4cc2
  far_call func_30_5930
.told:
  ld a, DEPOSIT_TOLD
  ld [menu_step], a
  ret

; A = an equipped slot byte: the first of the member's equipment bytes (three
; in the first game, four in the second) that holds its item becomes 0. BC
; and HL kept.
SECTION "func_1d_4c99", ROMX[$4C99], BANK[$1D]
func_1d_4c99:
  push hl
  push bc
  and $7F
  ld c, a
  call depositor_record
  ld de, RECORD_EQUIPMENT
  add hl, de
  ld b, 3
  ld a, [game_select]
  and a
  jr z, .search
  inc b
.search:
  ld a, [hli]
  cp c
  jr z, .found
  dec b
  jr nz, .search
  jr .done
.found:
  dec hl
  ld [hl], 0
.done:
  pop bc
  pop hl
  ret

; HL = an item slot: emptied, and the member's slots sorted.
SECTION "func_1d_4cc2", ROMX[$4CC2], BANK[$1D]
func_1d_4cc2:
  ld [hl], 0
; The depositing member's slots sorted.
deposit_sort:
  ld a, [depositor]
  and $7F
  call func_22de
  ld [member_index], a
  jp func_21e0

; Step 7: the member's name kept; the message of the deposit, the fallen
; member's own.
SECTION "func_1d_4cd3", ROMX[$4CD3], BANK[$1D]
func_1d_4cd3:
  call depositor_record
  push hl
  call func_1afa
  pop hl
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  ld hl, MSG_ITEM_KEPT
  jr z, .show
  ld hl, MSG_ITEM_KEPT_FALLEN
.show:
  ld a, DEPOSIT_AFTER
  ld [menu_step], a
  jp func_1d_40ce

; Step 8: back, once the message has printed.
SECTION "func_1d_4d0e", ROMX[$4D0E], BANK[$1D]
func_1d_4d0e:
  wait_for_text
  jp vault_item_leave

; Step 9, once the message has printed: the windows erased; a member with
; nothing left ends the deposit, otherwise the question whether to deposit
; more.
SECTION "func_1d_4d18", ROMX[$4D18], BANK[$1D]
func_1d_4d18:
  wait_for_text
  call func_1d_4171
  call depositor_record
  ld de, RECORD_ITEMS
  add hl, de
  ld b, RECORD_ITEM_SLOTS
  xor a
.slot:
  or [hl]
  inc hl
  dec b
  jr nz, .slot
  and a
  jr nz, .more
  ld [menu_step], a
  jp vault_item_leave
.more:
  ld a, DEPOSIT_MORE_ANSWERED
  ld [menu_step], a
  ld hl, MSG_DEPOSIT_MORE
  jp func_1d_40ce

; Step 10, once the question has printed: the work bytes cleared, the yes/no
; window.
SECTION "func_1d_4d4c", ROMX[$4D4C], BANK[$1D]
func_1d_4d4c:
  wait_for_text
  call vault_clear_work
; The yes/no window over the area, its labels unpacked, its sound; the next
; step.
vault_yes_no_window:
  ld hl, FACILITY_CHOICE_WINDOW
  ld de, vault_yes_no_block
  call vault_tile_block
  ld b, BANK(yes_no_label_tiles)
  ld de, yes_no_label_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld a, SFX_YES_NO
  call func_1630
  ld hl, menu_step
  inc [hl]
  ret

; The yes/no window's cursor step on vault_answer: B or Start answers no,
; A the entry under the cursor with the confirm sound; either moves on to the
; next step.
SECTION "func_1d_4d83", ROMX[$4D83], BANK[$1D]
func_1d_4d83:
  ld de, vault_yes_no_cells
  ld c, 1
; The same over the cursor list DE, moving on by C steps.
vault_answer_step:
  push bc
  ld hl, vault_answer
  ld b, 2
  call func_1d_4048
  pop bc
  ld hl, vault_answer
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  ld [hl], 1
  jr .next
.not_back:
  ld a, [joy_pressed]
  rrca
  ret nc
  ld a, SFX_CONFIRM
  call func_1630
  set CURSOR_CHOSEN_BIT, [hl]
.next:
  ld a, [menu_step]
  add c
  ld [menu_step], a
  ret

SECTION "vault_yes_no_cells", ROMX[$4DB8], BANK[$1D]
vault_yes_no_cells:
  cursor_list $012F, $016F
  ASSERT @ == $4DBE

; Step 12: the window erased; yes has the same member deposit again from its
; first page, no ends the deposit.
SECTION "func_1d_4dbe", ROMX[$4DBE], BANK[$1D]
func_1d_4dbe:
  xor a
  ld [deposit_page], a
  call func_1d_4171
  ld a, [vault_answer]
  jump_table func_1d_4dcd, func_1d_4e74
  ASSERT @ == $4DCD
func_1d_4dcd:
  ld a, DEPOSIT_MEMBER_CHOSEN
  ld [menu_step], a
  xor a
  ld [deposit_row], a
  ld [deposit_page], a
  ld [cursor_blink], a
; Tiles $05-$27 cleared, the message window's canvas kept.
vault_clear_list_tiles:
  keep_canvas
  ld hl, LIST_CANVAS
  ld de, LIST_CLEAR_SIZE
  call func_0931
  put_back_canvas
  ret

; Carry when the member choice is offered: the second game, two or more
; members.
vault_member_choice:
  ld a, [game_select]
  and a
  ret z
  ld a, [party_count]
  cp 2
  ccf
  ret

; HL = the record of the depositing member, A = its member index.
depositor_record:
  ld a, [depositor]
  and $7F
  call func_1d_42a7
  jp func_1ae8

; menu_temp = the depositing member's number of items.
deposit_count:
  ld a, [depositor]
  and $7F
  call func_2246
  ld a, c
  ld [menu_temp], a
  ret

; A = the last page (0-3) of A items three to a page.
vault_last_page:
  ld c, 0
.page:
  cp LIST_WINDOW_ROWS + 1
  jr c, .last
  sub LIST_WINDOW_ROWS
  inc c
  jr .page
.last:
  ld a, c
  ret

; HL = a page byte, B = the last page: Right turns to the next page, from
; the last to the first, or else Left to the one before, from the first to
; the last. Returns carry and A = the page after a turn; C kept.
vault_turn_page:
  ld a, [joy_repeat]
  and JOY_LEFT_OR_RIGHT
  ret z
  and 1 << JOY_BIT_RIGHT
  ld a, [hl]
  jr z, .left
  cp b
  inc a
  jr c, .turned
  xor a
  jr .turned
.left:
  and a
  jr nz, .back
  ld a, b
  inc a
.back:
  dec a
.turned:
  ld [hl], a
  scf
  ret

; The name of item L of message group H into the text the item messages
; insert.
vault_item_name:
  ld de, TEXT_ARG_ITEM
  jp func_0903

; The attribute word of item A (bit 7 clear) copied to HL.
vault_item_attributes:
  push hl
  ld l, a
  ld h, 0
  add hl, hl
  ld de, ITEM_ATTRIBUTE_TABLE
  add hl, de
  ld d, h
  ld e, l
  pop hl
  ld bc, ITEM_ATTRIBUTE_BANK << 8 | 2
  jp func_0ebe

; Leaving an item path: the side's back handler from the next frame.
vault_item_leave:
  ld a, SIDE_BACK
  ld [menu_substate], a
  ret
  ASSERT @ <= $4E74

; Step 12, no: the deposit ends.
SECTION "func_1d_4e74", ROMX[$4E74], BANK[$1D]
func_1d_4e74:
  call func_1d_4171
  jp vault_item_leave

; Step 13, once the message has printed: the windows erased, the question
; whether to choose another member.
SECTION "func_1d_4e7c", ROMX[$4E7C], BANK[$1D]
func_1d_4e7c:
  wait_for_text
  call func_1d_4171
  ld a, DEPOSIT_OTHER_WINDOW
  ld [menu_step], a
  ld hl, MSG_ANOTHER_MEMBER
  jp func_1d_40ce

; Step 14, once the question has printed: the yes/no window.
SECTION "func_1d_4e8f", ROMX[$4E8F], BANK[$1D]
func_1d_4e8f:
  wait_for_text
  jp vault_yes_no_window

; Step 16: yes has the member choice start again, no ends the deposit.
SECTION "func_1d_4ebb", ROMX[$4EBB], BANK[$1D]
func_1d_4ebb:
  ld a, [vault_answer]
  jump_table func_1d_4ec3, func_1d_4ec8
  ASSERT @ == $4EC3

SECTION "func_1d_4ec3", ROMX[$4EC3], BANK[$1D]
func_1d_4ec3:
  xor a
  ld [menu_step], a
  ret
  ASSERT @ == $4EC8

SECTION "func_1d_4ec8", ROMX[$4EC8], BANK[$1D]
func_1d_4ec8:
  jp vault_item_leave
  ASSERT @ <= $4ECD

; The yes/no window: the first entry's label on row 1, the second's in tiles
; $4C and $4D (unpacked from yes_no_label_tiles) on row 3.
SECTION "vault_yes_no_block", ROMX[$6A62], BANK[$1D]
vault_yes_no_block:
  db 6, 5
  db $64, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $7A, $7B, $7C, $69
  db $68, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $4C, $4D, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6A82

; The member windows for three, two and one members: the heading (tiles
; $FC-$FF) over a separator, then a name of four tiles for each party
; position, as the field keeps them.
MACRO member_window_rows
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $FC, $FD, $FE, $FF, $7E, $69
  db $6C, $6D, $6D, $6D, $6D, $6D, $6D, $6E
  db $68, $7E, $54, $55, $56, $57, $7E, $69
  IF (\1) >= 2
    db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
    db $68, $7E, $58, $59, $5A, $5B, $7E, $69
  ENDC
  IF (\1) >= 3
    db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
    db $68, $7E, $5C, $5D, $5E, $5F, $7E, $69
  ENDC
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
ENDM

SECTION "vault_member_window_3", ROMX[$6CA7], BANK[$1D]
vault_member_window_3:
  db 8, 9
  member_window_rows 3
  ASSERT @ == $6CF1
vault_member_window_2:
  db 8, 7
  member_window_rows 2
  ASSERT @ == $6D2B
vault_member_window_1:
  db 8, 5
  member_window_rows 1
  ASSERT @ == $6D55
