// The ground search (04:4548, 04:4557) on both paths: each of the
// seventeen spots found at its position with its flag clear, and not one
// pixel off or with its flag set; the world map's lists by game; the bits of
// the position above bit 11 ignored; a running script finds nothing; every
// group without spots sharing the nine-word table of empty lists; a list of
// the tests' own (fixture/search_spots.asm) whose first flag word's bytes AND
// to 1, which only the end word ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "test_content.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// A search leaves its answer in MATH_SCRATCH: the script number of the spot found, or $FF for
// none.
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, MATH_SCRATCH = 0xFFCD;

struct Spot {
    uint8_t group, map;  // map: the game on the world map
    // The flag is a bit number counted from the top bit of the first byte at EVENT_FLAGS: $003C is
    // 60, so byte 7, mask $80 >> 4 = $08.
    uint16_t flag, x, y;
    uint8_t script;
};

// The positions are centres of 16-pixel cells, so their last digit is 8. They stay below $1000,
// which the check with bits 12-15 set relies on: the search has to come back to the same number
// once those bits are dropped.
const Spot SPOTS[] = {
    {0x00, 0, 0x003C, 0x0548, 0x0728, 0x02}, {0x00, 1, 0x0016, 0x0948, 0x06C8, 0x01},
    {0x00, 1, 0x0060, 0x0BD8, 0x0DC8, 0x04}, {0x00, 1, 0x006E, 0x0208, 0x0FD8, 0x05},
    {0x04, 0, 0x0036, 0x0108, 0x00B8, 0x18}, {0x07, 0, 0x003F, 0x0188, 0x0118, 0x01},
    {0x08, 2, 0x000A, 0x0068, 0x00A8, 0x23}, {0x0B, 1, 0x002C, 0x0098, 0x0048, 0x16},
    {0x0C, 1, 0x0062, 0x0078, 0x0058, 0x07}, {0x0D, 0, 0x0070, 0x0078, 0x0088, 0x14},
    {0x11, 3, 0x006A, 0x00E8, 0x0098, 0x15}, {0x12, 0, 0x0028, 0x01C8, 0x01B8, 0x14},
    {0x1D, 1, 0x006B, 0x0078, 0x0098, 0x03}, {0x20, 0, 0x0029, 0x00F8, 0x0058, 0x01},
    {0x22, 1, 0x0071, 0x0088, 0x0048, 0x03}, {0x28, 0, 0x0043, 0x0118, 0x0048, 0x13},
    {0x2A, 2, 0x0064, 0x0098, 0x0068, 0x01},
};

struct Search {
    uint8_t group, map, game;
    uint16_t x, y;
    // -1 leaves all event flags clear. Since the rows are filled by position, a case that needs
    // script_flags has to write this -1 out as well.
    int flag_set = -1;
    uint8_t script_flags = 0;
};

// The overlay goes over the image before RAM is set up, and the same preparation runs on the
// machine of each path, so a difference between the two can only come from the call itself.
GuestCallOnBothPaths search(const Search& s, const std::vector<RomPatch>* overlay = nullptr) {
    return call_on_both_paths(0x04, 0x4548, [&](GuestMachine& m) {
        if (overlay) m.lay_over_image(*overlay);
        fill_ram(m, 0x00);
        m.write8(GAME_SELECT, s.game), m.write8(MAP_GROUP, s.group), m.write8(MAP_NUMBER, s.map);
        write16(m, PLAYER_X, s.x), write16(m, PLAYER_Y, s.y);
        // $EE is neither a group nor a script of the spots, so finding it afterwards proves that
        // the search wrote nothing there.
        m.write8(SCRIPT_GROUP, 0xEE), m.write8(SCRIPT_INDEX, 0xEE), m.write8(SCRIPT_FLAGS, s.script_flags);
        if (s.flag_set >= 0) m.write8(uint16_t(EVENT_FLAGS + s.flag_set / 8), uint8_t(0x80 >> (s.flag_set & 7)));
    });
}

