; The command menu's inventory changes: an item used up (the two stacking
; items count their copies and leave their slot at 0), handed to another
; member or moved within the same one, equipped or taken off through the
; work list, the work list written back, a member's items counted, sorted and
; its derived values recomputed.

DEF ITEM_LIST_LAST     EQU RECORD_ITEM_SLOTS  ; index of the spare entry behind the list

; func_03_4f11: sorts the items of member A, then recomputes its values.
SECTION "func_03_4f11", ROMX[$4F11], BANK[$03]
func_03_4f11:
  ld [member_index], a
  call func_21e0
  ASSERT @ == $4F17

; func_03_4f17: recomputes the attack and defence of member member_index from
; its equipment. BC, DE and HL kept.
SECTION "func_03_4f17", ROMX[$4F17], BANK[$03]
func_03_4f17:
  push hl
  push bc
  jp recompute_member
  ASSERT @ <= $4F1E

; func_03_4f1e: hands the chosen item from member menu_substate to member
; menu_step (a full receiver refused before). A stacking item moves its one
; slot and keeps its count: the receiver takes the slot unless it holds one.
SECTION "func_03_4f1e", ROMX[$4F1E], BANK[$03]
func_03_4f1e:
  ld a, [menu_step]
  ld b, a
  ld a, [menu_substate]
  cp b
  jr z, func_03_4f33
  jp hand_over_to_other
  ASSERT @ <= $4F33

; func_03_4f33: the hand-over to the holder itself: an unequipped item moves
; to the end of the inventory, an equipped one becomes the last equipped.
SECTION "func_03_4f33", ROMX[$4F33], BANK[$03]
func_03_4f33:
  ld a, [chosen_item]
  bit ITEM_EQUIPPED_BIT, a
  jr nz, .equipped
  call remove_chosen_entry
  jp func_03_4f77
.equipped:
  call func_03_4f49
  jp func_03_502d
  ASSERT @ <= $4F49

; func_03_4f49: the chosen entry to the end of the work list: the spare entry
; takes it, the entries behind it move up one, the spare keeps its copy.
SECTION "func_03_4f49", ROMX[$4F49], BANK[$03]
func_03_4f49:
  ld a, [chosen_item]
  ld [work_list + ITEM_LIST_LAST], a
  call func_03_5060
  ld d, h
  ld e, l
  inc hl
  ld a, [cursor_blink]
  ld b, a
  ld a, ITEM_LIST_LAST
  sub b
  ld b, a
  jp func_03_4f6d

; The end of func_03_4f17.
recompute_member:
  far_call func_30_5930
  pop bc
  pop hl
  ret
  ASSERT @ <= $4F6D

; func_03_4f6d: copies B bytes (0: none) from HL to DE upward; HL and DE end
; behind them.
SECTION "func_03_4f6d", ROMX[$4F6D], BANK[$03]
func_03_4f6d:
  inc b
  dec b
  ret z
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .copy
  ret
  ASSERT @ == $4F77

; func_03_4f77: the chosen item, unequipped, into the first free slot of
; member menu_step: carry clear and HL at the slot, or carry set and nothing
; written when the ten slots are full.
SECTION "func_03_4f77", ROMX[$4F77], BANK[$03]
func_03_4f77:
  ld a, [menu_step]
  call func_03_507a
  cp RECORD_ITEM_SLOTS
  scf
  ret z
  ld bc, -RECORD_ITEM_SLOTS
  add hl, bc
  call func_03_41e2
  ld a, [chosen_item]
  and $7F
  ld [hl], a
  ret
  ASSERT @ <= $4F9D

; func_03_4f9d: uses up the chosen item of member menu_substate: a stacking
; item loses a copy and its slot only with the last one (none left: nothing
; changes); any other item leaves the list. An equipped item also leaves its
; equipment place.
SECTION "func_03_4f9d", ROMX[$4F9D], BANK[$03]
func_03_4f9d:
  ld a, [chosen_item]
  ld hl, item_stacks
  cp ITEM_STACKED_LOW
  jr nz, .high
  ld a, [hl]
  and $0F
  jr z, func_03_4fe5
  dec [hl]
  ld a, [hl]
  and $0F
  jr nz, func_03_4fe5
  jr .remove
