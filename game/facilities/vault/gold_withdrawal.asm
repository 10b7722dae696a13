; The vault's gold withdrawal: units of the balance go back into the carried
; gold, 1,000 gold each. Five steps on menu_step: the balance check and
; prompt, the amount window, the two-digit entry (the deposit's), the
; withdrawal, and the gold shown before the side's back handler takes over.
; An amount over the balance or one that would carry 100,000 gold or more
; asks again.

INCLUDE "vault.inc"

SECTION "func_1d_4ff1", ROMX[$4FF1], BANK[$1D]
func_1d_4ff1:
  ld a, [menu_step]
  jump_table func_1d_4fff, func_1d_5038, func_1d_50c6, func_1d_514a, func_1d_5200
  ASSERT @ == $4FFF

; Step 0, once no message prints: the gold window alone; no balance ends the
; withdrawal, otherwise the prompt tells the balance.
SECTION "func_1d_4fff", ROMX[$4FFF], BANK[$1D]
func_1d_4fff:
  wait_for_text
  call func_1d_4171
  call func_1d_4146
  ld hl, facility_balance
  ld a, [hli]
  ld h, [hl]
  ld l, a
  or h
  jr nz, .kept
  ld hl, MSG_NO_BALANCE
  call func_1d_40ce
  ld a, GOLD_DONE
  ld [menu_step], a
  ret
.kept:
  call func_1943
  call func_1d_58d1
  ld hl, MSG_BALANCE
  call func_1d_40ce
  ld a, 1
  ld [menu_step], a
  ret

; Step 1: the deposit's amount window.
SECTION "func_1d_5038", ROMX[$5038], BANK[$1D]
func_1d_5038:
  jp func_1d_4583

; Step 2: the deposit's digit entry over the withdrawal's digit cells; B
; keeps the digit cursor where it is.
SECTION "func_1d_50c6", ROMX[$50C6], BANK[$1D]
func_1d_50c6:
  ld de, gold_withdrawal_digit_cells
  ld c, 0
  jp vault_digit_entry

SECTION "gold_withdrawal_digit_cells", ROMX[$5144], BANK[$1D]
gold_withdrawal_digit_cells:
  cursor_list AMOUNT_DIGITS_OFFSET, AMOUNT_DIGITS_OFFSET + 1
  ASSERT @ == $514A

; Step 3: the amount checked (within a balance below 256 units, not 0, the
; gold staying below 100,000) and moved from the balance into gold.
SECTION "func_1d_514a", ROMX[$514A], BANK[$1D]
func_1d_514a:
  ld a, GOLD_DONE
  ld [menu_step], a
  call vault_gold_windows
  call vault_entered_amount
  ld a, [facility_balance + 1]
  and a
  jr nz, .covered
  ld a, [facility_balance]
  cp l
  jr nc, .covered
  ld hl, MSG_OVER_BALANCE
; The refusals that ask again: message HL, then step 0.
.ask_again:
  xor a
  ld [menu_step], a
  jp func_1d_40ce
.covered:
  ld a, l
  and a
  jr nz, .priced
  ld hl, MSG_NOTHING_MOVED
  jp func_1d_40ce
.priced:
  push hl
  ld bc, GOLD_UNIT
  call func_18f8
  ld a, [gold]
  add l
  ld c, a
  ld a, [gold + 1]
  adc h
  ld b, a
  ld a, [gold + 2]
  adc e
  cp (GOLD_MAX + 1) >> 16
  jr c, .fits
  jr nz, .too_much
  ld a, b
  cp HIGH(GOLD_MAX + 1)
  jr c, .fits
  jr nz, .too_much
  ld a, c
  cp LOW(GOLD_MAX + 1)
  jr c, .fits
.too_much:
  pop hl
  ld hl, MSG_PURSE_FULL
  jr .ask_again
.fits:
  pop bc
  ld a, [facility_balance]
  sub c
  ld [facility_balance], a
  ld a, [facility_balance + 1]
  sbc b
  ld [facility_balance + 1], a
  call func_1d08
  ld hl, MSG_WITHDRAWN
  call func_1d_40ce
  call func_1d_4146
  jp func_1d_5cee

; Step 4, once the outcome has printed: the gold shown anew, then back.
SECTION "func_1d_5200", ROMX[$5200], BANK[$1D]
func_1d_5200:
  wait_for_text
  call func_1d_4158
  jp vault_gold_path_done
  ASSERT @ <= $5212
