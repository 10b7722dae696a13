// The extension port: an attachment point for an extension module and its
// extensions. Nothing attaches a module in this program; the host still
// forwards its input events, and destruction detaches whatever is attached.
#pragma once

#include <cstdint>

#include "runtime/context.h"

// Event kinds 0-10 are accepted.
constexpr uint32_t GB_PORT_EVENT_KIND_LAST = 10;

enum GBPortStatusCode : int {
    GB_PORT_OK = 0,
    GB_PORT_INVALID_EVENT = 1,
    GB_PORT_NOT_ATTACHED = 6,
};

struct GBPortEvent {
    uint32_t kind;
    uint32_t code;
    int32_t value;
    uint32_t flags;
};

// The module's counters as a snapshot reports them (56 bytes).
struct GBPortSnapshot {
    uint64_t events_received;
    uint64_t events_delivered;
    uint64_t extension_deliveries;
    uint64_t events_rejected;
    uint64_t extension_count;
    uint64_t active;
    uint64_t reserved;
};
static_assert(sizeof(GBPortSnapshot) == 56);
static_assert(sizeof(GBPortSnapshot) == sizeof(GBPortStatus));

struct GBPortExtension {
    void* user;
    void (*on_input)(void* user, const GBPortEvent* event);
    void (*on_deactivate)(void* user);
};

// Allocated with std::malloc (extensions array too); detaching frees both.
struct GBPortModule {
    void* user;
    void (*log)(void* user, const char* message);
    void (*on_input)(void* user, const GBPortEvent* event);
    void (*on_deactivate)(void* user);
    GBPortExtension* extensions;
    uint32_t extension_count;
    GBPortSnapshot counters;
};

int gbrt_port_input(GBContext* ctx, const GBPortEvent* event);
void gbrt_port_snapshot(GBPortSnapshot* out, const GBContext* ctx);
void gbrt_port_detach(GBContext* ctx);
