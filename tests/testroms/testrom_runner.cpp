/*
 * Builds a machine for one ROM, runs it frame by frame and asks the row's protocol for a verdict
 * after each frame, until one is found or the emulated time is used up. Serial bytes reach the
 * verdict functions through a process-wide log pointer that is set only during the run. The result
 * is then judged against the table row, where an expected failure that passes is a mismatch too.
 */
#include "testrom_runner.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "frame_image.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/timing.h"

namespace {

constexpr double CYCLES_PER_SECOND = 4194304.0;

// Lets unique_ptr release the machine on every return path.
struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};

// Serial bytes of the run in progress (one run at a time).
std::string* g_serial_log = nullptr;

void collect_serial(GBContext*, uint8_t byte) {
    if (g_serial_log) g_serial_log->push_back(char(byte));
}

bool read_file(const std::string& path, std::vector<uint8_t>* data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Sees the whole log each time, so a word whose bytes arrive in different frames is still found.
// "Passed" wins when both words are present.
bool serial_verdict(const std::string& text, TestRomResult* result) {
    if (text.find("Passed") != std::string::npos) {
        result->passed = true;
    } else if (text.find("Failed") == std::string::npos) {
        return false;
    }
    result->detail = text;
    return true;
}

bool memory_verdict(const GBContext* ctx, TestRomResult* result) {
    const uint8_t* ram = ctx->eram;
    // The three signature bytes must be there before ram[0] counts as a result; without them,
    // cleared RAM would read as a pass. A value of 0x80 means that the test is still running.
    if (!ram || ctx->eram_size < 0x2000 || ram[1] != 0xDE || ram[2] != 0xB0 || ram[3] != 0x61 || ram[0] == 0x80) {
        return false;
    }
    result->passed = ram[0] == 0;
    // The text starts after the result and signature bytes; strnlen stops at the end of the RAM if
    // there is no terminating zero.
    result->detail.assign(reinterpret_cast<const char*>(ram + 4), strnlen(reinterpret_cast<const char*>(ram + 4),
                                                                           ctx->eram_size - 4));
    return true;
}

bool mooneye_verdict(const std::string& bytes, TestRomResult* result) {
    static const char pass[6] = {3, 5, 8, 13, 21, 34};
    static const char fail[6] = {0x42, 0x42, 0x42, 0x42, 0x42, 0x42};
    // Fewer than six bytes is no verdict yet. From then on the first six decide, and anything else
    // than the two patterns ends the run as not passed.
    if (bytes.size() < 6) return false;
    if (std::memcmp(bytes.data(), pass, 6) == 0) {
        result->passed = true;
        result->detail = "Fibonacci registers";
    } else if (std::memcmp(bytes.data(), fail, 6) == 0) {
        result->detail = "failure registers";
    } else {
        result->detail = "unexpected serial bytes";
    }
    return true;
}

}  // namespace

