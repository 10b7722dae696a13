; Record keeper of the second game (facility 9): reports, member by member in
; party order, what the next level still needs, offers to write one of the
; game's three records (asking before it writes over another valid game),
; then either parts with a word chosen by the place and lets the field go on,
; or sends the game back to the title. One state or step per field frame.

INCLUDE "records.inc"

; Messages, facility_msg_base + index
DEF PARTY_MSG_ASK_KEEP          EQU $06  ; yes/no
DEF PARTY_MSG_ASK_KEEP_HERE     EQU $08  ; yes/no, map group PARTY_OWN_GROUP
DEF PARTY_MSG_WHICH_RECORD      EQU $0A
DEF PARTY_MSG_DECLINED          EQU $0D
DEF PARTY_MSG_OVERWRITE         EQU $10  ; yes/no, with the record's name and level
DEF PARTY_MSG_KEPT              EQU $13
DEF PARTY_MSG_KEPT_HERE         EQU $14
DEF PARTY_MSG_GO_ON             EQU $17  ; yes/no
DEF PARTY_MSG_GO_ON_HERE        EQU $18
DEF PARTY_MSG_STOP_UNKEPT       EQU $1B  ; yes/no
DEF PARTY_MSG_STOP_UNKEPT_HERE  EQU $1C

; The map group with messages of its own
DEF PARTY_OWN_GROUP             EQU $0E

; menu_state
DEF PARTY_LIST                  EQU 1
DEF PARTY_PARTING               EQU 4
DEF PARTY_CLOSE                 EQU 5
DEF PARTY_TITLE                 EQU 6
; menu_substate
DEF PARTY_ANSWER                EQU 4
DEF PARTY_OPEN                  EQU 5
DEF PARTY_ASK_GO_ON             EQU 3
DEF PARTY_ASK_STOP              EQU 4

DEF PLAYER_FACING_SAVED         EQU 1  ; the facing a replaced position is saved with
DEF HIT_POINTS_0                EQU party_records + RECORD_HP
DEF HIT_POINTS_1                EQU party_records + RECORD_SIZE + RECORD_HP
DEF EVENT_FLAG_PARTING          EQU 14

; func_1e_51fd: one step of the facility: menu_state 0 the reports and the
; first question, 1 draw the list, 2 choose, 3 save and ask, 4 the parting
; word, 5 close, 6 back to the title.
SECTION "func_1e_51fd", ROMX[$51FD], BANK[$1E]
func_1e_51fd:
  ld a, [menu_state]
  jump_table func_1e_520f, func_1e_53f7, func_1e_544d, func_1e_54af, func_1e_5663, func_1e_56c2, func_1e_56df
  ASSERT @ == $520F

; func_1e_520f: the reports, the question and the opening.
SECTION "func_1e_520f", ROMX[$520F], BANK[$1E]
func_1e_520f:
  ld a, [menu_substate]
  jump_table func_1e_521f, func_1e_5267, func_1e_52b7, func_1e_5307, func_1e_5325, func_1e_534c
  ASSERT @ == $521F

; func_1e_521f: the report of party position 0, whatever party_count holds.
SECTION "func_1e_521f", ROMX[$521F], BANK[$1E]
func_1e_521f:
  report_first
  ASSERT @ <= $5267

; func_1e_5267: once no message prints, position 1's report; without it on
; at once.
SECTION "func_1e_5267", ROMX[$5267], BANK[$1E]
func_1e_5267:
  report_next 1, func_1e_52b7
  ASSERT @ <= $52B7

; func_1e_52b7: once no message prints, position 2's report; without it on
; at once.
SECTION "func_1e_52b7", ROMX[$52B7], BANK[$1E]
func_1e_52b7:
  report_next 2, func_1e_5307
  ASSERT @ <= $5307

; func_1e_5307: once no message prints, the question whether to keep a
; record.
SECTION "func_1e_5307", ROMX[$5307], BANK[$1E]
func_1e_5307:
  facility_wait_for_text
  ld a, PARTY_ANSWER
  ld [menu_substate], a
  by_map_group PARTY_OWN_GROUP, PARTY_MSG_ASK_KEEP_HERE, PARTY_MSG_ASK_KEEP, func_1e_40ce
  ASSERT @ <= $5325

; func_1e_5325: once answered, the answer. Its table follows the rst at
; $532D.
SECTION "func_1e_5325", ROMX[$5325], BANK[$1E]
func_1e_5325:
  keeper_answer func_1e_5332, func_1e_533d
  ASSERT @ == $5332

