; The field's tile animation (bank $0A), first of the field frame's
; services: per map group, a few tiles of the map's tileset changed in VRAM
; on a grid of tile_anim_timer. A routine rotates tiles a pixel sideways, a
; row down, seven slots by one, or copies the next prepared frame of a block
; of two or four tiles. Frame lists (3 bytes an entry: address, bank) follow
; the routines that use them.

DEF TILE_ANIM_GRID EQU $1F             ; the 32-frame grid
DEF TILE_ANIM_HALF EQU $10             ; half a period on it
DEF TILE_ANIM_TOGGLE_BIT EQU $20       ; timer bit choosing a toggle's block
DEF TILE_ANIM_ROTATION_GRID EQU $07    ; the seven-slot rotation's 8-frame grid
DEF TILE_ANIM_PHASES EQU 3
DEF ANIM_SLOT_0 EQU $8800              ; tile $80: the animated tiles from here
DEF ANIM_SLOT_4 EQU $8840
DEF ANIM_SLOT_7 EQU $8870
DEF ROTATION_SLOTS EQU 7
DEF ROTATION_BUFFER EQU $C72C          ; one tile, inside vram_queue_data
DEF FRAME_ENTRY_SIZE EQU 3

; fresh_window: interrupts off, then waits for the start of an HBlank (a
; mode 2 or 3 first, so never in the rest of a window under way or in
; VBlank). Changes A.
MACRO fresh_window
  di
.busy\@:
  ldh a, [REG_STAT]
  and 2
  jr z, .busy\@
.open\@:
  ldh a, [REG_STAT]
  and 2
  jr nz, .open\@
ENDM

; move_rows_down n: n bytes from HL to BC, both stepping down, in a fresh
; window.
MACRO move_rows_down
  fresh_window
REPT \1
  ld a, [hld]
  ld [bc], a
  dec bc
ENDR
  ei
ENDM

; frame_entries label, ...: one far pointer per block.
MACRO frame_entries
REPT _NARG
  dw \1
  db BANK(\1)
  SHIFT
ENDR
ENDM

; on_grid mask: returns unless tile_anim_timer AND mask is 0.
MACRO on_grid
  ld a, [tile_anim_timer]
  and \1
  ret nz
ENDM

; func_0a_4001: nothing during a fade, a map change or a pending one, nor
; while field_status bits 1-3 or 5-7 are set; else the timer advances and the
; routine of effect_map's group runs.
SECTION "func_0a_4001", ROMX[$4001], BANK[$0A]
func_0a_4001:
  ld a, [fade_state]
  and a
  ret nz
  ld a, [field_transition]
  ld hl, map_effect_flag
  or [hl]
  ret nz
  ld a, [field_status]
  and $EE
  ret nz
  ld hl, tile_anim_timer
  inc [hl]
  ld a, [effect_map]
  rst $00
SECTION "map_effect_table", ROMX[$401C], BANK[$0A]
map_effect_table:
  dw func_0a_4088, func_0a_40c1, func_0a_40c1, func_0a_40c1  ; $00-$03
  dw func_0a_40c1, func_0a_40c1, func_0a_40c1, func_0a_40c1  ; $04-$07
  dw func_0a_40c2, func_0a_40c1, func_0a_40c1, func_0a_40d0  ; $08-$0B
  dw func_0a_40c1, func_0a_40de, func_0a_40c1, func_0a_40f4  ; $0C-$0F
  dw func_0a_410a, func_0a_4114, func_0a_40c1, func_0a_40c1  ; $10-$13
  dw func_0a_4123, func_0a_4139, func_0a_40c1, func_0a_414f  ; $14-$17
  dw func_0a_40c1, func_0a_40c1, func_0a_4165, func_0a_410a  ; $18-$1B
  dw func_0a_410a, func_0a_410a, func_0a_410a, func_0a_410a  ; $1C-$1F
  dw func_0a_4188, func_0a_40c1, func_0a_410a, func_0a_41ab  ; $20-$23
  dw func_0a_410a, func_0a_40c1, func_0a_410a, func_0a_40c1  ; $24-$27
  dw func_0a_41ca, func_0a_41e8, func_0a_41e8, func_0a_41fe  ; $28-$2B
  dw func_0a_4214, func_0a_422a, func_0a_40c1, func_0a_4246  ; $2C-$2F
  dw func_0a_4286, func_0a_40c1, func_0a_42a2, func_0a_42c5  ; $30-$33
  dw func_0a_4088, func_0a_410a                              ; $34-$35
  ASSERT @ == $4088

