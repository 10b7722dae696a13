; Title states 5 and 6: each game's own title screen, its number emblem from
; the 512th frame on, and the way on to the start menu after 5888 frames or
; a press. The second game's logo first rises into place from below.

DEF EMBLEM_FIRST_COUNT EQU $02          ; high byte of the count: frame 512
DEF TITLE_END_COUNT EQU $17             ; frame 5888
DEF TITLE_STATE_START_MENU EQU 3
DEF SECOND_TITLE_RISE_START EQU $80
DEF SECOND_TITLE_STEP_DONE EQU 6
DEF EMBLEM_CELL EQU $98E8               ; BG row 7, column 8
DEF title_count_high EQU title_vars + 7

SECTION "func_06_450b", ROMX[$450B], BANK[$06]
func_06_450b:
  ld a, [title_step]
  rst $00
first_title_step_table:
  dw first_title_show, first_title_wait, first_title_emblem_wait
  ASSERT @ == $4515

; Step 0: the first game's picture, colours, song and fade-in.
SECTION "first_title_show", ROMX[$4515], BANK[$06]
first_title_show:
  call func_06_5527
  ld a, [cgb_flag]
  and a, a
  jr z, .mono
  ld b, BANK(first_title_tiles)
  ld de, first_title_tiles
  ld hl, $8A00
  call func_1095
  ld b, BANK(first_title_sprite_tiles)
  ld de, first_title_sprite_tiles
  ld hl, $8000
  call func_1095
  jr .map
.mono:
  ld b, BANK(first_title_mono_tiles)
  ld de, first_title_mono_tiles
  ld hl, $8A00
  call func_1095
  ld b, BANK(first_title_mono_emblem)
  ld de, first_title_mono_emblem
  ld hl, $8800
  call func_1095
.map:
  ld b, BANK(first_title_map)
  ld hl, first_title_map
  ld de, $9800
  call func_1a5d
  ld a, [cgb_flag]
  and a, a
  jr z, .colours_done
  ld a, 1
  ldh [REG_VBK], a
  ld b, BANK(first_title_attributes)
  ld hl, first_title_attributes
  ld de, $9800
  call func_1a5d
  xor a, a
  ldh [REG_VBK], a
  ld de, first_title_bg_palettes
  ld hl, bg_palettes + 8
  ld bc, 40
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld de, first_title_obj_palettes
  ld hl, obj_palettes
  ld bc, 40
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
.colours_done:
  call func_06_54dc
  ld a, SONG_GAME_TITLE
  call func_15ce
  xor a, a
  ld [title_skip_flag], a
  ld [title_vars + 5], a
  ld [title_count], a
  ld [title_count_high], a
  ld hl, title_step
  inc [hl]
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $45C5

; Step 1: the logo alone until frame 512 or a press; then the emblem.
SECTION "first_title_wait", ROMX[$45C5], BANK[$06]
first_title_wait:
  ld a, [joy_pressed]
  and a, a
  jr z, .count
  ld a, 1
  ld [title_skip_flag], a
  jr .emblem
.count:
  ld hl, title_count
  inc [hl]
  jr nz, .test
  inc hl
  inc [hl]
.test:
  ld a, [title_count_high]
  cp a, EMBLEM_FIRST_COUNT
  ret c
.emblem:
  call func_06_462c
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $45F0

; Step 2: the emblem every frame until frame 5888 or a press (or the press
; that showed it); then silence, the start menu and the fade-out.
SECTION "first_title_emblem_wait", ROMX[$45F0], BANK[$06]
first_title_emblem_wait:
  call func_06_462c
  ld a, [title_skip_flag]
  and a, a
  jr nz, .finish
  ld a, [joy_pressed]
  and a, a
  jr nz, .finish
  ld hl, title_count
  inc [hl]
  jr nz, .test
  inc hl
  inc [hl]
.test:
  ld a, [title_count_high]
  cp a, TITLE_END_COUNT
  ret c
.finish:
  ld a, SONG_SILENCE
  call func_15ce
  ld a, TITLE_STATE_START_MENU
  ld [title_state], a
  xor a, a
  ld [title_step], a
  ld [title_count], a
  ld a, FADE_OUT_CODE
  jp func_118b
  ASSERT @ <= $462C

; func_06_462c: the first game's number emblem: a metasprite on colour
; hardware, else the tiles $80-$8F into the 4 x 4 block at $98E8.
SECTION "func_06_462c", ROMX[$462C], BANK[$06]
func_06_462c:
  ld a, [cgb_flag]
  and a, a
  jr z, .tiles
  ld a, $50
  ldh [sprite_params], a
  xor a, a
  ldh [sprite_params + 1], a
  ld a, $40
  ldh [sprite_params + 2], a
  xor a, a
  ldh [sprite_params + 3], a
  ld a, $15
  ldh [sprite_params + 4], a
  xor a, a
  ldh [sprite_params + 5], a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  far_call func_37_4001
  ret
.tiles:
  ld a, $80
  ld hl, EMBLEM_CELL
  ld c, 4
.row:
  ld b, 4
.cell:
  call func_15c1
  inc a
  dec b
  jr nz, .cell
  ld de, 32 - 4
  add hl, de
  dec c
  jr nz, .row
  ret
  ASSERT @ <= $46D1

; Title state 6. This handler is plain code for the interpreter up to its
; rst $00.
SECTION "func_06_46d1", ROMX[$46D1], BANK[$06]
func_06_46d1:
  ld a, [title_step]
  rst $00
second_title_step_table:
  dw second_title_begin, second_title_tiles, second_title_map, second_title_show
  dw second_title_rise, second_title_emblem_wait, second_title_done
  ASSERT @ == $46E3

