// Battery RAM: loading with the title fallback, saving at destruction, when
// the game disables cartridge RAM and before another image replaces it, and
// the suppression after a rejected load.
#include <gtest/gtest.h>

#include "persistence_fixture.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/persistence.h"

namespace {

using namespace persistence_testing;
using testing_support::CartridgeSpec;
using testing_support::make_cartridge;
using testing_support::make_config;

// The size that the header's RAM code 0x02 stands for, 8 KiB in one bank, so an address from $A000
// up maps straight to an offset in the save file.
constexpr size_t RAM_SIZE = 8 * 1024;

// Type 0x1B is an MBC5 cartridge with RAM and battery; tests pass 0x1A for the same cartridge
// without the battery.
Bytes battery_rom(uint8_t type = 0x1B) { return make_cartridge(CartridgeSpec{type, 0x02, 4}); }

// Each byte is seed + 7 * index, cut to 8 bits, so neighbouring bytes differ and two seeds differ
// at every offset. A shifted, partial or wrong file therefore shows up: with seed 1, byte 5 is 1 +
// 35 = 36.
Bytes pattern(size_t size, uint8_t seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

// The disk is a global shared by the tests, so it is reset before each one; a file or call left by
// an earlier test would otherwise count in the next.
class BatteryRam : public ::testing::Test {
  protected:
    void SetUp() override { reset_disk(); }
    GBConfig config = make_config(GB_MODEL_CGB);
};

TEST_F(BatteryRam, LoadsUnderTheSaveIdentifierWhenTheImageIsLoaded) {
    g_disk.files["Game.sav"] = pattern(RAM_SIZE, 3);
    // Capturing has to start before the machine is made, since the allocation and the load happen,
    // and are logged, in that call.
    testing::internal::CaptureStderr();
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Allocated 8192 bytes for External RAM\n"
              "[GBRT] Loaded battery RAM for 'Game'\n");
    ASSERT_EQ(ctx->eram_size, RAM_SIZE);
    EXPECT_EQ(Bytes(ctx->eram, ctx->eram + RAM_SIZE), pattern(RAM_SIZE, 3));
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"load Game.sav"});
}

// The identifier is tried first, and the title only after no file was found under it. The call
// list fixes that order.
TEST_F(BatteryRam, FallsBackToTheCartridgeTitle) {
    g_disk.files["TESTCART.sav"] = pattern(RAM_SIZE, 9);
    testing::internal::CaptureStderr();
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Allocated 8192 bytes for External RAM\n"
              "[GBRT] Loaded battery RAM for 'TESTCART' via legacy title fallback\n");
    EXPECT_EQ(Bytes(ctx->eram, ctx->eram + RAM_SIZE), pattern(RAM_SIZE, 9));
    EXPECT_EQ(g_disk.calls, (std::vector<std::string>{"load Game.sav", "load TESTCART.sav"}));
}

// The disk is empty, so the load fails; a second try under the same name could only fail again.
TEST_F(BatteryRam, AnIdentifierEqualToTheTitleNeverTriesTheFallback) {
    auto ctx = make_registered_machine(battery_rom(), config, "TESTCART");
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"load TESTCART.sav"});
}

TEST_F(BatteryRam, WithoutAnIdentifierTheTitleIsTheName) {
    auto ctx = make_registered_machine(battery_rom(), config);
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"load TESTCART.sav"});
}

// Two separate reasons: type 0x1A has RAM but no battery, and RAM code 0x00 leaves a battery with
// nothing to keep.
TEST_F(BatteryRam, CartridgesWithoutBatteryOrRamLoadNothing) {
    auto no_battery = make_registered_machine(battery_rom(0x1A), config, "Game");
    auto no_ram = make_registered_machine(make_cartridge(CartridgeSpec{0x1B, 0x00, 4}), config, "Game");
    EXPECT_TRUE(g_disk.calls.empty());
}

