; Restoring the party for a fee (facility 2, bank $1F), one step a field
; frame: open over the field picture, offer the two-entry choice box, take
; the fee of the map group's row for every able member, fade to black while
; the resting jingle plays, refill the hit and magic points of every member
; who has not fallen, fade back in and close with a message. In map group 16
; of the second game the first restoring also brings member 2 into the
; party as its walking second member. Messages are facility messages +0 to
; +5 (func_1f_4132).

; menu_state
DEF RESTORE_DRAW             EQU 1
DEF RESTORE_CHOOSE           EQU 2
DEF RESTORE_ACT              EQU 3
DEF RESTORE_CLOSE            EQU 4
; menu_substate of the accepted offer
DEF RESTORE_DARKEN           EQU 1

; facility messages
DEF RESTORE_MSG_SHORT        EQU 0  ; gold short
DEF RESTORE_MSG_PAID         EQU 1
DEF RESTORE_MSG_RESTED       EQU 2  ; first game: rested, no guest follower
DEF RESTORE_MSG_DECLINED_2   EQU 2  ; second game: declined
DEF RESTORE_MSG_RESTED_ALL   EQU 3  ; first game: with a guest follower; second: rested
DEF RESTORE_MSG_DECLINED_1   EQU 4  ; first game: declined
DEF RESTORE_MSG_JOINED       EQU 4  ; second game, group 16: member 2 joined in this visit
DEF RESTORE_MSG_TOGETHER     EQU 5  ; second game, group 16: already walking together

DEF RESTORE_CLIP_MODE        EQU 3  ; sprite_clip_mode while the facility is open
DEF RESTORE_POPUP_SHOWN      EQU $B5
DEF RESTORE_DECLINE          EQU 1  ; the choice box's second entry
DEF SONG_RESTING_FIRST_GAME  EQU $BA  ; two tracks on slots 0 and 1 that end
DEF SONG_RESTING_SECOND_GAME EQU $19
DEF FADE_TO_BLACK_BIT        EQU 7  ; fade_mode
DEF RESTORE_FADE_OUT         EQU $03
DEF RESTORE_FADE_IN          EQU $FD

; the party change of map group 16
DEF PARTY_CHANGE_GROUP       EQU 16
DEF JOINING_OBJECT           EQU object_list + 11 * OBJECT_RECORD_SIZE
DEF JOINING_OBJECT_KIND      EQU 1  ; shown, behaviour kind 1
DEF JOINING_OBJECT_TILE      EQU 8
DEF JOINING_OBJECT_PALETTE   EQU 1
DEF JOINING_MEMBER           EQU 2

SECTION "func_1f_5eea", ROMX[$5EEA], BANK[$1F]
func_1f_5eea:
  ld a, [menu_state]
  jump_table func_1f_5ef8, func_1f_5f80, func_1f_5faa, func_1f_6004, func_1f_600c
  ASSERT @ == $5EF8

; State 0: the scroll snapped to whole tiles, the cursors cleared, the window
; origin at the screen's top-left map cell, the text window below the area,
; the blink reset; sprites clipped by the BG tiles and the party-status
; pop-up put back when it shows, both before the 20 x 13 area is saved.
SECTION "func_1f_5ef8", ROMX[$5EF8], BANK[$1F]
func_1f_5ef8:
  ld hl, scroll_x
  call func_1f_4065
  ld hl, scroll_y
  call func_1f_4065
  xor a
  ld hl, menu_cursor
  ld bc, 8
  call func_0d09
  ; $9800 + row * 32 + column: the snapped scrolls' low bits are clear
  ldh a, [scroll_y]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ldh a, [scroll_x]
  rrca
  rrca
  rrca
  or l
  ld [menu_value], a
  ld a, h
  or HIGH($9800)
  ld [menu_value + 1], a
  ld hl, FACILITY_TEXT_WINDOW
  call func_1f_4095
  ld a, l
  ld [text_window_origin], a
  ld a, h
  ld [text_window_origin + 1], a
  call func_1f_40de
  ld a, RESTORE_CLIP_MODE
  ldh [sprite_clip_mode], a
  ld a, [popup_timer]
  cp RESTORE_POPUP_SHOWN
  jr c, .no_popup
  call func_1c56
  call func_1c20
