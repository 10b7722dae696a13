; The facility window kit in the three facility banks: at $4001 in banks $1D
; and $1E, $64 higher in bank $1F behind the facility dispatcher; and each
; bank's gold window block.

INCLUDE "facility_kit.inc"

  facility_kit 1d, 4001, 400e, 401d, 4031, 4048, 407a, 407f, 40ce, 40dc, 40f7, 4112, 4146, \
    4158, 4171, 4194, 41c5, 41e0, 41ef, 41fa, 4210, 4278, 42a7, 42b2, 4302
  facility_kit 1e, 4001, 400e, 401d, 4031, 4048, 407a, 407f, 40ce, 40dc, 40f7, 4112, 4146, \
    4158, 4171, 4194, 41c5, 41e0, 41ef, 41fa, 4210, 4278, 42a7, 42b2, 4302
  facility_kit 1f, 4065, 4072, 4081, 4095, 40ac, 40de, 40e3, 4132, 4140, 415b, 4176, 41aa, \
    41bc, 41d5, 41f8, 4229, 4244, 4253, 425e, 4274, 42dc, 430b, 4316, 4366

  gold_window_block 1d, 66c8
  gold_window_block 1e, 687a
  gold_window_block 1f, 629f
