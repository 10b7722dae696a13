// The command input on the screen, both models and both paths: a member's
// command menu, the spell list with its cost box, and the three refusals
// printed whole with the member's name, then the menu they return to. Key
// frames are compared with command_input_key_frames.txt (rewritten with
// QUILLFIRE_WRITE_KEY_FRAMES=1; QUILLFIRE_FRAME_DIR=dir writes PPMs).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "command_round_frames.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using namespace quillfire_test::command_round;

struct Screen {
    const char* name;
    Round round;
    std::vector<uint8_t> keys;  // 0: until the refusal has printed
};

Round spells_of(Round r, int member, uint8_t known, uint8_t mp) {
    r.members[size_t(member)].spells = known;
    r.members[size_t(member)].mp = mp;
    return r;
}

TEST(CommandInputScreens, KeyFramesOnBothModels) {
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    for (uint32_t model : {uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)}) {
        const char* machine = model == GB_MODEL_CGB ? "cgb" : "dmg";
        const std::vector<Screen> screens = {
            {"CommandMenu", only_member(0), {}},
            {"NoItems", only_member(0), {RIGHT, A}},
            {"NoSpells", hero_alone(), {DOWN, A}},
            {"SpellList", spells_of(only_member(1), 1, 9, 4), {DOWN, A}},
            {"TooFewMagicPoints", spells_of(hero_alone(), 0, 2, 2), {DOWN, A, A}},
        };
        for (Screen s : screens) {
            s.round.model = model;
            RoundFrames f(s.round);
            ASSERT_FALSE(testing::Test::HasFailure()) << s.name;
            int key = 0;
            const auto key_frame = [&](const char* what, uint64_t picture) {
                char hash[24];
                std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(picture));
                list << machine << ' ' << s.name << ' ' << key << ' ' << what << ' ' << hash << '\n';
                ++key;
            };
            const auto dump_frame = [&](int at) {
                if (dump) {
                    key_frames::write_ppm(f.m(), std::string(dump) + "/" + s.name + "_" + machine + "_" +
                                                     std::to_string(at) + ".ppm");
                }
            };
            for (uint8_t k : s.keys) f.press(k);
            f.settle();
            f.b.frames(2);
            const uint8_t step = f.m().read8(MODE_SUBSTATE);
            if (step != 21 && step != 22) {
                dump_frame(key);
                key_frame("menu", f.b.frames().back().picture);
                continue;
            }
            // the refusal: its last frame printed whole, then the menu it returns to
            for (int i = 0; i < 600 && f.m().read8(MODE_SUBSTATE) != 22; ++i) f.b.frame();
            uint64_t printed = 0;
            for (int i = 0; i < 600 && f.m().read8(TEXT_STATE) != 0; ++i) {
                printed = f.b.frames().back().picture;
                dump_frame(key);
                f.b.frame();
            }
            key_frame("refusal", printed);
            f.press(0);
            f.settle();
            f.b.frames(2);
            dump_frame(key);
            key_frame("back", f.b.frames().back().picture);
        }
    }
    key_frames::expect_checked_in_list("battle/mode/command_input_key_frames.txt", list.str());
}

}  // namespace
