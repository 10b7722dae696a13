// The field use of an item (bank $03) on both paths: the dispatcher's preset
// result and its table (item 0, an equipped item's number), the spot items
// by their spot's state (works, already used, nothing here; the item for two
// places; the one that calls for a song), the light on a lit map, a dark one
// and a burning light, and the hit-point test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Runs guest routines of the field item use once interpreted and once translated, and checks what
// they leave in memory. Each case prepares a machine in a lambda that is run for both paths. The
// tests first require an empty difference string, which is why the later expectations read the
// translated machine alone. Most cases enter through the dispatcher with the item already chosen,
// while the spot rule and the hit-point routine are called directly with their arguments in
// registers.
constexpr uint16_t DISPATCH = 0x4E3A, USE_TABLE = 0x4E45, SPOT_RULE = 0x6B73, HIT_POINTS = 0x68F9;
constexpr uint16_t MENU_ARG = 0xC906, CLOSE_FLAG = 0xCB4C, CURSOR_BLINK = 0xC90A, MUSIC_REQUEST = 0xC8A5;
constexpr uint16_t MAP_LIGHT_MODE = 0xD283, LIGHT_RADIUS = 0xD3C2, LIGHT_UPDATE = 0xD44D;
constexpr uint16_t SPOT_1 = 0xD280, SPOT_2 = 0xD284, SPOT_3 = 0xD288, SPOT_4 = 0xD28C, SPOT_5 = 0xD28D;
constexpr uint16_t SPOT_6 = 0xD28E, SPOT_7 = 0xD28F, SPOT_8 = 0xD290;
// All eight spot bytes in one list, so that a case checks the spots it did not name as well and a
// write to a wrong spot is noticed.
const uint16_t SPOTS[8] = {SPOT_1, SPOT_2, SPOT_3, SPOT_4, SPOT_5, SPOT_6, SPOT_7, SPOT_8};

// A party of one holding `item` as its only item, chosen.
void holding(GuestMachine& m, uint8_t item) {
    // Game 0 with one member; the cases rely on this leaving the spot bytes, the close flag and
    // the second item slot at 0.
    prepare_party(m, 0, 1);
    m.write(uint16_t(record(0) + RECORD_ITEMS), Bytes{item});
    m.write8(WORK_LIST, item), m.write8(CURSOR_BLINK, 0), m.write8(CHOSEN_ITEM, item);
    // 0xFF is no song used by these cases, so finding it afterwards means that no song was
    // requested.
    m.write8(MUSIC_REQUEST, 0xFF);
}

TEST(FieldItemUse, TableHas102WordsBehindTheDispatch) {
    GuestMachine m(GuestPath::Translated);
    // Only the image is read here and nothing is run, so one machine is enough.
    EXPECT_EQ(rom_byte(m, BANK, uint16_t(USE_TABLE - 1)), 0xC7) << "rst $00 right before the table";
    for (int item = 0; item < 0x66; ++item) {
        // The words are stored low byte first: bytes 0x73, 0x6B give 0x6B73. The shift binds
        // tighter than the OR, so only the second byte is shifted.
        const uint16_t target = uint16_t(rom_byte(m, BANK, uint16_t(USE_TABLE + 2 * item)) |
                                         rom_byte(m, BANK, uint16_t(USE_TABLE + 2 * item + 1)) << 8);
        EXPECT_GE(target, 0x6B72) << "item " << item;
        EXPECT_LT(target, 0x6ED8) << "item " << item;
    }
}

TEST(FieldItemUse, ItemZeroPresetsNoEffect) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [](GuestMachine& m) {
        holding(m, 0x00);
        // A value other than the expected 0x10, so the check can pass only if the dispatcher wrote
        // the result itself.
        m.write8(MENU_ARG, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(MENU_ARG), 0x10);
    EXPECT_EQ(r.translated.read8(CLOSE_FLAG), 0);
}

struct SpotCase {
    const char* name;
    uint8_t item;
    // A spot missing from both lists is expected to be 0; one named in `after` overrides its entry
    // in `states`.
    std::vector<std::pair<uint16_t, uint8_t>> states, after;  // spot bytes before, and those that change
    uint8_t message, close;
    // The default matches the value holding() writes, so a case that names no song expects the
    // request byte untouched.
    uint8_t song = 0xFF;
};

