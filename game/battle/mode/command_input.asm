; A member's command input: one step a frame on mode_substate, run by battle
; state 4 for the member in battle_actor. The steps open the battle menus,
; take the choices into the member's command bytes (battle_target_ptr: the
; command, its item slot or spell, its target), refuse an empty item list, an
; empty spell list and a spell too dear with a message, back out of every
; menu to the one before, and move the battle state on once the command is
; complete.

DEF INPUT_COMMANDS             EQU 1   ; mode_substate: the steps by number
DEF INPUT_OPEN_GROUPS          EQU 2
DEF INPUT_OPEN_ITEMS           EQU 4
DEF INPUT_ITEMS                EQU 5
DEF INPUT_ITEM_GROUPS          EQU 6
DEF INPUT_ITEM_MEMBERS         EQU 8
DEF INPUT_OPEN_USE_OR_EQUIP    EQU 10
DEF INPUT_USE_OR_EQUIP         EQU 11
DEF INPUT_EQUIP_GROUPS         EQU 12
DEF INPUT_OPEN_SPELLS          EQU 14
DEF INPUT_SPELLS               EQU 15
DEF INPUT_SPELL_GROUPS         EQU 16
DEF INPUT_SPELL_MEMBERS        EQU 18
DEF INPUT_DONE                 EQU 20
DEF INPUT_REFUSAL              EQU 21
DEF INPUT_REFUSAL_SHOWN        EQU 22
DEF INPUT_GROUPS_BACK          EQU 2   ; a group menu's B: back by this many steps
DEF INPUT_MEMBERS_BACK         EQU 4   ; a member menu's B: to the item or spell list

DEF REFUSAL_GROUP              EQU 1   ; second bank-$0E table, group 1
DEF REFUSAL_NO_ITEMS           EQU 5   ; command_msg
DEF REFUSAL_NO_SPELLS          EQU 6
DEF REFUSAL_NO_MAGIC           EQU 7
DEF COMMAND_BACK_OUT           EQU $FF ; command_back: B in the command menu

DEF ITEM_ON_GROUP_BIT          EQU 0   ; attribute low byte: used against an enemy group
DEF ITEM_ON_MEMBER_BIT         EQU 1   ; used on a party member
DEF ITEM_WEAPON_BIT            EQU 6
DEF ITEM_TARGET_BITS           EQU 1 << ITEM_ON_GROUP_BIT | 1 << ITEM_ON_MEMBER_BIT | 1 << ITEM_WEAPON_BIT
DEF ITEM_ON_GROUP_ANYHOW       EQU $81 ; bits 7 and 0: on a group by a member who may not equip it
DEF SPELL_NO_TARGET_BITS       EQU %00010010
DEF SPELL_ON_MEMBER_BIT        EQU 0

; func_30_5002: one step of the command input.
SECTION "func_30_5002", ROMX[$5002], BANK[$30]
func_30_5002:
  xor a
  ld [command_back], a
  ld a, [mode_substate]
  rst $00
  ASSERT @ == command_input_steps

SECTION "command_input_steps", ROMX[$500A], BANK[$30]
command_input_steps:
  dw func_30_5038               ; 0: the command menu opened
  dw func_30_5058               ; 1: the command
  dw func_30_5095               ; 2: the group menu opened (attack)
  dw func_30_50a4               ; 3: the group
  dw func_30_50cc               ; 4: the item menu opened
  dw func_30_50eb               ; 5: the item
  dw func_30_5095               ; 6: the group menu opened (item)
  dw func_30_50a4               ; 7: the group
  dw func_30_5275               ; 8: the member menu opened (item)
  dw func_30_528b               ; 9: the member
  dw func_30_520a               ; 10: the use or equip menu opened
  dw func_30_5219               ; 11: use or equip
  dw func_30_5095               ; 12: the group menu opened (use or equip)
  dw func_30_50a4               ; 13: the group
  dw func_30_5170               ; 14: the spell menu opened
  dw func_30_5190               ; 15: the spell
  dw func_30_5095               ; 16: the group menu opened (spell)
  dw func_30_50a4               ; 17: the group
  dw func_30_5275               ; 18: the member menu opened (spell)
  dw func_30_528b               ; 19: the member
  dw func_30_52b6               ; 20: the command complete
  dw func_30_52be               ; 21: a refusal shown
  dw func_30_52f9               ; 22: back from the refusal
  ASSERT @ == func_30_5038

