// The script interpreter's test scripts (fixture/group_09.txt) and step
// triggers (fixture/triggers.txt), of the tests' own content: laid over a
// machine's image in place of the image's group 9 and of the trigger lists
// of the maps they name.
#pragma once

#include <vector>

#include "guest_machine.h"
#include "test_content.h"

namespace quillfire_test::field {

inline const TestContent& game_test_content() {
    static const TestContent content(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP);
    return content;
}

inline const std::vector<RomPatch>& interpreter_test_scripts() {
    static const std::vector<RomPatch> patches = game_test_content().group(builtin_image(), 0x09);
    return patches;
}

inline const std::vector<RomPatch>& interpreter_test_triggers() {
    static const std::vector<RomPatch> patches = game_test_content().trigger_lists(builtin_image(), {{0x30, 3}, {0x30, 4}, {0x01, 2}});
    return patches;
}

inline void use_interpreter_test_scripts(GuestMachine& m) { m.lay_over_image(interpreter_test_scripts()); }
inline void use_interpreter_test_triggers(GuestMachine& m) { m.lay_over_image(interpreter_test_triggers()); }

}  // namespace quillfire_test::field
