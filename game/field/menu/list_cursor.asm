; The command menu's list cursor: one call per frame from a command's input
; state moves the cursor byte through a list with Up and Down (wrapping at
; both ends) and reports A. A move sends the menu back to its contents state,
; which redraws what depends on the entry under the cursor.

; func_03_4625: the step with the entry count in A.
SECTION "func_03_4625", ROMX[$4625], BANK[$03]
func_03_4625:
  ld c, a
  ASSERT @ == $4626

; func_03_4626: C = entry count, HL = the cursor byte. NZ: the cursor moved
; (menu_value cleared, cmd_menu_state lowered by one). Z: no move; A = 0 when
; the A button was pressed (with the confirm sound). HL, C and DE kept; B = C
; after a move down.
SECTION "func_03_4626", ROMX[$4626], BANK[$03]
func_03_4626:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr nz, .confirm
  ld a, c
  cp 1
  ret z
  ld a, [joy_pressed]
  bit JOY_BIT_UP, a
  jr nz, .up
  bit JOY_BIT_DOWN, a
  ret z
  ld b, c
  ld a, [hl]
  inc a
  cp b
  jr c, .move
  xor a
  jr .move
.up:
  ld a, [hl]
  dec a
  bit 7, a
  jr z, .move
  ld a, c
  dec a
.move:
  ld [hl], a
  xor a
  ld [menu_value], a
  push hl
  ld hl, cmd_menu_state
  dec [hl]
  pop hl
  inc a
  ret
.confirm:
  call func_03_4220
  xor a
  ret
  ASSERT @ == $465E
