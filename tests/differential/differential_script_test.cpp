// The differential runner's joypad script: its pieces, their rejections, the
// windows of frame and cycle entries and the joypad interrupt of a press.
#include "host/app/differential_script.h"

#include <gtest/gtest.h>

#include <string>

#include "machine_pair.h"
#include "runtime/hw_registers.h"
#include "tests/support/case_names.h"

namespace {

// The entries list their fields as kind (0 for frames, 1 for cycles), start, length, direction
// byte and button byte. A pressed key clears its bit, so 0xFF is a byte with nothing pressed.
struct ValidScript {
    const char* text;
    std::vector<GBDiffScriptEntry> entries;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its script
// text and not the bytes of the struct.
void PrintTo(const ValidScript& s, std::ostream* os) { *os << s.text; }

// A piece without a prefix counts frames, as F does, and the prefix may be in either case. R
// clears bit 0 of the direction byte (0xFE); A, B, T and S clear bits 0 to 3 of the button byte,
// so "T" gives 0xFB and "S" gives 0xF7. Empty pieces between or after commas add no entry.
const ValidScript kValidScripts[] = {
    {"F0:R:60,C100000:A:4", {{0, 0, 60, 0xFE, 0xFF}, {1, 100000, 4, 0xFF, 0xFE}}},
    {"10:UDLRABTS:1", {{0, 10, 1, 0xF0, 0xF0}}},
    {"c5:T:2,f7:S:3", {{1, 5, 2, 0xFF, 0xFB}, {0, 7, 3, 0xFF, 0xF7}}},
    {" F 12 : B : 3 ", {{0, 12, 3, 0xFF, 0xFD}}},
    {"F1:u:1", {{0, 1, 1, 0xFF, 0xFF}}},     // lower case presses nothing
    {"F1::1", {{0, 1, 1, 0xFF, 0xFF}}},      // nor does an empty field
    {"F1:x-A?:1", {{0, 1, 1, 0xFF, 0xFE}}},  // other characters are ignored
    {"F1:A:1,,F2:B:1,", {{0, 1, 1, 0xFF, 0xFE}, {0, 2, 1, 0xFF, 0xFD}}},
};

class ValidScripts : public testing::TestWithParam<ValidScript> {};

TEST_P(ValidScripts, ParseIntoTheirEntries) {
    GBDiffInputScript script;
    std::string error;
    ASSERT_TRUE(gb_diff_parse_input_script(GetParam().text, &script, &error)) << error;
    // The lists are compared inside EXPECT_TRUE, so a mismatch prints the script text and the
    // entries need no printer.
    EXPECT_TRUE(script.entries == GetParam().entries) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(DifferentialScript, ValidScripts, testing::ValuesIn(kValidScripts),
                         quillfire_test::PrintedCaseName());

struct InvalidScript {
    const char* text;
    const char* message;
};

void PrintTo(const InvalidScript& s, std::ostream* os) { *os << s.text; }

// The message quotes the piece as it stands between its commas, blanks included, which is why "
// 10x:A:5 " keeps both of its spaces. A zero length is refused, and 18446744073709551616 is 2^64,
// one more than a 64-bit start can hold.
const InvalidScript kInvalidScripts[] = {
    {"F:A:5", "invalid input script token: F:A:5"},
    {"F10:A:0", "invalid input script token: F10:A:0"},
    {"F10:A", "invalid input script token: F10:A"},
    {"10x:A:5", "invalid input script token: 10x:A:5"},
    {"F1:A:1, 10x:A:5 ,F2:A:1", "invalid input script token:  10x:A:5 "},
    {":A:5", "invalid input script token: :A:5"},
    {"F1:A:", "invalid input script token: F1:A:"},
    {"F1:A:5:6", "invalid input script token: F1:A:5:6"},
    {"F-1:A:5", "invalid input script token: F-1:A:5"},
    {"F18446744073709551616:A:5", "invalid input script token: F18446744073709551616:A:5"},
    {"P0-100/10:A:5", "invalid input script token: P0-100/10:A:5"},
    {" ", "invalid input script token:  "},
};

class InvalidScripts : public testing::TestWithParam<InvalidScript> {};

TEST_P(InvalidScripts, AreRejectedWithTheWholePiece) {
    GBDiffInputScript script;
    std::string error;
    EXPECT_FALSE(gb_diff_parse_input_script(GetParam().text, &script, &error));
    EXPECT_EQ(error, GetParam().message);
    // One case has a good piece before the bad one; its entry must not be left behind either.
    EXPECT_TRUE(script.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(DifferentialScript, InvalidScripts, testing::ValuesIn(kInvalidScripts),
                         quillfire_test::PrintedCaseName());

// Each piece ends in a comma, so the text closes with an empty piece. The parser skips that one,
// and the number of entries is exactly the count.
std::string repeated_piece(unsigned count) {
    std::string text;
    for (unsigned i = 0; i < count; ++i) text += "F1:A:1,";
    return text;
}

TEST(DifferentialScript, HoldsAtMost2048Entries) {
    GBDiffInputScript script;
    std::string error;
    EXPECT_TRUE(gb_diff_parse_input_script(repeated_piece(2048).c_str(), &script, &error)) << error;
    EXPECT_EQ(script.entries.size(), 2048u);
    EXPECT_FALSE(gb_diff_parse_input_script(repeated_piece(2049).c_str(), &script, &error));
    EXPECT_EQ(error, "input script exceeds 2048 entries");
}

TEST(DifferentialScript, OnlyTheFirst31ButtonCharactersCount) {
    GBDiffInputScript script;
    std::string error;
    // Thirty dots put A at the 31st character, the last one read. With 31 dots it is the 32nd and
    // the entry presses nothing.
    const std::string last_counted = "F1:" + std::string(30, '.') + "A:1";
    ASSERT_TRUE(gb_diff_parse_input_script(last_counted.c_str(), &script, &error)) << error;
    EXPECT_EQ(script.entries[0].button_bits, 0xFE);
    const std::string first_ignored = "F1:" + std::string(31, '.') + "A:1";
    // The same script object is parsed into again; entry 0 can only change to 0xFF if a new parse
    // replaces the old entries instead of adding to them.
    ASSERT_TRUE(gb_diff_parse_input_script(first_ignored.c_str(), &script, &error)) << error;
    EXPECT_EQ(script.entries[0].button_bits, 0xFF);
}

TEST(DifferentialScript, TrimCutsWhiteSpaceOnBothSides) {
    char text[] = " \t a b \n";
    // The blank between the letters stays, since only the two ends are cut.
    EXPECT_STREQ(gb_diff_trim_ascii(text), "a b");
}

class DifferentialScriptInput : public testing::Test {
  protected:
    void SetUp() override {
        ctx_ = make_machine(std::vector<uint8_t>(0x8000, 0x00), GB_MODEL_DMG, false);
        ASSERT_TRUE(ctx_);
        std::string error;
        ASSERT_TRUE(gb_diff_parse_input_script("F0:R:60,C100000:A:4", &script_, &error)) << error;
        gb_io(ctx_.get(), REG_P1) = 0x30;  // neither line selected
    }
    // Sets both clocks the entries are measured against, then applies the script. The machine and
    // joypad_ keep their state between calls, so a test can tell a new press from a held one.
    void apply(uint64_t frame, uint64_t cycle) {
        script_.frame = frame;
        ctx_->total_cycles = cycle;
        gb_diff_apply_input_state(script_, ctx_.get(), joypad_);
    }

    ContextPtr ctx_;
    GBDiffInputScript script_;
    // Byte 0 holds the directions and byte 1 the buttons; both start with everything released.
    uint8_t joypad_[2] = {0xFF, 0xFF};
};

TEST_F(DifferentialScriptInput, FrameAndCycleEntriesHoldForTheirWindows) {
    struct Moment {
        uint64_t frame, cycle;
        uint8_t directions, buttons;
    };
    // A window includes its start and excludes its end. The frame entry covers frames 0 to 59, and
    // the cycle entry covers cycles 100000 to 100003, so at frame 59 and cycle 100000 both hold.
    const Moment kMoments[] = {
        {0, 0, 0xFE, 0xFF},       {59, 99999, 0xFE, 0xFF},  {59, 100000, 0xFE, 0xFE},
        {60, 100003, 0xFF, 0xFE}, {60, 100004, 0xFF, 0xFF},
    };
    for (const Moment& m : kMoments) {
        apply(m.frame, m.cycle);
        EXPECT_EQ(joypad_[0], m.directions) << "frame " << m.frame << " cycle " << m.cycle;
        EXPECT_EQ(joypad_[1], m.buttons) << "frame " << m.frame << " cycle " << m.cycle;
        // The machine keeps one combined byte: a bit is clear there when either the direction or
        // the button sharing it is pressed.
        EXPECT_EQ(ctx_->last_joypad, uint8_t(m.directions & m.buttons));
    }
}

TEST_F(DifferentialScriptInput, APressRequestsTheJoypadInterruptOnlyWhereP1Selects) {
    // The select bits of P1 are active low: 0x10 leaves bit 5 clear for the buttons and sets bit
    // 4, which shuts out the directions.
    gb_io(ctx_.get(), REG_P1) = 0x10;  // the buttons only
    ctx_->halted = 1;
    apply(0, 0);  // Right
    EXPECT_EQ(joypad_[0], 0xFE) << "the press still shows";
    EXPECT_EQ(ctx_->last_joypad, 0xFE);
    EXPECT_EQ(gb_io(ctx_.get(), REG_IF) & INT_JOYPAD, 0);
    EXPECT_EQ(ctx_->halted, 1);
    // Frame 60 has ended the press of Right, and cycle 100000 begins that of A, which P1 does
    // select; the interrupt is requested and the halt ends.
    apply(60, 100000);  // A
    EXPECT_EQ(gb_io(ctx_.get(), REG_IF) & INT_JOYPAD, INT_JOYPAD);
    EXPECT_EQ(ctx_->halted, 0);
    // The request is cleared by hand so that a second one, wrongly raised for the held button,
    // would show.
    gb_io(ctx_.get(), REG_IF) = 0;
    apply(60, 100001);  // A held: no new press
    EXPECT_EQ(gb_io(ctx_.get(), REG_IF) & INT_JOYPAD, 0);
}

TEST_F(DifferentialScriptInput, WithoutAContextOnlyTheBytesChange) {
    script_.frame = 0;
    gb_diff_apply_input_state(script_, nullptr, joypad_);
    EXPECT_EQ(joypad_[0], 0xFE);
    EXPECT_EQ(joypad_[1], 0xFF);
}

// The start is UINT64_MAX and the length 2. A window end computed as start plus length would wrap
// to 1 and miss the last frame, while a bare frame minus start would give 1 at frame 0 and wrongly
// hold there. The two checks catch one mistake each.
TEST_F(DifferentialScriptInput, AnEntryAtTheEndOfTimeHoldsWithoutWrappingAround) {
    std::string error;
    ASSERT_TRUE(gb_diff_parse_input_script("F18446744073709551615:B:2", &script_, &error)) << error;
    script_.frame = UINT64_MAX;
    gb_diff_apply_input_state(script_, nullptr, joypad_);
    EXPECT_EQ(joypad_[1], 0xFD);
    script_.frame = 0;
    gb_diff_apply_input_state(script_, nullptr, joypad_);
    EXPECT_EQ(joypad_[1], 0xFF);
}

}  // namespace
