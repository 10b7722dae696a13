; Stand-ins with a result for routines that the field reaches before their
; own issues write them: each gives the answer "nothing here", so that no
; wild record, stray song or random battle comes of them. Each block is
; marked `interim` in entries.txt and goes as a whole when its routine is
; written.

; --- Map transitions: the song for the location is the one playing (E = D).
SECTION "func_78_4001", ROMX[$4001], BANK[$78]
func_78_4001:
  ld e, d
  ret
