; Top-level state 5, the ending: a ten-step machine on mode_substate, one step
; a frame. Credit pages, in the second game each after its picture slot, then
; the final picture page and the closing screen, which stays until the soft
; reset. Every screen is drawn while the screen is faded out and held for a
; number of frames counted from the end of its fade-in.

DEF ENDING_SONG EQU $9E              ; the second game's ending song
DEF ENDING_FONT_TILES EQU $9500      ; credit font, tiles $50-$7E
DEF ENDING_TEXT_PALETTE_BYTES EQU 16 ; BG palettes 0 and 1
DEF ENDING_CLEAR_TILE EQU $5F        ; the font's plain tile
DEF ENDING_CLEAR_BYTES EQU 18 * 32   ; BG rows 0-17
DEF ENDING_HOLD_UNIT EQU 60          ; frames a hold count stands for
DEF ENDING_PICTURE_PAUSE EQU 4       ; frames after a picture's fade-out
DEF ENDING_SHIFTED_PAGE EQU 2        ; the page shown four pixels to the right
DEF ENDING_PAGE_SHIFT EQU $FC
DEF ENDING_PAGES_END EQU 19          ; the page index after the final page
DEF CLOSING_SCREEN_TILES EQU $8800
DEF CLOSING_PALETTE_BYTES EQU 8      ; BG palette 0

; Hold starts: the frame timer's start value (high byte) and the count of
; 60-frame units (low byte).
DEF PICTURE_HOLD EQU $0008
DEF PICTURE_HOLD_SGB EQU $1407
DEF PAGE_HOLD_FIRST EQU $0A07
DEF PAGE_HOLD_FIRST_SGB EQU $1406
DEF PAGE_HOLD_SECOND EQU $3207
DEF PAGE_HOLD_SECOND_SGB EQU $3206

; The steps by mode_substate.
DEF ENDING_STEP_FADE_OUT EQU 0
DEF ENDING_STEP_SET_UP EQU 1
DEF ENDING_STEP_PICTURE EQU 2
DEF ENDING_STEP_PICTURE_HOLD EQU 3
DEF ENDING_STEP_PICTURE_PAUSE EQU 4
DEF ENDING_STEP_PAGE EQU 5
DEF ENDING_STEP_PAGE_HOLD EQU 6
DEF ENDING_STEP_PAGE_END EQU 7
DEF ENDING_STEP_CLOSING EQU 8
DEF ENDING_STEP_DONE EQU 9

; ending_fade_wait: returns from the step while a fade runs.
MACRO ending_fade_wait
  ld a, [fade_state]
  and a, a
  ret nz
ENDM

; func_3b_4001: the state's entry; the ending needs none.
SECTION "func_3b_4001", ROMX[$4001], BANK[$3B]
func_3b_4001:
  ret

; func_3b_4002: the frame hook: step mode_substate.
SECTION "func_3b_4002", ROMX[$4002], BANK[$3B]
func_3b_4002:
  ld a, [mode_substate]
  rst $00
  ASSERT @ == $4006

SECTION "ending_step_table", ROMX[$4006], BANK[$3B]
ending_step_table:
  dw func_3b_401a, func_3b_4027, func_3b_4078, func_3b_40b4, func_3b_40e5
  dw func_3b_40fb, func_3b_416c, func_3b_41a0, func_3b_41b7, func_3b_420f
  ASSERT @ == $401A

; func_3b_401a: step 0: fades the field's screen out.
SECTION "func_3b_401a", ROMX[$401A], BANK[$3B]
func_3b_401a:
  call func_3b_4247
  ld a, ENDING_STEP_SET_UP
  ld [mode_substate], a
  ld a, FADE_OUT_CODE
  jp func_118b
  ASSERT @ <= $4027

; func_3b_4027: step 1: the cleared screen, the window tiles and the font,
; the text palettes, scroll 0 and the first page and slot; the second game
; requests its song and goes to the first picture slot.
SECTION "func_3b_4027", ROMX[$4027], BANK[$3B]
func_3b_4027:
  ending_fade_wait
  call func_3b_4210
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld b, BANK(credit_font)
  ld de, credit_font
  ld hl, ENDING_FONT_TILES
  call func_1095
  call ending_copy_text_palettes
  xor a, a
  ldh [scroll_x], a
  ldh [scroll_x + 1], a
  ldh [scroll_y], a
  ldh [scroll_y + 1], a
  ld [ending_picture_index], a
  ld [ending_page_index], a
  ld a, [game_select]
  and a, a
  ld a, ENDING_STEP_PAGE
  jr z, .step
  ld a, ENDING_SONG
  call func_15ce
  ld a, ENDING_STEP_PICTURE