// Done by hand because the order is the point: the image is loaded before there are callbacks to
// read a file with, so the load has to wait for the first installation. Installing them again must
// not load again, as that would overwrite what the game has written to its RAM since.
TEST_F(BatteryRam, InstallingTheCallbacksLoadsOnlyTheFirstTime) {
    g_disk.files["Game.sav"] = pattern(RAM_SIZE, 1);
    testing_support::ContextPtr ctx(gb_context_create(&config));
    gb_context_set_save_id(ctx.get(), "Game");
    Bytes rom = battery_rom();
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    GBPlatformCallbacks callbacks = disk_callbacks();
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"load Game.sav"});
    EXPECT_EQ(ctx->eram[5], pattern(RAM_SIZE, 1)[5]);
}

TEST_F(BatteryRam, DestructionSavesUnderTheIdentifier) {
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    // Written straight into the RAM and not through gb_write8, so the save at destruction does not
    // hang on a bus write having been seen.
    ctx->eram[100] = 0x5A;
    g_disk.calls.clear();
    testing::internal::CaptureStderr();
    ctx.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] Saved battery RAM for 'Game'\n");
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"save Game.sav"});
    EXPECT_EQ(g_disk.files["Game.sav"][100], 0x5A);
}

// One byte too many is enough for a rejection. Saving afterwards would replace a file that could
// not be read with RAM that never held its contents, so both the save on disabling the RAM and the
// one at destruction are held back.
TEST_F(BatteryRam, AFileOfTheWrongSizeSuppressesEveryAutomaticSave) {
    g_disk.files["Game.sav"] = Bytes(RAM_SIZE + 1, 0xEE);
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    EXPECT_TRUE(ctx->persistence_rejected);
    // The game saves and disables its RAM: nothing is written.
    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0xA000, 0x42);
    gb_write8(ctx.get(), 0x0000, 0x00);
    // Clears the load from the list, and with it anything the disabling write above may have
    // added; a save made there would show in the comparison of the file at the end.
    g_disk.calls.clear();
    testing::internal::CaptureStderr();
    ctx.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Automatic persistence save suppressed because persisted data was rejected during load\n");
    EXPECT_TRUE(g_disk.calls.empty());
    EXPECT_EQ(g_disk.files["Game.sav"], Bytes(RAM_SIZE + 1, 0xEE));
}

// On the bus, $0A written to $0000 enables the cartridge RAM and $00 disables it. Disabling saves
// only if the RAM was written since the last save; $A123 is offset 0x123 in the file. A successful
// save clears the dirty flag, so the third round adds no call.
TEST_F(BatteryRam, DisablingCartridgeRamAfterWritingItSavesAtOnce) {
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    g_disk.calls.clear();
    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0x0000, 0x00);
    EXPECT_TRUE(g_disk.calls.empty()) << "nothing written, nothing saved";

    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0xA123, 0x77);
    gb_write8(ctx.get(), 0x0000, 0x00);
    EXPECT_EQ(g_disk.calls, std::vector<std::string>{"save Game.sav"});
    EXPECT_EQ(g_disk.files["Game.sav"][0x123], 0x77);
    EXPECT_FALSE(ctx->eram_dirty);

    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0x0000, 0x00);
    EXPECT_EQ(g_disk.calls.size(), 1u) << "saved RAM is not saved again";
}

// The flag must outlast a failed write: disabling the RAM saves only when it is set, so clearing
// it here would lose the next chance to store the byte.
TEST_F(BatteryRam, AFailedSaveLeavesTheRamDirty) {
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    g_disk.fail_saves = true;
    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0xA000, 0x01);
    testing::internal::CaptureStderr();
    gb_write8(ctx.get(), 0x0000, 0x00);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] Failed to save battery RAM for 'Game'\n");
    EXPECT_TRUE(ctx->eram_dirty);
}

// The list is not cleared after the machine is made, so this also covers the load: without a
// battery the disk is not touched at all.
TEST_F(BatteryRam, RamWithoutBatteryIsNeverSaved) {
    auto ctx = make_registered_machine(battery_rom(0x1A), config, "Game");
    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0xA000, 0x01);
    gb_write8(ctx.get(), 0x0000, 0x00);
    EXPECT_TRUE(g_disk.calls.empty());
}

