; The shop's visit (facilities 0 and 1, bank $1F), one state a field frame:
; open over the field picture, draw the main menu (buy, sell, leave) beside
; the gold window, choose, act on the choice, close. Buying and selling come
; back to the drawing state; leaving shows the farewell and closes.

INCLUDE "shop.inc"

SECTION "func_1f_4371", ROMX[$4371], BANK[$1F]
func_1f_4371:
  jp func_1f_4374

SECTION "func_1f_4374", ROMX[$4374], BANK[$1F]
func_1f_4374:
  ld a, [menu_state]
  jump_table func_1f_4382, func_1f_441c, func_1f_447f, func_1f_44db, func_1f_44e5
  ASSERT @ == $4382

; State 0, at once: the scroll snapped to whole tiles, the cursors cleared,
; the window origin at the screen's top-left map cell, the text window below
; the area, the blink restarted and the 20 x 13 cells (with their attributes
; on colour hardware) saved; the visit's draw of 1 or 3; every member
; record's derived values recomputed.
SECTION "func_1f_4382", ROMX[$4382], BANK[$1F]
func_1f_4382:
  ld hl, scroll_x
  call func_1f_4065
  ld hl, scroll_y
  call func_1f_4065
  xor a
  ld hl, menu_cursor
  ld bc, 8
  call func_0d09
  ; the origin: $9800 + row * 32 + column, from the low scroll bytes
  ldh a, [scroll_y]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  rrca
  rrca
  rrca
  and $1F
  or l
  ld [menu_value], a
  ld a, h
  or HIGH($9800)
  ld [menu_value + 1], a
  ld hl, FACILITY_TEXT_WINDOW
  call func_1f_4095
  ld a, l
  ld [text_window_origin], a
  ld a, h
  ld [text_window_origin + 1], a
  call func_1f_40de
  call .origin
  ld hl, window_tiles_save
  ld bc, KIT_WINDOW_COLUMNS << 8 | KIT_WINDOW_ROWS
  call func_1f_42dc
  call .origin
  ld hl, window_attrs_save
  ld bc, KIT_WINDOW_COLUMNS << 8 | KIT_WINDOW_ROWS
  call func_1f_415b
  call func_0d61
  and 2
  or 1
  ld [facility_random], a
  facility_set_state SHOP_DRAW
  xor a
.recompute:
  ld [member_index], a
  far_call func_30_5930
  ld a, [member_index]
  inc a
  cp PARTY_RECORD_SLOTS
  jr nz, .recompute
  ret
; DE = the window origin.
.origin:
  ld hl, menu_value
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ret

; State 1, once no message prints: the three labels into their canvas, the
; gold window and the menu window; the acting levels back to their first
; steps.
SECTION "func_1f_441c", ROMX[$441C], BANK[$1F]
func_1f_441c:
  facility_wait_for_text
  facility_set_state SHOP_CHOOSE
  facility_keep_canvas
  ld hl, LABEL_CANVAS
  ld de, SHOP_LABEL_TILES << 8 | 1
  call func_0931
  ld a, LABEL_TEXT_GROUP
  ld [msg_group], a
  ld a, LABEL_TEXT
  ld [msg_index], a
  far_call func_0e_400f
  facility_put_canvas_back
  call func_1f_41aa
  shop_block SHOP_MENU_WINDOW, shop_menu_block
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  ret

; State 2: the main menu's cursor step; B or Start leaves whatever the
; cursor is on, A takes the entry with the confirm sound.
SECTION "func_1f_447f", ROMX[$447F], BANK[$1F]
func_1f_447f:
  facility_wait_for_text
  ld hl, menu_cursor
  ld b, SHOP_MENU_ENTRIES
  ld de, shop_menu_cursor_list
  call func_1f_40ac
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  facility_set_state SHOP_ACT
  ld a, SHOP_LEAVE
  ld [menu_cursor], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  facility_set_state SHOP_ACT
  xor a
  ld [menu_substate], a
  ld hl, menu_cursor
  set CURSOR_CHOSEN_BIT, [hl]
  xor a
  ld hl, menu_cursor + 1
  ld bc, 7
  call func_0d09
  xor a
  ld hl, menu_word
  ld bc, MENU_WORK_BYTES
  jp func_0d09

SECTION "shop_menu_cursor_list", ROMX[$44D3], BANK[$1F]
shop_menu_cursor_list:
  dw $0021, $0061, $00A1, $FFFF
  ASSERT @ == $44DB

; State 3: the chosen entry, every frame.
SECTION "func_1f_44db", ROMX[$44DB], BANK[$1F]
func_1f_44db:
  ld a, [menu_cursor]
  jump_table func_1f_44f7, func_1f_4faf, func_1f_565f
  ASSERT @ == $44E5

; State 4, once the farewell has printed: the visit ends and the field
; picture comes back (the gold window with it).
SECTION "func_1f_44e5", ROMX[$44E5], BANK[$1F]
func_1f_44e5:
  facility_wait_for_text
  facility_close_field
  jp func_1f_41d5

; Buying, one sub-state a frame.
SECTION "func_1f_44f7", ROMX[$44F7], BANK[$1F]
func_1f_44f7:
  ld a, [menu_substate]
  jump_table func_1f_450d, func_1f_478c, func_1f_4a83, func_1f_4b34, func_1f_4dfe, \
    func_1f_4e56, func_1f_4ea0, func_1f_4eb8, func_1f_4f73
  ASSERT @ == $450D

; Leaving: the field picture back but for the gold window, which stays
; until the close, and the farewell.
SECTION "func_1f_565f", ROMX[$565F], BANK[$1F]
func_1f_565f:
  facility_set_state SHOP_CLOSE
  call func_1f_41d5
  call func_1f_41aa
  ld hl, MSG_SHOP_FAREWELL
  jp func_1f_4132
  ASSERT @ == $5670

; The main menu: labels from the canvas at tiles $F8-$01 (buy $F8-$FA,
; leave $FB-$FE, sell $FF-$02), the sell row's last letter printed on into
; tile $02 past the canvas's end.
SECTION "shop_menu_block", ROMX[$6265], BANK[$1F]
shop_menu_block:
  db 8, 7
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $F8, $F9, $FA, $7E, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $FF, $00, $01, $02, $7E, $69
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $FB, $FC, $FD, $FE, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $629F
