; Super Game Boy borders: each of the seven fills a ROM bank of its own and
; goes to the adapter in three VRAM transfers, its tiles in two halves and
; then its map with palettes.

DEF SGB_CHR_TRN_LOW  EQU $10  ; packet numbers of the transfers
DEF SGB_CHR_TRN_HIGH EQU $11
DEF SGB_PCT_TRN      EQU $0F

; Border banks by number, and the layout every one of them has
DEF BORDER_0_BANK EQU $7D
DEF BORDER_1_BANK EQU $7E
DEF BORDER_2_BANK EQU $7C
DEF BORDER_3_BANK EQU $7B
DEF BORDER_4_BANK EQU $7A
DEF BORDER_5_BANK EQU $79
DEF BORDER_6_BANK EQU $7F
DEF BORDER_TILES_LOW  EQU $4001  ; tiles $00-$7F, 32 bytes each
DEF BORDER_TILES_HIGH EQU $5001  ; tiles $80-$FF
DEF BORDER_MAP        EQU $6001  ; 32 x 28 words
DEF BORDER_PALETTES   EQU $6801  ; palettes 4-7, 16 colours each

; func_1763: shows border A (0-6) unless it is the one shown; any other
; number is only recorded. After a transfer A = the bank mapped at the call;
; B, C, D, E, H, L change.
SECTION "func_1763", ROM0[$1763]
func_1763:
  ld hl, sgb_border_id
  cp a, [hl]
  ret z
  ld [hl], a
  ld h, BORDER_0_BANK
  cp a, 0
  jr z, .send
  ld h, BORDER_1_BANK
  cp a, 1
  jr z, .send
  ld h, BORDER_2_BANK
  cp a, 2
  jr z, .send
  ld h, BORDER_3_BANK
  cp a, 3
  jr z, .send
  ld h, BORDER_4_BANK
  cp a, 4
  jr z, .send
  ld h, BORDER_5_BANK
  cp a, 5
  jr z, .send
  ld h, BORDER_6_BANK
  cp a, 6
  ret nz
.send:
  push hl
  ld a, SGB_CHR_TRN_LOW
  ld de, BORDER_TILES_LOW
  ld bc, $1000
  call func_0b73
  call func_0a3e
  pop hl
  push hl
  ld a, SGB_CHR_TRN_HIGH
  ld de, BORDER_TILES_HIGH
  ld bc, $1000
  call func_0b73
  call func_0a3e
  pop hl
  ld a, SGB_PCT_TRN
  ld de, BORDER_MAP
  ld bc, $880
  jp func_0b73
