// The field's animation step (05:4001) on both paths: how each kind of
// script step acts (frames and their calls, sound requests, the control
// steps, the end), the two ways to start a record, and the nine scripts of
// the table as the image holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/objects/object_world.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::objects;

constexpr uint16_t STEP = 0x4001, ROOT = 0x40D4, TABLE_0 = 0x40D6, RECORD = 0xCC77 + 0x10;
constexpr uint16_t SFX_REQUEST_CELL = 0xC8A6;

// Record bytes: running, table, animation, step, frame, calls left.
struct Record {
    uint8_t state, table, animation, step, frame, left;
    bool operator==(const Record&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "{" << int(r.state) << " " << int(r.table) << " " << int(r.animation) << " step " << int(r.step)
              << " frame " << int(r.frame) << " left " << int(r.left) << "}";
}

Record read_record(GuestMachine& m) {
    const Bytes b = m.read(RECORD, 6);
    return {b[0], b[1], b[2], b[3], b[4], b[5]};
}

uint16_t script_address(uint8_t animation) { return rom_word(5, uint16_t(TABLE_0 + 2 * animation)); }

// Machines whose animation 0 is `script` (written over the image's), the
// record at RECORD as given.
struct Animation {
    GuestMachinePair pair;
    Animation(const Record& start, const Bytes& script = {}) {
        pair.both([&](GuestMachine& m) {
            fill_ram(m, 0);
            if (!script.empty()) patch_rom(m, 5, script_address(0), script);
            m.write(RECORD, Bytes{start.state, start.table, start.animation, start.step, start.frame, start.left});
            write16(m, SPRITE_ANIM_STATE, RECORD);
        });
    }
    // One call; the record after it and the sound asked for in it (0: none).
    Record call(uint8_t* sound = nullptr) {
        pair.both([](GuestMachine& m) { m.write8(SFX_REQUEST_CELL, 0); });
        const GuestCallPair c = pair.call(5, STEP);
        EXPECT_EQ(c.difference, "");
        EXPECT_TRUE(c.translated.returned);
        if (sound) *sound = pair.translated.read8(SFX_REQUEST_CELL);
        return read_record(pair.translated);
    }
};

TEST(AnimationStep, FramesLastTheirCallsPlusOne) {
    Animation a({0, 0, 0, 0, 0, 0}, {0x00, 0x00, 0x01, 0x01, 0x02, 0xFF});
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 0, 0, 0})) << "started at step 0";
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 1, 1})) << "duration 0: one call";
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 2, 2, 0xFF})) << "duration 1: two calls";
    for (int n = 0; n < 3; ++n) EXPECT_EQ(a.call(), (Record{1, 0, 0, 2, 2, 0xFF})) << "duration $FF: for good";
}

TEST(AnimationStep, SoundStepsChainWithTheirRequest) {
    Animation a({0, 0, 0, 0, 0, 0}, {0xFD, 0x33, 0x07, 0x00, 0xFD, 0x44, 0xFD, 0x55, 0x08, 0x02});
    uint8_t sound = 0;
    EXPECT_EQ(a.call(&sound), (Record{1, 0, 0, 1, 7, 0}));
    EXPECT_EQ(sound, 0x33);
    EXPECT_EQ(a.call(&sound), (Record{1, 0, 0, 4, 8, 2})) << "two sound steps in one call";
    EXPECT_EQ(sound, 0x55) << "the last request stands";
    EXPECT_EQ(a.call(&sound), (Record{1, 0, 0, 4, 8, 1}));
    EXPECT_EQ(sound, 0);
}

TEST(AnimationStep, ControlStepZeroHoldsFrameFF) {
    Animation a({0, 0, 0, 0, 0, 0}, {0x03, 0x00, 0xFE, 0x00, 0x04, 0x00});
    a.call();
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 0xFF, 0xFF}));
    for (int n = 0; n < 3; ++n) EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 0xFF, 0xFF})) << "running, never changing";
}

// $FE 1-3 go straight on; so does a second byte above 4, which no script has.
TEST(AnimationStep, ControlStepsOneToThreeChain) {
    Animation a({0, 0, 0, 0, 0, 0}, {0xFE, 0x01, 0xFE, 0x02, 0xFE, 0x03, 0xFE, 0x05, 0xFE, 0x80, 0x09, 0x03});
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 5, 9, 3}));
}

TEST(AnimationStep, ControlStepFourLoopsToStepOne) {
    Animation a({0, 0, 0, 0, 0, 0}, {0x01, 0x00, 0x02, 0x00, 0xFE, 0x04, 0x03, 0x00});
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 2, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 2, 1})) << "step 1 again, the frame kept one call more";
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 2, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 2, 1})) << "then step 2, the loop again";
}

