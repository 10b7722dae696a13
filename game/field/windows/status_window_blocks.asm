; The status command's window blocks in bank $03, converted from
; data/field/windows: the status window, the equipment rows of each game, the
; strength window and the strength page's top window.

  menu_block status_window, $7273
  ASSERT @ == equipment_rows_four
  menu_block equipment_rows_four, $72E1
  ASSERT @ == equipment_rows_three
  menu_block equipment_rows_three, $734F
  ASSERT @ == strength_window
  menu_block strength_window, $73A5
  ASSERT @ == $745B

  menu_block status_top_window, $753A
  ASSERT @ == member_window_three
