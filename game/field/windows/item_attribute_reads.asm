; The field menu's reads of the item tables in bank $30: an item's attribute
; word (whole, or one byte with the caller's registers and flags kept) and
; whether an item may be thrown away.

DEF DISCARD_EVENT_FLAG    EQU 4   ; until it is set, item $16 stays

; func_03_508c: HL = the attribute word of the chosen item.
SECTION "func_03_508c", ROMX[$508C], BANK[$03]
func_03_508c:
  ld a, [chosen_item]
  ASSERT @ == $508F

; func_03_508f: HL = the attribute word of item A (bit 7 ignored), also left
; in math_scratch. A, BC and DE change.
SECTION "func_03_508f", ROMX[$508F], BANK[$03]
func_03_508f:
  and $7F
  add a, a
  ld de, item_attribute_table
  call func_03_41e7
  ld hl, math_scratch
  ld bc, BANK(item_attribute_table) << 8 | 2
  call func_0ebe
  ldh a, [math_scratch]
  ld l, a
  ldh a, [math_scratch + 1]
  ld h, a
  ret
  ASSERT @ <= $50A9

; func_03_50a9: HL = the attribute word of item A. AF, BC and DE kept.
SECTION "func_03_50a9", ROMX[$50A9], BANK[$03]
func_03_50a9:
  push af
  push bc
  push de
  call func_03_508f
  pop de
  pop bc
  pop af
  ret
  ASSERT @ == $50B3

; func_03_50b3: A = the low attribute byte of item A. BC, DE, HL and the
; flags kept.
SECTION "func_03_50b3", ROMX[$50B3], BANK[$03]
func_03_50b3:
  push hl
  call func_03_50a9
  ld a, l
  pop hl
  ret
  ASSERT @ <= $50C0

; func_03_50c0: A = the high attribute byte of item A. BC, DE, HL and the
; flags kept.
SECTION "func_03_50c0", ROMX[$50C0], BANK[$03]
func_03_50c0:
  push hl
  call func_03_50a9
  ld a, h
  pop hl
  ret
  ASSERT @ <= $50CD

; func_03_50cd: NZ when the chosen item may be thrown away (its sale word
; nonzero; item $16 only once the event flag is set), Z when not.
SECTION "func_03_50cd", ROMX[$50CD], BANK[$03]
func_03_50cd:
  ld a, [chosen_item]
  and $7F
  cp ITEM_STACKED_LOW
  jr nz, .read
  ld bc, DISCARD_EVENT_FLAG
  call func_1cda
  ret z
  ld a, ITEM_STACKED_LOW
.read:
  ld l, a
  ld h, 0
  add hl, hl
  add hl, hl
  ld de, ITEM_SELL_VALUES
  add hl, de
  ld d, h
  ld e, l
  ld hl, math_scratch
  ld bc, BANK(item_attribute_table) << 8 | 2
  call func_0ebe
  ldh a, [math_scratch]
  ld b, a
  ldh a, [math_scratch + 1]
  or b
  ret
  ASSERT @ <= $5104
