// INTERIM: stand-ins for the settings menu and overlay, which are not built
// yet. They do nothing but keep the shown flags; the menu's own file replaces
// this one.
#include "host/platform_sdl/settings_menu.h"

bool g_show_menu = false;
bool g_show_overlay = false;
void toggle_settings_menu() { g_show_menu = !g_show_menu; }
void reset_overlay() {}
void draw_settings_menu_or_overlay() {}
