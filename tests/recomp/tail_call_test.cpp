// A guest call chain 100,000 calls deep, none of which returns, runs on a
// native stack that does not grow: every guest call is a tail call. The
// observed build reports each bus write, and with it the native stack depth
// at the guest's pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "recomp_fixture_call_chain/image.h"
#include "runtime/bus_observer.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/timing.h"

namespace {

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

uintptr_t g_lowest_frame = UINTPTR_MAX;
uintptr_t g_highest_frame = 0;
uint64_t g_pushes = 0;

void note_stack_depth(GBContext* ctx, uint16_t address, uint8_t, bool is_write) {
    if (!is_write || address != ctx->sp) return;
    const uintptr_t frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    g_lowest_frame = std::min(g_lowest_frame, frame);
    g_highest_frame = std::max(g_highest_frame, frame);
    ++g_pushes;
}

ContextPtr chain_machine() {
    std::ifstream in(CALL_CHAIN_IMAGE, std::ios::binary);
    std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GBConfig config{};
    ContextPtr ctx(gb_context_create(&config));
    if (!ctx || rom.empty() || !gb_context_load_rom(ctx.get(), rom.data(), rom.size())) return nullptr;
    gb_context_reset(ctx.get(), true);
    return ctx;
}

TEST(TailCalls, AGuestCallChainDoesNotGrowTheNativeStack) {
    ContextPtr ctx = chain_machine();
    ASSERT_TRUE(ctx);
    gbrt_set_translated_image(&recomp_fixture_call_chain::call_chain__image);
    gbrt_bus_observer = note_stack_depth;
    ctx->cycle_budget = 0;  // no budget: only the final HALT ends the run
    gb_dispatch(ctx.get(), 0x0100);
    gbrt_bus_observer = nullptr;
    gbrt_set_translated_image(nullptr);

    EXPECT_EQ(ctx->halted, 1);
    EXPECT_EQ(ctx->d, 0);
    EXPECT_EQ(ctx->e, 0);
    EXPECT_EQ(ctx->interpreter_instructions, 0u) << "the chain ran in the interpreter";
    EXPECT_EQ(g_pushes, 2u * 100000u);  // two bytes of return address per call
    EXPECT_LT(g_highest_frame - g_lowest_frame, 4096u) << "the native stack grew with the guest's call depth";
}

}  // namespace
