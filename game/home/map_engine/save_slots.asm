; Save slots in cartridge RAM: byte access, field addresses, checksum, save,
; load, erase and check. The slot is chosen by game_select and save_slot; the
; RAM is enabled only around each access.

; func_1fb4: A = the cartridge-RAM byte at HL. Flags as at entry; returns with
; interrupts enabled.
SECTION "func_1fb4", ROM0[$1FB4]
func_1fb4:
  di
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld a, [hl]
  push af
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  pop af
  ei
  ret
  ASSERT @ == $1FC4

; func_1fc4: writes A to the cartridge-RAM byte at HL. Returns A = 0, flags as
; at entry, interrupts enabled.
SECTION "func_1fc4", ROM0[$1FC4]
func_1fc4:
  di
  push af
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  pop af
  ld [hl], a
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ei
  ret
  ASSERT @ == $1FD4

; func_1fd4: DE = SLOT_CHECKSUM_SEED + the sum of the BC bytes from HL, modulo
; $10000. The last nonzero byte met goes to save_present. Returns HL past the
; bytes, BC = 0, A = 0.
SECTION "func_1fd4", ROM0[$1FD4]
func_1fd4:
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld de, SLOT_CHECKSUM_SEED
.byte:
  ld a, [hl]
  and a
  jr z, .add
  ld [save_present], a
.add:
  add a, e
  ld e, a
  jr nc, .next
  inc d
.next:
  inc hl
  dec bc
  ld a, b
  or c
  jr nz, .byte
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ret
  ASSERT @ == $1FF4

; func_1ff4: saves the player block, both work-RAM blocks and the message
; speed into the selected slot, marks it used and writes its checksum.
SECTION "func_1ff4", ROM0[$1FF4]
func_1ff4:
  ld hl, slot_field_hram_block
  call func_207a
  ld de, hram_saved_head
  ld bc, SLOT_HRAM_BLOCK_SIZE
  call func_2067
  ld hl, slot_field_wram_block1
  call func_207a
  ld de, game_select
  ld bc, SLOT_WRAM_BLOCK1_SIZE
  call func_2067
  ld hl, slot_field_wram_block2
  call func_207a
  ld de, saved_block2_head
  ld bc, SLOT_WRAM_BLOCK2_SIZE
  call func_2067
  ld hl, slot_field_text_speed
  call func_207a
  ld de, text_speed_setting
  ld bc, SLOT_TEXT_SPEED_SIZE
  call func_2067
  ld hl, slot_field_used
  call func_207a
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld [hl], 1
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ld hl, slot_field_base
  call func_207a
  inc hl
  inc hl
  ld bc, SAVE_SLOT_SIZE - SLOT_CHECKSUM_SIZE
  call func_1fd4
  ld hl, slot_field_base
  call func_207a
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld [hl], e
  inc hl
  ld [hl], d
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ret
  ASSERT @ <= $2067

; func_2067: copies BC bytes from DE to the cartridge RAM at HL. Returns HL and
; DE past the blocks, BC = 0, A = 0.
SECTION "func_2067", ROM0[$2067]
func_2067:
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
.byte:
  ld a, [de]
  ld [hli], a
  inc de
  dec bc
  ld a, b
  or c
  jr nz, .byte
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ret
  ASSERT @ == $207A

; func_207a: HL = the address of a field in the selected slot, from the field
; descriptor at HL: its list for game_select, then the entry for save_slot.
; Returns A = the address's low byte; BC and DE are kept.
SECTION "func_207a", ROM0[$207A]
func_207a:
  ld a, [game_select]
  call func_0eb4
  ld a, [save_slot]
  call func_0eb4
  ret
  ASSERT @ == $2087

; Field descriptors: for each field, the address of its list of the four
; slot addresses for each game; then the lists.
MACRO slot_addresses
  dw sram_game\1_slot0 + \2, sram_game\1_slot1 + \2, sram_game\1_slot2 + \2, sram_game\1_slot3 + \2
ENDM

