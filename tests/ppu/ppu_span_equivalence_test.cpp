// The fast paths (spans, batched delays and pixel runs) and the strict per-dot
// path must give the same machine: random VRAM, OAM, palettes and registers,
// random tick sizes and mid-frame register writes, compared record for record
// after every tick with a machine on the per-dot path and with one advanced a
// single dot per call.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "ppu_test_machine.h"

namespace {

// Everything that is randomised at the start of a round, kept apart from the machines so that
// three of them can be loaded alike. The first 32 palette words are for the background, the last
// 32 for objects.
struct Scene {
    Model model;
    std::vector<uint8_t> vram;
    std::vector<uint8_t> oam;
    uint16_t palettes[64];
    uint8_t registers[12];  // $FF40-$FF4B (LY and DMA ignored)
};

Scene random_scene(std::mt19937& rng, Model model) {
    std::uniform_int_distribution<int> byte(0, 255);
    Scene s{model, std::vector<uint8_t>(GB_VRAM_SIZE), std::vector<uint8_t>(GB_OAM_SIZE), {}, {}};
    for (uint8_t& b : s.vram) b = uint8_t(byte(rng));
    // Sprites on some lines only, so that both kinds of line occur.
    for (int i = 0; i < 40; ++i) {
        uint8_t* e = s.oam.data() + 4 * i;
        const bool visible = byte(rng) < 96;
        e[0] = visible ? uint8_t(16 + byte(rng) % 140) : 0;
        e[1] = uint8_t(byte(rng) % 180);
        e[2] = uint8_t(byte(rng));
        e[3] = uint8_t(byte(rng));
    }
    // Palette colours have 15 bits, so the top bit is cleared.
    for (uint16_t& w : s.palettes) w = uint16_t(byte(rng) << 8 | byte(rng)) & 0x7FFF;
    for (uint8_t& r : s.registers) r = uint8_t(byte(rng));
    // The LCD has to be on, or the clock would stand still.
    s.registers[0] |= 0x80;
    s.registers[10] = uint8_t(byte(rng) % 160);  // WY on screen mostly
    // WX: often below 7 (window starts inside its first tile), sometimes off screen.
    s.registers[11] = uint8_t(byte(rng) < 96 ? byte(rng) % 8 : byte(rng) % 175);
    return s;
}

void load_scene(PpuMachine& m, const Scene& s) {
    std::memcpy(m.ctx->vram, s.vram.data(), GB_VRAM_SIZE);
    std::memcpy(m.ctx->oam, s.oam.data(), GB_OAM_SIZE);
    // The size is in bytes and the offset below in words: 64 bytes are 32 words.
    std::memcpy(m.ppu->bg_palette_ram, s.palettes, 64);
    std::memcpy(m.ppu->obj_palette_ram, s.palettes + 32, 64);
    for (int i = 0; i < 12; ++i) {
        if (i == 4 || i == 6) continue;
        m.write(uint16_t(0xFF40 + i), s.registers[i]);
    }
    // The value drawn for the skipped DMA register is not wasted: its low bit chooses the object
    // priority mode.
    m.ppu->opri = s.registers[6] & 1;
}

// One step of the script: the write, if there is one, happens first, then the machine runs for the
// given dots.
struct Action {
    uint32_t dots;
    uint16_t address;  // 0: none
    uint8_t value;
};

std::vector<Action> random_actions(std::mt19937& rng, uint32_t total_dots) {
    std::uniform_int_distribution<int> byte(0, 255);
    const uint16_t writable[] = {0xFF40, 0xFF42, 0xFF43, 0xFF47, 0xFF48, 0xFF49, 0xFF4A, 0xFF4B, 0xFF69, 0xFF6B};
    std::vector<Action> actions;
    uint32_t elapsed = 0;
    while (elapsed < total_dots) {
        Action a{};
        const int kind = byte(rng);
        // Roughly four steps in five are 1-24 dots long and end inside a line. The rest last up to
        // 2041 dots, more than four lines of 456, so that spans are also cut by long calls.
        a.dots = kind < 200 ? uint32_t(1 + byte(rng) % 24) : uint32_t(1 + byte(rng) * 8);
        if (byte(rng) < 6) {
            a.address = writable[byte(rng) % std::size(writable)];
            a.value = uint8_t(byte(rng));
            if (a.address == 0xFF40) a.value |= 0x80;  // keep the LCD on
        }
        // The last step may run past total_dots, which is a minimum and not an exact length.
        elapsed += a.dots;
        actions.push_back(a);
    }
    return actions;
}

class PpuSpanEquivalence : public ::testing::TestWithParam<Model> {
protected:
    // The switch is global and a failed ASSERT leaves the test while it is still on, so it is
    // cleared here for the tests that follow.
    void TearDown() override { ppu_force_dot_path = false; }
};

TEST_P(PpuSpanEquivalence, SameFramesAndMode3LengthsAsPerDot) {
    // A fixed seed for each model lets a failing round be repeated.
    std::mt19937 rng(20240611u + unsigned(GetParam()));
    int lines_without_sprites = 0;
    int lines_with_sprites = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const Scene scene = random_scene(rng, GetParam());
        const std::vector<Action> actions = random_actions(rng, 2 * 70224);
        PpuMachine fast(GetParam());
        PpuMachine dot(GetParam());
        PpuMachine strict(GetParam());
        load_scene(fast, scene);
        load_scene(dot, scene);
        load_scene(strict, scene);
        std::vector<uint16_t> fast_lengths;
        std::vector<uint16_t> dot_lengths;
        uint8_t last_line = fast.ppu->line;
        for (const Action& a : actions) {
            if (a.address) {
                fast.write(a.address, a.value);
                dot.write(a.address, a.value);
                strict.write(a.address, a.value);
            }
            // The switch is read during the tick, so it is set before each machine runs. The
            // strict machine runs with it on as well.
            ppu_force_dot_path = false;
            fast.tick(a.dots);
            ppu_force_dot_path = true;
            dot.tick(a.dots);
            for (uint32_t i = 0; i < a.dots; ++i) strict.tick(1);
            // The structs are compared byte for byte, padding included, so a field that differs
            // between equal machines, such as a pointer to its own context, would break the test.
            // A mismatch with dot points at the fast path; one with strict alone points at how a
            // tick is split into calls.
            ASSERT_EQ(std::memcmp(fast.ppu, dot.ppu, sizeof(GBPpu)), 0);
            ASSERT_EQ(std::memcmp(fast.ppu, strict.ppu, sizeof(GBPpu)), 0);
            ASSERT_EQ(std::memcmp(fast.ctx->io, dot.ctx->io, GB_IO_SIZE), 0);
            ASSERT_EQ(std::memcmp(fast.ctx->io, strict.ctx->io, GB_IO_SIZE), 0);
            // A length is taken when a tick leaves a visible line. A tick that crosses several
            // lines gives one sample only.
            if (fast.ppu->line != last_line && last_line < 144 && fast.ppu->mode3_dots) {
                fast_lengths.push_back(fast.ppu->mode3_dots);
                dot_lengths.push_back(dot.ppu->mode3_dots);
                (fast.ppu->sprite_count ? lines_with_sprites : lines_without_sprites) += 1;
            }
            last_line = fast.ppu->line;
        }
        EXPECT_EQ(fast_lengths, dot_lengths);
        EXPECT_EQ(std::memcmp(fast.ppu->color_framebuffer, dot.ppu->color_framebuffer,
                              sizeof(fast.ppu->color_framebuffer)),
                  0);
    }
    // Guards against a test that proves nothing because the random scenes produced just one kind
    // of line.
    EXPECT_GT(lines_without_sprites, 100);
    EXPECT_GT(lines_with_sprites, 100);
}

INSTANTIATE_TEST_SUITE_P(Models, PpuSpanEquivalence,
                         ::testing::Values(Model::Dmg, Model::CgbNative, Model::CgbCompat),
                         [](const auto& info) { return std::string(model_name(info.param)); });

}  // namespace
