; The six battle menus: opening one (the record reset, the menu's number,
; its builder) and the builders, which choose the entries, set the menu's
; shape and cursor cells and draw its window: the commands, the enemy
; groups, the acting member's items, use or equip, the party members and the
; acting member's spells. math_scratch = 0 from a menu with nothing to
; choose (nothing is drawn).

DEF MENU_RECORD_CLEARED    EQU 7  ; battle_menu_id .. battle_menu_page_size
DEF MENU_SHORT_LIST        EQU 8  ; the entries a list of the other menus can hold
DEF MENU_LONG_LIST         EQU 12 ; the item and spell menus' entries
DEF COMMAND_ENTRIES        EQU 4
DEF COMMAND_COLUMNS        EQU 2
DEF COMMAND_ROWS           EQU 2
DEF FIRST_COMMAND_LAYOUT   EQU 3  ; + the row's offset / 4
DEF CHOICE_LAYOUT          EQU $0C
DEF TWO_MEMBERS_LAYOUT     EQU $0D
DEF THREE_MEMBERS_LAYOUT   EQU $0E
DEF COMMAND_NAME_MAP       EQU $9981  ; row 12, columns 1-4: the acting member's name
DEF PAGED_FROM             EQU 4  ; entries from which an item or spell list has pages
DEF ENEMY_GROUPS           EQU 4
DEF MENU_OPENED            EQU $FF  ; math_scratch after a list menu opened
DEF SECOND_SPELLER         EQU 1  ; the member of the second game with its own spell list

; battle_command_lists offsets
DEF COMMANDS_FIRST_GAME    EQU 0
DEF COMMANDS_LEADER        EQU 4   ; member 0 of the second game
DEF COMMANDS_MEMBER        EQU 8
DEF COMMANDS_FIRST_CHOOSER EQU 12  ; a member who chooses first this round

; func_34_4476: opens menu math_scratch with the cursor on its first entry.
SECTION "func_34_4476", ROMX[$4476], BANK[$34]
func_34_4476:
  xor a
  ld [menu_cursor], a
  ASSERT @ == $447A

; func_34_447a: opens menu math_scratch, the cursor kept: the shape and the
; entries reset, then the menu's builder, which returns to the caller.
SECTION "func_34_447a", ROMX[$447A], BANK[$34]
func_34_447a:
  ld hl, battle_menu_id
  ld bc, MENU_RECORD_CLEARED
  xor a
  call func_0d09
  ld hl, menu_list
  ld bc, MENU_SHORT_LIST
  ld a, NO_ENTRY
  call func_0d09
  ldh a, [math_scratch]
  ld [battle_menu_id], a
  ASSERT @ == $4494
  jump_table func_34_44a1, func_34_4534, func_34_4583, func_34_45e1, func_34_460d, func_34_465a

; func_34_44a1: the command menu: the row of battle_command_lists for the
; game and the acting member, its layout with the member's name tiles.
SECTION "func_34_44a1", ROMX[$44A1], BANK[$34]
func_34_44a1:
  ld c, COMMANDS_FIRST_GAME
  ld a, [game_select]
  and a
  jr z, .row
  ld c, COMMANDS_LEADER
  ld a, [battle_actor]
  and a
  jr z, .row
  ld b, a
  ld c, COMMANDS_FIRST_CHOOSER
  ld a, [battle_first_commander]
  cp b
  jr z, .row
  ld c, COMMANDS_MEMBER
.row:
  ld b, 0
  ld hl, battle_command_lists
  add hl, bc
  ld de, menu_list
  ld b, COMMAND_ENTRIES
.command:
  ld a, [hl+]
  ld [de], a
  inc de
  dec b
  jr nz, .command
  ld hl, battle_menu_cells
  ld a, LOW(command_cells)
  ld [hl+], a
  ld a, HIGH(command_cells)
  ld [hl+], a
  ASSERT COMMAND_COLUMNS == COMMAND_ROWS
  ld a, COMMAND_COLUMNS
  ld [hl+], a
  ld [hl+], a
  ld [hl], COMMAND_ENTRIES
  ld a, c
  srl a
  srl a
  add a, FIRST_COMMAND_LAYOUT
  ldh [math_scratch], a
  call func_34_4a46
  ; the party position of the acting member, 0 when none holds it
  ld a, [battle_actor]
  ld b, a
  ld hl, party_order
  ld c, 0
