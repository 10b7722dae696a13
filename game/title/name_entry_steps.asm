; The name-entry steps of title state 3: set-up (steps 8 and 17), the entry
; itself (steps 9 and 18) and the way back to the empty-slot list (step 10).

DEF NAME_EMPTY EQU $94
DEF NAME_PAIRS EQU 8
DEF NAME_ACCEPTED EQU $FF
DEF NAME_LEFT EQU $FE
DEF NAME_BOX_TILES EQU $8800
DEF CHARACTER_PAGE_TILES EQU $8840
DEF CHARACTER_PAGE_MESSAGE_GROUP EQU 3
DEF NEW_NAME_TEXT_SPEED EQU 4

; func_06_4c1a: a new hero: speed 4, member 0, its name cleared; then the
; set-up of func_06_4c35.
SECTION "func_06_4c1a", ROMX[$4C1A], BANK[$06]
func_06_4c1a:
  ld a, NEW_NAME_TEXT_SPEED
  ld [text_speed_setting], a
  xor a
  ld [battle_actor], a
  ld hl, party_records
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  ld bc, 8
  xor a
  call func_0d09
  ASSERT @ == $4C35

; func_06_4c35: an empty name, the cursor at the top left, the name screen
; drawn, the member's figure loaded and shown; next step.
SECTION "func_06_4c35", ROMX[$4C35], BANK[$06]
func_06_4c35:
  ld hl, menu_list
  ld b, NAME_PAIRS
.pair:
  ld a, NAME_EMPTY
  ld [hli], a
  xor a
  ld [hli], a
  dec b
  jr nz, .pair
  ld hl, menu_cursor
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  call func_06_5527
  ld hl, NAME_BOX_TILES
  ld de, $0401
  call func_0931
  call func_06_4c79
  ld hl, name_screen_block
  ld b, BANK(name_screen_block)
  ld de, $9800
  call func_1a5d
  call func_06_571a
  call func_06_5cb7
  ld a, 1
  ld [title_vars + 6], a
  ld hl, title_step
  inc [hl]
  ret

; func_06_4c79: prints character page menu_cursor+2 (message 3/page+1) into
; the 75 tiles from $8840.
SECTION "func_06_4c79", ROMX[$4C79], BANK[$06]
func_06_4c79:
  ld hl, CHARACTER_PAGE_TILES
  ld de, $4B01
  call func_0931
  ld a, CHARACTER_PAGE_MESSAGE_GROUP
  ld [msg_group], a
  ld a, [menu_cursor + 2]
  inc a
  ld [msg_index], a
  far_call func_0e_4024
  ret

; func_06_4c95: one frame of the name entry. An accepted name goes into the
; record at battle_actor_ptr (step + 2); B on an empty name hides the figure
; (next step); otherwise the grid cursor moves.
SECTION "func_06_4c95", ROMX[$4C95], BANK[$06]
func_06_4c95:
  call func_06_561d
  ldh a, [math_scratch]
  cp NAME_ACCEPTED
  jr z, .accepted
  cp NAME_LEFT
  jp nz, func_06_57cd
  xor a
  ld [title_vars + 6], a
  ld hl, title_step
  inc [hl]
  ret
.accepted:
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld bc, 8
  xor a
  call func_0d09
  pop hl
  ld de, menu_list
  ld b, 4
.code:
  ld a, [de]
  inc de
  inc de
  cp NAME_EMPTY
  jr z, .empty
  ld [hli], a
.empty:
  dec b
  jr nz, .code
  ld [hl], TEXT_END
  ld hl, title_step
  inc [hl]
  inc [hl]
  ret

; func_06_4cfe: back to the empty-slot list (step 7).
SECTION "func_06_4cfe", ROMX[$4CFE], BANK[$06]
func_06_4cfe:
  call func_06_4f1c
  xor a
  ld [menu_cursor], a
  ld [title_vars + 7], a
  ld hl, title_step
  dec [hl]
  dec [hl]
  dec [hl]
  ret
  ASSERT @ == $4D0F

; The name screen: the character page's glyphs on the grid, the delete and
; end labels and the name box (data/title/name_entry).
SECTION "name_screen_block", ROMX[$5E6F], BANK[$06]
name_screen_block:
  INCBIN "title/name_screen.bin"
  ASSERT @ <= $5FD9
