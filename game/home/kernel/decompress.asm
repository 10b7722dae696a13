; Decompressors of the LZ block format: the length L (little-endian word),
; the block's escape byte, then tokens. A literal is any other byte; a copy is
; the escape, X and Y (and N when Y & $F = $F): (Y & $F) + 4 bytes, or
; (N + $13) & $FF with 0 meaning 256, from position (Y >> 4) << 8 | X of the
; output. Sources at or past the output end are taken $1000 lower; below the
; output start they read as zero. Unpacking stops at the L-th byte.
;
; In: B = the block's bank, DE = the block, HL = the destination. Out: A = the
; bank mapped on entry (mapped again), BC = 0, DE past the last token used,
; HL = destination + L, F as on entry.

; lz_unpack guarded: the body of both decompressors; with guarded = 1 every
; byte is written in mode 0 or 1 and every byte read back from the output is
; read right after the wait with interrupts disabled.
MACRO lz_unpack
  ld a, [MAPPED_BANK_NUMBER]
  push af
  call func_112b
.token:
  ld a, [de]
  inc de
  push hl
  ld hl, lz_escape
  cp a, [hl]
  pop hl
  jr z, .copy
IF \1
  call func_15c1
ELSE
  ld [hli], a
ENDC
  dec bc
  ld a, b
  or a, c
  jr nz, .token
  jr .done
.copy:
  ld a, [de]
  inc de
  ldh [lz_copy_x], a
  ld a, [de]
  inc de
  ldh [lz_copy_count], a  ; Y for now
  and a, $0F
  add a, 4
  cp a, $13
  jr nz, .count
  ld a, [de]
  inc de
  add a, $13
.count:
  push de
  ld e, a
  ldh a, [lz_copy_count]
  swap a
  and a, $0F
  ld d, a
  ld a, e
  ldh [lz_copy_count], a
  ldh a, [lz_copy_x]
  ld e, a
  ldh a, [lz_out_start]
  add a, e
  ld e, a
  ldh a, [lz_out_start + 1]
  adc a, d
  ld d, a
.byte:
  ; DE = the source; at or past the output end it lies $1000 lower
  ldh a, [lz_out_end + 1]
  cp a, d
  jr c, .past_end
  jr nz, .read
  ldh a, [lz_out_end]
  cp a, e
  jr c, .past_end
  jr nz, .read
.past_end:
  ld a, d
  sub a, $10
  ld d, a
  ldh a, [lz_lower_bound + 1]
  cp a, d
  jr c, .read
  jr nz, .zero
  ldh a, [lz_lower_bound]
  cp a, e
  jr c, .read
  jr z, .read
.zero:
  ld a, d
  add a, $10
  ld d, a
  xor a
  jr .put
.read:
IF \1
  di
  call func_15ae
  ld a, [de]
  ei
ELSE
  ld a, [de]
ENDC
.put:
IF \1
  call func_15c1
ELSE
  ld [hli], a
ENDC
  inc de
  dec bc
  ld a, b
  or a, c
  jr z, .last
  ldh a, [lz_copy_count]
  dec a
  ldh [lz_copy_count], a
  jr nz, .byte
  pop de
  jr .token
.last:
  pop de
.done:
  pop af
  ld [MBC_ROM_BANK], a
  ret
ENDM

; func_1007: the plain decompressor, for work RAM or VRAM with the LCD off.
; The interrupt enable is not touched.
SECTION "func_1007", ROM0[$1007]
func_1007:
  lz_unpack 0
  ASSERT @ <= $1095

; func_1095: the guarded decompressor, for VRAM with the picture on. Returns
; with interrupts enabled.
SECTION "func_1095", ROM0[$1095]
func_1095:
  lz_unpack 1
  ASSERT @ <= $112B

; func_112b: maps bank B and reads the block's header at DE into lz_state.
; Returns BC = L, DE on the first token, HL kept.
SECTION "func_112b", ROM0[$112B]
func_112b:
  ld a, b
  ld [MBC_ROM_BANK], a
  ld a, [de]
  inc de
  ld c, a
  ld a, [de]
  inc de
  ld b, a
  ld a, [de]
  inc de
  ldh [lz_escape], a
  ld a, l
  ldh [lz_out_start], a
  ldh [lz_lower_bound], a
  ld a, h
  ldh [lz_out_start + 1], a
  ldh [lz_lower_bound + 1], a
  push hl
  add hl, bc
  ld a, l
  ldh [lz_out_end], a
  ld a, h
  ldh [lz_out_end + 1], a
  pop hl
  ret
  ASSERT @ <= $114F
