; Experience tables: per level the total experience at which a member's
; level byte becomes that level (row 0 is 0), little-endian. The first game's
; hero has 16-bit rows; the second game's three members have 24-bit rows, each
; table ending at 1,000,000. The record keepers and the experience report read
; the row after a member's level byte.

; exp_rows VALUE, ...: 24-bit rows, low byte first.
MACRO exp_rows
  REPT _NARG
    db LOW(\1), HIGH(\1), (\1) >> 16
    SHIFT
  ENDR
ENDM

; The first game's hero: 30 rows, the last (65535) at level byte 29.
SECTION "experience_table", ROMX[$760E], BANK[$30]
experience_table:
  dw 0, 7, 23, 47, 110, 220, 450, 800, 1300, 2000
  dw 2900, 4000, 5500, 7500, 10000, 13000, 17000, 21000, 25000, 29000
  dw 33000, 37000, 41000, 45000, 49000, 53000, 57000, 61000, 65000, 65535
  ASSERT @ == $764A

; The second game's member 0: 50 rows.
SECTION "party_exp_table_0", ROMX[$764A], BANK[$30]
party_exp_table_0:
  exp_rows 0, 12, 32, 72, 140, 280, 400, 900
  exp_rows 1910, 3540, 5840, 8900, 12800, 17500, 23100, 29600
  exp_rows 37200, 45800, 55400, 66100, 78000, 91000, 105000, 121000
  exp_rows 137000, 155000, 175000, 195000, 217000, 240000, 265000, 291000
  exp_rows 319000, 348000, 378000, 410000, 444000, 479000, 516000, 554000
  exp_rows 594000, 636000, 679000, 724000, 770000, 818000, 868000, 920000
  exp_rows 970000, 1000000
  ASSERT @ == $76E0

; The second game's member 1: 45 rows.
SECTION "party_exp_table_1", ROMX[$76E0], BANK[$30]
party_exp_table_1:
  exp_rows 0, 24, 60, 110, 200, 410, 1230, 2820
  exp_rows 5270, 8680, 13100, 18600, 25200, 33000, 41900, 52200
  exp_rows 63700, 76500, 90700, 106000, 123000, 142000, 162000, 183000
  exp_rows 206000, 230000, 256000, 284000, 313000, 344000, 376000, 410000
  exp_rows 446000, 483000, 523000, 564000, 606000, 651000, 697000, 745000
  exp_rows 795000, 846000, 900000, 960000, 1000000
  ASSERT @ == $7767

; The second game's member 2: 35 rows.
SECTION "party_exp_table_2", ROMX[$7767], BANK[$30]
party_exp_table_2:
  exp_rows 0, 100, 300, 600, 1200, 2240, 5380, 10600
  exp_rows 17900, 27300, 38800, 52400, 68000, 85800, 106000, 128000
  exp_rows 152000, 178000, 206000, 236000, 269000, 303000, 340000, 378000
  exp_rows 419000, 462000, 507000, 554000, 603000, 654000, 707000, 763000
  exp_rows 820000, 910000, 1000000
  ASSERT @ == $77D0
