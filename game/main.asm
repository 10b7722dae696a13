; Orlenwick I & II: the cartridge image built into the program.
; For now a header and a start-up that turns the picture on and idles on
; the VBlank interrupt.

DEF rIF   EQU $FF0F
DEF rLCDC EQU $FF40
DEF rIE   EQU $FFFF

DEF LCDC_ON_BG EQU %10010001  ; LCD on, tiles at $8000, background on
DEF IE_VBLANK  EQU %00000001

SECTION "VBlank vector", ROM0[$0040]
  reti

SECTION "Entry", ROM0[$0100]
  nop
  jp Start

SECTION "Header", ROM0[$0134]
  db "KX1&2"
  ds $0143 - @, 0
  db $80          ; colour supported, monochrome too
  db 0, 0         ; new licensee
  db $03          ; Super Game Boy functions
  db $1B          ; MBC5 + RAM + battery
  db $06          ; 2 MiB, 128 banks
  db $02          ; 8 KiB cartridge RAM
  db 0            ; destination
  db 0            ; old licensee
  db 0            ; version

SECTION "Start", ROM0[$0150]
Start:
  di
  ld sp, $FFFE
  ld a, LCDC_ON_BG
  ldh [rLCDC], a
  xor a
  ldh [rIF], a
  ld a, IE_VBLANK
  ldh [rIE], a
  ei
.idle:
  halt
  jr .idle
