/*
 * Produces the text shown for controllers and input bindings. A controller's type, or failing that
 * its name, selects a label profile; the profile then picks the column of a button table when a
 * binding is turned into text. Name checks share one case-insensitive substring search. Unknown
 * types, codes and profiles fall back to general wording instead of failing.
 */
#include "host/app/controller_labels.h"

#include <cctype>
#include <iterator>

namespace {

// Works on a copy. The cast matters because tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lowered(const char* text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A null or empty name matches nothing, because the search below rejects it; callers need no check
// of their own.
bool name_contains_any(const char* name, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        if (string_contains_case_insensitive(name, part)) return true;
    }
    return false;
}

// The binding's axis code indexes both tables, so their order must stay the same. The triggers
// carry one label for both directions.
constexpr int kAxisLabelCount = 6;
const char* const kAxisPositiveLabels[kAxisLabelCount] = {
    "Left Stick Right", "Left Stick Down", "Right Stick Right", "Right Stick Down", "Left Trigger", "Right Trigger",
};
const char* const kAxisNegativeLabels[kAxisLabelCount] = {
    "Left Stick Left", "Left Stick Up", "Right Stick Left", "Right Stick Up", "Left Trigger", "Right Trigger",
};

// Buttons 0..14 by profile: generic, Xbox, PlayStation, Nintendo.
const char* const kButtonLabels[][4] = {
    {"South / Bottom", "A (Bottom)", "Cross (Bottom)", "B (Bottom)"},
    {"East / Right", "B (Right)", "Circle (Right)", "A (Right)"},
    {"West Face", "West Face", "West Face", "West Face"},
    {"North Face", "North Face", "North Face", "North Face"},
    {"Back / Select", "View / Back", "Create / Share", "-"},
    {"Guide / Home", "Xbox / Guide", "PS", "Home"},
    {"Start", "Menu / Start", "Options", "+"},
    {"Left Stick Click", "Left Stick Click", "Left Stick Click", "Left Stick Click"},
    {"Right Stick Click", "Right Stick Click", "Right Stick Click", "Right Stick Click"},
    {"Left Shoulder", "LB", "L1", "L"},
    {"Right Shoulder", "RB", "R1", "R"},
    {"D-Pad Up", "D-Pad Up", "D-Pad Up", "D-Pad Up"},
    {"D-Pad Down", "D-Pad Down", "D-Pad Down", "D-Pad Down"},
    {"D-Pad Left", "D-Pad Left", "D-Pad Left", "D-Pad Left"},
    {"D-Pad Right", "D-Pad Right", "D-Pad Right", "D-Pad Right"},
};

const char* button_label(unsigned button, GBControllerLabelProfile profile) {
    if (button >= std::size(kButtonLabels)) return "Controller Button";
    // The columns must follow the numeric order of the profile enum. A value outside its range
    // uses the generic column: button 0 is "B (Bottom)" for Nintendo and "South / Bottom" for an
    // unknown profile.
    const int column = profile >= GB_LABELS_GENERIC && profile <= GB_LABELS_NINTENDO ? int(profile) : 0;
    return kButtonLabels[button][column];
}

}  // namespace

bool string_contains_case_insensitive(const char* text, const char* part) {
    // An empty `part` is refused explicitly, since find would report it in every text.
    if (!text || !part || !*text || !*part) return false;
    return lowered(text).find(lowered(part)) != std::string::npos;
}

