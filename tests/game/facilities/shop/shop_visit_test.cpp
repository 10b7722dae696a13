// The shop's visit run frame by frame on both models and as both kinds of
// shop (facility 0 with message base $0D02, facility 1 with $0D03): the
// opening (no message, the visit's draw of 1 or 3, every member record
// recomputed), the main menu with its labels and the gold window, the
// cursor, leaving by B, Start or A on the leave entry, the farewell with
// the gold window until the close, and presses lost while a message prints.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "facilities/facility_visit.h"
#include "shop_calls.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint16_t RNG_STATE = 0xC881, FACILITY_RANDOM = 0xC8F8, MENU_WORK = 0xC8BB;
// Labels are printed from here on: $8F80 is tile $F8 when tile numbers are signed around $9000, so
// eight tiles reach $FF and the next, at $9000, is tile $00.
constexpr uint16_t LABEL_CANVAS = 0x8F80;
// Window offsets count 32 cells a row, so these are column 1 of rows 1, 3 and 5, the blank cells
// left of the three labels in shop_menu_window().
constexpr uint16_t MENU_CELLS[3] = {0x0021, 0x0061, 0x00A1};
constexpr int MSG_FAREWELL = 0x20;
constexpr uint8_t LEAVE_ENTRY = 2;

// Eight columns by seven rows, border included. The labels lie in the canvas as buy, leave, sell
// but stand on screen as buy ($F8-$FA), sell ($FF-$02) and leave ($FB-$FE), which is why the
// middle row's tile numbers run past $FF to $00.
Bytes shop_menu_window() {
    return {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0xF8, 0xF9, 0xFA, 0x7E,
            0x7E, 0x69, 0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69, 0x68, 0x7E, 0xFF, 0x00,
            0x01, 0x02, 0x7E, 0x69, 0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69, 0x68, 0x7E,
            0xFB, 0xFC, 0xFD, 0xFE, 0x7E, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
}

// The model and the kind of shop.
using ShopKind = std::tuple<uint32_t, int>;

// Each TEST_P below runs once for every pairing of model and facility number. Helpers that assert
// return void, as gtest's fatal assertions need, and callers wrap them in ASSERT_NO_FATAL_FAILURE,
// since a fatal failure only leaves the helper itself.
class ShopVisit : public testing::TestWithParam<ShopKind> {
  protected:
    uint32_t model() const { return std::get<0>(GetParam()); }
    uint8_t id() const { return uint8_t(std::get<1>(GetParam())); }
    MessagePlace place() const {
        // message base $0D02 / $0D03: text bank $24, group 7
        return id() == 0 ? MessagePlace{0x0D02, 0x24, 7, 2} : MessagePlace{0x0D03, 0x24, 7, 3};
    }
    // A new visit on each call, so loops over seeds or entries start from a fresh state. The gold
    // is set before opening, and the expected gold windows below are built from the same 1234:
    // change them together.
    FacilityVisit visit() {
        FacilityVisit v(model(), id(), place());
        v.f.set_gold(1234);
        return v;
    }
    // Opened and drawn: the main menu waits for a button.
    void to_menu(FacilityVisit& v) {
        ASSERT_NO_FATAL_FAILURE(v.open());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ASSERT_EQ(v.read(MENU_STATE), 2);
    }
    // The tile in each entry's mark cell, top to bottom, so one comparison shows both where the
    // mark is and that the other two cells are blank.
    Bytes marks(FacilityVisit& v) {
        Bytes m;
        for (uint16_t c : MENU_CELLS) m.push_back(v.f.window_tiles(c, 1, 1)[0]);
        return m;
    }
    // True when no recorded frame from index `from` on requested an effect or a song; 0 covers the
    // whole visit, and a frame count taken earlier covers just what ran since.
    bool silent(FacilityVisit& v, size_t from) {
        for (size_t i = from; i < v.f.frames().size(); ++i) {
            if (v.f.frames()[i].sfx != NO_SOUND || v.f.frames()[i].music != NO_SOUND) return false;
        }
        return true;
    }
    // Leaves with `pressed` from the cursor on `entry`, then checks the
    // farewell and the close.
    void leave(uint8_t entry, uint8_t pressed, bool confirm_sound);
};

TEST_P(ShopVisit, OpeningShowsNoMessageDrawsTheVisitsNumberAndRecomputesEveryRecord) {
    for (uint8_t seed : {0x00, 0x5A, 0xC3, 0x17}) {
        FacilityVisit v = visit();
        v.f.both([&](GuestMachine& g) {
            g.fill(RNG_STATE, 4, seed);
            g.write8(PARTY_COUNT, 1);  // one member: all three records still recomputed
            for (int member = 0; member < 3; ++member) {
                const uint16_t r = record_address(member);
                g.write8(uint16_t(r + shop::RECORD_BASE_ATTACK), uint8_t(10 + member));
                g.write8(uint16_t(r + shop::RECORD_BASE_DEFENCE), uint8_t(20 + member));
                g.write(uint16_t(r + shop::RECORD_EQUIPMENT), Bytes{0x03, 0x0A, 0x0F, 0});
                // The totals start at zero, so the sums expected below can only come from the
                // opening's recomputation.
                g.write8(uint16_t(r + shop::RECORD_ATTACK), 0), g.write8(uint16_t(r + shop::RECORD_DEFENCE), 0);
            }
            // 7 is no member's index; finding 2 afterwards shows that the opening itself wrote the
            // index and ended on the last record.
            g.write8(MEMBER_INDEX, 7);
        });
        // the number the draw gives, from the same random state
        GuestMachine draw(GuestPath::Translated);
        // The draw runs on a machine of its own, so working out the expected number does not
        // advance the random state the visit will use.
        draw.fill(RNG_STATE, 4, seed);
        draw.call(0x00, 0x0D61);
        // Bit 1 of the drawn byte alone decides: $5A has it set and gives 3, $C4 has it clear and
        // gives 1.
        const uint8_t expected = uint8_t((draw.registers().a & 2) | 1);

        ASSERT_NO_FATAL_FAILURE(v.open(0));
        EXPECT_EQ(v.read(FACILITY_RANDOM), expected) << "seed " << int(seed);
        for (int member = 0; member < 3; ++member) {
            // weapon $03 (10), defence $0A (10) and $0F (4)
            EXPECT_EQ(v.record(member, shop::RECORD_ATTACK), 10 + member + 10) << "member " << member;
            // Member 2, for example, ends with attack 12 + 10 = 22 and defence 22 + 14 = 36.
            EXPECT_EQ(v.record(member, shop::RECORD_DEFENCE), 20 + member + 14) << "member " << member;
        }
        EXPECT_EQ(v.read(MEMBER_INDEX), 2);
        EXPECT_TRUE(v.messages.empty()) << "no message of its own";
        EXPECT_EQ(v.read(TEXT_STATE), 0);
        EXPECT_EQ(v.f.area_tiles(), v.f.field_area_tiles()) << "nothing drawn yet";
    }
}

TEST_P(ShopVisit, TheMainMenuItsLabelsAndTheGoldWindow) {
    FacilityVisit v = visit();
    v.f.both([](GuestMachine& g) {
        // Values other than zero, so that the zeros checked at the end prove that both bytes were
        // cleared.
        g.write8(MENU_SUBSTATE, 5), g.write8(MENU_STEP, 6);
        // Twelve tiles are filled but the labels take eleven; the twelfth, at $9030, must keep its
        // $33 and so catches printing that runs too far.
        g.fill(LABEL_CANVAS, 12 * 16, 0x33);
    });
    ASSERT_NO_FATAL_FAILURE(to_menu(v));
    EXPECT_TRUE(v.messages.empty());
    Bytes expected = field_with(v.f, 0x0000, 8, shop_menu_window());
    const Bytes gold = gold_window(1234);
    // The gold window is eight cells wide and starts at column 12: its byte 9 lands in row 1,
    // column 13.
    for (size_t i = 0; i < gold.size(); ++i) expected[(i / 8) * AREA_COLUMNS + 12 + i % 8] = gold[i];
    expected[AREA_COLUMNS + 1] = CURSOR;  // the first choosing frame's mark
    EXPECT_EQ(v.f.area_tiles(), expected);
    if (v.f.colour()) {
        // Only the colour model has an attribute map. The sizes are those of the windows: 8 x 7 =
        // 56 cells for the menu and 8 x 3 = 24 for the gold.
        EXPECT_EQ(v.f.window_attributes(0x0000, 8, 7), Bytes(56, 0));
        EXPECT_EQ(v.f.window_attributes(0x000C, 8, 3), Bytes(24, 0));
    }
    EXPECT_EQ(v.m().read(LABEL_CANVAS, 11 * 16), shop::printed(9, 5, 11))
        << "buy, leave and sell, its last letter in tile $02 past the canvas's ten tiles";
    EXPECT_EQ(v.m().read(0x9020 + 16, 16), Bytes(16, 0x33)) << "nothing past tile $02";
    // Drawing the labels uses the text canvas, so its address and size must return to the message
    // window's values, or the next message would print into the label tiles.
    EXPECT_EQ(read16(v.m(), TEXT_CANVAS_ADDR), 0x9280) << "the message window's canvas put back";
    EXPECT_EQ(v.m().read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18}));
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    EXPECT_TRUE(silent(v, 0));
}

