// The first game's town after the talk and the trigger of the new-game
// program run: the first person spoken to again once the trigger's flag is
// set, whose script marks item spot 3 as used; in the next idle frame the
// automatic events start the town group's script $10, which shows its
// message, spends the spot and sends the person away with a map bit and its
// kind byte. Key frames in fixture/automatic_events_frames.txt; the
// differential runner over the same frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "support/new_game_script.h"
#include "town_spot_walk.h"

namespace {

struct TownRun {
    const char* name;
    const char* model;
    int field_frame;  // the frame in which the field mode's set-up runs
};

using town_spot_walk::FIRST_PAD;
using town_spot_walk::FRAMES;
using town_spot_walk::pads;
using town_spot_walk::TALK_AGAIN;
constexpr int SAVED_AT = 61;  // the differential run's state: frames after the set-up

// Before the second talk, its message, script $10's message, the person gone.
std::string key_frames(int first) {
    std::string out;
    for (int at : {TALK_AGAIN - 1, 600, 660, FRAMES - 1}) out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class AutomaticEventsProgram : public Program, public testing::WithParamInterface<TownRun> {};

TEST_P(AutomaticEventsProgram, AUsedSpotStartsItsScriptInTheNextIdleFrame) {
    const TownRun& k = GetParam();
    const int first = k.field_frame + FIRST_PAD;
    const std::string input =
        quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + pads(first);
    auto run_to = [&](int frames, const std::string& frames_dumped) {
        std::vector<std::string> args = {"--headless", "--model", k.model, "--limit-frames",
                                         std::to_string(first + frames), "--input", input, "--dump-state", "state.json"};
        if (!frames_dumped.empty()) args.insert(args.end(), {"--dump-frames", frames_dumped});
        return run(args);
    };
    // The talk's script has ended; its marker is set.
    ProgramRun talked = run_to(636, "");
    ASSERT_EQ(talked.status, 0) << talked.err;
    std::string dump = read_text_file((dir_ / "state.json").string());
    std::vector<uint8_t> bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    ASSERT_EQ(bank1.size(), 0x1000u);
    EXPECT_EQ(bank1[0x079], 0x10) << "script_index: the group's script $10, started";
    EXPECT_EQ(bank1[0x078], 1) << "script_group: the town's";

    ProgramRun r = run_to(FRAMES, key_frames(first));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, "automatic_events_frames.txt")) << r.out;
    dump = read_text_file((dir_ / "state.json").string());
    const std::vector<uint8_t> wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    const std::vector<uint8_t> high = dumped_bytes(dump, "hram_ff80_fffe");
    bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    ASSERT_EQ(wram.size(), 0x1000u);
    ASSERT_EQ(high.size(), 0x7Fu);
    EXPECT_EQ(high[0x17], 11) << "player cell x: before the person";
    EXPECT_EQ(high[0x18], 12);
    EXPECT_EQ(bank1[0x288], 0) << "item_spot_3: spent by script $10";
    EXPECT_EQ(bank1[0x293], 0x10) << "map bit 3";
    EXPECT_EQ(wram[0xCC77 - 0xC000], 0x80) << "object record 0 hidden";
    EXPECT_EQ(bank1[0x07C], 0x00) << "script_flags: ended";
    EXPECT_EQ(wram[0xC8EC - 0xC000], 0x00) << "the window closed";
    EXPECT_EQ(wram[0xC805 - 0xC000], 0x01) << "msg_group";
    EXPECT_EQ(wram[0xC806 - 0xC000], 0x20) << "msg_index: script $10's message was the last";
}

TEST_P(AutomaticEventsProgram, DifferentialRunMatches) {
    const TownRun& k = GetParam();
    const std::string state = (dir_ / "in_the_field.state").string();
    const int saved_at = k.field_frame + SAVED_AT;
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(saved_at), "--input",
                             quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE), "--save-state-file",
                             state});
    ASSERT_EQ(before.status, 0) << before.err;
    const int first = FIRST_PAD - SAVED_AT;  // the differential run counts from the state
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(first + FRAMES), "--model", k.model, "--input", pads(first)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, AutomaticEventsProgram,
                         testing::Values(TownRun{"first_game_colour_spot", "cgb", 4569},
                                         TownRun{"first_game_monochrome_spot", "dmg", 4648}),
                         [](const testing::TestParamInfo<TownRun>& info) { return std::string(info.param.name); });

}  // namespace