TEST(AnimationStep, EndStepStopsTheRecord) {
    Animation a({0, 0, 0, 0, 0, 0}, {0x06, 0x00, 0xFF, 0xFF, 0x07, 0x00});
    a.call();
    EXPECT_EQ(a.call(), (Record{0, 0, 0, 1, 6, 0})) << "frame and calls kept";
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 0, 6, 0})) << "a stopped record starts again at step 0";
}

// First bytes $F8-$FC, and $FF with another second byte, are frames.
TEST(AnimationStep, OtherHighFirstBytesAreFrames) {
    Animation a({0, 0, 0, 0, 0, 0}, {0xF8, 0x00, 0xFC, 0x00, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0xFF});
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 0, 0xF8, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 1, 0xFC, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 2, 0xFF, 0}));
    EXPECT_EQ(a.call(), (Record{1, 0, 0, 3, 0xFF, 0xFE}));
}

// Started by its owner with state 1, step 0 and no calls left, the record
// shows step 1 on the first call.
TEST(AnimationStep, StateOneStartShowsStepOne) {
    Animation a({1, 0, 2, 0, 0, 0});
    EXPECT_EQ(a.call(), (Record{1, 0, 2, 1, 0, 8}));
}

// Animation 5: sound $32 on the very call that shows each of frames 0-9.
TEST(AnimationScripts, Animation5SoundsWithEachFrame) {
    Animation a({0, 0, 5, 0, 0, 0});
    uint8_t sound = 0;
    EXPECT_EQ(a.call(&sound), (Record{1, 0, 5, 0, 0, 1}));
    EXPECT_EQ(sound, 0);
    std::vector<int> sounded;
    for (int n = 0; n < 200; ++n) {
        const Record r = a.call(&sound);
        if (sound) {
            EXPECT_EQ(sound, 0x32);
            EXPECT_EQ(r.left, 8) << "with a frame just loaded";
            sounded.push_back(r.frame);
        }
        if (!r.state) break;
    }
    EXPECT_EQ(sounded, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Animation 0 ends holding frame $FF, running; animation 1 ends idle on $14.
TEST(AnimationScripts, HowAnimationsZeroAndOneEnd) {
    for (const uint8_t animation : {uint8_t(0), uint8_t(1)}) {
        Animation a({0, 0, animation, 0, 0, 0});
        Record last{};
        int calls = 0;
        for (; calls < 400; ++calls) {
            const Record r = a.call();
            if (r == last || !r.state) {
                last = r;
                break;
            }
            last = r;
        }
        if (animation == 0) {
            EXPECT_EQ(last, (Record{1, 0, 0, 7, 0xFF, 0xFF}));
        } else {
            EXPECT_EQ(last, (Record{0, 0, 1, 32, 0x14, 0}));
        }
    }
}

// The table and the nine scripts as the image holds them: their places,
// steps and last steps.
TEST(AnimationScripts, TheTableOfScripts) {
    EXPECT_EQ(rom_word(5, ROOT), TABLE_0);
    const struct {
        uint16_t at;
        int steps;
        uint8_t end_first, end_second;
    } scripts[9] = {{0x40E8, 8, 0xFE, 0x00},  {0x40F8, 33, 0xFF, 0xFF}, {0x413A, 7, 0xFF, 0xFF},
                    {0x4148, 74, 0xFF, 0xFF}, {0x41DC, 37, 0xFF, 0xFF}, {0x4226, 22, 0xFF, 0xFF},
                    {0x4252, 3, 0xFF, 0xFF},  {0x4258, 11, 0xFF, 0xFF}, {0x426E, 12, 0xFF, 0xFF}};
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE("animation " + std::to_string(a));
        EXPECT_EQ(script_address(uint8_t(a)), scripts[a].at);
        const uint16_t last = uint16_t(scripts[a].at + 2 * (scripts[a].steps - 1));
        EXPECT_EQ(rom_byte(5, last), scripts[a].end_first);
        EXPECT_EQ(rom_byte(5, uint16_t(last + 1)), scripts[a].end_second);
        EXPECT_EQ(rom_byte(5, uint16_t(scripts[a].at + 1)), 1) << "the first step lasts two calls";
        EXPECT_EQ(rom_byte(5, scripts[a].at), rom_byte(5, uint16_t(scripts[a].at + 2 + 2 * (rom_byte(5, uint16_t(scripts[a].at + 2)) == 0xFD))))
            << "the first frame is the next frame step's";
    }
    EXPECT_EQ(rom_bytes(5, 0x4252, 6), (Bytes{0x09, 0x01, 0x09, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(rom_bytes(5, 0x40E8, 16),
              (Bytes{0x00, 0x01, 0x00, 0x0B, 0x01, 0x13, 0x02, 0x0B, 0x03, 0x0B, 0x04, 0x0B, 0x04, 0x0B, 0xFE, 0x00}));
}

}  // namespace
