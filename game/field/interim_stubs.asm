; Stand-ins with a result for routines that the field reaches before their
; own issues write them: each gives the answer "nothing here", so that no
; wild record, stray song or random battle comes of them. Each block is
; marked `interim` in entries.txt and goes as a whole when its routine is
; written.

; --- Object behaviour and the player: no object at the probe point.
SECTION "func_02_56fa", ROMX[$56FA], BANK[$02]
func_02_56fa:
  ld a, $FF
  ldh [math_scratch], a
  xor a
  ldh [math_scratch + 2], a
  ret