; func_1e_5332: yes: on to the record list.
SECTION "func_1e_5332", ROMX[$5332], BANK[$1E]
func_1e_5332:
  ld a, PARTY_OPEN
  ld [menu_substate], a
  ld hl, PARTY_MSG_WHICH_RECORD
  jp func_1e_40ce
  ASSERT @ == $533D

; func_1e_533d: no: declined, which menu_step counts.
SECTION "func_1e_533d", ROMX[$533D], BANK[$1E]
func_1e_533d:
  ld a, PARTY_OPEN
  ld [menu_substate], a
  ld hl, menu_step
  inc [hl]
  ld hl, PARTY_MSG_DECLINED
  jp func_1e_40ce
  ASSERT @ == $534C

; func_1e_534c: the opening of the window area; then the record list, or
; after a decline the question whether to go on.
SECTION "func_1e_534c", ROMX[$534C], BANK[$1E]
func_1e_534c:
  keeper_open_area
  ASSERT @ <= $53EB

; func_1e_53f7: the record list.
SECTION "func_1e_53f7", ROMX[$53F7], BANK[$1E]
func_1e_53f7:
  keeper_draw_list
  ASSERT @ <= $544D

; func_1e_544d: the list's cursor step; B declines, A chooses.
SECTION "func_1e_544d", ROMX[$544D], BANK[$1E]
func_1e_544d:
  keeper_choose_record PARTY_MSG_DECLINED
  ASSERT @ <= $54AF

; func_1e_54af: the save and the questions on going on, one step a frame.
SECTION "func_1e_54af", ROMX[$54AF], BANK[$1E]
func_1e_54af:
  ld a, [menu_substate]
  jump_table func_1e_54bd, func_1e_5503, func_1e_55ba, func_1e_55d8, func_1e_560d
  ASSERT @ == $54BD

; func_1e_54bd: the overwrite test.
SECTION "func_1e_54bd", ROMX[$54BD], BANK[$1E]
func_1e_54bd:
  keeper_overwrite_test PARTY_MSG_OVERWRITE
  ASSERT @ <= $5503

; func_1e_5503: once answered (or at once), no offers the list again through
; the opening; otherwise the return point, and the save into the chosen
; record, in three map groups with another position and facing in the saved
; copy than the running game keeps.
SECTION "func_1e_5503", ROMX[$5503], BANK[$1E]
func_1e_5503:
  facility_wait_for_text
  ld a, [yes_no_choice]
  and $7F
  jr z, .save
  xor a
  ld [menu_state], a
  ld a, PARTY_OPEN
  ld [menu_substate], a
  ld hl, PARTY_MSG_WHICH_RECORD
  jp func_1e_40ce
.save:
  ld a, [map_group]
  ld [return_map_group], a
  xor a
  ld [map_entry_flag], a
  ld a, [menu_cursor]
  and $7F                      ; without the chosen bit
  ld [save_slot], a
  ldh a, [player_x]
  ld b, a
  ldh a, [player_y]
  ld c, a
  push bc
  ldh a, [player_facing]
  push af
  ld a, [map_group]
  cp $0B
  jr nz, .not_0b
  ld a, $78
  ldh [player_y], a
  jr .facing
.not_0b:
  cp $10
  jr nz, .not_10
  ld a, $98
  ldh [player_x], a
  ldh [player_y], a
  jr .facing
.not_10:
  cp $0E
  jr nz, .write
  ld a, $38
  ldh [player_x], a
  ld a, $D8
  ldh [player_y], a
.facing:
  ld a, PLAYER_FACING_SAVED
  ldh [player_facing], a
.write:
  call func_1ff4
  pop af
  ldh [player_facing], a
  pop bc
  ld a, b
  ldh [player_x], a
  ld a, c
  ldh [player_y], a
  ld a, KEEPER_GO_ON
  ld [menu_substate], a
  by_map_group PARTY_OWN_GROUP, PARTY_MSG_KEPT_HERE, PARTY_MSG_KEPT, func_1e_40ce
  ASSERT @ <= $55BA

; func_1e_55ba: once no message prints, the question whether to go on.
SECTION "func_1e_55ba", ROMX[$55BA], BANK[$1E]
func_1e_55ba:
  facility_wait_for_text
  ld a, PARTY_ASK_GO_ON
  ld [menu_substate], a
  by_map_group PARTY_OWN_GROUP, PARTY_MSG_GO_ON_HERE, PARTY_MSG_GO_ON, func_1e_40ce
  ASSERT @ <= $55D8

