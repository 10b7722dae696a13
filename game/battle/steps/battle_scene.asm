; The battle scene: the enemy pictures drawn into the scene buffer over the
; backdrop, a picture erased, rectangles of the buffer copied back to the
; screen with the frame lines above and below the scene, the hit blink and
; palette flash of one picture, and the windows taken off the scene. Every
; VRAM byte is written on its own: interrupts off, the wait for mode 0 or 1,
; the write, interrupts on.

DEF BLINK_LAST_FRAME EQU $28        ; the blink and the flash finish from this frame on
DEF SCREEN_FLASH_LAST_FRAME EQU $2C
DEF ONE_MEMBER_LINE_AT EQU 7        ; the status window's width over the scene by members
DEF TWO_MEMBERS_LINE_AT EQU 13

; func_30_5317: the battle windows taken off: scene rows 6-10 copied back
; from the buffer with the frame lines, and the message area's tiles blank.
SECTION "func_30_5317", ROMX[$5317], BANK[$30]
func_30_5317:
  ld hl, BG_ROW_SIZE
  ld bc, BATTLE_SCENE_WIDTH << 8 | (BATTLE_SCENE_HEIGHT - 1)
  call func_30_5681
  ld hl, BATTLE_MESSAGE_AREA
  ld bc, BATTLE_SCENE_WIDTH << 8 | BATTLE_MESSAGE_ROWS
  ld a, TILE_BLANK
  ASSERT @ == $5328
  call func_30_5765
  ret
  ASSERT @ == func_30_532c

; func_30_5608: every slot whose type byte has bit 7 clear drawn into the
; buffer, in slot order, so the higher slot lies on top. $FFCD = 7 on return.
SECTION "func_30_5608", ROMX[$5608], BANK[$30]
func_30_5608:
  ld hl, battle_enemy_slots
  xor a
.slot:
  ldh [math_scratch], a
  bit ENEMY_SLOT_EMPTY_BIT, [hl]
  jr nz, .next
  push hl
  call func_30_5626
  pop hl
.next:
  ld a, l
  add a, ENEMY_SLOT_SIZE
  ld l, a
  ldh a, [math_scratch]
  inc a
  cp ENEMY_SLOT_COUNT
  jr nz, .slot
  ret
  ASSERT @ <= func_30_5626

; func_30_5626: slot $FFCD's picture drawn into the buffer: on the Game Boy
; Color its rectangle of attributes = palette 4 + group, then its tile
; numbers from the group's first tile, row by row.
SECTION "func_30_5626", ROMX[$5626], BANK[$30]
func_30_5626:
  ld hl, battle_scene_tiles
  call func_30_570e
  ld a, [cgb_flag]
  and a
  jr z, .tiles
  push hl
  push bc
  push de
  ld de, battle_scene_attrs - battle_scene_tiles
  add hl, de
  ldh a, [math_scratch + 1]
  add a, FIRST_ENEMY_PALETTE
  call func_30_565f
  pop de
  pop bc
  pop hl
.tiles:
  ld a, e
  jp func_30_5648
  ASSERT @ <= func_30_5648

; The rectangle routines: HL = the top-left cell, B = width, C = rows, 32
; bytes from row to row. They return C = 0, B and the other cells' values
; kept, DE = 32. \1: 1 for VRAM, each byte through func_15c1; \2: 1 for
; numbers rising from A (A = the next one on return), 0 for A in every cell.
MACRO rectangle_fill
.row:
  push bc
  push hl
.cell:
  IF \1
    call func_15c1
  ELSE
    ld [hli], a
  ENDC
  IF \2
    inc a
  ENDC
  dec b
  jr nz, .cell
  pop hl
  ld de, BG_ROW_SIZE
  add hl, de
  pop bc
  dec c
  jr nz, .row
  ret
ENDM

; func_30_5648: consecutive numbers from A into RAM.
SECTION "func_30_5648", ROMX[$5648], BANK[$30]
func_30_5648:
  rectangle_fill 0, 1
  ASSERT @ <= func_30_565f

; func_30_565f: A into every cell of RAM.
SECTION "func_30_565f", ROMX[$565F], BANK[$30]
func_30_565f:
  rectangle_fill 0, 0
  ASSERT @ <= func_30_5675

; func_30_5675: slot $FFCD's picture erased from the buffer's tiles; its
; attributes stay.
SECTION "func_30_5675", ROMX[$5675], BANK[$30]
func_30_5675:
  ld hl, battle_scene_tiles
  call func_30_570e
  ld a, TILE_BLANK
  jp func_30_565f
  ASSERT @ <= func_30_5681