SECTION "slot_field_tables", ROM0[$2087]
slot_field_hram_block:  dw slot_hram_block_game0, slot_hram_block_game1
slot_field_wram_block1: dw slot_wram_block1_game0, slot_wram_block1_game1
slot_field_wram_block2: dw slot_wram_block2_game0, slot_wram_block2_game1
slot_field_text_speed:  dw slot_text_speed_game0, slot_text_speed_game1
slot_field_used:        dw slot_used_game0, slot_used_game1
slot_field_base:        dw slot_base_game0, slot_base_game1
slot_hram_block_game0:  slot_addresses 0, SLOT_HRAM_BLOCK
slot_hram_block_game1:  slot_addresses 1, SLOT_HRAM_BLOCK
slot_wram_block1_game0: slot_addresses 0, SLOT_WRAM_BLOCK1
slot_wram_block1_game1: slot_addresses 1, SLOT_WRAM_BLOCK1
slot_wram_block2_game0: slot_addresses 0, SLOT_WRAM_BLOCK2
slot_wram_block2_game1: slot_addresses 1, SLOT_WRAM_BLOCK2
slot_text_speed_game0:  slot_addresses 0, SLOT_TEXT_SPEED
slot_text_speed_game1:  slot_addresses 1, SLOT_TEXT_SPEED
slot_used_game0:        slot_addresses 0, SLOT_USED
slot_used_game1:        slot_addresses 1, SLOT_USED
slot_base_game0:        slot_addresses 0, SLOT_CHECKSUM
slot_base_game1:        slot_addresses 1, SLOT_CHECKSUM
  ASSERT @ == $20FF

; func_20ff: loads the selected slot back into memory when its used byte is
; set; otherwise returns at once with A = 0 and Z set. save_slot lies just
; past the first work-RAM block and is never overwritten.
SECTION "func_20ff", ROM0[$20FF]
func_20ff:
  ld hl, slot_field_used
  call func_207a
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld a, [hl]
  ld b, a
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ld a, b
  and a
  ret z
  ld hl, slot_field_hram_block
  call func_207a
  ld de, hram_saved_head
  ld bc, SLOT_HRAM_BLOCK_SIZE
  call func_2151
  ld hl, slot_field_wram_block1
  call func_207a
  ld de, game_select
  ld bc, SLOT_WRAM_BLOCK1_SIZE
  call func_2151
  ld hl, slot_field_wram_block2
  call func_207a
  ld de, saved_block2_head
  ld bc, SLOT_WRAM_BLOCK2_SIZE
  call func_2151
  ld hl, slot_field_text_speed
  call func_207a
  ld de, text_speed_setting
  ld bc, SLOT_TEXT_SPEED_SIZE
  call func_2151
  ret
  ASSERT @ == $2151

; func_2151: copies BC bytes from the cartridge RAM at HL to DE. Returns HL and
; DE past the blocks, BC = 0, A = 0.
SECTION "func_2151", ROM0[$2151]
func_2151:
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
.byte:
  ld a, [hli]
  ld [de], a
  inc de
  dec bc
  ld a, b
  or c
  jr nz, .byte
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ret
  ASSERT @ == $2164

; func_2164: erases the selected slot: all its bytes 0, so it is unused.
SECTION "func_2164", ROM0[$2164]
func_2164:
  ld hl, slot_field_base
  call func_207a
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld bc, SAVE_SLOT_SIZE
.byte:
  ld a, 0
  ld [hli], a
  dec bc
  ld a, b
  or c
  jr nz, .byte
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ret
  ASSERT @ == $2180

; func_2180: carry set when the selected slot is valid (its checksum matches
; and its used byte is set). Otherwise carry clear, and save_present = 0 when
; every byte of the slot reads $FF (RAM never written).
SECTION "func_2180", ROM0[$2180]
func_2180:
  ld hl, slot_field_base
  call func_207a
  push hl
  inc hl
  inc hl
  ld bc, SAVE_SLOT_SIZE - SLOT_CHECKSUM_SIZE
  call func_1fd4
  pop hl
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld a, [hli]
  ld c, a
  ld b, [hl]
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ld a, c
  cp e
  jr nz, .not_valid
  ld a, b
  cp d
  jr nz, .not_valid
  inc hl  ; the used byte
  call func_1fb4
  and a
  jr z, .not_valid
  scf
  ret
.not_valid:
  ld hl, slot_field_base
  call func_207a
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld bc, SAVE_SLOT_SIZE
  ld d, $FF
.byte:
  ld a, [hli]
  and d
  ld d, a
  dec bc
  ld a, b
  or c
  jr nz, .byte
  ld a, RAM_DISABLE
  ld [MBC_RAM_ENABLE], a
  ld a, d
  inc a
  jr nz, .done
  ld [save_present], a
.done:
  and a
  ret
  ASSERT @ <= $21E0
