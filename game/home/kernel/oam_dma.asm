; OAM DMA: the routine that runs in high RAM while the transfer blocks the
; rest of the bus, its copier and its start.

; func_0080: copies the DMA routine to hram_dma_routine. Returns B = 0,
; C = $85, HL past the image.
SECTION "func_0080", ROM0[$0080]
func_0080:
  ld c, LOW(hram_dma_routine)
  ld b, hram_dma_routine_image.end - hram_dma_routine_image
  ld hl, hram_dma_routine_image
.loop:
  ld a, [hli]
  ld [c], a
  inc c
  dec b
  jr nz, .loop
  ret
  ASSERT @ == $008E

; func_008e: copies oam_buffer to OAM and returns after the routine's wait of
; 41 rounds (652 cycles from the DMA write). Returns A = HIGH(oam_buffer),
; B = 0, C = LOW(REG_DMA).
SECTION "func_008e", ROM0[$008E]
func_008e:
  ld bc, 41 << 8 | LOW(REG_DMA)
  ld a, HIGH(oam_buffer)
  jp hram_dma_routine

; The routine for high RAM, as data: ld [c],a (start the DMA); .wait: dec b;
; jr nz,.wait; ret.
SECTION "hram_dma_routine_image", ROM0[$0096]
hram_dma_routine_image:
  db $E2, $05, $20, $FD, $C9
.end:
  ASSERT @ == $009B
