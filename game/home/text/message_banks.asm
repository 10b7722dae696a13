; Message banks: each table's entry stubs and the table itself.
;
; Every message table has three entries: show (open the message for the
; text step), copy (to the buffer at text_out_ptr) and show-and-wait (open
; and print to the end), each taking msg_group and msg_index. They run in
; the table's own bank, far-called, because the lookup reads the table of the
; mapped bank. Banks $22, $24, $25, $27 and $29 hand some groups on to the
; overflow banks $2C and $2D with a second far call.

; Show entry of the overflow banks; copy and show-and-wait follow 7 and 14 on
DEF OVERFLOW_SHOW EQU $4001

; message_stubs bank, show, copy, show_and_wait, table: the three entries of
; a table without overflow, 7 bytes each, back to back from `show`.
MACRO message_stubs
SECTION "\2", ROMX[\2_ADDRESS], BANK[\1]
\2:
  ld de, \5
  call func_04ac
  ret
SECTION "\3", ROMX[\2_ADDRESS + 7], BANK[\1]
\3:
  ld de, \5
  call func_04e2
  ret
SECTION "\4", ROMX[\2_ADDRESS + 14], BANK[\1]
\4:
  call \2
  call func_04f5
  ret
  ASSERT @ == \2_ADDRESS + 21
ENDM

; message_table bank, address, label, file: the built table at its place.
MACRO message_table
SECTION "\3", ROMX[\2], BANK[\1]
\3:
  INCBIN \4
ENDM

; Bank $08: the message-list screen's own texts.
DEF func_08_4e20_ADDRESS EQU $4E20
  message_stubs $08, func_08_4e20, func_08_4e27, func_08_4e2e, message_table_08
  message_table $08, $4E35, message_table_08, "messages/bank08.bin"

; Bank $0E: two tables, their six stubs first.
DEF func_0e_4001_ADDRESS EQU $4001
DEF func_0e_4016_ADDRESS EQU $4016
  message_stubs $0E, func_0e_4001, func_0e_4008, func_0e_400f, message_table_0e_first
  message_stubs $0E, func_0e_4016, func_0e_401d, func_0e_4024, message_table_0e_second
  message_table $0E, $402B, message_table_0e_first, "messages/bank0e_first.bin"
  message_table $0E, $525C, message_table_0e_second, "messages/bank0e_second.bin"

; Banks $23, $26, $28, $2A-$2D: one table each, no overflow.
DEF func_23_4001_ADDRESS EQU $4001
DEF func_26_4001_ADDRESS EQU $4001
DEF func_28_4001_ADDRESS EQU $4001
DEF func_2a_4001_ADDRESS EQU $4001
DEF func_2b_4001_ADDRESS EQU $4001
DEF func_2c_4001_ADDRESS EQU $4001
DEF func_2d_4001_ADDRESS EQU $4001
  message_stubs $23, func_23_4001, func_23_4008, func_23_400f, message_table_23
  message_table $23, $4016, message_table_23, "messages/bank23.bin"
  message_stubs $26, func_26_4001, func_26_4008, func_26_400f, message_table_26
  message_table $26, $4016, message_table_26, "messages/bank26.bin"
  message_stubs $28, func_28_4001, func_28_4008, func_28_400f, message_table_28
  message_table $28, $4016, message_table_28, "messages/bank28.bin"
  message_stubs $2A, func_2a_4001, func_2a_4008, func_2a_400f, message_table_2a
  message_table $2A, $4016, message_table_2a, "messages/bank2a.bin"
  message_stubs $2B, func_2b_4001, func_2b_4008, func_2b_400f, message_table_2b
  message_table $2B, $4016, message_table_2b, "messages/bank2b.bin"
  message_stubs $2C, func_2c_4001, func_2c_4008, func_2c_400f, message_table_2c
  message_table $2C, $4016, message_table_2c, "messages/bank2c.bin"
  message_stubs $2D, func_2d_4001, func_2d_4008, func_2d_400f, message_table_2d
  message_table $2D, $4016, message_table_2d, "messages/bank2d.bin"

; own_operation kind, table, show: the operation on the bank's own table.
DEF SHOW EQU 0
DEF COPY EQU 1
DEF SHOW_AND_WAIT EQU 2
MACRO own_operation
IF \1 == SHOW
  ld de, \2
  call func_04ac
ELIF \1 == COPY
  ld de, \2
  call func_04e2
ELSE
  call \3
  call func_04f5
ENDC
  ret
ENDM

; overflow_entry bank, kind, table, show: one entry of a bank that hands
; groups on; the same kind of entry in the overflow bank serves them.
; Bank $22: group 2 from index $18 on is bank $2C group 0, index - $18 (38 bytes).
; Bank $24: groups 8 on are bank $2C group - 7 (27 bytes).
; Banks $25 and $27: groups 4 on and 3 on are bank $2C group 3 and 4 (26 bytes).
; Bank $29: groups 3 on are bank $2D group - 3 (26 bytes).
MACRO overflow_entry
  ld a, [msg_group]
IF \1 == $22
  cp 2
  jr nz, .own
  ld a, [msg_index]
  cp $18
  jr c, .own
  sub $18
  ld [msg_index], a
  ld a, 0
  ld [msg_group], a
  ld b, $2C
ELIF \1 == $24
  cp 8
  jr c, .own
  sub 8
  inc a
  ld [msg_group], a
  ld b, $2C
ELIF \1 == $25
  cp 4
  jr c, .own
  ld a, 3
  ld [msg_group], a
  ld b, $2C
ELIF \1 == $27
  cp 3
  jr c, .own
  ld a, 4
  ld [msg_group], a
  ld b, $2C
ELSE
  cp 3
  jr c, .own
  sub 3
  ld [msg_group], a
  ld b, $2D
ENDC
  ld hl, OVERFLOW_SHOW + 7 * \2
  rst $10
  ret
.own:
  own_operation \2, \3, \4
ENDM

; overflow_stubs bank, show, copy, show_and_wait, table, stub size
MACRO overflow_stubs
SECTION "\2", ROMX[$4001], BANK[\1]
\2:
  overflow_entry \1, SHOW, \5, \2
  ASSERT @ == $4001 + \6
SECTION "\3", ROMX[$4001 + \6], BANK[\1]
\3:
  overflow_entry \1, COPY, \5, \2
  ASSERT @ == $4001 + 2 * \6
SECTION "\4", ROMX[$4001 + 2 * \6], BANK[\1]
\4:
  overflow_entry \1, SHOW_AND_WAIT, \5, \2
  ASSERT @ == $4001 + 3 * \6
ENDM

  overflow_stubs $22, func_22_4001, func_22_4027, func_22_404d, message_table_22, 38
  message_table $22, $4073, message_table_22, "messages/bank22.bin"
  overflow_stubs $24, func_24_4001, func_24_401c, func_24_4037, message_table_24, 27
  message_table $24, $4052, message_table_24, "messages/bank24.bin"
  overflow_stubs $25, func_25_4001, func_25_401b, func_25_4035, message_table_25, 26
  message_table $25, $404F, message_table_25, "messages/bank25.bin"
  overflow_stubs $27, func_27_4001, func_27_401b, func_27_4035, message_table_27, 26
  message_table $27, $404F, message_table_27, "messages/bank27.bin"
  overflow_stubs $29, func_29_4001, func_29_401b, func_29_4035, message_table_29, 26
  message_table $29, $404F, message_table_29, "messages/bank29.bin"