class SpotItems : public testing::TestWithParam<SpotCase> {};

TEST_P(SpotItems, StateMessageAndCloseFlag) {
    const SpotCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
        holding(m, c.item);
        for (const auto& [spot, value] : c.states) m.write8(spot, value);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read8(CLOSE_FLAG), c.close);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), c.song);
    for (uint16_t spot : SPOTS) {
        uint8_t want = 0;
        for (const auto& [s, v] : c.states)
            if (s == spot) want = v;
        // Runs second so that it wins. In GateBothPlacesTakesTheFirst SPOT_6 goes from 1 to an
        // expected 2, SPOT_7 keeps its 1 and the other six are 0.
        for (const auto& [s, v] : c.after)
            if (s == spot) want = v;
        EXPECT_EQ(m.read8(spot), want) << std::hex << "spot byte $" << spot;
    }
    // Two bytes are read so that a shifted or duplicated entry shows too; 0xCF must also keep its
    // bit 7.
    EXPECT_EQ(m.read(uint16_t(record(0) + RECORD_ITEMS), 2), (Bytes{c.item, 0})) << "a spot item is never used up";
}

// A working spot goes from 1 to 2 and sets the close flag to 2; in the other cases the spots stay
// as they were and the flag is 0. The item for two places tries SPOT_6 first and goes on to SPOT_7
// when the first is not in state 1.
INSTANTIATE_TEST_SUITE_P(
    Spots, SpotItems,
    testing::Values(SpotCase{"SealWorksHere", 0x4F, {{SPOT_3, 1}}, {{SPOT_3, 2}}, 0x2B, 2},
                    SpotCase{"SealAlreadyUsed", 0x4F, {{SPOT_3, 2}}, {}, 0x12, 0},
                    SpotCase{"SealNothingHere", 0x4F, {}, {}, 0x12, 0},
                    SpotCase{"EquippedSealUsesItsNumber", 0xCF, {{SPOT_3, 1}}, {{SPOT_3, 2}}, 0x2B, 2},
                    SpotCase{"GateSecondPlace", 0x53, {{SPOT_7, 1}}, {{SPOT_7, 2}}, 0x30, 2},
                    SpotCase{"GateBothPlacesTakesTheFirst", 0x53, {{SPOT_6, 1}, {SPOT_7, 1}}, {{SPOT_6, 2}}, 0x30, 2},
                    SpotCase{"GateNowhere", 0x53, {}, {}, 0x31, 0},
                    SpotCase{"GateFirstUsedSecondWorks", 0x53, {{SPOT_6, 2}, {SPOT_7, 1}}, {{SPOT_7, 2}}, 0x30, 2},
                    SpotCase{"SongItemWorksAndCallsItsSong", 0x51, {{SPOT_8, 1}}, {{SPOT_8, 2}}, 0x2C, 2, 0x02},
                    SpotCase{"SongItemNothingHere", 0x51, {}, {}, 0x2D, 0},
                    SpotCase{"SongItemAlreadyUsed", 0x51, {{SPOT_8, 2}}, {}, 0x2D, 0},
                    SpotCase{"DoorItem", 0x1B, {{SPOT_2, 1}}, {{SPOT_2, 2}}, 0x1F, 2},
                    SpotCase{"StoneItem", 0x20, {{SPOT_1, 1}}, {{SPOT_1, 2}}, 0x28, 2},
                    SpotCase{"WaterItem", 0x52, {{SPOT_5, 1}}, {{SPOT_5, 2}}, 0x2E, 2},
                    SpotCase{"LampItem", 0x57, {{SPOT_4, 1}}, {{SPOT_4, 2}}, 0x37, 2},
                    SpotCase{"LampItemSpent", 0x57, {{SPOT_4, 3}}, {}, 0x38, 0}),
    [](const testing::TestParamInfo<SpotCase>& i) { return std::string(i.param.name); });

