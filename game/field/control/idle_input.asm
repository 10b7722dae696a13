; The idle field input (bank $04): with no field activity under way, the
; buttons newly pressed this frame become the player's actions. A talks to
; the person or thing ahead (across a counter-like metatile to the cell
; beyond) and, failing that, searches the ground; B opens the command menu;
; START runs the suspend script; SELECT on the world map swallows the frame.
; Each step after the first that started something finds script_flags or
; field_status set and does nothing.

DEF MSG_NOTHING_FOUND        EQU $2208
DEF MSG_NOTHING_FOUND_RIDING EQU $2209
DEF NOBODY                   EQU $FF  ; math_scratch after an object probe: no script there
DEF PASS_OVER_SPRITE         EQU 3    ; background-type objects of this sprite let the talk pass
DEF REACH_FIRST              EQU $30  ; metatiles $30-$34 but $33 let the talk reach across
DEF REACH_NOT                EQU $33
DEF REACH_LAST               EQU $34
DEF TWO_CELLS_AHEAD          EQU 4 * 4  ; the offset of facing_step_table's second half
DEF SUSPEND_SCRIPT_GROUP     EQU $36
DEF SUSPEND_SCRIPT_INDEX     EQU $05
DEF SUSPEND_FLAG_FIRST       EQU $05  ; the first game's suspend needs this event flag
DEF SUSPEND_FLAG_SECOND      EQU $02  ; the second game's
DEF SUSPEND_FLAG_SPECIAL     EQU $25  ; ... and this one while a special battle is pending

SECTION "func_04_40e0", ROMX[$40E0], BANK[$04]
func_04_40e0:
  ld a, [arrival_kind]
  and a
  ret nz
  ld a, [script_flags]
  and a
  ret nz
  ld a, [flash_timer]
  and a
  ret nz
  ldh a, [player_flags]
  bit 0, a
  ret nz
  ; SELECT on the world map: the frame's other buttons are ignored
  ld a, [field_pause]
  and a
  jr nz, .talk
  ld a, [fade_state]
  and a
  jr nz, .talk
  ld a, [joy_pressed]
  bit JOY_BIT_SELECT, a
  jr z, .talk
  ld a, [map_group]
  and a
  jr nz, .talk
  ld [menu_state], a
  ret

.talk:
  call a_button_free
  jp nz, .search
  call func_04_489d
  call func_04_44a1
  ld hl, no_offset
  call probe_object
  cp NOBODY
  jr nz, .talk_to_probed  ; someone on the player's own cell
  xor a
  call probe_ahead
  cp NOBODY
  jr z, .nothing_ahead
  call probed_record
  bit OBJECT_BACKGROUND_BIT, [hl]
  jr z, .talk_to_probed
  inc hl
  ld a, [hl]
  cp PASS_OVER_SPRITE
  jr nz, .talk_to_probed
  ; a thing the talk passes over: whoever stands beyond it answers, or the
  ; thing itself
  ldh a, [math_scratch]
  push af
  ld a, TWO_CELLS_AHEAD
  call probe_ahead
  pop bc
  cp NOBODY
  jr z, .talk_unmarked
  call probed_record
  bit OBJECT_BACKGROUND_BIT, [hl]
  jr nz, .talk_marked
  ldh a, [math_scratch]
  ld b, a
  jr .talk_marked

.nothing_ahead:
  ld a, [map_group]
  and a
  jr z, .search
  cp SECOND_WORLD_GROUP
  jr z, .search
  xor a
  call point_ahead
  ld hl, object_scratch
  ld de, probe_pos
  ld c, 4
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec c
  jr nz, .copy
  far_call func_01_62d5
  ldh a, [probe_tile]
  cp REACH_NOT
  jr z, .search
  cp REACH_FIRST
  jr c, .search
  cp REACH_LAST + 1
  jr nc, .search
  ld a, TWO_CELLS_AHEAD
  call probe_ahead
  cp NOBODY
  jr z, .search

.talk_to_probed:
  ldh a, [math_scratch]
  ld b, a
.talk_marked:  ; script B; the object probed last is the one spoken to
  call probed_record
  ld de, OBJECT_FLAGS
  add hl, de
  set OBJECT_FLAG_SPOKEN_TO, [hl]
.talk_unmarked:
  ld a, b
  ld [script_index], a
  ld a, [map_group]
  ld [script_group], a
  call start_field_script

