// Member services (facility 10): visits run frame by frame with the
// facility-frame fixture on both paths, both games and both models: the menu,
// the member list and the yes/no window; the prices by level; paying, too
// little gold and the answer no; each service's test of the member and what
// it changes (revival with its song, cure, release with the unmarking, sort
// and recompute; the one entry that starts in the interpreter); B against A;
// leaving and closing. Then the release routine and the music-slot test as
// single calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "built_content.h"
#include "facilities/facility_visit.h"
#include "guest_machine.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t SERVICES = 10;
constexpr uint16_t MSG_BASE = 0x0E01;
constexpr uint8_t BANK = 0x1E;

// Messages, facility_msg_base + index
constexpr int CURE_LIST = 0x00, OFFER = 0x01, CURED = 0x02, MENU_AGAIN = 0x03, NO_CURE = 0x04, DECLINED = 0x05,
              SHORT_OF_GOLD = 0x06, FAREWELL_ALONE = 0x07, FAREWELL = 0x08, RELEASE_LIST = 0x09, NOT_BOUND = 0x0A,
              RELEASED = 0x0B, REVIVAL_LIST = 0x0C, NOT_FALLEN = 0x0D, REVIVING = 0x0E, REVIVED = 0x0F;

constexpr uint16_t NAME_BUFFER = 0xC0C8, PRICE_DIGITS = TEXT_ARGS + 42;
constexpr uint16_t CHOSEN_POSITION = MENU_CURSOR + 1, CHOSEN_ANSWER = MENU_CURSOR + 2;
constexpr uint8_t RECORD_MP = 0x0E, RECORD_MAX_MP = 0x0F, RECORD_ATTACK = 0x10, RECORD_DEFENCE = 0x11,
                  RECORD_BASE_ATTACK = 0x13, RECORD_BASE_DEFENCE = 0x14, RECORD_EQUIPMENT = 0x21;
constexpr uint8_t FALLEN = 0x80, AILING = 0x40;
constexpr uint8_t SONG_REVIVAL = 6;
constexpr uint16_t EQUIPMENT_VALUES = 0x7CB1;  // bank $30: a value per item number

// Window offsets and tiles
constexpr uint16_t MENU_CURSORS[4] = {0x0021, 0x0061, 0x00A1, 0x00E1};
constexpr uint16_t MEMBER_CURSORS[3] = {0x0061, 0x00A1, 0x00E1};

enum Service { REVIVAL = 0, CURE = 1, RELEASE = 2, LEAVE = 3 };
constexpr int FACTOR[3] = {20, 2, 100};
const char* const SERVICE_NAMES[3] = {"Revival", "Cure", "Release"};
constexpr int LIST_MESSAGE[3] = {REVIVAL_LIST, CURE_LIST, RELEASE_LIST};
constexpr int DONE_MESSAGE[3] = {REVIVING, CURED, RELEASED};
constexpr uint8_t ELIGIBLE_STATUS[3] = {FALLEN, AILING, 0x04};

struct Setting {
    uint32_t model;
    uint8_t game;
};
std::string setting_name(const Setting& s) {
    return model_name(s.model) + (s.game ? "SecondGame" : "FirstGame");
}
void PrintTo(const Setting& s, std::ostream* out) { *out << setting_name(s); }
const Setting SETTINGS[] = {{GB_MODEL_CGB, 0}, {GB_MODEL_CGB, 1}, {GB_MODEL_DMG, 0}, {GB_MODEL_DMG, 1}};

Bytes digits_of(int value) {
    Bytes d;
    for (char c : std::to_string(value)) d.push_back(uint8_t(c - '0'));
    d.push_back(0xF0);
    return d;
}

// Where the facility's messages come from: bank $24's group 8, served from
// bank $2C's group 1.
constexpr MessagePlace MESSAGES = {MSG_BASE, 0x2C, 1, 1};

// A window of the facility: its offset, columns and rows.
struct Rect {
    uint16_t offset;
    int columns, rows;
};

// Every map cell but those of `windows` and the text window's rows 13-17
// holds the field's tile.
void expect_only_windows(FacilityFrames& f, std::vector<Rect> windows) {
    windows.push_back({13 * 32, 20, 5});
    for (uint16_t offset = 0; offset < 32 * 32; ++offset) {
        const int row = offset / 32, column = offset % 32;
        bool inside = false;
        for (const Rect& w : windows) {
            const int r = row - w.offset / 32, c = column - w.offset % 32;
            inside = inside || (r >= 0 && r < w.rows && c >= 0 && c < w.columns);
        }
        if (inside) continue;
        const uint16_t a = map_cell(f.origin(), offset);
        ASSERT_EQ(vram_byte(f.m(), a), field_tile(a)) << "map cell " << std::hex << a << " written";
    }
}

// A visit of facility 10 on the fixture, in one of the two games.
class Visit : public FacilityVisit {
  public:
    explicit Visit(const Setting& s) : FacilityVisit(s.model, SERVICES, MESSAGES) { f.set(GAME_SELECT, s.game); }