.no_popup:
  xor a
  ld [popup_timer], a
  call .origin
  ld hl, window_tiles_save
  ld bc, KIT_WINDOW_COLUMNS << 8 | KIT_WINDOW_ROWS
  call func_1f_42dc
  call .origin
  ld hl, window_attrs_save
  ld bc, KIT_WINDOW_COLUMNS << 8 | KIT_WINDOW_ROWS
  call func_1f_415b
  ld a, RESTORE_DRAW
  ld [menu_state], a
  xor a
  ld [facility_counter], a
  ret
; DE = the window origin.
.origin:
  ld hl, menu_value
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ret

; State 1, at once: the gold window and the choice box with its second
; label, and the choice box's sound.
SECTION "func_1f_5f80", ROMX[$5F80], BANK[$1F]
func_1f_5f80:
  ld a, RESTORE_CHOOSE
  ld [menu_state], a
  call func_1f_41aa
  ld hl, FACILITY_CHOICE_WINDOW
  call func_1f_4095
  ld d, h
  ld e, l
  ld hl, yes_no_block
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  call func_1f_4253
  ld b, BANK(yes_no_label_tiles)
  ld de, yes_no_label_tiles
  ld hl, WINDOW_FONT_TILES
  call func_1095
  ld a, SFX_YES_NO
  jp func_1630
  ASSERT @ == $5FAA

; State 2, once no message prints: the choice box's cursor step. B or Start
; declines at once and silently; A takes the entry under the cursor with the
; confirm sound.
SECTION "func_1f_5faa", ROMX[$5FAA], BANK[$1F]
func_1f_5faa:
  ld a, [text_state]
  and a
  ret nz
  ld hl, menu_cursor
  ld b, 2
  ld de, restore_choice_cursor_list
  call func_1f_40ac
  ld a, [joy_pressed]
  and JOY_B_OR_START
  jr z, .not_back
  ld a, RESTORE_ACT
  ld [menu_state], a
  ld a, RESTORE_DECLINE
  ld [menu_cursor], a
  ret
.not_back:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, RESTORE_ACT
  ld [menu_state], a
  xor a
  ld [menu_substate], a
  ld hl, menu_cursor
  set CURSOR_CHOSEN_BIT, [hl]
  xor a
  ld hl, menu_cursor + 1
  ld bc, 7
  call func_0d09
  xor a
  ld hl, menu_word
  ld bc, 8
  jp func_0d09

SECTION "restore_choice_cursor_list", ROMX[$5FFE], BANK[$1F]
restore_choice_cursor_list:
  dw $012F, $016F, $FFFF  ; rows 9 and 11, column 15
  ASSERT @ == $6004

; State 3: the chosen entry (the doubling drops the chosen bit).
SECTION "func_1f_6004", ROMX[$6004], BANK[$1F]
func_1f_6004:
  ld a, [menu_cursor]
  jump_table func_1f_6022, func_1f_621b
  ASSERT @ == $600C

; State 4, once no message prints: the field goes on; sprites unclipped and
; the area given back.
SECTION "func_1f_600c", ROMX[$600C], BANK[$1F]
func_1f_600c:
  ld a, [text_state]
  and a
  ret nz
  ld hl, field_status
  res FIELD_STATUS_FACILITY_BIT, [hl]
  xor a
  ld [menu_state], a
  ldh [sprite_clip_mode], a
  jp func_1f_41d5

; The accepted offer, one sub-state a frame.
SECTION "func_1f_6022", ROMX[$6022], BANK[$1F]
func_1f_6022:
  ld a, [menu_substate]
  jump_table func_1f_6030, func_1f_60b1, func_1f_60c5, func_1f_60e7, func_1f_61c2
  ASSERT @ == $6030

