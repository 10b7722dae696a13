; The status command's screens: the status windows (name, level, hit and
; magic points, the member's own line, the equipment), the strength window
; (five strength values, experience, collected marks) and the name row the
; pages share. The member is party_order[menu_cursor + 1].

DEF STATUS_CURSOR          EQU menu_cursor + 1
DEF EQUIPPED_NAMES_CANVAS  EQU $8800  ; 4 names of 7 tiles, $80-$9B
DEF OWN_LINE_CANVAS        EQU $8C00  ; 8 tiles, $C0-$C7
DEF STAT_LABELS_CANVAS     EQU $8A00  ; 23 tiles, $A0-$B6
DEF EQUIPPED_NAME_BYTES    EQU 7 * 16
DEF EMPTY_SLOT_NAME        EQU $72
DEF STAT_LABELS_MESSAGE    EQU 1      ; group 1
DEF OWN_LINE_GROUP         EQU 4
DEF STATUS_WINDOWS_CELL     EQU $9C08
DEF EQUIPMENT_ROWS_CELL    EQU $9D28
DEF STRENGTH_WINDOW_CELL   EQU $9C68
DEF NAME_ROW_CELL          EQU $9C29
DEF NAME_ROW_TILES         EQU 6
DEF LEVEL_CELL             EQU $9C30
DEF STRENGTH_LAST_ROW      EQU block_buffer + 2 + 14 * 12
DEF STRENGTH_GAME_0_BOTTOM EQU block_buffer + 2 + 12 * 12
DEF STRENGTH_GAME_0_HEIGHT EQU 13
DEF EXPERIENCE_CELL        EQU $9DCC

; func_03_5b87: the status page's windows: the canvases cleared, the status
; window, the equipment rows (three in the first game, four in the second)
; and the strength labels printed.
SECTION "func_03_5b87", ROMX[$5B87], BANK[$03]
func_03_5b87:
  ld hl, EQUIPPED_NAMES_CANVAS
  ld de, 7 << 8 | 4
  call func_0931
  ld hl, OWN_LINE_CANVAS
  ld de, 8 << 8 | 1
  call func_0931
  ld hl, status_window
  ld de, STATUS_WINDOWS_CELL
  ld b, BANK(status_window)
  call func_1a5d
  ld a, [game_select]
  and a
  ld hl, equipment_rows_four
  jr nz, .rows
  ld hl, equipment_rows_three
.rows:
  ld de, EQUIPMENT_ROWS_CELL
  ld b, BANK(equipment_rows_three)
  call func_1a5d
  jr print_stat_labels
  ASSERT @ <= $5BD3

; func_03_5bd3: the top window (name row and level mark) and the strength
; labels printed.
SECTION "func_03_5bd3", ROMX[$5BD3], BANK[$03]
func_03_5bd3:
  ld hl, status_top_window
  ld de, STATUS_WINDOWS_CELL
  ld b, BANK(status_top_window)
  call func_1a5d
print_stat_labels:
  ld hl, STAT_LABELS_CANVAS
  ld de, 23 << 8 | 1
  call func_0931
  ld a, STAT_LABELS_MESSAGE
  ld [msg_group], a
  ld [msg_index], a
  jp func_03_41f6
  ASSERT @ <= $5BF5

; func_03_5bf5: the strength window, through the block buffer; in the first
; game two rows shorter, its bottom edge moved up below the experience.
SECTION "func_03_5bf5", ROMX[$5BF5], BANK[$03]
func_03_5bf5:
  ld de, strength_window
  ld b, BANK(strength_window)
  call func_03_420e
  ld a, [game_select]
  and a
  jr nz, .draw
  ld hl, STRENGTH_LAST_ROW
  ld de, STRENGTH_GAME_0_BOTTOM
  ld b, 12
  call func_03_4f6d
  ld a, STRENGTH_GAME_0_HEIGHT
  ld [block_buffer + 1], a
.draw:
  ld de, STRENGTH_WINDOW_CELL
  jp func_03_4216
  ASSERT @ == $5C19

; func_03_5c2e: the status page of the member under the cursor.
SECTION "func_03_5c2e", ROMX[$5C2E], BANK[$03]
func_03_5c2e:
  call func_03_5fe1
  ld a, [STATUS_CURSOR]
  call func_03_425c
  push af
  call func_1ae8
  ld a, RECORD_LEVEL
  ld de, LEVEL_CELL
  call func_03_5cf0
  ld a, RECORD_HP
  ld de, $9CAC
  call func_03_5ce6
  ld a, RECORD_HP + 1
  ld de, $9CB0
  call func_03_5ce6
  ld a, RECORD_MP
  ld de, $9CEC
  call func_03_5ce6
  ld a, RECORD_MP + 1
  ld de, $9CF0
  call func_03_5ce6
  ld a, LOW(OWN_LINE_CANVAS)
  ld [text_canvas_addr], a
  ld a, HIGH(OWN_LINE_CANVAS)
  ld [text_canvas_addr + 1], a
  ld a, 1
  ld [text_canvas_size], a
  ld a, 8
  ld [text_canvas_size + 1], a
  ld a, OWN_LINE_GROUP
  ld [msg_group], a
  pop af
  ld [msg_index], a
  call func_03_41f6
  ld h, RECORD_EQUIPMENT
  call func_03_4239
