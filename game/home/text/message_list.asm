; Message-list screen (top-level state 6): fifteen pages of four entries, one
; per message group of a message source; each row carries a two-digit index
; that Right and Left change, and B shows that message in the window.

DEF LIST_LCDC          EQU LCDC_WINDOW_MAP | LCDC_WINDOW_ON | LCDC_OBJ_ON | LCDC_BG_ON
DEF LIST_PAGES         EQU 15
DEF LIST_ROWS          EQU 4
DEF LIST_BLANK_TILE    EQU $1F  ; last tile of the heading's first line, never printed
DEF LIST_FIRST_CELL    EQU $988E  ; row 4, column 14: the high digit of row 0
DEF LIST_HEADING_TILES EQU $9100
DEF LIST_LABEL_TILES   EQU $9300
DEF LIST_WINDOW_TILES  EQU $8800  ; tiles $80-$C7
DEF LIST_BLINK_FRAMES  EQU 10
DEF LIST_STEP_MASK     EQU 7      ; a held direction steps every 8 frames
DEF LIST_NOTICE        EQU $10    ; "no such message", group 0 of this bank
DEF SFX_LIST_PAGE      EQU $0C


; func_08_452d: state entry, LCD off: tiles, window, page, song, cursor.
SECTION "func_08_452d", ROMX[$452D], BANK[$08]
func_08_452d:
  ld hl, $9000
  ld de, $1207  ; 7 lines of 18 tiles: blanks tiles $00-$7D
  call func_0931
  ld hl, work_buffer
  ld bc, 16
  xor a, a
  call func_0d09
  ld hl, WINDOW_MAP
  ld bc, $0400
  ld a, LIST_BLANK_TILE
  call func_0d09
  ld hl, WINDOW_MAP
  ld bc, $1204  ; 18 columns, 4 rows
  ld a, $80
  call func_08_463c
  xor a, a
  ld [menu_cursor], a
  ldh [REG_VBK], a
  call func_08_45c6
  xor a, a
  call func_15ce
  ld a, LIST_BLINK_FRAMES
  ld [list_blink_timer], a
  xor a, a
  ld [list_row], a
  ld a, HIGH(LIST_FIRST_CELL)
  ld [list_cell_ptr], a
  ld a, LOW(LIST_FIRST_CELL)
  ld [list_cell_ptr + 1], a
  ld a, $64
  ldh [window_pos + 1], a  ; WY
  ld a, 7
  ldh [window_pos], a  ; WX
  ld a, [LIST_FIRST_CELL]
  ld [list_digit_hi], a
  ld a, [LIST_FIRST_CELL + 1]
  ld [list_digit_lo], a
  xor a, a
  ld [list_inc_count], a
  ld [list_dec_count], a
  ld hl, name_buffer  ; "NAME" for the name code of the messages shown
  ld a, $17
  ld [hli], a
  ld a, $0A
  ld [hli], a
  ld a, $16
  ld [hli], a
  ld a, $0E
  ld [hli], a
  ld [hl], TEXT_END
  ld a, LIST_LCDC
  ld [lcdc_shadow], a
  ld a, INT_VBLANK
  jp func_0be8
  ASSERT @ <= $45C6

; func_08_45c6: page draw for mode_state: heading, symbols and labels
; printed with the LCD off, then the BG map.
SECTION "func_08_45c6", ROMX[$45C6], BANK[$08]
func_08_45c6:
  xor a, a
  ld [palette_scene], a
  ld [sgb_attr_file], a
  far_call func_0f_5ecc
  xor a, a
  ld [msg_group], a
  ld [msg_index], a
  ld hl, LIST_HEADING_TILES
  ld de, $1002  ; 2 lines of 16; the run goes on through the symbols
  call func_08_4614
  ld a, [mode_state]
  inc a
  ld [msg_index], a
  ld hl, LIST_LABEL_TILES
  ld de, $1004
  call func_08_4614
  call func_08_4655
  ld hl, $9823
  ld bc, $1002
  ld a, $10
  call func_08_463c
  ld hl, $9881
  ld bc, $1004
  ld a, $30
  call func_08_463c
  jp func_08_4661
  ASSERT @ <= $4614

