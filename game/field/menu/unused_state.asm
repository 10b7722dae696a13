; Top-level state 2 has no mode: its set-up and its frame hook only return.

SECTION "func_03_409f", ROMX[$409F], BANK[$03]
func_03_409f:
  ret

SECTION "func_03_40a0", ROMX[$40A0], BANK[$03]
func_03_40a0:
  ret