; func_30_5681: the rectangle at scene offset HL, B columns by C rows, copied
; from the buffer to the screen, on the Game Boy Color with its attributes
; (VRAM bank 1 for them alone), then the frame lines: without a backdrop row
; 11 blank and row 4 left alone; with one row 4's edge where no status window
; lies over it (all 20 cells before the window is drawn; beside one member's
; panel from column 7, two members' from 13, none for three) and row 11's edge.
SECTION "func_30_5681", ROMX[$5681], BANK[$30]
func_30_5681:
  push hl
  push bc
  ld de, battle_scene_tiles
  call .plane
  pop bc
  pop hl
  ld a, [cgb_flag]
  and a
  jr z, .lines
  ld a, 1
  ldh [REG_VBK], a
  ld de, battle_scene_attrs
  call .plane
  xor a
  ldh [REG_VBK], a
.lines:
  ld a, [battle_backdrop]
  cp NO_BACKDROP
  ld a, TILE_BLANK
  jr z, .below
  ld hl, BATTLE_LINE_ABOVE
  ld b, BATTLE_SCENE_WIDTH
  ld a, [battle_party_flag]
  cp NO_STATUS_WINDOW
  jr z, .above
  ld hl, BATTLE_LINE_ABOVE + ONE_MEMBER_LINE_AT
  ld b, BATTLE_SCENE_WIDTH - ONE_MEMBER_LINE_AT
  ld a, [party_count]
  dec a
  jr z, .above
  ld hl, BATTLE_LINE_ABOVE + TWO_MEMBERS_LINE_AT
  ld b, BATTLE_SCENE_WIDTH - TWO_MEMBERS_LINE_AT
  dec a
  jr nz, .edge_below
.above:
  ld c, 1
  ld a, TILE_FRAME_BOTTOM
  call func_30_5765
.edge_below:
  ld a, TILE_FRAME_TOP
.below:
  ld hl, BATTLE_LINE_BELOW
  ld bc, BATTLE_SCENE_WIDTH << 8 | 1
  jp func_30_5765
; HL = the offset, DE = the plane: the rectangle to the same cells of the map.
.plane:
  push hl
  add hl, de
  pop de
  push hl
  ld hl, BATTLE_SCENE_MAP
  add hl, de
  ld d, h
  ld e, l
  pop hl
  jp func_30_56ef
  ASSERT @ <= func_30_56ef

; func_30_56ef: B x C bytes from RAM at HL to VRAM at DE, both 32 bytes a
; row; each byte with interrupts off after the wait for VRAM, and on again.
; Returns C = 0, B kept.
SECTION "func_30_56ef", ROMX[$56EF], BANK[$30]
func_30_56ef:
.row:
  push bc
  push hl
  push de
.cell:
  di
  call func_15ae
  ld a, [hli]
  ld [de], a
  inc de
  ei
  dec b
  jr nz, .cell
  pop hl
  ld bc, BG_ROW_SIZE
  add hl, bc
  ld d, h
  ld e, l
  pop hl
  add hl, bc
  pop bc
  dec c
  jr nz, .row
  ret
  ASSERT @ <= func_30_570e

ASSERT HIGH(battle_enemy_slots) == HIGH(battle_enemy_slots + ENEMY_SLOT_COUNT * ENEMY_SLOT_SIZE - 1)

; func_30_570e: the place of slot $FFCD's picture from base HL ($C4C0 for
; the buffer, $98A0 for the screen): HL = base + 32 * the group's row + the
; slot's column (in 8 bits), B = width, C = height, E = the first tile;
; $FFCE = the group, $FFCF = the column.
SECTION "func_30_570e", ROMX[$570E], BANK[$30]
func_30_570e:
  push hl
  ldh a, [math_scratch]
  ld e, a
  add a, a
  add a, a
  add a, a
  add a, e
  add a, a
  add a, LOW(battle_enemy_slots + ENEMY_SLOT_GROUP)
  ld l, a
  ld h, HIGH(battle_enemy_slots)
  ld a, [hli]
  and ENEMY_GROUP_MASK
  ldh [math_scratch + 1], a
  ld c, a
  ld a, [hl]
  ldh [math_scratch + 2], a
  ld a, c
  add a, a
  add a, a
  add a, LOW(battle_group_data)
  ld l, a
  ld h, HIGH(battle_group_data)
  ld a, [hli]
  ld b, a
  ld a, [hli]
  ld c, a
  ld a, [hli]
  ld e, [hl]
  swap a
  add a, a
  ld d, a
  ldh a, [math_scratch + 2]
  add a, d
  pop hl
  add a, l
  ld l, a
  ret nc
  inc h
  ret
  ASSERT @ <= func_30_574c

