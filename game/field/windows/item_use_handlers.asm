; The field effects of the items the command menu uses: healing and cures,
; the revival, the wards, the items that start a script or a sequence, the
; worn items, the read-outs and the items that raise a member's value for
; good. Each handler leaves the number of the message to show in menu_arg.

DEF RESULT_HEALED          EQU $0F
DEF RESULT_TELEPORT        EQU $13
DEF RESULT_NOT_HERE        EQU $14
DEF RESULT_NO_SCRIPT       EQU $15
DEF RESULT_WARD            EQU $16
DEF RESULT_CURED           EQU $17
DEF RESULT_MAGIC_BACK      EQU $19
DEF RESULT_MAGIC_BROKE     EQU $1A
DEF RESULT_WALKER_BACK     EQU $1B
DEF RESULT_REVIVED         EQU $1C
DEF RESULT_NOT_FALLEN      EQU $1D
DEF RESULT_SPOT_FOUND      EQU $56
DEF RESULT_SPOT_NOTHING    EQU $33
DEF RESULT_TAKEN_OFF       EQU $39
DEF RESULT_ONE_WORN        EQU $3A
DEF RESULT_PUT_ON          EQU $3B
DEF RESULT_WORN_ALREADY    EQU $3C
DEF RESULT_EQUIPPED        EQU $3D
DEF RESULT_GO_ON_QUESTION  EQU $3E
DEF RESULT_OVERVIEW        EQU $4D
DEF RESULT_NO_OVERVIEW     EQU $4E
DEF RESULT_NO_MAGIC        EQU $54
DEF RESULT_PRESENTED       EQU $55
DEF RESULT_BAND_EQUIPPED   EQU $57
DEF RESULT_NOTHING_KNOWN   EQU $0E

DEF HEAL_LEAST             EQU 20
DEF HEAL_SPREAD            EQU 15   ; 20-35 hit points
DEF MAGIC_LEAST            EQU 20
DEF MAGIC_SPREAD           EQU 7    ; 20-27 magic points
DEF MAGIC_BREAK_BELOW      EQU $19  ; random bytes below it break the item
DEF ITEM_WARD_ON                EQU $7F
DEF SCRIPT_WAITS_BIT       EQU 7    ; pending_script_group: an item may be presented
DEF WORN_BAND              EQU $14
DEF RAISE_SPREAD           EQU 2    ; the raising items: the low bound + 0-2
DEF RAISE_ARG              EQU text_args + $3B  ; the amount, $F0-ended

; func_03_6c1d: items $15 and $4A: where the map allows it the item is used
; up and the field runs its follow-up script; the menu closes.
SECTION "func_03_6c1d", ROMX[$6C1D], BANK[$03]
func_03_6c1d:
  ld a, RESULT_NOT_HERE
  ld [menu_arg], a
  call func_03_68ad
  ret z
  ld hl, menu_arg
  dec [hl]
  ASSERT RESULT_NOT_HERE - 1 == RESULT_TELEPORT
  call func_03_4f9d
  ld a, 1
  ASSERT @ == $6C2F
SECTION "func_03_6c2f", ROMX[$6C2F], BANK[$03]
func_03_6c2f:
  ld [field_effect_3], a
  ld [menu_close_flag], a
  ret
  ASSERT @ <= $6C39

; func_03_6c39: item $5F: the question names members 0, 1 and 2; unless the
; world is changed, the field sequence starts in place of the menu.
SECTION "func_03_6c39", ROMX[$6C39], BANK[$03]
func_03_6c39:
  xor a
  ld [menu_substate], a
  inc a
  ld [menu_step], a
  inc a
  ld [menu_state], a
  ld a, RESULT_GO_ON_QUESTION
  ld [menu_arg], a
  ld a, [world_state_flag]
  and a
  ret nz
  ld hl, field_seq_active
  inc [hl]
  ld hl, field_seq_state
  ld bc, 8
  xor a
  jp func_0d09
  ASSERT @ <= $6C5D

; func_03_6c5d, _6c61, _6c65, _6c69: items $54, $55, $56 and $16 presented
; where a script waits for one: the item's bit joins pending_script_group and
; the menu closes with that value.
SECTION "func_03_6c5d", ROMX[$6C5D], BANK[$03]
func_03_6c5d:
  ld a, %0001
  jr present_item
  ASSERT @ <= $6C61