    // Opens the facility at `scroll`: opening state, menu drawn.
    void open(const Scroll& scroll = DEFAULT_SCROLL) {
        f.set_scroll(scroll.x, scroll.y);
        f.open(SERVICES, MSG_BASE);
        ASSERT_NO_FATAL_FAILURE(frame());
        EXPECT_EQ(f.origin(), scroll.origin);
        EXPECT_EQ(read16(m(), TEXT_WINDOW_ORIGIN), map_cell(scroll.origin, 0x01C1));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 2);
    }
    // Moves the cursor down `steps` entries and confirms with A.
    void choose(int steps) {
        for (int i = 0; i < steps; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
        }
        ASSERT_NO_FATAL_FAILURE(frame(A));
    }
    // From the menu: the service, its list and the member at `position`,
    // examined (member choice step 3 has run).
    void pick(Service service, int position) {
        ASSERT_NO_FATAL_FAILURE(choose(service));
        ASSERT_NO_FATAL_FAILURE(frame());  // step 0: the list message
        ASSERT_EQ(last_message(), LIST_MESSAGE[service]);
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());  // step 1: the list
        ASSERT_NO_FATAL_FAILURE(choose(position));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(read(CHOSEN_POSITION), 0x80 | position);
        ASSERT_NO_FATAL_FAILURE(frame());  // step 3: the member examined
    }
    // The offer after an eligible member: its message, then the yes/no window.
    void offer() {
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), OFFER);
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(f.frames().back().sfx, SFX_CHOICE);
    }
    // Answers yes (A on the first entry) or no (A on the second) and takes
    // the answer (offer step 3).
    void answer(bool yes) {
        if (!yes) {
            ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
            ASSERT_EQ(f.window_tiles(0x012F, 1, 1), Bytes{BLANK});
            ASSERT_EQ(f.window_tiles(0x016F, 1, 1), Bytes{CURSOR});
            // round the two answers both ways
            ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
            ASSERT_EQ(read(CHOSEN_ANSWER), 0);
            ASSERT_EQ(f.window_tiles(0x012F, 1, 1), Bytes{CURSOR});
            ASSERT_NO_FATAL_FAILURE(frame(0, UP));
            ASSERT_EQ(read(CHOSEN_ANSWER), 1);
        }
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(f.window_tiles(yes ? 0x012F : 0x016F, 1, 1), Bytes{CHOSEN});
        ASSERT_NO_FATAL_FAILURE(expect_only_windows(f, {{CHOICE_WINDOW, 6, 5}, {GOLD_WINDOW, 8, 3}}));
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // The song of the revival: from its message to the member standing.
    void revival_song() {
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(f.frames().back().music, SONG_REVIVAL);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame());
        }
        f.free_channel_slots({2, 3, 4});
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // The frame that goes back to the menu: message 3, then the menu drawn
    // again once it has printed.
    void menu_again() {
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), MENU_AGAIN);
        ASSERT_EQ(read(MENU_STATE), 1);
        ASSERT_EQ(f.area_tiles(), f.field_area_tiles()) << "no window while message 3 prints";
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 2);
        ASSERT_EQ(read(MENU_CURSOR), 0) << "the cursor on the first entry";
    }
    // After a service's last message: back at the menu.
    void back_at_menu() {
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(menu_again());
    }
    // Leaves through the menu's fourth entry and closes.
    void leave() {
        ASSERT_NO_FATAL_FAILURE(choose(LEAVE));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 4);
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_FALSE(f.visiting());
    }

    // Makes `member` one that the service serves, at level byte `level`: its
    // price is the service's factor times level + 1.
    void eligible(Service service, int member, uint8_t level) {
        set_record(member, RECORD_STATUS, ELIGIBLE_STATUS[service]);
        set_record(member, RECORD_LEVEL, level);
    }
};

class MemberServices : public testing::TestWithParam<Setting> {};

