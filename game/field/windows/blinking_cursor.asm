; The blinking cursor of the command menu's lists: once per frame a list's
; input step calls it, and every 16th call it redraws the list's cursor cells:
; the entry under the cursor shows the cursor (16 calls on, 16 off) or, once
; chosen, the steady chosen mark; every other cell is blanked. menu_value
; counts the calls; a moved cursor or a new list sets it to 0, so the cursor
; shows at once.

DEF CURSOR_HIDDEN_PHASE EQU $10  ; menu_value: the next redraw in the hidden phase

; func_03_5ffb: redraws the list that func_03_6018 last remembered, in the
; hidden phase: the cursor's entry blank unless it is chosen.
SECTION "func_03_5ffb", ROMX[$5FFB], BANK[$03]
func_03_5ffb:
  ld a, CURSOR_HIDDEN_PHASE
  ld [menu_value], a
  ld a, [menu_list_ptrs]
  ld e, a
  ld a, [menu_list_ptrs + 1]
  ld d, a
  ld a, [menu_list_ptrs + 2]
  ld l, a
  ld a, [menu_list_ptrs + 3]
  ld h, a
  ld a, [menu_entry_count]
  ld b, a
  jr blinking_cursor_step
  ASSERT @ == $6016

; func_03_6018: as func_03_602e, and remembers the list for func_03_5ffb.
SECTION "func_03_6018", ROMX[$6018], BANK[$03]
func_03_6018:
  ld a, e
  ld [menu_list_ptrs], a
  ld a, d
  ld [menu_list_ptrs + 1], a
  ld a, l
  ld [menu_list_ptrs + 2], a
  ld a, h
  ld [menu_list_ptrs + 3], a
  ld a, b
  ld [menu_entry_count], a
  jr blinking_cursor_step
  ASSERT @ == $602E

; func_03_602e: B = entry count (0: the table's end alone bounds the walk),
; HL = the cursor byte (bit 7: chosen), DE = the cell table ($FFFF-ended).
; HL kept.
SECTION "func_03_602e", ROMX[$602E], BANK[$03]
func_03_602e:
  ld a, b
  ld [menu_entry_count], a
blinking_cursor_step:
  ld a, [menu_value]
  ld c, a
  inc a
  ld [menu_value], a
  ld a, c
  and $0F
  ret nz
  push hl
  ; H = the count still to go at the cursor's entry, L = its tile.
  ld l, [hl]
  ld a, l
  and $7F
  ld h, a
  ld a, b
  sub h
  ld h, a
  ld a, TILE_MARK
  bit 7, l
  jr nz, .cursor_tile
  ld a, [menu_value]
  and CURSOR_HIDDEN_PHASE
  ld a, TILE_CHOICE_CURSOR
  jr z, .cursor_tile
  ld a, TILE_BLANK
.cursor_tile:
  ld l, a
.entry:
  ld c, TILE_BLANK
  ld a, b
  cp h
  jr nz, .cell
  ld c, l
.cell:
  push hl
  ld a, [de]
  inc de
  ld l, a
  ld a, [de]
  inc de
  ld h, a
  and l
  ASSERT CELL_TABLE_END == $FFFF
  inc a
  jr z, .table_end
  call func_03_62c6
  pop hl
  dec b
  jr nz, .entry
  jr .done
.table_end:
  pop hl
.done:
  pop hl
  ret
  ASSERT @ == $6077
