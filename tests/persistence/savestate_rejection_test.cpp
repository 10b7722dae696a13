// Savestates that do not fit the machine, are cut short or hold values no
// unit can reach are refused with their message, and the machine stays
// byte for byte as it was.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "persistence_fixture.h"
#include "runtime/savestate.h"
#include "runtime/timing.h"
#include "tests/support/special_files.h"

namespace {

using namespace persistence_testing;
using testing_support::CartridgeSpec;
using testing_support::ContextPtr;
using testing_support::make_cartridge;
using testing_support::make_config;

// Takes one valid savestate, damages a copy of it and expects the loader to refuse it with an
// exact message while the machine keeps every byte. The fixture saves a running machine once per
// test and keeps the file's bytes as the base; tests cut, extend or edit a copy and pass it to
// expect_refused. Single bad values are table entries run by one parameterised test, with file
// offsets built from the block sizes. The base has to load as it stands, or the refusals would
// prove nothing.
constexpr size_t RAM_SIZE = 8 * 1024;

// File offsets of the blocks of a savestate of the test machine.
constexpr size_t CORE = GB_SAVESTATE_HEADER_SIZE;
// Each offset adds the size of the block before it, in the writer's order: the core starts at 56,
// cartridge RAM at 1312 and work RAM at 9504. SetUp compares TOTAL with a real file.
constexpr size_t ERAM = CORE + GB_SAVESTATE_CORE_SIZE;
constexpr size_t WRAM = ERAM + RAM_SIZE;
constexpr size_t PPU = WRAM + GB_WRAM_SIZE + GB_VRAM_SIZE + GB_OAM_SIZE + GB_HRAM_SIZE + GB_IO_SIZE;
constexpr size_t APU = PPU + GB_SAVESTATE_PPU_SIZE;
constexpr size_t TOTAL = APU + GB_SAVESTATE_APU_SIZE;

// RAM code 0x02 means 8 KiB, which RAM_SIZE has to match. The marker lies at 0x7000, well past the
// cartridge header, so two images with different markers agree in size and header and differ in
// content only.
Bytes test_rom(uint8_t marker = 0) {
    Bytes rom = make_cartridge(CartridgeSpec{0x1B, 0x02, 4});
    rom[0x7000] = marker;
    return rom;
}

ContextPtr test_machine(const Bytes& rom, bool audio = true) {
    GBConfig config = make_config(GB_MODEL_DMG, 0, audio);
    ContextPtr ctx(gb_context_create(&config));
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    return ctx;
}

void run_frame(GBContext* ctx) {
    gb_run_cycles(ctx, 0);
    gb_reset_frame(ctx);
}

class SavestateRejection : public ::testing::Test {
  protected:
    void SetUp() override {
        machine = test_machine(test_rom());
        for (int i = 0; i < 3; ++i) run_frame(machine.get());
        // Stops the machine part way into a frame, so that the file holds units in the middle of
        // their work rather than at a frame border.
        gb_run_cycles(machine.get(), 5000);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(gb_context_save_state_file(machine.get(), base_path.c_str()));
        testing::internal::GetCapturedStdout();
        base = read_file(base_path);
        ASSERT_EQ(base.size(), TOTAL);
        // If the machine still equalled the file, a load that copied some blocks before refusing
        // would change nothing visible, and the snapshot comparison could not catch it.
        run_frame(machine.get());  // the machine moves on from the file
    }

    // Loads `bytes` into `ctx`; expects the refusal with `message` (its %s
    // is the path) and no change at all to the machine.
    void expect_refused(GBContext* ctx, const Bytes& bytes, const char* message) {
        write_file(attempt_path, bytes);
        // The snapshot holds the context record with its pointers as well as the blocks, so a
        // block that was freed and allocated elsewhere counts as a change too. Only the image
        // identity is blanked, because a first load may fill it in.
        const Bytes before = machine_bytes(ctx);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(gb_context_load_state_file(ctx, attempt_path.c_str()));
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        char expected[512];
        // The message serves as the format string, so it may hold one %s and no other conversion.
        // A result over 511 characters would be cut and fail the comparison.
        std::snprintf(expected, sizeof expected, message, attempt_path.c_str());
        EXPECT_EQ(err, expected);
        EXPECT_EQ(out, "");
        EXPECT_TRUE(machine_bytes(ctx) == before) << "the machine changed";
    }

