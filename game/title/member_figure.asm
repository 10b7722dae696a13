; The figure of the member being named: its tiles and colour palettes, and
; its two frames drawn beside the name box through the field composer.

DEF FIGURE_FIRST_METASPRITE EQU 3
DEF FIGURE_X EQU 24
DEF FIGURE_Y EQU 16

; func_06_5cb7: member game_select + battle_actor: its 8 tiles to $8000 and,
; on Game Boy Color, its two palettes to OBJ palettes 0-1.
SECTION "func_06_5cb7", ROMX[$5CB7], BANK[$06]
func_06_5cb7:
  xor a
  ldh [sprite_params + 6], a
  ldh [sprite_params + 7], a
  ld hl, name_figure_tiles
  call name_figure_source
  ld hl, SPRITE_TILES
  call func_1aad
  ld a, [cgb_flag]
  and a
  ret z
  ld hl, name_figure_palettes
  call name_figure_source
  ld hl, obj_palettes
  ld c, 16
  call func_0ebe
  ld a, PALETTES_ALL_DIRTY
  ld [obj_palettes_dirty], a
  ret

; DE and B: the address and bank in row game_select + battle_actor of the
; table at HL.
name_figure_source:
  ld a, [game_select]
  ld b, a
  ld a, [battle_actor]
  add b
  ld b, a
  add a
  add b
  add l
  ld l, a
  jr nc, .row
  inc h
.row:
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ret
  ASSERT @ <= $5CFA

SECTION "name_figure_tiles", ROMX[$5CFA], BANK[$06]
name_figure_tiles:
  dw member_figure_tiles_0
  db BANK(member_figure_tiles_0)
  dw member_figure_tiles_1
  db BANK(member_figure_tiles_1)
  dw member_figure_tiles_2
  db BANK(member_figure_tiles_2)
  dw member_figure_tiles_3
  db BANK(member_figure_tiles_3)

SECTION "name_figure_palettes", ROMX[$5D06], BANK[$06]
name_figure_palettes:
  dw member_figure_palettes
  db BANK(member_figure_palettes)
  dw member_figure_palettes
  db BANK(member_figure_palettes)
  dw member_figure_palettes + 24
  db BANK(member_figure_palettes)
  dw member_figure_palettes + 32
  db BANK(member_figure_palettes)

; func_06_5d12: while title_vars+6 is set, the figure's frame (frame_counter
; bit 4) at (24, 16).
SECTION "func_06_5d12", ROMX[$5D12], BANK[$06]
func_06_5d12:
  ld a, [title_vars + 6]
  and a
  ret z
  ld a, [game_select]
  ld b, a
  ld a, [battle_actor]
  add b
  add FIGURE_FIRST_METASPRITE
  ldh [sprite_params + 4], a
  ld a, [frame_counter]
  and $10
  swap a
  ldh [sprite_params + 5], a
  ld hl, sprite_params
  ld a, LOW(FIGURE_X)
  ld [hli], a
  xor a
  ld [hli], a
  ld a, LOW(FIGURE_Y)
  ld [hli], a
  xor a
  ld [hl], a
  far_call func_0d_4001
  ret
  ASSERT @ <= $5D45

; The members' figure tiles (a count word and 8 tiles each) and their colour
; palettes (data/title/name_entry).
SECTION "member_figure_tiles_0", ROMX[$4619], BANK[$18]
member_figure_tiles_0:
  dw $0080
  INCBIN "title/member_figure_0.2bpp"
SECTION "member_figure_tiles_1", ROMX[$4821], BANK[$18]
member_figure_tiles_1:
  dw $0080
  INCBIN "title/member_figure_1.2bpp"
SECTION "member_figure_tiles_2", ROMX[$4A29], BANK[$18]
member_figure_tiles_2:
  dw $0080
  INCBIN "title/member_figure_2.2bpp"
SECTION "member_figure_tiles_3", ROMX[$4C31], BANK[$18]
member_figure_tiles_3:
  dw $0080
  INCBIN "title/member_figure_3.2bpp"

SECTION "member_figure_palettes", ROMX[$4001], BANK[$1B]
member_figure_palettes:
  INCBIN "title/member_figures.pal.bin"
  ASSERT @ == $4031
