; Steps 36-59 of the member action machine: what a member's item did, by the
; result kind its handler left (the use message and the step of
; item_result_steps, then each kind's messages, the battle's song requested
; again, the item figures of the damaging items), and equipping in battle:
; its message, then the attack the equip handler carried out, shown from
; step 4. Steps 57-59 lie before steps 53-56.

DEF NO_MESSAGE             EQU $FF   ; item_result_steps: no use message
DEF ITEM_LANTERN           EQU $13   ; a damaging item with a figure of its own
DEF ITEM_HALBERD           EQU $2A   ; the damaging item thrown at a group
DEF ITEM_MINT              EQU $61   ; the first of the five statistic items
DEF ITEM_BERRY             EQU $62   ; a statistic item that may add nothing
DEF AEGIS_GUARD            EQU 5     ; the guard the aegis gives, as shown

; Item figures started at 35:4176.
DEF ITEM_FIGURE_GROUP      EQU 0
DEF ITEM_FIGURE_LANTERN    EQU 1
DEF ITEM_FIGURE_STRIKE     EQU 2

; Steps of these items, by number.
DEF STEP_SPELL_FIGURE      EQU 15    ; an item shown as the spell it left
DEF STEP_ITEM_END          EQU 37
DEF STEP_STAT_RAISED       EQU 38
DEF STEP_ITEM_CALL         EQU 39
DEF STEP_ITEM_TUNE         EQU 41
DEF STEP_ITEM_CURED        EQU 43
DEF STEP_ITEM_HEALED       EQU 44
DEF STEP_ITEM_REVIVAL      EQU 45
DEF STEP_ITEM_MAGIC        EQU 47
DEF STEP_ITEM_FIGURE       EQU 48
DEF STEP_ITEM_ON_GROUP     EQU 49
DEF STEP_ITEM_WORN         EQU 51
DEF STEP_ITEM_PUT_ON       EQU 52
DEF STEP_ITEM_STRIKE       EQU 53
DEF STEP_EQUIP_SHOWN       EQU 55
DEF STEP_ITEM_SONG_WAIT    EQU 57
DEF STEP_AEGIS_GUARD       EQU 59

DEF BATTLE_MSG_ITEM_USED   EQU $18   ; actor, word
DEF BATTLE_MSG_ITEM_OPENS  EQU $19
DEF BATTLE_MSG_ITEM_HEAL   EQU $1B
DEF BATTLE_MSG_ITEM_HELD_UP EQU $1A
DEF BATTLE_MSG_ITEM_WAVED  EQU $1C
DEF BATTLE_MSG_ITEM_LULLS  EQU $1D
DEF BATTLE_MSG_ITEM_SPEAKS EQU $1E
DEF BATTLE_MSG_ITEM_SHINES EQU $1F
DEF BATTLE_MSG_ITEM_TOLD   EQU $22
DEF BATTLE_MSG_ITEM_BLOWN  EQU $23
DEF BATTLE_MSG_ITEM_NONE   EQU $24
DEF BATTLE_MSG_ITEM_READ   EQU $25
DEF BATTLE_MSG_ITEM_AIMED  EQU $27
DEF BATTLE_MSG_ITEM_THROWN EQU $28
DEF BATTLE_MSG_ITEM_RAISED EQU $29
DEF BATTLE_MSG_ITEM_SWUNG  EQU $2A
DEF BATTLE_MSG_ITEM_BURNS  EQU $2B
DEF BATTLE_MSG_ITEM_FIRED  EQU $2C
DEF BATTLE_MSG_ITEM_HURLED EQU $2D
DEF BATTLE_MSG_ITEM_SCENT  EQU $2E
DEF BATTLE_MSG_ITEM_PLAYED EQU $8C
DEF BATTLE_MSG_ITEM_SHAKEN EQU $8D
DEF BATTLE_MSG_STAT_GAINS  EQU $45   ; + the statistic item's place from ITEM_MINT
DEF BATTLE_MSG_MAGIC_BACK  EQU $4C
DEF BATTLE_MSG_MAGIC_BROKE EQU $4D
DEF BATTLE_MSG_GUARD_GAINS EQU $4F   ; number
DEF BATTLE_MSG_LISTENS     EQU $54
DEF BATTLE_MSG_SPELLBOUND  EQU $55
DEF BATTLE_MSG_WELL_AGAIN  EQU $41
DEF BATTLE_MSG_GRIPS       EQU $84
DEF BATTLE_MSG_NO_CHANGE   EQU $85

