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
// The macro pastes a function name onto this release's backend prefix, so GB_IMGUI_RENDERER(Init)
// becomes ImGui_ImplSDLRenderer2_Init here. Callers below stay the same for both library versions.
#define GB_IMGUI_RENDERER(name) ImGui_ImplSDLRenderer2_##name
#else
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
// The same pasting for the older backend: GB_IMGUI_RENDERER(Init) becomes
// ImGui_ImplSDLRenderer_Init.
#define GB_IMGUI_RENDERER(name) ImGui_ImplSDLRenderer_##name
#endif

namespace {

// True only while the context and both backends exist. Init, event handling, device invalidation
// and shutdown test it; starting and rendering a frame do not, so callers must have initialised
// first.
bool g_imgui_started = false;

constexpr int kStickDeadZone = 8000;  // SDL's suggested dead zone for the sticks

// How far a stick or trigger is pushed past its dead zone, 0..1.
float axis_amount(SDL_GameController* controller, SDL_GameControllerAxis axis, int dead_zone, int full) {
    // The sign of dead_zone and full selects the direction. For left, -8000 and -32768 turn an
    // axis value of -20000 into -12000 / -24768, about 0.48.
    const float value = float(SDL_GameControllerGetAxis(controller, axis) - dead_zone) / float(full - dead_zone);
    // A stick inside its dead zone or pushed the other way gives a negative quotient, which
    // becomes 0.
    return value < 0 ? 0 : value > 1 ? 1 : value;
}

bool button_down(SDL_GameController* controller, SDL_GameControllerButton button) {
    // No controller reads as every button released, so feeding a null controller also lets go of
    // keys held when it went away.
    return controller && SDL_GameControllerGetButton(controller, button) != 0;
}

#if IMGUI_VERSION_NUM >= 18900
// Gamepad state arrives as key events; unchanged keys add no event.
void feed_gamepad(ImGuiIO& io, SDL_GameController* controller) {
    // Face buttons are matched by position: SDL's A is the lower button, B the right, X the left
    // and Y the upper.
    const struct {
        ImGuiKey key;
        SDL_GameControllerButton button;
    } buttons[] = {
        {ImGuiKey_GamepadStart, SDL_CONTROLLER_BUTTON_START},
        {ImGuiKey_GamepadBack, SDL_CONTROLLER_BUTTON_BACK},
        {ImGuiKey_GamepadFaceLeft, SDL_CONTROLLER_BUTTON_X},
        {ImGuiKey_GamepadFaceRight, SDL_CONTROLLER_BUTTON_B},
        {ImGuiKey_GamepadFaceUp, SDL_CONTROLLER_BUTTON_Y},
        {ImGuiKey_GamepadFaceDown, SDL_CONTROLLER_BUTTON_A},
        {ImGuiKey_GamepadDpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {ImGuiKey_GamepadDpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {ImGuiKey_GamepadDpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {ImGuiKey_GamepadDpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {ImGuiKey_GamepadL1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {ImGuiKey_GamepadR1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {ImGuiKey_GamepadL3, SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {ImGuiKey_GamepadR3, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    };
    // The whole table is sent each frame, with or without a controller, so releases need no
    // tracking here.
    for (const auto& b : buttons) io.AddKeyEvent(b.key, button_down(controller, b.button));
    // Each stick axis has two rows of opposite sign, one for each direction. The triggers rest at
    // 0 and therefore need no dead zone.
    const struct {
        ImGuiKey key;
        SDL_GameControllerAxis axis;
        int dead_zone, full;
    } axes[] = {
        {ImGuiKey_GamepadL2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 32767},
        {ImGuiKey_GamepadR2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 32767},
        {ImGuiKey_GamepadLStickLeft, SDL_CONTROLLER_AXIS_LEFTX, -kStickDeadZone, -32768},
        {ImGuiKey_GamepadLStickRight, SDL_CONTROLLER_AXIS_LEFTX, kStickDeadZone, 32767},
        {ImGuiKey_GamepadLStickUp, SDL_CONTROLLER_AXIS_LEFTY, -kStickDeadZone, -32768},
        {ImGuiKey_GamepadLStickDown, SDL_CONTROLLER_AXIS_LEFTY, kStickDeadZone, 32767},
        {ImGuiKey_GamepadRStickLeft, SDL_CONTROLLER_AXIS_RIGHTX, -kStickDeadZone, -32768},
        {ImGuiKey_GamepadRStickRight, SDL_CONTROLLER_AXIS_RIGHTX, kStickDeadZone, 32767},
        {ImGuiKey_GamepadRStickUp, SDL_CONTROLLER_AXIS_RIGHTY, -kStickDeadZone, -32768},
        {ImGuiKey_GamepadRStickDown, SDL_CONTROLLER_AXIS_RIGHTY, kStickDeadZone, 32767},
    };
    for (const auto& a : axes) {
        // The null test must stay here, because axis_amount passes the controller straight to SDL.
        const float amount = controller ? axis_amount(controller, a.axis, a.dead_zone, a.full) : 0;
        // A key counts as down above a tenth of the remaining travel: a stick pushed right from
        // 10477, a trigger from 3277. The exact amount goes along for analog use.
        io.AddKeyAnalogEvent(a.key, amount > 0.1f, amount);
    }
}
#else
// Gamepad state is the frame's navigation inputs (the platform backend has
// just cleared them).
void feed_gamepad(ImGuiIO& io, SDL_GameController* controller) {
    // Returning early leaves the inputs at the zeros the platform backend has just written, so
    // nothing stays pressed.
    if (!controller) return;
    // The shoulder buttons appear twice on purpose: each drives both a focus input and a
    // tweak-speed input.
    const struct {
        ImGuiNavInput input;
        SDL_GameControllerButton button;
    } buttons[] = {
        {ImGuiNavInput_Activate, SDL_CONTROLLER_BUTTON_A},
        {ImGuiNavInput_Cancel, SDL_CONTROLLER_BUTTON_B},
        {ImGuiNavInput_Menu, SDL_CONTROLLER_BUTTON_X},
        {ImGuiNavInput_Input, SDL_CONTROLLER_BUTTON_Y},
        {ImGuiNavInput_DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {ImGuiNavInput_DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {ImGuiNavInput_DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {ImGuiNavInput_DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {ImGuiNavInput_FocusPrev, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {ImGuiNavInput_FocusNext, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {ImGuiNavInput_TweakSlow, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {ImGuiNavInput_TweakFast, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    };
    // Each row writes its own input slot, so a button listed twice does not overwrite itself.
    for (const auto& b : buttons) io.NavInputs[b.input] = button_down(controller, b.button) ? 1.0f : 0.0f;
    io.NavInputs[ImGuiNavInput_LStickLeft] =
        axis_amount(controller, SDL_CONTROLLER_AXIS_LEFTX, -kStickDeadZone, -32768);
    io.NavInputs[ImGuiNavInput_LStickRight] = axis_amount(controller, SDL_CONTROLLER_AXIS_LEFTX, kStickDeadZone, 32767);
    io.NavInputs[ImGuiNavInput_LStickUp] = axis_amount(controller, SDL_CONTROLLER_AXIS_LEFTY, -kStickDeadZone, -32767);
    io.NavInputs[ImGuiNavInput_LStickDown] = axis_amount(controller, SDL_CONTROLLER_AXIS_LEFTY, kStickDeadZone, 32767);
}
#endif

}  // namespace

// A repeated call succeeds without looking at its arguments, so moving to another window or
// renderer takes a shutdown first. On failure, whatever was already started is undone in reverse
// order and a later call may try again.
bool gb_imgui_init(SDL_Window* window, SDL_Renderer* renderer) {
    if (g_imgui_started) return true;
    IMGUI_CHECKVERSION();
    // GetIO, the style call and both backends work on the current context, so it has to exist
    // before them.
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.IniFilename = nullptr;  // the host keeps its own preferences
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) {
        ImGui::DestroyContext();
        return false;
    }
    // The platform backend is already running at this point, so a failure has to stop it before
    // the context goes.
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
    // Events that arrive before init or after shutdown are dropped, since the backend would have
    // no context to write to.
    if (g_imgui_started) ImGui_ImplSDL2_ProcessEvent(event);
}

// The order matters: the platform backend runs before the gamepad is fed, as the older release
// clears the navigation inputs there, and ImGui::NewFrame comes last because it consumes
// everything gathered so far.
void gb_imgui_new_frame(SDL_GameController* nav_controller) {
    // This also rebuilds the font texture if gb_imgui_invalidate_device_objects dropped it.
    GB_IMGUI_RENDERER(NewFrame)();
    // With gamepad navigation off the platform backend leaves the gamepad
    // alone (it would open and read device 0 by itself); the host's own
    // controller is fed below instead.
    ImGuiIO& io = ImGui::GetIO();
    const ImGuiConfigFlags config = io.ConfigFlags;
    io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
    ImGui_ImplSDL2_NewFrame();
    // The saved flags return before ImGui::NewFrame, which reads them to decide whether gamepad
    // navigation runs.
    io.ConfigFlags = config;
    if (config & ImGuiConfigFlags_NavEnableGamepad) feed_gamepad(io, nav_controller);
    // The core needs this backend flag as well as the configuration flag before it navigates by
    // gamepad. It is set after the platform backend, which manages the same flag.
    if (nav_controller) {
        io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    } else {
        io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
    }
    ImGui::NewFrame();
}

void gb_imgui_render() {
    ImGui::Render();
    // The draw data is valid from Render until the next NewFrame. This only issues the draw calls;
    // presenting is left to the caller.
    GB_IMGUI_RENDERER(RenderDrawData)(ImGui::GetDrawData());
}

void gb_imgui_invalidate_device_objects() {
    if (g_imgui_started) GB_IMGUI_RENDERER(DestroyDeviceObjects)();  // recreated by the next frame
}

void gb_imgui_shutdown() {
    if (!g_imgui_started) return;
    // Both backends keep their state in the context, so they stop before it is destroyed, in
    // reverse order of their start.
    GB_IMGUI_RENDERER(Shutdown)();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_imgui_started = false;
}