; func_08_4614: canvas HL, E lines of D tiles; prints message
; msg_group/msg_index of this bank to its end.
SECTION "func_08_4614", ROMX[$4614], BANK[$08]
func_08_4614:
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, e
  ld [text_canvas_size], a
  ld a, d
  ld [text_canvas_size + 1], a
  call func_08_4e2e
  ret

; func_08_4628: the same, but only opens the message for the text step.
SECTION "func_08_4628", ROMX[$4628], BANK[$08]
func_08_4628:
  ld a, l
  ld [text_canvas_addr], a
  ld a, h
  ld [text_canvas_addr + 1], a
  ld a, e
  ld [text_canvas_size], a
  ld a, d
  ld [text_canvas_size + 1], a
  call func_08_4e20
  ret

; func_08_463c: tiles A, A+1, ... into B cells of C rows from map address
; HL; returns A = the next tile.
SECTION "func_08_463c", ROMX[$463C], BANK[$08]
func_08_463c:
.row:
  push bc
  push hl
.cell:
  call func_15c1
  inc a
  dec b
  jr nz, .cell
  pop hl
  ld de, 32
  add hl, de
  pop bc
  dec c
  jr nz, .row
  ret
  ASSERT @ <= $4655

; func_08_4655: BG map $9800-$9BFF = the blank tile.
SECTION "func_08_4655", ROMX[$4655], BANK[$08]
func_08_4655:
  ld hl, $9800
  ld bc, $0400
  ld a, LIST_BLANK_TILE
  call func_0d09
  ret

; func_08_4661: digit cells of the four rows = 00, LCD off.
SECTION "func_08_4661", ROMX[$4661], BANK[$08]
func_08_4661:
  ld hl, LIST_FIRST_CELL
  ld de, 31
  ld a, TILE_DIGIT_0
  ld c, LIST_ROWS
.row:
  ld [hli], a
  ld [hl], a
  add hl, de
  dec c
  jr nz, .row
  ret
  ASSERT @ <= $4678

; func_08_4678: frame hook.
SECTION "func_08_4678", ROMX[$4678], BANK[$08]
func_08_4678:
  call func_08_4682
  call func_08_48c9
  call func_08_4909
  ret

; func_08_4682: input: Up, Down, then the first of Right held, Left held,
; SELECT, B, START held.
SECTION "func_08_4682", ROMX[$4682], BANK[$08]
func_08_4682:
  ld a, [joy_pressed]
  bit JOY_BIT_UP, a
  jr z, .down
  call list_cells_restore
  ld a, [list_row]
  dec a
  cp a, $FF
  jr nz, .up_moved
  ld a, LIST_ROWS - 1
.up_moved:
  ld [list_row], a
  call list_row_select
.down:
  ld a, [joy_pressed]
  bit JOY_BIT_DOWN, a
  jr z, .right
  call list_cells_restore
  ld a, [list_row]
  inc a
  cp a, LIST_ROWS
  jr nz, .down_moved
  xor a, a
.down_moved:
  ld [list_row], a
  call list_row_select
.right:
  ld a, [joy_held]
  bit JOY_BIT_RIGHT, a
  jr z, .left
  ld a, [list_inc_count]
  inc a
  and a, LIST_STEP_MASK
  ld [list_inc_count], a
  ret nz
  ld a, [list_digit_lo]
  inc a
  cp a, TILE_DIGIT_0 + 16
  jr nz, .low_up
  ld a, [list_digit_hi]
  inc a
  cp a, TILE_DIGIT_0 + 16
  jr nz, .high_up
  ld a, TILE_DIGIT_0
.high_up:
  ld [list_digit_hi], a
  ld a, TILE_DIGIT_0
.low_up:
  ld [list_digit_lo], a
  ld hl, list_msg_index
  inc [hl]
  ret
.left:
  bit JOY_BIT_LEFT, a
  jr z, .select
  ld a, [list_dec_count]
  inc a
  and a, LIST_STEP_MASK
  ld [list_dec_count], a
  ret nz
  ld a, [list_digit_lo]
  dec a
  cp a, TILE_DIGIT_0 - 1
  jr nz, .low_down
  ld a, [list_digit_hi]
  dec a
  cp a, TILE_DIGIT_0 - 1
  jr nz, .high_down
  ld a, TILE_DIGIT_0 + 15
.high_down:
  ld [list_digit_hi], a
  ld a, TILE_DIGIT_0 + 15
