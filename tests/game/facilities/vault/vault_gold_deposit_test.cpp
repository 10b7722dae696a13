// The vault's gold deposit run frame by frame on both models: the amount and
// balance windows, the digit entry (turning, switching, repeat, blink), the
// checks in their order with their messages, and the gold moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// GoogleTest builds the fixture anew for each test, so `v` begins unopened every time. Failures
// inside start() end start() alone, so its callers wrap it in ASSERT_NO_FATAL_FAILURE.
class VaultGoldDeposit : public testing::TestWithParam<uint32_t> {
  protected:
    VaultVisit v{GetParam()};

    // The deposit's digit entry with this gold and balance.
    void start(uint32_t gold, uint16_t balance) {
        // Gold and balance go in before the vault opens, because the gold window is already on
        // screen with the main menu.
        v.set_gold(gold);
        v.set_balance(balance);
        ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(DEPOSIT));
    }
    // Digit 0 is the tens and digit 1 the units, the same numbering DIGIT_CURSOR uses.
    uint8_t digit(int which) { return v.m().read8(uint16_t(MENU_WORD + which)); }
};

std::string model_name(const testing::TestParamInfo<uint32_t>& info) {
    return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
}

// Three rows of eight tiles. One unit is 1000 gold, so just two digits are entered and the three
// tiles after them stay fixed. Both digits are drawn even when they are 0.
Bytes amount_window(int tens, int units) {
    return {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, digit_tile(tens), digit_tile(units),
            0x70, 0x70, 0x70, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
}

// The middle row of the balance window, 13 tiles wide. Leading zeros are blank but inner ones are
// kept: 42 gives blank, 4, 2, while 105 gives 1, 0, 5. The units are drawn in any case, so a
// balance of 0 still shows one digit.
Bytes balance_row(uint16_t balance) {
    Bytes row = {0x68, 0xF8, 0xF9, 0xFA, 0xFB, 0x50};
    const int digits[3] = {balance / 100, balance / 10 % 10, balance % 10};
    row.push_back(digits[0] ? digit_tile(digits[0]) : BLANK);
    row.push_back(digits[0] || digits[1] ? digit_tile(digits[1]) : BLANK);
    row.push_back(digit_tile(digits[2]));
    for (uint8_t t : {0x70, 0x70, 0x70, 0x69}) row.push_back(t);
    return row;
}

// The balance label as window text 2 prints alone into one line of 4 tiles.
Bytes balance_label() {
    // Printed on a separate machine, as the expected picture of tiles $F8-$FB. The label uses the
    // tiles of the sub-menu's first text line, so the sub-menu has to be off the screen before it
    // is drawn.
    GuestMachine m(GuestPath::Translated);
    put_field(m);
    m.set_hl(0x8F80), m.set_de(0x0401);
    m.call(0x00, 0x0931);
    m.write8(MSG_GROUP, 9), m.write8(MSG_INDEX, 2);
    m.call(0x0E, 0x400F);
    return m.read(0x8F80, 4 * 16);
}

TEST_P(VaultGoldDeposit, ThePromptThenTheAmountAndBalanceWindowsOverTheFieldCells) {
    v.set_gold(12345);
    v.set_balance(42);
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    ASSERT_NO_FATAL_FAILURE(v.to_side_menu(DEPOSIT));
    const size_t quiet_from = v.frames().size() + 1;  // after the A that takes the gold entry
    ASSERT_NO_FATAL_FAILURE(v.choose(GOLD_ENTRY));
    EXPECT_EQ(v.frames().back().sfx, 0x35);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_HOW_MUCH);
    EXPECT_EQ(v.m().read8(MENU_STEP), 1);
    EXPECT_EQ(v.m().read8(CURSOR_BLINK), 0);
    EXPECT_EQ(v.area_tiles(), field_with(v, GOLD_WINDOW, 8, gold_window(12345)))
        << "the sub-menu erased, the gold window alone";

    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_EQ(v.m().read8(MENU_STEP), 2);
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 1) << "the units selected";
    EXPECT_EQ(v.window_tiles(AMOUNT_WINDOW, 8, 3), amount_window(0, 0));
    // One map row is 32 cells, so + 32 is the window's middle row, the one with the label and the
    // digits.
    EXPECT_EQ(v.window_tiles(BALANCE_WINDOW + 32, 13, 1), balance_row(42));
    EXPECT_EQ(v.window_tiles(0, 8, 7), rectangle(v.field_area_tiles(), 0, 8, 7))
        << "the menu window's cells as the field had them";
    if (v.colour()) {
        EXPECT_EQ(v.window_attributes(0, 8, 7), rectangle(v.field_area_attributes(), 0, 8, 7))
            << "and their attributes";
        EXPECT_EQ(v.window_attributes(AMOUNT_WINDOW, 8, 3), Bytes(24, 0));
        EXPECT_EQ(v.window_attributes(BALANCE_WINDOW, 13, 3), Bytes(39, 0));
    }
    EXPECT_EQ(v.m().read(0x8F80, 4 * 16), balance_label());
    EXPECT_EQ(read16(v.m(), TEXT_CANVAS_ADDR), 0x9280) << "the message canvas kept";
    EXPECT_EQ(v.m().read8(TEXT_CANVAS_SIZE), 2);
    EXPECT_EQ(v.m().read8(TEXT_CANVAS_SIZE + 1), 18);

    ASSERT_NO_FATAL_FAILURE(v.frame(UP));
    EXPECT_EQ(v.window_tiles(AMOUNT_DIGITS, 2, 1), (Bytes{digit_tile(0), digit_tile(1)})) << "drawn at once";
    // enter(1) adds to the unit already turned in, so two units are confirmed: 12345 - 2000 =
    // 10345 gold, and 42 + 2 = 44 in the vault.
    ASSERT_NO_FATAL_FAILURE(v.enter(1));  // one more
    EXPECT_EQ(v.last_message(), MSG_DEPOSITED);
    EXPECT_EQ(v.gold(), 10345u);
    EXPECT_EQ(v.balance(), 44);
    // The message gets the amount in gold as single digits, 2 0 0 0, with no leading zero for the
    // empty tens.
    EXPECT_EQ(v.m().read(TEXT_ARGS + 0x2A, 5), (Bytes{2, 0, 0, 0, 0xF0}));
    EXPECT_EQ(v.window_tiles(GOLD_AMOUNT, 5, 1), gold_cells(10345));
    EXPECT_EQ(v.window_tiles(BALANCE_WINDOW + 32, 13, 1), balance_row(44));
    EXPECT_EQ(v.window_tiles(AMOUNT_WINDOW, 8, 3), rectangle(v.field_area_tiles(), AMOUNT_WINDOW, 8, 3))
        << "the amount window erased";
    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 4) << "the back handler next";
    EXPECT_EQ(v.m().read8(MENU_STEP), 0);
    ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_DEPOSIT, MSG_HOW_MUCH, MSG_DEPOSITED, MSG_ANYTHING_ELSE}));
    // The whole deposit is silent after the confirm sound, the digit turns and the moved gold
    // included.
    for (size_t i = quiet_from; i < v.frames().size(); ++i) {
        EXPECT_EQ(v.frames()[i].sfx, NO_SOUND) << "frame " << i;
        EXPECT_EQ(v.frames()[i].music, NO_SOUND) << "frame " << i;
    }
}