TEST_P(ShopVisit, TheCursorMovesWithWrapAround) {
    FacilityVisit v = visit();
    ASSERT_NO_FATAL_FAILURE(to_menu(v));
    EXPECT_EQ(marks(v), (Bytes{CURSOR, BLANK, BLANK})) << "the cursor shows at once on the first entry";
    // Directions go in the second argument, the repeating buttons; A, B and Start go in the first,
    // the newly pressed ones.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(MENU_CURSOR), 2) << "Up from the first entry: the last";
    EXPECT_EQ(marks(v), (Bytes{BLANK, BLANK, CURSOR}));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), 0) << "Down from the last: the first";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), 1);
    EXPECT_EQ(marks(v), (Bytes{BLANK, CURSOR, BLANK}));
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_TRUE(silent(v, 0));
}

TEST_P(ShopVisit, AOnBuyingActsWithTheConfirmSoundAndClearsTheWorkBytes) {
    for (uint8_t entry : {0, 1}) {
        FacilityVisit v = visit();
        ASSERT_NO_FATAL_FAILURE(to_menu(v));
        for (int i = 0; i < entry; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        v.f.both([](GuestMachine& g) {
            // The fill starts one past the cursor, which has to keep the entry under test; the
            // seven bytes after it and the eight work bytes must all read zero after the press.
            g.fill(MENU_CURSOR + 1, 7, 0x44), g.fill(MENU_WORK, 8, 0x55);
            g.write8(MENU_SUBSTATE, 3), g.write8(MENU_STEP, 7);
        });
        const size_t before = v.f.frames().size();
        ASSERT_NO_FATAL_FAILURE(v.frame(A));
        EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM) << int(entry);
        EXPECT_EQ(v.f.frames().size(), before + 1);
        EXPECT_EQ(v.read(MENU_STATE), 3);
        EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
        EXPECT_EQ(v.read(MENU_STEP), 7) << "the acting state's step is the drawing state's to clear";
        // Choosing with A sets the top bit over the entry, so entry 1 reads $81; code that wants
        // the entry alone masks with $7F.
        EXPECT_EQ(v.read(MENU_CURSOR), 0x80 | entry);
        EXPECT_EQ(v.m().read(MENU_CURSOR + 1, 7), Bytes(7, 0));
        EXPECT_EQ(v.m().read(MENU_WORK, 8), Bytes(8, 0));
        EXPECT_EQ(v.f.window_tiles(MENU_CELLS[entry], 1, 1)[0], CHOSEN) << "the chosen mark";
        // the buying and selling steps are not written: the visit is not
        // run further here
    }
}

