; Member services: the revival of a fallen member (status bit 7) with full
; hit and magic points, for 20 gold a level, with a short song before the
; member stands again.

; func_1e_5ae1: the revival's sub-state: 0 the member choice, 1 the offer,
; 2 back to the menu. It starts in the interpreter (no translated routine).
SECTION "func_1e_5ae1", ROMX[$5AE1], BANK[$1E]
func_1e_5ae1:
  ld a, [menu_substate]
  jump_table func_1e_5aeb, func_1e_5b4a, func_1e_5ac6
  ASSERT @ == $5AEB

; func_1e_5aeb: the member choice, a step a frame: 0 the list message, 1 the
; list (shared), 2 its cursor (shared), 3 the member examined.
SECTION "func_1e_5aeb", ROMX[$5AEB], BANK[$1E]
func_1e_5aeb:
  ld a, [menu_step]
  jump_table func_1e_5af7, func_1e_58dc, func_1e_5932, func_1e_5b14
  ASSERT @ == $5AF7

SECTION "func_1e_5af7", ROMX[$5AF7], BANK[$1E]
func_1e_5af7:
  service_list_start SERVICES_MSG_REVIVAL_LIST
  ASSERT @ <= $5B14

; func_1e_5b14: the chosen member: a fallen one gets the offer, any other
; message $0D.
SECTION "func_1e_5b14", ROMX[$5B14], BANK[$1E]
func_1e_5b14:
  service_member_examined
  bit STATUS_FALLEN_BIT, [hl]
  ret nz
  service_refused SERVICES_MSG_NOT_FALLEN
  ASSERT @ <= $5B4A

; func_1e_5b4a: the offer, a step a frame: 0 the price, 1 the yes/no window
; (shared), 2 its cursor (shared), 3 the answer, 4 the song, 5 its end.
SECTION "func_1e_5b4a", ROMX[$5B4A], BANK[$1E]
func_1e_5b4a:
  ld a, [menu_step]
  jump_table .price, func_1e_5a08, func_1e_5a37, func_1e_5b90, func_1e_5bf0, func_1e_5c05
  ASSERT @ == $5B5A
.price:
  service_offer REVIVAL_FACTOR
  ASSERT @ <= $5B90

; func_1e_5b90: the answer: no or too little gold ends the service; paid,
; message $0E and the song next.
SECTION "func_1e_5b90", ROMX[$5B90], BANK[$1E]
func_1e_5b90:
  call func_1e_4171
  service_unless_declined PAYMENT_BACK_FIRST
  call chosen_member
  service_price REVIVAL_FACTOR
  service_pay_or_return PAYMENT_BACK_FIRST
  call func_1e_4146
  ld hl, SERVICES_MSG_REVIVING
  call func_1e_40ce
  service_step REVIVAL_SONG_DUE
  ret
  ASSERT @ <= $5BF0

; func_1e_5bf0: once message $0E has printed, the revival song over the
; current music, which is kept to play again.
SECTION "func_1e_5bf0", ROMX[$5BF0], BANK[$1E]
func_1e_5bf0:
  service_wait_for_text
  ld hl, menu_step  ; REVIVAL_SONG_DUE to REVIVAL_SONG_PLAYS
  inc [hl]
  ld a, [current_music]
  ld [resume_music], a
  ld a, SONG_REVIVAL
  jp func_15ce
  ASSERT @ <= $5C05

; func_1e_5c05: once the song's music slots are free again: full hit and
; magic points, status bits 7 and 6 cleared (bits 0-5 kept), the kept music
; again and message $0F; the service ends after it.
SECTION "func_1e_5c05", ROMX[$5C05], BANK[$1E]
func_1e_5c05:
  call func_1e_5c41
  ret nz
  service_back_next
  call chosen_member
  ld bc, RECORD_HP + 1  ; maximum hit points
  add hl, bc
  ld a, [hld]
  ld [hli], a
  inc hl
  inc hl  ; maximum magic points
  ld a, [hld]
  ld [hl], a
  ld bc, RECORD_STATUS - RECORD_MP
  add hl, bc
  ld a, [hl]
  and $3F
  ld [hl], a
  ld a, [resume_music]
  call func_15ce
  service_message SERVICES_MSG_REVIVED
  ASSERT RECORD_MP == RECORD_HP + 2
  ASSERT @ <= $5C41

; func_1e_5c41: Z when the music slots 2-5 are all free (their first bytes
; $FF). Returns A = the AND of those bytes; HL changed.
SECTION "func_1e_5c41", ROMX[$5C41], BANK[$1E]
func_1e_5c41:
  ld hl, MUSIC_SLOT_2_EVENT
  ld a, [hl]
  ld l, LOW(MUSIC_SLOT_3_EVENT)
  and [hl]
  ld l, LOW(MUSIC_SLOT_4_EVENT)
  and [hl]
  ld l, LOW(MUSIC_SLOT_5_EVENT)
  and [hl]
  cp SND_FREE
  ret
  ASSERT HIGH(MUSIC_SLOT_2_EVENT) == HIGH(MUSIC_SLOT_5_EVENT)
  ASSERT @ <= $5C53
