// The item-swap facility (facility 12): visits run frame by frame with the
// facility-frame fixture on both paths, both games and both models. The
// event that opens it is not run here: each test sets the offered item
// (facility_arg) and the flag to set (pending_flag_number) as that event
// leaves them. Covered: the opening messages, the member windows and the
// member choice, the item window's pages, rows and marks, the checks of the
// chosen item (the refusal jingle, the refused items), the swap itself and
// its flag, and the ways back and out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t SWAP = 12;
constexpr MessagePlace MESSAGES = {0x110B, 0x25, 1, 0x0B};
constexpr int OFFER = 0x00, WHO = 0x01, WHICH = 0x02, FIXED = 0x03, REFUSED = 0x04, LEFT_BEHIND = 0x05,
              SWAPPED = 0x06, OFFER_ALONE = 0x0D, OFFER_PARTY = 0x0E, BACK = 0x2A, LEFT_UNNAMED = 0x2E;

constexpr uint16_t FACILITY_ARG = 0xC8FA, PENDING_FLAG = 0xCBA8, EVENT_FLAGS = 0xD236, FACILITY_ITEM = 0xC8F5,
                   FACILITY_PRICE = 0xC8F6, NAME_BUFFER = 0xC0C8, ITEM_NAME_ARG = TEXT_ARGS + 0x1B,
                   OFFERED_NAME_ARG = TEXT_ARGS + 0x2A, MENU_TEMP_CELL = 0xC909, ITEM_CANVAS = 0x9060;
constexpr uint16_t SWAP_MEMBER = MENU_CURSOR + 1, SWAP_ROW = MENU_CURSOR + 2, SWAP_PAGE = MENU_CURSOR + 3;
constexpr uint16_t MEMBER_WINDOW = 0x0040, ITEM_WINDOW = 0x0048, PAGE_NUMBER = 0x0111;
constexpr uint16_t MEMBER_CELLS[3] = {0x00A1, 0x00E1, 0x0121}, ROW_CELLS[3] = {0x0069, 0x00A9, 0x00E9},
                   MARK_CELLS[3] = {0x0068, 0x00A8, 0x00E8};
constexpr uint8_t EDGE = 0x68, EQUIPPED_MARK = 0x6F, BOTTOM = 0x6B, PAGE_END = 0x62;
constexpr uint8_t SONG_REFUSAL = 0x09, FLAG = 0x2B;  // event flag $2B: byte 5, bit $10
constexpr uint8_t RECORD_ATTACK = 0x10, RECORD_BASE_ATTACK = 0x13, RECORD_SPELLS = 0x1F, RECORD_EQUIPMENT = 0x21;
constexpr uint8_t SPRITE_CLIP_WINDOW = 3;

using Setting = std::tuple<uint32_t, int>;  // model, game

std::string setting_name(const Setting& s) {
    return model_name(std::get<0>(s)) + (std::get<1>(s) ? "SecondGame" : "FirstGame");
}

// The item window's tiles: frame, three name lines of canvas tiles.
Bytes item_window_tiles() {
    Bytes t = {0x64};
    t.insert(t.end(), 10, 0x6A);
    t.push_back(0x65);
    for (int line = 0; line < 3; ++line) {
        t.push_back(EDGE), t.push_back(BLANK);
        for (int i = 0; i < 9; ++i) t.push_back(uint8_t(0x06 + 9 * line + i));
        t.push_back(0x69);
        if (line < 2) {
            t.push_back(EDGE);
            t.insert(t.end(), 10, BLANK);
            t.push_back(0x69);
        }
    }
    t.push_back(0x66);
    t.insert(t.end(), 10, BOTTOM);
    t.push_back(0x67);
    return t;
}

// The member window for 2 or 3 members: the heading's canvas tiles $02-$05,
// the separator, the names' tiles $54 on.
Bytes member_window_tiles(int members) {
    Bytes t = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0x02, 0x03, 0x04, 0x05, 0x7E, 0x69,
               0x6C, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6E};
    for (int p = 0; p < members; ++p) {
        if (p) {
            for (uint8_t c : {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69}) t.push_back(c);
        }
        t.push_back(0x68), t.push_back(0x7E);
        for (int i = 0; i < 4; ++i) t.push_back(uint8_t(0x54 + 4 * p + i));
        t.push_back(0x7E), t.push_back(0x69);
    }
    for (uint8_t c : {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}) t.push_back(c);
    return t;
}

// The tile data of text `group`/`entry` printed alone into a cleared canvas
// of one line of `tiles` tiles at `canvas` (a scratch machine of the same
// model and game).
const Bytes& printed_pixels(uint32_t model, int game, uint16_t canvas, int tiles, int group, int entry) {
    static std::map<std::tuple<uint32_t, int, uint16_t, int, int>, Bytes> lines;
    const auto key = std::make_tuple(model, game, canvas, group, entry);
    auto found = lines.find(key);
    if (found != lines.end()) return found->second;
    FacilityFrames scratch(model);
    scratch.set(GAME_SELECT, uint8_t(game));
    scratch.both([&](GuestMachine& g) { g.set_hl(canvas), g.set_de(uint16_t(tiles << 8 | 1)); });
    EXPECT_EQ(scratch.pair.call(0x00, 0x0931).difference, "");
    scratch.both([&](GuestMachine& g) { g.write8(MSG_GROUP, uint8_t(group)), g.write8(MSG_INDEX, uint8_t(entry)); });
    EXPECT_EQ(scratch.pair.call(0x0E, 0x400F).difference, "");
    return lines[key] = scratch.m().read(canvas, uint16_t(16 * tiles));
}
// Item line `entry` (group 2) in a line of the item-name canvas.
const Bytes& line_pixels(uint32_t model, int game, int entry) {
    return printed_pixels(model, game, ITEM_CANVAS, 9, 2, entry);
}

