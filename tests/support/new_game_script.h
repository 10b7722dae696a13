// The input script of the new-game program runs (tests/program): presses
// through the title screens to a game's choice, then Start on the game's
// title, A on the start menu's new-game entry and on the first empty slot,
// A, Right, A, Right, A, Right, A on the grid (the name ABCD, the cursor then
// on the end cell), A to accept, A for the speed. Shared with the tests that
// run the built-in game translated beside the interpreter.
#pragma once

#include <string>

namespace quillfire_test {

// `choice`: the script's pieces that choose the game on the main title.
inline std::string new_game_script(const std::string& choice) {
    return choice +
           ",F2300:S:2,F2500:A:2,F2600:A:2,F2700:A:2,F2710:R:2,F2720:A:2,F2730:R:2,F2740:A:2,F2750:R:2,F2760:A:2,"
           "F2780:A:2,F2850:A:2";
}

// The choices of the two games.
constexpr const char* FIRST_GAME_CHOICE = "F1600:A:2";
constexpr const char* SECOND_GAME_CHOICE = "F1600:D:2,F1610:A:2";

// Frames from power-on to the name entry, where a run can stop.
constexpr int NEW_GAME_NAME_ENTRY_FRAMES = 2800;

}  // namespace quillfire_test
