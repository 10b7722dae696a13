// Each translated test ROM, and the built-in game through the new-game input
// script, runs on two machines one instruction at a time: one through
// dispatch into the translated routines, one in the interpreter. After every
// step the registers, flags, cycle counters and the bus writes of the step
// (address, value and cycle) must agree, and every few thousand steps all
// memory as well. A second run compares them frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "expected_results.h"
#include "host/app/builtin_cartridge.h"
#include "host/app/differential_script.h"
#include "quillfire_builtin_translated/image.h"
#include "runtime/bus_observer.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"
#include "support/new_game_script.h"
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

// What one run of the two machines is: the image and its translated code,
// the configuration, how long it runs and when it has ended.
struct LockstepRun {
    std::string name;
    std::vector<uint8_t> rom;
    GBConfig config{};
    const GBTranslatedImage* image = nullptr;
    uint64_t cycle_limit = 0;
    // How a test ROM reports its verdict; none for the built-in game.
    bool reports = false;
    VerdictProtocol protocol = VerdictProtocol::BlarggSerial;
    std::string script;  // the joypad script both machines get, or empty
};

// The ROM has reported its verdict (screen verdicts are not read here: those
// ROMs run to their time limit).
bool reported(const LockstepRun& run, const GBContext& ctx, const std::string& serial) {
    if (!run.reports) return false;
    switch (run.protocol) {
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

ContextPtr make_machine(const LockstepRun& run) {
    GBConfig config = run.config;
    testing::internal::CaptureStdout();  // the RAM allocation line
    ContextPtr ctx(gb_context_create(&config));
    const bool loaded = ctx && gb_context_load_rom(ctx.get(), run.rom.data(), run.rom.size());
    if (loaded) gb_context_reset(ctx.get(), true);
    testing::internal::GetCapturedStdout();
    if (!loaded) return nullptr;
    GBPlatformCallbacks callbacks{};
    callbacks.serial_byte = record_serial;
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    return ctx;
}

// A test ROM's row of the table.
LockstepRun test_rom_run(const TableRow& row, const GBTranslatedImage* image, std::string* error) {
    LockstepRun run;
    run.name = row.spec.rom;
    const std::string path = std::string(QUILLFIRE_TESTROM_DIR) + "/" + row.spec.rom;
    std::ifstream in(path, std::ios::binary);
    if (!in) *error = "cannot read " + path;
    run.rom.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    run.config.model = row.spec.model;
    run.config.cgb_compatibility_mode =
        (row.spec.model == GB_MODEL_CGB && run.rom.size() > 0x143 && !(run.rom[0x143] & 0x80)) ? 1 : 0;
    run.config.serial_enabled = 1;
    run.image = image;
    run.cycle_limit = uint64_t(row.spec.seconds * 4194304.0);
    run.reports = true;
    run.protocol = row.spec.protocol;
    return run;
}

// The built-in game from power-on through a new game's script to its name entry.
LockstepRun new_game_run(const char* name, uint32_t model, const char* choice) {
    LockstepRun run;
    run.name = name;
    run.rom.assign(rom_data, rom_data + rom_size);
    run.config = *Orlenwick_I___II__USA__default_config();
    run.config.model = model;
    run.image = &Orlenwick_I___II__USA__image;
    run.cycle_limit = uint64_t(quillfire_test::NEW_GAME_NAME_ENTRY_FRAMES) * GB_CYCLES_PER_FRAME;
    run.script = quillfire_test::new_game_script(choice);
    return run;
}

// The joypad script fed to both machines alike, as the differential runner
// feeds it: applied at the start and after every frame both have finished.
class ScriptedInput {
  public:
    ScriptedInput(const LockstepRun& run, GBContext* first, GBContext* second) : first_(first), second_(second) {
        if (run.script.empty()) return;
        std::string error;
        on_ = gb_diff_parse_input_script(run.script.c_str(), &script_, &error);
        EXPECT_TRUE(on_) << error;
        if (!on_) return;
        first->joypad_state = joypad_[0];
        second->joypad_state = joypad_[1];
        apply();
    }
    // Both machines finished a frame.
    void frame_done() {
        if (!on_) return;
        ++script_.frame;
        apply();
    }

  private:
    void apply() {
        gb_diff_apply_input_state(script_, first_, joypad_[0]);
        gb_diff_apply_input_state(script_, second_, joypad_[1]);
    }

    GBContext* first_;
    GBContext* second_;
    bool on_ = false;
    GBDiffInputScript script_;
    uint8_t joypad_[2][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}};
};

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
    Lockstep(LockstepRun run, std::string error) : run_(std::move(run)), error_(std::move(error)) {}

    void TestBody() override {
        ASSERT_TRUE(error_.empty()) << error_;
        ContextPtr translated = make_machine(run_);
        ContextPtr interpreted = make_machine(run_);
        ASSERT_TRUE(translated && interpreted);
        LockstepScope scope(run_.image);
        MachineLog& t_log = g_logs[0];
        MachineLog& i_log = g_logs[1];
        t_log.ctx = translated.get();
        i_log.ctx = interpreted.get();
        ScriptedInput input(run_, translated.get(), interpreted.get());

        uint64_t steps = 0, translated_steps = 0;
        GBContext& t = *translated;
        GBContext& i = *interpreted;
        while (t.total_cycles < run_.cycle_limit) {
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
                FAIL() << run_.name << ": step " << steps << " from pc " << std::hex << before_pc << " (rom bank "
                       << before_bank << ")" << std::dec << "\n  " << difference
                       << "\n  translated:  " << describe_machine(t) << "\n  interpreted: " << describe_machine(i);
            }
            t_log.writes.clear();
            i_log.writes.clear();
            if (t.frame_done && i.frame_done) input.frame_done();
            if (t.frame_done) gb_reset_frame(&t);
            if (i.frame_done) {
                // Verdicts are read between frames, as the test-ROM runner reads them.
                gb_reset_frame(&i);
                if (reported(run_, i, i_log.serial)) break;
            }
        }
        EXPECT_EQ(first_machine_difference(t, i), "") << run_.name << " at the end";
        EXPECT_EQ(t_log.serial, i_log.serial);
        EXPECT_GT(translated_steps, 0u) << "no instruction of " << run_.name << " ran translated";
        RecordProperty("steps", std::to_string(steps));
        RecordProperty("translated_steps", std::to_string(translated_steps));
    }

  private:
    LockstepRun run_;
    std::string error_;
};

