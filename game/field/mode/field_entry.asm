; Field mode entry (bank $01): the set-up of top-level state 1, which the main
; loop runs with the LCD off and interrupts disabled, and the map-entry
; sequence that it shares with the map change machine.

; The field mode init, entry 1 of the top-level state table. The second
; game's first entry into the field of a new game shows the first opening
; picture and leaves the opening to the frame hook; every other entry sets
; the field up around the camera. Ends by turning the LCD on with IE = 3.
SECTION "func_01_4001", ROMX[$4001], BANK[$01]
func_01_4001:
  xor a
  ld [mode_state], a
  ld [mode_substate], a
  ld a, 1
  ld [palette_scene], a
  ld [sgb_attr_file], a
  far_call func_0f_5ecc
  call func_01_4e8a
  call nz, func_01_4c51
  call func_01_4b8b
  call func_1763
  ld a, $FC
  call func_118b
  xor a
  ld [pending_script_group], a
  ld [pending_script_index], a
  ld [field_hold2], a
  ld [sprite_tile_slot], a
  ld [obj_palette_slot], a
  ld [sprite_anim_state + 2], a
  ld hl, map_sprite_slots
  ld bc, 8
  call func_0d09
  ld hl, tile_anim_timer
  ld c, 8
  call func_0d09
  ; field_seq_state .. cmd_menu_vars: three 8-byte blocks in a row
  ld hl, field_seq_state
  ld c, 24
  call func_0d09
  ld hl, mode_work
  ld c, 40
  call func_0d09
  ld hl, field_misc
  ld c, 8
  call func_0d09
  ld [object_misc], a
  ldh [player_flags], a
  ld [popup_timer], a
  ld a, [game_select]
  and a
  jr z, field_entry_normal
  ld a, [field_flags]
  bit 0, a
  jr nz, field_entry_normal
  ld a, [field_started]
  and a
  jr nz, field_entry_normal
  ; the opening: its first picture, its song
  xor a
  ld [field_seq_active], a
  call func_01_4fc9
  ld a, $9A
  call func_15ce
  xor a
  ld [picture_step], a
  jp func_01_4139

; The normal path, which goes on at the tail at $4139.
SECTION "field_entry_normal", ROMX[$40BB], BANK[$01]
field_entry_normal:
  xor a
  ld [field_seq_active], a
  call func_01_4161
  call func_01_49d5
  call place_view_and_draw_map
  ld a, [field_entry_flag]
  and a
  jr nz, .zone_kept
  far_call func_04_5527
.zone_kept:
  call load_zone_objects_and_sprites
  jp func_01_4139

; Both paths: the scroll saved, the raster effect off, LYC = 2 as the STAT
; interrupt's line, and the LCD on with the VBlank and STAT interrupts.
SECTION "func_01_4139", ROMX[$4139], BANK[$01]
func_01_4139:
  ldh a, [scroll_x]
  ldh [scroll_saved], a
  ldh a, [scroll_x + 1]
  ldh [scroll_saved + 1], a
  ldh a, [scroll_y]
  ldh [scroll_saved + 2], a
  ldh a, [scroll_y + 1]
  ldh [scroll_saved + 3], a
  xor a
  ld [field_entry_flag], a
  ld [raster_effect_on], a
  ld a, 2
  ldh [REG_LYC], a
  call func_0cc0
  ld a, 3
  ld [lcdc_shadow], a
  jp func_0be8
  ASSERT @ <= $4161

; The map-entry sequence: restart check, field reset, battle aftermath and
; object list, map entry, equipment status and light mode, then the per-map
; cells, the entry script and the field flags; the world map is always map 0.
SECTION "func_01_4161", ROMX[$4161], BANK[$01]
func_01_4161:
  call func_01_4c51
  call func_01_43e2
  call func_01_4674
  call func_01_46e1
  call func_01_535c
  far_call func_04_4804
  xor a
  ld [flash_timer], a
  ld [map_change_pending], a
  ld [door_step], a
  ld [vram_queue], a
  ld [vram_queue + 1], a
  dec a
  ld [vram_queue_dir], a
  ldh a, [scroll_x]
  ldh [scroll_x_prev], a
  ldh a, [scroll_x + 1]
  ldh [scroll_x_prev + 1], a
  ldh a, [scroll_y]
  ldh [scroll_y_prev], a
  ldh a, [scroll_y + 1]
  ldh [scroll_y_prev + 1], a
  call func_01_4931
  ld hl, field_flags
  set 0, [hl]
  res 7, [hl]
  xor a
  ld [map_effect_flag], a
  ld a, [map_group]
  ld [prev_map_group], a
  and a
  ret nz
  ld [map_number], a
  ret
  ASSERT @ <= $41B5