.search:
  call a_button_free
  jr nz, .menu
  call func_04_489d
  call func_04_4548
  cp NOBODY
  jr z, .nothing_found
  call start_field_script
  ld a, [script_flags]
  bit 1, a
  jr nz, .menu  ; the window shows the spot's script
.nothing_found:
  ld hl, MSG_NOTHING_FOUND
  ld a, [extra_object_state]
  bit 0, a
  jr z, .open
  ld hl, MSG_NOTHING_FOUND_RIDING
.open:
  call open_field_message

.menu:
  call buttons_free
  jr nz, .suspend
  ld a, [field_status]
  and a
  jr nz, .suspend
  ld a, [map_change_pending]
  and a
  jr nz, .suspend
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .suspend
  ld a, [party_walk_mode]
  ld [menu_walk_mode], a
  call func_04_45b7
  call func_04_4458
  call func_04_44a1
  ld hl, field_status
  set 1, [hl]
  xor a
  ld [cmd_menu_state], a
  ld [cmd_menu_substate], a
  ld [cmd_menu_step], a
  ld [cmd_menu_vars], a
  ld a, SFX_CONFIRM
  call func_1630
  jp func_04_4845

.suspend:
  call buttons_free
  ret nz
  ld a, [field_status]
  and a
  ret nz
  ld a, [joy_pressed]
  bit JOY_BIT_START, a
  ret z
  ld a, [world_state_flag]
  and a
  ret nz
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld bc, SUSPEND_FLAG_FIRST
  call func_1cda
  ret z
  jr .suspend_script
.second_game:
  ld bc, SUSPEND_FLAG_SECOND
  call func_1cda
  ret z
  ld a, [special_battle_flag]
  and a
  ret nz
  ld a, [special_battle_state]
  and a
  jr z, .suspend_script
  ld bc, SUSPEND_FLAG_SPECIAL
  call func_1cda
  ret z
.suspend_script:
  ld a, SUSPEND_SCRIPT_GROUP
  ld [script_group], a
  ld a, SUSPEND_SCRIPT_INDEX
  ld [script_index], a
  jp start_field_script

; Z when no script runs and neither a fade nor a light redraw holds the
; buttons back.
buttons_free:
  ld a, [script_flags]
  ld hl, fade_state
  or [hl]
  ld hl, light_update
  or [hl]
  ret

; Z when A is newly pressed and the talk and the search may run.
a_button_free:
  call buttons_free
  ret nz
  ld a, [state_exit]
  and a
  ret nz
  ld a, [joy_pressed]
  cpl
  and 1 << JOY_BIT_A
  ret

; object_scratch = the player's position + the facing_step_table row of the
; player's facing, A bytes into the table (0 one cell ahead,
; TWO_CELLS_AHEAD two).
point_ahead:
  ld e, a
  ldh a, [player_facing]
  add a, a
  add a, a
  add a, e
  ld e, a
  ld d, 0
  ld hl, facing_step_table
  add hl, de
  ; fall through

; object_scratch = the player's position + the x and y words at HL.
point_at_offset:
  ldh a, [player_x]
  add a, [hl]
  ldh [object_scratch], a
  inc hl
  ldh a, [player_x + 1]
  adc a, [hl]
  ldh [object_scratch + 1], a
  inc hl
  ldh a, [player_y]
  add a, [hl]
  ldh [object_scratch + 2], a
  inc hl
  ldh a, [player_y + 1]
  adc a, [hl]
  ldh [object_scratch + 3], a
  ret

; The object at the point A bytes into facing_step_table from the player
; (point_ahead), turned towards the player: A = its script number or NOBODY.
probe_ahead:
  call point_ahead
  jr probe_point

; The same at the player's position + the words at HL.
probe_object:
  call point_at_offset
probe_point:
  far_call func_02_56fa
  ldh a, [math_scratch]
  ret

; HL = the object_list record of the object the last probe found.
probed_record:
  ldh a, [math_scratch + 2]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  add hl, hl
  ld de, object_list
  add hl, de
  ret

no_offset:
  dw 0, 0
  ASSERT @ <= $4458

; The cell one step ahead for each facing (down, up, right, left), then two
; steps ahead: x and y offsets in map pixels.
SECTION "facing_step_table", ROMX[$44B3], BANK[$04]
facing_step_table:
  dw 0, 16
  dw 0, -16
  dw 16, 0
  dw -16, 0
  dw 0, 32
  dw 0, -32
  dw 32, 0
  dw -32, 0
  ASSERT @ == func_04_44d3
