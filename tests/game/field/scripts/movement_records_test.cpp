// The movement records on both paths: walks by counts and the nine motions
// of records 0-16 served by the runner beside a running script ($2F, $30,
// $31), twice a frame after $32, the passes that clear bits 4 and 6, and the
// motion tables of the built image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t TILE_RELOAD = 0x4A8E, EXTRA_Y = 0xCB10, HOLD = 0xC100;

// The script stands on a byte wait after `words`, so the records go on.
std::vector<uint16_t> held(std::vector<uint16_t> words) {
    words.insert(words.end(), {cmd(0x3D), HOLD, 1, END});
    return words;
}

uint16_t record(int n) { return uint16_t(MOVE_RECORDS + 8 * n); }
bool records_on(GuestMachine& m) { return m.read8(SCRIPT_FLAGS) & (RECORDS | RECORDS2); }

TEST(MoveRecordCommands, FillTheirRecordAndGoOn) {
    ScriptFrames s(held({cmd(0x2F), 3, 0xFFF0, cmd(0x30), 3, 0x0020, cmd(0x31), 0x0605}), [](GuestMachine& m) {
        m.fill(record(3), 8, 0xAA);
        m.fill(record(5), 8, 0xBB);
    });
    EXPECT_EQ(s.flags(), RUNNING | RECORDS);
    EXPECT_EQ(s.t().read(record(3), 8), (std::vector<uint8_t>{1, 0xAA, 0, 3, 0xF0, 0xFF, 0x20, 0x00}));
    EXPECT_EQ(s.t().read(record(5), 8), (std::vector<uint8_t>{1, 0, 6, 5, 0xBB, 0xBB, 0xBB, 0xBB}));
}

// Mode 2 on the player: 47 services each write his place into the next trail
// entry, the 48th ends the record, and the pass after clears bit 4.
TEST(MoveRecords, GatheringFillsAllTrailEntries) {
    ScriptFrames s(held({cmd(0x31), 0x0200}), [](GuestMachine& m) {
        m.write8(PLAYER_FACING, 2);
        m.write8(TRAIL_INDEX, 5);
    });
    for (uint16_t f = 0; f < 48; ++f) s.frame(f);
    EXPECT_EQ(s.t().read8(record(0)), 0);
    EXPECT_EQ(s.flags(), RUNNING | RECORDS);
    s.frame(48);
    EXPECT_EQ(s.flags(), RUNNING);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(s.t().read(uint16_t(TRAIL + 5 * i), 5), (std::vector<uint8_t>{0x00, 0x02, 0x80, 0x01, 2})) << i;
    EXPECT_EQ(s.t().read8(TRAIL_INDEX), (5 + 47) % 33);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);
}

TEST(MoveRecords, ZeroCountsEndInTheFirstMovingFrame) {
    ScriptFrames s(held({cmd(0x2F), 0, 0}));
    s.frame(1);
    EXPECT_EQ(s.t().read8(record(0)), 1);
    EXPECT_EQ(s.t().read8(PLAYER_FLAGS) & 1, 1);
    s.frame(2);
    EXPECT_EQ(s.t().read8(record(0)), 0);
    EXPECT_EQ(s.t().read8(PLAYER_FLAGS) & 1, 0);
    EXPECT_EQ(s.flags(), RUNNING | RECORDS);
    s.frame(3);
    EXPECT_EQ(s.flags(), RUNNING);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);
}

// Without bit 6 the bits clear a frame after the last record ends; with it,
// in the same frame (its second pass).
TEST(MoveRecords, BitsClearOnePassAfterTheLastRecord) {
    for (bool doubled : {false, true}) {
        std::vector<uint16_t> words = {cmd(0x2F), 0, 2};
        if (doubled) words.push_back(cmd(0x32));
        ScriptFrames s(held(words));
        int ended = -1, cleared = -1;
        for (uint16_t f = 0; f < 12 && cleared < 0; ++f) {
            s.frame(f);
            if (ended < 0 && s.t().read8(record(0)) == 0) ended = f;
            if (!(s.flags() & RECORDS)) cleared = f;
        }
        EXPECT_EQ(cleared, ended + (doubled ? 0 : 1)) << doubled;
        EXPECT_EQ(s.flags() & RECORDS2, 0) << doubled;
    }
}

