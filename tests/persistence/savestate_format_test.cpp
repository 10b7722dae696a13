// The savestate file: header and core-block offsets, what a load replaces,
// and writes that never leave a partial file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "persistence_fixture.h"
#include "runtime/cartridge.h"
#include "runtime/savestate.h"
#include "runtime/staged_file.h"
#include "runtime/timing.h"
#include "tests/support/special_files.h"

namespace {

using namespace persistence_testing;
using testing_support::CartridgeSpec;
using testing_support::ContextPtr;
using testing_support::make_cartridge;
using testing_support::make_config;

// Drives the savestate writer and loader on whole machines, then checks the bytes left in a
// temporary folder, what a load replaces, and what remains when a save is refused or breaks off.
// Machines with a cartridge are created, given their image and then reset, with no battery or
// clock callbacks registered. The core-block tests skip the file and pass a raw buffer of
// GB_SAVESTATE_CORE_SIZE bytes through capture and restore. Expected sizes and offsets are plain
// numbers, so a format change must be made here too.
ContextPtr machine_for(const Bytes& rom, GBConfig config) {
    ContextPtr ctx(gb_context_create(&config));
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    return ctx;
}

// A successful save prints a line, which the capture swallows. Calls must not sit inside another
// stdout capture, as Google Test holds only one at a time.
bool quiet_save(GBContext* ctx, const std::string& path) {
    testing::internal::CaptureStdout();
    bool ok = gb_context_save_state_file(ctx, path.c_str());
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    return ok;
}

bool quiet_load(GBContext* ctx, const std::string& path) {
    testing::internal::CaptureStdout();
    bool ok = gb_context_load_state_file(ctx, path.c_str());
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    return ok;
}

TEST(SavestateFile, HeaderDescribesTheMachine) {
    Bytes rom = make_cartridge(CartridgeSpec{0x1B, 0x03, 8});
    auto ctx = machine_for(rom, make_config(GB_MODEL_CGB, 0, true));
    TempDir dir;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_context_save_state_file(ctx.get(), dir.file("s").c_str()));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[GBRT] Saved state to " + dir.file("s") + "\n");
    Bytes file = read_file(dir.file("s"));
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'G', 'B', 'S', 'V'}));
    EXPECT_EQ(get_le(file, 4, 4), 9u);
    EXPECT_NE(get_le(file, 8, 8), 0u);
    // Ten 32-bit fields follow each other from offset 16, field i at 16 + 4 * i. The cartridge RAM
    // size is therefore at 20, the sound unit's at 48, and the last field, which must be zero, at
    // 52.
    const uint64_t sizes[] = {rom.size(), 32768, 32768, 16384, 160, 127, 129, 161520, 192, 0};
    for (size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(get_le(file, 16 + 4 * i, 4), sizes[i]) << "field " << i;
    // Header, core and then the blocks in the order of their size fields, 245360 bytes without
    // padding. The image itself is not stored.
    EXPECT_EQ(file.size(), 56u + 1256 + 32768 + 32768 + 16384 + 160 + 127 + 129 + 161520 + 192);
}

// A part the machine lacks has size 0 in the header and takes no bytes, so this file is 212400
// bytes long. The final load shows that the reader accepts zero sizes when the machine lacks the
// same parts.
TEST(SavestateFile, ACartridgeWithoutRamWritesNoRamBlock) {
    auto ctx = machine_for(make_cartridge(CartridgeSpec{0x00, 0x00, 2}), make_config(GB_MODEL_DMG, 0, false));
    TempDir dir;
    ASSERT_TRUE(quiet_save(ctx.get(), dir.file("s")));
    Bytes file = read_file(dir.file("s"));
    EXPECT_EQ(get_le(file, 20, 4), 0u);
    EXPECT_EQ(get_le(file, 48, 4), 0u) << "no sound unit";
    EXPECT_EQ(file.size(), 56u + 1256 + 32768 + 16384 + 160 + 127 + 129 + 161520);
    EXPECT_TRUE(quiet_load(ctx.get(), dir.file("s")));
}

