// What the controls menu calls a game controller and its bindings: the
// controller types' names, the label profile (Xbox, PlayStation or Nintendo
// button names) a type or a name selects, and the text of every binding.
#pragma once

#include <string>

#include "host/app/input_actions.h"

enum GBControllerLabelProfile : int {
    GB_LABELS_GENERIC = 0,
    GB_LABELS_XBOX = 1,
    GB_LABELS_PLAYSTATION = 2,
    GB_LABELS_NINTENDO = 3,
};

// SDL's game-controller type numbers.
enum GBControllerType : int {
    GB_CONTROLLER_TYPE_UNKNOWN = 0,
    GB_CONTROLLER_TYPE_XBOX360 = 1,
    GB_CONTROLLER_TYPE_XBOXONE = 2,
    GB_CONTROLLER_TYPE_PS3 = 3,
    GB_CONTROLLER_TYPE_PS4 = 4,
    GB_CONTROLLER_TYPE_SWITCH_PRO = 5,
    GB_CONTROLLER_TYPE_VIRTUAL = 6,
    GB_CONTROLLER_TYPE_PS5 = 7,
    GB_CONTROLLER_TYPE_AMAZON_LUNA = 8,
    GB_CONTROLLER_TYPE_GOOGLE_STADIA = 9,
    GB_CONTROLLER_TYPE_NVIDIA_SHIELD = 10,
    GB_CONTROLLER_TYPE_JOYCON_LEFT = 11,
    GB_CONTROLLER_TYPE_JOYCON_RIGHT = 12,
    GB_CONTROLLER_TYPE_JOYCON_PAIR = 13,
};

// False when either is null or empty; otherwise an ASCII case-insensitive substring test.
bool string_contains_case_insensitive(const char* text, const char* part);

// "Xbox 360" .. "Joy-Con Pair"; "Unknown" for 0 and any other number.
const char* controller_type_display_name(int type);
// The profile of a type; types that say nothing of their buttons (virtual,
// unknown) take it from the name.
GBControllerLabelProfile controller_label_profile(int type, const char* name);
GBControllerLabelProfile controller_label_profile_from_name(const char* name);
// A device whose name says it is a keyboard ("qwerty", "keyboard", "keypad").
bool controller_name_looks_like_keyboard(const char* name);

// The text of a binding: "Unbound", the key's name (`key_name`, from SDL;
// "Scancode N" when empty), a stick direction or trigger, or the button's
// name in the profile.
std::string binding_label_text(const GBInputBinding& binding, GBControllerLabelProfile profile, const char* key_name);
