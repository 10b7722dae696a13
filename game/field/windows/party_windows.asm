; The command menu's party windows on the second BG map: four families of
; 8-column windows listing the party by position, each name with its status
; mark in column 6, and the bottom message window. A family's table holds a
; far pointer (address, bank) per index; the index is the party count, for
; the party window plus game_select.

DEF MARK_CELL      EQU 3 * BG_ROW_SIZE + 6  ; party position 0's mark from the window's corner
DEF STATUS_WINDOW_CELL  EQU $9C40       ; row 2, column 0
DEF CASTER_WINDOW_CELL EQU $9CA0       ; row 5
DEF MEMBER_WINDOW_CELL EQU $9C00       ; row 0

; func_03_5b0c: HL = a party window's top-left cell: the status mark of each
; party position, the last first. HL kept; A, BC and DE change.
SECTION "func_03_5b0c", ROMX[$5B0C], BANK[$03]
func_03_5b0c:
  ld a, [party_count]
  and a
  ret z
  ld d, a
.position:
  dec d
  push hl
  ld bc, MARK_CELL
  add hl, bc
  ld bc, 2 * BG_ROW_SIZE
  ld a, d
  inc a
  jr .next_row
.lower:
  add hl, bc
.next_row:
  dec a
  jr nz, .lower
  ld a, d
  call func_03_5b44
  pop hl
  ld a, d
  and a
  jr nz, .position
  ret
  ASSERT @ <= $5B44

; func_03_5b44: A = party position, HL = the cell: the mark of the member
; standing there. HL kept.
SECTION "func_03_5b44", ROMX[$5B44], BANK[$03]
func_03_5b44:
  call func_03_425c
  call func_03_5b4e
  jp func_03_62c6
  ASSERT @ <= $5B4E

; func_03_5b72: the message window at the bottom of the second map: the
; canvas's two lines, blanked, inside the standard frame.
SECTION "func_03_5b72", ROMX[$5B72], BANK[$03]
func_03_5b72:
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld hl, window_frame_block
  ld de, WINDOW_MAP_FRAME_CELL
  ld b, BANK(window_frame_block)
  jp func_1a5d
  ASSERT @ <= $5B87

; func_03_5f23: returns, with A = party_count, only in the second game with
; two members or three; otherwise it drops its own return and returns from
; its caller, which then draws nothing.
SECTION "func_03_5f23", ROMX[$5F23], BANK[$03]
func_03_5f23:
  ld a, [game_select]
  and a
  jr z, .nothing
  ld a, [party_count]
  cp 2
  ret nc
.nothing:
  pop af
  ret
  ASSERT @ == $5F31

; func_03_5f31: HL = the block and B = its bank from entry A of the far
; pointer table DE.
SECTION "func_03_5f31", ROMX[$5F31], BANK[$03]
func_03_5f31:
  ld l, a
  add a, a
  add a, l
  call func_03_41e7
  ld a, [de]
  ld l, a
  inc de
  ld a, [de]
  ld h, a
  inc de
  ld a, [de]
  ld b, a
  ret
  ASSERT @ == $5F40

; func_03_5f40: the party window by game and party count, with its marks.
SECTION "func_03_5f40", ROMX[$5F40], BANK[$03]
func_03_5f40:
  ld a, [game_select]
  ld hl, party_count
  add a, [hl]
  ld de, status_window_blocks
  ld hl, STATUS_WINDOW_CELL
  ; falls into the shared drawing
; A = the entry of the far pointer table DE, drawn with its top-left corner
; at HL, then its marks.
draw_party_window:
  push hl
  call func_03_5f31
  pop de
  push de
  call func_1a5d
  pop hl
  jp func_03_5b0c
  ASSERT @ <= status_window_blocks

SECTION "status_window_blocks", ROMX[$5F5B], BANK[$03]
status_window_blocks:
  far_pointer status_party_window_one
  far_pointer status_party_window_one  ; the first game's hero
  far_pointer status_party_window_one
  far_pointer status_party_window_two
  far_pointer status_party_window_three
  ASSERT @ == $5F6A

; func_03_5f6a: the caster window (second game, two or three members).
SECTION "func_03_5f6a", ROMX[$5F6A], BANK[$03]
func_03_5f6a:
  call func_03_5f23
  ld de, caster_window_blocks
  ld hl, CASTER_WINDOW_CELL
  jp draw_party_window
  ASSERT @ <= caster_window_blocks

SECTION "caster_window_blocks", ROMX[$5F80], BANK[$03]
caster_window_blocks:
  far_pointer caster_window_two
  far_pointer caster_window_two
  far_pointer caster_window_two
  far_pointer caster_window_three
  ASSERT @ == $5F8C

; func_03_5f8c: the member window of the item command (second game, two or
; three members), its cursor shown at once.
SECTION "func_03_5f8c", ROMX[$5F8C], BANK[$03]
func_03_5f8c:
  call func_03_5f23
  ld de, owner_window_blocks
  call func_03_5f31
  ld de, MEMBER_WINDOW_CELL
  call func_1a5d
  xor a
  ld [menu_value], a
  ld hl, menu_cursor + 1
  ld de, member_cursor_cells
  ld a, [party_count]
  ld b, a
  call func_03_602e
  ld hl, MEMBER_WINDOW_CELL
  jp func_03_5b0c
  ASSERT @ <= owner_window_blocks

SECTION "owner_window_blocks", ROMX[$5FB3], BANK[$03]
owner_window_blocks:
  far_pointer member_window_two
  far_pointer member_window_two
  far_pointer member_window_two
  far_pointer member_window_three
  ASSERT @ == $5FBF

; func_03_5fbf: the member window of the equipment command (second game, two
; or three members).
SECTION "func_03_5fbf", ROMX[$5FBF], BANK[$03]
func_03_5fbf:
  call func_03_5f23
  ld de, wearer_window_blocks
  ld hl, MEMBER_WINDOW_CELL
  jp draw_party_window
  ASSERT @ <= wearer_window_blocks

SECTION "wearer_window_blocks", ROMX[$5FD5], BANK[$03]
wearer_window_blocks:
  far_pointer wearer_window_two
  far_pointer wearer_window_two
  far_pointer wearer_window_two
  far_pointer wearer_window_three
  ASSERT @ == $5FE1

; The member rows' cursor cells (column 1 of rows 3, 5 and 7).
SECTION "member_cursor_cells", ROMX[$498E], BANK[$03]
member_cursor_cells:
  dw $9C61, $9CA1, $9CE1
  dw CELL_TABLE_END
  ASSERT @ == $4996
