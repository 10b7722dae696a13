; A member's item used in battle: the handler by item number, each handler
; with its result kind for the item report, the chosen slot and its removal,
; and the weapon changed in battle followed by the member's attack.

DEF ITEM_KIND_NO_EFFECT     EQU $00   ; item_result_steps rows, by handler
DEF ITEM_KIND_CHANGES_NOTHING EQU $01
DEF ITEM_KIND_NO_USE        EQU $02
DEF ITEM_KIND_FIRE_SPELL    EQU $03
DEF ITEM_KIND_FIRE_BLADE    EQU $04
DEF ITEM_KIND_GROUP_BLAST   EQU $05
DEF ITEM_KIND_DAZZLE        EQU $06
DEF ITEM_KIND_SHIELD_HEAL   EQU $07
DEF ITEM_KIND_REVIVAL       EQU $08
DEF ITEM_KIND_HERB          EQU $09
DEF ITEM_KIND_LANTERN       EQU $0A
DEF ITEM_KIND_THROWN        EQU $0B
DEF ITEM_KIND_MAGIC         EQU $0D
DEF ITEM_KIND_TOGGLED       EQU $0E
DEF ITEM_KIND_WORN          EQU $0F
DEF ITEM_KIND_CURE          EQU $10
DEF ITEM_KIND_THROWN_AWAY   EQU $11
DEF ITEM_KIND_HORN          EQU $12
DEF ITEM_KIND_TOLD          EQU $13
DEF ITEM_KIND_SALVE         EQU $14
DEF ITEM_KIND_SPEAKS        EQU $15
DEF ITEM_KIND_SHAKEN        EQU $16
DEF ITEM_KIND_SHINES        EQU $17
DEF ITEM_KIND_RAISED        EQU $18
DEF ITEM_KIND_READ          EQU $19
DEF ITEM_KIND_WAVED         EQU $1A
DEF ITEM_KIND_PLAYED        EQU $1B

DEF BATTLE_MSG_ITEM_OFF     EQU $20   ; an accessory taken off
DEF BATTLE_MSG_ONE_AEGIS    EQU $83   ; a second aegis refused
DEF BATTLE_MSG_ITEM_WORN    EQU $64   ; a worn item put on for good
DEF BATTLE_MSG_ITEM_FLEES   EQU $56
DEF BATTLE_MSG_TOLD_FIRST   EQU $50   ; $50-$53: the four told items
DEF BATTLE_MSG_READ_OUT     EQU $5D
DEF BATTLE_MSG_SALVE_CALMS  EQU $79
DEF BATTLE_MSG_VOICE        EQU $5E
DEF BATTLE_MSG_LIGHT        EQU $5F
DEF BATTLE_MSG_WEAPON_CHANGED EQU $2F

DEF ITEM_CALMING_SALVE      EQU $5F
DEF ITEM_ENEMY_CALM         EQU $11   ; an enemy type the thrown items barely touch
DEF SLEEPER_ALWAYS          EQU $19   ; the types the lulling item puts to sleep
DEF SLEEPER_SOMETIMES_1     EQU $1A
DEF SLEEPER_SOMETIMES_2     EQU $24
DEF SLEEP_FRAMES            EQU $20   ; frame counters below this lull the two
DEF LULLED                  EQU 1     ; battle_effect_msg: the enemy fell asleep
DEF THROW_MISSED            EQU 1     ; battle_effect_msg of a thrown miss
DEF ITEM_BROKE              EQU 1     ; battle_effect_msg: the magic item broke
DEF BREAKS_BELOW            EQU $19   ; 25 in 256
DEF DAZZLED_MISS_FROM       EQU $80
DEF WARD_STATUS_BIT         EQU 1
DEF CHARM_STATUS_BIT        EQU 2
DEF REAPER_STATUS_BIT       EQU 0
DEF HERB_COPY               EQU $10   ; one copy in item_stacks' high nibble
DEF HALLOWED_TYPES          EQU 10

DEF SPELL_SINGLE_BLAST      EQU $0A
DEF SPELL_GROUP_BLAST       EQU $0D
DEF SPELL_GREAT_HEAL        EQU $16