// Runs must not overlap in one process: the serial log pointer and the translated image are shared
// by all of them.
TestRomResult run_test_rom(const std::string& testrom_dir, const TestRomSpec& spec,
                           const std::string& failure_frame_path) {
    TestRomResult result;
    std::vector<uint8_t> rom;
    if (!read_file(testrom_dir + "/" + spec.rom, &rom)) {
        result.detail = "cannot read " + spec.rom + " in the test-ROM folder " + testrom_dir;
        return result;
    }
    RgbImage reference;
    if (spec.protocol == VerdictProtocol::Screen) {
        std::string error;
        if (!load_png_rgb(testrom_dir + "/" + spec.reference, &reference, &error)) {
            result.detail = "cannot read " + spec.reference + " in the test-ROM folder " + testrom_dir + ": " + error;
            return result;
        }
    }

    GBConfig config{};
    config.model = spec.model;
    // A colour machine runs in compatibility mode when bit 7 of the header's colour flag at 0x143
    // is clear. The size is checked first because a short file has no such byte.
    config.cgb_compatibility_mode = (spec.model == GB_MODEL_CGB && rom.size() > 0x143 && !(rom[0x143] & 0x80)) ? 1 : 0;
    config.audio_enabled = 1;
    config.serial_enabled = 1;
    std::unique_ptr<GBContext, ContextDeleter> ctx(gb_context_create(&config));
    if (!ctx || !gb_context_load_rom(ctx.get(), rom.data(), rom.size())) {
        result.detail = "cannot create the machine";
        return result;
    }
    gb_context_reset(ctx.get(), true);
    // The returns above leave `ran` false, which judge_run reports even for a row that expects a
    // failure.
    result.ran = true;
    std::string serial;
    g_serial_log = &serial;
    GBPlatformCallbacks callbacks{};
    callbacks.serial_byte = collect_serial;
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    // Kept so that the image installed before this run is put back after it.
    const GBTranslatedImage* kept_image = gbrt_translated_image();
    if (spec.translated) gbrt_set_translated_image(spec.translated);

    const FrameComparison comparison =
        spec.model == GB_MODEL_CGB ? FrameComparison::Rgb555 : FrameComparison::Shades;
    // A limit of 10 seconds gives 41943040 cycles. It is tested between frames only, so the last
    // frame may run past it.
    const uint64_t cycle_limit = uint64_t(spec.seconds * CYCLES_PER_SECOND);
    while (ctx->total_cycles < cycle_limit && !result.finished) {
        gb_run_cycles(ctx.get(), 0);
        gb_reset_frame(ctx.get());
        ++result.frames;
        switch (spec.protocol) {
            case VerdictProtocol::BlarggSerial: result.finished = serial_verdict(serial, &result); break;
            case VerdictProtocol::BlarggMemory: result.finished = memory_verdict(ctx.get(), &result); break;
            case VerdictProtocol::Mooneye: result.finished = mooneye_verdict(serial, &result); break;
            case VerdictProtocol::Screen:
                // Any one matching frame passes. A mismatch only means trying the next frame, as
                // the ROM may not have drawn its picture yet.
                if (count_frame_differences(ctx.get(), reference, comparison) == 0) {
                    result.finished = result.passed = true;
                    result.detail = "frame matches " + spec.reference;
                }
                break;
        }
    }
    // `serial` is declared after `ctx` and so destroyed before it; the callback must not keep a
    // pointer to it.
    g_serial_log = nullptr;
    if (spec.translated) gbrt_set_translated_image(kept_image);
    if (!result.finished) {
        result.detail = "no verdict within " + std::to_string(spec.seconds) + " s; serial: " + serial;
        // For a picture, running out of time is itself the verdict: the run counts as finished but
        // not passed, with the last frame's difference count as detail.
        if (spec.protocol == VerdictProtocol::Screen) {
            result.finished = true;
            result.detail = std::to_string(count_frame_differences(ctx.get(), reference, comparison)) +
                            " pixels differ from " + spec.reference;
        }
    }
    // Also done for rows that expect a failure, as the row's expectation is not known here.
    if (!result.passed && !failure_frame_path.empty()) result.frame_saved = write_frame_ppm(ctx.get(), failure_frame_path);
    return result;
}

// `frame_path` is only quoted in the message, so it should be the path that was given to
// run_test_rom.
std::string judge_run(const TableRow& row, const TestRomResult& result, const std::string& frame_path) {
    if (!result.ran) return row.spec.rom + ": " + result.detail;
    const std::string frame = result.frame_saved ? " (frame saved to " + frame_path + ")" : "";
    if (row.expect_pass) {
        return result.passed ? std::string() : row.spec.rom + ": " + result.detail + frame;
    }
    if (result.passed) {
        // Reported as a mismatch so that an outdated row does not stay in the table unnoticed.
        return row.spec.rom + " now passes; it is listed as an expected failure (" + row.note + ") at line " +
               std::to_string(row.line);
    }
    return std::string();
}
