; The field use of an item from the command menu: the handler of the item's
; number runs with the preset result "no effect"; the handlers of the items
; that act at special places (a spot whose state says whether the item works
; here) and of the light, which lights a dark map.

DEF RESULT_NO_EFFECT   EQU $10
DEF RESULT_LIGHT       EQU $11
DEF RESULT_NO_LIGHT    EQU $12
DEF LIGHT_TARGET       EQU $D8
DEF SPOT_SONG          EQU $02   ; called for where item $51 works

; spot_item STATE_BYTE, WORKS_MESSAGE, ELSE_MESSAGE: the spot rule's bytes
; and messages of one item (the message of a spent spot is the else one).
MACRO spot_item
  ld hl, \1
  ld de, (\2) << 8 | (\3)
ENDM

; func_03_4e3a: the chosen item's field use: result "no effect", then its
; handler.
SECTION "func_03_4e3a", ROMX[$4E3A], BANK[$03]
func_03_4e3a:
  ld a, RESULT_NO_EFFECT
  ld [menu_arg], a
  ASSERT @ == $4E3F
  ld a, [chosen_item]
  and $7F
  rst $00
  ASSERT @ == $4E45

SECTION "field_item_use_table", ROMX[$4E45], BANK[$03]
field_item_use_table:
  dw func_03_6b72                                                          ; $00
  REPT 5
    dw func_03_6ed2                                                        ; $01-$05
  ENDR
  dw func_03_6d83                                                          ; $06
  REPT $11 - $07 + 1
    dw func_03_6ed2                                                        ; $07-$11
  ENDR
  dw func_03_6c9c, func_03_6be9, func_03_6e9f, func_03_6c1d                ; $12-$15
  dw func_03_6c69, func_03_6da2, func_03_6db3, func_03_6db3                ; $16-$19
  dw func_03_6d7d, func_03_6be0, func_03_6db9, func_03_6dbf                ; $1A-$1D
  dw func_03_6d9b, func_03_6d8f, func_03_6bc1, func_03_6dc5                ; $1E-$21
  dw func_03_6dc5, func_03_6e9f                                            ; $22-$23
  REPT $46 - $24 + 1
    dw func_03_6ed2                                                        ; $24-$46
  ENDR
  dw func_03_6c9c, func_03_6ccb, func_03_6da2, func_03_6c1d                ; $47-$4A
  dw func_03_6e9f, func_03_6ce4, func_03_6cf0, func_03_6cea                ; $4B-$4E
  dw func_03_6b8c, func_03_6e9f, func_03_6bca, func_03_6bab                ; $4F-$52
  dw func_03_6b95, func_03_6c5d, func_03_6c61, func_03_6c65                ; $53-$56
  dw func_03_6bb6, func_03_6d89, func_03_6d66, func_03_6d36                ; $57-$5A
  dw func_03_6d77, func_03_6d77, func_03_6d95, func_03_6dde                ; $5B-$5E
  dw func_03_6c39, func_03_6c85, func_03_6df7, func_03_6e25                ; $5F-$62
  dw func_03_6e4b, func_03_6e69, func_03_6e86                              ; $63-$65
  ASSERT @ == $4F11

; func_03_6b72: item 0: nothing.
SECTION "func_03_6b72", ROMX[$6B72], BANK[$03]
func_03_6b72:
  ret
  ASSERT @ == $6B73

; func_03_6b73: the spot rule: HL = the spot's state byte, messages E (the
; item has nothing here), D (it works here: the spot is marked used and the
; menu closes after the message) and C (already used here).
SECTION "func_03_6b73", ROMX[$6B73], BANK[$03]
func_03_6b73:
  ld a, [hl]
  and a
  ld a, e
  jr z, .result
  ld a, [hl]
  dec a
  ld a, c
  jr nz, .result
  ld a, SPOT_USED
  ld [hl], a
  ld [menu_close_flag], a
  ld a, d
.result:
  ld [menu_arg], a
  ret
  ASSERT @ <= $6B8C

SECTION "func_03_6b8c", ROMX[$6B8C], BANK[$03]
func_03_6b8c:
  spot_item item_spot_3, $2B, $12
  jr spot_rule_same_else
  ASSERT @ <= $6B95

; func_03_6b95: one item for two places: the second is tried when the first
; did not take it.
SECTION "func_03_6b95", ROMX[$6B95], BANK[$03]
func_03_6b95:
  spot_item item_spot_6, $30, $31
  call spot_rule_same_else
  ld a, [menu_close_flag]
  and a
  ret nz
  ld hl, item_spot_7
  jr spot_rule_same_else
  ASSERT @ <= $6BAB

SECTION "func_03_6bab", ROMX[$6BAB], BANK[$03]
func_03_6bab:
  spot_item item_spot_5, $2E, $2F
  ; falls into the rule with a spent spot's message the same as the else one
spot_rule_same_else:
  ld c, e
  jr func_03_6b73
  ASSERT @ <= $6BB6

SECTION "func_03_6bb6", ROMX[$6BB6], BANK[$03]
func_03_6bb6:
  spot_item item_spot_4, $37, $38
  jr spot_rule_same_else
  ASSERT @ <= $6BC1

SECTION "func_03_6bc1", ROMX[$6BC1], BANK[$03]
func_03_6bc1:
  spot_item item_spot_1, $28, $29
  jr spot_rule_same_else
  ASSERT @ <= $6BCA

; func_03_6bca: where it works, the item also calls for a song.
SECTION "func_03_6bca", ROMX[$6BCA], BANK[$03]
func_03_6bca:
  ld a, [item_spot_8]
  dec a
  jr nz, .rule
  ld a, SPOT_SONG
  call func_15ce
.rule:
  spot_item item_spot_8, $2C, $2D
  jr spot_rule_same_else
  ASSERT @ <= $6BE0

SECTION "func_03_6be0", ROMX[$6BE0], BANK[$03]
func_03_6be0:
  spot_item item_spot_2, $1F, $20
  jr spot_rule_same_else
  ASSERT @ <= $6BE9

; func_03_6be9: the light: on a dark map the light (new or renewed) grows to
; its full size, the item is used up and the map drawn again.
SECTION "func_03_6be9", ROMX[$6BE9], BANK[$03]
func_03_6be9:
  ld a, RESULT_NO_LIGHT
  ld [menu_arg], a
  ld a, [map_light_mode]
  and a
  ret z
  ld a, LIGHT_MODE_BURNING
  ld [map_light_mode], a
  ld [menu_close_flag], a
  ld a, RESULT_LIGHT
  ld [menu_arg], a
  ld a, LIGHT_TARGET
  ld [light_radius], a
  xor a
  ld [light_radius + 2], a
  inc a
  ld [light_update], a
  call func_03_4f9d
  jp func_2fd1
  ASSERT @ <= $6C1D
