; Small routines the field control runs around the command menu (bank $04):
; the field coordinates wrapped before it opens, the standing status pop-up
; taken down, the places where the second game's party rejoins, and the
; status bits that equipped items give after every menu frame.

DEF REJOIN_GROUP      EQU $10
DEF STATUS_STOPS_ITEM_BITS EQU $E5  ; field_status bits 0, 2, 5, 6, 7

; The position words wrapped to 12 bits, the camera centred on the player
; again, the trail's words and on the world map the extra object's wrapped.
SECTION "func_04_4458", ROMX[$4458], BANK[$04]
func_04_4458:
  ld hl, player_x + 1
  call wrap_position_pair
  ldh a, [player_x]
  sub a, CAMERA_PLAYER_X
  ldh [scroll_x], a
  ldh a, [player_x + 1]
  sbc a, 0
  ldh [scroll_x + 1], a
  ldh a, [player_y]
  sub a, CAMERA_PLAYER_Y
  ldh [scroll_y], a
  ldh a, [player_y + 1]
  sbc a, 0
  ldh [scroll_y + 1], a
  ld hl, follower_trail + 1
  ld b, TRAIL_RECORDS
.trail:
  ld a, [hl]
  and $0F
  ld [hli], a
  inc hl
  ld a, [hl]
  and $0F
  ld [hli], a
  inc hl
  inc hl
  dec b
  jr nz, .trail
  ld a, [map_group]
  and a
  ret nz
  ld hl, extra_object_state + 3
  ; fall through

; The high bytes at HL and HL + 3 (an x and a y word three bytes apart)
; keep their low nibble.
wrap_position_pair:
  ld a, [hl]
  and $0F
  ld [hli], a
  inc hl
  inc hl
  ld a, [hl]
  and $0F
  ld [hl], a
  ret
  ASSERT @ <= $44A1

; Takes a shown status pop-up down; a saved but not yet drawn one is
; forgotten.
SECTION "func_04_44a1", ROMX[$44A1], BANK[$04]
func_04_44a1:
  ld a, [popup_timer]
  cp a, POPUP_SHOWN
  jr c, .forget
  call func_1c56
  call func_1c20
.forget:
  xor a
  ld [popup_timer], a
  ret
  ASSERT @ == $44B3

; In map group $10, with two members walking, the second game's party of
; three walks again from the places in party_rejoin_cells.
SECTION "func_04_4845", ROMX[$4845], BANK[$04]
func_04_4845:
  ld a, [world_state_flag]
  and a
  ret nz
  ld a, [party_walk_mode]
  cp a, 1
  ret nz
  ld a, [map_group]
  cp a, REJOIN_GROUP
  ret nz
  ld hl, player_x
  call position_cell
  ld d, a
  ld hl, player_y
  call position_cell
  ld e, a
  ld hl, party_rejoin_cells
.row:
  ld a, [hli]
  cp a, $FF
  ret z
  cp a, d
  ld a, [hli]
  jr nz, .skip_facing
  cp a, e
  ld a, [hli]
  jr nz, .row
  ld c, a
  ldh a, [player_facing]
  cp a, c
  jr nz, .row
  ld a, 3
  ld [party_count], a
  ld hl, party_order
  xor a
  ld [hli], a
  ld a, 2
  ld [hli], a
  dec a
  ld [hl], a
  ret
.skip_facing:
  inc hl
  jr .row

; A = the cell (bits 4-11) of the position word at HL; B changes.
position_cell:
  ld a, [hli]
  and $F0
  ld b, a
  ld a, [hl]
  and $0F
  or b
  swap a
  ret
  ASSERT @ <= func_04_489d

; Cell x, cell y and facing of each place where the party rejoins.
SECTION "party_rejoin_cells", ROMX[$4AE4], BANK[$04]
party_rejoin_cells:
  db $09, $1E, 0
  db $0A, $1F, 3
  db $FF
  ASSERT @ == $4AEB

; Status bits of the members from the special items they have equipped, for
; party positions 0-2; not while a fade runs or another activity holds the
; field.
SECTION "func_04_4aeb", ROMX[$4AEB], BANK[$04]
func_04_4aeb:
  ld a, [fade_state]
  and a
  ret nz
  ld a, [field_status]
  and STATUS_STOPS_ITEM_BITS
  ret nz
  ld de, party_order
  xor a
.position:
  push af
  call func_04_4b07
  pop af
  inc de
  inc a
  cp a, 3
  jr nz, .position
  ret
  ASSERT @ <= $4B07

; Party position A (DE = its party_order byte, kept): unless the party is
; smaller, every equipped item of equip_effect_items sets its status bit in
; the member's record.
SECTION "func_04_4b07", ROMX[$4B07], BANK[$04]
func_04_4b07:
  ld hl, party_count
  cp a, [hl]
  ret nc
  push de
  ld a, [de]
  call func_1ae8
  push hl
  ld de, RECORD_STATUS
  add hl, de
  ld d, h
  ld e, l
  pop hl
  ld bc, RECORD_ITEMS
  add hl, bc
  ld c, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  bit 7, a
  jr z, .next
  and $7F
  ld b, a
  push hl
  ld hl, equip_effect_items
.find:
  ld a, [hli]
  cp a, $FF
  jr z, .not_special
  cp a, b
  jr z, .special
  inc hl
  jr .find
.special:
  ld a, [de]
  or [hl]
  ld [de], a
.not_special:
  pop hl
.next:
  dec c
  jr nz, .slot
  pop de
  ret

; Item and the status bit (as a mask) it sets while equipped; $FF ends.
equip_effect_items:
  db $21, 1 << 2
  db $22, 1 << 2
  db $33, 1 << 0
  db $3E, 1 << 0
  db $43, 1 << 0
  db $5E, 1 << 1
  db $FF
  ASSERT @ <= $4B69
