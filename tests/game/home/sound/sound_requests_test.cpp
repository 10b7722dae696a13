// The song and effect requests on both paths: the mailbox gets A, every
// register and flag is kept.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Each case calls one request routine with A = 0x35 and watches two neighbouring mailboxes: the
// one of the case must receive A, the other must keep its byte. The two cases swap the same pair
// of addresses, so a store to the wrong mailbox fails in both.
struct Request {
    const char* name;
    uint16_t routine;
    uint16_t mailbox;
    uint16_t other;
};

class SoundRequests : public testing::TestWithParam<Request> {};

TEST_P(SoundRequests, StoreAAndKeepEverything) {
    const Request& q = GetParam();
    for (bool flags : {false, true}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, q.routine, [&](GuestMachine& m) {
            // Both mailboxes start at a value other than A, so a missing store and a stray one
            // both show.
            m.write8(q.mailbox, 0xFF), m.write8(q.other, 0xFF);
            m.set_a(0x35), m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
            // Neighbouring flags get opposite values and the second pass inverts them, so each
            // flag is seen kept as 0 and as 1.
            m.set_flags(flags, !flags, flags, !flags);
        });
        ASSERT_EQ(r.difference, "");
        const GuestCall& c = r.translated_call;
        ASSERT_TRUE(c.returned);
        EXPECT_EQ(r.translated.read8(q.mailbox), 0x35);
        EXPECT_EQ(r.translated.read8(q.other), 0xFF);
        EXPECT_EQ(c.regs.a, 0x35);
        EXPECT_EQ(c.regs.bc(), 0x1122);
        EXPECT_EQ(c.regs.de(), 0x3344);
        EXPECT_EQ(c.regs.hl(), 0x5566);
        EXPECT_EQ(c.regs.zf, flags);
        EXPECT_EQ(c.regs.nf, !flags);
        EXPECT_EQ(c.regs.hf, flags);
        EXPECT_EQ(c.regs.cf, !flags);
    }
}

INSTANTIATE_TEST_SUITE_P(Mailboxes, SoundRequests,
                         testing::Values(Request{"Song", 0x15CE, 0xC8A5, 0xC8A6},
                                         Request{"Effect", 0x1630, 0xC8A6, 0xC8A5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
