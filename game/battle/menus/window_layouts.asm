; The battle's 19 window layouts: each a closed frame of window tiles with
; fixed tiles inside, as a tile block (width, height, then the tiles row by
; row). The macros below write the frame; a layout names only its inner
; tiles. The blocks lie back to back behind their address table, in the
; order the table's addresses give.

DEF TILE_HP_ROW        EQU $4C  ; first cell of the status window's hit-point row
DEF TILE_MP_ROW        EQU $4D  ; and of its magic-point row
DEF TILE_NAMES_POSITION_0 EQU $54  ; position p's name in the four tiles from $54 + 4p
DEF TILE_GROUP_NAMES   EQU $24  ; the enemy group window's names: 10 tiles a group
DEF TILE_LIST_NAMES    EQU $03  ; the item and spell windows' names
DEF TILE_SPELL_WORD    EQU $7A  ; the spell command's word, tiles $7A-$7D

; layout w, h: starts a layout of w x h cells with its top edge.
MACRO layout
  DEF LAYOUT_WIDTH = \1
  DEF LAYOUT_HEIGHT = \2
  DEF LAYOUT_ROWS = 1
  db \1, \2
  db TILE_FRAME_TOP_LEFT
  REPT \1 - 2
  db TILE_FRAME_TOP
  ENDR
  db TILE_FRAME_TOP_RIGHT
ENDM

; row_begin: the left edge of an inner row.
MACRO row_begin
  db TILE_FRAME_LEFT
  DEF LAYOUT_COLUMN = 1
  DEF LAYOUT_ROWS += 1
ENDM

; blank_to c: blanks up to column c.
MACRO blank_to
  ASSERT \1 >= LAYOUT_COLUMN && \1 < LAYOUT_WIDTH, "layout cell out of order or outside the frame"
  REPT \1 - LAYOUT_COLUMN
  db TILE_BLANK
  ENDR
  DEF LAYOUT_COLUMN = \1
ENDM

; cells c, t, ...: the tiles t, ... from column c on.
MACRO cells
  blank_to \1
  SHIFT
  REPT _NARG
  db \1
  DEF LAYOUT_COLUMN += 1
  SHIFT
  ENDR
ENDM

; run c, t, n: the n tiles t, t + 1, ... from column c on.
MACRO run
  blank_to \1
  DEF RUN_TILE = \2
  REPT \3
  db RUN_TILE
  DEF RUN_TILE += 1
  DEF LAYOUT_COLUMN += 1
  ENDR
ENDM

; row_end: blanks to the right edge and closes the row.
MACRO row_end
  blank_to LAYOUT_WIDTH - 1
  db TILE_FRAME_RIGHT
ENDM

; blank_row: an inner row of blanks.
MACRO blank_row
  row_begin
  row_end
ENDM

; divider: a divider row across the frame.
MACRO divider
  DEF LAYOUT_ROWS += 1
  db TILE_DIVIDER_LEFT
  REPT LAYOUT_WIDTH - 2
  db TILE_DIVIDER
  ENDR
  db TILE_DIVIDER_RIGHT
ENDM

; layout_end: the bottom edge, which must be the layout's last row.
MACRO layout_end
  DEF LAYOUT_ROWS += 1
  ASSERT LAYOUT_ROWS == LAYOUT_HEIGHT, "layout rows differ from its height"
  db TILE_FRAME_BOTTOM_LEFT
  REPT LAYOUT_WIDTH - 2
  db TILE_FRAME_BOTTOM
  ENDR
  db TILE_FRAME_BOTTOM_RIGHT
ENDM

; The status window's rows: the name tiles of positions 0 to n - 1, then the
; first cells of the hit-point or magic-point row.
MACRO status_names
  row_begin
  DEF FOR_POSITION = 0
  REPT \1
  run 1 + 6 * FOR_POSITION, TILE_NAMES_POSITION_0 + 4 * FOR_POSITION, 4
  DEF FOR_POSITION += 1
  ENDR
  row_end
ENDM

MACRO status_marks  ; \1 positions, \2 the mark
  row_begin
  DEF FOR_POSITION = 0
  REPT \1
  cells 1 + 6 * FOR_POSITION, \2
  DEF FOR_POSITION += 1
  ENDR
  row_end
ENDM

; window_layout_maps: each layout's block, layouts 0-18.
SECTION "window_layout_maps", ROMX[$753A], BANK[$34]
window_layout_maps:
  dw window_layout_0, window_layout_1, window_layout_2, window_layout_3
  dw window_layout_4, window_layout_5, window_layout_6, window_layout_7
  dw window_layout_8, window_layout_9, window_layout_10, window_layout_11
  dw window_layout_12, window_layout_13, window_layout_14, window_layout_15
  dw window_layout_16, window_layout_17, window_layout_18