class SwapVisit : public FacilityVisit {
  public:
    SwapVisit(const Setting& s, int members) : FacilityVisit(std::get<0>(s), SWAP, MESSAGES), game(std::get<1>(s)),
                                                members(members) {
        f.set(GAME_SELECT, uint8_t(game));
        f.set(PARTY_COUNT, uint8_t(members));
        f.set(FACILITY_ARG, 0x09);
        f.both([](GuestMachine& g) { write16(g, PENDING_FLAG, FLAG), g.fill(EVENT_FLAGS, 64, 0); });
        f.set(CURRENT_MUSIC, 0x21);
    }
    const int game, members;

    bool flag_set() { return (read(EVENT_FLAGS + FLAG / 8) & (0x80 >> (FLAG % 8))) != 0; }
    // The opening, its message read, and the yes/no window.
    void to_first_choice(const Scroll& scroll = DEFAULT_SCROLL) {
        f.both([](GuestMachine& m) { m.fill(LABEL_TILES, 32, 0); });
        ASSERT_NO_FATAL_FAILURE(open(1, scroll));
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 2);
    }
    // From the yes/no window: the swap entry, then, for a party, the member
    // choice up to its cursor.
    void to_member_choice() {
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_NO_FATAL_FAILURE(frame());
        if (members < 2) return;
        ASSERT_EQ(last_message(), WHO);
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), 2);
    }
    // From the member choice (A there), or for one member from the swap
    // entry, to the item choice's cursor.
    void to_item_choice() {
        if (members >= 2) {
            ASSERT_NO_FATAL_FAILURE(frame(A));
            ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
            ASSERT_NO_FATAL_FAILURE(frame());
        }
        ASSERT_EQ(read(MENU_SUBSTATE), 1);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), WHICH);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), 1) << "the item window waits for the message";
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), 2);
    }
    // The whole way from the opening to the item choice.
    void to_items() {
        ASSERT_NO_FATAL_FAILURE(to_first_choice());
        ASSERT_NO_FATAL_FAILURE(to_member_choice());
        ASSERT_NO_FATAL_FAILURE(to_item_choice());
    }
    // Down the item cursor until it is on `row`, then A and the check's
    // frame.
    void choose_row(int row) {
        for (int i = 0; i < 3 && read(SWAP_ROW) != row; ++i) ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
        ASSERT_EQ(read(SWAP_ROW), row);
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(read(MENU_STEP), 3);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    uint8_t tile(uint16_t offset) { return f.window_tiles(offset, 1, 1)[0]; }
    Bytes marks() { return {tile(MARK_CELLS[0]), tile(MARK_CELLS[1]), tile(MARK_CELLS[2])}; }
    Bytes page_number() { return f.window_tiles(PAGE_NUMBER, 2, 1); }
    // The item-name canvas shows these three lines.
    void expect_lines(std::vector<int> entries, const char* when) {
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(m().read(uint16_t(ITEM_CANVAS + 0x90 * i), 0x90), line_pixels(std::get<0>(setting()), game, entries[i]))
                << when << ": line " << i << " should be entry " << entries[i];
        }
    }
    Setting setting() { return {f.colour() ? GB_MODEL_CGB : GB_MODEL_DMG, game}; }
    // The name of item `item` as the text engine copies it (into the field
    // pop-up's save buffer, which this facility does not use).
    Bytes item_name(uint8_t item) {
        f.both([&](GuestMachine& g) { g.set_hl(uint16_t(0x0B00 | item)), g.set_de(BG_SAVE_BUFFER); });
        EXPECT_EQ(f.pair.call(0x00, 0x0903).difference, "");
        Bytes name;
        for (uint16_t a = BG_SAVE_BUFFER; read(a) != 0xF0 && name.size() < 16; ++a) name.push_back(read(a));
        name.push_back(0xF0);
        return name;
    }
    // After a swap: message 6, then the close.
    void closes_after(int message) {
        EXPECT_EQ(last_message(), message);
        EXPECT_EQ(read(MENU_STATE), 4);
        ASSERT_NO_FATAL_FAILURE(read_message());
        EXPECT_TRUE(f.visiting()) << "closing waits for the message";
        f.set(SPRITE_CLIP_MODE, SPRITE_CLIP_WINDOW);
        ASSERT_NO_FATAL_FAILURE(frame());
        expect_closed();
        EXPECT_EQ(read(MENU_SUBSTATE), 0);
        EXPECT_EQ(read(SPRITE_CLIP_MODE), 0);
    }
};

Bytes numbered(int count, uint8_t first = 0x30) {
    Bytes slots;
    for (int i = 0; i < count; ++i) slots.push_back(uint8_t(first + i));
    return slots;
}

class Swap : public testing::TestWithParam<Setting> {};

// The opening message by game and party size; the yes/no window after it.
TEST_P(Swap, OpensWithTheOfferOfItsGameAndParty) {
    const int game = std::get<1>(GetParam());
    for (int members = 1; members <= 3; ++members) {
        SwapVisit v(GetParam(), members);
        ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
        const int expected = game == 0 ? OFFER : members < 2 ? OFFER_ALONE : OFFER_PARTY;
        EXPECT_EQ(v.messages.front(), expected) << members << " members";
        v.expect_choice_window();
        EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
        EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
        EXPECT_EQ(v.read(MENU_STEP), 0);
        ASSERT_NO_FATAL_FAILURE(v.frame(SELECT | RIGHT | LEFT | UP | DOWN));
        EXPECT_EQ(v.read(MENU_STATE), 2) << "Select and newly pressed directions answer nothing";
        EXPECT_EQ(v.read(MENU_CURSOR), 0);
    }
}

