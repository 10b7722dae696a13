#include "host/app/input_record.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/app/input_bindings.h"
#include "runtime/context.h"

namespace {

std::FILE* g_input_record_file = nullptr;
std::string g_input_record_path;
bool g_input_record_has_segment = false;
uint64_t g_input_record_start_cycle = 0;
uint64_t g_input_record_end_cycle = 0;
uint8_t g_input_record_dpad = 0xFF;
uint8_t g_input_record_buttons = 0xFF;
bool g_input_record_wrote_entry = false;
bool g_input_record_exit_handler_registered = false;

void exit_handler() { close_input_record_file(); }

// The first failed write (or close) is reported and recording stops there;
// the rest of the run goes on without it.
void report_write_error(int error) {
    std::fprintf(stderr, "[AUTO] Failed to write input record file '%s': %s; recording stopped\n",
                 g_input_record_path.c_str(), error ? std::strerror(error) : "write error");
}

// Closes the file; false with the error of the first write, flush or close
// that failed.
bool close_record(bool written, int* error) {
    if (std::fclose(g_input_record_file) != 0 && written) {
        written = false;
        *error = errno;
    }
    g_input_record_file = nullptr;
    g_input_record_wrote_entry = false;
    return written;
}

}  // namespace

std::string format_input_record_token(uint64_t start, uint64_t length, uint8_t dpad, uint8_t buttons) {
    const struct {
        uint8_t byte;
        uint8_t bit;
        char letter;
    } lines[] = {
        {dpad, 0x04, 'U'},    {dpad, 0x08, 'D'},    {dpad, 0x02, 'L'},    {dpad, 0x01, 'R'},
        {buttons, 0x01, 'A'}, {buttons, 0x02, 'B'}, {buttons, 0x08, 'S'}, {buttons, 0x04, 'T'},
    };
    std::string letters;
    for (const auto& line : lines) {
        if (!(line.byte & line.bit)) letters += line.letter;
    }
    char text[64];
    std::snprintf(text, sizeof text, "c%" PRIu64 ":%s:%" PRIu64, start, letters.c_str(), length);
    return text;
}

void gb_platform_set_input_record_file(const char* path) {
    if (!g_input_record_exit_handler_registered) {
        std::atexit(exit_handler);
        g_input_record_exit_handler_registered = true;
    }
    close_input_record_file();
    g_input_record_has_segment = false;
    if (!path || !*path) return;
    const std::string resolved = std::filesystem::path(path).lexically_normal().string();
    g_input_record_path = resolved;
    g_input_record_file = std::fopen(resolved.c_str(), "w");
    if (!g_input_record_file) {
        std::fprintf(stderr, "[AUTO] Failed to open input record file '%s'\n", resolved.c_str());
        return;
    }
    std::fprintf(stderr, "[AUTO] Recording live input to %s (cycle anchored)\n", resolved.c_str());
}

bool input_record_file_open() { return g_input_record_file != nullptr; }

void step_input_record(const GBContext* ctx) {
    if (!g_input_record_file) return;
    record_input_sample(ctx ? ctx->total_cycles : 0, g_manual_joypad_dpad, g_manual_joypad_buttons);
}

void record_input_sample(uint64_t cycle, uint8_t dpad, uint8_t buttons) {
    if (!g_input_record_file) return;
    if (g_input_record_has_segment) {
        g_input_record_end_cycle = cycle;
        if (dpad == g_input_record_dpad && buttons == g_input_record_buttons) return;
        flush_input_record_segment();
    }
    g_input_record_has_segment = true;
    g_input_record_start_cycle = cycle;
    g_input_record_end_cycle = cycle;
    g_input_record_dpad = dpad;
    g_input_record_buttons = buttons;
}

void flush_input_record_segment() {
    const bool pressed = (g_input_record_dpad & g_input_record_buttons) != 0xFF;
    if (g_input_record_file && g_input_record_has_segment && g_input_record_start_cycle < g_input_record_end_cycle &&
        pressed) {
        const std::string token =
            (g_input_record_wrote_entry ? "," : "") +
            format_input_record_token(g_input_record_start_cycle, g_input_record_end_cycle - g_input_record_start_cycle,
                                      g_input_record_dpad, g_input_record_buttons);
        errno = 0;
        if (std::fputs(token.c_str(), g_input_record_file) >= 0 && std::fflush(g_input_record_file) == 0) {
            g_input_record_wrote_entry = true;
        } else {
            int error = errno;
            close_record(false, &error);
            report_write_error(error);
        }
    }
    g_input_record_has_segment = false;
    g_input_record_start_cycle = 0;
    g_input_record_end_cycle = 0;
    g_input_record_dpad = 0xFF;
    g_input_record_buttons = 0xFF;
}

void close_input_record_file() {
    if (!g_input_record_file) return;
    flush_input_record_segment();
    if (!g_input_record_file) return;  // stopped by a write error
    errno = 0;
    const bool written = std::fputc('\n', g_input_record_file) != EOF && std::fflush(g_input_record_file) == 0;
    int error = errno;
    if (!close_record(written, &error)) report_write_error(error);
}
