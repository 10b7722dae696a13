; Walkability (bank $01): may a mover enter the map cell at probe_pos, on
; foot or aboard the vehicle, by the block there and the walk table of the
; map family; the few world-map cells that read as other blocks once their
; event flags are set; and the player's cell from his position.

DEF WALK_BLOCKED_ON_FOOT_BIT EQU 7  ; block_walk_table: blocked on foot
DEF WALK_FREE EQU $0F               ; probe_result of a free cell
DEF WORLD_MAP_CELL_MASK EQU $07     ; the first game's world: 128 cells a side
DEF MAP_CELL_MASK EQU $0F
DEF FIRST_PASSAGE_FLAG EQU $41      ; the first game's fixed cell
DEF FIRST_PASSAGE_BLOCK EQU $06
DEF SECOND_PASSAGE_FLAG EQU $77     ; the second game's fixed cell
DEF SECOND_PASSAGE_BLOCK EQU $1D
DEF SHORE_FLAG EQU $2E              ; the second game's four fixed cells in a column
DEF SHORE_BLOCK EQU $08
DEF SHORE_X_LOW EQU $68             ; x $0468: cell $46
DEF SHORE_X_HIGH EQU $04
DEF SHORE_FIRST_ROW EQU $85
DEF SHORE_ROWS EQU 4

; func_01_61df: player_cell = the player's position / 16, 7 bits a side on
; the first game's world map, 8 bits elsewhere.
SECTION "func_01_61df", ROMX[$61DF], BANK[$01]
func_01_61df:
  ld a, [game_select]
  ld hl, map_group
  or [hl]
  ld b, WORLD_MAP_CELL_MASK
  jr z, .mask
  ld b, MAP_CELL_MASK
.mask:
  ld hl, player_x
  ld de, player_cell
  call .coordinate
  ld l, LOW(player_y)
.coordinate:
  ld a, [hli]
  swap a
  and $0F
  ld c, a
  ld a, [hl]
  and b
  swap a
  or c
  ld [de], a
  inc de
  ret
  ASSERT @ <= $620A

; func_01_62a2: walkability for the player: the aboard rule (bit 6) while
; the party rides the vehicle, else the rule on foot of 01:62D5.
SECTION "func_01_62a2", ROMX[$62A2], BANK[$01]
func_01_62a2:
  ld a, [extra_object_state]
  rrca
  jr nc, func_01_62d5
  call probe_walk_byte
  add a
  jr probe_verdict

; probe_walk_byte: A = the walk table's byte of the block at probe_pos (a
; fixed world cell's block or the map's, left in probe_tile).
probe_walk_byte:
  call func_01_6301
  call nz, func_339c
; walk_byte_of_probe_tile: A = the walk table's byte of block probe_tile, by
; map_group.
walk_byte_of_probe_tile:
  ld hl, block_walk_table_world
  ld a, [map_group]
  and a
  jr z, .table
  cp SECOND_WORLD_GROUP
  jr z, .table
  ld h, HIGH(block_walk_table_field)
.table:
  ldh a, [probe_tile]
  add l
  ld l, a
  jr nc, .byte
  inc h
.byte:
  ld a, [hl]
  ret
  ASSERT @ <= $62D5
  ASSERT LOW(block_walk_table_world) == LOW(block_walk_table_field)

; func_01_62d5: walkability on foot (bit 7): probe_result $FF blocked, $0F
; free.
SECTION "func_01_62d5", ROMX[$62D5], BANK[$01]
func_01_62d5:
  call probe_walk_byte
probe_verdict:
  rlca
  sbc a
  or WALK_FREE
  ldh [probe_result], a
  ret
  ASSERT @ <= $6301

; func_01_6301: Z when probe_pos is one of the world map's fixed cells whose
; flag is set, with its block in probe_tile; NZ otherwise (probe_tile may
; hold a fixed block then). The x and y tests read the high bytes within the
; world: 7 bits of cells in the first game, 8 in the second.
SECTION "func_01_6301", ROMX[$6301], BANK[$01]
func_01_6301:
  ld a, [map_group]
  and a
  ret nz
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld bc, FIRST_PASSAGE_FLAG
  call func_1cda
  jr z, .no_match
  ld a, FIRST_PASSAGE_BLOCK
  ldh [probe_tile], a
  ld hl, fixed_cell_first
  ld b, WORLD_MAP_CELL_MASK
  jr compare_fixed_cell

