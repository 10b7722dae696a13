// Every instruction of the instruction fixture, translated, against the
// interpreter: from many random machine states (registers, flags, memory,
// interrupt state, timer, picture processor phase, an OAM DMA in flight) one
// step of each must leave the two machines equal. The observed build also
// compares each bus write with the cycle it happens at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "recomp_fixture_instructions/image.h"
#include "runtime/bus.h"
#include "runtime/bus_observer.h"
#include "runtime/context.h"
#include "runtime/instruction_helpers.h"
#include "runtime/dispatch.h"
#include "runtime/sm83_opcodes.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"

namespace {

using quillfire_test::describe_machine;
using quillfire_test::first_machine_difference;

constexpr int STATES_PER_INSTRUCTION = 24;

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

const std::vector<uint8_t>& fixture_image() {
    static const std::vector<uint8_t> image = [] {
        std::ifstream in(INSTRUCTION_FIXTURE_IMAGE, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return image;
}

// Instruction classes, by where their accesses fall and how they move pc.
enum class InstructionClass {
    Register,
    Memory,
    ReadModifyWrite,
    PairStep,
    Stack,
    Jump,
    Call,
    Return,
    HaltStop,
    CbRegister,
    CbMemory,
};

const GBOpcodeInfo& info_at(const std::vector<uint8_t>& rom, size_t offset) {
    return rom[offset] == 0xCB ? GB_CB_OPCODES[rom[offset + 1]] : GB_OPCODES[rom[offset]];
}

InstructionClass class_of(const std::vector<uint8_t>& rom, size_t offset) {
    const GBOpcodeInfo& info = info_at(rom, offset);
    if (rom[offset] == 0xCB) {
        return info.timing == GB_TIMING_INTERNAL ? InstructionClass::CbRegister : InstructionClass::CbMemory;
    }
    switch (info.timing) {
        case GB_TIMING_INTERNAL: return InstructionClass::Register;
        case GB_TIMING_READ_MODIFY_WRITE: return InstructionClass::ReadModifyWrite;
        case GB_TIMING_PAIR_STEP: return InstructionClass::PairStep;
        case GB_TIMING_PUSH:
        case GB_TIMING_POP:
        case GB_TIMING_STACK_OFFSET: return InstructionClass::Stack;
        case GB_TIMING_JUMP: return InstructionClass::Jump;
        case GB_TIMING_CALL:
        case GB_TIMING_RST: return InstructionClass::Call;
        case GB_TIMING_RET:
        case GB_TIMING_RETI: return InstructionClass::Return;
        case GB_TIMING_HALT:
        case GB_TIMING_STOP: return InstructionClass::HaltStop;
        default: return InstructionClass::Memory;
    }
}

// Unused slots hold the linker's $FF fill (a used one has at least its NOP padding).
bool is_free(const std::vector<uint8_t>& rom, size_t offset) {
    for (size_t i = 0; i < 8; ++i) {
        if (rom[offset + i] != 0xFF) return false;
    }
    return true;
}

struct Slot {
    uint16_t address;
    uint16_t bank;
    std::string mnemonic;
};

// The fixture's slots of one class: 8 bytes each from $0200 in bank 0 and $4000 in bank 1.
std::vector<Slot> slots_of(InstructionClass wanted) {
    const std::vector<uint8_t>& rom = fixture_image();
    std::vector<Slot> slots;
    const struct {
        size_t start, end;
        uint16_t bank;
        uint16_t address;
    } windows[] = {{0x0200, 0x4000, 0, 0x0200}, {0x4000, 0x8000, 1, 0x4000}};
    for (const auto& w : windows) {
        for (size_t offset = w.start; offset + 8 <= w.end; offset += 8) {
            if (is_free(rom, offset) || class_of(rom, offset) != wanted) continue;
            slots.push_back({uint16_t(w.address + (offset - w.start)), w.bank, info_at(rom, offset).mnemonic});
        }
    }
    return slots;
}

// Bus writes of the two machines (observed build only).
struct BusWrite {
    uint16_t address;
    uint8_t value;
    uint32_t cycle;
    bool operator==(const BusWrite&) const = default;
};
const GBContext* g_write_machines[2];
std::vector<BusWrite> g_writes[2];

[[maybe_unused]] void record_access(GBContext* ctx, uint16_t address, uint8_t value, bool is_write) {
    if (!is_write) return;
    for (int m = 0; m < 2; ++m) {
        if (g_write_machines[m] == ctx) g_writes[m].push_back({address, value, ctx->cycles});
    }
}

uint16_t random_address(std::mt19937_64& rng) {
    const uint32_t kind = rng() % 20;
    const uint16_t r = uint16_t(rng());
    if (kind < 9) return uint16_t(0xC000 + r % 0x2000);   // work RAM
    if (kind < 11) return uint16_t(0xFF80 + r % 0x7F);    // high RAM
    if (kind < 13) return uint16_t(0xFF00 + r % 0x80);    // I/O
    if (kind < 14) return uint16_t(0x8000 + r % 0x2000);  // video RAM
    if (kind < 15) return uint16_t(0xFE00 + r % 0x100);   // OAM and the unusable area
    if (kind < 16) return uint16_t(0xA000 + r % 0x2000);  // cartridge RAM
    if (kind < 17) return uint16_t(0xE000 + r % 0x1E00);  // echo RAM
    if (kind < 18) return uint16_t(0x2000 + r % 0x2000);  // the ROM bank register
    return r;
}

void fill_random(std::mt19937_64& rng, uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; i += 8) {
        const uint64_t word = rng();
        std::memcpy(bytes + i, &word, std::min<size_t>(8, size - i));
    }
}

// Two machines per model, reset and put into the same random state for every
// case; creating them afresh each time would cost more than the steps.
struct MachinePair {
    ContextPtr translated, interpreted;
};

MachinePair& machines(uint32_t model) {
    static MachinePair pairs[2];
    MachinePair& pair = pairs[model == GB_MODEL_CGB ? 1 : 0];
    if (!pair.translated) {
        GBConfig config{};
        config.model = model;
        config.serial_enabled = 1;
        const std::vector<uint8_t>& rom = fixture_image();
        for (ContextPtr* ctx : {&pair.translated, &pair.interpreted}) {
            ctx->reset(gb_context_create(&config));
            gb_context_load_rom(ctx->get(), rom.data(), rom.size());
        }
    }
    return pair;
}

// Puts a machine into the random state drawn from the seed; the same seed gives the same machine.
void randomize(GBContext* c, uint32_t seed, uint16_t pc) {
    std::mt19937_64 rng(seed);
    const uint32_t model = c->config.model;
    gb_context_reset(c, true);
    fill_random(rng, c->wram, GB_WRAM_SIZE);
    fill_random(rng, c->vram, GB_VRAM_SIZE);
    fill_random(rng, c->oam, GB_OAM_SIZE);
    fill_random(rng, c->hram, GB_HRAM_SIZE);
    fill_random(rng, c->eram, size_t(c->eram_size));
    if (rng() % 2) gb_write8(c, 0x0000, 0x0A);  // cartridge RAM on
    if (model == GB_MODEL_CGB) {
        gb_write8(c, 0xFF70, uint8_t(rng()));      // work RAM bank
        gb_write8(c, 0xFF4F, uint8_t(rng()));      // video RAM bank
        gb_write8(c, 0xFF4D, uint8_t(rng() % 2));  // a speed switch armed for STOP
    }
    // Picture processor and timer phase.
    gb_write8(c, 0xFF40, rng() % 4 ? 0x91 : 0x00);
    gb_write8(c, 0xFF45, uint8_t(rng() % 154));
    gb_write8(c, 0xFF41, uint8_t(rng() & 0x78));
    gb_write8(c, 0xFF06, uint8_t(rng()));
    gb_write8(c, 0xFF05, uint8_t(rng()));
    gb_write8(c, 0xFF07, uint8_t(rng() % 8));
    gb_tick(c, uint32_t(rng() % 70224) & ~3u);
    gb_sync(c);

    c->a = uint8_t(rng()), c->b = uint8_t(rng()), c->c = uint8_t(rng()), c->d = uint8_t(rng());
    c->e = uint8_t(rng()), c->h = uint8_t(rng()), c->l = uint8_t(rng());
    gb_set_flags(c, rng() % 2, rng() % 2, rng() % 2, rng() % 2);
    gb_pack_flags(c);
    const uint64_t pointers = rng() % 4;
    if (pointers & 1) gb_set_hl(c, random_address(rng));
    if (pointers & 2) gb_set_bc(c, random_address(rng)), gb_set_de(c, random_address(rng));
    // The stack anywhere but in the I/O registers, where a push could start an
    // OAM DMA that blocks the next opcode fetch.
    do {
        c->sp = rng() % 8 ? random_address(rng) : uint16_t(rng());
    } while (c->sp >= 0xFF00 && c->sp <= 0xFF81);

    // Interrupts: pending ones only while IME is off, so the step runs the instruction.
    gb_write8(c, 0xFFFF, uint8_t(rng() & 0x1F));
    gb_write8(c, 0xFF0F, uint8_t(rng() & 0x1F));
    // EI's own tick turns IME on, so no real step starts with EI pending: it is
    // set here only while no interrupt waits, where it would merely move the
    // tick at which the step is asked to stop.
    const bool waiting = (c->io[GB_IO_IE] & c->io[0x0F] & 0x1F) != 0;
    c->ime = waiting ? 0 : uint8_t(rng() % 2);
    const bool ei_pending = rng() % 4 == 0;
    c->ime_pending = uint8_t(ei_pending && !waiting);

    // Sometimes an OAM DMA is starting or copying, from a source that leaves
    // the ROM readable: a running program's opcodes are then what the
    // interpreter fetches too (from blocked ROM it would fetch what the
    // transfer reads, where translated code has its opcodes built in).
    if (rng() % 5 == 0) {
        const uint8_t source = model == GB_MODEL_CGB ? uint8_t(0xC0 + rng() % 0x20) : uint8_t(0x80 + rng() % 0x20);
        gb_write8(c, 0xFF46, source);
        gb_tick(c, uint32_t(rng() % 12));
    }
    c->pc = pc;
}

class InstructionClassTest : public ::testing::TestWithParam<InstructionClass> {};

TEST_P(InstructionClassTest, TranslatedStepEqualsTheInterpreter) {
    const std::vector<Slot> slots = slots_of(GetParam());
    ASSERT_FALSE(slots.empty());
    gbrt_set_translated_image(&recomp_fixture_instructions::instructions__image);
#ifdef GBRT_BUS_OBSERVER
    gbrt_bus_observer = record_access;
#endif
    int failures = 0;
    for (const Slot& slot : slots) {
        for (int state = 0; state < STATES_PER_INSTRUCTION && failures < 5; ++state) {
            const uint32_t seed = uint32_t(slot.address) * 7919u + uint32_t(state);
            MachinePair& pair = machines(state % 2 ? GB_MODEL_CGB : GB_MODEL_DMG);
            GBContext* translated = pair.translated.get();
            GBContext* interpreted = pair.interpreted.get();
            randomize(translated, seed, slot.address);
            randomize(interpreted, seed, slot.address);
            ASSERT_EQ(first_machine_difference(*translated, *interpreted), "") << "seed " << seed;
            const std::string before = describe_machine(*translated);
            g_write_machines[0] = translated;
            g_write_machines[1] = interpreted;
            g_writes[0].clear();
            g_writes[1].clear();
            gb_debug_step(translated, false);
            gb_debug_step(interpreted, true);
            std::string difference = first_machine_difference(*translated, *interpreted);
            if (difference.empty() && g_writes[0] != g_writes[1]) difference = "the bus writes differ";
            if (!difference.empty()) {
                ++failures;
                ADD_FAILURE() << slot.mnemonic << " at " << std::hex << slot.bank << ":" << slot.address << std::dec
                              << " from seed " << seed << ": " << difference << "\n  before:      " << before
                              << "\n  translated:  " << describe_machine(*translated)
                              << "\n  interpreted: " << describe_machine(*interpreted);
            }
        }
    }
    g_write_machines[0] = g_write_machines[1] = nullptr;
#ifdef GBRT_BUS_OBSERVER
    gbrt_bus_observer = nullptr;
#endif
    gbrt_set_translated_image(nullptr);
}

std::string class_name(const ::testing::TestParamInfo<InstructionClass>& info) {
    static const char* const NAMES[] = {"Register", "Memory", "ReadModifyWrite", "PairStep",   "Stack",   "Jump",
                                        "Call",     "Return", "HaltStop",        "CbRegister", "CbMemory"};
    return NAMES[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Classes, InstructionClassTest,
                         ::testing::Values(InstructionClass::Register, InstructionClass::Memory,
                                           InstructionClass::ReadModifyWrite, InstructionClass::PairStep,
                                           InstructionClass::Stack, InstructionClass::Jump, InstructionClass::Call,
                                           InstructionClass::Return, InstructionClass::HaltStop,
                                           InstructionClass::CbRegister, InstructionClass::CbMemory),
                         class_name);

// The fixture holds every instruction, so the classes above cover them all.
TEST(InstructionFixture, CoversEveryInstruction) {
    const std::vector<uint8_t>& rom = fixture_image();
    bool seen[256] = {}, seen_cb[256] = {};
    for (size_t offset = 0x0200; offset + 8 <= 0x4000; offset += 8) {
        if (is_free(rom, offset)) continue;
        (rom[offset] == 0xCB ? seen_cb[rom[offset + 1]] : seen[rom[offset]]) = true;
    }
    for (int op = 0; op < 256; ++op) {
        if (op != 0xCB && !gb_opcode_is_unused(uint8_t(op))) {
            EXPECT_TRUE(seen[op]) << std::hex << op;
        }
        EXPECT_TRUE(seen_cb[op]) << "CB " << std::hex << op;
    }
}

}  // namespace
