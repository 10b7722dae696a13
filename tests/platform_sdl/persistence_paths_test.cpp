// The host's persistence folder, the battery and clock callbacks on a real
// machine, the savestate slots and runtime_prefs.ini in SDL's preference folder.
#include "host/platform_sdl/persistence_paths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/app/input_bindings.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/runtime_preferences.h"
#include "host/platform_sdl/window.h"
#include "machine_fixture.h"
#include "runtime/cartridge.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is on disk, so sizes and contents compare exactly. A file
// that cannot be opened reads as an empty string, and the comparison then fails instead of
// throwing.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Points the host's global persistence folder at a folder of the test's own. The member dir_ is
// destroyed after TearDown, so the host has let go of the path by then.
class PersistencePaths : public testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test runs with its files going to
    // some other folder.
    void SetUp() override { ASSERT_TRUE(gb_platform_set_persistence_dir(dir_.path.c_str())); }
    void TearDown() override {
        // The folder and the status text are globals; the next test in the process would inherit
        // them.
        gb_platform_set_persistence_dir(nullptr);
        g_savestate_status.clear();
    }

    // A battery cartridge (with the clock when asked) registered with the
    // host before its image is loaded, as the driver does it.
    testing_support::ContextPtr registered_machine(uint8_t type) {
        // The machine starts without an image because the order below matters: the save id names
        // the files ("slots" gives slots.sav and slots.rtc) and the host has to be registered
        // before the load, which is when persisted data is read and possibly rejected.
        testing_support::ContextPtr ctx = testing_support::make_machine({});
        gb_context_set_save_id(ctx.get(), "slots");
        gb_platform_register_context(ctx.get());
        const auto rom = testing_support::make_cartridge({type, 0x02, 4, 0x80});
        gb_context_load_rom(ctx.get(), rom.data(), rom.size());
        gb_context_reset(ctx.get(), true);
        return ctx;
    }

    std::string path(const char* name) const { return (dir_.path / name).string(); }

    TempDir dir_;
};

TEST_F(PersistencePaths, TheFolderMustExistAndARejectedOneKeepsThePrevious) {
    std::ofstream(path("plain")) << "x";
    // Two ways to be refused: a path that does not exist, and one that exists but is a plain file.
    // Neither may disturb the folder set in SetUp.
    EXPECT_FALSE(gb_platform_set_persistence_dir(path("missing").c_str()));
    EXPECT_FALSE(gb_platform_set_persistence_dir(path("plain").c_str()));
    EXPECT_EQ(g_persistence_dir, dir_.path.string());

    char out[GB_PERSISTENT_PATH_CAPACITY];
    // Only the last part of the id is used, so "a/b/name" cannot lead into a subfolder, and a null
    // suffix stands for ".sav".
    sdl_get_persistent_path(out, "a/b/name", nullptr);
    EXPECT_EQ(std::string(out), path("name.sav"));

    EXPECT_TRUE(gb_platform_set_persistence_dir(""));
    EXPECT_EQ(g_persistence_dir, "");
    // SDL returns a string the caller must release with SDL_free. It ends in a path separator, so
    // the name can be appended directly.
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    sdl_get_persistent_path(out, "name", ".rtc");
    EXPECT_EQ(std::string(out), std::string(base) + "name.rtc") << "the program's folder without --save-dir";
    SDL_free(base);
}

TEST_F(PersistencePaths, BatteryRamAndClockGoThroughTheFolder) {
    {
        // No save is called in this scope. The files checked after it are written when ctx is
        // released at the closing brace.
        auto ctx = registered_machine(0x10);  // MBC3 with clock, RAM and battery
        // The first and last byte of the 8192, so a file cut short or shifted would show.
        ctx->eram[0] = 0x5A;
        ctx->eram[8191] = 0xA5;
    }
    EXPECT_EQ(fs::file_size(path("slots.sav")), 8192u);
    EXPECT_EQ(fs::file_size(path("slots.rtc")), 40u);
    EXPECT_EQ(read_file(path("slots.rtc")).substr(0, 4), "CTRG");
    // A new machine under the same save id; the two bytes can reach it only through the files.
    auto ctx = registered_machine(0x10);
    EXPECT_EQ(ctx->eram[0], 0x5A);
    EXPECT_EQ(ctx->eram[8191], 0xA5);
    EXPECT_EQ(ctx->persistence_rejected, 0);
}