; start_item_figure: the item figure A started at 35:4176.
MACRO start_item_figure
  ldh [math_scratch], a
  far_call func_35_4176
  xor a
  ld [figure_step], a
ENDM

; func_30_6109, step 36: the actor's name and the item's word, the use
; message of the result kind's row and the row's step.
SECTION "func_30_6109", ROMX[$6109], BANK[$30]
func_30_6109:
  ld de, text_args
  call func_30_6b7a
  call func_30_6b98
  ld a, [battle_action_vars]
  add a
  ld e, a
  ld d, 0
  ld hl, item_result_steps
  add hl, de
  ld a, [hli]
  push hl
  cp NO_MESSAGE
  call nz, func_30_6aef
  pop hl
  ld a, [hl]
  ld [mode_substate], a
  ret
  ASSERT @ <= item_result_steps

; By result kind $00-$1B: the use message and the next step.
SECTION "item_result_steps", ROMX[$612D], BANK[$30]
item_result_steps:
  db BATTLE_MSG_ITEM_NONE,    STEP_ITEM_END        ; $00
  db BATTLE_MSG_ITEM_USED,    STEP_ITEM_END        ; $01
  db BATTLE_MSG_ITEM_NONE,    STEP_ITEM_END        ; $02
  db BATTLE_MSG_ITEM_FIRED,   STEP_SPELL_FIGURE    ; $03
  db BATTLE_MSG_ITEM_BURNS,   STEP_SPELL_FIGURE    ; $04
  db NO_MESSAGE,              STEP_ITEM_ON_GROUP   ; $05
  db BATTLE_MSG_ITEM_SCENT,   STEP_SPELL_FIGURE    ; $06
  db BATTLE_MSG_ITEM_HEAL,    STEP_ITEM_HEALED     ; $07
  db NO_MESSAGE,              STEP_ITEM_REVIVAL    ; $08
  db BATTLE_MSG_ITEM_USED,    STEP_ITEM_HEALED     ; $09
  db BATTLE_MSG_ITEM_RAISED,  STEP_ITEM_FIGURE     ; $0A
  db BATTLE_MSG_ITEM_AIMED,   STEP_ITEM_FIGURE     ; $0B
  db NO_MESSAGE,              STEP_ITEM_TUNE       ; $0C
  db BATTLE_MSG_ITEM_OPENS,   STEP_ITEM_MAGIC      ; $0D
  db NO_MESSAGE,              STEP_ITEM_WORN       ; $0E
  db NO_MESSAGE,              STEP_ITEM_PUT_ON     ; $0F
  db BATTLE_MSG_ITEM_USED,    STEP_ITEM_CURED      ; $10
  db BATTLE_MSG_ITEM_THROWN,  STEP_ITEM_END        ; $11
  db NO_MESSAGE,              STEP_ITEM_CALL       ; $12
  db BATTLE_MSG_ITEM_TOLD,    STEP_ITEM_END        ; $13
  db BATTLE_MSG_ITEM_HEAL,    STEP_ITEM_END        ; $14
  db BATTLE_MSG_ITEM_SPEAKS,  STEP_ITEM_END        ; $15
  db NO_MESSAGE,              STEP_ITEM_TUNE       ; $16
  db BATTLE_MSG_ITEM_SHINES,  STEP_ITEM_END        ; $17
  db BATTLE_MSG_ITEM_USED,    STEP_STAT_RAISED     ; $18
  db BATTLE_MSG_ITEM_READ,    STEP_ITEM_END        ; $19
  db BATTLE_MSG_ITEM_WAVED,   STEP_ITEM_END        ; $1A
  db BATTLE_MSG_ITEM_PLAYED,  STEP_ITEM_END        ; $1B
  ASSERT @ == func_30_6165

