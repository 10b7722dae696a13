; The commands of the message window and the pauses: $06-$09 and $0E. Each
; returns, so the script goes on in a later frame.

; $06 close_message_window: the open window moves on to its closing.
SECTION "func_10_4c4e", ROMX[$4C4E], BANK[$10]
func_10_4c4e:
  ld a, [field_status]
  bit FIELD_STATUS_MESSAGE_BIT, a
  ret z
  ld hl, field_msg_state
  inc [hl]
  ret
  ASSERT @ == $4C59

; $07 open_message_window: the window opens for the script's messages.
SECTION "func_10_4c59", ROMX[$4C59], BANK[$10]
func_10_4c59:
  ld hl, field_status
  bit FIELD_STATUS_MESSAGE_BIT, [hl]
  ret nz
  ; fall through

; Starts the field message window with no message of its own.
open_script_window:
  ld hl, field_status
  set FIELD_STATUS_MESSAGE_BIT, [hl]
  ld hl, field_msg_state
  xor a
  ld [hli], a  ; field_msg_state
  ld [hli], a  ; field_msg_substate
  dec a
  ld [hli], a  ; field_msg = $FFFF
  ld [hl], a
  ret
  ASSERT field_msg_substate == field_msg_state + 1 && field_msg == field_msg_state + 2
  ASSERT @ <= $4C77

; $08 yield_frame.
SECTION "func_10_4c77", ROMX[$4C77], BANK[$10]
func_10_4c77:
  ret

; $09 wait_ticks ticks: ticks of 8 frames (0: 256).
SECTION "func_10_4c78", ROMX[$4C78], BANK[$10]
func_10_4c78:
  call fetch_next_operand
  ld a, c
  ld [script_timer], a
  ld hl, script_flags
  set SCRIPT_TICKS_BIT, [hl]
  ret
  ASSERT @ <= $4C95

; $0E yield_frame_alt.
SECTION "func_10_4d4e", ROMX[$4D4E], BANK[$10]
func_10_4d4e:
  ret
