// The runner's walk and camera waits on both paths, started by the commands
// that set them: the walk of the player or an object by a distance ($24,
// $25) or to a place ($27, $28), the camera's pans ($36, $37, and $27/$28
// for the camera), the facing lock ($39, $3A), set_facing ($26),
// set_object_sprite ($21) and the byte wait ($3D), frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t TILE_RELOAD = 0x4A8E, BACKGROUND_DRAW = 0x4B29;

bool walking(GuestMachine& m) { return m.read8(SCRIPT_FLAGS) & WALK; }

// The walk moves in the first N frames whose counter AND 3 is not 1, clears
// bit 3 in the next such frame, and the next word runs a frame later.
TEST(WalkWait, NPixelsInTheFirstNMovingFrames) {
    ScriptFrames s({cmd(0x24), 0, 5, END});
    ASSERT_EQ(s.flags(), RUNNING | WALK);
    EXPECT_EQ(s.t().read8(SCRIPT_MOVER), 0);
    const std::vector<uint16_t> xs = {0x201, 0x201, 0x202, 0x203, 0x204, 0x204, 0x205};
    for (size_t f = 0; f < xs.size(); ++f) {
        s.frame(uint16_t(f));
        EXPECT_EQ(read16(s.t(), PLAYER_X), xs[f]) << f;
        EXPECT_EQ(s.t().read8(PLAYER_FLAGS) & 1, 1) << f;
        EXPECT_EQ(s.t().read8(PLAYER_FACING), 2) << f;
        EXPECT_EQ(s.flags(), RUNNING | WALK) << f;
    }
    s.frame(7);  // 5 pixels done: the walk ends
    EXPECT_EQ(s.flags(), RUNNING);
    EXPECT_EQ(s.t().read8(PLAYER_FLAGS) & 1, 0);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x205);
    s.frame(8);  // the end word
    EXPECT_EQ(s.flags(), 0);
}

TEST(WalkWait, BothCountsZeroEndInTheFirstMovingFrame) {
    ScriptFrames s({cmd(0x24), 0, 0, END});
    s.frame(1);  // resting frame: marked moving, nothing else
    EXPECT_EQ(s.flags(), RUNNING | WALK);
    EXPECT_EQ(s.t().read8(PLAYER_FLAGS) & 1, 1);
    s.frame(2);
    EXPECT_EQ(s.flags(), RUNNING);
    EXPECT_EQ(s.t().read8(PLAYER_FLAGS) & 1, 0);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);
    EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x180);
    EXPECT_EQ(s.t().read8(PLAYER_FACING), 0);
}

struct MinusOne {
    const char* name;
    uint8_t command;
    uint16_t x, y;
    uint8_t facing;
};

TEST(WalkWait, MinusOneMovesOnePixelBack) {
    for (const MinusOne& c : {MinusOne{"left", 0x24, 0x1FF, 0x180, 3}, MinusOne{"up", 0x25, 0x200, 0x17F, 1}}) {
        ScriptFrames s({cmd(c.command), 0, 0xFFFF, END});
        s.frame(0);
        EXPECT_EQ(read16(s.t(), PLAYER_X), c.x) << c.name;
        EXPECT_EQ(read16(s.t(), PLAYER_Y), c.y) << c.name;
        EXPECT_EQ(s.t().read8(PLAYER_FACING), c.facing) << c.name;
        s.frame(2);
        EXPECT_EQ(s.flags(), RUNNING) << c.name;
        EXPECT_EQ(read16(s.t(), SCRIPT_DX), 0) << c.name;
        EXPECT_EQ(read16(s.t(), SCRIPT_DY), 0) << c.name;
    }
}

