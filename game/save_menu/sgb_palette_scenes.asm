; Super Game Boy palette scenes: four system palettes chosen by scene number,
; selected with PAL_SET, and their colours in the SGB palette store (the
; first 32 bytes of obj_palettes), where the fade takes them from.

DEF SGB_PALETTE_SIZE EQU 8
DEF sgb_palette_store EQU obj_palettes

; func_0f_5ecc: on a Super Game Boy, sends PAL_SET for palette_scene with
; attribute file sgb_attr_file, sets sgb_palette_ids and the palette store,
; and waits the packet delay. work_buffer byte 0 (the loop count) ends at 0,
; sgb_packet_number at $FF.
SECTION "func_0f_5ecc", ROMX[$5ECC], BANK[$0F]
func_0f_5ecc:
  ld a, [sgb_flag]
  and a, a
  ret z
  call func_0bd9
  ld a, SGB_PAL_SET
  ld [sgb_packet_buffer], a
  ld a, [palette_scene]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, palette_scene_table
  add hl, de
  ld de, sgb_packet_buffer + 1
  ld bc, sgb_palette_ids
  ld a, 8
  ld [work_buffer], a
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  ld [bc], a
  inc bc
  ld a, [work_buffer]
  dec a
  ld [work_buffer], a
  jr nz, .copy
  ld a, [sgb_attr_file]  ; DE: packet byte 9
  or a, SGB_APPLY_ATTR_FILE
  ld [de], a
  call func_0f_5f14
  ld a, SGB_PACKET_FROM_BUFFER
  ld [sgb_packet_number], a
  call func_0f_4001
  jp func_0a3e
  ASSERT @ <= $5F14

; func_0f_5f14: on a Super Game Boy, the colours of the four system palettes
; in sgb_palette_ids into the palette store, SGB palette 0 first.
SECTION "func_0f_5f14", ROMX[$5F14], BANK[$0F]
func_0f_5f14:
  ld a, [sgb_flag]
  and a, a
  ret z
DEF sgb_palette = 0
REPT 4
  ld a, [sgb_palette_ids + 2 * sgb_palette]
  ld l, a
  ld a, [sgb_palette_ids + 2 * sgb_palette + 1]
  ld h, a
  ld de, sgb_palette_store + SGB_PALETTE_SIZE * sgb_palette
  call func_0f_5f52
DEF sgb_palette += 1
ENDR
  ret
  ASSERT @ == $5F52

; func_0f_5f52: copies system palette HL (8 bytes) from sgb_palette_table to
; DE. Returns DE and HL past the bytes, C = 0.
SECTION "func_0f_5f52", ROMX[$5F52], BANK[$0F]
func_0f_5f52:
  add hl, hl
  add hl, hl
  add hl, hl
  ld bc, sgb_palette_table
  add hl, bc
  ld c, SGB_PALETTE_SIZE
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
  ret
  ASSERT @ <= palette_scene_table

; palette_scene_table: per scene the four system palette numbers (words) of
; SGB palettes 0-3: scene n selects 4n to 4n + 3.
SECTION "palette_scene_table", ROMX[$5F66], BANK[$0F]
palette_scene_table:
DEF sgb_palette = 0
REPT 64 * 4
  dw sgb_palette
DEF sgb_palette += 1
ENDR
  ASSERT @ == $6166

; sgb_palette_table: the system palettes, colours 0-3 each; the boot's
; PAL_TRN sends $800 bytes from here.
SECTION "sgb_palette_table", ROMX[$6172], BANK[$0F]
sgb_palette_table:
REPT 4
  dw $6FDE, $331F, $123C, $0000
ENDR
REPT 4
  dw $437F, $0E77, $3620, $0044
ENDR
  ASSERT @ == $61B2