.high:
  cp ITEM_STACKED_HIGH
  jr nz, .remove
  ld a, [hl]
  sub $10
  jr c, func_03_4fe5
  ld [hl], a
  and $F0
  jr nz, func_03_4fe5
.remove:
  call remove_chosen_entry
  jr func_03_4fe5

; Clears the chosen work-list entry and writes the list back.
remove_chosen_entry:
  call func_03_5060
  ld [hl], 0
  jp func_03_502d
  ASSERT @ <= $4FE5

; func_03_4fe5: an equipped chosen item off the first equipment place of
; member menu_substate that holds it.
SECTION "func_03_4fe5", ROMX[$4FE5], BANK[$03]
func_03_4fe5:
  ld a, [chosen_item]
  bit ITEM_EQUIPPED_BIT, a
  ret z
  and $7F
  ld c, a
  ld a, [menu_substate]
  ld h, RECORD_EQUIPMENT
  call func_03_4239
  ld b, 4
.place:
  ld a, [hli]
  cp c
  jr z, .clear
  dec b
  jr nz, .place
  ret
.clear:
  dec hl
  ld [hl], 0
  ret

; The hand-over to another member (func_03_4f1e).
hand_over_to_other:
  ld a, [chosen_item]
  cp ITEM_STACKED_HIGH
  jr z, .stacking
  cp ITEM_STACKED_LOW
  jr z, .stacking
  call func_03_4f77
  jp func_03_4f9d
.stacking:
  ld c, a
  ld a, [menu_step]
  call func_03_62bb
  ld b, RECORD_ITEM_SLOTS
.held:
  ld a, [hli]
  cp c
  jr z, .leave_giver
  dec b
  jr nz, .held
  call func_03_4f77
.leave_giver:
  jp remove_chosen_entry
  ASSERT @ <= $502D

; func_03_502d: the work list written back into the inventory of member
; menu_substate: its equipped entries first (and cleared in the list), then
; the others, each in list order; the rest of the slots empty.
SECTION "func_03_502d", ROMX[$502D], BANK[$03]
func_03_502d:
  call func_03_62b8
  push hl
  ld bc, RECORD_ITEM_SLOTS
  xor a
  call func_0d09
  pop hl
  ld de, work_list
  ld b, RECORD_ITEM_SLOTS
.equipped:
  ld a, [de]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .next_equipped
  ld [hli], a
  xor a
  ld [de], a
.next_equipped:
  inc de
  dec b
  jr nz, .equipped
  ld de, work_list
  ld b, RECORD_ITEM_SLOTS
.others:
  ld a, [de]
  and a
  jr z, .next_other
  ld [hli], a
.next_other:
  inc de
  dec b
  jr nz, .others
  ret
  ASSERT @ <= $5060

; func_03_5060: HL = the chosen work-list entry.
SECTION "func_03_5060", ROMX[$5060], BANK[$03]
func_03_5060:
  ld a, [cursor_blink]
  ld hl, work_list
  jp func_03_41e2
  ASSERT @ <= $506A

; func_03_506a: the chosen entry marked equipped, the list written back.
SECTION "func_03_506a", ROMX[$506A], BANK[$03]
func_03_506a:
  call func_03_5060
  set ITEM_EQUIPPED_BIT, [hl]
  jp func_03_502d
  ASSERT @ == $5072

; func_03_5072: the chosen entry unmarked, the list written back.
SECTION "func_03_5072", ROMX[$5072], BANK[$03]
func_03_5072:
  call func_03_5060
  res ITEM_EQUIPPED_BIT, [hl]
  jp func_03_502d
  ASSERT @ == $507A

; func_03_507a: A = the nonempty slots of member A's ten, Z when none; HL
; behind the slots.
SECTION "func_03_507a", ROMX[$507A], BANK[$03]
func_03_507a:
  call func_03_62bb
  ld bc, RECORD_ITEM_SLOTS << 8
.slot:
  ld a, [hli]
  and a
  jr z, .next
  inc c
.next:
  dec b
  jr nz, .slot
  ld a, c
  and a
  ret
  ASSERT @ <= $508C
