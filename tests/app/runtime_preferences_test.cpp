// runtime_prefs.ini: what each line does on load, the 78 lines a save
// writes, the migration of older files, the staged save and the file's
// place; and the input-action names the file uses.
#include "host/app/runtime_preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "runtime/staged_file.h"
#include "tests/support/scoped_switch.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

// The folder is a string literal set by the build; the reference-file test is the one that reads
// from it.
const std::string kFixtureDir = QUILLFIRE_APP_FIXTURE_DIR;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error, so a caller that depends on a file asserts that the text is not empty.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Goes through a real file, so reading and line splitting are tested along with parsing. Binary
// mode keeps a "\r\n" in the case text as it is. The unnamed stream is destroyed at the end of its
// statement, which closes the file before the load opens it.
GBRuntimePreferences loaded(const std::string& text) {
    TempDir dir;
    std::ofstream(dir.file("prefs.ini"), std::ios::binary) << text;
    GBRuntimePreferences prefs;
    // A loader that only laid the file's lines over the record would leave this 7 in place, and
    // the cases without a slot line would then differ from the defaults.
    prefs.savestate_slot = 7;  // loading starts from the defaults
    gb_load_runtime_preferences_file(dir.file("prefs.ini"), &prefs);
    return prefs;
}

constexpr GBInputBinding key(uint16_t code) { return {GB_BINDING_KEY, code}; }
constexpr GBInputBinding button(uint16_t code) { return {GB_BINDING_CONTROLLER_BUTTON, code}; }

// An empty `expect` states that the text changes nothing. The lambdas capture nothing, so they
// convert to plain function pointers. `name` becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct LoadCase {
    const char* name;
    const char* text;
    void (*expect)(GBRuntimePreferences* defaults);  // turns the defaults into the expected record
};