TEST_F(PersistencePaths, AWrongSizeFileIsRejectedAndNeverOverwritten) {
    // One byte more than the 8192 the cartridge expects.
    std::ofstream(path("slots.sav"), std::ios::binary) << std::string(8193, '\x11');
    testing::internal::CaptureStderr();
    // The reset destroys the machine at once, so the capture holds both the rejection at load and
    // the suppressed save at the end.
    registered_machine(0x1B).reset();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[GBRT] Rejected battery RAM '" + path("slots.sav") +
                       "': expected exactly 8192 bytes; automatic persistence overwrite suppressed\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("[GBRT] Automatic persistence save suppressed because persisted data was rejected during "
                       "load\n"),
              std::string::npos)
        << err;
    // The same size and the same filler byte throughout prove that the file was neither cut nor
    // rewritten.
    EXPECT_EQ(read_file(path("slots.sav")), std::string(8193, '\x11'));
}

TEST_F(PersistencePaths, SlotsSaveLoadAndDelete) {
    auto ctx = registered_machine(0x1B);
    char slot_path[GB_PERSISTENT_PATH_CAPACITY];
    // Slots count from 0 in the code and from 1 in file names and messages: index 2 is slot 3 and
    // ends in .state3.
    sdl_get_savestate_path(slot_path, ctx.get(), 2);
    EXPECT_EQ(std::string(slot_path), path("slots.state3"));

    // Without a context there is no save id to build a path from, so these messages give a reason
    // in place of a path.
    save_savestate_slot(nullptr, 2);
    EXPECT_EQ(g_savestate_status, "Save slot 3 failed: No active game context");
    load_savestate_slot(nullptr, 2);
    EXPECT_EQ(g_savestate_status, "Load slot 3 failed: No active game context");
    delete_savestate_slot(nullptr, 2);
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: No active game context");

    load_savestate_slot(ctx.get(), 2);
    EXPECT_EQ(g_savestate_status, "Load slot 3 failed: " + path("slots.state3"));

    // A marker inside the saved state: 42 is stored now and replaced by 7 before the load, so only
    // a real restore brings it back.
    ctx->completed_frames = 42;
    save_savestate_slot(ctx.get(), 2);
    EXPECT_EQ(g_savestate_status, "Save slot 3 succeeded: " + path("slots.state3"));
    EXPECT_TRUE(fs::exists(path("slots.state3")));
    // The state is staged in a second file first; after a successful save that file must be gone.
    EXPECT_FALSE(fs::exists(path("slots.state3.tmp-v1")));

    ctx->completed_frames = 7;
    // Host state that belongs to the time before the load. Loading has to set the present count to
    // the restored frame count, 0 to 42, and drop the kept picture, which shows a frame the
    // machine has left.
    g_last_guest_framebuffer_valid = true;
    g_present_count = 0;
    load_savestate_slot(ctx.get(), 2);
    EXPECT_EQ(g_savestate_status, "Load slot 3 succeeded: " + path("slots.state3"));
    EXPECT_EQ(ctx->completed_frames, 42u);
    EXPECT_EQ(g_present_count, 42u);
    EXPECT_FALSE(g_last_guest_framebuffer_valid);

    delete_savestate_slot(ctx.get(), 2);
    EXPECT_EQ(g_savestate_status, "Delete slot 3 succeeded: " + path("slots.state3"));
    EXPECT_FALSE(fs::exists(path("slots.state3")));
    delete_savestate_slot(ctx.get(), 2);
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: Slot file does not exist");
}

TEST_F(PersistencePaths, AFailedSlotSaveKeepsThePreviousFile) {
    auto ctx = registered_machine(0x1B);
    std::ofstream(path("slots.state1")) << "earlier";
    fs::create_directory(path("slots.state1.tmp-v1"));  // the stage cannot be made
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // An index below the range falls back to the first slot, as the message and the file name
    // show.
    save_savestate_slot(ctx.get(), -1);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_savestate_status, "Save slot 1 failed: " + path("slots.state1"));
    EXPECT_EQ(read_file(path("slots.state1")), "earlier");
}