.low_down:
  ld [list_digit_lo], a
  ld hl, list_msg_index
  dec [hl]
  ret
.select:
  ld a, [joy_pressed]
  bit JOY_BIT_SELECT, a
  jr z, .show
  ld a, [mode_state]
  inc a
  cp a, LIST_PAGES
  jr nz, .page
  xor a, a
.page:
  ld [mode_state], a
  ld hl, state_exit
  inc [hl]
  ld a, [mode_state]
  ld c, LIST_ROWS
  call func_18d0
  ld a, l
  ld [list_page_base], a
  ld [list_entry], a
  ld a, SFX_LIST_PAGE
  jp func_1630
.show:
  bit JOY_BIT_B, a
  jr z, .start
  ld a, [list_entry]
  ld e, a
  ld d, 0
  ld hl, message_list_last_index
  add hl, de
  ld a, [list_msg_index]
  cp a, [hl]
  jr z, .known
  jr c, .known
  xor a, a
  ld [msg_group], a
  ld a, LIST_NOTICE
  ld [msg_index], a
  ld hl, LIST_WINDOW_TILES
  ld de, $1204
  jp func_08_4628
.known:
  ld [msg_index], a
  ld hl, message_list_groups
  add hl, de
  ld a, [hl]
  ld [msg_group], a
  ld hl, message_list_sources
  add hl, de
  ld a, [hl]
  ld [list_source], a
  ld a, 4
  ld [text_canvas_size], a
  ld a, 18
  ld [text_canvas_size + 1], a
  ld a, LOW(LIST_WINDOW_TILES)
  ld [text_canvas_addr], a
  ld a, HIGH(LIST_WINDOW_TILES)
  ld [text_canvas_addr + 1], a
  ld a, [list_source]
  jp message_list_show
.start:
  ld a, [joy_held]
  bit JOY_BIT_START, a
  ret z
  ld a, GAME_STATE_RECORD_MENU
  ld [game_state], a
  xor a, a
  ld [mode_state], a
  ld hl, state_exit
  inc [hl]
  ret

; The saved digit pair back into the cursor row's cells.
list_cells_restore:
  call list_cell_address
  ld a, [list_digit_hi]
  call func_15c1
  ld a, [list_digit_lo]
  jp func_15b5

; HL = list_cell_ptr.
list_cell_address:
  ld a, [list_cell_ptr]
  ld h, a
  ld a, [list_cell_ptr + 1]
  ld l, a
  ret

; Entry, cell address and digit pair of the row in list_row.
list_row_select:
  ld a, [list_page_base]
  ld b, a
  ld a, [list_row]
  add a, b
  ld [list_entry], a
  ld a, [list_row]
  ld c, 32
  call func_18d0
  ld de, LIST_FIRST_CELL
  add hl, de
  ld a, h
  ld [list_cell_ptr], a
  ld a, l
  ld [list_cell_ptr + 1], a
  call func_15ae
  ld a, [hli]
  ld [list_digit_hi], a
  call func_15ae
  ld a, [hl]
  ld [list_digit_lo], a
  ret
  ASSERT @ <= $483C

; The message of the cursor row through its source's show entry; the stub's
; ret returns from the input routine.
SECTION "message_list_show", ROMX[$483C], BANK[$08]
message_list_show:
  rst $00
message_list_source_table:
  dw func_08_4857, func_08_485e, func_08_4865, func_08_486c, func_08_4873, func_08_487a
  dw func_08_4881, func_08_4888, func_08_488f, func_08_4896, func_08_489d, func_08_48a4
  ASSERT @ == $4855

; The sources' show entries, by selector.
SECTION "func_08_4857", ROMX[$4857], BANK[$08]
func_08_4857:
  far_stub func_0e_4001
SECTION "func_08_485e", ROMX[$485E], BANK[$08]
func_08_485e:
  far_stub func_0e_4016
SECTION "func_08_4865", ROMX[$4865], BANK[$08]
func_08_4865:
  far_stub func_22_4001
SECTION "func_08_486c", ROMX[$486C], BANK[$08]
func_08_486c:
  far_stub func_23_4001
SECTION "func_08_4873", ROMX[$4873], BANK[$08]
func_08_4873:
  far_stub func_24_4001
