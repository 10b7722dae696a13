// Sound diagnostics: the raw sample capture "debug_audio.raw" and the text
// trace "debug_audio_trace.log". Process-wide, like the switches that set them.
#include <cstdio>
#include <cstdlib>

#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/hw_registers.h"

// Records the mixed sample stream in two forms, a raw capture and a readable trace.
// audio_debug_sample receives each finished sample and passes it to capture_sample and
// trace_sample as the two switches allow. Capture collects pairs in a fixed buffer and writes them
// in blocks, while trace lines are flushed one by one. Both files open on first use, and their
// counters are shared by the whole process. audio_debug_close_files ends both outputs and restarts
// the counters, and setting either switch goes through it.
bool audio_debug_capture_on = false;
bool audio_debug_trace_on = false;

namespace {

constexpr const char* CAPTURE_FILE_NAME = "debug_audio.raw";
constexpr const char* TRACE_FILE_NAME = "debug_audio_trace.log";
// One pair is a left and a right 16-bit sample, so a full buffer is 2048 * 4 = 8192 bytes.
constexpr uint32_t CAPTURE_BUFFER_PAIRS = 2048;
constexpr uint32_t DEFAULT_CAPTURE_SECONDS = 10;
constexpr uint32_t CAPTURE_SECONDS_LIMIT = 48696;  // 44100 x this no longer fits an int
constexpr uint32_t CAPTURE_SAMPLES_LIMIT = 2147483647;

uint32_t g_capture_seconds = DEFAULT_CAPTURE_SECONDS;
FILE* g_capture_file = nullptr;
uint8_t g_capture_buffer[CAPTURE_BUFFER_PAIRS * 4];
uint32_t g_capture_buffered = 0;  // pairs waiting in the buffer
uint32_t g_capture_count = 0;     // pairs taken so far
// Set when the capture completes or a write fails. Without it the next sample would reopen the
// file with "wb" and wipe the finished capture.
bool g_capture_finished = false;

FILE* g_trace_file = nullptr;
uint64_t g_sample_number = 0;
bool g_first_nonzero_seen = false;
uint64_t g_second_number = 0;
uint32_t g_window_samples = 0;
uint32_t g_window_nonzero = 0;
int32_t g_window_peak = 0;
uint32_t g_window_channel_nonzero[4] = {};

// gb_audio_reset traces with a null context, which is logged as cycle 0.
uint32_t context_cycles(const GBContext* ctx) { return ctx ? ctx->cycles : 0; }

// Writes the buffered pairs; false when the file refused them.
bool write_capture_buffer() {
    size_t bytes = static_cast<size_t>(g_capture_buffered) * 4;
    // Cleared before the write, so pairs the file refuses are dropped and the next pair starts at
    // the front of the buffer again.
    g_capture_buffered = 0;
    if (bytes == 0) return true;
    return std::fwrite(g_capture_buffer, 1, bytes, g_capture_file) == bytes;
}

// Writes a partly filled buffer first, so a capture that is stopped early keeps its last pairs.
void close_capture_file() {
    if (!g_capture_file) return;
    write_capture_buffer();
    std::fclose(g_capture_file);
    g_capture_file = nullptr;
}

// Leaves g_capture_seconds alone, so a chosen duration survives the restart that comes with each
// switch change.
void restart_counts() {
    g_capture_buffered = 0;
    g_capture_count = 0;
    g_capture_finished = false;
    g_sample_number = 0;
    g_first_nonzero_seen = false;
    g_second_number = 0;
    g_window_samples = 0;
    g_window_nonzero = 0;
    g_window_peak = 0;
    for (uint32_t& count : g_window_channel_nonzero) count = 0;
}

void capture_sample(int16_t left, int16_t right) {
    if (g_capture_finished) return;
    if (!g_capture_file) {
        g_capture_file = std::fopen(CAPTURE_FILE_NAME, "wb");
        if (!g_capture_file) return;  // skipped; opening is tried again at the next sample
    }
    // The buffer is emptied as soon as it holds 2048 pairs, so the offset here is at most 2047 * 4
    // = 8188 and the four bytes fit.
    uint8_t* pair = g_capture_buffer + g_capture_buffered * 4;
    // The bytes are split from unsigned copies, low byte first: a left sample of -2 becomes 0xFFFE
    // and is stored as FE FF.
    uint16_t l = static_cast<uint16_t>(left);
    uint16_t r = static_cast<uint16_t>(right);
    pair[0] = static_cast<uint8_t>(l & 0xFF);
    pair[1] = static_cast<uint8_t>(l >> 8);
    pair[2] = static_cast<uint8_t>(r & 0xFF);
    pair[3] = static_cast<uint8_t>(r >> 8);
    g_capture_buffered += 1;
    g_capture_count += 1;
    // Read again for each sample, so a changed duration moves the end of a capture that is already
    // running.
    uint32_t limit = audio_debug_capture_limit();
    bool complete = g_capture_count >= limit;
    // The last block is usually short: 10 seconds are 441000 pairs, which is 215 full buffers and
    // a final one of 680 pairs.
    if (g_capture_buffered < CAPTURE_BUFFER_PAIRS && !complete) return;
    bool written = write_capture_buffer();
    if (!written) {
        std::fprintf(stderr, "[AUDIO] Debug capture stopped: writing %s failed\n", CAPTURE_FILE_NAME);
        std::fclose(g_capture_file);
        g_capture_file = nullptr;
        g_capture_finished = true;
        return;
    }
    if (!complete) return;
    // stdio may hold data back after a successful fwrite, so a full disk can show up only here.
    // Flush and close are evaluated separately so that the file is closed even when the flush
    // fails.
    bool flushed = std::fflush(g_capture_file) == 0;
    bool closed = std::fclose(g_capture_file) == 0;
    g_capture_file = nullptr;
    g_capture_finished = true;
    if (!flushed || !closed) {
        std::fprintf(stderr, "[AUDIO] Debug capture stopped: writing %s failed\n", CAPTURE_FILE_NAME);
        return;
    }
    std::printf("[AUDIO] Debug capture complete. Wrote %d samples to %s\n", static_cast<int>(limit), CAPTURE_FILE_NAME);
    std::fflush(stdout);
}

// Opens the trace at its first line; false while it cannot be opened.
bool trace_file_ready() {
    // Mode "w" empties the file, so the first line after audio_debug_close_files replaces the
    // previous trace.
    if (!g_trace_file) g_trace_file = std::fopen(TRACE_FILE_NAME, "w");
    return g_trace_file != nullptr;
}

// Logs the first audible sample once, then a summary for each 44100 samples. Both are followed by
// a full state line from audio_trace_state.
void trace_sample(const GBContext* ctx, const GBApu* apu, int16_t left, int16_t right, const int32_t channels[4]) {
    g_sample_number += 1;
    bool nonzero = left != 0 || right != 0;
    if (nonzero && !g_first_nonzero_seen) {
        g_first_nonzero_seen = true;
        if (trace_file_ready()) {
            std::fprintf(g_trace_file,
                         "[FIRST-NONZERO] sample=%llu time_ms=%.2f cyc=%u left=%d right=%d ch=[%d,%d,%d,%d]\n",
                         static_cast<unsigned long long>(g_sample_number),
                         static_cast<double>(g_sample_number) * 1000.0 / GB_AUDIO_SAMPLE_RATE, context_cycles(ctx),
                         left, right, channels[0], channels[1], channels[2], channels[3]);
            std::fflush(g_trace_file);
        }
        audio_trace_state(ctx, apu, "first-nonzero");
    }

    g_window_samples += 1;
    if (nonzero) g_window_nonzero += 1;
    // The peak is kept in 32 bits because the magnitude of -32768 is 32768, one more than int16_t
    // can hold.
    int32_t peak = left < 0 ? -static_cast<int32_t>(left) : left;
    int32_t peak_right = right < 0 ? -static_cast<int32_t>(right) : right;
    if (peak_right > peak) peak = peak_right;
    if (peak > g_window_peak) g_window_peak = peak;
    for (int i = 0; i < 4; ++i) {
        // These are the channel outputs before panning, so a channel can be counted here while
        // NR51 routes it to neither side.
        if (channels[i] != 0) g_window_channel_nonzero[i] += 1;
    }
    // A second is measured in samples produced, not in host time.
    if (g_window_samples < GB_AUDIO_SAMPLE_RATE) return;

    g_second_number += 1;
    if (trace_file_ready()) {
        std::fprintf(g_trace_file, "[SECOND %llu] cyc=%u nonzero=%u/%u peak=%d ch1=%u ch2=%u ch3=%u ch4=%u\n",
                     static_cast<unsigned long long>(g_second_number), context_cycles(ctx), g_window_nonzero,
                     g_window_samples, g_window_peak, g_window_channel_nonzero[0], g_window_channel_nonzero[1],
                     g_window_channel_nonzero[2], g_window_channel_nonzero[3]);
        std::fflush(g_trace_file);
    }
    audio_trace_state(ctx, apu, "second-summary");
    g_window_samples = 0;
    g_window_nonzero = 0;
    g_window_peak = 0;
    for (uint32_t& count : g_window_channel_nonzero) count = 0;
}

const char* register_name(uint16_t address) {
    static const char* const names[0x17] = {
        "NR10", "NR11", "NR12", "NR13", "NR14", nullptr, "NR21", "NR22", "NR23", "NR24", "NR30", "NR31",
        "NR32", "NR33", "NR34", nullptr, "NR41", "NR42", "NR43", "NR44", "NR50", "NR51", "NR52",
    };
    // The range test comes first because the table covers only 0xFF10 to 0xFF26; the index is the
    // distance from 0xFF10, so NR52 uses entry 0x16.
    if (address >= REG_NR10 && address <= REG_NR52 && names[address - 0xFF10]) return names[address - 0xFF10];
    return "WAVE";
}

// Joins the low byte with the low three bits of the high register: 0x83 and 0x87 give 0x783, or
// 1923.
uint32_t frequency11(uint8_t low, uint8_t high) { return low | ((high & 0x07u) << 8); }

}  // namespace