void ShopVisit::leave(uint8_t entry, uint8_t pressed, bool confirm_sound) {
    const std::string name = "entry " + std::to_string(entry) + " pressed " + std::to_string(pressed);
    FacilityVisit v = visit();
    ASSERT_NO_FATAL_FAILURE(to_menu(v));
    for (int i = 0; i < entry; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    const size_t before = v.f.frames().size();
    ASSERT_NO_FATAL_FAILURE(v.frame(pressed));
    EXPECT_EQ(v.read(MENU_STATE), 3) << name;
    // The mask lets one check serve both ways out: A leaves $82 here, while B and Start move the
    // cursor to 2 without the top bit.
    EXPECT_EQ(v.read(MENU_CURSOR) & 0x7F, LEAVE_ENTRY) << name;
    if (confirm_sound) {
        EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM) << name;
    } else {
        EXPECT_TRUE(silent(v, before)) << name << ": no sound";
        EXPECT_EQ(v.read(MENU_CURSOR), LEAVE_ENTRY) << name << ": without the chosen mark";
    }
    // the leave choice: the area back but for the gold window, the farewell
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 4) << name;
    EXPECT_EQ(v.last_message(), MSG_FAREWELL) << name;
    EXPECT_NE(v.read(TEXT_STATE), 0) << name << ": the farewell prints";
    // The expected area is the plain field plus the gold window, so a menu cell left on screen
    // fails the comparison.
    const Bytes with_gold = field_with(v.f, 0x000C, 8, gold_window(1234));
    EXPECT_EQ(v.f.area_tiles(), with_gold) << name;
    // presses while it prints are lost
    for (int i = 0; i < 400 && v.read(TEXT_STATE) != 0; ++i) {
        // The loop's limit of 400 frames keeps a message that never ends from hanging the test;
        // the text state check after it then reports the failure.
        ASSERT_NO_FATAL_FAILURE(v.frame(i % 2 ? B : START));
        ASSERT_TRUE(v.f.visiting()) << name;
        ASSERT_EQ(v.read(MENU_STATE), 4) << name;
        EXPECT_EQ(v.f.area_tiles(), with_gold) << name << ": the gold window until the close";
    }
    ASSERT_EQ(v.read(TEXT_STATE), 0) << name;
    // the closing frame
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    v.expect_closed();
    EXPECT_EQ(v.messages.size(), 1u) << name << ": the farewell alone";
}

