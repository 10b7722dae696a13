// Input through the host's event loop under SDL's dummy video driver: keys
// and the joypad interrupt, the shortcut actions, virtual game controllers
// coming and going, their label profiles, binding capture and the texts of
// bindings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/app/input_bindings.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/input_events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/window.h"
#include "machine_fixture.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"

namespace {

// These tests send keys and controller input through the host's event loop and check the joypad
// bytes, the shortcut state, the bindings and the printed messages. Keys are pushed as SDL events,
// while controllers are virtual SDL devices whose state is set and then picked up by the next
// poll. An event takes effect only when polled, so the helpers that press, move or tap poll as
// well; attach() and detach() leave that to the test. Bindings, joypad state and the capture are
// globals of the host, and the fixture puts the defaults back before and after each test.
constexpr int16_t kTriggerReleased = -32768;

// Starts the host for each test with default bindings and with the menu, overlay, mute and save
// slot reset. TearDown removes leftover virtual controllers before the host goes down.
class InputHost : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUILLFIRE_BENCHMARK");
        // The dummy driver's window never has the focus, without which SDL drops controller input.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        gb_platform_set_benchmark_mode(0);
        // The start-up messages are captured only to keep them out of the test output.
        testing::internal::CaptureStderr();
        started_ = gb_platform_init(1);
        testing::internal::GetCapturedStderr();
        // A fatal failure here skips the test body, but TearDown still runs, which is why it looks
        // at started_.
        ASSERT_TRUE(started_);
        set_default_input_bindings();
        // The joypad bytes are worked out from the bindings and the held inputs, so they are
        // brought up to date after the bindings change.
        update_effective_joypad_state();
        g_show_menu = false;
        g_show_overlay = false;
        g_audio_muted = false;
        g_savestate_slot = 0;
        g_savestate_status.clear();
    }
    void TearDown() override {
        // Counts down because detaching a device shifts the indices of those after it. Going
        // upwards would skip some.
        for (int i = SDL_NumJoysticks(); i-- > 0;) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        if (started_) gb_platform_shutdown();
        set_default_input_bindings();
        update_effective_joypad_state();
        // SetUp does not reset this mode, so it is cleared here for the next test.
        g_max_speed_mode = false;
    }

    // Polls every pending event; returns what the host printed on standard error.
    std::string poll(GBContext* ctx = nullptr) {
        testing::internal::CaptureStderr();
        // Every poll made through this helper must also leave the host running; a quit would fail
        // the test at this point.
        EXPECT_TRUE(gb_platform_poll_events(ctx));
        return testing::internal::GetCapturedStderr();
    }
    std::string push_and_poll(SDL_Event event, GBContext* ctx = nullptr) {
        SDL_PushEvent(&event);
        return poll(ctx);
    }

    // Only the scancode is filled in and the key symbol stays zero, so these tests rely on the
    // host telling keys apart by scancode.
    static SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        return e;
    }
    // Press and release are polled separately, so the host handles the press fully before it sees
    // the release.
    void tap(SDL_Scancode code, GBContext* ctx = nullptr) {
        push_and_poll(key(code, true), ctx);
        push_and_poll(key(code, false), ctx);
    }

    // A virtual game controller with every button and axis, its triggers
    // released; its device index. A virtual trigger's range is that of a
    // stick (SDL maps -32768..32767 onto the trigger's 0..32767).
    static int attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        // The result is an index into the current device list, not a lasting ID: it can change
        // when another device is detached.
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The axes can only be set on an open joystick. It is closed again at once, since the host
        // opens the device itself when it polls.
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        // A virtual axis starts at 0, the middle of its range, which a trigger would report as
        // about half pulled. Both are therefore moved to the low end.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerReleased);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerReleased);
        SDL_JoystickClose(joystick);
        return index;
    }
    static void detach(const char* name) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // The device is looked up by name because its index may have changed since it was
            // attached.
            if (SDL_JoystickIsVirtual(i) && std::string(SDL_JoystickNameForIndex(i)) == name) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
        ADD_FAILURE() << "no virtual controller " << name;
    }
    // Sets a button or axis of the open controller and lets its event through.
    void press_button(SDL_GameControllerButton button, bool down, GBContext* ctx = nullptr) {
        ASSERT_NE(g_controller, nullptr);
        // This only changes the state of the virtual device. SDL turns the change into an event
        // during the poll that follows.
        SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(g_controller), button, down ? 1 : 0);
        poll(ctx);
    }
    void move_axis(SDL_GameControllerAxis axis, int16_t value, GBContext* ctx = nullptr) {
        ASSERT_NE(g_controller, nullptr);
        // SDL reports an axis only when its value changes, so setting the same value twice has no
        // second effect.
        SDL_JoystickSetVirtualAxis(SDL_GameControllerGetJoystick(g_controller), axis, value);
        poll(ctx);
    }

    bool started_ = false;
};

