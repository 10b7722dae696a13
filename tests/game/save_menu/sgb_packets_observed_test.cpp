// The Super Game Boy packet sender, seen on P1: each packet is a reset pulse,
// 128 bits from bit 0 of its first byte on and a stop bit, 260 writes with no
// waits; a run of packets has the packet delay between packets only; nothing
// goes out without sgb_flag or with a count of 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"
#include "sgb_packet_decoder.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t P1 = 0xFF00, STAT = 0xFF41;
// PACKET_NUMBER picks an entry of the stored table, while FROM_BUFFER in it makes the sender take
// its bytes from PACKET_BUFFER instead.
constexpr uint16_t SGB_FLAG = 0xC7FD, PACKET_NUMBER = 0xC755, PACKET_BUFFER = 0xC758;
constexpr uint16_t SENDER = 0x4001;
constexpr uint16_t STACK_FIRST = 0xDB00, STACK_LAST = 0xDBFF;  // the harness's stack
constexpr uint8_t FROM_BUFFER = 0xFF;
// 2 writes of reset pulse, 2 for each of 128 bits and 2 for the stop bit: 2 + 256 + 2 = 260.
constexpr size_t WRITES_PER_PACKET = 260;

struct StoredPacket {
    // Index into the pointer table that starts at 0x4056, not the order in memory: packet 2 lies
    // at 0x4080, before packet 0 at 0x4100.
    uint8_t number;
    uint16_t address;
    std::vector<uint8_t> bytes;  // zeros follow
};

// The low three bits of a first byte are the packet count, and each entry here has 1 there (0xB9 =
// %10111001), so a stored number sends a single packet.
const std::vector<StoredPacket>& stored_packets() {
    static const std::vector<StoredPacket> packets = {
        {0x00, 0x4100, {0xB9, 0x01}},
        {0x01, 0x4110, {0xB9}},
        {0x02, 0x4080, {0x79, 0x5D, 0x08, 0x00, 0x0B, 0x8C, 0xD0, 0xF4, 0x60}},
        {0x03,
         0x4090,
         {0x79, 0x52, 0x08, 0x00, 0x0B, 0xA9, 0xE7, 0x9F, 0x01, 0xC0, 0x7E, 0xE8, 0xE8, 0xE8, 0xE8, 0xE0}},
        {0x04,
         0x40A0,
         {0x79, 0x47, 0x08, 0x00, 0x0B, 0xC4, 0xD0, 0x16, 0xA5, 0xCB, 0xC9, 0x05, 0xD0, 0x10, 0xA2, 0x28}},
        {0x05,
         0x40B0,
         {0x79, 0x3C, 0x08, 0x00, 0x0B, 0xF0, 0x12, 0xA5, 0xC9, 0xC9, 0xC8, 0xD0, 0x1C, 0xA5, 0xCA, 0xC9}},
        {0x06,
         0x40C0,
         {0x79, 0x31, 0x08, 0x00, 0x0B, 0x0C, 0xA5, 0xCA, 0xC9, 0x7E, 0xD0, 0x06, 0xA5, 0xCB, 0xC9, 0x7E}},
        {0x07,
         0x40D0,
         {0x79, 0x26, 0x08, 0x00, 0x0B, 0x39, 0xCD, 0x48, 0x0C, 0xD0, 0x34, 0xA5, 0xC9, 0xC9, 0x80, 0xD0}},
        {0x08,
         0x40E0,
         {0x79, 0x1B, 0x08, 0x00, 0x0B, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xA9, 0x01, 0xCD, 0x4F, 0x0C, 0xD0}},
        {0x09,
         0x40F0,
         {0x79, 0x10, 0x08, 0x00, 0x0B, 0x4C, 0x20, 0x08, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0x60, 0xEA, 0xEA}},
        {0x0A, 0x4120, {0x89}},
        {0x0B, 0x4130, {0x89, 0x01}},
        {0x0C, 0x4140, {0x59}},
        {0x0D, 0x4150, {0xA9}},
        {0x0E, 0x4160, {0x51, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xC0}},
        {0x0F, 0x4170, {0xA1}},
        {0x10, 0x4180, {0x99}},
        {0x11, 0x4190, {0x99, 0x01}},
        {0x12, 0x41A0, {0xC9, 0x01}},
        {0x13, 0x41B0, {0x71, 0x01}},
        {0x14, 0x41C0, {0xB9, 0x02}},
    };
    return packets;
}

// Takes its argument by value, so the table entry itself keeps its short form.
std::vector<uint8_t> sixteen(std::vector<uint8_t> bytes) {
    bytes.resize(16, 0x00);
    return bytes;
}

// Calls to the packet delay, counted by the return addresses they push.
size_t delay_calls(const std::vector<BusAccess>& accesses) {
    // A call pushes two bytes, hence the halving. This holds only while the sender puts nothing
    // else on the stack; a saved register pair would count as a delay too.
    return accesses_to(accesses, STACK_FIRST, STACK_LAST, true).size() / 2;
}

