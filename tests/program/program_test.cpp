// The built program as a process: start-up errors, the loops' endings and
// outputs, the log file, the cartridge choice and the serial verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame_image.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "tests/support/testrom_folder.h"

namespace fs = std::filesystem;

namespace {

// The runs of public test ROMs, left out of a build without them.
class ProgramOnTestRom : public Program {};

// One row of the table below: a command line and variables that must make the program exit with 1.
// `name` becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct StartupError {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    std::string message;   // on standard error
    bool fixture = false;  // on the battery cartridge of the fixtures, for a run that ends after a frame
};

// A parameterised test's name holds a slash and then the row's name, so the base fixture gives
// each row a nested folder of its own.
class StartupErrors : public Program, public testing::WithParamInterface<StartupError> {};

TEST_P(StartupErrors, PrintTheirMessageAndExitWithOne) {
    const StartupError& e = GetParam();
    // Only the run on the built-in game is given `env`; a row with `fixture` set has its variables
    // left out, and the two such rows have none.
    ProgramRun r = e.fixture ? run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, e.args) : run(e.args, e.env);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(contains(r.err, e.message)) << r.err;
}

// Relative paths are looked up in the test's folder, which starts empty, so `no/such/folder` and
// the `missing` files do not exist. The save directory rows work because the fixture puts its own
// --save-dir first and the later one on the command line counts. The row with the bad frame limit
// also carries an instruction limit, which bounds the run should the bad value ever be accepted.
const StartupError kStartupErrors[] = {
    {"LogFile",
     {"--log-file", "no/such/folder/run.log"},
     {},
     "Failed to open log file 'no/such/folder/run.log' for stdout redirection\n"},
    {"RtcUnixTime", {"--rtc-unix-time", "12x"}, {}, "Invalid RTC Unix time: 12x\n"},
    {"FrameLimitNotANumber",
     {"--headless", "--limit-frames", "abc", "--limit", "1000000"},
     {},
     "Invalid value for --limit-frames: 'abc' (expected a whole number from 0 to 9223372036854775807)\n"},
    {"FrameListWithABadItem",
     {"--headless", "--dump-frames", "1,x", "--limit-frames", "1"},
     {},
     "Invalid value for --dump-frames: '1,x' (expected frame numbers from 0 to 2147483647 separated by commas)\n"},
    {"ThresholdNotFinite",
     {"--headless", "--log-slow-frames", "inf", "--limit-frames", "1"},
     {},
     "Invalid value for --log-slow-frames: 'inf' (expected milliseconds, a number from 0 such as 2 or 0.5)\n"},
    {"NativePresentation",
     {"--native-presentation", "big"},
     {},
     "Unknown native presentation 'big' (expected native or original)\n"},
    {"Model", {"--model", "gba"}, {}, "Unknown model 'gba' (expected auto, dmg, or cgb)\n"},
    {"LoadStateInDifferentialMode",
     {"--differential", "--load-state-file", "x.state"},
     {},
     "--load-state-file is for normal execution; use --differential-state in differential mode\n"},
    {"SaveDirMissing", {"--save-dir", "no/such/folder"}, {}, "Invalid save directory: no/such/folder\n"},
    {"SaveDirIsAFile", {"--save-dir", "/dev/null"}, {}, "Invalid save directory: /dev/null\n"},
    {"HostStart", {"--limit-frames", "1"}, {{"SDL_VIDEODRIVER", "no-such-driver"}}, "Failed to initialize platform\n"},
    {"DataMod", {"--headless", "--data-mod", "missing.gbdmod"}, {}, "Data-mod activation failed: I/O error\n"},
    {"DataModInDifferentialMode",
     {"--differential", "--data-mod", "missing.gbdmod"},
     {},
     "Data-mod activation failed: generated=I/O error interpreted=I/O error\n"},
    {"LoadState", {"--headless", "--load-state-file", "missing.state"}, {}, "Failed to load execution state\n"},
    {"DifferentialState",
     {"--differential", "--differential-state", "missing.state"},
     {},
     "Failed to load differential state: missing.state\n"},
    {"StateDumpAtExit",
     {"--headless", "--limit-frames", "1", "--dump-state", "no/dir/state.json"},
     {},
     "Failed to write state snapshot: no/dir/state.json\n",
     true},
    {"SavestateAtExit",
     {"--headless", "--limit-frames", "1", "--save-state-file", "no/dir/run.state"},
     {},
     "Failed to write savestate: no/dir/run.state\n",
     true},
};