// A context field and where the core block keeps it.
struct CoreField {
    const char* name;
    size_t offset;
    int width;
    // Must fit in width bytes, since get_le reads back only that many and the result is compared
    // with the whole value.
    uint64_t value;
    std::function<void(GBContext*, uint64_t)> set;
};

// A value such as 0x4321 for pc also proves the byte order: 0x21 at 0x00A, 0x43 at 0x00B. Hotspot
// records take 40 bytes each from 0x260, so entry 15 starts at 0x260 + 600 and ends at 0x4E0,
// where completed_frames closes the 1256-byte block.
TEST(SavestateCore, FieldsSitAtTheirOffsets) {
    const CoreField fields[] = {
        {"f", 0x000, 1, 0xB0, [](GBContext* c, uint64_t v) { c->f = uint8_t(v); }},
        {"h", 0x007, 1, 0x12, [](GBContext* c, uint64_t v) { c->h = uint8_t(v); }},
        {"sp", 0x008, 2, 0xDFF0, [](GBContext* c, uint64_t v) { c->sp = uint16_t(v); }},
        {"pc", 0x00A, 2, 0x4321, [](GBContext* c, uint64_t v) { c->pc = uint16_t(v); }},
        {"stopped", 0x013, 1, 1, [](GBContext* c, uint64_t v) { c->stopped = uint8_t(v); }},
        {"cgb_double_speed", 0x017, 1, 1, [](GBContext* c, uint64_t v) { c->cgb_double_speed = uint8_t(v); }},
        {"remainder", 0x018, 1, 1, [](GBContext* c, uint64_t v) { c->cgb_system_cycle_remainder = uint8_t(v); }},
        {"config.rtc_unix_time", 0x020 + 24, 8, 0x1122334455667788,
         [](GBContext* c, uint64_t v) { c->config.rtc_unix_time = v; }},
        {"save_id", 0x120, 1, 'Q', [](GBContext* c, uint64_t v) { c->save_id[0] = char(v); }},
        {"rom_bank", 0x160, 2, 0x1FF, [](GBContext* c, uint64_t v) { c->rom_bank = uint16_t(v); }},
        {"vram_bank", 0x164, 1, 1, [](GBContext* c, uint64_t v) { c->vram_bank = uint8_t(v); }},
        {"mbc_type", 0x165, 1, 0x1B, [](GBContext* c, uint64_t v) { c->mbc_type = uint8_t(v); }},
        {"rtc_reg", 0x16C, 1, 0x0A, [](GBContext* c, uint64_t v) { c->rtc_reg = uint8_t(v); }},
        {"last_joypad", 0x16D, 1, 0xEF, [](GBContext* c, uint64_t v) { c->last_joypad = uint8_t(v); }},
        {"fallback_bank", 0x170, 2, 0x0102, [](GBContext* c, uint64_t v) { c->fallback_bank = uint16_t(v); }},
        {"coverage_gap.opcode", 0x173, 1, 0xD3, [](GBContext* c, uint64_t v) { c->coverage_gap.opcode = uint8_t(v); }},
        {"coverage_gap.bank", 0x174, 2, 0x0A0B, [](GBContext* c, uint64_t v) { c->coverage_gap.bank = uint16_t(v); }},
        {"coverage_gap.pc", 0x258, 2, 0x7ABC, [](GBContext* c, uint64_t v) { c->coverage_gap.pc = uint16_t(v); }},
        {"frame_last_fallback_pc", 0x17E, 2, 0x5555,
         [](GBContext* c, uint64_t v) { c->frame_last_fallback_pc = uint16_t(v); }},
        {"div_counter", 0x180, 2, 0xABCD, [](GBContext* c, uint64_t v) { c->div_counter = uint16_t(v); }},
        {"dma.cycles_remaining", 0x18A, 2, 600,
         [](GBContext* c, uint64_t v) { c->dma.cycles_remaining = uint16_t(v); }},
        {"dma_start_delay", 0x18C, 1, 7, [](GBContext* c, uint64_t v) { c->dma_start_delay = uint8_t(v); }},
        {"hdma.dest", 0x190, 2, 0x8120, [](GBContext* c, uint64_t v) { c->hdma.dest = uint16_t(v); }},
        {"hdma.hblank_mode", 0x194, 1, 1, [](GBContext* c, uint64_t v) { c->hdma.hblank_mode = uint8_t(v); }},
        {"pending_ticks", 0x196, 2, 64, [](GBContext* c, uint64_t v) { c->pending_ticks = uint16_t(v); }},
        {"serial_cycles", 0x1A0, 4, 4000, [](GBContext* c, uint64_t v) { c->serial_cycles_remaining = uint32_t(v); }},
        {"rtc.latch_state", 0x1B2, 1, 1, [](GBContext* c, uint64_t v) { c->rtc.latch_state = uint8_t(v); }},
        {"rtc.last_time", 0x1B8, 8, 0x3FFFFF, [](GBContext* c, uint64_t v) { c->rtc.last_time = v; }},
        {"rtc.active", 0x1C0, 1, 1, [](GBContext* c, uint64_t v) { c->rtc.active = uint8_t(v); }},
        {"cycles", 0x1C8, 4, 0x89ABCDEF, [](GBContext* c, uint64_t v) { c->cycles = uint32_t(v); }},
        {"total_cycles", 0x1D0, 8, 0x0102030405060708, [](GBContext* c, uint64_t v) { c->total_cycles = v; }},
        {"cycle_budget_start", 0x1E4, 4, 77, [](GBContext* c, uint64_t v) { c->cycle_budget_start = uint32_t(v); }},
        {"lcd_off", 0x1E9, 1, 1, [](GBContext* c, uint64_t v) { c->lcd_off = uint8_t(v); }},
        {"frame_lcd_transitions", 0x1F8, 4, 3,
         [](GBContext* c, uint64_t v) { c->frame_lcd_transitions = uint32_t(v); }},
        {"last_lcd_off_span", 0x200, 4, 999, [](GBContext* c, uint64_t v) { c->last_lcd_off_span = uint32_t(v); }},
        {"lcd_spans_total", 0x218, 8, 12345, [](GBContext* c, uint64_t v) { c->lcd_spans_total = v; }},
        {"frame_fallbacks", 0x220, 4, 17, [](GBContext* c, uint64_t v) { c->frame_fallbacks = uint32_t(v); }},
        {"dispatch_fallbacks", 0x228, 8, 1ull << 40, [](GBContext* c, uint64_t v) { c->dispatch_fallbacks = v; }},
        {"frame_interpreter_cycles", 0x250, 8, 31337,
         [](GBContext* c, uint64_t v) { c->frame_interpreter_cycles = v; }},
        {"hotspots[2].address", 0x260 + 80 + 4, 2, 0x4567,
         [](GBContext* c, uint64_t v) { c->hotspots[2].address = uint16_t(v); }},
        {"hotspots[15].last_frame", 0x260 + 600 + 32, 8, 4242,
         [](GBContext* c, uint64_t v) { c->hotspots[15].last_frame = v; }},
        {"completed_frames", 0x4E0, 8, 0xFEDCBA9876543210, [](GBContext* c, uint64_t v) { c->completed_frames = v; }},
    };
    testing_support::ContextPtr ctx(gb_context_create(nullptr));
    for (const CoreField& field : fields) field.set(ctx.get(), field.value);
    // Bytes that the capture leaves unwritten would stay 0xEE here but 0 in the second buffer,
    // which starts zeroed, so the comparison at the end would expose them.
    Bytes block(GB_SAVESTATE_CORE_SIZE, 0xEE);
    gbrt_capture_core_state(ctx.get(), block.data());
    for (const CoreField& field : fields)
        EXPECT_EQ(get_le(block, field.offset, field.width), field.value) << field.name;

    // The inverse copy gives the same block back.
    testing_support::ContextPtr other(gb_context_create(nullptr));
    gbrt_restore_core_state(other.get(), block.data());
    Bytes again(GB_SAVESTATE_CORE_SIZE);
    gbrt_capture_core_state(other.get(), again.data());
    EXPECT_EQ(again, block);
}

