// The field's tile animation and the rising figure, each from a record of
// its own: the battery file's first record of the game, taken from a new
// game standing in its field, is put on a map of the group whose animation
// the run samples (or on the second game's world map), continued from the
// start menu and saved as a state standing there. From that state the
// program runs on with key frames every 32 frames; at the end the tiles in
// VRAM (from the savestate the run writes) are checked against the blocks
// of the cartridge's frame lists, or against the tiles of the first state
// moved on by the steps the timer made. The rising figure: on group $0F
// map 2 the rise counter is set in the state; the rise runs to the change
// to map 3, arrival 2. Each run also under the differential runner, every
// fallback it logs an interpreter entry of the list or code in RAM.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "room_record.h"
#include "runtime/savestate.h"
#include "state_dump.h"
#include "state_poke.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

namespace {

constexpr int FIELD_FRAMES[] = {4640, 3470};  // each game's new game standing in its field: the records' source
constexpr int IN_THE_MAP = 2760;              // the continued game standing on the map's arrival cell
constexpr int REPORT_MESSAGE = 100;           // a message of the report a room runs after a load, closed with A
constexpr uint16_t GAME_STATE = 0xC872, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, MAP_ARRIVAL = 0xC925;
constexpr uint16_t TILE_ANIM_TIMER = 0xCB59, TILE_ANIM_PHASE = 0xCB5A, EFFECT_STATE = 0xCB5B;
constexpr uint16_t CAMERA_X = 0xC86A, FIELD_TRANSITION = 0xC877, RETURN_MAP = 0xD29E;
constexpr uint8_t SECOND_WORLD_CELL[2] = {99, 31};  // two rows below the island's top shore
constexpr const char* KEY_FRAME_FILE = "field_effects_frames.txt";

const char* choice(int game) { return game ? quillfire_test::SECOND_GAME_CHOICE : quillfire_test::FIRST_GAME_CHOICE; }
std::string continue_script(int game) { return std::string(choice(game)) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The machine of a savestate file: work RAM and VRAM bank 0.
struct SavedMachine {
    std::vector<uint8_t> wram, vram;
    explicit SavedMachine(const std::filesystem::path& path) {
        const std::vector<uint8_t> file = read_file(path);
        GBSavestateHeader h{};
        if (file.size() < sizeof h) return;
        std::memcpy(&h, file.data(), sizeof h);
        const size_t at_wram = sizeof h + GB_SAVESTATE_CORE_SIZE + h.eram_size, at_vram = at_wram + h.wram_size;
        if (file.size() < at_vram + h.vram_size || h.vram_size < 0x2000 || h.wram_size < 0x2000) return;
        wram.assign(file.begin() + std::ptrdiff_t(at_wram), file.begin() + std::ptrdiff_t(at_vram));
        vram.assign(file.begin() + std::ptrdiff_t(at_vram), file.begin() + std::ptrdiff_t(at_vram + 0x2000));
    }
    uint8_t at(uint16_t cell) const { return wram.at(cell - 0xC000); }
    std::vector<uint8_t> tiles(uint16_t address, size_t count) const {
        return std::vector<uint8_t>(vram.begin() + (address - 0x8000), vram.begin() + (address - 0x8000 + 16 * count));
    }
};

// The cartridge image: a frame list's blocks.
class Cartridge {
  public:
    Cartridge() : rom_(read_file(QUILLFIRE_BUILTIN_ROM)) {}
    uint8_t at(uint8_t bank, uint16_t address) const { return rom_.at(size_t(bank) * 0x4000 + (address - 0x4000)); }
    // The tiles of block `entry` of the bank-$0A frame list at `list`.
    std::vector<uint8_t> block(uint16_t list, int entry) const {
        const uint16_t p = uint16_t(list + 3 * entry);
        const uint16_t address = uint16_t(at(0x0A, p) | at(0x0A, uint16_t(p + 1)) << 8);
        const uint8_t bank = at(0x0A, uint16_t(p + 2));
        const uint16_t count = uint16_t(at(bank, address) | at(bank, uint16_t(address + 1)) << 8);
        std::vector<uint8_t> out;
        for (uint16_t i = 0; i < count; ++i) out.push_back(at(bank, uint16_t(address + 2 + i)));
        return out;
    }

  private:
    std::vector<uint8_t> rom_;
};

// The timer values in (from, to], counted on a wrapping 8-bit timer, that
// are `offset` modulo `grid`.
int grid_steps(uint8_t from, uint8_t to, int grid, int offset = 0) {
    int n = 0;
    for (uint8_t t = from; t != to;) {
        ++t;
        n += (t % grid) == offset;
    }
    return n;
}
// The timer's last value on the grid, at or before `t`.
uint8_t last_on_grid(uint8_t t, int grid, int offset = 0) { return uint8_t(t - ((t - offset + 256) % grid)); }

std::vector<uint8_t> rotated_right(std::vector<uint8_t> tile, int bits) {
    for (uint8_t& b : tile) b = uint8_t((b >> (bits % 8)) | (b << ((8 - bits % 8) % 8)));
    return tile;
}
std::vector<uint8_t> shifted_down(const std::vector<uint8_t>& tile, int rows) {
    std::vector<uint8_t> out(16);
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 2; ++i) out[size_t(2 * ((r + rows) % 8) + i)] = tile[size_t(2 * r + i)];
    return out;
}

// The key frames' pictures of the run in `dir` kept where
// QUILLFIRE_FRAME_DIR says.
void keep_frames(const std::filesystem::path& dir, const std::string& name) {
    const char* keep = std::getenv("QUILLFIRE_FRAME_DIR");
    if (!keep) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".ppm")
            std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / (name + "_" + entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing);
}

