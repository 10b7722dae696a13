; The sound data banks: after the bank's number, the track table of its sound
; numbers and their tracks, built from data/home/sound/.
SECTION "sound_bank_70", ROMX[$4001], BANK[$70]
  INCBIN "sound_bank_70.bin"
SECTION "sound_bank_71", ROMX[$4001], BANK[$71]
  INCBIN "sound_bank_71.bin"
SECTION "sound_bank_72", ROMX[$4001], BANK[$72]
  INCBIN "sound_bank_72.bin"
SECTION "sound_bank_73", ROMX[$4001], BANK[$73]
  INCBIN "sound_bank_73.bin"
SECTION "sound_bank_74", ROMX[$4001], BANK[$74]
  INCBIN "sound_bank_74.bin"
SECTION "sound_bank_75", ROMX[$4001], BANK[$75]
  INCBIN "sound_bank_75.bin"
