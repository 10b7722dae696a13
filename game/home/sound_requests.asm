; Song and effect requests: one-byte mailboxes that the VBlank handler empties.

; func_15ce: requests song A; all registers and flags are kept.
SECTION "func_15ce", ROM0[$15CE]
func_15ce:
  ld [music_request], a
  ret

; func_1630: requests effect A; all registers and flags are kept.
SECTION "func_1630", ROM0[$1630]
func_1630:
  ld [sfx_request], a
  ret