; func_30_6165, step 37: after the message, the handler's message (step 2).
SECTION "func_30_6165", ROMX[$6165], BANK[$30]
func_30_6165:
  return_while_text
  set_step STEP_RESULT_MESSAGE
  ret
  ASSERT @ == func_30_6170

; func_30_6170, step 38: a statistic raised, named with the points added (a
; berry that added none says so).
SECTION "func_30_6170", ROMX[$6170], BANK[$30]
func_30_6170:
  return_while_text
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, [battle_item]
  cp ITEM_BERRY
  jr nz, .gain
  ld a, [battle_effect_value]
  and a
  ld a, BATTLE_MSG_NO_CHANGE
  jr z, func_30_6196
.gain:
  call func_30_6b4e
  ld a, [battle_item]
  sub ITEM_MINT - BATTLE_MSG_STAT_GAINS
  jr func_30_6196
  ASSERT @ <= func_30_6196

; func_30_6196: message A, then step 3.
SECTION "func_30_6196", ROMX[$6196], BANK[$30]
func_30_6196:
  call func_30_6aef
  set_step STEP_CLOSE
  ret
  ASSERT @ == func_30_619f

; func_30_619f, step 39: the item blown; step 40.
SECTION "func_30_619f", ROMX[$619F], BANK[$30]
func_30_619f:
  ld a, BATTLE_MSG_ITEM_BLOWN
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_61a9

; func_30_61a9, step 40: after the message, the song again and the enemy in
; the first slot named listening; step 3.
SECTION "func_30_61a9", ROMX[$61A9], BANK[$30]
func_30_61a9:
  return_while_text
  ld a, [battle_song]
  call func_15ce
  ld hl, battle_enemy_slots
  ld de, TEXT_ARG_TARGET
  call func_30_6b1a
  ld a, BATTLE_MSG_LISTENS
  jr func_30_6196
  ASSERT @ == func_30_61c1

; func_30_61c1, step 41: a tune item played, with the actor's name; step 42.
SECTION "func_30_61c1", ROMX[$61C1], BANK[$30]
func_30_61c1:
  ld de, text_args
  call func_30_6b7a
  ld a, [battle_action_vars]
  cp ITEM_KIND_LULL
  ld a, BATTLE_MSG_ITEM_LULLS
  jr z, .show
  ld a, BATTLE_MSG_ITEM_SHAKEN
.show:
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_61db

; func_30_61db, step 42: after the message, the song again; the lulled
; enemy named, or nothing happened; step 3.
SECTION "func_30_61db", ROMX[$61DB], BANK[$30]
func_30_61db:
  return_while_text
  ld a, [battle_song]
  call func_15ce
  ld a, [battle_action_vars]
  cp ITEM_KIND_LULL
  jr nz, .nothing
  ld a, [battle_effect_msg]
  and a
  jr z, .nothing
  ld de, TEXT_ARG_TARGET
  call func_30_6b12
  ld a, BATTLE_MSG_SPELLBOUND
  jr func_30_6196
.nothing:
  ld a, BATTLE_MSG_NOTHING
  jr func_30_6196
  ASSERT @ == func_30_6201

; func_30_6201, step 43: after the message, the cured member's panel and
; name; step 3.
SECTION "func_30_6201", ROMX[$6201], BANK[$30]
func_30_6201:
  return_while_text
  ld a, [battle_target]
  ldh [math_scratch], a
  far_call func_34_4b93
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, BATTLE_MSG_WELL_AGAIN
  jp func_30_6196
  ASSERT @ == func_30_621c

