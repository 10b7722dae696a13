// Controller types' names, the label profile from the type or the name, and
// the text shown for every kind of binding.
#include "host/app/controller_labels.h"

#include <gtest/gtest.h>

namespace {

// The match ignores case on both sides. An empty search text finds nothing, unlike with strstr,
// where it matches everywhere, and a null on either side gives false.
TEST(ControllerLabels, CaseInsensitiveSubstring) {
    EXPECT_TRUE(string_contains_case_insensitive("Sony DualSense Wireless", "dualsense"));
    EXPECT_TRUE(string_contains_case_insensitive("xbox", "XBOX"));
    EXPECT_FALSE(string_contains_case_insensitive("Generic Pad", "xbox"));
    EXPECT_FALSE(string_contains_case_insensitive("", "x"));
    EXPECT_FALSE(string_contains_case_insensitive("x", ""));
    EXPECT_FALSE(string_contains_case_insensitive(nullptr, "x"));
    EXPECT_FALSE(string_contains_case_insensitive("x", nullptr));
}

struct TypeCase {
    int type;
    const char* name;
    GBControllerLabelProfile profile;  // with a name that says nothing
};

// Numbers outside the table, such as 14 and -1, are treated like type 0 and do not cause an error.
TEST(ControllerLabels, TypesAndTheirProfiles) {
    const TypeCase cases[] = {
        {0, "Unknown", GB_LABELS_GENERIC},
        {1, "Xbox 360", GB_LABELS_XBOX},
        {2, "Xbox One", GB_LABELS_XBOX},
        {3, "PlayStation 3", GB_LABELS_PLAYSTATION},
        {4, "PlayStation 4", GB_LABELS_PLAYSTATION},
        {5, "Nintendo Switch Pro", GB_LABELS_NINTENDO},
        {6, "Virtual", GB_LABELS_GENERIC},
        {7, "PlayStation 5", GB_LABELS_PLAYSTATION},
        {8, "Luna", GB_LABELS_XBOX},
        {9, "Stadia", GB_LABELS_XBOX},
        {10, "NVIDIA Shield", GB_LABELS_XBOX},
        {11, "Joy-Con Left", GB_LABELS_NINTENDO},
        {12, "Joy-Con Right", GB_LABELS_NINTENDO},
        {13, "Joy-Con Pair", GB_LABELS_NINTENDO},
        {14, "Unknown", GB_LABELS_GENERIC},
        {-1, "Unknown", GB_LABELS_GENERIC},
    };
    for (const TypeCase& c : cases) {
        EXPECT_STREQ(controller_type_display_name(c.type), c.name) << c.type;
        // "Pad" matches none of the name groups, so the expected profile can come only from the
        // type.
        EXPECT_EQ(controller_label_profile(c.type, "Pad"), c.profile) << c.type;
    }
    // A type that names its buttons wins over the name.
    EXPECT_EQ(controller_label_profile(1, "DualSense"), GB_LABELS_XBOX);
    // Types 6 and 0 have no labels of their own, so here the name decides. The same "DualSense"
    // that lost to type 1 above now gives the PlayStation labels.
    EXPECT_EQ(controller_label_profile(6, "DualSense"), GB_LABELS_PLAYSTATION);
    EXPECT_EQ(controller_label_profile(0, "Pro Controller (Switch)"), GB_LABELS_NINTENDO);
}

// Groups are tried in the order Xbox, PlayStation, Nintendo, so adding a word to an earlier group
// can take names away from a later one. "Xbox-style Switch pad" contains words of two groups and
// gets the Xbox labels. A null or empty name is allowed and gives the generic profile.
TEST(ControllerLabels, ProfileFromTheName) {
    const std::pair<const char*, GBControllerLabelProfile> cases[] = {
        {"Xbox Wireless Controller", GB_LABELS_XBOX},
        {"XInput Controller", GB_LABELS_XBOX},
        {"Razer Kishi", GB_LABELS_XBOX},
        {"AYN Odin", GB_LABELS_XBOX},
        {"Retroid Pocket", GB_LABELS_XBOX},
        {"Sony PLAYSTATION(R)3 Controller", GB_LABELS_PLAYSTATION},
        {"DualShock 4", GB_LABELS_PLAYSTATION},
        {"PS5 Controller", GB_LABELS_PLAYSTATION},
        {"Joy-Con (L)", GB_LABELS_NINTENDO},
        {"JoyCon", GB_LABELS_NINTENDO},
        {"Nintendo Switch Pro Controller", GB_LABELS_NINTENDO},
        // The first group that matches decides.
        {"Xbox-style Switch pad", GB_LABELS_XBOX},
        {"PS4 pad for Switch", GB_LABELS_PLAYSTATION},
        {"Generic Pad", GB_LABELS_GENERIC},
        {"", GB_LABELS_GENERIC},
        {nullptr, GB_LABELS_GENERIC},
    };
    for (auto [name, profile] : cases) {
        EXPECT_EQ(controller_label_profile_from_name(name), profile) << (name ? name : "(null)");
    }
    // Some keyboards present themselves with names that also contain pad or gamepad; the keyboard
    // word must be found in spite of that and whatever its case.
    for (const char* keyboard : {"USB Keyboard Pad", "QWERTY gamepad", "Numeric KEYPAD"}) {
        EXPECT_TRUE(controller_name_looks_like_keyboard(keyboard)) << keyboard;
    }
    EXPECT_FALSE(controller_name_looks_like_keyboard("Xbox Wireless Controller"));
}

// One button number and its label under each of the four profiles.
struct ButtonCase {
    uint16_t button;
    const char* generic;
    const char* xbox;
    const char* playstation;
    const char* nintendo;
};

TEST(ControllerLabels, ButtonNamesByProfile) {
    // Labels follow the position of the button, not its letter: button 0 is the bottom one and
    // reads A for Xbox but B for Nintendo, and button 1 is the reverse. Buttons 2 and 3 read the
    // same in each profile. From 15 on there is no specific name, and the common text is used
    // whatever the profile.
    const ButtonCase cases[] = {
        {0, "South / Bottom", "A (Bottom)", "Cross (Bottom)", "B (Bottom)"},
        {1, "East / Right", "B (Right)", "Circle (Right)", "A (Right)"},
        {2, "West Face", "West Face", "West Face", "West Face"},
        {3, "North Face", "North Face", "North Face", "North Face"},
        {4, "Back / Select", "View / Back", "Create / Share", "-"},
        {5, "Guide / Home", "Xbox / Guide", "PS", "Home"},
        {6, "Start", "Menu / Start", "Options", "+"},
        {7, "Left Stick Click", "Left Stick Click", "Left Stick Click", "Left Stick Click"},
        {8, "Right Stick Click", "Right Stick Click", "Right Stick Click", "Right Stick Click"},
        {9, "Left Shoulder", "LB", "L1", "L"},
        {10, "Right Shoulder", "RB", "R1", "R"},
        {11, "D-Pad Up", "D-Pad Up", "D-Pad Up", "D-Pad Up"},
        {12, "D-Pad Down", "D-Pad Down", "D-Pad Down", "D-Pad Down"},
        {13, "D-Pad Left", "D-Pad Left", "D-Pad Left", "D-Pad Left"},
        {14, "D-Pad Right", "D-Pad Right", "D-Pad Right", "D-Pad Right"},
        {15, "Controller Button", "Controller Button", "Controller Button", "Controller Button"},
        {20, "Controller Button", "Controller Button", "Controller Button", "Controller Button"},
    };
    for (const ButtonCase& c : cases) {
        // The same binding is labelled four times, so a difference in text can come only from the
        // profile.
        const GBInputBinding b{GB_BINDING_CONTROLLER_BUTTON, c.button};
        EXPECT_EQ(binding_label_text(b, GB_LABELS_GENERIC, ""), c.generic);
        EXPECT_EQ(binding_label_text(b, GB_LABELS_XBOX, ""), c.xbox);
        EXPECT_EQ(binding_label_text(b, GB_LABELS_PLAYSTATION, ""), c.playstation);
        EXPECT_EQ(binding_label_text(b, GB_LABELS_NINTENDO, ""), c.nintendo);
    }
}

TEST(ControllerLabels, AxesKeysAndUnbound) {
    // Both lists are indexed by axis number. The sticks, axes 0 to 3, name a direction that
    // depends on the sign; the triggers, 4 and 5, read the same for both signs.
    const char* const positive[] = {"Left Stick Right", "Left Stick Down", "Right Stick Right",
                                    "Right Stick Down", "Left Trigger",    "Right Trigger"};
    const char* const negative[] = {"Left Stick Left", "Left Stick Up", "Right Stick Left",
                                    "Right Stick Up",  "Left Trigger",  "Right Trigger"};
    for (uint16_t axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(binding_label_text({GB_BINDING_CONTROLLER_AXIS_POS, axis}, GB_LABELS_XBOX, ""), positive[axis]);
        EXPECT_EQ(binding_label_text({GB_BINDING_CONTROLLER_AXIS_NEG, axis}, GB_LABELS_XBOX, ""), negative[axis]);
    }
    // Beyond axis 5 only the sign is shown and the number is lost, so axes 6 and 9 could not be
    // told apart by their labels.
    EXPECT_EQ(binding_label_text({GB_BINDING_CONTROLLER_AXIS_POS, 6}, GB_LABELS_GENERIC, ""), "Axis +");
    EXPECT_EQ(binding_label_text({GB_BINDING_CONTROLLER_AXIS_NEG, 9}, GB_LABELS_GENERIC, ""), "Axis -");
    EXPECT_EQ(binding_label_text({GB_BINDING_KEY, 29}, GB_LABELS_GENERIC, "Z"), "Z");
    // A key normally shows the name passed in by the caller. With an empty or null name the label
    // falls back to the number, so the user still sees which key is bound.
    EXPECT_EQ(binding_label_text({GB_BINDING_KEY, 300}, GB_LABELS_GENERIC, ""), "Scancode 300");
    EXPECT_EQ(binding_label_text({GB_BINDING_KEY, 300}, GB_LABELS_GENERIC, nullptr), "Scancode 300");
    // A default-made binding counts as unbound.
    EXPECT_EQ(binding_label_text({}, GB_LABELS_GENERIC, ""), "Unbound");
    // A kind that is none of the known ones must also end in the unbound text, even though a code
    // is set.
    EXPECT_EQ(binding_label_text({GBInputBindingKind(7), 1}, GB_LABELS_GENERIC, ""), "Unbound");
}

}  // namespace
