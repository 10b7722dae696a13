; The save-record menu (top-level state 4): the init, the set-up and frame
; dispatch on mode_state, the per-frame hook with its SELECT exit, and the
; entry list of ten entries (nine tools and the way out).

DEF MENU_LCDC EQU $03          ; BG and sprites on, tile data $8800, map $9800
DEF MENU_ENTRIES EQU 10
DEF MENU_LEAVE_ENTRY EQU 9
DEF MENU_LABEL_FIRST_TILE EQU $A0
DEF MENU_LABEL_CELL EQU $9922

; func_0f_41d0: init of the mode: the canvas at $9000 (16 x 8, cleared), the
; tools' RAM cleared, the colour palettes, the set-up of mode_state, silence,
; the fade-in and the LCD on with the VBlank interrupt.
SECTION "func_0f_41d0", ROMX[$41D0], BANK[$0F]
func_0f_41d0:
  xor a, a
  ld [text_flags], a
  ld hl, $9000
  ld de, $1008
  call func_0931
  ld hl, work_buffer
  ld bc, 16
  xor a, a
  call func_0d09
  ld hl, menu_cursor
  ld bc, 8
  xor a, a
  call func_0d09
  call func_0f_4717
  call func_0f_4214
  ld a, SONG_SILENCE
  call func_15ce
  ld a, FADE_IN_CODE
  call func_118b
  ld a, MENU_LCDC
  ld [lcdc_shadow], a
  ld a, $01
  jp func_0be8
  ASSERT @ <= $4214

; func_0f_4214: the set-up of mode_state.
SECTION "func_0f_4214", ROMX[$4214], BANK[$0F]
func_0f_4214:
  ld a, [mode_state]
  rst $00
dev_setup_table:
  dw func_0f_422c, func_0f_4250, func_0f_4296, func_0f_4323, func_0f_4367
  dw func_0f_43c6, func_0f_43fe, func_0f_4468, func_0f_4497, func_0f_44e4
  ASSERT @ == $422C

; func_0f_422c: set-up of the entry list: palette scene 0, the menu text at
; $8800 and its two-line title.
SECTION "func_0f_422c", ROMX[$422C], BANK[$0F]
func_0f_422c:
  xor a, a
  ld [palette_scene], a
  ld [sgb_attr_file], a
  far_call func_0f_5ecc
  ld a, 3
  ld [msg_index], a
  ld hl, $8800
  call func_0f_4737
  ld hl, $98A3
  ld bc, $1002
  ld a, $80
  jp func_0f_474a
  ASSERT @ <= $4250

; func_0f_4761: per-frame hook. A new SELECT opens the message list screen
; before any tool sees it; otherwise the frame of mode_state runs.
SECTION "func_0f_4761", ROMX[$4761], BANK[$0F]
func_0f_4761:
  ld a, [joy_pressed]
  bit JOY_BIT_SELECT, a
  jr z, .frame
  xor a, a
  ld [text_screen_vars + $0B], a
  ld [text_screen_vars + $0C], a
  ld [text_screen_vars + $02], a
  ld [text_screen_vars + $03], a
  ld [text_screen_vars + $00], a
  ld [text_screen_vars + $01], a
  ld a, GAME_STATE_MESSAGE_LIST
  ld [game_state], a
  xor a, a
  ld [mode_state], a
  ld hl, state_exit
  inc [hl]
  ret
.frame:
  ld a, [mode_state]
  rst $00
dev_frame_table:
  dw func_0f_47a1, func_0f_4813, func_0f_4960, func_0f_4b33, func_0f_4c7b
  dw func_0f_4f8c, func_0f_50ea, func_0f_51ef, func_0f_539f, func_0f_5733
  ASSERT @ == $47A1

; func_0f_47a1: frame of the entry list (work_buffer byte 0). Down or Right
; steps forward, Up or Left back, with wrap; the label of the entry is drawn
; every frame; A opens tool entry + 1, or on the last entry restores
; saved_game_state.
SECTION "func_0f_47a1", ROMX[$47A1], BANK[$0F]
func_0f_47a1:
  ld a, [joy_repeat]
  ld b, a
  ld a, [work_buffer]
  ld c, a
  ld a, b
  and a, (1 << JOY_BIT_DOWN) | (1 << JOY_BIT_RIGHT)
  jr z, .back
  ld a, c
  inc a
  cp a, MENU_ENTRIES
  jr c, .store
  xor a, a
  jr .store
.back:
  ld a, b
  and a, (1 << JOY_BIT_UP) | (1 << JOY_BIT_LEFT)
  jr z, .draw
  ld a, c
  dec a
  cp a, MENU_ENTRIES
  jr c, .store
  ld a, MENU_ENTRIES - 1
.store:
  ld [work_buffer], a
  ld a, SFX_CONFIRM
  call func_1630
.draw:
  ld a, [work_buffer]
  swap a
  add a, MENU_LABEL_FIRST_TILE
  ld hl, MENU_LABEL_CELL
  ld b, 16
.label:
  call func_15c1
  inc a
  dec b
  jr nz, .label
  ld a, [joy_pressed]
  bit 0, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, [work_buffer]
  cp a, MENU_LEAVE_ENTRY
  jr z, .leave
  inc a
  ld [mode_state], a
  jr .exit
.leave:
  ld hl, saved_game_state
  ld de, game_state
  ld c, 4
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
.exit:
  ld hl, state_exit
  inc [hl]
  ret
  ASSERT @ <= $4813
