// The party status pop-up (01:63F9 and its parts) on both paths: counted
// from rest, the rectangle saved on call 179 and the window drawn on call
// 181, against a model of its frame, digits and marks, for the first game
// and for parties of one, two and three; a window crossing the map's right
// and bottom edges; the monochrome machine; a move at $B3 and at $B4; a push
// against a wall that keeps the timer at 0.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// BG_SAVE holds the window's map address in two bytes and then 6 x 20 tile numbers, so it ends at
// $C179, below ATTR_SAVE, which starts with the same address word on a colour machine.
constexpr uint16_t POPUP_TIMER = 0xC9DE, PLAYER_FLAGS = 0xFF90, BG_SAVE = 0xC100, ATTR_SAVE = 0xC180;
constexpr uint16_t POPUP = 0x63F9;

using Map = std::array<uint8_t, 0x400>;
Map tiles_of(const GuestMachine& m) {
    Map t;
    for (size_t i = 0; i < 0x400; ++i) t[i] = m.ctx().vram[0x1800 + i];
    return t;
}
// Attributes lie in the second bank of video memory, $2000 further on in the flat array, so the
// selected bank does not matter here.
Map attrs_of(const GuestMachine& m) {
    Map t;
    for (size_t i = 0; i < 0x400; ++i) t[i] = m.ctx().vram[0x3800 + i];
    return t;
}
// The cells where two maps differ, "" when none.
std::string differences(const Map& seen, const Map& expected) {
    std::string out;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != expected[i]) {
            char line[48];
            std::snprintf(line, sizeof line, " %04zX: %02X not %02X", 0x9800 + i, seen[i], expected[i]);
            out += line;
        }
    return out;
}

// Steps of 5 modulo 63 repeat only after 63 cells, so neighbouring cells and rows differ and a
// shifted copy shows up. With base $80 the values run from $80 to $BE, clear of the window's own
// tiles: cell 13 gives 65 % 63 = 2, hence $82.
Map pattern(uint8_t base) {
    Map t;
    for (size_t i = 0; i < 0x400; ++i) t[i] = uint8_t(base + (i * 5) % 0x3F);
    return t;
}

// The level is stored one below the number drawn; status is a set of bits of which the model shows
// at most one mark.
struct Member {
    uint8_t hp, mp, level, status;
};

struct PopupCase {
    const char* name;
    uint8_t game, count;
    std::vector<Member> members;  // by member index; party_order is 0, 2, 1
    // One left edge and six columns a panel give 7 and 13, the last column being the right edge;
    // three panels use the full 20, which leaves one blank column before the edge.
    unsigned width;               // of the window drawn
    uint16_t scroll_x = 0x0100, scroll_y = 0x0100;
    uint32_t model = GB_MODEL_CGB;
};

