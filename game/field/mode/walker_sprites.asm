; The walker pass (bank $01), once per field frame after the map overlay:
; the hero at the player's place, the followers at older places of the
; follower trail, the first game's guests and the second game's extra
; object, each through the 2 x 2 composer, and each walker's tile block kept
; to the facing it shows.

DEF SKIP_HERO_BIT EQU 0              ; walker_skip_bits: the hero (and the overlapping guest)
DEF SKIP_SECOND_MASK EQU %010        ; the walker 16 entries back
DEF SKIP_THIRD_MASK EQU %100         ; the walker 32 entries back
DEF STEP_PHASE_MASK EQU $10          ; field_anim_counter: the step phase
DEF step_phase EQU math_scratch      ; 0 or 1 for the whole pass

; func_01_54eb: the walker pass.
SECTION "func_01_54eb", ROMX[$54EB], BANK[$01]
func_01_54eb:
  ld hl, walker_skip_bits
  ld a, [hl]
  and SKIP_SECOND_MASK | SKIP_THIRD_MASK
  jr nz, .skip_bits_kept
  ld [hl], a
.skip_bits_kept:
  ld a, [field_freeze]
  and a
  ret nz
  ld a, [field_status]
  and %00001010  ; the command menu or a field sequence
  ret nz
  ld a, [field_anim_counter]
  and STEP_PHASE_MASK
  swap a
  ldh [step_phase], a
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld a, [map_special_flag]
  and a
  ret nz
  call func_01_5699
  jr .hero
.second_game:
  ld a, [extra_object_state]
  bit EXTRA_OBJECT_ABOARD_BIT, a
  jr nz, .extra_object
  call func_01_56ef
.hero:
  ldh a, [player_x]
  ldh [sprite_anchor_x], a
  ldh a, [player_x + 1]
  ldh [sprite_anchor_x + 1], a
  ldh a, [player_y]
  ldh [sprite_anchor_y], a
  ldh a, [player_y + 1]
  ldh [sprite_anchor_y + 1], a
  ld a, [walker_sprites]
  ldh [sprite_set], a
  ldh a, [player_facing]
  ldh [sprite_frame], a
  call func_01_5630
  xor a
  ldh [sprite_tile_base], a
  ldh [sprite_flags], a
  ld a, [walker_skip_bits]
  bit SKIP_HERO_BIT, a
  call z, compose_walker
  ld hl, walker_sprites + 1
  call func_01_568a
  ld a, [game_select]
  and a
  jr z, .guests
  ld a, [party_count]
  cp 1
  jr z, .extra_object
  ld hl, walker_sprites + WALKER_RECORD_SIZE
  ld a, 8
  ld bc, SECOND_WALKER_BACK << 8 | SKIP_SECOND_MASK
  call trail_walker
  ld a, [guest_follower_c]
  cp GUEST_WALKS
  jr z, .third_walker
  ld a, [party_count]
  cp 2
  jr z, .extra_object
.third_walker:
  ld hl, walker_sprites + 2 * WALKER_RECORD_SIZE
  ld a, $10
  ld bc, THIRD_WALKER_BACK << 8 | SKIP_THIRD_MASK
  call trail_walker

; The extra object, where 01:63EA allows it: at its own place, facing the
; player's way while the party is aboard, in the slot after the party's.
.extra_object:
  call func_01_63ea
  ret nz
  ld a, [extra_object]
  ldh [sprite_set], a
  ld hl, extra_object_state
  bit EXTRA_OBJECT_ABOARD_BIT, [hl]
  ld a, [extra_object + 1]
  jr z, .facing
  ldh a, [player_facing]
.facing:
  ldh [sprite_frame], a
  call func_01_5630
  ld a, [party_count]
  add a
  add a
  add a
  ldh [sprite_tile_base], a
  ld a, [extra_object + 2]
  ldh [sprite_flags], a
  ld hl, extra_object_x
  ld c, LOW(sprite_params)
  ld a, [hli]
  ldh [c], a
  inc c
  ld a, [hl]
  ldh [c], a
  inc c
  ld hl, extra_object_y
  ld a, [hli]
  ldh [c], a
  inc c
  ld a, [hl]
  ldh [c], a
  call compose_walker
  ld hl, extra_object + 1
  jp func_01_568a