// Cases with two or three lines pair a refused value with an accepted one, or an earlier line with
// a later one. In ScancodeRange, 0 and 512 are ignored and 511 is taken; in ButtonRange, 20 is
// taken and 21 is ignored. An ignored line does not reset its setting: after slot=3, slot=-1
// leaves 3.
const LoadCase kLoadCases[] = {
    {"EnabledFalseKeepsAudioOn", "audio.enabled=false\n", [](GBRuntimePreferences*) {}},
    {"EnabledZeroTurnsItOff", "audio.enabled=0\n", [](GBRuntimePreferences* p) { p->audio_enabled = false; }},
    {"BlanksAroundKeyAndValue", "  audio.enabled \t=  0 \r\n",
     [](GBRuntimePreferences* p) { p->audio_enabled = false; }},
    {"MutedAnythingButZero", "audio.muted=yes\n", [](GBRuntimePreferences* p) { p->audio_muted = true; }},
    {"MutedZero", "audio.muted=1\naudio.muted=0\n", [](GBRuntimePreferences*) {}},
    {"Latency", "audio.latency_ms=1000\n", [](GBRuntimePreferences* p) { p->audio_latency_ms = 1000; }},
    {"LatencyZeroIgnored", "audio.latency_ms=0\n", [](GBRuntimePreferences*) {}},
    {"LatencyNotANumberIgnored", "audio.latency_ms=80ms\n", [](GBRuntimePreferences*) {}},
    {"VolumeCapped", "audio.volume_percent=500\n", [](GBRuntimePreferences* p) { p->audio_volume_percent = 200; }},
    {"VolumeNegativeIgnored", "audio.volume_percent=-5\n", [](GBRuntimePreferences*) {}},
    {"VolumeZero", "audio.volume_percent=0\n", [](GBRuntimePreferences* p) { p->audio_volume_percent = 0; }},
    {"DeviceName", "audio.device_name=  USB Audio = Out  \n",
     [](GBRuntimePreferences* p) { p->audio_device_name = "USB Audio = Out"; }},
    {"SlotNine", "savestate.slot=9\n", [](GBRuntimePreferences* p) { p->savestate_slot = 9; }},
    {"SlotTenIgnored", "savestate.slot=10\n", [](GBRuntimePreferences*) {}},
    {"IgnoredLineKeepsTheEarlierOne", "savestate.slot=3\nsavestate.slot=-1\n",
     [](GBRuntimePreferences* p) { p->savestate_slot = 3; }},
    {"LaterLineWins", "savestate.slot=3\nsavestate.slot=4\n", [](GBRuntimePreferences* p) { p->savestate_slot = 4; }},
    {"SecondStartKey", "keyboard.start.1=key:44\n",
     [](GBRuntimePreferences* p) { p->keyboard.slots[GB_ACTION_START][1] = key(44); }},
    {"SlotTwoIgnored", "keyboard.start.2=key:44\n", [](GBRuntimePreferences*) {}},
    {"KeysAreCaseSensitive", "Keyboard.start.1=key:44\nkeyboard.Start.1=key:44\n", [](GBRuntimePreferences*) {}},
    {"UnknownActionIgnored", "keyboard.jump.0=key:44\nkeyboard.0=key:44\n", [](GBRuntimePreferences*) {}},
    {"ScancodeRange", "keyboard.a.0=key:0\nkeyboard.a.1=key:512\nkeyboard.b.1=key:511\n",
     [](GBRuntimePreferences* p) { p->keyboard.slots[GB_ACTION_B][1] = key(511); }},
    {"KeyboardTakesOnlyKeys", "keyboard.a.0=button:3\n", [](GBRuntimePreferences*) {}},
    {"NoneUnbinds", "keyboard.right.0=none\ncontroller.right.1=none\n",
     [](GBRuntimePreferences* p) {
         // An empty binding is the unbound state, the one that is written back as "none".
         p->keyboard.slots[GB_ACTION_RIGHT][0] = {};
         p->controller.slots[GB_ACTION_RIGHT][1] = {};
     }},
    {"ButtonRange", "controller.a.0=button:20\ncontroller.a.1=button:21\n",
     [](GBRuntimePreferences* p) { p->controller.slots[GB_ACTION_A][0] = button(20); }},
    {"ControllerTakesNoKeys", "controller.a.0=key:5\n", [](GBRuntimePreferences*) {}},
    {"AxisOtherDirectionIsNegative", "controller.up.1=axis:1:x\n",
     [](GBRuntimePreferences* p) {
         // Only "+" selects the positive kind, so "x" ends up as negative on axis 1 and the line
         // is not rejected.
         p->controller.slots[GB_ACTION_UP][1] = {GB_BINDING_CONTROLLER_AXIS_NEG, 1};
     }},
    {"AxisPositive", "controller.start.1=axis:3:+\n",
     [](GBRuntimePreferences* p) {
         p->controller.slots[GB_ACTION_START][1] = {GB_BINDING_CONTROLLER_AXIS_POS, 3};
     }},
    {"AxisWithoutDirectionUnbinds", "controller.up.0=axis:3\n",
     [](GBRuntimePreferences* p) { p->controller.slots[GB_ACTION_UP][0] = {}; }},
    {"AxisRange", "controller.up.0=axis:6:+\ncontroller.up.1=axis:x:+\n", [](GBRuntimePreferences*) {}},
    {"CommentsAndLinesWithoutEquals", "# audio.enabled=0\n\n   #savestate.slot=2\naudio.muted\n=5\n",
     [](GBRuntimePreferences*) {}},
    {"UnknownKeysIgnored", "display.scale=3\naudio.enabled.extra=0\n", [](GBRuntimePreferences*) {}},
};

// The instances register as Lines/PreferencesLoad, so the plain tests below can share the suite
// name without sharing this fixture.
class PreferencesLoad : public testing::TestWithParam<LoadCase> {};

