// The compressor's blocks unpack to their data through the reference decoder,
// stay inside what the cartridge's blocks use, and refuse data that no block
// can hold.
#include "lz_compress.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lz_reference.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The fixed seed makes std::mt19937 give the same bytes on every run, so a failing case can be
// repeated. Values stay below `distinct`: 4 gives 0-3, where repeats are frequent, and 200 leaves
// the values from 200 up free to serve as the escape byte.
Bytes random_bytes(size_t n, uint32_t seed, int distinct = 256) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (uint8_t& v : b) v = uint8_t(rng() % distinct);
    return b;
}

// Tile-like data: rows of zeros, rows that repeat the one before and rows of
// mostly $FF (bytes $F0-$FE never occur).
Bytes tiles(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b;
    while (b.size() < n) {
        const size_t row = rng() % 4;
        if (row == 0) {
            b.insert(b.end(), 16, 0);
        } else if (b.size() >= 16 && row == 1) {
            // The row is copied out first because a vector may not insert a range of itself:
            // growing would leave the iterators dangling.
            const Bytes previous(b.end() - 16, b.end());
            b.insert(b.end(), previous.begin(), previous.end());
        } else {
            // A row drawn as 1 also lands here while there are no 16 bytes to repeat yet.
            for (int i = 0; i < 16; ++i) b.push_back(uint8_t(rng() % 4 == 0 ? rng() % 0xF0 : 0xFF));
        }
    }
    // Rows come 16 bytes at a time, so a length such as 0xFFFF overshoots by one byte and is cut
    // back.
    b.resize(n);
    return b;
}

// 7 is odd, so i * 7 passes through all 256 values in every 256 steps, and i / 256 shifts each
// later stretch by one. From 256 bytes on, no value is left that the data does not use, which is
// the hard case for choosing an escape byte.
Bytes every_value(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 7 + i / 256);
    return b;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct RoundTrip {
    const char* name;
    std::function<Bytes()> data;
    size_t max_block = 0;  // when not 0: the block must be at most this long
};

class CompressorRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CompressorRoundTrip, UnpacksToTheDataWithinTheFormatsHabits) {
    const Bytes data = GetParam().data();
    Bytes block;
    std::string error;
    ASSERT_TRUE(sm83lz::compress(data, &block, &error)) << error;
    // The header must be there before its first two bytes are read as the length, low byte first.
    ASSERT_GE(block.size(), 3u);
    EXPECT_EQ(block[0] | block[1] << 8, int(data.size()));
    if (GetParam().max_block) {
        EXPECT_LE(block.size(), GetParam().max_block);
    }

    // Destinations as the game uses them; large data at $0000 of the model
    // so that it does not pass $FFFF.
    const uint16_t destination = data.size() <= 0x4000 ? 0xC000 : 0x0000;
    // A copy that read positions not yet written would return the fill. With zeros alone that
    // could pass for correct data, so the other two fills have to give the same result.
    for (uint8_t fill : {0x00, 0xFF, 0x5A}) {
        lz_reference::Unpacked r;
        EXPECT_EQ(lz_reference::decode(block, destination, fill, &r), data) << "fill " << int(fill);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.stream_used, block.size()) << "every byte of the block is used";
        EXPECT_FALSE(r.last_copy_cut);
    }
    // A second destination shows that copy positions count from the start of the output and not
    // from a fixed address. The largest size let in here ends at $97FF.
    const uint16_t vram = 0x8800;
    if (data.size() <= 0x1000) {
        EXPECT_EQ(lz_reference::decode(block, vram, 0x11), data) << "at " << vram;
    }

    Bytes again;
    ASSERT_TRUE(sm83lz::compress(data, &again, &error));
    EXPECT_EQ(again, block) << "the same data gives the same block";
}

// The escape byte cannot stand as a literal, so it has to come out of a copy, perhaps of a single
// byte. Plain counts start at 4; 1 to 3 need an extension of $EE to $F0, whose sum with $13 wraps:
// $EE + $13 = $101, kept as 1. Data without the escape byte has no need of that.
TEST_P(CompressorRoundTrip, NoExtensionAboveECUnlessTheEscapeByteOccurs) {
    const Bytes data = GetParam().data();
    Bytes block;
    std::string error;
    ASSERT_TRUE(sm83lz::compress(data, &block, &error)) << error;
    lz_reference::Unpacked r;
    lz_reference::decode(block, 0x0000, 0, &r);
    bool escape_occurs = false;
    for (uint8_t b : data) escape_occurs |= b == block[2];
    if (!escape_occurs) {
        EXPECT_FALSE(r.extension_above_ec);
    }
}

