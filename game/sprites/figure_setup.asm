; Figure start: picks a set-up row (tile set, type, palette, mode) from one of
; the row tables, records it in figure_state, unpacks the tile set from bank
; $38 to $8000 and, on a colour machine, copies the figure's OBJ palettes.

DEF ROW_NONE EQU $FF
DEF SECOND_GAME_WEAPONS EQU $1C

; math_scratch: weapon number; math_scratch + 1 nonzero: heavy blow.
SECTION "func_35_414d", ROMX[$414D], BANK[$35]
func_35_414d:
    ld a, [game_select]
    and a
    jr z, .offset
    ld a, SECOND_GAME_WEAPONS
.offset:
    ld c, a
    ldh a, [math_scratch]
    ld [figure_request], a
    and a
    jr z, .row
    sub c
.row:
    add a
    add a
    ld e, a
    ld d, 0
    ld hl, attack_figure_table
    ldh a, [math_scratch + 1]
    and a
    jr z, .table
    ld hl, heavy_blow_figure_table
.table:
    add hl, de
    jr figure_start_row

; math_scratch: effect row. Runs in the interpreter up to its jump.
SECTION "func_35_4176", ROMX[$4176], BANK[$35]
func_35_4176:
    ld hl, effect_figure_table
    jr figure_numbered_row

; math_scratch: spell number.
SECTION "func_35_417b", ROMX[$417B], BANK[$35]
func_35_417b:
    ld hl, spell_figure_table
figure_numbered_row:
    ld a, [math_scratch]
    ld [figure_request], a
    add a
    add a
    add l
    ld l, a
    adc h
    sub l
    ld h, a
    ASSERT @ == $418B

; HL = the row.
figure_start_row:
    ld a, [hli]
    cp ROW_NONE
    ret z
    ld [figure_tile_set], a
    ld a, [hli]
    ld [figure_type], a
    ld [figure_base_type], a
    ld a, [hli]
    ld [figure_palette], a
    ld a, [hl]
    ld [figure_mode], a
    ld a, [figure_tile_set]
    add a
    ld e, a
    ld d, 0
    ld hl, figure_tile_sets
    add hl, de
    ld b, BANK(figure_tile_sets)
    call func_1a9c
    ld hl, SPRITE_TILES
    call func_1095
    ld a, [cgb_flag]
    and a
    ret z
    ; bytes to copy by palette index
    ld a, [figure_palette]
    ld c, 24
    cp $09
    jr z, .copy
    cp $1D
    jr z, .copy
    ld c, 16
    cp $19
    jr z, .copy
    ld c, 64
    cp $1C
    jr z, .copy
    ld c, 8
.copy:
    add a
    add a
    add a
    ld e, a
    ld d, 0
    ld hl, figure_obj_palettes
    add hl, de
    ld de, obj_palettes
.next_byte:
    ld a, [hli]
    ld [de], a
    inc de
    dec c
    jr nz, .next_byte
    ld a, PALETTES_ALL_DIRTY
    ld [obj_palettes_dirty], a
    ret

; Set-up rows: tile set ($FF: none), type, palette, mode.
MACRO figure_row
    db \1, \2, \3, \4
ENDM
MACRO no_figure
    db $FF, $FF, $FF, $00
ENDM

SECTION "attack_figure_table", ROMX[$4200], BANK[$35]
attack_figure_table:
    figure_row $03, $08, $02, $02
    figure_row $03, $08, $06, $02
    figure_row $03, $08, $04, $02
    figure_row $00, $00, $04, $00
    figure_row $06, $10, $08, $01
    figure_row $00, $00, $05, $00
    figure_row $01, $04, $02, $00
    figure_row $04, $0C, $07, $00
    figure_row $03, $08, $07, $02
    figure_row $03, $08, $04, $02
    figure_row $00, $00, $04, $00
    figure_row $03, $08, $00, $02
    figure_row $00, $00, $01, $00
    figure_row $05, $0E, $08, $00
    figure_row $03, $08, $03, $02
    figure_row $00, $00, $08, $00
    figure_row $00, $00, $05, $00
    figure_row $03, $09, $04, $02
    figure_row $00, $00, $06, $00
    figure_row $04, $0C, $07, $00
    figure_row $00, $00, $07, $00
    figure_row $00, $0A, $06, $00
    figure_row $02, $06, $03, $00
    figure_row $00, $00, $00, $00

