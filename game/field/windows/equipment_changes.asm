; The equipment command's rules for a confirmed row: whether the change is
; allowed, the equipped marks in the member's item slots, the slot bytes
; kept in step, and on success the items sorted and the values recomputed.
; A routine succeeds with Z and A = 0 and refuses with Z clear, the reason
; in menu_arg.

DEF REFUSED_CURSED     EQU 0
DEF REFUSED_NOT_ALLOWED EQU 1
DEF REFUSED_KEPT_ON    EQU 2
DEF REFUSED_SECOND_RING EQU 3

; Z when one of member menu_substate's item slots holds an equipped ring.
SECTION "equipped_ring_test", ROMX[$5426], BANK[$03]
equipped_ring_test:
  ld a, [menu_substate]
  ld h, RECORD_ITEMS
  call func_03_4239
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp ITEM_AEGIS_EQUIPPED
  ret z
  dec b
  jr nz, .slot
  or 1
  ret
  ASSERT @ <= $543D

; func_03_543d: A = item (bit 7 ignored) -> the first of member
; menu_substate's item slots holding it: NZ, HL = the slot, A = its index;
; Z and A = 0 when none does. BC kept.
SECTION "func_03_543d", ROMX[$543D], BANK[$03]
func_03_543d:
  and $7F
  ld d, a
  ld a, [menu_substate]
  ld h, RECORD_ITEMS
  call func_03_4239
  ld e, 0
.slot:
  ld a, [hl]
  and $7F
  cp d
  jr z, .found
  inc hl
  inc e
  ld a, e
  cp RECORD_ITEM_SLOTS
  jr nz, .slot
  xor a
  ret
.found:
  or h
  ld a, e
  ret
  ASSERT @ <= $5461

; func_03_5461: A = the item slot byte of the chosen row, HL = its address.
SECTION "func_03_5461", ROMX[$5461], BANK[$03]
func_03_5461:
  ld a, [cursor_blink]
  ld hl, item_sort_buffer
  call func_03_41e2
  ld c, [hl]
  ld a, [menu_substate]
  ld h, RECORD_ITEMS
  call func_03_4239
  ld a, c
  call func_03_41e2
  ld a, [hl]
  ret
  ASSERT @ <= $5482

; func_03_5482: the confirmed row of the current category carried out; on
; success the member's items sorted and its values recomputed.
SECTION "func_03_5482", ROMX[$5482], BANK[$03]
func_03_5482:
  call func_03_548e
  ret nz
  ld a, [menu_substate]
  call func_03_4f11
  xor a
  ret
  ASSERT @ == $548E

; func_03_548e: the category's change, by whether an item or the empty row
; was chosen.
SECTION "func_03_548e", ROMX[$548E], BANK[$03]
func_03_548e:
  ld a, [chosen_item]
  and a
  jp z, .empty_row
  ld a, [cmd_menu_step]
  jump_table .nothing, put_weapon_step, put_armour_step, put_shield_step, put_accessory_step, toggle_step, .nothing
  ASSERT @ == $54A7
.nothing:
  ret
.empty_row:
  ld a, [cmd_menu_step]
  jump_table .nothing_2, empty_weapon_step, empty_armour_step, empty_shield_step, empty_accessory_step, .finish, .nothing_2
  ASSERT @ == $54BA
.nothing_2:
  ret
  ASSERT @ == $54BB
.finish:
  xor a
  ld [menu_arg], a
  ret
  ASSERT @ <= $54C2

SECTION "equipment_toggle", ROMX[$54C2], BANK[$03]
toggle_step:
  ld a, [chosen_item]
  cp ITEM_AEGIS
  jr nz, .toggle
  call equipped_ring_test
  jr nz, .toggle
  ld a, REFUSED_SECOND_RING
  ld [menu_arg], a
  and a
  ret
.toggle:
  jp func_03_55a9
  ASSERT @ <= $54D9

SECTION "equipment_slot_steps", ROMX[$54D9], BANK[$03]
put_weapon_step:
  ld a, RECORD_EQUIPMENT
  jr put_into_slot
  ASSERT @ == $54DD
put_armour_step:
  ld a, RECORD_EQUIPMENT + 1
  jr put_into_slot
  ASSERT @ == $54E1
put_shield_step:
  ld a, RECORD_EQUIPMENT + 2
  jr put_into_slot
  ASSERT @ == $54E5
put_accessory_step:
  ld a, RECORD_EQUIPMENT + 3
  jr put_into_slot
  ASSERT @ == $54E9
empty_weapon_step:
  ld a, RECORD_EQUIPMENT
  jr empty_slot
  ASSERT @ == $54ED
empty_armour_step:
  ld a, RECORD_EQUIPMENT + 1
  jr empty_slot
  ASSERT @ == $54F1
empty_shield_step:
  ld a, RECORD_EQUIPMENT + 2
  jr empty_slot
  ASSERT @ == $54F5
empty_accessory_step:
  ld a, RECORD_EQUIPMENT + 3
  jr empty_slot
  ASSERT @ == $54F9

; The chosen item into the slot byte A of the member: the old item's mark
; off, the new item's first copy marked, its side effect.
put_into_slot:
  ld e, a
  call func_03_5552
  ret nz
  ld a, [menu_substate]
  ld h, e
  call func_03_4239
  ld b, [hl]
  ld a, [chosen_item]
  and $7F
  ld c, a
  push hl
  ld a, b
  and a
  jr z, .unmarked
  call func_03_543d
  jr z, .unmarked
  res ITEM_EQUIPPED_BIT, [hl]
