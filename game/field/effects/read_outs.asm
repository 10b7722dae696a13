; Read-outs for the field's messages (bank $0A): the experience the first
; member record still needs for its next level, and the position read-out of
; item $1E (that number, the player's offset from the middle of the 2,048-pixel
; span as direction words and cell distances, and the message to show).

DEF EXPERIENCE_TEXT EQU text_args + $23
DEF VERTICAL_WORD_TEXT EQU text_args + $29
DEF VERTICAL_DISTANCE_TEXT EQU text_args + $30
DEF HORIZONTAL_WORD_TEXT EQU text_args + $33
DEF HORIZONTAL_DISTANCE_TEXT EQU text_args + $3A
DEF DIRECTION_WORD_GROUP EQU 7         ; of the bank-$0E table
DEF WORD_SOUTH EQU 7                   ; and north 8
DEF WORD_WEST EQU 9                    ; and east 10
DEF SPAN_MIDDLE EQU 712                ; pixel 712 of the span
DEF SPAN_MASK EQU $07FF
DEF HIGH_LEVEL EQU $1D
DEF READ_OUT_WORLD_HIGH EQU $23        ; menu_arg on the world maps: $23 from HIGH_LEVEL, else $24
DEF READ_OUT_PLACE_HIGH EQU $26        ; elsewhere $26 from HIGH_LEVEL, else $25

SECTION "next_level_experience", ROMX[$49D2], BANK[$0A]
next_level_experience:
  dw 7, 23, 47, 110, 220, 450, 800, 1300, 2000, 2900
  dw 4000, 5500, 7500, 10000, 13000, 17000, 21000, 25000, 29000, 33000
  dw 37000, 41000, 45000, 49000, 53000, 57000, 61000, 65000, 65535, 65535
  ASSERT @ == $4A0E

; func_0a_4a0e: HL = the word of next_level_experience for the first member
; record's level. Only A, H and L change.
SECTION "func_0a_4a0e", ROMX[$4A0E], BANK[$0A]
func_0a_4a0e:
  ld a, [party_records + RECORD_LEVEL]
  add a
  add LOW(next_level_experience)
  ld l, a
  ld a, HIGH(next_level_experience)
  adc 0
  ld h, a
  ret

; func_0a_4a24: HL = that word - the low 16 bits of the record's experience,
; wrapping below 0; BC = the word.
SECTION "func_0a_4a24", ROMX[$4A24], BANK[$0A]
func_0a_4a24:
  call func_0a_4a0e
  ld a, [hli]
  ld c, a
  ld b, [hl]
  xor a
  call func_1ae8
  ld de, RECORD_EXPERIENCE
  add hl, de
  ld a, c
  sub [hl]
  ld e, a
  inc hl
  ld a, b
  sbc [hl]
  ld h, a
  ld l, e
  ret

; func_0a_4a42: that number as digit bytes at text_args + $23, without
; leading zeros (0 gives none), then the end code.
SECTION "func_0a_4a42", ROMX[$4A42], BANK[$0A]
func_0a_4a42:
  call func_0a_4a24
  ld a, l
  ld [bcd_input], a
  ld a, h
  ld [bcd_input + 1], a
  xor a
  ld [bcd_input + 2], a
  call func_197c
  ld de, EXPERIENCE_TEXT
  ld c, 0
  ldh a, [math_scratch + 2]
  call .digit
  ldh a, [math_scratch + 1]
  call .digit_pair
  ldh a, [math_scratch]
  call .digit_pair
  ld a, TEXT_END
  ld [de], a
  ret
.digit_pair:
  push af
  swap a
  call .digit
  pop af
; the low digit of A to DE unless it is a leading zero (C = 0 before the
; first digit written)
.digit:
  and $0F
  ld b, a
  or c
  ret z
  ld a, b
  ld [de], a
  inc de
  ld c, 1
  ret

; func_0a_4aab: the position read-out's message in menu_arg and its strings
; in text_args.
SECTION "func_0a_4aab", ROMX[$4AAB], BANK[$0A]
func_0a_4aab:
  xor a
  call func_1ae8
  ld de, RECORD_LEVEL
  add hl, de
  ld b, [hl]
  ld a, [map_group]
  and a
  jr z, .world
  cp SECOND_WORLD_GROUP
  jr z, .world
  ld a, b
  cp HIGH_LEVEL
  ld a, READ_OUT_PLACE_HIGH
  sbc 0
  jr .message
.world:
  ld a, b
  cp HIGH_LEVEL
  ld a, READ_OUT_WORLD_HIGH
  adc 0
.message:
  ld [menu_arg], a
  call func_0a_4a42
  ; vertical: south at or below the middle row, north above it
  ld hl, player_y
  call span_offset
  push af
  ld de, VERTICAL_DISTANCE_TEXT
  call distance_text
  pop af
  ld a, WORD_SOUTH
  adc 0
  ld l, a
  ld de, VERTICAL_WORD_TEXT
  call copy_direction_word
  ; horizontal: west left of the middle column, east from it
  ld hl, player_x
  call span_offset
  ccf
  push af
  ld de, HORIZONTAL_DISTANCE_TEXT
  call distance_text
  pop af
  ld a, WORD_WEST
  adc 0
  ld l, a
  ld de, HORIZONTAL_WORD_TEXT
; copy_direction_word: message L of the direction words to DE.
copy_direction_word:
  ld h, DIRECTION_WORD_GROUP
  jp func_0903

; span_offset: HL = |(the word at HL AND $07FF) - 712|; carry set when the
; difference was negative.
span_offset:
  ld a, [hli]
  ld e, a
  ld a, [hl]
  and HIGH(SPAN_MASK)
  ld d, a
  ld a, e
  sub LOW(SPAN_MIDDLE)
  ld l, a
  ld a, d
  sbc HIGH(SPAN_MIDDLE)
  ld h, a
  ret nc
  xor a
  sub l
  ld l, a
  ld a, 0
  sbc h
  ld h, a
  scf
  ret

; distance_text: the offset HL in cells (HL / 16 AND $7F) at DE as two
; digit bytes (a space for tens 0), then the end code.
distance_text:
  ld a, l
  swap a
  and $0F
  ld l, a
  ld a, h
  swap a
  and $70
  or l
  ld l, a
  ld h, 0
  call func_1943
  ldh a, [math_scratch + 1]
  and a
  jr nz, .tens
  ld a, CHAR_SPACE
.tens:
  ld [de], a
  inc de
  ldh a, [math_scratch]
  ld [de], a
  inc de
  ld a, TEXT_END
  ld [de], a
  ret
