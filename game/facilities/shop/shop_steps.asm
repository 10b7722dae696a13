; Steps that buying and selling share (bank $1F, in the free bytes behind
; the yes/no box): the chosen member's record, name and item count, the
; member and item windows with their page turns, the yes/no box and its
; answer, the hand-over of a bought item and the refusal jingle.

INCLUDE "shop.inc"

SECTION "shop_shared_steps", ROMX[$6659], BANK[$1F]
; The text canvas cleared where it stands.
shop_clear_canvas:
  ld hl, text_canvas_addr
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld a, [hli]
  ld c, a
  ld a, [hl]
  ld h, d
  ld l, e
  ld d, a
  ld e, c
  jp func_0931

; The tile block at DE (width and height bytes first) at window offset HL.
shop_block_at:
  call func_1f_4095
  push hl
  ld h, d
  ld l, e
  pop de
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  jp func_1f_4253

; B = the pages of A items, three a page, at least one.
shop_page_count:
  ld b, 1
  cp 4
  ret c
  inc b
  cp 7
  ret c
  inc b
  cp 10
  ret c
  inc b
  ret

; The word of facility_item (its equipped bit left out) for the messages.
shop_item_word:
  ld a, [facility_item]
  and CURSOR_MARK_MASK
  ld l, a
  ld h, SHOP_ITEM_WORDS
  ld de, TEXT_ARG_ITEM
  jp func_0903

; The member at the cursor's party position: A = member_index = its member
; index.
chosen_member_index:
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  call func_1f_430b
  ld [member_index], a
  ret

; The member's bag sorted and menu_temp = its item count.
chosen_member_refresh:
  call chosen_member_index
  call func_21e0
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  call func_2246
  ld a, c
  ld [menu_temp], a
  ret

; HL = the member's record; BC and DE kept.
chosen_member_record:
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  call func_1f_430b
  jp func_1ae8

; HL = the member's first item slot; BC kept.
chosen_member_slots:
  call chosen_member_record
  ld de, RECORD_ITEMS
  add hl, de
  ret

; The member's name into name_buffer.
chosen_member_name:
  call chosen_member_record
  jp func_1afa

; facility_item into the member's first empty slot (not sorted); HL = the
; slot.
shop_put_item:
  call chosen_member_index
  ld de, facility_item
  jp func_1f_425e

; The hand-over message: $14 + facility_id, one more for a fallen member.
shop_hand_over_message:
  call chosen_member_record
  ld de, RECORD_STATUS
  add hl, de
  ld a, [facility_id]
  add MSG_HANDED_OVER
  bit STATUS_FALLEN_BIT, [hl]
  jr z, .show
  inc a
.show:
  ld l, a
  ld h, 0
  jp func_1f_4132

; The member window (title, block by party_count, status marks) beside the
; gold window, and the item window: HL = the block table, BC = the mark
; list table, both indexed by party_count.
shop_member_windows:
  push bc
  push hl
  facility_keep_canvas
  ld hl, TITLE_CANVAS
  ld de, TITLE_CANVAS_TILES << 8 | 1
  call func_0931
  ld a, LABEL_TEXT_GROUP
  ld [msg_group], a
  ld a, TITLE_TEXT
  ld [msg_index], a
  far_call func_0e_400f
  facility_put_canvas_back
  call func_1f_41aa
  pop hl
  ld a, [party_count]
  call func_0eb4
  ld d, h
  ld e, l
  ld hl, MEMBER_WINDOW
  call shop_block_at
  pop hl
  ld a, [party_count]
  call func_0eb4
  ld d, h
  ld e, l
  ld a, [party_count]
  ld b, a
  call func_1f_4316
  ld de, item_window_block
  ld hl, SHOP_ITEM_WINDOW
  jp shop_block_at

; The next step; the gold window and the yes/no box with its second label
; unpacked again, and the box's sound.
shop_open_box:
  ld hl, menu_step
  inc [hl]
  call func_1f_41aa
  ld de, yes_no_block
  ld hl, FACILITY_CHOICE_WINDOW
  call shop_block_at
  ld b, BANK(yes_no_label_tiles)
  ld de, yes_no_label_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld a, SFX_YES_NO
  jp func_1630

