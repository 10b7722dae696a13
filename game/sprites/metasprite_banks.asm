; The three metasprite banks: each holds the composer's entry, its set table
; at $4008, its own copy of the composer and the sets' data (generated from
; data/sprites). Only the entry of a bank calls that bank's composer.

INCLUDE "metasprite_composer.inc"

; metasprite_bank BANK, SET_TABLE_END: the entry, the composer and its tile
; test, and the bank's sets.
MACRO metasprite_bank
SECTION "func_\1_4001", ROMX[$4001], BANK[$\1]
func_\1_4001:
    ld de, metasprites_\1_set_table
    call func_\1_\2
    ret

SECTION "func_\1_\2", ROMX[$\2], BANK[$\1]
func_\1_\2:
    metasprite_composer func_\1_\2, func_\1_\3

SECTION "func_\1_\3", ROMX[$\3], BANK[$\1]
func_\1_\3:
    background_tile_test
ENDM

    metasprite_bank 36, 405a, 42fa
    metasprite_bank 37, 403a, 42da
    metasprite_bank 3a, 400e, 42ae

INCLUDE "sprites/metasprites_36.asm"
INCLUDE "sprites/metasprites_37.asm"
INCLUDE "sprites/metasprites_3a.asm"