// Compares whole records, so a line that sets the right field but also disturbs another one fails.
// On failure the loaded record is printed in file form, which shows the setting that differs.
TEST_P(PreferencesLoad, AppliesTheLine) {
    GBRuntimePreferences expected;
    GetParam().expect(&expected);
    EXPECT_TRUE(loaded(GetParam().text) == expected) << gb_format_runtime_preferences(loaded(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Lines, PreferencesLoad, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// The '#' and 254 x make exactly 255 characters. A reader that took lines in pieces of 255 would
// see "savestate.slot=5" as a line of its own and set the slot.
TEST(PreferencesLoad, LongLinesAreReadWhole) {
    // A comment whose tail past 255 characters looks like a setting stays a comment.
    const std::string comment = "#" + std::string(254, 'x') + "savestate.slot=5\n";
    EXPECT_EQ(loaded(comment).savestate_slot, 0);
    const std::string name(1000, 'n');
    EXPECT_EQ(loaded("audio.device_name=" + name + "\nsavestate.slot=2\n").audio_device_name, name);
    // The slot line after the long name must still count, which shows that the reader finds the
    // true end of the long line.
    EXPECT_EQ(loaded("audio.device_name=" + name + "\nsavestate.slot=2\n").savestate_slot, 2);
}

// Both the missing file and the empty path must reset the record, not leave it alone. The muted
// flag is set again before the second load because the first load has cleared it.
TEST(PreferencesLoad, MissingFileGivesTheDefaults) {
    GBRuntimePreferences prefs;
    prefs.audio_muted = true;
    gb_load_runtime_preferences_file("/no/such/folder/runtime_prefs.ini", &prefs);
    EXPECT_TRUE(prefs == GBRuntimePreferences{});
    prefs.audio_muted = true;
    gb_load_runtime_preferences_file("", &prefs);
    EXPECT_TRUE(prefs == GBRuntimePreferences{});
}

// The file the program writes takes a few KiB; of a longer one only the
// whole lines in its first 64 KiB count, and a line cut there is dropped.
TEST(PreferencesLoad, OnlyTheWholeLinesOfTheFirst64KiBAreRead) {
    const std::string cut_line = "audio.latency_ms=250\n";  // "audio.latency_ms=25" within the limit
    std::string text = "savestate.slot=4\n";
    // Places the cut inside the number: the line has 21 characters, so the filler ends at 65536 -
    // 19 = 65517 and the first 19 characters, up to "25", fall within the limit. A loader that
    // parsed the fragment would take 25 as the latency.
    const size_t filler_end = GB_RUNTIME_PREFERENCES_MAX_BYTES - (cut_line.size() - 2);
    while (text.size() < filler_end) {
        const size_t length = std::min<size_t>(100, filler_end - text.size());
        // A comment line needs two bytes, '#' and the newline, and `length - 2` would wrap around
        // for a remainder of 1, so that byte becomes an empty line. With the present texts 65517 -
        // 17 = 65500 bytes are filled, exactly 655 lines of 100.
        text += length == 1 ? "\n" : "#" + std::string(length - 2, 'c') + "\n";
    }
    // The cut falls where the test needs it only if the filler ends at this very byte.
    ASSERT_EQ(text.size(), filler_end);
    text += cut_line + "savestate.slot=7\n";
    TempDir dir;
    const std::string path = dir.file("prefs.ini");
    std::ofstream(path, std::ios::binary) << text;
    GBRuntimePreferences prefs;
    testing::internal::CaptureStderr();
    gb_load_runtime_preferences_file(path, &prefs);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[SDL] Runtime prefs " + path + " is longer than 65536 bytes; only the lines within them are read\n");
    // The slot is 4 from the first line; 7 would mean that the line past the limit was read.
    EXPECT_EQ(prefs.savestate_slot, 4);
    EXPECT_EQ(prefs.audio_latency_ms, 80) << "the line cut at the limit is not read";

    // A file of exactly the limit is read whole and said nothing of.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, filler_end);
    testing::internal::CaptureStderr();
    gb_load_runtime_preferences_file(path, &prefs);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(prefs.savestate_slot, 4);
}

// Each path would trap a plain open-and-read loop in its own way: opening a FIFO for reading waits
// for a writer, /dev/zero never reaches an end, and a folder has no text to read. The loader must
// tell them apart from a regular file, report the path and still reset the record.
TEST(PreferencesLoad, APathThatIsNotARegularFileGivesTheDefaultsWithoutWaiting) {
    TempDir dir;
    const std::string fifo = dir.file("fifo.ini");
    ASSERT_TRUE(make_fifo(fifo));
    const std::string endless = dir.file("endless.ini");
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string folder = dir.file("folder.ini");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, endless, folder}) {
        SCOPED_TRACE(path);
        GBRuntimePreferences prefs;
        prefs.audio_muted = true;
        WaitGuard guard;
        testing::internal::CaptureStderr();
        gb_load_runtime_preferences_file(path, &prefs);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[SDL] Ignoring runtime prefs " + path + ": not a regular file\n");
        EXPECT_TRUE(prefs == GBRuntimePreferences{});
    }
}

// A file that binds button 8 to the menu's second controller slot loses that binding, unless the
// same file also sets a controller binding of the panel. The order of the two lines does not
// matter. "none" and a direction-less axis count as set, since they are accepted and unbind;
// button:99 is out of range and ignored, so it does not count, and neither does a keyboard line.
TEST(PreferencesMigration, RightStickClickLeavesTheMenuUnlessThePanelWasSet) {
    const std::string old_menu = "controller.toggle_menu.1=button:8\n";
    const struct {
        std::string text;
        bool kept;
    } cases[] = {
        {old_menu, false},
        {old_menu + "controller.toggle_port_ui.0=button:8\n", true},
        {old_menu + "controller.toggle_port_ui.1=none\n", true},
        {"controller.toggle_port_ui.0=axis:2\n" + old_menu, true},
        {old_menu + "controller.toggle_port_ui.0=button:99\n", false},
        {old_menu + "keyboard.toggle_port_ui.0=key:59\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loaded(c.text).controller.slots[GB_ACTION_TOGGLE_MENU][1] == button(8), c.kept) << c.text;
    }
    EXPECT_EQ(loaded("controller.toggle_menu.1=button:9\n").controller.slots[GB_ACTION_TOGGLE_MENU][1], button(9))
        << "only the right stick click moved";
}

TEST(PreferencesSave, DefaultsGiveTheReferenceFile) {
    const std::string reference = read_file(kFixtureDir + "/default_runtime_prefs.ini");
    // A missing fixture reads as empty; stopping here names that cause before the texts are
    // compared.
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(gb_format_runtime_preferences(GBRuntimePreferences{}), reference);

    TempDir dir;
    const std::string path = dir.file("runtime_prefs.ini");
    // The saved file must match the formatted text byte for byte, and the staging file beside it
    // must be gone once the save has succeeded.
    EXPECT_TRUE(gb_save_runtime_preferences_file(path, GBRuntimePreferences{}));
    EXPECT_EQ(read_file(path), reference);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-v1"));
}

// Gives the settings values that can be told apart after the round trip, so a field that is not
// written, or is read into another place, makes the records differ.
TEST(PreferencesSave, EverySettingSurvivesASaveAndALoad) {
    GBRuntimePreferences prefs;
    prefs.audio_enabled = false;
    prefs.audio_muted = true;
    prefs.audio_latency_ms = 250;
    prefs.audio_volume_percent = 0;
    prefs.audio_device_name = "Headphones (USB)";
    prefs.savestate_slot = 9;
    // The values follow the action's index, so bindings swapped between actions would show. They
    // stay within what the loader accepts: keys from 100 up, axes 0 to 5 through `% 6`, buttons no
    // higher than 17. Odd actions take the negative direction and even ones the positive, so both
    // signs are covered.
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        prefs.keyboard.slots[action][0] = key(uint16_t(100 + action));
        prefs.keyboard.slots[action][1] = {};
        prefs.controller.slots[action][0] = {action % 2 ? GB_BINDING_CONTROLLER_AXIS_NEG : GB_BINDING_CONTROLLER_AXIS_POS,
                                       uint16_t(action % 6)};
        prefs.controller.slots[action][1] = button(uint16_t(action));
    }
    const std::string text = gb_format_runtime_preferences(prefs);
    // Six plain settings and four bindings for each of the 18 actions give 6 + 72 = 78 lines; an
    // unbound slot is written too, as "none".
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), GB_RUNTIME_PREFERENCES_LINES);
    // A saved file holds the panel's controller lines, so loading it does not trigger the
    // migration and a menu binding on button 8 would survive.
    EXPECT_TRUE(loaded(text) == prefs) << gb_format_runtime_preferences(loaded(text));
}