// Zero seconds selects the default. 48695 seconds give 2147449500 samples; one second more would
// pass the largest int, so the limit stays at 2147483647 from there on.
uint32_t audio_debug_capture_limit() {
    uint32_t seconds = g_capture_seconds ? g_capture_seconds : DEFAULT_CAPTURE_SECONDS;
    if (seconds >= CAPTURE_SECONDS_LIMIT) return CAPTURE_SAMPLES_LIMIT;
    return seconds * GB_AUDIO_SAMPLE_RATE;
}

void audio_debug_close_files() {
    // Must run before restart_counts, which zeroes the number of buffered pairs that this call
    // still has to write.
    close_capture_file();
    if (g_trace_file) {
        std::fclose(g_trace_file);
        g_trace_file = nullptr;
    }
    restart_counts();
}

// gb_audio_write calls this before it checks the power bit, so the trace also shows writes that
// the unit then ignores.
void audio_trace_register_write(const GBContext* ctx, uint16_t address, uint8_t value) {
    if (!trace_file_ready()) return;
    std::fprintf(g_trace_file, "[WRITE] cyc=%u addr=%04X %s <= %02X\n", context_cycles(ctx), address,
                 register_name(address), value);
    std::fflush(g_trace_file);
}

// Prints the stored registers without the masks that gb_audio_read applies. The channel bits of
// nr52 are therefore not live; the en fields are.
void audio_trace_state(const GBContext* ctx, const GBApu* apu, const char* reason) {
    if (!apu || !trace_file_ready()) return;
    std::fprintf(g_trace_file,
                 "[STATE] cyc=%u reason=%s nr50=%02X nr51=%02X nr52=%02X"
                 " | ch1 en=%d len=%d vol=%d duty=%d freq=%u pos=%d"
                 " | ch2 en=%d len=%d vol=%d duty=%d freq=%u pos=%d"
                 " | ch3 en=%d len=%d level=%u freq=%u pos=%d"
                 " | ch4 en=%d len=%d vol=%d poly=%02X lfsr=%04X\n",
                 context_cycles(ctx), reason ? reason : "-", apu->nr50, apu->nr51, apu->nr52,
                 apu->ch1_enabled, apu->ch1_length, apu->ch1_volume, apu->nr11 >> 6, frequency11(apu->nr13, apu->nr14),
                 static_cast<int>(apu->ch1_duty_position), apu->ch2_enabled, apu->ch2_length, apu->ch2_volume,
                 apu->nr21 >> 6, frequency11(apu->nr23, apu->nr24), static_cast<int>(apu->ch2_duty_position),
                 apu->ch3_enabled, apu->ch3_length, static_cast<unsigned>((apu->nr32 >> 5) & 0x03),
                 frequency11(apu->nr33, apu->nr34), static_cast<int>(apu->ch3_wave_position), apu->ch4_enabled,
                 apu->ch4_length, apu->ch4_volume, apu->nr43, apu->noise_register);
    std::fflush(g_trace_file);
}

void audio_debug_sample(const GBContext* ctx, const GBApu* apu, int16_t left, int16_t right,
                        const int32_t channels[4]) {
    if (audio_debug_capture_on) capture_sample(left, right);
    if (audio_debug_trace_on) trace_sample(ctx, apu, left, right, channels);
}

void gb_audio_set_debug(bool on) {
    // Closes both outputs, so changing one switch also restarts the other one's file and counters.
    audio_debug_close_files();
    audio_debug_capture_on = on;
    if (on) {
        std::printf("[AUDIO] Debug audio capture enabled\n");
        std::fflush(stdout);
    }
}

void gb_audio_set_debug_capture_seconds(uint32_t seconds) { g_capture_seconds = seconds; }

void gb_audio_set_debug_trace(bool on) {
    audio_debug_close_files();
    audio_debug_trace_on = on;
    if (on) {
        std::printf("[AUDIO] Debug audio trace enabled\n");
        std::fflush(stdout);
    }
}
