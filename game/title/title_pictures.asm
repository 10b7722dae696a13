; The title screens' pictures, converted from data/title/screens: packed
; tiles, tile-map blocks and colour palettes, each at its place.

; The second game's title tiles
SECTION "second_title_tiles_packed", ROMX[$60E9], BANK[$06]
second_title_tiles_packed:
  INCBIN "title/second_title.lz"
  ASSERT @ <= $6454, "second_title_tiles_packed passes 06:6454"

; The first game's emblem sprite tiles
SECTION "first_title_sprite_tiles", ROMX[$6454], BANK[$06]
first_title_sprite_tiles:
  INCBIN "title/first_title_sprites.lz"
  ASSERT @ <= $6641, "first_title_sprite_tiles passes 06:6641"

; The second game's emblem sprite tiles
SECTION "second_title_sprite_tiles", ROMX[$6641], BANK[$06]
second_title_sprite_tiles:
  INCBIN "title/second_title_sprites.lz"
  ASSERT @ <= $6806, "second_title_sprite_tiles passes 06:6806"

; The second game's title map
SECTION "second_title_map_block", ROMX[$6806], BANK[$06]
second_title_map_block:
  INCBIN "title/second_title.bin"
  ASSERT @ <= $6970, "second_title_map_block passes 06:6970"

; The first game's title attributes
SECTION "first_title_attributes", ROMX[$6970], BANK[$06]
first_title_attributes:
  INCBIN "title/first_title_attributes.bin"
  ASSERT @ <= $7082, "first_title_attributes passes 06:7082"

; BG palettes 1-5 of the first game's title
SECTION "first_title_bg_palettes", ROMX[$7082], BANK[$06]
first_title_bg_palettes:
  INCBIN "title/first_title_bg.pal.bin"
  ASSERT @ <= $70AA, "first_title_bg_palettes passes 06:70AA"

; OBJ palettes 0-3 of the second game's title
SECTION "second_title_obj_palettes", ROMX[$70AA], BANK[$06]
second_title_obj_palettes:
  INCBIN "title/second_title_obj.pal.bin"
  ASSERT @ <= $70CA, "second_title_obj_palettes passes 06:70CA"

; OBJ palettes 0-4 of the first game's title
SECTION "first_title_obj_palettes", ROMX[$70CA], BANK[$06]
first_title_obj_palettes:
  INCBIN "title/first_title_obj.pal.bin"
  ASSERT @ <= $70F3, "first_title_obj_palettes passes 06:70F3"

; The logo screen's tiles
SECTION "logo_tiles", ROMX[$70F3], BANK[$06]
logo_tiles:
  INCBIN "title/logo.lz"
  ASSERT @ <= $7417, "logo_tiles passes 06:7417"

; The logo screen's map
SECTION "logo_map", ROMX[$7417], BANK[$06]
logo_map:
  INCBIN "title/logo.bin"
  ASSERT @ <= $7581, "logo_map passes 06:7581"

; The notice screen's attributes
SECTION "notice_attributes", ROMX[$7581], BANK[$06]
notice_attributes:
  INCBIN "title/notice_attributes.bin"
  ASSERT @ <= $76EB, "notice_attributes passes 06:76EB"

; BG palette 0 of the notice screen
SECTION "notice_palette", ROMX[$76EB], BANK[$06]
notice_palette:
  INCBIN "title/notice.pal.bin"
  ASSERT @ <= $76F3, "notice_palette passes 06:76F3"

; The letter tiles $80-$B4
SECTION "letter_tiles", ROMX[$76F3], BANK[$06]
letter_tiles:
  INCBIN "title/letters.lz"
  ASSERT @ <= $78E8, "letter_tiles passes 06:78E8"

; BG palette 0 of the cards
SECTION "card_palette", ROMX[$78E8], BANK[$06]
card_palette:
  INCBIN "title/card.pal.bin"
  ASSERT @ <= $78F0, "card_palette passes 06:78F0"

; BG palettes 1-5 of the main title and the second game's title
SECTION "main_title_bg_palettes", ROMX[$78F0], BANK[$06]
main_title_bg_palettes:
  INCBIN "title/main_title_bg.pal.bin"
  ASSERT @ <= $7918, "main_title_bg_palettes passes 06:7918"

; OBJ palettes 0-3 of the main title
SECTION "main_title_obj_palettes", ROMX[$7918], BANK[$06]
main_title_obj_palettes:
  INCBIN "title/main_title_obj.pal.bin"
  ASSERT @ <= $7938, "main_title_obj_palettes passes 06:7938"

; The notice screen's frame tiles
SECTION "notice_tiles", ROMX[$403D], BANK[$09]
notice_tiles:
  INCBIN "title/notice.lz"
  ASSERT @ <= $4126, "notice_tiles passes 09:4126"

