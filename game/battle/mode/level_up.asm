; Levels: the level a member's experience reaches, the level-up machine that
; announces each level gained after a battle, and one level's growth from the
; growth tables.

DEF LEVEL_UP_DONE              EQU $FF  ; mode_substate once every member is examined
DEF LEVEL_UP_EXAMINE           EQU 1
DEF LEVEL_UP_GAINS             EQU 2
DEF BATTLE_MSG_LEVEL           EQU $7C  ; the name and the new level
DEF BATTLE_MSG_HP_MP_GAINS     EQU $7D
DEF BATTLE_MSG_STRENGTH_GAINS  EQU $7E  ; strength and the base of defence
DEF BATTLE_MSG_AGILITY_GAIN    EQU $7F
DEF BATTLE_MSG_SPELL_LEARNT    EQU $80
DEF SONG_LEVEL_UP              EQU $1B
DEF NO_SPELL                   EQU $FF
DEF FIRST_GAME_LEVELS          EQU 30
; name_bits: the bit that picks the first game's variant of a statistic
DEF NAME_BIT_STRENGTH          EQU %0001
DEF NAME_BIT_AGILITY           EQU %0010  ; also the base of defence
DEF NAME_BIT_HP                EQU %0100
DEF NAME_BIT_MP                EQU %1000

; func_30_4d28: one step of the level-up machine, none once it is done.
SECTION "func_30_4d28", ROMX[$4D28], BANK[$30]
func_30_4d28:
  ld a, [mode_substate]
  cp LEVEL_UP_DONE
  ret z
  rst $00
  ASSERT @ == level_up_steps

SECTION "level_up_steps", ROMX[$4D2F], BANK[$30]
level_up_steps:
  dw func_30_4d3d               ; 0: from member 0
  dw func_30_4d46               ; 1: examine the member
  dw func_30_4da6               ; 2: the gains, hit and magic points
  dw func_30_4dd4               ; 3: strength and defence
  dw func_30_4dfb               ; 4: agility
  dw func_30_4e16               ; 5: the spell learnt, if any
  dw func_30_4e32               ; 6: back to 1
  ASSERT @ == func_30_4d3d

; func_30_4d3d: step 0. Member 0 first.
SECTION "func_30_4d3d", ROMX[$4D3D], BANK[$30]
func_30_4d3d:
  xor a
  ld [battle_actor], a
  ASSERT LEVEL_UP_EXAMINE == 1
  inc a
  ld [mode_substate], a
  ret
  ASSERT @ == func_30_4d46

; func_30_4d46: step 1. A member in party_order whose experience reaches a
; higher level gains one: its level byte raised, the level message with its
; jingle. Else the next member in the next frame; after member 2 the machine
; is done.
SECTION "func_30_4d46", ROMX[$4D46], BANK[$30]
func_30_4d46:
  ld a, [battle_actor]
  ld hl, party_order
  cp [hl]
  jr z, .present
  inc hl
  cp [hl]
  jr z, .present
  inc hl
  cp [hl]
  jr nz, .next
.present:
  call func_1ae8
  ld a, l
  ld [battle_actor_ptr], a
  ld a, h
  ld [battle_actor_ptr + 1], a
  push hl
  call func_30_4f67
  pop hl
  ld de, RECORD_LEVEL
  add hl, de
  ld b, a
  ld a, [hl]
  inc a
  cp b
  jr nc, .next
  ld [hl], a
  inc a
  ld [battle_effect_value], a
  call func_30_6b4e
  ld de, text_args
  call func_30_6b7a
  ld a, BATTLE_MSG_LEVEL
  call func_30_6aef
  ld a, SONG_LEVEL_UP
  call func_15ce
  ld a, LEVEL_UP_GAINS
  ld [mode_substate], a
  ret
.next:
  ld hl, battle_actor
  inc [hl]
  ld a, [hl]
  cp PARTY_POSITIONS
  ret nz
  ld a, LEVEL_UP_DONE
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_4da6

; func_30_4da6: step 2, once the jingle's slots are free and no message
; prints. The level's gains applied; the hit and magic point gains shown.
SECTION "func_30_4da6", ROMX[$4DA6], BANK[$30]
func_30_4da6:
  call func_30_59a9
  ret nz
  ld a, [text_state]
  and a
  ret nz
  call func_30_4e3d
  ld a, [battle_action_args + 1]
  ld [battle_effect_value], a
  ld hl, text_args + $30
  call func_30_6b51
  ld a, [battle_action_args + 2]
  ld [battle_effect_value], a
  ld hl, text_args + $38
  call func_30_6b51
  ld a, BATTLE_MSG_HP_MP_GAINS
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_4dd4

