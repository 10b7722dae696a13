; Reel game (facility 6): one item $4C, taken from the first member in party
; order that holds one, pays for a play of three reels. A starts them and
; stops them one at a time; three equal symbols win one of five items,
; exactly two equal give the item $4C back, each after a jingle; three
; different win nothing. A paid play always runs to its end.

DEF REEL_TOKEN                   EQU $4C  ; the item a play costs
; menu_state
DEF REELS_DRAW                   EQU 1
DEF REELS_ASK                    EQU 2
DEF REELS_ACT                    EQU 3
DEF REELS_CLOSE                  EQU 4
; menu_substate of the play
DEF REELS_SPINNING               EQU 1
; menu_step of the payment and second question
DEF REELS_ANSWERED               EQU 3
; Work bytes
DEF REELS_SECOND_ANSWER          EQU menu_cursor + 1
DEF REELS_STOPPED                EQU menu_cursor + 2  ; presses of A that braked a reel, 0-3
DEF REELS_SPARE                  EQU menu_cursor + 3
DEF REEL_POSITIONS               EQU menu_word  ; 3 bytes: strip entry x 16 + sixteenths
DEF REEL_STATES                  EQU menu_list_ptrs  ; 3 bytes
DEF REEL_PRIZE                   EQU menu_list_ptrs + 3  ; 0 a pair, 1-5 three of symbol - 1
DEF REELS                        EQU 3
; Reel states: bit 7 spinning freely; 1-8 braking, the symbol edges still to
; pass; 0 stopped.
DEF REEL_FREE_BIT                EQU 7
DEF REEL_FREE_SPEED              EQU 4
DEF REEL_BRAKE_SPEED             EQU 2  ; while 3 or more edges are to pass
DEF REEL_CREEP_SPEED             EQU 1
DEF REEL_TILES                   EQU LABEL_CANVAS  ; alias: tiles $F8, $F9 and $FA hold the reels
DEF REEL_WINDOW                  EQU $00C8  ; rows 6-8, columns 8-12
DEF SONG_PAIR                    EQU $14
; Messages, facility_msg_base + index
DEF REELS_MSG_NO_TOKEN           EQU $00
DEF REELS_MSG_PAID               EQU $01
DEF REELS_MSG_RULES              EQU $02
DEF REELS_MSG_START              EQU $03
DEF REELS_MSG_NO_MATCH           EQU $04
DEF REELS_MSG_DECLINED           EQU $05

; reels_question CURSOR, NEXT, VALUE: the choice window's cursor step on
; CURSOR. B answers with the second entry at once; A takes the entry under
; the cursor with the confirm sound. Either way NEXT becomes VALUE.
MACRO reels_question
  ld hl, \1
  ld b, FACILITY_CHOICES
  ld de, reels_cursor_list
  call func_1e_4048
  ld a, [joy_pressed]
  bit JOY_BIT_B, a
  jr z, .not_back\@
  ld a, \3
  ld [\2], a
  ld a, FACILITY_DECLINE
  ld [\1], a
  ret
.not_back\@:
  bit JOY_BIT_A, a
  ret z
  ld a, SFX_CONFIRM
  call func_1630
  ld a, \3
  ld [\2], a
  ret
ENDM

; func_1e_44a5: one step of the facility: menu_state 0 open, 1 draw, 2 ask,
; 3 act (the play or the decline), 4 close.
SECTION "func_1e_44a5", ROMX[$44A5], BANK[$1E]
func_1e_44a5:
  ld a, [menu_state]
  jump_table func_1e_44b3, func_1e_4522, func_1e_4555, func_1e_4587, func_1e_458f
  ASSERT @ == $44B3

; func_1e_44b3: opens the window area.
SECTION "func_1e_44b3", ROMX[$44B3], BANK[$1E]
func_1e_44b3:
  facility_open_area
  facility_set_state REELS_DRAW
  ret
  ASSERT @ <= $4522