// Copies the system's table and swaps one entry, so the other staging steps run for real and the
// failure comes at the final replacement. The comma expression sets errno first and then returns
// -1, as a failing system call does.
const GBStagedFileCalls kFailingReplace = [] {
    GBStagedFileCalls calls = gbrt_system_staged_file_calls;
    calls.replace = [](const char*, const char*) { return errno = EIO, -1; };
    return calls;
}();

TEST(PreferencesSave, AFailedSaveKeepsThePreviousFile) {
    TempDir dir;
    const std::string path = dir.file("runtime_prefs.ini");
    std::ofstream(path) << "savestate.slot=4\n";
    GBRuntimePreferences prefs;
    {
        // The inner block limits the switched table to this one save; the saves further down run
        // after the switch object is gone.
        ScopedSwitch<const GBStagedFileCalls*> calls(gbrt_staged_file_calls, &kFailingReplace);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(gb_save_runtime_preferences_file(path, prefs));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[SDL] Failed to save runtime prefs to " + path + "\n");
    }
    // The old content must be untouched and the staging file cleaned up, even though the new text
    // never reached its place.
    EXPECT_EQ(read_file(path), "savestate.slot=4\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-v1"));

    // The save does not create missing parent folders; it reports the failure and returns false.
    const std::string unreachable = dir.file("no/folder/runtime_prefs.ini");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_save_runtime_preferences_file(unreachable, prefs));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[SDL] Failed to save runtime prefs to " + unreachable + "\n");
    EXPECT_TRUE(gb_save_runtime_preferences_file("", prefs)) << "an empty path saves nothing";
}

