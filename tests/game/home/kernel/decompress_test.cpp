// The two decompressors on both paths: the worked blocks and edge cases of
// the format (copies from either side of the output's end among them) through
// the plain one (into work RAM, and into VRAM with the LCD off) and the
// guarded one (into VRAM with the picture on), checking the output, the bytes
// around it and every result register and flag; and blocks of random data
// from the compressor, which must come back unchanged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"
#include "lz_compress.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t LCDC = 0xFF40;
constexpr uint8_t BLOCK_BANK = 0x23;   // B: mapped while the block is read
constexpr uint8_t CALLER_BANK = 0x07;  // mapped at the call
// A picture takes 70224 cycles, so this allows 200 of them, room for the guarded routine's waits
// on long blocks.
constexpr uint64_t CYCLE_LIMIT = 200 * 70224;

struct Target {
    const char* name;
    uint16_t routine;
    uint16_t destination;
    // When false, unpack() switches the LCD off before the call; when true it leaves LCDC alone.
    bool lcd_on;
    uint32_t model;
};

// The plain routine gets VRAM only with the LCD off, since it does not wait for a mode that allows
// access. The guarded one runs with the LCD on, on both models.
const Target TARGETS[] = {
    {"PlainIntoWorkRam", 0x1007, 0xC600, true, GB_MODEL_CGB},
    {"PlainIntoVramLcdOff", 0x1007, 0x8800, false, GB_MODEL_DMG},
    {"GuardedIntoVram", 0x1095, 0x8800, true, GB_MODEL_CGB},
    {"GuardedIntoVramMonochrome", 0x1095, 0x8800, true, GB_MODEL_DMG},
};

bool guarded(const Target& t) { return t.routine == 0x1095; }

// Memory through the bus, except VRAM, which is reached directly so that the
// picture processor's mode does not matter to the test.
void poke(GuestMachine& m, uint16_t address, uint8_t value) {
    if (address >= 0x8000 && address < 0xA000) {
        m.ctx().vram[address - 0x8000] = value;
    } else {
        // Only VRAM takes the direct way. A bus write there during mode 3 would be lost, and the
        // fill around the output with it.
        m.write8(address, value);
    }
}

Bytes peek(GuestMachine& m, uint16_t address, size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t a = uint16_t(address + i);
        // During mode 3 the bus would return $FF for VRAM instead of what the routine stored,
        // hence the direct read.
        bytes[i] = a >= 0x8000 && a < 0xA000 ? m.ctx().vram[a - 0x8000] : m.read8(a);
    }
    return bytes;
}

// What the destination holds before the call: $A0 + offset, so that a byte
// read before it is produced shows where it came from.
uint8_t before(int offset) { return uint8_t(0xA0 + offset); }

// The destination travels with the run because expect_results() derives the final HL and the
// places of the surrounding bytes from it.
struct Unpacking {
    GuestCallOnBothPaths run;
    uint16_t destination;
};

// Runs one routine on both paths with known memory, registers and flags. The four flags are the
// values on entry; callers hand the same ones to expect_results(), as the routines must preserve
// them.
Unpacking unpack(const Target& t, uint16_t block_at, const Bytes& block, uint16_t destination, size_t length, bool z,
                 bool n, bool h, bool c) {
    GuestOptions options;
    options.model = t.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, t.routine,
        [&](GuestMachine& m) {
            if (!t.lcd_on) m.write8(LCDC, 0x11);
            m.write(block_at, block);
            // Fills two bytes before the output, the output itself and four bytes behind it. For a
            // length of 10, i runs from -2 to 13 and the values from $9E to $AD, so a stray write
            // on either side shows.
            for (int i = -2; i < int(length) + 4; ++i) poke(m, uint16_t(destination + i), before(i));
            m.map_bank(CALLER_BANK);
            // A and C get values that must not survive: on return A holds the caller's bank and BC
            // is 0. Only B, DE and HL are the bank, the source and the destination.
            m.set_a(0x5C), m.set_bc(uint16_t(BLOCK_BANK << 8 | 0x99)), m.set_de(block_at), m.set_hl(destination);
            m.set_flags(z, n, h, c);
        },
        options, CYCLE_LIMIT);
    return {std::move(r), destination};
}