; func_30_5038: step 0. The battle windows off, the status window in its
; command layout, an empty menu stack and the command menu.
SECTION "func_30_5038", ROMX[$5038], BANK[$30]
func_30_5038:
  call func_30_5317
  xor a
  ld [battle_party_flag], a
  far_call func_34_46f4
  xor a
  ld [menu_word], a
  ldh [math_scratch], a         ; MENU_COMMANDS
  far_call func_34_4476
  ld a, INPUT_COMMANDS
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_5058

; func_30_5058: step 1. A command: attack asks for a group, item and spell
; open their lists, run and defend are complete. B asks state 4 for the
; member before.
SECTION "func_30_5058", ROMX[$5058], BANK[$30]
func_30_5058:
  far_call func_34_41c1
  ldh a, [math_scratch]
  cp CHOSE_NOTHING
  ret z
  bit 7, a
  jr z, .command
  ld a, COMMAND_BACK_OUT
  ld [command_back], a
  ret
.command:
  ld c, a
  call command_bytes
  ld [hl], c
  ld a, c
  ld b, INPUT_OPEN_GROUPS
  cp COMMAND_ATTACK
  jr z, .next
  ld b, INPUT_OPEN_ITEMS
  cp COMMAND_USE_ITEM
  jr z, .next
  ld b, INPUT_OPEN_SPELLS
  cp COMMAND_SPELL
  jr z, .next
  ld b, INPUT_DONE
.next:
  ld a, b
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_5095

; func_30_5095: steps 2, 6, 12 and 16. The enemy group menu.
SECTION "func_30_5095", ROMX[$5095], BANK[$30]
func_30_5095:
  ld a, MENU_GROUPS
  ldh [math_scratch], a
  far_call func_34_4476
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_50a4

; func_30_50a4: steps 3, 7, 13 and 17. A group is the target; B goes back to
; the step that opened the group menu's caller.
SECTION "func_30_50a4", ROMX[$50A4], BANK[$30]
func_30_50a4:
  far_call func_34_41c1
  ldh a, [math_scratch]
  cp CHOSE_NOTHING
  ret z
  bit 7, a
  jp z, target_chosen
  ld hl, mode_substate
  ld a, [hl]
  sub INPUT_GROUPS_BACK
  ld [hl], a
  ret
  ASSERT @ <= func_30_50cc

; func_30_50cc: step 4. The item list, or the refusal of an empty one.
SECTION "func_30_50cc", ROMX[$50CC], BANK[$30]
func_30_50cc:
  ld a, MENU_ITEMS
  ldh [math_scratch], a
  far_call func_34_4476
  ldh a, [math_scratch]
  and a
  ld a, INPUT_ITEMS
  jr nz, .next
  ld a, REFUSAL_NO_ITEMS
  ld [command_msg], a
  ld a, INPUT_REFUSAL
.next:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_50eb

; func_30_50eb: step 5. An item slot: command 4 with the slot, then the
; item's target by its attribute word: none, a member, a group, the use or
; equip choice for a weapon this member may equip, a group for a weapon used
; against one.
SECTION "func_30_50eb", ROMX[$50EB], BANK[$30]
func_30_50eb:
  far_call func_34_41c1
  ldh a, [math_scratch]
  cp CHOSE_NOTHING
  ret z
  bit 7, a
  jr z, .slot
  ld a, INPUT_COMMANDS
  jr .next
