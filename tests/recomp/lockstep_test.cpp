// Each translated test ROM runs on two machines one instruction at a time:
// one through dispatch into the translated routines, one in the interpreter.
// After every step the registers, flags, cycle counters and the bus writes of
// the step (address, value and cycle) must agree, and every few thousand
// steps all memory as well. A second run compares them frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "expected_results.h"
#include "runtime/bus_observer.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"
#include "translated_roms.h"

namespace {

using quillfire_test::describe_machine;
using quillfire_test::first_machine_difference;

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

struct BusWrite {
    uint16_t address;
    uint8_t value;
    uint32_t cycle;  // the machine's cycle counter at the write
    bool operator==(const BusWrite&) const = default;
};

// What each of the two machines did outside its registers.
struct MachineLog {
    const GBContext* ctx = nullptr;
    std::vector<BusWrite> writes;
    std::string serial;
};

MachineLog g_logs[2];

MachineLog* log_of(const GBContext* ctx) {
    for (MachineLog& log : g_logs) {
        if (log.ctx == ctx) return &log;
    }
    return nullptr;
}

void record_access(GBContext* ctx, uint16_t address, uint8_t value, bool is_write) {
    // Only writes: the interpreter reads its opcodes through the bus, translated code has them built in.
    if (!is_write) return;
    if (MachineLog* log = log_of(ctx)) log->writes.push_back({address, value, ctx->cycles});
}

void record_serial(GBContext* ctx, uint8_t byte) {
    if (MachineLog* log = log_of(ctx)) log->serial.push_back(char(byte));
}

std::string describe_writes(const std::vector<BusWrite>& writes) {
    std::string text;
    char item[48];
    for (const BusWrite& w : writes) {
        std::snprintf(item, sizeof item, " %04X<-%02X at cycle %u", w.address, w.value, w.cycle);
        text += item;
    }
    return text.empty() ? " none" : text;
}

// The ROM has reported its verdict (screen verdicts are not read here: those
// ROMs run to their time limit).
bool reported(VerdictProtocol protocol, const GBContext& ctx, const std::string& serial) {
    switch (protocol) {
        case VerdictProtocol::BlarggSerial:
            return serial.find("Passed") != std::string::npos || serial.find("Failed") != std::string::npos;
        case VerdictProtocol::Mooneye: return serial.size() >= 6;
        case VerdictProtocol::BlarggMemory:
            return ctx.eram && ctx.eram_size >= 4 && ctx.eram[1] == 0xDE && ctx.eram[2] == 0xB0 &&
                   ctx.eram[3] == 0x61 && ctx.eram[0] != 0x80;
        case VerdictProtocol::Screen: return false;
    }
    return false;
}

ContextPtr make_machine(const TestRomSpec& spec, const std::vector<uint8_t>& rom) {
    GBConfig config{};
    config.model = spec.model;
    config.cgb_compatibility_mode = (spec.model == GB_MODEL_CGB && rom.size() > 0x143 && !(rom[0x143] & 0x80)) ? 1 : 0;
    config.serial_enabled = 1;
    ContextPtr ctx(gb_context_create(&config));
    if (!ctx || !gb_context_load_rom(ctx.get(), rom.data(), rom.size())) return nullptr;
    gb_context_reset(ctx.get(), true);
    GBPlatformCallbacks callbacks{};
    callbacks.serial_byte = record_serial;
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    return ctx;
}

// The process-wide switches and hooks of one lockstep run, restored afterwards.
struct LockstepScope {
    explicit LockstepScope(const GBTranslatedImage* image) {
        gbrt_set_translated_image(image);
        gbrt_bus_observer = record_access;
        gbrt_dispatch_fallback_tracking_enabled = true;
    }
    ~LockstepScope() {
        gbrt_set_translated_image(nullptr);
        gbrt_bus_observer = nullptr;
        gbrt_dispatch_fallback_tracking_enabled = false;
        for (MachineLog& log : g_logs) log = MachineLog{};
    }
};

class Lockstep : public ::testing::Test {
  public:
    Lockstep(TableRow row, const GBTranslatedImage* image) : row_(std::move(row)), image_(image) {}