// Looks at the translated machine only, so callers first assert that the two paths show no
// difference.
void expect_results(const Target& t, Unpacking& u, uint16_t block_at, size_t used, size_t length, bool z, bool n,
                    bool h, bool c) {
    const GuestCall& call = u.run.translated_call;
    // A failed ASSERT leaves this helper but not the test that called it, which goes on to its own
    // output check.
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(ran_translated(call));
    EXPECT_EQ(call.regs.a, CALLER_BANK) << "the bank mapped on entry";
    // This relies on the first byte of bank 7 being the bank's own number.
    EXPECT_EQ(u.run.translated.read8(0x4000), CALLER_BANK) << "mapped again";
    EXPECT_EQ(call.regs.bc(), 0);
    // `used` counts from the start of the block, length and escape bytes included: 11 bytes used
    // from $D000 leave DE at $D00B.
    EXPECT_EQ(call.regs.de(), block_at + used) << "behind the last token used";
    EXPECT_EQ(call.regs.hl(), u.destination + length);
    EXPECT_EQ(call.regs.zf, z);
    EXPECT_EQ(call.regs.nf, n);
    EXPECT_EQ(call.regs.hf, h);
    EXPECT_EQ(call.regs.cf, c);
    // The default stack is the right value to expect because unpack() changes nothing but the
    // model in the options.
    EXPECT_EQ(call.regs.sp, GuestOptions{}.stack);
    // The guarded routine returns with interrupts enabled, the plain one with them disabled.
    EXPECT_EQ(u.run.translated.ctx().ime, guarded(t) ? 1 : 0);
    GuestMachine& m = u.run.translated;
    EXPECT_EQ(peek(m, uint16_t(u.destination - 2), 2), (Bytes{before(-2), before(-1)})) << "before the output";
    // The expected values continue the fill pattern: behind 10 bytes of output they are $AA to
    // $AD. A copy that runs past the length would overwrite them.
    EXPECT_EQ(peek(m, uint16_t(u.destination + length), 4),
              (Bytes{before(int(length)), before(int(length) + 1), before(int(length) + 2), before(int(length) + 3)}))
        << "after the output";
}

// `bytes` starts with the output length, low byte first, and the escape value, followed by the
// tokens. The size of `output` must equal that length, because the test takes the length from it.
struct Block {
    const char* name;
    Bytes bytes;
    Bytes output;
    size_t used;         // bytes of the block that the tokens take
    // Moves the output so that a chosen byte falls on a page boundary: with $FA, offset 5 is the
    // last byte of a page and offset 6 the first of the next. Being last and defaulted, it can be
    // left out of a row.
    uint8_t offset = 0;  // of the destination from the target's
};

