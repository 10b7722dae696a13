; func_1f40: renders the party's names into the name canvases, one line of
; four tiles each, in the order party position 2, position 1, member record
; 0: in the first game or with no party only record 0, with two members
; position 1 and record 0, otherwise all three. Each name goes through
; name_buffer and message 3/0 of bank $0E's first table, printed to its end.
; Registers are not kept; the last canvas set is record 0's.

DEF NAME_CANVAS_SIZE EQU $0401  ; D = 4 tiles per line, E = 1 line
DEF NAME_MESSAGE_GROUP EQU 3
DEF NAME_MESSAGE_INDEX EQU 0

; print_name: the name at HL into name_buffer, printed into the canvas set
MACRO print_name
  call func_1afa
  ld a, NAME_MESSAGE_GROUP
  ld [msg_group], a
  ld a, NAME_MESSAGE_INDEX
  ld [msg_index], a
  ld b, BANK(func_0e_400f)
  ld hl, func_0e_400f
  rst $10
ENDM

; name_canvas address: one line of four tiles at address, cleared
MACRO name_canvas
  ld hl, \1
  ld de, NAME_CANVAS_SIZE
  call func_0931
ENDM

SECTION "func_1f40", ROM0[$1F40]
func_1f40:
  ld a, [game_select]
  and a
  jr z, .record_0
  ld a, [party_count]
  and a
  jr z, .record_0
  cp 2
  jr z, .position_1
  name_canvas $95C0
  ld a, [party_order + 2]
  call func_1ae8
  print_name
.position_1:
  name_canvas $9580
  ld a, [party_order + 1]
  call func_1ae8
  print_name
.record_0:
  name_canvas $9540
  ld hl, party_records
  print_name
  ret
