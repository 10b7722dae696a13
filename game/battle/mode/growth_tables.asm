; Growth tables: the gains of one level, by the level byte reached, for
; each statistic; and the levels at which members learn spells, with the
; spells in the order learned. For each statistic a table of five words: the
; first game's two variants (picked by a bit of name_bits), then the second
; game's members 0, 1 and 2 (0: no gains of this kind); each array's byte 0
; is never used.

; the base of attack
SECTION "growth_strength", ROMX[$77D0], BANK[$30]
growth_strength:
  dw .first_game_0, .first_game_1, .member_0, .member_1, .member_2
.first_game_0:
  db 0, 1, 1, 0, 1, 2, 4, 2, 3, 1
  db 4, 4, 1, 4, 3, 2, 2, 0, 4, 4
  db 3, 4, 4, 2, 3, 1, 4, 1, 2, 3
.first_game_1:
  db 0, 2, 0, 1, 0, 1, 0, 1, 0, 4
  db 4, 0, 3, 2, 2, 0, 3, 2, 4, 0
  db 3, 2, 3, 2, 3, 4, 4, 2, 1, 2
.member_0:
  db 0, 2, 1, 2, 1, 1, 2, 3, 3, 0
  db 5, 1, 3, 1, 3, 2, 0, 0, 2, 1
  db 4, 3, 5, 5, 0, 0, 4, 0, 5, 2
  db 1, 0, 2, 4, 1, 5, 0, 5, 0, 2
  db 3, 1, 5, 3, 0, 3, 4, 5, 5, 0
.member_1:
  db 0, 1, 2, 0, 1, 1, 4, 1, 1, 2
  db 0, 0, 1, 1, 0, 3, 4, 0, 3, 3
  db 3, 4, 3, 1, 0, 2, 1, 1, 3, 2
  db 2, 3, 1, 3, 4, 2, 4, 3, 1, 1
  db 1, 2, 1, 1, 3
.member_2:
  db 0, 0, 0, 1, 0, 1, 4, 3, 2, 1
  db 3, 3, 1, 4, 1, 2, 1, 2, 3, 3
  db 4, 0, 1, 2, 1, 0, 1, 2, 4, 4
  db 4, 4, 2, 3, 1
  ASSERT @ == growth_agility

; agility
SECTION "growth_agility", ROMX[$7898], BANK[$30]
growth_agility:
  dw .first_game_0, .first_game_1, .member_0, .member_1, .member_2
.first_game_0:
  db 0, 0, 2, 1, 1, 2, 0, 3, 1, 1
  db 1, 3, 2, 1, 4, 3, 4, 4, 3, 3
  db 1, 1, 2, 3, 2, 3, 2, 3, 4, 2
.first_game_1:
  db 0, 1, 1, 1, 0, 1, 4, 1, 3, 0
  db 3, 1, 3, 0, 2, 0, 3, 4, 2, 2
  db 4, 1, 2, 0, 3, 0, 2, 0, 2, 2
.member_0:
  db 0, 1, 1, 2, 1, 1, 4, 4, 2, 2
  db 0, 1, 2, 3, 2, 4, 3, 4, 1, 0
  db 2, 0, 0, 2, 3, 0, 3, 4, 1, 1
  db 0, 4, 2, 3, 2, 1, 3, 1, 2, 2
  db 1, 3, 1, 0, 3, 2, 2, 2, 2, 0
.member_1:
  db 0, 2, 2, 1, 2, 1, 1, 2, 2, 4
  db 2, 2, 2, 3, 0, 4, 0, 5, 2, 1
  db 0, 5, 0, 2, 3, 4, 3, 4, 5, 2
  db 0, 2, 0, 0, 0, 3, 3, 4, 2, 0
  db 5, 3, 1, 5, 1
.member_2:
  db 0, 2, 1, 2, 2, 1, 3, 3, 1, 5
  db 1, 2, 4, 4, 5, 0, 3, 2, 0, 2
  db 4, 1, 3, 2, 1, 3, 4, 4, 4, 3
  db 3, 2, 0, 4, 4
  ASSERT @ == growth_defence

; the base of defence
SECTION "growth_defence", ROMX[$7960], BANK[$30]
growth_defence:
  dw .first_game_0, .first_game_1, .member_0, .member_1, .member_2
.first_game_0:
  db 0, 0, 1, 2, 1, 1, 4, 2, 1, 2
  db 4, 4, 1, 2, 3, 1, 4, 2, 2, 4
  db 3, 2, 3, 3, 2, 1, 1, 4, 4, 2
.first_game_1:
  db 0, 0, 1, 1, 1, 0, 0, 2, 1, 3
  db 1, 2, 3, 3, 0, 1, 4, 4, 1, 3
  db 2, 4, 1, 2, 3, 2, 4, 3, 4, 1
.member_0:
  db 0, 2, 1, 1, 2, 1, 5, 0, 5, 2
  db 3, 4, 3, 5, 0, 4, 1, 3, 1, 5
  db 5, 4, 1, 0, 4, 0, 4, 0, 3, 3
  db 0, 4, 2, 3, 0, 2, 1, 0, 1, 0
  db 0, 3, 2, 3, 0, 1, 5, 4, 1, 1
