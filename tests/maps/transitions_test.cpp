// The map transition tables from their sources: the two-level tables with
// their shared lists, the pinned places, and the sources refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "map_content.h"
#include "transitions.h"

namespace {

using namespace sm83maps;

// Group 1 has two maps (arrivals 1 and 2), group 53 takes its list, group
// $32 has the nine maps of its looping passages (arrival records for maps 1 and
// 6, the passages' destinations), the others one map with one
// arrival.
const char GROUPS[] = "last 53\ngroup 1 $50:$4001 a b\ngroup 50 $55 c c c c c c c c c\ngroup 53 same 1\nothers $55 c\n";
// A row is group, map and a place; a repeated group and map adds the next arrival, counted from 0.
// Map 1 of group 1 thus has arrivals 0 and 1, and map 0 has just arrival 0. The refusals below ask
// for the first number past these.
const char ARRIVALS[] = "1 0 0 0\n1 1 0 0\n1 1 16 0\n50 1 0 0\n50 6 0 0\nothers 0 0 0\n";

std::string songs(const std::string& extra = "") {
    std::string text = "0 $2A $27\n1 $06 $0D\n";
    for (int n = 2; n <= 52; ++n) {
        text += std::to_string(n) + (n == 52 ? " $27" : n == 50 ? " 1 2 3 4 5 6 7 8 9" : " $09") + "\n";
    }
    return text + extra;
}

std::string return_points(int skipped = -1) {
    std::string text;
    for (int n = 0; n <= 53; ++n) {
        if (n != skipped) text += std::to_string(n) + (n == 48 ? " $34 $11 $18" : " 0 $2C $2D") + "\n";
    }
    return text;
}

// A full set of sources that converts. The refusals replace one member of it at a time, so it has
// to stay valid as a whole.
TransitionSources good_sources() {
    TransitionSources s;
    s.songs = songs();
    // The first two numbers are the map the warp leaves, and the other five become the record. The
    // rows for group 1 map 0 and group 3 map 0 have equal records on purpose, so that the two
    // lists are shared.
    s.warps = "1 1 9 7 1 0 0\n1 1 9 8 2 0 0  # into the shared list\n1 0 7 15 1 1 1\n3 0 7 15 1 1 1\n";
    s.exits = "2 0 $1B $04 $20 $37\n";
    // With target group 0 the last number is an index into the `position` lines, here 50. With
    // another group it is an arrival, as in the row of group 6.
    s.edge_exits = "position 0 $0F $45\nposition 50 $49 $94\n4 0 $10 $04 0 0 50\n5 0 $10 $04 0 0 50\n6 0 1 1 1 1 1\n";
    s.edges = "1 1 0 255 0 46\n7 0 5 37 4 35\n";
    s.entrances = "0 $2C $2C 1 1 0 0\n1 $75 $C4 0 2 0 0\n";
    s.camera_moves = "2 80 26 16 26\n8 32 30 26 52\n";
    // A passage stays within its group, so the row gives a target map and no target group. The
    // first flag is $FF, the same byte as the end mark, to show that it is allowed in the last
    // place of a record.
    s.passages = "50 0 12 6 1 0 $FF\n50 8 $35 $27 6 0 $DA\n";
    s.return_points = return_points();
    s.group_cells = "8 $D7 $3A\n53 $11 $18\n";
    s.second_game_warps = "1 1 10 7 1 0 0\n53 0 13 16 53 1 1  # group 53 takes group 1's maps\n";
    return s;
}

// Parses the fixed groups and arrivals and converts the given sources against them, so what
// differs between the tests is the sources. The chain stops at the first failure and leaves its
// message in error.
bool tables(const TransitionSources& sources, std::string* source, std::string* error) {
    MapGroups groups;
    Arrivals arrivals;
    return parse_groups(GROUPS, &groups, error) && parse_arrivals(ARRIVALS, &arrivals, error) &&
           transitions_source(groups, arrivals, sources, source, error);
}

bool has(const std::string& source, const std::string& part) { return source.find(part) != std::string::npos; }

// The 54 group words take 108 bytes from $40EC, which is why the rows start at $4158. Group 52's
// row has a fixed place of its own at $4204, and the ASSERT keeps the rows before it from reaching
// it.
TEST(Transitions, SongsAWordPerGroupThenTheRows) {
    std::string source, error;
    ASSERT_TRUE(tables(good_sources(), &source, &error)) << error;
    EXPECT_TRUE(has(source, "SECTION \"location_song_table\", ROMX[$40EC], BANK[$78]\nlocation_song_table:\n"
                            "  dw song_row_0  ; group 0\n  dw song_row_1  ; group 1\n"));
    EXPECT_TRUE(has(source, "  dw song_row_1  ; group 53\n")) << "a group with another's maps takes its row";
    EXPECT_TRUE(has(source, "SECTION \"location_song_rows\", ROMX[$4158], BANK[$78]\nsong_row_0:\n  db $2A, $27\n"
                            "song_row_1:\n  db $06, $0D\n"));
    EXPECT_TRUE(has(source, "song_row_51:\n  db $09\n  ASSERT @ <= $4204\n"
                            "SECTION \"song_row_52\", ROMX[$4204], BANK[$78]\nsong_row_52:\n  db $27\n"));
}

// A table is read in two steps, a word per group and then a word per map, down to a list closed by
// $FF. Equal lists are written once under the label of the first map that has them.
TEST(Transitions, TwoLevelTablesShareTheLoneEndAndEqualLists) {
    std::string source, error;
    ASSERT_TRUE(tables(good_sources(), &source, &error)) << error;
    EXPECT_TRUE(has(source, "SECTION \"warp_table\", ROMX[$4BF8], BANK[$78]\nwarp_table:\n"
                            "  dw warp_table_maps_none  ; group 0\n  dw warp_table_maps_1  ; group 1\n"
                            "  dw warp_table_maps_none  ; group 2\n  dw warp_table_maps_3  ; group 3\n"));
    EXPECT_TRUE(has(source, "warp_table_maps_1:\n  dw warp_table_1_0\n  dw warp_table_1_1\n"
                            "warp_table_maps_3:\n  dw warp_table_1_0\n"))
        << "group 3's list equals group 1 map 0's";
    std::string none_words;
    // Group 50 has no warps and is the longest such group with nine maps, so nine words are
    // needed. Shorter groups without rows point at the same run and use its first words.
    for (int m = 0; m < 9; ++m) none_words += "  dw warp_table_none\n";
    EXPECT_TRUE(has(source, "warp_table_maps_none:\n" + none_words + "warp_table_none:\n  db $FF\n"))
        << "one word table, as long as the longest group without rows";
    // Two warps of the same map follow each other in source order, five bytes each, with a single
    // $FF after the last.
    EXPECT_TRUE(has(source, "warp_table_1_1:\n  db $09, $07, $01, $00, $00, $09, $08, $02, $00, $00\n  db $FF\n"));
    EXPECT_TRUE(has(source, "  ASSERT @ <= $58BF\n"));
    EXPECT_TRUE(has(source, "SECTION \"world_exit_table\", ROMX[$5D25], BANK[$78]\n"));
    EXPECT_TRUE(has(source, "world_exit_table_2_0:\n  db $1B, $04, $20, $37\n  db $FF\n"));
    EXPECT_TRUE(has(source, "SECTION \"edge_exit_table\", ROMX[$5F55], BANK[$78]\n"));
    // Groups 4 and 5 give the same edge exit, so group 5's word leads to group 4's list.
    EXPECT_TRUE(has(source, "edge_exit_table_maps_5:\n  dw edge_exit_table_4_0\n"));
}

// These tables are held to fixed addresses, and what the sources leave out is filled in. A
// position not given is $FF, $FF, and a map without an edge row gets the record $00, $FF, $00,
// $FF.
TEST(Transitions, PinnedTablesAtTheirPlaces) {
    std::string source, error;
    ASSERT_TRUE(tables(good_sources(), &source, &error)) << error;
    // The positions run from 0 to 50. At 2 bytes each they take 102 bytes, from $6CAD up to $6D13,
    // where the flagged passages begin.
    EXPECT_TRUE(has(source, "SECTION \"world_exit_positions\", ROMX[$6CAD], BANK[$78]\nworld_exit_positions:\n"
                            "  db $0F, $45  ; $00\n  db $FF, $FF  ; $01\n"));
    EXPECT_TRUE(has(source, "  db $49, $94  ; $32\n"));
    EXPECT_TRUE(has(source, "SECTION \"map_edge_table\", ROMX[$59FD], BANK[$78]\nmap_edge_table:\n"
                            "  dw edge_record_never  ; group 0\n  dw edge_records_1  ; group 1\n"));
    std::string never;
    // Group 50 has nine maps and no edge rows, so the shared filler has nine records. Group 53
    // points at it too: taking group 1's maps does not bring group 1's edge rows along.
    for (int m = 0; m < 9; ++m) never += "  db $00, $FF, $00, $FF\n";
    EXPECT_TRUE(has(source, "  dw edge_record_never  ; group 52\n  dw edge_record_never  ; group 53\n"
                            "edge_record_never:\n" + never +
                            "edge_records_1:\n  db $00, $FF, $00, $FF\n  db $00, $FF, $00, $2E\n"
                            "edge_records_7:\n  db $05, $25, $04, $23\n"));
    // Each game has its own entrance list at a fixed place. The game number picks the list and is
    // not written into the record.
    EXPECT_TRUE(has(source, "world_entrance_table:\n  dw world_entrances_0, world_entrances_1\n"
                            "SECTION \"world_entrances_0\", ROMX[$58C3], BANK[$78]\nworld_entrances_0:\n"
                            "  db $2C, $2C, $01, $01, $00, $00\n  db $FF\n  ASSERT @ <= $5918\n"
                            "SECTION \"world_entrances_1\", ROMX[$5918], BANK[$78]\n"));
    // Map 4 has no camera moves in the sources, yet its list is written as a lone $FF. The row of
    // map 2 becomes four bytes: 80 26 16 26 is $50, $1A, $10, $1A.
    EXPECT_TRUE(has(source, "SECTION \"camera_moves_2\", ROMX[$70BB], BANK[$78]\ncamera_moves_2:\ncamera_move_lists:\n"
                            "  db $50, $1A, $10, $1A\n  db $FF\n  ASSERT @ <= $713C\n"
                            "SECTION \"camera_moves_4\", ROMX[$713C], BANK[$78]\ncamera_moves_4:\n  db $FF\n"));
}

// Covers the flagged passages, which have group and map words like the warps, and two plain tables
// with one row per group.
TEST(Transitions, LeavingTablesAtTheirPlaces) {
    std::string source, error;
    ASSERT_TRUE(tables(good_sources(), &source, &error)) << error;
    EXPECT_TRUE(has(source, "SECTION \"flagged_passage_table\", ROMX[$6D13], BANK[$78]\nflagged_passage_table:\n"
                            "  dw flagged_passage_table_maps_none  ; group 0\n"));
    EXPECT_TRUE(has(source, "  dw flagged_passage_table_maps_50  ; group 50\n"));
    // The end mark takes the place of the next record's first byte, the cell x. The $FF before it
    // is the flag of the passage and does not close the list.
    EXPECT_TRUE(has(source, "flagged_passage_table_50_0:\n  db $0C, $06, $01, $00, $FF\n  db $FF\n"));
    EXPECT_TRUE(has(source, "flagged_passage_table_50_8:\n  db $35, $27, $06, $00, $DA\n  db $FF\n  ASSERT @ <= $6E69\n"));
    std::string rows = "SECTION \"return_point_table\", ROMX[$6E69], BANK[$78]\nreturn_point_table:\n";
    // Compared as one run of 54 rows, so a row missing, doubled or out of order breaks the match.
    for (int n = 0; n <= 53; ++n) rows += n == 48 ? "  db $34, $11, $18\n" : "  db $00, $2C, $2D\n";
    EXPECT_TRUE(has(source, rows)) << "a row per group";
    std::string cells = "SECTION \"group_world_cell_table\", ROMX[$704F], BANK[$78]\ngroup_world_cell_table:\n";
    for (int n = 0; n <= 53; ++n) {
        // Groups 8 and 53 have cells in the sources. The 54 pairs take 108 bytes from $704F, up to
        // $70BB, where the camera moves begin.
        cells += n == 8 ? "  db $D7, $3A\n" : n == 53 ? "  db $11, $18\n" : "  db $00, $00\n";
    }
    EXPECT_TRUE(has(source, cells)) << "groups not given (0, 0)";
}

// Here the shared words and the lone $FF come straight after the group words, so that the $FF
// falls at a fixed address: $6F32 plus 108 bytes of group words and 18 of shared words is $6FB0.
TEST(Transitions, SecondGameWarpsLeadWithTheSharedWordsAndTheLoneEnd) {
    std::string source, error;
    ASSERT_TRUE(tables(good_sources(), &source, &error)) << error;
    EXPECT_TRUE(has(source, "SECTION \"second_game_warp_table\", ROMX[$6F32], BANK[$78]\nsecond_game_warp_table:\n"
                            "  dw second_game_warp_table_maps_none  ; group 0\n"
                            "  dw second_game_warp_table_maps_1  ; group 1\n"));
    std::string none_words;
    for (int m = 0; m < 9; ++m) none_words += "  dw second_game_warp_table_none\n";
    // Group 53 has map words and a list of its own even though it takes group 1's maps, since the
    // rows belong to the group they name. Its target group is written as $35, not as group 1.
    EXPECT_TRUE(has(source, "  dw second_game_warp_table_maps_53  ; group 53\nsecond_game_warp_table_maps_none:\n" +
                                none_words + "second_game_warp_table_none:\n  db $FF\n"
                                "second_game_warp_table_maps_1:\n  dw second_game_warp_table_none\n"
                                "  dw second_game_warp_table_1_1\n"
                                "second_game_warp_table_maps_53:\n  dw second_game_warp_table_53_0\n"
                                "  dw second_game_warp_table_none\n"))
        << "the 54 group words and the nine shared words put the lone $FF at $6FB0";
    EXPECT_TRUE(has(source, "second_game_warp_table_1_1:\n  db $0A, $07, $01, $00, $00\n  db $FF\n"
                            "second_game_warp_table_53_0:\n  db $0D, $10, $35, $01, $01\n  db $FF\n"
                            "  ASSERT @ <= $704F\n"));
}

// Repeats a row, newline included, to bring a list to a known size.
std::string many(const std::string& row, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row;
    return text;
}

// A whole set of sources with one fault, and the exact message expected for it.
struct Refusal {
    const char* name;
    TransitionSources sources;
    std::string error;
};

// The member pointer names the one source to replace, and the rest stay good, so the message can
// come only from the new text. The name is kept as a pointer, so it must outlive the test; the
// cases pass literals.
Refusal refusal(const char* name, std::string TransitionSources::*file, const std::string& text, std::string error) {
    TransitionSources s = good_sources();
    s.*file = text;
    return {name, s, std::move(error)};
}

class TransitionsRefused : public testing::TestWithParam<Refusal> {};

// The starting text shows whether a refusal writes anything: after a failure source must still
// hold it, even when the fault is found late, as with a table too long for its place.
TEST_P(TransitionsRefused, SayWhy) {
    std::string source = "untouched", error;
    EXPECT_FALSE(tables(GetParam().sources, &source, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(source, "untouched");
}

using S = TransitionSources;
// Sizes count the words as well as the rows. 650 warps take 3251 bytes with their end mark; 108 of
// group words, 18 shared, 1 lone end and 4 for group 1's maps make 3382. With rows in group 50 the
// longest group without rows has two maps, so the lone $FF comes 14 bytes early, at $6FA2.
// SongRowTooShort needs two songs in group 0 though it has one map.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionsRefused,
    testing::Values(
        refusal("WarpFromAMapTheGroupLacks", &S::warps, "1 2 9 7 1 0 0\n",
                "warps.txt: line 1: map 2 of group $01 is not in the group list"),
        refusal("WarpFromAGroupPastTheList", &S::warps, "54 0 9 7 1 0 0\n",
                "warps.txt: line 1: map 0 of group $36 is not in the group list"),
        refusal("WarpToAnArrivalTheRecordsLack", &S::warps, "1 1 9 7 1 0 1\n",
                "warps.txt: line 1: arrival 1 of map 0 of group $01 is not in the arrival records"),
        refusal("WarpToASharedListsArrival", &S::warps, "1 1 9 7 2 0 1\n",
                "warps.txt: line 1: arrival 1 of map 0 of group $02 is not in the arrival records"),
        refusal("ShortWarp", &S::warps, "1 1 9 7 1 0\n",
                "warps.txt: line 1: a warp is group, map, x, y, group, map, arrival"),
        refusal("CellFFEndsTheList", &S::warps, "1 1 $FF 7 1 0 0\n",
                "warps.txt: line 1: a cell x of $FF would end the list"),
        refusal("ExitFromAMapTheGroupLacks", &S::exits, "2 1 1 1 1 1\n",
                "exits.txt: line 1: map 1 of group $02 is not in the group list"),
        refusal("EdgeExitToAnArrivalTheRecordsLack", &S::edge_exits, "6 0 1 1 1 1 2\n",
                "edge_exits.txt: line 1: arrival 2 of map 1 of group $01 is not in the arrival records"),
        refusal("EdgeExitToAPositionNotGiven", &S::edge_exits, "position 0 1 1\n4 0 1 1 0 0 1\n",
                "edge_exits.txt: line 2: world position 1 is not given"),
        refusal("PositionPastTheTable", &S::edge_exits, "position 51 1 1\n",
                "edge_exits.txt: line 1: a position index is 0-50"),
        refusal("EntranceToAnArrivalTheRecordsLack", &S::entrances, "0 1 1 0 1 1 2\n",
                "entrances.txt: line 1: arrival 2 of map 1 of group $01 is not in the arrival records"),
        refusal("EntranceOfAThirdGame", &S::entrances, "2 1 1 0 1 1 0\n", "entrances.txt: line 1: a game is 0 or 1"),
        refusal("EdgeOfTheWorld", &S::edges, "0 0 1 2 3 4\n", "edges.txt: line 1: group $00 is never left through its edge"),
        refusal("EdgeOfGroup34", &S::edges, "52 0 1 2 3 4\n",
                "edges.txt: line 1: group $34 is never left through its edge"),
        refusal("EdgeTwice", &S::edges, "7 0 1 2 3 4\n7 0 1 2 3 4\n", "edges.txt: line 2: the map has an edge record already"),
        refusal("PassageToAnArrivalTheRecordsLack", &S::passages, "50 0 12 6 1 1 $FF\n",
                "passages.txt: line 1: arrival 1 of map 1 of group $32 is not in the arrival records"),
        refusal("ShortPassage", &S::passages, "50 0 12 6 1 0\n",
                "passages.txt: line 1: a passage is group, map, x, y, to_map, arrival, flag"),
        refusal("SecondGameWarpToAnArrivalTheRecordsLack", &S::second_game_warps, "1 1 10 7 1 0 1\n",
                "second_game_warps.txt: line 1: arrival 1 of map 0 of group $01 is not in the arrival records"),
        refusal("SecondGameWarpToAnArrivalOfTheSharedMaps", &S::second_game_warps, "1 1 10 7 53 0 1\n",
                "second_game_warps.txt: line 1: arrival 1 of map 0 of group $35 is not in the arrival records"),
        refusal("SecondGameWarpFromAMapTheGroupLacks", &S::second_game_warps, "1 2 10 7 1 0 0\n",
                "second_game_warps.txt: line 1: map 2 of group $01 is not in the group list"),
        refusal("SecondGameWarpCellFFEndsTheList", &S::second_game_warps, "1 1 $FF 7 1 0 0\n",
                "second_game_warps.txt: line 1: a cell x of $FF would end the list"),
        refusal("SecondGameWarpsInTheLongestGroupMoveTheLoneEnd", &S::second_game_warps, "50 0 1 1 50 1 0\n",
                "second_game_warps.txt: the lone $FF of the second_game_warp_table falls at $6FA2, not $6FB0"),
        refusal("SecondGameWarpsPastTheirEnd", &S::second_game_warps, many("1 1 10 7 1 0 0\n", 31),
                "the second_game_warp_table takes 287 bytes and passes $704E"),
        refusal("ReturnPointMissing", &S::return_points, return_points(5), "return_points.txt: group $05 has no row"),
        refusal("ReturnPointTwice", &S::return_points, return_points() + "7 0 1 1\n",
                "return_points.txt: line 55: group $07 has a row already"),
        refusal("GroupCellPastTheList", &S::group_cells, "54 1 1\n",
                "group_cells.txt: line 1: group $36 is not in the group list"),
        refusal("CameraMoveInMap3", &S::camera_moves, "3 1 1 2 2\n",
                "camera_moves.txt: line 1: camera moves are in maps 2, 4 and 8"),
        refusal("SongRowTooShort", &S::songs, "0 $2A\n", "songs.txt: line 1: group $00 has 2 games, a song each"),
        refusal("SongRowForASameGroup", &S::songs, songs("53 $01 $02\n"),
                "songs.txt: line 54: group $35 takes the songs of group $01"),
        refusal("SongRowMissing", &S::songs, "0 $2A $27\n", "songs.txt: group $01 has no song row"),
        refusal("SongRowTwice", &S::songs, songs("7 $09\n"), "songs.txt: line 54: group $07 has a song row already"),
        refusal("WarpsPastTheirEnd", &S::warps, many("1 1 9 7 1 0 0\n", 650),
                "the warp_table takes 3382 bytes and passes $58BE"),
        refusal("FirstGamesEntrancesPastTheirList", &S::entrances, many("0 1 1 0 1 0 0\n", 14) + "0 1 1 0 1 0 0\n",
                "the entrance list of game 0 takes 91 bytes and passes $5917"),
        refusal("CameraMovesPastTheirList", &S::camera_moves, many("4 1 1 2 2\n", 5),
                "the camera move list of map 4 takes 21 bytes and passes $714C")),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The counterpart of the three refusals for lists that are too long: the fullest lists that still
// convert.
TEST(Transitions, ListsFillUpToTheirEnds) {
    TransitionSources s = good_sources();
    // An entrance takes 6 bytes and the end mark 1. Fourteen fill 85 bytes from $58C3 up to $5918,
    // where the second list starts, and 38 fill 229 bytes from there up to $59FD, where the edge
    // table starts.
    s.entrances = many("0 1 1 0 1 0 0\n", 14) + many("1 1 1 0 1 0 0\n", 38);
    // A move takes 4 bytes. Map 2's 32 rows make 129 bytes with the end mark and reach $713C, the
    // start of map 4's list, whose four rows make 17 bytes and end at $714C.
    s.camera_moves = many("2 1 1 2 2\n", 32) + many("4 1 1 2 2\n", 4) + many("8 1 1 2 2\n", 26);
    std::string source, error;
    EXPECT_TRUE(tables(s, &source, &error)) << error;
}

// system() returns a wait status, from which WEXITSTATUS takes the tool's exit code. The tool's
// messages are dropped, since the callers check the code and the output file.
int run_tool(const std::string& arguments) {
    return WEXITSTATUS(std::system((std::string(SM83MAPS_PATH) + " " + arguments + " 2>/dev/null").c_str()));
}

// Runs the built tool on a folder of real files. Exit code 0 means written, 1 a source refused and
// 2 something missing, either a file or the group list option.
TEST(Transitions, ToolReadsTheFolderAndTheArrivalsBesideTheGroups) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sm83maps_transitions_test";
    // The folder has a fixed name, so what an interrupted run left behind is cleared first; an old
    // out.asm would spoil the checks for its existence.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "transitions");
    std::ofstream(dir / "groups.txt") << GROUPS;
    std::ofstream(dir / "arrivals.txt") << ARRIVALS;
    const TransitionSources s = good_sources();
    // The order must match TRANSITION_FILES, as the loop pairs texts and file names by index. A
    // file added there needs its text here too, or the loop reads past the end of the array.
    const std::string* texts[] = {&s.songs,     &s.warps,      &s.exits,         &s.edge_exits, &s.edges,
                                  &s.entrances, &s.camera_moves, &s.passages, &s.return_points, &s.group_cells,
                                  &s.second_game_warps};
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the tool starts.
    for (size_t i = 0; i < TRANSITION_FILES.size(); ++i) std::ofstream(dir / "transitions" / TRANSITION_FILES[i]) << *texts[i];
    const std::string out = (dir / "out.asm").string();
    const std::string command = "transitions -g " + (dir / "groups.txt").string() + " -o " + out + " " +
                                (dir / "transitions").string();
    EXPECT_EQ(run_tool(command), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
    // Removed so that the check after the refused run shows whether that run wrote a file.
    std::filesystem::remove(out);
    std::ofstream(dir / "transitions" / "warps.txt") << "1 2 9 7 1 0 0\n";
    EXPECT_EQ(run_tool(command), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    // warps.txt is still the refused one, so a code of 2 here also shows that a missing file is
    // reported ahead of a faulty source.
    std::filesystem::remove(dir / "transitions" / "edges.txt");
    EXPECT_EQ(run_tool(command), 2) << "a source missing";
    // Both sources are put back first, which leaves the missing arrivals as the one cause of the
    // next failure.
    std::ofstream(dir / "transitions" / "edges.txt") << s.edges;
    std::ofstream(dir / "transitions" / "warps.txt") << s.warps;
    std::filesystem::remove(dir / "arrivals.txt");
    EXPECT_EQ(run_tool(command), 2) << "no arrival records";
    EXPECT_EQ(run_tool("transitions -o " + out + " " + (dir / "transitions").string()), 2) << "no group list";
    std::filesystem::remove_all(dir);
}

}  // namespace