; item_message message, kind: a handler that only leaves its message and kind
; (8 bytes).
MACRO item_message
  ld a, \1
  ld [battle_effect_msg], a
  ld a, \2
  ret
ENDM

; spell_item spell, handler, kind: the item runs the spell's handler
; (11 bytes).
MACRO spell_item
  ld a, \1
  ld [battle_action], a
  call \2
  ld a, \3
  ret
ENDM

; random_from base, spread: A = base + 0..spread.
MACRO random_from
  ld a, \2
  call func_0d12
  IF \1 == 1
    inc a
  ELSE
    add a, \1
  ENDC
ENDM

; func_34_6131: category 4, the item of the chosen slot used: its number into
; battle_item, its handler's result kind into battle_action_vars.
SECTION "func_34_6131", ROMX[$6131], BANK[$34]
func_34_6131:
  call func_34_620d
  and ITEM_NUMBER_MASK
  ld [battle_item], a
  call func_34_6140
  ld [battle_action_vars], a
  ret
  ASSERT @ == func_34_6140

SECTION "func_34_6140", ROMX[$6140], BANK[$34]
func_34_6140:
  ASSERT @ + 1 == item_use_handlers
  rst $00

; By item number $00-$65.
SECTION "item_use_handlers", ROMX[$6141], BANK[$34]
item_use_handlers:
  dw func_34_6235, func_34_6245, func_34_6245, func_34_6245  ; $00-$03
  dw func_34_6245, func_34_6245, func_34_62cf, func_34_6245  ; $04-$07
  dw func_34_6235, func_34_6235, func_34_6235, func_34_6235  ; $08-$0B
  dw func_34_6235, func_34_6235, func_34_6235, func_34_6235  ; $0C-$0F
  dw func_34_6235, func_34_6235, func_34_6355, func_34_638c  ; $10-$13
  dw func_34_624d, func_34_6399, func_34_63a1, func_34_63a9  ; $14-$17
  dw func_34_6235, func_34_6235, func_34_63dc, func_34_6414  ; $18-$1B
  dw func_34_6235, func_34_6235, func_34_6417, func_34_6235  ; $1C-$1F
  dw func_34_6235, func_34_6297, func_34_6297, func_34_624d  ; $20-$23
  dw func_34_6245, func_34_6245, func_34_6245, func_34_6305  ; $24-$27
  dw func_34_6245, func_34_6245, func_34_6310, func_34_6245  ; $28-$2B
  dw func_34_6245, func_34_6245, func_34_6245, func_34_6245  ; $2C-$2F
  dw func_34_631b, func_34_6245, func_34_6310, func_34_6245  ; $30-$33
  dw func_34_6235, func_34_6235, func_34_6235, func_34_6235  ; $34-$37
  dw func_34_6235, func_34_6235, func_34_6235, func_34_6235  ; $38-$3B
  dw func_34_6235, func_34_6235, func_34_6235, func_34_6235  ; $3C-$3F
  dw func_34_6235, func_34_6326, func_34_6235, func_34_6235  ; $40-$43
  dw func_34_6235, func_34_6235, func_34_6235, func_34_6355  ; $44-$47
  dw func_34_642b, func_34_645d, func_34_6399, func_34_624d  ; $48-$4B
  dw func_34_641b, func_34_64c9, func_34_641f, func_34_6505  ; $4C-$4F
  dw func_34_624d, func_34_650d, func_34_6515, func_34_6515  ; $50-$53
  dw func_34_623d, func_34_623d, func_34_623d, func_34_623d  ; $54-$57
  dw func_34_6527, func_34_652f, func_34_6341, func_34_6532  ; $58-$5B
  dw func_34_6532, func_34_6423, func_34_6297, func_34_6515  ; $5C-$5F
  dw func_34_623d, func_34_653a, func_34_654b, func_34_6586  ; $60-$63
  dw func_34_6598, func_34_65a9                              ; $64-$65
  ASSERT @ == func_34_620d

