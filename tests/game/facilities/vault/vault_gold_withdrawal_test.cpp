// The vault's gold withdrawal run frame by frame on both models: the balance
// check and its text, the checks in their order, the refusals that ask again
// with the digits kept and the blink left running, and the gold moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// The result becomes part of the test's name, so it has to keep to letters, digits and underscores
// and differ between the models. A value other than GB_MODEL_CGB reads as Monochrome.
std::string model_name(const testing::TestParamInfo<uint32_t>& info) {
    return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
}

// The parameter is the model. Tests that run through several cases build a fresh visit w for each,
// since gold, balance, digits and the message list carry over within one visit.
class VaultGoldWithdrawal : public testing::TestWithParam<uint32_t> {
  protected:
    VaultVisit v{GetParam()};

    // Gold and balance go in before the walk, because the balance check and its text are passed on
    // the way to the digits. A failed ASSERT leaves just this function, so callers have to wrap
    // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void start(uint32_t gold, uint16_t balance) {
        v.set_gold(gold);
        v.set_balance(balance);
        ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(WITHDRAW));
    }
    // After a refusal: its message printed, the prompt printed, the amount
    // window drawn again.
    void asked_again(int refusal) {
        // To be called in the frame that printed the refusal: step 0 is set at once, the prompt
        // follows one frame after the text has gone quiet, and step 2, the digit entry, is reached
        // when that prompt has settled.
        EXPECT_EQ(v.last_message(), refusal);
        EXPECT_EQ(v.m().read8(MENU_STEP), 0);
        ASSERT_NO_FATAL_FAILURE(v.until_quiet());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), MSG_BALANCE);
        ASSERT_NO_FATAL_FAILURE(v.settle());
        ASSERT_EQ(v.m().read8(MENU_STEP), 2);
    }
};

TEST_P(VaultGoldWithdrawal, NoBalanceEndsAtOnceWithoutTheAmountWindow) {
    v.set_gold(300);
    v.set_store(0x20, 1);  // something kept, but no gold
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    ASSERT_NO_FATAL_FAILURE(v.to_side_menu(WITHDRAW));
    ASSERT_NO_FATAL_FAILURE(v.choose(GOLD_ENTRY));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_NO_BALANCE);
    EXPECT_EQ(v.m().read8(MENU_STEP), 4);
    // The whole area is compared with the field plus the gold window alone, so an amount window
    // drawn anywhere in it would fail here.
    EXPECT_EQ(v.area_tiles(), field_with(v, GOLD_WINDOW, 8, gold_window(300)));
    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 4);
    EXPECT_EQ(v.area_tiles(), field_with(v, GOLD_WINDOW, 8, gold_window(300))) << "still no amount window";
    ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
    // The complete list also shows that the balance prompt was not printed on the way.
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_WITHDRAW, MSG_NO_BALANCE, MSG_ANYTHING_ELSE}));
    EXPECT_EQ(v.gold(), 300u);
}

TEST_P(VaultGoldWithdrawal, ThePromptTellsTheBalance) {
    // The text holds the decimal digits, one to a byte without leading zeros, closed by 0xF0: 40
    // gives 4, 0, 0xF0.
    const std::pair<uint16_t, Bytes> cases[] = {{7, {7, 0xF0}},       {40, {4, 0, 0xF0}},      {100, {1, 0, 0, 0xF0}},
                                                {250, {2, 5, 0, 0xF0}}, {999, {9, 9, 9, 0xF0}}};
    for (const auto& [balance, text] : cases) {
        VaultVisit w(GetParam());
        w.set_balance(balance);
        ASSERT_NO_FATAL_FAILURE(w.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(w.to_side_menu(WITHDRAW));
        ASSERT_NO_FATAL_FAILURE(w.choose(GOLD_ENTRY));
        ASSERT_NO_FATAL_FAILURE(w.frame());
        EXPECT_EQ(w.last_message(), MSG_BALANCE) << balance;
        // The length compared takes in the closing 0xF0, so a leading zero or a digit too many is
        // noticed.
        EXPECT_EQ(w.m().read(TEXT_ARGS + 0x2A, text.size()), text) << balance;
        EXPECT_EQ(w.m().read8(MENU_STEP), 1);
        ASSERT_NO_FATAL_FAILURE(w.settle());
        // A tile map row has 32 cells, so this is the second row of the window. The five 0x70 are
        // zeros: the two digits to enter and the three of the thousands.
        EXPECT_EQ(w.window_tiles(AMOUNT_WINDOW + 32, 8, 1),
                  (Bytes{0x68, 0x7E, 0x70, 0x70, 0x70, 0x70, 0x70, 0x69}))
            << "the deposit's amount window";
        EXPECT_EQ(w.m().read8(DIGIT_CURSOR), 1);
    }
}

class VaultGoldWithdrawalCases : public testing::TestWithParam<GoldPathCase> {};

TEST_P(VaultGoldWithdrawalCases, ChecksInOrderAndMovesTheGold) {
    const GoldPathCase& c = GetParam();
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        VaultVisit v(model);
        v.set_gold(c.gold);
        v.set_balance(c.balance);
        ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(WITHDRAW));
        ASSERT_NO_FATAL_FAILURE(v.enter(c.amount));
        EXPECT_EQ(v.last_message(), c.message) << c.name;
        EXPECT_EQ(v.gold(), c.gold_after) << c.name;
        EXPECT_EQ(v.balance(), c.balance_after) << c.name;
        // Both refusals go back to step 0 for a new prompt. Entering nothing is no refusal: it
        // goes on to step 4 like a withdrawal.
        const bool asks_again = c.message == MSG_OVER_BALANCE || c.message == MSG_PURSE_FULL;
        EXPECT_EQ(v.m().read8(MENU_STEP), asks_again ? 0 : 4) << c.name;
        if (!asks_again) {
            EXPECT_EQ(v.window_tiles(GOLD_AMOUNT, 5, 1), gold_cells(c.gold_after)) << c.name;
            ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
            EXPECT_EQ(v.last_message(), MSG_ANYTHING_ELSE) << c.name;
        }
    }
}