// The menu: the labels printed into their canvas tiles, the gold window,
// the menu window and its blinking cursor; leaving gives the field back.
TEST_P(MemberServices, OpensOnTheMenuAndClosesOnTheFieldPicture) {
    Visit v(GetParam());
    v.f.set_gold(1234);
    v.f.set(MENU_STEP, 2);  // left by earlier code: the facility sets what it uses
    v.f.open(SERVICES, MSG_BASE);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(read16(v.m(), SCROLL_X), 0x01A8);
    EXPECT_EQ(read16(v.m(), SCROLL_Y), 0x0038) << "the nearest multiple of 8";
    const uint16_t origin = 0x9800 + 7 * 32 + 0x15;  // row $38 / 8, column $A8 / 8
    EXPECT_EQ(v.f.origin(), origin);
    EXPECT_EQ(read16(v.m(), TEXT_WINDOW_ORIGIN), map_cell(origin, 0x01C1));
    EXPECT_EQ(v.m().read(WINDOW_TILES_SAVE, 260), v.f.field_area_tiles());
    if (v.f.colour()) {
        EXPECT_EQ(v.m().read(WINDOW_ATTRS_SAVE, 260), v.f.field_area_attributes());
    }
    EXPECT_EQ(v.m().read(MENU_CURSOR, 8), Bytes(8, 0));
    EXPECT_EQ(v.read(MENU_STATE), 1);

    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    EXPECT_EQ(v.read(TEXT_STATE), 0) << "the labels print at once";
    EXPECT_EQ(v.m().read(TEXT_CANVAS_ADDR, 4), (Bytes{0x80, 0x92, 2, 18})) << "the message canvas is kept";
    // the 27 label tiles: a glyph each, the same glyph for the same character
    const std::string label = "REVIVECURE  RELEASEEXITWHO?";
    const Bytes blank = v.m().read(0x0888, 16);  // the text canvas's blank pattern
    auto label_tile = [&](size_t i) {
        const uint8_t* tile = &v.m().ctx().vram[0x0F80 + 16 * i];
        return Bytes(tile, tile + 16);
    };
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] != ' ') {
            EXPECT_NE(label_tile(i), blank) << "label tile " << i;
        }
        for (size_t j = i + 1; j < label.size(); ++j) {
            EXPECT_EQ(label_tile(i) == label_tile(j), label[i] == label[j]) << "label tiles " << i << " and " << j;
        }
    }
    // the menu window: entries on rows 1, 3, 5 and 7, their labels from column 2
    Bytes menu = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65};
    const std::vector<Bytes> labels = {{0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD},
                                       {0xFE, 0xFF, 0x00, 0x01, 0x02, 0x03},
                                       {0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A},
                                       {0x0B, 0x0C, 0x0D, 0x0E}};
    for (const Bytes& entry : labels) {
        Bytes row = {0x68, BLANK};
        row.insert(row.end(), entry.begin(), entry.end());
        row.resize(9, BLANK);
        row.push_back(0x69);
        const Bytes gap = {0x68, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, 0x69};
        menu.insert(menu.end(), row.begin(), row.end());
        if (&entry != &labels.back()) menu.insert(menu.end(), gap.begin(), gap.end());
    }
    const Bytes bottom = {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
    menu.insert(menu.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(v.f.window_tiles(0, 10, 9), menu);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW + 0x20, 8, 1), (Bytes{0x68, 0x50, BLANK, 0x71, 0x72, 0x73, 0x74, 0x69}));
    if (v.f.colour()) {
        EXPECT_EQ(v.f.window_attributes(0, 10, 9), Bytes(90, 0));
    }

    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.f.window_tiles(MENU_CURSORS[0], 1, 1), Bytes{CURSOR});
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.f.window_tiles(MENU_CURSORS[1], 1, 1), Bytes{CURSOR});
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), 2);
    EXPECT_EQ(v.f.window_tiles(MENU_CURSORS[2], 1, 1), Bytes{CURSOR});
    EXPECT_EQ(v.f.window_tiles(MENU_CURSORS[0], 1, 1), Bytes{BLANK});
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(MENU_CURSOR), 3) << "up from the first entry wraps";
    EXPECT_EQ(v.f.window_tiles(MENU_CURSORS[3], 1, 1), Bytes{CURSOR});
    ASSERT_NO_FATAL_FAILURE(expect_only_windows(v.f, {{0, 10, 9}, {GOLD_WINDOW, 8, 3}}));

    // A takes the entry and clears the services' work bytes
    v.f.both([](GuestMachine& m) { m.fill(CHOSEN_POSITION, 7, 0x81), m.fill(0xC8BB, 8, 0x5A); });
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM);
    EXPECT_EQ(v.read(MENU_CURSOR), 0x83);
    EXPECT_EQ(v.f.window_tiles(MENU_CURSORS[3], 1, 1), Bytes{CHOSEN});
    EXPECT_EQ(v.m().read(CHOSEN_POSITION, 7), Bytes(7, 0));
    EXPECT_EQ(v.m().read(0xC8BB, 8), Bytes(8, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.last_message(), FAREWELL) << "a party of three";
    EXPECT_EQ(v.f.area_tiles(), v.f.field_area_tiles()) << "the windows are gone during the parting message";
    EXPECT_TRUE(v.f.visiting());
    v.f.set(SPRITE_CLIP_MODE, 3);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    EXPECT_TRUE(v.f.visiting()) << "closing waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_FALSE(v.f.visiting());
    EXPECT_EQ(v.read(MENU_STATE), 0);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(v.f.area_tiles(), v.f.field_area_tiles());
    if (v.f.colour()) {
        EXPECT_EQ(v.f.area_attributes(), v.f.field_area_attributes());
    }
    EXPECT_EQ(v.gold(), 1234u);
}

// The offer's steps wait while a message prints; the yes/no window unpacks
// its second label's tiles at $94C0 again.
TEST_P(MemberServices, TheOfferWaitsForMessagesAndUnpacksTheSecondLabel) {
    Visit v(GetParam());
    v.eligible(CURE, 0, 0);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(CURE, 0));
    ASSERT_EQ(v.read(MENU_SUBSTATE), 1);
    // a message printing: the price waits for it
    v.f.both([](GuestMachine& m) { m.set_hl(MENU_AGAIN); });
    ASSERT_EQ(v.f.pair.call(BANK, 0x40CE).difference, "");
    ASSERT_NE(v.read(TEXT_STATE), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 0);
    EXPECT_TRUE(v.m().read(PRICE_DIGITS, 2) != digits_of(2));
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), OFFER);
    EXPECT_EQ(v.read(MENU_STEP), 1);
    EXPECT_EQ(v.m().read(PRICE_DIGITS, 2), digits_of(2));
    // the window waits for the offer to print
    v.f.both([](GuestMachine& m) { std::fill_n(m.ctx().vram + 0x14C0, 32, uint8_t(0)); });
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 1);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 2);
    const Bytes label = built_content("no_label.bin");
    ASSERT_EQ(label.size(), 32u);
    EXPECT_EQ(Bytes(v.m().ctx().vram + 0x14C0, v.m().ctx().vram + 0x14E0), label);
}

