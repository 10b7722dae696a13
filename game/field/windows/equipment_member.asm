; The equipment command's first member.

; func_03_574d: menu_substate = 0, so member 0 is shown first.
SECTION "func_03_574d", ROMX[$574D], BANK[$03]
func_03_574d:
  xor a
  ld [menu_substate], a
  ret
  ASSERT @ == $5752
