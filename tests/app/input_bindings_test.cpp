// Input actions and bindings: the actions' names, the joypad bytes from
// key, button and axis states (with scripted presses), the joypad interrupt
// rule, the shortcut actions' edges and a capturing extension module.
#include "host/app/input_bindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/app/input_script.h"
#include "machine_fixture.h"
#include "runtime/extension_port.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"

namespace {

// SDL scancodes, buttons and axes of the default bindings.
constexpr int kKeyRight = 79, kKeyD = 7, kKeyZ = 29, kKeyX = 27, kKeyReturn = 40, kKeyTab = 43, kKeyGrave = 53;
constexpr int kKeyF5 = 62, kKeyM = 16;
constexpr int kButtonSouth = 0, kButtonEast = 1, kButtonDpadLeft = 13, kButtonDpadUp = 11;
constexpr int kAxisLeftX = 0, kAxisLeftY = 1, kAxisRightTrigger = 5;

// Bindings, pressed state and the installed script are process-wide globals, so the defaults are
// put back both before a test and after it.
class InputBindings : public testing::Test {
  protected:
    void SetUp() override { restore(); }
    void TearDown() override { restore(); }
    // The recomputation comes last because the joypad bytes are derived from the pressed state and
    // the script; run first, it would keep the bytes of the previous case.
    static void restore() {
        g_keyboard_bindings = default_keyboard_bindings();
        g_controller_bindings = default_controller_bindings();
        clear_input_pressed_state();
        gb_platform_set_input_script(nullptr);
        update_effective_joypad_state();
    }
};

TEST(InputActions, NamesBothWays) {
    for (int i = 0; i < GB_INPUT_ACTION_COUNT; ++i) {
        GBInputAction parsed = GB_ACTION_RIGHT;
        ASSERT_TRUE(parse_input_action_name(input_action_config_name(GBInputAction(i)), &parsed)) << i;
        EXPECT_EQ(parsed, i);
    }
    EXPECT_STREQ(input_action_config_name(GB_ACTION_TOGGLE_PORT_UI), "toggle_port_ui");
    EXPECT_STREQ(input_action_display_name(GB_ACTION_TOGGLE_PORT_UI), "Toggle Game Panel");
    EXPECT_STREQ(input_action_display_name(GB_ACTION_A), "Game Boy A");
    for (GBInputAction outside : {GBInputAction(-1), GBInputAction(18)}) {
        EXPECT_STREQ(input_action_config_name(outside), "unknown");
        EXPECT_STREQ(input_action_display_name(outside), "unknown");
    }
    GBInputAction untouched = GB_ACTION_START;
    // Names match exactly, with no other case and no trailing space, and the "unknown" given for
    // out-of-range actions does not parse back. A failed parse leaves the output as it was.
    for (const char* wrong : {"Right", "right ", "", "unknown"}) {
        EXPECT_FALSE(parse_input_action_name(wrong, &untouched)) << wrong;
    }
    EXPECT_FALSE(parse_input_action_name(nullptr, &untouched));
    EXPECT_EQ(untouched, GB_ACTION_START);
}

// Held inputs and the two bytes they must give. The bytes are active low, so a held line clears
// its bit: bits 0 to 3 are Right, Left, Up, Down in dpad and A, B, Select, Start in pad_buttons.
// Z, X and Return hold A, B and Start, which clears bits 0, 1 and 3: 0xF4.
struct JoypadCase {
    const char* name;
    std::vector<int> keys;
    std::vector<int> buttons;
    std::vector<std::pair<int, int16_t>> axes;
    const char* script;  // installed and stepped at frame 0, or null
    uint8_t dpad, pad_buttons;
};

TEST_F(InputBindings, EffectiveJoypadFromKeysButtonsAxesAndScript) {
    // An axis counts as held from 16000 off centre in either direction. Sources combine line by
    // line: in the last row Z clears bit 0 and the script's B bit 1 for 0xFC, while the
    // controller's Up clears bit 2 and the script's D bit 3 for 0xF3.
    const JoypadCase cases[] = {
        {"nothing held", {}, {}, {}, nullptr, 0xFF, 0xFF},
        {"right arrow", {kKeyRight}, {}, {}, nullptr, 0xFE, 0xFF},
        {"both right keys", {kKeyRight, kKeyD}, {}, {}, nullptr, 0xFE, 0xFF},
        {"keyboard right and controller left", {kKeyRight}, {kButtonDpadLeft}, {}, nullptr, 0xFC, 0xFF},
        {"Z and X, Return", {kKeyZ, kKeyX, kKeyReturn}, {}, {}, nullptr, 0xFF, 0xF4},
        {"south button is B, east is A", {}, {kButtonSouth, kButtonEast}, {}, nullptr, 0xFF, 0xFC},
        {"stick at +15999", {}, {}, {{kAxisLeftX, 15999}}, nullptr, 0xFF, 0xFF},
        {"stick at +16000", {}, {}, {{kAxisLeftX, 16000}}, nullptr, 0xFE, 0xFF},
        {"stick at -16000", {}, {}, {{kAxisLeftX, -16000}}, nullptr, 0xFD, 0xFF},
        {"stick at -15999", {}, {}, {{kAxisLeftX, -15999}}, nullptr, 0xFF, 0xFF},
        {"stick up and left", {}, {}, {{kAxisLeftX, -32768}, {kAxisLeftY, -20000}}, nullptr, 0xF9, 0xFF},
        {"shortcut keys touch no line", {kKeyTab, kKeyGrave, kKeyF5, kKeyM}, {}, {}, nullptr, 0xFF, 0xFF},
        {"axis above 5 is ignored", {}, {}, {{6, 32767}}, nullptr, 0xFF, 0xFF},
        {"script and keyboard combine", {kKeyZ}, {kButtonDpadUp}, {}, "F0:DB:1", 0xF3, 0xFC},
    };
    for (const JoypadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pressed state carries over, so without this the right arrow of the second row would
        // still be held in the rows after it.
        restore();
        if (c.script) {
            ASSERT_TRUE(gb_platform_set_input_script(c.script));
            // The installed entry takes effect in this step. It counts in frames, so no machine is
            // needed and the context can be null.
            step_input_script(nullptr, 0);
        }
        for (int key : c.keys) set_keyboard_binding_pressed(key, true);
        for (int button : c.buttons) set_controller_button_binding_pressed(button, true);
        for (auto [axis, value] : c.axes) set_controller_axis_value(axis, value);
        update_effective_joypad_state();
        EXPECT_EQ(g_joypad_dpad, c.dpad);
        EXPECT_EQ(g_joypad_buttons, c.pad_buttons);
        // The manual bytes leave the script out.
        if (!c.script) {
            EXPECT_EQ(effective_joypad_bytes(), (GBJoypadBytes{g_manual_joypad_dpad, g_manual_joypad_buttons}));
        }
    }
}

TEST_F(InputBindings, ReleaseAndRebinding) {
    // A key bound to two actions drives both.
    set_input_binding(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_START, 1, {GB_BINDING_KEY, uint16_t(kKeyZ)});
    set_keyboard_binding_pressed(kKeyZ, true);
    update_effective_joypad_state();
    // Z clears bit 0 through its default binding to A and bit 3 through the new one to Start,
    // hence 0xF6.
    EXPECT_EQ(g_joypad_buttons, 0xF6);
    set_keyboard_binding_pressed(kKeyZ, false);
    update_effective_joypad_state();
    EXPECT_EQ(g_joypad_buttons, 0xFF);

    // Rebinding a held slot releases it; the other slot stays held.
    set_keyboard_binding_pressed(kKeyRight, true);
    set_keyboard_binding_pressed(kKeyD, true);
    // No update call follows, so set_input_binding has to refresh the joypad bytes itself. D in
    // slot 1 keeps Right at 0xFE although key 100 is not pressed.
    set_input_binding(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_RIGHT, 0, {GB_BINDING_KEY, 100});
    EXPECT_EQ(g_joypad_dpad, 0xFE);
    set_input_binding(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_RIGHT, 1, {});
    EXPECT_EQ(g_joypad_dpad, 0xFF);

    // A new axis binding takes the stick's current position at once.
    set_controller_axis_value(kAxisRightTrigger, 30000);
    // 30000 is past the 16000 threshold, so B is held as soon as it is bound, without a new axis
    // event: bit 1 cleared gives 0xFD.
    set_input_binding(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_B, 1, {GB_BINDING_CONTROLLER_AXIS_POS, 5});
    EXPECT_EQ(g_joypad_buttons, 0xFD);
    clear_controller_input_state();
    update_effective_joypad_state();
    EXPECT_EQ(g_joypad_buttons, 0xFF);

    // Out of range: nothing changes.
    const GBInputBindingTable before = g_keyboard_bindings;
    set_input_binding(GB_CAPTURE_DEVICE_NONE, GB_ACTION_A, 0, {GB_BINDING_KEY, 1});
    set_input_binding(GB_CAPTURE_DEVICE_KEYBOARD, GBInputAction(18), 0, {GB_BINDING_KEY, 1});
    set_input_binding(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_A, 2, {GB_BINDING_KEY, 1});
    EXPECT_TRUE(g_keyboard_bindings == before);
}

// One change of the joypad bytes under a given P1 value. The select bits are active low too: bit 4
// clear selects the directions (0xEF), bit 5 clear the buttons (0xDF), and 0xCF selects both.
struct InterruptCase {
    const char* name;
    uint8_t p1;
    GBJoypadBytes before, after;
    bool requested;
};

TEST(JoypadInterrupt, NewPressesOfSelectedLines) {
    // A request needs a bit that goes from 1 to 0 in a selected group. In the last row Left joins
    // the held Right, 0xFE to 0xFC: bit 1 falls, so it counts although the group was not idle.
    const InterruptCase cases[] = {
        {"direction pressed, directions selected", 0xEF, {0xFF, 0xFF}, {0xFE, 0xFF}, true},
        {"direction pressed, buttons selected", 0xDF, {0xFF, 0xFF}, {0xFE, 0xFF}, false},
        {"button pressed, buttons selected", 0xDF, {0xFF, 0xFF}, {0xFF, 0xF7}, true},
        {"button pressed, both selected", 0xCF, {0xFF, 0xFF}, {0xFF, 0xFE}, true},
        {"button pressed, nothing selected", 0xFF, {0xFF, 0xFF}, {0xFF, 0xFE}, false},
        {"held line stays held", 0xCF, {0xFE, 0xFE}, {0xFE, 0xFE}, false},
        {"release only", 0xCF, {0xFE, 0xFE}, {0xFF, 0xFF}, false},
        {"second line joins a held one", 0xEF, {0xFE, 0xFF}, {0xFC, 0xFF}, true},
    };
    auto ctx = testing_support::make_machine(testing_support::make_cartridge({}));
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both effects of a request, the flag and the end of the halt, are reset so that the
        // previous row can't stand in for this one.
        gb_io(ctx.get(), REG_IF) = 0;
        ctx->halted = 1;
        EXPECT_EQ(request_joypad_interrupt_on_press(ctx.get(), c.p1, c.before, c.after), c.requested);
        EXPECT_EQ(gb_io(ctx.get(), REG_IF), c.requested ? INT_JOYPAD : 0);
        EXPECT_EQ(ctx->halted, c.requested ? 0 : 1);
    }
    // All eight lines fall with both groups selected, so only the null context explains the
    // refusal. Without a machine the select register reads 0xFF, which selects nothing.
    EXPECT_FALSE(request_joypad_interrupt_on_press(nullptr, 0xCF, {0xFF, 0xFF}, {0x00, 0x00}));
    EXPECT_EQ(joypad_select_register(nullptr), 0xFF);
    gb_io(ctx.get(), REG_P1) = 0x20;
    EXPECT_EQ(joypad_select_register(ctx.get()), 0x20);
}