// The parentheses matter: braces would choose the initializer-list constructor instead of n
// copies.
Bytes repeat(size_t n, uint8_t value) { return Bytes(n, value); }
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A copy token is the escape, the low offset byte, then a byte with the offset's top four bits
// above a count nibble. Offsets count from the output's start; those from the length to $FFF read
// as zeros, and $FFF wraps to 0. So E5 FE F0 takes two zeros, then bytes 0 and 1. Nibbles 0 to $E
// mean 4 to 18 bytes. $F adds a count byte plus 19, kept in eight bits with 0 meaning 256: $05
// gives 24, $EC 255, $ED 256, $EE 1 and $FF 18.
const Block BLOCKS[] = {
    {"LiteralsOverlappingCopyAndZeroRegion",
     {0x0A, 0x00, 0xE5, 0x41, 0x42, 0xE5, 0x00, 0x00, 0xE5, 0xF0, 0xF0},
     {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00},
     11},
    {"LiteralsOverlappingCopyAndZeroRegionAcrossAPage",
     {0x0A, 0x00, 0xE5, 0x41, 0x42, 0xE5, 0x00, 0x00, 0xE5, 0xF0, 0xF0},
     {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00},
     11,
     0xFC},
    {"ZeroRegionWrapsToTheStart",
     {0x08, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0xFE, 0xF0, 0x33, 0x44},
     {0x11, 0x22, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44},
     10},
    {"ZeroRegionWrapsToTheStartAcrossAPage",
     {0x08, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0xFE, 0xF0, 0x33, 0x44},
     {0x11, 0x22, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44},
     10,
     0xFB},
    {"ExtendedCountRepeatsTheFirstByte", {0x19, 0x00, 0xE5, 0x07, 0xE5, 0x00, 0x0F, 0x05}, repeat(25, 0x07), 8},
    {"CopyCutShortByTheLength",
     {0x05, 0x00, 0xE5, 0x41, 0x42, 0xE5, 0x00, 0x00, 0x77, 0x77},
     {0x41, 0x42, 0x41, 0x42, 0x41},
     8},
    {"ExtendedCopyCutShortByTheLength", {0x05, 0x00, 0xE5, 0x41, 0xE5, 0x00, 0x0F, 0x10, 0x77}, repeat(5, 0x41), 8},
    {"NibbleE18Bytes", {0x14, 0x00, 0xE5, 0x07, 0xE5, 0x00, 0x0E, 0x09}, concat(repeat(19, 0x07), {0x09}), 8},
    {"ExtensionEC255Bytes",
     {0x01, 0x01, 0xE5, 0x07, 0xE5, 0x00, 0x0F, 0xEC, 0x09},
     concat(repeat(256, 0x07), {0x09}),
     9},
    {"ExtensionED256Bytes",
     {0x02, 0x01, 0xE5, 0x07, 0xE5, 0x00, 0x0F, 0xED, 0x09},
     concat(repeat(257, 0x07), {0x09}),
     9},
    {"ExtensionEEOneByte", {0x03, 0x00, 0xE5, 0x07, 0xE5, 0x00, 0x0F, 0xEE, 0x09}, {0x07, 0x07, 0x09}, 9},
    {"ExtensionFFEighteenBytes",
     {0x14, 0x00, 0xE5, 0x07, 0xE5, 0x00, 0x0F, 0xFF, 0x09},
     concat(repeat(19, 0x07), {0x09}),
     9},
    {"EscapeZeroLiteralsOnly", {0x04, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x44}, 7},
    {"EscapeZeroZerosFromTheZeroRegion",
     {0x06, 0x00, 0x00, 0x11, 0x22, 0x00, 0x06, 0x00},
     {0x11, 0x22, 0x00, 0x00, 0x00, 0x00},
     8},
    {"CopyFromTheOutputEndReadsZeros", {0x06, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0x06, 0x00}, {0x11, 0x22, 0, 0, 0, 0}, 8},
    {"CopyFromTheOutputEndAtAPageStartReadsZeros",
     {0x06, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0x06, 0x00},
     {0x11, 0x22, 0, 0, 0, 0},
     8,
     0xFA},
    {"CopyFromTheLastOutputByteReadsIt",
     {0x06, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0x05, 0x00},
     {0x11, 0x22, before(5), 0, 0, 0},
     8},
    {"CopyFromTheLastOutputByteAtAPageEndReadsIt",
     {0x06, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0x05, 0x00},
     {0x11, 0x22, before(5), 0, 0, 0},
     8,
     0xFA},
    {"CopyEndingExactlyAtTheLength",
     {0x06, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0x00, 0x00, 0x77, 0x77},
     {0x11, 0x22, 0x11, 0x22, 0x11, 0x22},
     8},
    {"CopyOfBytesNotProducedYet",
     {0x08, 0x00, 0xE5, 0xE5, 0x02, 0x00, 0xE5, 0x00, 0x00},
     {before(2), before(3), before(4), before(5), before(2), before(3), before(4), before(5)},
     9},
};

// Work RAM well above the outputs at $C600, the longest of which is 258 bytes, so block and output
// cannot overlap.
constexpr uint16_t BLOCK_AT = 0xD000;

class Decompress : public testing::TestWithParam<std::tuple<Target, Block>> {};

TEST_P(Decompress, UnpacksTheBlockAndReturnsAsDocumented) {
    const auto& [target, block] = GetParam();
    const uint16_t destination = uint16_t(target.destination + block.offset);
    // Z, H and C go in set and N clear. The random test passes the exact opposite, so between them
    // a routine that forces a flag either way is caught.
    Unpacking u = unpack(target, BLOCK_AT, block.bytes, destination, block.output.size(), true, false, true, true);
    ASSERT_EQ(u.run.difference, "");
    expect_results(target, u, BLOCK_AT, block.used, block.output.size(), true, false, true, true);
    EXPECT_EQ(peek(u.run.translated, destination, block.output.size()), block.output);
}