.step:
  ld [mode_substate], a
  ret
  ASSERT @ <= $4078

; func_3b_4078: step 2: picture slot ending_picture_index; an empty slot goes
; on to its page in the next frame, a picture fades in with its figures.
SECTION "func_3b_4078", ROMX[$4078], BANK[$3B]
func_3b_4078:
  call func_3b_499d
  and a, a
  jr nz, .loaded
  ld hl, ending_picture_index
  inc [hl]
  ld a, ENDING_STEP_PAGE
  ld [mode_substate], a
  ret
.loaded:
  call func_3b_4a8c
  xor a, a
  ldh [scroll_x], a
  ldh [REG_SCX], a
  ld a, [sgb_flag]
  and a, a
  ld bc, PICTURE_HOLD
  jr z, .hold
  ld bc, PICTURE_HOLD_SGB
.hold:
  call ending_hold_start
  call func_3b_4247
  ld a, FADE_IN_CODE
  call func_118b
  call func_3b_4ca1
  ld a, ENDING_STEP_PICTURE_HOLD
  ld [mode_substate], a
  ret
  ASSERT @ <= $40B4

; func_3b_40b4: step 3: the figures in every frame; once faded in, the
; picture's hold, then its fade-out.
SECTION "func_3b_40b4", ROMX[$40B4], BANK[$3B]
func_3b_40b4:
  call func_3b_4ca1
  ending_fade_wait
  call ending_hold
  ret c
  ld hl, ending_picture_index
  inc [hl]
  ld a, FADE_OUT_CODE
  call func_118b
  ld a, ENDING_PICTURE_PAUSE
  ld [ending_frame_timer], a
  ASSERT ENDING_PICTURE_PAUSE == ENDING_STEP_PICTURE_PAUSE
  ld [mode_substate], a
  ret
  ASSERT @ <= $40E5

; func_3b_40e5: step 4: the figures while a fade runs; then four frames
; without them before the page.
SECTION "func_3b_40e5", ROMX[$40E5], BANK[$3B]
func_3b_40e5:
  ld a, [fade_state]
  and a, a
  jp nz, func_3b_4ca1
  ld hl, ending_frame_timer
  dec [hl]
  ret nz
  ld a, ENDING_STEP_PAGE
  ld [mode_substate], a
  ret
  ASSERT @ <= $40FB

; func_3b_40fb: step 5: credit page ending_page_index on the cleared screen;
; a null entry goes on to the next page or slot in the next frame, a page
; fades in (page 2 shifted four pixels right).
SECTION "func_3b_40fb", ROMX[$40FB], BANK[$3B]
func_3b_40fb:
  ending_fade_wait
  call func_3b_4210
  call func_3b_4304
  and a, a
  jr nz, .drawn
  ld hl, ending_page_index
  inc [hl]
  jp ending_next_screen
.drawn:
  ld a, [cgb_flag]
  and a, a
  call nz, ending_copy_text_palettes
  ld a, [ending_page_index]
  cp a, ENDING_SHIFTED_PAGE
  ld a, 0
  jr nz, .scroll
  ld a, ENDING_PAGE_SHIFT
.scroll:
  ldh [scroll_x], a
  ldh [REG_SCX], a
  ld a, [game_select]
  and a, a
  ld bc, PAGE_HOLD_FIRST
  ld de, PAGE_HOLD_FIRST_SGB
  jr z, .super
  ld bc, PAGE_HOLD_SECOND
  ld de, PAGE_HOLD_SECOND_SGB
.super:
  ld a, [sgb_flag]
  and a, a
  jr z, .hold
  ld b, d
  ld c, e
.hold:
  call ending_hold_start
  call func_3b_4247
  ld a, FADE_IN_CODE
  call func_118b
  ld a, ENDING_STEP_PAGE_HOLD
  ld [mode_substate], a
  ret
  ASSERT @ <= $416C

; func_3b_416c: step 6: once faded in, the page's hold, then its fade-out;
; after the final page the closing screen follows.
SECTION "func_3b_416c", ROMX[$416C], BANK[$3B]
func_3b_416c:
  ending_fade_wait
  call ending_hold
  ret c
  ld a, FADE_OUT_CODE
  call func_118b
  ld hl, ending_page_index
  inc [hl]
  ld a, [hl]
  cp a, ENDING_PAGES_END
  ld a, ENDING_STEP_PAGE_END
  jr nz, .step
  ld a, ENDING_STEP_CLOSING
