// The one place that knows which Dear ImGui release the host is built with.
// The program is written against 1.90.4 (SDL2 and SDL_Renderer2 backends);
// 1.86, as Debian ships it, names the same functions without the "2" and
// has the SDL2 backend under another header name.
#include "host/platform_sdl/imgui_adapter.h"

#include <SDL.h>
#include <imgui.h>

#if IMGUI_VERSION_NUM >= 18900
#include <imgui_impl_sdl2.h>
#include <imgui_impl_sdlrenderer2.h>
#define GB_IMGUI_RENDERER(name) ImGui_ImplSDLRenderer2_##name
#else
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#define GB_IMGUI_RENDERER(name) ImGui_ImplSDLRenderer_##name
#endif

namespace {
bool g_imgui_started = false;
}

bool gb_imgui_init(SDL_Window* window, SDL_Renderer* renderer) {
    if (g_imgui_started) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.IniFilename = nullptr;  // the host keeps its own preferences
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
        ImGui::DestroyContext();
        return false;
    }
    if (!GB_IMGUI_RENDERER(Init)(renderer)) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    g_imgui_started = true;
    return true;
}

bool gb_imgui_active() { return g_imgui_started; }

void gb_imgui_process_event(const SDL_Event* event) {
    if (g_imgui_started) ImGui_ImplSDL2_ProcessEvent(event);
}

void gb_imgui_new_frame() {
    GB_IMGUI_RENDERER(NewFrame)();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void gb_imgui_render() {
    ImGui::Render();
    GB_IMGUI_RENDERER(RenderDrawData)(ImGui::GetDrawData());
}

void gb_imgui_invalidate_device_objects() {
    if (g_imgui_started) GB_IMGUI_RENDERER(DestroyDeviceObjects)();  // recreated by the next frame
}

void gb_imgui_shutdown() {
    if (!g_imgui_started) return;
    GB_IMGUI_RENDERER(Shutdown)();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_imgui_started = false;
}