; func_30_574c: consecutive numbers from A into VRAM.
SECTION "func_30_574c", ROMX[$574C], BANK[$30]
func_30_574c:
  rectangle_fill 1, 1
  ASSERT @ <= func_30_5765

; func_30_5765: A into every cell of VRAM.
SECTION "func_30_5765", ROMX[$5765], BANK[$30]
func_30_5765:
  rectangle_fill 1, 0
  ASSERT @ <= func_30_577d

; func_30_577d: one frame t of slot $FFCD's hit blink: on every fourth frame
; the picture hidden (t = 0, 8, ...) or shown again (t = 4, 12, ...), only on
; the screen; $FFCD = 1 once it is shown from t = 40 on, else 0; t + 1.
SECTION "func_30_577d", ROMX[$577D], BANK[$30]
func_30_577d:
  ld a, [battle_flash_timer]
  and 3
  jr nz, flash_frame_running
  ld a, [battle_flash_timer]
  bit 2, a
  jr nz, .show
  call func_30_57b3
  jr flash_frame_running
.show:
  ld hl, BATTLE_SCENE_MAP
  call func_30_570e
  ld a, e
  call func_30_574c
  ld a, [battle_flash_timer]
; The end of a frame of the blink and the flashes, A = the frame: $FFCD = 1
; from BLINK_LAST_FRAME on, else 0; the timer + 1.
flash_frame_tested:
  cp BLINK_LAST_FRAME
  jr nc, flash_frame_last
flash_frame_running:
  xor a
  jr flash_frame_done
flash_frame_last:
  ld a, 1
flash_frame_done:
  ldh [math_scratch], a
  ld hl, battle_flash_timer
  inc [hl]
  ret
  ASSERT @ <= func_30_57b3

; func_30_57b3: slot $FFCD's picture rectangle on the screen blank.
SECTION "func_30_57b3", ROMX[$57B3], BANK[$30]
func_30_57b3:
  ld hl, BATTLE_SCENE_MAP
  call func_30_570e
  ld a, TILE_BLANK
  jp func_30_5765
  ASSERT @ <= func_30_57be

; func_30_57be: one frame t of slot $FFCD's palette flash: on every fourth
; frame its rectangle's attributes on the screen = palette 3 (t = 4, 12, ...)
; or its own 4 + group (t = 0, 8, ...), on the Game Boy Color only; $FFCD =
; 1 from t = 40 on, else 0; t + 1.
SECTION "func_30_57be", ROMX[$57BE], BANK[$30]
func_30_57be:
  ld a, [battle_flash_timer]
  and 3
  jr nz, flash_frame_running
  ld hl, BATTLE_SCENE_MAP
  call func_30_570e
  ldh a, [math_scratch + 1]
  add a, FIRST_ENEMY_PALETTE
  ld b, a
  ld a, [battle_flash_timer]
  bit 2, a
  ld a, b
  jr z, .attribute
  ld a, ENEMY_FLASH_PALETTE
.attribute:
  ldh [math_scratch + 3], a
  call func_30_582a
  ld a, [battle_flash_timer]
  jr flash_frame_tested
  ASSERT @ <= func_30_5805

; func_30_5805: one frame t of a whole-screen flash: on every fourth frame
; the BGP shadow's two nibbles swapped; $FFCD = 1 from t = 44 on (the
; twelfth swap, which leaves it as it was), else 0; t + 1.
SECTION "func_30_5805", ROMX[$5805], BANK[$30]
func_30_5805:
  ld a, [battle_flash_timer]
  and 3
  jr nz, flash_frame_running
  ld a, [dmg_palettes]
  swap a
  ld [dmg_palettes], a
  ld a, [battle_flash_timer]
  cp SCREEN_FLASH_LAST_FRAME
  jr nc, flash_frame_last
  jr flash_frame_running
  ASSERT @ <= func_30_582a

; func_30_582a: on the Game Boy Color, every attribute of slot $FFCD's
; picture rectangle on the screen = $FFD0, in VRAM bank 1 (bank 0 again
; after); elsewhere nothing.
SECTION "func_30_582a", ROMX[$582A], BANK[$30]
func_30_582a:
  ld a, [cgb_flag]
  and a
  ret z
  ld hl, BATTLE_SCENE_MAP
  call func_30_570e
  ld a, 1
  ldh [REG_VBK], a
  ldh a, [math_scratch + 3]
  call func_30_5765
  xor a
  ldh [REG_VBK], a
  ret
  ASSERT @ <= func_30_5843