.member_1:
  db 0, 1, 1, 0, 1, 2, 3, 0, 2, 1
  db 2, 4, 0, 2, 2, 2, 4, 2, 4, 3
  db 0, 4, 0, 2, 1, 3, 2, 2, 2, 2
  db 3, 1, 0, 1, 0, 2, 4, 2, 1, 4
  db 0, 0, 0, 0, 0
.member_2:
  db 0, 1, 0, 1, 1, 0, 2, 1, 4, 0
  db 0, 1, 2, 0, 4, 4, 1, 2, 0, 1
  db 2, 4, 0, 0, 1, 3, 4, 4, 1, 1
  db 2, 0, 1, 2, 2
  ASSERT @ == growth_max_hp

; maximum hit points
SECTION "growth_max_hp", ROMX[$7A28], BANK[$30]
growth_max_hp:
  dw .first_game_0, .first_game_1, .member_0, .member_1, .member_2
.first_game_0:
  db 0, 7, 2, 7, 4, 3, 7, 9, 7, 7
  db 10, 8, 5, 6, 8, 3, 9, 10, 10, 3
  db 4, 9, 10, 6, 7, 5, 4, 6, 10, 9
.first_game_1:
  db 0, 6, 2, 6, 4, 4, 3, 4, 2, 5
  db 9, 7, 10, 7, 7, 10, 7, 10, 3, 7
  db 5, 10, 7, 6, 3, 8, 10, 6, 7, 2
.member_0:
  db 0, 9, 3, 8, 4, 3, 2, 1, 3, 1
  db 5, 7, 4, 2, 5, 7, 6, 3, 6, 8
  db 3, 7, 3, 5, 2, 7, 1, 2, 1, 2
  db 5, 1, 6, 3, 8, 3, 7, 7, 1, 7
  db 8, 1, 1, 4, 5, 6, 8, 6, 1, 2
.member_1:
  db 0, 5, 1, 4, 3, 2, 3, 4, 5, 6
  db 2, 2, 2, 7, 5, 6, 4, 4, 3, 3
  db 1, 3, 1, 5, 5, 4, 4, 1, 4, 7
  db 3, 7, 4, 1, 3, 5, 1, 1, 3, 3
  db 3, 7, 1, 1, 1
.member_2:
  db 0, 3, 4, 2, 3, 3, 6, 6, 4, 1
  db 6, 5, 1, 4, 5, 1, 1, 7, 2, 3
  db 3, 4, 7, 3, 1, 1, 7, 6, 4, 5
  db 4, 1, 5, 1, 1
  ASSERT @ == growth_max_mp

; maximum magic points
SECTION "growth_max_mp", ROMX[$7AF0], BANK[$30]
growth_max_mp:
  dw .first_game_0, .first_game_1, 0, .member_1, .member_2
.first_game_0:
  db 0, 0, 4, 7, 4, 4, 10, 9, 5, 6
  db 5, 4, 5, 10, 5, 8, 10, 10, 2, 6
  db 6, 10, 10, 5, 5, 8, 5, 10, 10, 10
.first_game_1:
  db 0, 0, 3, 6, 4, 3, 3, 8, 10, 4
  db 10, 9, 9, 5, 9, 6, 10, 7, 10, 5
  db 2, 9, 3, 4, 8, 4, 4, 7, 7, 2
.member_1:
  db 0, 3, 4, 5, 3, 2, 3, 7, 7, 1
  db 5, 3, 7, 6, 2, 4, 1, 7, 2, 3
  db 8, 7, 8, 6, 1, 6, 3, 3, 4, 6
  db 1, 2, 4, 1, 3, 7, 2, 3, 6, 1
  db 6, 3, 8, 8, 3
.member_2:
  db 0, 0, 7, 9, 4, 0, 4, 4, 7, 2
  db 1, 7, 4, 8, 6, 5, 8, 9, 5, 2
  db 1, 8, 3, 6, 7, 4, 7, 9, 5, 5
  db 5, 3, 5, 5, 3
  ASSERT @ == spell_learn_levels

; The levels (as shown) at which a member learns its next spell, ended by 0;
; the first game's hero in words 0 and 1, member 0 learns none.
SECTION "spell_learn_levels", ROMX[$7B86], BANK[$30]
spell_learn_levels:
  dw .hero, .hero, 0, .member_1, .member_2
.hero:
  db 3, 4, 7, 9, 10, 12, 13, 15, 17, 19, 0
.member_1:
  db 1, 3, 6, 8, 10, 12, 14, 17, 18, 20, 23, 25, 28, 0
.member_2:
  db 1, 2, 4, 6, 8, 10, 12, 15, 17, 19, 22, 25, 29, 0
  ASSERT @ == spell_learn_order

; The spells in the order learned: entry n is the spell of a member that knows
; n spells.
SECTION "spell_learn_order", ROMX[$7BB7], BANK[$30]
spell_learn_order:
  dw .hero, .hero, 0, .member_1, .member_2
.hero:
  db $04, $00, $02, $09, $03, $06, $07, $08, $05, $01
.member_1:
  db $15, $0A, $19, $10, $1B, $1A, $16, $1D, $0B, $13, $0E, $1F, $14
.member_2:
  db $16, $0F, $0D, $11, $1C, $12, $19, $17, $1A, $0C, $1F, $18, $1E
  ASSERT @ == $7BE5
