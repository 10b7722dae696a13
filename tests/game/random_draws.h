// The game's random generator ($0D61) as the tests model it, and generator
// states that make a routine's draws come out as a test needs: a list of
// draws (a byte in a range from $0D61, or a number 0..n from $0D12 in a
// range) and a search for a state whose next draws give them.
//
//     const RngSeed seed = rng_seed_for({random_byte(0x00, 0x7F), random_up_to(7, 5, 5)});
//     set_rng_state(m, seed);
//     ... call ...
//     EXPECT_EQ(rng_state_of(m), rng_after(seed, 2));  // exactly two steps
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

constexpr uint16_t RNG_STATE_CELL = 0xC881, FRAME_COUNTER_CELL = 0xC891;

using RngState = std::array<uint8_t, 4>;  // s0..s3

// One step: the state's low word W shifted left by two, its high byte
// s2 = (s2 << 1 | bit 15 of W) + s2 + bit 14 of W, s3 doubled with that
// carry, then W + $3549 + frame_counter with the carry rippling into s2, s3.
inline RngState rng_step(const RngState& s, uint16_t frame_counter) {
    uint16_t w = uint16_t(s[1] << 8 | s[0]);
    const unsigned t = (s[2] << 1 | w >> 15) & 0xFF;
    const unsigned c1 = w >> 14 & 1;
    w = uint16_t(w << 2);
    const unsigned s2_sum = t + s[2] + c1;
    unsigned s2 = s2_sum & 0xFF;
    unsigned s3 = (s[3] * 2 + (s2_sum >> 8)) & 0xFF;
    const unsigned w_sum = uint16_t(w + 0x3549) + frame_counter;
    const unsigned s2_carry = s2 + (w_sum >> 16);
    s2 = s2_carry & 0xFF;
    s3 = (s3 + (s2_carry >> 8)) & 0xFF;
    return {uint8_t(w_sum), uint8_t(w_sum >> 8), uint8_t(s2), uint8_t(s3)};
}

inline RngState rng_after(RngState s, int steps, uint16_t frame_counter = 0) {
    for (int i = 0; i < steps; ++i) s = rng_step(s, frame_counter);
    return s;
}

// What one draw must give: a $0D61 byte (its bits under `mask`), or a $0D12
// number 0..n, in low..high.
struct RandomDraw {
    bool up_to = false;
    uint8_t n = 0;
    uint8_t low = 0, high = 0xFF;
    uint8_t mask = 0xFF;
};
inline RandomDraw random_byte(uint8_t low, uint8_t high) { return {false, 0, low, high}; }
inline RandomDraw random_bits(uint8_t mask, uint8_t bits) { return {false, 0, bits, bits, mask}; }
inline RandomDraw random_up_to(uint8_t n, uint8_t low, uint8_t high) { return {true, n, low, high}; }

// The value a draw takes from the state after its step: s2, or the high word
// s3:s2 modulo n + 1.
inline unsigned draw_value(const RandomDraw& d, const RngState& s) {
    return d.up_to ? unsigned(s[3] << 8 | s[2]) % (d.n + 1u) : unsigned(s[2] & d.mask);
}

// A generator state and frame counter (which every step adds in) whose next
// draws give `draws`, searched through a fixed sequence of candidates so that
// every run finds the same one. Draws that nothing gives within the search end
// the test program.
struct RngSeed {
    RngState state;
    uint16_t frame_counter = 0;
};

inline RngSeed rng_seed_for(const std::vector<RandomDraw>& draws) {
    uint32_t x = 0x2545F491;
    const auto next = [&x] {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        return x;
    };
    for (uint32_t tries = 0; tries < (1u << 26); ++tries) {
        const uint32_t bits = next();
        const RngSeed seed = {{uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)},
                              uint16_t(next())};
        RngState s = seed.state;
        bool fits = true;
        for (const RandomDraw& d : draws) {
            s = rng_step(s, seed.frame_counter);
            const unsigned v = draw_value(d, s);
            if (v < d.low || v > d.high) {
                fits = false;
                break;
            }
        }
        if (fits) return seed;
    }
    std::fprintf(stderr, "rng_seed_for: no state gives these %zu draws\n", draws.size());
    std::abort();
}

inline RngState rng_after(const RngSeed& seed, int steps) { return rng_after(seed.state, steps, seed.frame_counter); }

inline void set_rng_state(GuestMachine& m, const RngState& s, uint16_t frame_counter = 0) {
    m.write(RNG_STATE_CELL, s);
    m.write8(FRAME_COUNTER_CELL, uint8_t(frame_counter));
    m.write8(FRAME_COUNTER_CELL + 1, uint8_t(frame_counter >> 8));
}

inline void set_rng_state(GuestMachine& m, const RngSeed& seed) { set_rng_state(m, seed.state, seed.frame_counter); }

inline RngState rng_state_of(GuestMachine& m) {
    RngState s;
    for (int i = 0; i < 4; ++i) s[i] = m.read8(uint16_t(RNG_STATE_CELL + i));
    return s;
}

}  // namespace quillfire_test
