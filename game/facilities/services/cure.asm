; Member services: the cure of the ailment of status bit 6, for 2 gold a
; level; a fallen member is refused, and loses bit 6 without charge.

; func_1e_58a9: the cure's sub-state (0 the member choice, 1 the offer, 2 back
; to the menu), the member choice's step (0 the list message, 1 the list and
; 2 its cursor, both shared, 3 the member examined), and step 0.
SECTION "func_1e_58a9", ROMX[$58A9], BANK[$1E]
func_1e_58a9:
  ld a, [menu_substate]
  jump_table .member_choice, func_1e_59c6, func_1e_5ac6
  ASSERT @ == $58B3
.member_choice:
  ld a, [menu_step]
  jump_table .list_message, func_1e_58dc, func_1e_5932, func_1e_598a
  ASSERT @ == $58BF
.list_message:
  service_list_start SERVICES_MSG_CURE_LIST
  ASSERT @ <= $58DC

; func_1e_598a: the chosen member: one not fallen with status bit 6 gets the
; offer; any other has bit 6 cleared and message 4.
SECTION "func_1e_598a", ROMX[$598A], BANK[$1E]
func_1e_598a:
  service_member_examined
  ld a, [hl]
  and 1 << STATUS_FALLEN_BIT | 1 << STATUS_AILMENT_BIT
  cp 1 << STATUS_AILMENT_BIT
  ret z
  res STATUS_AILMENT_BIT, [hl]
  service_refused SERVICES_MSG_NO_CURE
  ASSERT @ <= $59C6

; func_1e_59c6: the offer, a step a frame: 0 the price, 1 the yes/no window
; and 2 its cursor (shared), 3 the answer.
SECTION "func_1e_59c6", ROMX[$59C6], BANK[$1E]
func_1e_59c6:
  ld a, [menu_step]
  jump_table .price, func_1e_5a08, func_1e_5a37, func_1e_5a69
  ASSERT @ == $59D2
.price:
  service_offer CURE_FACTOR
  ASSERT @ <= $5A08

; func_1e_5a69: the answer; paid, status bit 6 is cleared. The service ends
; after this step whatever the answer.
SECTION "func_1e_5a69", ROMX[$5A69], BANK[$1E]
func_1e_5a69:
  service_paid CURE_FACTOR
  ld bc, RECORD_STATUS
  add hl, bc
  res STATUS_AILMENT_BIT, [hl]
  call func_1e_4146
  service_message SERVICES_MSG_CURED
  ASSERT @ <= $5AC6