// The walkers rest in the frames whose counter has its low two bits 01, and
// only in those, whatever the higher bits.
TEST(WalkWait, PlayerAndObjectRestWhenTheCounterEndsIn01) {
    for (uint16_t mover : {uint16_t(0), uint16_t(1)}) {
        ScriptFrames s({cmd(0x24), mover, 8, END}, [](GuestMachine& m) { put_object(m, 1, 0x100, 0x100, 2); });
        const uint16_t x = mover ? uint16_t(object_record(1) + 0x18) : PLAYER_X;
        const uint16_t from = mover ? 0x100 : 0x200;
        const std::vector<uint16_t> frames = {0xF0, 0xF1, 0xF2, 0xF3, 0xF5, 0x1D};
        const std::vector<int> moved = {1, 1, 2, 3, 3, 3};
        for (size_t f = 0; f < frames.size(); ++f) {
            s.frame(frames[f]);
            EXPECT_EQ(read16(s.t(), x), from + moved[f]) << "mover " << mover << " frame " << frames[f];
        }
    }
}

// A count is a signed word: bit 15 alone gives the way, and a step borrows
// from or carries into the high byte.
TEST(WalkWait, ACountIsASignedWord) {
    struct Case {
        const char* name;
        uint8_t command;
        uint16_t count, left, x, y;
        uint8_t facing;
    };
    for (const Case& c : {Case{"right 256", 0x24, 0x0100, 0x00FF, 0x201, 0x180, 2},
                          Case{"right 16384", 0x24, 0x4000, 0x3FFF, 0x201, 0x180, 2},
                          Case{"down 512", 0x25, 0x0200, 0x01FF, 0x200, 0x181, 0},
                          Case{"up 16385", 0x25, 0xBFFF, 0xC000, 0x200, 0x17F, 1},
                          Case{"left 257", 0x24, 0xFEFF, 0xFF00, 0x1FF, 0x180, 3}}) {
        ScriptFrames s({cmd(c.command), 0, c.count, END});
        s.frame(0);
        EXPECT_EQ(read16(s.t(), c.command == 0x24 ? SCRIPT_DX : SCRIPT_DY), c.left) << c.name;
        EXPECT_EQ(read16(s.t(), PLAYER_X), c.x) << c.name;
        EXPECT_EQ(read16(s.t(), PLAYER_Y), c.y) << c.name;
        EXPECT_EQ(s.t().read8(PLAYER_FACING), c.facing) << c.name;
        EXPECT_EQ(s.flags(), RUNNING | WALK) << c.name;
    }
}

// script_pc is a word: an operand fetched past index $FF carries into the
// high byte, and the colour fade's step back from index $100 borrows from it.
TEST(ScriptPc, CarriesAndBorrowsAcrossIndex256) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { running_from_index_ff(m, {cmd(0x0A), 0xC100, 0x77, END}); });
    GuestCallPair r = pair.call(INTERPRETER, RUNNER);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(pair.translated.read8(0xC100), 0x77);
    EXPECT_EQ(read16(pair.translated, SCRIPT_PC), 0x0102) << "on the end word";
    EXPECT_EQ(pair.translated.read8(SCRIPT_FLAGS), 0);

    GuestMachinePair fade;
    fade.both([](GuestMachine& m) { running_from_index_ff(m, {cmd(0x69), cmd(0x6B), END}); });
    r = fade.call(INTERPRETER, RUNNER);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(read16(fade.translated, SCRIPT_PC), 0x00FF) << "one word back from $100";
    EXPECT_EQ(fade.translated.read8(SCRIPT_FLAGS), RUNNING);
}

// An object walking x then y: its tiles reload on the first step of each new
// direction only; one already facing its way is never reloaded.
TEST(WalkWait, ATurningObjectReloadsOncePerDirection) {
    struct Case {
        const char* name;
        uint8_t facing;
        int reloads;
    };
    for (const Case& c : {Case{"facing down", 0, 2}, Case{"facing right", 2, 1}}) {
        int reloads = 0;
        ScriptFrames r({cmd(0x24), 2, 3, END}, [&](GuestMachine& m) {
            put_object(m, 1, 0x100, 0x100, 0);
            put_object(m, 2, 0x120, 0x140, c.facing);
            write16(m, SCRIPT_DY, 2);  // both counts: an L-shaped walk
        });
        for (uint16_t f = 0; walking(r.t()) && f < 40; ++f) {
            r.frame(f);
            reloads += r.entered(0x02, TILE_RELOAD);
            EXPECT_EQ(r.t().read8(object_record(2) + 5) & 0x40, 0) << c.name;
        }
        EXPECT_EQ(reloads, c.reloads) << c.name;
        const uint16_t o = object_record(2);
        EXPECT_EQ(read16(r.t(), o + 0x18), 0x123) << c.name;
        EXPECT_EQ(read16(r.t(), o + 0x1A), 0x142) << c.name;
        EXPECT_EQ(r.t().read8(o + 6), 0) << c.name;  // last step down
        EXPECT_EQ(r.t().read8(o + 5) & 1, 0) << c.name;
        EXPECT_EQ(read16(r.t(), object_record(1) + 0x18), 0x100) << c.name;
    }
}

