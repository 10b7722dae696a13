// The sample capture "debug_audio.raw" and the trace "debug_audio_trace.log",
// each run in a folder of its own.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "audio_fixture.h"
#include "tests/support/case_names.h"

namespace {

namespace fs = std::filesystem;

// Checks the two debug outputs by playing a known square and reading back the files and the
// console text. The file names are fixed and relative, so the fixture moves the process into a new
// temporary folder for each test and removes it afterwards. The debug switches belong to the whole
// process, not to one AudioMachine, so TearDown puts them back for the next test. Console capture
// starts before debugging is switched on, so that the first message is caught as well.
class AudioDebugFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "quillfire-audio-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::current_path(folder_);
    }
    void TearDown() override {
        // Switching off comes first, because it writes out buffered samples. The process must then
        // leave the folder before it is deleted.
        gb_audio_set_debug(false);
        gb_audio_set_debug_trace(false);
        gb_audio_set_debug_capture_seconds(10);
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    // Binary mode keeps the sample bytes unchanged. A file that cannot be opened reads as an empty
    // string.
    static std::string read_file(const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A steady square on both sides.
    static void play_square(AudioMachine& machine) {
        machine.write(0xFF24, 0x77);
        machine.write(0xFF25, 0x11);
        machine.write(0xFF11, 0x80);
        machine.write(0xFF12, 0xF0);
        machine.write(0xFF13, 0x00);
        // The trigger comes last, after NR12 has switched the DAC on. The frequency is 0x600, or
        // 1536, as the trace prints it.
        machine.write(0xFF14, 0x86);
    }

    fs::path previous_;
    fs::path folder_;
};

TEST_F(AudioDebugFiles, CaptureOfOneSecondHoldsExactly44100Pairs) {
    AudioMachine machine;
    SampleRecorder recorder;
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    gb_audio_set_debug_capture_seconds(1);
    play_square(machine);
    // Runs well past the one-second limit, so the exact file size shows that the capture stops by
    // itself.
    machine.run(3 * 4194304ull, 70224);
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(fs::file_size("debug_audio.raw"), 44100u * 4);
    EXPECT_NE(out.find("[AUDIO] Debug audio capture enabled"), std::string::npos);
    EXPECT_NE(out.find("[AUDIO] Debug capture complete. Wrote 44100 samples to debug_audio.raw\n"), std::string::npos);
    std::string bytes = read_file("debug_audio.raw");
    ASSERT_EQ(bytes.size(), 44100u * 4);
    ASSERT_GE(recorder.samples.size(), 44100u);
    // Compares 45 pairs spread over the whole second rather than all 44100.
    for (size_t i = 0; i < 44100; i += 997) {
        // Goes through uint8_t because a plain char may be signed, and a byte such as 0x80 would
        // then set all the upper bits when combined.
        auto byte = [&](size_t k) { return static_cast<uint8_t>(bytes[i * 4 + k]); };
        // Each pair is four bytes, left before right and low byte first: 7680 is 0x1E00 and is
        // stored as 00 1E.
        EXPECT_EQ(static_cast<int16_t>(byte(0) | (byte(1) << 8)), recorder.samples[i].left) << i;
        EXPECT_EQ(static_cast<int16_t>(byte(2) | (byte(3) << 8)), recorder.samples[i].right) << i;
    }
}

struct CaptureLengthCase {
    uint32_t seconds;
    uint32_t samples;
};

std::ostream& operator<<(std::ostream& os, const CaptureLengthCase& c) { return os << c.seconds << " s"; }

class AudioCaptureLength : public ::testing::TestWithParam<CaptureLengthCase> {};

TEST_P(AudioCaptureLength, LimitFollowsTheSecondsSetting) {
    gb_audio_set_debug_capture_seconds(GetParam().seconds);
    EXPECT_EQ(audio_debug_capture_limit(), GetParam().samples);
    // This suite does not use the AudioDebugFiles fixture, so it restores the 10 seconds itself.
    gb_audio_set_debug_capture_seconds(10);
}

// 0 falls back to ten seconds. 48695 * 44100 = 2147449500 still fits below 2147483647; one second
// more would give 2147493600 and is held at that limit, as is the largest setting, whose product
// would not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Debug, AudioCaptureLength,
                         ::testing::Values(CaptureLengthCase{0, 441000}, CaptureLengthCase{1, 44100},
                                           CaptureLengthCase{10, 441000}, CaptureLengthCase{48695, 2147449500u},
                                           CaptureLengthCase{48696, 2147483647u},
                                           CaptureLengthCase{0xFFFFFFFFu, 2147483647u}),
                         quillfire_test::PrintedCaseName());