; func_34_620d: HL = the actor's chosen item slot, A = its content. DE
; changes.
SECTION "func_34_620d", ROMX[$620D], BANK[$34]
func_34_620d:
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_ARG
  add hl, de
  ld a, [hl]
  ld de, RECORD_ITEMS - RECORD_COMMAND_ARG
  add hl, de
  ld e, a
  ld d, 0
  add hl, de
  ld a, [hl]
  ret
  ASSERT @ <= func_34_6226

; func_34_6226: the chosen item used up: its slot emptied and the actor's
; items sorted, which moves the gap to the end.
SECTION "func_34_6226", ROMX[$6226], BANK[$34]
func_34_6226:
  call func_34_620d
  ld [hl], 0
; sort_actor_items: the actor's items sorted, equipped ones first.
sort_actor_items:
  ld a, [battle_actor]
  ld [member_index], a
  jp func_21e0
  ASSERT @ <= func_34_6235

; func_34_6235, _623d, _6245: items that do nothing in battle.
SECTION "func_34_6235", ROMX[$6235], BANK[$34]
func_34_6235:
  item_message BATTLE_MSG_NOTHING, ITEM_KIND_NO_EFFECT
  ASSERT @ == func_34_623d

SECTION "func_34_623d", ROMX[$623D], BANK[$34]
func_34_623d:
  item_message BATTLE_MSG_NOTHING, ITEM_KIND_CHANGES_NOTHING
  ASSERT @ == func_34_6245

SECTION "func_34_6245", ROMX[$6245], BANK[$34]
func_34_6245:
  item_message BATTLE_MSG_NOTHING, ITEM_KIND_NO_USE
  ASSERT @ == func_34_624d

; func_34_624d: an accessory taken off, or put on (a second aegis refused);
; the items sorted and the attack and defence recomputed.
SECTION "func_34_624d", ROMX[$624D], BANK[$34]
func_34_624d:
  call func_34_620d
  bit ITEM_EQUIPPED_BIT, a
  jr z, .put_on
  res ITEM_EQUIPPED_BIT, [hl]
  ld a, BATTLE_MSG_ITEM_OFF
  jr .sort
.put_on:
  ld a, [battle_item]
  cp ITEM_AEGIS
  jr nz, .wear
  push hl
  ld a, ITEM_AEGIS_EQUIPPED
  ldh [math_scratch], a
  ld a, [battle_actor]
  ldh [math_scratch + 1], a
  far_call func_30_532c
  pop hl
  ldh a, [math_scratch]
  and a
  ld a, BATTLE_MSG_ONE_AEGIS
  jr nz, .sort
.wear:
  set ITEM_EQUIPPED_BIT, [hl]
  ld a, BATTLE_MSG_ITEM_ON
.sort:
  ld [battle_effect_msg], a
  call sort_actor_items
  far_call func_30_5930
  ld a, ITEM_KIND_TOGGLED
  ret
  ASSERT @ <= func_34_6297

; func_34_6297: a worn item put on for good, with its status bit; worn
; already, it stays so.
SECTION "func_34_6297", ROMX[$6297], BANK[$34]
func_34_6297:
  call func_34_620d
  bit ITEM_EQUIPPED_BIT, a
  ld a, BATTLE_MSG_WONT_LET_GO
  jr nz, .sort
  set ITEM_EQUIPPED_BIT, [hl]
  hl_from battle_actor_ptr
  ld de, RECORD_STATUS
  add hl, de
  ld a, [battle_item]
  cp ITEM_WARD
  jr nz, .charm
  set WARD_STATUS_BIT, [hl]
  jr .worn
.charm:
  set CHARM_STATUS_BIT, [hl]
.worn:
  ld a, BATTLE_MSG_ITEM_WORN
.sort:
  ld [battle_effect_msg], a
  call sort_actor_items
  ld a, ITEM_KIND_WORN
  ret
  ASSERT @ <= func_34_62cf

; func_34_62cf: the fire blade: the averaged 12..36 on the enemy of the
; chosen group that the target resolution picks, unless it resists.
SECTION "func_34_62cf", ROMX[$62CF], BANK[$34]
func_34_62cf:
  ld a, SPELL_SINGLE_BLAST
  ld [battle_action], a
  averaged 12, 36
  ld [battle_effect_value], a
  call func_34_5e0e
  call func_34_6bf4
  and a
  jr z, .lands
  xor a
  ld [battle_target_results], a
  jr .done
