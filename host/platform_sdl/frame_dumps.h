// Chosen frames written as PPM files with their hashes, for comparing runs.
#pragma once

#include <cstdint>
#include <string>

constexpr int GB_DUMP_LIST_CAPACITY = 100;

extern int g_dump_frames[GB_DUMP_LIST_CAPACITY];
extern int g_dump_count;
extern int g_dump_present_frames[GB_DUMP_LIST_CAPACITY];
extern int g_dump_present_count;
extern std::string g_screenshot_prefix;

// Replace the list (comma-separated frame numbers); null leaves it unchanged,
// and so does a list with a part that is not a frame number (false).
bool gb_platform_set_dump_frames(const char* list);
bool gb_platform_set_dump_present_frames(const char* list);
// Path prefix of every dump file; null leaves it unchanged.
void gb_platform_set_screenshot_prefix(const char* prefix);

// Prints the frame's hash and writes the file (nothing more when it cannot).
void save_ppm(const char* path, const uint32_t* pixels, int frame_number);

// Called by every presentation: a guest frame after g_frame_count counted
// it, and every presentation with the current counts.
void dump_guest_frame_if_listed(uint32_t frame_number, const uint32_t* pixels);
void dump_presentation_if_listed(uint32_t frame_number, uint64_t present_count, const uint32_t* pixels);
