; The commands that hand the field over and pause the script until it comes
; back: $04 opens a facility, $05 and $47 start a battle against enemies of
; one type, $05 one that cannot be fled.

DEF FIXED_ITEM_GROUP        EQU $08  ; on this map group, enemy FIXED_ITEM_ENEMY
DEF FIXED_ITEM_ENEMY        EQU $6F  ; leaves FIXED_ITEM after a victory
DEF FIXED_ITEM              EQU $2A
DEF FLIGHT_FAILS            EQU 1  ; battle_kind_args: every flight fails
DEF FLIGHT_BY_RULE          EQU 0

; $04 open_facility facility, message base.
SECTION "func_10_4ba1", ROMX[$4BA1], BANK[$10]
func_10_4ba1:
  call fetch_next_operand
  ld a, c
  ld [facility_id], a
  call fetch_next_operand
  ld a, c
  ld [facility_msg_base], a
  ld a, b
  ld [facility_msg_base + 1], a
  ld hl, field_status
  set FIELD_STATUS_FACILITY_BIT, [hl]
  xor a
  ld [menu_state], a
  ld [menu_substate], a
  ret
  ASSERT @ <= $4BE0

; $05 start_fixed_battle enemy, count.
SECTION "func_10_4be0", ROMX[$4BE0], BANK[$10]
func_10_4be0:
  ld a, FLIGHT_FAILS
  ; fall through

; A = battle_kind_args: the slots emptied, the first `count` of the eight
; given the enemy type (a count above eight fills eight), the battle asked of
; the field control; the script pauses.
start_script_battle:
  push af
  far_call func_30_41cd
  xor a
  ld [battle_fixed_item], a
  call fetch_next_operand
  push bc
  call fetch_next_operand
  ld a, c
  pop bc
  cp ENEMY_SLOT_COUNT + 1
  jr c, .counted
  ld a, ENEMY_SLOT_COUNT
.counted:
  ld b, a
  ld hl, battle_enemy_slots + ENEMY_SLOT_TYPE
  ld de, ENEMY_SLOT_SIZE
  and a
  jr z, .filled
.slot:
  ld [hl], c
  add hl, de
  dec b
  jr nz, .slot
.filled:
  ld a, SPECIAL_BATTLE
  ld [battle_kind], a
  pop af
  ld [battle_kind_args], a
  ld a, [map_group]
  cp FIXED_ITEM_GROUP
  jr nz, .no_item
  ld a, c
  cp FIXED_ITEM_ENEMY
  jr nz, .no_item
  ld a, FIXED_ITEM
  ld [battle_fixed_item], a
.no_item:
  far_call func_30_41f7
  ld hl, field_status
  set FIELD_STATUS_BATTLE_BIT, [hl]
  xor a
  ld [menu_state], a
  ret
  ASSERT @ <= $4C4E

; $47 start_scripted_battle enemy, count: as $05, the flight by the rule.
SECTION "func_10_59b5", ROMX[$59B5], BANK[$10]
func_10_59b5:
  ld a, FLIGHT_BY_RULE
  jp start_script_battle
  ASSERT @ <= $5A22