.slot:
  ld c, a
  call command_bytes
  ld a, COMMAND_USE_ITEM
  ld [hli], a
  ld [hl], c
  ld a, c
  call slot_attributes
  ld a, l
  and ITEM_TARGET_BITS
  ld a, INPUT_DONE
  jr z, .next
  bit ITEM_ON_MEMBER_BIT, l
  ld a, INPUT_ITEM_MEMBERS
  jr nz, .next
  bit ITEM_WEAPON_BIT, l
  ld a, INPUT_ITEM_GROUPS
  jr z, .next
  ld a, [battle_actor]
  add LOW(equip_member_masks)
  ld e, a
  adc HIGH(equip_member_masks)
  sub e
  ld d, a
  ld a, [de]
  and h
  ld a, INPUT_OPEN_USE_OR_EQUIP
  jr nz, .next
  ld a, l
  and ITEM_ON_GROUP_ANYHOW
  cp ITEM_ON_GROUP_ANYHOW
  ld a, INPUT_ITEM_GROUPS
  jr z, .next
  ld a, INPUT_DONE
.next:
  ld [mode_substate], a
  ret

; command_bytes: HL = the actor's command bytes. A changes.
command_bytes:
  ld hl, battle_target_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ret

; slot_attributes: A = the actor's item slot. HL = the attribute word of the
; item in it (L its low byte). A and DE change.
slot_attributes:
  ld e, a
  ld d, 0
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  add hl, de
  ld de, RECORD_ITEMS
  add hl, de
  ld a, [hl]
  and ITEM_NUMBER_MASK
  ld l, a
  ld h, 0
  add hl, hl
  ld de, item_attribute_table
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ret
  ASSERT @ <= equip_member_masks

; The attribute high byte's bit that lets members 0, 1 and 2 equip an item.
SECTION "equip_member_masks", ROMX[$516D], BANK[$30]
equip_member_masks:
  db $80, $40, $20
  ASSERT @ == func_30_5170

; func_30_5170: step 14. The spell list, or the refusal of an empty one.
SECTION "func_30_5170", ROMX[$5170], BANK[$30]
func_30_5170:
  ld a, MENU_SPELLS
  ldh [math_scratch], a
  far_call func_34_4476
  ldh a, [math_scratch]
  and a
  ld a, INPUT_SPELLS
  jr nz, .next
  ld a, REFUSAL_NO_SPELLS
  ld [command_msg], a
  ld a, INPUT_REFUSAL
.next:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_5190

; func_30_5190: step 15, every frame: the cost of the spell under the cursor
; and the actor's magic points shown; a spell chosen is refused when too
; dear, else command 6's spell and its target: none, a member or a group.
SECTION "func_30_5190", ROMX[$5190], BANK[$30]
func_30_5190:
  far_call func_34_41c1
  ldh a, [math_scratch]
  cp BACKED_OUT
  jr nz, .browse
  ld a, INPUT_COMMANDS
  jr .next
.browse:
  push af
  ld hl, battle_actor_ptr
  ld a, [hli]
  ld h, [hl]
  ld l, a
  ldh a, [math_scratch + 1]
  call func_30_5362
  push af
  ld a, b
  ldh [math_scratch + 1], a
  far_call func_34_4b50
  pop af
  ldh [math_scratch + 1], a     ; enough magic points
  pop af
  ldh [math_scratch], a
  cp CHOSE_NOTHING
  ret z
  ldh a, [math_scratch + 1]
  and a
  jr nz, .chosen
  ld a, REFUSAL_NO_MAGIC
  ld [command_msg], a
  ld a, INPUT_REFUSAL
  jr .next
.chosen:
  ldh a, [math_scratch]
  ld c, a
  call command_bytes
  inc hl
  ld [hl], c
  ld a, c
  add LOW(spell_flags)
  ld l, a
  adc HIGH(spell_flags)
  sub l
  ld h, a
  ld a, [hl]
  and SPELL_NO_TARGET_BITS
  ld a, INPUT_DONE
  jr nz, .next
  bit SPELL_ON_MEMBER_BIT, [hl]
  ld a, INPUT_SPELL_MEMBERS
  jr nz, .next
  ld a, INPUT_SPELL_GROUPS
.next:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_520a

; func_30_520a: step 10. The use or equip menu.
SECTION "func_30_520a", ROMX[$520A], BANK[$30]
func_30_520a:
  ld a, MENU_USE_OR_EQUIP
  ldh [math_scratch], a
  far_call func_34_4476
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ == func_30_5219

