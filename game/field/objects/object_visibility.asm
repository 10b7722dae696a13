; The visibility pass: every record of the object list marked in view or out
; of view (flags bit 4; out of view also clears the drawn bit 3). On a lit
; map the view is the screen with 16 pixels round it; on a dark map the
; square of the light round the player. Positions of the screen and the
; player count modulo $1000.

DEF VIEW_MARGIN EQU 16
DEF LIT_VIEW_WIDTH EQU 160 + 2 * VIEW_MARGIN
DEF LIT_VIEW_HEIGHT EQU 144 + 2 * VIEW_MARGIN
DEF MAP_POSITION_MASK EQU $0F  ; of a position's high byte
DEF LIGHT_SIZE EQU light_radius + 3

; func_02_4c91: the pass over the list. object_scratch holds the window's
; top-left corner (lit) or the player's position (dark).
SECTION "func_02_4c91", ROMX[$4C91], BANK[$02]
func_02_4c91:
  ld a, [map_light_mode]
  and a
  ld e, VIEW_MARGIN
  ld bc, LOW(scroll_y) << 8 | LOW(scroll_x)
  jr z, .origin
  ld e, 0
  ld bc, LOW(player_y) << 8 | LOW(player_x)
.origin:
  ld hl, object_scratch
  call masked_position
  ld c, b
  call masked_position
  ld hl, object_list
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  ret z
  push hl
  call object_out_of_view
  sbc a
  ld b, a
  pop hl
  push hl
  ld de, OBJECT_FLAGS
  add hl, de
  inc b
  jr z, .outside
  ld a, [map_light_mode]
  and a
  jr z, .inside
  ; dark: an object already in view keeps both bits
  bit OBJECT_OUTSIDE_BIT, [hl]
  jr z, .next
  res OBJECT_DRAWN_BIT, [hl]
.inside:
  res OBJECT_OUTSIDE_BIT, [hl]
  jr .next
.outside:
  set OBJECT_OUTSIDE_BIT, [hl]
  res OBJECT_DRAWN_BIT, [hl]
.next:
  pop hl
  next_object_record .record
  ret

; [HL+] = the word at $FF00 + C modulo $1000, minus E. D changes.
masked_position:
  inc c
  ldh a, [c]
  and MAP_POSITION_MASK
  ld d, a
  dec c
  ldh a, [c]
  sub e
  ld [hli], a
  ld a, d
  sbc 0
  ld [hli], a
  ret

; Carry when the record at HL (its kind in A) is out of view: disabled, or
; outside the view window.
object_out_of_view:
  add a
  ret c
  ld de, OBJECT_POS_X
  add hl, de
  ld c, LOW(object_scratch)
  ld a, [map_light_mode]
  and a
  jr nz, .dark
  ld b, LIT_VIEW_WIDTH
  call outside_window
  ret c
  ld b, LIT_VIEW_HEIGHT
  jr outside_window
.dark:
  ; the light's half width: 8 x (size + 1)
  ld a, [LIGHT_SIZE]
  inc a
  add a
  add a
  add a
  ld b, a
  call outside_light
  ret c
  jr outside_light

; Carry unless 0 <= the word at [HL+] - the word at $FF00 + C < B; C moves
; on to the next word. DE changes.
outside_window:
  call word_minus_scratch
  jr nz, outside
  ld a, e
  cp b
  ccf
  ret

; Carry unless the word at [HL+] lies within B of the word at $FF00 + C
; (both bounds inclusive); C moves on to the next word. DE changes.
outside_light:
  call word_minus_scratch
  jr nc, .after
  xor a
  sub e
  ld e, a
  ld a, 0
  sbc d
.after:
  and a
  jr nz, outside
  ld a, b
  cp e
  ret

outside:
  scf
  ret

; DE = the word at [HL+] - the word at $FF00 + C, the carry its borrow and
; A = D; C moves on to the next word.
word_minus_scratch:
  ldh a, [c]
  ld e, a
  inc c
  ldh a, [c]
  ld d, a
  inc c
  ld a, [hli]
  sub e
  ld e, a
  ld a, [hli]
  sbc d
  ld d, a
  ret
  ASSERT @ <= $4DAC
