// The Super Game Boy packet of the map change machine's first state and of
// the opening picture's show step, seen on the bus of the observed build:
// one ATTR_SET packet with attribute file 1, sent as built (packet number
// $FF), and the palette ids of scene 1 (4-7) for the fade.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/kernel/sgb_packets.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9, SGB_PALETTE_IDS = 0xC83F;
constexpr uint8_t TOWN_BORDER = 6;  // the Super Game Boy border of map group 1

struct PacketCase {
    const char* name;
    uint16_t entry;
};

class SceneAttributePacket : public testing::TestWithParam<PacketCase> {};

TEST_P(SceneAttributePacket, IsOneAttrSetWithFileOne) {
    const PacketCase& c = GetParam();
    SgbPacket before;
    before.fill(0xEE);
    GuestCallOnBothPaths r = call_on_both_paths(0x01, c.entry, [&](GuestMachine& m) {
        fill_ram(m);
        sane_field(m, 0, 1, 1);
        m.write8(SGB_FLAG, 1), m.write8(CGB_FLAG, 0), m.write8(SGB_BORDER_ID, TOWN_BORDER);
        m.write8(FIELD_FLAGS, 0x21), m.write8(FIELD_STARTED, 0), m.write8(FIELD_TRANSITION, 1);
        m.write8(FADE_STATE, 0), m.write8(0xD196, 0);  // field_hold2
        m.write8(PALETTE_SCENE, 1), m.write8(SGB_ATTR_FILE, 1);
        m.fill(0xC758, 16, 0xEE), m.write8(0xC755, 0x00);
        // the map entry's state-1 call runs into the map entry; keep it short
        m.on_reaching(0x01, 0x4161, [](GuestMachine& at) { at.record_bus_accesses(false); });
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        const std::vector<SentPacket> sent = packets_sent(m->bus_accesses(), 0x00, before);
        // the first far call into bank $0F is the sender's; the palette copy (and the fade) follow
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0].number, 0xFF) << "sent as built";
        SgbPacket expected = before;
        expected[0] = 0xB1, expected[1] = 0x01;
        EXPECT_EQ(sent[0].buffer, expected) << "ATTR_SET, one packet, attribute file 1; the rest as it was";
        EXPECT_EQ(m->read(SGB_PALETTE_IDS, 8), (std::vector<uint8_t>{4, 0, 5, 0, 6, 0, 7, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SceneAttributePacket,
                         testing::Values(PacketCase{"MapChangeStateOne", 0x41B5}, PacketCase{"PictureShow", 0x5062}),
                         [](const testing::TestParamInfo<PacketCase>& info) { return std::string(info.param.name); });

}  // namespace