// Redirects XDG_DATA_HOME, from which SDL derives its preference folder on Linux, and puts the
// earlier value back afterwards.
class PreferencesFolder : public testing::Test {
  protected:
    void SetUp() override {
        const char* previous = std::getenv("XDG_DATA_HOME");
        // Copied before setenv, which may invalidate the pointer from getenv. The separate flag
        // tells an unset variable from an empty one.
        if (previous) saved_ = previous;
        had_ = previous != nullptr;
        ::setenv("XDG_DATA_HOME", dir_.path.c_str(), 1);
    }
    void TearDown() override {
        if (had_) {
            ::setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        g_runtime_preferences = GBRuntimePreferences{};
    }
    TempDir dir_;
    std::string saved_;
    bool had_ = false;
};

TEST_F(PreferencesFolder, IsQuillfireRuntimeInSdlsPreferenceFolder) {
    const std::string expected = (dir_.path / "quillfire/runtime/runtime_prefs.ini").string();
    // Asking for the path also creates the folder, which the next check relies on.
    EXPECT_EQ(runtime_preferences_path(), expected);
    EXPECT_TRUE(fs::is_directory(dir_.path / "quillfire/runtime")) << "the folder is made when missing";

    g_savestate_slot = 6;
    save_runtime_preferences();
    // The line breaks on both sides make this match a whole line, not part of a longer key or
    // number.
    EXPECT_NE(read_file(expected).find("\nsavestate.slot=6\n"), std::string::npos);

    // Only two keys are given, so the latency must come from its default of 80.
    std::ofstream(expected) << "savestate.slot=3\naudio.muted=1\n";
    // Both are set so that the load can be seen to clear them.
    g_savestate_status = "Save slot 1 succeeded";
    g_max_speed_mode = true;
    load_runtime_preferences();
    EXPECT_EQ(g_savestate_slot, 3);
    EXPECT_TRUE(g_runtime_preferences.audio_muted);
    EXPECT_EQ(g_runtime_preferences.audio_latency_ms, 80);
    EXPECT_EQ(g_savestate_status, "");
    EXPECT_FALSE(g_max_speed_mode);
}

TEST_F(PreferencesFolder, SettingsReachTheirModulesAndComeBackOnSave) {
    const std::string file = runtime_preferences_path();
    std::ofstream(file) << "audio.muted=1\naudio.volume_percent=150\naudio.latency_ms=120\naudio.device_name=Desk\n"
                           "savestate.slot=4\nkeyboard.a.0=key:44\n";
    load_runtime_preferences();
    EXPECT_EQ(g_savestate_slot, 4);
    EXPECT_EQ(g_keyboard_bindings.slots[GB_ACTION_A][0], (GBInputBinding{GB_BINDING_KEY, 44}));
    EXPECT_TRUE(g_audio_muted.load());
    EXPECT_EQ(g_audio_volume_percent.load(), 150);
    EXPECT_EQ(g_audio_latency_ms, 120);
    EXPECT_EQ(g_audio_target_device_name, "Desk");

    // Changed in the modules and not in g_runtime_preferences: saving has to collect the current
    // values from where they live.
    g_audio_volume_percent = 40;
    g_audio_muted = false;
    g_keyboard_bindings.slots[GB_ACTION_B][1] = {GB_BINDING_KEY, 45};
    save_runtime_preferences();
    const std::string saved = read_file(file);
    EXPECT_NE(saved.find("\nkeyboard.b.1=key:45\n"), std::string::npos) << saved;
    // Loaded from the file and not touched since, so it must survive the round trip.
    EXPECT_NE(saved.find("\nsavestate.slot=4\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\naudio.volume_percent=40\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\naudio.muted=0\n"), std::string::npos) << saved;

    // Opening for writing empties the file, so no key overrides a default.
    std::ofstream(file) << "";
    load_runtime_preferences();  // back to the defaults for the tests that follow
}

}  // namespace
