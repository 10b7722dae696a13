; The shop's checks and its equipment comparison panel (bank $1F): the end
; of the refusal jingle, the panel under the stock window (a heading by the
; kind of the item under the cursor and a line for each member with the
; value now and with the item), the message window's lines blanked, the
; page a member's item list opens on, room for item $12 and the equipped
; item that stays on.

INCLUDE "shop.inc"

; A = the jingle's channel bytes ANDed together; Z when all read $FF (the
; slots are free). HL = the last byte read; BC and DE kept.
SECTION "func_1f_5be0", ROMX[$5BE0], BANK[$1F]
func_1f_5be0:
  ld a, [MUSIC_SLOT_2_EVENT]
  ld hl, MUSIC_SLOT_3_EVENT
  and [hl]
  inc hl
  and [hl]
  cp $FF
  ret
  ASSERT @ == $5BEC

; The equipment comparison panel: facility_item = the stock item under the
; cursor; its heading by kind, then a line for each party member: carried
; ($0A), compared ($0D: may equip, or wears a copy), not for the member
; ($0B) or no equipment ($0C). Every message prints to its end at once; the
; text canvas is put back.
SECTION "func_1f_5bec", ROMX[$5BEC], BANK[$1F]
func_1f_5bec:
  facility_keep_canvas
  ld hl, MESSAGE_CANVAS
  ld de, HEADING_TILES << 8 | 1
  call func_0931
  call func_1f_57b5
  call func_1f_582a
  ld a, e
  ld c, HEADING_WEAPON
  bit KIND_WEAPON_BIT, a
  jr nz, .heading
  ld c, HEADING_ARMOUR
  and KIND_DEFENCE_MASK
  jr nz, .heading
  ld c, HEADING_GOODS
.heading:
  ld a, c
  ld [msg_index], a
  ld a, HEADING_GROUP
  ld [msg_group], a
  far_call func_0e_400f
  ld a, MEMBER_LINE_GROUP
  ld [msg_group], a
  ld hl, MEMBER_CANVAS
  ld de, MEMBER_LINE_TILES << 8 | 1
  call func_0931
  ld c, 0
.member:
  ld a, [party_count]
  cp c
  jr z, .done
  push bc
  ld a, c
  shop_member_record
  ld de, RECORD_ITEMS
  add hl, de
  ld a, [facility_item]
  ld e, a
  ld d, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  cp e
  jr z, .carried
  xor SLOT_EQUIPPED
  cp e
  jr z, .worn
  xor SLOT_EQUIPPED
  and a
  jr z, .not_carried
  dec d
  jr nz, .slot
.not_carried:
  ld a, [menu_saved_step]
  and KIND_MASK
  ld a, LINE_NO_EQUIPMENT
  jr z, .line
  pop bc
  push bc
  call func_1f_5d21
  ld a, c
  call func_1f_430b
  ld b, a
  inc b
  ld a, [menu_saved_step + 1]
.permission:
  dec b
  jr z, .may_equip
  add a
  jr .permission
.may_equip:
  bit 7, a
  ld a, LINE_COMPARED
  jr nz, .line
  ld a, LINE_NOT_FOR_MEMBER
  jr .line
.worn:
  ld a, [menu_saved_step]
  and KIND_MASK
  jr z, .carried
  pop bc
  push bc
  call func_1f_5cde
  ld a, LINE_COMPARED
  jr .line
.carried:
  ld a, LINE_CARRIED
.line:
  ld [msg_index], a
  far_call func_0e_400f
  shop_next_canvas_line MEMBER_LINE_TILES * 16
  pop bc
  inc c
  jr .member
.done:
  facility_put_canvas_back
  ret
  ASSERT @ <= $5CDE

