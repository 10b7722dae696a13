// Every timed helper and every timing class of the interpreter, observed on
// a recording bus that stamps the cycle of each access.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "runtime/bus_observer.h"
#include "runtime/interpreter.h"
#include "runtime/timed_helpers.h"

using namespace testing_support;

namespace {

// One observed bus access. The defaulted equality makes a vector comparison check number, order,
// cycle, address and direction together; the byte transferred is not recorded.
struct Access {
    uint32_t cycle;  // cycles since the start of the operation
    uint16_t address;
    bool write;
    bool operator==(const Access&) const = default;
};

// Used by GoogleTest when a comparison fails: {11, 0xCFFF, true} prints as Wcfff@11.
std::ostream& operator<<(std::ostream& os, const Access& a) {
    return os << (a.write ? "W" : "R") << std::hex << a.address << std::dec << "@" << a.cycle;
}

struct Recorder {
    GBContext* ctx = nullptr;
    uint32_t start = 0;
    std::vector<Access> accesses;
};

// The observer is a plain function pointer without a user argument, so it finds its recorder here.
// Null outside a RecordingScope.
Recorder* g_recorder = nullptr;

// Accesses of any other context are ignored. The stamp is relative, so cycles counted before the
// scope opened do not shift the expected numbers.
void record(GBContext* ctx, uint16_t address, uint8_t, bool is_write) {
    if (g_recorder && ctx == g_recorder->ctx) {
        g_recorder->accesses.push_back({ctx->cycles - g_recorder->start, address, is_write});
    }
}

// Installs the observer for the lifetime of the object. g_recorder points into the object itself,
// so a scope must stay where it was built and must not be copied. Scopes do not nest: the
// destructor clears both globals instead of restoring earlier values, so an inner scope would end
// the recording of the outer one.
struct RecordingScope {
    Recorder recorder;
    explicit RecordingScope(GBContext* ctx) {
        recorder.ctx = ctx;
        recorder.start = ctx->cycles;
        g_recorder = &recorder;
        gbrt_bus_observer = record;
    }
    ~RecordingScope() {
        gbrt_bus_observer = nullptr;
        g_recorder = nullptr;
    }
    uint32_t elapsed() const { return recorder.ctx->cycles - recorder.start; }
};

// A helper call with the accesses and the total cycles it must produce. The accesses are listed in
// the order they happen.
struct HelperCase {
    const char* name;
    std::function<void(GBContext*)> run;
    std::vector<Access> accesses;
    uint32_t cycles;
};

void PrintTo(const HelperCase& c, std::ostream* os) { *os << c.name; }

class TimedHelpers : public ::testing::TestWithParam<HelperCase> {};

TEST_P(TimedHelpers, AccessCyclesAndTotal) {
    const HelperCase& c = GetParam();
    ContextPtr ctx = make_machine(make_cartridge({}));
    GBContext* g = ctx.get();
    // The table relies on these values: with SP at 0xD000 the first pushed byte lands at 0xCFFF
    // and the second at 0xCFFE. Cases that pop move SP to 0xCFFE themselves.
    g->sp = 0xD000;
    gb_set_hl(g, 0xC100);
    std::vector<Access> seen;
    uint32_t elapsed;
    {
        // The inner block keeps the setup above and the comparisons below out of the recording.
        // Both results have to be copied out before the scope ends, as the recorder goes with it.
        RecordingScope scope(g);
        c.run(g);
        seen = scope.recorder.accesses;
        elapsed = scope.elapsed();
    }
    EXPECT_EQ(seen, c.accesses);
    EXPECT_EQ(elapsed, c.cycles);
}

// Timed accesses fall on the last clock of a four-clock machine cycle, hence 7, 11, 15 and so on.
// A push writes the high byte first, at 3 * 4 - 1 = 11, then the low byte at 15, while a pop reads
// the low byte first. call_after_imm16 is call without the 12 cycles of opcode and operand fetch:
// 19, 23 and 24 become 7, 11 and 12. ret and reti read at the same cycles as pop16 but take 4
// cycles more.
INSTANTIATE_TEST_SUITE_P(
    Helpers, TimedHelpers,
    ::testing::Values(
        HelperCase{"push16", [](GBContext* g) { gbrt_timed_push16(g, 0x1234); },
                   {{11, 0xCFFF, true}, {15, 0xCFFE, true}}, 16},
        HelperCase{"pop16", [](GBContext* g) { g->sp = 0xCFFE, gbrt_timed_pop16(g); },
                   {{7, 0xCFFE, false}, {11, 0xCFFF, false}}, 12},
        HelperCase{"call", [](GBContext* g) { gbrt_timed_call(g, 0x4000, 0x0203); },
                   {{19, 0xCFFF, true}, {23, 0xCFFE, true}}, 24},
        HelperCase{"call_after_imm16", [](GBContext* g) { gbrt_timed_call_after_imm16(g, 0x4000, 0x0203); },
                   {{7, 0xCFFF, true}, {11, 0xCFFE, true}}, 12},
        HelperCase{"rst", [](GBContext* g) { gbrt_timed_rst(g, 0x0038, 0x0201); },
                   {{11, 0xCFFF, true}, {15, 0xCFFE, true}}, 16},
        HelperCase{"ret", [](GBContext* g) { g->sp = 0xCFFE, gbrt_timed_ret(g); },
                   {{7, 0xCFFE, false}, {11, 0xCFFF, false}}, 16},
        HelperCase{"ret_cc", [](GBContext* g) { g->sp = 0xCFFE, gbrt_timed_ret_cc(g); },
                   {{11, 0xCFFE, false}, {15, 0xCFFF, false}}, 20},
        HelperCase{"reti", [](GBContext* g) { g->sp = 0xCFFE, gbrt_timed_reti(g); },
                   {{7, 0xCFFE, false}, {11, 0xCFFF, false}}, 16},
        HelperCase{"jump", [](GBContext* g) { gbrt_timed_jump(g, 0x1234, 16); }, {}, 16},
        HelperCase{"jump_untimed", [](GBContext* g) { gbrt_timed_jump(g, 0x1234, 0); }, {}, 0},
        HelperCase{"inc16", [](GBContext* g) { gbrt_timed_inc16(g, GB_PAIR_HL); }, {}, 8},
        HelperCase{"dec16", [](GBContext* g) { gbrt_timed_dec16(g, GB_PAIR_SP); }, {}, 8},
        HelperCase{"hl_read_auto", [](GBContext* g) { gbrt_timed_hl_read_auto(g, +1); }, {{7, 0xC100, false}}, 8},
        HelperCase{"hl_write_auto", [](GBContext* g) { gbrt_timed_hl_write_auto(g, 1, -1); },
                   {{7, 0xC100, true}}, 8},
        HelperCase{"add_sp", [](GBContext* g) { gbrt_timed_add_sp(g, 0xC200); }, {{7, 0xC200, false}}, 16},
        HelperCase{"ld_hl_sp_n", [](GBContext* g) { gbrt_timed_ld_hl_sp_n(g, 0xC200); }, {{7, 0xC200, false}}, 12},
        HelperCase{"bus_read8", [](GBContext* g) { gbrt_timed_bus_read8(g, 0xC300, 11); }, {{11, 0xC300, false}},
                   12}),
    [](const ::testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

// Follows one call and its return. The return address 0x0150 is stored with 0x01 at 0xCFFF and
// 0x50 at 0xCFFE, so the return can rebuild it low byte first and bring SP back to 0xD000.
TEST(TimedHelpers, ProgramCounterMovesBeforeTheFinalCycle) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    GBContext* g = ctx.get();
    g->sp = 0xD000;
    gbrt_timed_call(g, 0x4567, 0x0150);
    EXPECT_EQ(g->pc, 0x4567);
    EXPECT_EQ(g->sp, 0xCFFE);
    EXPECT_EQ(gb_read8(g, 0xCFFE), 0x50);
    EXPECT_EQ(gb_read8(g, 0xCFFF), 0x01);
    gbrt_timed_ret(g);
    EXPECT_EQ(g->pc, 0x0150);
    EXPECT_EQ(g->sp, 0xD000);
}

// The code bytes hold the opcode, or the 0xCB prefix and its opcode, followed by operands in
// memory order: 0xEA, 0x00, 0xC3 names address 0xC300.
struct InstructionCase {
    const char* name;
    std::vector<uint8_t> code;
    std::vector<Access> accesses;  // data accesses only (opcode fetches are not timed)
    uint32_t cycles;
};

void PrintTo(const InstructionCase& c, std::ostream* os) { *os << c.name; }

class InterpreterTiming : public ::testing::TestWithParam<InstructionCase> {};

// Runs one instruction at $0150 with HL = $C100, BC = $C200, SP = $D000 and Z set.
TEST_P(InterpreterTiming, AccessCyclesAndTotal) {
    const InstructionCase& c = GetParam();
    std::vector<uint8_t> rom = make_cartridge({});
    for (size_t i = 0; i < c.code.size(); ++i) rom[0x150 + i] = c.code[i];
    ContextPtr ctx = make_machine(rom);
    GBContext* g = ctx.get();
    g->sp = 0xD000;
    gb_set_hl(g, 0xC100);
    gb_set_bc(g, 0xC200);
    // The expected totals cover a single instruction, so the interpreter must return after it and
    // not run on into the bytes that follow.
    g->single_step = 1;
    std::vector<Access> seen;
    uint32_t elapsed;
    {
        RecordingScope scope(g);
        gb_interpret(g, 0x0150);
        for (const Access& a : scope.recorder.accesses) {
            // The observer also sees opcode and operand fetches, which come from ROM below 0x8000.
            // A case whose data access lies below 0x8000 would lose it here, so the cases keep
            // their data in RAM or the I/O and high RAM area.
            if (a.address >= 0x8000) seen.push_back(a);  // drop untimed fetches from ROM
        }
        elapsed = scope.elapsed();
    }
    EXPECT_EQ(seen, c.accesses);
    EXPECT_EQ(elapsed, c.cycles);
}

// Z is set, so the NZ forms show the untaken path and its shorter time. ld_a_c reads 0xFF00
// because C is the low byte of 0xC200. For inc_hl_mem the write is expected one cycle after the
// read, at 8 after 7, and the prefixed set_hl shifts both by 4. ld_nn_sp expects both writes at
// cycle 0, before any of its 20 cycles are counted. add_sp_e lists no access because its operand
// is fetched from ROM and filtered out, unlike the add_sp helper above, whose operand address is
// in RAM.
INSTANTIATE_TEST_SUITE_P(
    Classes, InterpreterTiming,
    ::testing::Values(
        InstructionCase{"nop", {0x00}, {}, 4},
        InstructionCase{"ld_b_hl", {0x46}, {{7, 0xC100, false}}, 8},
        InstructionCase{"ld_hl_a", {0x77}, {{7, 0xC100, true}}, 8},
        InstructionCase{"ld_hl_n", {0x36, 0x12}, {{11, 0xC100, true}}, 12},
        InstructionCase{"ld_bc_a", {0x02}, {{7, 0xC200, true}}, 8},
        InstructionCase{"add_a_hl", {0x86}, {{7, 0xC100, false}}, 8},
        InstructionCase{"ldh_n_a", {0xE0, 0x80}, {{11, 0xFF80, true}}, 12},
        InstructionCase{"ld_a_c", {0xF2}, {{7, 0xFF00, false}}, 8},
        InstructionCase{"ld_nn_a", {0xEA, 0x00, 0xC3}, {{15, 0xC300, true}}, 16},
        InstructionCase{"inc_hl_mem", {0x34}, {{7, 0xC100, false}, {8, 0xC100, true}}, 12},
        InstructionCase{"set_hl", {0xCB, 0xC6}, {{11, 0xC100, false}, {12, 0xC100, true}}, 16},
        InstructionCase{"bit_hl", {0xCB, 0x46}, {{11, 0xC100, false}}, 12},
        InstructionCase{"rl_b", {0xCB, 0x10}, {}, 8},
        InstructionCase{"ld_nn_sp", {0x08, 0x00, 0xC3}, {{0, 0xC300, true}, {0, 0xC301, true}}, 20},
        InstructionCase{"ld_hli_a", {0x22}, {{7, 0xC100, true}}, 8},
        InstructionCase{"push_bc", {0xC5}, {{11, 0xCFFF, true}, {15, 0xCFFE, true}}, 16},
        InstructionCase{"inc_sp", {0x33}, {}, 8},
        InstructionCase{"add_sp_e", {0xE8, 0x02}, {}, 16},
        InstructionCase{"jp_nn", {0xC3, 0x00, 0x02}, {}, 16},
        InstructionCase{"jp_nz_not_taken", {0xC2, 0x00, 0x02}, {}, 12},
        InstructionCase{"call_nn", {0xCD, 0x00, 0x02}, {{19, 0xCFFF, true}, {23, 0xCFFE, true}}, 24},
        InstructionCase{"call_nz_not_taken", {0xC4, 0x00, 0x02}, {}, 12},
        InstructionCase{"jr", {0x18, 0x10}, {}, 12},
        InstructionCase{"jr_nz_not_taken", {0x20, 0x10}, {}, 8},
        InstructionCase{"ret_nz_not_taken", {0xC0}, {}, 8},
        InstructionCase{"rst_38", {0xFF}, {{11, 0xCFFF, true}, {15, 0xCFFE, true}}, 16},
        InstructionCase{"jp_hl", {0xE9}, {}, 4},
        InstructionCase{"ld_sp_hl", {0xF9}, {}, 8},
        InstructionCase{"unused_opcode", {0xD3}, {}, 4}),
    [](const ::testing::TestParamInfo<InstructionCase>& info) { return std::string(info.param.name); });

}  // namespace
