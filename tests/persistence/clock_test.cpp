// The cartridge clock's ".rtc" record: its layout, the rejection of unknown
// records, the advance over the time the program was not running, and the
// clock override and ignore switches.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "persistence_fixture.h"
#include "runtime/persistence.h"

namespace {

using namespace persistence_testing;
using testing_support::CartridgeSpec;
using testing_support::make_cartridge;
using testing_support::make_config;

// The tests pass this fixed time as the clock override, so the elapsed time at a load is an exact
// difference and does not depend on the host's clock.
constexpr uint64_t NOW = 1'700'000'000;
constexpr uint64_t DAY = 86400;

// Seconds, minutes, hours, day low, day high, their latched copies, latch state.
using ClockBytes = std::array<uint8_t, 11>;

// Builds a 40-byte record: magic at 0, version at 4, save time at 8, cycle count at 16 and the
// eleven clock bytes at 24. The defaults give a record that the loader accepts, so a rejection
// case has to change only the one field it is about.
Bytes clock_record(uint64_t saved_time, const ClockBytes& clock, uint32_t version = 2, uint64_t cycles = 0,
                   const char* magic = "CTRG") {
    Bytes record(40, 0);
    std::memcpy(record.data(), magic, 4);
    put_le(record, 4, version, 4);
    put_le(record, 8, saved_time, 8);
    put_le(record, 16, cycles, 8);
    // The clock bytes end at 24 + 11 = 35, and the last five bytes stay zero. Tests that compare a
    // saved file with this record therefore also require a zero tail.
    std::memcpy(record.data() + 24, clock.data(), clock.size());
    return record;
}

// The order here must match ClockBytes, because the same array type is written into records and
// compared with the registers.
ClockBytes live_clock(const GBContext* ctx) {
    const GBRtc& r = ctx->rtc;
    return {r.s,         r.m,         r.h,          r.dl,         r.dh,         r.latched_s,
            r.latched_m, r.latched_h, r.latched_dl, r.latched_dh, r.latch_state};
}

Bytes clock_rom() { return make_cartridge(CartridgeSpec{0x10, 0x02, 4}); }

// With the override on, both the load and the save take `now` as the current time. The elapsed
// time is then `now` minus the time in the record.
GBConfig clock_config(uint64_t now = NOW) {
    GBConfig config = make_config(GB_MODEL_CGB);
    config.rtc_override = 1;
    config.rtc_unix_time = now;
    return config;
}

class Clock : public ::testing::Test {
  protected:
    // g_disk is shared by all tests in the program, so files and logged calls from an earlier test
    // would otherwise leak into this one.
    void SetUp() override { reset_disk(); }
};

// A `saved` list with fewer than eleven values leaves the rest zero, so {59, 59, 23, 0, 0} has
// zero latched copies and a zero latch state.
struct AdvanceCase {
    const char* name;
    ClockBytes saved;
    uint64_t saved_time;
    ClockBytes expected;  // latched copies included
    bool active;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

class ClockAdvance : public Clock, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(ClockAdvance, AtLoad) {
    const AdvanceCase& c = GetParam();
    // The record must be on the disk before the machine is made, because the load and the advance
    // happen while it is being made.
    g_disk.files["Game.rtc"] = clock_record(c.saved_time, c.saved);
    auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
    // The comparison includes the latched copies. When time has passed they take the new live
    // values; when nothing is advanced they keep what the record held, such as the 9s in the cases
    // below.
    EXPECT_EQ(live_clock(ctx.get()), c.expected);
    EXPECT_EQ(ctx->rtc.active, c.active ? 1 : 0);
    EXPECT_FALSE(ctx->persistence_rejected);
}

// The first case lies 86400 + 3600 + 60 + 1 = 90061 seconds back, so every counter becomes 1. Bit
// 0 of the day-high byte is day bit 8, 0x40 halts the clock and 0x80 is the day carry. Day 511
// (0xFF with bit 8) plus one day gives day 0 with the carry set, and a carry that is already set
// survives later days. A save time of zero or in the future advances nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, ClockAdvance,
    ::testing::Values(
        AdvanceCase{
            "one_day_hour_minute_second", {}, NOW - DAY - 3600 - 60 - 1, {1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0}, true},
        AdvanceCase{"seconds_carry_into_minutes", {59, 59, 23, 0, 0}, NOW - 1, {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, true},
        AdvanceCase{"halted_clock_stays",
                    {5, 6, 7, 8, 0x40, 1, 2, 3, 4, 0x40, 1},
                    NOW - 1000,
                    {5, 6, 7, 8, 0x40, 1, 2, 3, 4, 0x40, 1},
                    false},
        AdvanceCase{"day_511_wraps_with_carry",
                    {0, 0, 0, 0xFF, 0x01},
                    NOW - DAY,
                    {0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0x80, 0},
                    true},
        AdvanceCase{"carry_stays_set", {0, 0, 0, 5, 0x80}, NOW - DAY, {0, 0, 0, 6, 0x80, 0, 0, 0, 6, 0x80, 0}, true},
        AdvanceCase{
            "day_counter_bit_8", {0, 0, 0, 0xFF, 0x00}, NOW - DAY, {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0x01, 0}, true},
        AdvanceCase{"saved_in_the_future",
                    {1, 2, 3, 4, 0, 9, 9, 9, 9, 0, 0},
                    NOW + 50,
                    {1, 2, 3, 4, 0, 9, 9, 9, 9, 0, 0},
                    true},
        AdvanceCase{"no_saved_time", {1, 2, 3, 4, 0, 9, 9, 9, 9, 0, 0}, 0, {1, 2, 3, 4, 0, 9, 9, 9, 9, 0, 0}, true},
        AdvanceCase{"saved_now", {1, 2, 3, 4, 0, 9, 9, 9, 9, 0, 0}, NOW, {1, 2, 3, 4, 0, 9, 9, 9, 9, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clock, AdvanceOfTheLargestSpanDoesNotOverflow) {
    testing_support::ContextPtr ctx(gb_context_create(nullptr));
    const uint64_t seconds = UINT64_MAX;
    gb_rtc_advance_seconds(ctx.get(), seconds);
    // UINT64_MAX leaves 15 seconds after division by 60. The expected values come from plain
    // division of the span, since the fresh clock starts at zero.
    EXPECT_EQ(ctx->rtc.s, seconds % 60);
    EXPECT_EQ(ctx->rtc.m, seconds / 60 % 60);
    EXPECT_EQ(ctx->rtc.h, seconds / 3600 % 24);
    // The day number has nine bits: eight in the low register and bit 0 of the high one. The shift
    // binds tighter than the OR, so no more parentheses are needed.
    EXPECT_EQ(ctx->rtc.dl | (ctx->rtc.dh & 1) << 8, seconds / DAY % 512);
    // The span holds far more than 511 days, so the day counter must have wrapped and left its
    // carry.
    EXPECT_TRUE(ctx->rtc.dh & 0x80);

    // From 23:59:59 the sum of registers and span passes 64 bits.
    ctx->rtc.s = 59, ctx->rtc.m = 59, ctx->rtc.h = 23, ctx->rtc.dl = 0, ctx->rtc.dh = 0;
    gb_rtc_advance_seconds(ctx.get(), seconds);
    // 59 + 3540 + 82800 = 86399 seconds are already on the clock. Added in 64 bits, the sum would
    // wrap and leave 58 in the seconds register; the 128-bit total gives (15 + 59) % 60 = 14.
    const unsigned __int128 total = (unsigned __int128)seconds + 59 + 59 * 60 + 23 * 3600;
    EXPECT_EQ(ctx->rtc.s, uint8_t(total % 60));
    EXPECT_EQ(ctx->rtc.m, uint8_t(total / 60 % 60));
    EXPECT_EQ(ctx->rtc.h, uint8_t(total / 3600 % 24));
    EXPECT_EQ(ctx->rtc.dl | (ctx->rtc.dh & 1) << 8, unsigned(total / DAY % 512));
}

TEST_F(Clock, ZeroSecondsChangeNothing) {
    testing_support::ContextPtr ctx(gb_context_create(nullptr));
    // The live and latched seconds differ on purpose. An advance that copied the registers into
    // the latches even for zero seconds would turn the 9 into a 3.
    ctx->rtc.s = 3, ctx->rtc.latched_s = 9, ctx->rtc.active = 0;
    gb_rtc_advance_seconds(ctx.get(), 0);
    EXPECT_EQ(ctx->rtc.latched_s, 9);
    EXPECT_EQ(ctx->rtc.active, 0);
}

TEST_F(Clock, LoadMessagesNameTheFileAndItsVersion) {
    g_disk.files["Game.rtc"] = clock_record(NOW, {}, 1);
    testing::internal::CaptureStderr();
    auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Allocated 8192 bytes for External RAM\n"
              "[GBRT] Loaded RTC data for 'Game' (serialization v1)\n");

    // The first record has to go, because the title name is tried only after the registered name
    // finds nothing.
    reset_disk();
    g_disk.files["TESTCART.rtc"] = clock_record(NOW, {});
    testing::internal::CaptureStderr();
    auto by_title = make_registered_machine(clock_rom(), clock_config(), "Game");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Allocated 8192 bytes for External RAM\n"
              "[GBRT] Loaded RTC data for 'TESTCART' via legacy title fallback\n");
    // For both the RAM and the clock the registered name is asked for before the title, and the
    // RAM comes before the clock. Nothing is written during a load.
    EXPECT_EQ(g_disk.calls,
              (std::vector<std::string>{"load Game.sav", "load TESTCART.sav", "load Game.rtc", "load TESTCART.rtc"}));
}

TEST_F(Clock, TheCycleCountKeepsItsSubSecondPart) {
    // The count holds three whole seconds and 1234 cycles; only the remainder stays in last_time.
    // The save time equals the override, so no elapsed time mixes into the result.
    g_disk.files["Game.rtc"] = clock_record(NOW, {}, 2, 3 * GB_RTC_CYCLES_PER_SECOND + 1234);
    auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
    EXPECT_EQ(ctx->rtc.last_time, 1234u);
}

struct RejectedRecord {
    const char* name;
    Bytes record;
};

void PrintTo(const RejectedRecord& c, std::ostream* os) { *os << c.name; }

class ClockRejection : public Clock, public ::testing::WithParamInterface<RejectedRecord> {};

TEST_P(ClockRejection, SuppressesSavingForTheRun) {
    g_disk.files["Game.rtc"] = GetParam().record;
    testing::internal::CaptureStderr();
    auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Allocated 8192 bytes for External RAM\n"
              "[GBRT] Rejected RTC data for 'Game': unsupported magic or version; automatic persistence overwrite "
              "suppressed\n");
    EXPECT_TRUE(ctx->persistence_rejected);
    // The records carry 1, 2, 3 in their first clock bytes, so zeros here show that nothing was
    // taken over from the rejected record.
    EXPECT_EQ(live_clock(ctx.get()), ClockBytes{});
    EXPECT_EQ(ctx->rtc.active, 1);

    // Clearing the log drops the load calls, so whatever is logged afterwards comes from
    // destroying the machine.
    g_disk.calls.clear();
    testing::internal::CaptureStderr();
    // Destroying the context triggers the automatic save, which must hold back the RAM as well as
    // the clock after a rejection.
    ctx.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Automatic persistence save suppressed because persisted data was rejected during load\n");
    EXPECT_TRUE(g_disk.calls.empty()) << "neither the battery RAM nor the clock is saved";
    EXPECT_EQ(g_disk.files["Game.rtc"], GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(Records, ClockRejection,
                         ::testing::Values(RejectedRecord{"version_3", clock_record(NOW, {1, 2, 3}, 3)},
                                           RejectedRecord{"version_0", clock_record(NOW, {1, 2, 3}, 0)},
                                           RejectedRecord{"wrong_magic", clock_record(NOW, {1, 2, 3}, 2, 0, "CTRH")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clock, TheSavedRecordHasItsFixedLayout) {
    auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
    const ClockBytes clock = {10, 20, 5, 0x34, 0xC1, 11, 21, 6, 0x35, 0x41, 1};
    GBRtc& r = ctx->rtc;
    // Nearly every register gets its own value, so two fields swapped in the layout would show.
    // The day-high byte 0xC1 sets day bit 8, halt and carry together.
    r.s = 10, r.m = 20, r.h = 5, r.dl = 0x34, r.dh = 0xC1;
    r.latched_s = 11, r.latched_m = 21, r.latched_h = 6, r.latched_dl = 0x35, r.latched_dh = 0x41;
    r.latch_state = 1;
    // last_time is written as the record's cycle count at offset 16.
    r.last_time = 0x123456;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(gb_context_save_ram(ctx.get()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Saved battery RAM for 'Game'\n[GBRT] Saved RTC data for 'Game' (serialization v2)\n");
    EXPECT_EQ(g_disk.files["Game.rtc"], clock_record(NOW, clock, 2, 0x123456));

    GBRtcRecord decoded;
    uint32_t version = 0;
    ASSERT_TRUE(gbrt_decode_rtc_persistence(g_disk.files["Game.rtc"].data(), &decoded, &version));
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(decoded.saved_unix_time, NOW);
    EXPECT_EQ(decoded.dh, 0xC1);
    EXPECT_EQ(decoded.latch_state, 1);
}

TEST_F(Clock, ASaveAndLoadWithTheSameOverrideAdvanceNothing) {
    const ClockBytes clock = {7, 8, 9, 10, 0, 7, 8, 9, 10, 0, 0};
    {
        // The inner block ends this machine's life before the next one is made, and its
        // destruction writes the file that the second machine loads.
        auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
        ctx->rtc.s = 7, ctx->rtc.m = 8, ctx->rtc.h = 9, ctx->rtc.dl = 10;
        ctx->rtc.latched_s = 7, ctx->rtc.latched_m = 8, ctx->rtc.latched_h = 9, ctx->rtc.latched_dl = 10;
    }
    auto again = make_registered_machine(clock_rom(), clock_config(), "Game");
    EXPECT_EQ(live_clock(again.get()), clock);
}

TEST_F(Clock, IgnoredPersistenceStartsAtPowerOnAndOverwritesTheFile) {
    g_disk.files["Game.rtc"] = clock_record(NOW - 100, {1, 2, 3, 4});
    GBConfig config = clock_config();
    config.ignore_rtc_persistence = 1;
    testing::internal::CaptureStdout();
    auto ctx = make_registered_machine(clock_rom(), config, "Game");
    // The message may still sit in the stdio buffer; without the flush the captured text could
    // lack it.
    std::fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[GBRT] RTC persistence load explicitly ignored\n"),
              std::string::npos);
    EXPECT_EQ(live_clock(ctx.get()), ClockBytes{});
    ctx.reset();
    // Ignoring applies to loading only: the save at destruction replaces the old record with a
    // power-on clock stamped NOW.
    EXPECT_EQ(g_disk.files["Game.rtc"], clock_record(NOW, {}));
}

TEST_F(Clock, SaveResultNeedsBothParts) {
    auto ctx = make_registered_machine(clock_rom(), clock_config(), "Game");
    GBPlatformCallbacks without_clock_save = disk_callbacks();
    // Only the clock callback is removed. The RAM can still be saved, yet the overall result must
    // be false.
    without_clock_save.save_rtc = nullptr;
    gb_set_platform_callbacks(ctx.get(), &without_clock_save);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_save_ram(ctx.get())) << "a clock cartridge without the clock callback";
    testing::internal::GetCapturedStderr();

    // An image too short for a header (328 and 329 bytes reach the type byte,
    // not the whole header) has no cartridge RAM, so nothing to save.
    GBPlatformCallbacks callbacks = disk_callbacks();
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    for (size_t size : {size_t(327), size_t(328), size_t(329)}) {
        Bytes tiny = clock_rom();
        tiny.resize(size);
        ASSERT_TRUE(gb_context_load_rom(ctx.get(), tiny.data(), tiny.size()));
        EXPECT_FALSE(ctx->eram);
        // Loading an image may use the disk too, so the log is emptied just before the save that
        // is being checked.
        g_disk.calls.clear();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(gb_context_save_ram(ctx.get())) << size << " bytes";
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(g_disk.calls.empty()) << size << " bytes";
    }
}

TEST_F(Clock, CartridgesWithoutAClockSaveOnlyTheRam) {
    auto ctx = make_registered_machine(make_cartridge(CartridgeSpec{0x13, 0x02, 4}), clock_config(), "Game");
    g_disk.calls.clear();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(gb_context_save_ram(ctx.get()));
    testing::internal::GetCapturedStderr();
    // Type 0x13 has battery RAM but no clock, so the missing clock part does not make the save
    // fail.
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"save Game.sav"});
}

TEST_F(Clock, DecodeAcceptsVersionsOneAndTwoOnly) {
    // 0x100 is stored as the bytes 00 01 00 00. It contains a 1, but in the wrong place, so it
    // must not pass for version 1.
    for (uint32_t version : {0u, 1u, 2u, 3u, 0x100u}) {
        uint32_t decoded_version = 99;
        Bytes record = clock_record(NOW, {}, version);
        // The record pointer may be null when a caller wants only the verdict and the version.
        EXPECT_EQ(gbrt_decode_rtc_persistence(record.data(), nullptr, &decoded_version), version == 1 || version == 2)
            << version;
    }
}

}  // namespace
