; The member action machine: what a member's turn did, shown one step a
; frame on mode_substate until a step stores TURN_OVER. The turn start of
; bank $34 has left the result cells; the head runs the step of the frame,
; step 0 picks the first step by the result kind, steps 1-5 announce a lost
; or defensive action, an attack and a heavy blow. Also the test that the
; music slots are free again.

DEF TEXT_ARG_TARGET        EQU text_args + $10

; Steps of the machine, by number.
DEF STEP_RESULT_NAMES      EQU 1     ; defend, or an action lost: the names
DEF STEP_RESULT_MESSAGE    EQU 2
DEF STEP_CLOSE             EQU 3     ; wait for the last message, turn over
DEF STEP_ATTACK            EQU 4
DEF STEP_HIT_FIGURE        EQU 7
DEF STEP_HIT_BLINK         EQU 8
DEF STEP_ATTACK_END        EQU 10
DEF STEP_RUN               EQU 11
DEF STEP_SPELL             EQU 13
DEF STEP_TARGET_SCAN       EQU 20
DEF STEP_TARGET_RESULT     EQU 21
DEF STEP_TARGET_DEFEAT     EQU 23
DEF STEP_TARGET_VICTORY    EQU 24
DEF STEP_STATE_RESULT      EQU 28
DEF STEP_OUTCOME_TESTS     EQU 35
DEF STEP_ITEM              EQU 36
DEF STEP_EQUIP             EQU 54

DEF BATTLE_MSG_ATTACKS     EQU $0C
DEF BATTLE_MSG_HEAVY_BLOW  EQU $32

; func_30_59a9: Z when the music slots 2-5 are all free (the first byte of
; each $FF): A = the AND of those bytes, HL on slot 5's; BC and DE are kept.
SECTION "func_30_59a9", ROMX[$59A9], BANK[$30]
func_30_59a9:
  ld a, [sound_channels + 2 * SND_SLOT_SIZE]
  ld hl, sound_channels + 3 * SND_SLOT_SIZE
  and [hl]
  ld hl, sound_channels + 4 * SND_SLOT_SIZE
  and [hl]
  ld hl, sound_channels + 5 * SND_SLOT_SIZE
  and [hl]
  cp SND_FREE
  ret
  ASSERT @ == func_30_59bb

; func_30_59bb: one step of the machine, none once the turn is over.
SECTION "func_30_59bb", ROMX[$59BB], BANK[$30]
func_30_59bb:
  ld a, [mode_substate]
  cp TURN_OVER
  ret z
  rst $00
  ASSERT @ == member_action_steps

SECTION "member_action_steps", ROMX[$59C2], BANK[$30]
member_action_steps:
  dw func_30_5a3a, func_30_5a52, func_30_5a60, func_30_5a76   ; 0-3
  dw func_30_5a81, func_30_5a98, func_30_5aa7, func_30_5b1b   ; 4-7
  dw func_30_5b53, func_30_5b79, func_30_5bb0, func_30_5c19   ; 8-11
  dw func_30_5c32, func_30_5c53, func_30_5c6f, func_30_5c74   ; 12-15
  dw func_30_5cbf, func_30_5cd2, func_30_5cf8, func_30_5d0f   ; 16-19
  dw func_30_5d20, func_30_5d97, func_30_5e1a, func_30_5e33   ; 20-23
  dw func_30_5e71, func_30_5e93, func_30_5f0d, func_30_5f18   ; 24-27
  dw func_30_5f74, func_30_5fe7, func_30_5ff4, func_30_6029   ; 28-31
  dw func_30_606a, func_30_6075, func_30_60ea, func_30_60f5   ; 32-35
  dw func_30_6109, func_30_6165, func_30_6170, func_30_619f   ; 36-39
  dw func_30_61a9, func_30_61c1, func_30_61db, func_30_6201   ; 40-43
  dw func_30_621c, func_30_6224, func_30_6234, func_30_6251   ; 44-47
  dw func_30_626a, func_30_628c, func_30_62a0, func_30_62b8   ; 48-51
  dw func_30_62f0, func_30_631a, func_30_635a, func_30_637b   ; 52-55
  dw func_30_6392, func_30_62fc, func_30_6306, func_30_62d8   ; 56-59
  ASSERT @ == func_30_5a3a

; func_30_5a3a, step 0: the first step by battle_effect_kind; it runs in the
; next frame.
SECTION "func_30_5a3a", ROMX[$5A3A], BANK[$30]
func_30_5a3a:
  ld a, [battle_effect_kind]
  ld e, a
  ld d, 0
  ld hl, member_first_steps
  add hl, de
  ld a, [hl]
  ld [mode_substate], a
  ret
  ASSERT @ == member_first_steps

; By kind: nothing done, attack, run, defend, item, equip, spell, heavy
; blow, action lost.
SECTION "member_first_steps", ROMX[$5A49], BANK[$30]
member_first_steps:
  db TURN_OVER, STEP_ATTACK, STEP_RUN, STEP_RESULT_NAMES, STEP_ITEM
  db STEP_EQUIP, STEP_SPELL, STEP_ATTACK, STEP_RESULT_NAMES
  ASSERT @ == func_30_5a52

; func_30_5a52, step 1: the actor's name and the action's word.
SECTION "func_30_5a52", ROMX[$5A52], BANK[$30]
func_30_5a52:
  ld de, text_args
  call func_30_6b7a
  call func_30_6b41
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5a60

; func_30_5a60, step 2: message battle_effect_msg; the actor's panel.
SECTION "func_30_5a60", ROMX[$5A60], BANK[$30]
func_30_5a60:
  ld a, [battle_effect_msg]
  call func_30_6aef
  ld a, [battle_actor]
  ldh [math_scratch], a
  far_call func_34_4b93
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5a76

; func_30_5a76, step 3: the turn is over once the message has printed.
SECTION "func_30_5a76", ROMX[$5A76], BANK[$30]
func_30_5a76:
  ld a, [text_state]
  and a
  ret nz
  ld a, TURN_OVER
  ld [mode_substate], a
  ret
  ASSERT @ == func_30_5a81

; func_30_5a81, step 4: the attack announced; step 5 for a heavy blow, else
; step 6.
SECTION "func_30_5a81", ROMX[$5A81], BANK[$30]
func_30_5a81:
  ld de, text_args
  call func_30_6b7a
  ld a, BATTLE_MSG_ATTACKS
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ld a, [battle_effect_kind]
  cp KIND_HEAVY_BLOW
  ret z
  inc [hl]
  ret
  ASSERT @ == func_30_5a98

; func_30_5a98, step 5: after the announcement, the heavy blow's message.
SECTION "func_30_5a98", ROMX[$5A98], BANK[$30]
func_30_5a98:
  ld a, [text_state]
  and a
  ret nz
  ld a, BATTLE_MSG_HEAVY_BLOW
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5aa7