; func_0a_4088: the world maps: the tiles at $88A0 and $88B0 a pixel right;
; in the second game also $8800/$8810 a pixel right while event flag $6D is
; clear, the two blocks of its list alternating once it is set.
SECTION "func_0a_4088", ROMX[$4088], BANK[$0A]
func_0a_4088:
  on_grid TILE_ANIM_GRID
  ld hl, $88A0
  call func_0a_4545
  ld hl, $88B0
  call func_0a_4545
  ld a, [game_select]
  and a
  ret z
  ld bc, WORLD_PATCH_FLAG
  call func_1cda
  jr z, .flag_clear
  ld hl, world_wave_frames
  jp func_0a_4743
.flag_clear:
  ld hl, ANIM_SLOT_0
  call func_0a_4545
  ld hl, ANIM_SLOT_0 + $10
  jp func_0a_4545
SECTION "world_wave_frames", ROMX[$40BB], BANK[$0A]
world_wave_frames:
  frame_entries world_wave_1, world_wave_2

; func_0a_40c1: the groups without tile animation.
SECTION "func_0a_40c1", ROMX[$40C1], BANK[$0A]
func_0a_40c1:
  ret

; func_0a_40c2: map 0 toggles the shared list.
SECTION "func_0a_40c2", ROMX[$40C2], BANK[$0A]
func_0a_40c2:
  on_grid TILE_ANIM_GRID
  ld a, [effect_map + 1]
  and a
  ret nz
  jp func_0a_4740

; func_0a_40d0: map 0 cycles the fixed list.
SECTION "func_0a_40d0", ROMX[$40D0], BANK[$0A]
func_0a_40d0:
  on_grid TILE_ANIM_GRID
  ld a, [effect_map + 1]
  and a
  ret nz
  jp func_0a_47e1

; cycle_on_grid list: every 32nd frame the next block of `list` to $8800.
MACRO cycle_on_grid
  on_grid TILE_ANIM_GRID
  ld de, \1
  jp func_0a_4766
ENDM

SECTION "func_0a_40de", ROMX[$40DE], BANK[$0A]
func_0a_40de:
  cycle_on_grid frames_40eb
SECTION "frames_40eb", ROMX[$40EB], BANK[$0A]
frames_40eb:
  frame_entries effect_tiles_523C, effect_tiles_525E, effect_tiles_5280

SECTION "func_0a_40f4", ROMX[$40F4], BANK[$0A]
func_0a_40f4:
  cycle_on_grid frames_4101
SECTION "frames_4101", ROMX[$4101], BANK[$0A]
frames_4101:
  frame_entries effect_tiles_52A2, effect_tiles_52C4, effect_tiles_52E6

; func_0a_410a: the shared list toggled on the grid.
SECTION "func_0a_410a", ROMX[$410A], BANK[$0A]
func_0a_410a:
  on_grid TILE_ANIM_GRID
  jp func_0a_4740

; func_0a_4114: the same, half a period later.
SECTION "func_0a_4114", ROMX[$4114], BANK[$0A]
func_0a_4114:
  ld a, [tile_anim_timer]
  and TILE_ANIM_GRID
  cp TILE_ANIM_HALF
  ret nz
  jp func_0a_4740

SECTION "func_0a_4123", ROMX[$4123], BANK[$0A]
func_0a_4123:
  cycle_on_grid frames_4130
