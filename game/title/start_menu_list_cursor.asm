; The title's vertical list cursor: Up and Down move it with wrap-around, A
; chooses, B leaves; the marks blink through the title's mark drawer.

; func_06_592f: one frame of the list cursor on menu_cursor with the count
; at menu_cursor + 5; DE = the table of mark cells. Returns A = $FF for B,
; else 0.
SECTION "func_06_592f", ROMX[$592F], BANK[$06]
func_06_592f:
  ld a, [joy_repeat]
  bit JOY_BIT_DOWN, a
  jr z, .up
  ld a, [menu_cursor]
  inc a
  ld hl, menu_cursor + 5
  cp a, [hl]
  jr nz, .move
  xor a, a
  jr .move
.up:
  bit JOY_BIT_UP, a
  jr z, .buttons
  ld a, [menu_cursor]
  and a, a
  jr nz, .previous
  ld a, [menu_cursor + 5]
.previous:
  dec a
.move:
  ld [menu_cursor], a
  jr .restart_blink
.buttons:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .b
  ld hl, menu_cursor
  set 7, [hl]
  ld a, SFX_CONFIRM
  call func_1630
  jr .restart_blink
.b:
  bit JOY_BIT_B, a
  jr z, .draw
  ld a, $FF
  ret
.restart_blink:
  xor a, a
  ld [title_vars + 7], a
.draw:
  ld a, [menu_cursor + 5]
  ld b, a
  ld hl, menu_cursor
  call func_06_5573
  xor a, a
  ret
  ASSERT @ <= $5981
