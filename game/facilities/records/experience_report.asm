; Experience report (facility 11): member by member in party order, what the
; next level still needs, then a parting word chosen by the place with the
; leading walker's name. No window, no input, nothing saved; one state or
; step per field frame.

INCLUDE "records.inc"

; menu_state
DEF REPORT_MEMBERS              EQU 1
DEF REPORT_PARTING              EQU 2
DEF REPORT_CLOSE                EQU 3

; func_1e_5dca: one step of the facility.
SECTION "func_1e_5dca", ROMX[$5DCA], BANK[$1E]
func_1e_5dca:
  ld a, [menu_state]
  jump_table func_1e_5dd6, func_1e_5ddf, func_1e_5ed4, func_1e_5f1b
  ASSERT @ == $5DD6

; func_1e_5dd6: on to the reports.
SECTION "func_1e_5dd6", ROMX[$5DD6], BANK[$1E]
func_1e_5dd6:
  ld hl, menu_state
  ld a, REPORT_MEMBERS
  ld [hli], a
  xor a
  ld [hl], a                    ; menu_substate
  ret
  ASSERT @ == $5DDF

; func_1e_5ddf: the reports, a position a step.
SECTION "func_1e_5ddf", ROMX[$5DDF], BANK[$1E]
func_1e_5ddf:
  ld a, [menu_substate]
  jump_table func_1e_5de9, func_1e_5e31, func_1e_5e81
  ASSERT @ == $5DE9

; func_1e_5de9: the report of party position 0, whatever party_count holds.
SECTION "func_1e_5de9", ROMX[$5DE9], BANK[$1E]
func_1e_5de9:
  report_first
  ASSERT @ <= $5E31

; func_1e_5e31: once no message prints, position 1's report; without it on
; at once.
SECTION "func_1e_5e31", ROMX[$5E31], BANK[$1E]
func_1e_5e31:
  report_next 1, func_1e_5e81
  ASSERT @ <= $5E81

; func_1e_5e81: once no message prints, on to the parting word, with
; position 2's report first when there is one.
SECTION "func_1e_5e81", ROMX[$5E81], BANK[$1E]
func_1e_5e81:
  facility_wait_for_text
  ld hl, menu_state
  ld a, REPORT_PARTING
  ld [hli], a
  xor a
  ld [hl], a                    ; menu_substate
  ld a, [party_count]
  cp 3
  ret c
  report_position 2
  ASSERT @ <= $5ED4

; func_1e_5ed4: once no message prints, the parting word of the place with
; the name of the party record the leading walker shows.
SECTION "func_1e_5ed4", ROMX[$5ED4], BANK[$1E]
func_1e_5ed4:
  facility_wait_for_text
  ld a, REPORT_CLOSE
  ld [menu_state], a
  ld a, [walker_sprites]
  sub WALKER_MEMBER_SPRITE
  call func_1ae8
  call func_1afa
  ld a, [map_group]
  message_in_group $08, $2540, .show
  message_in_group $0A, $2541, .show
  message_in_group $0E, $253E, .show
  message_in_group $11, $2542, .show
  message_in_group $24, $253D, .show
  ld hl, $2543
.show:
  jp func_1b09
  ASSERT @ <= $5F1B

; func_1e_5f1b: once no message prints, the close: the field goes on from the
; next frame. Nothing was drawn, so nothing is put back.
SECTION "func_1e_5f1b", ROMX[$5F1B], BANK[$1E]
func_1e_5f1b:
  facility_wait_for_text
  facility_close_field
  ldh [sprite_clip_mode], a
  ld [menu_substate], a
  ret
  ASSERT @ <= $5F38
