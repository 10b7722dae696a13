// runtime_prefs.ini under fuzzing: the input is the file, loaded as the
// program loads it at start-up (defaults, the lines, the migration).
// Checked: every setting holds a value its users can take (the audio
// levels and the controls menu's binding texts are made from them), and the
// file saved from what was loaded holds its 78 lines and loads the same.
#include <string>

#include "fuzz_support.h"
#include "host/app/audio_latency.h"
#include "host/app/controller_labels.h"
#include "host/app/runtime_preferences.h"

namespace {

using fuzz_support::check;

// Checks the kind against the device as well as the code against its limits: a button in the
// keyboard table fails even when its number is valid. Empty slots are allowed.
void check_table(const GBInputBindingTable& table, bool keyboard) {
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        for (const GBInputBinding& b : table.slots[action]) {
            switch (b.kind) {
                case GB_BINDING_NONE: break;
                case GB_BINDING_KEY:
                    check(keyboard && b.code >= GB_MIN_KEY_CODE && b.code <= GB_MAX_KEY_CODE,
                          "a key binding names a key");
                    break;
                case GB_BINDING_CONTROLLER_BUTTON:
                    check(!keyboard && b.code <= GB_MAX_BUTTON_CODE, "a button binding names a button");
                    break;
                case GB_BINDING_CONTROLLER_AXIS_POS:
                case GB_BINDING_CONTROLLER_AXIS_NEG:
                    check(!keyboard && b.code <= GB_MAX_AXIS_CODE, "an axis binding names an axis");
                    break;
                default: check(false, "a binding's kind is known");
            }
            // Runs for empty slots too, so an unbound one must also have a text under each label
            // profile in this range.
            for (int profile = GB_LABELS_GENERIC; profile <= GB_LABELS_NINTENDO; ++profile) {
                check(!binding_label_text(b, GBControllerLabelProfile(profile), "").empty(), "a binding has a text");
            }
        }
    }
}

void check_settings(const GBRuntimePreferences& prefs) {
    // No upper limit is checked, so the levels below must hold for latencies as large as
    // 2147483647 ms.
    check(prefs.audio_latency_ms > 0, "the latency is above 0");
    check(prefs.audio_volume_percent >= 0 && prefs.audio_volume_percent <= GB_MAX_AUDIO_VOLUME_PERCENT,
          "the volume is 0..200");
    check(prefs.savestate_slot >= 0 && prefs.savestate_slot <= 9, "the slot is 0..9");
    // Tries 25 pairs of rate and buffer, zeros included. At rate 192000 and latency 2147483647 the
    // product is about 4.1e14, far past 32 bits, yet the threshold must stay in its range and the
    // low-water mark between 1 and that threshold.
    for (uint32_t rate : {0u, 8000u, 44100u, 48000u, 192000u}) {
        for (uint32_t buffer : {0u, 64u, 512u, 8192u, 65536u}) {
            const GBAudioLevels levels = gb_audio_levels(rate, prefs.audio_latency_ms, buffer);
            check(levels.start_threshold >= 1 && levels.start_threshold <= GB_AUDIO_MAX_START_THRESHOLD,
                  "the start threshold is 1..8192");
            check(levels.low_watermark >= 1 && levels.low_watermark <= levels.start_threshold,
                  "the low-water mark is within the threshold");
        }
    }
    check_table(prefs.keyboard, true);
    check_table(prefs.controller, false);
}

}  // namespace

int fuzz_preferences_input(const uint8_t* data, size_t size) {
    const std::string& path = fuzz_support::scratch_path("runtime_prefs.ini");
    fuzz_support::write_scratch(path, data, size);
    GBRuntimePreferences loaded;
    // No result is looked at: whatever the bytes were, the settings must come out usable, and they
    // are checked before being saved.
    gb_load_runtime_preferences_file(path, &loaded);
    check_settings(loaded);

    // A second name, so that saving leaves the input file as it was.
    const std::string& saved = fuzz_support::scratch_path("saved_prefs.ini");
    check(gb_save_runtime_preferences_file(saved, loaded), "the preferences can be saved");
    const fuzz_support::Bytes file = fuzz_support::read_file(saved);
    size_t lines = 0;
    for (uint8_t c : file) lines += c == '\n';
    // The last byte matters as well as the count: 78 newlines followed by an unfinished line would
    // pass on the count alone.
    check(lines == GB_RUNTIME_PREFERENCES_LINES && !file.empty() && file.back() == '\n', "a saved file holds 78 lines");
    // A new object rather than the loaded one, so a setting lost in saving cannot pass by keeping
    // its old value.
    GBRuntimePreferences reloaded;
    gb_load_runtime_preferences_file(saved, &reloaded);
    check(reloaded == loaded, "the saved preferences load the same");
    return 0;
}