; func_30_5219: step 11. Equip (command 5) asks for a group; use (command 4)
; asks for one only for an item used against a group.
SECTION "func_30_5219", ROMX[$5219], BANK[$30]
func_30_5219:
  far_call func_34_41c1
  ldh a, [math_scratch]
  cp CHOSE_NOTHING
  ret z
  bit 7, a
  jr z, .choice
  ld a, INPUT_ITEMS
  jr .next
.choice:
  ld c, a
  call command_bytes
  ld [hl], c
  ld a, c
  cp COMMAND_EQUIP
  ld a, INPUT_EQUIP_GROUPS
  jr z, .next
  inc hl
  ld a, [hl]
  call slot_attributes
  bit ITEM_ON_GROUP_BIT, l
  ld a, INPUT_EQUIP_GROUPS
  jr nz, .next
  ld a, INPUT_DONE
.next:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_5275

; func_30_5275: steps 8 and 18. The member menu; a party of one has none and
; takes member 0.
SECTION "func_30_5275", ROMX[$5275], BANK[$30]
func_30_5275:
  ld a, MENU_MEMBERS
  ldh [math_scratch], a
  far_call func_34_4476
  ldh a, [math_scratch]
  and a
  jr z, target_chosen
  ld hl, mode_substate
  inc [hl]
  ret
  ASSERT @ <= func_30_528b

; func_30_528b: steps 9 and 19. A member is the target; B goes back to the
; item or spell list.
SECTION "func_30_528b", ROMX[$528B], BANK[$30]
func_30_528b:
  far_call func_34_41c1
  ldh a, [math_scratch]
  cp CHOSE_NOTHING
  ret z
  bit 7, a
  jr z, target_chosen
  ld hl, mode_substate
  ld a, [hl]
  sub INPUT_MEMBERS_BACK
  ld [hl], a
  ret

; target_chosen: A = the group or member; the command is complete.
target_chosen:
  ld c, a
  call command_bytes
  inc hl
  inc hl
  ld [hl], c
  ld a, INPUT_DONE
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_52b6

; func_30_52b6: step 20. The battle windows off; the next state.
SECTION "func_30_52b6", ROMX[$52B6], BANK[$30]
func_30_52b6:
  call func_30_5317
  ld hl, mode_state
  inc [hl]
  ret
  ASSERT @ == func_30_52be

; func_30_52be: step 21. The refusal command_msg opened in the message window
; with the actor's name.
SECTION "func_30_52be", ROMX[$52BE], BANK[$30]
func_30_52be:
  far_call func_03_40a1
  ld de, text_args
  call func_30_6b7a
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld a, REFUSAL_GROUP
  ld [msg_group], a
  ld a, [command_msg]
  ld [msg_index], a
  far_call func_0e_4016
  ld a, INPUT_REFUSAL_SHOWN
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_52f9

; func_30_52f9: step 22. Once the refusal is read, one menu level backed out:
; the spell list again when it is on top, else the command menu.
SECTION "func_30_52f9", ROMX[$52F9], BANK[$30]
func_30_52f9:
  ld a, [text_state]
  and a
  ret nz
  far_call func_34_4435
  ld a, [battle_menu_id]
  cp MENU_SPELLS
  ld a, INPUT_SPELLS
  jr z, .next
  ld a, INPUT_COMMANDS
.next:
  ld [mode_substate], a
  ret
  ASSERT @ <= func_30_5317

; spell_flags: one byte for each spell. Bit 4 or 1: no target; else bit 0:
; a member; else an enemy group. Bits 2 and 3 are the spell's own.
SECTION "spell_flags", ROMX[$7EAF], BANK[$30]
spell_flags:
  db $84, $84, $84, $84, $C1, $C1, $42, $42   ; $00-$07
  db $42, $42, $84, $90, $90, $88, $88, $88   ; $08-$0F
  db $88, $88, $88, $82, $90, $C1, $C1, $C1   ; $10-$17
  db $90, $41, $42, $42, $42, $42, $42, $C1   ; $18-$1F
  ASSERT @ == battle_spell_cost_table
