; Record keeper of the first game (facility 8): tells the hero what the next
; level still needs, offers to write one of the game's three records (asking
; before it writes over another valid game), and then either lets the field
; go on or quits to the title. One state or step per field frame.

INCLUDE "records.inc"

; menu_state
DEF KEEPER_ASK                  EQU 0
DEF KEEPER_LIST                 EQU 1
DEF KEEPER_CHOOSE               EQU 2
DEF KEEPER_SAVE                 EQU 3
DEF KEEPER_CLOSE                EQU 4
; Messages, facility_msg_base + index
DEF KEEPER_MSG_NEXT_LEVEL       EQU 0   ; with the digits
DEF KEEPER_MSG_TOP_LEVEL        EQU 1
DEF KEEPER_MSG_ASK_SAVE         EQU 2   ; yes/no
DEF KEEPER_MSG_WHICH_RECORD     EQU 3
DEF KEEPER_MSG_DECLINED         EQU 4
DEF KEEPER_MSG_OVERWRITE        EQU 5   ; yes/no, with the record's name and level
DEF KEEPER_MSG_SAVED            EQU 6
DEF KEEPER_MSG_GO_ON            EQU 7   ; yes/no
DEF KEEPER_MSG_QUIT_UNSAVED     EQU 8   ; yes/no
DEF KEEPER_MSG_FAREWELL         EQU 9
DEF KEEPER_MSG_SAFE_TRAVELS     EQU 10

; func_1e_4ccc: one step of the facility: menu_state 0 the report and the
; question, 1 draw the list, 2 choose, 3 save and ask, 4 close, 5 and 6
; quit to the title.
SECTION "func_1e_4ccc", ROMX[$4CCC], BANK[$1E]
func_1e_4ccc:
  ld a, [menu_state]
  jump_table func_1e_4cde, func_1e_4df1, func_1e_4e47, func_1e_4eb1, func_1e_4fb1, func_1e_4fce, func_1e_4fce
  ASSERT @ == $4CDE

; func_1e_4cde: the report and the question, one step a frame.
SECTION "func_1e_4cde", ROMX[$4CDE], BANK[$1E]
func_1e_4cde:
  ld a, [menu_substate]
  jump_table func_1e_4cea, func_1e_4d1b, func_1e_4d2b, func_1e_4d52
  ASSERT @ == $4CEA

; func_1e_4cea: the hero's name as an argument, then the experience still
; needed for the next level, or the top level's message.
SECTION "func_1e_4cea", ROMX[$4CEA], BANK[$1E]
func_1e_4cea:
  xor a
  ld [menu_step], a
  ld hl, menu_substate
  inc [hl]
  ld hl, party_records
  call func_1e_5703
  ld de, RECORD_LEVEL
  add hl, de
  ld a, [hli]
  cp HERO_TOP_LEVEL
  jr nc, .top
  ld b, BANK(experience_table)
  ld de, experience_table
  call func_1e_51a6
  ld hl, KEEPER_MSG_NEXT_LEVEL
  jp func_1e_40ce
.top:
  ld hl, KEEPER_MSG_TOP_LEVEL
  jp func_1e_40ce
  ASSERT @ <= $4D1B

; func_1e_4d1b: once no message prints, the question whether to save.
SECTION "func_1e_4d1b", ROMX[$4D1B], BANK[$1E]
func_1e_4d1b:
  facility_wait_for_text
  ld hl, menu_substate
  inc [hl]
  ld hl, KEEPER_MSG_ASK_SAVE
  jp func_1e_40ce
  ASSERT @ <= $4D2B

; func_1e_4d2b: once answered, the answer.
SECTION "func_1e_4d2b", ROMX[$4D2B], BANK[$1E]
func_1e_4d2b:
  keeper_answer func_1e_4d38, func_1e_4d43
  ASSERT @ == $4D38

; func_1e_4d38: yes: on to the record list.
SECTION "func_1e_4d38", ROMX[$4D38], BANK[$1E]
func_1e_4d38:
  ld hl, menu_substate
  inc [hl]
  ld hl, KEEPER_MSG_WHICH_RECORD
  jp func_1e_40ce
  ASSERT @ <= $4D43

; func_1e_4d43: no: declined, which menu_step counts.
SECTION "func_1e_4d43", ROMX[$4D43], BANK[$1E]
func_1e_4d43:
  ld hl, menu_substate
  inc [hl]
  ld hl, menu_step
  inc [hl]
  ld hl, KEEPER_MSG_DECLINED
  jp func_1e_40ce
  ASSERT @ <= $4D52

; func_1e_4d52: once no message prints, opens the window area (with sprite
; clipping and the pop-up put back); then the record list, or after a
; decline the last question.
SECTION "func_1e_4d52", ROMX[$4D52], BANK[$1E]
func_1e_4d52:
  keeper_open_area
  ASSERT @ <= $4DF1

; func_1e_4df1: once no message prints, the record list: its lines printed
; into their canvas (the message canvas is kept), the window over them, the
; cursor on the running game's record.
SECTION "func_1e_4df1", ROMX[$4DF1], BANK[$1E]
func_1e_4df1:
  keeper_draw_list
  ASSERT @ <= $4E47

; func_1e_4e47: the list's cursor step. B declines (it is tested first): the
; window goes and the last question follows. A takes the record under the
; cursor with the confirm sound.
SECTION "func_1e_4e47", ROMX[$4E47], BANK[$1E]
func_1e_4e47:
  keeper_choose_record KEEPER_MSG_DECLINED
  ASSERT @ <= $4EA9