    void TestBody() override {
        const std::string path = std::string(QUILLFIRE_TESTROM_DIR) + "/" + row_.spec.rom;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << path;
        const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ContextPtr translated = make_machine(row_.spec, rom);
        ContextPtr interpreted = make_machine(row_.spec, rom);
        ASSERT_TRUE(translated && interpreted);
        LockstepScope scope(image_);
        MachineLog& t_log = g_logs[0];
        MachineLog& i_log = g_logs[1];
        t_log.ctx = translated.get();
        i_log.ctx = interpreted.get();

        const uint64_t cycle_limit = uint64_t(row_.spec.seconds * 4194304.0);
        uint64_t steps = 0, translated_steps = 0;
        GBContext& t = *translated;
        GBContext& i = *interpreted;
        while (t.total_cycles < cycle_limit) {
            const uint16_t before_pc = t.pc;
            const uint16_t before_bank = t.rom_bank;
            const bool from_rom = t.pc < 0x8000 && !t.halted && !t.halt_bug;
            gb_debug_step(&t, false);
            gb_debug_step(&i, true);
            ++steps;
            if (from_rom && !t.fallback_taken) ++translated_steps;

            unsigned parts = quillfire_test::MACHINE_FIELDS;
            if (steps % 4096 == 0) parts = quillfire_test::MACHINE_ALL;
            std::string difference = first_machine_difference(t, i, parts);
            if (difference.empty() && t_log.writes != i_log.writes) {
                difference = "bus writes: translated" + describe_writes(t_log.writes) + "; interpreted" +
                             describe_writes(i_log.writes);
            }
            if (!difference.empty()) {
                FAIL() << row_.spec.rom << ": step " << steps << " from pc " << std::hex << before_pc << " (rom bank "
                       << before_bank << ")" << std::dec << "\n  " << difference
                       << "\n  translated:  " << describe_machine(t) << "\n  interpreted: " << describe_machine(i);
            }
            t_log.writes.clear();
            i_log.writes.clear();
            if (t.frame_done) gb_reset_frame(&t);
            if (i.frame_done) {
                // Verdicts are read between frames, as the test-ROM runner reads them.
                gb_reset_frame(&i);
                if (reported(row_.spec.protocol, i, i_log.serial)) break;
            }
        }
        EXPECT_EQ(first_machine_difference(t, i), "") << row_.spec.rom << " at the end";
        EXPECT_EQ(t_log.serial, i_log.serial);
        EXPECT_GT(translated_steps, 0u) << "no instruction of " << row_.spec.rom << " ran translated";
        RecordProperty("steps", std::to_string(steps));
        RecordProperty("translated_steps", std::to_string(translated_steps));
    }

  private:
    TableRow row_;
    const GBTranslatedImage* image_;
};

// The same two machines run whole frames through the run loop, the
// translated one in routines that execute until the machine must stop, the
// other in the interpreter only; after every frame they must agree in full.
class FrameLockstep : public ::testing::Test {
  public:
    FrameLockstep(TableRow row, const GBTranslatedImage* image) : row_(std::move(row)), image_(image) {}

    void TestBody() override {
        const std::string path = std::string(QUILLFIRE_TESTROM_DIR) + "/" + row_.spec.rom;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << path;
        const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ContextPtr translated = make_machine(row_.spec, rom);
        ContextPtr interpreted = make_machine(row_.spec, rom);
        ASSERT_TRUE(translated && interpreted);
        LockstepScope scope(nullptr);
        MachineLog& t_log = g_logs[0];
        MachineLog& i_log = g_logs[1];
        t_log.ctx = translated.get();
        i_log.ctx = interpreted.get();

        const uint64_t cycle_limit = uint64_t(row_.spec.seconds * 4194304.0);
        GBContext& t = *translated;
        GBContext& i = *interpreted;
        for (uint64_t frame = 1; t.total_cycles < cycle_limit; ++frame) {
            gbrt_set_translated_image(image_);
            gb_run_cycles(&t, 0);
            gbrt_set_translated_image(nullptr);
            gb_run_cycles(&i, 0);
            std::string difference = first_machine_difference(t, i);
            if (difference.empty() && t_log.writes != i_log.writes) {
                difference = "bus writes differ (" + std::to_string(t_log.writes.size()) + " translated, " +
                             std::to_string(i_log.writes.size()) + " interpreted)";
            }
            if (!difference.empty()) {
                FAIL() << row_.spec.rom << ": frame " << frame << "\n  " << difference
                       << "\n  translated:  " << describe_machine(t) << "\n  interpreted: " << describe_machine(i);
            }
            t_log.writes.clear();
            i_log.writes.clear();
            gb_reset_frame(&t);
            gb_reset_frame(&i);
            if (reported(row_.spec.protocol, i, i_log.serial)) break;
        }
        EXPECT_EQ(t_log.serial, i_log.serial);
        EXPECT_LT(t.interpreter_instructions, i.interpreter_instructions) << "no routine of the ROM ran translated";
    }

  private:
    TableRow row_;
    const GBTranslatedImage* image_;
};

class TableError : public ::testing::Test {
  public:
    explicit TableError(std::string message) : message_(std::move(message)) {}
    void TestBody() override { FAIL() << message_; }

  private:
    std::string message_;
};

// One test per row of the table whose ROM this build translated.
void register_rows() {
    std::vector<TableRow> rows;
    std::vector<std::string> errors;
    read_expected_results(QUILLFIRE_EXPECTED_RESULTS, &rows, &errors);
    for (const std::string& e : errors) {
        ::testing::RegisterTest("LockstepTable", "Readable", nullptr, nullptr, __FILE__, __LINE__,
                                [e]() -> ::testing::Test* { return new TableError(e); });
    }
    for (const TableRow& row : rows) {
        const GBTranslatedImage* image = find_translated_rom(row.spec.rom);
        if (!image) continue;
        ::testing::RegisterTest("Lockstep", row_test_name(row).c_str(), nullptr, row.spec.rom.c_str(), __FILE__,
                                __LINE__, [row, image]() -> ::testing::Test* { return new Lockstep(row, image); });
        ::testing::RegisterTest("FrameLockstep", row_test_name(row).c_str(), nullptr, row.spec.rom.c_str(), __FILE__,
                                __LINE__, [row, image]() -> ::testing::Test* { return new FrameLockstep(row, image); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    register_rows();
    return RUN_ALL_TESTS();
}