.lands:
  ld de, battle_target_results
  ld a, [battle_effect_value]
  call func_34_6835
.done:
  ld a, ITEM_KIND_FIRE_BLADE
  ret
  ASSERT @ <= func_34_6305

; func_34_6305, _6310, _631b: weapons that cast a spell's effect.
SECTION "func_34_6305", ROMX[$6305], BANK[$34]
func_34_6305:
  spell_item SPELL_SINGLE_BLAST, func_34_67ba, ITEM_KIND_FIRE_SPELL
  ASSERT @ == func_34_6310

SECTION "func_34_6310", ROMX[$6310], BANK[$34]
func_34_6310:
  spell_item SPELL_GROUP_BLAST, func_34_681d, ITEM_KIND_GROUP_BLAST
  ASSERT @ == func_34_631b

SECTION "func_34_631b", ROMX[$631B], BANK[$34]
func_34_631b:
  spell_item SPELL_BLIND, func_34_6873, ITEM_KIND_DAZZLE
  ASSERT @ == func_34_6326

; func_34_6326: the healing shield heals its user, whoever was chosen.
SECTION "func_34_6326", ROMX[$6326], BANK[$34]
func_34_6326:
  hl_from battle_actor_ptr
  ld de, RECORD_COMMAND_TARGET
  add hl, de
  ld a, [battle_actor]
  ld [hl], a
  spell_item SPELL_GREAT_HEAL, func_34_6765, ITEM_KIND_SHIELD_HEAL
  ASSERT @ <= func_34_6341

; func_34_6341: the revival item, used up when the member was fallen.
SECTION "func_34_6341", ROMX[$6341], BANK[$34]
func_34_6341:
  ld a, SPELL_REVIVAL
  ld [battle_action], a
  call func_34_6a8d
  ld a, [battle_effect_msg]
  and a
  call z, func_34_6226
  ld a, ITEM_KIND_REVIVAL
  ret
  ASSERT @ <= func_34_6355

; func_34_6355: a herb: the chosen member, unless it has no hit points, heals
; 20 + 0..15. In the first game one counted copy goes (the herb with the
; last, or with none counted); in the second the herb goes.
SECTION "func_34_6355", ROMX[$6355], BANK[$34]
func_34_6355:
  call func_34_678e
  cp NOT_A_TARGET
  jp z, func_34_623d
  push hl
  random_from 20, 15
  pop hl
  call func_34_6778
  ld a, [game_select]
  and a
  jr nz, .used_up
  ld hl, item_stacks
  ld a, [hl]
  sub HERB_COPY
  jr c, .used_up
  ld [hl], a
  cp HERB_COPY
  jr nc, .kept
.used_up:
  call func_34_6226
.kept:
  ld a, ITEM_KIND_HERB
  ret
  ASSERT @ <= func_34_638c

; func_34_638c: the lantern thrown, 4 + 0..2.
SECTION "func_34_638c", ROMX[$638C], BANK[$34]
func_34_638c:
  random_from 4, 2
  call func_34_63b6
  ld a, ITEM_KIND_LANTERN
  ret
  ASSERT @ == func_34_6399

SECTION "func_34_6399", ROMX[$6399], BANK[$34]
func_34_6399:
  item_message BATTLE_MSG_ITEM_FLEES, ITEM_KIND_THROWN_AWAY
  ASSERT @ == func_34_63a1

SECTION "func_34_63a1", ROMX[$63A1], BANK[$34]
func_34_63a1:
  item_message BATTLE_MSG_NOTHING, ITEM_KIND_PLAYED
  ASSERT @ == func_34_63a9

; func_34_63a9: the flask thrown, 16 + 0..4.
SECTION "func_34_63a9", ROMX[$63A9], BANK[$34]
func_34_63a9:
  random_from 16, 4
  call func_34_63b6
  ld a, ITEM_KIND_THROWN
  ret
  ASSERT @ == func_34_63b6