// Group and map alone would give the three spots of the second game's world map the same name, and
// gtest wants names unique and made of letters and digits; the flag number tells them apart.
std::string spot_name(const Spot& s) {
    char name[32];
    std::snprintf(name, sizeof name, "Group%02XMap%dFlag%03X", s.group, s.map, s.flag);
    return name;
}

class GroundSearch : public testing::TestWithParam<Spot> {};

TEST_P(GroundSearch, FindsTheSpotOnlyWhereItIsAndWhileItsFlagIsClear) {
    const Spot& s = GetParam();
    const bool world = s.group == 0;
    // A world row keeps its game in `map`, so {$00, 1, ...} becomes map 0 in game 1, while {$11,
    // 3, ...} stays map 3 in game 0.
    const uint8_t map = world ? 0 : s.map, game = world ? s.map : 0;
    // Turns $FF into -1 so that a miss cannot be mistaken for a script number. It uses EXPECT
    // because gtest's ASSERT macros return without a value and so do not compile in a lambda that
    // returns int.
    auto found = [](GuestCallOnBothPaths& r) -> int {
        EXPECT_EQ(r.difference, "");
        return r.translated.read8(MATH_SCRATCH) == 0xFF ? -1 : r.translated.read8(MATH_SCRATCH);
    };
    GuestCallOnBothPaths at = search({s.group, map, game, s.x, s.y});
    EXPECT_EQ(found(at), s.script);
    EXPECT_EQ(at.translated.read8(SCRIPT_GROUP), s.group);
    EXPECT_EQ(at.translated.read8(SCRIPT_INDEX), s.script);
    EXPECT_EQ(at.translated_call.regs.a, s.script);
    // One pixel each way shows that the match is exact and not by cell; 16 pixels is the
    // neighbouring cell's centre.
    const std::pair<int, int> offsets[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {16, 0}};
    for (const auto& [dx, dy] : offsets) {
        GuestCallOnBothPaths off = search({s.group, map, game, uint16_t(s.x + dx), uint16_t(s.y + dy)});
        EXPECT_EQ(found(off), -1) << dx << ", " << dy;
        EXPECT_EQ(off.translated.read8(SCRIPT_INDEX), 0xEE);
    }
    GuestCallOnBothPaths flagged = search({s.group, map, game, s.x, s.y, s.flag});
    EXPECT_EQ(found(flagged), -1) << "flag set";
    // $0548 becomes $F548 here, and the spot is still found because the comparison drops the top
    // four bits.
    GuestCallOnBothPaths high = search({s.group, map, game, uint16_t(s.x | 0xF000), uint16_t(s.y | 0xF000)});
    EXPECT_EQ(found(high), s.script) << "bits above 11 ignored";
    if (world) {
        // The map number stays 0. A search that picked the list by number would therefore still
        // find the first game's spot here.
        GuestCallOnBothPaths other_game = search({s.group, map, uint8_t(game ^ 1), s.x, s.y});
        EXPECT_EQ(found(other_game), -1) << "the other game's world map";
        GuestCallOnBothPaths by_number = search({s.group, uint8_t(game ^ 1), uint8_t(game ^ 1), s.x, s.y});
        EXPECT_EQ(found(by_number), -1) << "the list chosen by the game, not the map number";
    } else {
        GuestCallOnBothPaths other_map = search({s.group, uint8_t(map ^ 1), 0, s.x, s.y});
        EXPECT_EQ(found(other_map), -1) << "another map of the group";
    }
}

INSTANTIATE_TEST_SUITE_P(Spots, GroundSearch, testing::ValuesIn(SPOTS),
                         [](const testing::TestParamInfo<Spot>& info) { return spot_name(info.param); });

TEST(GroundSearch, NothingWhileAScriptRuns) {
    // This is exactly the spot of group $04 with its flag clear, so script_flags is the one thing
    // that can stop the search.
    GuestCallOnBothPaths r = search({0x04, 0, 0, 0x0108, 0x00B8, -1, 0x01});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0xFF);
    EXPECT_EQ(r.translated.read8(SCRIPT_INDEX), 0xEE);
}

