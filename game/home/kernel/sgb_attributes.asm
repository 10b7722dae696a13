; The adapter's attribute files, sent at start-up as a compressed block:
; file 0 gives every tile palette 0, file 1 palette 2 (90 bytes each, four
; tiles a byte); the rest of the 4 KB transfer is zero.
SECTION "sgb_attribute_files", ROMX[$6166], BANK[$0F]
sgb_attribute_files:
  dw 180          ; unpacked length
  db $01          ; escape
  db $01, $00, $FF, 90 - $13  ; 90 bytes from the zero region: file 0
  db $AA                      ; file 1: its first byte,
  db $01, 90, $0F, 89 - $13   ; then 89 copied from the byte just behind
  ASSERT @ == $6172
