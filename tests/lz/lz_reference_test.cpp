// The reference decoder on the format's own examples and corner cases, so the
// round trips of the compressor are checked against a decoder that is right.
#include "lz_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeat(uint8_t value, size_t count) { return Bytes(count, value); }

// Lets a block be written as header, tokens and literals in separate groups.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct DecodeCase {
    const char* name;
    Bytes block;
    Bytes output;
    size_t stream_used;
    bool last_copy_cut = false;
};

class ReferenceDecoder : public testing::TestWithParam<DecodeCase> {};

TEST_P(ReferenceDecoder, UnpacksTheBlock) {
    const DecodeCase& c = GetParam();
    // Two fills show that the expected bytes come from the block and not from what memory held
    // before.
    for (uint8_t fill : {0x00, 0xA5}) {
        lz_reference::Unpacked r;
        const Bytes out = lz_reference::decode(c.block, 0xC000, fill, &r);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(out, c.output) << "fill " << int(fill);
        EXPECT_EQ(r.stream_used, c.stream_used);
        EXPECT_EQ(r.end, uint16_t(0xC000 + c.output.size()));
        EXPECT_EQ(r.last_copy_cut, c.last_copy_cut);
    }
}

// In the first case the copy from position 0 asks for 4 bytes when only 2 exist, so it reads back
// what it has just written; position $FF0 then gives zeros. In the extended case 5 + 19 = 24
// copied bytes follow one literal, 25 in all. The cut copy asks for 9 bytes with 2 left, and the
// $77 after it stays unread, hence 7 bytes used.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ReferenceDecoder,
    testing::Values(
        DecodeCase{"OverlappingCopyThenZeroRegion",
                   {0x0A, 0x00, 0xE5, 0x41, 0x42, 0xE5, 0x00, 0x00, 0xE5, 0xF0, 0xF0},
                   {0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x00, 0x00, 0x00, 0x00},
                   11},
        DecodeCase{"ZeroRegionWrapsToTheStart",
                   {0x08, 0x00, 0xE5, 0x11, 0x22, 0xE5, 0xFE, 0xF0, 0x33, 0x44},
                   {0x11, 0x22, 0x00, 0x00, 0x11, 0x22, 0x33, 0x44},
                   10},
        DecodeCase{
            "ExtendedCountRepeatsTheFirstByte", {0x19, 0x00, 0xE5, 0x07, 0xE5, 0x00, 0x0F, 0x05}, repeat(0x07, 25), 8},
        DecodeCase{"ExtensionEDCopies256", {0x01, 0x01, 0xE5, 0x09, 0xE5, 0x00, 0x0F, 0xED}, repeat(0x09, 257), 8},
        DecodeCase{"ExtensionEECopiesOne", {0x02, 0x00, 0xE5, 0x09, 0xE5, 0x00, 0x0F, 0xEE}, repeat(0x09, 2), 8},
        DecodeCase{
            "CopyCutShortAtTheLength", {0x03, 0x00, 0xE5, 0x01, 0xE5, 0x00, 0x05, 0x77}, {0x01, 0x01, 0x01}, 7, true},
        DecodeCase{"EscapeZeroWithOnlyLiterals", {0x03, 0x00, 0x00, 0x10, 0x20, 0x30}, {0x10, 0x20, 0x30}, 6}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(ReferenceDecoderMemory, ACopyOfAPositionNotYetWrittenReadsTheOldDestination) {
    // Length 6: a literal, a copy of positions 2-5 while only position 0 is
    // written, and a literal.
    const Bytes block = {0x06, 0x00, 0xE5, 0x01, 0xE5, 0x02, 0x00, 0x02};
    // Positions 2-5 lie inside the length, so they are read from memory and not taken as zeros.
    // Each read stays one byte ahead of the write, so the copy never meets its own output and
    // returns the fill four times.
    EXPECT_EQ(lz_reference::decode(block, 0xC000, 0x5A), (Bytes{0x01, 0x5A, 0x5A, 0x5A, 0x5A, 0x02}));
}

TEST(ReferenceDecoderMemory, OnlyTheOutputChanges) {
    auto memory = std::make_unique<lz_reference::AddressSpace>();
    memory->fill(0x33);
    const Bytes block = {0x04, 0x00, 0xE5, 0x01, 0x02, 0x03, 0x04};
    // Four literals fill $D000-$D003; the bytes on either side must keep the fill.
    lz_reference::unpack(block, *memory, 0xD000);
    EXPECT_EQ((*memory)[0xCFFF], 0x33);
    EXPECT_EQ((*memory)[0xD003], 0x04);
    EXPECT_EQ((*memory)[0xD004], 0x33);
}

// The block stops after X of the copy. A copy writes nothing until its token is read in full, so
// only the literal counts as produced.
TEST(ReferenceDecoderMemory, AStreamThatEndsEarlyIsIncomplete) {
    const Bytes block = {0x05, 0x00, 0xE5, 0x01, 0xE5, 0x00};
    lz_reference::Unpacked r;
    lz_reference::decode(block, 0xC000, 0, &r);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.produced, 1u);
}

TEST(ReferenceDecoderMemory, TheHighNibbleOfYIsTheTopOfThePosition) {
    // Position $FFC (X = $FC, high nibble of Y = $F) of a 9-byte output reads
    // zeros up to $FFF and then positions 0 and 1.
    const Bytes block = concat({{0x09, 0x00, 0xE5, 0xAA, 0xBB}, {0xE5, 0xFC, 0xF2}, {0xCC}});
    // The low nibble 2 asks for 6 bytes: four zeros, then $AA and $BB. Over a fill of $FF the
    // zeros can only come from the decoder's own rule.
    EXPECT_EQ(lz_reference::decode(block, 0x8000, 0xFF), (Bytes{0xAA, 0xBB, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC}));
}

}  // namespace