// The RAM is still enabled and unsaved when the second image arrives. Both images use the
// identifier "Game", so the save has to come before the load; the byte at offset 0x10 reaches the
// new image through the file.
TEST_F(BatteryRam, LoadingAnotherImageSavesTheDirtyRamFirst) {
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0xA010, 0x99);
    g_disk.calls.clear();
    Bytes other = battery_rom();
    // Makes the two images differ in the first byte after the header, which leaves the cartridge
    // type and RAM size alike.
    other[0x150] = 1;
    gb_context_load_rom(ctx.get(), other.data(), other.size());
    EXPECT_EQ(g_disk.calls, (std::vector<std::string>{"save Game.sav", "load Game.sav"}));
    EXPECT_EQ(ctx->eram[0x10], 0x99) << "the new image reads the file just saved";
}

// An image too short for a header has no cartridge RAM: the previous
// image's RAM is not kept, so it is never saved under the new image's name.
TEST_F(BatteryRam, AnImageWithoutAHeaderDropsThePreviousRam) {
    // The header's RAM size is at 0x149, so an image of 0x149 bytes ends just short of it; one
    // byte is the other extreme.
    for (size_t size : {size_t(1), size_t(0x149)}) {
        SCOPED_TRACE(size);
        g_disk.files["Game.sav"] = pattern(RAM_SIZE, 5);
        auto ctx = make_registered_machine(battery_rom(), config, "Game");
        ASSERT_EQ(ctx->eram_size, RAM_SIZE);
        // Set before the load, so the old RAM would go to Short.sav if it were kept and saved.
        gb_context_set_save_id(ctx.get(), "Short");
        const Bytes short_image(size, 0x18);
        gb_context_load_rom(ctx.get(), short_image.data(), short_image.size());
        gb_context_reset(ctx.get(), true);
        EXPECT_EQ(ctx->eram, nullptr);
        EXPECT_EQ(ctx->eram_size, 0u);
        // Destruction is judged from an empty list; the check for Short.sav below also covers the
        // load and the reset before it.
        g_disk.calls.clear();
        ctx.reset();
        EXPECT_TRUE(g_disk.calls.empty()) << "nothing to save";
        EXPECT_EQ(g_disk.files.count("Short.sav"), 0u);
    }
}

// A wrong size or a null image is refused before the disk is called. After a rejected load even a
// correct snapshot is refused, so the file that could not be read stays as it is.
TEST_F(BatteryRam, SnapshotsNeedTheExactSizeAndAreRefusedAfterARejection) {
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    Bytes image = pattern(RAM_SIZE, 4);
    g_disk.calls.clear();
    EXPECT_FALSE(gb_context_save_battery_snapshot(ctx.get(), image.data(), RAM_SIZE - 1));
    EXPECT_FALSE(gb_context_save_battery_snapshot(ctx.get(), nullptr, RAM_SIZE));
    EXPECT_TRUE(g_disk.calls.empty());
    EXPECT_TRUE(gb_context_save_battery_snapshot(ctx.get(), image.data(), RAM_SIZE));
    EXPECT_EQ(g_disk.files["Game.sav"], image);

    ctx->persistence_rejected = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_save_battery_snapshot(ctx.get(), image.data(), RAM_SIZE));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GBRT] Refusing to overwrite persistence after a rejected load\n");
    // Set by hand above, so it is taken back before the machine is destroyed, which then follows
    // the usual path.
    ctx->persistence_rejected = 0;
}

// The snapshot is written, but the file now holds other bytes than the live RAM. Clearing the flag
// would make the next disabling of the RAM skip its save and leave the game's own bytes unsaved.
TEST_F(BatteryRam, ASnapshotOfOtherBytesKeepsTheRamDirty) {
    auto ctx = make_registered_machine(battery_rom(), config, "Game");
    ctx->eram_dirty = 1;
    Bytes other = pattern(RAM_SIZE, 8);
    EXPECT_TRUE(gb_context_save_battery_snapshot(ctx.get(), other.data(), RAM_SIZE));
    EXPECT_TRUE(ctx->eram_dirty);
}

}  // namespace