; Sub-state 0: the choice box gone; the fee of the map group's row for each
; able member. Short of it (gold below 256 and below the total): message +0
; and the cursor moved to the decline, which closes once it has printed.
; Else the total taken, the new amount shown and message +1.
SECTION "func_1f_6030", ROMX[$6030], BANK[$1F]
func_1f_6030:
  call func_1f_41d5
  call func_1f_41aa
  ld a, [map_group]
  dec a
  ld e, a
  ld d, 0
  ld hl, restore_fee_table
  add hl, de
  ld a, [hl]
  push af
  call func_22ae
  pop af
  call func_18d0
  ld a, [gold + 1]
  ld b, a
  ld a, [gold + 2]
  or b
  jr nz, .pay
  ld a, [gold]
  cp l
  jr nc, .pay
  ld hl, RESTORE_MSG_SHORT
  call func_1f_4132
  ld hl, menu_cursor
  inc [hl]
  ret
.pay:
  ld e, 0
  call func_1d12
  call func_1f_41bc
  ld hl, RESTORE_MSG_PAID
  call func_1f_4132
  ld a, RESTORE_DARKEN
  ld [menu_substate], a
  ret

; The gold one able member pays, by map group 1-53.
SECTION "restore_fee_table", ROMX[$607C], BANK[$1F]
restore_fee_table:
  db 0, 3, 6, 12, 24, 50, 0, 4, 6, 8     ; groups 1-10
  db 12, 0, 20, 2, 40, 30, 25, 30, 40    ; groups 11-19
  ds 33, 0                               ; groups 20-52
  db 4                                   ; group 53
  ASSERT @ == $60B1

; Sub-state 1, once message +1 has printed: the fade out towards black.
SECTION "func_1f_60b1", ROMX[$60B1], BANK[$1F]
func_1f_60b1:
  ld a, [text_state]
  and a
  ret nz
  ld hl, fade_mode
  set FADE_TO_BLACK_BIT, [hl]
  ld a, RESTORE_FADE_OUT
  call func_118b
  ld hl, menu_substate
  inc [hl]
  ret
  ASSERT @ == $60C5

; Sub-state 2, the next frame: the resting jingle, the song before it kept
; for later; the last message's tiles blanked and the gold window alone.
SECTION "func_1f_60c5", ROMX[$60C5], BANK[$1F]
func_1f_60c5:
  ld a, [current_music]
  ld [resume_music], a
  ld a, [game_select]
  and a
  ld a, SONG_RESTING_FIRST_GAME
  jr z, .song
  ld a, SONG_RESTING_SECOND_GAME
.song:
  call func_15ce
  ld hl, menu_substate
  inc [hl]
  call func_0856
  call func_1f_41d5
  jp func_1f_41aa

; Sub-state 3, once both of the jingle's slots are free: the party change of
; map group 16, the song of before again, the members restored, the Super
; Game Boy's palettes for the fade in, the fade in from black; the area
; given back.
SECTION "func_1f_60e7", ROMX[$60E7], BANK[$1F]
func_1f_60e7:
  call func_1f_623e
  ret nz
  ld a, [map_group]
  cp PARTY_CHANGE_GROUP
  jr nz, .song
  ld a, [party_walk_mode]
  and a
  jr nz, .song
  call func_1f_6248
  ld a, [party_count]
  cp c
  jr nz, .song
  ld hl, facility_counter
  inc [hl]
  ld hl, party_walk_mode
  inc [hl]
  ld hl, event_counter
  inc [hl]
  ld hl, JOINING_OBJECT
  ld [hl], JOINING_OBJECT_KIND
  ld a, l
  ldh [math_scratch], a
  ld a, h
  ldh [math_scratch + 1], a
  ld de, OBJECT_FIRST_TILE
  add hl, de
  ld a, JOINING_OBJECT_TILE
  ld [hli], a
  ld [hl], JOINING_OBJECT_PALETTE
  ld a, 2
  ld [party_count], a
  ld hl, party_order + 1
  ld a, JOINING_MEMBER
  ld [hli], a
  ld [hl], $FF
  far_call func_02_4a8e
  call func_1f40
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
.song:
  ld a, [resume_music]
  call func_15ce
  ; every member at positions 0 to party_count - 1 who has not fallen
  ld b, 0
