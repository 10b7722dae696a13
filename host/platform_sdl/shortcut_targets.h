// INTERIM: what the shortcut actions act on that the audio output, the
// savestate slots and the settings menu own. Declared here until those
// parts declare them in their own headers; interim_platform.cpp holds
// stand-ins meanwhile.
#pragma once

#include <string>

struct GBContext;

extern bool g_audio_muted;
// Empties the audio ring (the statistics stay with keep_stats).
void reset_audio_output_buffer(bool keep_stats);

extern int g_savestate_slot;  // 0..9, shown as 1..10
extern std::string g_savestate_status;
void save_savestate_slot(GBContext* ctx, int slot);
void load_savestate_slot(GBContext* ctx, int slot);

extern bool g_show_overlay;