// The limits follow from the token sizes: 3 header bytes, 1 per literal, 4 per extended copy of up
// to 255 bytes without wrapping. 2000 zeros take 8 such copies and no literal, as positions past
// the output read as zero. 1000 equal bytes take one literal and 4 copies for the other 999. An
// output of 0x1000 bytes covers every position a copy can name, so its zeros cannot come from
// there.
INSTANTIATE_TEST_SUITE_P(
    Data, CompressorRoundTrip,
    testing::Values(RoundTrip{"OneByte", [] { return Bytes{0x42}; }, 4},
                    RoundTrip{"OneZero", [] { return Bytes{0x00}; }, 4},
                    RoundTrip{"ShortText", [] { return text("ABABABABAB, the rain in Spain, the rain in Spain"); }},
                    RoundTrip{"ZerosUseTheZeroRegion", [] { return Bytes(2000, 0); }, 3 + 8 * 4},
                    RoundTrip{"ZerosOfTheWholeWindow", [] { return Bytes(0x1000, 0); }},
                    RoundTrip{"RunOfOneByte", [] { return Bytes(1000, 0x7E); }, 3 + 1 + 4 * 4},
                    RoundTrip{"LongRunsBetweenLiterals",
                              [] {
                                  Bytes b = text("start");
                                  b.insert(b.end(), 300, 0x11);
                                  b.push_back(0x22);
                                  // 19 is the shortest length that uses the extension byte, with
                                  // value 0; 18 still fits the low nibble.
                                  b.insert(b.end(), 19, 0x11);
                                  b.push_back(0x33);
                                  return b;
                              }},
                    RoundTrip{"Tiles", [] { return tiles(0x780, 1); }, 0x780 * 3 / 4},
                    RoundTrip{"TilesOfAFullPicture", [] { return tiles(0xF00, 2); }},
                    RoundTrip{"RandomFewValues", [] { return random_bytes(3000, 3, 4); }},
                    RoundTrip{"RandomBytes", [] { return random_bytes(4000, 4); }},
                    RoundTrip{"EveryByteValueShort", [] { return every_value(1024); }},
                    RoundTrip{"EveryByteValueAndZeros",
                              [] {
                                  Bytes b = every_value(512);
                                  b.insert(b.end(), 40, 0);
                                  b.insert(b.end(), 3, 0);
                                  return b;
                              }},
                    RoundTrip{"LongerThanTheWindow", [] { return tiles(0x2400, 5); }},
                    RoundTrip{"RepeatsOfTheFirstWindowAfterIt",
                              [] {
                                  // A copy names a 12-bit position from the start of the output,
                                  // so the first 0x1000 bytes stay in reach however long the data
                                  // grows. The repeated 0x800 bytes fit in 9 copies, 36 bytes,
                                  // well inside the 0x100 allowed.
                                  Bytes b = random_bytes(0x1000, 6, 200);
                                  Bytes head(b.begin(), b.begin() + 0x800);
                                  b.insert(b.end(), head.begin(), head.end());
                                  return b;
                              },
                              0x1000 + 0x100},
                    RoundTrip{"LargestLength", [] { return tiles(0xFFFF, 7); }}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    Bytes data;
    const char* reason;
};

class CompressorRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(CompressorRefuses, DataNoBlockCanHold) {
    // Recognisable bytes go in beforehand, so that a refusal which cleared or partly filled the
    // output would show.
    Bytes block = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(sm83lz::compress(GetParam().data, &block, &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(block, (Bytes{1, 2, 3})) << "the output is left alone";
}

// 0x10000 is one more than the 16-bit length can state. The last case fails on size as well as
// content: shorter data with every value can still get a 0 from past its end, but 0x1000 bytes
// leave no such position, and the first use of any escape value would have no source.
INSTANTIATE_TEST_SUITE_P(Data, CompressorRefuses,
                         testing::Values(Refusal{"Empty", {}, "empty"},
                                         Refusal{"LongerThan65535", Bytes(0x10000, 1), "at most 65535"},
                                         Refusal{"EveryValueOverTheWindow", every_value(0x1000), "every byte value"}),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
