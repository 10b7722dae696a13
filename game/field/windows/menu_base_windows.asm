; The command menu's base picture on the window map ($9C00-$9FFF): the map
; blanked (and its attributes on the colour model), the command window, the
; gold window and the party window with one column a member: status mark,
; hit points, magic points and level.

DEF GOLD_WINDOW_CELL        EQU $9C0C
DEF GOLD_AMOUNT_CELL        EQU $9C2E
DEF PARTY_WINDOW_CELL       EQU $9D80
DEF PARTY_WINDOW_CELLS      EQU 6 * 32
DEF PARTY_MARK_CELL         EQU $9DA5  ; column 0's; the columns are 6 cells apart
DEF PARTY_HP_CELL           EQU $9DC3
DEF PARTY_MP_CELL           EQU $9DE3
DEF PARTY_LEVEL_CELL        EQU $9E03

; func_03_5908: blanks all 1024 cells of the window map.
SECTION "func_03_5908", ROMX[$5908], BANK[$03]
func_03_5908:
  ld hl, WINDOW_MAP
  ld bc, BG_MAP_CELLS
  ASSERT @ == $590E

; func_03_590e: the blank tile into BC cells (at least 1) from HL, one
; guarded write each.
SECTION "func_03_590e", ROMX[$590E], BANK[$03]
func_03_590e:
  ld a, TILE_BLANK
  call func_15c1
  dec bc
  ld a, b
  or c
  jr nz, func_03_590e
  ret
  ASSERT @ <= $591B

; func_03_591b: on the colour model, attribute 0 into the window map's 1024
; cells (VRAM bank 1, then bank 0 again); nothing elsewhere.
SECTION "func_03_591b", ROMX[$591B], BANK[$03]
func_03_591b:
  ld a, [cgb_flag]
  and a
  ret z
  select_vram_bank 1
  ld hl, WINDOW_MAP
  ld bc, BG_MAP_CELLS
.cell:
  xor a
  call func_15c1
  dec bc
  ld a, b
  or c
  jr nz, .cell
  select_vram_bank 0
  ret
  ASSERT @ <= $5944

; func_03_5944: the command window.
SECTION "func_03_5944", ROMX[$5944], BANK[$03]
func_03_5944:
  ld hl, command_window_block
  ld de, WINDOW_MAP
  ld b, BANK(command_window_block)
  jp func_1a5d
  ASSERT @ <= $5950

; func_03_5950: the gold window and the gold, five cells.
SECTION "func_03_5950", ROMX[$5950], BANK[$03]
func_03_5950:
  ld hl, gold_window_block
  ld de, GOLD_WINDOW_CELL
  ld b, BANK(gold_window_block)
  call func_1a5d
  ld a, [gold]
  ldh [math_scratch], a
  ld a, [gold + 1]
  ldh [math_scratch + 1], a
  ld a, [gold + 2]
  ldh [math_scratch + 2], a
  ld hl, GOLD_AMOUNT_CELL
  jp func_1e0c
  ASSERT @ <= $5971

; func_03_5971: the party window of the game and the party's size, then
; the window font's two tiles over the first two window tiles.
SECTION "func_03_5971", ROMX[$5971], BANK[$03]
func_03_5971:
  ld a, [game_select]
  ld b, a
  ld a, [party_count]
  add a, b
  ld b, a
  add a, a
  add a, b
  ld hl, party_window_blocks
  call func_03_41e2
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ld h, d
  ld l, e
  ld de, PARTY_WINDOW_CELL
  call func_1a5d
  ld b, BANK(prompt_restore_tiles)
  ld de, prompt_restore_tiles
  ld hl, WINDOW_FONT_TILES
  jp func_1095
  ASSERT @ <= $599C

; The party windows by game_select + party_count: address, bank.
SECTION "party_window_blocks", ROMX[$599C], BANK[$03]
party_window_blocks:
  dw party_window_one_block
  db BANK(party_window_one_block)
  dw party_window_one_block
  db BANK(party_window_one_block)
  dw party_window_one_block
  db BANK(party_window_one_block)
  dw party_window_two_block
  db BANK(party_window_two_block)
  dw party_window_three_block
  db BANK(party_window_three_block)
  ASSERT @ == $59AB

; func_03_59ab: blanks the party window's rows ($9D80-$9E3F).
SECTION "func_03_59ab", ROMX[$59AB], BANK[$03]
func_03_59ab:
  ld hl, PARTY_WINDOW_CELL
  ld bc, PARTY_WINDOW_CELLS
  jp func_03_590e
  ASSERT @ <= $59B5

; func_03_59b5: the party status rows: for each column (one in the first
; game, else one a member) in party order, the member's status mark, level,
; hit points and magic points.
SECTION "func_03_59b5", ROMX[$59B5], BANK[$03]
func_03_59b5:
  ld a, [game_select]
  and a
  ld a, 1
  jr z, .count
  ld a, [party_count]
.count:
  ld b, a
  ld c, 0
.column:
  push bc
  ld a, c
  add a, a
  add a, c
  add a, a
  ld e, a
  ld d, 0
  ld a, c
  call func_03_425c
  ld hl, PARTY_MARK_CELL
  add hl, de
  call func_03_5b4e
  push af
  call func_03_62c6
  pop af
  call func_1ae8
  ld a, RECORD_LEVEL
  call func_03_41e2
  ld c, [hl]
  ld b, 0
  inc bc
  push hl
  ld hl, PARTY_LEVEL_CELL
  call .number
  pop hl
  ld a, RECORD_HP - RECORD_LEVEL
  call func_03_41e2
  push hl
  ld c, [hl]
  ld b, 0
  ld hl, PARTY_HP_CELL
  call .number
  pop hl
  inc hl
  inc hl
  ld c, [hl]
  ld b, 0
  ld hl, PARTY_MP_CELL
  call .number
  pop bc
  inc c
  ld a, c
  cp b
  jr c, .column
  ret
; BC at the row's cell HL + DE, three cells.
.number:
  add hl, de
  push de
  call func_1ec4
  pop de
  ret
  ASSERT @ <= $5A29

; func_03_5a29: HL = HL + 6 x C; C = 6 x C, B = 0.
SECTION "func_03_5a29", ROMX[$5A29], BANK[$03]
func_03_5a29:
  ld a, c
  add a, a
  add a, c
  add a, a
  ld c, a
  ld b, 0
  add hl, bc
  ret
  ASSERT @ <= $5A33

; The base windows' blocks, back to back.
SECTION "command_menu_blocks", ROMX[$7077], BANK[$03]
command_window_block:
  INCBIN "field/menu/command_window.bin"
  ASSERT @ == $70B5
gold_window_block:
  INCBIN "field/menu/gold_window.bin"
  ASSERT @ == $70CF
party_window_three_block:
  INCBIN "field/menu/party_window_three.bin"
  ASSERT @ == $7149
party_window_two_block:
  INCBIN "field/menu/party_window_two.bin"
  ASSERT @ == $7199
party_window_one_block:
  INCBIN "field/menu/party_window_one.bin"
  ASSERT @ == $71C5
