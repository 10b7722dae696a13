// The ten savestate slots: the base name and suffix of their files, the
// status text the menu shows, and the removal of a slot's file.
#pragma once

#include <string>

struct GBContext;

constexpr int GB_SAVESTATE_SLOT_COUNT = 10;  // slots 0..9, shown and numbered in file names as 1..10
constexpr size_t GB_SAVESTATE_STATUS_CAPACITY = 512;

// -1 is slot 0, 12 is slot 9.
int gb_clamp_savestate_slot(int slot);

// The name slot files start with: the save identifier, else the cartridge
// title (printable ASCII up to the first other byte), else "game".
std::string gb_savestate_base_name(const GBContext* ctx);

// ".state1" .. ".state10" for the clamped slot.
std::string gb_savestate_suffix(int slot);

// "<name> slot <slot + 1> succeeded|failed[: <detail>]" ("Savestate" without
// a name), at most 511 characters.
std::string gb_savestate_status_text(const char* name, int slot, bool ok, const char* detail);
// "Selected slot <slot + 1>".
std::string gb_selected_slot_text(int slot);

enum class GBSlotRemoval { removed, missing, failed };
GBSlotRemoval gb_remove_slot_file(const std::string& path);

// The menu's "Present" (the path exists as any kind of file) or "Empty".
bool gb_slot_file_present(const std::string& path);