; The four equipped names from the slot bytes at HL into canvas $8800,
; seven tiles each (the empty-slot name for an empty slot).
print_equipped_names:
  push hl
  ld hl, EQUIPPED_NAMES_CANVAS
  ld de, 7 << 8 | 1
  call func_0931
  ld a, ITEM_LINE_GROUP
  ld [msg_group], a
  pop hl
  ld de, EQUIPPED_NAMES_CANVAS
  ld b, 4
.name:
  ld a, e
  ld [text_canvas_addr], a
  ld a, d
  ld [text_canvas_addr + 1], a
  ld c, EMPTY_SLOT_NAME
  call func_03_5d00
  call func_03_41f6
  ld a, EQUIPPED_NAME_BYTES
  call func_03_41e7
  dec b
  jr nz, .name
  ret
  ASSERT @ <= $5CE6

; func_03_5ce6: the record byte at HL + A, three cells at DE. HL kept.
SECTION "func_03_5ce6", ROMX[$5CE6], BANK[$03]
func_03_5ce6:
  push hl
  call func_03_41e2
  ld c, [hl]
  ld b, 0
  jr print_three_cells
  ASSERT @ <= $5CF0

; func_03_5cf0: as func_03_5ce6, the byte plus 1.
SECTION "func_03_5cf0", ROMX[$5CF0], BANK[$03]
func_03_5cf0:
  push hl
  call func_03_41e2
  ld c, [hl]
  ld b, 0
  inc bc
print_three_cells:
  ld h, d
  ld l, e
  call func_1ec4
  pop hl
  ret
  ASSERT @ <= $5D00

; func_03_5d00: msg_index = the item number at HL, or C for an empty slot;
; HL moves on.
SECTION "func_03_5d00", ROMX[$5D00], BANK[$03]
func_03_5d00:
  ld a, [hli]
  and a
  jr nz, .index
  ld a, c
.index:
  ld [msg_index], a
  ret
  ASSERT @ == $5D09

; func_03_5d09: the strength page of the member under the cursor, its
; attack and defence recomputed first.
SECTION "func_03_5d09", ROMX[$5D09], BANK[$03]
func_03_5d09:
  call func_03_5fe1
  ld a, [STATUS_CURSOR]
  call func_03_425c
  ld [member_index], a
  call func_03_4f17
  ld a, [member_index]
  call func_1ae8
  ld a, RECORD_LEVEL
  ld de, LEVEL_CELL
  call func_03_5cf0
  ld a, RECORD_BASE_ATTACK
  ld de, $9C90
  call func_03_5ce6
  ld a, RECORD_TURN_ORDER
  ld de, $9CD0
  call func_03_5ce6
  ld a, RECORD_BASE_DEFENCE
  ld de, $9D10
  call func_03_5ce6
  ld a, RECORD_ATTACK
  ld de, $9D50
  call func_03_5ce6
  ld a, RECORD_DEFENCE
  ld de, $9D90
  call func_03_5ce6
  ld a, RECORD_EXPERIENCE
  call func_03_41e2
  ld a, [hli]
  ldh [math_scratch], a
  ld a, [hli]
  ldh [math_scratch + 1], a
  ld a, [hl]
  ldh [math_scratch + 2], a
  ld hl, EXPERIENCE_CELL
  call func_1de3
  jp func_03_405a
  ASSERT @ <= $5D9B

; func_03_5fe1: the name row of the party position under the cursor: its
; six tiles from the name-tile rows, one guarded write each.
SECTION "func_03_5fe1", ROMX[$5FE1], BANK[$03]
func_03_5fe1:
  ld a, [STATUS_CURSOR]
  add a, a  ; the chosen mark drops out
  ld hl, name_tile_rows
  ASSERT LOW(name_tile_rows) + 4 < $100
  add a, l
  ld l, a
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld de, NAME_ROW_CELL
  ld b, NAME_ROW_TILES
.tile:
  ld a, [hli]
  call func_03_62cd
  inc de
  dec b
  jr nz, .tile
  ret
  ASSERT @ <= $5FFB