; The comparison text of a member wearing the item (party position C):
; "  E " and the value now. BC kept.
SECTION "func_1f_5cde", ROMX[$5CDE], BANK[$1F]
func_1f_5cde:
  push bc
  call shop_current_value
  ld e, a
  ld hl, COMPARE_TEXT
  ld a, CHAR_SPACE
  ld [hli], a
  ld [hli], a
  ld a, CHAR_EQUIPPED
  ld [hli], a
  ld a, CHAR_SPACE
  ld [hli], a
  ld a, e
  call shop_padded_number
  ld [hl], TEXT_END
  pop bc
  ret

; HL = the record of the member at party position C, A = its attack when
; the item is a weapon, else its defence.
shop_current_value:
  ld a, c
  shop_member_record
  push hl
  ld bc, RECORD_ATTACK
  ld a, [menu_saved_step]
  bit KIND_WEAPON_BIT, a
  jr nz, .value
  inc c
.value:
  add hl, bc
  ld a, [hl]
  pop hl
  ret

  ASSERT @ <= $5D21

; The comparison text of a member without the item (party position C): the
; value now, an arrow and the value with the item in place of the piece of
; its kind (a weapon on the attack base; a defence piece with the other two
; defence pieces, and 5 for an equipped item $14, on the defence base),
; limited to 255. BC kept.
SECTION "func_1f_5d21", ROMX[$5D21], BANK[$1F]
func_1f_5d21:
  push bc
  call shop_current_value
  push hl
  ld hl, COMPARE_TEXT
  call shop_padded_number
  ld [hl], CHAR_ARROW
  ld a, [facility_item]
  ld hl, math_scratch
  call func_1f_5e19
  pop hl
  push hl
  ld a, [menu_saved_step]
  bit KIND_WEAPON_BIT, a
  jr z, .defence
  ld de, RECORD_BASE_ATTACK
  add hl, de
  ld a, [hl]
  jr .total
.defence:
  ld de, EQUIP_FIRST_BYTE << 8 | EQUIP_THIRD_BYTE
  bit KIND_SECOND_BIT, a
  jr nz, .pieces
  ld d, EQUIP_SECOND_BYTE
  bit KIND_FIRST_BIT, a
  jr nz, .pieces
  ld de, EQUIP_FIRST_BYTE << 8 | EQUIP_SECOND_BYTE
.pieces:
  push de
  ld a, d
  call .add_piece
  pop de
  push de
  ld a, e
  call .add_piece
  pop de
  pop hl
  push hl
  ld de, RECORD_ITEMS
  add hl, de
  ld b, RECORD_ITEM_SLOTS
.guard:
  ld a, [hli]
  cp ITEM_AEGIS | SLOT_EQUIPPED
  jr z, .guarded
  dec b
  jr nz, .guard
  jr .base
.guarded:
  ld a, GUARD_DEFENCE
  ldh [math_scratch + 1], a
  call func_1f_5e29
.base:
  pop hl
  push hl
  ld de, RECORD_BASE_DEFENCE
  add hl, de
  ld a, [hl]
.total:
  ldh [math_scratch + 1], a
  call func_1f_5e29
  ld hl, COMPARE_WITH_ITEM
  call shop_padded_number
  ld [hl], TEXT_END
  pop hl
  pop bc
  ret
; The value of the item in the equipment byte at offset A of the record
; under the caller's pushed DE, added to math_scratch.
.add_piece:
  ld hl, sp + 4
  push af
  ld a, [hli]
  ld h, [hl]
  ld l, a
  pop af
  add l
  ld l, a
  jr nc, .read
  inc h
.read:
  ld a, [hl]
  ld hl, math_scratch + 1
  call func_1f_5e19
  jp func_1f_5e29

; The value A (0-255) as three characters at HL: hundreds and tens blank
; while they and the digits before them are 0, the units always. HL moves
; past them.
shop_padded_number:
  push hl
  ld l, a
  ld h, 0
  call func_1943
  pop hl
  ldh a, [math_scratch + 2]
  ld b, a
  and a
  jr nz, .hundreds
  ld a, CHAR_SPACE
