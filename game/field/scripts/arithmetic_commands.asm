; The commands of memory arithmetic, the random branch, the direct message
; and the restart of the field: $10, $12, $13, $1A, $29 and $2A.

DEF RESTART_FADE_OUT EQU 4  ; the fade code of the restart

; $10 increment_byte address: the byte there + 1, wrapping.
SECTION "func_10_4d69", ROMX[$4D69], BANK[$10]
func_10_4d69:
  call fetch_next_operand
  ld h, b
  ld l, c
  inc [hl]
  jp func_10_49c1
  ASSERT @ <= $4D82

; $12 show_message_direct message: opened at once, nothing left pending.
SECTION "func_10_4de2", ROMX[$4DE2], BANK[$10]
func_10_4de2:
  call fetch_next_operand
  ld h, b
  ld l, c
  call func_1b09
  jp func_10_49c1
  ASSERT @ <= $4DFD

; $13 restart_state: the field set up anew once a fade out has run; the
; script pauses here for good.
SECTION "func_10_4dfd", ROMX[$4DFD], BANK[$10]
func_10_4dfd:
  ld hl, state_exit
  inc [hl]
  ld a, RESTART_FADE_OUT
  call func_118b
  ret
  ASSERT @ == $4E07

; $1A jump_if_random range:value, target: jumps when a draw of 0..range
; (the operand's high byte) equals the value (its low byte).
SECTION "func_10_4eab", ROMX[$4EAB], BANK[$10]
func_10_4eab:
  call fetch_next_operand
  push bc
  call advance_script_pc
  pop bc
  ld a, b
  call func_0d12
  cp c
  jp z, take_jump
  jp func_10_49c1
  ASSERT @ <= $4EDE

; $29 add_to_byte address, value: the value's low byte added, wrapping.
SECTION "func_10_52a9", ROMX[$52A9], BANK[$10]
func_10_52a9:
  call fetch_address_and_value
  ld a, [hl]
  add a, c
  ld [hl], a
  jp func_10_49c1
  ASSERT @ <= $52D7

; $2A add_to_word address, value: the little-endian word there + the value,
; wrapping.
SECTION "func_10_52d7", ROMX[$52D7], BANK[$10]
func_10_52d7:
  call fetch_address_and_value
  ld a, [hl]
  add a, c
  ld [hli], a
  ld a, [hl]
  adc a, b
  ld [hl], a
  jp func_10_49c1
  ASSERT @ <= $530B