TEST_F(InputBindings, ShortcutEdgesArePressesSinceTheLastEvaluation) {
    const uint32_t fast_forward = 1u << GB_ACTION_FAST_FORWARD;
    const uint32_t save = 1u << GB_ACTION_SAVE_STATE;
    set_keyboard_binding_pressed(kKeyTab, true);
    GBShortcutEdges edges = update_shortcut_action_state();
    EXPECT_EQ(edges.pressed, fast_forward);
    EXPECT_TRUE(edges.fast_forward_held);

    set_keyboard_binding_pressed(kKeyTab, true);  // a key repeat
    set_keyboard_binding_pressed(kKeyF5, true);
    edges = update_shortcut_action_state();
    // Tab is still held from the previous evaluation, so only F5 is an edge; fast_forward_held
    // reports the level instead.
    EXPECT_EQ(edges.pressed, save);
    EXPECT_TRUE(edges.fast_forward_held);

    // The same action from a second source while held is no new press.
    set_controller_axis_value(kAxisRightTrigger, 32767);
    // The trigger drives fast forward too and is down before an evaluation sees Tab released.
    // Edges compare actions, not their sources, so the hold goes on unbroken.
    set_keyboard_binding_pressed(kKeyTab, false);
    edges = update_shortcut_action_state();
    EXPECT_EQ(edges.pressed, 0u);
    EXPECT_TRUE(edges.fast_forward_held);

    set_controller_axis_value(kAxisRightTrigger, 0);
    set_keyboard_binding_pressed(kKeyF5, false);
    // Releases give no edge, but this evaluation has to see F5 up for its next press to count as
    // new.
    edges = update_shortcut_action_state();
    EXPECT_EQ(edges.pressed, 0u);
    EXPECT_FALSE(edges.fast_forward_held);

    set_keyboard_binding_pressed(kKeyF5, true);
    EXPECT_EQ(update_shortcut_action_state().pressed, save);
    // Joypad lines are never shortcut edges.
    set_keyboard_binding_pressed(kKeyZ, true);
    EXPECT_EQ(update_shortcut_action_state().pressed, 0u);
}