.position:
  ld a, [hl+]
  cp b
  jr z, .name
  inc c
  ld a, c
  cp PARTY_POSITIONS
  jr nz, .position
  ld c, 0
.name:
  ld a, c
  add a, a
  add a, a
  add a, PANEL_NAME_TILES
  ld hl, COMMAND_NAME_MAP
  ld b, PANEL_NAME_WIDTH
.name_tile:
  call func_15c1
  inc a
  dec b
  jr nz, .name_tile
  ret

; battle_command_lists: the four commands of each command row.
SECTION "battle_command_lists", ROMX[$451C], BANK[$34]
battle_command_lists:
  db COMMAND_ATTACK, COMMAND_USE_ITEM, COMMAND_SPELL, COMMAND_RUN     ; the first game
  db COMMAND_ATTACK, COMMAND_USE_ITEM, COMMAND_RUN, COMMAND_DEFEND    ; member 0
  db COMMAND_ATTACK, COMMAND_USE_ITEM, COMMAND_SPELL, COMMAND_DEFEND  ; another member
  db COMMAND_ATTACK, COMMAND_USE_ITEM, COMMAND_SPELL, COMMAND_RUN     ; it chooses first

; command_cells: the cursor cells of the command menu, two a row.
command_cells:
  dw $99C1, $99C7, $9A01, $9A07

; func_34_4534: the enemy group menu: each group with enemies present, in
; group order; with four groups the list starts two rows higher.
SECTION "func_34_4534", ROMX[$4534], BANK[$34]
func_34_4534:
  ld hl, battle_group_counts
  ld d, ENEMY_GROUPS
  call list_present
  ld a, c
  ld [battle_menu_rows], a
  ld [battle_menu_count], a
  ld a, 1
  ld [battle_menu_columns], a
  ld de, four_group_cells
  ld a, c
  cp ENEMY_GROUPS
  jr z, .cells
  ld de, group_cells
.cells:
  call set_menu_cells
  call func_34_4711
  jr menu_opened

; clear_long_list: every entry of the item and spell menus' list none.
clear_long_list:
  ld hl, menu_list
  ld bc, MENU_LONG_LIST
  ld a, NO_ENTRY
  jp func_0d09

; four_group_cells: the enemy group menu's cursor cells for four groups;
; fewer use the table from its second cell.
SECTION "four_group_cells", ROMX[$457B], BANK[$34]
four_group_cells:
  dw $9946
group_cells:
  dw $9986, $99C6, $9A06

; func_34_4583: the item menu: each item slot of the acting member that
; holds an item, in slot order, on pages of three from four items on.
SECTION "func_34_4583", ROMX[$4583], BANK[$34]
func_34_4583:
  call clear_long_list
  ld hl, battle_actor_ptr
  ld a, [hl+]
  ld h, [hl]
  ld l, a
  ld de, RECORD_ITEMS
  add hl, de
  ld d, RECORD_ITEM_SLOTS
  call list_present
  ld a, c
  ldh [math_scratch], a
  and a
  ret z
  ld de, item_cells
  call set_list_shape
  call func_34_47a7
  ; fall through

; menu_opened: math_scratch = MENU_OPENED.
menu_opened:
  ld a, MENU_OPENED
  ldh [math_scratch], a
  ret

; set_list_shape: an item or spell list of A entries: its count, a page
; size from PAGED_FROM entries on, one column, cursor cells DE.
set_list_shape:
  ld [battle_menu_count], a
  cp PAGED_FROM
  jr c, .one_page
  ld a, ENTRIES_A_PAGE
  ld [battle_menu_page_size], a
.one_page:
  ld a, 1
  ld [battle_menu_columns], a
  ; fall through

; set_menu_cells: the open menu's cursor cells DE.
set_menu_cells:
  ld a, e
  ld [battle_menu_cells], a
  ld a, d
  ld [battle_menu_cells + 1], a
  ret

; list_present: menu_list = the index of each nonzero byte of the D bytes
; at HL, in order; C = their number.
list_present:
  ld bc, 0  ; B the index, C the entries
.byte:
  ld a, [hl+]
  and a
  jr z, .next
  push hl
  ld a, c
  ASSERT HIGH(menu_list) == HIGH(menu_list + MENU_LONG_LIST - 1)
  add a, LOW(menu_list)
  ld l, a
  ld h, HIGH(menu_list)
  ld [hl], b
  pop hl
  inc c