// The flag is set before prepare runs, so a test can still clear it. Recording starts last, which
// keeps the setup writes out of the lists that tests expect to be empty or of an exact length.
GuestCallOnBothPaths send(const std::function<void(GuestMachine&)>& prepare) {
    return call_on_both_paths(0x0F, SENDER, [&](GuestMachine& m) {
        m.write8(SGB_FLAG, 1);
        prepare(m);
        m.record_bus_accesses(true);
    });
}

TEST(SgbPacketTable, HoldsEachPacketAtItsAddress) {
    GuestMachine m(GuestPath::Interpreted);
    // The table and the packets lie in the switchable ROM area, so the sender's bank has to be
    // mapped before they are read.
    m.map_bank(0x0F);
    for (const StoredPacket& p : stored_packets()) {
        // Two bytes per pointer, low byte first: packet 0x14 has its pointer at 0x4056 + 0x28 =
        // 0x407E, which ends right before the packet at 0x4080.
        const uint16_t entry = uint16_t(0x4056 + 2 * p.number);
        EXPECT_EQ(m.read8(entry) | m.read8(uint16_t(entry + 1)) << 8, p.address) << int(p.number);
        // All 16 bytes are read, so the zeros after the listed bytes are checked as well.
        EXPECT_EQ(m.read(p.address, 16), sixteen(p.bytes)) << int(p.number);
    }
}

class StoredPacketSent : public testing::TestWithParam<StoredPacket> {};