// One unit is 1000 gold: 5 units on 100 gold give 5100. The purse holds 99999, so 98999 plus 1000
// just fits, while 99000 plus 1000 makes 100000 and is refused. Balances 300 and 256 have low
// bytes 44 and 0, below the amounts 99 and 90, so the high byte has to count too. 65500 plus 35000
// is 100500, which cut to 16 bits would be 34964 and seem to fit. With 6 of 5 units at 99999 gold
// both checks would refuse, and the balance check speaks first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VaultGoldWithdrawalCases,
    testing::Values(GoldPathCase{"FiveOfFive", 100, 5, 5, MSG_WITHDRAWN, 5100, 0},
                    GoldPathCase{"SixOfFiveRefused", 100, 5, 6, MSG_OVER_BALANCE, 100, 5},
                    GoldPathCase{"Balance300CoversAny", 0, 300, 99, MSG_WITHDRAWN, 99000, 201},
                    GoldPathCase{"Balance256CoversAny", 0, 256, 90, MSG_WITHDRAWN, 90000, 166},
                    GoldPathCase{"Gold95000PlusFiveRefused", 95000, 10, 5, MSG_PURSE_FULL, 95000, 10},
                    GoldPathCase{"Gold95000PlusFour", 95000, 10, 4, MSG_WITHDRAWN, 99000, 6},
                    GoldPathCase{"Gold99999PlusOneRefused", 99999, 10, 1, MSG_PURSE_FULL, 99999, 10},
                    GoldPathCase{"Gold98999PlusOne", 98999, 10, 1, MSG_WITHDRAWN, 99999, 9},
                    GoldPathCase{"OverBalanceAndCapTellsBalance", 99999, 5, 6, MSG_OVER_BALANCE, 99999, 5},
                    GoldPathCase{"NothingEntered", 100, 5, 0, MSG_NOTHING_MOVED, 100, 5},
                    GoldPathCase{"Gold99000PlusOneRefused", 99000, 10, 1, MSG_PURSE_FULL, 99000, 10},
                    GoldPathCase{"Gold65500PlusThirtyFiveRefused", 65500, 40, 35, MSG_PURSE_FULL, 65500, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(VaultGoldWithdrawal, OverTheBalanceAsksAgainKeepingTheDigitsAndTheBlink) {
    ASSERT_NO_FATAL_FAILURE(start(100, 5));
    ASSERT_NO_FATAL_FAILURE(v.enter(6));
    ASSERT_NO_FATAL_FAILURE(asked_again(MSG_OVER_BALANCE));
    EXPECT_EQ(v.m().read(MENU_WORD, 2), (Bytes{0, 6})) << "the digits entered before";
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 1);
    EXPECT_EQ(v.m().read8(CURSOR_BLINK), 1) << "as A left it";
    // The tiles change on calls 16 and 32 and at no other call, so a blink counter out of step
    // shows up. Until call 16 the freshly drawn window has two zeros although the stored digits
    // are 0 and 6.
    for (int call = 1; call <= 32; ++call) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        const Bytes digits = v.window_tiles(AMOUNT_DIGITS, 2, 1);
        if (call < 16) {
            EXPECT_EQ(digits, (Bytes{0x70, 0x70})) << "call " << call << ": as the amount window has them";
        } else if (call < 32) {
            EXPECT_EQ(digits, (Bytes{0x70, TILE_DIGIT_CURSOR})) << "call " << call;
        } else {
            EXPECT_EQ(digits, (Bytes{0x70, digit_tile(6)})) << "call " << call;
        }
    }
    // A changed digit is drawn in the same frame, without waiting for the blink. 5 of 5 units now
    // passes the check that refused 6.
    ASSERT_NO_FATAL_FAILURE(v.frame(DOWN));
    EXPECT_EQ(v.window_tiles(AMOUNT_DIGITS, 2, 1), (Bytes{0x70, digit_tile(5)}));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WITHDRAWN);
    EXPECT_EQ(v.balance(), 0);
    EXPECT_EQ(v.gold(), 5100u);
}