TEST_F(AudioDebugFiles, SwitchingOffEarlyKeepsTheBufferedSamples) {
    AudioMachine machine;
    SampleRecorder recorder;
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    play_square(machine);
    machine.run(4194304 / 3, 70224);
    size_t produced = recorder.samples.size();
    // Only a count that is not a multiple of 2048 leaves a partly filled block for the switch-off
    // to write. A third of a second gives about 14700 samples, some 360 more than seven blocks.
    ASSERT_NE(produced % 2048, 0u);
    gb_audio_set_debug(false);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Debug capture complete"), std::string::npos);
    EXPECT_EQ(fs::file_size("debug_audio.raw"), produced * 4);
}

TEST_F(AudioDebugFiles, CaptureRestartsAfterReset) {
    AudioMachine machine;
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    gb_audio_set_debug_capture_seconds(1);
    play_square(machine);
    machine.run(4194304 / 2, 70224);
    gb_audio_reset(machine.apu());  // closes the capture; the next sample starts a new file
    // The reset stops the channel, so the square has to be started again.
    play_square(machine);
    // The extra 70224 cycles give the new capture room to reach its limit. Exactly 44100 pairs in
    // the file show that neither the earlier half second nor its count carried over.
    machine.run(4194304 + 70224, 70224);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::file_size("debug_audio.raw"), 44100u * 4);
    EXPECT_NE(out.find("Wrote 44100 samples"), std::string::npos);
}

TEST_F(AudioDebugFiles, CaptureRetriesWhenTheFileCannotBeOpened) {
    // A folder of that name makes opening the file for writing fail for the first quarter second.
    fs::create_directory("debug_audio.raw");  // a folder in the way
    AudioMachine machine;
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    gb_audio_set_debug_capture_seconds(1);
    play_square(machine);
    machine.run(4194304 / 4, 70224);
    fs::remove("debug_audio.raw");
    // Once the name is free the capture must still deliver a full second, so failed attempts may
    // not use up its limit or end it.
    machine.run(2 * 4194304ull, 70224);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::file_size("debug_audio.raw"), 44100u * 4);
}

TEST_F(AudioDebugFiles, TraceLogsWritesStatesAndSummaries) {
    AudioMachine machine;
    testing::internal::CaptureStdout();
    gb_audio_set_debug_trace(true);
    // Tracing is already on here, so that the reset state becomes the first line of the log.
    gb_audio_reset(machine.apu());
    // A fixed value makes the expected lines exact; they still show 1234 after the run.
    machine.ctx->cycles = 1234;
    machine.write(0xFF15, 0x01);
    machine.write(0xFF3C, 0x9A);
    play_square(machine);
    // Passes one whole second but not two, so exactly one summary is due.
    machine.run(4194304 + 100000, 70224);
    machine.write(0xFF26, 0x00);
    machine.write(0xFF26, 0x80);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[AUDIO] Debug audio trace enabled"), std::string::npos);

    std::string log = read_file("debug_audio_trace.log");
    const char* expected[] = {
        "[STATE] cyc=0 reason=reset nr50=77 nr51=F3 nr52=F1 | ch1 en=0 len=0 vol=0 duty=2 freq=1792 pos=0 | ch2 en=0 "
        "len=0 vol=0 duty=0 freq=1792 pos=0 | ch3 en=0 len=0 level=0 freq=1792 pos=0 | ch4 en=0 len=0 vol=0 poly=00 "
        "lfsr=0000\n",
        "[WRITE] cyc=1234 addr=FF15 WAVE <= 01\n",
        "[WRITE] cyc=1234 addr=FF3C WAVE <= 9A\n",
        "[WRITE] cyc=1234 addr=FF24 NR50 <= 77\n",
        "[WRITE] cyc=1234 addr=FF14 NR14 <= 86\n",
        "[STATE] cyc=1234 reason=trigger-ch1 nr50=77 nr51=11 nr52=F1 | ch1 en=1 len=64 vol=15 duty=2 freq=1536 pos=0 |",
        "[FIRST-NONZERO] sample=1 time_ms=0.02 cyc=1234 left=7680 right=7680 ch=[15,0,0,0]\n",
        "reason=first-nonzero",
        "[SECOND 1] cyc=1234 nonzero=",
        "reason=second-summary",
        "[WRITE] cyc=1234 addr=FF26 NR52 <= 00\n",
        "reason=nr52-power-off",
        "reason=nr52-power-on",
    };
    // Each search starts where the last match was found, so the entries must appear in this order,
    // with other lines allowed between them.
    size_t position = 0;
    for (const char* line : expected) {
        size_t found = log.find(line, position);
        ASSERT_NE(found, std::string::npos) << "missing in order: " << line << "\n" << log.substr(0, 2000);
        position = found;
    }
    EXPECT_EQ(log.find("[SECOND 2]"), std::string::npos);
}

// A tenth of a second of sound yields thousands of samples, so either file would exist if its
// switch were on.
TEST_F(AudioDebugFiles, NothingIsWrittenWhileSwitchedOff) {
    AudioMachine machine;
    play_square(machine);
    machine.run(4194304 / 10, 70224);
    EXPECT_FALSE(fs::exists("debug_audio.raw"));
    EXPECT_FALSE(fs::exists("debug_audio_trace.log"));
}

}  // namespace