TEST(SavestateCore, SpareBytesStayZero) {
    testing_support::ContextPtr ctx(gb_context_create(nullptr));
    // Every captured byte of the record set to a non-zero value.
    GBSavestateCore filled;
    std::memset(&filled, 0x5A, sizeof filled);
    // The restore copies without the range checks of a file load: a file with halted at 2 is
    // refused, yet 0x5A has to come through here.
    gbrt_restore_core_state(ctx.get(), reinterpret_cast<const uint8_t*>(&filled));
    Bytes block(GB_SAVESTATE_CORE_SIZE);
    gbrt_capture_core_state(ctx.get(), block.data());
    // Offset and length of the gaps between fields. The first follows the one-byte remainder at
    // 0x018 and runs up to the configuration at 0x020; the last lies between coverage_gap.pc and
    // the hotspots at 0x260. A new field placed in a gap must be taken out of this table.
    const std::pair<size_t, size_t> spares[] = {{0x019, 7}, {0x16F, 1}, {0x183, 1}, {0x189, 1}, {0x18D, 1}, {0x195, 1},
                                                {0x199, 3}, {0x19E, 2}, {0x1A4, 4}, {0x1B3, 5}, {0x1C1, 7}, {0x1CC, 4},
                                                {0x1EA, 2}, {0x204, 4}, {0x224, 4}, {0x25A, 6}};
    size_t spare_total = 0;
    for (auto [offset, size] : spares) {
        spare_total += size;
        for (size_t i = 0; i < size; ++i) EXPECT_EQ(block[offset + i], 0) << std::hex << offset + i;
    }
    for (int i = 0; i < GB_HOTSPOT_COUNT; ++i) {
        EXPECT_EQ(block[0x260 + 40 * i + 1], 0);
        EXPECT_EQ(block[0x260 + 40 * i + 6], 0);
        EXPECT_EQ(block[0x260 + 40 * i + 7], 0);
        spare_total += 3;
    }
    // The table gives 53 gap bytes and sixteen hotspots add 48, so 1256 - 101 = 1155 bytes must
    // hold 0x5A. A field missed by either copy function lowers the count.
    EXPECT_EQ(size_t(std::count(block.begin(), block.end(), 0x5A)), GB_SAVESTATE_CORE_SIZE - spare_total)
        << "every other byte is a field";
}