TEST_P(StoredPacketSent, As260WritesWithNoWaitAndNoDelay) {
    const StoredPacket& p = GetParam();
    GuestCallOnBothPaths r = send([&](GuestMachine& m) { m.write8(PACKET_NUMBER, p.number); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        const std::vector<BusAccess> writes = accesses_to(m->bus_accesses(), P1, P1, true);
        ASSERT_EQ(writes.size(), WRITES_PER_PACKET);
        const DecodedPackets d = decode_p1(writes);
        ASSERT_EQ(d.error, "");
        ASSERT_EQ(d.packets.size(), 1u);
        EXPECT_EQ(d.packets[0], sixteen(p.bytes));
        EXPECT_EQ(delay_calls(m->bus_accesses()), 0u);
        // No write filter here, unlike for P1: a mere read of STAT, as a wait loop would make,
        // fails this.
        EXPECT_TRUE(accesses_to(m->bus_accesses(), STAT, STAT).empty()) << "no waits";
        for (size_t i = 1; i < writes.size(); ++i) {
            EXPECT_LE(writes[i].cycle - writes[i - 1].cycle, 100u) << "write " << i;  // at most a byte change apart
        }
        // Both select bits stay high after the stop bit, so neither half of the joypad is
        // selected. The mask drops the low bits, which show input lines.
        EXPECT_EQ(m->read8(P1) & 0x30, 0x30);
    }
    EXPECT_EQ(r.translated_call.regs.hl(), uint16_t(p.address + 16)) << "one past the last byte";
    EXPECT_EQ(r.translated.read8(PACKET_NUMBER), p.number);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredPacketSent, testing::ValuesIn(stored_packets()),
                         [](const testing::TestParamInfo<StoredPacket>& info) {
                             // The suffix is decimal, so packet 0x14 runs as Packet20.
                             return "Packet" + std::to_string(info.param.number);
                         });

TEST(SgbPacketSenderObserved, SendsTheBitsOfEachByteFromBit0) {
    // Entry 0x14 begins with $B9, $02; neither byte reads the same in reverse, so sending from bit
    // 7 first would show.
    GuestCallOnBothPaths r = send([](GuestMachine& m) { m.write8(PACKET_NUMBER, 0x14); });
    ASSERT_EQ(r.difference, "");
    const std::vector<BusAccess> writes = accesses_to(r.translated.bus_accesses(), P1, P1, true);
    ASSERT_EQ(writes.size(), WRITES_PER_PACKET);
    // $B9 = %10111001 goes out as 1, 0, 0, 1, 1, 1, 0, 1.
    const int bits[] = {1, 0, 0, 1, 1, 1, 0, 1};
    for (int b = 0; b < 8; ++b) {
        // Writes 0 and 1 are the reset pulse, so bit b is at 2 + 2b with its $30 right after. Bit
        // 7 is at 16, and the second byte starts at 18.
        EXPECT_EQ(writes[2 + 2 * b].value, bits[b] ? 0x10 : 0x20) << "bit " << b;
        EXPECT_EQ(writes[3 + 2 * b].value, 0x30) << "bit " << b;
    }
    // $02 then: one 0 bit, one 1 bit, six 0 bits.
    EXPECT_EQ(writes[18].value, 0x20);
    EXPECT_EQ(writes[20].value, 0x10);
    for (int b = 2; b < 8; ++b) EXPECT_EQ(writes[18 + 2 * b].value, 0x20) << "bit " << b;
}

TEST(SgbPacketSenderObserved, WritesNothingWithoutTheFlag) {
    for (uint8_t number : {uint8_t(0x00), uint8_t(0x14), FROM_BUFFER}) {
        GuestCallOnBothPaths r = send([&](GuestMachine& m) {
            // Overrides the 1 that send has just stored.
            m.write8(SGB_FLAG, 0);
            m.write8(PACKET_NUMBER, number);
            // A count of 1, so the buffer case has a packet to send and only the flag holds it
            // back.
            m.write8(PACKET_BUFFER, 0xB9);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        // The same 40 cycles for all three numbers: the sender returns before the packet number
        // makes a difference.
        EXPECT_EQ(r.translated_call.cycles, 16u + 4u + 20u) << int(number);
        // These lists cover the whole bus, so an empty one also rules out stack pushes and changes
        // to work RAM.
        EXPECT_TRUE(r.translated.bus_writes().empty()) << int(number);
        EXPECT_TRUE(r.interpreted.bus_writes().empty()) << int(number);
    }
}

TEST(SgbPacketSenderObserved, ACountOf0SendsNothing) {
    // Three different upper parts, each with zero in the low three bits; 0xB8 is the sendable 0xB9
    // with its count taken away.
    for (uint8_t first : {uint8_t(0x00), uint8_t(0x50), uint8_t(0xB8)}) {
        GuestCallOnBothPaths r = send([&](GuestMachine& m) {
            m.write8(PACKET_NUMBER, FROM_BUFFER);
            m.write8(PACKET_BUFFER, first);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(r.translated.bus_writes().empty()) << int(first);
        // HL already points at the buffer but has not moved, so no byte was consumed.
        EXPECT_EQ(r.translated_call.regs.hl(), PACKET_BUFFER);
    }
}

class PacketRun : public testing::TestWithParam<int> {};

TEST_P(PacketRun, HasTheDelayBetweenPacketsOnly) {
    const int n = GetParam();
    std::vector<uint8_t> run(16 * size_t(n));
    // 37 is odd, so the values repeat only after 256 bytes and the longest run, 112 bytes, starts
    // out with no duplicates. A skipped, repeated or swapped packet therefore can't match.
    for (size_t i = 0; i < run.size(); ++i) run[i] = uint8_t(i * 37 + 11);
    // For n = 3 this is 0xFB. Only this first byte gives the count; later packets begin with
    // pattern bytes, such as 0x5B at index 16, whose low bits must not be taken for one.
    run[0] = uint8_t(0xF8 | n);  // command $1F, n packets
    GuestCallOnBothPaths r = send([&](GuestMachine& m) {
        m.write8(PACKET_NUMBER, FROM_BUFFER);
        // Seven packets end at 0xC7C7, below SGB_FLAG at 0xC7FD, so filling the buffer leaves the
        // flag set.
        m.write(PACKET_BUFFER, run);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        const std::vector<BusAccess> writes = accesses_to(m->bus_accesses(), P1, P1, true);
        ASSERT_EQ(writes.size(), WRITES_PER_PACKET * size_t(n));
        const DecodedPackets d = decode_p1(writes);
        ASSERT_EQ(d.error, "");
        ASSERT_EQ(d.packets.size(), size_t(n));
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(d.packets[k], std::vector<uint8_t>(run.begin() + 16 * k, run.begin() + 16 * (k + 1)))
                << "packet " << k;
        }
        // One delay call after each packet but the last, before the next one.
        const std::vector<BusAccess> pushes = accesses_to(m->bus_accesses(), STACK_FIRST, STACK_LAST, true);
        // Two pushed bytes per delay call, so a single packet expects none. Stopping here on a
        // mismatch also keeps the indexing below in range.
        ASSERT_EQ(pushes.size(), 2 * size_t(n - 1));
        for (int k = 0; k + 1 < n; ++k) {
            // The first pushed byte of call k marks when it began. For k = 0 that must fall
            // between write 259, the end of the first stop bit, and write 260, the start of the
            // next reset pulse.
            const uint64_t at = pushes[2 * k].cycle;
            EXPECT_GT(at, writes[WRITES_PER_PACKET * (k + 1) - 1].cycle) << "delay " << k;
            EXPECT_LT(at, writes[WRITES_PER_PACKET * (k + 1)].cycle) << "delay " << k;
        }
    }
    EXPECT_EQ(r.translated_call.regs.hl(), uint16_t(PACKET_BUFFER + 16 * n));
}

// The upper bound is excluded, giving 1 to 7: every nonzero count that three bits can hold.
INSTANTIATE_TEST_SUITE_P(Counts, PacketRun, testing::Range(1, 8), [](const testing::TestParamInfo<int>& info) {
    return std::to_string(info.param) + "_packets";
});

}  // namespace
