; Orlenwick I & II: the cartridge image built into the program. This file
; lists every source; each routine entry and each table read at a known
; address sits in a section of its own at that bank and address (README.md).

INCLUDE "include/hardware.inc"
INCLUDE "include/cartridge.inc"
INCLUDE "include/wram.inc"
INCLUDE "include/hram.inc"
INCLUDE "include/sram.inc"
INCLUDE "include/macros.inc"

; Home kernel, text engine, sound driver, map engine and party services
INCLUDE "home/vectors.asm"
INCLUDE "home/oam_dma.asm"
INCLUDE "home/header.asm"
INCLUDE "home/bank_numbers.asm"
INCLUDE "home/lcd_control.asm"
INCLUDE "home/video_registers.asm"
INCLUDE "home/palette_upload.asm"
INCLUDE "home/memory_clear.asm"
INCLUDE "home/memory_fill.asm"
INCLUDE "home/word_table.asm"
INCLUDE "home/banked_copy.asm"
INCLUDE "home/decompress.asm"
INCLUDE "home/vram_access.asm"
INCLUDE "home/joypad.asm"
INCLUDE "home/random.asm"
INCLUDE "home/arithmetic.asm"
INCLUDE "home/block_copy.asm"
INCLUDE "home/banked_reads.asm"
INCLUDE "home/message_numbers.asm"
INCLUDE "home/screen_rectangles.asm"
INCLUDE "home/number_printing.asm"
INCLUDE "home/party_names.asm"
INCLUDE "home/message_banks.asm"

; Save-record menu and palette support
INCLUDE "save_menu/sgb_packets.asm"
INCLUDE "save_menu/sgb_palette_scenes.asm"
INCLUDE "save_menu/colour_palettes.asm"
INCLUDE "save_menu/colour_fades.asm"

; Traps and interim rets of the entries not written yet, generated from
; entries.txt at build time
INCLUDE "entry_traps.asm"
