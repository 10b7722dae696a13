; The field's sprite clipping (bank $01): once a frame, whether the field
; composer leaves out the sprite pieces over window tiles or the unlit cells
; of a dark map, and from which tile on.

DEF CLIP_BY_TILE EQU 3        ; sprite_clip_mode: the tile test alone
DEF CLIP_TILE_DARK EQU $FF    ; only the unlit cells' tile hides a piece
DEF CLIP_TILE_LOW_GROUPS EQU $78   ; map groups $01-$13
DEF CLIP_TILE_OTHER_GROUPS EQU $82 ; the world map and groups $14 on
DEF LAST_LOW_CLIP_GROUP EQU $13
DEF CLIP_KEEP_BITS EQU $2A    ; field_status bits 1, 3, 5: both bytes kept
DEF CLIP_TILE_BITS EQU $51    ; field_status bits 0, 4, 6: the tile test
DEF POPUP_CLIPS EQU $B4       ; popup_timer from which the pop-up hides sprites

; func_01_5a7d: sprite_clip_mode and sprite_clip_tile for this frame, or
; nothing during a fade-out or while bit 1, 3 or 5 of field_status is set.
SECTION "func_01_5a7d", ROMX[$5A7D], BANK[$01]
func_01_5a7d:
  ld a, [fade_state]
  and a
  jr z, .status
  bit 7, a
  ret z
.status:
  ld a, [field_status]
  and a
  jr z, .idle
  ld b, a
  and CLIP_KEEP_BITS
  ret nz
  ld a, b
  and CLIP_TILE_BITS
  jr nz, .by_tile
.all_pieces:
  xor a
  jr .group_threshold
.idle:
  ld a, [popup_timer]
  cp POPUP_CLIPS
  jr nc, .by_tile
  ld a, [map_light_mode]
  and a
  jr nz, .dark
  ld a, [zone_inside]
  and a
  jr z, .all_pieces
.dark:
  ld a, CLIP_BY_TILE
  ldh [sprite_clip_mode], a
  ld a, CLIP_TILE_DARK
  ldh [sprite_clip_tile], a
  ret
.by_tile:
  ld a, CLIP_BY_TILE
.group_threshold:
  ldh [sprite_clip_mode], a
  ld a, [map_group]
  dec a
  cp LAST_LOW_CLIP_GROUP
  ld a, CLIP_TILE_LOW_GROUPS
  jr c, .threshold
  ld a, CLIP_TILE_OTHER_GROUPS
.threshold:
  ldh [sprite_clip_tile], a
  ret
  ASSERT @ <= $5AD1
