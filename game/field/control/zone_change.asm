; The zone change: one state a field frame while field_status bit 2 is set,
; after a step across a zone border; and the camera target it applies.

DEF ZONE_CHANGE_DARK_GROUP EQU $32  ; the background is black through the change
DEF ZONE_CHANGE_LAST_STATE EQU 4

; func_04_53cd: the step of menu_state; nothing while a screen flash runs.
SECTION "func_04_53cd", ROMX[$53CD], BANK[$04]
func_04_53cd:
  ld a, [flash_timer]
  and a
  ret nz
  ld a, [menu_state]
  cp ZONE_CHANGE_LAST_STATE
  jr c, .state
  ld a, ZONE_CHANGE_LAST_STATE
.state:
  jump_table zone_change_settle, func_04_53f0, zone_change_covers, zone_change_objects, zone_change_end
  ASSERT @ <= $53F0

; State 1: the queued and held BG-map runs dropped, the camera target
; applied, the map set up and drawn again without its palette upload.
SECTION "func_04_53f0", ROMX[$53F0], BANK[$04]
func_04_53f0:
  ld a, 2
  ld [menu_state], a
  xor a
  ld [vram_queue_on], a
  ld [vram_queue], a
  ld [vram_queue + 1], a
  ld [held_queue_addr], a
  ld [held_queue_addr + 1], a
  ld [patch_half], a
  call func_04_54a5
  call func_2fd1
  xor a
  ld [bg_palettes_dirty], a
  ld hl, camera_target
  ld bc, 8
  call func_0d09
  jr zone_change_dark

; State 0: zone_inside becomes the new inside flag.
zone_change_settle:
  ld a, 1
  ld [menu_state], a
  ld a, [zone_inside]
  xor 1
  ld [zone_inside], a
  jr zone_change_dark

; State 2: the new zone current, its covers drawn.
zone_change_covers:
  ld a, 3
  ld [menu_state], a
  ld a, [zone_scan]
  ld [zone_current], a
  call func_04_57a5
  jr zone_change_dark
; State 4 (and any later one): the change ends.
zone_change_end:
  xor a
  ld [menu_state], a
  ld hl, field_status
  res FIELD_STATUS_ZONE_CHANGE_BIT, [hl]
  ld b, FIELD_BGP
  jr zone_change_shade

; On map group $32 the BGP shadow black (B for zone_change_shade).
zone_change_dark:
  ld b, SHADES_DARK
zone_change_shade:
  ld a, [map_group]
  cp ZONE_CHANGE_DARK_GROUP
  ret nz
  ld a, b
  ld [dmg_palettes], a
  ret
  ASSERT @ <= $545D

; State 3's reload of the sprite graphics.
SECTION "func_04_545d", ROMX[$545D], BANK[$04]
func_04_545d:
  far_call func_02_4001
  far_call func_02_47ca
  far_call func_01_522a
  far_call func_01_4a69
  jr zone_change_dark

; State 3: the objects marked, the sprite slots emptied for the reload.
zone_change_objects:
  ld a, 4
  ld [menu_state], a
  call func_04_56a5
  xor a
  ld [sprite_tile_slot], a
  ld [obj_palette_slot], a
  ld hl, map_sprite_slots
  ld bc, 8
  call func_0d09
  jr func_04_545d
  ASSERT @ <= $54A5

; func_04_54a5: a camera target that is set (any of its scroll bytes
; nonzero): the scroll and the player there, every trail record moved by the
; player's displacement. DE kept.
SECTION "func_04_54a5", ROMX[$54A5], BANK[$04]
func_04_54a5:
  ld hl, camera_target
  ld a, [hli]
  or [hl]
  inc hl
  or [hl]
  inc hl
  or [hl]
  ret z
  push de
  ld hl, camera_target
  ld a, [hli]
  ldh [scroll_x], a
  ld a, [hli]
  ldh [scroll_x + 1], a
  ld a, [hli]
  ldh [scroll_y], a
  ld a, [hli]
  ldh [scroll_y + 1], a
  ld c, LOW(player_x)
  ld de, trail_shift
  call move_to_target
  ld c, LOW(player_y)
  call move_to_target
  ld b, TRAIL_RECORDS
.trail:
  call func_04_54ef
  dec b
  jr nz, .trail
  pop de
  ret

; The word at HL (on past it) minus the word at $FF00 + C into [DE] (on past
; it), then the word into $FF00 + C.
move_to_target:
  ldh a, [c]
  ld b, a
  ld a, [hl]
  sub b
  ld [de], a
  ld a, [hli]
  ldh [c], a
  inc c
  inc de
  ldh a, [c]
  ld b, a
  ld a, [hl]
  sbc a, b
  ld [de], a
  ld a, [hli]
  ldh [c], a
  inc de
  ret
  ASSERT @ <= $54EF

; func_04_54ef: the trail record at trail_index moved by trail_shift,
; trail_index on by one (32 back to 0). B and DE kept.
SECTION "func_04_54ef", ROMX[$54EF], BANK[$04]
func_04_54ef:
  push de
  ld a, [trail_index]
  ld l, a
  ld h, 0
  ld e, a
  ld d, h
  add hl, hl
  add hl, hl
  add hl, de
  ld de, follower_trail
  add hl, de
  ldh a, [trail_shift]
  add a, [hl]
  ld [hli], a
  ldh a, [trail_shift + 1]
  adc a, [hl]
  ld [hli], a
  ldh a, [trail_shift + 2]
  add a, [hl]
  ld [hli], a
  ldh a, [trail_shift + 3]
  adc a, [hl]
  ld [hl], a
  ld a, [trail_index]
  inc a
  cp TRAIL_RECORDS
  jr c, .stored
  xor a
.stored:
  ld [trail_index], a
  pop de
  ret

  ASSERT @ <= $5527
