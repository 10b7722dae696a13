/*
 * Checks the state a machine has after creation and after loading an image: registers, I/O values,
 * cartridge RAM, save identifiers and title. Most tests go through make_machine, while those about
 * defaults or about the order of setup call gb_context_create themselves. That order matters for
 * battery RAM, since the callbacks may be attached before or after an image is loaded. The
 * callbacks are lambdas without captures, so they report through static variables that each such
 * test resets first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/context.h"

using namespace testing_support;

namespace {

// One power-on situation and the registers it must give. The compatibility, licensee and title sum
// inputs affect the result only on some models, as the rows show.
struct PowerOnCase {
    const char* name;
    uint32_t model;
    uint8_t compatibility;
    uint8_t licensee_old;  // header $014B
    uint8_t title_sum;     // what the 16 title bytes are made to sum to
    uint8_t a, f, b, c, d, e, h, l;
    uint16_t div;
};

// A cartridge whose title bytes $0134-$0143 sum to the given value.
std::vector<uint8_t> cartridge_with_checksum(uint8_t licensee, uint8_t title_sum) {
    std::vector<uint8_t> rom = make_cartridge({});
    rom[0x14B] = licensee;
    uint8_t sum = 0;
    for (int i = 0x134; i <= 0x143; ++i) sum = uint8_t(sum + rom[i]);
    // Byte 0x13C lies inside the summed range, so this hits the target only if it was zero before.
    // The arithmetic wraps at 8 bits: with a sum of 0x70 and a target of 0x58 the byte becomes
    // 0xE8, and 0x70 + 0xE8 = 0x158 keeps 0x58.
    rom[0x13C] = uint8_t(title_sum - sum);
    return rom;
}

void PrintTo(const PowerOnCase& c, std::ostream* os) { *os << c.name; }

class PowerOnRegisters : public ::testing::TestWithParam<PowerOnCase> {};

TEST_P(PowerOnRegisters, MatchModelTable) {
    const PowerOnCase& p = GetParam();
    ContextPtr ctx = make_machine(cartridge_with_checksum(p.licensee_old, p.title_sum), p.model, p.compatibility);
    ASSERT_TRUE(ctx);
    GBContext* c = ctx.get();
    EXPECT_EQ(c->a, p.a);
    EXPECT_EQ(c->f, p.f);
    EXPECT_EQ(c->b, p.b);
    EXPECT_EQ(c->c, p.c);
    EXPECT_EQ(c->d, p.d);
    EXPECT_EQ(c->e, p.e);
    EXPECT_EQ(c->h, p.h);
    EXPECT_EQ(c->l, p.l);
    EXPECT_EQ(c->div_counter, p.div);
    EXPECT_EQ(c->sp, 0xFFFE);
    EXPECT_EQ(c->pc, 0x0100);
    // The context holds the flags both packed in f and as separate fields, and the two must agree.
    // Z is set and N clear in every row, so those are constants; 0xB0 also sets H and C, while
    // 0x80 sets neither.
    EXPECT_EQ(c->f_z, 1);
    EXPECT_EQ(c->f_n, 0);
    EXPECT_EQ(c->f_h, (p.f >> 5) & 1);
    EXPECT_EQ(c->f_c, (p.f >> 4) & 1);
}

// After the name come model, compatibility, licensee and title sum, then A, F, B, C, D, E, H, L
// and the divider. With compatibility 1 the title sum appears in C, and sums 0x58 and 0x43 give HL
// = 0x991A where others give 0x007C. A compatibility value of 2 falls back to the monochrome
// registers and divider even on the colour model.
INSTANTIATE_TEST_SUITE_P(
    Models, PowerOnRegisters,
    ::testing::Values(
        PowerOnCase{"monochrome", GB_MODEL_DMG, 0, 0x00, 0x58, 0x01, 0xB0, 0x00, 0x13, 0x00, 0xD8, 0x01, 0x4D, 0xABCC},
        PowerOnCase{"colour", GB_MODEL_CGB, 0, 0x01, 0x58, 0x11, 0x80, 0x00, 0x00, 0xFF, 0x56, 0x00, 0x0D, 0x0000},
        PowerOnCase{"colour_compat_unknown_value", GB_MODEL_CGB, 2, 0x01, 0x58, 0x01, 0xB0, 0x00, 0x13, 0x00, 0xD8, 0x01,
                    0x4D, 0xABCC},
        // Old licensee $01, title sum 0x58: the special HL.
        PowerOnCase{"compat_checksum_58", GB_MODEL_CGB, 1, 0x01, 0x58, 0x11, 0x80, 0x00, 0x58, 0x00, 0x08, 0x99, 0x1A,
                    0x0000},
        PowerOnCase{"compat_checksum_43", GB_MODEL_CGB, 1, 0x01, 0x43, 0x11, 0x80, 0x00, 0x43, 0x00, 0x08, 0x99, 0x1A,
                    0x0000},
        PowerOnCase{"compat_other_checksum", GB_MODEL_CGB, 1, 0x01, 0x44, 0x11, 0x80, 0x00, 0x44, 0x00, 0x08, 0x00,
                    0x7C, 0x0000},
        // Not Nintendo: checksum 0.
        PowerOnCase{"compat_foreign_licensee", GB_MODEL_CGB, 1, 0x05, 0x58, 0x11, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00,
                    0x7C, 0x0000}),
    [](const ::testing::TestParamInfo<PowerOnCase>& info) { return std::string(info.param.name); });

// Old code 0x33 defers to the two characters at $0144-$0145: "01" lets the title sum through to C
// and "02" gives 0. Both bytes lie outside the summed title, so changing them leaves the sum at
// 0x58.
TEST(PowerOn, NewLicenseeCodeCountsOnlyWithOldCode33) {
    std::vector<uint8_t> rom = cartridge_with_checksum(0x33, 0x58);
    rom[0x144] = '0';
    rom[0x145] = '1';
    ContextPtr ctx = make_machine(rom, GB_MODEL_CGB, 1);
    EXPECT_EQ(ctx->c, 0x58);
    rom[0x145] = '2';
    ctx = make_machine(rom, GB_MODEL_CGB, 1);
    EXPECT_EQ(ctx->c, 0x00);
}

struct IoCase {
    uint16_t address;
    uint8_t dmg, cgb;
};

// Compares the stored io array, not bus reads, and the two can differ: 0xFF70 holds 0x00 on the
// monochrome model although a read there gives 0xFF. The 0xAB at 0xFF04 is the high byte of the
// monochrome divider, 0xABCC.
TEST(PowerOn, IoMirrorPerModel) {
    const IoCase cases[] = {
        {0xFF00, 0xCF, 0xCF}, {0xFF02, 0x7E, 0x7F}, {0xFF04, 0xAB, 0x00}, {0xFF07, 0xF8, 0xF8},
        {0xFF0F, 0xE1, 0xE1}, {0xFF10, 0x80, 0x80}, {0xFF11, 0xBF, 0xBF}, {0xFF12, 0xF3, 0xF3},
        {0xFF14, 0xBF, 0xBF}, {0xFF16, 0x3F, 0x3F}, {0xFF19, 0xBF, 0xBF}, {0xFF1A, 0x7F, 0x7F},
        {0xFF1C, 0x9F, 0x9F}, {0xFF20, 0xFF, 0xFF}, {0xFF23, 0xBF, 0xBF}, {0xFF24, 0x77, 0x77},
        {0xFF25, 0xF3, 0xF3}, {0xFF26, 0xF1, 0xF1}, {0xFF46, 0xFF, 0x00}, {0xFF4D, 0x00, 0x7E},
        {0xFF4F, 0x00, 0xFE}, {0xFF51, 0x00, 0xFF}, {0xFF55, 0x00, 0xFF}, {0xFF56, 0x00, 0x3E},
        {0xFF70, 0x00, 0xF8}, {0xFF05, 0x00, 0x00},
    };
    ContextPtr dmg = make_machine(make_cartridge({}), GB_MODEL_DMG);
    ContextPtr cgb = make_machine(make_cartridge({}), GB_MODEL_CGB);
    for (const IoCase& c : cases) {
        // All registers share the checks below, so the trace puts the failing address into the
        // message.
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        EXPECT_EQ(dmg->io[c.address - 0xFF00], c.dmg);
        EXPECT_EQ(cgb->io[c.address - 0xFF00], c.cgb);
    }
    EXPECT_EQ(dmg->io[GB_IO_IE], 0);
}

// A null configuration is valid and selects defaults. Registers, I/O values and the audio and
// picture units have to be in place before any image is loaded.
TEST(Context, CreateWithoutConfigurationIsMonochromeWithAudioAndSerial) {
    ContextPtr ctx(gb_context_create(nullptr));
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->config.model, GB_MODEL_DMG);
    EXPECT_EQ(ctx->config.audio_enabled, 1);
    EXPECT_EQ(ctx->config.serial_enabled, 1);
    EXPECT_EQ(ctx->config.reserved_12, 100u);
    EXPECT_EQ(ctx->a, 0x01);
    EXPECT_EQ(ctx->f, 0xB0);
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF04), 0xAB);
    EXPECT_EQ(ctx->io[0x46], 0xFF);
    EXPECT_EQ(ctx->io[0x02], 0x7E);
    EXPECT_NE(ctx->apu, nullptr);
    EXPECT_NE(ctx->ppu, nullptr);
}

// The configuration asks for compatibility mode, but the context keeps its own corrected setting.
TEST(Context, CompatibilityIsForcedOffOnMonochrome) {
    GBConfig config = make_config(GB_MODEL_DMG, 1);
    ContextPtr ctx(gb_context_create(&config));
    EXPECT_EQ(ctx->config.cgb_compatibility_mode, 0);
}

// Without a header the image has no cartridge RAM: the previous image's is
// not kept for it.
TEST(Context, ShortImageLoadsWithoutReadingTheHeaderOrKeepingTheRam) {
    ContextPtr ctx = make_machine(make_cartridge({0x1B, 0x02, 2}));
    ASSERT_NE(ctx->eram, nullptr);
    // 0x149 bytes end at address 0x148, just before the RAM size code. The fill value 0x05 would
    // be an MBC2 type if the type byte were read, so the unchanged 0x1B below shows that it was
    // not.
    std::vector<uint8_t> tiny(0x149, 0x05);
    EXPECT_TRUE(gb_context_load_rom(ctx.get(), tiny.data(), tiny.size()));
    EXPECT_EQ(ctx->mbc_type, 0x1B);
    EXPECT_EQ(ctx->eram, nullptr);
    EXPECT_EQ(ctx->eram_size, 0u);
    EXPECT_EQ(ctx->rom_size, tiny.size());
}

// The sizes do not rise with the code: 4 means 128 KiB and 5 means 64 KiB. An unknown code such as
// 9 gives no RAM, and the MBC2 types 0x05 and 0x06 ignore the code and get 512 cells.
TEST(Context, CartridgeRamSizes) {
    struct Case {
        uint8_t type, code;
        uint64_t size;
    } cases[] = {
        {0x1B, 0, 0}, {0x1B, 1, 2048}, {0x1B, 2, 8192}, {0x1B, 3, 32768}, {0x1B, 4, 131072},
        {0x1B, 5, 65536}, {0x1B, 9, 0}, {0x05, 0, 512}, {0x06, 3, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " code " << int(c.code));
        // Capturing has to start before make_machine, since the allocation message is printed
        // while the image loads. The message must appear exactly when there is RAM to allocate.
        testing::internal::CaptureStderr();
        ContextPtr ctx = make_machine(make_cartridge({c.type, c.code, 4}));
        std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ctx->eram_size, c.size);
        EXPECT_EQ(out.find("Allocated") != std::string::npos, c.size != 0);
    }
}

TEST(Context, BatteryTypeWithoutRamLoadsNothing) {
    static int loads = 0;
    // The static initialiser runs once per process, so a repeated run needs this reset.
    loads = 0;
    GBPlatformCallbacks callbacks{};
    callbacks.load_battery_ram = [](GBContext*, const char*, uint8_t*, uint64_t) {
        ++loads;
        return false;
    };
    GBConfig config = make_config(GB_MODEL_DMG);
    ContextPtr ctx(gb_context_create(&config));
    // Attached before the image is loaded, so the loader is available at that moment and a count
    // of zero means it was passed over for lack of RAM.
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    std::vector<uint8_t> rom = make_cartridge({0x1B, 0x00, 2});
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(ctx->eram, nullptr);
}

// The image is loaded first, so its RAM exists when the loader arrives and is filled then.
// Attaching the callbacks again must not load a second time, which would overwrite whatever the
// game had written since.
TEST(Context, CallbacksLoadBatteryRamOnlyWhenTheLoaderFirstAppears) {
    static int loads = 0;
    loads = 0;
    ContextPtr ctx = make_machine(make_cartridge({0x1B, 0x02, 2}));
    GBPlatformCallbacks callbacks{};
    callbacks.load_battery_ram = [](GBContext*, const char*, uint8_t* buffer, uint64_t size) {
        ++loads;
        std::memset(buffer, 0x5A, size);
        return true;
    };
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ctx->eram[100], 0x5A);
}

// The title is cut at the first unprintable byte, so 0x80 ends it after "KX" and the Z behind it
// is never reached. The return value is the length, 2. An identifier set explicitly takes
// precedence over the title.
TEST(Context, SaveIdentifierFallsBackToPrintableTitle) {
    std::vector<uint8_t> rom = make_cartridge({});
    std::memset(&rom[0x134], 0, 16);
    rom[0x134] = 'K';
    rom[0x135] = 'X';
    rom[0x136] = 0x80;
    rom[0x137] = 'Z';
    ContextPtr ctx = make_machine(rom);
    char id[64];
    EXPECT_EQ(gb_context_get_save_id(ctx.get(), id), 2u);
    EXPECT_STREQ(id, "KX");
    gb_context_set_save_id(ctx.get(), "Orlenwick_I___II__USA_");
    gb_context_get_save_id(ctx.get(), id);
    EXPECT_STREQ(id, "Orlenwick_I___II__USA_");
    EXPECT_TRUE(gb_save_id_differs_from_legacy_title(ctx.get(), id));
    EXPECT_FALSE(gb_save_id_differs_from_legacy_title(ctx.get(), "KX"));
    // A 100-character name is cut to 63, leaving room for the terminator in 64 bytes.
    std::string long_name(100, 'a');
    gb_context_set_save_id(ctx.get(), long_name.c_str());
    EXPECT_EQ(std::strlen(ctx->save_id), 63u);
}

// Covers a context with no image and a title whose first byte is unprintable; the second would
// otherwise give an empty string.
TEST(Context, TitleOfMissingOrBlankHeaderIsUnknown) {
    char title[24];
    ContextPtr empty(gb_context_create(nullptr));
    gb_context_get_rom_title(empty.get(), title);
    EXPECT_STREQ(title, "UNKNOWN_GAME");
    std::vector<uint8_t> rom = make_cartridge({});
    rom[0x134] = 0x01;
    ContextPtr blank = make_machine(rom);
    gb_context_get_rom_title(blank.get(), title);
    EXPECT_STREQ(title, "UNKNOWN_GAME");
}

// The save has to happen before the old RAM is replaced. The new cartridge has RAM of the same
// size, so the final zero shows that the old contents were not carried over.
TEST(Context, LoadingAnotherImageSavesUnsavedBatteryRamFirst) {
    static std::vector<uint8_t> saved;
    saved.clear();
    GBPlatformCallbacks callbacks{};
    callbacks.save_battery_ram = [](GBContext*, const char*, const uint8_t* buffer, uint64_t size) {
        // Copies the bytes, because the buffer is cartridge RAM that the load in progress is about
        // to replace.
        saved.assign(buffer, buffer + size);
        return true;
    };
    ContextPtr ctx = make_machine(make_cartridge({0x1B, 0x02, 2}));
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    // RAM has to be enabled first or the write of 0x77 is dropped. That write is what leaves
    // unsaved data behind.
    gb_write8(ctx.get(), 0x0000, 0x0A);
    gb_write8(ctx.get(), 0xA010, 0x77);
    std::vector<uint8_t> other = make_cartridge({0x1B, 0x02, 4});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    gb_context_load_rom(ctx.get(), other.data(), other.size());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(saved.size(), 8192u);
    EXPECT_EQ(saved[0x10], 0x77);
    EXPECT_EQ(ctx->eram[0x10], 0x00);
}

}  // namespace