TEST_P(VaultGoldWithdrawal, OverTheGoldLimitAsksAgain) {
    ASSERT_NO_FATAL_FAILURE(start(95000, 10));
    ASSERT_NO_FATAL_FAILURE(v.enter(5));
    ASSERT_NO_FATAL_FAILURE(asked_again(MSG_PURSE_FULL));
    EXPECT_EQ(v.m().read(MENU_WORD, 2), (Bytes{0, 5}));
    ASSERT_NO_FATAL_FAILURE(v.frame(DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WITHDRAWN);
    EXPECT_EQ(v.gold(), 99000u);
    EXPECT_EQ(v.balance(), 6);
    // The balance of 6 units is shown as 6000, right-aligned in six cells with blanks in front.
    EXPECT_EQ(v.window_tiles(BALANCE_DIGITS, 6, 1), (Bytes{BLANK, BLANK, digit_tile(6), 0x70, 0x70, 0x70}));
    ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_WITHDRAW, MSG_BALANCE, MSG_PURSE_FULL, MSG_BALANCE, MSG_WITHDRAWN,
                                              MSG_ANYTHING_ELSE}));
}

TEST_P(VaultGoldWithdrawal, BCancelsWithNothingKeepingTheDigitCursor) {
    // With A and B together B has to win, or the amount would be withdrawn. The cast is needed
    // because A | B is an int and the braced list wants one type.
    for (uint8_t cancel : {B, uint8_t(A | B)}) {
        VaultVisit w(GetParam());
        w.set_gold(100);
        w.set_balance(50);
        ASSERT_NO_FATAL_FAILURE(w.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(w.to_digit_entry(WITHDRAW));
        // Up makes the units 1, Left goes to the tens and Up makes them 1, so 11 is entered,
        // within the balance of 50. Zeros after the cancel therefore mean that the digits were
        // cleared.
        ASSERT_NO_FATAL_FAILURE(w.frame(UP));
        ASSERT_NO_FATAL_FAILURE(w.frame(0, LEFT));
        ASSERT_NO_FATAL_FAILURE(w.frame(UP));
        ASSERT_NO_FATAL_FAILURE(w.frame(cancel));
        EXPECT_EQ(w.m().read8(MENU_STEP), 3);
        EXPECT_EQ(w.m().read(MENU_WORD, 2), (Bytes{0, 0}));
        EXPECT_EQ(w.m().read8(DIGIT_CURSOR), 0) << "on the tens, where Left put it";
        ASSERT_NO_FATAL_FAILURE(w.frame());
        EXPECT_EQ(w.last_message(), MSG_NOTHING_MOVED);
        EXPECT_EQ(w.gold(), 100u);
        EXPECT_EQ(w.balance(), 50);
        EXPECT_EQ(w.m().read8(MENU_STEP), 4);
    }
    // B with the units selected leaves the cursor there (the deposit's B puts it on the tens)
    ASSERT_NO_FATAL_FAILURE(start(100, 50));
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 1);
}

TEST_P(VaultGoldWithdrawal, NoSoundInTheWholePath) {
    ASSERT_NO_FATAL_FAILURE(start(100, 50));
    // Frames before this point belong to the menus and are left out of the sound check.
    const size_t from = v.frames().size();
    ASSERT_NO_FATAL_FAILURE(v.enter(60));
    ASSERT_NO_FATAL_FAILURE(asked_again(MSG_OVER_BALANCE));
    // Right wraps from the units to the tens, so Down turns 60 into 50, the whole balance.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WITHDRAWN) << "50 units";
    ASSERT_NO_FATAL_FAILURE(v.until_main_menu());
    for (size_t i = from; i < v.frames().size(); ++i) {
        EXPECT_EQ(v.frames()[i].sfx, NO_SOUND) << "frame " << i;
        EXPECT_EQ(v.frames()[i].music, NO_SOUND) << "frame " << i;
    }
    EXPECT_EQ(v.gold(), 50100u);
    EXPECT_EQ(v.balance(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, VaultGoldWithdrawal, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), model_name);

}  // namespace