.unmarked:
  pop hl
  ld [hl], c
  ld a, c
  cp b
  jr nz, .other_item
  call func_03_6b4c
  jr .mark
.other_item:
  call func_03_6b22
.mark:
  ld a, [chosen_item]
  call func_03_543d
  jr z, .done
  set ITEM_EQUIPPED_BIT, [hl]
.done:
  xor a
  ret
  ASSERT @ <= $5533

; Slot byte A of the member emptied, its item's first copy unmarked.
SECTION "empty_slot", ROMX[$5533], BANK[$03]
empty_slot:
  ld e, a
  call func_03_5560
  ret nz
  ld a, [menu_substate]
  ld h, e
  call func_03_4239
  ld a, [hl]
  and a
  ret z
  push hl
  call func_03_543d
  jr z, .not_found
  res ITEM_EQUIPPED_BIT, [hl]
  pop hl
  ld [hl], 0
  xor a
  ret
.not_found:
  pop hl
  xor a
  ret
  ASSERT @ <= $5552

; func_03_5552: the slot test for putting an item into slot byte E: first
; whether the member may equip it; then the cursed-item test.
SECTION "func_03_5552", ROMX[$5552], BANK[$03]
func_03_5552:
  call func_03_558c
  jr nz, .allowed
  and a
  ret
.allowed:
  xor a
  ld [menu_arg], a
  jr slot_test
  ASSERT @ <= $5560

; func_03_5560: the slot test for emptying slot byte E. Refused when a
; cursed item sits there (chosen_item becomes it), unless the chosen row
; is that item's own equipped copy.
SECTION "func_03_5560", ROMX[$5560], BANK[$03]
func_03_5560:
  ld a, REFUSED_KEPT_ON
  ld [menu_arg], a
slot_test:
  ld a, [menu_substate]
  ld h, e
  call func_03_4239
  ld b, [hl]
  ld a, b
  call func_03_50c0
  and KEPT_ON
  ret z
  ld a, [chosen_item]
  ld c, a
  and $7F
  cp b
  jr nz, .refused
  bit ITEM_EQUIPPED_BIT, c
  jr z, .refused
  xor a
  ret
.refused:
  ld a, b
  ld [chosen_item], a
  and a
  ret
  ASSERT @ <= $558C

; func_03_558c: menu_arg = 1; Z (A = 1) when the member may not equip the
; chosen item.
SECTION "func_03_558c", ROMX[$558C], BANK[$03]
func_03_558c:
  ld a, REFUSED_NOT_ALLOWED
  ld [menu_arg], a
  call func_03_58f0
  ld a, REFUSED_NOT_ALLOWED
  ret
  ASSERT @ <= $55A9

; func_03_55a9: the chosen copy of an other item put on or taken off.
SECTION "func_03_55a9", ROMX[$55A9], BANK[$03]
func_03_55a9:
  call func_03_5461
  bit ITEM_EQUIPPED_BIT, a
  jr z, .put_on
  call func_03_50c0
  and KEPT_ON
  jr z, .take_off
  ld a, REFUSED_KEPT_ON
  ld [menu_arg], a
  and a
  ret
.take_off:
  res ITEM_EQUIPPED_BIT, [hl]
  jr .side_effect
.put_on:
  push hl
  call func_03_558c
  pop hl
  jr nz, .allowed
  and a
  ret
.allowed:
  set ITEM_EQUIPPED_BIT, [hl]
.side_effect:
  call func_03_6b22
  xor a
  ret
  ASSERT @ <= $55E1

; func_03_55e1: cursor_blink = A, plus 5 on the second page. Every register
; and the flags kept.
SECTION "func_03_55e1", ROMX[$55E1], BANK[$03]
func_03_55e1:
  push af
  push bc
  ld b, a
  ld a, [work_list_page]
  and a
  ld a, b
  jr z, .store
  add a, 5
.store:
  ld [cursor_blink], a
  pop bc
  pop af
  ret
  ASSERT @ <= $55F5

; func_03_55f5: A = entry A of the page shown. BC, DE and HL kept.
SECTION "func_03_55f5", ROMX[$55F5], BANK[$03]
func_03_55f5:
  push hl
  push bc
  ld c, a
  ld a, [work_list_page]
  and a
  ld a, c
  jr z, .entry
  add a, 5
.entry:
  ld hl, work_list
  call func_03_41e2
  ld a, [hl]
  pop bc
  pop hl
  ret
  ASSERT @ <= $5611

; func_03_5611: chosen_item = 0 when the cursor's row lies past the entries
; of the page shown (the empty row).
SECTION "func_03_5611", ROMX[$5611], BANK[$03]
func_03_5611:
  ld a, [cmd_menu_step]
  call func_03_5134
  ld a, [hl]
  and $7F
  ld c, a
  ld hl, work_list_page
  ASSERT work_list_lengths == work_list_page + 1
  ld a, [hli]
  add a, l
  ld l, a
  ld a, c
  cp [hl]
  ret c
  xor a
  ld [chosen_item], a
  ret
  ASSERT @ <= $562C
