; The automatic events: once a field frame, while no script runs and the
; field control is quiet, the first marker in a fixed order starts its
; script: the used-item spots, the item and spell effects, an item used on
; the object ahead and the first game's status event of map group 1.

DEF COMMON_SCRIPT_GROUP  EQU $36
DEF FIRST_EFFECT_GROUP   EQU $14  ; field_effect_2 starts its script in $14-$33
DEF PAST_EFFECT_GROUPS   EQU $34
DEF EFFECT_FREE_GROUP    EQU $30  ; but not on its map 0
DEF STATUS_EVENT_GROUP   EQU $01
DEF STATUS_EVENT_SCRIPT  EQU $2E
DEF STATUS_EVENT_BIT     EQU 2    ; of the first record's status byte
DEF ITEM_USED_BITS       EQU $0F  ; item_target_flags: the item used on the object ahead
DEF ITEM_SPOT_2_BIT      EQU 6    ; field_status: the sequence of item spot 2

; spot_script spot, index: starts script `index` of the map's group when the
; spot's item was used there.
MACRO spot_script
  ld a, [\1]
  cp SPOT_USED
  ld c, \2
  jp z, start_map_script
ENDM

; The check. It starts in the interpreter; math_scratch = $FF, or the number
; of the script started.
SECTION "func_10_6602", ROMX[$6602], BANK[$10]
func_10_6602:
  ld a, $FF
  ldh [math_scratch], a
  ASSERT @ == $6606
  ld a, [script_flags]
  and a
  ret nz
  ld a, [field_status]
  and a
  ret nz
  spot_script item_spot_3, $10
  spot_script item_spot_4, $13
  spot_script item_spot_5, $03
  spot_script item_spot_1, $03
  spot_script item_spot_6, $02
  ld a, [field_effect_3]
  and a
  jr z, .effect_2
  cp 3
  ret nc
  ld c, $06
  dec a
  jr nz, .common  ; 2
  ld c, $07
.common:
  jp start_common_script
.effect_2:
  ld a, [field_effect_2]
  and a
  jp z, automatic_events_late
  cp 2
  ret nc
  ld a, [map_group]
  cp FIRST_EFFECT_GROUP
  jr c, .no_effect_here
  cp PAST_EFFECT_GROUPS
  jr nc, .no_effect_here
  cp EFFECT_FREE_GROUP
  jr nz, .effect_here
  ld a, [map_number]
  and a
  jr z, .no_effect_here
.effect_here:
  ld hl, field_effect_2
  inc [hl]
  ld c, $01
  jp start_common_script
.no_effect_here:
  xor a
  ld [field_effect_2], a
  ret
  ASSERT @ <= $66AC

; The start of the chosen script: the party names for its messages, its
; first words at once, and the message window when it waits on a message.
SECTION "func_10_66ac", ROMX[$66AC], BANK[$10]
func_10_66ac:
  far_call func_04_489d
  ld hl, script_flags2
  res 0, [hl]
  res 1, [hl]
  xor a
  ld [script_flags], a
  far_call func_10_49b8
  ld a, [script_flags]
  bit SCRIPT_MESSAGE_BIT, a
  ret z
  jp open_script_window

; The check's second half, from item spot 8 on.
automatic_events_late:
  ld hl, item_spot_8
  ld c, $02
  call .spot_or_clear
  jr z, start_common_script
  ld hl, item_spot_7
  ld c, $03
  call .spot_or_clear
  jr z, start_common_script
  ld hl, item_spot_2
  ld a, [hl]
  cp SPOT_USED
  jr nz, .effect_4
  ld [hl], 0
  ld hl, field_status
  set ITEM_SPOT_2_BIT, [hl]
  xor a
  ld [menu_state], a
  ret
.effect_4:
  ld hl, field_effect_4
  ld a, [hl]
  and a
  jr z, .item_used
  ld [hl], 0
  ld a, ITEM_USED_BITS
  ld [item_target_flags], a
.item_used:
  ld a, [item_target_flags]
  and ITEM_USED_BITS
  jr z, .status_event
  ld a, [pending_script_index]
  ld c, a
  ld a, [map_group]
  call start_script
  jr .clear_target
.status_event:
  call .clear_target
  ld a, [map_group]
  cp STATUS_EVENT_GROUP
  ret nz
  ld a, [party_records + RECORD_STATUS]
  bit STATUS_EVENT_BIT, a
  ret z
  ld c, STATUS_EVENT_SCRIPT
  ld a, STATUS_EVENT_GROUP
  jr start_script
.clear_target:  ; no item target pending
  xor a
  ld [item_target_flags], a
  ld [pending_script_index], a
  ret
.spot_or_clear:  ; Z when the spot at HL holds its used item; else it is set to 0
  ld a, [hl]
  cp SPOT_USED
  ret z
  ld [hl], 0
  ret

; Script C of the map's group, of the common group, or of group A: its
; number also in math_scratch.
start_map_script:
  ld a, [map_group]
  jr start_script
start_common_script:
  ld a, COMMON_SCRIPT_GROUP
start_script:
  ld [script_group], a
  ld a, c
  ld [script_index], a
  ldh [math_scratch], a
  jp func_10_66ac
  ASSERT @ <= $67A9
