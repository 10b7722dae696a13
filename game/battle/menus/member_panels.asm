; The members' panels in the battle's status window: the position's name
; tiles, a status mark, the hit points and, in the full window, the magic
; points; and the spell cost box's two numbers. Every tile goes through the
; VRAM-access wait.

DEF PANEL_NAME_MAP        EQU $9821  ; row 1: the name tiles of position 0
DEF PANEL_MARK_MAP        EQU $9825  ; row 1: the status mark
DEF PANEL_HP_MAP          EQU $9862  ; row 3: the hit points
DEF PANEL_MP_MAP          EQU $9882  ; row 4: the magic points
DEF PANEL_NAME_TILES      EQU $54    ; position p's name at $54 + 4p
DEF PANEL_NAME_WIDTH      EQU 4
DEF PARTY_POSITIONS_SEARCHED EQU 3   ; every byte of party_order, whatever party_count is
DEF TILE_MARK_ASLEEP      EQU $4E    ; the battle status marks
DEF TILE_MARK_MAY_MISS    EQU $4F
DEF TILE_MARK_SPELLS_FAIL EQU $50
DEF SPELL_COST_MAP        EQU $99C1  ; row 1 of the cost box
DEF SPELL_POINTS_MAP      EQU $9A01  ; row 3 of the cost box

; func_34_4b50: the spell cost display: the cost in math_scratch + 1 in the
; cost box's first row, the acting member's magic points in its last.
SECTION "func_34_4b50", ROMX[$4B50], BANK[$34]
func_34_4b50:
  ldh a, [math_scratch + 1]
  ld l, a
  ld h, 0
  call func_1943
  ld hl, SPELL_COST_MAP
  call func_34_4c33
  ld a, [battle_actor_ptr]
  ld l, a
  ld a, [battle_actor_ptr + 1]
  ld h, a
  ld bc, RECORD_MP
  add hl, bc
  ld l, [hl]
  ld h, 0
  call func_1943
  ld hl, SPELL_POINTS_MAP
  jp func_34_4c33

; func_34_4b77: the panels of the members at positions 0 to party_count - 1
; (at least position 0), each member's index in math_scratch + 3 while it is
; drawn.
SECTION "func_34_4b77", ROMX[$4B77], BANK[$34]
func_34_4b77:
  xor a
.position:
  push af
  ASSERT HIGH(party_order) == HIGH(party_order + PARTY_POSITIONS_SEARCHED - 1)
  add a, LOW(party_order)
  ld l, a
  ld h, HIGH(party_order)
  ld a, [hl]
  ldh [math_scratch + 3], a
  call func_1ae8
  call func_34_4b9a
  pop af
  inc a
  ld hl, party_count
  cp [hl]
  jr nz, .position
  ret

; func_34_4b93: the panel of the member whose index is in math_scratch.
SECTION "func_34_4b93", ROMX[$4B93], BANK[$34]
func_34_4b93:
  ldh a, [math_scratch]
  call func_1ae8
  ldh a, [math_scratch]
  ASSERT @ == $4B9A

; func_34_4b9a: the panel of member A, whose record is at HL, at the first
; position of party_order that names it; nothing when none does. Returns HL =
; the record; the digits leave math_scratch changed.
SECTION "func_34_4b9a", ROMX[$4B9A], BANK[$34]
func_34_4b9a:
  push hl
  ld b, a
  ld hl, party_order
  ld c, 0
.find:
  ld a, [hli]
  cp b
  jr z, .found
  inc c
  ld a, c
  cp PARTY_POSITIONS_SEARCHED
  jr nz, .find
  pop hl
  ret
.found:
  ; bg_map_ptr = the panel's column offset, 6p
  ld a, c
  add a, a
  ld b, a
  add a, a
  add a, b
  ldh [bg_map_ptr], a
  ld e, a
  ld d, 0
  ld hl, PANEL_NAME_MAP
  add hl, de
  ld a, c
  add a, a
  add a, a
  add a, PANEL_NAME_TILES
  ld b, PANEL_NAME_WIDTH
.name:
  call func_15c1
  inc a
  dec b
  jr nz, .name
  pop hl
  push hl
  ld bc, RECORD_HP
  ld de, PANEL_HP_MAP
  call func_34_4c26
  ld a, [battle_party_flag]
  and a
  jr nz, .mark
  pop hl
  push hl
  ld bc, RECORD_MP
  ld de, PANEL_MP_MAP
  call func_34_4c26
.mark:
  ; the first status that holds: fallen, asleep, spells fail, may miss, bit 6
  pop hl
  push hl
  ld bc, RECORD_STATUS
  add hl, bc
  ld d, [hl]
  ld bc, RECORD_BATTLE_STATUS - RECORD_STATUS
  add hl, bc
  ld e, [hl]
  ld a, TILE_MARK_FALLEN
  bit STATUS_FALLEN_BIT, d
  jr nz, .draw_mark
  ld a, TILE_MARK_ASLEEP
  bit BATTLE_STATUS_ASLEEP_BIT, e
  jr nz, .draw_mark
  ld a, TILE_MARK_SPELLS_FAIL
  bit BATTLE_STATUS_SPELLS_FAIL_BIT, e
  jr nz, .draw_mark
  ld a, TILE_MARK_MAY_MISS
  bit BATTLE_STATUS_MAY_MISS_BIT, e
  jr nz, .draw_mark
  ld a, TILE_MARK_STATUS_6
  bit STATUS_AILMENT_BIT, d
  jr nz, .draw_mark
  ld a, TILE_BLANK
.draw_mark:
  ld b, a
  ldh a, [bg_map_ptr]
  ld e, a
  ld d, 0
  ld hl, PANEL_MARK_MAP
  add hl, de
  ld a, b
  call func_15c1
  pop hl
  ret

; func_34_4c26: prints the byte at HL + BC as three characters at DE plus the
; column offset in bg_map_ptr. Returns HL past them.
SECTION "func_34_4c26", ROMX[$4C26], BANK[$34]
func_34_4c26:
  add hl, bc
  ld l, [hl]
  ld h, 0
  call func_1943
  ldh a, [bg_map_ptr]
  ld l, a
  ld h, 0
  add hl, de
  ASSERT @ == $4C33

; func_34_4c33: writes the digits at math_scratch + 2 (hundreds), + 1 (tens)
; and math_scratch (units) at HL onward: a leading 0 of the hundreds or tens
; as the blank, the units always as a digit. Returns HL past them.
SECTION "func_34_4c33", ROMX[$4C33], BANK[$34]
func_34_4c33:
  ld c, 0  ; nonzero once a digit tile is written
  ldh a, [math_scratch + 2]
  call .leading
  ldh a, [math_scratch + 1]
  call .leading
  ldh a, [math_scratch]
  add a, TILE_DIGIT_0
  jp func_15c1
.leading:
  ld b, a
  or c
  jr z, .blank
  ld c, a
  ld a, b
  add a, TILE_DIGIT_0
  jp func_15c1
.blank:
  ld a, TILE_BLANK
  jp func_15c1
