; The commands of event flags, memory bytes and jumps: $00-$03 and $0A-$0D.
; None of them pauses the script.

; $00 jump_if_flag_clear flag, target.
SECTION "func_10_4b11", ROMX[$4B11], BANK[$10]
func_10_4b11:
  call fetch_flag_and_step
  jp nz, func_10_49c1
  ; fall through: the flag is clear

; The target operand at script_pc, jumped to.
take_jump:
  call func_10_654f
  jp func_10_6575

; BC = the flag operand, script_pc then on the next operand; Z when the flag
; is clear.
fetch_flag_and_step:
  call fetch_next_operand
  call advance_script_pc
  jp func_1cda
  ASSERT @ <= $4B40

; $01 jump_if_flag_set flag, target.
SECTION "func_10_4b40", ROMX[$4B40], BANK[$10]
func_10_4b40:
  call fetch_flag_and_step
  jp z, func_10_49c1
  jr take_jump
  ASSERT @ <= $4B6F

; $02 clear_flag flag.
SECTION "func_10_4b6f", ROMX[$4B6F], BANK[$10]
func_10_4b6f:
  call fetch_next_operand
  call func_1cd3
  jp func_10_49c1
  ASSERT @ <= $4B88

; $03 set_flag flag.
SECTION "func_10_4b88", ROMX[$4B88], BANK[$10]
func_10_4b88:
  call fetch_next_operand
  call func_1ccd
  jp func_10_49c1
  ASSERT @ <= $4BA1

; $0A write_byte address, value: the value's low byte.
SECTION "func_10_4c95", ROMX[$4C95], BANK[$10]
func_10_4c95:
  call fetch_address_and_value
  ld [hl], c
  jp func_10_49c1

; HL = the address operand, BC = the value operand after it.
fetch_address_and_value:
  call fetch_next_operand
  push bc
  call fetch_next_operand
  pop hl
  ret
  ASSERT @ <= $4CC3

; $0B write_word address, value: low byte first.
SECTION "func_10_4cc3", ROMX[$4CC3], BANK[$10]
func_10_4cc3:
  call fetch_address_and_value
  ld [hl], c
  inc hl
  ld [hl], b
  jp func_10_49c1
  ASSERT @ <= $4CF3

; $0C jump target.
SECTION "func_10_4cf3", ROMX[$4CF3], BANK[$10]
func_10_4cf3:
  call fetch_next_operand
  jp func_10_6575
  ASSERT @ <= $4D09

; $0D jump_if_byte_equal address, value, target: the value's low byte.
SECTION "func_10_4d09", ROMX[$4D09], BANK[$10]
func_10_4d09:
  call fetch_address_and_value
  push hl
  call advance_script_pc
  pop hl
  ld a, [hl]
  cp c
  jp nz, func_10_49c1
  jp take_jump
  ASSERT @ <= $4D4E
