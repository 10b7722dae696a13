// Savestate slots: the names of their files, the status text, the removal
// of a slot's file and whether one is there.
#include "host/app/savestate_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/app/persistence_files.h"
#include "machine_fixture.h"
#include "runtime/cartridge.h"
#include "tests/support/temp_dir.h"

namespace {

// Fills the whole 16-byte title field at 0x134 to 0x143, padding with zeros and dropping
// characters past the sixteenth. The resize comes last, so a small `size` can cut the image inside
// the field after the title was written.
std::vector<uint8_t> cartridge_titled(const std::string& title, size_t size = 0x8000) {
    std::vector<uint8_t> rom = testing_support::make_cartridge({});
    for (size_t i = 0; i < 16; ++i) rom[0x134 + i] = i < title.size() ? uint8_t(title[i]) : 0;
    rom.resize(size);
    return rom;
}

// Goes through the order of choice from the last resort upwards: no machine or no image gives
// "game", a title replaces that, and a save identifier wins over the title.
TEST(SavestateSlots, BaseNameIsTheSaveIdentifierElseTheTitleElseGame) {
    EXPECT_EQ(gb_savestate_base_name(nullptr), "game");
    EXPECT_EQ(gb_savestate_base_name(testing_support::make_machine({}).get()), "game");

    auto titled = testing_support::make_machine(cartridge_titled("ORLEN TEST"));
    EXPECT_EQ(gb_savestate_base_name(titled.get()), "ORLEN TEST");
    gb_context_set_save_id(titled.get(), "Orlenwick_I___II__USA_");
    EXPECT_EQ(gb_savestate_base_name(titled.get()), "Orlenwick_I___II__USA_");

    // Built from single characters because in the literal "AB\x01CD" the C and D would be read as
    // further digits of the hex escape.
    const std::string unprintable = {'A', 'B', '\x01', 'C', 'D'};
    EXPECT_EQ(gb_savestate_base_name(testing_support::make_machine(cartridge_titled(unprintable)).get()), "AB")
        << "the title ends at the first byte outside printable ASCII";
    EXPECT_EQ(gb_savestate_base_name(testing_support::make_machine(cartridge_titled("")).get()), "game");
    EXPECT_EQ(gb_savestate_base_name(testing_support::make_machine(cartridge_titled("SIXTEEN_LETTERS!")).get()),
              "SIXTEEN_LETTERS!");
    // 323 is 0x143, so the image ends one byte before the end of the title field at 0x144. The
    // title is then not used at all, although its five letters are present.
    EXPECT_EQ(gb_savestate_base_name(testing_support::make_machine(cartridge_titled("SHORT", 323)).get()), "game")
        << "an image without the whole title field has no title";
}

// The file number is the slot plus one, after the slot is clamped to 0 to 9: -1 gives 1, and 12
// becomes 9 and gives 10.
TEST(SavestateSlots, FileNumbersRunFromOneToTenWithTheSlotClamped) {
    const std::pair<int, const char*> cases[] = {
        {-1, ".state1"}, {0, ".state1"}, {1, ".state2"}, {9, ".state10"}, {12, ".state10"},
    };
    for (auto [slot, suffix] : cases) EXPECT_EQ(gb_savestate_suffix(slot), suffix) << slot;
}

TEST(SavestateSlots, WithoutIdentifierOrImageTheFilesAreGameStateOneToTen) {
    for (int slot = 0; slot < GB_SAVESTATE_SLOT_COUNT; ++slot) {
        char path[GB_PERSISTENT_PATH_CAPACITY];
        gb_persistent_path(path, "/saves", gb_savestate_base_name(nullptr).c_str(), gb_savestate_suffix(slot).c_str());
        EXPECT_EQ(std::string(path), "/saves/game.state" + std::to_string(slot + 1));
    }
}

// The detail follows a colon only if it is neither null nor empty, and a null action name is
// replaced by "Savestate".
TEST(SavestateSlots, StatusText) {
    struct Case {
        const char* name;
        int slot;
        bool ok;
        const char* detail;
        const char* text;
    };
    const Case cases[] = {
        {"Save", 0, true, "/saves/game.state1", "Save slot 1 succeeded: /saves/game.state1"},
        {"Load", 9, false, "/saves/game.state10", "Load slot 10 failed: /saves/game.state10"},
        {"Delete", 2, false, "Slot file does not exist", "Delete slot 3 failed: Slot file does not exist"},
        {nullptr, 4, true, nullptr, "Savestate slot 5 succeeded"},
        {"Save", 1, false, "", "Save slot 2 failed"},
    };
    for (const Case& c : cases) EXPECT_EQ(gb_savestate_status_text(c.name, c.slot, c.ok, c.detail), c.text);
    // The text is cut, not refused: 23 characters of "Save slot 1 succeeded: " and 600 of detail
    // would make 623, and 511 remain.
    EXPECT_EQ(gb_savestate_status_text("Save", 0, true, std::string(600, 'p').c_str()).size(), 511u);
    EXPECT_EQ(gb_selected_slot_text(9), "Selected slot 10");
}

TEST(SavestateSlots, RemovalAndPresence) {
    TempDir dir;
    const std::string file = dir.file("game.state1");
    std::ofstream(file) << "state";
    // The folder inside makes game.state2 non-empty, so its removal fails whatever rights the test
    // runs with.
    std::filesystem::create_directories(dir.path / "game.state2" / "inside");

    EXPECT_TRUE(gb_slot_file_present(file));
    EXPECT_TRUE(gb_slot_file_present(dir.file("game.state2"))) << "any kind of file counts";
    EXPECT_FALSE(gb_slot_file_present(dir.file("game.state3")));
    EXPECT_FALSE(gb_slot_file_present(""));

    EXPECT_EQ(gb_remove_slot_file(file), GBSlotRemoval::removed);
    EXPECT_FALSE(gb_slot_file_present(file));
    // Removing the same file a second time must report `missing`, which callers can tell apart
    // from a removal that failed.
    EXPECT_EQ(gb_remove_slot_file(file), GBSlotRemoval::missing);
    EXPECT_EQ(gb_remove_slot_file(dir.file("game.state2")), GBSlotRemoval::failed) << "a folder with contents";
}

}  // namespace
