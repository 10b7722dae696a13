; Super Game Boy support: the busy-wait delays that pace the adapter, its
; detection, the packet buffer clear and the two VRAM transfers, which show a
; 4 KB block as the picture while the packet that takes it is sent. Every
; routine but the detection and the clear returns at once without the adapter.

; func_0a3e: the packet delay, 7,000 passes of a 40-cycle loop. Returns A = 0
; and Z set; DE = 0 on a Super Game Boy.
SECTION "func_0a3e", ROM0[$0A3E]
func_0a3e:
  ld a, [sgb_flag]
  and a, a
  ret z
  ld de, 7000
.pass:
  nop
  nop
  nop
  dec de
  ld a, d
  or a, e
  jr nz, .pass
  ret
  ASSERT @ == $0A4F

; func_0a4f: detection. Asks for two controllers and looks whether the
; controller number read through P1 moves, then asks for one controller
; again. Returns carry set when an adapter answered; A = 0; BC, DE, HL change.
SECTION "func_0a4f", ROM0[$0A4F]
func_0a4f:
  ld a, $0B  ; two controllers
  ld [sgb_packet_number], a
  far_call func_0f_4001
  call func_0a3e
  ldh a, [REG_P1]
  and a, $03
  cp a, $03
  jr nz, .found
  ld a, P1_READ_DPAD
  ldh [REG_P1], a
  ldh a, [REG_P1]
  ldh a, [REG_P1]
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  ld a, P1_READ_BUTTONS
  ldh [REG_P1], a
  REPT 6
    ldh a, [REG_P1]
  ENDR
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  REPT 4
    ldh a, [REG_P1]
  ENDR
  and a, $03
  cp a, $03
  jr nz, .found
  ld a, $0A  ; one controller
  ld [sgb_packet_number], a
  far_call func_0f_4001
  call func_0a3e
  xor a
  ret
.found:
  ld a, $0A  ; one controller
  ld [sgb_packet_number], a
  far_call func_0f_4001
  call func_0a3e
  scf
  ret
  ASSERT @ == $0AB3

; func_0b00: the frame delay, BC (1 or more) units of 1,750 passes of the
; packet delay's loop. Returns A = 0; BC = 0 and DE = 0 on a Super Game Boy.
; The last two bytes, the loop's offset and the return, read from $0B14 as
; ldh a,[$FFC9], which runs on into func_0b16.
SECTION "func_0b00", ROM0[$0B00]
func_0b00:
  ld a, [sgb_flag]
  and a, a
  ret z
.unit:
  ld de, 1750
.pass:
  nop
  nop
  nop
  dec de
  ld a, d
  or a, e
  jr nz, .pass
  dec bc
  ld a, b
  or a, c
  jr nz, .unit
  ASSERT @ == $0B15
  ret
  ASSERT @ == $0B16

; func_0b16: transfer of a compressed block. A = the packet number, B = the
; block's bank, DE = the block. The block is unpacked to $8800 over 4 KB of
; zeros and shown while the packet is sent; the LCD ends off. A, BC, DE, HL
; change.
SECTION "func_0b16", ROM0[$0B16]
func_0b16:
  ld [sgb_packet_number], a
  ld a, [sgb_flag]
  and a, a
  ret z
  push bc
  push de
  call func_0bfb
  call func_0f0f
  ldh [REG_SCX], a
  ldh [REG_SCY], a
  ld hl, $8800
  ld bc, $1000
  call func_0d09
  ld a, $E4
  ldh [REG_BGP], a
  pop de
  pop bc
  ld hl, $8800
  call func_1007
  jp sgb_transfer_screen
  ASSERT @ <= $0B73

; func_0b73: transfer of raw bytes. A = the packet number, H = their bank,
; DE = the first, BC = the count (1 or more). They are copied to $8800 and
; shown while the packet is sent; the LCD ends off. Returns A = the bank
; mapped on entry, mapped again; BC, DE, HL change.
SECTION "func_0b73", ROM0[$0B73]
func_0b73:
  ld [sgb_packet_number], a
  ld a, [sgb_flag]
  and a, a
  ret z
  push hl
  call func_0bfb
  call func_0f0f
  ldh [REG_SCX], a
  ldh [REG_SCY], a
  ld a, $E4
  ldh [REG_BGP], a
  pop hl
  ld a, [MAPPED_BANK_NUMBER]
  push af
  ld a, h
  ld [MBC_ROM_BANK], a
  ld hl, $8800
.copy:
  ld a, [de]
  inc de
  ld [hli], a
  dec bc
  ld a, b
  or a, c
  jr nz, .copy
  call sgb_transfer_screen
  pop af
  ld [MBC_ROM_BANK], a
  ret

; The transfer screen over the block at $8800: tiles $80, $81, ... in 13
; rows of 20, the LCD on with BG tiles from $8800; the packet is sent between
; 5 and 6 frame units, then the LCD goes off.
sgb_transfer_screen:
  ld hl, $9800
  ld a, $80
  ld c, 13
.row:
  ld b, 20
.tile:
  ld [hli], a
  inc a
  dec b
  jr nz, .tile
  ld de, 32 - 20
  add hl, de
  dec c
  jr nz, .row
  ld a, LCDC_ON | LCDC_BG_ON
  ldh [REG_LCDC], a
  ld [lcdc_shadow], a
  ld bc, 5
  call func_0b00
  far_call func_0f_4001
  ld bc, 6
  call func_0b00
  jp func_0bfb
  ASSERT @ <= $0BD9

; func_0bd9: zeros the 16 bytes of sgb_packet_buffer. Returns A = 0; BC and
; HL kept.
SECTION "func_0bd9", ROM0[$0BD9]
func_0bd9:
  push bc
  push hl
  ld hl, sgb_packet_buffer
  ld b, 16
  xor a
.loop:
  ld [hli], a
  dec b
  jr nz, .loop
  pop hl
  pop bc
  ret
  ASSERT @ == $0BE8