// The save name names this run's cartridge files: a state's own (edited, or
// of a copy of the image under another file name) never sends the battery
// and slot saves elsewhere.
TEST(SavestateLoad, ReplacesTheConfigurationButKeepsTheRunsSaveName) {
    Bytes rom = make_cartridge(CartridgeSpec{0x1B, 0x02, 4});
    GBConfig saved_config = make_config(GB_MODEL_CGB, 0, true);
    saved_config.rtc_override = 1;
    saved_config.rtc_unix_time = 1234567;
    saved_config.presentation = 2;
    auto saved = machine_for(rom, saved_config);
    gb_context_set_save_id(saved.get(), "Alpha");
    TempDir dir;
    ASSERT_TRUE(quiet_save(saved.get(), dir.file("s")));

    // Model and save name differ from the saved machine. Image and sound setting must agree,
    // because a mismatch in either makes the loader refuse the file.
    auto target = machine_for(rom, make_config(GB_MODEL_DMG, 0, true));
    gb_context_set_save_id(target.get(), "Beta");
    ASSERT_TRUE(quiet_load(target.get(), dir.file("s")));
    EXPECT_EQ(0, std::memcmp(&target->config, &saved->config, sizeof(GBConfig)));
    EXPECT_EQ(target->config.model, GB_MODEL_CGB);
    EXPECT_STREQ(target->save_id, "Beta");
}