// Prices: the factor times level byte + 1, in the offer's digits; gold equal
// to the price buys the service and leaves 0.
struct PriceCase {
    Service service;
    uint8_t level;
    int price;
};
void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << "service " << c.service << " level byte " << int(c.level);
}
class ServicePrice : public testing::TestWithParam<std::tuple<Setting, PriceCase>> {};

TEST_P(ServicePrice, OfferedAndPaidWithGoldEqualToIt) {
    const auto& [setting, c] = GetParam();
    Visit v(setting);
    v.f.set_gold(uint32_t(c.price));
    v.eligible(c.service, 1, c.level);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(c.service, 1));
    EXPECT_EQ(v.m().read(NAME_BUFFER, 9), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    const Bytes digits = digits_of(c.price);
    EXPECT_EQ(v.m().read(PRICE_DIGITS, digits.size()), digits);
    EXPECT_EQ(v.f.window_tiles(CHOICE_WINDOW, 6, 5),
              (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, BLANK, 0x7A, 0x7B, 0x7C, 0x69, 0x68, BLANK, BLANK,
                     BLANK, BLANK, 0x69, 0x68, BLANK, 0x4C, 0x4D, BLANK, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}));
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    EXPECT_EQ(v.gold(), 0u);
    EXPECT_EQ(v.last_message(), DONE_MESSAGE[c.service]);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3),
              (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x50, BLANK, BLANK, BLANK, BLANK, 0x70, 0x69,
                     0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}))
        << "the gold window again, with the new amount";
    if (c.service == REVIVAL) {
        ASSERT_NO_FATAL_FAILURE(v.revival_song());
    }
    EXPECT_EQ(v.record(1, RECORD_STATUS), 0);
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
}

constexpr PriceCase PRICES[] = {{REVIVAL, 0, 20},  {CURE, 0, 2},    {RELEASE, 0, 100},
                                {REVIVAL, 9, 200}, {CURE, 9, 20},   {RELEASE, 9, 1000},
                                {CURE, 255, 0},    {RELEASE, 39, 4000}};

// Too little gold and the answer no: nothing changes.
class ServiceRefusal : public testing::TestWithParam<std::tuple<Setting, Service>> {};

TEST_P(ServiceRefusal, TooLittleGoldChangesNothing) {
    const auto& [setting, service] = GetParam();
    Visit v(setting);
    v.eligible(service, 2, 4);
    const int price = FACTOR[service] * 5;
    v.f.set_gold(uint32_t(price - 1));
    const Bytes record = v.m().read(record_address(2), RECORD_SIZE);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(service, 2));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    EXPECT_EQ(v.last_message(), SHORT_OF_GOLD);
    EXPECT_EQ(v.gold(), uint32_t(price - 1));
    EXPECT_EQ(v.m().read(record_address(2), RECORD_SIZE), record);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 1), (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65}));
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
    EXPECT_EQ(v.m().read(record_address(2), RECORD_SIZE), record);
}

TEST_P(ServiceRefusal, AnswerNoChangesNothingAndTheGoldWindowIsGone) {
    const auto& [setting, service] = GetParam();
    Visit v(setting);
    v.eligible(service, 0, 4);
    v.f.set_gold(5000);
    const Bytes record = v.m().read(record_address(0), RECORD_SIZE);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(service, 0));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    EXPECT_EQ(v.last_message(), DECLINED);
    EXPECT_EQ(v.gold(), 5000u);
    EXPECT_EQ(v.f.area_tiles(), v.f.field_area_tiles()) << "no window during message 5";
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
    EXPECT_EQ(v.m().read(record_address(0), RECORD_SIZE), record);
    EXPECT_EQ(v.read(MENU_CURSOR), 0) << "the cursor back on the first entry";
}

// The member list by party size, and leaving with message 7 or 8.
class PartySize : public testing::TestWithParam<std::tuple<Setting, int>> {};

