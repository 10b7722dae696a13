// Data mods: the file's checks and status codes, the 1 MiB limit, entry
// order and adjacency, and ROM reads through an active overlay.
#include "runtime/data_mod.h"

#include <gtest/gtest.h>

#include <functional>

#include "persistence_fixture.h"
#include "runtime/bus.h"
#include "runtime/sha256.h"
#include "tests/support/special_files.h"

namespace {

using namespace persistence_testing;
using testing_support::CartridgeSpec;
using testing_support::ContextPtr;
using testing_support::make_cartridge;
using testing_support::make_config;

// The limit counts the replaced bytes of all entries together: 1048576 bytes load, and one more is
// refused.
constexpr uint64_t ONE_MIB = 1u << 20;

// The file stores one length per entry, taken from `source`, so both byte strings must be equally
// long in a well-formed entry.
struct ModEntry {
    uint32_t offset;
    Bytes source;
    Bytes replacement;
};

// The header fields of a mod file; the defaults fit the image.
struct ModHeader {
    // The eighth byte is a real zero that belongs to the magic, not a string terminator; a space
    // in its place is refused.
    Bytes magic{'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
    uint32_t version = 1;
    // The sum of the fields: magic 8, version 4, header size 4, image size 8, digest 32,
    // identifier 32 and count 4.
    uint32_t header_size = 92;
    uint64_t image_size = 0;
    Bytes digest;
    uint32_t count = 0;  // 0: the number of entries
};

// Writes the header and then the entries without padding. Each entry is an offset, a length, the
// source bytes and the replacement bytes, so one four-byte entry takes 4 + 4 + 4 + 4 = 16 bytes
// and makes a file of 108. Nothing is checked here, which lets the failure cases build malformed
// files.
Bytes mod_file(const ModHeader& header, const std::vector<ModEntry>& entries) {
    Bytes file(92, 0);
    std::copy(header.magic.begin(), header.magic.end(), file.begin());
    put_le(file, 8, header.version, 4);
    put_le(file, 12, header.header_size, 4);
    put_le(file, 16, header.image_size, 8);
    std::copy(header.digest.begin(), header.digest.end(), file.begin() + 24);
    // The identifier at offset 56 gets the recognisable bytes 0xA0 to 0xBF, which a test later
    // finds again in the loaded overlay.
    for (int i = 0; i < 32; ++i) file[56 + i] = uint8_t(0xA0 + i);
    // A count set in the header wins over the real number of entries, so a file can claim more
    // entries than it holds.
    put_le(file, 88, header.count ? header.count : entries.size(), 4);
    for (const ModEntry& entry : entries) {
        Bytes fields(8);
        put_le(fields, 0, entry.offset, 4);
        // This one length stands for both the source and the replacement that follow.
        put_le(fields, 4, entry.source.size(), 4);
        file.insert(file.end(), fields.begin(), fields.end());
        file.insert(file.end(), entry.source.begin(), entry.source.end());
        file.insert(file.end(), entry.replacement.begin(), entry.replacement.end());
    }
    return file;
}

// The members are public because the failure cases build their files in lambdas that receive the
// fixture and use header(), entry() and rom.
class DataMod : public ::testing::Test {
  public:
    void SetUp() override {
        // 72 banks of 16 KiB are 1179648 bytes. The image has to exceed 1 MiB, or an entry over
        // the limit would also run past the image and the two refusals could not be told apart.
        rom = make_cartridge(CartridgeSpec{0x19, 0x00, 72});  // a little over 1 MiB
        // The fill starts after the cartridge header, which must stay valid. Multiplying by 31
        // varies neighbouring bytes, and the shifted term makes the same place in the next bank
        // differ by 32, so a read from the wrong bank shows.
        for (size_t i = 0x150; i < rom.size(); ++i) rom[i] = uint8_t(i * 31 + (i >> 9));
        GBConfig config = make_config(GB_MODEL_CGB);
        ctx.reset(gb_context_create(&config));
        gb_context_load_rom(ctx.get(), rom.data(), rom.size());
        gb_context_reset(ctx.get(), true);
    }

    // Takes the size and SHA-256 digest from the current image, so the result matches it until a
    // test changes a field.
    ModHeader header() const {
        ModHeader h;
        h.image_size = rom.size();
        h.digest.resize(32);
        gbrt_sha256(rom.data(), rom.size(), h.digest.data());
        return h;
    }