SECTION "frames_4130", ROMX[$4130], BANK[$0A]
frames_4130:
  frame_entries effect_tiles_5494, effect_tiles_54D6, effect_tiles_5518

SECTION "func_0a_4139", ROMX[$4139], BANK[$0A]
func_0a_4139:
  cycle_on_grid frames_4146
SECTION "frames_4146", ROMX[$4146], BANK[$0A]
frames_4146:
  frame_entries effect_tiles_555A, effect_tiles_559C, effect_tiles_55DE

SECTION "func_0a_414f", ROMX[$414F], BANK[$0A]
func_0a_414f:
  cycle_on_grid frames_415c
SECTION "frames_415c", ROMX[$415C], BANK[$0A]
frames_415c:
  frame_entries effect_tiles_5620, effect_tiles_5662, effect_tiles_56A4

; toggle_and_cycle list: half a period after the grid the shared list
; toggles; on the grid `list` cycles to $8840.
MACRO toggle_and_cycle
  ld a, [tile_anim_timer]
  and TILE_ANIM_GRID
  jr z, .cycle\@
  cp TILE_ANIM_HALF
  ret nz
  jp func_0a_4740
.cycle\@:
  ld de, \1
  jp func_0a_478f
ENDM

SECTION "func_0a_4165", ROMX[$4165], BANK[$0A]
func_0a_4165:
  toggle_and_cycle frames_417f
SECTION "frames_417f", ROMX[$417F], BANK[$0A]
frames_417f:
  frame_entries effect_tiles_56E6, effect_tiles_5728, effect_tiles_576A

SECTION "func_0a_4188", ROMX[$4188], BANK[$0A]
func_0a_4188:
  toggle_and_cycle frames_41a2
SECTION "frames_41a2", ROMX[$41A2], BANK[$0A]
frames_41a2:
  frame_entries effect_tiles_57AC, effect_tiles_57EE, effect_tiles_5830

; func_0a_41ab: every second frame four tiles a row down.
SECTION "func_0a_41ab", ROMX[$41AB], BANK[$0A]
func_0a_41ab:
  on_grid 1
  ld hl, $8B30
  call func_0a_45df
  ld hl, $8B40
  call func_0a_45df
  ld hl, $8B50
  call func_0a_45df
  ld hl, $8B60
  jp func_0a_45df

; func_0a_41ca: every map but 0 and 8.
SECTION "func_0a_41ca", ROMX[$41CA], BANK[$0A]
func_0a_41ca:
  on_grid TILE_ANIM_GRID
  ld a, [effect_map + 1]
  and a
  ret z
  cp 8
  ret z
  ld de, frames_41df
  jp func_0a_4766
SECTION "frames_41df", ROMX[$41DF], BANK[$0A]
frames_41df:
  frame_entries effect_tiles_5872, effect_tiles_58B4, effect_tiles_58F6

SECTION "func_0a_41e8", ROMX[$41E8], BANK[$0A]
func_0a_41e8:
  cycle_on_grid frames_41f5
SECTION "frames_41f5", ROMX[$41F5], BANK[$0A]
frames_41f5:
  frame_entries effect_tiles_59FE, effect_tiles_5A40, effect_tiles_5A82

SECTION "func_0a_41fe", ROMX[$41FE], BANK[$0A]
func_0a_41fe:
  cycle_on_grid frames_420b
SECTION "frames_420b", ROMX[$420B], BANK[$0A]
frames_420b:
  frame_entries effect_tiles_5938, effect_tiles_597A, effect_tiles_59BC

SECTION "func_0a_4214", ROMX[$4214], BANK[$0A]
func_0a_4214:
  cycle_on_grid frames_4221
SECTION "frames_4221", ROMX[$4221], BANK[$0A]
frames_4221:
  frame_entries effect_tiles_5AC4, effect_tiles_5AE6, effect_tiles_5B08