// The parameter is the case here, so the body loops over the two models itself and the suite isn't
// instantiated by model.
class VaultGoldDepositCases : public testing::TestWithParam<GoldPathCase> {};

TEST_P(VaultGoldDepositCases, ChecksInOrderAndMovesTheGold) {
    const GoldPathCase& c = GetParam();
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        VaultVisit v(model);
        v.set_gold(c.gold);
        v.set_balance(c.balance);
        ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(DEPOSIT));
        ASSERT_NO_FATAL_FAILURE(v.enter(c.amount));
        EXPECT_EQ(v.last_message(), c.message) << c.name;
        EXPECT_EQ(v.gold(), c.gold_after) << c.name;
        EXPECT_EQ(v.balance(), c.balance_after) << c.name;
        // The step is 4 after each outcome, refused or not, so they all share one way back to the
        // main menu.
        EXPECT_EQ(v.m().read8(MENU_STEP), 4) << c.name;
        ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
        // Question, amount prompt, outcome and the closing question: a check that told two things
        // at once would make five.
        EXPECT_EQ(v.messages().size(), 4u) << c.name;
        EXPECT_EQ(v.last_message(), MSG_ANYTHING_ELSE) << c.name;
    }
}

// Fields are gold, balance, units, message, then gold and balance afterwards. The limit is 999:
// 990 + 9 fits, 990 + 10 = 1000 is refused whole and not cut down. With 4999 gold and a balance of
// 995, five units fail both checks, and the gold is the one reported. 255 + 1 must carry into the
// balance's high byte, and 99999 - 99000 = 999 needs gold wider than 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VaultGoldDepositCases,
    testing::Values(GoldPathCase{"Balance998PlusOne", 5000, 998, 1, MSG_DEPOSITED, 4000, 999},
                    GoldPathCase{"Balance990PlusTenRefused", 50000, 990, 10, MSG_VAULT_FULL, 50000, 990},
                    GoldPathCase{"Balance990PlusNine", 50000, 990, 9, MSG_DEPOSITED, 41000, 999},
                    GoldPathCase{"Gold4999ShortOfFive", 4999, 0, 5, MSG_SHORT_OF_GOLD, 4999, 0},
                    GoldPathCase{"Gold5000AllOfIt", 5000, 0, 5, MSG_DEPOSITED, 0, 5},
                    GoldPathCase{"ShortAndOverTellsShort", 4999, 995, 5, MSG_SHORT_OF_GOLD, 4999, 995},
                    GoldPathCase{"NothingEntered", 9000, 3, 0, MSG_NOTHING_MOVED, 9000, 3},
                    GoldPathCase{"NinetyNine", 99999, 900, 99, MSG_DEPOSITED, 999, 999},
                    GoldPathCase{"Balance256PlusForty", 40000, 256, 40, MSG_DEPOSITED, 0, 296},
                    GoldPathCase{"Balance255PlusOneCarries", 1000, 255, 1, MSG_DEPOSITED, 0, 256}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(VaultGoldDeposit, AFullBalanceIsRefusedAtOnce) {
    // The limit is reached by a real deposit, 998 + 1, and the second attempt is made in the same
    // visit.
    ASSERT_NO_FATAL_FAILURE(start(5000, 998));
    ASSERT_NO_FATAL_FAILURE(v.enter(1));
    ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
    EXPECT_EQ(v.balance(), 999);
    ASSERT_NO_FATAL_FAILURE(v.to_side_menu(DEPOSIT));
    ASSERT_NO_FATAL_FAILURE(v.choose(GOLD_ENTRY));
    // The full vault is found before the amount prompt. The step stays 0 and the sub-state goes
    // straight to 4, so no digit entry is opened that could not succeed.
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_VAULT_FULL);
    EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 4);
    EXPECT_EQ(v.m().read8(MENU_STEP), 0);
    EXPECT_EQ(v.area_tiles(), field_with(v, GOLD_WINDOW, 8, gold_window(4000))) << "no amount window";
    ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
    EXPECT_EQ(v.balance(), 999);
    EXPECT_EQ(v.gold(), 4000u);
}

