// Test-only hook: a build of the runtime compiled with GBRT_BUS_OBSERVER
// reports every CPU bus access, so tests can stamp the cycle of each one.
#pragma once

#include <cstdint>

struct GBContext;

using GBBusObserverFn = void (*)(GBContext* ctx, uint16_t address, uint8_t value, bool is_write);

#ifdef GBRT_BUS_OBSERVER
extern GBBusObserverFn gbrt_bus_observer;
#define GBRT_OBSERVE_BUS(ctx, address, value, is_write) \
    do {                                                 \
        if (gbrt_bus_observer) gbrt_bus_observer(ctx, address, value, is_write); \
    } while (0)
#else
#define GBRT_OBSERVE_BUS(ctx, address, value, is_write) \
    do {                                                 \
    } while (0)
#endif