; cycle_on_map map, list: cycle_on_grid on that map only.
MACRO cycle_on_map
  on_grid TILE_ANIM_GRID
  ld a, [effect_map + 1]
  cp \1
  ret nz
  ld de, \2
  jp func_0a_4766
ENDM

SECTION "func_0a_422a", ROMX[$422A], BANK[$0A]
func_0a_422a:
  cycle_on_map 7, frames_423d
SECTION "frames_423d", ROMX[$423D], BANK[$0A]
frames_423d:
  frame_entries effect_tiles_5B2A, effect_tiles_5B6C, effect_tiles_5BAE

; func_0a_4246: every 8th frame the seven slots from $8800 move one slot
; towards it, the first one's tile going to the last; on the grid then the
; list cycles to $8870.
SECTION "func_0a_4246", ROMX[$4246], BANK[$0A]
func_0a_4246:
  on_grid TILE_ANIM_ROTATION_GRID
  ld de, ANIM_SLOT_0
  ld hl, ROTATION_BUFFER
  call func_0a_46d7
  ld hl, ANIM_SLOT_0
  ld b, ROTATION_SLOTS - 1
.slot:
  call func_0a_46d7
  dec b
  jr nz, .slot
  ld de, ROTATION_BUFFER
  call func_0a_46d7
  on_grid TILE_ANIM_GRID
  ld de, frames_427d
  jp func_0a_47b8
SECTION "frames_427d", ROMX[$427D], BANK[$0A]
frames_427d:
  frame_entries effect_tiles_5BF0, effect_tiles_5C32, effect_tiles_5C74

SECTION "func_0a_4286", ROMX[$4286], BANK[$0A]
func_0a_4286:
  cycle_on_map 5, frames_4299
SECTION "frames_4299", ROMX[$4299], BANK[$0A]
frames_4299:
  frame_entries effect_tiles_5CB6, effect_tiles_5CD8, effect_tiles_5CFA

; func_0a_42a2: maps 0, 6 and 8.
SECTION "func_0a_42a2", ROMX[$42A2], BANK[$0A]
func_0a_42a2:
  on_grid TILE_ANIM_GRID
  ld a, [effect_map + 1]
  and a
  jr z, .cycle
  cp 6
  jr z, .cycle
  cp 8
  ret nz
.cycle:
  ld de, frames_42bc
  jp func_0a_4766
SECTION "frames_42bc", ROMX[$42BC], BANK[$0A]
frames_42bc:
  frame_entries effect_tiles_5DE2, effect_tiles_5E24, effect_tiles_5E66

; func_0a_42c5: map 1 and map 8, each its own list.
SECTION "func_0a_42c5", ROMX[$42C5], BANK[$0A]
func_0a_42c5:
  on_grid TILE_ANIM_GRID
  ld a, [effect_map + 1]
  ld de, frames_42df
  cp 1
  jr z, .cycle
  ld de, frames_42e8
  cp 8
  ret nz
.cycle:
  jp func_0a_4766
SECTION "frames_42df", ROMX[$42DF], BANK[$0A]
frames_42df:
  frame_entries effect_tiles_5EA8, effect_tiles_5ECA, effect_tiles_5EEC
SECTION "frames_42e8", ROMX[$42E8], BANK[$0A]
frames_42e8:
  frame_entries effect_tiles_5D1C, effect_tiles_5D5E, effect_tiles_5DA0
  ASSERT @ == $42F1

; func_0a_4545: the tile at HL a pixel right, its right column coming in on
; the left: bytes 0-7 in one fresh window, 8-15 in the next.
SECTION "func_0a_4545", ROMX[$4545], BANK[$0A]
func_0a_4545:
REPT 2
  fresh_window
REPT 8
  rrc [hl]
  inc l
ENDR
  ei
ENDR
  ret

