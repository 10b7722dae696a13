// The battle windows on the battle screen, both models and both paths: after
// a battle's set-up has faded in, the status window in both forms with its
// panels, the command windows of both games, the enemy group window, item
// and spell pages with the cost box, the two-entry window and the member
// choices, each drawn with the screen on and the windows taken off between
// them. Key frames are compared with the checked-in list
// battle_windows_key_frames.txt (rewritten with QUILLFIRE_WRITE_KEY_FRAMES=1;
// QUILLFIRE_FRAME_DIR=dir writes each key frame there as a PPM to look at).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_frames.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

constexpr uint8_t WINDOWS_BANK = 0x34, SCENE_BANK = 0x30;
constexpr uint16_t STATUS_WINDOW = 0x46F4, GROUP_WINDOW = 0x4711, ITEM_PAGE = 0x47A7, SPELL_PAGE = 0x4910,
                   DRAW_LAYOUT = 0x4A46, COST_DISPLAY = 0x4B50, WINDOWS_OFF = 0x5317;
constexpr uint16_t MATH_SCRATCH = 0xFFCD, ACTOR_PTR = 0xD31B, MENU_COUNT = 0xC8B6, PAGE_SIZE = 0xC8B7,
                   MENU_PANEL = 0xC8B9, MENU_MODE = 0xC8BA, MENU_LIST = 0xC8C3, ITEM_STACKS = 0xCAF5;

// A window drawn: the cells it needs, then the routine.
struct Window {
    const char* name;
    std::function<void(GuestMachine&)> prepare;
    uint16_t routine;
    // Calls WINDOWS_OFF before this window. When false, the new window is drawn over what the
    // earlier ones left, so the order of the list is part of the expected pictures.
    bool take_off_first;
};

// The whole twelve-byte list is filled with 0xFF before the entries go in, so nothing of a longer
// list from an earlier window stays behind them.
void set_menu(GuestMachine& g, const Bytes& list, uint8_t mode, uint8_t panel) {
    g.fill(MENU_LIST, 12, 0xFF), g.write(MENU_LIST, list);
    g.write8(MENU_COUNT, uint8_t(list.size())), g.write8(PAGE_SIZE, 3);
    g.write8(MENU_MODE, mode), g.write8(MENU_PANEL, panel);
}

auto layout(uint8_t n) {
    return [n](GuestMachine& g) { g.write8(MATH_SCRATCH, n); };
}
// Form 0 draws the status window with the magic points, form 1 the compact one without them.
auto status(uint8_t form) {
    return [form](GuestMachine& g) { g.write8(PARTY_FLAG, form); };
}

struct Battle {
    const char* name;
    BattleStart start;
    std::vector<Window> windows;
};

// Two battles for one model: the second game with three members and four enemy groups, and the
// first game with one member facing two enemies of a single group.
std::vector<Battle> battles(uint32_t model) {
    BattleStart second;
    second.model = model, second.game = 1, second.party_count = 3;
    second.enemies = {{0x3D, 0}, {0x40, 1}, {0x56, 2}, {0x29, 3}};
    second.groups = {0x3D, 0x40, 0x56, 0x29};
    BattleStart first;
    first.model = model, first.game = 0, first.party_count = 1;
    first.enemies = {{0x01, 0}, {0x01, 0}};
    first.groups = {0x01};
    first.map_group = 0x00;
    const auto items = [](GuestMachine& g) {
        const Bytes slots{0x01, 0x85, 0x12, 0x16, 0x20, 0xB3, 0x40, 0x52, 0x64, 0x0A};
        g.write(uint16_t(record_address(0) + 0x15), slots);
        // The high digit is the stack count shown for item 0x12 and the low digit the one for item
        // 0x16, both of which are among the slots above.
        g.write8(ITEM_STACKS, 0x31);
        // The pointer to the acting member's record is stored low byte first, in two separate
        // writes.
        g.write8(ACTOR_PTR, uint8_t(record_address(0))), g.write8(ACTOR_PTR + 1, uint8_t(record_address(0) >> 8));
    };
    // The page routines move before they draw. ItemsLastPage starts on panel 1 with mode 0, a step
    // to the right, and so shows panel 2 with the last of its seven items. SpellCost follows the
    // spell page without taking it off, because it is drawn beside that page.
    return {
        {"SecondGame",
         second,
         {
             {"StatusFull", status(0), STATUS_WINDOW, false},
             {"CommandWindow", layout(5), DRAW_LAYOUT, false},
             {"StatusCompact", status(1), STATUS_WINDOW, true},
             {"FourGroups", [](GuestMachine& g) { set_menu(g, {0, 1, 2, 3}, 3, 0), g.write(GROUP_COUNTS, Bytes{1, 3, 2, 8}); }, GROUP_WINDOW, false},
             {"ItemsFirstPage",
              [items](GuestMachine& g) { items(g), set_menu(g, {0, 1, 2, 3, 4, 5, 6}, 3, 0); }, ITEM_PAGE, true},
             {"ItemsLastPage", [items](GuestMachine& g) { items(g), set_menu(g, {0, 1, 2, 3, 4, 5, 6}, 0, 1); },
              ITEM_PAGE, false},
             {"SpellsFirstPage", [](GuestMachine& g) { set_menu(g, {0x01, 0x04, 0x0A, 0x0E, 0x12}, 3, 0); },
              SPELL_PAGE, true},
             {"SpellCost",
              [](GuestMachine& g) {
                  // 27 replaces the 65 magic points that the test gave member 1 at the start of
                  // the battle.
                  g.write8(MATH_SCRATCH + 1, 4), g.write8(uint16_t(record_address(1) + 0x0E), 27);
                  g.write8(ACTOR_PTR, uint8_t(record_address(1))), g.write8(ACTOR_PTR + 1, uint8_t(record_address(1) >> 8));
              },
              COST_DISPLAY, false},
             {"TwoEntries", layout(12), DRAW_LAYOUT, true},
             {"ThreeMembers", layout(14), DRAW_LAYOUT, true},
         }},
        {"FirstGame",
         first,
         {
             {"StatusFull", status(0), STATUS_WINDOW, false},
             {"CommandWindow", layout(3), DRAW_LAYOUT, false},
             {"OneGroup", [](GuestMachine& g) { set_menu(g, {0}, 3, 0), g.write(GROUP_COUNTS, Bytes{2, 0, 0, 0}); }, GROUP_WINDOW, true},
             {"TwoMembers", layout(13), DRAW_LAYOUT, true},
         }},
    };
}

