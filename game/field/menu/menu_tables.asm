; The command menu's tables at the head of bank $03: the line widths of the
; spell-list page, the name-tile rows of the status screen, every member's
; spell list and its field form, and the cost and kind of every spell
; ($00-$09 the first game's, $0A-$1F the second's).


; The width in tiles of the canvas of each of the seven lines of a spell-list
; page.
SECTION "spell_line_widths", ROMX[$40B6], BANK[$03]
spell_line_widths:
  ds 7, 9
  ASSERT @ == $40BD

; By party position: the position's four name tiles (name canvas n is tiles
; $54 + 4n onward), the blank tile and tile $4E.
SECTION "name_tile_rows", ROMX[$40BD], BANK[$03]
name_tile_rows:
  dw .position_0, .position_1, .position_2
  ASSERT @ == $40C3
.position_0:
  db $54, $55, $56, $57, $7E, $4E
  ASSERT @ == $40C9
.position_1:
  db $58, $59, $5A, $5B, $7E, $4E
  ASSERT @ == $40CF
.position_2:
  db $5C, $5D, $5E, $5F, $7E, $4E
  ASSERT @ == $40D5

; By game_select, then by member index: the member's spells in the order it
; learns them; record byte +$1F counts the known ones from the start.
SECTION "spell_lists", ROMX[$40D5], BANK[$03]
spell_lists:
  dw .game_0, .game_1
  ASSERT @ == $40D9
.game_0:
  dw .game_0_member_0
  ASSERT @ == $40DB
.game_1:
  dw .game_1_member_0, .game_1_member_1, .game_1_member_2
  ASSERT @ == $40E1
.game_0_member_0:
  db $04, $00, $02, $09, $03, $06, $07, $08, $05, $01, SPELL_LIST_END
  ASSERT @ == $40EC
.game_1_member_0:
  db SPELL_LIST_END
  ASSERT @ == $40ED
.game_1_member_1:
  db $15, $0A, $19, $10, $1B, $1A, $16, $1D, $0B, $13, $0E, $1F, $14, SPELL_LIST_END
  ASSERT @ == $40FB
.game_1_member_2:
  db $16, $0F, $0D, $11, $1C, $12, $19, $17, $1A, $0C, $1F, $18, $1E, SPELL_LIST_END
  ASSERT @ == $4109

; The same lists position for position, with NOT_IN_FIELD in place of every
; spell that cannot be cast in the field. The first game's list ends with
; the byte that is the second game's empty list of member 0.
SECTION "field_spell_lists", ROMX[$4109], BANK[$03]
field_spell_lists:
  dw .game_0, .game_1
  ASSERT @ == $410D
.game_0:
  dw .game_0_member_0
  ASSERT @ == $410F
.game_1:
  dw .game_1_member_0, .game_1_member_1, .game_1_member_2
  ASSERT @ == $4115
.game_0_member_0:
  db $04, NOT_IN_FIELD, NOT_IN_FIELD, $09, NOT_IN_FIELD, $06, $07, $08, $05, NOT_IN_FIELD
  ASSERT @ == $411F
.game_1_member_0:
  db SPELL_LIST_END
  ASSERT @ == $4120
.game_1_member_1:
  db $15, NOT_IN_FIELD, $19, NOT_IN_FIELD, $1B, $1A, $16, $1D, NOT_IN_FIELD, NOT_IN_FIELD, NOT_IN_FIELD, $1F
  db NOT_IN_FIELD, SPELL_LIST_END
  ASSERT @ == $412E
.game_1_member_2:
  db $16, NOT_IN_FIELD, NOT_IN_FIELD, NOT_IN_FIELD, $1C, NOT_IN_FIELD, $19, $17, $1A, NOT_IN_FIELD, $1F
  db NOT_IN_FIELD, $1E, SPELL_LIST_END
  ASSERT @ == $413C

; By spell number: the magic points a cast costs.
SECTION "spell_costs", ROMX[$413C], BANK[$03]
spell_costs:
  db 2, 5, 2, 2, 3, 8, 6, 8
  db 2, 2, 2, 4, 8, 4, 4, 2
  db 3, 2, 2, 2, 1, 3, 5, 8
  db 15, 3, 6, 6, 2, 1, 2, 15
  ASSERT @ == $415C

; By spell number: the spell's kind; bit 1 set means it takes effect without
; choosing a member.
SECTION "spell_kinds", ROMX[$415C], BANK[$03]
spell_kinds:
  db $84, $84, $84, $84, $C0, $C0, $42, $42
  db $42, $42, $84, $90, $90, $88, $88, $88
  db $88, $88, $88, $82, $90, $C1, $C1, $C1
  db $90, $41, $42, $42, $42, $42, $42, $C1
  ASSERT @ == $417C
