// The program runs that continue a game from a record the test writes: a new
// game run into its field gives the record (see world_map_slot.h), moved to a
// cell of the world map with cells of its own and written into the battery
// file's first slot of the game; and the cells that put such a record on the
// first game's dark cave, where the light is tried.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

class RecordProgram : public Program {
  public:
    using Cells = std::vector<std::pair<uint16_t, uint8_t>>;

  protected:

    // A new game of `choice` into its field, its state there made the
    // world-map record (on cell x, y, with `cells` changed) of the battery
    // file's first slot of `game`.
    void write_record(const char* model, const char* choice, int game, int field_frame, uint8_t x, uint8_t y,
                      const Cells& cells) {
        ProgramRun r = run({"--headless", "--model", model, "--limit-frames", std::to_string(field_frame), "--input",
                            quillfire_test::new_game_script(choice), "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(GAME_STATE_CELL), 1) << "in the field";
        const std::vector<uint8_t> slot =
            world_map_slot::with_cells(world_map_slot::slot_on_the_world_map(field, x, y), cells);
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", game, slot));
    }
    // The key frames' pictures kept where QUILLFIRE_FRAME_DIR says.
    void keep_frames(const std::string& name) {
        const char* keep = std::getenv("QUILLFIRE_FRAME_DIR");
        if (!keep) return;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().extension() == ".ppm")
                std::filesystem::copy_file(entry.path(),
                                           std::filesystem::path(keep) / (name + "_" + entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
    }

  private:
    static constexpr uint16_t GAME_STATE_CELL = 0xC872;
};

namespace dark_map {

// The light: the map's mode (1 dark, 2 a light burning), then its target
// radius, current radius and step count (a unit lost every eight cells).
constexpr uint16_t LIGHT_MODE = 0xD283, LIGHT_RADIUS = 0xD3C2;

// `cells` with the record on the dark cave (group $14, map 0) at its entry
// point 24/24.
inline std::vector<std::pair<uint16_t, uint8_t>> on_the_dark_map(std::vector<std::pair<uint16_t, uint8_t>> cells) {
    using namespace world_map_slot;
    cells.insert(cells.end(), {{MAP_GROUP, 0x14}, {MAP_NUMBER, 0}, {ENTRY_X, 24}, {uint16_t(ENTRY_X + 1), 0},
                               {uint16_t(ENTRY_X + 2), 24}, {uint16_t(ENTRY_X + 3), 0}});
    return cells;
}

}  // namespace dark_map
