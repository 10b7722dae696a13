; The figure step: one call per frame shows the current figure. Step 0 places
; it and requests its sound, step 1 advances its script and draws the frame,
; step 2 is the end. Types below $29 are drawn from bank $36, the others from
; bank $37.

DEF FIRST_BANK_37_TYPE EQU $29
DEF REPEATED_FIGURE EQU $2D
DEF FIGURE_PLAYS EQU 10

SECTION "func_35_4001", ROMX[$4001], BANK[$35]
func_35_4001:
    ld a, [figure_step]
    jump_table func_35_400b, figure_running, func_35_4093

SECTION "func_35_400b", ROMX[$400B], BANK[$35]
func_35_400b:
    ld a, LOW(anim_record)
    ld [sprite_anim_state], a
    ld a, HIGH(anim_record)
    ld [sprite_anim_state + 1], a
    xor a
    ld [anim_record + ANIM_RECORD_TABLE], a
    ld [anim_record + ANIM_RECORD_STEP], a
    ld [anim_record + ANIM_RECORD_FRAME], a
    ld [anim_record + ANIM_RECORD_TIMER], a
    ld [anim_record + ANIM_RECORD_ACTIVE], a
    ld a, [figure_type]
    ld [anim_record + ANIM_RECORD_ANIMATION], a
    call func_35_4094
    xor a
    ldh [sprite_flags], a
    ldh [sprite_tile_base], a
    call func_35_412e
    xor a
    ld [figure_replays], a
    inc a
    ld [figure_step], a
    ret

SECTION "figure_running", ROMX[$4040], BANK[$35]
figure_running:
    call func_35_438a
    ld a, [anim_record + ANIM_RECORD_ACTIVE]
    and a
    jr z, .ended
    ld a, [anim_record + ANIM_RECORD_FRAME]
    cp BLANK_FRAME
    ret z
    ldh [sprite_frame], a
    ld a, [figure_type]
    cp FIRST_BANK_37_TYPE
    jr nc, .second_bank
    ldh [sprite_set], a
    far_call func_36_4001
    ret
.second_bank:
    sub FIRST_BANK_37_TYPE
    ldh [sprite_set], a
    far_call func_37_4001
    ret
.ended:
    ld a, [figure_type]
    cp REPEATED_FIGURE
    jr nz, .finished
    ld hl, figure_replays
    inc [hl]
    ld a, [hl]
    cp FIGURE_PLAYS
    jr z, .finished
    ; replay from step 1: active = 1, step 0
    ld hl, anim_record
    ld a, 1
    ld [hli], a
    xor a
    ld [hli], a
    ld a, [figure_type]
    ld [hli], a
    xor a
    ld [hl], a
    ret
.finished:
    ld a, FIGURE_DONE
    ld [figure_step], a
    ret

SECTION "func_35_4093", ROMX[$4093], BANK[$35]
func_35_4093:
    ret

; Placement: the anchor over the centre of the target's picture, or the
; fixed point for the types that fill the scene.
SECTION "func_35_4094", ROMX[$4094], BANK[$35]
func_35_4094:
    xor a
    ldh [sprite_anchor_x + 1], a
    ldh [sprite_anchor_y + 1], a
    ld a, [figure_type]
    cp $12
    jr z, .fixed_point
    cp $2D
    jr c, .on_target
    cp $30
    jr c, .fixed_point
.on_target:
    ; slot record = battle_enemy_slots + 18 * battle_target
    ld a, [battle_target]
    ld l, a
    ld h, 0
    add hl, hl
    ld d, h
    ld e, l
    add hl, hl
    add hl, hl
    add hl, hl
    add hl, de
    ld de, battle_enemy_slots + 1
    add hl, de
    ld a, [hli]
    and $03
    ld c, [hl]
    add a
    add a
    ld e, a
    ld d, 0
    ld hl, battle_group_data
    add hl, de
    ld b, [hl]
    inc hl
    inc hl
    ld e, [hl]
    ; X = 8 * column + 4 * width
    ld a, c
    add a
    add b
    add a
    add a
    ldh [sprite_anchor_x], a
    ld a, [figure_type]
    cp $27
    jr c, .by_mode
    cp $29
    ld a, $50
    jr c, .store_y
    ld a, [figure_type]
    cp $2B
    ld a, $48
    jr c, .store_y
.by_mode:
    ld a, [figure_mode]
    cp 2
    ld a, $58
    jr nz, .store_y
    ; $58 - 8 * (4 - top), at least $40
    ld a, 4
    sub e
    add a
    add a
    add a
    ld c, a
    ld a, $58
    sub c
    cp $40
    jr nc, .store_y
    ld a, $40
.store_y:
    ldh [sprite_anchor_y], a
    ret
.fixed_point:
    ld a, $50
    ldh [sprite_anchor_x], a
    ld a, $58
    ldh [sprite_anchor_y], a
    ret

; The figure's sound: $69 for an attack without a weapon, else by type.
SECTION "func_35_412e", ROMX[$412E], BANK[$35]
func_35_412e:
    ld a, [figure_type]
    cp 8
    jr nz, .by_type
    ld a, [figure_request]
    and a
    ld a, $69
    jr z, .request
    ld a, 8
.by_type:
    ld e, a
    ld d, 0
    ld hl, figure_sound_table
    add hl, de
    ld a, [hl]
.request:
    jp func_1630