TEST_F(InputHost, KeysPressTheJoypadAndRequestTheInterruptOncePerPress) {
    auto ctx = testing_support::make_machine(testing_support::make_cartridge({}));
    gb_io(ctx.get(), REG_P1) = 0x10;  // buttons selected
    // One event and what must hold after it: both joypad bytes, and whether the interrupt was
    // requested.
    struct Step {
        const char* name;
        SDL_Event event;
        uint8_t dpad, buttons;
        bool interrupt;
    };
    // A pressed input clears its bit, so 0xFF means nothing is held, 0xFE in the buttons byte is A
    // and 0xF7 is Start. Z and J are both bound to A: the bit stays clear until both are up, and
    // the second key is no new press. The steps build on each other, so their order matters. Right
    // changes the directions byte but requests no interrupt, because the game has selected the
    // buttons.
    const Step steps[] = {
        {"Z pressed", key(SDL_SCANCODE_Z, true), 0xFF, 0xFE, true},
        {"Z repeated", key(SDL_SCANCODE_Z, true, true), 0xFF, 0xFE, false},
        {"J for A as well", key(SDL_SCANCODE_J, true), 0xFF, 0xFE, false},
        {"Z released, J held", key(SDL_SCANCODE_Z, false), 0xFF, 0xFE, false},
        {"J released", key(SDL_SCANCODE_J, false), 0xFF, 0xFF, false},
        {"Right while buttons are selected", key(SDL_SCANCODE_RIGHT, true), 0xFE, 0xFF, false},
        {"Return without Alt is Start", key(SDL_SCANCODE_RETURN, true), 0xFE, 0xF7, true},
        {"Return released", key(SDL_SCANCODE_RETURN, false), 0xFE, 0xFF, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The flag is cleared and the halt set again before each step, so what is seen afterwards
        // comes from this step alone.
        gb_io(ctx.get(), REG_IF) = 0;
        ctx->halted = 1;
        push_and_poll(step.event, ctx.get());
        EXPECT_EQ(g_joypad_dpad, step.dpad);
        EXPECT_EQ(g_joypad_buttons, step.buttons);
        EXPECT_EQ(gb_io(ctx.get(), REG_IF), step.interrupt ? INT_JOYPAD : 0);
        // A press that requests the interrupt also wakes the halted machine; the other steps leave
        // it halted.
        EXPECT_EQ(ctx->halted, step.interrupt ? 0 : 1);
    }

    // Escape, F2 and F3 never reach the bindings, even when bound.
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F2, SDL_SCANCODE_F3}) {
        // Bound to B, a press that got through would show as 0xFD.
        assign_binding_slot(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_B, 1, {GB_BINDING_KEY, uint16_t(code)});
        push_and_poll(key(code, true), ctx.get());
        EXPECT_EQ(g_joypad_buttons, 0xFF) << SDL_GetScancodeName(code);
        push_and_poll(key(code, false), ctx.get());
    }
    EXPECT_TRUE(g_show_menu) << "Escape toggled the menu";
}