// Two and three members: the member window of the party's size with its
// cursor rows, the heading printed, the item window with the first member's
// page.
TEST_P(Swap, TheMemberWindowsOfTheParty) {
    for (int members = 2; members <= 3; ++members) {
        SwapVisit v(GetParam(), members);
        v.set_items(0, {0x85, 0x06, 0x12});
        v.f.set(ITEM_STACKS, 0x40);
        v.f.both([](GuestMachine& g) { g.fill(0x9020, 0x40, 0x55); });
        ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
        ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
        EXPECT_EQ(v.f.window_tiles(MEMBER_WINDOW, 8, 2 * members + 3), member_window_tiles(members)) << members;
        EXPECT_EQ(v.f.window_tiles(ITEM_WINDOW, 12, 7).size(), 84u);
        Bytes item_window = v.f.window_tiles(ITEM_WINDOW, 12, 7);
        item_window[12] = item_window[36] = item_window[60] = EDGE;  // the mark cells
        item_window[13] = item_window[37] = item_window[61] = BLANK;  // the cursor cells
        EXPECT_EQ(item_window, item_window_tiles()) << members;
        EXPECT_EQ(v.marks(), (Bytes{EQUIPPED_MARK, EDGE, EDGE}));
        EXPECT_EQ(v.read(SWAP_ROW), 1) << "the first unequipped item";
        v.expect_lines({0x05, 0x06, 0x69}, "member 0's page");
        EXPECT_EQ(v.m().read(0x9020, 0x40), printed_pixels(std::get<0>(GetParam()), v.game, 0x9020, 4, 9, 8))
            << "the heading printed";
        if (v.f.colour()) {
            EXPECT_EQ(v.f.window_attributes(MEMBER_WINDOW, 8, 2 * members + 3), Bytes(8 * (2 * members + 3), 0));
        }
        v.f.set(CURSOR_BLINK, 0);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        Bytes cursor;
        for (int p = 0; p < members; ++p) cursor.push_back(v.tile(MEMBER_CELLS[p]));
        Bytes expected(size_t(members), BLANK);
        expected[0] = CURSOR;
        EXPECT_EQ(cursor, expected) << "the member cursor's rows";
        EXPECT_EQ(v.f.window_tiles(CHOICE_WINDOW + 32, 6, 4), v.field_tiles(CHOICE_WINDOW + 32, 6, 4))
            << "the yes/no window erased (its top row lies under the item window's bottom edge)";
    }
}

// Up and Down move the member cursor round the party; each move shows the
// new member's first page with the cursor on its first unequipped item.
TEST_P(Swap, UpAndDownShowTheNewMembersFirstUnequippedItem) {
    SwapVisit v(GetParam(), 3);
    v.set_items(0, numbered(10));
    v.set_items(1, {0x81, 0x82, 0x83, 0x84, 0x05});
    v.set_items(2, {0x81, 0x82, 0x83});
    ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
    ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_EQ(v.read(SWAP_PAGE), 2);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, A | B | SELECT | START));
    EXPECT_EQ(v.read(SWAP_PAGE), 2) << "held buttons other than Up and Down keep the page";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    EXPECT_EQ(v.read(SWAP_PAGE), 1) << "Left turns back";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(SWAP_MEMBER), 1);
    EXPECT_EQ(v.read(SWAP_PAGE), 1);
    EXPECT_EQ(v.read(SWAP_ROW), 1);
    EXPECT_EQ(v.read(MENU_TEMP_CELL), 5);
    EXPECT_EQ(v.marks(), (Bytes{EQUIPPED_MARK, EDGE, EDGE}));
    v.expect_lines({0x04, 0x05, 0x00}, "member 1's page 1");
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(SWAP_MEMBER), 2);
    EXPECT_EQ(v.read(SWAP_PAGE), 0) << "the first unequipped slot is empty";
    EXPECT_EQ(v.read(SWAP_ROW), 0);
    EXPECT_EQ(v.page_number(), (Bytes{BOTTOM, BOTTOM}));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(SWAP_MEMBER), 0) << "Down on the last wraps";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(SWAP_MEMBER), 2) << "Up on the first wraps";
    EXPECT_EQ(v.marks(), (Bytes{EQUIPPED_MARK, EQUIPPED_MARK, EQUIPPED_MARK})) << "member 2's page";
    v.expect_lines({0x01, 0x02, 0x03}, "member 2's page 0");
}