SECTION "second_title_begin", ROMX[$46E3], BANK[$06]
second_title_begin:
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $46E8

; Step 1: the blank screen and the second game's tiles.
SECTION "second_title_tiles", ROMX[$46E8], BANK[$06]
second_title_tiles:
  call func_06_5527
  ld a, [cgb_flag]
  and a, a
  jr z, .mono
  ld b, BANK(second_title_tiles_packed)
  ld de, second_title_tiles_packed
  ld hl, $8A00
  call func_1095
  ld b, BANK(second_title_sprite_tiles)
  ld de, second_title_sprite_tiles
  ld hl, $8000
  call func_1095
  jr .next
.mono:
  ld b, BANK(second_title_mono_tiles)
  ld de, second_title_mono_tiles
  ld hl, $8A00
  call func_1095
  ld b, BANK(second_title_mono_emblem)
  ld de, second_title_mono_emblem
  ld hl, $8800
  call func_1095
.next:
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $4724

; Step 2: the map and on colour hardware its attributes and palettes.
SECTION "second_title_map", ROMX[$4724], BANK[$06]
second_title_map:
  ld b, BANK(second_title_map_block)
  ld hl, second_title_map_block
  ld de, $9800
  call func_1a5d
  ld a, [cgb_flag]
  and a, a
  jr z, .next
  ld a, 1
  ldh [REG_VBK], a
  ld b, BANK(second_title_attributes)
  ld hl, second_title_attributes
  ld de, $9800
  call func_1a5d
  xor a, a
  ldh [REG_VBK], a
  ld de, main_title_bg_palettes
  ld hl, bg_palettes + 8
  ld bc, 40
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld de, second_title_obj_palettes
  ld hl, obj_palettes
  ld bc, 32
  call func_18c7
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
.next:
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $4774

; Step 3: the picture 128 lines lower, the song and the fade-in.
SECTION "second_title_show", ROMX[$4774], BANK[$06]
second_title_show:
  call func_06_54dc
  ld a, SECOND_TITLE_RISE_START
  ldh [scroll_y], a
  call func_0c35
  ld a, SONG_GAME_TITLE
  call func_15ce
  xor a, a
  ld [title_skip_flag], a
  ld [title_vars + 5], a
  ld [title_count], a
  ld [title_count_high], a
  ld hl, title_step
  inc [hl]
  ld a, FADE_IN_CODE
  jp func_118b
  ASSERT @ <= $479A

; Step 4: the logo rises one line on odd frames until it is in place; at
; frame 512 or a press it snaps into place and the emblem shows.
SECTION "second_title_rise", ROMX[$479A], BANK[$06]
second_title_rise:
  ld a, [joy_pressed]
  and a, a
  jr z, .rise
  ld a, 1
  ld [title_skip_flag], a
  jr .emblem
.rise:
  ld a, [frame_counter]
  bit 0, a
  jr z, .count
  ldh a, [scroll_y]
  and a, a
  jr z, .count
  inc a
  ldh [scroll_y], a
.count:
  ld hl, title_count
  inc [hl]
  jr nz, .test
  inc hl
  inc [hl]
.test:
  ld a, [title_count_high]
  cp a, EMBLEM_FIRST_COUNT
  ret c
.emblem:
  xor a, a
  ldh [scroll_y], a
  call func_0c35
  call func_06_4829
  ld hl, title_step
  inc [hl]
  ret
  ASSERT @ <= $47EB

; Step 5: the emblem every frame until frame 5888 or a press; then silence
; and the fade-out.
SECTION "second_title_emblem_wait", ROMX[$47EB], BANK[$06]
second_title_emblem_wait:
  call func_06_4829
  ld a, [title_skip_flag]
  and a, a
  jr nz, .finish
  ld a, [joy_pressed]
  and a, a
  jr nz, .finish
  ld hl, title_count
  inc [hl]
  jr nz, .test
  inc hl
  inc [hl]
.test:
  ld a, [title_count_high]
  cp a, TITLE_END_COUNT
  ret c
.finish:
  ld a, SONG_SILENCE
  call func_15ce
  ld a, SECOND_TITLE_STEP_DONE
  ld [title_step], a
  ld a, FADE_OUT_CODE
  jp func_118b
  ASSERT @ <= $481F

; Step 6, after the fade-out: the start menu.
SECTION "second_title_done", ROMX[$481F], BANK[$06]
second_title_done:
  ld a, TITLE_STATE_START_MENU
  ld [title_state], a
  xor a, a
  ld [title_step], a
  ret
  ASSERT @ <= $4829

; func_06_4829: the second game's number emblem: a metasprite on colour
; hardware, else the tiles $90-$9F into the 4 x 4 block at $98E8.
SECTION "func_06_4829", ROMX[$4829], BANK[$06]
func_06_4829:
  ld a, [cgb_flag]
  and a, a
  jr z, .tiles
  ld a, $50
  ldh [sprite_params], a
  xor a, a
  ldh [sprite_params + 1], a
  ld a, $48
  ldh [sprite_params + 2], a
  xor a, a
  ldh [sprite_params + 3], a
  ld a, $16
  ldh [sprite_params + 4], a
  xor a, a
  ldh [sprite_params + 5], a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  far_call func_37_4001
  ret
.tiles:
  ld a, $90
  ld hl, EMBLEM_CELL
  ld c, 4
.row:
  ld b, 4
.cell:
  call func_15c1
  inc a
  dec b
  jr nz, .cell
  ld de, 32 - 4
  add hl, de
  dec c
  jr nz, .row
  ret
  ASSERT @ <= $48CE
