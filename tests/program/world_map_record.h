// The fixture of the program runs that continue a record on a game's world
// map: each run's parameters name the model, the game and its choice, a
// frame of the new game standing in its field, the world-map cell and the
// record's cells to change.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

template <class Params>
class WorldMapRecordProgram : public Program, public testing::WithParamInterface<Params> {
  protected:
    // The new game into its field, its state there made the world-map record
    // of the battery file.
    void write_the_record() {
        const Params& k = this->GetParam();
        ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.field_frame),
                            "--input", quillfire_test::new_game_script(k.choice), "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(GAME_STATE_CELL), 1) << "in the field";
        const std::vector<uint8_t> slot =
            world_map_slot::with_cells(world_map_slot::slot_on_the_world_map(field, k.cell_x, k.cell_y), k.record);
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", k.game, slot));
    }

  private:
    static constexpr uint16_t GAME_STATE_CELL = 0xC872;
};
