; Restart and interrupt vectors: the jump table, the far call, jp hl and the
; interrupt entries. Unused bytes of the page are $FF.

; rst $00: jump table. A = index, the little-endian targets follow the rst.
; Continues at target A (an index of 128 or more wraps to index - 128) with
; HL = the target and A = its low byte; B, C, D, E are kept.
SECTION "rst_00", ROM0[$0000]
rst_00:
  pop hl
  add a, a
  add a, l
  ld l, a
  jr nc, .no_carry
  inc h
.no_carry:
  ld a, [hli]
  ASSERT @ == $0008
SECTION "rst_08", ROM0[$0008]
rst_08:
  ld h, [hl]
  ld l, a
  jp hl
  ASSERT @ == $000B

; rst $10: far call. B = bank, HL = routine. The routine runs with its bank
; mapped and A = B; its stack holds $0019, the saved AF (A = the bank mapped
; before) and the caller's return. On return A = that bank, mapped again, and
; F = the caller's flags.
SECTION "rst_10", ROM0[$0010]
rst_10:
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
  ASSERT @ == $0018
SECTION "rst_18", ROM0[$0018]
rst_18:
  rst $30
  ASSERT @ == $0019
  pop af
  ld [MBC_ROM_BANK], a
  ret
  ASSERT @ == $001E

; rst $30: jump to HL.
SECTION "rst_30", ROM0[$0030]
rst_30:
  jp hl

SECTION "int_vblank", ROM0[$0040]
int_vblank:
  di
  jp func_035b

SECTION "int_lcd_stat", ROM0[$0048]
int_lcd_stat:
  jp func_22e8

; The timer, serial and joypad interrupts are never enabled.
SECTION "int_timer", ROM0[$0050]
int_timer:
  rst $38

SECTION "int_serial", ROM0[$0058]
int_serial:
  reti

SECTION "int_joypad", ROM0[$0060]
int_joypad:
  rst $38
