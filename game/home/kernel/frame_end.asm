; The frame end: a new sprite allocation, the current state's frame hook and
; the hiding of the entries it left free; the state hook table; the screen
; shake.

; func_0403: called by the outer VBlank handler. While a fade out runs the
; sprite buffer keeps the last frame's entries. All registers change.
SECTION "func_0403", ROM0[$0403]
func_0403:
  xor a
  ldh [oam_used], a
  call func_0416
  ld a, [fade_state]
  and a, a
  jp z, func_0f28
  bit 7, a
  jp nz, func_0f28        ; a fade in hides as usual
  ret
  ASSERT @ == $0416

; func_0416: the hook runs unless a state exit is pending or a fade out runs.
SECTION "func_0416", ROM0[$0416]
func_0416:
  ld a, [state_exit]
  and a, a
  ret nz
  jr frame_hook_fade_test
  ASSERT @ == $041D

; func_041d: far-calls the hook of game_state from state_hook_table; the hook
; returns to $0439, which maps the bank found before again.
SECTION "func_041d", ROM0[$041D]
func_041d:
  ld a, [game_state]
  ld c, a
  add a, a
  add a, c
  ld hl, state_hook_table
  add a, l
  ld l, a
  jr nc, .row
  inc h
.row:
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, b
  ld [MBC_ROM_BANK], a
  ASSERT @ == $0438
  rst $30
  ASSERT @ == $0439
  pop af
  ld [MBC_ROM_BANK], a
  ret

; The fade test of func_0416, in the bytes before the table.
frame_hook_fade_test:
  ld a, [fade_state]
  and a, a
  jr z, func_041d
  bit 7, a
  ret z
  jr func_041d
  ASSERT @ == $0449

; state_hook label: one row of state_hook_table, bank then address.
MACRO state_hook
  db BANK(\1)
  dw \1
ENDM

; Bank and address of each state's frame hook, by game_state.
SECTION "state_hook_table", ROM0[$0449]
state_hook_table:
  state_hook func_06_40b9   ; title
  state_hook func_01_53d6   ; field
  state_hook func_03_40a0   ; unused
  state_hook func_30_4802   ; battle
  state_hook func_0f_4761   ; save-record menu
  state_hook func_3b_4002   ; ending
  state_hook func_08_4678   ; message list
  state_hook func_08_49ff   ; picture
  ASSERT @ == $0461

; func_0461: screen shake, after the scroll registers are written: while a
; count runs, it is decremented to n and the offset of n added to SCY (the
; first count) and SCX (the second). A, B, C and the flags change.
SECTION "func_0461", ROM0[$0461]
func_0461:
  ld a, [screen_shake]
  and a, a
  jr z, .horizontal
  dec a
  ld [screen_shake], a
  call .offset
  ld b, a
  ldh a, [REG_SCY]
  add a, b
  ldh [REG_SCY], a
.horizontal:
  ld a, [screen_shake + 1]
  and a, a
  ret z
  dec a
  ld [screen_shake + 1], a
  call .offset
  ld b, a
  ldh a, [REG_SCX]
  add a, b
  ldh [REG_SCX], a
  ret

; A = n: returns A = +3 +1 -1 -3 -4 -2 0 +2 for n mod 8 = 0..7.
.offset:
  add a, a
  ld c, a
  and a, 7
  bit 3, c
  jr nz, .centre
  xor a, 7
.centre:
  sub a, 4
  ret
  ASSERT @ <= $04A3
