// The spell windows of the command menu (bank $03) on both paths: the field
// spell list of the member at the caster cursor (spells the field cannot
// use counted and not shown, empty rows filled, the second game's first
// member), the spell page with its two pages and marks, the number window's
// cost and hit points, and the window openers with the step they choose.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

constexpr uint16_t PAGE_WINDOW = 0x5C19, FIRST_PAGE = 0x5D9B, TURN_PAGE = 0x5E54, SPELL_WINDOW = 0x607C;
constexpr uint16_t NUMBER_WINDOW = 0x60C6, FIELD_LIST = 0x60DB, COST = 0x61AE, HIT_POINTS = 0x61FB;
constexpr uint16_t SPELL_COUNT = 0xCB3C, MENU_PANEL = 0xC8B9, PAGE_MARK = 0x9E11;
// The page canvas holds seven rows of nine tiles at 16 bytes each, 1008 bytes, so it ends exactly
// where `AFTER_PAGE_CANVAS` begins.
constexpr uint16_t SPELL_CANVAS = 0x8800, PAGE_CANVAS = 0x8C10, AFTER_PAGE_CANVAS = 0x9000, NUMBER_CANVAS = 0x8D00;
constexpr int SPELLS_KNOWN = 0x1F, NAME_TILES = 9;
// `NONE` stands for a row where nothing is printed, `EMPTY_ROW` for the name entry that fills an
// unused row. The two are different results and the cases tell them apart.
constexpr int NONE = -1, EMPTY_ROW = 0x20;

// Game `game`, a party of three in the order 0, 2, 1, the caster cursor on
// `position`, the member there knowing `known` spells.
void with_caster(GuestMachine& m, uint8_t game, uint8_t position, uint8_t member, uint8_t known) {
    // In the second game position 1 is member 2 and position 2 is member 1, so `position` and
    // `member` have to be passed as a matching pair.
    prepare_party(m, game, game ? 3 : 1, game ? Bytes{0, 2, 1} : Bytes{0, 1, 2});
    // Bit 7 is set so that a routine which forgets to mask the cursor looks up the wrong position.
    m.write8(uint16_t(MENU_CURSOR + 1), uint8_t(position | 0x80));
    m.write8(uint16_t(record(member) + SPELLS_KNOWN), known);
    // Covers the count byte before the list and 16 bytes of the list, so a byte that still reads
    // $99 was not written.
    m.fill(WORK_LIST - 1, 17, 0x99);
}

// Each row of `rows` tiles from `canvas` against the name printed on its own.
void expect_rows(GuestMachine& m, uint16_t canvas, const std::vector<int>& names, int rows) {
    for (int row = 0; row < rows; ++row) {
        // Rows past the end of `names` are expected to be blank, so a short list also checks that
        // nothing is printed below it.
        const int name = row < int(names.size()) ? names[size_t(row)] : NONE;
        // A row takes 16 * 9 = 144 bytes, so row 1 of a canvas at $8800 starts at $8890.
        const uint16_t at = uint16_t(canvas + 16 * NAME_TILES * row);
        EXPECT_EQ(canvas_bytes(m, at, NAME_TILES), printed(5, name, at, NAME_TILES)) << "row " << row;
    }
}

struct ListCase {
    const char* name;
    uint8_t game, position, member, known;
    Bytes list;              // $CB3C onward: count, then the entries
    std::vector<int> rows;   // the names the rows show
};

class FieldList : public testing::TestWithParam<ListCase> {};

TEST_P(FieldList, EntriesCountAndRows) {
    const ListCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FIELD_LIST, [&](GuestMachine& m) {
        with_caster(m, c.game, c.position, c.member, c.known);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(SPELL_COUNT, c.list.size()), c.list);
    // $CB45 is the ninth entry; the $99 from `with_caster` must still be there.
    EXPECT_EQ(m.read8(0xCB45), 0x99) << "eight entries cleared, no more";
    expect_rows(m, SPELL_CANVAS, c.rows, 7);
}

// Four spells known in the first game are $04, $00, $02 and $09; only $04 and $09 work in the
// field, so the count is 2. An empty list has $FF as its first entry. The first game fills six
// rows and the second seven, but the second game's first member gets no filler rows at all,
// whatever the record says is known.
INSTANTIATE_TEST_SUITE_P(
    Lists, FieldList,
    testing::Values(
        ListCase{"FirstGameFourKnown", 0, 0, 0, 4, {2, 0x04, 0x09, 0x00}, {0x04, 0x09, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW}},
        ListCase{"FirstGameAllKnown", 0, 0, 0, 10, {6, 0x04, 0x09, 0x06, 0x07, 0x08, 0x05, 0x00}, {0x04, 0x09, 0x06, 0x07, 0x08, 0x05}},
        ListCase{"FirstGameNoneKnown", 0, 0, 0, 0, {0, 0xFF, 0x00}, std::vector<int>(6, EMPTY_ROW)},
        ListCase{"SecondGameFirstMember", 1, 0, 0, 3, {0, 0xFF, 0x00}, {}},
        ListCase{"SecondGameAllThirteen", 1, 2, 1, 13, {7, 0x15, 0x19, 0x1B, 0x1A, 0x16, 0x1D, 0x1F, 0x00},
                 {0x15, 0x19, 0x1B, 0x1A, 0x16, 0x1D, 0x1F}},
        ListCase{"SecondGameFiveKnown", 1, 1, 2, 5, {2, 0x16, 0x1C, 0x00},
                 {0x16, 0x1C, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW}}),
    [](const testing::TestParamInfo<ListCase>& i) { return std::string(i.param.name); });