; The list's cursor cells, before the numbers of rows 1, 3 and 5.
SECTION "record_cursor_list", ROMX[$4EA9], BANK[$1E]
record_cursor_list:
  dw $0021, $0061, $00A1, $FFFF
  ASSERT @ == $4EB1

; func_1e_4eb1: the save and the last questions, one step a frame.
SECTION "func_1e_4eb1", ROMX[$4EB1], BANK[$1E]
func_1e_4eb1:
  ld a, [menu_substate]
  jump_table func_1e_4ebf, func_1e_4f05, func_1e_4f43, func_1e_4f53, func_1e_4f7e
  ASSERT @ == $4EBF

; func_1e_4ebf: the window goes; a record other than the running game's that
; holds a valid game is shown and asked about first. save_slot is only lent
; to the slot test.
SECTION "func_1e_4ebf", ROMX[$4EBF], BANK[$1E]
func_1e_4ebf:
  keeper_overwrite_test KEEPER_MSG_OVERWRITE
  ASSERT @ <= $4F05

; func_1e_4f05: once answered (or at once), no goes back to the list;
; otherwise the return point and the save into the chosen record.
SECTION "func_1e_4f05", ROMX[$4F05], BANK[$1E]
func_1e_4f05:
  facility_wait_for_text
  ld a, [yes_no_choice]
  and a
  jr z, .save
  ld hl, menu_state             ; to KEEPER_LIST
  dec [hl]
  dec [hl]
  xor a
  ld [menu_substate], a
  ld hl, KEEPER_MSG_WHICH_RECORD
  jp func_1e_40ce
.save:
  ld a, [map_group]
  ld [return_map_group], a
  xor a
  ld [map_entry_flag], a
  ld a, [menu_cursor]
  and $7F                      ; without the chosen bit
  ld [save_slot], a
  call func_1ff4
  ld hl, menu_substate
  inc [hl]
  ld hl, KEEPER_MSG_SAVED
  jp func_1e_40ce
  ASSERT @ <= $4F43

; func_1e_4f43: once no message prints, the question whether to go on.
SECTION "func_1e_4f43", ROMX[$4F43], BANK[$1E]
func_1e_4f43:
  facility_wait_for_text
  ld hl, menu_substate
  inc [hl]
  ld hl, KEEPER_MSG_GO_ON
  jp func_1e_40ce
  ASSERT @ <= $4F53

; func_1e_4f53: once answered, the answer.
SECTION "func_1e_4f53", ROMX[$4F53], BANK[$1E]
func_1e_4f53:
  keeper_answer func_1e_4f60, func_1e_4f6b
  ASSERT @ == $4F60

; func_1e_4f60: yes: the parting message, then the close.
SECTION "func_1e_4f60", ROMX[$4F60], BANK[$1E]
func_1e_4f60:
  ld hl, menu_state             ; to KEEPER_CLOSE
  inc [hl]
  ld hl, KEEPER_MSG_SAFE_TRAVELS
  jp func_1e_40ce
  ASSERT @ <= $4F6B

; func_1e_4f6b: no: after a save in this visit straight to the title, else
; the question whether to leave without one.
SECTION "func_1e_4f6b", ROMX[$4F6B], BANK[$1E]
func_1e_4f6b:
  ld hl, menu_substate
  inc [hl]
  ld a, [menu_step]
  and a
  jr z, func_1e_4f8b
  ld hl, KEEPER_MSG_QUIT_UNSAVED
  jp func_1e_40ce
  ASSERT @ <= $4F7E

; func_1e_4f7e: once answered, the answer.
SECTION "func_1e_4f7e", ROMX[$4F7E], BANK[$1E]
func_1e_4f7e:
  keeper_answer func_1e_4f8b, func_1e_4fa2
  ASSERT @ == $4F8B

; func_1e_4f8b: yes: the farewell, then the quit to the title (state 6).
SECTION "func_1e_4f8b", ROMX[$4F8B], BANK[$1E]
func_1e_4f8b:
  ld hl, menu_state
  inc [hl]
  inc [hl]
  inc [hl]
  xor a
  ld [menu_substate], a
  ld hl, KEEPER_MSG_FAREWELL
  jp func_1e_40ce
  ASSERT @ <= $4FA2

; func_1e_4fa2: no: back to the record list.
SECTION "func_1e_4fa2", ROMX[$4FA2], BANK[$1E]
func_1e_4fa2:
  ld hl, menu_state             ; to KEEPER_LIST
  dec [hl]
  dec [hl]
  ld hl, KEEPER_MSG_WHICH_RECORD
  jp func_1e_40ce
  ASSERT @ <= $4FB1

; func_1e_4fb1: once no message prints, closes the facility: the field goes
; on from the next frame, and the field picture is put back.
SECTION "func_1e_4fb1", ROMX[$4FB1], BANK[$1E]
func_1e_4fb1:
  keeper_close
  ASSERT @ <= $4FCE

; func_1e_4fce: the quit to the title, once; afterwards nothing.
SECTION "func_1e_4fce", ROMX[$4FCE], BANK[$1E]
func_1e_4fce:
  ld a, [menu_substate]
  jump_table func_1e_4fd6, func_1e_4ff1
  ASSERT @ == $4FD6

; func_1e_4fd6: once no message prints, the title is set up next: the
; colours fade out and the music stops. Nothing is saved or put back.
SECTION "func_1e_4fd6", ROMX[$4FD6], BANK[$1E]
func_1e_4fd6:
  keeper_quit_to_title
  ASSERT @ <= $4FF1

SECTION "func_1e_4ff1", ROMX[$4FF1], BANK[$1E]
func_1e_4ff1:
  ret