; func_30_621c, step 44: after the message, step 17 in this frame.
SECTION "func_30_621c", ROMX[$621C], BANK[$30]
func_30_621c:
  return_while_text
  jp func_30_5cd2
  ASSERT @ == func_30_6224

; func_30_6224, step 45: the item held up over the target member; step 46.
SECTION "func_30_6224", ROMX[$6224], BANK[$30]
func_30_6224:
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, BATTLE_MSG_ITEM_HELD_UP
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_6234

; func_30_6234, step 46: after the message, the member risen, or nothing
; happened (it had not fallen); its panel in this frame.
SECTION "func_30_6234", ROMX[$6234], BANK[$30]
func_30_6234:
  return_while_text
  ld de, TEXT_ARG_TARGET
  call func_30_6b84
  ld a, [battle_effect_msg]
  and a
  ld a, BATTLE_MSG_NOTHING
  jr nz, .show
  ld a, BATTLE_MSG_RISES_AGAIN
.show:
  call func_30_6aef
  jp func_30_5ce7
  ASSERT @ <= func_30_6251

; func_30_6251, step 47: after the message, the actor's magic back, or the
; item broke too; step 3.
SECTION "func_30_6251", ROMX[$6251], BANK[$30]
func_30_6251:
  return_while_text
  ld de, TEXT_ARG_TARGET
  call func_30_6b7a
  ld a, [battle_effect_msg]
  and a
  ld a, BATTLE_MSG_MAGIC_BACK
  jr z, .show
  ld a, BATTLE_MSG_MAGIC_BROKE
.show:
  jp func_30_6196
  ASSERT @ <= func_30_626a

; func_30_626a, step 48: after the message, the damaging item's figure;
; step 53.
SECTION "func_30_626a", ROMX[$626A], BANK[$30]
func_30_626a:
  return_while_text
  ld a, [battle_item]
  cp ITEM_LANTERN
  ld a, ITEM_FIGURE_LANTERN
  jr z, .figure
  ld a, ITEM_FIGURE_STRIKE
.figure:
  start_item_figure
  set_step STEP_ITEM_STRIKE
  ret
  ASSERT @ == func_30_628c

; func_30_628c, step 49: the item used on a group; step 50.
SECTION "func_30_628c", ROMX[$628C], BANK[$30]
func_30_628c:
  ld a, [battle_item]
  cp ITEM_HALBERD
  ld a, BATTLE_MSG_ITEM_HURLED
  jr z, .show
  ld a, BATTLE_MSG_ITEM_SWUNG
.show:
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_62a0

; func_30_62a0, step 50: after the message, the group figure; then step 20
; shows each enemy touched.
SECTION "func_30_62a0", ROMX[$62A0], BANK[$30]
func_30_62a0:
  return_while_text
  ASSERT ITEM_FIGURE_GROUP == 0
  xor a
  start_item_figure
  set_step STEP_TARGET_SCAN
  ret
  ASSERT @ == func_30_62b8

; func_30_62b8, step 51: an item worn by use put on or taken off: the
; handler's message; step 59 for the aegis put on, else step 3.
SECTION "func_30_62b8", ROMX[$62B8], BANK[$30]
func_30_62b8:
  ld a, [battle_effect_msg]
  call func_30_6aef
  ld a, [battle_item]
  cp ITEM_AEGIS
  jr nz, .close
  ld a, [battle_effect_msg]
  cp BATTLE_MSG_ITEM_ON
  ld a, STEP_AEGIS_GUARD
  jr z, .step
.close:
  ld a, STEP_CLOSE
.step:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_62d8