; The command words: FIGHT and ITEM over the spell word and FLEE (layouts 3
; and 6), FLEE and DEF (4), the spell word and DEF (5), from message 1/1 in
; the tiles from $F8 and message 1/0 in $7A-$7D.
MACRO command_top_row
  row_begin
  cells 2, $F8, $F9, $FA, $FB, $7D
  cells 8, $F9, $7D, $FC, $FD
  row_end
ENDM

MACRO command_window_head
  layout 13, 7
  blank_row  ; the builder puts the member's name here
  divider
  command_top_row
  blank_row
ENDM

; Three enemy groups' or list entries' rows of names, a blank row between
; them: \1 rows, \2 first tile, \3 tiles a row, \4 first column.
MACRO name_rows
  DEF NAME_ROW = 0
  REPT \1
  IF NAME_ROW > 0
  blank_row
  ENDC
  row_begin
  run \4, \2 + \3 * NAME_ROW, \3
  row_end
  DEF NAME_ROW += 1
  ENDR
ENDM

window_layout_2:  ; status window, three members, full
  layout 20, 6
  status_names 3
  divider
  status_marks 3, TILE_HP_ROW
  status_marks 3, TILE_MP_ROW
  layout_end

window_layout_4:  ; command window, second game, first variant
  command_window_head
  row_begin
  cells 2, $F8, $FE, $FC, $FC
  cells 8, $FF, $FC, $F8
  row_end
  layout_end

window_layout_3:  ; command window, first game
  command_window_head
  row_begin
  run 2, TILE_SPELL_WORD, 4
  cells 8, $F8, $FE, $FC, $FC
  row_end
  layout_end

window_layout_5:  ; command window, second game, second variant
  command_window_head
  row_begin
  run 2, TILE_SPELL_WORD, 4
  cells 8, $FF, $FC, $F8
  row_end
  layout_end

window_layout_9:  ; enemy group window, three groups
  layout 15, 7
  name_rows 3, TILE_GROUP_NAMES, 10, 2
  layout_end

window_layout_8:  ; two groups
  layout 15, 5
  name_rows 2, TILE_GROUP_NAMES, 10, 2
  layout_end

window_layout_7:  ; one group
  layout 15, 3
  name_rows 1, TILE_GROUP_NAMES, 10, 2
  layout_end

window_layout_10:  ; four groups
  layout 15, 9
  name_rows 4, TILE_GROUP_NAMES, 10, 2
  layout_end

window_layout_6:  ; command window, second game, third variant: as layout 3
  command_window_head
  row_begin
  run 2, TILE_SPELL_WORD, 4
  cells 8, $F8, $FE, $FC, $FC
  row_end
  layout_end

window_layout_1:  ; status window, two members, full
  layout 13, 6
  status_names 2
  divider
  status_marks 2, TILE_HP_ROW
  status_marks 2, TILE_MP_ROW
  layout_end

window_layout_0:  ; status window, one member, full
  layout 7, 6
  status_names 1
  divider
  status_marks 1, TILE_HP_ROW
  status_marks 1, TILE_MP_ROW
  layout_end

window_layout_11:  ; item window
  layout 16, 7
  name_rows 3, TILE_LIST_NAMES, 11, 2
  layout_end

window_layout_12:  ; two-entry window: USE and WEAR from message 1/3
  layout 8, 5
  row_begin
  cells 2, $F8, $F9, $FA
  row_end
  blank_row
  row_begin
  cells 2, $FB, $FC, $FD, $FE
  row_end
  layout_end

; The member choice: the header WHO from message 1/3 (and tile $02 behind
; it), then the name tiles of each position.
MACRO member_choice_head
  row_begin
  cells 2, $FF, $00, $01, $02
  row_end
  divider
ENDM

window_layout_14:  ; member choice, three members
  layout 8, 9
  member_choice_head
  name_rows 3, TILE_NAMES_POSITION_0, 4, 2
  layout_end

window_layout_13:  ; member choice, two members
  layout 8, 7
  member_choice_head
  name_rows 2, TILE_NAMES_POSITION_0, 4, 2
  layout_end

window_layout_15:  ; spell window
  layout 15, 7
  name_rows 3, TILE_LIST_NAMES, 9, 2
  layout_end

window_layout_16:  ; status window, one member, compact
  layout 7, 5
  status_names 1
  divider
  status_marks 1, TILE_HP_ROW
  layout_end

window_layout_17:  ; two members, compact
  layout 13, 5
  status_names 2
  divider
  status_marks 2, TILE_HP_ROW
  layout_end

window_layout_18:  ; three members, compact
  layout 20, 5
  status_names 3
  divider
  status_marks 3, TILE_HP_ROW
  layout_end
  ASSERT @ == $7B93, "the last layout ends at 34:7B92"
