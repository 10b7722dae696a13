// Window-system events between slices of emulation, suspension while the
// application is in the background, the registered context and the small
// flags the driver reads.
#pragma once

struct GBContext;
typedef union SDL_Event SDL_Event;

extern GBContext* g_registered_ctx;
extern bool g_app_suspended;
extern int g_exit_action;
extern bool g_smooth_lcd_transitions;

// Remembers the context and installs the host's platform callbacks into it
// (audio samples, battery RAM and clock files; the serial slot stays empty).
void gb_platform_register_context(GBContext* ctx);
// Handles pending events (blocking while suspended), then the input script,
// the joypad and the input record. False when the program is to end.
bool gb_platform_poll_events(GBContext* ctx);
bool gb_platform_get_smooth_lcd_transitions();
void gb_platform_set_smooth_lcd_transitions(int on);
// What the driver does after its loop; 0 = quit.
int gb_platform_get_exit_action();

// One event; false when it asks the program to end.
bool handle_runtime_event(const SDL_Event* event, GBContext* ctx);
void set_app_suspended(bool suspended);