TEST_F(InputHost, ShortcutActions) {
    push_and_poll(key(SDL_SCANCODE_GRAVE, true));
    EXPECT_TRUE(g_max_speed_mode);
    push_and_poll(key(SDL_SCANCODE_GRAVE, true, true));
    EXPECT_TRUE(g_max_speed_mode) << "a repeat is no new press";
    // The mode flips on the press. The release changes nothing, and the next press turns it off.
    push_and_poll(key(SDL_SCANCODE_GRAVE, false));
    tap(SDL_SCANCODE_GRAVE);
    EXPECT_FALSE(g_max_speed_mode);

    // Unlike the toggle above, fast forward lasts only as long as its key is held.
    push_and_poll(key(SDL_SCANCODE_TAB, true));
    EXPECT_TRUE(g_fast_forward_active);
    EXPECT_EQ(gb_platform_effective_speed_percent(), 250);
    push_and_poll(key(SDL_SCANCODE_TAB, false));
    EXPECT_FALSE(g_fast_forward_active);

    // The slot counts from 0 to 9 and wraps at both ends, while the text shows it one higher:
    // stepping back from slot 0 gives 9, shown as 10.
    tap(SDL_SCANCODE_F6);
    EXPECT_EQ(g_savestate_slot, 9);
    EXPECT_EQ(g_savestate_status, "Selected slot 10");
    tap(SDL_SCANCODE_F7);
    EXPECT_EQ(g_savestate_slot, 0);
    EXPECT_EQ(g_savestate_status, "Selected slot 1");

    tap(SDL_SCANCODE_F1);
    EXPECT_TRUE(g_show_overlay);
    tap(SDL_SCANCODE_M);
    EXPECT_TRUE(g_audio_muted);
    tap(SDL_SCANCODE_F10);
    EXPECT_TRUE(g_show_menu);
    tap(SDL_SCANCODE_F10);
    EXPECT_FALSE(g_show_menu);

    // Reset to the defaults releases a held shortcut and fast forward.
    push_and_poll(key(SDL_SCANCODE_TAB, true));
    set_default_input_bindings();
    EXPECT_FALSE(g_fast_forward_active);
}

TEST_F(InputHost, OneControllerAtATimeWithHotPlug) {
    EXPECT_EQ(g_controller, nullptr);
    EXPECT_EQ(active_controller_instance_id(), -1);

    // The host notices the new device during the poll, so nothing is open until then.
    attach("Generic Pad");
    EXPECT_EQ(poll(), "[SDL] Controller: Generic Pad [Virtual]\n");
    ASSERT_NE(g_controller, nullptr);
    EXPECT_EQ(g_controller_name, "Generic Pad");
    EXPECT_EQ(g_controller_type, SDL_CONTROLLER_TYPE_VIRTUAL);
    EXPECT_STREQ(controller_type_name(g_controller_type), "Virtual");
    // The type is Virtual for all these devices, so the label profile comes from the name. That is
    // why the DualSense below gets the PlayStation labels.
    EXPECT_EQ(g_controller_label_profile, GB_LABELS_GENERIC);
    const int first_id = active_controller_instance_id();
    EXPECT_GE(first_id, 0);

    // A second device is left alone while one is open.
    attach("DualSense Wireless Controller");
    EXPECT_EQ(poll(), "");
    EXPECT_EQ(active_controller_instance_id(), first_id);
    EXPECT_EQ(g_controller_name, "Generic Pad");

    // The open controller's button is held when it goes: released, and the other one takes over.
    press_button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(g_joypad_buttons, 0xFE);
    detach("Generic Pad");
    // One poll handles the whole change: the held button is released, and the remaining device is
    // opened and announced.
    EXPECT_EQ(poll(), "[SDL] Controller: DualSense Wireless Controller [Virtual]\n");
    EXPECT_EQ(g_joypad_buttons, 0xFF);
    EXPECT_EQ(g_controller_label_profile, GB_LABELS_PLAYSTATION);
    EXPECT_NE(active_controller_instance_id(), first_id);

    detach("DualSense Wireless Controller");
    // With no device left, the name, the type and the ID return to their values for no controller.
    poll();
    EXPECT_EQ(g_controller, nullptr);
    EXPECT_EQ(g_controller_name, "");
    EXPECT_EQ(g_controller_type, SDL_CONTROLLER_TYPE_UNKNOWN);
    EXPECT_EQ(active_controller_instance_id(), -1);
}