TEST(GroundSearch, GroupsWithoutSpotsFindNothingOnAnyMap) {
    // Nine maps use up the nine words of the shared table: map 8 reads $4A72 + 16 = $4A82, the
    // last word before the empty list at $4A84.
    for (uint8_t group : {uint8_t(0x01), uint8_t(0x10), uint8_t(0x35)})
        for (uint8_t map = 0; map < 9; ++map) {
            GuestCallOnBothPaths r = search({group, map, 0, 0x0108, 0x00B8});
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0xFF);
        }
}

// Group $04's map 1 given the tests' own list: flag $101, then flag $102.
TEST(GroundSearch, OwnListEndsOnlyAtItsEndWord) {
    static const TestContent content(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP);
    const RomPatch list = content.section("test_search_spots");
    // The list may only cover unused $FF bytes; otherwise the overlay would change game data as
    // well and the result would prove nothing about the list.
    for (size_t i = 0; i < list.bytes.size(); ++i) ASSERT_EQ(builtin_image()[list.offset + i], 0xFF) << "free bytes";
    const uint16_t at = content.address("test_search_spots");
    // Group $04's table is at $499C, so map 1's word is at $499E, which is $1099E in the image.
    // The address goes in low byte first.
    const std::vector<RomPatch> overlay = {list, {4 * 0x4000 + (0x499E - 0x4000), {uint8_t(at), uint8_t(at >> 8)}}};
    // Flag $101 has two bytes of $01, which AND to $01, while the end word's AND to $FF. A search
    // that stopped at any result but 0 would lose the first two rows; the third position is in
    // neither entry.
    const struct {
        uint16_t x, y;
        int script;
    } rows[] = {{0x0038, 0x0058, 0x09}, {0x0048, 0x0058, 0x0A}, {0x0058, 0x0058, -1}};
    for (const auto& row : rows) {
        GuestCallOnBothPaths r = search({0x04, 1, 0, row.x, row.y}, &overlay);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MATH_SCRATCH), row.script < 0 ? 0xFF : row.script) << row.x;
    }
}

// The table in the image: the group words, the shared table of nine words
// and the empty list behind it.
TEST(GroundSearch, GroupWordsAndTheSharedTable) {
    GuestMachine m(GuestPath::Interpreted);
    // The tables lie in the switchable bank, so reads at $4908 and above need bank $04 mapped
    // first.
    m.map_bank(0x04);
    auto word = [&](uint16_t a) { return uint16_t(m.read8(a) | m.read8(uint16_t(a + 1)) << 8); };
    std::map<uint8_t, uint16_t> tables = {{0x00, 0x4974}, {0x04, 0x499C}, {0x07, 0x49AA}, {0x08, 0x49B6}, {0x0B, 0x49C6},
                                          {0x0C, 0x49D6}, {0x0D, 0x49E4}, {0x11, 0x49F4}, {0x12, 0x4A06}, {0x1D, 0x4A14},
                                          {0x20, 0x4A22}, {0x22, 0x4A2E}, {0x28, 0x4A3E}, {0x2A, 0x4A5A}};
    // The $36 group words take $6C bytes from $4908 and so end right at $4974, where the first
    // group table begins.
    for (uint8_t group = 0; group < 0x36; ++group) {
        const uint16_t table = word(uint16_t(0x4908 + 2 * group));
        // The count is tested first because operator[] would add an entry for a missing group.
        EXPECT_EQ(table, tables.count(group) ? tables[group] : 0x4A72) << "group " << int(group);
    }
    for (uint16_t a = 0x4A72; a < 0x4A84; a += 2) EXPECT_EQ(word(a), 0x4A84);
    EXPECT_EQ(word(0x4A84), 0xFFFF);
    EXPECT_EQ(word(0x4974), 0x4978) << "the first game's world list";
}

}  // namespace
