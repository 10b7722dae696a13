// The joypad reads' data accesses on both paths, in order: the P1 writes and
// settling reads of the raw read and the frame's read, and every access of the
// Super Game Boy read with the flag forced. Both paths make them on the same
// cycles.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "guest_machine.h"
#include "runtime/host_interface.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t P1 = 0xFF00;
constexpr uint16_t SGB_PAD_BUFFER = 0xC74D;
constexpr uint16_t SGB_FLAG = 0xC7FD;

// Up and A held: $EB with the directions selected, $DE with the buttons.
constexpr uint8_t DPAD_UP = 0xFB, BUTTONS_A = 0xFE;
constexpr uint8_t READ_DPAD = 0xEB, READ_BUTTONS = 0xDE, READ_NONE = 0xFF;

struct Access {
    uint16_t address;
    uint8_t value;
    bool write;
    bool operator==(const Access&) const = default;
};

void PrintTo(const Access& a, std::ostream* os) {
    *os << (a.write ? "W " : "R ") << std::hex << a.address << "=" << int(a.value);
}

Access w(uint16_t address, uint8_t value) { return {address, value, true}; }
Access r(uint16_t address, uint8_t value) { return {address, value, false}; }

void repeat(std::vector<Access>& v, int n, const Access& a) { v.insert(v.end(), n, a); }

// The accesses of one call that are neither opcode fetches (ROM) nor the
// stack, on both paths; the two lists must agree, cycles included.
std::vector<Access> data_accesses(uint16_t entry, const std::function<void(GuestMachine&)>& prepare, bool p1_only) {
    std::vector<BusAccess> lists[2];
    int i = 0;
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        m.write8(P1, 0x30);
        prepare(m);
        m.record_bus_accesses(true);
        const GuestCall c = m.call(0x00, entry);
        EXPECT_TRUE(c.returned) << guest_path_name(path);
        const uint16_t stack = GuestOptions{}.stack;
        for (const BusAccess& a : m.bus_accesses()) {
            if (a.address < 0x8000 || (a.address >= stack - 16 && a.address <= stack)) continue;
            if (p1_only && a.address != P1) continue;
            lists[i].push_back(a);
        }
        ++i;
    }
    EXPECT_EQ(lists[0], lists[1]) << "interpreted vs translated";
    std::vector<Access> accesses;
    for (const BusAccess& a : lists[1]) accesses.push_back({a.address, a.value, a.write});
    return accesses;
}

class JoypadObserved : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(GuestMachine::bus_observed()); }
    ScopedSwitch<uint8_t> dpad_{g_joypad_dpad, DPAD_UP};
    ScopedSwitch<uint8_t> buttons_{g_joypad_buttons, BUTTONS_A};
};

// Directions selected and read twice, buttons selected and read ten times.
std::vector<Access> raw_read() {
    std::vector<Access> v = {w(P1, 0x20), r(P1, READ_DPAD), r(P1, READ_DPAD), w(P1, 0x10)};
    repeat(v, 10, r(P1, READ_BUTTONS));
    return v;
}

TEST_F(JoypadObserved, RawReadSettlesTheLines) {
    EXPECT_EQ(data_accesses(
                  0x0E11, [](GuestMachine&) {}, true),
              raw_read());
}

TEST_F(JoypadObserved, FrameReadEndsWithNeitherLineSelected) {
    std::vector<Access> expected = raw_read();
    expected.push_back(w(P1, 0x30));
    EXPECT_EQ(data_accesses(
                  0x0DC7, [](GuestMachine&) {}, true),
              expected);
}

TEST_F(JoypadObserved, PadTwoReadEndsWithNeitherLineSelected) {
    std::vector<Access> expected = raw_read();
    expected.push_back(w(P1, 0x30));
    EXPECT_EQ(data_accesses(
                  0x0DFF, [](GuestMachine&) {}, true),
              expected);
}

// One controller reported: its number byte, the directions, the buttons after
// a deselect, the slot's previous held byte, newly pressed and held written,
// the deselect, and the number byte read again, unchanged.
std::vector<Access> sgb_read(uint8_t previous_held) {
    std::vector<Access> v = {r(P1, READ_NONE), w(P1, 0x20), r(P1, READ_DPAD),
                             r(P1, READ_DPAD), w(P1, 0x30), w(P1, 0x10)};
    repeat(v, 6, r(P1, READ_BUTTONS));
    const uint8_t held = 0x41;
    v.push_back(r(SGB_PAD_BUFFER, previous_held));
    v.push_back(w(SGB_PAD_BUFFER + 1, uint8_t((previous_held ^ held) & held)));
    v.push_back(w(SGB_PAD_BUFFER, held));
    v.push_back(w(P1, 0x30));
    v.push_back(r(P1, READ_NONE));
    return v;
}

TEST_F(JoypadObserved, SuperGameBoyReadOfOneController) {
    EXPECT_EQ(data_accesses(
                  0x0AB3, [](GuestMachine& m) { m.write8(SGB_PAD_BUFFER, 0x40); }, false),
              sgb_read(0x40));
}

// The frame's read with sgb_flag forced: the flag, the controller read, then
// the held bytes of pads 1 and 2 moved along from controllers 1 and 2.
TEST_F(JoypadObserved, FrameReadOnASuperGameBoy) {
    std::vector<Access> expected = {r(SGB_FLAG, 1)};
    for (const Access& a : sgb_read(0x00)) expected.push_back(a);
    const std::vector<Access> after = {r(0xC826, 0x07), w(0xC827, 0x07), r(SGB_PAD_BUFFER, 0x41),     w(0xC826, 0x41),
                                       r(0xC828, 0x09), w(0xC829, 0x09), r(SGB_PAD_BUFFER + 2, 0x0C), w(0xC828, 0x0C)};
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(data_accesses(
                  0x0DC7,
                  [](GuestMachine& m) {
                      m.write8(SGB_FLAG, 1);
                      m.write(SGB_PAD_BUFFER, std::vector<uint8_t>{0x00, 0x00, 0x0C});
                      m.write8(0xC826, 0x07), m.write8(0xC828, 0x09);
                  },
                  false),
              expected);
}

}  // namespace
