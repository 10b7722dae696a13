; The status screen's line of collected marks: the symbol of each mark the
; party holds (collected_marks bits 0-4), in bit order, from the line's left
; edge.

DEF MARKS_CANVAS       EQU $8B70
DEF MARKS_CANVAS_LINES EQU 1
DEF MARKS_CANVAS_TILES EQU 5
DEF MARKS_MESSAGE_GROUP EQU 9  ; of the first bank-$0E table: the string at text_args
DEF MARKS_MESSAGE_INDEX EQU 7
; The symbols' character codes by bit; bits 3 and 4 have theirs the other way
; round.
DEF MARK_CHAR_BIT_0    EQU $9E
DEF MARK_CHAR_BIT_1    EQU $9F
DEF MARK_CHAR_BIT_2    EQU $A0
DEF MARK_CHAR_BIT_3    EQU $A2
DEF MARK_CHAR_BIT_4    EQU $A1

; func_03_405a: builds the symbols' string at text_args and prints it into a
; canvas of one line of five tiles at MARKS_CANVAS. Registers not kept.
SECTION "func_03_405a", ROMX[$405A], BANK[$03]
func_03_405a:
  ld hl, MARKS_CANVAS
  ld de, MARKS_CANVAS_TILES << 8 | MARKS_CANVAS_LINES
  call func_0931
  ld hl, text_args
  ld c, MARK_CHAR_BIT_0
  ld a, [collected_marks]
  bit 0, a
  call nz, func_03_409c
  inc c
  ASSERT MARK_CHAR_BIT_1 == MARK_CHAR_BIT_0 + 1
  bit 1, a
  call nz, func_03_409c
  inc c
  ASSERT MARK_CHAR_BIT_2 == MARK_CHAR_BIT_1 + 1
  bit 2, a
  call nz, func_03_409c
  inc c
  inc c
  ASSERT MARK_CHAR_BIT_3 == MARK_CHAR_BIT_2 + 2
  bit 3, a
  call nz, func_03_409c
  dec c
  ASSERT MARK_CHAR_BIT_4 == MARK_CHAR_BIT_3 - 1
  bit 4, a
  call nz, func_03_409c
  ld [hl], TEXT_END
  ld a, MARKS_MESSAGE_GROUP
  ld [msg_group], a
  ld a, MARKS_MESSAGE_INDEX
  ld [msg_index], a
  far_call func_0e_400f
  ret
  ASSERT @ == $409C

; func_03_409c: stores C at HL and moves HL on.
SECTION "func_03_409c", ROMX[$409C], BANK[$03]
func_03_409c:
  ld [hl], c
  inc hl
  ret
  ASSERT @ == $409F
