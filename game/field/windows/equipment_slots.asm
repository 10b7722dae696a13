; The equipment slot bytes of the party records (rebuilt from the equipped
; marks), the equipment command's start and category counts, its canvases,
; the equipped names and the preview line of the value the item under the
; cursor would give.

DEF PREVIEW_CELL        EQU $9CE2  ; window row 7, columns 2-8
DEF PREVIEW_CELLS       EQU 7
DEF PREVIEW_NOW_CELL    EQU $9CE2
DEF PREVIEW_THEN_CELL   EQU $9CE6
DEF PREVIEW_SAME_CELL   EQU $9CE4
DEF PREVIEW_ARROW_CELL  EQU $9CE5
DEF PREVIEW_LABEL       EQU $8C70
DEF PREVIEW_LABEL_GROUP EQU 7
DEF TILE_PREVIEW_SAME   EQU $17
DEF TILE_PREVIEW_ARROW  EQU $60
DEF OTHER_ITEMS_STEP    EQU 5

; func_03_562c: the slot bytes of member menu_state rebuilt from its sorted
; items' equipped marks (a later item of a slot wins), then its attack and
; defence recomputed.
SECTION "func_03_562c", ROMX[$562C], BANK[$03]
func_03_562c:
  ld a, [menu_state]
  ld [member_index], a
  call func_21e0
  ld a, [member_index]
  ld h, RECORD_EQUIPMENT
  call func_03_4239
  xor a
  ld [hli], a
  ld [hli], a
  ld [hli], a
  ld [hl], a
  ld a, [member_index]
  ld h, RECORD_ITEMS
  call func_03_4239
  ld b, RECORD_ITEM_SLOTS
.slot:
  ld a, [hli]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .next
  and $7F
  ld c, a
  call func_03_50b3
  ld e, RECORD_EQUIPMENT
  bit 6, a
  jr nz, .store
  inc e
  bit 4, a
  jr nz, .store
  inc e
  bit 5, a
  jr nz, .store
  inc e
  bit 3, a
  jr z, .next
.store:
  push hl
  ld a, [member_index]
  ld h, e
  call func_03_4239
  ld [hl], c
  pop hl
.next:
  dec b
  jr nz, .slot
  jp func_03_4f17
  ASSERT @ <= $56A7

; func_03_56a7: the slot bytes of all three records, member 2 first;
; menu_state ends at 0.
SECTION "func_03_56a7", ROMX[$56A7], BANK[$03]
func_03_56a7:
  ld a, 2
.member:
  ld [menu_state], a
  call func_03_562c
  ld a, [menu_state]
  and a
  ret z
  dec a
  jr .member
  ASSERT @ <= $56BA

; func_03_56ba: the member list's rows (with another member) and the item
; counts of categories 1-5 for member menu_substate.
SECTION "func_03_56ba", ROMX[$56BA], BANK[$03]
func_03_56ba:
  call func_03_41ec
  jr z, .counts
  ld a, [party_count]
  ld [menu_temp], a
.counts:
  ld hl, category_masks + 1
  ld de, cmd_menu_vars
.category:
  ld c, [hl]
  push hl
  push de
  ld a, [menu_substate]
  call func_03_5752
  pop de
  pop hl
  ld [de], a
  inc de
  inc hl
  ld a, e
  cp LOW(cmd_menu_vars + 5)
  jr nz, .category
  ret
  ASSERT @ <= $5704

; func_03_5704: the equipment command's five canvases cleared; the last one
; (the list title, 3 tiles at $8CC0) stays current.
SECTION "func_03_5704", ROMX[$5704], BANK[$03]
func_03_5704:
  ld hl, $8800
  ld de, 28 << 8 | 1
  call func_0931
  ld hl, $89C0
  ld de, 55 << 8 | 1
  call func_0931
  ld hl, $8C00
  ld de, 7 << 8 | 1
  call func_0931
  ld hl, PREVIEW_LABEL
  ld de, 5 << 8 | 1
  call func_0931
  ld hl, $8CC0
  ld de, 3 << 8 | 1
  jp func_0931
  ASSERT @ <= $5732

; func_03_5732: the equipment command's start: every record's slot bytes,
; the work bytes reset to member 0 and its category counts.
SECTION "func_03_5732", ROMX[$5732], BANK[$03]
func_03_5732:
  call func_03_56a7
  ld a, 1
  ld [menu_arg], a
  ld [chosen_item], a
  xor a
  ld [menu_substate], a
  ld [menu_step], a
  ld [menu_state], a
  jp func_03_56ba
  ASSERT @ <= $574D

; func_03_5752: A = member, C = category mask -> A = the number of its items
; of the category, Z when none.
SECTION "func_03_5752", ROMX[$5752], BANK[$03]
func_03_5752:
  ld h, RECORD_ITEMS
  call func_03_4239
  ld de, RECORD_ITEM_SLOTS << 8
.slot:
  ld a, [hli]
  and $7F
  call func_03_50b3
  and c
  jr z, .next
  inc e
.next:
  dec d
  jr nz, .slot
  ld a, e
  and a
  ret
  ASSERT @ <= $576C