// The row's name replaces the default index, so a failure reads as
// PrintTheirMessageAndExitWithOne/LogFile and one row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Program, StartupErrors, testing::ValuesIn(kStartupErrors),
                         [](const testing::TestParamInfo<StartupError>& info) { return info.param.name; });

// The built-in game keeps its LCD off after its start-up until a state's
// set-up switches it on, so the runs that end after whole frames use the
// battery cartridge of the fixtures, which shows frames from the start.

TEST_F(Program, HeadlessFrameLimitEndsWithTheLimitLine) {
    ProgramRun r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "3"});
    EXPECT_EQ(r.status, 0);
    // The whole of standard output is compared, so one more line printed there fails the test; the
    // line about reaching the limit belongs to standard error.
    EXPECT_EQ(r.out, "Frame limit: 3\n");
    EXPECT_TRUE(contains(r.err, "[LIMIT] Reached frame limit 3\n")) << r.err;
    EXPECT_FALSE(contains(r.err, "[SDL]")) << "headless opens no window";
}

TEST_F(Program, WindowedRunOnTheDummyDriverFallsBackToSoftware) {
    // Without --headless the run goes through SDL, which the runner has set to its dummy video and
    // audio drivers.
    ProgramRun r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--limit-frames", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err,
                         "[SDL] Initializing SDL...\n[SDL] SDL initialized.\n[SDL] Audio initialized: 44100 Hz, 2 "
                         "channels, device 'System Default', buffer 2048 samples, target latency 80 ms\n"
                         "[SDL] Creating window...\n[SDL] Window created.\n[SDL] Creating renderer...\n"
                         "[SDL] Hardware renderer failed, trying software fallback...\n"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "[LIMIT] Reached frame limit 2\n"));
    // Nothing is shown, and the run says so once, with the way to run without a window.
    const std::string no_display =
        "[SDL] No display found (SDL video driver 'dummy'): nothing is shown. Run without a window with "
        "--headless --limit-frames N; --dump-frames N,M saves those frames as PPM files.\n";
    // The first and the last place found are the same when the text occurs once, but also when it
    // does not occur at all; the check after this one rules that out.
    EXPECT_EQ(r.err.find(no_display), r.err.rfind(no_display)) << r.err;
    EXPECT_TRUE(contains(r.err, no_display)) << r.err;

    // The off-screen driver loads the system's EGL, whose allocations the
    // sanitizer build's leak check would report as the program's.
    r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--limit-frames", "2"},
                     {{"SDL_VIDEODRIVER", "offscreen"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[SDL] No display found (SDL video driver 'offscreen')")) << r.err;
    r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "2"});
    EXPECT_FALSE(contains(r.err, "No display")) << "a run without a window has nothing to say about it";
}

TEST_F(Program, LogFileCapturesBothStreams) {
    ProgramRun r =
        run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "2", "--log-file", "run.log"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    std::string log = read_text_file((dir_ / "run.log").string());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // log begins with these two lines. The notice of the redirection is thus itself in the file,
    // ahead of the program's first output.
    EXPECT_EQ(log.rfind("[LOG] Redirecting runtime output to run.log\nFrame limit: 2\n", 0), 0u) << log;
    EXPECT_TRUE(contains(log, "[LIMIT] Reached frame limit 2\n")) << log;
}

TEST_F(Program, EmptyLogFileRedirectsNothing) {
    ProgramRun r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "1", "--log-file", ""});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Frame limit: 1\n");
}

// The prefixes of the log's lines that the end of a run writes, in order.
std::vector<std::string> ending_tags(const std::string& log) {
    // No entry is the beginning of another, so a line can match one tag at most.
    static const char* const kTags[] = {"[LIMIT]",
                                        "[INTERP]",
                                        "[PERF-COUNTERS]",
                                        "Failed to write state snapshot",
                                        "Failed to write savestate",
                                        "[GBRT] Saved battery RAM"};
    std::vector<std::string> tags;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        for (const char* tag : kTags) {
            // Neighbouring lines with the same tag count once: two [INTERP] lines and a
            // [PERF-COUNTERS] line give two entries. Lines without a tag are skipped and do not
            // split such a group, but a tag that comes back after a different one is entered
            // again, so interleaved output shows up as a wrong order.
            if (line.rfind(tag, 0) == 0 && (tags.empty() || tags.back() != tag)) tags.push_back(tag);
        }
    }
    return tags;
}

