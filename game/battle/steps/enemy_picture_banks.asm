; The enemy pictures of banks $31-$33 (LZ blocks made from the tile text of
; data/battle/steps/pictures, padded to their tiles and a zero tile) behind each
; bank's word table at PICTURE_POINTERS, and the enemies' colour palettes
; (data/battle/steps/enemy_palettes.pal) in bank $33.

; picture_pointers NN, ...: the words naming enemy_picture_NN, ... in order.
MACRO picture_pointers
  REPT _NARG
    dw enemy_picture_\1
    SHIFT
  ENDR
ENDM

; pictures NN, ...: the blocks of pictures NN, ... one after the other.
MACRO pictures
  REPT _NARG
enemy_picture_\1:
    INCBIN "battle/pictures/picture_\1.lz"
    SHIFT
  ENDR
ENDM

SECTION "enemy_pictures_31", ROMX[PICTURE_POINTERS], BANK[FIRST_PICTURE_BANK]
  picture_pointers 00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 0a, 0b, 0c, 0d, 0e, 0f, 10, \
    11, 12, 13, 14, 15, 16, 17, 18, 19, 1a, 1b, 1c, 1d, 1e, 1f, 20, 21, \
    22, 23, 24, 25, 26, 27, 28, 29, 2a, 2b, 2c, 2d, 2e, 2f, 30, 31, 32, \
    33, 34, 35, 36, 37, 38, 39, 3a, 3b, 3c, 3d, 3e
  ASSERT @ == PICTURE_POINTERS + 2 * SECOND_PICTURE_BANK_FROM
  pictures 00, 01, 02, 03, 04, 05, 06, 07, 08, 09, 0a, 0b, 0c, 0d, 0e, 0f, 10, \
    11, 12, 13, 14, 15, 16, 17, 18, 19, 1a, 1b, 1c, 1d, 1e, 1f, 20, 21, \
    22, 23, 24, 25, 26, 27, 28, 29, 2a, 2b, 2c, 2d, 2e, 2f, 30, 31, 32, \
    33, 34, 35, 36, 37, 38, 39, 3a, 3b, 3c, 3d, 3e

SECTION "enemy_pictures_32", ROMX[PICTURE_POINTERS], BANK[FIRST_PICTURE_BANK + 1]
  picture_pointers 3f, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 4a, 4b, 4c, 4d, 4e, 4f, \
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 5a, 5b, 5c, 5d, 5e, 5f, 60, \
    61, 62, 63, 64, 65, 66, 67, 68, 69, 6a, 6b, 6c, 6d, 6e, 6f, 70, 71, \
    72, 73, 74, 75
  ASSERT @ == PICTURE_POINTERS + 2 * (THIRD_PICTURE_BANK_FROM - SECOND_PICTURE_BANK_FROM)
  pictures 3f, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 4a, 4b, 4c, 4d, 4e, 4f, \
    50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 5a, 5b, 5c, 5d, 5e, 5f, 60, \
    61, 62, 63, 64, 65, 66, 67, 68, 69, 6a, 6b, 6c, 6d, 6e, 6f, 70, 71, \
    72, 73, 74, 75

SECTION "enemy_pictures_33", ROMX[PICTURE_POINTERS], BANK[FIRST_PICTURE_BANK + 2]
  picture_pointers 76, 77, 78, 79, 7a, 7b, 7c, 7d, 7e, 7f
  ASSERT @ == PICTURE_POINTERS + 2 * (PICTURE_COUNT - THIRD_PICTURE_BANK_FROM)
  pictures 76, 77, 78, 79, 7a, 7b, 7c, 7d, 7e, 7f
  ASSERT @ <= enemy_palette_table, "the pictures of bank $33 run into its palettes"

; The enemies' palettes $00-$69, four colours each.
SECTION "enemy_palette_table", ROMX[$5216], BANK[$33]
enemy_palette_table:
  INCBIN "battle/enemy_palettes.bin"
  ASSERT @ == enemy_palette_table + PALETTE_SIZE * ENEMY_PALETTE_COUNT
  ASSERT @ == $5566
