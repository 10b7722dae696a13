; Message numbers: the high byte picks a message bank and a group by range,
; the low byte is the index in the group.

; func_1b09: opens message HL through its bank's show entry. Sets msg_group
; and msg_index, far-calls $4001 of the bank; returns with the caller's bank
; mapped, A = its number and F as the range test left it. B-L hold working
; values.
SECTION "func_1b09", ROM0[$1B09]
func_1b09:
  ld d, h
  ld e, l
  ld a, d
  ld bc, $2200
  cp $03
  jr c, .found
  ld bc, $2303
  cp $06
  jr c, .found
  ld bc, $2406
  cp $10
  jr c, .found
  ld bc, $2510
  cp $15
  jr c, .found
  ld bc, $2615
  cp $19
  jr c, .found
  ld bc, $2719
  cp $1D
  jr c, .found
  ld bc, $281D
  cp $20
  jr c, .found
  ld bc, $2920
  cp $25
  jr c, .found
  ld bc, $2A25
.found:
  push af  ; the far call hands the range test's flags back
  sub c
  ld [msg_group], a
  ld a, e
  ld [msg_index], a
  pop af
  ld hl, $4001
  rst $10
  ret
