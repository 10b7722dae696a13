// The runner on the built-in game compares after each step what the step can
// have changed; a register or a memory byte of the interpreted machine
// disturbed after a step is still reported at that step, with the message
// the whole comparison after every step gives (a plain loop here).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "host/app/builtin_cartridge.h"
#include "host/app/differential.h"
#include "host/app/differential_compare.h"
#include "machine_pair.h"
#include "runtime/timing.h"

namespace {

// One bit to flip in the interpreted machine, and when. The address is what the runner is told;
// the cell gives the plain loop the same byte through the machine's own arrays.
struct Disturbance {
    const char* name;
    uint64_t step;
    uint16_t address;                           // 0: register A instead
    std::function<uint8_t*(GBContext&)> cell;  // the byte the address reaches
};

// Banked cells are worked out when the step is reached, because the game may have switched banks
// by then. For 0xDF00 the offset is the current bank times 0x1000 plus 0xF00, the distance from
// 0xD000.
const Disturbance kDisturbances[] = {
    {"RegisterA", 20000, 0, [](GBContext& c) { return &c.a; }},
    {"WorkRam", 20000, 0xC123, [](GBContext& c) { return c.wram + 0x123; }},
    {"BankedWorkRam", 20000, 0xDF00, [](GBContext& c) { return c.wram + c.wram_bank * 0x1000 + 0xF00; }},
    {"VideoRam", 20000, 0x9A00, [](GBContext& c) { return c.vram + c.vram_bank * 0x2000 + 0x1A00; }},
    {"CartridgeRam", 20000, 0xA010, [](GBContext& c) { return c.eram + c.ram_bank * 0x2000 + 0x10; }},
    {"ObjectRam", 20000, 0xFE21, [](GBContext& c) { return c.oam + 0x21; }},
    {"HighRam", 20000, 0xFFF0, [](GBContext& c) { return c.hram + 0x70; }},
    {"IoRegister", 20000, 0xFF4A, [](GBContext& c) { return c.io + 0x4A; }},
    {"WorkRamWithTheDisplayOn", 200000, 0xC0F0, [](GBContext& c) { return c.wram + 0xF0; }},
};

void PrintTo(const Disturbance& d, std::ostream* os) { *os << d.name; }

struct BuiltinPair {
    BuiltinPair() {
        const GBConfig config = *Orlenwick_I___II__USA__default_config();
        testing::internal::CaptureStdout();  // the RAM allocation lines
        generated.reset(gb_context_create(&config));
        interpreted.reset(gb_context_create(&config));
        Orlenwick_I___II__USA__init(generated.get());
        Orlenwick_I___II__USA__init(interpreted.get());
        testing::internal::GetCapturedStdout();
    }
    // The translated image is registered globally, not per machine, so it is taken away here
    // before the next pair is built. The body runs before the members are destroyed, while both
    // machines still exist.
    ~BuiltinPair() { gbrt_set_translated_image(nullptr); }
    ContextPtr generated;
    ContextPtr interpreted;
};

struct Found {
    uint64_t step = 0;
    std::string message;
};

// The first step after which the whole comparison sees a difference.
Found by_whole_comparison(const Disturbance& d) {
    BuiltinPair pair;
    GBContext& g = *pair.generated;
    GBContext& i = *pair.interpreted;
    // Steps count from 1, which leaves step 0 to mean that no difference was found.
    for (uint64_t step = 1; step <= d.step; ++step) {
        gb_debug_step(&g, false);
        gb_debug_step(&i, true);
        // Flipping a bit changes the byte whatever its value, where storing a constant could
        // happen to match. It comes after both machines have stepped, so the step itself cannot
        // overwrite it before the comparison.
        if (step == d.step) *d.cell(i) ^= 0x01;
        char message[GB_DIFF_MESSAGE_SIZE];
        if (!gb_diff_compare_machines(&g, &i, true, message, sizeof message)) return {step, message};
        // The frame flags are reset only once both machines have finished the frame, which keeps
        // the two in the same state.
        if (g.frame_done && i.frame_done) {
            gb_reset_frame(&g);
            gb_reset_frame(&i);
        }
    }
    return {};
}

Found by_runner(const Disturbance& d) {
    BuiltinPair pair;
    GBDifferentialOptions options = GB_DIFFERENTIAL_DEFAULT_OPTIONS;
    // The limit lies 1000 steps beyond the disturbance, so a late find would show up as a wrong
    // step number and not as a run that matched.
    options.step_limit = d.step + 1000;
    options.progress_interval = 0;
    // Register A has no address, so it goes through the separate inject option; the memory cases
    // use the disturb options.
    if (d.address) {
        options.disturb_step = d.step;
        options.disturb_address = d.address;
    } else {
        options.inject_step = d.step;
    }
    GBDifferentialResult result{};
    // A mismatch is the expected outcome here, so what the run prints to stderr is captured and
    // dropped.
    testing::internal::CaptureStderr();
    const bool matched = gb_run_differential(pair.generated.get(), pair.interpreted.get(), &options, &result);
    testing::internal::GetCapturedStderr();
    if (matched) return {};
    return {result.failing_step, result.message};
}

class Disturbed : public testing::TestWithParam<Disturbance> {};

TEST_P(Disturbed, IsFoundAtItsStepWithTheWholeComparisonsReport) {
    const Found whole = by_whole_comparison(GetParam());
    // This guards the reference itself: if the machines already differed before the disturbance,
    // the step would be smaller, and if the flip went unseen it would be 0. Either way the
    // runner's result would prove nothing.
    ASSERT_EQ(whole.step, GetParam().step) << whole.message;
    const Found runner = by_runner(GetParam());
    EXPECT_EQ(runner.step, whole.step);
    EXPECT_EQ(runner.message, whole.message);
}

INSTANTIATE_TEST_SUITE_P(BuiltinGame, Disturbed, testing::ValuesIn(kDisturbances),
                         [](const testing::TestParamInfo<Disturbance>& info) { return info.param.name; });

}  // namespace
