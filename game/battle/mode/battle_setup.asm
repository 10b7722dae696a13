; The battle's set-up: top-level state 3 entered with the screen off. Clears
; the battle's cells, gives the members their battle fields, builds the whole
; battle screen in VRAM, chooses the song, and turns the screen on with a
; fade-in for the frame hook's first state.

DEF FIRST_GAME_SPECIAL_ENEMY  EQU $28  ; the one type per game with a song of its own
DEF SECOND_GAME_SPECIAL_ENEMY EQU $7A
DEF SONG_FIRST_GAME_BATTLE    EQU $82
DEF SONG_FIRST_GAME_SPECIAL   EQU $97
DEF SONG_SECOND_GAME_BATTLE   EQU $85
DEF SONG_SECOND_GAME_SPECIAL  EQU $AE
DEF BATTLE_FADE_IN            EQU $FC
DEF BATTLE_LABEL_TILES        EQU $97A0  ; tiles $7A-$7D: the spell command's word
DEF BATTLE_LABEL_WIDTH        EQU 4
DEF BATTLE_STATUS_MARK_TILES  EQU $94E0  ; tiles $4E-$50
DEF BATTLE_LABEL_GROUP        EQU 1      ; second bank-$0E table, group 1, message 0
DEF BATTLE_LABEL_INDEX        EQU 0
DEF FLASH_PALETTE_WHITE_BYTES EQU 6      ; colours 0-2 white, colour 3 black

; func_30_46e6: the battle's set-up, far-called by the main loop with the
; screen off and interrupts disabled; returns with the screen on, the VBlank
; interrupt alone enabled and interrupts enabled. Takes over the enemy slots,
; groups and battle kind that the field or a special battle set.
SECTION "func_30_46e6", ROMX[$46E6], BANK[$30]
func_30_46e6:
  ; palette scene 0 (a Super Game Boy gets its palette set)
  xor a
  ld [palette_scene], a
  ld [sgb_attr_file], a
  far_call func_0f_5ecc
  xor a
  ldh [scroll_x], a
  ldh [scroll_y], a
  call func_0c35
  ; the battle's cells
  xor a
  ld [encounter_counter], a
  ld [battle_anim_step], a
  ld [battle_round], a
  ld [battle_join_number], a
  ld [battle_turn_vars + 2], a
  ASSERT battle_counter == battle_gold_reward + 7
  ld hl, battle_gold_reward     ; both rewards, the defeats, the last type,
  ld b, 8                       ; the result and the engine's counter
.clear:
  ld [hli], a
  dec b
  jr nz, .clear
  ld a, NO_STATUS_WINDOW
  ld [battle_party_flag], a
  ; the battle fields of the members in the party's positions
  ld a, [party_count]
  and a
  jr z, .members_done
  ld c, a
  ld de, party_order
.member:
  ld a, [de]
  inc de
  call func_1ae8
  push de
  ld de, RECORD_DEFENCE
  add hl, de
  ld a, [hl]
  ld de, RECORD_BATTLE_DEFENCE - RECORD_DEFENCE
  add hl, de
  ld [hli], a
  ld [hl], 0                    ; battle status
  pop de
  dec c
  jr nz, .member
.members_done:
  ; blank maps and scene
  ld hl, BG_MAP  ; and the window map behind it
  ld bc, 2 * BG_MAP_CELLS
  ld a, TILE_BLANK
  call func_0d09
  ld hl, battle_scene_tiles
  ld bc, BATTLE_SCENE_HEIGHT * BG_ROW_SIZE
  ld a, TILE_BLANK
  call func_0d09
  ASSERT battle_scene_attrs == battle_scene_tiles + BATTLE_SCENE_HEIGHT * BG_ROW_SIZE
  ld bc, BATTLE_SCENE_HEIGHT * BG_ROW_SIZE
  xor a
  call func_0d09
  ; tiles: the window set, the names, the word, the status marks, in that
  ; order (each lies over part of the one before)
  ld b, BANK(window_tile_set)
  ld de, window_tile_set
  ld hl, WINDOW_FONT_TILES
  call func_1007
  call func_1f40
  ld hl, BATTLE_LABEL_TILES
  ld de, BATTLE_LABEL_WIDTH << 8 | 1
  call func_0931
  ld a, BATTLE_LABEL_GROUP
  ld [msg_group], a
  ld a, BATTLE_LABEL_INDEX
  ld [msg_index], a
  far_call func_0e_4024
  ld b, BANK(battle_status_marks)
  ld de, battle_status_marks
  ld hl, BATTLE_STATUS_MARK_TILES
  call func_1007
  ; the enemies
  call func_30_53c5
  far_call func_34_4d8f
  ld a, [cgb_flag]
  and a
  jr z, .palettes_done
  ld hl, bg_palettes + 8 * ENEMY_FLASH_PALETTE
  ld a, $FF
  ld b, FLASH_PALETTE_WHITE_BYTES
.white:
  ld [hli], a
  dec b
  jr nz, .white
  xor a
  ld [hli], a
  ld [hl], a
.palettes_done:
  call func_30_5507
  far_call func_34_4001
  call func_30_5608
  ld hl, 0
  ld bc, BATTLE_SCENE_WIDTH << 8 | BATTLE_SCENE_HEIGHT
  call func_30_5681
  far_call func_03_40a1
  ; the song: the special one only for slot 0's whole type byte
  ld a, [game_select]
  and a
  ld a, [battle_enemy_slots + ENEMY_SLOT_TYPE]
  jr nz, .second_game
  cp FIRST_GAME_SPECIAL_ENEMY
  ld a, SONG_FIRST_GAME_SPECIAL
  jr z, .song
  ld a, SONG_FIRST_GAME_BATTLE
  jr .song
.second_game:
  cp SECOND_GAME_SPECIAL_ENEMY
  ld a, SONG_SECOND_GAME_SPECIAL
  jr z, .song
  ld a, SONG_SECOND_GAME_BATTLE
.song:
  ld [battle_music], a
  call func_15ce
  xor a
  ld [mode_state], a
  ld a, BATTLE_FADE_IN
  call func_118b
  ld a, INT_VBLANK
  jp func_0be8
  ASSERT @ <= func_30_4802

; The battle status marks of the member panels (tiles $4E-$50), packed;
; the set-up unpacks them over the window tiles. Converted from data/battle/.
SECTION "battle_status_marks", ROMX[$5566], BANK[$33]
battle_status_marks:
  INCBIN "battle/status_marks.lz"