TEST(SpotRule, MessagesFromDEAndC) {
    // State 5 stands for the values above 2: they are treated like 2, not like 0.
    for (uint8_t state : {0, 1, 2, 5}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, SPOT_RULE, [&](GuestMachine& m) {
            fill_ram(m, 0);
            // HL points at the spot byte. The three messages differ, so each result shows its
            // register: E (0x11) for state 0, D (0x22) for state 1, C (0x33) for the rest.
            m.write8(0xD600, state), m.set_hl(0xD600), m.set_de(0x2211), m.set_bc(0x0033);
        });
        ASSERT_EQ(r.difference, "");
        const uint8_t want = state == 0 ? 0x11 : state == 1 ? 0x22 : 0x33;
        EXPECT_EQ(r.translated.read8(MENU_ARG), want) << int(state);
        EXPECT_EQ(r.translated.read8(0xD600), state == 1 ? 2 : state);
        EXPECT_EQ(r.translated.read8(CLOSE_FLAG), state == 1 ? 2 : 0);
    }
}

struct LightCase {
    const char* name;
    uint8_t mode;
    bool lit;
};

class LightItem : public testing::TestWithParam<LightCase> {};

TEST_P(LightItem, LightsADarkMap) {
    const LightCase& c = GetParam();
    // One counter per path, because the setup runs for each machine and a sum could hide one path
    // drawing twice and the other not at all.
    int draws[2] = {0, 0};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
        holding(m, 0x13);
        m.write8(MAP_LIGHT_MODE, c.mode);
        // Four different bytes: lighting must change the first to 0xD8 and the third to 0, and the
        // second and fourth show that their neighbours are left alone.
        m.write(LIGHT_RADIUS, Bytes{0x20, 0x30, 0x05, 0x11});
        int* count = &draws[m.path() == GuestPath::Translated];
        // The hook outlives the setup lambda, so it captures the pointer by value; the counters
        // themselves live until the test ends.
        m.on_reaching(0x00, 0x2FD1, [count](GuestMachine&) { ++*count; });
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.lit ? 0x11 : 0x12);
    EXPECT_EQ(m.read8(CLOSE_FLAG), c.lit ? 2 : 0);
    // The 0 holds because the one unlit case starts in mode 0; an unlit case with another mode
    // would need its own expected value.
    EXPECT_EQ(m.read8(MAP_LIGHT_MODE), c.lit ? 2 : 0);
    EXPECT_EQ(m.read(LIGHT_RADIUS, 4), c.lit ? (Bytes{0xD8, 0x30, 0x00, 0x11}) : (Bytes{0x20, 0x30, 0x05, 0x11}));
    EXPECT_EQ(m.read8(LIGHT_UPDATE), c.lit ? 1 : 0);
    EXPECT_EQ(m.read8(uint16_t(record(0) + RECORD_ITEMS)), c.lit ? 0 : 0x13) << "used up only where it lights";
    EXPECT_EQ(draws[0], c.lit ? 1 : 0) << "the map drawn again (interpreted)";
    EXPECT_EQ(draws[1], c.lit ? 1 : 0) << "the map drawn again (translated)";
}

INSTANTIATE_TEST_SUITE_P(Maps, LightItem,
                         testing::Values(LightCase{"LitMap", 0, false}, LightCase{"DarkMap", 1, true},
                                         LightCase{"BurningLightRenewed", 2, true}),
                         [](const testing::TestParamInfo<LightCase>& i) { return std::string(i.param.name); });

TEST(HitPointTest, ValueAddressAndZ) {
    // The party has three members, so index 3 is one too many and must give the last record, the
    // same one as index 2.
    for (int member = 0; member < 4; ++member) {
        // 200 has bit 7 set, which shows that the zero flag depends on the whole byte being 0 and
        // not on its sign.
        for (uint8_t hp : {0, 1, 200}) {
            GuestCallOnBothPaths r = call_on_both_paths(BANK, HIT_POINTS, [&](GuestMachine& m) {
                prepare_party(m, 1, 3);
                m.write8(uint16_t(record(member > 2 ? 2 : member) + 0x0C), hp);
                m.set_a(uint8_t(member));
            });
            ASSERT_EQ(r.difference, "");
            const GuestRegisters& g = r.translated_call.regs;
            EXPECT_EQ(g.a, hp);
            EXPECT_EQ(g.zf, hp == 0);
            EXPECT_EQ(g.hl(), record(member > 2 ? 2 : member) + 0x0C) << "member " << member;
        }
    }
}

}  // namespace
