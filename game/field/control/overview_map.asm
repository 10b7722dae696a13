; The field sequence (bank $04), one step a field frame while field_status
; bit 3 is the activity: the overview picture of the world in the window
; layer with a blinking marker at the player's cell until B, then the window
; blanked, the world map's colours, map and sprite graphics back.

DEF OVERVIEW_CANVAS        EQU $8800 ; the picture's tiles, cleared as a canvas
DEF OVERVIEW_CANVAS_SIZE   EQU $1010 ; 16 tiles by 16 lines
DEF OVERVIEW_BLANK_PATTERN EQU $97E0 ; the blank tile's pattern
DEF OVERVIEW_MARKER        EQU $4D   ; the marker's metasprite
DEF OVERVIEW_BG_PALETTES   EQU 32    ; four palettes at the set-up
DEF OVERVIEW_SHOWN_PALETTES EQU 24   ; three once the picture is drawn
DEF OVERVIEW_OBJ_PALETTE   EQU 8
DEF OVERVIEW_EDGE          EQU $10   ; the marker point of cell 0

; The sequence's state, by field_seq_state: set-up, marker, closing.
SECTION "func_04_6223", ROMX[$6223], BANK[$04]
func_04_6223:
  ld a, [field_seq_state]
  jump_table func_04_622d, func_04_631f, func_04_636c
  ASSERT @ == $622D

; The set-up's step, by field_seq_substate.
SECTION "func_04_622d", ROMX[$622D], BANK[$04]
func_04_622d:
  ld a, [field_seq_substate]
  jump_table func_04_6239, func_04_626c, func_04_6287, func_04_6297
  ASSERT @ == $6239

; Set-up step 0: the window map blank and over the whole screen, the
; picture's tiles cleared as a canvas, on colour the picture's palettes.
SECTION "func_04_6239", ROMX[$6239], BANK[$04]
func_04_6239:
  ld hl, field_seq_substate
  inc [hl]
  call func_04_643d
  call func_04_644e
  ld a, 7
  ldh [window_pos], a
  xor a
  ldh [window_pos + 1], a
  ld hl, OVERVIEW_CANVAS
  ld de, OVERVIEW_CANVAS_SIZE
  call func_0931
  ld a, [cgb_flag]
  and a
  ret z
  ld b, BANK(overview_palettes)
  ld de, overview_palettes
  ld c, OVERVIEW_BG_PALETTES
  ld hl, bg_palettes
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ret
  ASSERT @ <= $626C

; Set-up step 1: the picture's tiles and the marker's.
SECTION "func_04_626c", ROMX[$626C], BANK[$04]
func_04_626c:
  ld hl, field_seq_substate
  inc [hl]
  ld b, BANK(overview_tiles)
  ld de, overview_tiles
  ld hl, OVERVIEW_CANVAS
  call func_1095
  ld b, BANK(overview_marker_tiles)
  ld de, overview_marker_tiles
  ld hl, SPRITE_TILES
  jp func_1095
  ASSERT @ <= $6287

; Set-up step 2: the picture's tile map into the window map.
SECTION "func_04_6287", ROMX[$6287], BANK[$04]
func_04_6287:
  ld hl, field_seq_substate
  inc [hl]
  ld hl, overview_map
  ld b, BANK(overview_map)
  ld de, WINDOW_MAP
  jp func_1a5d
  ASSERT @ <= $6297

; Set-up step 3: sprites on, the marker point from the player's cell
; (16 + cell / 2 on each axis); on colour the picture's attributes and its
; palettes, the marker's too.
SECTION "func_04_6297", ROMX[$6297], BANK[$04]
func_04_6297:
  ld hl, field_seq_state
  inc [hl]
  xor a
  ld [field_seq_substate], a
  ld hl, lcdc_shadow
  set 1, [hl]
  ld c, LOW(player_x)
  ld hl, field_seq_arg
  call .marker_point
  ld c, LOW(player_y)
  ld hl, field_seq_arg2
  call .marker_point
  ld a, [cgb_flag]
  and a
  ret z
  ld a, 1
  call overview_vram_bank
  ld hl, overview_attributes
  ld b, BANK(overview_attributes)
  ld de, WINDOW_MAP
  call func_1a5d
  xor a
  call overview_vram_bank
  ld b, BANK(overview_palettes)
  ld de, overview_palettes
  ld c, OVERVIEW_SHOWN_PALETTES
  ld hl, bg_palettes
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ld b, BANK(overview_marker_palette)
  ld de, overview_marker_palette
  ld c, OVERVIEW_OBJ_PALETTE
  ld hl, obj_palettes
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret

; The word at HL = 16 + (bits 4-11 of the pixel word at $FF00 + C) / 2.
.marker_point:
  inc c
  ldh a, [c]
  and a, $0F
  swap a
  ld b, a
  dec c
  ldh a, [c]
  swap a
  and a, $0F
  or a, b
  srl a
  add a, OVERVIEW_EDGE
  ld [hli], a
  ld [hl], 0
  ret
  ASSERT @ <= $631F

