; The main loop: a blank screen, the set-up of the state in game_state, then
; the random-number step until the state asks to be left. The frame's logic
; runs in the VBlank handler.

; func_02a1: the main loop; never returns.
SECTION "func_02a1", ROM0[$02A1]
func_02a1:
  call func_0cec          ; both BG maps, attributes first
  call func_0f1b          ; sprite buffer and oam_used
  call func_0ed1          ; default shades
  call func_0f0f          ; scroll shadows
  call func_114f          ; fade engine
  xor a
  ld [text_state], a
  ld hl, text_canvas_size
  ld [hli], a
  ld [hl], a
  call func_030f
  ; The set-up has returned: the frame hook may run from the next VBlank.
  xor a
  ld [state_exit], a
  ld [field_transition], a
  ld [vram_queue_on], a
  ld hl, vram_queue
  ld [hli], a
  ld [hl], a
  ld [vblank_busy], a
  ld hl, frame_counter
  ld [hli], a
  ld [hl], a
  ldh [sprite_clip_mode], a
  ld [sound_busy], a
  ld hl, screen_shake
  call func_0f16
.idle:
  call func_0d61
  ld a, [state_exit]
  and a, a
  jr z, .idle
  ; A fade out runs to its end before the state is left.
  ld a, [fade_state]
  and a, a
  jr z, .leave
  bit 7, a
  jr z, .idle
.leave:
  di
  call func_0bf2
  call func_0a3e
  xor a                   ; freeze the adapter's picture
  ld [sgb_packet_number], a
  far_call func_0f_4001
  call func_0a3e
  jr func_02a1
  ASSERT @ <= $030F

; func_030f: far-calls the set-up of the state in game_state through its stub.
SECTION "func_030f", ROM0[$030F]
func_030f:
  ld a, [game_state]
  rst $00
  ASSERT @ == $0313

SECTION "top_state_table", ROM0[$0313]
top_state_table:
  dw state_setup_title
  dw state_setup_field
  dw state_setup_unused
  dw state_setup_battle
  dw state_setup_record_menu
  dw state_setup_ending
  dw state_setup_message_list
  dw state_setup_picture
  ASSERT @ == $0323

; The set-up stubs, 7 bytes each.
SECTION "state_setup_stubs", ROM0[$0323]
state_setup_title:
  far_stub func_06_4001
state_setup_field:
  far_stub func_01_4001
state_setup_unused:
  far_stub func_03_409f
state_setup_battle:
  far_stub func_30_46e6
state_setup_record_menu:
  far_stub func_0f_41d0
state_setup_ending:
  far_stub func_3b_4001
state_setup_message_list:
  far_stub func_08_452d
state_setup_picture:
  far_stub func_08_49da
  ASSERT @ == $035B