; func_0a_45df: the tile at HL a row down, its bottom row becoming the top
; row: bytes 15 and 14 read in a plain window, 13..0 moved two bytes up in
; fresh windows of 4, 4, 4 and 2, the saved bytes to 1 and 0 in a last plain
; window.
SECTION "func_0a_45df", ROMX[$45DF], BANK[$0A]
func_0a_45df:
  ld bc, 15
  add hl, bc
  di
  call func_15ae
  ld a, [hld]
  ld d, a
  ld a, [hld]
  ld e, a
  ei
  ; BC = the byte two above HL
  ld b, h
  ld c, l
  inc bc
  inc bc
  move_rows_down 4
  move_rows_down 4
  move_rows_down 4
  move_rows_down 2
  di
  call func_15ae
  ld a, d
  ld [bc], a
  dec bc
  ld a, e
  ld [bc], a
  ei
  ret

; func_0a_46d7: 16 bytes from DE to HL in four fresh windows of 4. Returns
; DE and HL past them, C = 0; B is kept.
SECTION "func_0a_46d7", ROMX[$46D7], BANK[$0A]
func_0a_46d7:
  ld c, 4
.window:
  fresh_window
REPT 4
  ld a, [de]
  ld [hli], a
  inc de
ENDR
  ei
  dec c
  jr nz, .window
  ret

; func_0a_4740: func_0a_4743 with the shared list.
SECTION "func_0a_4740", ROMX[$4740], BANK[$0A]
func_0a_4740:
  ld hl, shared_toggle_frames
  ASSERT @ == $4743

; func_0a_4743: entry 1 of the two-entry list at HL while tile_anim_timer
; bit 5 is set, else entry 0, to $8800.
SECTION "func_0a_4743", ROMX[$4743], BANK[$0A]
func_0a_4743:
  ld a, [tile_anim_timer]
  and TILE_ANIM_TOGGLE_BIT
  jr z, .entry
  inc hl
  inc hl
  inc hl
.entry:
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  ld hl, ANIM_SLOT_0
  jp func_1aad
SECTION "shared_toggle_frames", ROMX[$4760], BANK[$0A]
shared_toggle_frames:
  frame_entries effect_tiles_51B8, effect_tiles_51FA

; func_0a_4766: the phase advanced (0-2), then that entry of the three-entry
; list at DE to $8800; 478F and 47B8 copy to $8840 and $8870, 47E1 takes the
; fixed list.
SECTION "func_0a_4766", ROMX[$4766], BANK[$0A]
func_0a_4766:
  ld hl, ANIM_SLOT_0
cycle_frame_list:
  call advance_phase
  ; DE = the entry: the list + 3 x phase
  ld c, a
  add a
  add c
  add e
  ld e, a
  adc d
  sub e
  ld d, a
  push hl
  ld h, d
  ld l, e
  ld a, [hli]
  ld e, a
  ld a, [hli]
  ld d, a
  ld b, [hl]
  pop hl
  jp func_1aad

; advance_phase: the three-step phase advanced, 3 back to 0. Returns A = it.
advance_phase:
  ld a, [tile_anim_vars]
  inc a
  cp TILE_ANIM_PHASES
  jr c, .kept
  xor a
.kept:
  ld [tile_anim_vars], a
  ret

SECTION "func_0a_478f", ROMX[$478F], BANK[$0A]
func_0a_478f:
  ld hl, ANIM_SLOT_4
  jp cycle_frame_list

SECTION "func_0a_47b8", ROMX[$47B8], BANK[$0A]
func_0a_47b8:
  ld hl, ANIM_SLOT_7
  jp cycle_frame_list

SECTION "func_0a_47e1", ROMX[$47E1], BANK[$0A]
func_0a_47e1:
  ld de, fixed_cycle_frames
  jp func_0a_4766
SECTION "fixed_cycle_frames", ROMX[$480B], BANK[$0A]
fixed_cycle_frames:
  frame_entries effect_tiles_5308, effect_tiles_534A, effect_tiles_538C
  ASSERT @ == $4814