TEST(MoveRecords, DoublePaceAloneClearsOnTheNextFrame) {
    ScriptFrames s(held({cmd(0x32)}));
    EXPECT_EQ(s.flags(), RUNNING | RECORDS2);
    s.frame(0);
    EXPECT_EQ(s.flags(), RUNNING);
}

TEST(MoveRecords, DoublePaceWalksTwoPixelsInMovingFrames) {
    ScriptFrames s(held({cmd(0x2F), 0, 6, cmd(0x32)}));
    const std::vector<uint16_t> xs = {0x202, 0x202, 0x204, 0x206};
    for (size_t f = 0; f < xs.size(); ++f) {
        s.frame(uint16_t(f));
        EXPECT_EQ(read16(s.t(), PLAYER_X), xs[f]) << f;
    }
}

TEST(MoveRecords, DoublePaceServesAMotionTwice) {
    ScriptFrames s(held({cmd(0x31), 0x0800, cmd(0x32)}));
    s.frame(0);
    EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x188);
    EXPECT_EQ(s.t().read8(record(0) + 1), 2);
}

// Mode 1: the player turns down, right, up, left in frames with bit 0 clear,
// twice a frame at double pace, and slides 4 pixels a service.
TEST(MoveRecords, SpinTurnsInEvenFrames) {
    for (bool doubled : {false, true}) {
        std::vector<uint16_t> words = {cmd(0x31), 0x0100};
        if (doubled) words.push_back(cmd(0x32));
        ScriptFrames s(held(words), [](GuestMachine& m) { m.write8(PLAYER_FACING, 0); });
        std::vector<int> facings;
        for (uint16_t f = 0; f < 4; ++f) {
            s.frame(f);
            facings.push_back(s.t().read8(PLAYER_FACING));
        }
        EXPECT_EQ(facings, doubled ? (std::vector<int>{1, 1, 0, 0}) : (std::vector<int>{2, 2, 1, 1})) << doubled;
        EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x180 + (doubled ? 32 : 16)) << doubled;
    }
}

// One turn from each facing: up turns left, left and any other value down.
TEST(MoveRecords, SpinTurnsFromEachFacing) {
    for (const auto& [from, to] : {std::pair<uint8_t, uint8_t>{1, 3}, {3, 0}, {9, 0}}) {
        ScriptFrames s(held({cmd(0x31), 0x0100}), [&](GuestMachine& m) { m.write8(PLAYER_FACING, from); });
        s.frame(0);
        EXPECT_EQ(s.t().read8(PLAYER_FACING), to) << int(from);
    }
}

// A mode byte past 9 walks by the counts, as mode 0 does.
TEST(MoveRecords, ModesPastNineWalk) {
    for (uint8_t mode : {uint8_t(10), uint8_t(0xFF)}) {
        for (uint16_t mover : {uint16_t(0), uint16_t(1)}) {
            ScriptFrames s(held({cmd(0x2F), mover, 3}), [](GuestMachine& m) { put_object(m, 1, 0x100, 0x100, 2); });
            s.pair.both([&](GuestMachine& m) { m.write8(uint16_t(record(mover) + 2), mode); });
            s.frames_while(0, records_on, 20);
            EXPECT_EQ(read16(s.t(), PLAYER_X), mover ? 0x200 : 0x203) << int(mode) << " mover " << mover;
            EXPECT_EQ(read16(s.t(), object_record(1) + 0x18), mover ? 0x103 : 0x100) << int(mode) << " mover " << mover;
            EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x180) << int(mode) << " mover " << mover;
            EXPECT_EQ(read16(s.t(), object_record(1) + 0x1A), 0x100) << int(mode) << " mover " << mover;
        }
    }
}