.hundreds:
  ld [hli], a
  ldh a, [math_scratch + 1]
  ld c, a
  or b
  ld a, c
  jr nz, .tens
  ld a, CHAR_SPACE
.tens:
  ld [hli], a
  ldh a, [math_scratch]
  ld [hli], a
  ret

; The tail of func_1f_5e29: the sum limited to 255 and stored.
shop_add_limited:
  jr nc, .store
  sbc a
.store:
  ldh [math_scratch], a
  ret
  ASSERT @ <= $5E19

; [HL] = the equipment value of item A; HL moves on by one.
SECTION "func_1f_5e19", ROMX[$5E19], BANK[$1F]
func_1f_5e19:
  ld de, equipment_value_table
  add e
  ld e, a
  jr nc, .copy
  inc d
.copy:
  ld bc, ITEM_TABLE_BANK << 8 | 1
  jp func_0ebe
  ASSERT @ <= $5E29

; math_scratch += math_scratch + 1, limited to 255. Returns A = the sum and
; C = the addend; B, DE and HL kept.
SECTION "func_1f_5e29", ROMX[$5E29], BANK[$1F]
func_1f_5e29:
  ldh a, [math_scratch + 1]
  ld c, a
  ldh a, [math_scratch]
  add c
  jp shop_add_limited
  ASSERT @ == $5E32

; The message window's two text lines (rows 14 and 16 from column 1, 18
; cells each) blanked, tile numbers only. C and DE kept.
SECTION "func_1f_5e32", ROMX[$5E32], BANK[$1F]
func_1f_5e32:
  ld hl, FACILITY_TEXT_WINDOW
  call .line
  ld hl, MESSAGE_LINE_2
.line:
  call func_1f_4095
  ld b, MESSAGE_LINE_TILES
.cell:
  di
  call func_15ae
  ld a, TILE_BLANK
  ld [hl], a
  ei
  call func_1f_4072
  dec b
  jr nz, .cell
  ret
  ASSERT @ <= $5E71

; The page and row the member item list of shop_member opens on: after
; the equipped items that lead the slots, five to a page; page 0 row 0 when
; no unequipped item follows them.
SECTION "func_1f_5e71", ROMX[$5E71], BANK[$1F]
func_1f_5e71:
  ld a, [shop_member]
  and CURSOR_MARK_MASK
  shop_member_record
  ld de, RECORD_ITEMS
  add hl, de
  ld bc, RECORD_ITEM_SLOTS << 8
.slot:
  ld a, [hli]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .first_unequipped
  inc c
  dec b
  jr nz, .slot
  jr .start
.first_unequipped:
  and a
  jr z, .start
  ld a, c
  ld b, 0
.fives:
  cp 5
  jr c, .open
  sub 5
  inc b
  jr .fives
.start:
  xor a
  ld b, a
.open:
  ld [item_list_row], a
  ld a, b
  ld [list_page], a
  ret
  ASSERT @ <= $5EAC

; Z when member 0 has room for item $12: a slot that is empty or holds it
; unequipped (A = that byte); otherwise NZ and A = 1. C kept.
SECTION "func_1f_5eac", ROMX[$5EAC], BANK[$1F]
func_1f_5eac:
  ld hl, party_records + RECORD_ITEMS
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  and a
  ret z
  cp ITEM_STACKED_HIGH
  ret z
  dec b
  jr nz, .slot
  ld a, 1
  and a
  ret
  ASSERT @ <= $5EC4

; Slot byte A: Z at once when unequipped. Equipped: DE = menu_word = its
; item's attribute word, and Z unless the item stays on once equipped. A
; and HL kept.
SECTION "func_1f_5ec4", ROMX[$5EC4], BANK[$1F]
func_1f_5ec4:
  bit ITEM_EQUIPPED_BIT, a
  ret z
  push af
  push hl
  ld hl, menu_word
  call shop_attribute_word
  pop hl
  pop af
  bit FIXED_BIT, d
  ret
  ASSERT @ <= $5EEA