// Pages in both choices: Right through 0-3 with ten items and Left from 0
// to 3; page 3 shows slot 9 alone with plain marks and $74 $62.
TEST_P(Swap, TenItemsRunThroughFourPages) {
    for (int members : {3, 1}) {
        SwapVisit v(GetParam(), members);
        const int member = 0;
        Bytes slots = numbered(10);
        slots[0] = 0xB0, slots[7] = 0xB7, slots[8] = 0xB8;  // equipped
        v.set_items(member, slots);
        v.set_record(member, RECORD_SPELLS, 0x85);  // the bytes after the slots are not items
        v.set_record(member, RECORD_SPELLS + 1, 0x07);
        ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
        ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
        ASSERT_NO_FATAL_FAILURE(v.to_item_choice());
        const std::string where = members > 1 ? "item choice of a party" : "item choice alone";
        EXPECT_EQ(v.read(SWAP_PAGE), 0) << where;
        EXPECT_EQ(v.read(SWAP_ROW), 1) << where;
        EXPECT_EQ(v.page_number(), (Bytes{0x71, PAGE_END})) << where;
        const Bytes page_marks[4] = {{EQUIPPED_MARK, EDGE, EDGE}, {EDGE, EDGE, EDGE}, {EDGE, EQUIPPED_MARK, EQUIPPED_MARK},
                                     {EDGE, EDGE, EDGE}};
        const std::vector<int> page_lines[4] = {{0x30, 0x31, 0x32}, {0x33, 0x34, 0x35}, {0x36, 0x37, 0x38}, {0x39, 0x00, 0x00}};
        for (int page : {1, 2, 3, 0}) {
            ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
            EXPECT_EQ(v.read(SWAP_PAGE), page) << where;
            EXPECT_EQ(v.page_number(), (Bytes{uint8_t(0x71 + page), PAGE_END})) << where;
            EXPECT_EQ(v.marks(), page_marks[page]) << where << ": page " << page;
            v.expect_lines(page_lines[page], "page by Right");
        }
        ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
        EXPECT_EQ(v.read(SWAP_PAGE), 3) << where << ": Left from page 0";
        EXPECT_EQ(v.read(SWAP_ROW), 0) << where << ": page 3 has one row";
        EXPECT_EQ(v.read(CURSOR_BLINK), 0) << where;
        EXPECT_EQ(v.marks(), (Bytes{EDGE, EDGE, EDGE})) << where;
        v.expect_lines({0x39, 0x00, 0x00}, "page 3");
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        EXPECT_EQ(v.read(SWAP_ROW), 0) << where << ": Down stays on page 3's one row";
        ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
        EXPECT_EQ(v.read(SWAP_PAGE), 2) << where;
        EXPECT_EQ(v.tile(ROW_CELLS[0]), CURSOR) << where << ": drawn at once";
    }
}