TEST(WalkWait, TheFacingLockKeepsFacingAndTiles) {
    ScriptFrames s({cmd(0x39), cmd(0x24), 0, 4, cmd(0x24), 1, 4, cmd(0x3A), cmd(0x24), 0, 2, END},
                   [](GuestMachine& m) {
                       put_object(m, 1, 0x100, 0x100, 1);
                       m.write8(PLAYER_FACING, 1);
                   });
    ASSERT_EQ(s.flags(), RUNNING | WALK | LOCK);
    int reloads = 0;
    for (uint16_t f = 0; f < 40 && s.flags() & LOCK; ++f) {
        s.frame(f);
        reloads += s.entered(0x02, TILE_RELOAD);
    }
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x204);
    EXPECT_EQ(s.t().read8(PLAYER_FACING), 1);
    EXPECT_EQ(read16(s.t(), object_record(1) + 0x18), 0x104);
    EXPECT_EQ(s.t().read8(object_record(1) + 6), 1);
    // unlocked: the next walk turns the player again
    s.frames_while(40, walking);
    EXPECT_EQ(s.t().read8(PLAYER_FACING), 2);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x206);
}

// A pan of N pixels takes N frames and one that clears bit 7; the background
// objects are drawn on every 8th pixel, not in the ending frame, and never on
// a dark map.
TEST(CameraPan, NFramesPlusOneWithTheObjectDrawEvery8Pixels) {
    struct Case {
        uint16_t from;
        uint8_t light;
    };
    // from $1D8 the 8-pixel marks $1E0 and $1E8 have bits 5-7 set
    for (const Case& c : {Case{0x100, 0}, Case{0x100, 1}, Case{0x1D8, 0}}) {
        const uint8_t light = c.light;
        ScriptFrames s({cmd(0x36), 16, END}, [&](GuestMachine& m) {
            write16(m, SCROLL_X, c.from);
            m.write8(LIGHT_MODE, light);
        });
        std::vector<int> drawn;
        for (uint16_t f = 0; f < 17; ++f) {
            s.frame(f);
            if (s.entered(0x02, BACKGROUND_DRAW)) drawn.push_back(f);
            EXPECT_EQ(read16(s.t(), SCROLL_X), c.from + std::min(f + 1, 16)) << f;
        }
        EXPECT_EQ(s.flags(), RUNNING) << int(light);
        EXPECT_EQ(drawn, light ? std::vector<int>{} : (std::vector<int>{7, 15})) << int(light) << " from " << c.from;
        EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);
        s.frame(17);
        EXPECT_EQ(s.flags(), 0);
    }
}

TEST(CameraPan, NegativeAndThenTheOtherAxis) {
    ScriptFrames s({cmd(0x37), 3, END}, [](GuestMachine& m) { write16(m, SCRIPT_DX, 0xFFFE); });
    EXPECT_EQ(s.flags(), RUNNING | CAMERA);
    const std::vector<std::pair<uint16_t, uint16_t>> steps = {{0x1A7, 0x138}, {0x1A6, 0x138}, {0x1A6, 0x139},
                                                              {0x1A6, 0x13A}, {0x1A6, 0x13B}};
    for (size_t f = 0; f < steps.size(); ++f) {
        s.frame(uint16_t(f));
        EXPECT_EQ(read16(s.t(), SCROLL_X), steps[f].first) << f;
        EXPECT_EQ(read16(s.t(), SCROLL_Y), steps[f].second) << f;
    }
    s.frame(5);
    EXPECT_EQ(s.flags(), RUNNING);
}