; func_03_576c: the equipped names of member menu_substate.
SECTION "func_03_576c", ROMX[$576C], BANK[$03]
func_03_576c:
  ld hl, $8800
  ld de, 28 << 8 | 1
  call func_0931
  ld a, [menu_substate]
  ld h, RECORD_EQUIPMENT
  call func_03_4239
  jp print_equipped_names
  ASSERT @ <= $57D4

; func_03_57d4: the preview line blank.
SECTION "func_03_57d4", ROMX[$57D4], BANK[$03]
func_03_57d4:
  ld hl, PREVIEW_CELL
  ld bc, PREVIEW_CELLS
  jp func_03_590e
  ASSERT @ <= $57E2

; func_03_57e2: the preview line for item chosen_item of member
; menu_substate at category cmd_menu_step, tried on a copy of its record.
SECTION "func_03_57e2", ROMX[$57E2], BANK[$03]
func_03_57e2:
  call func_03_57d4
  ld hl, PREVIEW_LABEL
  ld de, 5 << 8 | 1
  call func_0931
  ld a, [cmd_menu_step]
  cp OTHER_ITEMS_STEP
  jr nz, .label
  ld a, [chosen_item]
  and a
  jr z, .copy
.label:
  ld a, [cmd_menu_step]
  ld hl, preview_labels
  call func_03_41e2
  ld a, [hl]
  ld [msg_index], a
  ld a, PREVIEW_LABEL_GROUP
  ld [msg_group], a
  call func_03_41f6
.copy:
  ld a, [menu_substate]
  call func_1ae8
  ld de, record_work
  ld b, RECORD_SIZE
  call func_03_4f6d
  ld a, [chosen_item]
  and a
  jr z, .trial
  call func_03_58f0
  jr nz, .allowed
  call func_03_58b0
  jr .done
.allowed:
  ld a, [chosen_item]
  bit ITEM_EQUIPPED_BIT, a
  jr z, .trial
  call shown_value
  jr z, .done
  ld hl, PREVIEW_THEN_CELL
  call func_1ec4
  ld c, TILE_PREVIEW_SAME
  ld hl, PREVIEW_SAME_CELL
  call func_03_62c6
  jr .done
.trial:
  call shown_value
  jr z, .done
  ld hl, PREVIEW_NOW_CELL
  call func_1ec4
  call func_03_58c8
  call shown_value
  ld hl, PREVIEW_THEN_CELL
  call func_1ec4
  ld c, TILE_PREVIEW_ARROW
  ld hl, PREVIEW_ARROW_CELL
  call func_03_62c6
.done:
  ld a, [menu_substate]
  ld [member_index], a
  ret

; BC = the value of the category shown by the preview in record_work; Z
; when the category shows none.
shown_value:
  ld a, [cmd_menu_step]
  ld hl, preview_values
  call func_03_41e2
  ld a, [hl]
  and a
  ret z
  call func_03_4253
  ld c, [hl]
  ld b, 0
  ret
  ASSERT @ <= $58A2

; By category: the preview's label (group 7), the record value shown, then
; the slot byte tried.
SECTION "preview_labels", ROMX[$58A2], BANK[$03]
preview_labels:
  db $00, $10, $11, $11, $11, $12, $00
  ASSERT @ == $58A9
preview_values:
  db 0, RECORD_ATTACK, RECORD_DEFENCE, RECORD_DEFENCE, RECORD_DEFENCE, 0, 0
  ASSERT @ == $58B0

; func_03_58b0: the refusal tiles over the preview line.
SECTION "func_03_58b0", ROMX[$58B0], BANK[$03]
func_03_58b0:
  ld de, PREVIEW_CELL
  ld hl, preview_refusal_tiles
  ld b, PREVIEW_CELLS
.tile:
  ld a, [hli]
  call func_03_62cd
  inc de
  dec b
  jr nz, .tile
  ret
  ASSERT @ == $58C1
; "-NONE-" and a blank: the member may not wear the item.
preview_refusal_tiles:
  db $1A, $10, $11, $10, $17, $1A, TILE_BLANK
  ASSERT @ == $58C8

; func_03_58c8: chosen_item put into record_work's slot of the category
; (none for the other items), then record_work's values recomputed.
SECTION "func_03_58c8", ROMX[$58C8], BANK[$03]
func_03_58c8:
  ld a, [cmd_menu_step]
  ld hl, preview_slots
  call func_03_41e2
  ld a, [hl]
  and a
  jr z, .recompute
  call func_03_4253
  ld a, [chosen_item]
  and $7F
  ld [hl], a
.recompute:
  ld de, record_work
  far_call func_30_5929
  ret
  ASSERT @ <= $58E9

SECTION "preview_slots", ROMX[$58E9], BANK[$03]
preview_slots:
  db 0, RECORD_EQUIPMENT, RECORD_EQUIPMENT + 1, RECORD_EQUIPMENT + 2, RECORD_EQUIPMENT + 3, 0, 0
  ASSERT @ == $58F0

; func_03_58f0: Z when member menu_substate may not equip item chosen_item.
SECTION "func_03_58f0", ROMX[$58F0], BANK[$03]
func_03_58f0:
  ld a, [menu_substate]
  call func_1ae8  ; the flags of cp 1
  ld a, [chosen_item]
  call func_03_50c0
  jr c, .test
  jr z, .shift
  add a, a
.shift:
  add a, a
.test:
  and $80
  ret
  ASSERT @ <= $5908
