// Input scripts (`--input`) and the recorder's file form under fuzzing. The
// first input byte chooses:
//   even: the rest is script text, parsed and installed as `--input` does.
//     A refused script gives one message and installs nothing; an accepted
//     one holds only entries the rules allow, each pressing from its first
//     frame or cycle and never from its end on, and the same entries written
//     out again (the recorder's token form for a cycle press) parse the same.
//   odd: the rest is a run of joypad samples (a cycle step and the two
//     joypad bytes) recorded as `--record-input` does; the file fed back as
//     a script presses the same lines at the same cycles.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/app/input_record.h"
#include "host/app/input_script.h"

namespace {

using fuzz_support::check;

constexpr size_t MAX_SAMPLES = 1500;  // fewer presses than a script may hold

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The letters of an entry's masks, in the recorder's order.
std::string letters(const GBInputScriptEntry& entry) {
    const std::string token = format_input_record_token(0, 1, entry.dpad_mask, entry.buttons_mask);
    return token.substr(3, token.size() - 5);
}

// The entry written out in its own form.
std::string token_of(const GBInputScriptEntry& entry) {
    if (entry.kind == GB_SCRIPT_CYCLE_ANCHORED && entry.period == 0) {
        return format_input_record_token(entry.first, entry.duration, entry.dpad_mask, entry.buttons_mask);
    }
    char text[128];
    if (entry.period != 0) {
        std::snprintf(text, sizeof text, "P%" PRIu64 "-%" PRIu64 "/%" PRIu64 ":%s:%" PRIu64, entry.first, entry.last,
                      entry.period, letters(entry).c_str(), entry.duration);
    } else {
        std::snprintf(text, sizeof text, "F%" PRIu64 ":%s:%" PRIu64, entry.first, letters(entry).c_str(),
                      entry.duration);
    }
    return text;
}

void check_entry(const GBInputScriptEntry& e) {
    check(e.kind == GB_SCRIPT_FRAME_ANCHORED || e.kind == GB_SCRIPT_CYCLE_ANCHORED, "an entry's kind is known");
    check(e.duration >= 1, "a press lasts at least one frame or cycle");
    check((e.dpad_mask & e.buttons_mask) != 0xFF, "an entry presses something");
    check((e.dpad_mask | 0x0F) == 0xFF && (e.buttons_mask | 0x0F) == 0xFF, "an entry presses only joypad lines");
    check(e.first <= e.last && e.last <= UINT64_MAX - e.duration, "an entry's window fits 64 bits");
    if (e.period == 0) {
        check(e.last == e.first, "a single press starts once");
    } else {
        check(e.kind == GB_SCRIPT_CYCLE_ANCHORED && e.duration < e.period, "a periodic press ends before it repeats");
    }
    const bool frames = e.kind == GB_SCRIPT_FRAME_ANCHORED;
    auto active = [&](uint64_t t) { return input_script_entry_active(e, frames ? t : 0, frames ? 0 : t); };
    check(active(e.first), "an entry presses from its first frame or cycle");
    check(active(e.first + e.duration - 1), "a press lasts its whole duration");
    check(e.first == 0 || !active(e.first - 1), "nothing is pressed before an entry's start");
    check(!active(e.last + e.duration), "nothing is pressed once the last press ended");
}

void fuzz_script_text(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<GBInputScriptEntry> entries;
    std::string error;
    const bool parsed = parse_input_script(text.c_str(), &entries, &error);
    check(gb_platform_set_input_script(text.c_str()) == parsed, "installing agrees with parsing");
    check(installed_input_script_size() == (parsed ? entries.size() : 0), "only an accepted script is installed");
    if (!parsed) {
        check(entries.empty(), "a refused script gives no entries");
        check(starts_with(error, "[AUTO] Invalid input ") && error.back() == '\n', "a refused script says why");
        return;
    }
    check(!entries.empty() && entries.size() <= GB_INPUT_SCRIPT_MAX_ENTRIES, "an accepted script has 1..2048 entries");
    std::string written;
    for (const GBInputScriptEntry& entry : entries) {
        check_entry(entry);
        written += (written.empty() ? "" : ",") + token_of(entry);
    }
    std::vector<GBInputScriptEntry> again;
    check(parse_input_script(written.c_str(), &again, &error), "a script written out again parses");
    check(again == entries, "a script written out again gives the same entries");
    gb_platform_set_input_script(nullptr);
}

// A recorded run: the samples as the poll hands them over.
struct Sample {
    uint64_t cycle;
    uint8_t dpad;
    uint8_t buttons;
};

// The bytes held at `cycle` by the samples: those of the last sample at or
// before it, as long as a later sample ends that stretch.
GBJoypadBytes held_at(const std::vector<Sample>& samples, uint64_t cycle) {
    GBJoypadBytes held;
    for (size_t i = 0; i + 1 < samples.size() && samples[i].cycle <= cycle; ++i) {
        if (samples[i + 1].cycle > cycle) held = {samples[i].dpad, samples[i].buttons};
    }
    return held;
}

void fuzz_record(const uint8_t* data, size_t size) {
    fuzz_support::InputReader in(data, size);
    std::vector<Sample> samples;
    uint64_t cycle = in.dword();
    while (in.left() >= 3 && samples.size() < MAX_SAMPLES) {
        const uint8_t step = in.byte();
        // Small steps mostly, now and then a long one.
        cycle += step & 0x80 ? uint64_t(step & 0x7F) << 20 : step;
        // The joypad bytes use the low four bits; the upper ones read as set.
        const uint8_t dpad = in.byte() | 0xF0;
        samples.push_back({cycle, dpad, uint8_t(in.byte() | 0xF0)});
    }
    const std::string& path = fuzz_support::scratch_path("record.txt");
    gb_platform_set_input_record_file(path.c_str());
    check(input_record_file_open(), "the record file opens");
    for (const Sample& s : samples) record_input_sample(s.cycle, s.dpad, s.buttons);
    close_input_record_file();

    const fuzz_support::Bytes file = fuzz_support::read_file(path);
    check(!file.empty() && file.back() == '\n', "a record file ends its line");
    const std::string script(file.begin(), file.end() - 1);
    check(script.find_first_of("\n\r ") == std::string::npos, "a record file is one line of tokens");
    std::vector<GBInputScriptEntry> entries;
    std::string error;
    if (script.empty()) {
        for (const Sample& s : samples) {
            const GBJoypadBytes held = held_at(samples, s.cycle);
            check((held.dpad & held.buttons) == 0xFF, "an empty record means nothing was held");
        }
        return;
    }
    check(parse_input_script(script.c_str(), &entries, &error), "a record file reads back as a script");
    for (const GBInputScriptEntry& entry : entries) {
        check(entry.kind == GB_SCRIPT_CYCLE_ANCHORED && entry.period == 0, "a record holds single cycle presses");
    }
    // Every moment a sample starts or ends a stretch, and the cycle before.
    for (const Sample& s : samples) {
        for (uint64_t at : {s.cycle, s.cycle - 1}) {
            if (at > s.cycle) continue;
            const GBJoypadBytes expected = held_at(samples, at);
            const GBJoypadBytes replayed = input_script_joypad(entries, 0, at);
            const bool pressed = (expected.dpad & expected.buttons) != 0xFF;
            check(replayed.dpad == (pressed ? expected.dpad : 0xFF) &&
                      replayed.buttons == (pressed ? expected.buttons : 0xFF),
                  "a record fed back presses the same lines at the same cycles");
        }
    }
}

}  // namespace

int fuzz_input_script_input(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1) {
        fuzz_record(data + 1, size - 1);
    } else {
        fuzz_script_text(data + 1, size - 1);
    }
    return 0;
}