TEST(SavestateLoad, RestoredRamThatDiffersIsDirty) {
    Bytes rom = make_cartridge(CartridgeSpec{0x1B, 0x02, 4});
    auto ctx = machine_for(rom, make_config(GB_MODEL_CGB));
    TempDir dir;
    ASSERT_TRUE(quiet_save(ctx.get(), dir.file("same")));
    ASSERT_TRUE(quiet_load(ctx.get(), dir.file("same")));
    EXPECT_FALSE(ctx->eram_dirty);
    // Stored straight into the block, so the write itself cannot raise the flag. Once the byte is
    // back at 0 the file still holds 1, and the load has to mark the RAM dirty for that single
    // difference.
    ctx->eram[7] = 1;
    ASSERT_TRUE(quiet_save(ctx.get(), dir.file("changed")));
    ctx->eram[7] = 0;
    ASSERT_TRUE(quiet_load(ctx.get(), dir.file("changed")));
    EXPECT_TRUE(ctx->eram_dirty);
}

// Four refusals that print nothing: no image, no context, an empty path and a null path. The
// machine for the last two has an image, leaving the path as the only cause.
TEST(SavestateSave, NeedsAnImageAndAPath) {
    testing_support::ContextPtr empty(gb_context_create(nullptr));
    TempDir dir;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_save_state_file(empty.get(), dir.file("s").c_str()));
    EXPECT_FALSE(gb_context_save_state_file(nullptr, dir.file("s").c_str()));
    auto ctx = machine_for(make_cartridge(CartridgeSpec{}), make_config(GB_MODEL_DMG));
    EXPECT_FALSE(gb_context_save_state_file(ctx.get(), ""));
    EXPECT_FALSE(gb_context_save_state_file(ctx.get(), nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("s")));
}

TEST(SavestateSave, AFolderThatDoesNotExistLeavesNoFile) {
    auto ctx = machine_for(make_cartridge(CartridgeSpec{}), make_config(GB_MODEL_DMG));
    TempDir dir;
    // The writer must not create the missing parent folder, and its message names the target
    // rather than the staging file.
    const std::string path = dir.file("missing/s.state");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_save_state_file(ctx.get(), path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] Failed to open savestate for writing: " + path + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(SavestateSave, ReplacesThePreviousFileThroughAStagingFile) {
    auto ctx = machine_for(make_cartridge(CartridgeSpec{}), make_config(GB_MODEL_DMG));
    TempDir dir;
    const std::string path = dir.file("s.state");
    write_file(path, Bytes{1, 2, 3});
    ASSERT_TRUE(quiet_save(ctx.get(), path));
    EXPECT_EQ(read_file(path).size(), 56u + 1256 + 32768 + 16384 + 160 + 127 + 129 + 161520);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-v1"));
}

// Lowers the soft limit on file size for the life of the object, so that
// writes past it fail (EFBIG) instead of raising a signal.
struct FileSizeLimit {
    rlimit saved{};
    void (*saved_handler)(int);
    explicit FileSizeLimit(rlim_t bytes) {
        // Ignored before the limit drops, because the signal's default action would end the whole
        // test process.
        saved_handler = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // The hard limit stays as it was, since an unprivileged process could not raise it again
        // in the destructor.
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back up before the old handler returns, so no write in between can meet the
    // signal's default action.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, saved_handler);
    }
};

