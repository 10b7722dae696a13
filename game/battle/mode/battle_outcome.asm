; The battle's last states: each combatant's turn carried out, the outcome
; announced, the experience, level-ups, the item found and the gold, the
; music stopped and the way back to the field; and the payment of the
; rewards.

DEF BATTLE_STATE_NEXT_ACTOR    EQU 9
DEF BATTLE_STATE_EXPERIENCE    EQU 13
DEF BATTLE_STATE_LEVEL_UP      EQU 14
DEF BATTLE_STATE_GOLD          EQU 16
DEF BATTLE_STATE_CLOSING       EQU 17
DEF BATTLE_STATE_SILENCE       EQU 18

DEF RESULT_VICTORY             EQU 1    ; battle_result: the enemies fell
DEF RESULT_DEFEAT              EQU 2    ; every member fell
DEF RESULT_ENEMIES_LEFT        EQU $81  ; the enemies went, none fell
DEF RESULT_FLIGHT              EQU $82  ; the party ran away

DEF BATTLE_MSG_DEFEAT          EQU $71  ; first game
DEF BATTLE_MSG_DEFEAT_ALONE    EQU $6F  ; second game, a party of one; $70 more
DEF BATTLE_MSG_VICTORY         EQU $72  ; + 1 one group of several, + 2 several groups
DEF BATTLE_MSG_ENEMIES_LEFT    EQU $75  ; the same three
DEF BATTLE_MSG_NO_REWARD       EQU $88  ; the same three
DEF BATTLE_MSG_EXPERIENCE_ONE  EQU $7A  ; one member paid, named
DEF BATTLE_MSG_EXPERIENCE_ALL  EQU $7B
DEF BATTLE_MSG_ITEM_FOUND      EQU $81
DEF BATTLE_MSG_GOLD            EQU $82

DEF SONG_DEFEAT                EQU $0B  ; first game
DEF SONG_DEFEAT_SECOND         EQU $A8
DEF SFX_BATTLE_END             EQU $00

DEF EXPERIENCE_CAP_FIRST       EQU 65535
DEF EXPERIENCE_CAP_SECOND      EQU 1000000

; func_30_4ac6: battle state 10. One step of the member's action; once it is
; over, the turn end.
SECTION "func_30_4ac6", ROMX[$4AC6], BANK[$30]
func_30_4ac6:
  call func_30_59bb
  ld a, [mode_substate]
  cp TURN_OVER
  ret nz
  jr func_30_4ad1.turn_end
  ASSERT @ == func_30_4ad1

; func_30_4ad1: battle state 11. One step of the enemy's action (none after a
; member's deciding turn); once it is over the turn end: the next actor
; while the battle is undecided, else the music stopped and the next state.
SECTION "func_30_4ad1", ROMX[$4AD1], BANK[$30]
func_30_4ad1:
  call func_30_63b2
  ld a, [mode_substate]
  cp TURN_OVER
  ret nz
.turn_end:
  ASSERT @ == $4ADA
  ld a, [battle_result]
  and a
  jr nz, .decided
  ld hl, turn_order_pos
  inc [hl]
  ld a, BATTLE_STATE_NEXT_ACTOR
  ld [mode_state], a
  ret
.decided:
  ld a, SONG_SILENCE
  call func_15ce
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_4af4

; func_30_4af4: battle state 12. The outcome: a flight straight to the
; closing step; a defeat with its song and the fallen member's name; else
; the result settled by the enemies defeated (1, or $81 with none) and the
; victory named by enemy, group or groups.
SECTION "func_30_4af4", ROMX[$4AF4], BANK[$30]
func_30_4af4:
  ld a, [battle_result]
  cp RESULT_FLIGHT
  jp z, func_30_4be4
  cp RESULT_DEFEAT
  jr nz, .enemies_gone
  ld a, [battle_member]
  call func_1ae8
  ld de, text_args
  call func_30_6b8c
  ld a, [game_select]
  and a
  ld c, SONG_DEFEAT
  ld a, BATTLE_MSG_DEFEAT
  jr z, .defeat
  ld c, SONG_DEFEAT_SECOND
  ld a, [party_count]
  dec a
  ld a, BATTLE_MSG_DEFEAT_ALONE
  jr z, .defeat
  inc a
