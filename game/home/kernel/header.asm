; The cartridge header ($0134-$014F). The checksums at $014D-$014F are the
; assembler's.
SECTION "cartridge_header", ROM0[$0134]
cartridge_header:
  db "KX1&2"
  ds $0143 - @, 0
  db $80          ; colour flag: works on both kinds of hardware
  db 0, 0         ; new licensee code
  db $03          ; Super Game Boy functions
  db $1B          ; MBC5 + RAM + battery
  db $06          ; ROM size: 2 MiB, 128 banks
  db $02          ; RAM size: 8 KiB
  db 0            ; destination
  db 0            ; old licensee code
  db 0            ; version
