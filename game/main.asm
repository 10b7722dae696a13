; Orlenwick I & II: the cartridge image built into the program. This file
; lists every source; each routine entry and each table read at a known
; address sits in a section of its own at that bank and address (README.md).

INCLUDE "include/hardware.inc"
INCLUDE "include/cartridge.inc"
INCLUDE "include/wram.inc"
INCLUDE "include/hram.inc"
INCLUDE "include/sram.inc"
INCLUDE "include/macros.inc"
INCLUDE "include/sound.inc"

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
INCLUDE "home/bg_map_blocks.asm"
INCLUDE "home/party.asm"
INCLUDE "home/gold.asm"
INCLUDE "home/bounded_counters.asm"
INCLUDE "home/save_slots.asm"
INCLUDE "home/items.asm"
INCLUDE "home/sgb_support.asm"
INCLUDE "home/sgb_attributes.asm"
INCLUDE "home/sgb_border.asm"
INCLUDE "home/sgb_border_banks.asm"
INCLUDE "home/palette_fade.asm"
INCLUDE "home/music_fade.asm"
INCLUDE "home/sound_tables.asm"
INCLUDE "home/sound_start.asm"
INCLUDE "home/sound_driver.asm"
INCLUDE "home/sound_interpreter.asm"
INCLUDE "home/sound_output.asm"
INCLUDE "home/sound_wave.asm"
INCLUDE "home/sound_data.asm"
INCLUDE "home/event_flags.asm"
INCLUDE "home/map_lookup.asm"
INCLUDE "home/map_objects.asm"
INCLUDE "home/metatiles.asm"
INCLUDE "home/map_setup.asm"
INCLUDE "home/map_content.asm"

; Save-record menu and palette support
INCLUDE "save_menu/sgb_packets.asm"
INCLUDE "save_menu/sgb_palette_scenes.asm"
INCLUDE "save_menu/colour_palettes.asm"
INCLUDE "save_menu/colour_fades.asm"

; Field mode and everything it runs
INCLUDE "field/window_frame.asm"
INCLUDE "field/menu_tables.asm"

; Traps and interim rets of the entries not written yet, generated from
; entries.txt at build time
INCLUDE "entry_traps.asm"