.second_game:
  ld bc, SECOND_PASSAGE_FLAG
  call func_1cda
  jr z, .shore
  ld a, SECOND_PASSAGE_BLOCK
  ldh [probe_tile], a
  ld hl, fixed_cell_second
  ld b, MAP_CELL_MASK
  call compare_fixed_cell
  ret z
.shore:
  ld bc, SHORE_FLAG
  call func_1cda
  jr z, .no_match
  ld a, SHORE_BLOCK
  ldh [probe_tile], a
  ldh a, [probe_pos]
  cp SHORE_X_LOW
  ret nz
  ldh a, [probe_pos + 1]
  and MAP_CELL_MASK
  cp SHORE_X_HIGH
  ret nz
  ldh a, [probe_pos + 2]
  swap a
  and $0F
  ld b, a
  ldh a, [probe_pos + 3]
  swap a
  and $F0
  or b
  sub SHORE_FIRST_ROW
  cp SHORE_ROWS
  jr nc, .no_match
  xor a
  ret
.no_match:
  or 1
  ret

; compare_fixed_cell: Z when probe_pos equals the row at HL (x low, x high,
; y low, y high), the high bytes masked with B.
compare_fixed_cell:
  ld c, LOW(probe_pos)
  call compare_probe_word
  ret nz
; compare_probe_word: Z when the word at [$FF00 + C] equals the one at HL,
; its high byte masked with B; on a match both move past it.
compare_probe_word:
  ldh a, [c]
  cp [hl]
  ret nz
  inc hl
  inc c
  ldh a, [c]
  and b
  cp [hl]
  ret nz
  inc hl
  inc c
  cp a
  ret

fixed_cell_first:
  db $18, $04, $28, $03   ; cell (65, 50)
fixed_cell_second:
  db $58, $07, $48, $0C   ; cell (117, 196)
  ASSERT @ <= $6388

; block_walk_table_world, for the world map and map group $34, and
; block_walk_table_field, for the other groups: a byte per block, bit 7
; blocked on foot, bit 6 blocked aboard, bits 5-3 the kind of damaging floor.
; The world's ground $06, forest $09 and towns $0A are open on foot; the
; sea $07, $0B, $0C and the hills $08 are open only aboard.
SECTION "block_walk_table_world", ROMX[$7934], BANK[$01]
block_walk_table_world:
  db $C0, $C0, $C0, $C0, $C0, $C0, $40, $80, $80, $40, $40, $80, $80, $40, $40, $40  ; $00-$0F
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $44, $44, $44  ; $10-$1F
  db $44, $44, $44, $44, $44, $44, $44, $44, $44, $44, $44, $44, $44, $44, $44, $44  ; $20-$2F
  db $60, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $30-$3F
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $40-$4F
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $50-$5F
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $60-$6F
  db $40, $40, $40, $40, $60, $40, $40, $40, $40, $60, $60, $60, $60, $40, $40, $40  ; $70-$7F
  db $40, $40, $60, $60, $60, $40, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80  ; $80-$8F
  db $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80  ; $90-$9F
  db $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80  ; $A0-$AF
  db $80, $80, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $B0-$BF
  db $C0, $C0, $60, $60, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $C0-$CF
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $D0-$DF
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $E0-$EF
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $F0-$FF

; The field maps' blocks by ranges: walls $80-$AF, damaging floors $B0-$CF,
; floors $D0-$FF.
SECTION "block_walk_table_field", ROMX[$7A34], BANK[$01]
block_walk_table_field:
  db $C0, $C0, $C0, $C0, $44, $C0, $C0, $C0, $C0, $44, $44, $44, $44, $44, $C0, $44  ; $00-$0F
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $10-$1F
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $20-$2F
  db $C0, $C0, $C0, $40, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $30-$3F
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $40-$4F
  db $40, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $50-$5F
  db $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80  ; $60-$6F
  db $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80, $80  ; $70-$7F
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $80-$8F
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $90-$9F
  db $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0, $C0  ; $A0-$AF
  db $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60  ; $B0-$BF
  db $60, $50, $48, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60, $60  ; $C0-$CF
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $D0-$DF
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $E0-$EF
  db $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40, $40  ; $F0-$FF
  ASSERT @ == $7B34
