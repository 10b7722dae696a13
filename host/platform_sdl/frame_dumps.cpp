/*
 * Writes the frames named in two independent lists, one for guest frames and one for
 * presentations, as PPM files sharing one path prefix. Both dump functions build a file name and
 * hand the pixels to save_ppm, which prints the hash before touching the disk, so runs can be
 * compared even where writing fails.
 */
#include "host/platform_sdl/frame_dumps.h"

#include <cstdio>
#include <filesystem>

#include "host/app/option_values.h"
#include "host/app/ppm_image.h"

int g_dump_frames[GB_DUMP_LIST_CAPACITY];
int g_dump_count = 0;
int g_dump_present_frames[GB_DUMP_LIST_CAPACITY];
int g_dump_present_count = 0;
std::string g_screenshot_prefix = "screenshot";

namespace {

// A count of 0, the initial state, matches no frame.
bool listed(const int* list, int count, uint32_t frame_number) {
    for (int i = 0; i < count; ++i) {
        if (uint32_t(list[i]) == frame_number) return true;
    }
    return false;
}

}  // namespace

bool gb_platform_set_dump_frames(const char* list) {
    return !list || gb_read_frame_list(list, g_dump_frames, GB_DUMP_LIST_CAPACITY, &g_dump_count);
}

bool gb_platform_set_dump_present_frames(const char* list) {
    return !list || gb_read_frame_list(list, g_dump_present_frames, GB_DUMP_LIST_CAPACITY, &g_dump_present_count);
}

void gb_platform_set_screenshot_prefix(const char* prefix) {
    if (prefix) g_screenshot_prefix = prefix;
}

void save_ppm(const char* path, const uint32_t* pixels, int frame_number) {
    // Tidies the path as text only, so "out/../a.ppm" becomes "a.ppm"; directories are not
    // created.
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    std::printf("[AUTO] Frame %d hash: %08X\n", frame_number, gb_frame_hash(pixels));
    std::FILE* file = std::fopen(normal.c_str(), "wb");
    bool written = file != nullptr;
    if (file) {
        const std::vector<uint8_t> image = gb_encode_ppm(pixels);
        written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
        // fclose flushes buffered data and so can be the first call to report a full disk. It
        // stands left of && so that the file is closed even after a short write.
        written = std::fclose(file) == 0 && written;
        if (!written) std::remove(normal.c_str());  // no half image is left behind
    }
    if (!written) {
        std::fprintf(stderr, "[AUTO] Failed to save screenshot: %s\n", normal.c_str());
        return;
    }
    std::printf("[AUTO] Saved screenshot: %s\n", normal.c_str());
}

void dump_guest_frame_if_listed(uint32_t frame_number, const uint32_t* pixels) {
    if (!listed(g_dump_frames, g_dump_count, frame_number)) return;
    char suffix[32];
    // Pads to five digits so names sort by frame: 60 gives "_00060.ppm". Ten digits, the longest
    // 32-bit number, still fit the buffer.
    std::snprintf(suffix, sizeof suffix, "_%05u.ppm", frame_number);
    save_ppm((g_screenshot_prefix + suffix).c_str(), pixels, int(frame_number));
}

void dump_presentation_if_listed(uint32_t frame_number, uint64_t present_count, const uint32_t* pixels) {
    // The list holds guest frame numbers, so one entry matches every presentation made while that
    // frame is current. The present count keeps the files apart: frame 60 at presentation 75 gives
    // "_guest_00060_present_000075.ppm".
    if (!listed(g_dump_present_frames, g_dump_present_count, frame_number)) return;
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "_guest_%05u_present_%06llu.ppm", frame_number,
                  (unsigned long long)present_count);
    save_ppm((g_screenshot_prefix + suffix).c_str(), pixels, int(frame_number));
}