; The yes/no box's cursor step on the answer at HL over the list at DE: B
; answers no without a sound, A the entry under the cursor with the confirm
; sound; either goes to the next step.
shop_answer:
  push hl
  ld b, FACILITY_CHOICES
  call func_1f_40ac
  pop hl
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back
  ld [hl], FACILITY_DECLINE
  jr .answered
.not_back:
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
.answered:
  ld hl, menu_step
  inc [hl]
  ret

; The item stays on: the song now playing kept, the jingle, its message and
; the next step.
shop_refusal_jingle:
  ld hl, current_music
  ld a, [hli]
  ld [hl], a
  ld a, SONG_REFUSAL
  call func_15ce
  ld hl, menu_step
  inc [hl]
  ld hl, MSG_STAYS_ON
  jp func_1f_4132

; Once the jingle's channels are free: the kept song again and sub-state B.
shop_jingle_end:
  call func_1f_5be0
  ret nz
  ld a, [resume_music]
  call func_15ce
  ld a, b
  ld [menu_substate], a
  xor a
  ld [menu_step], a
  ret
  ASSERT @ <= $67E0

; The member windows for one, two and three members: the title over a
; divider, then a row of name tiles for each member.
MACRO member_window_row
  db $68, $7E, \1, \1 + 1, \1 + 2, \1 + 3, $7E, $69
ENDM
MACRO member_window_blank_row
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
ENDM
MACRO member_window_head
  db 8, \1
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $FC, $FD, $FE, $FF, $7E, $69
  db $6C, $6D, $6D, $6D, $6D, $6D, $6D, $6E
  member_window_row $54
ENDM
MACRO member_window_foot
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
ENDM

SECTION "member_window_3", ROMX[$67E0], BANK[$1F]
member_window_3:
  member_window_head 9
  member_window_blank_row
  member_window_row $58
  member_window_blank_row
  member_window_row $5C
  member_window_foot
  ASSERT @ == $682A

SECTION "member_window_2", ROMX[$682A], BANK[$1F]
member_window_2:
  member_window_head 7
  member_window_blank_row
  member_window_row $58
  member_window_foot
  ASSERT @ == $6864

SECTION "member_window_1", ROMX[$6864], BANK[$1F]
member_window_1:
  member_window_head 5
  member_window_foot
  ASSERT @ == $688E

; The comparison panels for one, two and three members: the heading, then
; for each member its name tiles and its line.
MACRO panel_edge_row
  db $68
  ds 18, $7E
  db $69
ENDM
MACRO panel_member_row
  db $68
IF \1 == $54
  db $28, $29, $2A, $2B, $2C, $7E
ELSE
  ds 6, $7E
ENDC
  db \1, \1 + 1, \1 + 2, \1 + 3, $7E
  db \2, \2 + 1, \2 + 2, \2 + 3, \2 + 4, \2 + 5, \2 + 6
  db $69
ENDM
MACRO panel_top
  db 20, \1
  db $64
  ds 18, $6A
  db $65
  panel_member_row $54, $2D
ENDM
MACRO panel_bottom
  db $66
  ds 18, $6B
  db $67
ENDM

SECTION "buy_panel_3", ROMX[$6507], BANK[$1F]
buy_panel_3:
  panel_top 7
  panel_edge_row
  panel_member_row $58, $34
  panel_edge_row
  panel_member_row $5C, $3B
  panel_bottom
  ASSERT @ == $6595

SECTION "buy_panel_1", ROMX[$6595], BANK[$1F]
buy_panel_1:
  panel_top 3
  panel_bottom
  ASSERT @ == $65D3

SECTION "buy_panel_2", ROMX[$65D3], BANK[$1F]
buy_panel_2:
  panel_top 5
  panel_edge_row
  panel_member_row $58, $34
  panel_bottom
  ASSERT @ == $6639
