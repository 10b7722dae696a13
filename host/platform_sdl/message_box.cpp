/*
 * Puts an error in front of the user, falling back to standard error when SDL cannot open the box.
 */
#include "host/platform_sdl/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "host/platform_sdl/window.h"

void gb_platform_show_error(const char* text) {
    if (gb_platform_interactive_display() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text, nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "Error: %s\n", text);
}