Bytes marks(GuestMachine& m) { return {cell_at(m, PAGE_MARK), cell_at(m, PAGE_MARK + 1)}; }

// Member 1 of the second game knowing `known`: the first page, then `turns`
// page turns; the marks, the page flag and the rows after each.
struct PageStep {
    Bytes marks;
    uint8_t panel;
    std::vector<int> rows;
};

// The two machines are kept between the steps, because a page turn works from the page flag and
// screen the previous call left. New machines for each step would test only the first page.
void page_run(uint8_t known, const std::vector<PageStep>& steps) {
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        with_caster(m, 1, 2, 1, known);
        m.write8(MENU_PANEL, 0);
        // Fills the row just below the page with a pattern, which must survive each step.
        for (int i = 0; i < 16 * NAME_TILES; ++i) m.ctx().vram[AFTER_PAGE_CANVAS - 0x8000 + i] = 0x5A;
    });
    for (size_t step = 0; step < steps.size(); ++step) {
        const GuestCallPair r = pair.call(BANK, step == 0 ? FIRST_PAGE : TURN_PAGE);
        ASSERT_EQ(r.difference, "") << "step " << step;
        GuestMachine& m = pair.translated;
        EXPECT_EQ(marks(m), steps[step].marks) << "step " << step;
        EXPECT_EQ(m.read8(MENU_PANEL), steps[step].panel) << "step " << step;
        expect_rows(m, PAGE_CANVAS, steps[step].rows, 7);
        EXPECT_EQ(Bytes(m.ctx().vram + (AFTER_PAGE_CANVAS - 0x8000), m.ctx().vram + (AFTER_PAGE_CANVAS - 0x8000) + 16 * NAME_TILES),
                  Bytes(16 * NAME_TILES, 0x5A))
            << "step " << step << ": seven rows, no eighth";
    }
}

// The spells in the order the member learns them, including those that the field list leaves out,
// such as $0A and $10.
const std::vector<int> FIRST_SEVEN = {0x15, 0x0A, 0x19, 0x10, 0x1B, 0x1A, 0x16};

// Exactly seven spells fit one page, so the edge stays plain and a turn shows the same rows with
// the flag still 0.
TEST(SpellPage, SevenSpellsOnePagePlainEdge) {
    page_run(7, {{{0x6B, 0x6B}, 0, FIRST_SEVEN}, {{0x6B, 0x6B}, 0, FIRST_SEVEN}});
}

// The smallest number that needs a second page: the eighth spell stands alone there over six blank
// rows. The first mark is the page's digit tile, $71 and then $72, and a second turn leads back.
TEST(SpellPage, EightSpellsTurnBothWays) {
    page_run(8, {{{0x71, 0x62}, 0, FIRST_SEVEN}, {{0x72, 0x62}, 1, {0x1D}}, {{0x71, 0x62}, 0, FIRST_SEVEN}});
}

TEST(SpellPage, ThirteenSpellsSecondPageHoldsSix) {
    page_run(13, {{{0x71, 0x62}, 0, FIRST_SEVEN}, {{0x72, 0x62}, 1, {0x1D, 0x0B, 0x13, 0x0E, 0x1F, 0x14}}});
}

// With nothing known a turn must not switch the flag or draw the page marks.
TEST(SpellPage, NoSpellsEmptyPageAndTheTurnOnlyClears) {
    page_run(0, {{{0x6B, 0x6B}, 0, {}}, {{0x6B, 0x6B}, 0, {}}});
}

// The first game's one list, from its own word of the game table.
TEST(SpellPage, FirstGameMemberKnowingFour) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FIRST_PAGE, [](GuestMachine& m) {
        with_caster(m, 0, 0, 0, 4);
        m.write8(MENU_PANEL, 0);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(marks(r.translated), (Bytes{0x6B, 0x6B}));
    expect_rows(r.translated, PAGE_CANVAS, {0x04, 0x00, 0x02, 0x09}, 7);
}

TEST(SpellPage, SecondGameFirstMemberShowsNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FIRST_PAGE, [](GuestMachine& m) { with_caster(m, 1, 0, 0, 5); });
    ASSERT_EQ(r.difference, "");
    expect_rows(r.translated, PAGE_CANVAS, {}, 7);
}