TEST(BattleWindowScreens, KeyFramesOnBothModels) {
    // Null when the variable is not set; then no picture is written and only the hashes are
    // compared.
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        const char* machine = model == GB_MODEL_CGB ? "cgb" : "dmg";
        for (const Battle& battle : battles(model)) {
            SCOPED_TRACE(std::string(battle.name) + " " + machine);
            BattleFrames b(battle.start);
            ASSERT_FALSE(testing::Test::HasFailure());
            // The fade has to be over first, or the hashes would hold half-faded colours that
            // depend on timing.
            ASSERT_NO_FATAL_FAILURE(b.frames_until_fade_over());
            // The frame hook rests; the members show hit and magic points and marks.
            b.both([](GuestMachine& g) {
                g.write8(IE, 0x00);
                // 5, 65 and 125 magic points, so the panels show one, two and three digits.
                for (int member = 0; member < 3; ++member) g.write8(uint16_t(record_address(member) + 0x0E), uint8_t(5 + 60 * member));
                // 0x0C has bit 3 set, which gives member 1 a mark in the panel; member 2 gets one
                // from status 0x80, together with zero hit points.
                g.write8(uint16_t(record_address(1) + RECORD_BATTLE_STATUS), 0x0C);
                g.write8(uint16_t(record_address(2) + 0x0C), 0);
                g.write8(uint16_t(record_address(2) + 0x20), 0x80);
            });
            int key = 0;
            for (const Window& w : battle.windows) {
                SCOPED_TRACE(w.name);
                if (w.take_off_first) {
                    const GuestCallPair off = b.pair.call(SCENE_BANK, WINDOWS_OFF);
                    ASSERT_EQ(off.difference, "");
                    ASSERT_TRUE(off.translated.returned);
                }
                b.both(w.prepare);
                // Both paths draw the window and must agree before its picture is taken, so a
                // wrong hash points to the picture and not to a difference between the paths.
                const GuestCallPair drawn = b.pair.call(WINDOWS_BANK, w.routine, 600 * 70224);
                ASSERT_EQ(drawn.difference, "");
                ASSERT_TRUE(drawn.translated.returned);
                // Two more frames run after the routine returns, so the frame that is hashed was
                // shown with the complete window.
                ASSERT_NO_FATAL_FAILURE(b.frames(2));
                char hash[24];
                std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(b.frames().back().picture));
                // One line for each window, such as "cgb SecondGame 0 StatusFull" and then sixteen
                // hex digits. A reordered or renamed window changes the list even if its picture
                // stays the same.
                list << machine << ' ' << battle.name << ' ' << key << ' ' << w.name << ' ' << hash << '\n';
                if (dump) {
                    key_frames::write_ppm(b.m(), std::string(dump) + "/windows_" + battle.name + "_" + machine + "_" +
                                                     std::to_string(key) + "_" + w.name + ".ppm");
                }
                // The key counts from 0 in each battle and goes up whether or not pictures are
                // written, so file names and list lines carry the same numbers.
                ++key;
            }
        }
    }
    // Compared once, after both models. A failed assertion in any window returns earlier, so a
    // partial list never reaches this point.
    key_frames::expect_checked_in_list("battle/menus/battle_windows_key_frames.txt", list.str());
}

}  // namespace