// The order matters: the RAM fill comes first because it would wipe the later settings, and the
// zero fill is also what lets the tests read a zero word at BG_SAVE as nothing saved.
void prepare(GuestMachine& m, const PopupCase& c) {
    fill_ram(m, 0x00);
    sane_field(m, c.game, 1, 0);
    m.write8(LCDC, 0);
    write16(m, SCROLL_X, c.scroll_x), write16(m, SCROLL_Y, c.scroll_y);
    m.write8(PARTY_COUNT, c.count);
    const uint8_t order[] = {0, 2, 1};
    m.write(PARTY_ORDER, order);
    for (size_t i = 0; i < c.members.size(); ++i) {
        // Records are indexed by member, 42 bytes apart, and not by place in the party order, so
        // member 2 starts at PARTY_RECORDS + 84.
        const uint16_t record = uint16_t(PARTY_RECORDS + 42 * i);
        m.write8(uint16_t(record + 0x0C), c.members[i].hp), m.write8(uint16_t(record + 0x0E), c.members[i].mp);
        m.write8(uint16_t(record + 0x08), c.members[i].level), m.write8(uint16_t(record + 0x20), c.members[i].status);
    }
    // Attributes are filled on the monochrome model as well, so a stray write to them there would
    // be noticed.
    for (size_t i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = pattern(0x80)[i], m.ctx().vram[0x3800 + i] = pattern(1)[i] & 7;
    m.write8(PLAYER_FLAGS, 0), m.write8(POPUP_TIMER, 0);
}

// The window's top-left cell and the cell r rows, c columns from it.
struct Place {
    unsigned row, column;
    // Row and column wrap separately at 32. With the corner at row 28, column 30, cell(4, 2) is
    // row 0, column 0 and not a cell past the end of the map.
    size_t cell(unsigned r, unsigned c) const { return ((row + r) & 31) * 32 + ((column + c) & 31); }
};
Place place_of(const PopupCase& c) {
    // Only the low scroll bytes count, cut down to 16-pixel blocks of two cells. A scroll of
    // $013F, $018F gives column 3 * 2 = 6 and row (8 + 6) * 2 = 28. Six blocks down is pixel 96,
    // so the six rows end at the screen's bottom, 144.
    return {unsigned((((c.scroll_y & 0xFF) >> 4) + 6) % 16 * 2), unsigned(((c.scroll_x & 0xFF) >> 4) * 2)};
}

// `value` right-aligned in three cells without leading zeros.
void put_number(Map& t, const Place& p, unsigned r, unsigned c, unsigned value) {
    // A zero in the tens is drawn only after a hundreds digit: 105 gives $71 $70 $75, 7 leaves the
    // two cells before it alone, and 0 still draws one $70.
    const unsigned h = value / 100, tens = value / 10 % 10, u = value % 10;
    if (h) t[p.cell(r, c)] = uint8_t(0x70 + h);
    if (h || tens) t[p.cell(r, c + 1)] = uint8_t(0x70 + tens);
    t[p.cell(r, c + 2)] = uint8_t(0x70 + u);
}

// The map with the window drawn, from the 20 x 6 frame and the party.
Map expected_tiles(const PopupCase& c) {
    Map t = pattern(0x80);
    const Place p = place_of(c);
    const unsigned w = c.width;
    // The edges are settled before the panels, so the right edge wins over whatever panel column
    // would fall on it.
    auto frame = [&](unsigned r, unsigned col) -> uint8_t {
        const bool last = col == w - 1;
        if (r == 0) return col == 0 ? 0x64 : last ? 0x65 : 0x6A;
        if (r == 5) return col == 0 ? 0x66 : last ? 0x67 : 0x6B;
        if (col == 0) return 0x68;
        if (last) return 0x69;
        // k is the panel and i the column within it; column 14 gives k = 2, i = 1.
        const unsigned k = (col - 1) / 6, i = (col - 1) % 6;
        // The four name tiles go by panel and not by member: $54 to $57, $58 to $5B, $5C to $5F.
        if (r == 1) return i < 4 ? uint8_t(0x54 + 4 * k + i) : 0x7E;
        if (i == 0) return uint8_t(0x4A + r);  // $4C, $4D, $4E
        if (i == 1) return 0x4F;
        return 0x7E;
    };
    for (unsigned r = 0; r < 6; ++r)
        for (unsigned col = 0; col < w; ++col) t[p.cell(r, col)] = frame(r, col);
    // The first game shows a single panel whatever the party count says.
    const unsigned panels = c.game == 0 ? 1 : c.count;
    const uint8_t order[] = {0, 2, 1};
    for (unsigned k = 0; k < panels; ++k) {
        // Panels follow the party order, so the second panel shows member 2 and the third member
        // 1.
        const Member& mb = c.members[order[k]];
        put_number(t, p, 2, 3 + 6 * k, mb.hp);
        put_number(t, p, 3, 3 + 6 * k, mb.mp);
        // The sum is taken as unsigned, so a stored 255 is drawn as 256 instead of wrapping to 0.
        put_number(t, p, 4, 3 + 6 * k, mb.level + 1u);
        // The first matching bit decides: $C0 has both high bits and gets $51, $42 gets $53 ahead
        // of its low bits, $04 gets $52, and $08 matches none and stays blank.
        const uint8_t mark = mb.status & 0x80 ? 0x51 : mb.status & 0x40 ? 0x53 : mb.status & 0x07 ? 0x52 : 0x7E;
        t[p.cell(1, 5 + 6 * k)] = mark;
    }
    return t;
}

Map expected_attrs(const PopupCase& c) {
    Map a = pattern(1);
    for (uint8_t& v : a) v &= 7;
    // Without colour the window must leave the attribute bytes as they were; with it, the cells
    // under the window become 0.
    if (c.model != GB_MODEL_CGB) return a;
    const Place p = place_of(c);
    for (unsigned r = 0; r < 6; ++r)
        for (unsigned col = 0; col < c.width; ++col) a[p.cell(r, col)] = 0;
    return a;
}

// Chosen for the edges of the number drawing and the marks: zero, a zero inside 105, one and two
// digits, and the lowest and highest level.
const std::vector<Member> PARTY = {{0, 105, 0, 0xC0}, {105, 7, 255, 0x42}, {12, 0, 9, 0x04}};

// The parameterised runs are registered under the Parties prefix, so the plain tests further down
// can share the name StatusPopup without using this fixture.
class StatusPopup : public testing::TestWithParam<PopupCase> {};

TEST_P(StatusPopup, SavedOnCall179AndDrawnOnCall181) {
    const PopupCase& c = GetParam();
    GuestMachinePair pair({.model = c.model});
    pair.both([&](GuestMachine& m) { prepare(m, c); });
    const Place p = place_of(c);
    const uint16_t window = uint16_t(0x9800 + p.row * 32 + p.column);
    // The timer goes up by one a call from 0, so it equals the call number: 179 is $B3, 181 is
    // $B5.
    for (unsigned call = 1; call <= 181; ++call) {
        GuestCallPair r = pair.call(0x01, POPUP);
        ASSERT_EQ(r.difference, "") << "call " << call;
        ASSERT_TRUE(r.translated.returned);
        GuestMachine& m = pair.translated;
        ASSERT_EQ(m.read8(POPUP_TIMER), call) << "call " << call;
        if (call == 178) {
            ASSERT_EQ(read16(m, BG_SAVE), 0x0000) << "nothing saved yet";
        }
        if (call == 179) {
            ASSERT_EQ(read16(m, BG_SAVE), window);
            // All 20 columns are saved even when the window is only 7 or 13 wide, and the saved
            // rows are contiguous although the map cells may wrap.
            for (unsigned r2 = 0; r2 < 6; ++r2)
                for (unsigned col = 0; col < 20; ++col)
                    EXPECT_EQ(m.read8(uint16_t(BG_SAVE + 2 + 20 * r2 + col)), pattern(0x80)[p.cell(r2, col)]);
            EXPECT_EQ(read16(m, ATTR_SAVE), c.model == GB_MODEL_CGB ? window : 0x0000);
        }
        // Saving must not touch the map; the tiles stay as filled up to and including call 180.
        if (call < 181) {
            ASSERT_EQ(differences(tiles_of(m), pattern(0x80)), "") << "call " << call;
        }
    }
    GuestMachine& m = pair.translated;
    EXPECT_EQ(differences(tiles_of(m), expected_tiles(c)), "");
    EXPECT_EQ(differences(attrs_of(m), expected_attrs(c)), "");
    if (c.model == GB_MODEL_CGB) {
        // Bit 0 selects the video memory bank; it has to be back at 0 after the attributes are
        // written.
        EXPECT_EQ(m.read8(0xFF4F) & 1, 0);
    }
    // the label tiles reloaded
    const std::vector<uint8_t> label = built_content("window_font.bin");
    // Two tiles of 16 bytes. Counted from $9000, $94C0 is tile $4C, so these are $4C and $4D, the
    // first column of the window's rows 2 and 3.
    ASSERT_EQ(label.size(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(m.ctx().vram + 0x14C0, m.ctx().vram + 0x14E0), label);
    // shown: further calls change nothing
    const Map shown = tiles_of(m);
    // The timer rests at $B5 once the window is up, so it neither counts on nor draws again.
    for (int call = 0; call < 3; ++call) ASSERT_EQ(pair.call(0x01, POPUP).difference, "");
    EXPECT_EQ(m.read8(POPUP_TIMER), 0xB5);
    EXPECT_EQ(differences(tiles_of(m), shown), "");
    // a step puts the map back
    pair.both([](GuestMachine& g) { g.write8(PLAYER_FLAGS, 0x04); });
    ASSERT_EQ(pair.call(0x01, POPUP).difference, "");
    EXPECT_EQ(m.read8(POPUP_TIMER), 0);
    EXPECT_EQ(differences(tiles_of(m), pattern(0x80)), "");
    // The monochrome case is used only because it yields the untouched attribute pattern, which is
    // what both models must end with.
    EXPECT_EQ(differences(attrs_of(m), expected_attrs(PopupCase{"", 0, 0, {}, 0, 0, 0, GB_MODEL_DMG})), "") << "attributes back";
}

// In the crossing case the corner is row 28, column 30, so the window covers rows 28 to 31 and 0
// to 1, and columns 30 to 31 and 0 to 17.
INSTANTIATE_TEST_SUITE_P(
    Parties, StatusPopup,
    testing::Values(PopupCase{"FirstGameAlwaysOnePanel", 0, 3, PARTY, 7},
                    PopupCase{"SecondGameOneMember", 1, 1, PARTY, 7}, PopupCase{"SecondGameTwo", 1, 2, PARTY, 13},
                    PopupCase{"SecondGameThree", 1, 3, PARTY, 20},
                    PopupCase{"SoundMemberHasNoMark", 0, 1, {{1, 2, 3, 0x08}}, 7},
                    PopupCase{"CrossesTheMapsRightAndBottomEdges", 1, 3, PARTY, 20, 0x01F0, 0x0180},
                    PopupCase{"ScrollOffTheCellGrid", 1, 3, PARTY, 20, 0x013F, 0x018F},
                    PopupCase{"Monochrome", 1, 3, PARTY, 20, 0x0100, 0x0100, GB_MODEL_DMG},
                    PopupCase{"MonochromeCrossing", 1, 2, PARTY, 13, 0x00E0, 0x0090, GB_MODEL_DMG}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

// A step at $B3 forgets the saved rectangle; at $B4 it is written back.
TEST(StatusPopup, AMoveBeforeTheWindowIsDrawn) {
    for (uint8_t timer : {uint8_t(0xB3), uint8_t(0xB4)}) {
        const PopupCase c{"", 1, 3, PARTY, 20};
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            prepare(m, c);
            // Starting at $B2 makes the next call the saving one, without the 178 calls before it.
            m.write8(POPUP_TIMER, 0xB2);
        });
        ASSERT_EQ(pair.call(0x01, POPUP).difference, "");  // saves
        pair.both([&](GuestMachine& m) {
            m.write8(POPUP_TIMER, timer);
            // The map is overwritten after the save, so a write-back can be told from a map that
            // was simply left alone.
            for (size_t i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = 0x33, m.ctx().vram[0x3800 + i] = 0x02;
            m.write8(PLAYER_FLAGS, 0x01);
        });
        ASSERT_EQ(pair.call(0x01, POPUP).difference, "");
        GuestMachine& m = pair.translated;
        EXPECT_EQ(m.read8(POPUP_TIMER), 0);
        const Place p = place_of(c);
        Map tiles, attrs;
        tiles.fill(0x33), attrs.fill(0x02);
        // Only the saved 6 x 20 cells return to the old pattern; the cells around them keep the
        // new fill.
        if (timer == 0xB4)
            for (unsigned r = 0; r < 6; ++r)
                for (unsigned col = 0; col < 20; ++col) {
                    tiles[p.cell(r, col)] = pattern(0x80)[p.cell(r, col)];
                    attrs[p.cell(r, col)] = pattern(1)[p.cell(r, col)] & 7;
                }
        EXPECT_EQ(differences(tiles_of(m), tiles), "") << int(timer);
        EXPECT_EQ(differences(attrs_of(m), attrs), "") << int(timer);
    }
}

TEST(StatusPopup, PushingAgainstAWallKeepsTheTimerAt0) {
    const PopupCase c{"", 1, 3, PARTY, 20};
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare(m, c);
        m.write8(PLAYER_FLAGS, 0x10);
    });
    // 200 calls are more than the 181 that would draw the window, so a timer that counted at all
    // would be caught.
    for (int call = 0; call < 200; ++call) {
        ASSERT_EQ(pair.call(0x01, POPUP).difference, "");
        ASSERT_EQ(pair.translated.read8(POPUP_TIMER), 0);
    }
    EXPECT_EQ(tiles_of(pair.translated), pattern(0x80));
    EXPECT_EQ(read16(pair.translated, BG_SAVE), 0x0000);
}

// The close also comes straight from the step handler.
TEST(StatusPopup, CloseRestoresFromTheDrawTurnOn) {
    for (uint8_t timer : {uint8_t(0x00), uint8_t(0xB3), uint8_t(0xB4), uint8_t(0xB5)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6640, [&](GuestMachine& m) {
            prepare(m, {"", 1, 3, PARTY, 20});
            m.write8(POPUP_TIMER, timer);
            // A hand-made save: the map's first cell as address, then 6 * 20 = 120 tiles of $44, a
            // value the fill pattern does not contain.
            write16(m, BG_SAVE, 0x9800);
            m.fill(BG_SAVE + 2, 120, 0x44);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(POPUP_TIMER), 0);
        // The timer is cleared in all four cases, but the tiles come back only from $B4 on; below
        // that the first cell keeps its $80.
        EXPECT_EQ(r.translated.ctx().vram[0x1800], timer >= 0xB4 ? 0x44 : pattern(0x80)[0]) << int(timer);
    }
}

}  // namespace
