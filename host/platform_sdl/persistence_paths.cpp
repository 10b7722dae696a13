/*
 * Chooses the folder for battery RAM, clock and savestate files and connects the platform
 * callbacks and slot commands to it. The folder is looked up on each access, so a change applies
 * from the next read or write. Slot commands clamp the slot, build its path, act on the file and
 * record the outcome as status text.
 */
#include "host/platform_sdl/persistence_paths.h"

#include <SDL.h>

#include "host/app/savestate_slots.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/window.h"
#include "runtime/context.h"
#include "runtime/savestate.h"

std::string g_persistence_dir;
int g_savestate_slot = 0;
std::string g_savestate_status;

namespace {

constexpr const char* kNoContext = "No active game context";

// The persistence folder, else the program's own, else none (the current folder).
std::string persistence_folder() {
    if (!g_persistence_dir.empty()) return g_persistence_dir;
    // SDL allocates this string and may return null. It is copied before being freed, and null
    // becomes an empty folder.
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "";
    SDL_free(base);
    return folder;
}

}  // namespace

bool gb_platform_set_persistence_dir(const char* path) {
    if (!path || !*path) {
        g_persistence_dir.clear();
        return true;
    }
    std::string folder;
    // Resolving into a local keeps the previous folder when the path is rejected.
    if (!gb_resolve_persistence_dir(path, &folder)) return false;
    g_persistence_dir = folder;
    return true;
}

void sdl_get_persistent_path(char out[GB_PERSISTENT_PATH_CAPACITY], const char* base, const char* suffix) {
    gb_persistent_path(out, persistence_folder(), base, suffix);
}

bool sdl_load_battery_ram(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size) {
    return gb_load_persistent_file(ctx, persistence_folder(), save_id, ".sav", buffer, size,
                                   GB_PERSISTENCE_BATTERY_RAM);
}

// The context goes unused when saving; the save id and folder alone determine the file.
bool sdl_save_battery_ram(GBContext*, const char* save_id, const uint8_t* buffer, uint64_t size) {
    return gb_save_persistent_file(persistence_folder(), save_id, ".sav", buffer, size, GB_PERSISTENCE_BATTERY_RAM);
}

bool sdl_load_rtc_data(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size) {
    return gb_load_persistent_file(ctx, persistence_folder(), save_id, ".rtc", buffer, size, GB_PERSISTENCE_RTC_DATA);
}

bool sdl_save_rtc_data(GBContext*, const char* save_id, const uint8_t* buffer, uint64_t size) {
    return gb_save_persistent_file(persistence_folder(), save_id, ".rtc", buffer, size, GB_PERSISTENCE_RTC_DATA);
}

void sdl_get_savestate_path(char out[GB_PERSISTENT_PATH_CAPACITY], const GBContext* ctx, int slot) {
    sdl_get_persistent_path(out, gb_savestate_base_name(ctx).c_str(), gb_savestate_suffix(slot).c_str());
}

void save_savestate_slot(GBContext* ctx, int slot) {
    // Clamping first makes the path and the status text agree: a request for slot 12 uses slot 9
    // in both.
    slot = gb_clamp_savestate_slot(slot);
    if (!ctx) {
        set_savestate_status("Save", slot, false, kNoContext);
        return;
    }
    char path[GB_PERSISTENT_PATH_CAPACITY];
    sdl_get_savestate_path(path, ctx, slot);
    // The path is also the detail of the status text, whether or not the save worked.
    set_savestate_status("Save", slot, gb_context_save_state_file(ctx, path), path);
}

void load_savestate_slot(GBContext* ctx, int slot) {
    slot = gb_clamp_savestate_slot(slot);
    if (!ctx) {
        set_savestate_status("Load", slot, false, kNoContext);
        return;
    }
    char path[GB_PERSISTENT_PATH_CAPACITY];
    sdl_get_savestate_path(path, ctx, slot);
    const bool ok = gb_context_load_state_file(ctx, path);
    // The host's audio and picture state changes only after a successful load, so a failed one
    // leaves them as they were.
    if (ok) {
        reset_audio_output_buffer(true);
        // The picture held from before the load is not the loaded machine's.
        g_last_guest_framebuffer_valid = false;
        // Read after the load, so the count continues from the frame number now in the context.
        g_present_count = ctx->completed_frames;
    }
    set_savestate_status("Load", slot, ok, path);
}

void delete_savestate_slot(GBContext* ctx, int slot) {
    slot = gb_clamp_savestate_slot(slot);
    if (!ctx) {
        set_savestate_status("Delete", slot, false, kNoContext);
        return;
    }
    char path[GB_PERSISTENT_PATH_CAPACITY];
    sdl_get_savestate_path(path, ctx, slot);
    switch (gb_remove_slot_file(path)) {
        case GBSlotRemoval::removed: set_savestate_status("Delete", slot, true, path); break;
        // A missing file is reported as a failed delete, with its own text in place of the path.
        case GBSlotRemoval::missing: set_savestate_status("Delete", slot, false, "Slot file does not exist"); break;
        case GBSlotRemoval::failed: set_savestate_status("Delete", slot, false, path); break;
    }
}

void set_savestate_status(const char* name, int slot, bool ok, const char* detail) {
    g_savestate_status = gb_savestate_status_text(name, slot, ok, detail);
}
