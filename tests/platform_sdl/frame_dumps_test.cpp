// Frame dumps: which presentations write which files, and what is printed.
#include "host/platform_sdl/frame_dumps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/app/ppm_image.h"

namespace fs = std::filesystem;

namespace {

// These tests hand frame and presentation numbers to the dump functions and check the files
// written and the lines printed. The lists and the file name prefix are process-wide settings, so
// the fixture sets them before each test and points the prefix into a directory of its own.
// Numbers that are not listed leave no trace, and TearDown removes the directory with whatever was
// written.
class FrameDumps : public testing::Test {
  protected:
    void SetUp() override {
        // The process ID keeps test processes that run side by side out of each other's directory.
        dir_ = fs::temp_directory_path() / ("quillfire_dumps_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        gb_platform_set_screenshot_prefix((dir_ / "shot").c_str());
        gb_platform_set_dump_frames("");
        gb_platform_set_dump_present_frames("");
    }
    void TearDown() override {
        gb_platform_set_screenshot_prefix("screenshot");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(GB_FRAME_PIXELS, 0xFF336699);
};

TEST_F(FrameDumps, ListedGuestFramesAreWrittenOnceWithTheirHash) {
    gb_platform_set_dump_frames("7,7,9");
    testing::internal::CaptureStdout();
    // Frames 1 to 9 go by in order. Frame 7 is listed twice but must be written and printed once.
    for (uint32_t n = 1; n <= 9; ++n) dump_guest_frame_if_listed(n, frame_.data());
    std::string out = testing::internal::GetCapturedStdout();
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08X", gb_frame_hash(frame_.data()));
    const std::string shot7 = (dir_ / "shot_00007.ppm").string(), shot9 = (dir_ / "shot_00009.ppm").string();
    EXPECT_EQ(out, std::string("[AUTO] Frame 7 hash: ") + hash + "\n[AUTO] Saved screenshot: " + shot7 +
                       "\n[AUTO] Frame 9 hash: " + hash + "\n[AUTO] Saved screenshot: " + shot9 + "\n");
    std::ifstream in(shot7, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The file must hold exactly the encoder's bytes, with nothing before or after them.
    EXPECT_EQ(bytes, gb_encode_ppm(frame_.data()));
}

TEST_F(FrameDumps, PresentDumpsNameTheGuestFrameAndThePresentation) {
    gb_platform_set_dump_present_frames("7");
    testing::internal::CaptureStdout();
    dump_presentation_if_listed(6, 122, frame_.data());
    dump_presentation_if_listed(7, 123, frame_.data());
    // The same guest frame shown twice gives two files, told apart by the presentation number.
    dump_presentation_if_listed(7, 124, frame_.data());
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::exists(dir_ / "shot_guest_00007_present_000123.ppm"));
    EXPECT_TRUE(fs::exists(dir_ / "shot_guest_00007_present_000124.ppm"));
    // Exactly two files, so guest frame 6 wrote none.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FrameDumps, PathIsNormalisedAndAnUnwritableOneIsReported) {
    // The directory "sub" is never created, so the path works only if "sub/.." is removed from the
    // text before the file is opened.
    gb_platform_set_screenshot_prefix((dir_ / "sub/../shot").c_str());
    gb_platform_set_dump_frames("1");
    testing::internal::CaptureStdout();
    dump_guest_frame_if_listed(1, frame_.data());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[AUTO] Saved screenshot: " + (dir_ / "shot_00001.ppm").string() + "\n"), std::string::npos)
        << out;

    gb_platform_set_screenshot_prefix((dir_ / "missing/shot").c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    dump_guest_frame_if_listed(1, frame_.data());
    const std::string err = testing::internal::GetCapturedStderr();
    out = testing::internal::GetCapturedStdout();
    // The hash is printed even though the file can't be written; only the line about saving is
    // left out.
    EXPECT_EQ(out.rfind("[AUTO] Frame 1 hash: ", 0), 0u);
    EXPECT_EQ(out.find("Saved"), std::string::npos);
    EXPECT_EQ(err, "[AUTO] Failed to save screenshot: " + (dir_ / "missing/shot_00001.ppm").string() + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(FrameDumps, NullLeavesSettingsUnchanged) {
    gb_platform_set_dump_frames("3,4");
    gb_platform_set_dump_frames(nullptr);
    // Two entries are still listed, those of "3,4".
    EXPECT_EQ(g_dump_count, 2);
    gb_platform_set_screenshot_prefix(nullptr);
    EXPECT_EQ(g_screenshot_prefix, (dir_ / "shot").string());
}

}  // namespace
