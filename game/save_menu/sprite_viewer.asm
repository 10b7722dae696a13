; Sprite viewer of the save-record menu: a sprite type and one of its tile
; blocks; A loads the block's tiles (and on colour hardware its palettes),
; and the type's metasprite is drawn every frame with the block's two frames.

DEF SPRITE_VIEW_CELL EQU $98AC
DEF SPRITE_VIEW_X EQU $0050
DEF SPRITE_VIEW_Y EQU $0070

; func_0f_43c6: set-up: the digits, label 0/9 and its block, the composer's
; first tile and flags 0.
SECTION "func_0f_43c6", ROMX[$43C6], BANK[$0F]
func_0f_43c6:
  xor a, a
  ld [msg_group], a
  ld a, 5
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, $9120
  ld de, $0B04
  call func_0931
  xor a, a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  ld [msg_group], a
  ld a, 9
  ld [msg_index], a
  far_call func_0e_400f
  ld hl, $9863
  ld bc, $0B04
  ld a, $12
  jp func_0f_474a
  ASSERT @ <= $43FE

; func_0f_4f8c: frame of the sprite viewer (all buttons from joy_repeat).
SECTION "func_0f_4f8c", ROMX[$4F8C], BANK[$0F]
func_0f_4f8c:
  ld a, [joy_repeat]
  ld b, a
  call dev_toggle_row
  call dev_cursor_field
  push hl
  ld hl, sprite_view_limits
  add hl, de
  ld c, [hl]
  pop hl
  call dev_step_limited
  bit JOY_BIT_A, b
  call nz, sprite_view_load
  bit JOY_BIT_B, b
  jp nz, dev_back_to_list
  ld hl, SPRITE_VIEW_CELL
  ld c, 2
  call dev_draw_fields
  ld a, [sprite_view_shown_type]
  ldh [sprite_params + 4], a
  ld a, [frame_counter]
  swap a
  and a, 1
  ld b, a
  ld a, [sprite_view_shown_block]
  add a, a
  or a, b
  ldh [sprite_params + 5], a
  ld a, LOW(SPRITE_VIEW_X)
  ldh [sprite_params], a
  ld a, HIGH(SPRITE_VIEW_X)
  ldh [sprite_params + 1], a
  ld a, LOW(SPRITE_VIEW_Y)
  ldh [sprite_params + 2], a
  ld a, HIGH(SPRITE_VIEW_Y)
  ldh [sprite_params + 3], a
  far_call func_0d_4001
  ret

; The chosen block, taken no further than the type's last, copied to the
; sprite tiles and kept as the shown pair with its palettes. B is kept.
sprite_view_load:
  push bc
  ld a, [sprite_view_type]
  ld [sprite_view_shown_type], a
  ld e, a
  ld d, 0
  ld hl, viewer_sprite_lengths
  add hl, de
  ld c, [hl]
  dec c
  ld a, [sprite_view_block]
  cp a, c
  jr c, .inside
  ld a, c
.inside:
  ld [sprite_view_shown_block], a
  ld c, a
  ld a, e
  ld hl, viewer_sprite_graphics_table
  call func_0eb4
  ld a, c
  add a, a
  add a, c
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ld hl, SPRITE_TILES
  call func_1aad
  call func_0f_50b4
  pop bc
  ret
  ASSERT @ <= $50B4

; func_0f_50b4: on colour hardware the two OBJ palettes of the shown block
; into obj_palettes 0 and 1, marked for upload.
SECTION "func_0f_50b4", ROMX[$50B4], BANK[$0F]
func_0f_50b4:
  ld a, [cgb_flag]
  and a, a
  ret z
  ld a, [sprite_view_shown_type]
  ld hl, viewer_palette_table
  call func_0eb4
  ld a, [sprite_view_shown_block]
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hl]
  ld e, a
  add a, a
  add a, e
  ld e, a
  ld hl, viewer_palette_pointers
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ld hl, obj_palettes
  ld c, 16
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret
  ASSERT @ <= $50E8

; The largest type and block number.
SECTION "sprite_view_limits", ROMX[$50E8], BANK[$0F]
sprite_view_limits:
  db $40, $05
  ASSERT @ == $50EA
