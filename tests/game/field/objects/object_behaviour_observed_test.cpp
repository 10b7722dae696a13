// The walking objects' tile loads, observed: a pattern walker loads its
// facing's tiles at the start and half-way of each step, the pausing walker
// once more when it faces up, the random walker only when its facing
// changes; each load writes the slot's 128 bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "object_world.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::objects;

// Runner calls on both machines until object_turn leaves 0; the loads of
// the slot's tiles in them (writes to its first byte) and the calls made.
struct TurnLoads {
    int calls = 0, loads = 0, slot_writes = 0;
};

TurnLoads one_turn(GuestMachinePair& pair) {
    TurnLoads t;
    pair.both([](GuestMachine& m) { m.record_bus_accesses(true); });
    for (t.calls = 1; t.calls <= 400; ++t.calls) {
        const GuestCallPair c = pair.call(0x02, 0x4EA0);
        EXPECT_EQ(c.difference, "");
        for (const BusAccess& a : accesses_to(pair.translated.bus_accesses(), SLOT_TILES, SLOT_TILES + 0x7F, true)) {
            ++t.slot_writes;
            if (a.address == SLOT_TILES) ++t.loads;
        }
        if (pair.translated.read8(OBJECT_TURN) != 0) break;
    }
    pair.both([](GuestMachine& m) { m.record_bus_accesses(false); });
    return t;
}

TEST(ObjectTileLoads, PatternWalkersLoadAtTheStartAndHalfWay) {
    ASSERT_TRUE(GuestMachine::bus_observed());
    for (const uint8_t kind : {uint8_t(3), uint8_t(4), uint8_t(5), uint8_t(6), uint8_t(7), uint8_t(8)}) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) { set_up_objects(m, {{kind, 10, 8}, {0x00, 3, 3}}); });
        const TurnLoads t = one_turn(pair);
        EXPECT_EQ(t.calls, 16) << "kind " << int(kind);
        EXPECT_EQ(t.loads, 2) << "kind " << int(kind);
        EXPECT_EQ(t.slot_writes, 2 * 0x80) << "kind " << int(kind);
    }
}

TEST(ObjectTileLoads, PausingWalkerLoadsThreeTimes) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { set_up_objects(m, {{0x09, 10, 8}, {0x00, 3, 3}}); });
    const TurnLoads t = one_turn(pair);
    EXPECT_EQ(t.calls, 196);
    EXPECT_EQ(t.loads, 3);
}

// The deciding call of a random walker facing down: a new facing loads
// once, the same facing not at all; the step itself loads nothing.
TEST(ObjectTileLoads, RandomWalkerOnlyOnANewFacing) {
    for (const uint8_t drawn : {uint8_t(0), uint8_t(2)}) {
        const Bytes seed = seed_for_facing(drawn);
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            set_up_objects(m, {{0x02, 10, 8, 0}, {0x00, 3, 3}});
            set_obj8(m, 0, WAIT, 1);
            m.write(RNG_STATE, seed);
        });
        const TurnLoads t = one_turn(pair);
        EXPECT_EQ(t.calls, 17) << "it steps";
        EXPECT_EQ(t.loads, drawn == 0 ? 0 : 1) << "drawn facing " << int(drawn);
    }
}

}  // namespace