; func_30_62d8, step 59: after the message, the aegis's guard as a number;
; step 3.
SECTION "func_30_62d8", ROMX[$62D8], BANK[$30]
func_30_62d8:
  return_while_text
  ld a, AEGIS_GUARD
  ld [battle_effect_value], a
  call func_30_6b4e
  ld a, BATTLE_MSG_GUARD_GAINS
  jp func_30_6196
  ASSERT @ <= func_30_62f0

; func_30_62f0, step 52: an item put on: the handler's message; step 57.
SECTION "func_30_62f0", ROMX[$62F0], BANK[$30]
func_30_62f0:
  ld a, [battle_effect_msg]
  call func_30_6aef
  set_step STEP_ITEM_SONG_WAIT
  ret
  ASSERT @ == func_30_62fc

; func_30_62fc, step 57: after the message, step 58.
SECTION "func_30_62fc", ROMX[$62FC], BANK[$30]
func_30_62fc:
  return_while_text
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_6306

; func_30_6306, step 58: the song again; after equipping the attack shown,
; after an item the turn is over.
SECTION "func_30_6306", ROMX[$6306], BANK[$30]
func_30_6306:
  ld a, [battle_song]
  call func_15ce
  ld a, [battle_effect_kind]
  cp KIND_EQUIP
  jp z, func_30_6397
  set_step TURN_OVER
  ret
  ASSERT @ == func_30_631a

; func_30_631a, step 53: once the item's figure has run, a miss or no
; damage named with the target (step 10), else the hit sound and step 8.
SECTION "func_30_631a", ROMX[$631A], BANK[$30]
func_30_631a:
  far_call func_35_4001
  ld a, [figure_step]
  cp FIGURE_DONE
  ret nz
  ld a, [battle_effect_msg]
  cp DODGED
  ld a, BATTLE_MSG_DODGES
  jp z, func_30_5aa7.unharmed
  ld a, [battle_effect_value]
  and a
  ld a, BATTLE_MSG_NO_DAMAGE
  jp z, func_30_5aa7.unharmed
  xor a
  ld [battle_blink_counter], a
  ld a, SFX_HIT
  call func_1630
  set_step STEP_HIT_BLINK
  ret
  ASSERT @ <= func_30_635a

; func_30_635a, step 54: the actor's name, the item's word and the equip
; message; step 57 after a refusal, else step 55.
SECTION "func_30_635a", ROMX[$635A], BANK[$30]
func_30_635a:
  ld de, text_args
  call func_30_6b7a
  call func_30_6b98
  ld a, [battle_action_vars + 1]
  call func_30_6aef
  ld a, [battle_action_vars + 1]
  cp BATTLE_MSG_WONT_LET_GO
  ld a, STEP_ITEM_SONG_WAIT
  jr z, .step
  ld a, STEP_EQUIP_SHOWN
.step:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_637b

; func_30_637b, step 55: after the message, the reaper's grip (step 57);
; any other weapon's attack shown at once.
SECTION "func_30_637b", ROMX[$637B], BANK[$30]
func_30_637b:
  return_while_text
  ld a, [battle_item]
  cp ITEM_REAPER
  jr nz, func_30_6397
  ld a, BATTLE_MSG_GRIPS
  call func_30_6aef
  set_step STEP_ITEM_SONG_WAIT
  ret
  ASSERT @ == func_30_6392

; func_30_6392, step 56: after the message, the attack shown.
SECTION "func_30_6392", ROMX[$6392], BANK[$30]
func_30_6392:
  return_while_text
  ASSERT @ == func_30_6397

; func_30_6397: the attack after equipping shown from step 4, by the category
; it took (a heavy blow or not), as the member's attack.
SECTION "func_30_6397", ROMX[$6397], BANK[$30]
func_30_6397:
  ld a, [battle_action_vars]
  ld [battle_effect_kind], a
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND
  add hl, de
  ld [hl], COMMAND_ATTACK
  set_step STEP_ATTACK
  ret
  ASSERT @ <= func_30_63b2
