/*
 * Compares the fast memory helpers used by translated code with the ordinary bus. They have to
 * give the same results in normal running, defer to the bus once an OAM transfer is active, and
 * differ from it only under the benchmark switch.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "runtime/translated.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {

TEST(FastPaths, AgreeWithTheBusOutsideDma) {
    ContextPtr ctx = make_machine(make_cartridge({0x1B, 0x02, 4}), GB_MODEL_CGB);
    GBContext* c = ctx.get();
    gb_write8(c, 0xFF70, 3);
    gb_write8(c, 0x0000, 0x0A);
    const uint16_t writable[] = {0x8000, 0xA000, 0xC005, 0xD123, 0xE005, 0xFF80, 0xFFFE, 0xFFFF};
    uint8_t value = 0x11;
    // Each address gets its own value. $E005 mirrors $C005 and is written later, so both must then
    // read back the later one.
    for (uint16_t a : writable) gbrt_fast_write8(c, a, value++);
    const uint16_t readable[] = {0x0000, 0x4001, 0x8000, 0xA000, 0xC005, 0xD123, 0xE005, 0xFE00, 0xFF04, 0xFF44,
                                 0xFF80, 0xFFFE, 0xFFFF};
    for (uint16_t a : readable) EXPECT_EQ(gbrt_fast_read8(c, a), gb_read8(c, a)) << std::hex << a;
    gbrt_fast_write8(c, 0xD010, 0x5A);
    // Bank 3 was selected through $FF70, so $D010 is found 3 banks of $1000 bytes into work RAM.
    EXPECT_EQ(c->wram[3 * 0x1000 + 0x10], 0x5A);
    gbrt_fast_write8(c, 0xFF90, 0xA5);
    EXPECT_EQ(c->hram[0x10], 0xA5);
}

TEST(FastPaths, ActiveTransferGoesThroughTheBus) {
    ContextPtr ctx = make_machine(make_cartridge({}), GB_MODEL_CGB);
    GBContext* c = ctx.get();
    c->wram[0x10] = 0x42;
    gb_write8(c, 0xFF46, 0xC0);
    EXPECT_EQ(gbrt_fast_read8(c, 0xC010), 0x42);  // only a pending start
    gb_tick(c, 8);
    ASSERT_EQ(c->dma.active, 1);
    EXPECT_EQ(gbrt_fast_read8(c, 0xC010), 0xFF);
    // The write is dropped as on the bus, leaving the byte at 0.
    gbrt_fast_write8(c, 0xC011, 0x99);
    EXPECT_EQ(c->wram[0x11], 0x00);
    EXPECT_EQ(gbrt_fast_read8(c, 0xFF90), gb_read8(c, 0xFF90));
}

TEST(FastPaths, BenchmarkReadsPictureRegistersFromTheMirror) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    GBContext* c = ctx.get();
    c->io[0x44] = 0x77;  // a stale mirror value the bus would replace
    {
        ScopedSwitch benchmark(gbrt_benchmark_fast_tick_enabled, true);
        EXPECT_EQ(gbrt_fast_read8(c, 0xFF44), 0x77);
        c->div_counter = 0x1234;
        // The divider register is the high byte of the 16-bit counter, so $1234 reads as $12.
        EXPECT_EQ(gbrt_fast_read8(c, 0xFF04), 0x12);
    }
    EXPECT_NE(gbrt_fast_read8(c, 0xFF44), 0x77);
}

}  // namespace
