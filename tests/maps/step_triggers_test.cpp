// The step-trigger kind of sm83maps: the table's shape (group words, the
// world map's table, the empty list after it with its ASSERT, the map
// tables, the records, the default table) and the refusals; a test's own
// lists alone (--at).
#include <gtest/gtest.h>

#include <string>

#include "step_triggers.h"

namespace {

using namespace sm83maps;

// Group 1 has maps 0 to 2, group 2 has one map and group 3 takes group 1's. Group 0 is not named
// and falls to `others`, with one map.
const char GROUPS[] = "last 3\ngroup 1 $50:$4001 small town small\ngroup 2 $51 small\ngroup 3 same 1\nothers $55 small\n";

// Runs the parsers before the writer. The chain stops at the first step that fails, so error keeps
// that step's message.
bool convert(const char* text, std::string* source, std::string* error) {
    MapGroups groups;
    StepTriggers triggers;
    return parse_groups(GROUPS, &groups, error) && parse_triggers(text, &triggers, error) &&
           triggers_source(groups, triggers, source, error);
}

// A cell becomes the pixel at its centre, 16 times the cell plus 8: x 15 gives 248, $00F8, and y
// 32 gives 520, $0208. `table 0` and `table 2` give those groups a map table without triggers,
// while group 3 has neither line and goes to the default table, although it shares group 1's maps.
TEST(StepTriggers, WritesTheTableWithRecordsOnCellCentres) {
    std::string source, error;
    ASSERT_TRUE(convert("table 0\ntable 2\nmap 1 1\n$040 15 32 $2E\n$049 17 11 $30\n", &source, &error)) << error;
    // Each part is sought by itself, so the order between parts is not checked. The address $68AE
    // equals $6840 plus 54 group words and one map word; it is compared here as text and not
    // assembled.
    for (const char* text : {
             "SECTION \"map_trigger_table\", ROMX[$6840], BANK[$10]\nmap_trigger_table:\n"
             "  dw trigger_maps_0  ; group 0\n  dw trigger_maps_1  ; group 1\n  dw trigger_maps_2  ; group 2\n"
             "  dw trigger_maps_default  ; group 3\n",
             "trigger_maps_1:\n  dw trigger_list_empty\n  dw trigger_list_1_1\n  dw trigger_list_empty\n",
             "trigger_maps_0:\n  dw trigger_list_empty\ntrigger_list_empty:\n  dw $FFFF\n"
             "  ASSERT trigger_list_empty == $68AE\n",
             "trigger_maps_2:\n  dw trigger_list_empty\n",
             "trigger_list_1_1:\n  dw $0040, $00F8, $0208\n  db $2E, 0\n  dw $0049, $0118, $00B8\n  db $30, 0\n"
             "  dw $FFFF\n",
             "SECTION \"trigger_maps_default\", ROMX[$6AAA], BANK[$10]\n",
         }) {
        EXPECT_NE(source.find(text), std::string::npos) << text << "\n" << source;
    }
}

TEST(StepTriggerLists, WritesTheListsAloneAtTheirPlace) {
    MapGroups groups;
    StepTriggers triggers;
    std::string source, error;
    ASSERT_TRUE(parse_groups(GROUPS, &groups, &error) && parse_triggers("map 1 2\n$050 5 5 1\n$051 5 5 2\n", &triggers, &error));
    ASSERT_TRUE(trigger_lists_source(groups, triggers, 0x7F00, &source, &error)) << error;
    EXPECT_NE(source.find("SECTION \"test_trigger_lists\", ROMX[$7F00], BANK[$10]\ntrigger_list_1_2:\n"
                          "  dw $0050, $0058, $0058\n  db $01, 0\n  dw $0051, $0058, $0058\n  db $02, 0\n  dw $FFFF\n"),
              std::string::npos)
        << source;
    EXPECT_EQ(source.find("map_trigger_table"), std::string::npos) << "no table names them";
    // Two records of 8 bytes and the end word take 18 bytes, so from $7FF8 they would run to
    // $800A, beyond the bank's last byte at $7FFF.
    EXPECT_FALSE(trigger_lists_source(groups, triggers, 0x7FF8, &source, &error));
    EXPECT_NE(error.find("pass the end of bank $10"), std::string::npos) << error;
    // The switchable bank is seen from $4000 up, so $3F00 lies below it.
    EXPECT_FALSE(trigger_lists_source(groups, triggers, 0x3F00, &source, &error));
    EXPECT_NE(error.find("outside bank $10"), std::string::npos) << error;
    // The assignment empties triggers before its address is passed, so the lists of the first
    // parse do not stay in. Parsing succeeds, as the parser is not given the groups; the unknown
    // map comes out when the lists are written.
    ASSERT_TRUE(parse_triggers("map 1 3\n$050 5 5 1\n", &(triggers = {}), &error));
    EXPECT_FALSE(trigger_lists_source(groups, triggers, 0x7F00, &source, &error));
    EXPECT_NE(error.find("map 3 of group 1, which the groups do not give"), std::string::npos) << error;
}

// The message is a part of the expected error, not the whole, so a case may leave out the line
// number.
struct Refusal {
    const char* name;
    const char* text;
    const char* message;
};

class StepTriggerRefusal : public testing::TestWithParam<Refusal> {};

// Either stage may refuse. Cases about a row's own values can fail in the parser, while those
// about maps and groups need the group list and fail in triggers_source.
TEST_P(StepTriggerRefusal, NamesTheFault) {
    StepTriggers triggers;
    std::string error;
    MapGroups groups;
    ASSERT_TRUE(parse_groups(GROUPS, &groups, &error));
    std::string source;
    EXPECT_FALSE(parse_triggers(GetParam().text, &triggers, &error) && triggers_source(groups, triggers, &source, &error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// A script number is stored in one byte, so 256 is the first value refused, and $200 is the first
// flag past $1FF. Group 1 ends at map 2 and the list at group 3, which makes map 3 and group 4 the
// nearest ones outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepTriggerRefusal,
    testing::Values(Refusal{"RowBeforeMap", "1 2 3 4\n", "line 1: a trigger before the first `map` line"},
                    Refusal{"ShortRow", "map 1 0\n1 2 3\n", "line 2: a trigger is `flag x y script`"},
                    Refusal{"FlagPast1FF", "map 1 0\n$200 2 3 4\n", "an event flag past $1FF"},
                    Refusal{"ScriptPast255", "map 1 0\n1 2 3 256\n", "a script number past 255"},
                    Refusal{"MapTwice", "map 1 0\nmap 1 0\n", "line 2: a map given twice"},
                    Refusal{"MapNotInTheGroup", "map 1 3\n1 2 3 4\n", "map 3 of group 1, which the groups do not give"},
                    Refusal{"GroupPastTheLast", "map 4 0\n1 2 3 4\n", "of group 4, which the groups do not give"},
                    Refusal{"TablePastTheLast", "table 9\n", "a map table for group 9"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