class MapRecordProgram : public Program {
  protected:
    // The new game of `game` into its field (on the colour machine for both
    // models), its record put on arrival 0 of map `map` of `group` (group
    // $00: the second game's world map) and continued there on `model`, the
    // `reports` messages of the room's report after the load closed; the
    // state standing there.
    std::string state_on_the_map(const std::string& model, int game, uint8_t group, uint8_t map, int reports = 0) {
        ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(FIELD_FRAMES[game]),
                            "--input", quillfire_test::new_game_script(choice(game)), "--dump-state", "field.json"});
        EXPECT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        EXPECT_EQ(field.at(GAME_STATE), 1) << "in the field";
        const std::vector<uint8_t> slot =
            group == 0 ? world_map_slot::slot_on_the_world_map(field, SECOND_WORLD_CELL[0], SECOND_WORLD_CELL[1])
                       : room_record::slot_in_a_room(field, group, map, 0);
        EXPECT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", game, slot));
        const std::string state = (dir_ / "on_the_map.state").string();
        std::string script = continue_script(game);
        for (int i = 0; i < reports; ++i) script += ",F" + std::to_string(IN_THE_MAP + REPORT_MESSAGE * i) + ":A:2";
        ProgramRun c = run({"--headless", "--model", model, "--limit-frames",
                            std::to_string(IN_THE_MAP + REPORT_MESSAGE * reports), "--input", script,
                            "--save-state-file", state});
        EXPECT_EQ(c.status, 0) << c.err;
        return state;
    }
};

// ---- Tile animation --------------------------------------------------------

enum class Kind { toggle, cycle, rotate_right, shift_down, seven_slots };
struct Change {
    Kind kind;
    uint16_t vram;   // the first tile changed
    uint16_t list;   // toggle, cycle: the frame list
    int offset;      // toggle: the grid's offset (0 or 16)
    int tiles;       // rotate right, shift down: how many tiles from `vram`
};
struct AnimationRun {
    const char* name;
    const char* model;
    int game;
    uint8_t group, map;  // group $00: the world map, on the second game's first cell
    std::vector<Change> changes;
    int samples;  // key frames, every 32 frames
    int every = 32;
    int reports = 0;  // messages of the room's report after the load
};
std::string run_name(const AnimationRun& k) {
    return std::string(k.name) + (std::string(k.model) == "cgb" ? "_colour" : "_monochrome");
}
void PrintTo(const AnimationRun& k, std::ostream* os) { *os << k.name << " " << k.model; }
constexpr int FIRST_SAMPLE = 8;
int frames_of(const AnimationRun& k) { return FIRST_SAMPLE + k.every * (k.samples - 1) + 1; }
std::string sample_frames(const AnimationRun& k) {
    std::string out;
    for (int i = 0; i < k.samples; ++i) out += (out.empty() ? "" : ",") + std::to_string(FIRST_SAMPLE + k.every * i);
    return out;
}

class TileAnimationProgram : public MapRecordProgram, public testing::WithParamInterface<AnimationRun> {};