TEST_F(InputHost, KeyboardLookingDevicesAreNeverOpened) {
    const int index = attach("USB Keyboard Pad");
    // The device is refused on all three ways in: when it is plugged in, when it is opened by
    // index, and when the host looks for the first usable one.
    EXPECT_EQ(poll(), "");
    EXPECT_EQ(g_controller, nullptr);
    EXPECT_FALSE(open_controller_index(index));
    open_first_available_controller();
    EXPECT_EQ(g_controller, nullptr);
    // Indices just outside the list, below the first and past the last, are refused as well.
    EXPECT_FALSE(open_controller_index(-1));
    EXPECT_FALSE(open_controller_index(SDL_NumJoysticks()));
}

TEST_F(InputHost, ProfilesAndLabelsOfTheOpenController) {
    struct Case {
        const char* name;
        GBControllerLabelProfile profile;
        const char* south;
        const char* back;
    };
    // The same two buttons are labelled differently on each kind of controller. South is the lower
    // face button, which is B on a Nintendo pad and A on an Xbox one.
    const Case cases[] = {
        {"Xbox Wireless Controller", GB_LABELS_XBOX, "A (Bottom)", "View / Back"},
        {"DualSense Wireless Controller", GB_LABELS_PLAYSTATION, "Cross (Bottom)", "Create / Share"},
        {"Nintendo Switch Pro Controller", GB_LABELS_NINTENDO, "B (Bottom)", "-"},
        {"Generic Pad", GB_LABELS_GENERIC, "South / Bottom", "Back / Select"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attach(c.name);
        poll();
        EXPECT_EQ(g_controller_label_profile, c.profile);
        // Index 0 is SDL_CONTROLLER_BUTTON_A, which SDL names by its place at the bottom and not
        // by what is printed on it.
        EXPECT_EQ(binding_display_label({GB_BINDING_CONTROLLER_BUTTON, 0}), c.south);
        EXPECT_EQ(binding_display_label(g_controller_bindings.slots[GB_ACTION_SELECT][0]), c.back);
        // Only one controller is open at a time, so this one has to go before the next case can be
        // opened.
        detach(c.name);
        poll();
    }
    EXPECT_EQ(binding_display_label(g_keyboard_bindings.slots[GB_ACTION_A][0]), "Z");
    EXPECT_EQ(binding_display_label(g_keyboard_bindings.slots[GB_ACTION_SELECT][1]), "Right Shift");
    // Scancode 0 has no name in SDL, so the label falls back to its number.
    EXPECT_EQ(binding_display_label({GB_BINDING_KEY, 0}), "Scancode 0");
    EXPECT_EQ(binding_display_label(g_controller_bindings.slots[GB_ACTION_UP][1]), "Left Stick Up");
    EXPECT_EQ(binding_display_label(g_controller_bindings.slots[GB_ACTION_START][1]), "Unbound");
}

TEST_F(InputHost, ControllerButtonsAndSticks) {
    auto ctx = testing_support::make_machine(testing_support::make_cartridge({}));
    gb_io(ctx.get(), REG_P1) = 0x20;  // directions selected
    attach("Generic Pad");
    poll(ctx.get());
    // Plugging in a controller whose triggers are at rest must not start fast forward.
    EXPECT_FALSE(g_fast_forward_active);
    EXPECT_FALSE(g_max_speed_mode);

    gb_io(ctx.get(), REG_IF) = 0;
    // A negative value on this axis means up, and Up is bit 2 of the directions byte: 0xFF without
    // that bit is 0xFB.
    move_axis(SDL_CONTROLLER_AXIS_LEFTY, -20000, ctx.get());
    EXPECT_EQ(g_joypad_dpad, 0xFB);
    EXPECT_EQ(gb_io(ctx.get(), REG_IF), INT_JOYPAD);
    // The stick does not have to return to the middle: at -15999 it no longer counts as pushed.
    move_axis(SDL_CONTROLLER_AXIS_LEFTY, -15999, ctx.get());
    EXPECT_EQ(g_joypad_dpad, 0xFF);

    // Keyboard Right and controller Left together.
    push_and_poll(key(SDL_SCANCODE_RIGHT, true), ctx.get());
    press_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, ctx.get());
    // Right clears bit 0 and Left clears bit 1. Both sources are combined and opposite directions
    // are kept, which gives 0xFC.
    EXPECT_EQ(g_joypad_dpad, 0xFC);
    press_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, ctx.get());
    push_and_poll(key(SDL_SCANCODE_RIGHT, false), ctx.get());

    // Guide opens the menu and presses nothing, even when bound.
    assign_binding_slot(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_A, 1, {GB_BINDING_CONTROLLER_BUTTON, 5});
    press_button(SDL_CONTROLLER_BUTTON_GUIDE, true, ctx.get());
    EXPECT_TRUE(g_show_menu);
    EXPECT_EQ(g_joypad_buttons, 0xFF);
    press_button(SDL_CONTROLLER_BUTTON_GUIDE, false, ctx.get());
    // The menu changes on the press only, so letting go of Guide leaves it open.
    EXPECT_TRUE(g_show_menu);

    // The right trigger holds fast forward.
    move_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, ctx.get());
    EXPECT_TRUE(g_fast_forward_active);
    move_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerReleased, ctx.get());
    EXPECT_FALSE(g_fast_forward_active);
}