TEST_P(ShopVisit, BOrStartLeavesFromAnyEntryWithoutTheSound) {
    for (uint8_t entry : {0, 1, 2}) {
        ASSERT_NO_FATAL_FAILURE(leave(entry, B, false));
        ASSERT_NO_FATAL_FAILURE(leave(entry, START, false));
    }
    // From entry 0, A alone would start buying, so ending on the leave entry without a sound shows
    // which button was taken.
    ASSERT_NO_FATAL_FAILURE(leave(0, A | B, false));  // B wins over A
}

TEST_P(ShopVisit, AOnTheLeaveEntryLeavesWithTheSound) { ASSERT_NO_FATAL_FAILURE(leave(2, A, true)); }

TEST_P(ShopVisit, ButtonsWhileAMessagePrintsAreLost) {
    FacilityVisit v = visit();
    ASSERT_NO_FATAL_FAILURE(v.open(0));
    // a message that still prints when the menu would be drawn
    v.f.both([](GuestMachine& g) { g.set_hl(0x0D02 + 4); });
    // The call starts the message directly, outside the visit's own steps, and an empty difference
    // means that the pair agreed on it. The text state must then be nonzero, or the loop below
    // would test nothing.
    ASSERT_EQ(v.f.pair.call(0x00, 0x1B09).difference, "");
    ASSERT_NE(v.read(TEXT_STATE), 0);
    for (int i = 0; i < 400 && v.read(TEXT_STATE) != 0; ++i) {
        ASSERT_NO_FATAL_FAILURE(v.frame(i % 3 == 0 ? A : (i % 3 == 1 ? B : START)));
        // State 1 is the one that draws the menu; it may not advance while text prints, whichever
        // of the three buttons is pressed.
        ASSERT_EQ(v.read(MENU_STATE), 1) << "drawing waits";
    }
    ASSERT_EQ(v.read(TEXT_STATE), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    EXPECT_EQ(v.read(MENU_STATE), 2) << "the menu drawn; the press of that frame counts for nothing";
    ASSERT_NO_FATAL_FAILURE(v.frame());
    // A remembered B would make this frame, which presses nothing, leave the menu for state 3.
    EXPECT_EQ(v.read(MENU_STATE), 2) << "no press carried over";
}

// Not parameterised by kind, because it has to hold the screens of both facilities side by side
// for one model.
TEST(ShopVisitKinds, BothKindsOfShopShowTheSameScreens) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        Bytes screens[2], vram[2];
        for (uint8_t id : {0, 1}) {
            FacilityVisit v(model, id, id == 0 ? MessagePlace{0x0D02, 0x24, 7, 2} : MessagePlace{0x0D03, 0x24, 7, 3});
            v.f.set_gold(77);
            ASSERT_NO_FATAL_FAILURE(v.open());
            ASSERT_NO_FATAL_FAILURE(v.frame());
            screens[id] = v.f.area_tiles();
            // $8000-$97FF is the whole tile data area, 384 tiles of 16 bytes, so differing tile
            // patterns are caught even where the tile numbers on screen agree.
            vram[id] = v.m().read(0x8000, 0x1800);
        }
        EXPECT_EQ(screens[0], screens[1]);
        EXPECT_EQ(vram[0], vram[1]) << "the same tiles";
    }
}

// Gives names such as ColourFacility0. gtest accepts only letters, digits and underscores here,
// and each combination must get a name of its own.
std::string kind_name(const testing::TestParamInfo<ShopKind>& info) {
    return std::string(std::get<0>(info.param) == GB_MODEL_CGB ? "Colour" : "Monochrome") + "Facility" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(BothModelsAndKinds, ShopVisit,
                         testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), testing::Values(0, 1)),
                         kind_name);

}  // namespace
