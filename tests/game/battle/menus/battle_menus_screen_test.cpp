// The battle menus on the battle screen, both models and both paths: a
// member's command choice walked through the command, item, spell and member
// menus with the cursor, the chosen marks, a page turned and the back-outs,
// in both games. Key frames are compared with the checked-in list
// battle_menus_key_frames.txt (rewritten with QUILLFIRE_WRITE_KEY_FRAMES=1;
// QUILLFIRE_FRAME_DIR=dir writes each key frame there as a PPM to look at).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle_menu_driver.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using namespace quillfire_test::battle_menus;

// A point of the walk: what to do, then a key frame.
struct Shot {
    const char* name;
    std::function<void(MenuDriver&)> act;
};

auto keys(std::initializer_list<uint8_t> k) {
    const std::vector<uint8_t> pressed(k);
    return [pressed](MenuDriver& d) {
        for (uint8_t p : pressed) d.step(p);
    };
}
auto open(uint8_t menu) {
    return [menu](MenuDriver& d) {
        d.open(menu);
        d.step(0);
    };
}

struct Walk {
    const char* name;
    BattleStart (*battle)(uint32_t);
    std::function<void(MenuDriver&)> prepare;
    std::vector<Shot> shots;
};

std::vector<Walk> walks() {
    const Bytes items{0x01, 0x85, 0x12, 0x16, 0x20, 0xB3, 0x40, 0x52, 0x64, 0x0A};
    return {
        {"SecondGame",
         second_game_battle,
         [items](MenuDriver& d) {
             d.act(1, 1), d.items(1, items), d.spells_learnt(1, 13);
         },
         {
             {"Commands", open(MENU_COMMANDS)},
             {"CursorOnItem", keys({RIGHT})},
             {"ItemsFirstPage", [](MenuDriver& d) { d.step(A), open(MENU_ITEMS)(d); }},
             {"ItemsLastPage", keys({LEFT})},
             {"ItemChosenUseOrEquip", [](MenuDriver& d) { d.step(A), open(MENU_USE_OR_EQUIP)(d); }},
             {"BackToItems", keys({B, 0})},
             {"BackToCommands", keys({B, 0})},
             {"Spells", [](MenuDriver& d) { d.steps({DOWN, LEFT, A}), open(MENU_SPELLS)(d); }},
             {"SpellsSecondPage", keys({RIGHT, DOWN})},
             {"Members", [](MenuDriver& d) { d.step(A), open(MENU_MEMBERS)(d); }},
             {"BackToSpellsMarked", keys({B})},
             {"CursorHidden", [](MenuDriver& d) { d.step(0, 0x10); }},
         }},
        {"FirstGame",
         first_game_battle,
         [](MenuDriver& d) {
             d.act(0), d.spells_learnt(0, 10);
             d.b.both([](GuestMachine& g) { g.write(GROUP_COUNTS, Bytes{2, 0, 0, 0}); });  // as the round counts them
         },
         {
             {"Commands", open(MENU_COMMANDS)},
             {"Groups", [](MenuDriver& d) { d.step(A), open(MENU_GROUPS)(d); }},
             {"BackToCommands", keys({B, 0})},
             {"Spells", [](MenuDriver& d) { d.steps({DOWN, A}), open(MENU_SPELLS)(d); }},
         }},
    };
}

TEST(BattleMenuScreens, KeyFramesOnBothModels) {
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        const char* machine = model == GB_MODEL_CGB ? "cgb" : "dmg";
        for (const Walk& walk : walks()) {
            SCOPED_TRACE(std::string(walk.name) + " " + machine);
            MenuDriver d(walk.battle(model));
            ASSERT_FALSE(testing::Test::HasFailure());
            // The status window as the command input draws it.
            d.b.set(PARTY_FLAG, 0);
            const GuestCallPair status = d.b.pair.call(MENU_BANK, 0x46F4, CALL_LIMIT);
            ASSERT_EQ(status.difference, "");
            walk.prepare(d);
            int key = 0;
            for (const Shot& shot : walk.shots) {
                SCOPED_TRACE(shot.name);
                shot.act(d);
                ASSERT_FALSE(testing::Test::HasFailure());
                ASSERT_NO_FATAL_FAILURE(d.b.frames(1));
                char hash[24];
                std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(d.b.frames().back().picture));
                list << machine << ' ' << walk.name << ' ' << key << ' ' << shot.name << ' ' << hash << '\n';
                if (dump) {
                    key_frames::write_ppm(d.m(), std::string(dump) + "/menus_" + walk.name + "_" + machine + "_" +
                                                     std::to_string(key) + "_" + shot.name + ".ppm");
                }
                ++key;
            }
        }
    }
    key_frames::expect_checked_in_list("battle/menus/battle_menus_key_frames.txt", list.str());
}

}  // namespace