SECTION "func_03_6c61", ROMX[$6C61], BANK[$03]
func_03_6c61:
  ld a, %0010
  jr present_item
  ASSERT @ <= $6C65

SECTION "func_03_6c65", ROMX[$6C65], BANK[$03]
func_03_6c65:
  ld a, %0100
  jr present_item
  ASSERT @ <= $6C69

SECTION "func_03_6c69", ROMX[$6C69], BANK[$03]
func_03_6c69:
  ld a, %1000
present_item:
  ld c, a
  ld a, RESULT_NO_SCRIPT
  ld [menu_arg], a
  ld hl, pending_script_group
  bit SCRIPT_WAITS_BIT, [hl]
  ret z
  ld a, [hl]
  or c
  ld [hl], a
  ld [menu_close_flag], a
  ld a, RESULT_PRESENTED
  ld [menu_arg], a
  ret
  ASSERT @ <= $6C85

; func_03_6c85: item $60: the overview map, on the world map only.
SECTION "func_03_6c85", ROMX[$6C85], BANK[$03]
func_03_6c85:
  ld a, [map_group]
  and a
  ld a, RESULT_NO_OVERVIEW
  jr nz, .result
  ld a, 1
  ld [menu_close_flag], a
  ld a, RESULT_OVERVIEW
.result:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6C9C

; func_03_6c9c: items $12 and $47, used up: a target who has not fallen
; regains 20-35 hit points, up to its maximum.
SECTION "func_03_6c9c", ROMX[$6C9C], BANK[$03]
func_03_6c9c:
  call func_03_4f9d
  ld a, RESULT_HEALED
  ld [menu_arg], a
  call func_03_69e3
  and a
  jr z, .no_effect
  ld a, HEAL_SPREAD
  call func_0d12
  add HEAL_LEAST
  jp add_hit_points
.no_effect:
  ld a, RESULT_NO_EFFECT
  ld [menu_arg], a
  ret
  ASSERT @ <= $6CCB

; func_03_6ccb: item $48: clears the target's condition; used up only then.
SECTION "func_03_6ccb", ROMX[$6CCB], BANK[$03]
func_03_6ccb:
  ld a, RESULT_CURED
  ld [menu_arg], a
  call func_03_69f2
  bit STATUS_AILMENT_BIT, a
  jr z, .no_effect
  res STATUS_AILMENT_BIT, [hl]
  jp func_03_4f9d
.no_effect:
  ld a, RESULT_NO_EFFECT
  ld [menu_arg], a
  ret
  ASSERT @ <= $6CE4

SECTION "func_03_6ce4", ROMX[$6CE4], BANK[$03]
func_03_6ce4:
  ld a, $18
  jr message_result
  ASSERT @ <= $6CEA

; the handlers that only name a message: A = the message.
SECTION "func_03_6cea", ROMX[$6CEA], BANK[$03]
func_03_6cea:
  ld a, $2A
message_result:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6CF0

; func_03_6cf0: item $4D: members 1 and 2 regain 20-27 magic points, up to
; their maximum; 25 times in 256 the item breaks.
SECTION "func_03_6cf0", ROMX[$6CF0], BANK[$03]
func_03_6cf0:
  ld a, RESULT_NO_EFFECT
  ld [menu_arg], a
  ld a, [menu_substate]
  and a
  ret z
  call func_1ae8
  ld de, RECORD_MP
  add hl, de
  ld a, [hli]
  cp [hl]
  ret nc
  dec hl
  push hl
  ld a, MAGIC_SPREAD
  call func_0d12
  pop hl
  add MAGIC_LEAST
  call raise_towards_maximum
  ld a, RESULT_MAGIC_BACK
  ld [menu_arg], a
  call func_0d61
  cp MAGIC_BREAK_BELOW
  ret nc
  ld a, RESULT_MAGIC_BROKE
  ld [menu_arg], a
  jp func_03_4f9d