TEST_P(VaultGoldDeposit, BCancelsWithNothingAndWinsOverA) {
    for (uint8_t cancel : {B, uint8_t(A | B)}) {
        VaultVisit w(GetParam());
        w.set_gold(9000);
        w.set_balance(1);
        ASSERT_NO_FATAL_FAILURE(w.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(w.to_digit_entry(DEPOSIT));
        // Both digits are turned to 1 and the cursor is put back on the units, so the zeros
        // expected below prove that the cancel cleared all three bytes.
        ASSERT_NO_FATAL_FAILURE(w.frame(UP));
        ASSERT_NO_FATAL_FAILURE(w.frame(0, LEFT));
        ASSERT_NO_FATAL_FAILURE(w.frame(UP));
        ASSERT_NO_FATAL_FAILURE(w.frame(0, RIGHT));  // back on the units
        ASSERT_NO_FATAL_FAILURE(w.frame(cancel));
        EXPECT_EQ(w.m().read8(MENU_STEP), 3);
        EXPECT_EQ(w.m().read(MENU_WORD, 2), (Bytes{0, 0}));
        EXPECT_EQ(w.m().read8(DIGIT_CURSOR), 0) << "the deposit's cursor byte cleared";
        ASSERT_NO_FATAL_FAILURE(w.frame());
        // A cancel is carried on as an amount of 0, which ends in the same message as confirming
        // with nothing entered.
        EXPECT_EQ(w.last_message(), MSG_NOTHING_MOVED);
        EXPECT_EQ(w.gold(), 9000u);
        EXPECT_EQ(w.balance(), 1);
    }
}

TEST_P(VaultGoldDeposit, DigitsTurnAroundAndEitherSideButtonSwitches) {
    ASSERT_NO_FATAL_FAILURE(start(1000, 0));
    // The units go from 0 to 9 and back without a borrow or carry into the tens.
    ASSERT_NO_FATAL_FAILURE(v.frame(DOWN));
    EXPECT_EQ(digit(1), 9) << "Down on 0";
    ASSERT_NO_FATAL_FAILURE(v.frame(UP));
    EXPECT_EQ(digit(1), 0) << "Up on 9";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 0) << "Right from the units";
    // With two digits either side button just flips the cursor between 0 and 1, so Right from the
    // units comes round to the tens.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 1) << "Right from the tens";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 0) << "Left from the units";
    ASSERT_NO_FATAL_FAILURE(v.frame(DOWN | UP));
    EXPECT_EQ(digit(0), 1) << "Up wins over Down";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT | RIGHT));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 1) << "Right wins over Left";
    // Turning looks at fresh presses, switching at the repeating buttons. Holding Up therefore
    // can't spin a digit.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP | DOWN));
    EXPECT_EQ(v.m().read(MENU_WORD, 2), (Bytes{1, 0})) << "held Up and Down turn nothing";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, A | B | SELECT | START));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 1) << "other held buttons switch nothing";
    EXPECT_EQ(v.m().read8(MENU_STEP), 2);
    // Up is handled before A within one frame: the units become 1, then bit 7 is set on cursor 1,
    // which gives $81. The amount is 11 units, or 11000 gold against the 1000 carried.
    ASSERT_NO_FATAL_FAILURE(v.frame(UP | A));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 0x81) << "turned, then confirmed";
    EXPECT_EQ(v.window_tiles(AMOUNT_DIGITS, 2, 1), (Bytes{digit_tile(1), digit_tile(1)}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_SHORT_OF_GOLD) << "11 units";
    ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
}