; func_30_4dd4: step 3, once no message prints: the strength and defence
; gains shown.
SECTION "func_30_4dd4", ROMX[$4DD4], BANK[$30]
func_30_4dd4:
  ld a, [text_state]
  and a
  ret nz
  ld a, [battle_action_args + 4]
  ld [battle_effect_value], a
  call func_30_6b4e
  ld a, [battle_action_args + 5]
  ld [battle_effect_value], a
  ld hl, text_args + $38
  call func_30_6b51
  ld a, BATTLE_MSG_STRENGTH_GAINS
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_4dfb

; func_30_4dfb: step 4, once no message prints: the agility gain shown.
SECTION "func_30_4dfb", ROMX[$4DFB], BANK[$30]
func_30_4dfb:
  ld a, [text_state]
  and a
  ret nz
  ld a, [battle_action_args + 3]
  ld [battle_effect_value], a
  call func_30_6b4e
  ld a, BATTLE_MSG_AGILITY_GAIN
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_4e16

; func_30_4e16: step 5, once no message prints: the spell learnt shown, or
; with none the same member examined again.
SECTION "func_30_4e16", ROMX[$4E16], BANK[$30]
func_30_4e16:
  ld a, [text_state]
  and a
  ret nz
  ld a, [battle_action_args + 6]
  cp NO_SPELL
  jr z, func_30_4e32.examine
  ld [battle_action], a
  call func_30_6b41
  ld a, BATTLE_MSG_SPELL_LEARNT
  call func_30_6aef
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_4e32

; func_30_4e32: step 6, once no message prints: the same member examined
; again.
SECTION "func_30_4e32", ROMX[$4E32], BANK[$30]
func_30_4e32:
  ld a, [text_state]
  and a
  ret nz
.examine:
  ld a, LEVEL_UP_EXAMINE
  ld [mode_substate], a
  ret
  ASSERT @ == func_30_4e3d

; func_30_4e3d: one level's growth for member battle_actor, whose record
; battle_actor_ptr holds with the level byte just raised: the five gains
; and the spell learnt (NO_SPELL for none) into battle_action_args + 1..6,
; the gains added to the maxima and the three bases (each at most 255), the
; derived values recomputed. battle_order_ptr = the level byte. AF, BC, DE
; and HL change.
SECTION "func_30_4e3d", ROMX[$4E3D], BANK[$30]
func_30_4e3d:
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  ld de, RECORD_LEVEL
  add hl, de
  ld a, [hl]
  ld [battle_order_ptr], a
  push hl
  call func_30_4ea6
  ld [battle_action_args + 1], a
  call func_30_4eba
  ld [battle_action_args + 2], a
  call func_30_4ee5
  ld [battle_action_args + 3], a
  call func_30_4ed0
  ld [battle_action_args + 4], a
  call func_30_4ee0
  ld [battle_action_args + 5], a
  call func_30_4f10
  ld [battle_action_args + 6], a
  pop hl
  ld de, RECORD_MAX_HP - RECORD_LEVEL
  add hl, de
  ld de, battle_action_args + 1
  call .add
  ASSERT RECORD_MAX_MP == RECORD_MAX_HP + 2
  inc hl
  inc hl
  call .add
  ASSERT RECORD_TURN_ORDER == RECORD_MAX_MP + 3
  inc hl
  inc hl
  inc hl
  call .add
  ASSERT RECORD_BASE_ATTACK == RECORD_TURN_ORDER + 1
  inc hl
  call .add
  ASSERT RECORD_BASE_DEFENCE == RECORD_BASE_ATTACK + 1
  inc hl
  call .add
  ld a, [battle_actor]
  ld [member_index], a
  jp func_30_5930
; [HL] += [DE], at most 255; DE on the next gain.
.add:
  ld a, [de]
  inc de
  add a, [hl]
  jr nc, .sum
  ld a, $FF
.sum:
  ld [hl], a
  ret
  ASSERT @ <= func_30_4ea6

; The gain routines: A = the gain of one statistic at the level in
; battle_order_ptr, 0 where the member has no table of it. C, DE and HL
; change.
; func_30_4ea6: maximum hit points.
SECTION "func_30_4ea6", ROMX[$4EA6], BANK[$30]
func_30_4ea6:
  ld hl, growth_max_hp
  ld c, NAME_BIT_HP
  jr func_30_4ee5.gain
  ASSERT @ <= func_30_4eba

; func_30_4eba: maximum magic points.
SECTION "func_30_4eba", ROMX[$4EBA], BANK[$30]
func_30_4eba:
  ld hl, growth_max_mp
  ld c, NAME_BIT_MP
  jr func_30_4ee5.gain
  ASSERT @ <= func_30_4ed0

; func_30_4ed0: strength, the base of attack.
SECTION "func_30_4ed0", ROMX[$4ED0], BANK[$30]
func_30_4ed0:
  ld hl, growth_strength
  ld c, NAME_BIT_STRENGTH
  jr func_30_4ee5.gain
  ASSERT @ <= func_30_4ee0

