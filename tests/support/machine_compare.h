// Asserts that two machines are the same: the machine record (registers,
// clocks, timer, DMA, serial, frame fields), the memories, the picture
// processor and the sound unit. The sound units' deferred cycles are handed
// over first: the two may hand them over at different ticks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/ppu.h"
#include "runtime/savestate.h"

inline void expect_same_machine(GBContext* x, GBContext* y) {
    ASSERT_EQ(x->cycles, y->cycles);
    ASSERT_EQ(x->pc, y->pc);
    gbrt_audio_sync(x);
    gbrt_audio_sync(y);
    uint8_t core_x[GB_SAVESTATE_CORE_SIZE], core_y[GB_SAVESTATE_CORE_SIZE];
    gbrt_capture_core_state(x, core_x);
    gbrt_capture_core_state(y, core_y);
    ASSERT_EQ(0, std::memcmp(core_x, core_y, sizeof core_x));
    ASSERT_EQ(0, std::memcmp(x->io, y->io, GB_IO_SIZE));
    ASSERT_EQ(0, std::memcmp(x->wram, y->wram, GB_WRAM_SIZE));
    ASSERT_EQ(0, std::memcmp(x->vram, y->vram, GB_VRAM_SIZE));
    ASSERT_EQ(0, std::memcmp(x->oam, y->oam, GB_OAM_SIZE));
    ASSERT_EQ(0, std::memcmp(x->hram, y->hram, GB_HRAM_SIZE));
    ASSERT_EQ(x->eram_size, y->eram_size);
    if (x->eram_size) {
        ASSERT_EQ(0, std::memcmp(x->eram, y->eram, x->eram_size));
    }
    ASSERT_EQ(x->ppu != nullptr, y->ppu != nullptr);
    if (x->ppu) {
        ASSERT_EQ(0, std::memcmp(x->ppu, y->ppu, sizeof(GBPpu)));
    }
    ASSERT_EQ(x->apu != nullptr, y->apu != nullptr);
    if (x->apu) {
        uint8_t sx[192], sy[192];
        ASSERT_TRUE(gb_audio_save_state(x->apu, sx, sizeof sx));
        ASSERT_TRUE(gb_audio_save_state(y->apu, sy, sizeof sy));
        ASSERT_EQ(0, std::memcmp(sx, sy, sizeof sx));
    }
}
