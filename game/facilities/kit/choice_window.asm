; The two-entry choice window that facilities 5, 6, 7 and 10 (and, from bank
; $1F's yes_no_block, facility 2) draw at window offset $010E: the first
; entry's label "Yes" on row 1, the second's in tiles $4C and $4D on row 3
; (unpacked by each facility from yes_no_label_tiles).

; choice_window_rows: the window as a tile block, width and height first.
MACRO choice_window_rows
  db 6, 5
  db $64, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $7A, $7B, $7C, $69
  db $68, $7E, $7E, $7E, $7E, $69
  db $68, $7E, $4C, $4D, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $67
ENDM

SECTION "choice_window_block", ROMX[$6C14], BANK[$1E]
choice_window_block:
  choice_window_rows
  ASSERT @ == $6C34