TEST_P(VaultGoldDeposit, UpTurnsOncePerPressAndLeftRepeatsOnThe21stFrameAndEverySixth) {
    ASSERT_NO_FATAL_FAILURE(start(1000, 0));
    for (int f = 0; f < 30; ++f) ASSERT_NO_FATAL_FAILURE(v.held_frame(UP));
    EXPECT_EQ(digit(1), 1);
    // A frame with nothing held ends the Up press, so Left starts its own repeat count.
    ASSERT_NO_FATAL_FAILURE(v.held_frame(0));
    int switches = 0;
    for (int f = 0; f < 40; ++f) {
        ASSERT_NO_FATAL_FAILURE(v.held_frame(LEFT));
        // The cursor flips at f = 0 and then at 21, 27, 33 and 39. It starts on 1, so after the
        // first flip it is 0, after the second 1, and after all five it rests on 0, the tens.
        const bool repeats = f == 0 || (f >= 21 && (f - 21) % 6 == 0);
        switches += repeats;
        EXPECT_EQ(v.m().read8(DIGIT_CURSOR), (1 + switches) % 2) << "held frame " << f;
    }
    EXPECT_EQ(digit(0), 0);
    EXPECT_EQ(digit(1), 1);
}

TEST_P(VaultGoldDeposit, TheSelectedDigitBlinksEverySixteenFrames) {
    ASSERT_NO_FATAL_FAILURE(start(1000, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame(UP));  // the blink restarts: the digit shows
    for (int f = 1; f <= 40; ++f) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        // Frames 1-15 show the digit, 16-31 the cursor tile and 32-40 the digit again. The tens
        // stay drawn throughout, as they aren't selected.
        const bool cursor = (f / 16) % 2 == 1;
        EXPECT_EQ(v.window_tiles(AMOUNT_DIGITS, 2, 1),
                  (Bytes{digit_tile(0), cursor ? TILE_DIGIT_CURSOR : digit_tile(1)}))
            << "frame " << f << " after the press";
    }
}

INSTANTIATE_TEST_SUITE_P(Models, VaultGoldDeposit, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), model_name);

}  // namespace
