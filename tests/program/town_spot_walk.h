// The pads of the automatic-events program run in the first game's town,
// from the field's set-up of a new game: down and right before the first
// person, A, down onto the trigger, up and down again (the talk run), then
// up before the person, right to face it and A; in the next idle frame the
// used item spot starts the group's script $10, which sends the person away
// under map bit 3. Each message is closed with A once it waits.
#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace town_spot_walk {

constexpr int FIRST_PAD = 71;    // frames after the field's set-up
constexpr int FRAMES = 720;      // from the first pad press to the person gone
constexpr int TALK_AGAIN = 540;  // A before the person, with the trigger's flag set

// `first`: the frame of the first pad press.
inline std::string pads(int first) {
    std::string out;
    for (const auto& [at, pad, frames] : std::vector<std::tuple<int, const char*, int>>{
             {0, "D", 5 + 4 * 16}, {69, "R", 5 + 2 * 16 + 20}, {130, "A", 2}, {235, "A", 2}, {260, "D", 5 + 16},
             {355, "A", 2}, {380, "U", 5 + 16}, {420, "D", 5 + 16}, {480, "U", 5 + 16}, {520, "R", 2},
             {TALK_AGAIN, "A", 2}, {TALK_AGAIN + 72, "A", 2}, {TALK_AGAIN + 150, "A", 2}}) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    }
    return out;
}

}  // namespace town_spot_walk
