// The RAM enable around the cartridge-RAM accesses of every save-slot routine:
// each access lies between a write of $0A and one of $00 to $0100, the RAM is
// disabled at the end, and the RAM-bank register is never written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"
#include "save_slots.h"

namespace {

using namespace quillfire_test;

struct Routine {
    const char* name;
    uint16_t address;
    size_t min_ram_accesses;
    bool corrupt = false;  // the slot's checksum broken, so the check reads the whole slot again
};

const Routine ROUTINES[] = {
    {"ByteRead", 0x1FB4, 1},   {"ByteWrite", 0x1FC4, 1}, {"Checksum", 0x1FD4, 0x3FE},      {"Save", 0x1FF4, 0x400},
    {"Load", 0x20FF, 1 + 855}, {"Erase", 0x2164, 0x400}, {"Check", 0x2180, 0x3FE + 2 + 1},
    {"CheckOfACorruptSlot", 0x2180, 0x3FE + 2 + 0x400, true},
};

class SlotRamEnable : public testing::TestWithParam<Routine> {};

TEST_P(SlotRamEnable, EveryAccessLiesBetweenEnableAndDisable) {
    const Routine& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.address, [&](GuestMachine& m) {
        Slot slot = saved_slot(0x33, 1);
        if (k.corrupt) slot[0] ^= 0x01;
        put_slot(m, 1, 1, slot);
        select_slot(m, 1, 1);
        m.set_hl(0xB402), m.set_bc(0x3FE), m.set_a(0x01);  // for the byte access and the checksum
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        bool enabled = false;
        size_t ram_accesses = 0, enables = 0;
        for (const BusAccess& a : m->bus_accesses()) {
            if (a.write && a.address < 0x2000) {
                ASSERT_EQ(a.address, 0x0100);
                ASSERT_TRUE(a.value == 0x0A || a.value == 0x00) << int(a.value);
                enabled = a.value == 0x0A;
                enables += enabled;
            }
            if (a.write) {
                EXPECT_FALSE(a.address >= 0x4000 && a.address < 0x6000) << "RAM bank register written";
            }
            if (a.address >= 0xA000 && a.address < 0xC000) {
                EXPECT_TRUE(enabled) << "access to $" << std::hex << a.address << " with the RAM disabled";
                ++ram_accesses;
            }
        }
        EXPECT_FALSE(enabled) << "disabled at the end";
        EXPECT_GE(ram_accesses, k.min_ram_accesses);
        EXPECT_GE(enables, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, SlotRamEnable, testing::ValuesIn(ROUTINES),
                         [](const testing::TestParamInfo<Routine>& info) { return std::string(info.param.name); });

// The byte read and write: enable, the one access, disable.
TEST(SlotRamEnable, ByteAccessIsEnableAccessDisable) {
    for (uint16_t routine : {uint16_t(0x1FB4), uint16_t(0x1FC4)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, routine, [](GuestMachine& m) {
            m.set_hl(0xA7FF), m.set_a(0x6D);
            m.record_bus_accesses(true);
        });
        ASSERT_EQ(r.difference, "");
        std::vector<Access> order;
        for (const BusAccess& a : r.translated.bus_accesses()) {
            if (a.address == 0x0100 || (a.address >= 0xA000 && a.address < 0xC000))
                order.push_back({a.address, a.value});
        }
        const uint8_t value = routine == 0x1FC4 ? 0x6D : r.translated_call.regs.a;
        EXPECT_EQ(order, (std::vector<Access>{{0x0100, 0x0A}, {0xA7FF, value}, {0x0100, 0x00}}))
            << "$" << std::hex << routine;
    }
}

}  // namespace
