// Key frames of battle turns on the colour and monochrome machines: where
// each step begins, where each message has printed and at the turn's end, one
// line a frame ("cgb Name 3 step 0123456789abcdef"). QUILLFIRE_FRAME_DIR=dir
// writes the frames as PPMs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

#include "key_frames.h"
#include "member_turn_frames.h"

namespace quillfire_test::battle {

// `turns`: items with a `name` and a `turn` (MemberTurn); `ppm_prefix` begins
// each PPM's file name.
template <typename Turns>
std::string turn_key_frame_list(const Turns& turns, const std::string& ppm_prefix) {
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    for (const auto& [machine, model] : {std::pair<const char*, uint32_t>{"cgb", GB_MODEL_CGB}, {"dmg", GB_MODEL_DMG}}) {
        for (const auto& shown : turns) {
            SCOPED_TRACE(std::string(shown.name) + " " + machine);
            const std::string name = shown.name, machine_name = machine;
            int key = 0;
            uint8_t step = 0, text = 0;
            const auto key_frame = [&](MemberTurnFrames& run, const char* what) {
                char hash[24];
                std::snprintf(hash, sizeof hash, "%016llx",
                              static_cast<unsigned long long>(run.b.frames().back().picture));
                list << machine_name << ' ' << name << ' ' << key << ' ' << what << ' ' << hash << '\n';
                if (dump) {
                    key_frames::write_ppm(run.m(), std::string(dump) + "/" + ppm_prefix + name + "_" + machine_name +
                                                       "_" + std::to_string(key) + ".ppm");
                }
                ++key;
            };
            MemberTurnFrames run(shown.turn, model, [&](MemberTurnFrames& r) {
                const BattleFrame& f = r.b.frames().back();
                if (f.text_state == 0 && text != 0) key_frame(r, "message");
                if (f.mode_substate != step) key_frame(r, "step");
                step = f.mode_substate, text = f.text_state;
            });
            if (testing::Test::HasFatalFailure()) return list.str();
            key_frame(run, "last");
        }
    }
    return list.str();
}

}  // namespace quillfire_test::battle