; func_1e_55d8: once answered, the answer.
SECTION "func_1e_55d8", ROMX[$55D8], BANK[$1E]
func_1e_55d8:
  keeper_answer func_1e_55e5, func_1e_55ee
  ASSERT @ == $55E5

; func_1e_55e5: yes: the parting word, then the close.
SECTION "func_1e_55e5", ROMX[$55E5], BANK[$1E]
func_1e_55e5:
  ld hl, menu_state
  ld a, PARTY_PARTING
  ld [hli], a
  xor a
  ld [hl], a                    ; menu_substate
  ret
  ASSERT @ == $55EE

; func_1e_55ee: no: after a save in this visit straight to the stop, else
; the question whether to stop without a record.
SECTION "func_1e_55ee", ROMX[$55EE], BANK[$1E]
func_1e_55ee:
  ld a, PARTY_ASK_STOP
  ld [menu_substate], a
  ld a, [menu_step]
  and a
  jr z, func_1e_561a
  by_map_group PARTY_OWN_GROUP, PARTY_MSG_STOP_UNKEPT_HERE, PARTY_MSG_STOP_UNKEPT, func_1e_40ce
  ASSERT @ <= $560D

; func_1e_560d: once answered, the answer.
SECTION "func_1e_560d", ROMX[$560D], BANK[$1E]
func_1e_560d:
  keeper_answer func_1e_561a, func_1e_5654
  ASSERT @ == $561A

; func_1e_561a: yes: the stopping word of the place with the first standing
; member's name, then back to the title.
SECTION "func_1e_561a", ROMX[$561A], BANK[$1E]
func_1e_561a:
  call func_1e_5718
  ld a, PARTY_TITLE
  ld [menu_state], a
  xor a
  ld [menu_substate], a
  ld a, [map_group]
  message_in_group $08, $2530, .show
  message_in_group $0A, $2531, .show
  cp $11
  jr z, .show
  message_in_group PARTY_OWN_GROUP, $2533, .show
  ld hl, $2532
.show:
  jp func_1b09
  ASSERT @ <= $5654

; func_1e_5654: no: back to the record list, drawn over the area saved at
; the opening.
SECTION "func_1e_5654", ROMX[$5654], BANK[$1E]
func_1e_5654:
  ld a, PARTY_LIST
  ld [menu_state], a
  ld hl, PARTY_MSG_WHICH_RECORD
  jp func_1e_40ce
  ASSERT @ <= $5663

; func_1e_5663: once no message prints, the parting word of the place; in
; two places it depends on the party.
SECTION "func_1e_5663", ROMX[$5663], BANK[$1E]
func_1e_5663:
  facility_wait_for_text
  ld a, PARTY_CLOSE
  ld [menu_state], a
  ld a, [map_group]
  message_in_group PARTY_OWN_GROUP, $253E, .show
  message_in_group $11, $253B, .show
  message_in_group $24, $253D, .show
  ld hl, $2535
  cp $08
  jr nz, .not_08
  ld a, [HIT_POINTS_0]          ; the first member standing or not
  and a
  jr nz, .show
  inc hl                        ; $2536
  jr .show
.not_08:
  ld hl, $253C
  cp $0A
  jr nz, .show
  ld bc, EVENT_FLAG_PARTING
  call func_1cda
  ld hl, $2537
  jr z, .show
  ld a, [party_walk_mode]
  dec a
  ld hl, $253A
  jr z, .show
  ld a, [HIT_POINTS_1]
  and a
  ld hl, $2539
  jr z, .show
  dec hl                        ; $2538
.show:
  jp func_1b09
  ASSERT @ <= $56C2

; func_1e_56c2: the close.
SECTION "func_1e_56c2", ROMX[$56C2], BANK[$1E]
func_1e_56c2:
  keeper_close
  ASSERT @ <= $56DF

; func_1e_56df: back to the title, once; afterwards nothing.
SECTION "func_1e_56df", ROMX[$56DF], BANK[$1E]
func_1e_56df:
  ld a, [menu_substate]
  jump_table func_1e_56e7, func_1e_5702
  ASSERT @ == $56E7

SECTION "func_1e_56e7", ROMX[$56E7], BANK[$1E]
func_1e_56e7:
  keeper_quit_to_title
  ASSERT @ <= $5702

SECTION "func_1e_5702", ROMX[$5702], BANK[$1E]
func_1e_5702:
  ret
