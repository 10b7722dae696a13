// Dear ImGui for the host: one place for the library version's differences
// (context set-up, the SDL2 platform backend, the SDL_Renderer backend and
// the gamepad's navigation inputs).
#pragma once

struct SDL_Window;
struct SDL_Renderer;
typedef union SDL_Event SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

// Creates the context (after the library's version check), turns on keyboard
// and gamepad navigation, selects the dark style and starts both backends.
bool gb_imgui_init(SDL_Window* window, SDL_Renderer* renderer);
bool gb_imgui_active();
void gb_imgui_process_event(const SDL_Event* event);
// Starts a frame: renderer backend, platform backend, core. Gamepad
// navigation follows `nav_controller` (the host's controller; null: none),
// never a device the platform backend would open by itself.
void gb_imgui_new_frame(SDL_GameController* nav_controller);
// Ends the frame and draws it through the renderer.
void gb_imgui_render();
// Drops the renderer's device objects (fonts texture) after a renderer reset.
void gb_imgui_invalidate_device_objects();
void gb_imgui_shutdown();