.step:
  ld [mode_substate], a
  ret
  ASSERT @ <= $41A0

; func_3b_41a0: step 7: once faded out, the screen cleared for the next
; page or slot.
SECTION "func_3b_41a0", ROMX[$41A0], BANK[$3B]
func_3b_41a0:
  ending_fade_wait
  call func_3b_4210
  jp ending_next_screen
  ASSERT @ <= $41B7

; func_3b_41b7: step 8: once faded out, the closing screen over the whole
; visible map, then its fade-in.
SECTION "func_3b_41b7", ROMX[$41B7], BANK[$3B]
func_3b_41b7:
  ending_fade_wait
  ld b, BANK(closing_screen_tiles)
  ld de, closing_screen_tiles
  ld hl, CLOSING_SCREEN_TILES
  call func_1095
  ld b, BANK(closing_screen_map)
  ld hl, closing_screen_map
  ld de, BG_MAP
  call func_1a5d
  ld a, [cgb_flag]
  and a, a
  jr z, .shown
  ld a, 1
  call ending_vram_bank
  ld b, BANK(closing_screen_attrs)
  ld hl, closing_screen_attrs
  ld de, BG_MAP
  call func_1a5d
  xor a, a
  call ending_vram_bank
  ld b, BANK(closing_screen_palette)
  ld de, closing_screen_palette
  ld hl, bg_palettes
  ld c, CLOSING_PALETTE_BYTES
  call func_0ebe
.shown:
  call func_3b_4247
  ld a, FADE_IN_CODE
  call func_118b
  ld a, ENDING_STEP_DONE
  ld [mode_substate], a
  ret
  ASSERT @ <= $420F

; func_3b_420f: step 9: the closing screen stays.
SECTION "func_3b_420f", ROMX[$420F], BANK[$3B]
func_3b_420f:
  ret

; func_3b_4210: BG rows 0-17 all the plain tile (kept in math_scratch), on
; colour hardware their attributes 0; each byte written after the
; VRAM-access wait with interrupts off from the wait to the write.
SECTION "func_3b_4210", ROMX[$4210], BANK[$3B]
func_3b_4210:
  ld a, ENDING_CLEAR_TILE
  ldh [math_scratch], a
  ld hl, BG_MAP
  ld bc, ENDING_CLEAR_BYTES
.tiles:
  di
  call func_15ae
  ldh a, [math_scratch]
  ld [hli], a
  ei
  dec bc
  ld a, b
  or a, c
  jr nz, .tiles
  ld a, [cgb_flag]
  and a, a
  ret z
  ld a, 1
  call ending_vram_bank
  ld hl, BG_MAP
  ld bc, ENDING_CLEAR_BYTES
.attributes:
  di
  call func_15ae
  xor a, a
  ld [hli], a
  ei
  dec bc
  ld a, b
  or a, c
  jr nz, .attributes
  jp ending_vram_bank  ; A = 0
  ASSERT @ <= $4247

; func_3b_4247: the Super Game Boy refresh: the palette ids of palette_scene,
; ATTR_SET with sgb_attr_file, and on a Super Game Boy the packet and the
; palettes' colours, which the next fade-in takes as its target.
SECTION "func_3b_4247", ROMX[$4247], BANK[$3B]
func_3b_4247:
  far_stub func_06_54dc

; ending_copy_text_palettes: ending_text_palettes into BG palettes 0 and 1,
; the colours of the credit pages.
ending_copy_text_palettes:
  ld b, BANK(ending_text_palettes)
  ld de, ending_text_palettes
  ld hl, bg_palettes
  ld c, ENDING_TEXT_PALETTE_BYTES
  jp func_0ebe

; ending_hold_start: B = the frame timer's start, C = the count of 60-frame
; units.
ending_hold_start:
  ld hl, ending_frame_timer
  ld [hl], b
  inc hl
  ld [hl], c
  ret

; ending_hold: one frame of a hold. Returns carry while it goes on, no carry
; in the frame that ends it.
ending_hold:
  ld hl, ending_frame_timer
  inc [hl]
  ld a, [hl]
  cp a, ENDING_HOLD_UNIT
  ret c
  inc hl
  dec [hl]
  ret z  ; no carry
  dec hl
  ld [hl], 0
  scf
  ret

; ending_next_screen: the next page in the first game, the next picture slot
; in the second.
ending_next_screen:
  ld a, [game_select]
  and a, a
  ld a, ENDING_STEP_PAGE
  jr z, .step
  ld a, ENDING_STEP_PICTURE
.step:
  ld [mode_substate], a
  ret
  ASSERT @ <= $4292
