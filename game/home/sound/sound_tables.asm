; The sound driver's wave patterns and software volume curves, just before the
; driver reset.

; 16 wave patterns of 16 bytes, two 4-bit samples a byte, high nibble first,
; copied unchanged to wave RAM.
SECTION "snd_wave_patterns", ROM0[$2311]
snd_wave_patterns:
  db $00, $01, $12, $35, $8A, $CD, $EE, $FF, $FF, $FE, $ED, $CA, $85, $32, $11, $00
  db $01, $23, $45, $67, $89, $AB, $CD, $EF, $FE, $DC, $BA, $98, $76, $54, $32, $10
  db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $00, $00, $00, $00, $00, $00, $00, $00
  db $FF, $EE, $DD, $CC, $BB, $AA, $99, $88, $77, $66, $55, $44, $33, $22, $11, $00
  db $FF, $FF, $DE, $BD, $24, $12, $00, $00, $00, $00, $21, $42, $DB, $ED, $FF, $FF
  db $FF, $FF, $EE, $CA, $53, $11, $00, $00, $00, $00, $11, $35, $AC, $EE, $FF, $FF
  db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $00, $00, $00, $00, $00, $00, $00, $FF, $00
  db $00, $00, $66, $AA, $BB, $DD, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF
  db $FF, $FF, $EE, $ED, $DD, $CC, $CB, $BA, $A9, $98, $87, $65, $54, $43, $31, $10
  db $FF, $FF, $FF, $FF, $FF, $FF, $00, $00, $00, $AA, $BB, $CC, $DD, $EE, $FF, $FF
  db $00, $00, $00, $00, $AA, $AA, $BB, $CC, $DD, $DD, $FF, $FF, $FF, $FF, $00, $FF
  db $00, $00, $00, $00, $AA, $AA, $BB, $CC, $DD, $DD, $FF, $FF, $FF, $FF, $AA, $FF
  db $01, $12, $22, $33, $35, $55, $77, $99, $55, $99, $AA, $BB, $CC, $DD, $EE, $FF
  db $FC, $DC, $BA, $90, $70, $50, $30, $15, $15, $15, $15, $22, $55, $77, $AA, $CC
  db $EE, $EE, $CD, $AC, $35, $23, $11, $11, $11, $11, $32, $53, $CA, $DC, $EE, $EE
  db $DD, $DD, $DD, $DD, $DD, $DD, $DD, $DD, $22, $22, $22, $22, $22, $22, $22, $22

; The curve tables by curve_table number; there is one.
SECTION "snd_curve_tables", ROM0[$2411]
snd_curve_tables:
  dw snd_curve_table_0

; Curves 1-15 of 16 steps; a step: bits 4-7 level, bit 3 direction, bit 2
; period 0, bit 1 halve the period, bit 0 write whenever the volume changed.
SECTION "snd_curve_table_0", ROM0[$2413]
snd_curve_table_0:
  db $F1, $D0, $B0, $90, $70, $50, $30, $15, $15, $15, $15, $15, $15, $15, $15, $15
  db $F3, $D0, $B0, $90, $70, $50, $30, $10, $51, $40, $30, $20, $15, $15, $15, $15
  db $89, $98, $A8, $B8, $C8, $D8, $E8, $F5, $F5, $F5, $F5, $F5, $F5, $F5, $F5, $F5
  db $B9, $C8, $D8, $E8, $F1, $D0, $B0, $90, $70, $50, $30, $15, $15, $15, $15, $15
  db $99, $A8, $B8, $C8, $D8, $E8, $F4, $F4, $F0, $E0, $D0, $B0, $90, $70, $50, $35
  db $DB, $F3, $D0, $B0, $90, $81, $70, $60, $50, $40, $30, $20, $15, $15, $15, $15
  db $F1, $E0, $D0, $C0, $B0, $A0, $90, $80, $70, $60, $50, $40, $30, $20, $10, $05
  db $F1, $70, $50, $30, $20, $15, $15, $15, $15, $05, $05, $05, $05, $05, $05, $05
  db $F1, $B0, $70, $50, $30, $20, $20, $15, $15, $15, $15, $15, $15, $15, $15, $05
  db $F1, $B0, $70, $50, $30, $10, $51, $40, $30, $20, $15, $15, $15, $15, $15, $05
  db $F3, $D0, $B0, $90, $70, $50, $30, $10, $51, $40, $30, $20, $15, $15, $15, $05
  db $09, $18, $28, $38, $48, $58, $68, $78, $88, $98, $A8, $B8, $C8, $D8, $E8, $F5
  db $09, $18, $28, $48, $68, $88, $98, $A8, $B8, $C8, $D8, $E8, $F8, $88, $48, $05
  db $09, $08, $18, $38, $58, $88, $A8, $C8, $E8, $F8, $B8, $98, $58, $48, $28, $05
  db $29, $28, $28, $38, $38, $48, $48, $58, $68, $78, $88, $A8, $C8, $D8, $E8, $F5
ASSERT @ == $2503