// Replacing a file by renaming needs write permission on the folder, not on the file, so a 0444
// mode alone would not stop the save; the staged-file layer has to check for it. Two messages are
// expected in this order: the refusal from that layer, then the failure of the save.
TEST(PreferencesSave, AReadOnlyFileIsKept) {
    TempDir dir;
    const std::string path = dir.file("runtime_prefs.ini");
    std::ofstream(path) << "savestate.slot=4\n";
    ::chmod(path.c_str(), 0444);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_save_runtime_preferences_file(path, GBRuntimePreferences{}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] Refusing to replace " + path +
                                                          ": the file is read-only\n[SDL] Failed to save runtime "
                                                          "prefs to " +
                                                          path + "\n");
    EXPECT_EQ(read_file(path), "savestate.slot=4\n");
}

// A null and an empty folder both give the bare file name, which is relative to the current
// folder.
TEST(PreferencesFile, LivesInThePreferenceFolderElseTheCurrentOne) {
    EXPECT_EQ(gb_runtime_preferences_file(nullptr), "runtime_prefs.ini");
    EXPECT_EQ(gb_runtime_preferences_file(""), "runtime_prefs.ini");
    EXPECT_EQ(gb_runtime_preferences_file("/home/u/.local/share/quillfire/runtime/"),
              "/home/u/.local/share/quillfire/runtime/runtime_prefs.ini");
    // The dot parts vanish from the result: "./" is dropped and "x/.." cancels out.
    EXPECT_EQ(gb_runtime_preferences_file("/home/u/./x/../prefs/"), "/home/u/prefs/runtime_prefs.ini");
}

// Covers the written form of each binding kind, with the limits button 20, axis 5 and axis 0. A
// kind outside the enumeration, such as 99, is written as "none" and not as a broken line.
TEST(PreferencesFile, BindingValues) {
    const std::pair<GBInputBinding, const char*> cases[] = {
        {{}, "none"},
        {key(44), "key:44"},
        {button(20), "button:20"},
        {{GB_BINDING_CONTROLLER_AXIS_POS, 5}, "axis:5:+"},
        {{GB_BINDING_CONTROLLER_AXIS_NEG, 0}, "axis:0:-"},
        {{GBInputBindingKind(99), 3}, "none"},
    };
    for (const auto& [binding, text] : cases) {
        char out[GB_BINDING_VALUE_CAPACITY];
        binding_to_config_value(binding, out);
        EXPECT_STREQ(out, text);
    }
}

// Each name must parse back to its own index, so two actions sharing a name would fail for one of
// them. Valid actions run from 0 to 17; 18 and -1 test both edges and get a printable "unknown"
// instead of a null pointer.
TEST(InputActions, NamesRoundTripAndAreCaseSensitive) {
    for (int i = 0; i < GB_INPUT_ACTION_COUNT; ++i) {
        GBInputAction action{};
        ASSERT_TRUE(parse_input_action_name(input_action_config_name(GBInputAction(i)), &action));
        EXPECT_EQ(action, i);
    }
    EXPECT_STREQ(input_action_config_name(GB_ACTION_TOGGLE_PORT_UI), "toggle_port_ui");
    EXPECT_STREQ(input_action_display_name(GB_ACTION_TOGGLE_PORT_UI), "Toggle Game Panel");
    EXPECT_STREQ(input_action_display_name(GB_ACTION_A), "Game Boy A");
    EXPECT_STREQ(input_action_config_name(GBInputAction(18)), "unknown");
    EXPECT_STREQ(input_action_display_name(GBInputAction(-1)), "unknown");
    GBInputAction action{};
    // Refused names include a null pointer, which parsing has to accept as input and answer with
    // false.
    EXPECT_FALSE(parse_input_action_name("Start", &action));
    EXPECT_FALSE(parse_input_action_name("", &action));
    EXPECT_FALSE(parse_input_action_name(nullptr, &action));
}

}  // namespace
