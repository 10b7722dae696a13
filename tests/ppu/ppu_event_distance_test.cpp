// The tick catches the picture processor up only at the distance
// ppu_dots_until_event gives, so no interrupt request, frame end or HBlank
// transfer block may come earlier: random scenes, STAT enables, LYC values
// and register writes, stepped a dot at a time and compared with the
// distance at every event.
#include <gtest/gtest.h>

#include <random>

#include "ppu_test_machine.h"
#include "runtime/bus.h"
#include "runtime/hw_registers.h"

namespace {

struct Observed {
    uint8_t interrupt_flags;
    uint8_t frame_done;
    uint8_t hdma_blocks;
};

Observed observe(const PpuMachine& m) {
    return {uint8_t(m.ctx->io[gb_io_index(REG_IF)] & 0x1F), m.ctx->frame_done, m.ctx->hdma.blocks_remaining};
}

void randomize(PpuMachine& m, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < GB_VRAM_SIZE; ++i) m.ctx->vram[i] = uint8_t(byte(rng));
    for (size_t i = 0; i < GB_OAM_SIZE; ++i) m.ctx->oam[i] = uint8_t(byte(rng) < 200 ? 0 : byte(rng));
    m.write(0xFF40, uint8_t(byte(rng) | 0x80));
    m.write(0xFF43, uint8_t(byte(rng)));
    m.write(0xFF4A, uint8_t(byte(rng) % 150));
    m.write(0xFF4B, uint8_t(byte(rng) % 170));
}

// One of the writes that moves the next request: STAT enables, LYC, SCX,
// the window, sprite size.
void random_write(PpuMachine& m, std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255);
    switch (byte(rng) % 5) {
        case 0: m.write(0xFF41, uint8_t(byte(rng) & 0x78)); break;
        case 1: m.write(0xFF45, uint8_t(byte(rng) < 128 ? byte(rng) % 154 : m.ppu->ly + byte(rng) % 3)); break;
        case 2: m.write(0xFF43, uint8_t(byte(rng))); break;
        case 3: m.write(0xFF4B, uint8_t(byte(rng) % 170)); break;
        default: m.write(0xFF40, uint8_t((m.ppu->lcdc ^ (byte(rng) & 0x66)) | 0x80)); break;
    }
}

class PpuEventDistance : public ::testing::TestWithParam<Model> {};

TEST_P(PpuEventDistance, NothingIsRequestedBeforeTheDistance) {
    std::mt19937 rng(77u + unsigned(GetParam()));
    std::uniform_int_distribution<int> byte(0, 255);
    PpuMachine m(GetParam());
    randomize(m, rng);
    int requests_seen = 0;
    for (int event = 0; event < 3000; ++event) {
        if (byte(rng) < 8) random_write(m, rng);
        if (GetParam() == Model::CgbNative && m.ctx->hdma.blocks_remaining == 0 && byte(rng) < 4) {
            gb_write8(m.ctx, 0xFF55, 0x83);  // four blocks, one per HBlank
        }
        m.ctx->io[gb_io_index(REG_IF)] = 0;
        m.ctx->frame_done = 0;
        m.ppu->frame_ready = 0;
        const uint32_t distance = ppu_dots_until_event(m.ppu, m.ctx);
        ASSERT_GE(distance, 1u) << "event " << event;
        const Observed before = observe(m);
        for (uint32_t dot = 1; dot < distance; ++dot) {
            m.tick(1);
            const Observed now = observe(m);
            ASSERT_EQ(now.interrupt_flags, before.interrupt_flags)
                << "event " << event << ": requested at dot " << dot << " of " << distance << ", line "
                << int(m.ppu->line) << " mode " << m.ppu->mode << " dot " << m.ppu->mode_cycles;
            ASSERT_EQ(now.frame_done, before.frame_done) << "event " << event;
            ASSERT_EQ(now.hdma_blocks, before.hdma_blocks) << "event " << event;
        }
        m.tick(1);
        if (observe(m).interrupt_flags) ++requests_seen;
    }
    EXPECT_GT(requests_seen, 300);
}

INSTANTIATE_TEST_SUITE_P(Models, PpuEventDistance, ::testing::Values(Model::Dmg, Model::CgbNative, Model::CgbCompat),
                         [](const auto& info) { return std::string(model_name(info.param)); });

}  // namespace