TEST_F(InputHost, KeyboardCaptureCommitsAndCancels) {
    attach("Generic Pad");
    poll();

    // Slot 1 is the second of the two bindings that an action can have.
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_A, 1);
    ASSERT_TRUE(binding_capture_active());
    EXPECT_EQ(binding_capture_device(), GB_CAPTURE_DEVICE_KEYBOARD);
    EXPECT_EQ(binding_capture_action(), GB_ACTION_A);
    EXPECT_EQ(binding_capture_slot(), 1);

    // A controller button and a key release change nothing; the capture stays on.
    press_button(SDL_CONTROLLER_BUTTON_A, true);
    press_button(SDL_CONTROLLER_BUTTON_A, false);
    push_and_poll(key(SDL_SCANCODE_Q, false));
    // A repeat is ignored, so a key already held down when the capture starts does not bind
    // itself.
    push_and_poll(key(SDL_SCANCODE_Q, true, true));
    EXPECT_TRUE(binding_capture_active());
    EXPECT_EQ(g_joypad_buttons, 0xFF) << "nothing reaches the game while capturing";

    // F2 can be captured, though its presses never reach the bindings.
    push_and_poll(key(SDL_SCANCODE_F2, true));
    EXPECT_FALSE(binding_capture_active());
    EXPECT_EQ(g_keyboard_bindings.slots[GB_ACTION_A][1], (GBInputBinding{GB_BINDING_KEY, SDL_SCANCODE_F2}));
    EXPECT_EQ(binding_display_label(g_keyboard_bindings.slots[GB_ACTION_A][1]), "F2");
    push_and_poll(key(SDL_SCANCODE_F2, false));

    // Escape cancels, and does not open the menu.
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_START, 0);
    push_and_poll(key(SDL_SCANCODE_ESCAPE, true));
    EXPECT_FALSE(binding_capture_active());
    EXPECT_EQ(binding_capture_device(), GB_CAPTURE_DEVICE_NONE);
    EXPECT_FALSE(g_show_menu);
    // The cancelled capture leaves the slot as it was, with its default of Return.
    EXPECT_EQ(g_keyboard_bindings.slots[GB_ACTION_START][0], (GBInputBinding{GB_BINDING_KEY, SDL_SCANCODE_RETURN}));

    // The editor's Cancel Capture, and a commit with no capture running.
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_START, 0);
    cancel_binding_capture();
    // With no capture running, a commit has no slot to write to and changes nothing.
    commit_binding_capture({GB_BINDING_KEY, SDL_SCANCODE_Q});
    EXPECT_EQ(g_keyboard_bindings.slots[GB_ACTION_START][0], (GBInputBinding{GB_BINDING_KEY, SDL_SCANCODE_RETURN}));

    // Out of range: no capture.
    start_binding_capture(GB_CAPTURE_DEVICE_NONE, GB_ACTION_A, 0);
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GBInputAction(18), 0);
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_A, 2);
    EXPECT_FALSE(binding_capture_active());
}