    // Must stay above the two paths: members are initialised in the order of declaration, and both
    // paths are made from it.
    TempDir dir;
    std::string base_path = dir.file("base.state");
    std::string attempt_path = dir.file("attempt.state");
    ContextPtr machine;
    Bytes base;
};

// Used both for a file that ends inside its blocks and for a value out of range. The text does not
// tell which rule refused the file, so a case should break only the rule it is named after.
constexpr const char* DATA_MESSAGE = "[GBRT] Failed to load savestate data: %s\n";

TEST_F(SavestateRejection, TheUntouchedFileLoads) {
    write_file(attempt_path, base);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(gb_context_load_state_file(machine.get(), attempt_path.c_str()));
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[GBRT] Loaded state from " + attempt_path + "\n");
}

// The writer ends the file with its last block and leaves the reserved
// header field zero; anything else is not one of its files.
TEST_F(SavestateRejection, BytesAfterTheLastBlockAreRefused) {
    for (size_t extra : {size_t(1), size_t(100)}) {
        SCOPED_TRACE(extra);
        Bytes longer = base;
        longer.resize(base.size() + extra, 0);
        expect_refused(machine.get(), longer, "[GBRT] Savestate has bytes after its last block: %s\n");
    }
}

TEST_F(SavestateRejection, ANonZeroReservedFieldIsRefused) {
    // The value 1 sets only the first byte of the field and 0x80000000 only the last, so a check
    // that read fewer than four bytes would miss one of them.
    for (uint64_t value : {uint64_t(1), uint64_t(0x80000000)}) {
        Bytes bytes = base;
        put_le(bytes, 52, value, 4);
        expect_refused(machine.get(), bytes, "[GBRT] Savestate header's reserved field is not zero: %s\n");
    }
}

TEST_F(SavestateRejection, APathThatIsNotARegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = dir.file("fifo.state");
    ASSERT_TRUE(make_fifo(fifo));
    const std::string device = dir.file("zero.state");
    // Reading /dev/zero never reaches an end, and opening a FIFO for reading normally waits for a
    // writer. The loader therefore has to look at the file type before it reads.
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string folder = dir.file("folder.state");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, device, folder}) {
        SCOPED_TRACE(path);
        const Bytes before = machine_bytes(machine.get());
        WaitGuard guard;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(gb_context_load_state_file(machine.get(), path.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] Savestate is not a regular file: " + path + "\n");
        EXPECT_TRUE(machine_bytes(machine.get()) == before);
    }
    // A link to a savestate is that savestate.
    std::filesystem::create_symlink(base_path, dir.file("link.state"));
    // Loading follows links and judges what they point to, so the link to the device is refused
    // and this one is taken. Saving differs: it refuses a link as a target.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(gb_context_load_state_file(machine.get(), dir.file("link.state").c_str()));
    testing::internal::GetCapturedStdout();
}

