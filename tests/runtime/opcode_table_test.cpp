// The opcode description against the interpreter: every instruction advances
// pc by its length and charges its listed cycles, taken and not taken.
#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "runtime/interpreter.h"
#include "runtime/sm83_opcodes.h"

using namespace testing_support;

namespace {

constexpr uint16_t CODE = 0x0150;

struct Outcome {
    uint32_t cycles;
    uint16_t pc;
};

// Runs one instruction (opcode, then operand bytes $01 $02) in the interpreter.
Outcome run_one(const std::vector<uint8_t>& bytes, bool condition_holds) {
    std::vector<uint8_t> rom = make_cartridge({});
    for (size_t i = 0; i < bytes.size(); ++i) rom[CODE + i] = bytes[i];
    ContextPtr ctx = make_machine(rom);
    GBContext* g = ctx.get();
    g->io[0x0F] = 0;
    g->io[GB_IO_IE] = 0;
    g->sp = 0xDFF0;
    g->h = 0xC1, g->l = 0x00;
    // NZ and NC hold with both flags clear; Z and C with both set.
    const uint8_t op = bytes[0];
    const bool wants_set = (op >> 3) & 1;
    g->f_z = g->f_c = uint8_t(condition_holds == wants_set);
    g->single_step = 1;
    const uint32_t start = g->cycles;
    gb_interpret(g, CODE);
    return {g->cycles - start, g->pc};
}

TEST(OpcodeTable, InterpreterMatchesLengthAndCycles) {
    for (int op = 0; op < 256; ++op) {
        const GBOpcodeInfo& info = GB_OPCODES[op];
        if (info.timing == GB_TIMING_HALT || info.timing == GB_TIMING_STOP || info.timing == GB_TIMING_PREFIX) continue;
        SCOPED_TRACE(info.mnemonic);
        const std::vector<uint8_t> bytes = {uint8_t(op), 0x01, 0x02};
        Outcome not_taken = run_one(bytes, false);
        EXPECT_EQ(not_taken.cycles, info.cycles);
        if (info.flow == GB_FLOW_NEXT || info.conditional) {
            EXPECT_EQ(not_taken.pc, CODE + info.length);
        }
        if (info.conditional) {
            EXPECT_EQ(run_one(bytes, true).cycles, info.taken_cycles);
        } else {
            EXPECT_EQ(info.taken_cycles, info.cycles);
        }
    }
}

TEST(OpcodeTable, CbInstructionsMatchLengthAndCycles) {
    for (int cb = 0; cb < 256; ++cb) {
        const GBOpcodeInfo& info = GB_CB_OPCODES[cb];
        SCOPED_TRACE(info.mnemonic);
        Outcome o = run_one({0xCB, uint8_t(cb)}, false);
        EXPECT_EQ(o.cycles, info.cycles);
        EXPECT_EQ(o.pc, CODE + info.length);
    }
}

TEST(OpcodeTable, UnconditionalTransfersLandOnTheirTargets) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint16_t pc;
    } cases[] = {
        {{0xC3, 0x34, 0x12}, 0x1234},          // JP nn
        {{0x18, 0x05}, CODE + 2 + 5},          // JR e
        {{0xCD, 0x34, 0x12}, 0x1234},          // CALL nn
        {{0xEF}, 0x0028},                      // RST $28
        {{0xE9}, 0xC100},                      // JP HL
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_one(c.bytes, true).pc, c.pc) << GB_OPCODES[c.bytes[0]].mnemonic;
    }
}

}  // namespace