.next:
  inc b
  dec d
  jr nz, .byte
  ret

; item_cells: the item menu's cursor cells.
SECTION "item_cells", ROMX[$45DB], BANK[$34]
item_cells:
  dw $9985, $99C5, $9A05

; func_34_45e1: the use or equip menu.
SECTION "func_34_45e1", ROMX[$45E1], BANK[$34]
func_34_45e1:
  ld hl, menu_list
  ld a, COMMAND_USE_ITEM
  ld [hl+], a
  ld [hl], COMMAND_EQUIP
  ld de, choice_cells
  call set_menu_cells
  ld a, 2
  ld [battle_menu_rows], a
  ld [battle_menu_count], a
  ld a, 1
  ld [battle_menu_columns], a
  ld a, CHOICE_LAYOUT
  ldh [math_scratch], a
  jp func_34_4a46

; choice_cells: the use or equip menu's cursor cells.
SECTION "choice_cells", ROMX[$4609], BANK[$34]
choice_cells:
  dw $99A1, $99E1

; func_34_460d: the party member menu: the first party_count positions of
; party_order; none for a party of one.
SECTION "func_34_460d", ROMX[$460D], BANK[$34]
func_34_460d:
  ld a, [party_count]
  cp 1
  jr nz, .members
  xor a
  ldh [math_scratch], a
  ret
.members:
  ld b, a
  cp PARTY_POSITIONS
  ld de, three_member_cells
  ld a, THREE_MEMBERS_LAYOUT
  jr z, .shape
  ld de, two_member_cells
  ld a, TWO_MEMBERS_LAYOUT
.shape:
  ldh [math_scratch], a
  call set_menu_cells
  ld a, b
  ld [battle_menu_rows], a
  ld [battle_menu_count], a
  ld a, 1
  ld [battle_menu_columns], a
  ld hl, party_order
  ld de, menu_list
  inc b
.position:
  dec b
  jp z, func_34_4a46
  ld a, [hl+]
  cp NO_ENTRY
  jr z, .position
  ld [de], a
  inc de
  jr .position

; three_member_cells: the party member menu's cursor cells for three
; members; two use the table from its second cell.
SECTION "three_member_cells", ROMX[$4654], BANK[$34]
three_member_cells:
  dw $9981
two_member_cells:
  dw $99C1, $9A01

; func_34_465a: the spell menu: the spells of the acting member's list
; learnt so far that can be cast in battle, in learning order, on pages of
; three from four spells on.
SECTION "func_34_465a", ROMX[$465A], BANK[$34]
func_34_465a:
  call clear_long_list
  ld hl, battle_actor_ptr
  ld a, [hl+]
  ld h, [hl]
  ld l, a
  ld de, RECORD_SPELLS
  add hl, de
  ld a, [hl]
  ldh [math_scratch], a
  and a
  ret z
  ld c, a  ; the positions learnt
  ld hl, first_game_spells
  ld a, [game_select]
  and a
  jr z, .list
  ld hl, second_speller_spells
  ld a, [battle_actor]
  cp SECOND_SPELLER
  jr z, .list
  ld hl, other_member_spells
.list:
  ld de, menu_list
  ld b, 0  ; the entries
.spell:
  ld a, [hl+]
  cp NO_ENTRY
  jr z, .next
  ld [de], a
  inc de
  inc b
.next:
  dec c
  jr nz, .spell
  ld a, b
  ld de, spell_cells
  call set_list_shape
  call func_34_4910
  jp menu_opened

; spell_cells: the spell menu's cursor cells.
SECTION "spell_cells", ROMX[$46CA], BANK[$34]
spell_cells:
  dw $9986, $99C6, $9A06

; battle_spell_lists: by learning position, the spell learnt there, or
; NO_ENTRY for one that is not cast in battle.
battle_spell_lists:
first_game_spells:
  db $04, $00, $02, NO_ENTRY, $03, NO_ENTRY, NO_ENTRY, NO_ENTRY, $05, $01
second_speller_spells:
  db $15, $0A, NO_ENTRY, $10, NO_ENTRY, NO_ENTRY, $16, NO_ENTRY, $0B, $13, $0E, $1F, $14
other_member_spells:
  db $16, $0F, $0D, $11, NO_ENTRY, $12, NO_ENTRY, $17, NO_ENTRY, $0C, $1F, $18, NO_ENTRY
  ASSERT @ == $46F4