; The notice screen's map
SECTION "notice_map", ROMX[$4126], BANK[$09]
notice_map:
  INCBIN "title/notice.bin"
  ASSERT @ <= $42A4, "notice_map passes 09:42A4"

; The second game's title tiles, monochrome
SECTION "second_title_mono_tiles", ROMX[$42A4], BANK[$09]
second_title_mono_tiles:
  INCBIN "title/second_title.lz"
  ASSERT @ <= $4600, "second_title_mono_tiles passes 09:4600"

; The first game's emblem tiles $80-$8F, monochrome
SECTION "first_title_mono_emblem", ROMX[$4600], BANK[$09]
first_title_mono_emblem:
  INCBIN "title/first_title_emblem.lz"
  ASSERT @ <= $4759, "first_title_mono_emblem passes 09:4759"

; The second game's emblem tiles $90-$9F, monochrome
SECTION "second_title_mono_emblem", ROMX[$4759], BANK[$09]
second_title_mono_emblem:
  INCBIN "title/second_title_emblem.lz"
  ASSERT @ <= $4936, "second_title_mono_emblem passes 09:4936"

; The first game's title tiles
SECTION "first_title_tiles", ROMX[$4936], BANK[$09]
first_title_tiles:
  INCBIN "title/first_title.lz"
  ASSERT @ <= $4CE1, "first_title_tiles passes 09:4CE1"

; The first game's title tiles, monochrome
SECTION "first_title_mono_tiles", ROMX[$4CE1], BANK[$09]
first_title_mono_tiles:
  INCBIN "title/first_title.lz"
  ASSERT @ <= $5081, "first_title_mono_tiles passes 09:5081"

; The first game's title map
SECTION "first_title_map", ROMX[$5081], BANK[$09]
first_title_map:
  INCBIN "title/first_title.bin"
  ASSERT @ <= $51EB, "first_title_map passes 09:51EB"

; The closing notice screen's map
SECTION "closing_map", ROMX[$51EB], BANK[$09]
closing_map:
  INCBIN "title/closing.bin"
  ASSERT @ <= $5355, "closing_map passes 09:5355"

; The closing notice screen's attributes
SECTION "closing_attributes", ROMX[$5355], BANK[$09]
closing_attributes:
  INCBIN "title/closing_attributes.bin"
  ASSERT @ <= $54BF, "closing_attributes passes 09:54BF"

; The main title's tiles, colour
SECTION "main_title_tiles", ROMX[$4001], BANK[$3C]
main_title_tiles:
  INCBIN "title/main_title.lz"
  ASSERT @ <= $4424, "main_title_tiles passes 3C:4424"

; The main title's emblem centre sprite tiles
SECTION "main_title_sprite_tiles", ROMX[$4424], BANK[$3C]
main_title_sprite_tiles:
  INCBIN "title/main_title_sprites.lz"
  ASSERT @ <= $4545, "main_title_sprite_tiles passes 3C:4545"

; The main title's tiles, monochrome
SECTION "main_title_mono_tiles", ROMX[$4545], BANK[$3C]
main_title_mono_tiles:
  INCBIN "title/main_title_mono.lz"
  ASSERT @ <= $4995, "main_title_mono_tiles passes 3C:4995"

; The main title's map, monochrome
SECTION "main_title_mono_map", ROMX[$4995], BANK[$3C]
main_title_mono_map:
  INCBIN "title/main_title_mono.bin"
  ASSERT @ <= $4A73, "main_title_mono_map passes 3C:4A73"

; The second game's title attributes
SECTION "second_title_attributes", ROMX[$4A73], BANK[$3C]
second_title_attributes:
  INCBIN "title/second_title_attributes.bin"
  ASSERT @ <= $4BDD, "second_title_attributes passes 3C:4BDD"

; The main title's map, colour
SECTION "main_title_map", ROMX[$4BDD], BANK[$3C]
main_title_map:
  INCBIN "title/main_title.bin"
  ASSERT @ <= $4CBB, "main_title_map passes 3C:4CBB"

; The main title's attributes
SECTION "main_title_attributes", ROMX[$4CBB], BANK[$3C]
main_title_attributes:
  INCBIN "title/main_title_attributes.bin"
  ASSERT @ <= $4D99, "main_title_attributes passes 3C:4D99"

; The closing notice screen's tiles
SECTION "closing_tiles", ROMX[$4D99], BANK[$3C]
closing_tiles:
  INCBIN "title/closing.lz"
  ASSERT @ <= $522C, "closing_tiles passes 3C:522C"

; BG palettes 0-1 of the closing notice screen and of the ending's text pages
SECTION "ending_text_palettes", ROMX[$522C], BANK[$3C]
ending_text_palettes:
  INCBIN "title/closing.pal.bin"
  ASSERT @ <= $523C, "ending_text_palettes passes 3C:523C"
