; The facility dispatcher: while a facility is open the field control
; far-calls it once per field frame, and it runs one step of the open
; facility. Facilities 0-2 run in this bank; 3-12 are far calls into banks
; $1D and $1E.

; func_1f_4001: one step of facility facility_id (0-12) through
; facility_entry_table; the facility's step returns for it.
SECTION "func_1f_4001", ROMX[$4001], BANK[$1F]
func_1f_4001:
  ld a, [facility_id]
  rst $00
  ASSERT @ == $4005

SECTION "facility_entry_table", ROMX[$4005], BANK[$1F]
facility_entry_table:
  dw func_1f_4371  ; 0: shop
  dw func_1f_4374  ; 1: shop
  dw func_1f_5eea  ; 2: restoring the party for a fee
  dw func_1f_401f  ; 3-12: the trampolines below
  dw func_1f_4026
  dw func_1f_402d
  dw func_1f_4034
  dw func_1f_403b
  dw func_1f_4042
  dw func_1f_4049
  dw func_1f_4050
  dw func_1f_4057
  dw func_1f_405e
  ASSERT @ == $401F

; facility_trampoline ADDRESS, ENTRY: func_1f_ADDRESS far-calls the entry of
; a facility in another bank and returns with bank $1F mapped again.
MACRO facility_trampoline
SECTION "func_1f_\1", ROMX[$\1], BANK[$1F]
func_1f_\1:
  far_stub \2
  ASSERT @ == $\1 + 7
ENDM

  facility_trampoline 401f, func_1d_430d  ; 3
  facility_trampoline 4026, func_1d_5d1a  ; 4
  facility_trampoline 402d, func_1e_430d  ; 5
  facility_trampoline 4034, func_1e_44a5  ; 6
  facility_trampoline 403b, func_1e_492f  ; 7
  facility_trampoline 4042, func_1e_4ccc  ; 8
  facility_trampoline 4049, func_1e_51fd  ; 9
  facility_trampoline 4050, func_1e_5742  ; 10
  facility_trampoline 4057, func_1e_5dca  ; 11
  facility_trampoline 405e, func_1d_5ee5  ; 12