    // An entry that replaces `length` bytes at `offset` with their complement.
    ModEntry entry(uint32_t offset, size_t length) const {
        // The range must lie inside the image, since the iterators are not checked.
        ModEntry e{offset, Bytes(rom.begin() + offset, rom.begin() + offset + length), {}};
        // A complement differs from its source in every bit, so a replaced byte can never be
        // mistaken for the original.
        for (uint8_t b : e.source) e.replacement.push_back(uint8_t(~b));
        return e;
    }

    // Each call overwrites the same file and loads it into the same context, so a later load also
    // tests what becomes of the earlier overlay.
    int load(const Bytes& file) {
        write_file(path, file);
        return gbrt_data_mod_load_file(ctx.get(), path.c_str());
    }

    Bytes rom;
    ContextPtr ctx;
    TempDir dir;
    // Members are initialised in the order of declaration, so `dir` must stand before `path`.
    std::string path = dir.file("mod.gbdmod");
};

TEST_F(DataMod, AnActiveOverlayReplacesRomReads) {
    // Covers 0x4020 to 0x4022. Entries may touch but not overlap, so the next one may start at
    // 0x4023.
    ModEntry first = entry(0x4000 + 0x20, 3);
    ModEntry second = entry(0x4000 + 0x23, 2);  // starts where the first one ends
    ASSERT_EQ(load(mod_file(header(), {first, second})), GB_DATA_MOD_OK);
    EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 2u);
    EXPECT_EQ(0, std::memcmp(ctx->data_mod->identifier, mod_file(header(), {}).data() + 56, 32));
    // The loop begins two bytes before the first entry and ends two bytes after the second, to
    // catch a range that is off by one at either end.
    for (uint64_t offset = 0x401E; offset < 0x4027; ++offset) {
        const bool replaced = offset >= 0x4020 && offset < 0x4025;
        EXPECT_EQ(gbrt_data_mod_read_rom(ctx.get(), offset, false), replaced ? uint8_t(~rom[offset]) : rom[offset]);
        EXPECT_EQ(gbrt_data_mod_read_rom(ctx.get(), offset, true), rom[offset]) << "image-only reads see the image";
    }
    // After the reset bank 1 is mapped at 0x4000, so the bus address 0x4021 equals the image
    // offset.
    EXPECT_EQ(gb_read8(ctx.get(), 0x4021), uint8_t(~rom[0x4021])) << "the bus reads through the overlay";
    // The image size is the first offset outside the image, and reading there gives 0xFF.
    EXPECT_EQ(gbrt_data_mod_read_rom(ctx.get(), rom.size(), false), 0xFF);
    EXPECT_EQ(ctx->rom[0x4021], rom[0x4021]) << "the image itself is untouched";

    gbrt_data_mod_unload(ctx.get());
    EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 0u);
    EXPECT_EQ(gb_read8(ctx.get(), 0x4021), rom[0x4021]);
}

TEST_F(DataMod, TheFullMebibyteLoads) {
    EXPECT_EQ(load(mod_file(header(), {entry(0x100, ONE_MIB)})), GB_DATA_MOD_OK);
    // The two halves add up to exactly 1 MiB although the gap makes their span eight bytes longer:
    // the limit counts bytes, not span.
    EXPECT_EQ(load(mod_file(header(), {entry(0, ONE_MIB / 2), entry(ONE_MIB / 2 + 8, ONE_MIB / 2)})), GB_DATA_MOD_OK);
    EXPECT_EQ(load(mod_file(header(), {entry(uint32_t(rom.size() - 1), 1)})), GB_DATA_MOD_OK) << "the last byte";
}

struct FailingMod {
    const char* name;
    int status;
    // The file is built by a function because the parameters are created before any fixture
    // exists, and the bytes depend on the fixture's image.
    std::function<Bytes(const DataMod&)> file;
};

void PrintTo(const FailingMod& c, std::ostream* os) { *os << c.name; }

class DataModFailure : public DataMod, public ::testing::WithParamInterface<FailingMod> {};

TEST_P(DataModFailure, ReturnsItsStatusAndActivatesNothing) {
    // A good overlay is loaded first, so the checks below show that a failed load removes it
    // instead of leaving it active.
    ASSERT_EQ(load(mod_file(header(), {entry(0x200, 4)})), GB_DATA_MOD_OK);
    EXPECT_EQ(load(GetParam().file(*this)), GetParam().status);
    EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 0u) << "the previous overlay is gone too";
    EXPECT_EQ(ctx->data_mod, nullptr);
}

// The header is taken by value, so `change` alters a copy that otherwise still fits the image.
Bytes with(ModHeader h, const std::function<void(ModHeader&)>& change, const std::vector<ModEntry>& entries) {
    change(h);
    return mod_file(h, entries);
}

