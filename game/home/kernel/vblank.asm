; The VBlank handler. The outer path moves the frame's buffers and shadows to
; the hardware inside the vertical blank, then, with interrupts enabled, runs
; the frame's logic. A VBlank that arrives before that logic has finished
; takes the nested path: LCDC and the sound driver only.

; func_035b: entered from int_vblank with interrupts disabled; keeps AF, BC,
; DE and HL of the interrupted code.
SECTION "func_035b", ROM0[$035B]
func_035b:
  push af
  push bc
  push de
  push hl
  ld hl, vblank_busy
  bit 0, [hl]
  jr nz, .nested
  set 0, [hl]
  ; Colour palettes, only on the colour model and only while no fade runs;
  ; the fade writes the palette memory itself meanwhile.
  ld a, [cgb_flag]
  and a, a
  jr z, .palettes_done
  ld a, [fade_state]
  and a, a
  jr nz, .palettes_done
  ld a, [bg_palettes_dirty]
  and a, a
  call nz, func_0c66
  xor a
  ld [bg_palettes_dirty], a
  ld a, [obj_palettes_dirty]
  and a, a
  call nz, func_0c8f
  xor a
  ld [obj_palettes_dirty], a
.palettes_done:
  call func_008e          ; sprites
  call func_04a3          ; BG-map queue
  call func_0c52          ; shades
  call func_0c35          ; scroll and window
  call func_0461          ; screen shake
  call func_0c46          ; LCDC
  ei
  call func_0dc7
  call func_0e3d
  ld hl, sound_busy
  inc [hl]
  call func_2645
  xor a
  ld [sound_busy], a
  call func_1683          ; song and sound-effect requests
  call func_0403          ; the state's frame hook
  ld a, [text_state]
  and a, a
  call nz, func_0504
  call func_12f1          ; fade step
  ld hl, frame_counter
  inc [hl]
  jr nz, .counted
  inc hl
  inc [hl]
.counted:
  ; Start, Select, B and A held together reset the game unless locked.
  ld a, [joy_held]
  and a, $0F
  cp a, $0F
  jr nz, .no_reset
  ld a, [reset_lock]
  and a, a
  jp z, func_015a
.no_reset:
  ld hl, vblank_busy
  res 0, [hl]
.done:
  ldh a, [REG_LY]
  ld [vblank_end_ly], a
  pop hl
  pop de
  pop bc
  pop af
  reti

; The outer handler is still busy: keep the LCD and the music going.
.nested:
  call func_0c46
  ld a, [sound_busy]
  and a, a
  call z, func_2645
  ei
  jr .done
  ASSERT @ <= $0403
