; Map-block objects: object-list records that show a cell number on their
; map cell.

; A record counts when its flag byte has the map-block bit and neither of the
; two bits that take it out.
DEF MAP_BLOCK_TEST_BITS  EQU %00110001
DEF MAP_BLOCK_BITS       EQU %00100000

; func_3a65: C = the block number of the first map-block object at the cell
; map_query_pos (x first byte, y third), scanning from record
; first_bg_object up to the end mark or the list's last record; C unchanged
; when none matches. HL kept; A, B, D and E change.
SECTION "func_3a65", ROM0[$3A65]
func_3a65:
  push hl
  ld hl, object_list
  ld de, OBJECT_RECORD_SIZE
  ld a, [first_bg_object]
  ld b, a  ; index of the record at HL
  inc a
.skip:
  dec a
  jr z, .record
  add hl, de
  jr .skip
.no_match:
  pop hl
.next:
  add hl, de
  inc b
  bit 5, b  ; past the list's last record
  jr nz, .done
.record:
  ld a, [hl]
  cp OBJECT_LIST_END
  jr z, .done
  and MAP_BLOCK_TEST_BITS
  cp MAP_BLOCK_BITS
  jr nz, .next
  push hl
  inc hl
  inc hl
  ldh a, [map_query_pos]
  cp [hl]
  jr nz, .no_match
  inc hl
  ldh a, [map_query_pos + 2]
  cp [hl]
  jr nz, .no_match
  dec hl
  dec hl
  ld c, [hl]  ; the block number
  pop hl
.done:
  pop hl
  ret