; The marker, frame by bit 4 of frame_counter, at its point on the screen
; whatever the scroll; B newly pressed starts the closing.
SECTION "func_04_631f", ROMX[$631F], BANK[$04]
func_04_631f:
  ld a, OVERVIEW_MARKER
  ldh [sprite_params + 4], a
  ld a, [frame_counter]
  swap a
  and a, 1
  ldh [sprite_params + 5], a
  xor a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  ld a, [field_seq_arg]
  ld l, a
  ld a, [field_seq_arg + 1]
  ld h, a
  ldh a, [scroll_x]
  ld c, a
  ldh a, [scroll_x + 1]
  ld b, a
  add hl, bc
  ld a, l
  ldh [sprite_params], a
  ld a, h
  ldh [sprite_params + 1], a
  ld a, [field_seq_arg2]
  ld l, a
  ld a, [field_seq_arg2 + 1]
  ld h, a
  ldh a, [scroll_y]
  ld c, a
  ldh a, [scroll_y + 1]
  ld b, a
  add hl, bc
  ld a, l
  ldh [sprite_params + 2], a
  ld a, h
  ldh [sprite_params + 3], a
  far_call func_0d_4001
  ld a, [joy_pressed]
  bit 1, a
  ret z
  ld hl, field_seq_state
  inc [hl]
  ret
  ASSERT @ <= $636C

; The closing's step, by field_seq_substate.
SECTION "func_04_636c", ROMX[$636C], BANK[$04]
func_04_636c:
  ld a, [field_seq_substate]
  jump_table func_04_6378, func_04_63a3, func_04_63b4, func_04_63e8
  ASSERT @ == $6378

; Closing step 0: sprites off; on colour palettes 0-3 blanked and the blank
; tile's pattern cleared.
SECTION "func_04_6378", ROMX[$6378], BANK[$04]
func_04_6378:
  ld hl, field_seq_substate
  inc [hl]
  ld hl, lcdc_shadow
  res 1, [hl]
  ld a, [cgb_flag]
  and a
  ret z
  cpl
  ld hl, bg_palettes
  ld bc, OVERVIEW_BG_PALETTES
  call func_0d09
  ld hl, OVERVIEW_BLANK_PATTERN
  ld de, $0101
  call func_0931
  ld a, PALETTES_ALL_DIRTY
  ld [bg_palettes_dirty], a
  ret
  ASSERT @ <= $63A3

; Closing step 1: the window map blank, the world map's palettes.
SECTION "func_04_63a3", ROMX[$63A3], BANK[$04]
func_04_63a3:
  ld hl, field_seq_substate
  inc [hl]
  call func_04_644e
  call func_04_643d
  far_stub func_01_49d5
  ASSERT @ == $63B4

; Closing step 2: the camera from the player, the map set up and drawn.
SECTION "func_04_63b4", ROMX[$63B4], BANK[$04]
func_04_63b4:
  ld hl, field_seq_substate
  inc [hl]
  ldh a, [player_x]
  sub a, CAMERA_PLAYER_X
  ld [camera_x], a
  ldh a, [player_x + 1]
  sbc a, 0
  ld [camera_x + 1], a
  ldh a, [player_y]
  sub a, CAMERA_PLAYER_Y
  ld [camera_y], a
  ldh a, [player_y + 1]
  sbc a, 0
  ld [camera_y + 1], a
  jp func_2fd1
  ASSERT @ <= $63E8

; Closing step 3: the state bytes and the command menu's back to 0, the
; player's zone, the window graphics, the sprite graphics reloaded from slot
; 0 on; the sequence's bit cleared.
SECTION "func_04_63e8", ROMX[$63E8], BANK[$04]
func_04_63e8:
  xor a
  ld [field_seq_state], a
  ld [field_seq_substate], a
  ld [cmd_menu_state], a
  ld [cmd_menu_substate], a
  far_call func_04_5527
  far_call func_01_4a47
  ASSERT @ == $6401
SECTION "func_04_6401", ROMX[$6401], BANK[$04]
func_04_6401:
  xor a
  ld [sprite_tile_slot], a
  ld [obj_palette_slot], a
  ld hl, map_sprite_slots
  ld bc, 8
  call func_0d09
  far_call func_01_5344
  far_call func_02_4c91
  far_call func_02_4001
  far_call func_02_4a44
  far_call func_01_522a
  far_call func_01_4a69
  ld hl, field_status
  res 3, [hl]
  ret
  ASSERT @ <= $643D

; func_04_643d: the window map blank, a byte at a time as VRAM allows.
SECTION "func_04_643d", ROMX[$643D], BANK[$04]
func_04_643d:
  ld hl, WINDOW_MAP
  ld bc, BG_MAP_CELLS
.byte:
  ld a, TILE_BLANK
  call func_15c1
  dec bc
  ld a, b
  or a, c
  jr nz, .byte
  ret
  ASSERT @ == $644E

; func_04_644e: on colour the window map's attributes 0; nothing elsewhere.
SECTION "func_04_644e", ROMX[$644E], BANK[$04]
func_04_644e:
  ld a, [cgb_flag]
  and a
  ret z
  ld a, 1
  call overview_vram_bank
  ld hl, WINDOW_MAP
  ld bc, BG_MAP_CELLS
.byte:
  xor a
  call func_15c1
  dec bc
  ld a, b
  or a, c
  jr nz, .byte
; VRAM bank A selected once VRAM is accessible. E changed.
overview_vram_bank:
  ld e, a
  di
  call func_15ae
  ld a, e
  ldh [REG_VBK], a
  ei
  ret
  ASSERT @ <= $6475