// At a scroll far from the other cases' (the window origin on row 25, column 10).
TEST_P(PartySize, TheListHasARowPerMemberAndLeavingSaysGoodbye) {
    const auto& [setting, count] = GetParam();
    Visit v(setting);
    v.f.set(PARTY_COUNT, uint8_t(count));
    v.set_record(0, RECORD_STATUS, FALLEN);
    v.set_record(1, RECORD_STATUS, AILING);
    v.set_record(2, RECORD_STATUS, 0x01);
    ASSERT_NO_FATAL_FAILURE(v.open(FAR_SCROLL));
    ASSERT_NO_FATAL_FAILURE(v.choose(CURE));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    const int rows = 3 + 2 * count;
    const uint8_t marks[3] = {0x51, 0x53, 0x52};
    Bytes list = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, BLANK, 0x0F, 0x10,
                  0x11, 0x12, BLANK, 0x69, 0x6C, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6E};
    for (int p = 0; p < count; ++p) {
        const uint8_t name = uint8_t(0x54 + 4 * p);
        const Bytes row = {0x68, BLANK, name, uint8_t(name + 1), uint8_t(name + 2), uint8_t(name + 3), marks[p], 0x69};
        list.insert(list.end(), row.begin(), row.end());
        const Bytes gap = {0x68, BLANK, BLANK, BLANK, BLANK, BLANK, BLANK, 0x69};
        if (p + 1 < count) list.insert(list.end(), gap.begin(), gap.end());
    }
    const Bytes bottom = {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
    list.insert(list.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(v.f.window_tiles(0, 8, rows), list);
    if (v.f.colour()) {
        EXPECT_EQ(v.f.window_attributes(0, 8, rows), Bytes(size_t(8 * rows), 0));
    }
    // the cursor wraps over the rows there are
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(CHOSEN_POSITION), count - 1);
    EXPECT_EQ(v.f.window_tiles(MEMBER_CURSORS[count - 1], 1, 1), Bytes{CURSOR});
    // nothing outside the list and the gold window
    const Bytes area = v.f.area_tiles(), field = v.f.field_area_tiles();
    for (int cell = 0; cell < AREA_COLUMNS * AREA_ROWS; ++cell) {
        const int row = cell / AREA_COLUMNS, column = cell % AREA_COLUMNS;
        const bool list = row < rows && column < 8, gold = row < 3 && column >= 12;
        if (!list && !gold) {
            EXPECT_EQ(area[cell], field[cell]) << "row " << row << " column " << column;
        }
    }
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    ASSERT_NO_FATAL_FAILURE(v.menu_again());
    ASSERT_NO_FATAL_FAILURE(v.leave());
    EXPECT_EQ(v.messages.back(), count < 2 ? FAREWELL_ALONE : FAREWELL);
}

// party_count 0: no list; the member at position 0 is examined at once.
TEST_P(MemberServices, WithoutAPartyCountTheListIsSkipped) {
    Visit v(GetParam());
    v.f.set(PARTY_COUNT, 0);
    v.f.set(PARTY_ORDER, 2);
    v.eligible(REVIVAL, 2, 0);
    v.f.set_gold(20);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.choose(REVIVAL));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 3);
    EXPECT_TRUE(v.messages.empty());
    EXPECT_EQ(v.read(TEXT_STATE), 0);
    EXPECT_EQ(v.f.area_tiles(), v.f.field_area_tiles());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_SUBSTATE), 1) << "the fallen member at position 0 gets the offer";
    EXPECT_EQ(v.m().read(NAME_BUFFER, 4), (Bytes{0x0C, 0x32, 0x35, 0x24}));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    EXPECT_EQ(v.m().read(PRICE_DIGITS, 3), digits_of(20));
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.revival_song());
    EXPECT_EQ(v.record(2, RECORD_STATUS), 0);
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
    ASSERT_NO_FATAL_FAILURE(v.leave());
    EXPECT_EQ(v.last_message(), FAREWELL_ALONE);
}

// The revival: its song over the current music, the member standing again
// only once the song's slots are free, the music back. Only its sub-state
// dispatch starts in the interpreter.
TEST_P(MemberServices, RevivalPlaysItsSongAndRestoresTheMember) {
    Visit v(GetParam());
    v.f.set(CURRENT_MUSIC, 0x21);
    v.set_record(1, RECORD_STATUS, FALLEN | AILING | 0x3F);
    v.set_record(1, RECORD_HP, 0), v.set_record(1, RECORD_MAX_HP, 45);
    v.set_record(1, RECORD_MP, 3), v.set_record(1, RECORD_MAX_MP, 17);
    v.set_record(1, RECORD_LEVEL, 2);
    v.f.set_gold(100);
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(REVIVAL, 1));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    EXPECT_EQ(v.last_message(), REVIVING);
    EXPECT_EQ(v.gold(), 40u);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.f.frames().back().music, SONG_REVIVAL);
    EXPECT_EQ(v.read(RESUME_MUSIC), 0x21);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        if (i == 2) v.f.free_channel_slots({2, 3});
        EXPECT_EQ(v.record(1, RECORD_HP), 0) << "the song still plays, frame " << i;
    }
    EXPECT_EQ(v.read(MENU_STEP), 5);
    v.f.free_channel_slots({4});
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.record(1, RECORD_HP), 45);
    EXPECT_EQ(v.record(1, RECORD_MP), 17);
    EXPECT_EQ(v.record(1, RECORD_STATUS), 0x3F) << "bits 0-5 stay";
    EXPECT_EQ(v.f.frames().back().music, 0x21) << "the music again";
    EXPECT_EQ(v.last_message(), REVIVED);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
    EXPECT_EQ(v.gold(), 40u);

    const GBContext& c = v.m().ctx();
    expect_rom_fallback_sites(c, std::vector<std::string>{"1E:5AE1"});
}

// The cure looks only at status bits 7 and 6: an ailing member with bits
// 0-5 set is served, and keeps them.
TEST_P(MemberServices, TheCureServesWhateverBits0To5Hold) {
    Visit v(GetParam());
    v.set_record(0, RECORD_STATUS, AILING | 0x3F);
    v.f.set_gold(100);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(CURE, 0));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    EXPECT_EQ(v.last_message(), CURED);
    EXPECT_EQ(v.record(0, RECORD_STATUS), 0x3F);
}

// Select and newly pressed directions neither leave the menu nor the member
// list.
TEST_P(MemberServices, SelectAndNewlyPressedDirectionsDoNothing) {
    Visit v(GetParam());
    const uint8_t others = SELECT | RIGHT | LEFT | UP | DOWN;
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.frame(others));
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.read(MENU_CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(v.choose(CURE));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.frame(others));
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 2);
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
}

