// Input scripts and input recording: the token format with its rejections
// and their messages, the entries' activity windows, the installed script's
// joypad interrupt, the record format, and a record fed back as a script.
#include "host/app/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/input_record.h"
#include "machine_fixture.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"

namespace {

// Kind 0 counts frames and kind 1 cycles. A single press has last equal to first and period 0.
GBInputScriptEntry entry(uint32_t kind, uint64_t first, uint64_t last, uint64_t period, uint64_t duration, uint8_t dpad,
                         uint8_t buttons) {
    return GBInputScriptEntry{kind, first, last, period, duration, dpad, buttons};
}

struct ValidCase {
    const char* script;
    std::vector<GBInputScriptEntry> entries;
};

TEST(InputScript, ValidScripts) {
    const uint64_t max = UINT64_MAX;
    // A token is start:letters:duration. F or a bare number counts frames, C cycles, and P gives a
    // range of cycle starts with a period; the kind letter may have either case. Held lines clear
    // their bit: S clears bit 3 and T bit 2, so TS gives 0xF3. The last two rows end exactly at
    // UINT64_MAX, as max - 2 plus duration 2 does, the furthest a press may reach.
    const ValidCase cases[] = {
        {"F10:A:1", {entry(0, 10, 10, 0, 1, 0xFF, 0xFE)}},
        {"10:A:1", {entry(0, 10, 10, 0, 1, 0xFF, 0xFE)}},
        {"f10:A:1", {entry(0, 10, 10, 0, 1, 0xFF, 0xFE)}},
        {"C5:AB:3", {entry(1, 5, 5, 0, 3, 0xFF, 0xFC)}},
        {"c0:UDLR:2", {entry(1, 0, 0, 0, 2, 0xF0, 0xFF)}},
        {"F1:TS:1", {entry(0, 1, 1, 0, 1, 0xFF, 0xF3)}},
        {"P100-1000/300:S:10", {entry(1, 100, 1000, 300, 10, 0xFF, 0xF7)}},
        {"p5-5/2:B:1", {entry(1, 5, 5, 2, 1, 0xFF, 0xFD)}},
        {"  F1 : A :\t2 ,C3:R:4\n", {entry(0, 1, 1, 0, 2, 0xFF, 0xFE), entry(1, 3, 3, 0, 4, 0xFE, 0xFF)}},
        {"F0:AAAAAAAAAAAAAAA:1", {entry(0, 0, 0, 0, 1, 0xFF, 0xFE)}},  // fifteen letters, repeats allowed
        {"C18446744073709551614:A:1", {entry(1, max - 1, max - 1, 0, 1, 0xFF, 0xFE)}},
        {"P0-18446744073709551613/3:A:2", {entry(1, 0, max - 2, 3, 2, 0xFF, 0xFE)}},
    };
    for (const ValidCase& c : cases) {
        std::vector<GBInputScriptEntry> entries;
        std::string error;
        EXPECT_TRUE(parse_input_script(c.script, &entries, &error)) << c.script << ": " << error;
        EXPECT_EQ(entries, c.entries) << c.script;
    }
}

struct InvalidCase {
    const char* script;
    const char* message;
};

TEST(InputScript, RejectedScriptsAndTheirMessages) {
    // Button letters are upper case only, blanks may surround a field but not split it, and signs
    // are refused. A period equal to the duration fails, as /10 with duration 10 does. Start plus
    // duration must fit in 64 bits: start max - 1 works with duration 1, max does not. Messages
    // quote the trimmed token, so one made of blanks is reported as '' and not as an empty token.
    const InvalidCase cases[] = {
        {"", "[AUTO] Invalid input script: empty token\n"},
        {",F1:A:1", "[AUTO] Invalid input script: empty token\n"},
        {"F1:A:1,", "[AUTO] Invalid input script: empty token\n"},
        {"F1:A:1,,F2:A:1", "[AUTO] Invalid input script: empty token\n"},
        {"f10:a:1", "[AUTO] Invalid input token 'f10:a:1'\n"},
        {"C5:AB:0", "[AUTO] Invalid input token 'C5:AB:0'\n"},
        {"C5:ABCD:3", "[AUTO] Invalid input token 'C5:ABCD:3'\n"},
        {"F0:AAAAAAAAAAAAAAAA:1", "[AUTO] Invalid input token 'F0:AAAAAAAAAAAAAAAA:1'\n"},
        {"P100-1000/10:S:10", "[AUTO] Invalid input token 'P100-1000/10:S:10'\n"},
        {"P1000-100/300:S:10", "[AUTO] Invalid input token 'P1000-100/300:S:10'\n"},
        {"P100-1000/0:S:10", "[AUTO] Invalid input token 'P100-1000/0:S:10'\n"},
        {"P100/300-1000:S:10", "[AUTO] Invalid input token 'P100/300-1000:S:10'\n"},
        {"P100-200-300/5:S:1", "[AUTO] Invalid input token 'P100-200-300/5:S:1'\n"},
        {"P100-1000/3/4:S:1", "[AUTO] Invalid input token 'P100-1000/3/4:S:1'\n"},
        {"P-1000/300:S:1", "[AUTO] Invalid input token 'P-1000/300:S:1'\n"},
        {"F1:A", "[AUTO] Invalid input token 'F1:A'\n"},
        {"F1:A:1:2", "[AUTO] Invalid input token 'F1:A:1:2'\n"},
        {"F:A:5", "[AUTO] Invalid input token 'F:A:5'\n"},
        {"10x:A:5", "[AUTO] Invalid input token '10x:A:5'\n"},
        {"F 10:A:5", "[AUTO] Invalid input token 'F 10:A:5'\n"},
        {"F+10:A:5", "[AUTO] Invalid input token 'F+10:A:5'\n"},
        {"F1:A B:5", "[AUTO] Invalid input token 'F1:A B:5'\n"},
        {"F1::5", "[AUTO] Invalid input token 'F1::5'\n"},
        {"X1:A:5", "[AUTO] Invalid input token 'X1:A:5'\n"},
        {"F1:A:-5", "[AUTO] Invalid input token 'F1:A:-5'\n"},
        {"F18446744073709551616:A:1", "[AUTO] Invalid input token 'F18446744073709551616:A:1'\n"},
        {"C18446744073709551615:A:1", "[AUTO] Invalid input token 'C18446744073709551615:A:1'\n"},
        {"P0-18446744073709551614/3:A:2", "[AUTO] Invalid input token 'P0-18446744073709551614/3:A:2'\n"},
        {"F1:A:1,  ", "[AUTO] Invalid input token ''\n"},
        {" F1:A:1 , F2:Q:1 ", "[AUTO] Invalid input token 'F2:Q:1'\n"},
    };
    for (const InvalidCase& c : cases) {
        std::vector<GBInputScriptEntry> entries;
        std::string error;
        EXPECT_FALSE(parse_input_script(c.script, &entries, &error)) << c.script;
        EXPECT_EQ(error, c.message) << c.script;
        // One bad token rejects the whole script: a valid F1:A:1 ahead of it is not kept.
        EXPECT_TRUE(entries.empty()) << c.script;
    }
}

std::string repeated_tokens(int count) {
    std::string script;
    // The comma goes before every token but the first, because a trailing one would add an empty
    // token. A count of 2 gives F0:A:1,F1:A:1.
    for (int i = 0; i < count; ++i) script += (i ? ",F" : "F") + std::to_string(i) + ":A:1";
    return script;
}

TEST(InputScript, AtMost2048Entries) {
    std::vector<GBInputScriptEntry> entries;
    std::string error;
    EXPECT_TRUE(parse_input_script(repeated_tokens(2048).c_str(), &entries, &error));
    EXPECT_EQ(entries.size(), 2048u);
    EXPECT_FALSE(parse_input_script(repeated_tokens(2049).c_str(), &entries, &error));
    EXPECT_EQ(error, "[AUTO] Invalid input script: exceeds 2048 entries\n");
}

TEST(InputScript, Numbers) {
    uint64_t value = 7;
    EXPECT_TRUE(parse_script_u64("18446744073709551615", &value));
    EXPECT_EQ(value, UINT64_MAX);
    // value holds UINT64_MAX at this point, so the 7 can only come from this call. Leading zeros
    // are read as decimal.
    EXPECT_TRUE(parse_script_u64("007", &value));
    EXPECT_EQ(value, 7u);
    // Only plain digits pass, and 2^64 is refused rather than wrapped to 0.
    for (const char* bad : {"", "18446744073709551616", "99999999999999999999", "-1", "+1", " 1", "1 ", "0x10"}) {
        EXPECT_FALSE(parse_script_u64(bad, &value)) << bad;
    }
    char text[] = " \t a b \n";
    EXPECT_STREQ(trim_ascii(text), "a b");
}

// F tokens look at the frame alone, C and P tokens at the cycle alone, so a row may give the other
// one an unrelated value.
struct WindowCase {
    const char* token;
    uint64_t frame, cycle;
    bool active;
};

TEST(InputScript, ActivityWindows) {
    // A window includes its start and excludes start plus duration: C100:A:5 covers 100 to 104.
    // P100-1000/300:S:10 starts at 100, 400, 700 and 1000. Cycle 709 is 609 past the first start,
    // 9 into a period, hence active; 1300 falls on the period but after the last start. In the
    // large rows 18446744073709551615 is a multiple of 3 as well, yet lies past the last start.
    const WindowCase cases[] = {
        {"F10:A:1", 9, 0, false},
        {"F10:A:1", 10, 0, true},
        {"F10:A:1", 11, 0, false},
        {"F10:A:3", 12, 999999, true},
        {"C100:A:5", 99, 99, false},
        {"C100:A:5", 0, 100, true},
        {"C100:A:5", 0, 104, true},
        {"C100:A:5", 104, 105, false},
        {"P100-1000/300:S:10", 0, 99, false},
        {"P100-1000/300:S:10", 0, 100, true},
        {"P100-1000/300:S:10", 0, 109, true},
        {"P100-1000/300:S:10", 0, 110, false},
        {"P100-1000/300:S:10", 0, 399, false},
        {"P100-1000/300:S:10", 0, 400, true},
        {"P100-1000/300:S:10", 0, 709, true},
        {"P100-1000/300:S:10", 0, 1000, true},
        {"P100-1000/300:S:10", 0, 1009, true},
        {"P100-1000/300:S:10", 0, 1010, false},
        {"P100-1000/300:S:10", 0, 1300, false},
        {"P100-950/300:S:10", 0, 709, true},  // the last start that fits is 700
        {"P100-950/300:S:10", 0, 950, false},
        {"P0-18446744073709551613/3:A:2", 0, 18446744073709551611u, false},
        {"P0-18446744073709551613/3:A:2", 0, 18446744073709551612u, true},  // the last start
        {"P0-18446744073709551613/3:A:2", 0, 18446744073709551613u, true},
        {"P0-18446744073709551613/3:A:2", 0, 18446744073709551614u, false},
        {"P0-18446744073709551613/3:A:2", 0, 18446744073709551615u, false},
    };
    for (const WindowCase& c : cases) {
        std::vector<GBInputScriptEntry> entries;
        std::string error;
        ASSERT_TRUE(parse_input_script(c.token, &entries, &error)) << c.token;
        EXPECT_EQ(input_script_entry_active(entries[0], c.frame, c.cycle), c.active)
            << c.token << " at frame " << c.frame << ", cycle " << c.cycle;
    }

    std::vector<GBInputScriptEntry> entries;
    std::string error;
    ASSERT_TRUE(parse_input_script("F0:R:60,C100000:A:4,F30:UA:2", &entries, &error));
    // Right clears bit 0 and Up bit 2 for 0xFA; A, held by two entries at once, clears its bit
    // once for 0xFE. Frame 60 and cycle 100004 are the first ones past the R and the C entry.
    EXPECT_EQ(input_script_joypad(entries, 30, 100003), (GBJoypadBytes{0xFA, 0xFE}));
    EXPECT_EQ(input_script_joypad(entries, 60, 100004), (GBJoypadBytes{0xFF, 0xFF}));
}

class InstalledScript : public testing::Test {
  protected:
    // The script is global. The effective bytes are recomputed after its removal, so that no
    // scripted press reaches a later test.
    void TearDown() override {
        gb_platform_set_input_script(nullptr);
        update_effective_joypad_state();
    }
};

TEST_F(InstalledScript, RejectedScriptLeavesNoneInstalled) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_platform_set_input_script("F0:A:10,F5:B:1"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[AUTO] Installed 2 input entries\n");
    step_input_script(nullptr, 0);
    EXPECT_EQ(g_script_joypad_buttons, 0xFE);

    testing::internal::CaptureStderr();
    // The lower-case b invalidates the script although its first token equals the installed one.
    // The old script is dropped, not kept as a fallback.
    EXPECT_FALSE(gb_platform_set_input_script("F0:A:10,F5:b:1"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[AUTO] Invalid input token 'F5:b:1'\n");
    EXPECT_EQ(installed_input_script_size(), 0u);
    EXPECT_EQ(g_script_joypad_buttons, 0xFF) << "installing releases the scripted buttons";
    // Frame 0 is where the old entry pressed A, so a leftover of it would show here.
    step_input_script(nullptr, 0);
    EXPECT_EQ(g_script_joypad_buttons, 0xFF);
}

TEST_F(InstalledScript, NewlyScriptedPressesRequestTheJoypadInterrupt) {
    auto ctx = testing_support::make_machine(testing_support::make_cartridge({}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_platform_set_input_script("C1000:A:100,C2000:R:100"));
    testing::internal::GetCapturedStdout();
    gb_io(ctx.get(), REG_P1) = 0x10;  // buttons selected

    struct Step {
        uint64_t cycle;
        bool interrupt;
    };
    // The cycles rise because a step is compared with the one before. A goes down at 1000 and
    // requests the interrupt, is merely held at 1050, and is up at 1100, which is 1000 plus its
    // duration. R at 2000 is a new press, but of a group that is not selected.
    const Step steps[] = {{999, false}, {1000, true}, {1050, false}, {1100, false}, {2000, false}};
    for (const Step& step : steps) {
        gb_io(ctx.get(), REG_IF) = 0;
        // The C entries follow the machine's cycle counter, so setting it moves the script while
        // the frame stays 0.
        ctx->total_cycles = step.cycle;
        step_input_script(ctx.get(), 0);
        EXPECT_EQ(gb_io(ctx.get(), REG_IF), step.interrupt ? INT_JOYPAD : 0) << "cycle " << step.cycle;
    }
    // Right at cycle 2000 pressed while only the buttons were selected; the
    // script still presses it.
    EXPECT_EQ(g_script_joypad_dpad, 0xFE);
    update_effective_joypad_state();
    EXPECT_EQ(g_joypad_dpad, 0xFE);
}

class InputRecord : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test runs at the same time from sharing a file.
        path_ = std::filesystem::temp_directory_path() /
                ("quillfire_record_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
    }
    void TearDown() override {
        // A test that stopped half-way may still be recording, so the close comes before the
        // removal. Closing twice does no harm, and removing a file that does not exist is no
        // error.
        close_input_record_file();
        std::filesystem::remove(path_);
    }

    void start() {
        testing::internal::CaptureStderr();
        gb_platform_set_input_record_file(path_.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[AUTO] Recording live input to " + path_.string() + " (cycle anchored)\n");
    }
    std::string finish() {
        // The close writes a segment still held and the final newline, so the file is complete
        // only after it.
        close_input_record_file();
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The bytes held from this cycle until the next sample, active low.
    struct Sample {
        uint64_t cycle;
        uint8_t dpad, buttons;
    };
    void record(const std::vector<Sample>& samples) {
        for (const Sample& s : samples) record_input_sample(s.cycle, s.dpad, s.buttons);
    }

    std::filesystem::path path_;
};

TEST(InputRecordFormat, LettersInOrder) {
    // The arguments are start, duration, dpad and buttons. The letters follow the fixed order
    // UDLRABST and not the bit order, in which Right is bit 0.
    EXPECT_EQ(format_input_record_token(1000, 4000, 0xFF, 0xFE), "c1000:A:4000");
    EXPECT_EQ(format_input_record_token(0, 1, 0xF0, 0xF0), "c0:UDLRABST:1");
    EXPECT_EQ(format_input_record_token(UINT64_MAX - 1, 1, 0xFB, 0xFB), "c18446744073709551614:UT:1");
}

TEST_F(InputRecord, SegmentsWithSomethingHeld) {
    start();
    // The repeat at 3000 changes nothing, so one segment runs from 1000 to the release at 5000,
    // which is 4000 cycles.
    record({{0, 0xFF, 0xFF}, {1000, 0xFF, 0xFE}, {3000, 0xFF, 0xFE}, {5000, 0xFF, 0xFF}, {6000, 0xFF, 0xFF}});
    EXPECT_EQ(finish(), "c1000:A:4000\n");

    start();
    // B joining at 200 ends the segment of A alone, so A is written twice: 100 to 200 by itself,
    // then 200 to 300 with B.
    record({{100, 0xFF, 0xFE}, {200, 0xFF, 0xFC}, {300, 0xFF, 0xFF}});
    EXPECT_EQ(finish(), "c100:A:100,c200:AB:100\n");

    // A press held at the end is written by the close; a press that lasted
    // no cycle is not written at all.
    start();
    // Up is pressed and released at cycle 10, a length of 0. Down starts at 20 and the close ends
    // it at the last sample's cycle, so the unchanged sample at 50 is what makes it 30 long.
    record({{10, 0xFB, 0xFF}, {10, 0xFF, 0xFF}, {20, 0xF7, 0xFF}, {50, 0xF7, 0xFF}});
    EXPECT_EQ(finish(), "c20:D:30\n");

    // Starting again on the same path discards the earlier text, and a recording without samples
    // holds just the final newline.
    start();
    EXPECT_EQ(finish(), "\n");
}

TEST_F(InputRecord, RecordFedBackPressesTheSameLinesAtTheSameCycles) {
    // Down, Start and Select stay the same from 421344 through 491568, which makes one token of
    // 140448 cycles up to 561792. The last sample holds nothing, so no segment is left for the
    // close to end.
    const std::vector<Sample> samples = {
        {0, 0xFF, 0xFF},      {70224, 0xFE, 0xFF},  {140448, 0xFE, 0xFE}, {210672, 0xFA, 0xFE}, {280896, 0xFF, 0xF7},
        {351120, 0xFF, 0xFF}, {421344, 0xF7, 0xF3}, {491568, 0xF7, 0xF3}, {561792, 0xFF, 0xFF},
    };
    start();
    record(samples);
    std::string text = finish();
    ASSERT_EQ(text.back(), '\n');
    text.pop_back();

    std::vector<GBInputScriptEntry> entries;
    std::string error;
    ASSERT_TRUE(parse_input_script(text.c_str(), &entries, &error)) << error;
    // A segment needs the next sample as its end, so the last one is left to the check after the
    // loop.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // Every cycle of a segment, probed at its ends.
        for (uint64_t cycle : {samples[i].cycle, samples[i + 1].cycle - 1}) {
            EXPECT_EQ(input_script_joypad(entries, 0, cycle), (GBJoypadBytes{samples[i].dpad, samples[i].buttons}))
                << "cycle " << cycle << " of " << text;
        }
    }
    EXPECT_EQ(input_script_joypad(entries, 0, samples.back().cycle), (GBJoypadBytes{}));
}

// A device that refuses every write: the first failure, of a token or of
// the final newline and close, is reported once and ends the recording.
TEST_F(InputRecord, AWriteErrorIsReportedOnceAndTheRecordingStops) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string failed =
        "[AUTO] Failed to write input record file '/dev/full': No space left on device; recording stopped\n";
    testing::internal::CaptureStderr();
    gb_platform_set_input_record_file("/dev/full");
    // The first token is due at 200, when the segment of A alone ends, and its write fails. The
    // later changes must neither write nor report again.
    record({{100, 0xFF, 0xFE}, {200, 0xFF, 0xFC}, {300, 0xFF, 0xFF}, {400, 0xFE, 0xFF}, {500, 0xFF, 0xFF}});
    // Checked before the close: a token this short would fit in a stream buffer, so the recorder
    // has to push it out at once for the failure to show here.
    EXPECT_FALSE(input_record_file_open());
    close_input_record_file();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[AUTO] Recording live input to /dev/full (cycle anchored)\n" + failed);

    // Nothing pressed: only the closing newline, which fails at the close.
    testing::internal::CaptureStderr();
    gb_platform_set_input_record_file("/dev/full");
    record({{100, 0xFF, 0xFF}, {200, 0xFF, 0xFF}});
    // With nothing pressed no token was due, so the device has not refused a write yet.
    EXPECT_TRUE(input_record_file_open());
    close_input_record_file();
    // The second close finds nothing open and must not repeat the message.
    close_input_record_file();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[AUTO] Recording live input to /dev/full (cycle anchored)\n" + failed);
}

TEST_F(InputRecord, UnopenableFileLeavesRecordingOff) {
    testing::internal::CaptureStderr();
    // The message shows the path with dir/.. folded away; the directory no/such is still missing,
    // so the open fails.
    gb_platform_set_input_record_file("no/such/dir/../record.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[AUTO] Failed to open input record file 'no/such/record.txt'\n");
    EXPECT_FALSE(input_record_file_open());
    record_input_sample(5, 0xFE, 0xFF);  // nothing to write to
    gb_platform_set_input_record_file(nullptr);
    EXPECT_FALSE(input_record_file_open());
}

}  // namespace