TEST(SavestateSave, AFailedWriteKeepsThePreviousFile) {
    auto ctx = machine_for(make_cartridge(CartridgeSpec{}), make_config(GB_MODEL_DMG));
    TempDir dir;
    const std::string path = dir.file("s.state");
    const Bytes previous{9, 8, 7, 6};
    write_file(path, previous);
    bool ok = true;
    std::string err;
    {
        // The blocks before the picture processor's end at byte 50880 and the full file needs
        // 212400, so this limit breaks the write part way, after the stage was opened.
        FileSizeLimit limit(100000);
        testing::internal::CaptureStderr();
        ok = gb_context_save_state_file(ctx.get(), path.c_str());
        err = testing::internal::GetCapturedStderr();
    }
    // Checked after the inner scope has closed, so that a failure report is written under the
    // normal limit again.
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "[GBRT] Failed to write savestate: " + path + "\n");
    EXPECT_EQ(read_file(path), previous);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-v1"));
}

TEST(SavestateSave, ATargetThatIsNotARegularFileOrIsReadOnlyIsLeftAlone) {
    auto ctx = machine_for(make_cartridge(CartridgeSpec{}), make_config(GB_MODEL_DMG));
    TempDir dir;
    const std::string elsewhere = dir.file("elsewhere");
    write_file(elsewhere, Bytes{4, 5, 6});
    const std::string link = dir.file("link.state");
    // Writing through the link would change the file behind it, and renaming over it would destroy
    // the link, so the test checks both.
    std::filesystem::create_symlink(elsewhere, link);
    const std::string fifo = dir.file("fifo.state");
    // Opening a FIFO for writing normally waits for a reader, so the refusal has to come before
    // any such open.
    ASSERT_TRUE(make_fifo(fifo));
    const std::string read_only = dir.file("read_only.state");
    // Filled before the mode drops to 0444. Renaming over a file needs write permission on its
    // folder only, so the read-only mode would not stop a staged replacement unless the writer
    // looks at it.
    write_file(read_only, Bytes{7});
    ::chmod(read_only.c_str(), 0444);
    const struct {
        std::string path;
        char kind;
        const char* reason;
    } cases[] = {
        {link, 'l', "not a regular file"},
        {fifo, 'p', "not a regular file"},
        {read_only, 'f', "the file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WaitGuard guard;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(gb_context_save_state_file(ctx.get(), c.path.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[GBRT] Refusing to replace " + c.path + ": " + c.reason +
                      "\n[GBRT] Failed to open savestate for writing: " + c.path + "\n");
        EXPECT_EQ(kind_of(c.path), c.kind);
        EXPECT_EQ(kind_of(c.path + ".tmp-v1"), '-');
    }
    EXPECT_EQ(read_file(elsewhere), (Bytes{4, 5, 6}));
    EXPECT_EQ(read_file(read_only), Bytes{7});
}

TEST(SavestateSave, TheNewFileKeepsTheTargetsMode) {
    auto ctx = machine_for(make_cartridge(CartridgeSpec{}), make_config(GB_MODEL_DMG));
    TempDir dir;
    const std::string path = dir.file("s.state");
    write_file(path, Bytes{1});
    ::chmod(path.c_str(), 0600);
    // The stage is a new file whose mode would normally follow the umask, for example 0644 under
    // 022. The target's 0600 has to be carried over to it.
    ASSERT_TRUE(quiet_save(ctx.get(), path));
    EXPECT_EQ(mode_of(path), 0600u);
}

TEST(StagedFile, DiscardRemovesTheStageAndKeepsTheTarget) {
    TempDir dir;
    const std::string path = dir.file("t");
    write_file(path, Bytes{1});
    GBStagedFile staged;
    ASSERT_TRUE(gbrt_staged_open(&staged, path.c_str()));
    // Pins the suffix that the save tests spell out by hand. If it changed alone, their checks for
    // a leftover stage would look for a name that is never written and pass without proving
    // anything.
    EXPECT_EQ(staged.stage, path + ".tmp-v1");
    std::fputs("partial", staged.file);
    gbrt_staged_discard(&staged);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-v1"));
    EXPECT_EQ(read_file(path), Bytes{1});
}

}  // namespace