// The row held to the new page's last item; Right wins over Left; a single
// page stays but is drawn again.
struct TurnCase {
    const char* name;
    int items, row;
    uint8_t turn;
    int page_after, row_after;
};
class SwapTurn : public testing::TestWithParam<std::tuple<Setting, TurnCase>> {};
TEST_P(SwapTurn, TurnsThePage) {
    const TurnCase c = std::get<1>(GetParam());
    SwapVisit v(std::get<0>(GetParam()), 1);
    v.set_items(0, numbered(c.items));
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    for (int i = 0; i < c.row; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_EQ(v.read(SWAP_ROW), c.row);
    v.f.both([](GuestMachine& g) { g.fill(ITEM_CANVAS, 0x1B0, 0x33), g.fill(ITEM_CANVAS + 0x1B0, 0xA0, 0x5C); });
    ASSERT_NO_FATAL_FAILURE(v.frame(0, c.turn));
    EXPECT_EQ(v.m().read(ITEM_CANVAS + 0x1B0, 0xA0), Bytes(0xA0, 0x5C)) << "the tiles after the canvas kept";
    EXPECT_EQ(v.read(SWAP_PAGE), c.page_after);
    EXPECT_EQ(v.read(SWAP_ROW), c.row_after);
    EXPECT_NE(v.m().read(ITEM_CANVAS, 0x90), Bytes(0x90, 0x33)) << "the page drawn again";
    EXPECT_EQ(v.page_number(), c.items >= 4 ? (Bytes{uint8_t(0x71 + c.page_after), PAGE_END}) : (Bytes{BOTTOM, BOTTOM}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.tile(ROW_CELLS[c.row_after]), CURSOR);
}
const TurnCase TURNS[] = {
    {"ThreeItemsRight", 3, 2, RIGHT, 0, 2},      {"ThreeItemsLeft", 3, 1, LEFT, 0, 1},
    {"NoItemsRight", 0, 0, RIGHT, 0, 0},         {"FourItemsRow2Right", 4, 2, RIGHT, 1, 0},
    {"FiveItemsRow2Right", 5, 2, RIGHT, 1, 1},   {"FiveItemsRow2Left", 5, 2, LEFT, 1, 1},
    {"SixItemsRow2Right", 6, 2, RIGHT, 1, 2},    {"TenItemsRightAndLeft", 10, 2, RIGHT | LEFT, 1, 2},
    {"SevenItemsLeft", 7, 1, LEFT, 2, 0},        {"TenItemsLeftToPageThree", 10, 0, LEFT, 3, 0}};

// The member choice holds the row to the page's items as well.
TEST_P(Swap, TheMemberChoiceHoldsTheRowOnThePage) {
    for (int items : {4, 5}) {
        SwapVisit v(GetParam(), 2);
        Bytes slots = numbered(items);
        slots[0] |= 0x80, slots[1] |= 0x80;
        v.set_items(0, slots);
        ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
        ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
        ASSERT_EQ(v.read(SWAP_ROW), 2);
        ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
        EXPECT_EQ(v.read(SWAP_PAGE), 1);
        EXPECT_EQ(v.read(SWAP_ROW), items - 4) << items << " items";
        ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
        EXPECT_EQ(v.read(SWAP_PAGE), 0);
        EXPECT_EQ(v.read(SWAP_ROW), items - 4) << "page 0 keeps the row";
    }
}

// The item lines of the stacking items tell their copies; with three items
// or fewer the bottom edge shows no page number.
TEST_P(Swap, StackingItemsByTheirCountLines) {
    {
        SwapVisit v(GetParam(), 1);
        v.set_items(0, {0x12, 0x16});
        v.f.set(ITEM_STACKS, 0x36);
        ASSERT_NO_FATAL_FAILURE(v.to_items());
        v.expect_lines({0x68, 0x71, 0x00}, "three and six copies");
    }
    SwapVisit v(GetParam(), 1);
    v.set_items(0, {0x92, 0x12, 0x16});
    v.f.set(ITEM_STACKS, 0x41);
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    v.expect_lines({0x69, 0x69, 0x6C}, "the stacking items");
    EXPECT_EQ(v.marks(), (Bytes{EQUIPPED_MARK, EDGE, EDGE}));
    EXPECT_EQ(v.page_number(), (Bytes{BOTTOM, BOTTOM}));
    EXPECT_EQ(v.read(SWAP_ROW), 1);
    Bytes choice = choice_window_tiles();
    choice[7] = CHOSEN;  // the swap entry's chosen mark
    EXPECT_EQ(v.f.window_tiles(CHOICE_WINDOW + 32, 6, 4), Bytes(choice.begin() + 6, choice.end()))
        << "a party of one keeps the yes/no window below the item window";
}

// The item cursor's place: after equipped items, on the first unequipped
// one; all equipped, or an empty slot first, give page 0, row 0.
TEST_P(Swap, TheFirstUnequippedItemPlacesTheCursor) {
    struct Case {
        const char* name;
        Bytes slots;
        int page, row;
    };
    const Case cases[] = {{"ThreeEquippedThenOne", {0x81, 0x82, 0x83, 0x04, 0x05}, 1, 0},
                          {"SevenEquippedThenOne", {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x08}, 2, 1},
                          {"NineEquippedThenOne", {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x0A}, 3, 0},
                          {"AllEquipped", Bytes(10, 0x85), 0, 0},
                          {"TwoEquippedThenEmpty", {0x81, 0x82}, 0, 0},
                          {"NoItems", {}, 0, 0}};
    for (const Case& c : cases) {
        SwapVisit v(GetParam(), 3);
        v.set_items(2, c.slots);
        v.set_record(2, RECORD_SPELLS, 0x05);  // not an eleventh slot
        v.f.both([](GuestMachine& g) { g.write8(SWAP_MEMBER, 0x82), g.write8(SWAP_ROW, 0x55), g.write8(SWAP_PAGE, 9); });
        ASSERT_EQ(v.f.pair.call(0x1D, 0x663E).difference, "") << c.name;
        EXPECT_EQ(v.read(SWAP_PAGE), c.page) << c.name;
        EXPECT_EQ(v.read(SWAP_ROW), c.row) << c.name;
    }
}

// B in the member choice: the windows erased, message $2A, then the yes/no
// window again with the cursor on swap.
TEST_P(Swap, BInTheMemberChoiceGoesBackToTheFirstChoice) {
    SwapVisit v(GetParam(), 2);
    ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
    ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    EXPECT_EQ(v.last_message(), BACK);
    EXPECT_EQ(v.read(MENU_STATE), 1);
    EXPECT_EQ(v.read(MENU_CURSOR), 0);
    v.expect_field_picture("both windows erased");
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_choice_window();
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    EXPECT_FALSE(v.flag_set());
}

// B in the item choice: a party goes back to the member choice (message 1
// again, the member kept); a member alone to the first choice ($2A).
TEST_P(Swap, BInTheItemChoice) {
    for (int members : {2, 3}) {
        SwapVisit v(GetParam(), members);
        v.set_items(1, {0x05});
        ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
        ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(v.to_item_choice());
        ASSERT_NO_FATAL_FAILURE(v.frame(B));
        EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
        EXPECT_EQ(v.read(MENU_STEP), 0);
        v.expect_field_picture("the item window erased");
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), WHO);
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.read(SWAP_MEMBER) & 0x7F, 1) << "the member chosen before";
        EXPECT_EQ(v.f.window_tiles(MEMBER_WINDOW, 8, 2 * members + 3), member_window_tiles(members));
    }
    {
        SwapVisit v(GetParam(), 1);
        ASSERT_NO_FATAL_FAILURE(v.to_items());
        ASSERT_NO_FATAL_FAILURE(v.frame(B));
        EXPECT_EQ(v.last_message(), BACK);
        EXPECT_EQ(v.read(MENU_STATE), 1);
        EXPECT_EQ(v.read(MENU_CURSOR), 0);
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        v.expect_choice_window();
        EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
        EXPECT_FALSE(v.flag_set());
    }
}

