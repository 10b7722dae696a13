// The extension port: without a module every input is answered "not
// attached"; an attached module and its extensions receive events in order
// and are deactivated in reverse order when detached.
#include "runtime/extension_port.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "machine_fixture.h"

namespace {

// One shared log for the module and its extensions, so a comparison checks the order across all of
// them and not just the calls each one got.
std::vector<std::string> g_events;

// `user` must point to a zero-terminated name; it becomes the prefix that tells the receivers
// apart.
void note(void* user, const char* what) {
    g_events.push_back(std::string(static_cast<const char*>(user)) + ": " + what);
}
void on_input(void* user, const GBPortEvent* event) { note(user, ("input " + std::to_string(event->kind)).c_str()); }
void on_deactivate(void* user) { note(user, "deactivate"); }
void on_log(void*, const char* message) { g_events.push_back(std::string("log: ") + message); }

char MODULE[] = "module";
char FIRST[] = "first";
char SECOND[] = "second";

// calloc leaves every field not set here at zero. The context holds the module afterwards, and the
// tests that attach one end its life through gbrt_port_detach.
GBPortModule* attach_module(GBContext* ctx) {
    auto* module = static_cast<GBPortModule*>(std::calloc(1, sizeof(GBPortModule)));
    module->user = MODULE;
    module->log = on_log;
    module->on_input = on_input;
    module->on_deactivate = on_deactivate;
    module->extension_count = 2;
    module->extensions = static_cast<GBPortExtension*>(std::calloc(2, sizeof(GBPortExtension)));
    module->extensions[0] = GBPortExtension{FIRST, on_input, on_deactivate};
    module->extensions[1] = GBPortExtension{SECOND, on_input, on_deactivate};
    ctx->port_module = module;
    return module;
}

class Port : public ::testing::Test {
  protected:
    void SetUp() override { g_events.clear(); }
    testing_support::ContextPtr ctx{gb_context_create(nullptr)};
};

TEST_F(Port, NothingIsAttached) {
    GBPortEvent event{3, 0, 0, 0};
    EXPECT_EQ(gbrt_port_input(nullptr, &event), GB_PORT_NOT_ATTACHED);
    EXPECT_EQ(gbrt_port_input(ctx.get(), &event), GB_PORT_NOT_ATTACHED);
    EXPECT_EQ(gbrt_port_input(ctx.get(), nullptr), GB_PORT_NOT_ATTACHED);
    GBPortSnapshot snapshot;
    // Filling the snapshot with ones first means that a field left unwritten cannot pass for zero.
    std::memset(&snapshot, 0xFF, sizeof snapshot);
    gbrt_port_snapshot(&snapshot, ctx.get());
    // The OR is zero only if all four fields are zero.
    EXPECT_EQ(snapshot.events_received | snapshot.active | snapshot.extension_count | snapshot.reserved, 0u);
    gbrt_port_detach(ctx.get());
    EXPECT_TRUE(g_events.empty());
}

TEST_F(Port, EventsReachTheModuleThenEachExtension) {
    attach_module(ctx.get());
    GBPortEvent event{10, 1, 2, 3};
    EXPECT_EQ(gbrt_port_input(ctx.get(), &event), GB_PORT_OK);
    EXPECT_EQ(g_events, (std::vector<std::string>{"module: input 10", "first: input 10", "second: input 10"}));

    // Kind 10 is accepted and 11 is not, which marks the upper end of the known kinds.
    GBPortEvent unknown{11, 0, 0, 0};
    EXPECT_EQ(gbrt_port_input(ctx.get(), &unknown), GB_PORT_INVALID_EVENT);
    // A null event is invalid only while a module is attached; without one the answer is "not
    // attached".
    EXPECT_EQ(gbrt_port_input(ctx.get(), nullptr), GB_PORT_INVALID_EVENT);
    EXPECT_EQ(g_events.size(), 3u);

    GBPortSnapshot snapshot;
    gbrt_port_snapshot(&snapshot, ctx.get());
    EXPECT_EQ(snapshot.events_received, 1u);
    // One accepted event times two extensions; the module's own delivery is not counted here. The
    // unknown kind and the null event make up the two rejections.
    EXPECT_EQ(snapshot.extension_deliveries, 2u);
    EXPECT_EQ(snapshot.events_rejected, 2u);
    EXPECT_EQ(snapshot.extension_count, 2u);
    EXPECT_EQ(snapshot.active, 1u);
    gbrt_port_detach(ctx.get());
}

TEST_F(Port, DetachDeactivatesInReverseOrderAndFrees) {
    attach_module(ctx.get());
    gbrt_port_detach(ctx.get());
    // The last extension goes first and the module last, each callback followed by its log line,
    // so the module must still be able to log after its own deactivation.
    EXPECT_EQ(g_events, (std::vector<std::string>{"second: deactivate", "log: extension deactivated",
                                                  "first: deactivate", "log: extension deactivated",
                                                  "module: deactivate", "log: module deactivated"}));
    EXPECT_EQ(ctx->port_module, nullptr);
    GBPortEvent event{0, 0, 0, 0};
    EXPECT_EQ(gbrt_port_input(ctx.get(), &event), GB_PORT_NOT_ATTACHED);
}

}  // namespace
