// Where the battery RAM, clock and savestate-slot files live, the platform
// callbacks that read and write them, and the savestate slots.
#pragma once

#include <cstdint>
#include <string>

#include "host/app/persistence_files.h"

struct GBContext;

extern std::string g_persistence_dir;   // --save-dir; empty = the program's folder
extern int g_savestate_slot;                // the active slot, 0..9 (shown as 1..10)
extern std::string g_savestate_status;  // the last savestate or slot message, for the menu

// Null or empty: the program's folder again. False when the path is not an
// existing folder; the previous folder stays.
bool gb_platform_set_persistence_dir(const char* path);

// The file `base` + `suffix` (".sav" when empty) in the persistence folder.
void sdl_get_persistent_path(char out[GB_PERSISTENT_PATH_CAPACITY], const char* base, const char* suffix);

// The battery-RAM and clock platform callbacks.
bool sdl_load_battery_ram(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size);
bool sdl_save_battery_ram(GBContext* ctx, const char* save_id, const uint8_t* buffer, uint64_t size);
bool sdl_load_rtc_data(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size);
bool sdl_save_rtc_data(GBContext* ctx, const char* save_id, const uint8_t* buffer, uint64_t size);

// The file of a savestate slot. Slots outside 0..9 count as the nearest one.
void sdl_get_savestate_path(char out[GB_PERSISTENT_PATH_CAPACITY], const GBContext* ctx, int slot);
// Save, load and remove a slot's file; each sets the status text.
void save_savestate_slot(GBContext* ctx, int slot);
void load_savestate_slot(GBContext* ctx, int slot);
void delete_savestate_slot(GBContext* ctx, int slot);
void set_savestate_status(const char* name, int slot, bool ok, const char* detail);