// The same two machines run whole frames through the run loop, the
// translated one in routines that execute until the machine must stop, the
// other in the interpreter only; after every frame they must agree in full.
class FrameLockstep : public ::testing::Test {
  public:
    FrameLockstep(LockstepRun run, std::string error) : run_(std::move(run)), error_(std::move(error)) {}

    void TestBody() override {
        ASSERT_TRUE(error_.empty()) << error_;
        ContextPtr translated = make_machine(run_);
        ContextPtr interpreted = make_machine(run_);
        ASSERT_TRUE(translated && interpreted);
        LockstepScope scope(nullptr);
        MachineLog& t_log = g_logs[0];
        MachineLog& i_log = g_logs[1];
        t_log.ctx = translated.get();
        i_log.ctx = interpreted.get();
        ScriptedInput input(run_, translated.get(), interpreted.get());

        GBContext& t = *translated;
        GBContext& i = *interpreted;
        for (uint64_t frame = 1; t.total_cycles < run_.cycle_limit; ++frame) {
            gbrt_set_translated_image(run_.image);
            gb_run_cycles(&t, 0);
            gbrt_set_translated_image(nullptr);
            gb_run_cycles(&i, 0);
            std::string difference = first_machine_difference(t, i);
            if (difference.empty() && t_log.writes != i_log.writes) {
                difference = "bus writes differ (" + std::to_string(t_log.writes.size()) + " translated, " +
                             std::to_string(i_log.writes.size()) + " interpreted)";
            }
            if (!difference.empty()) {
                FAIL() << run_.name << ": frame " << frame << "\n  " << difference
                       << "\n  translated:  " << describe_machine(t) << "\n  interpreted: " << describe_machine(i);
            }
            t_log.writes.clear();
            i_log.writes.clear();
            const bool finished = t.frame_done && i.frame_done;
            gb_reset_frame(&t);
            gb_reset_frame(&i);
            if (finished) input.frame_done();
            if (reported(run_, i, i_log.serial)) break;
        }
        EXPECT_EQ(t_log.serial, i_log.serial);
        EXPECT_LT(t.interpreter_instructions, i.interpreter_instructions) << "no routine of the ROM ran translated";
    }

  private:
    LockstepRun run_;
    std::string error_;
};

class TableError : public ::testing::Test {
  public:
    explicit TableError(std::string message) : message_(std::move(message)) {}
    void TestBody() override { FAIL() << message_; }

  private:
    std::string message_;
};

// One test per row of the table whose ROM this build translated, and per
// new-game run of the built-in game.
void register_rows() {
    std::vector<TableRow> rows;
    std::vector<std::string> errors;
    read_expected_results(QUILLFIRE_EXPECTED_RESULTS, &rows, &errors);
    for (const std::string& e : errors) {
        ::testing::RegisterTest("LockstepTable", "Readable", nullptr, nullptr, __FILE__, __LINE__,
                                [e]() -> ::testing::Test* { return new TableError(e); });
    }
    auto register_run = [](const std::string& test_name, const LockstepRun& run, const std::string& error) {
        ::testing::RegisterTest("Lockstep", test_name.c_str(), nullptr, run.name.c_str(), __FILE__, __LINE__,
                                [run, error]() -> ::testing::Test* { return new Lockstep(run, error); });
        ::testing::RegisterTest("FrameLockstep", test_name.c_str(), nullptr, run.name.c_str(), __FILE__, __LINE__,
                                [run, error]() -> ::testing::Test* { return new FrameLockstep(run, error); });
    };
    for (const TableRow& row : rows) {
        const GBTranslatedImage* image = find_translated_rom(row.spec.rom);
        if (!image) continue;
        std::string error;
        const LockstepRun run = test_rom_run(row, image, &error);
        register_run(row_test_name(row), run, error);
    }
    register_run("builtin_new_game_first_game_colour",
                 new_game_run("new game, first game, colour", GB_MODEL_CGB, quillfire_test::FIRST_GAME_CHOICE), "");
    register_run("builtin_new_game_second_game_colour",
                 new_game_run("new game, second game, colour", GB_MODEL_CGB, quillfire_test::SECOND_GAME_CHOICE), "");
    register_run("builtin_new_game_first_game_monochrome",
                 new_game_run("new game, first game, monochrome", GB_MODEL_DMG, quillfire_test::FIRST_GAME_CHOICE), "");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    register_rows();
    return RUN_ALL_TESTS();
}