// Mode 9 moves the player 80 up in 20 services; the extra object rises with
// him while it is shown, and the record's own state and step are kept.
TEST(MoveRecords, SlideUpWithAndWithoutTheExtraObject) {
    for (bool shown : {false, true}) {
        ScriptFrames s(held({cmd(0x31), 0x0900}), [&](GuestMachine& m) {
            m.write8(EXTRA_OBJECT_STATE, shown ? 0x01 : 0x00);
            write16(m, EXTRA_Y, 0x0150);
        });
        int services = 0;
        for (uint16_t f = 0; f < 30 && s.t().read8(record(0)); ++f, ++services) s.frame(f);
        EXPECT_EQ(services, 21) << shown;  // the 21st finds the end
        EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x180 - 80) << shown;
        EXPECT_EQ(read16(s.t(), EXTRA_Y), shown ? 0x150 - 80 : 0x150) << shown;
    }
}

struct Motion {
    const char* name;
    uint8_t mode;
    int net_y, extreme_y, net_x;
};

// The net and extreme displacements of the motions on object 1.
TEST(MoveRecords, MotionDisplacements) {
    for (const Motion& c : {Motion{"dive left", 3, 112, 138, -48}, Motion{"short dive left", 4, 64, 90, -32},
                            Motion{"dive right", 5, 112, 138, 48}, Motion{"leap", 6, -48, -74, 0},
                            Motion{"short leap", 7, -32, -58, 0}, Motion{"slide down", 8, 80, 80, 0},
                            Motion{"slide up", 9, -80, -80, 0}}) {
        ScriptFrames s(held({cmd(0x31), uint16_t(c.mode << 8 | 1)}),
                       [](GuestMachine& m) { put_object(m, 1, 0x200, 0x200, 0); });
        const uint16_t o = object_record(1);
        int extreme = 0;
        for (uint16_t f = 0; f < 60 && s.t().read8(record(1)); ++f) {
            s.frame(f);
            const int dy = int16_t(read16(s.t(), o + 0x1A) - 0x200);
            if (std::abs(dy) > std::abs(extreme)) extreme = dy;
        }
        EXPECT_EQ(s.t().read8(record(1)), 0) << c.name;
        EXPECT_EQ(int16_t(read16(s.t(), o + 0x1A) - 0x200), c.net_y) << c.name;
        EXPECT_EQ(extreme, c.extreme_y) << c.name;
        EXPECT_EQ(int16_t(read16(s.t(), o + 0x18) - 0x200), c.net_x) << c.name;
        EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x180) << c.name;
        EXPECT_EQ(s.t().read8(o + 5) & 1, 0) << c.name;  // motions mark nothing
    }
}

// A record walk of an object reloads its tiles on every step, even facing
// its way already, and clears its last-talked-to bit.
TEST(MoveRecords, AnObjectWalkReloadsOnEveryStep) {
    ScriptFrames s(held({cmd(0x2F), 1, 3}), [](GuestMachine& m) {
        put_object(m, 1, 0x100, 0x100, 2);
        m.write8(object_record(1) + 5, 0x40);
    });
    int reloads = 0;
    for (uint16_t f = 0; f < 8; ++f) {
        s.frame(f);
        reloads += s.entered(0x02, TILE_RELOAD);
    }
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(read16(s.t(), object_record(1) + 0x18), 0x103);
    EXPECT_EQ(s.t().read8(object_record(1) + 5), 0x00);
    EXPECT_EQ(s.t().read8(record(1)), 0);
}

TEST(MoveRecords, AWalkGoesXThenY) {
    ScriptFrames s(held({cmd(0x2F), 0, 2, cmd(0x30), 0, 0xFFFE}));
    s.frames_while(0, records_on);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x202);
    EXPECT_EQ(read16(s.t(), PLAYER_Y), 0x17E);
    EXPECT_EQ(s.t().read8(PLAYER_FACING), 1);
}

TEST(MoveRecords, TheLockKeepsAWalkersFacingAndTiles) {
    ScriptFrames s(held({cmd(0x39), cmd(0x2F), 1, 3, cmd(0x2F), 0, 0xFFFD}), [](GuestMachine& m) {
        put_object(m, 1, 0x100, 0x100, 0);
    });
    int reloads = 0;
    for (uint16_t f = 0; f < 8; ++f) {
        s.frame(f);
        reloads += s.entered(0x02, TILE_RELOAD);
    }
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(s.t().read8(object_record(1) + 6), 0);
    EXPECT_EQ(s.t().read8(PLAYER_FACING), 0);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x1FD);
}