TEST(CameraPan, ZeroEndsInItsFirstFrame) {
    ScriptFrames s({cmd(0x36), 0, END});
    s.frame(1);
    EXPECT_EQ(s.flags(), RUNNING);
    s.frame(2);
    EXPECT_EQ(s.flags(), 0);
}

TEST(RunnerWaits, TheTickWaitHoldsTheWalk) {
    ScriptFrames s({cmd(0x24), 0, 2, END}, [](GuestMachine& m) { m.write8(SCRIPT_TIMER, 1); });
    s.pair.both([](GuestMachine& m) { m.write8(SCRIPT_FLAGS, RUNNING | TICKS | WALK); });
    s.frame(3);
    s.frame(8);  // the tick wait ends here; nothing walked
    EXPECT_EQ(s.flags(), RUNNING | WALK);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);
    s.frame(9);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);  // a resting frame
    s.frame(10);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x201);
}

// move_to_x / move_to_y: the distance from where the mover stands, or for
// the camera the pan that puts the target where the player stands on screen.
TEST(MoveTo, PlayerObjectAndCamera) {
    struct Case {
        const char* name;
        uint8_t command;
        uint16_t mover, target;
        uint16_t count_at;
        uint16_t distance;
        uint8_t bit;
    };
    for (const Case& c : {
             Case{"player x", 0x27, 0, 0x1F0, SCRIPT_DX, 0xFFF0, WALK},
             Case{"player y", 0x28, 0, 0x1A0, SCRIPT_DY, 0x0020, WALK},
             Case{"object x", 0x27, 2, 0x130, SCRIPT_DX, 0x0010, WALK},
             Case{"object y", 0x28, 2, 0x100, SCRIPT_DY, 0xFFC0, WALK},
             Case{"camera x", 0x27, 0xFF, 0x1A8 + 0x58, SCRIPT_DX, 0x0000, CAMERA},
             Case{"camera y", 0x28, 0xFF, 0x100, SCRIPT_DY, uint16_t(0x100 - 0x48 - 0x138), CAMERA},
             Case{"mover high byte ignored", 0x27, 0x0100, 0x200, SCRIPT_DX, 0x0000, WALK},
         }) {
        ScriptFrames s({cmd(c.command), c.mover, c.target, END},
                       [](GuestMachine& m) { put_object(m, 2, 0x120, 0x140, 0); });
        EXPECT_EQ(s.t().read8(SCRIPT_MOVER), uint8_t(c.mover)) << c.name;
        EXPECT_EQ(read16(s.t(), c.count_at), c.distance) << c.name;
        EXPECT_EQ(s.flags(), RUNNING | c.bit) << c.name;
        EXPECT_EQ(read16(s.t(), c.count_at == SCRIPT_DX ? SCRIPT_DY : SCRIPT_DX), 0) << c.name;
    }
}

// $FFF0 walks 16 pixels left; the walk to y of an object ends where it aims.
TEST(MoveTo, WalksEndOnTheTarget) {
    ScriptFrames s({cmd(0x24), 0, 0xFFF0, cmd(0x28), 1, 0x0F0, END},
                   [](GuestMachine& m) { put_object(m, 1, 0x100, 0x100, 0); });
    s.frames_while(0, [](GuestMachine& m) { return m.read8(SCRIPT_FLAGS) != 0; });
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x1F0);
    EXPECT_EQ(s.t().read8(PLAYER_FACING), 3);
    EXPECT_EQ(read16(s.t(), object_record(1) + 0x1A), 0x0F0);
    EXPECT_EQ(s.t().read8(object_record(1) + 6), 1);
}

