// Where the battery RAM, clock and savestate-slot files live, and the
// platform callbacks that read and write them.
#pragma once

#include <cstdint>

struct GBContext;

// False when the folder is unusable.
bool gb_platform_set_persistence_dir(const char* path);

bool sdl_load_battery_ram(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size);
bool sdl_save_battery_ram(GBContext* ctx, const char* save_id, const uint8_t* buffer, uint64_t size);
bool sdl_load_rtc_data(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size);
bool sdl_save_rtc_data(GBContext* ctx, const char* save_id, const uint8_t* buffer, uint64_t size);
