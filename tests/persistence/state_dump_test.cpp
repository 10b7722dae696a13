// The JSON state dump: fixed key order and formatting, escaped strings, and
// no file left behind when it cannot be written.
#include "runtime/state_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "persistence_fixture.h"
#include "tests/support/special_files.h"

namespace {

using namespace persistence_testing;
using testing_support::CartridgeSpec;
using testing_support::ContextPtr;
using testing_support::make_cartridge;
using testing_support::make_config;

// Builds a machine from a generated cartridge, sets fields in its context directly, writes the
// dump into a temporary folder and compares the result as text. The helpers split the file into
// lines, pick the line of a key and turn an array back into numbers. They rely on each top-level
// key having a line to itself, which the first test checks. The last tests turn from the contents
// to the file: writes that fail, targets that must not be replaced, and an earlier dump that must
// be.
ContextPtr dump_machine(uint8_t ram_code = 0x02) {
    Bytes rom = make_cartridge(CartridgeSpec{0x1B, ram_code, 4});
    GBConfig config = make_config(GB_MODEL_CGB);
    ContextPtr ctx(gb_context_create(&config));
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    return ctx;
}

std::vector<std::string> dump_lines(GBContext* ctx, const TempDir& dir) {
    const std::string path = dir.file("state.json");
    EXPECT_TRUE(gb_context_write_state_json(ctx, path.c_str()));
    Bytes bytes = read_file(path);
    std::string text(bytes.begin(), bytes.end());
    // The file has to end with a newline after the closing brace. getline yields no empty line for
    // that last newline, so the final element of the result is the brace.
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line of a top-level key.
std::string line_of(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        // rfind with position 0 tests only the start of the line. The two spaces and the closing
        // quote keep nested keys and longer names out: "a" matches neither "active" nor anything
        // inside the rtc record.
        if (line.rfind("  \"" + key + "\": ", 0) == 0) return line;
    }
    // An empty string differs from each expected line, so a missing key fails the comparison in
    // the caller.
    return "";
}

std::vector<long> numbers_of(const std::string& line) {
    std::vector<long> numbers;
    size_t open = line.find('[');
    // Takes what lies between the first '[' and the last ']'. For "[1, 2]" the items are "1" and "
    // 2", and stol skips the blank; for "[]" getline reads nothing and the result is empty.
    std::string inner = line.substr(open + 1, line.rfind(']') - open - 1);
    std::istringstream in(inner);
    for (std::string item; std::getline(in, item, ',');) numbers.push_back(std::stol(item));
    return numbers;
}

TEST(StateDump, KeysComeInTheirOrderOneLineEach) {
    auto ctx = dump_machine();
    TempDir dir;
    std::vector<std::string> lines = dump_lines(ctx.get(), dir);
    const char* keys[] = {"a",
                          "f",
                          "b",
                          "c",
                          "d",
                          "e",
                          "h",
                          "l",
                          "sp",
                          "pc",
                          "cycles",
                          "total_cycles",
                          "completed_frames",
                          "ly",
                          "ppu_mode",
                          "rtc",
                          "hram_ff80_ff90",
                          "hram_ff80_fffe",
                          "wram_bank_0_c000_cfff",
                          "wram_bank_1_d000_dfff",
                          "eram_a000_a0ff",
                          "host_configuration",
                          "semantic_transaction",
                          "dispatch_fallbacks"};
    // The two extra lines are the braces. This has to be an ASSERT, because the loop below indexes
    // lines by key position.
    ASSERT_EQ(lines.size(), std::size(keys) + 2);
    EXPECT_EQ(lines.front(), "{");
    EXPECT_EQ(lines.back(), "}");
    for (size_t i = 0; i < std::size(keys); ++i) {
        const std::string& line = lines[i + 1];
        EXPECT_EQ(line.rfind(std::string("  \"") + keys[i] + "\": ", 0), 0u) << line.substr(0, 40);
        const bool last = i + 1 == std::size(keys);
        // JSON allows no comma after the last member, so only dispatch_fallbacks may lack one.
        EXPECT_EQ(line.back() == ',', !last) << keys[i];
    }
}

TEST(StateDump, RegistersClockAndFixedRecords) {
    auto ctx = dump_machine();
    ctx->a = 0x11, ctx->b = 2, ctx->c = 3, ctx->d = 4, ctx->e = 5, ctx->h = 6, ctx->l = 7;
    ctx->sp = 0xFFFE, ctx->pc = 0x0150;
    // Kept at zero so that the expected value can come only from the flag bytes: Z 0x80, H 0x20
    // and C 0x10 add up to 0xB0, which is 176.
    ctx->f = 0x00;
    ctx->f_z = 1, ctx->f_n = 0, ctx->f_h = 1, ctx->f_c = 1;
    // Above 2,147,483,647, so a dump that formatted the counter as a signed 32-bit number would
    // show a negative value.
    ctx->cycles = ctx->last_sync_cycles = 4000000000u;  // with the picture processor caught up
    // Too large for 32 bits, so a truncated total would show.
    ctx->total_cycles = 12345678901234ull, ctx->completed_frames = 42;
    ctx->dispatch_fallbacks = 77;
    GBRtc& r = ctx->rtc;
    // The dump writes last_time under the key cycle_remainder, and dh as a plain number: 0x41 is
    // 65.
    r.s = 1, r.m = 2, r.h = 3, r.dl = 4, r.dh = 0x41, r.last_time = 1234, r.active = 0;
    TempDir dir;
    std::vector<std::string> lines = dump_lines(ctx.get(), dir);
    EXPECT_EQ(line_of(lines, "a"), "  \"a\": 17,");
    EXPECT_EQ(line_of(lines, "f"), "  \"f\": 176,") << "rebuilt from the flag bytes";
    EXPECT_EQ(line_of(lines, "l"), "  \"l\": 7,");
    EXPECT_EQ(line_of(lines, "sp"), "  \"sp\": 65534,");
    EXPECT_EQ(line_of(lines, "pc"), "  \"pc\": 336,");
    EXPECT_EQ(line_of(lines, "cycles"), "  \"cycles\": 4000000000,");
    EXPECT_EQ(line_of(lines, "total_cycles"), "  \"total_cycles\": 12345678901234,");
    EXPECT_EQ(line_of(lines, "completed_frames"), "  \"completed_frames\": 42,");
    EXPECT_EQ(line_of(lines, "rtc"),
              "  \"rtc\": {\"seconds\": 1, \"minutes\": 2, \"hours\": 3, \"day_low\": 4, \"day_high\": 65, "
              "\"cycle_remainder\": 1234, \"active\": false},");
    EXPECT_EQ(line_of(lines, "host_configuration"),
              "  \"host_configuration\": {\"present\": false, \"applied\": false, \"enabled\": false, "
              "\"policy_id\": \"\", \"sha256\": \"\"},");
    EXPECT_EQ(line_of(lines, "semantic_transaction"),
              "  \"semantic_transaction\": {\"sequence\": 0, \"outcome\": \"none\", \"dirty_ranges\": []},");
    EXPECT_EQ(line_of(lines, "dispatch_fallbacks"), "  \"dispatch_fallbacks\": 77");
}

TEST(StateDump, MemoryArraysShowTheirRanges) {
    auto ctx = dump_machine();
    // The fills change from byte to byte, so an array that started one byte off would fail the
    // comparison.
    for (size_t i = 0; i < GB_HRAM_SIZE; ++i) ctx->hram[i] = uint8_t(i + 1);
    for (size_t i = 0; i < GB_WRAM_SIZE; ++i) ctx->wram[i] = uint8_t(i * 13);
    for (size_t i = 0; i < ctx->eram_size; ++i) ctx->eram[i] = uint8_t(255 - i);
    ctx->wram_bank = 5;
    TempDir dir;
    std::vector<std::string> lines = dump_lines(ctx.get(), dir);
    // The ASSERTs leave only this lambda, so the remaining ranges are still checked after one
    // fails. Comparing the sizes first keeps the loop inside numbers.
    auto expect_bytes = [&](const char* key, const uint8_t* bytes, size_t count) {
        std::vector<long> numbers = numbers_of(line_of(lines, key));
        ASSERT_EQ(numbers.size(), count) << key;
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(numbers[i], bytes[i]) << key << " " << i;
    };
    // Both addresses in a key are included: FF80 to FF90 is 17 bytes, FF80 to FFFE is 127.
    expect_bytes("hram_ff80_ff90", ctx->hram, 17);
    expect_bytes("hram_ff80_fffe", ctx->hram, 127);
    expect_bytes("wram_bank_0_c000_cfff", ctx->wram, 4096);
    expect_bytes("wram_bank_1_d000_dfff", ctx->wram + 0x1000, 4096);  // whatever bank is mapped
    expect_bytes("eram_a000_a0ff", ctx->eram, 256);
    // numbers_of accepts any blanks after a comma, so the exact separator is checked on the raw
    // line.
    EXPECT_NE(line_of(lines, "hram_ff80_ff90").find("[1, 2, 3, "), std::string::npos) << "numbers joined by \", \"";
}

TEST(StateDump, CartridgeRamShowsAtMostItsSize) {
    auto without = dump_machine(0x00);
    TempDir dir;
    std::vector<std::string> lines = dump_lines(without.get(), dir);
    // Without cartridge RAM the key stays and its array is empty; the next key must still follow
    // on the next line.
    auto at = std::find(lines.begin(), lines.end(), "  \"eram_a000_a0ff\": [],");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ((at + 1)->rfind("  \"host_configuration\"", 0), 0u);

    auto small = dump_machine();
    std::free(small->eram);
    small->eram = static_cast<uint8_t*>(std::calloc(1, 128));
    // Size and buffer have to change together. 128 is less than the 256 bytes that the key's range
    // covers, so the array must stop there.
    small->eram_size = 128;
    EXPECT_EQ(numbers_of(line_of(dump_lines(small.get(), dir), "eram_a000_a0ff")).size(), 128u);
}

TEST(StateDump, AMachineWithoutPictureProcessorShowsLineAndModeZero) {
    auto ctx = dump_machine();
    std::free(ctx->ppu);
    // Cleared after the free because the dump, and later the release of the context, still follow.
    ctx->ppu = nullptr;
    TempDir dir;
    std::vector<std::string> lines = dump_lines(ctx.get(), dir);
    EXPECT_EQ(line_of(lines, "ly"), "  \"ly\": 0,");
    EXPECT_EQ(line_of(lines, "ppu_mode"), "  \"ppu_mode\": 0,");
}

TEST(StateDump, LineAndModeAreThoseOfTheCurrentCycle) {
    auto ctx = dump_machine();
    ctx->cycles += 456 * 3;  // three lines that the picture processor has not caught up yet
    TempDir dir;
    std::vector<std::string> lines = dump_lines(ctx.get(), dir);
    EXPECT_EQ(line_of(lines, "ly"), "  \"ly\": 148,");
    EXPECT_EQ(line_of(lines, "ppu_mode"), "  \"ppu_mode\": 1,");
}

TEST(StateDump, HostConfigurationStringsAreEscaped) {
    auto ctx = dump_machine();
    ctx->config.host_config_present = 1;
    ctx->config.host_config_enabled = 1;
    std::strcpy(ctx->config.host_config_policy_id, "a\"b\\c\n\x01");
    std::strcpy(ctx->config.host_config_sha256, "00ff");
    TempDir dir;
    EXPECT_EQ(line_of(dump_lines(ctx.get(), dir), "host_configuration"),
              "  \"host_configuration\": {\"present\": true, \"applied\": false, \"enabled\": true, "
              "\"policy_id\": \"a\\\"b\\\\c\\u000a\\u0001\", \"sha256\": \"00ff\"},");
}

TEST(StateDump, AFullStringFieldEndsAtItsSize) {
    auto ctx = dump_machine();
    ctx->config.host_config_present = 1;
    // Leaves no terminating zero in the field, so its 76 bytes are the only limit. The expected
    // text goes on to the empty sha256, which shows that nothing beyond the field was printed.
    std::memset(ctx->config.host_config_policy_id, 'p', sizeof ctx->config.host_config_policy_id);
    TempDir dir;
    EXPECT_NE(line_of(dump_lines(ctx.get(), dir), "host_configuration")
                  .find("\"policy_id\": \"" + std::string(76, 'p') + "\", \"sha256\": \"\""),
              std::string::npos);
}

TEST(StateDump, TransactionOutcomesAndRanges) {
    auto ctx = dump_machine();
    // Code 5 stands for a value outside the known outcomes, which the dump shows as "none".
    const std::pair<uint32_t, const char*> outcomes[] = {
        {0, "none"}, {1, "committed"}, {2, "aborted"}, {3, "validation_failed"}, {4, "commit_failed"}, {5, "none"}};
    TempDir dir;
    for (auto [code, name] : outcomes) {
        ctx->semantic_transaction.outcome = code;
        EXPECT_NE(line_of(dump_lines(ctx.get(), dir), "semantic_transaction")
                      .find(std::string("\"outcome\": \"") + name + "\""),
                  std::string::npos)
            << code;
    }
    // The outcome is still 5 from the last pass of the loop, hence the "none" in the line expected
    // below.
    ctx->semantic_transaction.sequence = 9;
    // Tells the dump how many entries of dirty_ranges to print.
    ctx->semantic_transaction.count = 2;
    ctx->semantic_transaction.dirty_ranges[0] = GBDirtyRange{1, 2, 0xC000, 16};
    ctx->semantic_transaction.dirty_ranges[1] = GBDirtyRange{3, 4, 5, 6};
    EXPECT_EQ(line_of(dump_lines(ctx.get(), dir), "semantic_transaction"),
              "  \"semantic_transaction\": {\"sequence\": 9, \"outcome\": \"none\", \"dirty_ranges\": "
              "[{\"space\": 1, \"bank\": 2, \"address\": 49152, \"width\": 16}, "
              "{\"space\": 3, \"bank\": 4, \"address\": 5, \"width\": 6}]},");
}

TEST(StateDump, FailsWithoutLeavingAFile) {
    auto ctx = dump_machine();
    TempDir dir;
    // The parent folder does not exist, and the dump must not create it.
    EXPECT_FALSE(gb_context_write_state_json(ctx.get(), dir.file("missing/state.json").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    EXPECT_FALSE(gb_context_write_state_json(ctx.get(), ""));
    EXPECT_FALSE(gb_context_write_state_json(nullptr, dir.file("state.json").c_str()));
    // An empty folder also rules out a leftover temporary file from any of the three calls.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// `--dump-state /dev/null` run as root would otherwise put a regular file in
// the device's place.
TEST(StateDump, ATargetThatIsNotARegularFileIsLeftAlone) {
    auto ctx = dump_machine();
    TempDir dir;
    const std::string device = dir.file("null");
    const std::string link = dir.file("link.json");
    std::filesystem::create_symlink("/dev/null", link);
    // Opening a pipe for writing normally waits for a reader, so a dump that opened the target
    // before checking its kind would hang here.
    const std::string fifo = dir.file("fifo.json");
    ASSERT_TRUE(make_fifo(fifo));
    std::vector<std::pair<std::string, char>> targets = {{link, 'l'}, {fifo, 'p'}};
    // Creating a device node usually takes special rights, so this target joins the list only when
    // that worked.
    if (make_null_device(device)) targets.emplace_back(device, 'c');
    for (const auto& [path, kind] : targets) {
        SCOPED_TRACE(path);
        WaitGuard guard;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(gb_context_write_state_json(ctx.get(), path.c_str()));
        // Fetched in each pass, since GoogleTest allows only one capture of stderr at a time.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[GBRT] Refusing to replace " + path + ": not a regular file\n");
        EXPECT_EQ(kind_of(path), kind);
        EXPECT_EQ(kind_of(path + ".tmp-v1"), '-');
    }
}

TEST(StateDump, ReplacesAnEarlierDump) {
    auto ctx = dump_machine();
    TempDir dir;
    // Any first byte other than '{' will do, so that the check below can tell the new contents
    // from the old.
    write_file(dir.file("state.json"), Bytes{'x'});
    ASSERT_TRUE(gb_context_write_state_json(ctx.get(), dir.file("state.json").c_str()));
    EXPECT_EQ(read_file(dir.file("state.json")).front(), '{');
    EXPECT_FALSE(std::filesystem::exists(dir.file("state.json.tmp-v1")));
}

}  // namespace