SECTION "func_08_487a", ROMX[$487A], BANK[$08]
func_08_487a:
  far_stub func_25_4001
SECTION "func_08_4881", ROMX[$4881], BANK[$08]
func_08_4881:
  far_stub func_26_4001
SECTION "func_08_4888", ROMX[$4888], BANK[$08]
func_08_4888:
  far_stub func_27_4001
SECTION "func_08_488f", ROMX[$488F], BANK[$08]
func_08_488f:
  far_stub func_28_4001
SECTION "func_08_4896", ROMX[$4896], BANK[$08]
func_08_4896:
  far_stub func_29_4001
SECTION "func_08_489d", ROMX[$489D], BANK[$08]
func_08_489d:
  far_stub func_2a_4001
SECTION "func_08_48a4", ROMX[$48A4], BANK[$08]
func_08_48a4:
  far_stub func_2b_4001
  ASSERT @ == $48AB

; func_08_48c9: blink: every 11th frame the cursor row's cells switch
; between the blank tile and the saved digits.
SECTION "func_08_48c9", ROMX[$48C9], BANK[$08]
func_08_48c9:
  ld hl, list_blink_timer
  ld a, [hl]
  and a, a
  jr z, .toggle
  dec [hl]
  ret
.toggle:
  ld [hl], LIST_BLINK_FRAMES
  ld a, [list_blink_phase]
  and a, a
  jr nz, .digits
  inc a
  ld [list_blink_phase], a
  call list_cell_address
  ld a, LIST_BLANK_TILE
  call func_15c1
  jp func_15b5
.digits:
  xor a, a
  ld [list_blink_phase], a
  jp list_cells_restore
  ASSERT @ <= $4909

; func_08_4909: list_msg_index from the saved digit pair.
SECTION "func_08_4909", ROMX[$4909], BANK[$08]
func_08_4909:
  ld a, [list_digit_hi]
  sub a, TILE_DIGIT_0
  add a, a
  add a, a
  add a, a
  add a, a
  ld b, a
  ld a, [list_digit_lo]
  sub a, TILE_DIGIT_0
  add a, b
  ld [list_msg_index], a
  ret
  ASSERT @ <= $4923

; Per entry (page * 4 + row): message group, source selector and the group's
; highest message index.
SECTION "message_list_groups", ROMX[$4923], BANK[$08]
message_list_groups:
  db 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11  ; $0E, first table
  db 0, 1, 2, 3                            ; $0E, second table
  db 0, 1, 2                               ; $22
  db 0, 1, 2                               ; $23
  db 0, 1, 2, 3, 4, 5, 6, 7, 8, 9          ; $24
  db 0, 1, 2, 3, 4                         ; $25
  db 0, 1, 2, 3                            ; $26
  db 0, 1, 2, 3                            ; $27
  db 0, 1, 2                               ; $28
  db 0, 1, 2, 3, 4                         ; $29
  db 0, 1, 2, 3                            ; $2A
  db 0, 1, 2                               ; $2B
  ASSERT @ == $4923 + 60

SECTION "message_list_sources", ROMX[$4960], BANK[$08]
message_list_sources:
  db 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
  db 1, 1, 1, 1
  db 2, 2, 2
  db 3, 3, 3
  db 4, 4, 4, 4, 4, 4, 4, 4, 4, 4
  db 5, 5, 5, 5, 5
  db 6, 6, 6, 6
  db 7, 7, 7, 7
  db 8, 8, 8
  db 9, 9, 9, 9, 9
  db 10, 10, 10, 10
  db 11, 11, 11
  ASSERT @ == $4960 + 60

SECTION "message_list_last_index", ROMX[$499D], BANK[$08]
message_list_last_index:
  db $0E, $03, $72, $10, $02, $20, $35, $12, $0F, $0F, $04, $65
  db $7A, $07, $8D, $09
  db $6A, $02, $2C
  db $1F, $29, $2E
  db $2E, $00, $0F, $12, $05, $25, $05, $35, $10, $0C
  db $1C, $39, $39, $1B, $33
  db $32, $09, $31, $37
  db $25, $33, $29, $23
  db $1B, $1F, $33
  db $32, $2B, $0E, $47, $01
  db $47, $02, $05, $3C
  db $09, $57, $03
  ASSERT @ == $499D + 60