; func_34_63b6: damage A thrown at the enemy of the chosen group that the
; target resolution picks (type ITEM_ENEMY_CALM: 0 or 1 by the frame
; counter), battle_effect_msg 0; the item is used up.
SECTION "func_34_63b6", ROMX[$63B6], BANK[$34]
func_34_63b6:
  ld [battle_effect_value], a
  call func_34_5e0e
  hl_from battle_target_ptr
  ld a, [hl]
  cp ITEM_ENEMY_CALM
  jr nz, .hits
  ld a, [frame_counter]
  and 1
  ld [battle_effect_value], a
.hits:
  xor a
  ld [battle_effect_msg], a
  call func_34_5a7f
  jp func_34_6226
  ASSERT @ <= func_34_63dc

; func_34_63dc: the lulling item on enemy slot 0, whatever group was chosen:
; type SLEEPER_ALWAYS sleeps, the two others only in the first 32 of every 256
; frames; battle_effect_msg LULLED when it slept. The item stays.
SECTION "func_34_63dc", ROMX[$63DC], BANK[$34]
func_34_63dc:
  xor a
  ld [battle_target], a
  ld hl, enemy_slot
  ld a, l
  ld [battle_target_ptr], a
  ld a, h
  ld [battle_target_ptr + 1], a
  ld a, [hl]
  cp SLEEPER_ALWAYS
  jr z, .sleeps
  cp SLEEPER_SOMETIMES_1
  jr z, .by_frame
  cp SLEEPER_SOMETIMES_2
  jr nz, .fails
.by_frame:
  ld a, [frame_counter]
  cp SLEEP_FRAMES
  jr nc, .fails
.sleeps:
  ld de, ENEMY_SLOT_STATUS
  add hl, de
  ld a, [hl]
  and $F0
  or ENEMY_PUT_TO_SLEEP
  ld [hl], a
  ld a, LULLED
  jr .message
.fails:
  xor a
.message:
  ld [battle_effect_msg], a
  ld a, ITEM_KIND_LULL
  ret
  ASSERT @ == func_34_6414

SECTION "func_34_6414", ROMX[$6414], BANK[$34]
func_34_6414:
  ld a, ITEM_KIND_HORN
  ret
  ASSERT @ == func_34_6417

; func_34_6417, _641b, _641f, _6423: the told items, one message each.
SECTION "func_34_6417", ROMX[$6417], BANK[$34]
func_34_6417:
  ld a, BATTLE_MSG_TOLD_FIRST
  jr told_item
  ASSERT @ == func_34_641b

SECTION "func_34_641b", ROMX[$641B], BANK[$34]
func_34_641b:
  ld a, BATTLE_MSG_TOLD_FIRST + 1
  jr told_item
  ASSERT @ == func_34_641f

SECTION "func_34_641f", ROMX[$641F], BANK[$34]
func_34_641f:
  ld a, BATTLE_MSG_TOLD_FIRST + 2
  jr told_item
  ASSERT @ == func_34_6423

SECTION "func_34_6423", ROMX[$6423], BANK[$34]
func_34_6423:
  ld a, BATTLE_MSG_TOLD_FIRST + 3
told_item:
  ld [battle_effect_msg], a
  ld a, ITEM_KIND_TOLD
  ret
  ASSERT @ == func_34_642b

; func_34_642b: the cure: the chosen member, standing and poisoned, cured;
; the item is used up.
SECTION "func_34_642b", ROMX[$642B], BANK[$34]
func_34_642b:
  call chosen_member_target
  ld de, RECORD_STATUS
  add hl, de
  bit STATUS_FALLEN_BIT, [hl]
  jp nz, func_34_623d
  bit STATUS_AILMENT_BIT, [hl]
  jp z, func_34_623d
  res STATUS_AILMENT_BIT, [hl]
  call func_34_6226
  ld a, ITEM_KIND_CURE
  ret
  ASSERT @ <= func_34_645d