TEST_F(InputHost, ControllerCaptureCommitsAndCancels) {
    attach("Generic Pad");
    poll();

    // A stick pushed to 15000 changes nothing; to -20000 on the left stick's vertical axis it binds Up.
    start_binding_capture(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_UP, 0);
    // A key does not end a controller capture, just as a controller button did not end the
    // keyboard one.
    push_and_poll(key(SDL_SCANCODE_Q, true));
    move_axis(SDL_CONTROLLER_AXIS_LEFTY, 15000);
    EXPECT_TRUE(binding_capture_active());
    move_axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);
    EXPECT_FALSE(binding_capture_active());
    // The direction of the push is part of the binding: a negative value gives the NEG kind, and 1
    // is the number of the left stick's vertical axis.
    EXPECT_EQ(g_controller_bindings.slots[GB_ACTION_UP][0], (GBInputBinding{GB_BINDING_CONTROLLER_AXIS_NEG, 1}));
    EXPECT_EQ(binding_display_label(g_controller_bindings.slots[GB_ACTION_UP][0]), "Left Stick Up");
    EXPECT_EQ(g_joypad_dpad, 0xFF) << "the captured motion's value is not stored";
    // One step further is enough for SDL to send a new event. Repeating -20000 would send none,
    // and the joypad would not change.
    move_axis(SDL_CONTROLLER_AXIS_LEFTY, -20001);
    EXPECT_EQ(g_joypad_dpad, 0xFB);
    move_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    start_binding_capture(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_FAST_FORWARD, 1);
    // Triggers rest at 0 and only go up, so a pull binds the positive direction of the axis.
    move_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_EQ(g_controller_bindings.slots[GB_ACTION_FAST_FORWARD][1],
              (GBInputBinding{GB_BINDING_CONTROLLER_AXIS_POS, SDL_CONTROLLER_AXIS_TRIGGERLEFT}));
    move_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerReleased);

    // A button press binds; the release that follows reaches the bindings as usual.
    start_binding_capture(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_START, 1);
    press_button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_FALSE(binding_capture_active());
    EXPECT_EQ(g_controller_bindings.slots[GB_ACTION_START][1],
              (GBInputBinding{GB_BINDING_CONTROLLER_BUTTON, SDL_CONTROLLER_BUTTON_Y}));
    press_button(SDL_CONTROLLER_BUTTON_Y, false);
    // The press that made the binding did not count as Start. This second press does, and clears
    // bit 3: 0xF7.
    press_button(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(g_joypad_buttons, 0xF7);
    press_button(SDL_CONTROLLER_BUTTON_Y, false);

    // Guide cancels, and does not open the menu.
    start_binding_capture(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_START, 1);
    // Guide plays the part here that Escape plays in a keyboard capture, so it can't be bound this
    // way.
    press_button(SDL_CONTROLLER_BUTTON_GUIDE, true);
    EXPECT_FALSE(binding_capture_active());
    EXPECT_FALSE(g_show_menu);
    press_button(SDL_CONTROLLER_BUTTON_GUIDE, false);

    // Clear unbinds a slot.
    assign_binding_slot(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_START, 1, {});
    EXPECT_EQ(binding_display_label(g_controller_bindings.slots[GB_ACTION_START][1]), "Unbound");
}

}  // namespace