// An equipped fixed item: the refusal jingle and message 3; once its two
// slots are free the earlier song again and message 2.
TEST_P(Swap, AnEquippedFixedItemPlaysTheJingle) {
    SwapVisit v(GetParam(), 1);
    v.set_items(0, {0xA1, 0x05});
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    ASSERT_NO_FATAL_FAILURE(v.choose_row(0));
    EXPECT_EQ(v.last_message(), FIXED);
    EXPECT_EQ(v.f.frames().back().music, SONG_REFUSAL);
    EXPECT_EQ(v.read(RESUME_MUSIC), 0x21);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 9), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
    EXPECT_EQ(v.m().read(ITEM_NAME_ARG, v.item_name(0x21).size()), v.item_name(0x21));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.read(MENU_SUBSTATE), 2) << "the jingle plays, frame " << i;
        if (i == 0) v.f.free_channel_slots({2});
    }
    v.f.free_channel_slots({3});
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.f.frames().back().music, 0x21) << "the earlier song again";
    EXPECT_EQ(v.read(MENU_SUBSTATE), 1);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), WHICH);
    EXPECT_EQ(v.items(0), (Bytes{0xA1, 0x05, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(v.flag_set());
}

// Each equipped item that may not be taken off: the jingle and message 3,
// the item named; the same item unequipped may go.
TEST_P(Swap, EveryFixedItemStaysEquipped) {
    for (uint8_t item : {0x21, 0x22, 0x33, 0x3E, 0x43, 0x5E}) {
        SwapVisit v(GetParam(), 1);
        v.set_items(0, {uint8_t(0x80 | item), 0x05});
        ASSERT_NO_FATAL_FAILURE(v.to_items());
        ASSERT_NO_FATAL_FAILURE(v.choose_row(0));
        EXPECT_EQ(v.last_message(), FIXED) << std::hex << int(item);
        EXPECT_EQ(v.read(MENU_SUBSTATE), 2) << std::hex << int(item);
        EXPECT_EQ(v.m().read(ITEM_NAME_ARG, v.item_name(item).size()), v.item_name(item)) << std::hex << int(item);
        EXPECT_EQ(v.items(0), (Bytes{uint8_t(0x80 | item), 0x05, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// Items that cannot be given up: message 4, the item choice again.
TEST_P(Swap, RefusedItems) {
    struct Case {
        const char* name;
        Bytes slots;
        int row;
    };
    const Case cases[] = {{"Herb", {0x12}, 0},          {"EquippedHerb", {0x92, 0x05}, 0}, {"Dewdrop", {0x05, 0x16}, 1},
                          {"NoSellValue", {0x58}, 0},  {"EmptySlot", {}, 0},                {"DewdropInRowTwo", {0x05, 0x06, 0x16}, 2}};
    for (const Case& c : cases) {
        SwapVisit v(GetParam(), 1);
        v.set_items(0, c.slots);
        v.f.set(ITEM_STACKS, 0x33);
        ASSERT_NO_FATAL_FAILURE(v.to_items());
        ASSERT_NO_FATAL_FAILURE(v.choose_row(c.row));
        EXPECT_EQ(v.last_message(), REFUSED) << c.name;
        EXPECT_EQ(v.read(MENU_STEP), 0) << c.name;
        EXPECT_EQ(v.read(MENU_STATE), 3) << c.name;
        Bytes slots = c.slots;
        slots.resize(10, 0);
        EXPECT_EQ(v.items(0), slots) << c.name;
        EXPECT_EQ(v.read(ITEM_STACKS), 0x33) << c.name;
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), WHICH) << c.name;
        EXPECT_FALSE(v.flag_set()) << c.name;
    }
}

// A swap: the item leaves, the slots are sorted, the offered item follows
// the others; message 6 names both; the flag set; the close.
TEST_P(Swap, SwapsAnItemAndSetsTheFlag) {
    SwapVisit v(GetParam(), 1);
    v.set_items(0, {0x05, 0x21, 0x12, 0x87, 0x09});
    v.f.set(FACILITY_ARG, 0x2A);
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    EXPECT_EQ(v.read(SWAP_ROW), 0);
    ASSERT_NO_FATAL_FAILURE(v.choose_row(1));  // unequipped $21 (sells for 180)
    EXPECT_EQ(v.read(FACILITY_ITEM), 0x21);
    EXPECT_EQ(read16(v.m(), FACILITY_PRICE), 180);
    EXPECT_EQ(v.items(0), (Bytes{0x87, 0x12, 0x05, 0x09, 0x2A, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.read(MEMBER_INDEX), 0);
    EXPECT_TRUE(v.flag_set());
    EXPECT_EQ(v.m().read(EVENT_FLAGS, 64)[FLAG / 8], 0x80 >> (FLAG % 8)) << "that flag alone";
    EXPECT_EQ(v.m().read(ITEM_NAME_ARG, v.item_name(0x21).size()), v.item_name(0x21));
    EXPECT_EQ(v.m().read(OFFERED_NAME_ARG, v.item_name(0x2A).size()), v.item_name(0x2A));
    v.expect_field_picture("the windows erased");
    ASSERT_NO_FATAL_FAILURE(v.closes_after(SWAPPED));
}

// The offered stacking items join their counts (at most 6) and take a slot.
TEST_P(Swap, OfferedStackingItemsAreCounted) {
    struct Case {
        const char* name;
        uint8_t offered, stacks, stacks_after;
    };
    const Case cases[] = {{"Herb", 0x12, 0x25, 0x35}, {"Dewdrop", 0x16, 0x25, 0x26}, {"DewdropAtSix", 0x16, 0x26, 0x26}};
    for (const Case& c : cases) {
        SwapVisit v(GetParam(), 1);
        v.set_items(0, {0x05, 0x06});
        v.f.set(FACILITY_ARG, c.offered);
        v.f.set(ITEM_STACKS, c.stacks);
        ASSERT_NO_FATAL_FAILURE(v.to_items());
        ASSERT_NO_FATAL_FAILURE(v.choose_row(0));
        EXPECT_EQ(v.read(ITEM_STACKS), c.stacks_after) << c.name;
        EXPECT_EQ(v.items(0), (Bytes{0x06, c.offered, 0, 0, 0, 0, 0, 0, 0, 0})) << c.name;
    }
}

// An equipped item that may be taken off goes, with its equipment byte; the
// member's attack is recomputed without it.
TEST_P(Swap, AnEquippedWeaponLeavesItsEquipmentByte) {
    SwapVisit v(GetParam(), 1);
    v.set_items(0, {0x85, 0x89, 0x06});
    v.set_record(0, RECORD_EQUIPMENT, 0x05);
    v.set_record(0, RECORD_EQUIPMENT + 1, 0x09);
    v.set_record(0, RECORD_BASE_ATTACK, 10);
    v.set_record(0, RECORD_ATTACK, 30);
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    ASSERT_EQ(v.read(SWAP_ROW), 2) << "the first unequipped item";
    ASSERT_NO_FATAL_FAILURE(v.choose_row(0));
    EXPECT_EQ(v.last_message(), SWAPPED);
    EXPECT_EQ(v.items(0), (Bytes{0x89, 0x06, 0x09, 0, 0, 0, 0, 0, 0, 0})) << "the offered item unequipped";
    EXPECT_EQ(v.record(0, RECORD_EQUIPMENT), 0);
    EXPECT_EQ(v.record(0, RECORD_EQUIPMENT + 1), 0x09);
    EXPECT_EQ(v.record(0, RECORD_ATTACK), 10) << "recomputed without the weapon";
}

// Equipped items that may go, given up by the member at party position 2:
// the first equipment byte holding the item is cleared (three bytes in the
// first game, four in the second); the page shows the items as they are.
struct TakeOffCase {
    const char* name;
    uint8_t slot;
    Bytes equipment, first_game_after, second_game_after;
};
class SwapTakeOff : public testing::TestWithParam<std::tuple<Setting, TakeOffCase>> {};
TEST_P(SwapTakeOff, TheEquipmentByteGoesWithTheItem) {
    const TakeOffCase c = std::get<1>(GetParam());
    SwapVisit v(std::get<0>(GetParam()), 3);
    v.set_items(2, {c.slot, 0x06});
    v.f.both([&](GuestMachine& g) { g.write(uint16_t(record_address(2) + RECORD_EQUIPMENT), c.equipment); });
    ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
    ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.to_item_choice());
    EXPECT_EQ(v.marks(), (Bytes{EQUIPPED_MARK, EDGE, EDGE}));
    v.expect_lines({c.slot & 0x7F, 0x06, 0x00}, "position 2's page");
    ASSERT_NO_FATAL_FAILURE(v.choose_row(0));
    EXPECT_EQ(v.last_message(), SWAPPED);
    EXPECT_EQ(v.read(FACILITY_ITEM), c.slot & 0x7F);
    EXPECT_EQ(v.read(MEMBER_INDEX), 2);
    EXPECT_EQ(v.items(2), (Bytes{0x06, 0x09, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.m().read(uint16_t(record_address(2) + RECORD_EQUIPMENT), 4),
              v.game ? c.second_game_after : c.first_game_after);
    EXPECT_EQ(v.items(0), Bytes(10, 0));
    EXPECT_EQ(v.items(1), Bytes(10, 0));
}
const TakeOffCase TAKE_OFFS[] = {
    {"WeaponInTheFirstByte", 0x84, {0x04, 0x09, 0x00, 0x00}, {0x00, 0x09, 0x00, 0x00}, {0x00, 0x09, 0x00, 0x00}},
    {"ArmourInTheSecondByte", 0xBA, {0x05, 0x3A, 0x41, 0x00}, {0x05, 0x00, 0x41, 0x00}, {0x05, 0x00, 0x41, 0x00}},
    {"ShieldInTheThirdByte", 0xC1, {0x05, 0x3A, 0x41, 0x00}, {0x05, 0x3A, 0x00, 0x00}, {0x05, 0x3A, 0x00, 0x00}},
    {"AccessoryInTheFourthByte", 0xC4, {0x05, 0x3A, 0x41, 0x44}, {0x05, 0x3A, 0x41, 0x44}, {0x05, 0x3A, 0x41, 0x00}}};

// The item cursor over the page's rows: Up wraps to the last, a member
// with nothing keeps row 0, and held buttons other than Left and Right
// leave the page.
struct RowCase {
    const char* name;
    int items, rights;
    uint8_t move;
    int page_after, row_after;
};
class SwapRows : public testing::TestWithParam<std::tuple<Setting, RowCase>> {};
TEST_P(SwapRows, MovesOverThePagesRows) {
    const RowCase c = std::get<1>(GetParam());
    SwapVisit v(std::get<0>(GetParam()), 1);
    v.set_items(0, numbered(c.items));
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    for (int i = 0; i < c.rights; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_EQ(v.read(SWAP_ROW), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, c.move));
    EXPECT_EQ(v.read(SWAP_PAGE), c.page_after);
    EXPECT_EQ(v.read(SWAP_ROW), c.row_after);
}
const RowCase ROWS[] = {{"FourItemsUpWraps", 4, 0, UP, 0, 2},
                        {"SevenItemsPageOneUpWraps", 7, 1, UP, 1, 2},
                        {"FiveItemsPageOneDown", 5, 1, DOWN, 1, 1},
                        {"NoItemsDown", 0, 0, DOWN, 0, 0},
                        {"NoItemsUp", 0, 0, UP, 0, 0},
                        {"HeldButtonsKeepThePage", 10, 1, UP | A | B | SELECT | START, 1, 2}};

// Party order 0, 2: position 1 is the record at $CA34; $CA0A is not touched.
TEST_P(Swap, ThePartyPositionsMember) {
    SwapVisit v(GetParam(), 2);
    v.f.both([](GuestMachine& g) { g.write(PARTY_ORDER, Bytes{0, 2, 1}); });
    v.set_items(1, {0x05, 0x06});
    v.set_items(2, {0x07, 0x08, 0x0A});
    ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
    ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_TEMP_CELL), 3);
    ASSERT_NO_FATAL_FAILURE(v.to_item_choice());
    ASSERT_NO_FATAL_FAILURE(v.choose_row(1));
    EXPECT_EQ(v.items(2), (Bytes{0x07, 0x0A, 0x09, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.items(1), (Bytes{0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.read(MEMBER_INDEX), 2);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 4), (Bytes{0x0C, 0x32, 0x35, 0x24}));
    ASSERT_NO_FATAL_FAILURE(v.closes_after(SWAPPED));
    EXPECT_TRUE(v.flag_set());
}

// A with Right from row 2 of page 0 of eight items: page 1, the marked row
// byte held to 4 (the whole byte compared), and slot 7, the last item, goes.
TEST_P(Swap, AWithRightChecksTheLastItem) {
    SwapVisit v(GetParam(), 1);
    v.set_items(0, numbered(8));
    ASSERT_NO_FATAL_FAILURE(v.to_items());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(A, RIGHT));
    EXPECT_EQ(v.read(SWAP_PAGE), 1);
    EXPECT_EQ(v.read(SWAP_ROW), 4);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(FACILITY_ITEM), 0x37) << "slot 7";
    EXPECT_EQ(v.items(0), (Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x09, 0, 0}));
}

// The leave entry: the offered item named (message 5) or, for item $58,
// message $2E with nothing copied; the flag stays clear.
TEST_P(Swap, LeavingTheItem) {
    struct Case {
        const char* name;
        uint8_t offered, pressed, move;
        int message;
        bool far_scroll;
    };
    const Case cases[] = {{"AOnLeave", 0x09, A, DOWN, LEFT_BEHIND, false},
                          {"AOnLeaveUpFromSwap", 0x09, A, UP, LEFT_BEHIND, false},
                          {"B", 0x2A, B, 0, LEFT_BEHIND, false},
                          {"StartWithA", 0x09, START | A, 0, LEFT_BEHIND, false},
                          {"Quill", 0x58, B, 0, LEFT_UNNAMED, false},
                          {"BAtAFarScroll", 0x09, B, 0, LEFT_BEHIND, true}};
    for (const Case& c : cases) {
        SwapVisit v(GetParam(), 3);
        v.f.set(FACILITY_ARG, c.offered);
        v.f.both([](GuestMachine& g) { g.fill(ITEM_NAME_ARG, 12, 0x44); });
        ASSERT_NO_FATAL_FAILURE(v.to_first_choice(c.far_scroll ? FAR_SCROLL : DEFAULT_SCROLL));
        if (c.far_scroll) {
            v.expect_choice_window();
        }
        if (c.move) {
            ASSERT_NO_FATAL_FAILURE(v.frame(0, c.move));
        }
        ASSERT_NO_FATAL_FAILURE(v.frame(c.pressed));
        EXPECT_EQ(v.f.frames().back().sfx, c.pressed == A ? SFX_CONFIRM : NO_SOUND) << c.name;
        ASSERT_NO_FATAL_FAILURE(v.frame());
        if (c.message == LEFT_BEHIND) {
            EXPECT_EQ(v.m().read(ITEM_NAME_ARG, v.item_name(c.offered).size()), v.item_name(c.offered)) << c.name;
        } else {
            EXPECT_EQ(v.m().read(ITEM_NAME_ARG, 12), Bytes(12, 0x44)) << c.name << ": nothing copied";
        }
        ASSERT_NO_FATAL_FAILURE(v.closes_after(c.message));
        EXPECT_FALSE(v.flag_set()) << c.name;
    }
}

// A whole visit with a refusal, a page turn and a swap falls back to the
// interpreter only at the facility's entry.
TEST_P(Swap, OnlyTheEntryIsInterpreted) {
    SwapVisit v(GetParam(), 2);
    v.set_items(0, {0x30, 0x12, 0x31, 0x32, 0x33});
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(v.to_first_choice());
    ASSERT_NO_FATAL_FAILURE(v.to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.to_item_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.choose_row(1));
    ASSERT_EQ(v.last_message(), REFUSED);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.choose_row(0));
    ASSERT_NO_FATAL_FAILURE(v.closes_after(SWAPPED));
    const GBContext& c = v.m().ctx();
    expect_rom_fallback_sites(c, std::vector<std::string>{"1D:5EE5"});
}

const auto SETTINGS = testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), testing::Values(0, 1));

INSTANTIATE_TEST_SUITE_P(Settings, Swap, SETTINGS,
                         [](const testing::TestParamInfo<Setting>& i) { return setting_name(i.param); });
INSTANTIATE_TEST_SUITE_P(Settings, SwapTurn, testing::Combine(SETTINGS, testing::ValuesIn(TURNS)),
                         [](const testing::TestParamInfo<std::tuple<Setting, TurnCase>>& i) {
                             return setting_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Settings, SwapTakeOff, testing::Combine(SETTINGS, testing::ValuesIn(TAKE_OFFS)),
                         [](const testing::TestParamInfo<std::tuple<Setting, TakeOffCase>>& i) {
                             return setting_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Settings, SwapRows, testing::Combine(SETTINGS, testing::ValuesIn(ROWS)),
                         [](const testing::TestParamInfo<std::tuple<Setting, RowCase>>& i) {
                             return setting_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });

}  // namespace