; func_34_645d: the hallowed water, used up at once: a dazzled thrower misses
; half the time (battle_effect_msg THROW_MISSED); else 10 + 0..5 on the enemy
; the target resolution picks, 0 unless its type is one of hallowed_types.
SECTION "func_34_645d", ROMX[$645D], BANK[$34]
func_34_645d:
  call func_34_6226
  hl_from battle_actor_ptr
  ld de, RECORD_BATTLE_STATUS
  add hl, de
  bit BATTLE_STATUS_MAY_MISS_BIT, [hl]
  jr z, .aimed
  call func_0d61
  cp DAZZLED_MISS_FROM
  jr c, .aimed
  call func_34_5e0e
  ld a, THROW_MISSED
  ld [battle_effect_msg], a
  jr .apply
.aimed:
  random_from 10, 5
  ld [battle_effect_value], a
  call func_34_5e0e
  hl_from battle_target_ptr
  ld a, [hl]
  ld hl, hallowed_types
  ld b, HALLOWED_TYPES
.type:
  cp [hl]
  inc hl
  jr z, .listed
  dec b
  jr nz, .type
  xor a
  ld [battle_effect_value], a
.listed:
  xor a
  ld [battle_effect_msg], a
.apply:
  call func_34_5a7f
  ld a, ITEM_KIND_THROWN
  ret

; The enemy types the hallowed water hurts.
hallowed_types:
  db $2F, $3A, $45, $48, $4D, $52, $55, $5F, $61, $6B
  ASSERT @ <= func_34_64c9

; func_34_64c9: the magic item: the user, unless member 0, regains
; 20 + 0..7 magic points; it breaks 25 times in 256 (battle_effect_msg
; ITEM_BROKE) and is used up then.
SECTION "func_34_64c9", ROMX[$64C9], BANK[$34]
func_34_64c9:
  ld a, [battle_actor]
  and a
  jp z, func_34_623d
  random_from 20, 7
  ld b, a
  hl_from battle_actor_ptr
  ld de, RECORD_MP
  add hl, de
  ld a, b
  call func_34_6778
  call func_0d61
  cp BREAKS_BELOW
  ld a, 0
  jr nc, .kept
  call func_34_6226
  ld a, ITEM_BROKE
.kept:
  ld [battle_effect_msg], a
  ld a, ITEM_KIND_MAGIC
  ret
  ASSERT @ <= func_34_6505

SECTION "func_34_6505", ROMX[$6505], BANK[$34]
func_34_6505:
  item_message BATTLE_MSG_NOTHING, ITEM_KIND_READ
  ASSERT @ == func_34_650d

SECTION "func_34_650d", ROMX[$650D], BANK[$34]
func_34_650d:
  item_message BATTLE_MSG_READ_OUT, ITEM_KIND_WAVED
  ASSERT @ == func_34_6515

; func_34_6515: the salves; the calming salve has a message of its own.
SECTION "func_34_6515", ROMX[$6515], BANK[$34]
func_34_6515:
  ld a, [battle_item]
  cp ITEM_CALMING_SALVE
  ld a, BATTLE_MSG_SALVE_CALMS
  jr z, .message
  ld a, BATTLE_MSG_NOTHING
.message:
  ld [battle_effect_msg], a
  ld a, ITEM_KIND_SALVE
  ret
  ASSERT @ <= func_34_6527

SECTION "func_34_6527", ROMX[$6527], BANK[$34]
func_34_6527:
  item_message BATTLE_MSG_VOICE, ITEM_KIND_SPEAKS
  ASSERT @ == func_34_652f

SECTION "func_34_652f", ROMX[$652F], BANK[$34]
func_34_652f:
  ld a, ITEM_KIND_SHAKEN
  ret
  ASSERT @ == func_34_6532

SECTION "func_34_6532", ROMX[$6532], BANK[$34]
func_34_6532:
  item_message BATTLE_MSG_LIGHT, ITEM_KIND_SHINES
  ASSERT @ == func_34_653a

; func_34_653a .. _65a9: the five items that raise a value of the chosen
; member for good, used up (the one for the magic maximum only when there is
; one to raise).
SECTION "func_34_653a", ROMX[$653A], BANK[$34]
func_34_653a:
  call func_34_6226
  random_from 1, 2
  ld de, RECORD_TURN_ORDER
  jr raise_value
  ASSERT @ <= func_34_654b

