; Super Game Boy command packets: the sender and the game's fixed packets.


; func_0f_4001: sends packet sgb_packet_number (or the buffer for $FF)
; through P1 on a Super Game Boy: the count in bits 0-2 of its first byte
; gives the number of 16-byte packets, with the packet delay between two of
; them. Each packet is a reset pulse, 128 bits from bit 0 of byte 0 on (1 =
; $10, 0 = $20, each followed by $30) and a 0 stop bit: 260 writes, no waits.
; Returns HL one past the last byte sent; A, B, C, D, E change.
SECTION "func_0f_4001", ROMX[$4001], BANK[$0F]
func_0f_4001:
  ld a, [sgb_flag]
  and a, a
  ret z
  ld a, [sgb_packet_number]
  cp a, SGB_PACKET_FROM_BUFFER
  jr nz, .stored
  ld hl, sgb_packet_buffer
  jr .count
.stored:
  add a, a
  ld e, a
  ld d, 0
  ld hl, sgb_packet_table
  add hl, de
  ld a, [hli]
  ld h, [hl]
  ld l, a
.count:
  ld a, [hl]
  and a, 7
  ret z
  ld b, a
.packet:
  xor a, a
  ldh [REG_P1], a
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  ld d, 16
.byte:
  ld a, [hli]
  ld c, a
  ld e, 8
.bit:
  ld a, P1_READ_BUTTONS  ; P15 low: a 1
  srl c
  jr c, .send_bit
  ld a, P1_READ_DPAD     ; P14 low: a 0
.send_bit:
  ldh [REG_P1], a
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  dec e
  jr nz, .bit
  dec d
  jr nz, .byte
  ld a, P1_READ_DPAD     ; stop bit
  ldh [REG_P1], a
  ld a, P1_READ_NONE
  ldh [REG_P1], a
  dec b
  ret z
  call func_0a3e         ; keeps B and HL
  jr .packet
  ASSERT @ <= sgb_packet_table

; sgb_packet_table: the address of each stored packet by number, then the
; packets themselves (parameters not written are 0).
SECTION "sgb_packet_table", ROMX[$4056], BANK[$0F]
sgb_packet_table:
  dw sgb_packet_mask_freeze      ; $00
  dw sgb_packet_mask_cancel      ; $01
  dw sgb_packet_data_085d        ; $02
  dw sgb_packet_data_0852        ; $03
  dw sgb_packet_data_0847        ; $04
  dw sgb_packet_data_083c        ; $05
  dw sgb_packet_data_0831        ; $06
  dw sgb_packet_data_0826        ; $07
  dw sgb_packet_data_081b        ; $08
  dw sgb_packet_data_0810        ; $09
  dw sgb_packet_one_controller   ; $0A
  dw sgb_packet_two_controllers  ; $0B
  dw sgb_packet_palette_transfer ; $0C
  dw sgb_packet_attr_transfer    ; $0D
  dw sgb_packet_palette_set      ; $0E
  dw sgb_packet_border_map       ; $0F
  dw sgb_packet_tiles_low        ; $10
  dw sgb_packet_tiles_high       ; $11
  dw sgb_packet_palette_priority ; $12
  dw sgb_packet_icon_disable     ; $13
  dw sgb_packet_mask_black       ; $14
  ASSERT @ == $4080

; sgb_packet name, byte, ...: one 16-byte packet, zeros after the bytes given.
MACRO sgb_packet
\1:
  SHIFT
  DEF sgb_packet_size = _NARG
  REPT _NARG
    db \1
    SHIFT
  ENDR
  IF sgb_packet_size < 16
    ds 16 - sgb_packet_size
  ENDC
ENDM

; DATA_SND: 11 bytes each to the Super NES at $00:0810-$00:0867
  sgb_packet sgb_packet_data_085d, $79, $5D, $08, $00, $0B, $8C, $D0, $F4, $60
  sgb_packet sgb_packet_data_0852, $79, $52, $08, $00, $0B, $A9, $E7, $9F, $01, $C0, $7E, $E8, $E8, $E8, $E8, $E0
  sgb_packet sgb_packet_data_0847, $79, $47, $08, $00, $0B, $C4, $D0, $16, $A5, $CB, $C9, $05, $D0, $10, $A2, $28
  sgb_packet sgb_packet_data_083c, $79, $3C, $08, $00, $0B, $F0, $12, $A5, $C9, $C9, $C8, $D0, $1C, $A5, $CA, $C9
  sgb_packet sgb_packet_data_0831, $79, $31, $08, $00, $0B, $0C, $A5, $CA, $C9, $7E, $D0, $06, $A5, $CB, $C9, $7E
  sgb_packet sgb_packet_data_0826, $79, $26, $08, $00, $0B, $39, $CD, $48, $0C, $D0, $34, $A5, $C9, $C9, $80, $D0
  sgb_packet sgb_packet_data_081b, $79, $1B, $08, $00, $0B, $EA, $EA, $EA, $EA, $EA, $A9, $01, $CD, $4F, $0C, $D0
  sgb_packet sgb_packet_data_0810, $79, $10, $08, $00, $0B, $4C, $20, $08, $EA, $EA, $EA, $EA, $EA, $60, $EA, $EA
  ASSERT @ == $4100
  sgb_packet sgb_packet_mask_freeze, $B9, $01       ; MASK_EN: freeze
  sgb_packet sgb_packet_mask_cancel, $B9            ; MASK_EN: cancel
  sgb_packet sgb_packet_one_controller, $89         ; MLT_REQ: one controller
  sgb_packet sgb_packet_two_controllers, $89, $01   ; MLT_REQ: two controllers
  sgb_packet sgb_packet_palette_transfer, $59       ; PAL_TRN
  sgb_packet sgb_packet_attr_transfer, $A9          ; ATTR_TRN
  ; PAL_SET: system palettes 0-3, attribute file 0, mask cancelled
  sgb_packet sgb_packet_palette_set, $51, $00, $00, $01, $00, $02, $00, $03, $00, $C0
  sgb_packet sgb_packet_border_map, $A1             ; PCT_TRN
  sgb_packet sgb_packet_tiles_low, $99              ; CHR_TRN: tiles $00-$7F
  sgb_packet sgb_packet_tiles_high, $99, $01        ; CHR_TRN: tiles $80-$FF
  sgb_packet sgb_packet_palette_priority, $C9, $01  ; PAL_PRI
  sgb_packet sgb_packet_icon_disable, $71, $01      ; ICON_EN: built-in palettes off
  sgb_packet sgb_packet_mask_black, $B9, $02        ; MASK_EN: black
  ASSERT @ == $41D0