std::vector<uint32_t> g_port_kinds;

void record_port_input(void*, const GBPortEvent* event) { g_port_kinds.push_back(event->kind); }

TEST_F(InputBindings, CapturingModuleTakesTheJoypad) {
    auto ctx = testing_support::make_machine(testing_support::make_cartridge({}));
    EXPECT_FALSE(dispatch_captured_port_input(nullptr, 0xFF, 0xFF));
    EXPECT_FALSE(dispatch_captured_port_input(ctx.get(), 0xFF, 0xFF)) << "no module attached";

    // The zeroed allocation leaves the module's other fields null, so on_input is the only
    // callback it offers.
    auto* module = static_cast<GBPortModule*>(std::calloc(1, sizeof(GBPortModule)));
    module->on_input = record_port_input;
    ctx->port_module = module;
    g_port_kinds.clear();
    // Up and Down held already; Right, Left, A, B, Select and Start newly pressed.
    g_joypad_dpad = 0xF0;
    g_joypad_buttons = 0xF0;
    // The arguments are the previous bytes and the globals the current ones: 0xF3 to 0xF0 adds
    // Right and Left, 0xFF to 0xF0 the four buttons.
    EXPECT_TRUE(dispatch_captured_port_input(ctx.get(), 0xF3, 0xFF));
    EXPECT_EQ(g_port_kinds, (std::vector<uint32_t>{5, 4, 6, 7}));
    // Captured input is hidden from the joypad bytes: even Up and Down, held before the call, read
    // as released.
    EXPECT_EQ(g_joypad_dpad, 0xFF);
    EXPECT_EQ(g_joypad_buttons, 0xFF);
}

}  // namespace
