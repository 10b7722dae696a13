; Orlenwick I & II: the cartridge image built into the program. This file
; lists every source; each routine entry and each table read at a known
; address sits in a section of its own at that bank and address (README.md).

INCLUDE "include/hardware.inc"
INCLUDE "include/wram.inc"
INCLUDE "include/hram.inc"
INCLUDE "include/sram.inc"
INCLUDE "include/macros.inc"

; Home kernel, text engine, sound driver, map engine and party services
INCLUDE "home/header.asm"
INCLUDE "home/bank_numbers.asm"
INCLUDE "home/joypad.asm"
INCLUDE "home/memory_fill.asm"
INCLUDE "home/random.asm"
INCLUDE "home/arithmetic.asm"

; Traps and interim rets of the entries not written yet, generated from
; entries.txt at build time
INCLUDE "entry_traps.asm"