SECTION "heavy_blow_figure_table", ROMX[$4260], BANK[$35]
heavy_blow_figure_table:
    figure_row $1A, $30, $02, $02
    figure_row $1A, $30, $06, $02
    figure_row $1A, $30, $04, $02
    figure_row $00, $02, $04, $00
    figure_row $06, $3C, $08, $01
    figure_row $00, $02, $05, $00
    figure_row $01, $33, $02, $00
    figure_row $00, $31, $07, $00
    figure_row $1A, $30, $07, $02
    figure_row $1A, $30, $04, $02
    figure_row $00, $02, $04, $00
    figure_row $1A, $30, $00, $02
    figure_row $00, $02, $01, $00
    figure_row $1B, $3A, $08, $00
    figure_row $1A, $30, $03, $02
    figure_row $00, $02, $08, $00
    figure_row $00, $02, $05, $00
    figure_row $03, $37, $04, $02
    figure_row $00, $02, $06, $00
    figure_row $00, $31, $07, $00
    figure_row $00, $02, $07, $00
    figure_row $00, $38, $06, $00
    figure_row $02, $35, $03, $00
    figure_row $00, $02, $00, $00

; Effect rows 0-2, then one row per spell (spell_figure_table).
SECTION "effect_figure_table", ROMX[$42C0], BANK[$35]
effect_figure_table:
    figure_row $07, $11, $03, $01
    figure_row $08, $12, $09, $01
    figure_row $09, $13, $0C, $01
spell_figure_table:
    figure_row $0D, $19, $0E, $00
    figure_row $17, $2D, $18, $01
    figure_row $10, $1F, $11, $00
    figure_row $16, $2B, $17, $00
    figure_row $0B, $15, $0D, $00
    figure_row $0C, $17, $0D, $00
    REPT 4
    no_figure
    ENDR
    figure_row $0D, $19, $0E, $00
    figure_row $17, $2D, $18, $01
    figure_row $19, $2F, $1B, $01
    figure_row $11, $21, $12, $00
    no_figure
    figure_row $10, $1F, $11, $00
    figure_row $16, $2B, $17, $00
    figure_row $12, $23, $13, $00
    figure_row $0F, $1D, $10, $00
    figure_row $0E, $1B, $0F, $00
    figure_row $18, $2E, $19, $01
    figure_row $0B, $15, $0D, $00
    figure_row $0C, $17, $0D, $00
    figure_row $0A, $3D, $0D, $00
    REPT 7
    no_figure
    ENDR
    figure_row $13, $25, $14, $00
    ASSERT @ == $434C

; The sound effect of each figure type, requested at its set-up.
figure_sound_table:
    db $68, $68, $68, $68, $68, $68, $68, $68   ; $00-$07
    db $6A, $6A, $6D, $6D, $6C, $6C, $6B, $6B   ; $08-$0F
    db $6A, $70, $DD, $DE, $D7, $4C, $4C, $4C   ; $10-$17
    db $4C, $73, $73, $4D, $4D, $4E, $4E, $4F   ; $18-$1F
    db $4F, $5A, $5A, $60, $60, $DC, $DC, $D8   ; $20-$27
    db $D8, $D8, $D8, $74, $74, $54, $DA, $58   ; $28-$2F
    db $6A, $6C, $6C, $68, $68, $68, $68, $6A   ; $30-$37
    db $6D, $6D, $6B, $6B, $6A, $D7             ; $38-$3D
    ASSERT @ == $438A
