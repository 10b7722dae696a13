// Two machines run the same ROM frame by frame, one catching the picture
// processor up on every tick and one only at its events; after every frame
// they must be identical.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/scoped_switch.h"
#include "tests/support/testrom_folder.h"

namespace {

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

struct RomCase {
    const char* rom;
    uint32_t model;
    int frames;
};

void PrintTo(const RomCase& c, std::ostream* os) { *os << c.rom << (c.model ? " cgb" : " dmg"); }

ContextPtr load(const RomCase& c) {
    std::ifstream in(testrom_path(c.rom), std::ios::binary);
    std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (rom.size() < 0x150) return nullptr;
    GBConfig config{};
    config.model = c.model;
    config.cgb_compatibility_mode = c.model == GB_MODEL_CGB && !(rom[0x143] & 0x80);
    config.audio_enabled = 1;
    config.serial_enabled = 1;
    ContextPtr ctx(gb_context_create(&config));
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    return ctx;
}

void run_frame(GBContext* ctx, bool eager) {
    ScopedSwitch scope(gbrt_force_eager_ppu, eager);
    gb_run_cycles(ctx, 0);
    gb_reset_frame(ctx);
}

void expect_identical(const GBContext* a, const GBContext* b, int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ASSERT_EQ(a->cycles, b->cycles);
    ASSERT_EQ(a->pc, b->pc);
    ASSERT_EQ(a->sp, b->sp);
    ASSERT_EQ(0, std::memcmp(&a->f, &b->f, 8));  // f, a, c, b, e, d, l, h
    ASSERT_EQ(0, std::memcmp(a->io, b->io, GB_IO_SIZE));
    ASSERT_EQ(0, std::memcmp(a->wram, b->wram, GB_WRAM_SIZE));
    ASSERT_EQ(0, std::memcmp(a->vram, b->vram, GB_VRAM_SIZE));
    ASSERT_EQ(0, std::memcmp(a->oam, b->oam, GB_OAM_SIZE));
    ASSERT_EQ(0, std::memcmp(a->hram, b->hram, GB_HRAM_SIZE));
    ASSERT_EQ(0, std::memcmp(a->ppu, b->ppu, sizeof(GBPpu)));
    uint8_t sa[192], sb[192];
    ASSERT_TRUE(gb_audio_save_state(a->apu, sa, sizeof sa));
    ASSERT_TRUE(gb_audio_save_state(b->apu, sb, sizeof sb));
    ASSERT_EQ(0, std::memcmp(sa, sb, sizeof sa));
}

class CatchUpEquivalence : public ::testing::TestWithParam<RomCase> {};

TEST_P(CatchUpEquivalence, MachinesStayIdentical) {
    ContextPtr eager = load(GetParam());
    ContextPtr lazy = load(GetParam());
    ASSERT_TRUE(eager && lazy) << "cannot read " << GetParam().rom;
    for (int frame = 1; frame <= GetParam().frames; ++frame) {
        run_frame(eager.get(), true);
        run_frame(lazy.get(), false);
        expect_identical(eager.get(), lazy.get(), frame);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roms, CatchUpEquivalence,
    ::testing::Values(RomCase{"dmg-acid2/dmg-acid2.gb", GB_MODEL_DMG, 30},
                      RomCase{"dmg-acid2/dmg-acid2.gb", GB_MODEL_CGB, 30},
                      RomCase{"cgb-acid2/cgb-acid2.gbc", GB_MODEL_CGB, 30},
                      RomCase{"blargg/oam_bug/rom_singles/2-causes.gb", GB_MODEL_DMG, 120},
                      RomCase{"blargg/cpu_instrs/individual/02-interrupts.gb", GB_MODEL_DMG, 60},
                      RomCase{"blargg/dmg_sound/rom_singles/02-len ctr.gb", GB_MODEL_DMG, 60},
                      RomCase{"mooneye-test-suite/acceptance/ppu/stat_irq_blocking.gb", GB_MODEL_DMG, 30},
                      RomCase{"mooneye-test-suite/acceptance/ppu/intr_2_mode0_timing_sprites.gb", GB_MODEL_DMG, 30},
                      RomCase{"mooneye-test-suite/acceptance/ppu/lcdon_timing-GS.gb", GB_MODEL_DMG, 30},
                      RomCase{"mooneye-test-suite/acceptance/oam_dma_timing.gb", GB_MODEL_DMG, 30},
                      RomCase{"blargg/interrupt_time/interrupt_time.gb", GB_MODEL_CGB, 60}));

}  // namespace