SECTION "func_34_654b", ROMX[$654B], BANK[$34]
func_34_654b:
  random_from 3, 2
  ld [battle_effect_value], a
  call chosen_member_target
  ld de, RECORD_MP + 1
  add hl, de
  ld a, [hl]
  and a
  jr nz, .raised
  ld [battle_effect_value], a
  jr .tail
.raised:
  call func_34_6226
.tail:
  ld a, [battle_effect_value]
  ld de, RECORD_MP + 1
  jr raise_value
  ASSERT @ <= func_34_6586

SECTION "func_34_6586", ROMX[$6586], BANK[$34]
func_34_6586:
  call func_34_6226
  random_from 4, 2
  ld de, RECORD_HP + 1
  jr raise_value
  ASSERT @ <= func_34_6598

SECTION "func_34_6598", ROMX[$6598], BANK[$34]
func_34_6598:
  call func_34_6226
  random_from 1, 2
  ld de, RECORD_BASE_ATTACK
  jr raise_value
  ASSERT @ <= func_34_65a9

SECTION "func_34_65a9", ROMX[$65A9], BANK[$34]
func_34_65a9:
  call func_34_6226
  ld a, 4
  ld de, RECORD_BASE_DEFENCE
  jr raise_value
  ASSERT @ <= raise_value

; raise_value: battle_effect_value = A, added to field DE of the chosen
; member (battle_target and _ptr set), at most 255.
SECTION "raise_value", ROMX[$65B4], BANK[$34]
raise_value:
  ld [battle_effect_value], a
  push de
  call chosen_member_target
  pop de
  add hl, de
  ld a, [battle_effect_value]
  add a, [hl]
  jr nc, .store
  ld a, $FF
.store:
  ld [hl], a
  ld a, ITEM_KIND_RAISED
  ret
  ASSERT @ <= func_34_65de

; func_34_65de: category 5, the chosen weapon put on in place of the worn one
; (a worn reaper stays: message BATTLE_MSG_WONT_LET_GO), the items sorted,
; the attack recomputed, then the member attacks. battle_action_vars = the
; attack's kind, battle_effect_kind = KIND_EQUIP.
SECTION "func_34_65de", ROMX[$65DE], BANK[$34]
func_34_65de:
  call func_34_620d
  and ITEM_NUMBER_MASK
  ld [battle_item], a
  push hl
  hl_from battle_actor_ptr
  ld de, RECORD_EQUIPMENT
  add hl, de
  ld a, [hl]
  cp ITEM_REAPER
  jr nz, .change
  ld [battle_item], a
  pop hl
  ld a, BATTLE_MSG_WONT_LET_GO
  jr .shown
.change:
  and a
  jr z, .put_on
  ; the first equipped copy of the worn weapon taken off, if any
  push hl
  ld de, RECORD_ITEMS - RECORD_EQUIPMENT
  add hl, de
  or 1 << ITEM_EQUIPPED_BIT
  ld b, RECORD_ITEM_SLOTS
.search:
  cp [hl]
  jr z, .found
  inc hl
  dec b
  jr nz, .search
  jr .searched
.found:
  res ITEM_EQUIPPED_BIT, [hl]
.searched:
  pop hl
.put_on:
  ld a, [battle_item]
  ld [hl], a
  cp ITEM_REAPER
  jr nz, .marked
  ld de, RECORD_STATUS - RECORD_EQUIPMENT
  add hl, de
  set REAPER_STATUS_BIT, [hl]
.marked:
  pop hl
  or 1 << ITEM_EQUIPPED_BIT
  ld [hl], a
  ld a, BATTLE_MSG_WEAPON_CHANGED
.shown:
  ld [battle_action_vars + 1], a
  call sort_actor_items
  far_call func_30_5930
  xor a
  ld [battle_effect_kind], a
  call func_34_6049
  ld a, [battle_effect_kind]
  ld [battle_action_vars], a
  ld a, KIND_EQUIP
  ld [battle_effect_kind], a
  ret
  ASSERT @ <= func_34_6667
