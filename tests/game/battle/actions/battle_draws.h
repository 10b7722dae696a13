// The draw model of the battle tests: a case names a generator state and a
// frame counter (with its RAM fixtures); a DrawModel yields the draws that
// $0D61 and $0D12 give from that state, in order and counted, so the case's
// expected outcome is the rule applied to those draws, and the state after
// the call tells how many draws the routine made.
//
//     DrawModel model(seed);
//     const uint8_t expected = standard_damage(model, 50, 20);
//     ... call with set_rng_state(m, seed) ...
//     EXPECT_EQ(rng_state_of(m), model.state());  // the draws, in number
//
// The damage rules of the battle are modelled here once for every battle
// test: standard_damage() and heavy_blow() take their one draw each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "random_draws.h"

namespace quillfire_test::battle {

class DrawModel {
  public:
    explicit DrawModel(const RngSeed& seed) : state_(seed.state), frame_counter_(seed.frame_counter) {}

    // $0D61: one step, the byte s2.
    uint8_t byte() {
        step();
        return state_[2];
    }
    // $0D12 with bound n: one step, the word s3:s2 modulo n + 1.
    uint8_t up_to(uint8_t n) {
        step();
        return uint8_t(unsigned(state_[3] << 8 | state_[2]) % (n + 1u));
    }
    int draws() const { return draws_; }
    const RngState& state() const { return state_; }
    uint16_t frame_counter() const { return frame_counter_; }

  private:
    void step() {
        state_ = rng_step(state_, frame_counter_);
        ++draws_;
    }
    RngState state_;
    uint16_t frame_counter_;
    int draws_ = 0;
};

// The first seed of a fixed sequence (the same on every run) for which
// `fits` holds on a fresh model; `frame_counter` is kept when given, else
// drawn too. Ends the test program when none fits.
inline RngSeed seed_where(const std::function<bool(DrawModel&)>& fits, int frame_counter = -1) {
    uint32_t x = 0x9E3779B9;
    const auto next = [&x] {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        return x;
    };
    for (uint32_t tries = 0; tries < (1u << 22); ++tries) {
        const uint32_t bits = next();
        const uint16_t counter = frame_counter < 0 ? uint16_t(next()) : uint16_t(frame_counter);
        const RngSeed seed = {{uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)}, counter};
        DrawModel model(seed);
        if (fits(model)) return seed;
    }
    std::fprintf(stderr, "seed_where: no seed fits\n");
    std::abort();
}

// The standard damage of `attack` on `defence`: one draw on every path.
inline uint8_t standard_damage(DrawModel& model, uint8_t attack, uint8_t defence) {
    const unsigned h = defence == 0xFF ? 0xFF : defence / 2u;
    if (attack < h) return model.byte() & 1;
    const unsigned d = (attack - h) / 2;
    if (d < 2) return model.byte() & 1;
    if (d < 10) return uint8_t(d - 2 + model.up_to(2));
    return uint8_t(7 * d / 8 + (model.byte() * (d / 4 + 1)) / 256);
}

// The heavy blow of `attack`: (attack * (55..65)) / 64, at most 254; one draw.
inline uint8_t heavy_blow(DrawModel& model, uint8_t attack) {
    const unsigned q = attack * (model.up_to(10) + 1u + 0x36) / 64;
    return uint8_t(q >= 0xFF ? 0xFE : q);
}

}  // namespace quillfire_test::battle
