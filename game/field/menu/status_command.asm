; The status command's input step, once a frame: Up/Down pick the member on
; every page, A the next page (the last one closes the menu), B the page
; before (the first one goes back to the command choice), Left/Right turn
; the spell page.

DEF STATUS_PAGE_SPELLS EQU 2
DEF STATUS_PAGES       EQU 3

SECTION "status_cursor_cells", ROMX[$465E], BANK[$03]
status_cursor_cells:
  dw $9CA1, $9CE1, $9D21, $FFFF
  ASSERT @ == $4666

; func_03_4666: the status command's input step.
SECTION "func_03_4666", ROMX[$4666], BANK[$03]
func_03_4666:
  ld a, [party_count]
  ld hl, menu_cursor + 1
  call func_03_4625
  jr nz, .draw_cursor
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr nz, .next_page
  bit JOY_BIT_B, a
  jr nz, .page_before
  ld b, a
  ld a, [cmd_menu_step]
  cp STATUS_PAGE_SPELLS
  jr nz, .draw_cursor
  ld a, b
  and 1 << JOY_BIT_RIGHT | 1 << JOY_BIT_LEFT
  jp nz, func_03_5e54
  jr .draw_cursor
.next_page:
  ld hl, cmd_menu_step
  inc [hl]
  call .page_changed
  ld a, [hl]
  cp STATUS_PAGES
  jr nc, .close
  cp STATUS_PAGE_SPELLS
  jr nz, .draw_cursor
  ld a, [game_select]
  dec a
  jr nz, .draw_cursor
  ld a, [party_count]
  dec a
  jr nz, .draw_cursor
.close:
  call .leave
  ld a, MENU_STATE_CLOSE
  ld [cmd_menu_state], a
  ret
.page_before:
  ld hl, cmd_menu_step
  dec [hl]
  call .page_changed
  ld a, [hl]
  bit 7, a
  jr nz, .leave
  dec a
  jr nz, .draw_cursor
  call func_03_5f40
  call func_03_5bd3
  call func_03_5fe1
.draw_cursor:
  ld hl, menu_cursor + 1
  ld de, status_cursor_cells
  ld a, [party_count]
  ld b, a
  jp func_03_602e
.page_changed:
  xor a
  ld [menu_value], a
  inc a
  ld [cmd_menu_state], a
  ret
.leave:
  ld hl, menu_cursor
  res 7, [hl]
  xor a
  ld [cmd_menu_substate], a
  ld [cmd_menu_step], a
  ret
  ASSERT @ <= $4734