.defeat:
  ld b, a
  ld a, c
  call func_15ce
  jr .show
.enemies_gone:
  ld a, [enemies_defeated]
  and a
  ld bc, BATTLE_MSG_ENEMIES_LEFT << 8 | RESULT_ENEMIES_LEFT
  jr z, .result
  ld bc, BATTLE_MSG_VICTORY << 8 | RESULT_VICTORY
  call .no_reward
  jr nz, .result
  ld b, BATTLE_MSG_NO_REWARD
.result:
  ld a, c
  ld [battle_result], a
  ld a, [battle_group_count]
  dec a
  jr z, .one_group
  inc b
  inc b
  jr .show
.one_group:
  push bc
  ld a, [battle_groups]
  ld l, a
  ld h, ENEMY_NAME_GROUP
  ld de, text_args + $10
  call func_091a
  pop bc
  ld a, [battle_enemy_count]
  dec a
  jr z, .show
  inc b
.show:
  ld a, b
  call func_30_6aef
  ld a, BATTLE_STATE_EXPERIENCE
  ld [mode_state], a
  ret
; Z when the battle pays nothing: the last enemy fell to the action that
; gives no reward, or the first slot's type is one that never pays.
.no_reward:
  ld a, [last_enemy_type]
  cp NO_REWARD_TYPE
  ret z
  ld a, [battle_enemy_slots + ENEMY_SLOT_TYPE]
  and ENEMY_TYPE_MASK
  cp $27
  ret z
  cp $28
  ret z
  cp $79
  ret z
  cp $7A
  ret
  ASSERT @ <= func_30_4b8b

; func_30_4b8b: battle state 13, once no message prints. Unless the battle
; was won with rewards, the closing step. Else the experience as digits, the
; rewards paid, and the experience message: naming the one member paid (the
; first living one in party order), or all of them.
SECTION "func_30_4b8b", ROMX[$4B8B], BANK[$30]
func_30_4b8b:
  ld a, [text_state]
  and a
  ret nz
  ld a, [battle_result]
  dec a
  jr nz, func_30_4be4
  call func_30_4af4.no_reward
  jr z, func_30_4be4
  ld hl, battle_exp_reward
  call func_30_4c3c.reward_digits
  call func_30_4c86
  dec a
  ld a, BATTLE_MSG_EXPERIENCE_ALL
  jr nz, .show
  ld hl, party_order
.living:
  ld a, [hli]
  push hl
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  pop hl
  jr nz, .living
  call func_1ae8
  ld de, text_args
  call func_30_6b8c
  ld a, BATTLE_MSG_EXPERIENCE_ONE
.show:
  call func_30_6aef
  ld a, BATTLE_STATE_LEVEL_UP
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_4be4

; func_30_4be4: the closing step: the end sound and state 18.
SECTION "func_30_4be4", ROMX[$4BE4], BANK[$30]
func_30_4be4:
  ld a, SFX_BATTLE_END
  call func_1630
  ld a, BATTLE_STATE_SILENCE
  ld [mode_state], a
  ret
  ASSERT @ <= func_30_4bef

; func_30_4bef: battle state 14, once no message prints: the level-up
; machine from its first step, state 15.
SECTION "func_30_4bef", ROMX[$4BEF], BANK[$30]
func_30_4bef:
  ld a, [text_state]
  and a
  ret nz
  xor a
  ld [mode_substate], a
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_4bfd

; func_30_4bfd: battle state 15. One step of the level-up machine; once it is
; over, the item found: its message naming the member, the enemy and the
; item, or at once the gold message; state 16.
SECTION "func_30_4bfd", ROMX[$4BFD], BANK[$30]
func_30_4bfd:
  call func_30_4d28
  ld a, [mode_substate]
  inc a
  ret nz
  far_call func_34_4c5a
  ld a, BATTLE_STATE_GOLD
  ld [mode_state], a
  ldh a, [math_scratch]
  and a
  jr nz, func_30_4c3c.gold
  ld a, [member_index]
  call func_1ae8
  ld de, text_args
  call func_30_6b8c
  ld a, [last_enemy_type]
  ld l, a
  ld h, ENEMY_NAME_GROUP
  ld de, text_args + $10
  call func_091a
  call func_30_6b98
  ld a, BATTLE_MSG_ITEM_FOUND
  jp func_30_6aef
  ASSERT @ <= func_30_4c3c