TEST(MoveRecords, TheLastObjectRecordIsServed) {
    ScriptFrames s(held({cmd(0x2F), 16, 3}), [](GuestMachine& m) { put_object(m, 16, 0x100, 0x100, 2); });
    s.frames_while(0, records_on, 20);
    EXPECT_EQ(read16(s.t(), object_record(16) + 0x18), 0x103);
    EXPECT_EQ(s.t().read8(record(16)), 0);
}

// The pass after the last record clears bits 4 and 6 alone: the running
// bit, the lock and the script's own wait stay.
TEST(MoveRecords, TheEndingPassKeepsTheOtherBits) {
    struct Case {
        const char* name;
        std::vector<uint16_t> words;
        uint8_t flags;
    };
    for (const Case& c : {Case{"timed wait", {cmd(0x39), cmd(0x2F), 0, 1, cmd(0x09), 3}, RUNNING | LOCK | TICKS},
                          Case{"walk wait", {cmd(0x39), cmd(0x2F), 0, 1, cmd(0x24), 1, 10}, RUNNING | LOCK | WALK},
                          Case{"camera pan", {cmd(0x2F), 0, 1, cmd(0x36), 10}, RUNNING | CAMERA}}) {
        ScriptFrames s(c.words, [](GuestMachine& m) { put_object(m, 1, 0x100, 0x100, 2); });
        s.frames_while(1, records_on, 10);
        EXPECT_EQ(s.t().read8(record(0)), 0) << c.name;
        EXPECT_EQ(s.flags(), c.flags) << c.name;
    }
}

// Records 17-31 are filled but never served.
TEST(MoveRecords, RecordsPast16AreNeverServed) {
    for (uint16_t n : {17, 31}) {
        ScriptFrames s(held({cmd(0x2F), n, 5}));
        EXPECT_EQ(s.t().read(record(n), 6), (std::vector<uint8_t>{1, 0, 0, uint8_t(n), 5, 0})) << n;
        s.frame(0);
        EXPECT_EQ(s.flags(), RUNNING) << n;
        EXPECT_EQ(s.t().read(record(n), 6), (std::vector<uint8_t>{1, 0, 0, uint8_t(n), 5, 0})) << n;
    }
}

TEST(MoveRecords, TheEndOfTheScriptLeavesRecordsStanding) {
    ScriptFrames s({cmd(0x2F), 0, 9, END});
    EXPECT_EQ(s.flags(), 0);
    s.frame(0);
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x200);
    EXPECT_EQ(s.t().read8(record(0)), 1);
}

struct Table {
    const char* name;
    uint16_t address, next;
    int entries, sum, extreme;
};

// The six tables of the built image: entries, sums and extremes, each ended
// by $8080 where the next place begins.
TEST(MotionTables, SumsAndEndsAsGiven) {
    GuestMachine m(GuestPath::Interpreted);
    for (const Table& t : {Table{"slide down", 0x4736, 0x4760, 20, 80, 80}, Table{"dive", 0x47C9, 0x4829, 47, 112, 138},
                           Table{"short dive", 0x482E, 0x486E, 31, 64, 90}, Table{"leap", 0x4891, 0x48F1, 47, -48, -74},
                           Table{"short leap", 0x48F8, 0x4958, 47, -32, -58},
                           Table{"slide up", 0x498E, 0x49B8, 20, -80, -80}}) {
        int entries = 0, sum = 0, extreme = 0;
        uint16_t at = t.address;
        for (; rom_byte(m, 0x10, at) != 0x80 && at < t.next; at += 2, ++entries) {
            sum += int16_t(rom_byte(m, 0x10, at) | rom_byte(m, 0x10, uint16_t(at + 1)) << 8);
            if (std::abs(sum) > std::abs(extreme)) extreme = sum;
        }
        EXPECT_EQ(entries, t.entries) << t.name;
        EXPECT_EQ(sum, t.sum) << t.name;
        EXPECT_EQ(extreme, t.extreme) << t.name;
        EXPECT_EQ(rom_byte(m, 0x10, at), 0x80) << t.name;
        EXPECT_EQ(rom_byte(m, 0x10, uint16_t(at + 1)), 0x80) << t.name;
        EXPECT_EQ(at + 2, t.next) << t.name;
    }
}

}  // namespace
