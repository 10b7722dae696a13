; The cartridge entry, the cold start and the soft reset: a known machine,
; then one of the three hardware paths into the main loop.

; In bank $0F beside the packet sender: the adapter's palette table and the
; compressed block of its attribute files.
DEF SGB_BOOT_PALETTES        EQU $6172
DEF SGB_BOOT_PALETTES_SIZE   EQU $800
DEF SGB_BOOT_ATTRIBUTES      EQU $6166

SECTION "gb_main", ROM0[$0100]
gb_main:
  nop
  jp func_0150
  ASSERT @ == $0104

; func_0150: cold start. A = the model byte of the power-on reset, $11 on a
; Game Boy Color; cgb_flag records it for the rest of the run.
SECTION "func_0150", ROM0[$0150]
func_0150:
  cp a, $11
  ld a, 0
  jr nz, .store
  inc a
.store:
  ld [cgb_flag], a
  ASSERT @ == $015A

; func_015a: soft reset, also entered by the VBlank handler. Never returns.
SECTION "func_015a", ROM0[$015A]
func_015a:
  ld sp, stack_page + $FF
  call func_0bf2          ; LCD off, interrupt sources cleared
  call func_0ccf          ; work RAM and high RAM, cgb_flag kept
  call func_0080          ; the DMA routine to high RAM
  xor a
  ld hl, $8000            ; tiles and the first BG map
  ld bc, $9C00 - $8000
  call func_0d09
  ld hl, game_state       ; game_state .. game_state_extra
  call func_0f16
  ld a, 4
  ld [text_speed_setting], a
  xor a
  ld [game_state], a
  ; The bank controller: the mode range first, then RAM enabled for the
  ; whole run, ROM bank 1 and the high bank bit.
  ld a, $01
  ld [MBC_MODE_SELECT], a
  xor a
  ld [MBC_MODE_SELECT], a
  ld a, RAM_ENABLE
  ld [MBC_RAM_ENABLE], a
  ld a, $01
  ld [MBC_ROM_BANK], a
  xor a
  ld [MBC_ROM_BANK_HIGH], a
  ; The packet sender and its delays act while the adapter is probed.
  ld a, 1
  ld [sgb_flag], a
  ld a, $FF
  ld [music_request], a
  ld [sfx_request], a
  call func_2503
  ld a, [cgb_flag]
  and a, a
  jr z, .probe
  xor a
  ldh [REG_VBK], a
  ldh [REG_SVBK], a
  ldh [REG_RP], a
  far_call func_0f_6650   ; start-up colour palettes
  jr .no_super_game_boy
.probe:
  call func_0a4f
  jr nc, .no_super_game_boy
  ; Super Game Boy: the adapter's start-up packets, palettes and attributes.
  ld bc, 12
  call func_0b00
  ld a, $14               ; black screen
  call .send
  ld a, $02               ; the eight data packets, $02-$09
.data:
  push af
  call .send
  pop af
  inc a
  cp a, $09 + 1
  jr nz, .data
  ld a, $0C               ; palette transfer of the palette table
  ld h, BANK(func_0f_4001)
  ld de, SGB_BOOT_PALETTES
  ld bc, SGB_BOOT_PALETTES_SIZE
  call func_0b73
  call func_0a3e
  ld a, $0D               ; attribute transfer, unpacked first
  ld b, BANK(func_0f_4001)
  ld de, SGB_BOOT_ATTRIBUTES
  call func_0b16
  call func_0a3e
  ld a, $12               ; the game's palettes take priority
  call .send
  ld a, $0A               ; one controller
  call .send
  ld a, $13               ; icon functions on
  call .send
  ld a, 1
  ld [sgb_flag], a
  ld a, $FF               ; no border shown yet
  ld [sgb_border_id], a
  jp func_02a1

; Sends game packet A, then the packet delay.
.send:
  ld [sgb_packet_number], a
  far_call func_0f_4001
  jp func_0a3e

.no_super_game_boy:
  xor a
  ld [sgb_flag], a
  jp func_02a1
  ASSERT @ <= $02A1