// Both exit files point into a folder that does not exist, so each attempt leaves a failure line
// that marks its place in the order. The log file gathers both streams, which lets their lines be
// compared in one sequence. Each test puts the flag that selects its loop in front.
const std::vector<std::string> kEndingArgs = {"--limit-frames",
                                              "2",
                                              "--dump-state",
                                              "no/dir/d.json",
                                              "--save-state-file",
                                              "no/dir/s.state",
                                              "--report-performance-counters",
                                              "--report-interpreter-hotspots",
                                              "--log-file",
                                              "run.log"};

TEST_F(Program, BenchmarkLoopOutputOrder) {
    std::vector<std::string> args = kEndingArgs;
    args.insert(args.begin(), "--benchmark");
    // Status 1 comes from the two files that cannot be written; the battery file is still saved
    // after them, as the last tag shows.
    EXPECT_EQ(run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, args).status, 1);
    std::string log = read_text_file((dir_ / "run.log").string());
    // This loop tries the exit files first and reports the counters and the interpreter's hotspots
    // afterwards.
    EXPECT_EQ(ending_tags(log),
              (std::vector<std::string>{"[LIMIT]", "Failed to write state snapshot", "Failed to write savestate",
                                        "[PERF-COUNTERS]", "[INTERP]", "[GBRT] Saved battery RAM"}))
        << log;
}

TEST_F(Program, FrameLoopOutputOrder) {
    std::vector<std::string> args = kEndingArgs;
    args.insert(args.begin(), "--headless");
    EXPECT_EQ(run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, args).status, 1);
    std::string log = read_text_file((dir_ / "run.log").string());
    // Here the two reports come before the exit files, and the hotspots before the counters, the
    // reverse of the benchmark loop. Code shared between the two loops has to keep both orders.
    EXPECT_EQ(ending_tags(log),
              (std::vector<std::string>{"[LIMIT]", "[INTERP]", "[PERF-COUNTERS]", "Failed to write state snapshot",
                                        "Failed to write savestate", "[GBRT] Saved battery RAM"}))
        << log;
}

TEST_F(Program, ExitOutputsAreWrittenWhereTheyCan) {
    ProgramRun r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "1", "--dump-state",
                                                              "state.json", "--save-state-file", "run.state"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "state.json"));
    EXPECT_TRUE(fs::exists(dir_ / "run.state"));
    // A state dump that cannot be written leaves the savestate to be written all the same.
    fs::remove(dir_ / "run.state");
    r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "1", "--dump-state",
                                                   "no/dir/state.json", "--save-state-file", "run.state"});
    EXPECT_EQ(r.status, 1);
    // This proves something only because the first run's savestate was removed; otherwise the old
    // file would satisfy it.
    EXPECT_TRUE(fs::exists(dir_ / "run.state"));
}

// The instruction limit ends the process inside the machine: for the built-in
// game between two translated steps, for the other cartridge (limit 2) inside
// the interpreter's first block.
struct LimitExit {
    const char* name;
    // Selects the built-in game through run(), or else the battery cartridge through
    // run_with_rom().
    bool builtin;
    const char* limit;
    const char* message;  // on standard output or standard error
};

const LimitExit kLimitExits[] = {
    {"Translated", true, "5000", "Instruction limit reached (5000)\n"},
    {"Interpreter", false, "2", "[LIMIT] Reached instruction limit 2\n"},
};

class LimitExits : public Program, public testing::WithParamInterface<LimitExit> {};

TEST_P(LimitExits, StillWriteTheStateDumpAndTheSavestate) {
    const LimitExit& k = GetParam();
    // The two runs of a row differ only in where the state dump goes; the savestate path stays
    // writable in both.
    auto run_to_limit = [&](const char* dump) {
        const std::vector<std::string> args = {"--headless", "--limit",           k.limit,    "--dump-state",
                                               dump,         "--save-state-file", "run.state"};
        return k.builtin ? run(args) : run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, args);
    };
    ProgramRun r = run_to_limit("state.json");
    EXPECT_EQ(r.status, 0) << r.err;
    // The rows' messages need not arrive on the same stream, so both streams are searched as one
    // text.
    EXPECT_TRUE(contains(r.out + r.err, k.message)) << r.out << r.err;
    // Looks for a key inside the dump, since a file that was created but left empty would pass a
    // mere check for existence.
    EXPECT_TRUE(contains(read_text_file((dir_ / "state.json").string()), "\"pc\"")) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "run.state"));
    // A dump that cannot be written fails the run; the savestate is written all the same.
    fs::remove(dir_ / "run.state");
    r = run_to_limit("no/dir/state.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "Failed to write state snapshot: no/dir/state.json")) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / "run.state"));
}

