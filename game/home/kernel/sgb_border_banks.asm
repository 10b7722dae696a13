; The seven Super Game Boy borders, each whole in its own bank from $4001 in
; the layout of sgb_border.asm; the rest of every border bank is $FF.

MACRO border_bank
  SECTION "border_\1", ROMX[BORDER_TILES_LOW], BANK[\2]
  border_\1:
    INCBIN "border_\1.bin"
    ASSERT @ == BORDER_PALETTES + $80
ENDM

  border_bank 0, BORDER_0_BANK
  border_bank 1, BORDER_1_BANK
  border_bank 2, BORDER_2_BANK
  border_bank 3, BORDER_3_BANK
  border_bank 4, BORDER_4_BANK
  border_bank 5, BORDER_5_BANK
  border_bank 6, BORDER_6_BANK
