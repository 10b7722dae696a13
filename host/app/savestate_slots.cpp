/*
 * Builds savestate file name parts and slot messages, and checks or deletes a slot's file. The
 * functions share no state. Slots count from 0 in arguments and from 1 in text; only the suffix
 * clamps its slot, while the two text functions print slot + 1 as given.
 */
#include "host/app/savestate_slots.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "runtime/context.h"

namespace {

constexpr uint64_t kTitleOffset = 0x134;
constexpr size_t kTitleLength = 16;

}  // namespace

int gb_clamp_savestate_slot(int slot) {
    if (slot < 0) return 0;
    return slot >= GB_SAVESTATE_SLOT_COUNT ? GB_SAVESTATE_SLOT_COUNT - 1 : slot;
}

std::string gb_savestate_base_name(const GBContext* ctx) {
    if (!ctx) return "game";
    // The bounded length covers an identifier that fills its array with no terminator.
    if (ctx->save_id[0]) return std::string(ctx->save_id, strnlen(ctx->save_id, sizeof ctx->save_id));
    std::string title;
    // The ROM must hold the whole title field, so at least 0x144 bytes.
    if (ctx->rom && ctx->rom_size >= kTitleOffset + kTitleLength) {
        for (size_t i = 0; i < kTitleLength; ++i) {
            const uint8_t c = ctx->rom[kTitleOffset + i];
            // A zero-padded "TETRIS" yields "TETRIS"; a title starting with a zero byte stays
            // empty and becomes "game".
            if (c < 0x20 || c > 0x7E) break;
            title += char(c);
        }
    }
    return title.empty() ? "game" : title;
}

std::string gb_savestate_suffix(int slot) { return ".state" + std::to_string(gb_clamp_savestate_slot(slot) + 1); }

std::string gb_savestate_status_text(const char* name, int slot, bool ok, const char* detail) {
    const bool has_detail = detail && *detail;
    char text[GB_SAVESTATE_STATUS_CAPACITY];
    std::snprintf(text, sizeof text, "%s slot %d %s%s%s", name ? name : "Savestate", slot + 1,
                  ok ? "succeeded" : "failed", has_detail ? ": " : "", has_detail ? detail : "");
    return text;
}

std::string gb_selected_slot_text(int slot) { return "Selected slot " + std::to_string(slot + 1); }

GBSlotRemoval gb_remove_slot_file(const std::string& path) {
    std::error_code error;
    // False without an error means that nothing existed at the path.
    if (std::filesystem::remove(path, error)) return GBSlotRemoval::removed;
    return error ? GBSlotRemoval::failed : GBSlotRemoval::missing;
}

bool gb_slot_file_present(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as present.
    return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error));
}
