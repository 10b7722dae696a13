; The figures' tile sets (LZ blocks of bank $38, each at its place) and
; their OBJ palettes, from data/sprites.

SECTION "figure_tile_sets", ROMX[$4001], BANK[$38]
figure_tile_sets:
    dw figure_tiles_00
    dw figure_tiles_01
    dw figure_tiles_02
    dw figure_tiles_03
    dw figure_tiles_04
    dw figure_tiles_05
    dw figure_tiles_06
    dw figure_tiles_07
    dw figure_tiles_08
    dw figure_tiles_09
    dw figure_tiles_10
    dw figure_tiles_11
    dw figure_tiles_12
    dw figure_tiles_13
    dw figure_tiles_14
    dw figure_tiles_15
    dw figure_tiles_16
    dw figure_tiles_17
    dw figure_tiles_18
    dw figure_tiles_19
    dw figure_tiles_20
    dw figure_tiles_21
    dw figure_tiles_22
    dw figure_tiles_23
    dw figure_tiles_24
    dw figure_tiles_25
    dw figure_tiles_26
    dw figure_tiles_27
    ASSERT @ == $4039

SECTION "figure_tiles_00", ROMX[$4039], BANK[$38]
figure_tiles_00:
    INCBIN "sprites/figure_tiles_00.lz"
    ASSERT @ <= $43D4

SECTION "figure_tiles_01", ROMX[$43D4], BANK[$38]
figure_tiles_01:
    INCBIN "sprites/figure_tiles_01.lz"
    ASSERT @ <= $49CF

SECTION "figure_tiles_02", ROMX[$49CF], BANK[$38]
figure_tiles_02:
    INCBIN "sprites/figure_tiles_02.lz"
    ASSERT @ <= $4F38

SECTION "figure_tiles_03", ROMX[$4F38], BANK[$38]
figure_tiles_03:
    INCBIN "sprites/figure_tiles_03.lz"
    ASSERT @ <= $5160

SECTION "figure_tiles_04", ROMX[$5160], BANK[$38]
figure_tiles_04:
    INCBIN "sprites/figure_tiles_04.lz"
    ASSERT @ <= $5350

SECTION "figure_tiles_05", ROMX[$5350], BANK[$38]
figure_tiles_05:
    INCBIN "sprites/figure_tiles_05.lz"
    ASSERT @ <= $565F

SECTION "figure_tiles_06", ROMX[$565F], BANK[$38]
figure_tiles_06:
    INCBIN "sprites/figure_tiles_06.lz"
    ASSERT @ <= $5805

SECTION "figure_tiles_07", ROMX[$5805], BANK[$38]
figure_tiles_07:
    INCBIN "sprites/figure_tiles_07.lz"
    ASSERT @ <= $59D7

SECTION "figure_tiles_08", ROMX[$59D7], BANK[$38]
figure_tiles_08:
    INCBIN "sprites/figure_tiles_08.lz"
    ASSERT @ <= $5AD6

SECTION "figure_tiles_09", ROMX[$5AD6], BANK[$38]
figure_tiles_09:
    INCBIN "sprites/figure_tiles_09.lz"
    ASSERT @ <= $5C8A

SECTION "figure_tiles_10", ROMX[$5C8A], BANK[$38]
figure_tiles_10:
    INCBIN "sprites/figure_tiles_10.lz"
    ASSERT @ <= $5CEA

SECTION "figure_tiles_11", ROMX[$5CEA], BANK[$38]
figure_tiles_11:
    INCBIN "sprites/figure_tiles_11.lz"
    ASSERT @ <= $5D27

SECTION "figure_tiles_12", ROMX[$5D27], BANK[$38]
figure_tiles_12:
    INCBIN "sprites/figure_tiles_12.lz"
    ASSERT @ <= $5D64

SECTION "figure_tiles_13", ROMX[$5D64], BANK[$38]
figure_tiles_13:
    INCBIN "sprites/figure_tiles_13.lz"
    ASSERT @ <= $6062

SECTION "figure_tiles_14", ROMX[$6062], BANK[$38]
figure_tiles_14:
    INCBIN "sprites/figure_tiles_14.lz"
    ASSERT @ <= $6103

SECTION "figure_tiles_15", ROMX[$6103], BANK[$38]
figure_tiles_15:
    INCBIN "sprites/figure_tiles_15.lz"
    ASSERT @ <= $61FF

SECTION "figure_tiles_16", ROMX[$61FF], BANK[$38]
figure_tiles_16:
    INCBIN "sprites/figure_tiles_16.lz"
    ASSERT @ <= $623D

SECTION "figure_tiles_17", ROMX[$623D], BANK[$38]
figure_tiles_17:
    INCBIN "sprites/figure_tiles_17.lz"
    ASSERT @ <= $6359

SECTION "figure_tiles_18", ROMX[$6359], BANK[$38]
figure_tiles_18:
    INCBIN "sprites/figure_tiles_18.lz"
    ASSERT @ <= $6414

SECTION "figure_tiles_19", ROMX[$6414], BANK[$38]
figure_tiles_19:
    INCBIN "sprites/figure_tiles_19.lz"
    ASSERT @ <= $6532

SECTION "figure_tiles_20", ROMX[$6532], BANK[$38]
figure_tiles_20:
    INCBIN "sprites/figure_tiles_20.lz"
    ASSERT @ <= $68F7

SECTION "figure_tiles_21", ROMX[$68F7], BANK[$38]
figure_tiles_21:
    INCBIN "sprites/figure_tiles_21.lz"
    ASSERT @ <= $6D15

SECTION "figure_tiles_22", ROMX[$6D15], BANK[$38]
figure_tiles_22:
    INCBIN "sprites/figure_tiles_22.lz"
    ASSERT @ <= $6DD1

SECTION "figure_tiles_23", ROMX[$6DD1], BANK[$38]
figure_tiles_23:
    INCBIN "sprites/figure_tiles_23.lz"
    ASSERT @ <= $7062

SECTION "figure_tiles_24", ROMX[$7062], BANK[$38]
figure_tiles_24:
    INCBIN "sprites/figure_tiles_24.lz"
    ASSERT @ <= $72A9

SECTION "figure_tiles_25", ROMX[$72A9], BANK[$38]
figure_tiles_25:
    INCBIN "sprites/figure_tiles_25.lz"
    ASSERT @ <= $752C

SECTION "figure_tiles_26", ROMX[$752C], BANK[$38]
figure_tiles_26:
    INCBIN "sprites/figure_tiles_26.lz"
    ASSERT @ <= $77A6

SECTION "figure_tiles_27", ROMX[$77A6], BANK[$38]
figure_tiles_27:
    INCBIN "sprites/figure_tiles_27.lz"
    ASSERT @ <= $8000

SECTION "figure_obj_palettes", ROMX[$4C01], BANK[$35]
figure_obj_palettes:
    INCBIN "sprites/figure.pal.bin"
    ASSERT @ == $4D39