TEST_F(SavestateRejection, AMissingFileCannotBeOpened) {
    const Bytes before = machine_bytes(machine.get());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_load_state_file(machine.get(), dir.file("none.state").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Failed to open savestate for reading: " + dir.file("none.state") + "\n");
    EXPECT_TRUE(machine_bytes(machine.get()) == before);
}

TEST_F(SavestateRejection, FilesCutAnywhereAreRefused) {
    for (size_t size : {size_t(0), size_t(55)}) {
        SCOPED_TRACE(size);
        expect_refused(machine.get(), Bytes(base.begin(), base.begin() + size),
                       "[GBRT] Failed to read savestate header: %s\n");
    }
    // The header is complete in all of these. Cuts at CORE, ERAM and APU fall exactly between
    // blocks, the others inside one; TOTAL - 1 lacks just the last byte of the sound unit. The
    // machine must not change even then, so nothing may be applied before the last block has been
    // read.
    for (size_t size : {CORE, ERAM - 1, ERAM, WRAM + 100, PPU - 1, PPU + 1000, APU, TOTAL - 1}) {
        SCOPED_TRACE(size);
        expect_refused(machine.get(), Bytes(base.begin(), base.begin() + size), DATA_MESSAGE);
    }
}

TEST_F(SavestateRejection, WrongMagicAndVersion) {
    Bytes bytes = base;
    bytes[3] = 'W';
    expect_refused(machine.get(), bytes, "[GBRT] Savestate has invalid magic: %s\n");
    bytes = base;
    // Version 8 is one below the current 9. The message below spells out both numbers, so a new
    // version has to be entered here and in the header test.
    put_le(bytes, 4, 8, 4);
    expect_refused(machine.get(), bytes, "[GBRT] Savestate version mismatch for %s (got 8, expected 9)\n");
}

TEST_F(SavestateRejection, AnotherImageOfTheSameSizeIsAnotherCartridge) {
    // Same size and cartridge header, one byte apart, so only a check of the content can tell the
    // two images apart. The bigger image further down gets the same message for its size.
    ContextPtr other = test_machine(test_rom(1));
    expect_refused(other.get(), base, "[GBRT] Savestate ROM mismatch for %s\n");
    Bytes bigger_rom = make_cartridge(CartridgeSpec{0x1B, 0x02, 8});
    ContextPtr bigger = test_machine(bigger_rom);
    expect_refused(bigger.get(), base, "[GBRT] Savestate ROM mismatch for %s\n");
}

TEST_F(SavestateRejection, HeaderSizesMustMatchTheMachine) {
    struct SizeField {
        size_t offset;
        const char* message;
    };
    const SizeField fields[] = {
        {20, "[GBRT] Savestate memory layout mismatch for %s\n"},
        {24, "[GBRT] Savestate memory layout mismatch for %s\n"},
        {28, "[GBRT] Savestate memory layout mismatch for %s\n"},
        {32, "[GBRT] Savestate memory layout mismatch for %s\n"},
        {36, "[GBRT] Savestate memory layout mismatch for %s\n"},
        {40, "[GBRT] Savestate memory layout mismatch for %s\n"},
        {44, "[GBRT] Savestate PPU layout mismatch for %s\n"},
        {48, "[GBRT] Savestate APU layout mismatch for %s\n"},
    };
    for (const SizeField& field : fields) {
        SCOPED_TRACE(field.offset);
        Bytes bytes = base;
        // Only the size field grows, for example from 8192 to 8193 at offset 20, while the file
        // keeps its length. The layout message instead of DATA_MESSAGE shows that sizes are
        // compared before the blocks are read.
        put_le(bytes, field.offset, get_le(base, field.offset, 4) + 1, 4);
        expect_refused(machine.get(), bytes, field.message);
    }
}

TEST_F(SavestateRejection, AudioOnAndOffDoNotMix) {
    // The same image with sound off: the machine expects a sound record of size 0 where the file
    // has one. The second half tries the opposite direction.
    ContextPtr silent = test_machine(test_rom(), false);
    expect_refused(silent.get(), base, "[GBRT] Savestate APU layout mismatch for %s\n");

    const std::string silent_path = dir.file("silent.state");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_context_save_state_file(silent.get(), silent_path.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(read_file(silent_path).size(), APU) << "no sound-unit record";
    expect_refused(machine.get(), read_file(silent_path), "[GBRT] Savestate APU layout mismatch for %s\n");
}

// One byte-level change of a valid file.
struct Edit {
    size_t offset;  // in the file
    int width;
    uint64_t value;
};

struct InvalidValue {
    // Becomes part of the test's name, so it must be unique within its suite and use only letters,
    // digits and underscores.
    const char* name;
    std::vector<Edit> edits;
};

void PrintTo(const InvalidValue& c, std::ostream* os) { *os << c.name; }

class SavestateInvalidValue : public SavestateRejection, public ::testing::WithParamInterface<InvalidValue> {};

TEST_P(SavestateInvalidValue, IsRefusedBeforeAnythingChanges) {
    Bytes bytes = base;
    // Edits are applied in order to one copy, so a case can first set up a state and then break a
    // rule that holds only in that state.
    for (const Edit& edit : GetParam().edits) put_le(bytes, edit.offset, edit.value, edit.width);
    expect_refused(machine.get(), bytes, DATA_MESSAGE);
}

// Core offsets come from the separate record GBSavestateCore, while the other two use the live
// structures GBPpu and GBApu. Those two blocks must therefore have the layout of the structures in
// memory.
#define CORE_FIELD(field) (CORE + offsetof(GBSavestateCore, field))
#define PPU_FIELD(field) (PPU + offsetof(GBPpu, field))
#define APU_FIELD(field) (APU + offsetof(GBApu, field))

// Fills the whole text field with one edit per byte, so that no terminating zero is left inside
// it. The size must be the full field, such as 64 for save_id.
std::vector<Edit> unterminated(size_t offset, size_t size) {
    std::vector<Edit> edits;
    for (size_t i = 0; i < size; ++i) edits.push_back({offset + i, 1, 'A'});
    return edits;
}

// Many values lie just past a limit: work RAM banks run from 1 to 7, so 0 and 8 are refused, and a
// DMA copies 160 bytes in 640 cycles, so 161 and 641 are. Others are possible in themselves but do
// not fit the machine, such as controller 0x1A with a 0x1B image. For the HDMA target, 0x7FF0 is
// aligned but below video RAM, while 0x8008 is inside it but not a multiple of 16.
INSTANTIATE_TEST_SUITE_P(
    Core, SavestateInvalidValue,
    ::testing::Values(InvalidValue{"wram_bank_0", {{CORE_FIELD(wram_bank), 1, 0}}},
                      InvalidValue{"wram_bank_8", {{CORE_FIELD(wram_bank), 1, 8}}},
                      InvalidValue{"vram_bank_2", {{CORE_FIELD(vram_bank), 1, 2}}},
                      InvalidValue{"ram_bank_16", {{CORE_FIELD(ram_bank), 1, 16}}},
                      InvalidValue{"rom_bank_512", {{CORE_FIELD(rom_bank), 2, 512}}},
                      InvalidValue{"ime_2", {{CORE_FIELD(ime), 1, 2}}},
                      InvalidValue{"halted_2", {{CORE_FIELD(halted), 1, 2}}},
                      InvalidValue{"flag_byte_f_z_2", {{CORE_FIELD(f_z), 1, 2}}},
                      InvalidValue{"f_low_nibble", {{CORE_FIELD(f), 1, 0x01}}},
                      InvalidValue{"cycle_remainder_2", {{CORE_FIELD(cgb_system_cycle_remainder), 1, 2}}},
                      InvalidValue{"compatibility_on_monochrome", {{CORE_FIELD(config) + 4, 1, 1}}},
                      InvalidValue{"save_id_unterminated", unterminated(CORE_FIELD(save_id), 64)},
                      InvalidValue{"policy_id_unterminated", unterminated(CORE_FIELD(config) + 112, 76)},
                      InvalidValue{"sha256_unterminated", unterminated(CORE_FIELD(config) + 188, 68)},
                      InvalidValue{"other_bank_controller", {{CORE_FIELD(mbc_type), 1, 0x1A}}},
                      InvalidValue{"multicart_flag", {{CORE_FIELD(mbc1_multicart), 1, 1}}},
                      InvalidValue{"ram_enabled_2", {{CORE_FIELD(ram_enabled), 1, 2}}},
                      InvalidValue{"rom_bank_upper_4", {{CORE_FIELD(rom_bank_upper), 1, 4}}},
                      InvalidValue{"clock_register_0d", {{CORE_FIELD(rtc_reg), 1, 0x0D}}},
                      InvalidValue{"clock_register_07", {{CORE_FIELD(rtc_reg), 1, 0x07}}},
                      InvalidValue{"tima_state_5", {{CORE_FIELD(tima_reload_state), 1, 5}}},
                      InvalidValue{"tima_state_85", {{CORE_FIELD(tima_reload_state), 1, 0x85}}},
                      InvalidValue{"dma_progress_161", {{CORE_FIELD(dma_progress), 1, 161}}},
                      InvalidValue{"dma_cycles_641", {{CORE_FIELD(dma_cycles_remaining), 2, 641}}},
                      InvalidValue{"dma_start_delay_9", {{CORE_FIELD(dma_start_delay), 1, 9}}},
                      InvalidValue{"dma_active_2", {{CORE_FIELD(dma_active), 1, 2}}},
                      // Running on would count the cycles down past 0.
                      InvalidValue{"dma_active_without_cycles_left",
                                   {{CORE_FIELD(dma_active), 1, 1}, {CORE_FIELD(dma_cycles_remaining), 2, 0}}},
                      InvalidValue{"dma_active_past_the_last_byte",
                                   {{CORE_FIELD(dma_active), 1, 1},
                                    {CORE_FIELD(dma_progress), 1, 160},
                                    {CORE_FIELD(dma_cycles_remaining), 2, 4}}},
                      InvalidValue{"hdma_blocks_129", {{CORE_FIELD(hdma_blocks_remaining), 1, 129}}},
                      InvalidValue{"hdma_dest_below_vram", {{CORE_FIELD(hdma_dest), 2, 0x7FF0}}},
                      InvalidValue{"hdma_dest_past_vram", {{CORE_FIELD(hdma_dest), 2, 0xA010}}},
                      InvalidValue{"hdma_dest_unaligned", {{CORE_FIELD(hdma_dest), 2, 0x8008}}},
                      InvalidValue{"hdma_source_unaligned", {{CORE_FIELD(hdma_source), 2, 0xC001}}},
                      InvalidValue{"tick_in_progress", {{CORE_FIELD(tick_in_progress), 1, 1}}},
                      InvalidValue{"pending_ticks", {{CORE_FIELD(pending_ticks), 2, 32}}},
                      InvalidValue{"picture_processor_behind", {{CORE_FIELD(last_sync_cycles), 4, 0}}},
                      InvalidValue{"serial_cycles_4097", {{CORE_FIELD(serial_cycles_remaining), 4, 4097}}},
                      InvalidValue{"clock_sub_second_full", {{CORE_FIELD(rtc_last_time), 8, GB_RTC_CYCLES_PER_SECOND}}},
                      InvalidValue{"clock_active_2", {{CORE_FIELD(rtc_active), 1, 2}}},
                      InvalidValue{"frame_done_2", {{CORE_FIELD(frame_done), 1, 2}}},
                      InvalidValue{"hotspot_used_2", {{CORE_FIELD(hotspots) + 40 * 3, 1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit on mode_cycles depends on the mode, so those cases set the mode first: 457 is one past
// a line of 456 dots, and 81 one past the OAM search. The sprite index needs sprite_count 1 so
// that its entry is in use; with 40 sprites, 39 is the last index. Bit 10 of sprite_fetched would
// belong to an eleventh sprite on a line that holds ten.
INSTANTIATE_TEST_SUITE_P(
    PictureProcessor, SavestateInvalidValue,
    ::testing::Values(
        InvalidValue{"mode_4", {{PPU_FIELD(mode), 4, 4}}}, InvalidValue{"line_154", {{PPU_FIELD(line), 1, 154}}},
        InvalidValue{"ly_154", {{PPU_FIELD(ly), 1, 154}}},
        InvalidValue{"visible_mode_4", {{PPU_FIELD(visible_mode), 1, 4}}},
        InvalidValue{"irq_mode_4", {{PPU_FIELD(irq_mode), 1, 4}}},
        InvalidValue{"lcd_startup_4", {{PPU_FIELD(lcd_startup), 1, 4}}},
        InvalidValue{"mode_cycles_past_the_line", {{PPU_FIELD(mode), 4, 1}, {PPU_FIELD(mode_cycles), 4, 457}}},
        InvalidValue{"oam_search_past_80", {{PPU_FIELD(mode), 4, 2}, {PPU_FIELD(mode_cycles), 4, 81}}},
        InvalidValue{"drawing_too_long", {{PPU_FIELD(mode), 4, 3}, {PPU_FIELD(mode_cycles), 4, 0x10000}}},
        InvalidValue{"hblank_377", {{PPU_FIELD(hblank_dots), 2, 377}}},
        InvalidValue{"pixel_x_161", {{PPU_FIELD(pixel_x), 2, 161}}},
        // Drawing would step on to pixel 161, which no load takes.
        InvalidValue{"drawing_with_the_line_drawn", {{PPU_FIELD(mode), 4, 3}, {PPU_FIELD(pixel_x), 2, 160}}},
        InvalidValue{"start_delay_20", {{PPU_FIELD(start_delay), 1, 20}}},
        InvalidValue{"sprite_count_11", {{PPU_FIELD(sprite_count), 1, 11}}},
        InvalidValue{"sprite_oam_index_40", {{PPU_FIELD(sprite_count), 1, 1}, {PPU_FIELD(sprite_oam_index), 1, 40}}},
        InvalidValue{"sprite_height_9", {{PPU_FIELD(sprite_height), 1, 9}}},
        InvalidValue{"sprite_fetched_bit_10", {{PPU_FIELD(sprite_fetched), 2, 0x400}}},
        InvalidValue{"colour_number_4", {{PPU_FIELD(framebuffer) + 1000, 1, 4}}},
        InvalidValue{"window_active_2", {{PPU_FIELD(window_active), 1, 2}}},
        InvalidValue{"frame_ready_2", {{PPU_FIELD(frame_ready), 1, 2}}},
        InvalidValue{"stat_irq_state_2", {{PPU_FIELD(stat_irq_state), 1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative cases store 0xFFFFFFFF, which a signed 32-bit field reads as -1, so a check of the
// upper limit alone would let them through. Lengths end at 64, or 256 for the wave channel. The
// shadow frequency has 11 bits and the noise register 15, so 0x800 and 0x8000 each set the first
// bit too many. 0x400000 is 4194304, one second of the Game Boy's clock.
INSTANTIATE_TEST_SUITE_P(
    SoundUnit, SavestateInvalidValue,
    ::testing::Values(InvalidValue{"duty_position_8", {{APU_FIELD(ch1_duty_position), 4, 8}}},
                      InvalidValue{"wave_position_32", {{APU_FIELD(ch3_wave_position), 4, 32}}},
                      InvalidValue{"sequencer_step_8", {{APU_FIELD(frame_sequencer_step), 4, 8}}},
                      InvalidValue{"length_65", {{APU_FIELD(ch2_length), 4, 65}}},
                      InvalidValue{"wave_length_257", {{APU_FIELD(ch3_length), 4, 257}}},
                      InvalidValue{"length_negative", {{APU_FIELD(ch4_length), 4, uint32_t(-1)}}},
                      InvalidValue{"volume_16", {{APU_FIELD(ch1_volume), 4, 16}}},
                      InvalidValue{"volume_negative", {{APU_FIELD(ch4_volume), 4, uint32_t(-1)}}},
                      InvalidValue{"envelope_timer_9", {{APU_FIELD(ch2_envelope_timer), 4, 9}}},
                      InvalidValue{"sweep_timer_lowest", {{APU_FIELD(sweep_timer), 4, uint32_t(INT32_MIN)}}},
                      InvalidValue{"sweep_shadow_12_bits", {{APU_FIELD(sweep_shadow), 2, 0x800}}},
                      InvalidValue{"noise_16_bits", {{APU_FIELD(noise_register), 2, 0x8000}}},
                      InvalidValue{"square_timer_past_period", {{APU_FIELD(ch1_frequency_timer), 4, 8192}}},
                      InvalidValue{"wave_timer_past_period", {{APU_FIELD(ch3_frequency_timer), 4, 4096}}},
                      InvalidValue{"noise_timer_past_period", {{APU_FIELD(ch4_frequency_timer), 4, 112u << 15}}},
                      InvalidValue{"sample_clock_full", {{APU_FIELD(sample_accumulator), 4, 0x400000}}},
                      InvalidValue{"enabled_2", {{APU_FIELD(ch3_enabled), 1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