; raise_towards_maximum: [HL] += A, the byte after it (the maximum) when the
; sum passes 255 or reaches it (the magic points' form of add_hit_points).
raise_towards_maximum:
  add [hl]
  inc hl
  jr c, .maximum
  cp [hl]
  jr c, .store
.maximum:
  ld a, [hl]
.store:
  dec hl
  ld [hl], a
  ret
  ASSERT @ <= $6D36

; func_03_6d36: item $5A: revives a fallen target; on member 1 walking apart
; it brings the member back to the party. One item is used either way.
SECTION "func_03_6d36", ROMX[$6D36], BANK[$03]
func_03_6d36:
  ld a, RESULT_NOT_FALLEN
  ld [menu_arg], a
  ld a, [menu_step]
  dec a
  jr nz, .revive
  ld hl, party_walk_mode
  ld a, [hl]
  dec a
  ASSERT WALK_MODE_PAIR == 1
  jr nz, .revive
  inc [hl]
  ld a, [hl]
  ld [menu_close_flag], a
  ld a, RESULT_WALKER_BACK
  ld [menu_arg], a
.revive:
  call func_03_6b01
  ld a, RESULT_REVIVED
  jr z, .used
  ld a, [menu_arg]
  cp RESULT_WALKER_BACK
  ret nz
.used:
  ld [menu_arg], a
  jp func_03_4f9d
  ASSERT @ <= $6D66

; func_03_6d66: item $59: tells whether this is one of the special places.
SECTION "func_03_6d66", ROMX[$6D66], BANK[$03]
func_03_6d66:
  call func_03_4001
  ld a, RESULT_SPOT_FOUND
  jr z, .result
  ld a, RESULT_SPOT_NOTHING
.result:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6D77

SECTION "func_03_6d77", ROMX[$6D77], BANK[$03]
func_03_6d77:
  ld a, $34
  jr message_result_2
  ASSERT @ <= $6D7D

SECTION "func_03_6d7d", ROMX[$6D7D], BANK[$03]
func_03_6d7d:
  ld a, $1E
  jr message_result_2
  ASSERT @ <= $6D83

SECTION "func_03_6d83", ROMX[$6D83], BANK[$03]
func_03_6d83:
  ld a, $0D
  jr message_result_2
  ASSERT @ <= $6D89

SECTION "func_03_6d89", ROMX[$6D89], BANK[$03]
func_03_6d89:
  ld a, $32
  jr message_result_2
  ASSERT @ <= $6D8F

SECTION "func_03_6d8f", ROMX[$6D8F], BANK[$03]
func_03_6d8f:
  ld a, $27
  jr message_result_2
  ASSERT @ <= $6D95

SECTION "func_03_6d95", ROMX[$6D95], BANK[$03]
func_03_6d95:
  ld a, $35
message_result_2:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6D9B

; func_03_6d9b: item $1E: the position and experience read-out.
SECTION "func_03_6d9b", ROMX[$6D9B], BANK[$03]
func_03_6d9b:
  far_stub func_0a_4aab
  ASSERT @ <= $6DA2

; func_03_6da2: items $17 and $49, used up: the item's encounter ward.
SECTION "func_03_6da2", ROMX[$6DA2], BANK[$03]
func_03_6da2:
  ld a, RESULT_WARD
  ld [menu_arg], a
  ld a, ITEM_WARD_ON
  ld [encounter_ward], a
  ld [encounter_ward_steps + 1], a
  jp func_03_4f9d
  ASSERT @ <= $6DB3

SECTION "func_03_6db3", ROMX[$6DB3], BANK[$03]
func_03_6db3:
  ld a, $38
  jr message_result_3
  ASSERT @ <= $6DB9

SECTION "func_03_6db9", ROMX[$6DB9], BANK[$03]
func_03_6db9:
  ld a, $21
  jr message_result_3
  ASSERT @ <= $6DBF

SECTION "func_03_6dbf", ROMX[$6DBF], BANK[$03]
func_03_6dbf:
  ld a, $22
message_result_3:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6DC5

; func_03_6dc5: items $21 and $22: put on, with the wearer's status bit.
SECTION "func_03_6dc5", ROMX[$6DC5], BANK[$03]
func_03_6dc5:
  ld b, RESULT_EQUIPPED
  ; B = the message when the item goes on
equip_with_status:
  ld a, [chosen_item]
  rlca
  ld a, RESULT_WORN_ALREADY
  jr c, .result
  ld a, b
  ld [menu_arg], a
  call func_03_506a
  jp func_03_6b4c
.result:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6DDE

; func_03_6dde: item $5E: put on, with its own status bit.
SECTION "func_03_6dde", ROMX[$6DDE], BANK[$03]
func_03_6dde:
  ld b, RESULT_BAND_EQUIPPED
  jr equip_with_status
  ASSERT @ <= $6DF7

; func_03_6df7: item $61: the target's agility + 1-3.
SECTION "func_03_6df7", ROMX[$6DF7], BANK[$03]
func_03_6df7:
  ld a, RAISE_SPREAD
  call func_0d12
  inc a
  ld c, a
  ld de, $4F << 8 | RECORD_TURN_ORDER
  ; C = the amount, D = the message, E = the byte of the target's record
raise_record_byte:
  ld a, c
  ld [RAISE_ARG], a
  ld a, TEXT_END
  ld [RAISE_ARG + 1], a
  ld a, d
  ld [menu_arg], a
  ld a, [menu_step]
  call func_1ae8
  ld d, 0
  add hl, de
  ld a, [hl]
  add c
  jr nc, .store
  ld a, $FF
.store:
  ld [hl], a
  jp func_03_4f9d
  ASSERT @ <= $6E25

; func_03_6e25: item $62: the target's maximum magic points + 3-5; nothing
; for a member without magic.
SECTION "func_03_6e25", ROMX[$6E25], BANK[$03]
func_03_6e25:
  ld a, [menu_step]
  call func_1ae8
  ld de, RECORD_MAX_MP
  add hl, de
  ld a, [hl]
  and a
  ld a, RESULT_NO_MAGIC
  jr z, .result
  ld a, RAISE_SPREAD
  call func_0d12
  add 3
  ld c, a
  ld de, $50 << 8 | RECORD_MAX_MP
  jr raise_record_byte
.result:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6E4B

; func_03_6e4b: item $63: the target's maximum hit points + 4-6.
SECTION "func_03_6e4b", ROMX[$6E4B], BANK[$03]
func_03_6e4b:
  ld a, RAISE_SPREAD
  call func_0d12
  add 4
  ld c, a
  ld de, $51 << 8 | RECORD_MAX_HP
  jr raise_record_byte
  ASSERT @ <= $6E69

; func_03_6e69: item $64: the target's base attack + 1-3.
SECTION "func_03_6e69", ROMX[$6E69], BANK[$03]
func_03_6e69:
  ld a, RAISE_SPREAD
  call func_0d12
  inc a
  ld c, a
  ld de, $52 << 8 | RECORD_BASE_ATTACK
  jr raise_record_byte
  ASSERT @ <= $6E86

; func_03_6e86: item $65: the target's base defence + 4.
SECTION "func_03_6e86", ROMX[$6E86], BANK[$03]
func_03_6e86:
  ld c, 4
  ld de, $53 << 8 | RECORD_BASE_DEFENCE
  jp raise_record_byte
  ASSERT @ <= $6E9F

; func_03_6e9f: the worn items $14, $23, $4B and $50: taken off when worn;
; otherwise put on, but only one item $14 at a time.
SECTION "func_03_6e9f", ROMX[$6E9F], BANK[$03]
func_03_6e9f:
  ld a, [chosen_item]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .not_worn
  ld a, RESULT_TAKEN_OFF
  ld [menu_arg], a
  jp func_03_5072
.not_worn:
  cp WORN_BAND
  jr nz, .put_on
  ld hl, work_list
  ld b, RECORD_ITEM_SLOTS
.entry:
  ld a, [hli]
  cp WORN_BAND | 1 << ITEM_EQUIPPED_BIT
  jr z, .one_worn
  dec b
  jr nz, .entry
.put_on:
  ld a, RESULT_PUT_ON
  ld [menu_arg], a
  jp func_03_506a
.one_worn:
  ld a, RESULT_ONE_WORN
  ld [menu_arg], a
  ret
  ASSERT @ <= $6ED2

; func_03_6ed2: the items with no use in the field.
SECTION "func_03_6ed2", ROMX[$6ED2], BANK[$03]
func_03_6ed2:
  ld a, RESULT_NOTHING_KNOWN
  ld [menu_arg], a
  ret
  ASSERT @ == $6ED8
