; The battle's frame hook and its opening states: the first strike drawn, the
; enemies announced group by group, who strikes first; and the reset of the
; round's commands and actions.

DEF BATTLE_STATE_NAMING        EQU 1
DEF BATTLE_STATE_FIRST_STRIKE  EQU 2
DEF BATTLE_STATE_COMMANDS      EQU 3
DEF BATTLE_STATE_ENEMY_CHOICE  EQU 6
DEF FIRST_STRIKE_CHANCE        EQU 8    ; a random byte below this strikes first
DEF BATTLE_MSG_APPEARS         EQU $00  ; one enemy, or a group named alone
DEF BATTLE_MSG_GROUP_APPEARS   EQU $01  ; one group of several
DEF BATTLE_MSG_TWO_APPEAR      EQU $02  ; two groups named together
DEF BATTLE_MSG_PARTY_FIRST     EQU $03  ; + 1 several of one group, + 2 several groups
DEF BATTLE_MSG_ENEMIES_FIRST   EQU $06  ; the same three for the enemies
DEF ENEMY_ACTION_NOT_CHOSEN    EQU $33

; func_30_4802: the battle's frame hook, run by the VBlank handler: the
; battle state in mode_state (0-19, never checked).
SECTION "func_30_4802", ROMX[$4802], BANK[$30]
func_30_4802:
  ld a, [mode_state]
  rst $00
battle_state_handlers:
  dw func_30_482e               ; 0: first strike, first appearance
  dw func_30_48b5               ; 1: the next appearance, then who strikes first
  dw func_30_4923               ; 2: to the commands or the enemies' choice
  dw func_30_493a               ; 3: a command round starts
  dw func_30_49b3               ; 4: a member's command input
  dw func_30_49d6               ; 5: the next member
  dw func_30_4a3f               ; 6: the enemies choose
  dw func_30_4a4a               ; 7: the turn order
  dw func_30_4a52               ; 8: the windows for the actions
  dw func_30_4a75               ; 9: the next actor
  dw func_30_4ac6               ; 10: a member's action
  dw func_30_4ad1               ; 11: an enemy's action
  dw func_30_4af4               ; 12: the outcome
  dw func_30_4b8b               ; 13: experience and rewards
  dw func_30_4bef               ; 14: the level-up starts
  dw func_30_4bfd               ; 15: level-ups, the item found
  dw func_30_4c3c               ; 16: gold
  dw func_30_4c65               ; 17: the end sound
  dw func_30_4c6d               ; 18: the music stopped
  dw func_30_4c77               ; 19: back to the field
  ASSERT battle_state_handlers == $4806
  ASSERT @ == func_30_482e

; func_30_482e: battle state 0. Once the fade-in is over: the round reset, the
; first strike (ordinary battles: the party on a first byte below 8, else the
; enemies on a second; special battles: the enemies on one byte below 8), the
; group counts, the message window's canvas, and the first appearance message
; of one group, or at once the naming of several.
SECTION "func_30_482e", ROMX[$482E], BANK[$30]
func_30_482e:
  ld a, [fade_state]
  and a
  ret nz
  call func_30_4cf9
  ld a, [battle_kind]
  and a
  jr nz, .enemies_draw
  call func_0d61
  cp FIRST_STRIKE_CHANCE
  jr nc, .enemies_draw
  ld a, FIRST_STRIKE_PARTY
  jr .first_strike
.enemies_draw:
  call func_0d61
  cp FIRST_STRIKE_CHANCE
  jr nc, .drawn
  ld a, FIRST_STRIKE_ENEMIES
.first_strike:
  ld [battle_turn_vars + 2], a
.drawn:
  call func_30_54de
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  xor a
  ld [battle_turn_index], a
  ld hl, battle_order_ptr
  ld a, LOW(battle_groups)
  ld [hli], a
  ld [hl], HIGH(battle_groups)
  ld a, [battle_group_count]
  cp 1
  jr nz, .several
  ld a, [battle_enemy_count]
  dec a
  jr z, .message
  ld a, BATTLE_MSG_GROUP_APPEARS
.message:
  ld [battle_misc], a
  ld de, text_args
  call func_30_489c
  ld a, [battle_misc]
  call func_30_6aef
  ld a, BATTLE_STATE_NAMING
  ld [mode_state], a
  ret