// Members the service does not serve: its message, no gold taken; the cure
// clears status bit 6 of a fallen member free of charge.
struct RefusedCase {
    const char* name;
    Service service;
    uint8_t status, status_after;
    int message;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
constexpr RefusedCase REFUSED[] = {
    {"RevivalOfAMemberStanding", REVIVAL, AILING | 0x07, AILING | 0x07, NOT_FALLEN},
    {"CureOfAFallenMember", CURE, FALLEN | AILING | 0x01, FALLEN | 0x01, NO_CURE},
    {"CureOfAMemberWithoutTheAilment", CURE, 0x03, 0x03, NO_CURE},
    {"ReleaseOfAMemberNotBound", RELEASE, FALLEN | AILING | 0x38, FALLEN | AILING | 0x38, NOT_BOUND},
};
class ServiceRefused : public testing::TestWithParam<std::tuple<Setting, RefusedCase>> {};

TEST_P(ServiceRefused, ShowsItsMessageAndTakesNoGold) {
    const auto& [setting, c] = GetParam();
    Visit v(setting);
    v.set_record(0, RECORD_STATUS, c.status);
    v.f.set_gold(9999);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(c.service, 0));
    EXPECT_EQ(v.last_message(), c.message);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.record(0, RECORD_STATUS), c.status_after);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW + 0x20, 8, 1), (Bytes{0x68, 0x50, BLANK, 0x79, 0x79, 0x79, 0x79, 0x69}));
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
    EXPECT_EQ(v.gold(), 9999u);
    EXPECT_EQ(v.record(0, RECORD_STATUS), c.status_after);
}

// The release: the equipment-bound bits go, whether the member has fallen
// or not; the effect items lose their equipped mark and the pieces among
// them their equipment byte; the list is sorted and the derived values
// recomputed.
struct ReleaseCase {
    const char* name;
    uint8_t status;
    Bytes slots, equipment;
    Bytes slots_after, equipment_after;
    int position = 1;
};
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }
const ReleaseCase RELEASES[] = {
    {"FallenMemberWithoutEffectItems", FALLEN | 0x07, {0x05, 0x16, 0x00, 0x87, 0x12, 0x21, 0x00, 0x00, 0x00, 0x00},
     {0x07, 0x00, 0x00, 0x00}, {0x87, 0x12, 0x16, 0x05, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x07, 0x00, 0x00, 0x00}},
    {"MemberWearingAPiece", 0x02, {0x0A, 0xB3, 0x8B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
     {0x0B, 0x33, 0x00, 0x00}, {0x8B, 0x0A, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x0B, 0x00, 0x00, 0x00}},
    {"Bit0AloneAtTheLastPositionKeepsBits3To6", AILING | 0x38 | 0x01, {0xA1, 0x05, 0, 0, 0, 0, 0, 0, 0, 0},
     {0x00, 0x00, 0x00, 0x00}, {0x21, 0x05, 0, 0, 0, 0, 0, 0, 0, 0}, {0x00, 0x00, 0x00, 0x00}, 2},
};
class Release : public testing::TestWithParam<std::tuple<Setting, ReleaseCase>> {};

TEST_P(Release, UnbindsSortsAndRecomputes) {
    const Setting& setting = std::get<0>(GetParam());
    const ReleaseCase& c = std::get<1>(GetParam());
    Visit v(setting);
    v.set_record(c.position, RECORD_STATUS, c.status);
    v.set_record(c.position, RECORD_LEVEL, 1);
    v.set_record(c.position, RECORD_BASE_ATTACK, 30), v.set_record(c.position, RECORD_BASE_DEFENCE, 40);
    v.f.both([&](GuestMachine& m) {
        m.write(uint16_t(record_address(c.position) + RECORD_ITEMS), c.slots);
        m.write(uint16_t(record_address(c.position) + RECORD_EQUIPMENT), c.equipment);
    });
    v.f.set(MEMBER_INDEX, 0);
    v.f.set_gold(250);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(RELEASE, c.position));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    EXPECT_EQ(v.last_message(), RELEASED);
    EXPECT_EQ(v.gold(), 50u);
    EXPECT_EQ(v.record(c.position, RECORD_STATUS), c.status & 0xF8);
    EXPECT_EQ(v.m().read(uint16_t(record_address(c.position) + RECORD_ITEMS), 10), c.slots_after);
    EXPECT_EQ(v.m().read(uint16_t(record_address(c.position) + RECORD_EQUIPMENT), 4), c.equipment_after);
    EXPECT_EQ(v.read(MEMBER_INDEX), c.position);
    auto value = [&](uint8_t item) { return int(rom_byte(v.m(), 0x30, uint16_t(EQUIPMENT_VALUES + item))); };
    const Bytes& e = c.equipment_after;
    EXPECT_EQ(v.record(c.position, RECORD_ATTACK), std::min(255, 30 + value(e[0])));
    EXPECT_EQ(v.record(c.position, RECORD_DEFENCE), std::min(255, 40 + value(e[1]) + value(e[2]) + value(e[3])));
    ASSERT_NO_FATAL_FAILURE(v.back_at_menu());
}

