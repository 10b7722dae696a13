// The built-in image: what the build embeds and how the driver loads it with
// its translated routines; and the embedding tool's output.
#include "host/app/builtin_cartridge.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "machine_fixture.h"
#include "quillfire_builtin_translated/image.h"
#include "runtime/dispatch.h"
#include "runtime/timing.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file unchanged in binary mode. A file that cannot be opened gives an empty
// string, not an error, so callers must notice that by size or content.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BuiltinCartridge, EmbedsTheAssembledImageByteForByte) {
    std::string image = read_file(QUILLFIRE_BUILTIN_ROM);
    ASSERT_EQ(rom_size, 0x200000u);
    // Fatal on purpose: the memcmp below reads rom_size bytes from the string, which is empty if
    // the file could not be read.
    ASSERT_EQ(image.size(), rom_size);
    EXPECT_EQ(std::memcmp(image.data(), rom_data, rom_size), 0);
    EXPECT_TRUE(gb_is_builtin_image(reinterpret_cast<const uint8_t*>(image.data()), image.size()));
    // One flipped bit with the size unchanged shows that recognition depends on the content and
    // not on the length alone.
    image[0x200] ^= 1;
    EXPECT_FALSE(gb_is_builtin_image(reinterpret_cast<const uint8_t*>(image.data()), image.size()));
}

TEST(BuiltinCartridge, DefaultConfigurationRecord) {
    const GBConfig* c = Orlenwick_I___II__USA__default_config();
    ASSERT_EQ(c, Orlenwick_I___II__USA__default_config());
    EXPECT_EQ(c->model, 1u);
    EXPECT_EQ(c->cgb_supported, 1);
    EXPECT_EQ(c->cgb_only, 0);
    EXPECT_EQ(c->audio_enabled, 1);
    EXPECT_EQ(c->serial_enabled, 1);
    EXPECT_EQ(c->reserved_12, 100u);
    // Works on a copy with the nonzero fields checked above cleared, so one comparison against a
    // zeroed record covers the remaining bytes, including fields that are not named here.
    GBConfig rest = *c;
    rest.model = 0, rest.cgb_supported = 0, rest.audio_enabled = 0, rest.serial_enabled = 0, rest.reserved_12 = 0;
    const GBConfig zero{};
    EXPECT_EQ(std::memcmp(&rest, &zero, sizeof rest), 0) << "every other byte is zero";
}

TEST(BuiltinCartridge, InitRegistersTheTranslatedRoutinesLoadsAndResets) {
    // Capture starts before the context is created, so the exact comparison below also rules out
    // messages from creation.
    testing::internal::CaptureStderr();
    testing_support::ContextPtr ctx(gb_context_create(Orlenwick_I___II__USA__default_config()));
    Orlenwick_I___II__USA__init(ctx.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[GBRT] Allocated 8192 bytes for External RAM\n");
    EXPECT_EQ(gbrt_translated_image(), &Orlenwick_I___II__USA__image);
    EXPECT_EQ(ctx->mbc_type, 0x1B);
    EXPECT_EQ(ctx->rom_size, rom_size);
    EXPECT_EQ(ctx->eram_size, 8192u);
    EXPECT_EQ(ctx->pc, 0x0100);

    // The fill routine is written, so it runs as a translated routine.
    ctx->pc = 0x0D09;
    ctx->a = 0x5A, ctx->b = 0, ctx->c = 1, ctx->h = 0xC1, ctx->l = 0x00;
    gb_debug_step(ctx.get(), false);
    // No fallback, together with the program counter one byte further on, shows that the step was
    // run by the registered routine and not interpreted.
    EXPECT_FALSE(ctx->fallback_taken);
    EXPECT_EQ(ctx->pc, 0x0D0A);
    // The registration is not tied to the context, so it would outlast this test if it were not
    // cleared.
    gbrt_set_translated_image(nullptr);
}

int run_embed(const fs::path& input, const fs::path& output) {
    std::string command = std::string("'") + EMBED_BINARY_PATH + "' '" + input.string() + "' '" + output.string() +
                          "' image_bytes image_length";
    // std::system returns a wait status, not an exit code. A command that did not exit normally
    // becomes -1, which the tests see as a failure.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EmbedBinary, SameBytesGiveTheSameSource) {
    fs::path dir = fs::temp_directory_path() / ("quillfire_embed_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The explicit length keeps the zero byte, which would end a C string. The temporary stream
    // closes at the end of the statement, so the data is on file before the tool runs.
    std::ofstream(dir / "in.bin", std::ios::binary).write("\x01\xAB\x00", 3);
    ASSERT_EQ(run_embed(dir / "in.bin", dir / "a.cpp"), 0);
    ASSERT_EQ(run_embed(dir / "in.bin", dir / "b.cpp"), 0);
    std::string a = read_file(dir / "a.cpp");
    EXPECT_EQ(a, read_file(dir / "b.cpp"));
    // Three input bytes give an array of four: one zero is appended after the data, while
    // image_length still counts 3.
    EXPECT_NE(a.find("const uint8_t image_bytes[4] = {\n0x01,0xab,0x00,0};\n"), std::string::npos) << a;
    EXPECT_NE(a.find("const size_t image_length = 3;\n"), std::string::npos) << a;
    EXPECT_FALSE(fs::exists(dir / "a.cpp.tmp"));
    EXPECT_NE(run_embed(dir / "missing.bin", dir / "c.cpp"), 0);
    EXPECT_FALSE(fs::exists(dir / "c.cpp"));
    fs::remove_all(dir);
}

}  // namespace
