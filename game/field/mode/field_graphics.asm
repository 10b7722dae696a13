; The field's graphics besides the tileset (bank $01): the window graphics
; with the party names and the message canvas, the per-map extras (an effect
; sprite, changed tiles and palettes of some places) and the full reload
; after a full-screen window.

DEF GROUP_7_TILES EQU $8B50
; canvas at $9280 made current and cleared.
SECTION "func_01_4a47", ROMX[$4A47], BANK[$01]
func_01_4a47:
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1095
  call func_1f40
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  jp func_0931
  ASSERT @ <= $4A69

; The per-map extras, after the walkers' and objects' sprites: the objects'
; visibility and background-type objects first, then by map group and
; number an effect sprite in the next sprite slot, group 7's changed tiles
; and palettes, or the second game's world-map replacement tiles; always
; effect_map = map_group, map_number.
SECTION "func_01_4a69", ROMX[$4A69], BANK[$01]
func_01_4a69:
  far_call func_02_4c91
  ld hl, func_02_4b2f
  ld b, BANK(func_02_4b2f)
  ASSERT @ == $4A74
SECTION "func_01_4a74", ROMX[$4A74], BANK[$01]
func_01_4a74:
  rst $10
  ld a, [map_group]
  cp a, $0F
  jr z, .group_0f
  cp a, $28
  jr z, .group_28
  cp a, $30
  jr z, .group_30
  cp a, $13
  jr z, .group_13
  cp a, $07
  jr z, .group_07
  and a
  jp nz, .done
  ; the second game's world map until event flag $6D is set
  ld a, [game_select]
  and a
  jp z, .done
  ld bc, WORLD_PATCH_FLAG
  call func_1cda
  jp nz, .done
  ld b, BANK(world_patch)
  ld de, world_patch
  ld hl, $8800
  call func_1aad
  jr .done

.group_0f:
  ld a, [map_number]
  cp a, 2
  jr c, .done
  ld b, BANK(rising_figure_tiles)
  ld de, rising_figure_tiles
  call .effect_tiles
  ld b, BANK(rising_figure_palette)
  ld de, rising_figure_palette
  jr .effect_palette

.group_28:
  ld a, [map_number]
  and a
  jr z, .done
  cp a, 8
  jr z, .done
  jr .flame_figure

.group_30:
  ld a, [map_number]
  cp a, 6
  jr z, .flame_figure
  jr .done

.group_13:
  ld a, [map_number]
  and a
  jr nz, .done
.flame_figure:
  ld b, BANK(flame_figure_tiles)
  ld de, flame_figure_tiles
  call .effect_tiles
  ld b, BANK(flame_figure_palette)
  ld de, flame_figure_palette
.effect_palette:
  ld a, [cgb_flag]
  and a
  jr z, .done
  call func_01_4b79
  ld c, 8
  call func_0ebe
  jr .done

.group_07:
  ld a, [world_state_flag]
  and a
  jr z, .done
  ld b, BANK(group_7_tiles)
  ld de, group_7_tiles
  ld hl, GROUP_7_TILES
  call func_1095
  ld a, [cgb_flag]
  and a
  jr z, .done
  ld b, BANK(group_7_palettes)
  ld de, group_7_palettes
  ld hl, bg_palettes + 1 * 8
  ld c, 3 * 8
  call func_0ebe
  ld de, group_7_palette_6
  ld hl, bg_palettes + 6 * 8
  ld c, 8
  call func_0ebe

.done:
  ld a, [map_group]
  ld [effect_map], a
  ld a, [map_number]
  ld [effect_map + 1], a
  ret

; The packed block at B:DE into the next sprite slot, which becomes the
; effect sprite's slot; the slot counter moves on by one whatever the length.
.effect_tiles:
  call func_01_4b66
  call func_1095
  ld a, [sprite_tile_slot]
  ld [special_sprite_slot], a
  inc a
  ld [sprite_tile_slot], a
  ret
  ASSERT @ <= $4B66

; Returns HL = $8000 + $80 x sprite_tile_slot, the next free sprite slot's
; tiles; A and F change, BC and DE are kept.
SECTION "func_01_4b66", ROMX[$4B66], BANK[$01]
func_01_4b66:
  ld a, [sprite_tile_slot]
  ld h, a
  ld l, 0
  srl h
  rr l
  ld a, h
  add a, $80
  ld h, a
  ret
  ASSERT @ <= $4B79

; Returns HL = obj_palettes + 8 x obj_palette_slot, the next free colour OBJ
; palette; A and F change, BC and DE are kept.
SECTION "func_01_4b79", ROMX[$4B79], BANK[$01]
func_01_4b79:
  ld a, [obj_palette_slot]
  add a, a
  add a, a
  add a, a
  add a, LOW(obj_palettes)
  ld l, a
  ld a, HIGH(obj_palettes)
  adc a, 0
  ld h, a
  ret
  ASSERT @ <= $4B8B

; The full reload after a full-screen window, entered at $4BDB: tileset,
; window graphics, the sprite slots from 0 (walkers, objects), the map
; overlay and the per-map extras. The background map and the palette copies
; stay as the window left them.
SECTION "func_01_4bd9", ROMX[$4BD9], BANK[$01]
func_01_4bd9:
  jr func_01_4bdb
  ASSERT @ == $4BDB
SECTION "func_01_4bdb", ROMX[$4BDB], BANK[$01]
func_01_4bdb:
  call func_01_4c11
  far_call func_01_4a47
  xor a
  ld [sprite_tile_slot], a
  ld [obj_palette_slot], a
  ld hl, map_sprite_slots
  ld bc, 8
  call func_0d09
  call func_01_5344
  far_call func_02_4c91
  far_call func_02_4001
  far_call func_02_4a44
  call func_01_522a
  jp func_01_4a69
  ASSERT @ <= $4C11
