; The vault's gold deposit: carried gold goes into the balance in units of
; 1,000, up to 999 units. Five steps on menu_step: the balance check and
; prompt, the amount window, the two-digit entry, the deposit, and the
; balance shown before the side's back handler takes over.

INCLUDE "vault.inc"

SECTION "func_1d_4541", ROMX[$4541], BANK[$1D]
func_1d_4541:
  ld a, [menu_step]
  jump_table func_1d_454f, func_1d_4583, func_1d_4611, func_1d_4699, func_1d_472b
  ASSERT @ == $454F

; Step 0: the gold window alone; a full balance ends the deposit at once,
; otherwise the prompt.
SECTION "func_1d_454f", ROMX[$454F], BANK[$1D]
func_1d_454f:
  call func_1d_4171
  call func_1d_4146
  ld a, [facility_balance + 1]
  cp HIGH(BALANCE_LIMIT)
  jr c, .room
  jr nz, .full
  ld a, [facility_balance]
  cp LOW(BALANCE_LIMIT)
  jr c, .room
.full:
  ld hl, MSG_VAULT_FULL
  call func_1d_40ce
  jp vault_gold_path_done
.room:
  ld hl, MSG_HOW_MUCH
  call func_1d_40ce
  ld a, 1
  ld [menu_step], a
  jp func_1d_407a

; Step 1 of both gold paths, once the prompt has printed: the menu window's
; cells back as the field had them, the amount window with 0 0 and three
; zeros, the balance window and its label; the cursor on the units digit.
SECTION "func_1d_4583", ROMX[$4583], BANK[$1D]
func_1d_4583:
  wait_for_text
  ld a, GOLD_AMOUNT_WINDOW
  ld [menu_step], a
  ld hl, menu_value
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld de, window_tiles_save
  ld bc, MENU_AREA
  call func_1d_4194
  pop hl
  ld de, window_attrs_save
  ld bc, MENU_AREA
  call func_1d_41c5
  open_menu_canvas 1
  ld hl, AMOUNT_WINDOW_OFFSET
  ld de, vault_amount_block
  call vault_tile_block
  ld hl, AMOUNT_DIGITS_OFFSET
  call func_1d_4031
  ld b, AMOUNT_CELLS
  call func_1d_41e0
  call func_1d_5cee
  ld a, MENU_TEXT_BALANCE
  call vault_menu_text
  put_back_canvas
  ld a, 1
  ld [digit_cursor], a
  ret

; Step 2: the digit entry over the deposit's digit cells.
SECTION "func_1d_4611", ROMX[$4611], BANK[$1D]
func_1d_4611:
  ld de, gold_deposit_digit_cells
  ld c, 1
; The digit entry of both gold paths, over the cell list DE: Up and Down
; (newly pressed) turn the selected digit, Right and Left (repeating) switch
; digits, B cancels with 0 0 (and, with C = 1, the cursor on the tens),
; A confirms; then the digit row.
vault_digit_entry:
  ld hl, digit_cursor
  ld a, [hl]
  add LOW(menu_word)
  ld l, a
  ld h, HIGH(menu_word)
  ld a, [joy_pressed]
  bit JOY_BIT_UP, a
  jr z, .not_up
  ld a, [hl]
  inc a
  cp 10
  jr c, .turned
  xor a
  jr .turned
.not_up:
  bit JOY_BIT_DOWN, a
  jr z, .sideways
  ld a, [hl]
  dec a
  bit 7, a
  jr z, .turned
  ld a, 9
.turned:
  ld [hl], a
  xor a
  ld [cursor_blink], a
.sideways:
  ld hl, digit_cursor
  ld a, [joy_repeat]
  and JOY_LEFT_OR_RIGHT
  jr z, .cancel
  ld a, [hl]
  xor 1
  ld [hl], a
.cancel:
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .confirm
  ld a, GOLD_MOVE
  ld [menu_step], a
  xor a
  ld [amount_tens], a
  ld [amount_units], a
  dec c
  ret nz
  ld [hl], a
  ret
.confirm:
  bit JOY_BIT_A, a
  jr z, .draw
  set CURSOR_CHOSEN_BIT, [hl]
  ld a, GOLD_MOVE
  ld [menu_step], a
  xor a
  ld [cursor_blink], a
.draw:
  ld b, 2
  jp func_1d_5861

SECTION "gold_deposit_digit_cells", ROMX[$4693], BANK[$1D]
gold_deposit_digit_cells:
  cursor_list AMOUNT_DIGITS_OFFSET, AMOUNT_DIGITS_OFFSET + 1
  ASSERT @ == $4699

; Step 3: the amount checked (not 0, no more than the carried gold, the
; balance below 1,000 units) and moved from gold into the balance.
SECTION "func_1d_4699", ROMX[$4699], BANK[$1D]
func_1d_4699:
  call vault_gold_windows
  ld a, GOLD_DONE
  ld [menu_step], a
  call vault_entered_amount
  and a
  jr nz, .priced
  ld hl, MSG_NOTHING_MOVED
  jp func_1d_40ce
.priced:
  push hl
  ld bc, GOLD_UNIT
  call func_18f8
  ld a, [gold + 2]
  cp e
  jr c, .short
  jr nz, .enough
  ld a, [gold + 1]
  cp h
  jr c, .short
  jr nz, .enough
  ld a, [gold]
  cp l
  jr nc, .enough
.short:
  pop hl
  ld hl, MSG_SHORT_OF_GOLD
  jp func_1d_40ce
.enough:
  pop bc
  push de
  push hl
  ld a, [facility_balance]
  add c
  ld c, a
  ld a, [facility_balance + 1]
  adc b
  ld b, a
  cp HIGH(BALANCE_LIMIT + 1)
  jr c, .accepted
  jr nz, .over
  ld a, c
  cp LOW(BALANCE_LIMIT + 1)
  jr c, .accepted
.over:
  pop hl
  pop de
  ld hl, MSG_VAULT_FULL
  jp func_1d_40ce
.accepted:
  ld a, c
  ld [facility_balance], a
  ld a, b
  ld [facility_balance + 1], a
  pop hl
  pop de
  call func_1d12
  call func_1d_58bb
  ld hl, MSG_DEPOSITED
  call func_1d_40ce
  call func_1d_4146
  jp func_1d_5cee

; The gold paths' windows: the area erased, then the gold window and the
; balance window.
vault_gold_windows:
  call func_1d_4171
  call func_1d_4146
  jp func_1d_5cee

; HL = the entered amount in units, 0-99; A = L.
vault_entered_amount:
  ld a, [amount_tens]
  ld b, a
  ld a, [amount_units]
  ld c, a
  call func_1d_58ea
  ld a, l
  ret
  ASSERT @ <= $472B

; Step 4, once the outcome has printed: the balance and gold shown anew,
; then back.
SECTION "func_1d_472b", ROMX[$472B], BANK[$1D]
func_1d_472b:
  wait_for_text
  call vault_balance_digits
  call func_1d_4158
; The end of a gold path: the side's back handler from the next frame.
vault_gold_path_done:
  ld hl, menu_substate
  inc [hl]
  inc [hl]
  inc hl
  ld [hl], 0
  ret
  ASSERT @ <= $474E

; The amount window: a frame around one row of cells.
SECTION "vault_amount_block", ROMX[$6C64], BANK[$1D]
vault_amount_block:
  db 8, 3
  db $64, $6A, $6A, $6A, $6A, $6A, $6A, $65
  db $68, $7E, $7E, $7E, $7E, $7E, $7E, $69
  db $66, $6B, $6B, $6B, $6B, $6B, $6B, $67
  ASSERT @ == $6C7E
