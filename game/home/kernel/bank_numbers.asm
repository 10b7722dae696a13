; The first byte of every switchable bank holds the bank's own number, so code
; that switches banks learns the mapped one by reading $4000.
DEF bank_number = 1
REPT 127
SECTION "bank_number\@", ROMX[$4000], BANK[bank_number]
  db bank_number
DEF bank_number += 1
ENDR