// B wins over A in the same frame: in the menu (leaving, no sound), in the
// member list (back to the menu) and in the yes/no window (the answer no).
// Start counts as B in the menu and the list and does nothing in the window.
class BackButton : public testing::TestWithParam<std::tuple<Setting, uint8_t>> {};

TEST_P(BackButton, InTheMenu) {
    const auto& [setting, back] = GetParam();
    Visit v(setting);
    v.f.set(PARTY_COUNT, 1);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(uint8_t(A | back)));
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    EXPECT_EQ(v.read(MENU_CURSOR), 3);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), FAREWELL_ALONE);
}

TEST_P(BackButton, InTheMemberList) {
    const auto& [setting, back] = GetParam();
    Visit v(setting);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.choose(RELEASE));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.frame(uint8_t(A | back)));
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    ASSERT_NO_FATAL_FAILURE(v.menu_again());
}

TEST_P(BackButton, InTheChoiceWindow) {
    const auto& [setting, back] = GetParam();
    Visit v(setting);
    v.eligible(CURE, 0, 0);
    v.f.set_gold(100);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(CURE, 0));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.frame(uint8_t(A | back)));
    EXPECT_EQ(v.read(MENU_STEP), 3);
    if (back == START) {  // Start does not count here: A answers yes
        EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM);
        EXPECT_EQ(v.read(CHOSEN_ANSWER), 0x80);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), CURED);
        EXPECT_EQ(v.gold(), 98u);
        return;
    }
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    EXPECT_EQ(v.read(CHOSEN_ANSWER), 1);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), DECLINED);
    EXPECT_EQ(v.gold(), 100u);
    EXPECT_EQ(v.record(0, RECORD_STATUS), AILING);
}

TEST_P(BackButton, StartAloneInTheChoiceWindowDoesNothing) {
    const auto& [setting, back] = GetParam();
    Visit v(setting);
    v.eligible(REVIVAL, 0, 0);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.pick(REVIVAL, 0));
    ASSERT_NO_FATAL_FAILURE(v.offer());
    ASSERT_NO_FATAL_FAILURE(v.frame(back));
    EXPECT_EQ(v.read(MENU_STEP), back == START ? 2 : 3);
    EXPECT_EQ(v.read(CHOSEN_ANSWER), back == START ? 0 : 1);
}

// The release routine 1E:5D65 alone, on the record at HL of the member at
// the chosen party position.
struct UnbindCase {
    const char* name;
    Bytes slots, equipment;
    Bytes slots_after, equipment_after;
};
void PrintTo(const UnbindCase& c, std::ostream* out) { *out << c.name; }
const UnbindCase UNBINDS[] = {
    {"EveryEffectItemLosesItsMark", {0xA1, 0xA2, 0x00, 0xB3, 0xBE, 0xC3, 0x21, 0x33, 0x85, 0xDE},
     {0x33, 0x3E, 0x43, 0x05}, {0x85, 0x21, 0x22, 0x33, 0x3E, 0x43, 0x21, 0x33, 0x5E, 0x00}, {0x00, 0x00, 0x00, 0x05}},
    {"APieceInTheLastEquipmentByte", {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0xBE},
     {0x01, 0x02, 0x03, 0x3E}, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x3E}, {0x01, 0x02, 0x03, 0x00}},
    {"ItemsNextToThemKeepTheirMarks", {0xA0, 0xA3, 0xDD, 0xDF, 0xB2, 0xB4, 0xBD, 0xBF, 0xC2, 0xC4},
     {0x20, 0x32, 0x3D, 0x42}, {0xA0, 0xA3, 0xDD, 0xDF, 0xB2, 0xB4, 0xBD, 0xBF, 0xC2, 0xC4}, {0x20, 0x32, 0x3D, 0x42}},
    {"APieceLeavesTheFirstByteHoldingIt", {0x16, 0xB3, 0x00, 0x12, 0, 0, 0, 0, 0, 0},
     {0x07, 0x33, 0x33, 0x00}, {0x12, 0x16, 0x33, 0, 0, 0, 0, 0, 0, 0}, {0x07, 0x00, 0x33, 0x00}},
    {"TwoSlotsOfOnePieceLeaveTwoBytes", {0xC3, 0x00, 0xC3, 0, 0, 0, 0, 0, 0, 0x8C},
     {0x43, 0x0C, 0x43, 0x00}, {0x8C, 0x43, 0x43, 0, 0, 0, 0, 0, 0, 0}, {0x00, 0x0C, 0x00, 0x00}},
    {"APieceNoByteHoldsChangesNoByte", {0xBE, 0x8B, 0, 0, 0, 0, 0, 0, 0, 0},
     {0x0B, 0x00, 0x00, 0x09}, {0x8B, 0x3E, 0, 0, 0, 0, 0, 0, 0, 0}, {0x0B, 0x00, 0x00, 0x09}},
};
class Unbind : public testing::TestWithParam<UnbindCase> {};