.several:
  ld [battle_turn_index], a
  ld a, BATTLE_STATE_NAMING
  ld [mode_state], a
  jr func_30_48b5.naming
  ASSERT @ <= func_30_489c

; func_30_489c: DE = buffer. Copies the name of the group type that
; battle_order_ptr points at to DE, ended by $F0, and moves the pointer to
; the next group. AF, BC, DE and HL change.
SECTION "func_30_489c", ROMX[$489C], BANK[$30]
func_30_489c:
  ld hl, battle_order_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld a, [hli]
  push af
  ld a, l
  ld [battle_order_ptr], a
  ld a, h
  ld [battle_order_ptr + 1], a
  pop af
  ld l, a
  ld h, ENEMY_NAME_GROUP
  jp func_091a
  ASSERT @ <= func_30_48b5

; func_30_48b5: battle state 1, once no message prints. Names the next one or
; two groups (message 0 or 2), or, with none left, tells who strikes first
; (message 3-8, state 2) or goes on to the command round (state 3).
SECTION "func_30_48b5", ROMX[$48B5], BANK[$30]
func_30_48b5:
  ld a, [text_state]
  and a
  ret nz
.naming:
  ld hl, battle_turn_index
  dec [hl]
  bit 7, [hl]
  jr nz, .first_strike
  ld de, text_args
  call func_30_489c
  ld hl, battle_turn_index
  dec [hl]
  bit 7, [hl]
  ld a, BATTLE_MSG_APPEARS
  jr nz, .show
  ld de, text_args + $10
  call func_30_489c
  ld a, BATTLE_MSG_TWO_APPEAR
.show:
  jp func_30_6aef
.first_strike:
  ld a, [battle_turn_vars + 2]
  and a
  jr nz, .announce
  ld a, BATTLE_STATE_COMMANDS
  ld [mode_state], a
  ret
.announce:
  ld b, BATTLE_MSG_PARTY_FIRST
  dec a
  jr z, .side
  ld b, BATTLE_MSG_ENEMIES_FIRST
.side:
  ld a, [battle_group_count]
  dec a
  jr z, .one_group
  inc b
  inc b
  jr .announce_message
.one_group:
  push bc
  ld a, [battle_groups]
  ld l, a
  ld h, ENEMY_NAME_GROUP
  ld de, text_args
  call func_091a
  pop bc
  ld a, [battle_enemy_count]
  dec a
  jr z, .announce_message
  inc b
.announce_message:
  ld a, b
  call func_30_6aef
  ld a, BATTLE_STATE_FIRST_STRIKE
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_4923

; func_30_4923: battle state 2, once no message prints: the enemies choose at
; once when they strike first (state 6), else the command round (state 3).
SECTION "func_30_4923", ROMX[$4923], BANK[$30]
func_30_4923:
  ld a, [text_state]
  and a
  ret nz
  ld a, [battle_turn_vars + 2]
  inc a
  ld a, BATTLE_STATE_ENEMY_CHOICE
  jr z, .state
  ld a, BATTLE_STATE_COMMANDS
.state:
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_493a

; func_30_4cf9: the round reset. In all three member records, whatever the
; party's size: defending ended (battle status bit 7) and no command; in all
; eight enemy slots the action not chosen. AF, BC, DE and HL change.
SECTION "func_30_4cf9", ROMX[$4CF9], BANK[$30]
func_30_4cf9:
  ld hl, party_records + RECORD_BATTLE_STATUS
  ld de, RECORD_SIZE
  ld b, 3
.record:
  push hl
  res BATTLE_STATUS_DEFENDING_BIT, [hl]
  inc hl
  xor a
  ld [hli], a                   ; command
  ld [hli], a                   ; its argument
  ld [hl], a                    ; its target
  pop hl
  add hl, de
  dec b
  jr nz, .record
  ld hl, battle_enemy_slots + ENEMY_SLOT_ACTION
  ld de, ENEMY_SLOT_SIZE
  ld b, ENEMY_SLOT_COUNT
  ld a, ENEMY_ACTION_NOT_CHOSEN
.slot:
  ld [hl], a
  add hl, de
  dec b
  jr nz, .slot
  ret
  ASSERT @ <= func_30_4d28