// Each block runs on each target. The joined names must stay unique and alphanumeric, or
// GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(Blocks, Decompress, testing::Combine(testing::ValuesIn(TARGETS), testing::ValuesIn(BLOCKS)),
                         [](const testing::TestParamInfo<std::tuple<Target, Block>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Random data with runs, repeats of earlier stretches and noise; with
// `noise_only`, uniform bytes that hold every value, so that the block's
// escape is 0 and its zeros come from copies of the zero region.
Bytes random_data(size_t length, uint32_t seed, bool noise_only) {
    // A fixed seed makes the generator give the same data on each run, so a failure can be
    // repeated.
    std::mt19937 rng(seed);
    Bytes data;
    while (data.size() < length) {
        const unsigned kind = noise_only ? 0 : rng() % 3;
        // A stretch is 1 to 40 bytes, cut to what is still missing, so the data ends at exactly
        // `length`.
        const size_t n = std::min<size_t>(length - data.size(), 1 + rng() % 40);
        for (size_t i = 0; i < n; ++i) {
            // The first eight bytes are noise whatever the kind, so the look-back below has
            // earlier bytes to draw from and its modulus is not 0.
            if (kind == 0 || data.size() < 8) {
                data.push_back(uint8_t(rng()));
            } else if (kind == 1) {
                data.push_back(uint8_t(seed));
            } else {
                // The distance is drawn anew for each byte and reaches at most 300 back: with 50
                // bytes present the index runs from 49 down to 0.
                data.push_back(data[data.size() - 1 - rng() % std::min<size_t>(data.size(), 300)]);
            }
        }
    }
    return data;
}

struct RandomBlock {
    const char* name;
    size_t length;
    uint32_t seed;
    bool noise_only;
};

// The longest length, $F80, stays below the 12-bit offset limit and leaves offsets $F80 to $FFF
// for zeros.
const RandomBlock RANDOM_BLOCKS[] = {
    {"Shortest", 0x20, 1, false},  {"Longest", 0xF80, 2, false}, {"Mid", 0x7A3, 3, false},
    {"Small", 0x141, 4, false},    {"Large", 0xC0E, 5, false},   {"AllByteValues", 0xF80, 6, true},
    {"ShortNoise", 0x20, 7, true},
};

constexpr uint16_t RANDOM_BLOCK_AT = 0xC000;
// With the output at $8002, the two bytes checked before it are the very first of VRAM.
const Target RANDOM_TARGETS[] = {
    {"Plain", 0x1007, 0x8002, false, GB_MODEL_CGB},
    {"Guarded", 0x1095, 0x8002, true, GB_MODEL_CGB},
};

class DecompressRandom : public testing::TestWithParam<std::tuple<Target, RandomBlock>> {};

TEST_P(DecompressRandom, RoundTripsCompressedBlocks) {
    const auto& [target, random] = GetParam();
    const Bytes data = random_data(random.length, random.seed, random.noise_only);
    Bytes block;
    std::string error;
    ASSERT_TRUE(sm83lz::compress(data, &block, &error)) << error;
    // Starting at $C000, the block may take up to $1B00 bytes before it would reach $DB00.
    ASSERT_LE(RANDOM_BLOCK_AT + block.size(), 0xDB00u) << "the block fits below the stack page";
    Unpacking u = unpack(target, RANDOM_BLOCK_AT, block, target.destination, data.size(), false, true, false, false);
    ASSERT_EQ(u.run.difference, "");
    // The whole block must be consumed, so `used` is its full size here, unlike the hand-made
    // blocks with spare bytes at the end.
    expect_results(target, u, RANDOM_BLOCK_AT, block.size(), data.size(), false, true, false, false);
    EXPECT_EQ(peek(u.run.translated, target.destination, data.size()), data);
}

INSTANTIATE_TEST_SUITE_P(Blocks, DecompressRandom,
                         testing::Combine(testing::ValuesIn(RANDOM_TARGETS), testing::ValuesIn(RANDOM_BLOCKS)),
                         [](const testing::TestParamInfo<std::tuple<Target, RandomBlock>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