TEST_P(Unbind, UnmarksSortsAndRecomputesTheChosenMember) {
    const UnbindCase& c = GetParam();
    // party positions 2, 0, 1: position 1 is member 0
    const uint16_t record = record_address(0);
    Bytes others;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5D65, [&](GuestMachine& m) {
        put_field(m);
        m.write(PARTY_ORDER, Bytes{2, 0, 1});
        m.write8(CHOSEN_POSITION, 0x81);
        m.write8(MEMBER_INDEX, 2);
        m.write(uint16_t(record + RECORD_ITEMS), c.slots);
        m.write(uint16_t(record + RECORD_EQUIPMENT), c.equipment);
        m.write8(uint16_t(record + RECORD_BASE_ATTACK), 200), m.write8(uint16_t(record + RECORD_BASE_DEFENCE), 9);
        m.write8(uint16_t(record + RECORD_STATUS), 0x07);
        m.write8(uint16_t(record + RECORD_ITEMS + 10), 0xA1);     // the byte after the ten slots
        m.write8(uint16_t(record + RECORD_EQUIPMENT + 4), 0x3E);  // and after the four equipment bytes
        m.write8(uint16_t(record_address(1) + RECORD_ITEMS), 0xA1);
        m.write8(uint16_t(record_address(1) + RECORD_EQUIPMENT), 0x3E);
        m.set_hl(record);
        others = m.read(record_address(1), 2 * RECORD_SIZE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(uint16_t(record + RECORD_ITEMS), 10), c.slots_after);
    EXPECT_EQ(m.read(uint16_t(record + RECORD_EQUIPMENT), 4), c.equipment_after);
    EXPECT_EQ(m.read8(MEMBER_INDEX), 0);
    EXPECT_EQ(m.read8(uint16_t(record + RECORD_STATUS)), 0x07) << "the status is the caller's";
    EXPECT_EQ(m.read8(uint16_t(record + RECORD_ITEMS + 10)), 0xA1) << "ten slots only";
    EXPECT_EQ(m.read8(uint16_t(record + RECORD_EQUIPMENT + 4)), 0x3E) << "four equipment bytes only";
    auto value = [&](uint8_t item) { return int(rom_byte(m, 0x30, uint16_t(EQUIPMENT_VALUES + item))); };
    const Bytes& e = c.equipment_after;
    EXPECT_EQ(m.read8(uint16_t(record + RECORD_ATTACK)), std::min(255, 200 + value(e[0])));
    EXPECT_EQ(m.read8(uint16_t(record + RECORD_DEFENCE)), std::min(255, 9 + value(e[1]) + value(e[2]) + value(e[3])));
    EXPECT_EQ(m.read(record_address(1), 2 * RECORD_SIZE), others);
}

INSTANTIATE_TEST_SUITE_P(Cases, Unbind, testing::ValuesIn(UNBINDS),
                         [](const auto& info) { return std::string(info.param.name); });

// The music-slot test 1E:5C41: Z when the first bytes of slots 2-5 are all
// $FF; slots 0 and 1 (the effects) do not count.
TEST(MusicSlotTest, ZeroOnlyWhenSlotsTwoToFiveAreFree) {
    struct Case {
        int busy_slot;  // -1: none
        bool free;
    };
    for (const Case c : {Case{-1, true}, Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false},
                         Case{5, false}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5C41, [&](GuestMachine& m) {
            m.fill(SOUND_CHANNELS, 6 * 28, 0xFF);
            if (c.busy_slot >= 0) m.write8(uint16_t(SOUND_CHANNELS + 28 * c.busy_slot), 0x7F);
        });
        ASSERT_EQ(r.difference, "") << "busy slot " << c.busy_slot;
        EXPECT_EQ(r.translated_call.regs.zf, c.free) << "busy slot " << c.busy_slot;
        EXPECT_EQ(r.translated_call.regs.a, c.busy_slot >= 2 ? 0x7F : 0xFF) << "busy slot " << c.busy_slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, MemberServices, testing::ValuesIn(SETTINGS),
                         [](const auto& info) { return setting_name(info.param); });
INSTANTIATE_TEST_SUITE_P(Settings, ServicePrice, testing::Combine(testing::ValuesIn(SETTINGS), testing::ValuesIn(PRICES)),
                         [](const auto& info) {
                             const PriceCase& c = std::get<1>(info.param);
                             return setting_name(std::get<0>(info.param)) + SERVICE_NAMES[c.service] + "Level" +
                                    std::to_string(c.level);
                         });
INSTANTIATE_TEST_SUITE_P(Settings, ServiceRefusal,
                         testing::Combine(testing::ValuesIn(SETTINGS), testing::Values(REVIVAL, CURE, RELEASE)),
                         [](const auto& info) {
                             return setting_name(std::get<0>(info.param)) + SERVICE_NAMES[std::get<1>(info.param)];
                         });
INSTANTIATE_TEST_SUITE_P(Settings, PartySize, testing::Combine(testing::ValuesIn(SETTINGS), testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return setting_name(std::get<0>(info.param)) + "Of" +
                                    std::to_string(std::get<1>(info.param));
                         });
INSTANTIATE_TEST_SUITE_P(Settings, ServiceRefused,
                         testing::Combine(testing::ValuesIn(SETTINGS), testing::ValuesIn(REFUSED)),
                         [](const auto& info) {
                             return setting_name(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Settings, Release, testing::Combine(testing::ValuesIn(SETTINGS), testing::ValuesIn(RELEASES)),
                         [](const auto& info) {
                             return setting_name(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Settings, BackButton, testing::Combine(testing::ValuesIn(SETTINGS), testing::Values(B, START)),
                         [](const auto& info) {
                             return setting_name(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == B ? "B" : "Start");
                         });

}  // namespace
