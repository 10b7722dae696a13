// The sprite content in the image the machines load: every figure tile set unpacks to
// its size inside its place, the scripts keep their frames inside their
// sets, the telling scripts sit where they must, and the metasprite banks
// keep their table lengths, blank frame $1F and attribute rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "figure_support.h"
#include "test_content.h"

namespace {

using namespace quillfire_test;

constexpr uint8_t TILE_BANK = 0x38;
// Indexes here and in TILE_SET_SIZES are the set numbers, so both tables must keep the same order.
// The addresses must rise, because the test takes the next one as the end of a set's place. The 28
// words from $4001 end at $4038, and set 0 follows at once at $4039.
constexpr std::array<uint16_t, 28> TILE_SET_PLACES = {
    0x4039, 0x43D4, 0x49CF, 0x4F38, 0x5160, 0x5350, 0x565F, 0x5805, 0x59D7, 0x5AD6, 0x5C8A, 0x5CEA, 0x5D27, 0x5D64,
    0x6062, 0x6103, 0x61FF, 0x623D, 0x6359, 0x6414, 0x6532, 0x68F7, 0x6D15, 0x6DD1, 0x7062, 0x72A9, 0x752C, 0x77A6};
constexpr std::array<uint16_t, 28> TILE_SET_SIZES = {1504, 2000, 1776, 768, 896, 1520, 656, 512, 320, 608,
                                                     192,  96,   96,   944, 224, 288,  80,  416, 416, 496,
                                                     1200, 1536, 368,  768, 800, 752,  896, 1088};

TEST(FigureTileSets, EachUnpacksToItsSizeInsideItsPlace) {
    for (size_t set = 0; set < TILE_SET_PLACES.size(); ++set) {
        SCOPED_TRACE(testing::Message() << "tile set " << set);
        EXPECT_EQ(image_word(TILE_BANK, uint16_t(0x4001 + 2 * set)), TILE_SET_PLACES[set]);
        size_t block_size = 0;
        const std::vector<uint8_t> tiles = unpack_block(TILE_BANK, TILE_SET_PLACES[set], &block_size);
        EXPECT_EQ(tiles.size(), TILE_SET_SIZES[set]);
        // The place runs up to the next set, or to the bank's end at $8000 for the last. Set 0 has
        // $43D4 - $4039 = 923 bytes for a block that unpacks to 1504.
        const size_t room =
            (set + 1 < TILE_SET_PLACES.size() ? TILE_SET_PLACES[set + 1] : 0x8000) - TILE_SET_PLACES[set];
        EXPECT_LE(block_size, room);
        // 128 tiles of 16 bytes are 2048 bytes; the largest set here, 2000 bytes, is 125 tiles.
        EXPECT_LE(tiles.size(), 128u * 16);
        // A set of the right length that unpacks to zeros alone would pass the size checks, so it
        // is caught here.
        EXPECT_NE(tiles, std::vector<uint8_t>(tiles.size(), 0));
    }
}

constexpr uint16_t SCRIPT_ROOT = 0x445D;
constexpr int ANIMATIONS = 67;

// Two reads: the word at SCRIPT_ROOT gives the table, then the table gives the script. Animation
// $14 is read at $445F + $28 = $4487.
uint16_t script_of(int animation) {
    return image_word(FIGURE_BANK, uint16_t(image_word(FIGURE_BANK, SCRIPT_ROOT) + 2 * animation));
}

// The steps of a script up to its end (or its hold).
std::vector<std::pair<uint8_t, uint8_t>> steps_of(int animation) {
    std::vector<std::pair<uint8_t, uint8_t>> steps;
    // The cap of 64 steps ends the walk when a script has no end pair.
    // FramesInsideTheirSetsAndLengths allows 32 at most, so such a script fails there instead of
    // looping on.
    for (uint16_t at = script_of(animation); steps.size() < 64; at = uint16_t(at + 2)) {
        const uint8_t f = image_byte(FIGURE_BANK, at), d = image_byte(FIGURE_BANK, uint16_t(at + 1));
        // The end pair is not stored, while the hold pair $FE, 0 below is stored before the walk
        // stops and so counts as a step.
        if (f == 0xFF && d == 0xFF) break;
        steps.push_back({f, d});
        if (f == 0xFE && d == 0) break;
    }
    return steps;
}

// Frames a script may show: its set's frame table, or the opening pictures'
// sets of bank $3A for $40-$42.
int frame_limit(int animation) {
    // The limits are exclusive: 9 allows frames 0 to 8. They repeat the short table lengths in
    // metasprite_banks (9, 13 and 23 in bank $37, 3 and 7 in bank $3A), so a changed length must
    // be changed in both. Animation $42 falls under the default of 32.
    switch (animation) {
        case 0x29: return 9;
        case 0x2A: return 13;
        case 0x14:
        case 0x3D: return 23;
        case 0x40: return 3;
        case 0x41: return 7;
        default: return 32;
    }
}

TEST(AnimScriptContent, TableAndRoot) {
    EXPECT_EQ(image_word(FIGURE_BANK, SCRIPT_ROOT), 0x445F);
    EXPECT_EQ(script_of(0x14), script_of(0x3D));
    for (int a = 0; a < ANIMATIONS; ++a) {
        // The 67 table words from $445F take $86 bytes, so the first script can start at $44E5 at
        // the earliest. The upper bound $4C01 is where the palettes begin.
        EXPECT_GE(script_of(a), 0x44E5) << "animation " << a;
        EXPECT_LT(script_of(a), 0x4C01) << "animation " << a;
    }
}

TEST(AnimScriptContent, FramesInsideTheirSetsAndLengths) {
    for (int a = 0; a < ANIMATIONS; ++a) {
        SCOPED_TRACE(testing::Message() << "animation " << a);
        const auto steps = steps_of(a);
        EXPECT_GE(steps.size(), 4u);
        EXPECT_LE(steps.size(), 32u);
        for (const auto& [f, d] : steps) {
            // The blank frame $1F is allowed even where the set's table is shorter: animation $40
            // may show 0, 1, 2 and $1F.
            EXPECT_TRUE(f == 0x1F || f < frame_limit(a)) << "frame " << int(f);
            EXPECT_LE(f, 0x1F);
        }
    }
}

TEST(AnimScriptContent, TellingScriptsInTheirPlaces) {
    struct Telling {
        int animation;
        uint16_t address;
        size_t steps;
        int calls;
    };
    for (const Telling& t :
         {Telling{0x00, 0x44E5, 6, 24}, Telling{0x17, 0x46DF, 22, 82}, Telling{0x29, 0x4B7D, 32, 71},
          Telling{0x2D, 0x4945, 6, 12}, Telling{0x40, 0x4B23, 4, 88}, Telling{0x42, 0x4B3B, 32, 200}}) {
        SCOPED_TRACE(testing::Message() << "animation " << t.animation);
        EXPECT_EQ(script_of(t.animation), t.address);
        const auto steps = steps_of(t.animation);
        EXPECT_EQ(steps.size(), t.steps);
        int calls = 0;
        // A step counts for one call more than its second byte: the opening step of $42, with $20,
        // adds 33 of its 200 calls.
        for (const auto& [f, d] : steps) calls += d + 1;
        EXPECT_EQ(calls, t.calls);
    }
    EXPECT_EQ(steps_of(0x42).front(), (std::pair<uint8_t, uint8_t>{0x1F, 0x20}));
    // 32 steps and the end pair make 33 pairs, or $42 bytes: $4B3B + $42 = $4B7D.
    EXPECT_EQ(script_of(0x42) + 2 * 33, 0x4B7D);  // $42 ends where $29 begins
}

struct MetaspriteBank {
    uint8_t bank;
    std::vector<int> lengths;  // frame-table words per set
};

std::vector<MetaspriteBank> metasprite_banks() {
    std::vector<int> lengths37(25, 32);
    // The sets that differ from the usual 32 words. Reading 32 words from a shorter table would
    // take the bytes behind it for frame addresses.
    lengths37[0] = 9, lengths37[1] = 13, lengths37[0x14] = 23, lengths37[0x17] = 1, lengths37[0x18] = 1;
    return {{0x36, std::vector<int>(41, 32)}, {0x37, lengths37}, {0x3A, {3, 32, 7}}};
}

// Frames of a set: the pieces of each frame-table word.
std::vector<std::vector<std::array<uint8_t, 4>>> frames_of(uint8_t bank, int set, int length = 32) {
    const uint16_t table = image_word(bank, uint16_t(0x4008 + 2 * set));
    std::vector<std::vector<std::array<uint8_t, 4>>> frames;
    for (int f = 0; f < length; ++f) {
        const uint16_t frame = image_word(bank, uint16_t(table + 2 * f));
        std::vector<std::array<uint8_t, 4>> pieces;
        // A piece is four bytes, and $80 in the place of its first byte ends the frame. The loop
        // stops only after a 41st piece, so a frame that is too long or has no end shows up as 41
        // and fails the limit of 40.
        for (uint16_t at = frame; image_byte(bank, at) != 0x80 && pieces.size() <= 40; at = uint16_t(at + 4)) {
            pieces.push_back({image_byte(bank, at), image_byte(bank, uint16_t(at + 1)), image_byte(bank, uint16_t(at + 2)),
                              image_byte(bank, uint16_t(at + 3))});
        }
        frames.push_back(pieces);
    }
    return frames;
}

TEST(MetaspriteContent, TablesBlankFramesAndAttributes) {
    for (const MetaspriteBank& b : metasprite_banks()) {
        SCOPED_TRACE(testing::Message() << "bank $" << std::hex << int(b.bank));
        EXPECT_EQ(image_byte(b.bank, 0x4000), b.bank);
        for (size_t set = 0; set < b.lengths.size(); ++set) {
            SCOPED_TRACE(testing::Message() << "set " << set);
            const uint16_t table = image_word(b.bank, uint16_t(0x4008 + 2 * set));
            // each set's frame table follows the previous set's frames; the first follows the composer
            if (set == 0) {
                // The set table's own length moves the start: in bank $37 its 25 words take 50
                // bytes, so the first frame table is at $4008 + 50 + 726 = $4310.
                EXPECT_EQ(table, 0x4008 + 2 * b.lengths.size() + 726);
            }
            for (int f = 0; f < b.lengths[set]; ++f) {
                const uint16_t frame = image_word(b.bank, uint16_t(table + 2 * f));
                // The bound is the address of the table's last word, so a frame address that
                // points back into the earlier words fails.
                EXPECT_GT(frame, table + 2 * (b.lengths[set] - 1)) << "frame " << f;
                EXPECT_LT(frame, 0x8000) << "frame " << f;
            }
            const auto frames = frames_of(b.bank, int(set), b.lengths[set]);
            // Shorter tables have no entry $1F, and at() would throw for them.
            if (b.lengths[set] == 32) {
                EXPECT_TRUE(frames.at(0x1F).empty()) << "frame $1F";
            }
            for (const auto& pieces : frames) {
                EXPECT_LE(pieces.size(), 40u);
                // Bits 7 and 3 must be clear. In Game Boy Color object attributes they choose the
                // priority against the background and the tile bank.
                for (const auto& p : pieces) EXPECT_EQ(p[3] & 0x88, 0) << "attributes " << int(p[3]);
            }
        }
    }
}

TEST(MetaspriteContent, TellingFrames) {
    // This frame uses all 40 objects the hardware has, so it reaches the limit checked above
    // exactly.
    EXPECT_EQ(frames_of(0x37, 5).at(0).size(), 40u);
    for (int set : {0x15, 0x16, 0x17}) {
        const auto emblem = frames_of(0x37, set, 1).at(0);
        // An empty frame would leave `lowest` at $FF and give a misleading failure below.
        ASSERT_FALSE(emblem.empty()) << "set " << set;
        uint8_t lowest = 0xFF;
        for (const auto& p : emblem) lowest = std::min(lowest, p[2]);
        EXPECT_EQ(lowest, 0) << "set " << set;  // the title's own tiles from 0
    }
    const auto opening = frames_of(0x3A, 1);
    for (const auto& p : opening.at(0)) {
        // The two offsets are signed bytes, so $FF would be -1, a piece above or left of the
        // origin.
        EXPECT_GE(int8_t(p[0]), 0);
        EXPECT_GE(int8_t(p[1]), 0);
    }
}

TEST(FigurePalettes, ThirtyNineBehindTheScripts) {
    // colour 0 of each palette is the transparent one and every colour is 15-bit
    for (int p = 0; p < 39; ++p) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(image_word(FIGURE_BANK, uint16_t(0x4C01 + 8 * p + 2 * c)) & 0x8000, 0) << "palette " << p;
        }
    }
    // 39 palettes of 8 bytes take $138 bytes, so the first byte behind them is $4C01 + $138 =
    // $4D39.
    EXPECT_EQ(image_word(FIGURE_BANK, 0x4D39), 0x0550) << "the battle backdrops' first packed tiles follow";
}

}  // namespace