// The numbers are the status codes whose texts are checked at the end: 3 invalid artifact, 4 ABI
// mismatch, 5 ROM mismatch, 6 source byte mismatch.
INSTANTIATE_TEST_SUITE_P(
    Files, DataModFailure,
    ::testing::Values(
        FailingMod{"empty_file", 3, [](const DataMod&) { return Bytes{}; }},
        FailingMod{"short_header", 3,
                   [](const DataMod& t) {
                       Bytes file = mod_file(t.header(), {t.entry(0x200, 4)});
                       // One byte less than the 92-byte header.
                       file.resize(91);
                       return file;
                   }},
        FailingMod{"wrong_magic", 3,
                   [](const DataMod& t) {
                       return with(t.header(), [](ModHeader& h) { h.magic[6] = '2'; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{"magic_without_zero_byte", 3,
                   [](const DataMod& t) {
                       return with(t.header(), [](ModHeader& h) { h.magic[7] = ' '; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{"version_2", 4,
                   [](const DataMod& t) {
                       return with(t.header(), [](ModHeader& h) { h.version = 2; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{"header_size_91", 3,
                   [](const DataMod& t) {
                       return with(t.header(), [](ModHeader& h) { h.header_size = 91; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{"image_size_differs", 5,
                   [](const DataMod& t) {
                       return with(t.header(), [](ModHeader& h) { h.image_size += 0x4000; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{"another_image_of_the_same_size", 5,
                   [](const DataMod& t) {
                       // Flipping one bit in the last digest byte shows that the comparison
                       // reaches the end of the digest.
                       return with(t.header(), [](ModHeader& h) { h.digest[31] ^= 1; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{"no_entries", 3, [](const DataMod& t) { return mod_file(t.header(), {}); }},
        FailingMod{"4097_entries", 3,
                   [](const DataMod& t) {
                       return with(t.header(), [](ModHeader& h) { h.count = 4097; }, {t.entry(0x200, 4)});
                   }},
        FailingMod{
            "fewer_entries_than_counted", 3,
            [](const DataMod& t) { return with(t.header(), [](ModHeader& h) { h.count = 2; }, {t.entry(0x200, 4)}); }},
        FailingMod{"length_0", 3,
                   [](const DataMod& t) {
                       return mod_file(t.header(), {ModEntry{0x200, {}, {}}});
                   }},
        FailingMod{"past_the_image", 3,
                   [](const DataMod& t) {
                       // The entry starts two bytes before the end and is then lengthened to
                       // three, so it runs one byte past the image.
                       ModEntry e = t.entry(uint32_t(t.rom.size() - 2), 2);
                       e.source.push_back(0xFF), e.replacement.push_back(0);
                       return mod_file(t.header(), {e});
                   }},
        FailingMod{"offset_past_the_image", 3,
                   [](const DataMod& t) {
                       return mod_file(t.header(), {ModEntry{uint32_t(t.rom.size() + 1), {0}, {1}}});
                   }},
        FailingMod{"second_starts_inside_the_first", 3,
                   [](const DataMod& t) {
                       // The first entry covers 0x200 to 0x203, so the two share exactly one byte.
                       return mod_file(t.header(), {t.entry(0x200, 4), t.entry(0x203, 4)});
                   }},
        FailingMod{"descending_order", 3,
                   [](const DataMod& t) {
                       return mod_file(t.header(), {t.entry(0x300, 4), t.entry(0x200, 4)});
                   }},
        FailingMod{"one_byte_over_a_mebibyte", 3,
                   [](const DataMod& t) {
                       // Each entry alone is within the limit and the two are adjacent and in
                       // order, so only their total of 1 MiB plus one byte is wrong.
                       return mod_file(t.header(), {t.entry(0, ONE_MIB), t.entry(ONE_MIB, 1)});
                   }},
        FailingMod{"one_entry_over_a_mebibyte", 3,
                   [](const DataMod& t) { return mod_file(t.header(), {t.entry(0, ONE_MIB + 1)}); }},
        FailingMod{"replacement_cut_short", 3,
                   [](const DataMod& t) {
                       Bytes file = mod_file(t.header(), {t.entry(0x200, 4)});
                       file.pop_back();
                       return file;
                   }},
        FailingMod{"source_differs_and_replacement_cut_short", 3,
                   [](const DataMod& t) {
                       ModEntry bad = t.entry(0x400, 4);
                       // The file has two faults, and the expected status is 3, not 6: its
                       // structure is judged before the source bytes count.
                       bad.source[0] ^= 1;
                       Bytes file = mod_file(t.header(), {bad});
                       file.pop_back();
                       return file;
                   }},
        FailingMod{"one_extra_byte", 3,
                   [](const DataMod& t) {
                       Bytes file = mod_file(t.header(), {t.entry(0x200, 4)});
                       file.push_back(0);
                       return file;
                   }},
        FailingMod{"source_differs_in_one_entry", 6,
                   [](const DataMod& t) {
                       ModEntry bad = t.entry(0x400, 4);
                       // Only the middle entry is wrong. Good entries on both sides must not be
                       // applied on their own.
                       bad.source[2] ^= 0x10;
                       return mod_file(t.header(), {t.entry(0x200, 4), bad, t.entry(0x500, 4)});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataMod, ArgumentsAndMissingFiles) {
    // The file has not been written yet, so this status, rather than an I/O error, shows that the
    // arguments are checked before the file.
    EXPECT_EQ(gbrt_data_mod_load_file(nullptr, path.c_str()), GB_DATA_MOD_INVALID_ARGUMENT);
    ASSERT_EQ(load(mod_file(header(), {entry(0x200, 4)})), GB_DATA_MOD_OK);
    EXPECT_EQ(gbrt_data_mod_load_file(ctx.get(), ""), GB_DATA_MOD_INVALID_ARGUMENT);
    EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 0u) << "an empty path drops the overlay";
    // The overlay has to be loaded again, because the failed call above removed it.
    ASSERT_EQ(load(mod_file(header(), {entry(0x200, 4)})), GB_DATA_MOD_OK);
    EXPECT_EQ(gbrt_data_mod_load_file(ctx.get(), nullptr), GB_DATA_MOD_INVALID_ARGUMENT);
    EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 0u);
    EXPECT_EQ(gbrt_data_mod_load_file(ctx.get(), dir.file("none").c_str()), GB_DATA_MOD_IO_ERROR);

    testing_support::ContextPtr no_image(gb_context_create(nullptr));
    // The file exists and was good for the other context; here the missing image is what makes the
    // call invalid.
    EXPECT_EQ(gbrt_data_mod_load_file(no_image.get(), path.c_str()), GB_DATA_MOD_INVALID_ARGUMENT);
    EXPECT_EQ(gbrt_data_mod_read_rom(no_image.get(), 0, false), 0xFF);
    EXPECT_EQ(gbrt_data_mod_read_rom(nullptr, 0, false), 0xFF);
    EXPECT_EQ(gbrt_data_mod_entry_count(nullptr), 0u);
}

TEST_F(DataMod, APathThatIsNotARegularFileIsRefusedWithoutWaiting) {
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end, so reading either like a normal file could hang.
    const std::string fifo = dir.file("fifo.gbdmod");
    ASSERT_TRUE(make_fifo(fifo));
    const std::string device = dir.file("zero.gbdmod");
    // The path itself is a symbolic link, so the refusal must depend on the kind of file it leads
    // to.
    std::filesystem::create_symlink("/dev/zero", device);
    for (const std::string& bad : {fifo, device}) {
        ASSERT_EQ(load(mod_file(header(), {entry(0x200, 4)})), GB_DATA_MOD_OK);
        WaitGuard guard;
        testing::internal::CaptureStderr();
        EXPECT_EQ(gbrt_data_mod_load_file(ctx.get(), bad.c_str()), GB_DATA_MOD_IO_ERROR);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[DATA-MOD] Not a regular file: " + bad + "\n");
        EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 0u) << "the previous overlay is dropped all the same";
    }
}

TEST_F(DataMod, LoadingAnotherImageDropsTheOverlay) {
    ASSERT_EQ(load(mod_file(header(), {entry(0x200, 4)})), GB_DATA_MOD_OK);
    // The bytes are the same as before, yet the overlay goes: loading an image drops it without
    // comparing.
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    EXPECT_EQ(gbrt_data_mod_entry_count(ctx.get()), 0u);
}

TEST(DataModStatus, Texts) {
    // Codes outside 0 to 7, negative ones included, must give a text and not read past a table.
    const std::pair<int, const char*> texts[] = {
        {0, "ok"},
        {1, "invalid argument"},
        {2, "I/O error"},
        {3, "invalid artifact"},
        {4, "ABI mismatch"},
        {5, "ROM mismatch"},
        {6, "source byte mismatch"},
        {7, "out of memory"},
        {8, "unknown"},
        {-1, "unknown"},
    };
    for (auto [code, text] : texts) EXPECT_STREQ(gbrt_data_mod_status_string(code), text) << code;
}

}  // namespace
