; The battle's message helpers: a battle message opened in the message
; window, and the strings the messages insert put into text_args (names of
; enemies and members, action and item words, numbers), each ended by $F0.

DEF ENEMY_NUMBER_CODE    EQU 9     ; same-type number n is written as character n + 9
DEF TEXT_ARG_WORD        EQU text_args + $20
DEF TEXT_ARG_NUMBER      EQU text_args + $30

; func_30_6aef: A = battle message. Opens it in the battle's message window
; (group 2, text from BG $99C1, whatever another window left there); it
; prints over the following frames while text_state is nonzero.
SECTION "func_30_6aef", ROMX[$6AEF], BANK[$30]
func_30_6aef:
  ld [msg_index], a
  ld a, BATTLE_MESSAGE_GROUP
  ld [msg_group], a
  ld a, LOW(WINDOW_TEXT_ORIGIN)
  ld [text_window_origin], a
  ld a, HIGH(WINDOW_TEXT_ORIGIN)
  ld [text_window_origin + 1], a
  ld hl, func_0e_4016
  ld b, BANK(func_0e_4016)
  ASSERT @ == $6B06
  ASSERT @ == func_30_6b06

SECTION "func_30_6b06", ROMX[$6B06], BANK[$30]
func_30_6b06:
  rst $10
  ret
  ASSERT @ == func_30_6b08

; func_30_6b08: DE = destination: the name of the enemy at battle_actor_ptr
; with its same-type number.
SECTION "func_30_6b08", ROMX[$6B08], BANK[$30]
func_30_6b08:
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  jr func_30_6b1a
  ASSERT @ == func_30_6b12

; func_30_6b12: the same for the enemy at battle_target_ptr.
SECTION "func_30_6b12", ROMX[$6B12], BANK[$30]
func_30_6b12:
  ld a, [battle_target_ptr]
  ld l, a
  ld a, [battle_target_ptr + 1]
  ld h, a
  ASSERT @ == func_30_6b1a

; func_30_6b1a: HL = enemy slot, DE = destination. The enemy name of the
; slot's type; a same-type number n other than 0 follows it as character
; n + 9, found by the name's $F0 searched from its second byte on.
SECTION "func_30_6b1a", ROMX[$6B1A], BANK[$30]
func_30_6b1a:
  push hl
  push de
  ld a, [hl]
  and ENEMY_TYPE_MASK
  ld l, a
  ld h, ENEMY_NAME_GROUP
  call func_091a
  pop de
  pop hl
  inc hl
  ld a, [hl]
  srl a
  srl a
  ret z
  add ENEMY_NUMBER_CODE
  ld c, a
  ld b, TEXT_END
  ld h, d
  ld l, e
  inc hl
.find:
  ld a, [hli]
  cp b
  ASSERT @ == func_30_6b38

SECTION "func_30_6b38", ROMX[$6B38], BANK[$30]
func_30_6b38:
  jr nz, func_30_6b1a.find
  dec hl
  ld [hl], c
  inc hl
  ld [hl], b
  ASSERT @ == func_30_6b3e

SECTION "func_30_6b3e", ROMX[$6B3E], BANK[$30]
func_30_6b3e:
  ret
  ASSERT @ <= func_30_6b41

; func_30_6b41: the word of battle_action (an action or spell) into
; text_args + $20.
SECTION "func_30_6b41", ROMX[$6B41], BANK[$30]
func_30_6b41:
  ld a, [battle_action]
  ld l, a
  ld h, ACTION_WORD_GROUP
.copy:
  ld de, TEXT_ARG_WORD
  jp func_0903
  ASSERT @ <= func_30_6b4e

; func_30_6b4e: battle_effect_value as a number into text_args + $30.
SECTION "func_30_6b4e", ROMX[$6B4E], BANK[$30]
func_30_6b4e:
  ld hl, TEXT_ARG_NUMBER
  ASSERT @ == func_30_6b51