INSTANTIATE_TEST_SUITE_P(Program, LimitExits, testing::ValuesIn(kLimitExits),
                         [](const testing::TestParamInfo<LimitExit>& info) { return std::string(info.param.name); });

TEST_F(Program, InstructionLimitEndsTheRunWithTheSummary) {
    ProgramRun r = run({"--headless", "--limit", "5000", "--report-interpreter-hotspots"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.out, "Instruction limit: 5000\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "Instruction limit reached (5000)\n")) << r.out;
    EXPECT_TRUE(contains(r.err, "[INTERP] Fallback inventory:")) << r.err;
    // The [LIMIT] line is the interpreter's wording for this ending; the built-in game reports its
    // limit on standard output instead.
    EXPECT_FALSE(contains(r.err, "[LIMIT]"));
}

TEST_F(Program, InstructionLimitEndsAWindowedRunWithTheAudioDeviceOpen) {
    ProgramRun r = run({"--limit", "300000"});
    // A crash while the process ends with the device open would show here: a child killed by a
    // signal has status -1, not 0.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[SDL] Audio initialized: ")) << r.err;
    EXPECT_TRUE(contains(r.out, "Instruction limit reached (300000)\n")) << r.out;
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(Program, OnlyTheFirstDifferentialMachineOpensTheTraceFiles) {
    // A differential run has a generated and an interpreted machine. Each would announce the trace
    // files it opens, so a count of one shows that the other left them alone. No limit is given,
    // so the run has to end by itself.
    ProgramRun r = run({"--differential", "--trace-entries", "entries.txt"}, {{"GBRT_PPU_TRACE", "ppu.txt"}});
    EXPECT_EQ(count_of(r.err, "[GBRT] Tracing entry points to entries.txt\n"), 1u) << r.err;
    EXPECT_EQ(count_of(r.err, "[GBRT] Tracing PPU state to ppu.txt (frames 0-0)\n"), 1u) << r.err;
}

TEST_F(ProgramOnTestRom, SerialVerdictPassedExitsZero) {
    // No frame or instruction limit is given; the verdict alone has to end this run.
    ProgramRun r = run_with_rom(testrom_path("blargg/cpu_instrs/cpu_instrs.gb"),
                                {"--headless", "--serial-stdout", "--stop-on-serial-verdict"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "cpu_instrs")) << r.out;
    EXPECT_TRUE(contains(r.out, "Passed")) << r.out;
    EXPECT_FALSE(contains(r.err, "[LIMIT]")) << "the frame loop ends on the verdict without the limit line";
}

TEST_F(Program, SerialVerdictFailedExitsTwo) {
    ProgramRun r =
        run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--serial-stdout", "--stop-on-serial-verdict"});
    // A failed verdict has its own status, 2, apart from the 1 of start-up errors and unwritable
    // exit files.
    EXPECT_EQ(r.status, 2) << r.err;
    // With no frame limit on the command line there is no "Frame limit" line, so the serial text
    // comes first.
    EXPECT_EQ(r.out.rfind("Failed", 0), 0u) << r.out;
    r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--benchmark", "--serial-stdout", "--stop-on-serial-verdict"});
    EXPECT_EQ(r.status, 2) << r.err;
    // Unlike the frame loop, the benchmark loop writes its limit line on a verdict too, with 0
    // because no limit was given.
    EXPECT_TRUE(contains(r.err, "[LIMIT] Reached frame limit 0\n")) << r.err;
    // Unwatched, the verdict does not end the run or change its status.
    r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--serial-stdout", "--limit-frames", "20"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The serial text is still echoed, after the limit line, and the run goes on to its frame
    // limit and ends with status 0.
    EXPECT_EQ(r.out, "Frame limit: 20\nFailed\n");
}

class ChosenCartridge : public Program {
  protected:
    // A battery file of the built-in game in the save folder.
    void write_builtin_battery_file() {
        // The file lies in the folder the fixture passes as --save-dir, so a run that used the
        // built-in game's identifier would find it and name it in its log.
        std::ofstream(dir_ / "Orlenwick_I___II__USA_.sav", std::ios::binary) << std::string(8192, '\0');
    }
};

TEST_F(ChosenCartridge, GetsItsOwnSaveIdentifier) {
    // The built-in game's battery file is neither read nor named.
    write_builtin_battery_file();
    ProgramRun r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.err, "[GBRT] Running cartridge file " + std::string(QUILLFIRE_SERIAL_FAILED_ROM) +
                                    " in the interpreter only; its save files are named serial_failed_gbc\n"))
        << r.err;
    // Leaves open whether the message is about loading or saving; what matters is the identifier
    // in it.
    EXPECT_TRUE(contains(r.err, "battery RAM for 'serial_failed_gbc'")) << r.err;
    EXPECT_FALSE(contains(r.err, "Orlenwick_I___II__USA_")) << r.err;

    // The built-in image chosen from a file is still the built-in game. The
    // game's run ends at an instruction limit, before any exit output, so
    // the identifier shows in the loading of a battery file.
    fs::copy_file(QUILLFIRE_BUILTIN_ROM, dir_ / "copy.gbc");
    // Opening the file truncates it, so the second run starts from the same 8192 zero bytes
    // whatever the first one did.
    write_builtin_battery_file();
    r = run_with_rom((dir_ / "copy.gbc").string(), {"--headless", "--limit", "5000"});
    EXPECT_EQ(r.status, 0);
    // A name taken from the file would have been copy_gbc; the built-in identifier shows that the
    // image is recognised by its contents.
    EXPECT_TRUE(contains(r.err, "battery RAM for 'Orlenwick_I___II__USA_'")) << r.err;
}

// A file too short for a header has no cartridge RAM of its own; the
// built-in game's is neither loaded nor saved under the file's name. The
// file's code keeps the picture on, so frames end the run.
TEST_F(ChosenCartridge, TooShortForAHeaderHasNoCartridgeRam) {
    // 0x149 bytes end at offset 0x148. The Game Boy header runs to 0x14F and keeps its RAM size at
    // 0x149, so that byte is the first one cut off, while the entry point at 0x100 is still there.
    std::string image(0x149, '\0');
    // The jump is two bytes long and 0xFE is an offset of -2, so from 0x102 it goes back to 0x100
    // and loops on itself without touching the LCD.
    image[0x100] = '\x18';  // jr $
    image[0x101] = '\xFE';
    std::ofstream(dir_ / "short.gb", std::ios::binary) << image;
    write_builtin_battery_file();
    ProgramRun r = run_with_rom((dir_ / "short.gb").string(), {"--headless", "--limit-frames", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The identifier is the file's name with the dot turned into an underscore: short.gb gives
    // short_gb, and its battery file would be short_gb.sav.
    EXPECT_TRUE(contains(r.err, "in the interpreter only; its save files are named short_gb\n")) << r.err;
    EXPECT_FALSE(contains(r.err, "Orlenwick_I___II__USA_")) << r.err;
    // Covers loading, saving and rejecting alike, since the log lines about a battery file contain
    // these words.
    EXPECT_FALSE(contains(r.err, "battery RAM")) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "short_gb.sav"));
    EXPECT_EQ(read_text_file((dir_ / "Orlenwick_I___II__USA_.sav").string()), std::string(8192, '\0'));
}

TEST_F(ChosenCartridge, UnusableFileIsReportedAndTheBuiltInImageRuns) {
    std::ofstream(dir_ / "empty.gb").close();
    write_builtin_battery_file();
    // An instruction limit ends this run because the built-in game, which takes over here, keeps
    // its LCD off after its start-up and so may show no frame to count.
    ProgramRun r = run_with_rom((dir_ / "empty.gb").string(), {"--headless", "--limit", "5000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.err, "Error: Invalid ROM file size.\n")) << r.err;
    // The error leaves the exit status at 0, so the battery file's identifier is what tells which
    // game ran.
    EXPECT_TRUE(contains(r.err, "battery RAM for 'Orlenwick_I___II__USA_'")) << r.err;
}

// The hash the run printed for a dump.
std::string printed_hash(const std::string& out, int frame) {
    const std::string key = "[AUTO] Frame " + std::to_string(frame) + " hash: ";
    size_t at = out.find(key);
    // Takes the eight hex digits after the key. A missing line gives an empty string, which can
    // never equal the eight digits of hash_of().
    return at == std::string::npos ? "" : out.substr(at + key.size(), 8);
}

// A dump's pixels as 0xAARRGGBB, and the hash of them.
std::vector<uint32_t> read_ppm(const std::string& path) {
    std::string bytes = read_text_file(path);
    std::vector<uint32_t> pixels;
    // The header is 15 bytes and the pixels are 160 * 144 * 3 = 69120, together 69135. A missing
    // file, another size or another header gives an empty list, which the caller has to check for.
    if (bytes.size() != 69135 || bytes.compare(0, 15, "P6\n160 144\n255\n") != 0) return pixels;
    for (size_t i = 15; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t matter where char is signed: a byte of 0xFF would otherwise widen
        // to 0xFFFFFFFF and overwrite the other channels. The bytes 12 34 56 become 0xFF123456.
        pixels.push_back(0xFF000000u | uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                         uint8_t(bytes[i + 2]));
    }
    return pixels;
}

std::string hash_of(const std::vector<uint32_t>& pixels) {
    uint32_t h = 0;
    // Has to stay the same calculation as the program's, over the same words with their alpha
    // byte, and wraps at 32 bits. Two black pixels, 0xFF000000 each: the first gives FF000000,
    // times 33 leaves DF000000, and the exclusive or with the second gives 20000000.
    for (uint32_t p : pixels) h = h * 33u ^ p;
    char text[16];
    std::snprintf(text, sizeof text, "%08X", h);
    return text;
}

TEST_F(ProgramOnTestRom, HeadlessFrameDumps) {
    fs::create_directories(dir_ / "shots");
    ProgramRun r = run_with_rom(testrom_path("cgb-acid2/cgb-acid2.gbc"),
                                {"--headless", "--limit-frames", "120", "--dump-frames", "60,120",
                                 "--dump-present-frames", "120", "--screenshot-prefix", "shots/acid"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Frame numbers are padded to five digits, and the prefix is taken relative to the run's
    // folder.
    for (const char* name : {"shots/acid_00060.ppm", "shots/acid_00120.ppm"}) {
        EXPECT_TRUE(contains(r.out, std::string("[AUTO] Saved screenshot: ") + name + "\n")) << r.out;
    }
    // Every presentation of frame 120; the guest kept the LCD off for a few slices at
    // its start, so the presentation count is past 120.
    std::vector<fs::path> present_dumps;
    // The end of the name depends on the presentation count, so the dump is found by the part of
    // its name that is known.
    for (const auto& entry : fs::directory_iterator(dir_ / "shots")) {
        if (entry.path().filename().string().rfind("acid_guest_00120_present_", 0) == 0) {
            present_dumps.push_back(entry.path());
        }
    }
    // Has to stop the test when it fails, since the lines below use the first entry.
    ASSERT_EQ(present_dumps.size(), 1u);
    EXPECT_TRUE(contains(r.out, "[AUTO] Saved screenshot: shots/" + present_dumps[0].filename().string() + "\n"));
    std::vector<uint32_t> frame60 = read_ppm((dir_ / "shots/acid_00060.ppm").string());
    std::vector<uint32_t> frame120 = read_ppm((dir_ / "shots/acid_00120.ppm").string());
    // read_ppm() gives an empty list for a bad dump. Without this stop, two empty lists would
    // compare as equal below and the loop over the pixels would find no difference.
    ASSERT_EQ(frame120.size(), 160u * 144u);
    // The hash is worked out again from the file, so this ties the printed value to the pixels
    // that were really written.
    EXPECT_EQ(printed_hash(r.out, 60), hash_of(frame60));
    EXPECT_EQ(printed_hash(r.out, 120), hash_of(frame120));
    EXPECT_EQ(read_ppm(present_dumps[0].string()), frame120);

    // The picture is the test's reference, at the colour hardware's five bits per channel.
    RgbImage reference;
    std::string error;
    ASSERT_TRUE(load_png_rgb(testrom_path("cgb-acid2/img/reference.png"), &reference, &error)) << error;
    int differing = 0;
    for (size_t i = 0; i < frame120.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            // Channels 0, 1 and 2 shift by 16, 8 and 0, which matches the red, green, blue order
            // of the reference's bytes.
            unsigned dumped = (frame120[i] >> (16 - 8 * channel)) & 0xFF;
            unsigned expected = reference.rgb[i * 3 + channel];
            // The dumped value is scaled from 0-255 to 0-31 and rounded to the nearest step, the
            // reference simply loses its low three bits. A dumped 132 gives (4092 + 127) / 255 =
            // 16, and a reference of 128 gives 128 >> 3 = 16, so the two agree although their
            // bytes differ.
            if ((dumped * 31 + 127) / 255 != expected >> 3) {
                ++differing;
                // Leaves the channel loop after the first mismatch, so the count is of pixels and
                // not of channels.
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
