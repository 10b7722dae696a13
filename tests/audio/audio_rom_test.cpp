// Test ROMs that play sound, run through the whole machine with deferred and
// with eager sound stepping: the sample streams must be identical.
#include <ostream>
#include <fstream>
#include <iterator>
#include <string>

#include "audio_fixture.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/testrom_folder.h"

namespace {

// Loads a ROM file, plays it twice for the same number of frames and compares the two sample
// streams, with the eager switch as the sole difference between the plays. play_rom builds a whole
// machine per play and collects through the global recorder, so plays must run one after the
// other.
struct SoundRomCase {
    const char* rom;  // below the test-ROM folder
    uint32_t model;
    int frames;
};

std::ostream& operator<<(std::ostream& os, const SoundRomCase& c) { return os << c.rom; }

std::vector<AudioSample> play_rom(const std::vector<uint8_t>& image, uint32_t model, int frames, bool eager) {
    bool saved = gbrt_force_eager_audio;
    gbrt_force_eager_audio = eager;
    GBConfig config = audio_test_config(model);
    config.serial_enabled = 1;
    // Bit 7 of header byte 0x143 marks a colour cartridge; one without it runs on the colour model
    // in compatibility mode. The caller has checked that the image reaches past this byte.
    config.cgb_compatibility_mode = (model == GB_MODEL_CGB && !(image[0x143] & 0x80)) ? 1 : 0;
    SampleRecorder recorder;
    GBContext* ctx = gb_context_create(&config);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return one.
    EXPECT_TRUE(gb_context_load_rom(ctx, image.data(), image.size()));
    gb_context_reset(ctx, true);
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = collect_audio_sample;
    gb_set_platform_callbacks(ctx, &callbacks);
    for (int frame = 0; frame < frames; ++frame) {
        gb_run_cycles(ctx, 0);
        gb_reset_frame(ctx);
    }
    // Deferred cycles may still be waiting here. Without this call their samples would be missing
    // and the deferred stream could end shorter than the eager one.
    gbrt_audio_sync(ctx);
    gb_context_destroy(ctx);
    // The switch is global, so a value left behind would change later tests.
    gbrt_force_eager_audio = saved;
    return recorder.samples;
}

class AudioSoundRom : public ::testing::TestWithParam<SoundRomCase> {};

TEST_P(AudioSoundRom, DeferredAndEagerSteppingGiveTheSameSamples) {
    const SoundRomCase& c = GetParam();
    std::string path = testrom_path(c.rom);
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), 0x150u);

    std::vector<AudioSample> deferred = play_rom(image, c.model, c.frames, false);
    std::vector<AudioSample> eager = play_rom(image, c.model, c.frames, true);
    size_t audible = 0;
    for (const AudioSample& s : deferred) audible += (s.left != 0 || s.right != 0);
    // Keeps two silent streams from passing as equal.
    EXPECT_GT(audible, deferred.size() / 4) << "the ROM should play sound";
    EXPECT_EQ(deferred.size(), eager.size());
    EXPECT_TRUE(deferred == eager);
}

INSTANTIATE_TEST_SUITE_P(TestRoms, AudioSoundRom,
                         ::testing::Values(SoundRomCase{"blargg/dmg_sound/rom_singles/02-len ctr.gb", GB_MODEL_DMG,
                                                        300},
                                           SoundRomCase{"blargg/cgb_sound/cgb_sound.gb", GB_MODEL_CGB, 300}),
                         [](const auto& info) { return info.param.model == GB_MODEL_CGB ? "cgb_sound" : "dmg_sound"; });

}  // namespace
