// INTERIM: stand-ins for the host's parts that are not built yet: audio
// output, preferences, the settings menu, persistence paths and what the
// shortcut actions use of them. Each does nothing (or reports that nothing
// is there); each part replaces its own group here with a file of its own.
#include <cstdint>
#include <string>

#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/runtime_preferences.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/shortcut_targets.h"

// INTERIM audio output: no device, no ring, no statistics.
void on_audio_sample(GBContext*, int16_t, int16_t) {}
bool open_audio_output_device(const char*, bool) { return false; }
void reopen_audio_output_device(bool) {}
void close_audio_output_device() {}
void refresh_audio_output_devices() {}
void clear_audio_output_devices() {}
uint32_t audio_output_device_id() { return 0; }
void refresh_audio_device_pause_state() {}
bool audio_output_needs_refill() { return false; }
void update_audio_stats_from_ring() {}
void audio_stats_set_log_to_console(int) {}
void audio_stats_tick(uint64_t) {}

// INTERIM shortcut targets (shortcut_targets.h): the audio output's mute and
// ring reset, the savestate slots and the overlay flag the shortcut actions
// use. Each goes when its own part defines it.
bool g_audio_muted = false;
void reset_audio_output_buffer(bool) {}
int g_savestate_slot = 0;
std::string g_savestate_status;
void save_savestate_slot(GBContext*, int) {}
void load_savestate_slot(GBContext*, int) {}
bool g_show_overlay = false;

// INTERIM preferences: the defaults, never stored.
void load_runtime_preferences() {}
void save_runtime_preferences() {}

// INTERIM settings menu: only the shown flag, nothing is drawn.
bool g_show_menu = false;
void toggle_settings_menu() { g_show_menu = !g_show_menu; }
void reset_overlay() {}
void draw_settings_menu_or_overlay() {}

// INTERIM persistence: no folder is used and no file is read or written.
bool gb_platform_set_persistence_dir(const char*) { return true; }
bool sdl_load_battery_ram(GBContext*, const char*, uint8_t*, uint64_t) { return false; }
bool sdl_save_battery_ram(GBContext*, const char*, const uint8_t*, uint64_t) { return false; }
bool sdl_load_rtc_data(GBContext*, const char*, uint8_t*, uint64_t) { return false; }
bool sdl_save_rtc_data(GBContext*, const char*, const uint8_t*, uint64_t) { return false; }