; func_30_6b51: HL = destination: battle_effect_value (0-255) as one to three
; digits without leading zeros, then $F0.
SECTION "func_30_6b51", ROMX[$6B51], BANK[$30]
func_30_6b51:
  push hl
  ld a, [battle_effect_value]
  ld l, a
  ld h, 0
  call func_1943
  pop hl
  ldh a, [math_scratch + 2]     ; hundreds
  and a
  ASSERT @ == func_30_6b5f

SECTION "func_30_6b5f", ROMX[$6B5F], BANK[$30]
func_30_6b5f:
  jr z, .tens
  ld [hli], a
  ldh a, [math_scratch + 1]
  jr func_30_6b6b
.tens:
  ldh a, [math_scratch + 1]
  and a
  jr z, func_30_6b6b.units
  ASSERT @ == func_30_6b6b

SECTION "func_30_6b6b", ROMX[$6B6B], BANK[$30]
func_30_6b6b:
  ld [hli], a                   ; tens
.units:
  ldh a, [math_scratch]
  ld [hli], a
  ld [hl], TEXT_END
  ret
  ASSERT @ <= func_30_6b7a

; func_30_6b7a: DE = destination: the name of the member whose record
; battle_actor_ptr points at.
SECTION "func_30_6b7a", ROMX[$6B7A], BANK[$30]
func_30_6b7a:
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  jr func_30_6b8c
  ASSERT @ == func_30_6b84

; func_30_6b84: the same for the record at battle_target_ptr.
SECTION "func_30_6b84", ROMX[$6B84], BANK[$30]
func_30_6b84:
  ld a, [battle_target_ptr]
  ld l, a
  ld a, [battle_target_ptr + 1]
  ld h, a
  ASSERT @ == func_30_6b8c

; func_30_6b8c: HL = source, DE = destination: the 8 bytes of a member's name
; field, whatever they hold, then $F0.
SECTION "func_30_6b8c", ROMX[$6B8C], BANK[$30]
func_30_6b8c:
  ld b, RECORD_NAME_SIZE
.copy:
  ld a, [hli]
  ld [de], a
  inc de
  dec b
  jr nz, .copy
  ld a, TEXT_END
  ld [de], a
  ret
  ASSERT @ == func_30_6b98

; func_30_6b98: the word of the item in battle_item into text_args + $20.
SECTION "func_30_6b98", ROMX[$6B98], BANK[$30]
func_30_6b98:
  ld a, [battle_item]
  ld l, a
  ld h, ITEM_WORD_GROUP
  jr func_30_6b41.copy
  ASSERT @ == func_30_6ba0

; func_30_6ba0: DE = destination: bcd_input (consumed) as its last five
; decimal digits without leading zeros (the units digit always), then $F0.
SECTION "func_30_6ba0", ROMX[$6BA0], BANK[$30]
func_30_6ba0:
  push de
  call func_197c
  pop hl
  ld c, 0                       ; no digit written yet
  ldh a, [math_scratch + 2]     ; ten-thousands in the low digit
  call .low
  ldh a, [math_scratch + 1]     ; thousands, hundreds
  call .pair
  ldh a, [math_scratch]         ; tens, units
  ld b, a
  swap a
  call .low
  set 0, c                      ; the units digit always
  ld a, b
  call .low
  ld [hl], TEXT_END
  ret
.pair:
  ld b, a
  swap a
  call .low
  ld a, b
.low:
  and $0F
  ASSERT @ == func_30_6bcb

; func_30_6bcb: A = digit, HL = destination, C bit 0 = a digit was written.
; Stores the digit and sets C = 1, unless it is a leading 0.
SECTION "func_30_6bcb", ROMX[$6BCB], BANK[$30]
func_30_6bcb:
  bit 0, c
  ASSERT @ == func_30_6bcd

SECTION "func_30_6bcd", ROMX[$6BCD], BANK[$30]
func_30_6bcd:
  jr nz, .store
  and a
  ret z
.store:
  ld [hli], a
  ld c, 1
  ret
  ASSERT @ <= $6BD7
