; Member services: the release of the equipment-bound status (status bits
; 0-2) for 100 gold a level: the equip_effect_items lose their equipped mark,
; the pieces among them their equipment byte, and the member's item list and
; derived values follow.

; func_1e_5c53: the release's sub-state (0 the member choice, 1 the offer, 2
; back to the menu), the member choice's step (0 the list message, 1 the list
; and 2 its cursor, both shared, 3 the member examined), and step 0.
SECTION "func_1e_5c53", ROMX[$5C53], BANK[$1E]
func_1e_5c53:
  ld a, [menu_substate]
  jump_table .member_choice, func_1e_5cbd, func_1e_5ac6
  ASSERT @ == $5C5D
.member_choice:
  ld a, [menu_step]
  jump_table .list_message, func_1e_58dc, func_1e_5932, func_1e_5c86
  ASSERT @ == $5C69
.list_message:
  service_list_start SERVICES_MSG_RELEASE_LIST
  ASSERT @ <= $5C86

; func_1e_5c86: the chosen member: one with any of status bits 0-2 gets the
; offer (fallen or not), any other message $0A.
SECTION "func_1e_5c86", ROMX[$5C86], BANK[$1E]
func_1e_5c86:
  service_member_examined
  ld a, [hl]
  and STATUS_BOUND_BITS
  ret nz
  service_refused SERVICES_MSG_NOT_BOUND
  ASSERT @ <= $5CBD

; func_1e_5cbd: the offer, a step a frame: 0 the price, 1 the yes/no window
; and 2 its cursor (shared), 3 the answer.
SECTION "func_1e_5cbd", ROMX[$5CBD], BANK[$1E]
func_1e_5cbd:
  ld a, [menu_step]
  jump_table func_1e_5cc9, func_1e_5a08, func_1e_5a37, func_1e_5cff
  ASSERT @ == $5CC9

; func_1e_5cc9: the offer's step 0: the price, 100 gold a level.
SECTION "func_1e_5cc9", ROMX[$5CC9], BANK[$1E]
func_1e_5cc9:
  service_offer RELEASE_FACTOR
  ASSERT @ <= $5CFF

; func_1e_5cff: the answer; paid, the release routine and status bits 0-2
; cleared. The service ends after this step whatever the answer.
SECTION "func_1e_5cff", ROMX[$5CFF], BANK[$1E]
func_1e_5cff:
  service_paid RELEASE_FACTOR
  push hl
  call func_1e_5d65
  pop hl
  ld bc, RECORD_STATUS
  add hl, bc
  ld a, [hl]
  and ~STATUS_BOUND_BITS & $FF
  ld [hl], a
  call func_1e_4146
  service_message SERVICES_MSG_RELEASED
  ASSERT @ <= $5D65

; func_1e_5d65: the release of the record at HL, the member of the chosen
; party position: every equipped equip_effect_item keeps its slot without
; the equipped mark, and a piece among them also leaves the first of the
; four equipment bytes that holds it (none holding it: none changes); then
; the member's items are sorted and its derived values recomputed, with
; member_index = the member.
SECTION "func_1e_5d65", ROMX[$5D65], BANK[$1E]
func_1e_5d65:
  ld d, h
  ld e, l
  ld bc, RECORD_ITEMS
  add hl, bc
  ld b, RECORD_ITEM_SLOTS
.slot:
  ; A = the slot byte - EQUIPPED_CHARM_1 (no match for an unequipped item)
  ld a, [hl]
  sub EQUIPPED_CHARM_1
  cp 2  ; EFFECT_CHARM_1 or EFFECT_CHARM_2
  jr c, .unmark
  cp EQUIPPED_CHARM_3 - EQUIPPED_CHARM_1
  jr z, .unmark
  cp EQUIPPED_PIECE_1 - EQUIPPED_CHARM_1
  jr z, .piece
  cp EQUIPPED_PIECE_2 - EQUIPPED_CHARM_1
  jr z, .piece
  cp EQUIPPED_PIECE_3 - EQUIPPED_CHARM_1
  jr nz, .next
.piece:
  add EFFECT_CHARM_1  ; the item number
  push hl
  ld hl, RECORD_EQUIPMENT
  add hl, de
  ld c, RECORD_EQUIPMENT_BYTES
.equipment:
  cp [hl]
  jr nz, .other
  xor a  ; cleared: from here on only empty bytes match, and stay 0
  ld [hl], a
.other:
  inc hl
  dec c
  jr nz, .equipment
  pop hl
.unmark:
  res ITEM_EQUIPPED_BIT, [hl]
.next:
  inc hl
  dec b
  jr nz, .slot
  call chosen_member
  ld [member_index], a
  call func_21e0
  far_call func_30_5930
  ret
  ASSERT EFFECT_CHARM_2 == EFFECT_CHARM_1 + 1
  ASSERT @ <= $5DAE
