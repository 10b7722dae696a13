; The field control (bank $04), once per field frame: exactly one field
; activity advances, chosen by the first set bit of field_status in the order
; 5, 4, 0, 3, 1, 2, 6, 7; with no bit set the idle input reads the buttons.

DEF FIELD_MSG_SCRIPT EQU $FFFF  ; field_msg: the running script's messages

SECTION "func_04_4001", ROMX[$4001], BANK[$04]
func_04_4001:
  ld a, [field_transition]
  and a
  ret nz
  ld a, [field_move_timer]
  and a
  ret nz
  ld a, [field_status]
  bit 5, a
  jp nz, func_04_4c4c
  bit 4, a
  jp nz, func_04_44d3
  bit 0, a
  jp nz, func_04_5ed8
  bit 3, a
  jp nz, func_04_6223
  bit 1, a
  jp z, func_04_40ce
  ; the command menu, or the sequence that stands in for it
  ld a, [field_seq_active]
  and a
  jr z, .menu
  far_call func_1e_5f38
  jr .menu_done
.menu:
  far_call func_03_426b
.menu_done:
  call func_04_4aeb
  ld a, [field_status]
  bit 1, a
  ret nz
  ; closed in this frame: what the mode taken when it opened asks for
  ld a, [menu_walk_mode]
  cp a, 2
  jp z, func_04_40b9
  cp a, 1
  ret nz
  ; mode 1: the party walks as members 0 and 2
  ld a, 2
  ld [party_count], a
  ld hl, party_order
  xor a
  ld [hli], a
  ld a, 2
  ld [hli], a
  ld a, $FF
  ld [hl], a
  call func_1f40
  ld hl, MESSAGE_CANVAS
  ld de, MESSAGE_CANVAS_TILES << 8 | MESSAGE_CANVAS_LINES
  call func_0931
  ld a, [party_walk_mode]
  cp a, 2
  ret nz
  ld a, [map_group]
  ld [script_group], a
  ld a, $14
  ld [script_index], a
  call func_04_489d
  ; fall through

; Starts the event script script_group / script_index; when its first word
; is a message, opens the field message window for the script's messages
; (field_msg = $FFFF).
start_field_script:
  ld hl, script_flags2
  res 0, [hl]
  res 1, [hl]
  xor a
  ld [script_flags], a
  far_call func_10_49b8
  ld a, [script_flags]
  bit 1, a
  ret z
  ld hl, FIELD_MSG_SCRIPT
  ; fall through

; Opens the field message window with message HL (FIELD_MSG_SCRIPT: the
; running script's messages); it starts in the next run of the field control.
open_field_message:
  ld a, l
  ld [field_msg], a
  ld a, h
  ld [field_msg + 1], a
  ld hl, field_status
  set 0, [hl]
  xor a
  ld [field_msg_state], a
  ld [field_msg_substate], a
  ret
  ASSERT @ <= $40B9

; The menu closed with menu_walk_mode 2: once (event flag $61), object
; record 19 becomes inactive and event_counter counts up.
DEF WALK_MODE_2_FLAG EQU $61
DEF OBJECT_RECORD_19 EQU object_list + 19 * OBJECT_RECORD_SIZE

SECTION "func_04_40b9", ROMX[$40B9], BANK[$04]
func_04_40b9:
  ld bc, WALK_MODE_2_FLAG
  call func_1cda
  ret nz
  call func_1ccd
  ld a, $80
  ld [OBJECT_RECORD_19], a
  ld hl, event_counter
  inc [hl]
  ret
  ASSERT @ <= $40CE

; The decision's second half, with bit 1 clear: bits 2, 6 and 7, then the idle
; input that follows at $40E0.
SECTION "func_04_40ce", ROMX[$40CE], BANK[$04]
func_04_40ce:
  ld a, [field_status]
  bit 2, a
  jp nz, func_04_53cd
  bit 6, a
  jp nz, func_04_4f34
  bit 7, a
  jp nz, func_04_44da
  ASSERT @ == $40E0

; One facility step.
SECTION "func_04_44d3", ROMX[$44D3], BANK[$04]
func_04_44d3:
  far_stub func_1f_4001
  ASSERT @ == $44DA

; The wave transition's state, by menu_state; states 10-18 do nothing.
SECTION "func_04_4c4c", ROMX[$4C4C], BANK[$04]
func_04_4c4c:
  ld a, [menu_state]
  jump_table func_04_4c77, func_04_4cf6, func_04_4d1b, func_04_4dc9, func_04_4dfc, \
    func_04_4e1e, func_04_4e33, func_04_4e66, func_04_4e8f, func_04_4ead, \
    wave_transition_idle, wave_transition_idle, wave_transition_idle, wave_transition_idle, \
    wave_transition_idle, wave_transition_idle, wave_transition_idle, wave_transition_idle, \
    wave_transition_idle
wave_transition_idle:
  ret
  ASSERT wave_transition_idle == $4C76
  ASSERT @ == $4C77
