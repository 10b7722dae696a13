; Joypad: the pad read through P1 or the Super Game Boy, and the newly
; pressed and auto-repeat bytes made from it.

DEF JOY_REPEAT_DELAY  EQU 20  ; frames before the first repeat, counted down
DEF JOY_REPEAT_RATE   EQU 6   ; frames between repeats

; func_0ab3: reads every controller the Super Game Boy reports, up to four,
; into sgb_pad_buffer: per controller the buttons held and those newly
; pressed since its last read. With neither P1 line selected, bits 0-3
; give the controller: $F is the first, $C the fourth. Ends with P1 = $30.
SECTION "func_0ab3", ROM0[$0AB3]
func_0ab3:
  ldh a, [REG_P1]
  ld d, a  ; the first controller's number byte
  ld e, 4
.controller:
  cpl
  and 3
  add a, a
  add a, LOW(sgb_pad_buffer)
  ld l, a
  ld h, HIGH(sgb_pad_buffer)
  ld a, P1_READ_DPAD
  ldh [REG_P1], a
  ldh a, [REG_P1]
  ldh a, [REG_P1]
  cpl
  and $0F
  swap a
  ld b, a
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  ld a, P1_READ_BUTTONS
  ldh [REG_P1], a
  REPT 6
    ldh a, [REG_P1]
  ENDR
  cpl
  and $0F
  or b
  ld b, a
  xor [hl]
  and b
  inc hl
  ld [hld], a
  ld [hl], b
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  dec e
  ret z
  ldh a, [REG_P1]
  cp d
  ret z
  jr .controller

; func_0dc7: the pad read of every frame. On a Super Game Boy the first two
; controllers become the pad-1 and pad-2 held bytes; otherwise P1 is read
; and pad 2 marked absent. Keeps the previous held bytes; ends with P1 = $30.
SECTION "func_0dc7", ROM0[$0DC7]
func_0dc7:
  ld a, [sgb_flag]
  and a
  jr nz, .sgb
  xor a
  ld [pad2_present], a
  call func_0e11
  ld a, [joy_held]
  ld [joy_held_prev], a
  ld a, b
  ld [joy_held], a
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  ret
.sgb:
  call func_0ab3
  ld a, [joy_held]
  ld [joy_held_prev], a
  ld a, [sgb_pad_buffer]
  ld [joy_held], a
  ld a, [joy2_held]
  ld [joy2_held_prev], a
  ld a, [sgb_pad_buffer + 2]
  ld [joy2_held], a
  ret

; func_0dff: P1 read into the pad-2 held bytes; ends with P1 = $30.
SECTION "func_0dff", ROM0[$0DFF]
func_0dff:
  call func_0e11
  ld a, [joy2_held]
  ld [joy2_held_prev], a
  ld a, b
  ld [joy2_held], a
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  ret

; func_0e11: reads the pad through P1: A = B = Down, Up, Left, Right, Start,
; Select, B, A from bit 7 to bit 0, set when pressed. The repeated reads let
; the lines settle. Leaves the buttons selected.
SECTION "func_0e11", ROM0[$0E11]
func_0e11:
  ld a, P1_READ_DPAD
  ldh [REG_P1], a
  ldh a, [REG_P1]
  ldh a, [REG_P1]
  cpl
  and $0F
  swap a
  ld b, a
  ld a, P1_READ_BUTTONS
  ldh [REG_P1], a
  REPT 10
    ldh a, [REG_P1]
  ENDR
  cpl
  and $0F
  or b
  ld b, a
  ret

; joy_edges held, prev, pressed, repeat, timer, exit: pressed = the buttons
; held now and not before; repeat = pressed on a change (or with nothing
; held), which restarts the timer, else all held buttons each time the timer
; runs out. `exit` (an instruction) leaves the path that counts the timer
; down; the restart path falls out of the macro.
MACRO joy_edges
  xor a
  ld [\4], a
  ld a, [\2]
  ld hl, \1
  xor [hl]
  and [hl]
  ld [\3], a
  ld a, [hl]
  and a
  jr z, .restart\@
  ld hl, \2
  cp [hl]
  jr nz, .restart\@
  ld hl, \5
  ld a, [hl]
  and a
  jr nz, .count\@
  ld [hl], JOY_REPEAT_RATE
  ld a, [\1]
  ld [\4], a
.count\@:
  dec [hl]
  \6
.restart\@:
  ld a, [\3]
  ld [\4], a
  ld a, JOY_REPEAT_DELAY
  ld [\5], a
ENDM

; func_0e3d: newly pressed and auto-repeat bytes of both pads from their
; held bytes; the pad-2 bytes are cleared while pad 2 is absent.
SECTION "func_0e3d", ROM0[$0E3D]
func_0e3d:
  ld a, [pad2_present]
  and a
  jr nz, .pad1
  ld hl, joy2_held
  ld [hli], a
  ld [hl], a
.pad1:
  joy_edges joy_held, joy_held_prev, joy_pressed, joy_repeat, joy_repeat_state, jr .pad2
.pad2:
  joy_edges joy2_held, joy2_held_prev, joy_repeat_state + 2, joy_repeat_state + 3, joy_repeat_state + 4, ret
  ret