TEST_P(TileAnimationProgram, TheTilesInVramFollowTheTimer) {
    const AnimationRun& k = GetParam();
    const std::string state = state_on_the_map(k.model, k.game, k.group, k.map, k.reports);
    ASSERT_FALSE(HasFailure());
    const SavedMachine before(state);
    ASSERT_FALSE(before.vram.empty()) << state;
    ASSERT_EQ(before.at(MAP_GROUP), k.group);
    const std::string after_file = (dir_ / "after.state").string();
    ProgramRun r = run({"--headless", "--model", k.model, "--load-state-file", state, "--limit-frames",
                        std::to_string(frames_of(k)), "--dump-frames", sample_frames(k), "--dump-state", "state.json",
                        "--save-state-file", after_file});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(dir_, run_name(k));
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(run_name(k), KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
    EXPECT_EQ(s.at(MAP_GROUP), k.group);
    const uint8_t t0 = before.at(TILE_ANIM_TIMER), t1 = s.at(TILE_ANIM_TIMER);
    // a frame or two at the ends of the run, and a long frame of the pop-up,
    // pass without the field's hook
    const int advanced = uint8_t(t1 - t0);
    EXPECT_LE(advanced, frames_of(k)) << "the timer runs at most every frame";
    EXPECT_GE(advanced, frames_of(k) - 3);
    const SavedMachine after(after_file);
    ASSERT_FALSE(after.vram.empty());
    EXPECT_EQ(after.at(TILE_ANIM_TIMER), t1);
    const Cartridge rom;
    for (const Change& c : k.changes) {
        switch (c.kind) {
            case Kind::toggle: {
                const int entry = (last_on_grid(t1, 32, c.offset) >> 5) & 1;
                const std::vector<uint8_t> block = rom.block(c.list, entry);
                EXPECT_EQ(after.tiles(c.vram, block.size() / 16), block) << "toggle: block " << entry;
                break;
            }
            case Kind::cycle: {
                const int entry = s.at(TILE_ANIM_PHASE);
                const std::vector<uint8_t> block = rom.block(c.list, entry);
                EXPECT_EQ(after.tiles(c.vram, block.size() / 16), block) << "cycle: block " << entry;
                EXPECT_EQ(entry, (before.at(TILE_ANIM_PHASE) + grid_steps(t0, t1, 32)) % 3) << "the phase";
                break;
            }
            case Kind::rotate_right:
            case Kind::shift_down: {
                // a pixel right every 32 frames, a row down every second
                const bool right = c.kind == Kind::rotate_right;
                const int steps = grid_steps(t0, t1, right ? 32 : 2);
                EXPECT_NE(steps % 8, 0);
                for (int i = 0; i < c.tiles; ++i) {
                    const std::vector<uint8_t> was = before.tiles(uint16_t(c.vram + 16 * i), 1);
                    EXPECT_EQ(after.tiles(uint16_t(c.vram + 16 * i), 1),
                              right ? rotated_right(was, steps) : shifted_down(was, steps))
                        << "tile " << i << (right ? " rotated right " : " shifted down ") << steps;
                }
                break;
            }
            case Kind::seven_slots: {
                const int steps = grid_steps(t0, t1, 8);
                EXPECT_GT(steps % 7, 0);
                for (int i = 0; i < 7; ++i)
                    EXPECT_EQ(after.tiles(uint16_t(c.vram + 16 * i), 1),
                              before.tiles(uint16_t(c.vram + 16 * ((i + steps) % 7)), 1))
                        << "slot " << i << " after " << steps << " rotations";
                break;
            }
        }
    }
}

TEST_P(TileAnimationProgram, DifferentialRunMatches) {
    const AnimationRun& k = GetParam();
    const std::string state = state_on_the_map(k.model, k.game, k.group, k.map, k.reports);
    ASSERT_FALSE(HasFailure());
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(frames_of(k)), "--model", k.model});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

// The frame lists of bank $0A.
constexpr uint16_t SHARED_TOGGLE = 0x4760, GROUP_0F_CYCLE = 0x4101, GROUP_1A_CYCLE = 0x417F, GROUP_2F_CYCLE = 0x427D;

