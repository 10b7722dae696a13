// Whole battle openings on the screen, both models and both paths: the
// set-up's screen fading in, the appearance and first-strike messages, up to
// the state that follows. Key frames (the first frame, the fade over, each
// message printed, the last frame) are compared with the checked-in list
// battle_opening_key_frames.txt (rewritten with QUILLFIRE_WRITE_KEY_FRAMES=1;
// QUILLFIRE_FRAME_DIR=dir writes each key frame there as a PPM to look at).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_frames.h"
#include "key_frames.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

// Plays each opening on the machine set-ups and writes one line with a picture hash for each key
// frame. A run goes from the first frame through the fade, then the random generator is seeded,
// and frames follow until the battle reaches state 3 or 6. The lines of all runs gather in one
// list that is compared once at the end, so the order of machines, openings and key frames is part
// of the expected result.
struct Opening {
    const char* name;
    uint8_t game;
    std::vector<std::pair<uint8_t, uint8_t>> enemies;
    std::vector<uint8_t> groups;
    uint8_t map_group, terrain, party_count;
    std::vector<RandomDraw> draws;
};

// The second number of an enemy pair is an index into the groups list: in FourGroups, {0x56, 2}
// belongs to groups[2], which is 0x56. Three enemies of one group therefore need only one groups
// entry.
const std::vector<Opening>& openings() {
    static const std::vector<Opening> all = {
        {"MeadowOneEnemy", 0, {{0x01, 0}}, {0x01}, 0x00, 0, 1, {random_byte(8, 255), random_byte(8, 255)}},
        {"TowerEnemiesFirst", 0, {{0x20, 0}}, {0x20}, 0x07, 0, 1, {random_byte(8, 255), random_byte(0, 7)}},
        {"TwoGroupsNoBackdrop", 1, {{0x30, 0}, {0x31, 1}}, {0x30, 0x31}, 0x01, 0, 3,
         {random_byte(8, 255), random_byte(8, 255)}},
        {"GroupOfThreePartyFirst", 1, {{0x3D, 0}, {0x3D, 0}, {0x3D, 0}}, {0x3D}, 0x01, 0, 2, {random_byte(0, 7)}},
        {"FourGroups", 1, {{0x3D, 0}, {0x40, 1}, {0x56, 2}, {0x29, 3}}, {0x3D, 0x40, 0x56, 0x29}, 0x01, 0, 3,
         {random_byte(8, 255), random_byte(0, 7)}},
    };
    return all;
}

TEST(BattleOpeningScreens, KeyFramesOnBothModels) {
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    struct Machine {
        const char* name;
        uint32_t model;
        bool sgb;
    };
    for (const Machine& machine : {Machine{"cgb", GB_MODEL_CGB, false}, Machine{"dmg", GB_MODEL_DMG, false},
                                   Machine{"sgb", GB_MODEL_DMG, true}}) {
        for (const Opening& o : openings()) {
            // The sgb set-up plays only the openings of game 0, two of the five, so the list
            // covers twelve runs.
            if (machine.sgb && o.game != 0) continue;
            SCOPED_TRACE(std::string(o.name) + " " + machine.name);
            BattleStart s;
            s.model = machine.model, s.sgb = machine.sgb;
            s.game = o.game, s.enemies = o.enemies, s.groups = o.groups;
            s.map_group = o.map_group, s.terrain = o.terrain, s.party_count = o.party_count;
            BattleFrames b(s);
            ASSERT_FALSE(testing::Test::HasFailure());
            int key = 0;
            const auto key_frame = [&](const char* what) {
                char hash[24];
                std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(b.frames().back().picture));
                list << machine.name << ' ' << o.name << ' ' << key << ' ' << what << ' ' << hash << '\n';
                if (dump) key_frames::write_ppm(b.m(), std::string(dump) + "/" + o.name + "_" + machine.name + "_" + std::to_string(key) + ".ppm");
                ++key;
            };
            ASSERT_NO_FATAL_FAILURE(b.frame());
            key_frame("first");
            ASSERT_NO_FATAL_FAILURE(b.frames_until_fade_over());
            key_frame("faded-in");
            // Seeding after the fade keeps anything drawn during it from shifting the draws this
            // opening asks for.
            b.set_rng(rng_seed_for(o.draws));
            size_t printed = 0;
            while (b.m().read8(MODE_STATE) != 3 && b.m().read8(MODE_STATE) != 6) {
                ASSERT_NO_FATAL_FAILURE(b.frame());
                // The limit turns an opening that never reaches its end state into a failure
                // instead of an endless loop.
                ASSERT_LT(b.frames().size(), 3000u);
                // a message printed: the last frame with it whole
                if (b.messages().size() > printed && b.frames().back().text_state == 0) {
                    // Remembering the count gives a printed message one key frame, although the
                    // text state may stay 0 for many frames.
                    printed = b.messages().size();
                    key_frame("message");
                }
            }
            ASSERT_NO_FATAL_FAILURE(b.frames(2));
            key_frame("last");
            EXPECT_EQ(b.frames().back().music, NO_SOUND);
        }
    }
    key_frames::expect_checked_in_list("battle/mode/battle_opening_key_frames.txt", list.str());
}

}  // namespace