; func_30_4c3c: battle state 16, once no message prints: the gold message,
; state 17.
SECTION "func_30_4c3c", ROMX[$4C3C], BANK[$30]
func_30_4c3c:
  ld a, [text_state]
  and a
  ret nz
.gold:
  ASSERT @ == $4C41
  ld hl, battle_gold_reward
  call .reward_digits
  ld a, BATTLE_MSG_GOLD
  call func_30_6aef
  ld a, BATTLE_STATE_CLOSING
  ld [mode_state], a
  ret
; HL = a reward total (16 bits): its digits into text_args + $20.
.reward_digits:
  ld de, bcd_input
  ld a, [hli]
  ld [de], a
  inc de
  ld a, [hl]
  ld [de], a
  inc de
  xor a
  ld [de], a
  ld de, text_args + $20
  jp func_30_6ba0
  ASSERT @ <= func_30_4c65

; func_30_4c65: battle state 17, once no message prints: the closing step.
SECTION "func_30_4c65", ROMX[$4C65], BANK[$30]
func_30_4c65:
  ld a, [text_state]
  and a
  ret nz
  jp func_30_4be4
  ASSERT @ <= func_30_4c6d

; func_30_4c6d: battle state 18. The music stopped; state 19.
SECTION "func_30_4c6d", ROMX[$4C6D], BANK[$30]
func_30_4c6d:
  ld a, SONG_SILENCE
  call func_15ce
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_4c77

; func_30_4c77: battle state 19. Back to the field.
SECTION "func_30_4c77", ROMX[$4C77], BANK[$30]
func_30_4c77:
  ld a, GAME_STATE_FIELD
  ld [game_state], a
  ld [state_exit], a
  xor a
  ld [field_status], a
  ret
  ASSERT @ <= func_30_4c86

; func_30_4c86: the rewards: the battle's gold added (at most 99,999), and its
; whole experience to every living member in party order, each at most the
; game's cap. A = math_scratch = the members paid. AF, BC, DE and HL change.
SECTION "func_30_4c86", ROMX[$4C86], BANK[$30]
func_30_4c86:
  ld hl, battle_gold_reward
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ld e, 0
  call func_1d08
  xor a
  ldh [math_scratch], a
  ld a, [party_count]
  and a
  jr z, .paid
  ld c, a                       ; positions left
  ld b, 0                       ; the position
.member:
  push bc
  ld a, b
  add a, LOW(party_order)
  ld l, a
  ld h, HIGH(party_order)
  ld a, [hl]
  call func_1ae8
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  jr nz, .next
  ld de, RECORD_EXPERIENCE - RECORD_STATUS
  add hl, de
  ld a, [battle_exp_reward]
  add a, [hl]
  ld e, a
  inc hl
  ld a, [battle_exp_reward + 1]
  adc a, [hl]
  ld d, a
  inc hl
  ld a, [hl]
  adc a, 0
  ld c, a                       ; the sum in C:D:E
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld a, c
  and a
  jr z, .store
  ld de, EXPERIENCE_CAP_FIRST
  ld c, 0
  jr .store
.second_game:
  ld a, e
  sub a, LOW(EXPERIENCE_CAP_SECOND)
  ld a, d
  sbc a, HIGH(EXPERIENCE_CAP_SECOND)
  ld a, c
  sbc a, EXPERIENCE_CAP_SECOND >> 16
  jr c, .store
  ld de, EXPERIENCE_CAP_SECOND & $FFFF
  ld c, EXPERIENCE_CAP_SECOND >> 16
.store:
  ld [hl], c
  dec hl
  ld [hl], d
  dec hl
  ld [hl], e
  ld hl, math_scratch
  inc [hl]
.next:
  pop bc
  inc b
  dec c
  jr nz, .member
.paid:
  ldh a, [math_scratch]
  ret
  ASSERT @ <= func_30_4cf9
