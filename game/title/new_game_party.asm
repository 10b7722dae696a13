; Starting values of the party members (bank $07): the first game's hero from
; the letters of its name, the second game's three members from fixed rows.
; Each member set is followed by the stat recompute of bank $30.

DEF HERO_ROW_OF_OTHER_NAMES EQU 15
DEF HERO_HP_BASE EQU 13

; func_07_4001: the row of member_index into the record whose address is in
; math_scratch (low byte first).
SECTION "func_07_4001", ROMX[$4001], BANK[$07]
func_07_4001:
  jp member_values_from_scratch
  ds 4, 0

SECTION "func_07_4008", ROMX[$4008], BANK[$07]
func_07_4008:
  jr func_07_400a

; func_07_400a: the first game's new hero: clears the record after the name
; and the party variables, then the values from the name.
SECTION "func_07_400a", ROMX[$400A], BANK[$07]
func_07_400a:
  ld hl, party_records + RECORD_LEVEL
  ld bc, RECORD_SIZE - RECORD_NAME_SIZE
  xor a
  ASSERT @ == $4011
SECTION "func_07_4011", ROMX[$4011], BANK[$07]
func_07_4011:
  call func_0d09
  call func_07_4171
  ASSERT @ == $4017

; func_07_4017: member 0's values from its name: the low nibbles of the codes
; up to $F0 (at most 8) are summed; four letters ($92/$93 not counted) pick
; row sum AND 15 of hero_start_table, any other count row 15.
SECTION "func_07_4017", ROMX[$4017], BANK[$07]
func_07_4017:
  ld hl, party_records
  ld bc, RECORD_NAME_SIZE << 8  ; B = bytes left, C = letters
  ld d, 0                       ; sum of low nibbles
.code:
  ld a, [hli]
  cp TEXT_END
  jr z, .counted
  ld e, a
  and $0F
  add d
  ld d, a
  ld a, e
  cp MARK_FIRST
  jr z, .mark
  cp MARK_SECOND
  jr z, .mark
  inc c
.mark:
  dec b
  jr nz, .code
.counted:
  ld a, c
  cp 4
  ld a, HERO_ROW_OF_OTHER_NAMES
  jr nz, .row
  ld a, d
  and $0F
.row:
  ldh [math_scratch], a
  add a
  add LOW(hero_start_table)
  ld l, a
  adc HIGH(hero_start_table)
  sub l
  ld h, a
  ld a, [hli]
  ld b, a                       ; attack base and turn order
  ld c, [hl]                    ; hit points
  ld hl, party_records + RECORD_LEVEL
  xor a
  ld [hl], a
  ld l, LOW(party_records + RECORD_HP)
  ld a, c
  swap a
  and $0F
  add HERO_HP_BASE
  ld [hli], a
  ld [hli], a
  xor a
  ld [hli], a
  ld [hli], a
  ld l, LOW(party_records + RECORD_TURN_ORDER)
  ld a, b
  and $0F
  ld [hli], a
  ld c, a
  ld a, b
  swap a
  and $0F
  ld [hli], a
  ld a, c
  srl a
  ld [hl], a
  ld l, LOW(party_records + RECORD_SPELLS)
  xor a
  ld [hl], a
  ; name_bits: byte n of the row is bit n
  ldh a, [math_scratch]
  and 3
  add a
  add a
  add LOW(name_bits_table + 3)
  ld l, a
  adc HIGH(name_bits_table + 3)
  sub l
  ld h, a
  ld bc, 4 << 8
.bit:
  sla c
  ld a, [hld]
  or c
  ld c, a
  dec b
  jr nz, .bit
  ld a, c
  ld [name_bits], a
  xor a
  ld [member_index], a
  far_call func_30_5930
  ret
  ds $40B3 - @, 0

; Rows of the hero: byte 0 attack base (high nibble) and turn order (low
; nibble, halved for the defence base), byte 1 hit points - 13 (high nibble).
SECTION "hero_start_table", ROMX[$40B3], BANK[$07]
hero_start_table:
  db $66, $25, $75, $27, $66, $35, $75, $37
  db $66, $25, $75, $24, $66, $05, $75, $04
  db $66, $25, $75, $25, $66, $15, $75, $15
  db $66, $25, $75, $26, $66, $25, $75, $26

; Bits 0-3 of name_bits by the hero row AND 3.
SECTION "name_bits_table", ROMX[$40D3], BANK[$07]
name_bits_table:
  db 1, 1, 0, 0
  db 0, 1, 0, 1
  db 1, 0, 1, 0
  db 0, 0, 1, 1

; func_07_40e3: the second game's party: clears the three records after their
; names and the party variables, then members 0, 1 and 2 get their rows.
SECTION "func_07_40e3", ROMX[$40E3], BANK[$07]
func_07_40e3:
  ld hl, party_records + RECORD_LEVEL
  ld e, 3
.clear:
  ld bc, RECORD_SIZE - RECORD_NAME_SIZE
  xor a
  call func_0d09
  ld bc, RECORD_NAME_SIZE
  add hl, bc
  dec e
  jr nz, .clear
  call func_07_4171
  ld hl, party_records
  xor a
.member:
  ld [member_index], a
  push hl
  call func_07_4120
  pop hl
  ld bc, RECORD_SIZE
  add hl, bc
  ld a, [member_index]
  inc a
  cp 3
  jr nz, .member
  ret
  ds $411A - @, 0
member_values_from_scratch:
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  ASSERT @ == $4120

; func_07_4120: row member_index of member_start_table into the record at HL:
; hit points, magic points, turn order (halved for the defence base), attack
; base and spells known.
SECTION "func_07_4120", ROMX[$4120], BANK[$07]
func_07_4120:
  ld a, [member_index]
  ld e, a
  add a
  add a
  add e
  add LOW(member_start_table)
  ld e, a
  adc HIGH(member_start_table)
  sub e
  ld d, a
  ld bc, RECORD_LEVEL
  add hl, bc
  xor a
  ld [hl], a
  ld c, RECORD_HP - RECORD_LEVEL
  add hl, bc
  ld a, [de]
  inc de
  ld [hli], a
  ld [hli], a
  ld a, [de]
  inc de
  ld [hli], a
  ld [hli], a
  inc hl
  inc hl
  ld a, [de]
  inc de
  ld [hli], a
  srl a
  ld c, a
  ld a, [de]
  inc de
  ld [hli], a
  ld [hl], c
  ld bc, RECORD_SPELLS - RECORD_BASE_DEFENCE
  add hl, bc
  ld a, [de]
  ld [hl], a
  far_call func_30_5930
  ret
  ds $4162 - @, 0

; Rows of the second game's members: hit points, magic points, turn order,
; attack base, spells known.
SECTION "member_start_table", ROMX[$4162], BANK[$07]
member_start_table:
  db $1C, $00, $04, $05, $00
  db $1F, $06, $04, $04, $01
  db $20, $1C, $16, $02, $01

; func_07_4171: clears the party variables $CA88-$CB13.
SECTION "func_07_4171", ROMX[$4171], BANK[$07]
func_07_4171:
  ld hl, gold
  ld bc, collected_marks + 1 - gold
  xor a
  call func_0d09
  ret
  ASSERT @ == $417C