const char* controller_type_display_name(int type) {
    switch (type) {
        case GB_CONTROLLER_TYPE_XBOX360: return "Xbox 360";
        case GB_CONTROLLER_TYPE_XBOXONE: return "Xbox One";
        case GB_CONTROLLER_TYPE_PS3: return "PlayStation 3";
        case GB_CONTROLLER_TYPE_PS4: return "PlayStation 4";
        case GB_CONTROLLER_TYPE_SWITCH_PRO: return "Nintendo Switch Pro";
        case GB_CONTROLLER_TYPE_VIRTUAL: return "Virtual";
        case GB_CONTROLLER_TYPE_PS5: return "PlayStation 5";
        case GB_CONTROLLER_TYPE_AMAZON_LUNA: return "Luna";
        case GB_CONTROLLER_TYPE_GOOGLE_STADIA: return "Stadia";
        case GB_CONTROLLER_TYPE_NVIDIA_SHIELD: return "NVIDIA Shield";
        case GB_CONTROLLER_TYPE_JOYCON_LEFT: return "Joy-Con Left";
        case GB_CONTROLLER_TYPE_JOYCON_RIGHT: return "Joy-Con Right";
        case GB_CONTROLLER_TYPE_JOYCON_PAIR: return "Joy-Con Pair";
        default: return "Unknown";
    }
}

// A listed type decides alone: a PS4 type gives PlayStation labels whatever the name says. The
// name counts only for other types, including the virtual one.
GBControllerLabelProfile controller_label_profile(int type, const char* name) {
    switch (type) {
        case GB_CONTROLLER_TYPE_XBOX360:
        case GB_CONTROLLER_TYPE_XBOXONE:
        case GB_CONTROLLER_TYPE_AMAZON_LUNA:
        case GB_CONTROLLER_TYPE_GOOGLE_STADIA:
        case GB_CONTROLLER_TYPE_NVIDIA_SHIELD: return GB_LABELS_XBOX;
        case GB_CONTROLLER_TYPE_PS3:
        case GB_CONTROLLER_TYPE_PS4:
        case GB_CONTROLLER_TYPE_PS5: return GB_LABELS_PLAYSTATION;
        case GB_CONTROLLER_TYPE_SWITCH_PRO:
        case GB_CONTROLLER_TYPE_JOYCON_LEFT:
        case GB_CONTROLLER_TYPE_JOYCON_RIGHT:
        case GB_CONTROLLER_TYPE_JOYCON_PAIR: return GB_LABELS_NINTENDO;
        default: return controller_label_profile_from_name(name);
    }
}

GBControllerLabelProfile controller_label_profile_from_name(const char* name) {
    // The lists are tried in order and the first hit wins, so a name with both "xbox" and "switch"
    // gets Xbox labels. Matching is by substring, so a short entry also hits inside longer words.
    if (name_contains_any(name, {"xbox", "xinput", "stadia", "luna", "shield", "kishi", "odin", "retroid"})) {
        return GB_LABELS_XBOX;
    }
    if (name_contains_any(name, {"playstation", "dualshock", "dualsense", "ps3", "ps4", "ps5"})) {
        return GB_LABELS_PLAYSTATION;
    }
    if (name_contains_any(name, {"switch", "joy-con", "joycon", "nintendo"})) return GB_LABELS_NINTENDO;
    return GB_LABELS_GENERIC;
}

bool controller_name_looks_like_keyboard(const char* name) {
    return name_contains_any(name, {"qwerty", "keyboard", "keypad"});
}

std::string binding_label_text(const GBInputBinding& binding, GBControllerLabelProfile profile, const char* key_name) {
    switch (binding.kind) {
        case GB_BINDING_KEY:
            // The caller supplies the key's name; if it is null or empty the code is shown
            // instead, such as "Scancode 44".
            if (key_name && *key_name) return key_name;
            return "Scancode " + std::to_string(binding.code);
        case GB_BINDING_CONTROLLER_BUTTON: return button_label(binding.code, profile);
        case GB_BINDING_CONTROLLER_AXIS_POS:
            // Only codes 0 to 5 have table entries; this test keeps a higher code such as 6 from
            // reading past the end and gives "Axis +".
            return binding.code < kAxisLabelCount ? kAxisPositiveLabels[binding.code] : "Axis +";
        case GB_BINDING_CONTROLLER_AXIS_NEG:
            return binding.code < kAxisLabelCount ? kAxisNegativeLabels[binding.code] : "Axis -";
        default: return "Unbound";
    }
}
