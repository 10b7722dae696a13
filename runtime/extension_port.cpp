/*
 * Passes host input events to an attached module and then to its extensions in array order,
 * counting what was received, delivered and rejected. A snapshot copies those counters out, and
 * detaching ends the module's life. All three entry points accept a context without a module.
 */
#include "runtime/extension_port.h"

#include <cstdlib>
#include <cstring>

int gbrt_port_input(GBContext* ctx, const GBPortEvent* event) {
    if (!ctx || !ctx->port_module) return GB_PORT_NOT_ATTACHED;
    GBPortModule* module = ctx->port_module;
    if (!event || event->kind > GB_PORT_EVENT_KIND_LAST) {
        ++module->counters.events_rejected;
        return GB_PORT_INVALID_EVENT;
    }
    ++module->counters.events_received;
    if (module->on_input) {
        module->on_input(module->user, event);
        ++module->counters.events_delivered;
    }
    for (uint32_t i = 0; i < module->extension_count; ++i) {
        const GBPortExtension& extension = module->extensions[i];
        if (!extension.on_input) continue;
        extension.on_input(extension.user, event);
        ++module->counters.extension_deliveries;
    }
    return GB_PORT_OK;
}

void gbrt_port_snapshot(GBPortSnapshot* out, const GBContext* ctx) {
    if (!out) return;
    std::memset(out, 0, sizeof *out);
    // The cleared snapshot, with active at 0, is the answer when nothing is attached.
    if (!ctx || !ctx->port_module) return;
    *out = ctx->port_module->counters;
    out->extension_count = ctx->port_module->extension_count;
    out->active = 1;
}

void gbrt_port_detach(GBContext* ctx) {
    if (!ctx || !ctx->port_module) return;
    GBPortModule* module = ctx->port_module;
    // Extensions are deactivated in reverse array order, before the module itself, so its log
    // callback and user pointer still serve them. Both allocations are freed after the last
    // callback.
    for (uint32_t i = module->extension_count; i-- > 0;) {
        const GBPortExtension& extension = module->extensions[i];
        if (extension.on_deactivate) extension.on_deactivate(extension.user);
        if (module->log) module->log(module->user, "extension deactivated");
    }
    if (module->on_deactivate) module->on_deactivate(module->user);
    if (module->log) module->log(module->user, "module deactivated");
    std::free(module->extensions);
    std::free(module);
    ctx->port_module = nullptr;
    std::memset(&ctx->port_status, 0, sizeof ctx->port_status);
}