; func_30_4ee0: the base of defence, its variant by the agility bit.
SECTION "func_30_4ee0", ROMX[$4EE0], BANK[$30]
func_30_4ee0:
  ld hl, growth_defence
  jr func_30_4ee5.agility_bit
  ASSERT @ == func_30_4ee5

; func_30_4ee5: agility. The shared part, .gain: HL = the statistic's
; pointer table, C = its name_bits bit: the first game's variant by that bit,
; the second game's member by battle_actor.
SECTION "func_30_4ee5", ROMX[$4EE5], BANK[$30]
func_30_4ee5:
  ld hl, growth_agility
.agility_bit:
  ld c, NAME_BIT_AGILITY
.gain:
  ld a, [game_select]
  and a
  jr nz, .member
  ld a, [name_bits]
  and c
  jr z, .variant
  ld a, 2
  jr .variant
.member:
  ld a, [battle_actor]
  add a, a
  add a, 4
.variant:
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  or h
  ret z
  ld a, [battle_order_ptr]
  ld e, a
  add hl, de
  ld a, [hl]
  ret
  ASSERT @ == func_30_4f10

; func_30_4f10: A = the spell learnt at the level in battle_order_ptr (the
; level shown in the member's list of learning levels): the next of its
; spells in order, the count of spells known raised; NO_SPELL when none.
; BC, DE and HL change.
SECTION "func_30_4f10", ROMX[$4F10], BANK[$30]
func_30_4f10:
  ld a, [game_select]
  and a
  jr z, .variant
  ld a, [battle_actor]
  add a, a
  add a, 4
.variant:
  ld e, a
  ld d, 0
  ld hl, spell_learn_levels
  add hl, de
  push de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  or h
  jr z, .none
  ld a, [battle_order_ptr]
  inc a
  ld c, a
.level:
  ld a, [hli]
  and a
  jr z, .none
  cp c
  jr nz, .level
  pop de
  ld hl, spell_learn_order
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  ld de, RECORD_SPELLS
  add hl, de
  ld a, [hl]
  inc [hl]
  pop hl
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hl]
  ret
.none:
  pop de
  ld a, NO_SPELL
  ret
  ASSERT @ <= func_30_4f67

; func_30_4f67: A = the level (as shown, from 1) that the acting member's
; experience reaches: the thresholds of its table that are at most the
; experience, counted in math_scratch; the top experience gives the top
; level at once. First game member 0, second game battle_actor with
; battle_actor_ptr. BC, DE and HL change.
SECTION "func_30_4f67", ROMX[$4F67], BANK[$30]
func_30_4f67:
  xor a
  ldh [math_scratch], a
  ld a, [game_select]
  and a
  jr nz, .second_game
  ld hl, party_records + RECORD_EXPERIENCE
  ld a, [hli]
  ld e, a
  ld d, [hl]
  ld a, e
  and d
  inc a
  jr nz, .first_count
  ld a, FIRST_GAME_LEVELS
  ret
.first_count:
  ld hl, experience_table
.first_entry:
  ld a, e
  sub a, [hl]
  inc hl
  ld a, d
  sbc a, [hl]
  inc hl
  jr c, .counted
  ldh a, [math_scratch]
  inc a
  ldh [math_scratch], a
  jr .first_entry
.counted:
  ldh a, [math_scratch]
  ret
.second_game:
  ld a, [battle_actor]
  add a, a
  ld e, a
  ld d, 0
  ld hl, member_experience_ptrs
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  push hl
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  ld de, RECORD_EXPERIENCE
  add hl, de
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld c, [hl]                    ; the experience in C:D:E
  pop hl
  ld a, e
  cp LOW(EXPERIENCE_CAP_SECOND)
  jr nz, .second_entry
  ld a, d
  cp HIGH(EXPERIENCE_CAP_SECOND)
  jr nz, .second_entry
  ld a, c
  cp EXPERIENCE_CAP_SECOND >> 16
  jr nz, .second_entry
  ld a, [battle_actor]
  ld e, a
  ld d, 0
  ld hl, member_level_caps
  add hl, de
  ld a, [hl]
  ret
.second_entry:
  ld a, e
  sub a, [hl]
  inc hl
  ld a, d
  sbc a, [hl]
  inc hl
  ld a, c
  sbc a, [hl]
  inc hl
  jr c, .counted
  ldh a, [math_scratch]
  inc a
  ldh [math_scratch], a
  jr .second_entry
  ASSERT @ <= member_experience_ptrs

; The second game's experience tables by member index, and each member's top
; level (its table's rows).
SECTION "member_experience_ptrs", ROMX[$4FF9], BANK[$30]
member_experience_ptrs:
  dw party_exp_table_0, party_exp_table_1, party_exp_table_2
  ASSERT @ == member_level_caps
SECTION "member_level_caps", ROMX[$4FFF], BANK[$30]
member_level_caps:
  db 50, 45, 35
  ASSERT @ == func_30_5002
