; The map bits: 32 marks of the stay on a map, bit n in map_bits + n / 8
; under $80 >> (n AND 7). The operand's low five bits give n. $64-$67, from
; the place before the commands that have no place of their own.

DEF MAP_BIT_NUMBER_BITS EQU $1F

SECTION "map_bit_commands", ROMX[$6454], BANK[$10]
; $64 jump_if_map_bit_clear bit, target.
jump_if_map_bit_clear:
  call map_bit_and_step
  jp nz, func_10_49c1
  jp take_jump

; $65 jump_if_map_bit_set bit, target.
jump_if_map_bit_set:
  call map_bit_and_step
  jp z, func_10_49c1
  jp take_jump

; $66 clear_map_bit bit.
clear_map_bit:
  call map_bit_operand
  call func_1ca6
  jp func_10_49c1

; $67 set_map_bit bit.
set_map_bit:
  call map_bit_operand
  call func_1ca0
  jp func_10_49c1

; The bit operand tested, script_pc then on the target: Z when it is clear.
map_bit_and_step:
  call map_bit_operand
  call advance_script_pc
  ld hl, map_bits
  jp func_1cad

; A = the bit operand's number, HL = map_bits.
map_bit_operand:
  call fetch_next_operand
  ld a, c
  and MAP_BIT_NUMBER_BITS
  ld hl, map_bits
  ret
  ASSERT @ == line_up_followers