TEST(SpellPage, WindowAndCanvas) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PAGE_WINDOW, [](GuestMachine& m) { with_caster(m, 1, 1, 2, 3); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(map_difference(m, rom_block(m, 0x745B), 0x9C07), "");
    // 63 tiles are the seven rows of nine; the window alone leaves them blank, with no names yet.
    EXPECT_EQ(canvas_bytes(m, PAGE_CANVAS, 63), printed(5, NONE, PAGE_CANVAS, 63));
}

// The three digit cells at `cell`.
Bytes digits(GuestMachine& m, uint16_t cell) { return {cell_at(m, cell), cell_at(m, uint16_t(cell + 1)), cell_at(m, uint16_t(cell + 2))}; }

TEST(NumberWindow, CostAgainstTheCastersMagicPoints) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, COST, [](GuestMachine& m) {
        with_caster(m, 1, 1, 2, 5);
        // The spell cursor is on entry 1, spell $18, which costs 15. Digits are tiles $70 to $79
        // and a leading zero is the blank $7E, so the cost reads $7E, $71, $75.
        m.write(WORK_LIST, Bytes{0x15, 0x18});
        m.write8(uint16_t(MENU_CURSOR + 2), 1);
        m.write8(uint16_t(record(2) + 0x0E), 123);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(digits(m, 0x9E01), (Bytes{0x7E, 0x71, 0x75})) << "the cost, 15";
    EXPECT_EQ(digits(m, 0x9E05), (Bytes{0x71, 0x72, 0x73})) << "the magic points";
    EXPECT_EQ(canvas_bytes(m, NUMBER_CANVAS, 6), printed(1, 2, NUMBER_CANVAS, 6));
}

TEST(NumberWindow, HitPointsOfTheTarget) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, HIT_POINTS, [](GuestMachine& m) {
        with_caster(m, 1, 1, 2, 5);
        // The target cursor, $82, is position 2 and so member 1, not the caster. 7 of 250 checks
        // two leading blanks, and also that the final zero of 250 is printed as a digit.
        m.write8(uint16_t(MENU_CURSOR + 3), 0x82);
        m.write(uint16_t(record(1) + 0x0C), Bytes{7, 250});
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(digits(m, 0x9E01), (Bytes{0x7E, 0x7E, 0x77}));
    EXPECT_EQ(digits(m, 0x9E05), (Bytes{0x72, 0x75, 0x70}));
    EXPECT_EQ(canvas_bytes(m, NUMBER_CANVAS, 6), printed(1, 3, NUMBER_CANVAS, 6));
}

TEST(NumberWindow, Block) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, NUMBER_WINDOW, [](GuestMachine& m) { with_caster(m, 1, 1, 2, 5); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(map_difference(r.translated, rom_block(r.translated, 0x7816), 0x9DA0), "");
}

struct OpenCase {
    const char* name;
    uint8_t game, count;
    uint16_t block;
    uint8_t step;
};

class SpellWindow : public testing::TestWithParam<OpenCase> {};

TEST_P(SpellWindow, BlockAndStep) {
    const OpenCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SPELL_WINDOW, [&](GuestMachine& m) {
        with_caster(m, c.game, 0, 0, 4);
        // Set after `with_caster`, which prepares its own party size; the count alone decides the
        // opening step in the second game.
        m.write8(PARTY_COUNT, c.count);
        m.write8(CMD_MENU_STEP, 0x55);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CMD_MENU_STEP), c.step);
    Block window = rom_block(m, c.block);
    // Step 1 means the caster is already settled, so the opener also builds the list and puts the
    // number window on top. With step 0 a caster is still to be chosen, and the list bytes keep
    // their $99.
    if (c.step == 1) {
        // the number window over it, the list built
        const Block numbers = rom_block(m, 0x7816);
        Overlay over;
        for (int row = 0; row < numbers.height; ++row)
            for (int column = 0; column < numbers.width; ++column)
                over[uint16_t(0x9DA0 + 32 * row + column)] = numbers.tiles[size_t(row * numbers.width + column)];
        EXPECT_EQ(map_difference(m, window, 0x9C68, over), "");
        // Four known spells give two field spells in the first game. In the second game the caster
        // is the first member, whose list is empty.
        EXPECT_EQ(m.read8(SPELL_COUNT), c.game ? 0 : 2);
    } else {
        EXPECT_EQ(map_difference(m, window, 0x9C68), "");
        EXPECT_EQ(m.read8(SPELL_COUNT), 0x99) << "no list yet";
    }
}

INSTANTIATE_TEST_SUITE_P(Openers, SpellWindow,
                         testing::Values(OpenCase{"FirstGame", 0, 1, 0x78FB, 1}, OpenCase{"SecondGameParty", 1, 3, 0x7845, 0},
                                         OpenCase{"SecondGameAlone", 1, 1, 0x7845, 1}),
                         [](const testing::TestParamInfo<OpenCase>& i) { return std::string(i.param.name); });

}  // namespace