; The first game's guests after the hero: the one of guest_follower_a over
; the hero at his place and frame, then the one of guest_follower_b from
; the next record, 16 entries back.
.guests:
  ld hl, walker_sprites + WALKER_RECORD_SIZE
  ld a, [guest_follower_a]
  cp GUEST_WALKS
  jr nz, trailing_guest
  ld a, [hli]
  ldh [sprite_set], a
  ld a, 8
  ldh [sprite_tile_base], a
  inc hl
  ld a, [hl]
  ldh [sprite_flags], a
  ld a, [walker_skip_bits]
  bit SKIP_HERO_BIT, a
  call z, compose_walker
  ld hl, walker_sprites + WALKER_RECORD_SIZE + 1
  call func_01_568a
  ld hl, walker_sprites + 2 * WALKER_RECORD_SIZE
  jr trailing_guest
  ASSERT @ <= $55FB

; func_01_55fb: the walker B entries back on the follower trail: its place
; and facing from the trail (a frame of the step phase), the sprite number,
; first tile and attributes as they are.
SECTION "func_01_55fb", ROMX[$55FB], BANK[$01]
func_01_55fb:
  ld a, [trail_index]
  sub b
  jr nc, .entry
  add TRAIL_RECORDS
.entry:
  ld c, a
  add a
  add a
  add c
  ld c, a
  ld b, 0
  ld hl, follower_trail
  add hl, bc
  call copy_figure_position
  ld a, [hl]
  ldh [sprite_frame], a
  call func_01_5630
  far_call func_0d_4008
  ret
  ASSERT @ <= $5630

; func_01_5630: the facing in sprite_params+5 to the frame 2 x facing + the
; step phase.
SECTION "func_01_5630", ROMX[$5630], BANK[$01]
func_01_5630:
  ldh a, [step_phase]
  ld b, a
  ldh a, [sprite_frame]
  add a
  or b
  ldh [sprite_frame], a
  ret

; trailing_guest: the first game's guest of guest_follower_b from the
; record at HL, with the record's own first tile, 16 entries back.
trailing_guest:
  ld a, [guest_follower_b]
  cp GUEST_WALKS
  ret nz
  push hl
  inc hl
  inc hl
  inc hl
  ld a, [hl]
  pop hl
  ld bc, SECOND_WALKER_BACK << 8 | SKIP_SECOND_MASK

; trail_walker: the walker of the record at HL with first tile A, B entries
; back unless walker_skip_bits & C, then its tile check.
trail_walker:
  ldh [sprite_tile_base], a
  ld a, [hli]
  ldh [sprite_set], a
  push hl
  inc hl
  ld a, [hl]
  ldh [sprite_flags], a
  ld a, [walker_skip_bits]
  and c
  call z, func_01_55fb
  pop hl
  jr func_01_568a

; compose_walker: the figure of sprite_params through the 2 x 2 composer.
compose_walker:
  far_call func_0d_4008
  ret

; copy_figure_position: the x and y words at HL to sprite_params; returns
; HL past them and C = LOW(sprite_params + 4), the sprite number's cell.
copy_figure_position:
  ld c, LOW(sprite_params)
  ld b, 4
.byte:
  ld a, [hli]
  ldh [c], a
  inc c
  dec b
  jr nz, .byte
  ret
  ASSERT @ <= $568A

; func_01_568a: the tile check of the record's +1 byte at HL: when it is not
; the facing of frame sprite_params+5, it becomes that facing and the
; figure's block for it is loaded.
SECTION "func_01_568a", ROMX[$568A], BANK[$01]
func_01_568a:
  ldh a, [sprite_frame]
  srl a
  ld c, a
  cp [hl]
  ret z
  ld [hl], c
  far_call func_02_4179
  ret
  ASSERT @ == $5699