.member:
  ld a, [party_count]
  cp b
  jr z, .palettes
  call position_status
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .next
  ld de, RECORD_HP - RECORD_STATUS
  add hl, de
  inc hl
  ld a, [hld]  ; hit points from the maximum
  ld [hli], a
  inc hl
  inc hl
  ld a, [hld]  ; magic points from the maximum
  ld [hl], a
.next:
  inc b
  jr .member
.palettes:
  ; palettes 4 * palette_scene + 0-3 and the scene's attribute file
  ld a, [palette_scene]
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ld de, sgb_palette_ids
  ld b, 4
.palette_id:
  ld a, l
  ld [de], a
  inc de
  ld a, h
  ld [de], a
  inc de
  inc hl
  dec b
  jr nz, .palette_id
  ld hl, sgb_packet_buffer
  ld a, SGB_ATTR_SET
  ld [hli], a
  ld a, [sgb_attr_file]
  ld [hl], a
  ld a, SGB_PACKET_FROM_BUFFER
  ld [sgb_packet_number], a
  far_call func_0f_4001
  call func_0a3e
  far_call func_0f_5f14
  ld a, RESTORE_FADE_IN
  call func_118b
  ld hl, menu_substate
  inc [hl]
  jp func_1f_41d5

; HL = the status byte of the member at party position B. A and DE change.
position_status:
  ld a, b
  call func_1f_430b
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  ret

; Sub-state 4, once the fade in has ended: the closing message.
SECTION "func_1f_61c2", ROMX[$61C2], BANK[$1F]
func_1f_61c2:
  ld a, [fade_state]
  and a
  ret nz
  ld hl, fade_mode
  res FADE_TO_BLACK_BIT, [hl]
  ld a, RESTORE_CLOSE
  ld [menu_state], a
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld a, [guest_follower_a]
  dec a
  jr z, .with_guest
  ld a, [guest_follower_b]
  dec a
  jr z, .with_guest
  ld hl, RESTORE_MSG_RESTED
  jr .show
.with_guest:
  ld hl, RESTORE_MSG_RESTED_ALL
  jr .show
.second_game:
  ld a, [map_group]
  cp PARTY_CHANGE_GROUP
  jr nz, .rested
  ld a, [party_walk_mode]
  dec a
  jr nz, .rested
  ld a, [facility_counter]
  and a
  ld hl, RESTORE_MSG_JOINED
  jr nz, .show
  ld hl, RESTORE_MSG_TOGETHER
  jr .show
.rested:
  ld hl, RESTORE_MSG_RESTED_ALL
.show:
  jp func_1f_4132

; The decline, once no message prints: the area given back with the gold
; window, and the closing message.
SECTION "func_1f_621b", ROMX[$621B], BANK[$1F]
func_1f_621b:
  ld a, [text_state]
  and a
  ret nz
  ld a, RESTORE_CLOSE
  ld [menu_state], a
  call func_1f_41d5
  call func_1f_41aa
  ld a, [game_select]
  and a
  ld hl, RESTORE_MSG_DECLINED_1
  jr z, .show
  ld hl, RESTORE_MSG_DECLINED_2
.show:
  jp func_1f_4132

; A = byte 0 of channel slots 0 and 1 ANDed: Z when it is $FF, both free.
; HL changes.
SECTION "func_1f_623e", ROMX[$623E], BANK[$1F]
func_1f_623e:
  ld hl, sound_channels
  ld a, [sound_channels + SND_SLOT_SIZE]
  and [hl]
  cp SND_FREE
  ret
  ASSERT @ == $6248

; C = the members at positions 0 to party_count - 1 who have not fallen.
; A, B, DE and HL change.
SECTION "func_1f_6248", ROMX[$6248], BANK[$1F]
func_1f_6248:
  ld bc, 0
.member:
  ld a, [party_count]
  cp b
  ret z
  call position_status
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .next
  inc c
.next:
  inc b
  jr .member
  ASSERT @ <= $6264

; The choice box, drawn at window offset $010E.
SECTION "yes_no_block", ROMX[$6639], BANK[$1F]
yes_no_block:
  choice_window_rows
  ASSERT @ == $6659
