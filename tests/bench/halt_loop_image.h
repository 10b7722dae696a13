// A cartridge image that spends most of every frame halted, as the game
// does: VBlank and timer interrupts wake it, each handler does a few
// instructions and the main loop halts again.
#pragma once

#include <cstdint>
#include <vector>

// With double_speed the program (a colour cartridge) first switches the
// colour model to double speed.
std::vector<uint8_t> make_halt_loop_image(bool double_speed);