; func_1e_4522: once no message prints, the choice window, with the sound
; of a choice opening; the play starts from its first step.
SECTION "func_1e_4522", ROMX[$4522], BANK[$1E]
func_1e_4522:
  facility_wait_for_text
  facility_set_state REELS_ASK
  facility_block FACILITY_CHOICE_WINDOW, choice_window_block
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  facility_choice_labels
  jp func_1630
  ASSERT @ == $4555

; func_1e_4555: the first question, every frame: B declines (tested first,
; so B with A declines), A takes the entry. Start does nothing.
SECTION "func_1e_4555", ROMX[$4555], BANK[$1E]
func_1e_4555:
  reels_question menu_cursor, menu_state, REELS_ACT
  ASSERT @ <= $4581

; The choice window's cursor cells.
SECTION "reels_cursor_list", ROMX[$4581], BANK[$1E]
reels_cursor_list:
  dw $012F, $016F, $FFFF
  ASSERT @ == $4587

; func_1e_4587: the answer (the jump drops the cursor's chosen bit).
SECTION "func_1e_4587", ROMX[$4587], BANK[$1E]
func_1e_4587:
  ld a, [menu_cursor]
  jump_table func_1e_45ac, func_1e_4815
  ASSERT @ == $458F

; func_1e_458f: once the message has printed, closes the facility.
SECTION "func_1e_458f", ROMX[$458F], BANK[$1E]
func_1e_458f:
  facility_wait_for_text
  facility_close_field
  ldh [sprite_clip_mode], a
  ld [menu_state], a
  ld [menu_substate], a
  jp func_1e_4171
  ASSERT @ <= $45AC

; func_1e_45ac: the play: sub-state 0 the payment and the second question,
; 1 the reels, each on menu_step.
SECTION "func_1e_45ac", ROMX[$45AC], BANK[$1E]
func_1e_45ac:
  ld a, [menu_substate]
  jump_table func_1e_45b4, func_1e_467b
  ASSERT @ == $45B4

SECTION "func_1e_45b4", ROMX[$45B4], BANK[$1E]
func_1e_45b4:
  ld a, [menu_step]
  jump_table func_1e_45c0, func_1e_4605, func_1e_4636, func_1e_4662
  ASSERT @ == $45C0

; func_1e_45c0: the payment: the choice window goes; the first item $4C in
; party order (the member's first slot holding one) is taken and the
; member's items sorted, then message 1. Without one, message 0 and the
; close.
SECTION "func_1e_45c0", ROMX[$45C0], BANK[$1E]
func_1e_45c0:
  call func_1e_4171
  ld c, 0
.position:
  ld a, [party_count]
  cp c
  jr z, .none
  ld a, c
  call func_1e_42a7
  call func_1ae8
  ld de, RECORD_ITEMS
  add hl, de
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp REEL_TOKEN
  jr z, .pay
  dec b
  jr nz, .slot
  inc c
  jr .position
.pay:
  dec hl
  ld [hl], 0
  ld a, c
  call func_1e_42a7
  ld [member_index], a
  call func_21e0
  ld hl, menu_step
  inc [hl]
  ld hl, REELS_MSG_PAID
  jp func_1e_40ce
.none:
  facility_set_state REELS_CLOSE
  ld hl, REELS_MSG_NO_TOKEN
  jp func_1e_40ce
  ASSERT @ == $4605

; func_1e_4605: once no message prints, the second question's choice window,
; its cursor on the second entry.
SECTION "func_1e_4605", ROMX[$4605], BANK[$1E]
func_1e_4605:
  facility_wait_for_text
  ld hl, menu_step
  inc [hl]
  facility_block FACILITY_CHOICE_WINDOW, choice_window_block
  facility_choice_labels
  call func_1630
  ld a, FACILITY_DECLINE
  ld [REELS_SECOND_ANSWER], a
  ret
  ASSERT @ <= $4636

; func_1e_4636: the second question, every frame: B answers with the second
; entry, A takes the entry under the cursor.
SECTION "func_1e_4636", ROMX[$4636], BANK[$1E]
func_1e_4636:
  reels_question REELS_SECOND_ANSWER, menu_step, REELS_ANSWERED
  ASSERT @ <= $4662

; func_1e_4662: the reels follow either answer; the first entry shows the
; rules first.
SECTION "func_1e_4662", ROMX[$4662], BANK[$1E]
func_1e_4662:
  ld a, REELS_SPINNING
  ld [menu_substate], a
  xor a
  ld [menu_step], a
  call func_1e_4171
  ld a, [REELS_SECOND_ANSWER]
  and $7F
  ret nz
  ld hl, REELS_MSG_RULES
  jp func_1e_40ce
  ASSERT @ <= $467B

; func_1e_467b: the reels, one step a frame: 0 the start message, 1 set-up,
; 2 start, 3 spin, 4 result, 5 prize.
SECTION "func_1e_467b", ROMX[$467B], BANK[$1E]
func_1e_467b:
  ld a, [menu_step]
  jump_table func_1e_468b, func_1e_469b, func_1e_46d6, func_1e_46e1, func_1e_474d, func_1e_47d9
  ASSERT @ == $468B

SECTION "func_1e_468b", ROMX[$468B], BANK[$1E]
func_1e_468b:
  facility_wait_for_text
  ld hl, menu_step
  inc [hl]
  ld hl, REELS_MSG_START
  jp func_1e_40ce
  ASSERT @ <= $469B

; func_1e_469b: once no message prints, the reels set up on one random strip
; entry, spinning freely, and drawn in their window.
SECTION "func_1e_469b", ROMX[$469B], BANK[$1E]
func_1e_469b:
  facility_wait_for_text
  ld hl, menu_step
  inc [hl]
  xor a
  ld [REELS_STOPPED], a
  ld [REELS_SPARE], a
  ld a, 15
  call func_0d12
  swap a
  ld hl, REEL_POSITIONS
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ASSERT REEL_STATES == REEL_POSITIONS + REELS
  ld [hl], $88
  inc hl
  ld [hl], $87
  inc hl
  ld [hl], $86
  call func_1e_4823
  facility_block REEL_WINDOW, reel_frame_block
  ret
  ASSERT @ <= $46D6

; func_1e_46d6: A starts the spin.
SECTION "func_1e_46d6", ROMX[$46D6], BANK[$1E]
func_1e_46d6:
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  ret z
  ld hl, menu_step
  inc [hl]
  ret
  ASSERT @ == $46E1

; func_1e_46e1: the spin, every frame: a tick every 8th frame; A brakes the
; next reel (three at most); once all three stand, the result; otherwise
; each reel still moving moves on (a braking reel loses an edge at each
; symbol edge it reaches) and the reels are drawn.
SECTION "func_1e_46e1", ROMX[$46E1], BANK[$1E]
func_1e_46e1:
  ld a, [frame_counter]
  and 7
  ld a, SFX_CONFIRM
  call z, func_1630
  ld a, [joy_pressed]
  bit JOY_BIT_A, a
  jr z, .moves
  ld a, [REELS_STOPPED]
  cp REELS
  jr nc, .moves
  ld hl, REELS_STOPPED
  inc [hl]
  add LOW(REEL_STATES)
  ld l, a
  ASSERT HIGH(REEL_STATES) == HIGH(REELS_STOPPED)
  res REEL_FREE_BIT, [hl]
.moves:
  ld hl, REEL_STATES
  ld a, [hli]
  or [hl]
  inc hl
  or [hl]
  jr nz, .spin
  ld hl, menu_step
  inc [hl]
  ret
.spin:
  ld hl, REEL_POSITIONS
  ld de, REEL_STATES
  ld b, REELS
.reel:
  ld a, [de]
  and a
  jr z, .next
  ld c, REEL_FREE_SPEED
  bit REEL_FREE_BIT, a
  jr nz, .move
  ld c, REEL_BRAKE_SPEED
  cp 3
  jr nc, .move
  ld c, REEL_CREEP_SPEED
.move:
  ld a, [hl]
  add c
  ld [hl], a
  and $0F
  jr nz, .next
  ld a, [de]
  bit REEL_FREE_BIT, a
  jr nz, .next
  dec a
  ld [de], a
.next:
  inc hl
  inc de
  dec b
  jr nz, .reel
  jp func_1e_4823
  ASSERT @ <= $474D

; reel_symbol REEL: C = 16 x the symbol at reel REEL's position; DE kept.
MACRO reel_symbol
  ld a, [REEL_POSITIONS + \1]
  swap a
  and $0F
  ld c, \1
  call func_1e_486e
ENDM

; func_1e_474d: the result: three equal symbols the jingle of that symbol,
; two equal the pair's jingle, each over the current music, which is kept;
; three different message 4 and the close.
SECTION "func_1e_474d", ROMX[$474D], BANK[$1E]
func_1e_474d:
  ld hl, menu_step
  inc [hl]
  reel_symbol 0
  ld d, c
  reel_symbol 1
  ld e, c
  reel_symbol 2
  ld a, d
  cp e
  jr nz, .not_first_two
  cp c
  jr z, .three
  jr .pair
.not_first_two:
  cp c
  jr z, .pair
  ld a, e
  cp c
  jr z, .pair
  facility_set_state REELS_CLOSE
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  ld hl, REELS_MSG_NO_MATCH
  jp func_1e_40ce
.three:
  swap a
  ld e, a
  inc a
  ld [REEL_PRIZE], a
  ld hl, reel_prize_songs
  ld d, 0
  add hl, de
  ld a, [hl]
  jr .jingle
.pair:
  xor a
  ld [REEL_PRIZE], a
  ld a, SONG_PAIR
.jingle:
  ld b, a
  ld a, [current_music]
  ld [resume_music], a
  ld a, b
  jp func_15ce
  ASSERT @ <= $47D4

; Three equal symbols: the jingle by symbol.
SECTION "reel_prize_songs", ROMX[$47D4], BANK[$1E]
reel_prize_songs:
  db $11, $16, $16, $16, $16
  ASSERT @ == $47D9

; func_1e_47d9: once the jingle has played out, the kept music again, the
; prize's message and its item to the first member with room; then the
; close.
SECTION "func_1e_47d9", ROMX[$47D9], BANK[$1E]
func_1e_47d9:
  call func_1e_48bb
  ret nz
  ld a, [resume_music]
  call func_15ce
  ld hl, menu_state
  ld [hl], REELS_CLOSE
  inc hl
  xor a
  ld [hli], a
  ld [hl], a
  ASSERT menu_substate == menu_state + 1 && menu_step == menu_state + 2
  ld a, [REEL_PRIZE]
  ld e, a
  ld d, 0
  push de
  ld hl, reel_prize_messages
  add hl, de
  ld l, [hl]
  ld h, 0
  call func_1e_40ce
  pop de
  ld hl, reel_prize_items
  add hl, de
  ld a, [hl]
  jp func_1e_4893
  ASSERT @ <= $4809

; By prize (0 a pair, 1-5 three of symbol 0-4): the item and the message.
SECTION "reel_prize_items", ROMX[$4809], BANK[$1E]
reel_prize_items:
  db $4C, $4E, $4D, $27, $4A, $4B
  ASSERT @ == $480F

SECTION "reel_prize_messages", ROMX[$480F], BANK[$1E]
reel_prize_messages:
  db $06, $07, $08, $09, $0B, $0A
  ASSERT @ == $4815

; func_1e_4815: declined: the window goes, message 5 and the close.
SECTION "func_1e_4815", ROMX[$4815], BANK[$1E]
func_1e_4815:
  call func_1e_4171
  facility_set_state REELS_CLOSE
  ld hl, REELS_MSG_DECLINED
  jp func_1e_40ce
  ASSERT @ == $4823

; func_1e_4823: draws the three reel tiles from the reel positions: the
; lower rows of the symbol at the position's strip entry over the upper
; rows of the next one, a pixel row per 2 sixteenths. All registers change.
SECTION "func_1e_4823", ROMX[$4823], BANK[$1E]
func_1e_4823:
  ld de, REEL_TILES
  ld c, 0
.reel:
  push bc
  ld hl, REEL_POSITIONS
  ld a, c
  add l
  ld l, a
  ld a, [hl]
  and $0E
  ld b, a
  ld a, [hl]
  swap a
  and $0F
  push bc
  push af
  call func_1e_486e
  pop af
  pop bc
  push af
  push bc
  ; the current symbol from byte f on
  ld c, b
  ld b, 0
  add hl, bc
  ld a, 16
  sub c
  ld b, a
  call func_1e_4887
  pop bc
  pop af
  inc b
  dec b
  jr z, .next
  ; the next symbol's first f bytes
  inc a
  push bc
  call func_1e_486e
  pop bc
  call func_1e_4887
.next:
  pop bc
  inc c
  ld a, c
  cp REELS
  jr nz, .reel
  ret
  ASSERT @ <= $486E

; func_1e_486e: A = strip entry, C = reel -> HL = the tile of the symbol
; there, B = 0, C = 16 x the symbol. DE kept.
SECTION "func_1e_486e", ROMX[$486E], BANK[$1E]
func_1e_486e:
  ld b, a
  ld a, c
  ld hl, reel_strip_table
  call func_0eb4
  ld c, b
  ld b, 0
  add hl, bc
  ld a, [hl]
  swap a
  ld c, a
  ld b, 0
  ld hl, reel_symbol_tiles
  add hl, bc
  ret
  ASSERT @ <= $4887

; func_1e_4887: copies B bytes from HL to VRAM at DE, each with interrupts
; off after the VRAM-access wait.
SECTION "func_1e_4887", ROMX[$4887], BANK[$1E]
func_1e_4887:
  di
  call func_15ae
  ld a, [hli]
  ld [de], a
  ei
  inc de
  dec b
  jr nz, func_1e_4887
  ret
  ASSERT @ == $4893

; func_1e_4893: puts item A into the first empty slot in party order; no
; sort. Nothing when every slot is full.
SECTION "func_1e_4893", ROMX[$4893], BANK[$1E]
func_1e_4893:
  ld e, a
  ld c, 0
.position:
  ld a, [party_count]
  cp c
  ret z
  ld a, c
  call func_1e_42a7
  call func_1ae8
  push bc
  ld bc, RECORD_ITEMS
  add hl, bc
  pop bc
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  jr z, .put
  dec b
  jr nz, .slot
  inc c
  jr .position
.put:
  dec hl
  ld [hl], e
  ret
  ASSERT @ <= $48BB

; func_1e_48bb: Z when the music slots 2-4 are all free (their first bytes
; $FF), as after a jingle. Returns A = the AND of those bytes, HL = slot 4's.
SECTION "func_1e_48bb", ROMX[$48BB], BANK[$1E]
func_1e_48bb:
  ld hl, MUSIC_SLOT_2_EVENT
  ld a, [hl]
  ld l, LOW(MUSIC_SLOT_3_EVENT)
  and [hl]
  ld l, LOW(MUSIC_SLOT_4_EVENT)
  and [hl]
  cp SND_FREE
  ret
  ASSERT HIGH(MUSIC_SLOT_2_EVENT) == HIGH(MUSIC_SLOT_4_EVENT)
  ASSERT @ <= $48C9

; The strips of reels 0, 1 and 2: 16 symbols each, then the same 16 again
; (the drawing reads one entry past the position's).
SECTION "reel_strip_table", ROMX[$48C9], BANK[$1E]
reel_strip_table:
  dw reel_strips, reel_strips.reel_1, reel_strips.reel_2
  ASSERT @ == $48CF

MACRO reel_strip
  REPT 2
    db \1, \2, \3, \4, \5, \6, \7, \8, \9, \<10>, \<11>, \<12>, \<13>, \<14>, \<15>, \<16>
  ENDR
ENDM

SECTION "reel_strips", ROMX[$48CF], BANK[$1E]
reel_strips:
  reel_strip 3, 4, 2, 3, 0, 3, 1, 3, 2, 4, 3, 1, 4, 3, 2, 4
.reel_1:
  reel_strip 2, 3, 4, 1, 3, 0, 2, 3, 1, 4, 3, 4, 1, 3, 0, 3
.reel_2:
  reel_strip 3, 0, 3, 2, 1, 3, 4, 2, 3, 4, 1, 3, 2, 4, 3, 4
  ASSERT @ == $492F
