; The field frame hook (bank $01), entry 1 of the VBlank handler's hook table:
; once per frame the map change machine, the second game's opening or the
; normal field frame, whose calls run in a fixed order and compose the
; field's sprites anew.

SECTION "func_01_53d6", ROMX[$53D6], BANK[$01]
func_01_53d6:
  ld a, [field_transition]
  and a
  jp nz, func_01_41b5
  ld a, [field_special_mode]
  and a
  ret nz
  ld a, [field_flags]
  bit 0, a
  jr nz, func_01_53f0
  ld a, [field_started]
  and a
  jp z, field_opening_step
  ASSERT @ == $53F0

; The normal field frame: field effects, then either the light radius step
; or the player, the status pop-up, the script runner, the field control and
; the automatic events; then the sprites (none while the command menu is
; open) and the second effect table.
SECTION "func_01_53f0", ROMX[$53F0], BANK[$01]
func_01_53f0:
  far_call func_0a_4001
  ld a, [light_update]
  and a
  jr z, .normal
  ld a, [field_status]
  bit 1, a
  jr nz, .normal
  call func_37d0
  far_call func_02_4c91
  jr .sprites

.normal:
  far_call func_02_4c91
  call func_01_578f
  ld a, [field_status]
  and a, $BF
  jr nz, .no_popup
  ld a, [script_flags]
  bit 0, a
  call z, func_01_63f9
.no_popup:
  far_call func_10_4001
  far_call func_04_4001
  ; read again: the runner or the field control may have started a light
  ld a, [light_update]
  and a
  jr nz, .sprites
  far_call func_10_6602

.sprites:
  ld a, [field_status]
  bit 1, a
  jr nz, .effects
  call func_01_5a7d
  ; oam_origin = (scroll_x - 8, scroll_y - 16)
  ldh a, [scroll_x]
  sub a, 8
  ld [oam_origin], a
  ldh a, [scroll_x + 1]
  sbc a, 0
  ld [oam_origin + 1], a
  ldh a, [scroll_y]
  sub a, 16
  ld [oam_origin + 2], a
  ldh a, [scroll_y + 1]
  sbc a, 0
  ld [oam_origin + 3], a
  far_call func_04_5c45
  ld a, [field_status]
  and a, $24
  call z, func_01_66ef
  call func_01_54eb
  far_call func_02_4dac
.effects:
  far_call func_0a_42f1
  ret
  ASSERT @ <= $5486

; The second game's opening, one step a frame while no fade runs: show the
; picture's message, wait for it, then fade to black for the next picture or,
; after the last picture's second message, to white for the world map; the
; map change machine loads what comes next.
SECTION "field_opening_step", ROMX[$5486], BANK[$01]
field_opening_step:
  ld a, [fade_state]
  and a
  ret nz
  ld a, [picture_step]
  cp a, 1
  jr z, .wait
  cp a, 2
  jr z, .last
  ld a, [picture_id]
.show:
  ld l, a
  ld h, $10
  call func_1b09
  ld hl, picture_step
  inc [hl]
  ret

.wait:
  ld a, [text_state]
  and a
  ret nz
  ld a, [picture_id]
  cp a, 2
  jr nc, .second_message
  inc a
  ld [picture_id], a
  ld hl, fade_mode
  set 7, [hl]
  jr .fade_out

.second_message:
  inc a
  jr .show

.last:
  ld a, [text_state]
  and a
  ret nz
  ld hl, field_started
  inc [hl]
  xor a
  ld [map_group], a
  inc a
  ld [music_keep], a
  ld hl, fade_mode
  res 7, [hl]
.fade_out:
  ld hl, field_transition
  inc [hl]
  ld a, 8
  call func_118b
  xor a
  ld [picture_step], a
  ret
  ASSERT @ <= $54EB
