; The commands of the camera's pans by a distance, the facing lock, the
; records' double pace and the byte wait: $32, $36, $37, $39, $3A, $3D.

; $32 double_move_steps: the records served twice a frame.
SECTION "func_10_5465", ROMX[$5465], BANK[$10]
func_10_5465:
  ld hl, script_flags
  set SCRIPT_RECORDS2_BIT, [hl]
  jp func_10_49c1
  ASSERT @ == $546D

; $36 pan_camera_x pixels.
SECTION "func_10_5560", ROMX[$5560], BANK[$10]
func_10_5560:
  ld hl, script_move_dx
pan_camera:  ; HL = the count the pixels go to
  push hl
  call fetch_next_operand
  pop hl
  ld a, 1 << SCRIPT_CAMERA_BIT
  jp store_distance
  ASSERT @ <= $5581

; $37 pan_camera_y pixels.
SECTION "func_10_5581", ROMX[$5581], BANK[$10]
func_10_5581:
  ld hl, script_move_dy
  jr pan_camera
  ASSERT @ <= $55A2

; $39 lock_facing.
SECTION "func_10_5619", ROMX[$5619], BANK[$10]
func_10_5619:
  ld hl, script_flags
  set SCRIPT_FACING_LOCK_BIT, [hl]
  jp func_10_49c1
  ASSERT @ == $5621

; $3A unlock_facing.
SECTION "func_10_5621", ROMX[$5621], BANK[$10]
func_10_5621:
  ld hl, script_flags
  res SCRIPT_FACING_LOCK_BIT, [hl]
  jp func_10_49c1
  ASSERT @ == $5629

; $3D wait_until_byte_equals address, value: on when the byte holds the
; value's low byte, else the same command again on a later frame.
SECTION "func_10_567d", ROMX[$567D], BANK[$10]
func_10_567d:
  call fetch_address_and_value
  ld a, [hl]
  cp c
  jp z, func_10_49c1
  ld hl, script_pc
  ld a, [hl]
  sub 3
  ld [hli], a
  ret nc
  dec [hl]
  ret
  ASSERT @ <= $56E0
