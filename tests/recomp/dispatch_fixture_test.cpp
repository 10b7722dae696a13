// The page tables of an image translated from its map, through dispatch:
// banks without code at an address fall back with the number of banks that
// have some, a listed entry starts in the interpreter and continues in
// translated code after its first jump, and a different image runs in the
// interpreter only. After the halt bug the interpreter takes over.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "recomp_fixture_banked/image.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"

namespace {

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

std::vector<uint8_t> banked_image() {
    std::ifstream in(BANKED_IMAGE, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ContextPtr machine(const std::vector<uint8_t>& rom) {
    GBConfig config{};
    ContextPtr ctx(gb_context_create(&config));
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    return ctx;
}

// Runs to the final HALT, with or without the translated image.
void run_to_halt(GBContext* ctx, const GBTranslatedImage* image) {
    gbrt_set_translated_image(image);
    for (int frame = 0; frame < 20 && !ctx->halted; ++frame) {
        gb_run_cycles(ctx, GB_CYCLES_PER_FRAME);
        gb_reset_frame(ctx);
    }
    gbrt_set_translated_image(nullptr);
}

const GBFallbackSite* site(const GBContext* ctx, uint16_t address) {
    for (int i = 0; i < ctx->fallback_site_count; ++i) {
        if (ctx->fallback_sites[i].address == address) return &ctx->fallback_sites[i];
    }
    return nullptr;
}

struct TrackingOn {
    TrackingOn() { gbrt_dispatch_fallback_tracking_enabled = true; }
    ~TrackingOn() { gbrt_dispatch_fallback_tracking_enabled = false; }
};

const GBTranslatedImage* const BANKED = &recomp_fixture_banked::banked__image;

TEST(TranslatedDispatch, FallsBackWhereTheTablesSay) {
    TrackingOn tracking;
    const std::vector<uint8_t> rom = banked_image();
    ContextPtr translated = machine(rom);
    ContextPtr interpreted = machine(rom);
    run_to_halt(translated.get(), BANKED);
    run_to_halt(interpreted.get(), nullptr);
    ASSERT_TRUE(translated->halted);
    EXPECT_EQ(quillfire_test::first_machine_difference(*translated, *interpreted), "");
    EXPECT_EQ(translated->b, 2);  // the interpreted entry ran
    EXPECT_EQ(translated->c, 2);  // bank 1's routine and bank 3's bytes
    EXPECT_EQ(translated->d, 2);
    EXPECT_EQ(translated->e, 1);

    // Bank 3 holds data at $4000, where banks 1 and 2 hold code.
    const GBFallbackSite* bank3 = site(translated.get(), 0x4000);
    ASSERT_TRUE(bank3);
    EXPECT_EQ(bank3->reason, uint32_t(GB_FALLBACK_BANK_NOT_COMPILED));
    EXPECT_EQ(bank3->bank, 3);
    EXPECT_EQ(bank3->compiled_bank_variants, 2);
    EXPECT_EQ(bank3->entries, 1u);
    // The listed entry starts in the interpreter, which stops at its first jump.
    const GBFallbackSite* listed = site(translated.get(), 0x0200);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->reason, uint32_t(GB_FALLBACK_ADDRESS_NOT_COMPILED));
    EXPECT_EQ(listed->compiled_bank_variants, 0);
    EXPECT_EQ(listed->instructions, 3u);
    EXPECT_EQ(translated->fallback_site_count, 2) << "only those two start in the interpreter";
    EXPECT_EQ(site(translated.get(), 0x0210), nullptr) << "the jump's target runs translated";
}

TEST(TranslatedDispatch, TheHaltBugRepeatsTheNextInstruction) {
    const std::vector<uint8_t> rom = banked_image();
    ContextPtr translated = machine(rom);
    ContextPtr interpreted = machine(rom);
    for (GBContext* ctx : {translated.get(), interpreted.get()}) {
        ctx->pc = 0x0300;
        ctx->ime = 0;
    }
    run_to_halt(translated.get(), BANKED);
    run_to_halt(interpreted.get(), nullptr);
    EXPECT_EQ(translated->wram[0], 2);
    EXPECT_EQ(quillfire_test::first_machine_difference(*translated, *interpreted), "");
}

TEST(TranslatedDispatch, AnotherImageRunsInTheInterpreterAndSaysSoOnce) {
    TrackingOn tracking;
    std::vector<uint8_t> rom = banked_image();
    rom[3 * 0x4000 + 0x100] ^= 0xFF;  // a byte nothing reads: only the digest differs
    ContextPtr other = machine(rom);
    ContextPtr interpreted = machine(rom);
    ::testing::internal::CaptureStderr();
    run_to_halt(other.get(), BANKED);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    run_to_halt(interpreted.get(), nullptr);

    const std::string notice = "is not banked.gb, whose routines are translated";
    const size_t first = messages.find(notice);
    EXPECT_NE(first, std::string::npos) << messages;
    EXPECT_EQ(messages.find(notice, first + 1), std::string::npos) << "said more than once:\n" << messages;
    EXPECT_EQ(quillfire_test::first_machine_difference(*other, *interpreted), "");
    EXPECT_EQ(other->interpreter_instructions, interpreted->interpreter_instructions);
    for (int i = 0; i < other->fallback_site_count; ++i) {
        EXPECT_EQ(other->fallback_sites[i].reason, uint32_t(GB_FALLBACK_ADDRESS_NOT_COMPILED));
    }
}

}  // namespace