TEST(SetFacing, PlayerAboveTwoIsLeftObjectStoredAsGiven) {
    struct Case {
        const char* name;
        uint16_t mover, facing;
        uint8_t player, object;
        int reloads;
    };
    for (const Case& c : {Case{"player 7", 0, 7, 3, 0, 0}, Case{"player 2", 0, 0x0102, 2, 0, 0},
                          Case{"object 7", 1, 7, 0, 7, 1}, Case{"object 1", 1, 1, 0, 1, 1}}) {
        ScriptFrames s({cmd(0x26), c.mover, c.facing, END}, [](GuestMachine& m) {
            put_object(m, 1, 0x100, 0x100, 0);
            m.write8(PLAYER_FACING, 0);
        });
        EXPECT_EQ(s.flags(), 0) << c.name;  // continued to the end
        EXPECT_EQ(s.t().read8(PLAYER_FACING), c.player) << c.name;
        EXPECT_EQ(s.t().read8(object_record(1) + 6), c.object) << c.name;
        EXPECT_EQ(s.entered(0x02, TILE_RELOAD), c.reloads) << c.name;
    }
}

TEST(SetObjectSprite, StoresAndRedrawsUnlessInAnotherZone) {
    for (bool hidden : {false, true}) {
        ScriptFrames s({cmd(0x21), 1, 0x0186, END}, [&](GuestMachine& m) {
            put_object(m, 1, 0x100, 0x100, 0);
            put_object(m, 2, 0x120, 0x100, 0);
            m.write8(object_record(2), hidden ? 0x60 : 0x20);
        });
        EXPECT_EQ(s.t().read8(object_record(2) + 1), 0x86) << hidden;
        EXPECT_EQ(s.t().read8(object_record(1) + 1), 0x0B) << hidden;
        EXPECT_EQ(s.entered(0x02, 0x4BF3), hidden ? 0 : 1) << hidden;
        EXPECT_EQ(s.flags(), 0) << hidden;
    }
}

// The byte wait: on at once when equal, else the same command a frame later.
TEST(ByteWait, ContinuesOnceTheByteHoldsTheValue) {
    constexpr uint16_t BYTE = 0xC100;
    ScriptFrames s({cmd(0x03), 1, cmd(0x3D), BYTE, 0x0105, cmd(0x0A), 0xC101, 0x77, END});
    EXPECT_EQ(s.flags(), RUNNING);
    EXPECT_EQ(read16(s.t(), SCRIPT_PC), 1);  // the word before the command
    s.frame(0);
    EXPECT_EQ(read16(s.t(), SCRIPT_PC), 1);
    EXPECT_EQ(s.t().read8(0xC101), 0);
    s.pair.both([](GuestMachine& m) { m.write8(BYTE, 5); });
    s.frame(1);
    EXPECT_EQ(s.flags(), 0);
    EXPECT_EQ(s.t().read8(0xC101), 0x77);
}

TEST(ByteWait, AlreadyEqualGoesOnInTheSameFrame) {
    ScriptFrames s({cmd(0x3D), 0xC100, 0, cmd(0x0A), 0xC101, 0x77, END});
    EXPECT_EQ(s.flags(), 0);
    EXPECT_EQ(s.t().read8(0xC101), 0x77);
}

TEST(ByteWait, AsTheFirstWordStepsBackToFFFF) {
    ScriptFrames s({cmd(0x3D), 0xC100, 1, END});
    EXPECT_EQ(read16(s.t(), SCRIPT_PC), 0xFFFF);
    EXPECT_EQ(s.flags(), RUNNING);
    s.frame(0);
    EXPECT_EQ(read16(s.t(), SCRIPT_PC), 0xFFFF);
    s.pair.both([](GuestMachine& m) { m.write8(0xC100, 1); });
    s.frame(1);
    EXPECT_EQ(s.flags(), 0);
}

TEST(FacingLock, SetAndClearedAndGoneWithTheScript) {
    ScriptFrames s({cmd(0x39), cmd(0x3D), 0xC100, 1, cmd(0x3A), cmd(0x39), END});
    EXPECT_EQ(s.flags(), RUNNING | LOCK);
    s.pair.both([](GuestMachine& m) { m.write8(0xC100, 1); });
    s.frame(0);
    EXPECT_EQ(s.flags(), 0);  // locked again, then the end stores 0
}

}  // namespace