// Each run on both models.
std::vector<AnimationRun> on_both_models(std::vector<AnimationRun> colour) {
    std::vector<AnimationRun> out;
    for (const AnimationRun& k : colour) {
        out.push_back(k);
        AnimationRun m = k;
        m.model = "dmg";
        out.push_back(m);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TileAnimationProgram,
    testing::ValuesIn(on_both_models({
        // the room's report after the load closed first
        AnimationRun{"toggle", "cgb", 0, 0x10, 0, {{Kind::toggle, 0x8800, SHARED_TOGGLE, 0, 0}}, 5, 32, 2},
        AnimationRun{"cycle_8800", "cgb", 0, 0x0F, 0, {{Kind::cycle, 0x8800, GROUP_0F_CYCLE, 0, 0}}, 5},
        AnimationRun{"cycle_8840",
                     "cgb",
                     0,
                     0x1A,
                     0,
                     {{Kind::toggle, 0x8800, SHARED_TOGGLE, 16, 0}, {Kind::cycle, 0x8840, GROUP_1A_CYCLE, 0, 0}},
                     5},
        AnimationRun{"seven_slots_and_cycle_8870",
                     "cgb",
                     0,
                     0x2F,
                     0,
                     {{Kind::seven_slots, 0x8800, 0, 0, 7}, {Kind::cycle, 0x8870, GROUP_2F_CYCLE, 0, 0}},
                     9,
                     8},
        AnimationRun{"rotate_right",
                     "cgb",
                     1,
                     0x00,
                     0,
                     {{Kind::rotate_right, 0x8800, 0, 0, 2}, {Kind::rotate_right, 0x88A0, 0, 0, 2}},
                     8},
        // a turn of the fall, every second frame
        AnimationRun{"shift_down", "cgb", 0, 0x23, 0, {{Kind::shift_down, 0x8B30, 0, 0, 4}}, 9, 2}})),
    [](const testing::TestParamInfo<AnimationRun>& info) { return run_name(info.param); });

// ---- The rising figure of group $0F ---------------------------------------

// The first game's record on group $0F map 2 (arrival 0); in the state
// saved there the rise counter is made 1, as the event script that starts
// the rise writes it. The rise runs 255 frames with a sound every 8, then
// starts the change to map 3, arrival 2, with the camera 16 pixels further
// right; the field fades out and sets up map 3.
constexpr uint8_t RISE_GROUP = 0x0F, RISE_MAP = 2;
constexpr int RISE_FRAMES = 400;

class RisingFigureProgram : public MapRecordProgram, public testing::WithParamInterface<const char*> {
  protected:
    const char* model() const { return GetParam(); }
    std::string run_name(const char* what) const {
        return std::string(what) + (std::string(model()) == "cgb" ? "_colour" : "_monochrome");
    }
    // The record on map 2, continued into it; the state there with the rise
    // counter 1.
    std::string state_with_the_rise() {
        const std::string state = state_on_the_map(model(), 0, RISE_GROUP, RISE_MAP);
        EXPECT_TRUE(poke_state(state, EFFECT_STATE, 1)) << state;
        return state;
    }
};

// Key frames: every 32 frames of the rise, its last frames, the fade and
// map 3.
constexpr const char* RISE_KEY_FRAMES = "8,40,72,104,136,168,200,232,254,300,399";
constexpr uint16_t SND_LAST_SOUND = 0xDCF8, EFFECT_MAP_NUMBER = 0xCC4A, PLAYER_CELL = 0xFF97;
constexpr uint8_t RISE_SOUND = 0x32;

TEST_P(RisingFigureProgram, TheRiseEndsInTheChangeToMap3) {
    const std::string state = state_with_the_rise();
    ASSERT_FALSE(HasFailure());
    const SavedMachine before(state);
    ASSERT_FALSE(before.wram.empty());
    ASSERT_EQ(before.at(MAP_GROUP), RISE_GROUP);
    ASSERT_EQ(before.at(MAP_NUMBER), RISE_MAP);
    const uint16_t camera_x = uint16_t(before.at(CAMERA_X) | before.at(CAMERA_X + 1) << 8);
    ProgramRun r = run({"--headless", "--model", model(), "--load-state-file", state, "--limit-frames",
                        std::to_string(RISE_FRAMES), "--dump-frames", RISE_KEY_FRAMES, "--dump-state", "state.json",
                        "--trace-entries", "entries.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(dir_, run_name("rising_figure"));
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(run_name("rising_figure"), KEY_FRAME_FILE)) << r.out;
    // each start of a one-number effect passes 0:166e; the rise's are all
    // there are
    EXPECT_EQ(traced("0:166e"), 31u) << "a sound at s = 8, 16 ... 248";
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(SND_LAST_SOUND), RISE_SOUND);
    EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
    EXPECT_EQ(s.at(FIELD_TRANSITION), 0) << "the change done";
    EXPECT_EQ(s.at(MAP_GROUP), RISE_GROUP);
    EXPECT_EQ(s.at(MAP_NUMBER), RISE_MAP + 1);
    EXPECT_EQ(s.at(MAP_ARRIVAL), RISE_MAP) << "the arrival numbered like the map left";
    EXPECT_EQ(s.at(RETURN_MAP + 1), RISE_MAP + 1);
    EXPECT_EQ(s.at(RETURN_MAP + 2), RISE_MAP);
    EXPECT_EQ(s.at(EFFECT_MAP_NUMBER), RISE_MAP + 1) << "the effects run for map 3";
    EXPECT_EQ(s.at(EFFECT_STATE), 0) << "the counter wrapped";
    EXPECT_EQ(s.word(CAMERA_X), camera_x + 16);
    // arrival 0 of map 2 is cell (5, 7)
    EXPECT_EQ(s.at(PLAYER_CELL), 6) << "a cell further right";
    EXPECT_EQ(s.at(PLAYER_CELL + 1), 7);
}

TEST_P(RisingFigureProgram, DifferentialRunMatches) {
    const std::string state = state_with_the_rise();
    ASSERT_FALSE(HasFailure());
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(RISE_FRAMES), "--model", model()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Models, RisingFigureProgram, testing::Values("cgb", "dmg"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "cgb" ? "Colour" : "Monochrome";
                         });

}  // namespace
