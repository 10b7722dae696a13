// The map content converter: palettes, metatile sets, tile-map
// blocks, field maps with shared sectors, rule maps, world maps, map groups
// and the arrival camera table, and the messages for sources that do not
// convert.
#include "map_content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace sm83maps;

struct Bad {
    const char* name;
    std::string text;
    std::string message;
};

TEST(Palettes, ColourRegisterLayout) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(convert_palettes("31,0,0 0,31,0 0,0,31 1,2,3  # one\n", &bytes, &error)) << error;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C, 0x41, 0x0C}));
    EXPECT_FALSE(convert_palettes("31,0,0 0,31,0 0,0,32 1,2,3\n", &bytes, &error));
    EXPECT_EQ(error, "line 1: a colour is r,g,b with each 0-31");
    EXPECT_FALSE(convert_palettes("\n31,0,0 0,31,0\n", &bytes, &error));
    EXPECT_EQ(error, "line 2: a palette is four colours r,g,b");
}

TEST(Metatiles, TablesOfFourBytes) {
    std::vector<uint8_t> tiles, attributes;
    std::string error;
    ASSERT_TRUE(convert_metatiles("$D0 01 02 03 04  0 1 2 3\n2 FF 00 7F 80 6 6 6 6\n", &tiles, &attributes, &error))
        << error;
    ASSERT_EQ(tiles.size(), 1024u);
    EXPECT_EQ(std::vector<uint8_t>(tiles.begin() + 4 * 0xD0, tiles.begin() + 4 * 0xD0 + 4),
              (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<uint8_t>(attributes.begin() + 8, attributes.begin() + 12), (std::vector<uint8_t>(4, 6)));
    EXPECT_EQ(tiles[0], 0);
    EXPECT_FALSE(convert_metatiles("2 1 2 3 4 0 0 0 0\n2 1 2 3 4 0 0 0 0\n", &tiles, &attributes, &error));
    EXPECT_EQ(error, "line 2: metatile 2 given twice");
    EXPECT_FALSE(convert_metatiles("2 1 2 3 4 0 0 0\n", &tiles, &attributes, &error));
    EXPECT_EQ(error, "line 1: a metatile is its number, four tile values and four attributes");
}

TEST(Blocks, SizeThenRows) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(convert_block("width 3\nheight 2\n01 02 03\nFD FE FF\n", &bytes, &error)) << error;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 2, 1, 2, 3, 0xFD, 0xFE, 0xFF}));
    EXPECT_FALSE(convert_block("width 3\nheight 2\n01 02\n", &bytes, &error));
    EXPECT_EQ(error, "line 3: a row has 3 numbers");
    EXPECT_FALSE(convert_block("width 3\nheight 2\n01 02 03\n", &bytes, &error));
    EXPECT_EQ(error, "a block needs its width, its height and all its rows");
}

const std::string FIELD_HEADER =
    "map test\nbank $50\nsize 2 1\ntileset t\nmetatiles m\npalettes p\nlegend . $D0\nlegend W $80\n";

TEST(FieldMaps, EqualSectorsShared) {
    MapSource map;
    std::string error;
    ASSERT_TRUE(parse_map(FIELD_HEADER + "fill .\ngrid\nW\n", &map, &error)) << error;
    EXPECT_EQ(map.cells_wide, 32);
    EXPECT_EQ(map.cell(0, 0), 0x80);
    EXPECT_EQ(map.cell(16, 0), 0xD0);
    const std::string source = field_map_source(map);
    EXPECT_NE(source.find("SECTION \"map_test\", ROMX, BANK[80]"), std::string::npos);
    EXPECT_NE(source.find("  dw map_test_sector_0, map_test_sector_1\n"), std::string::npos);
    ASSERT_TRUE(parse_map(FIELD_HEADER + "place $4100\nfill .\ngrid\n", &map, &error)) << error;
    const std::string shared = field_map_source(map);
    EXPECT_NE(shared.find("ROMX[$4100], BANK[80]"), std::string::npos);
    EXPECT_NE(shared.find("  dw map_test_sector_0, map_test_sector_0\n"), std::string::npos);
    EXPECT_EQ(shared.find("map_test_sector_1"), std::string::npos);
}

TEST(FieldMaps, ATestsOwnMapAloneAfterItsGroupList) {
    MapSource map;
    std::string error, source;
    ASSERT_TRUE(parse_map(FIELD_HEADER + "fill .\ngrid\nW\n", &map, &error)) << error;
    ASSERT_TRUE(test_field_map_source(map, 0x4001, &source, &error)) << error;
    EXPECT_EQ(source.find("SECTION \"map_test\""), std::string::npos) << "not the map's own section";
    const std::string own = field_map_source(map);
    const std::string body = own.substr(own.find("map_test:\n"));
    EXPECT_EQ(source,
              "; Generated from a test's own map source \"test\"; do not edit.\n"
              "SECTION \"test_map_test\", ROMX[$4001], BANK[80]\n"
              "test_map_list_test:\n  dw map_test\n  db BANK(map_test)\n" + body);
    // 3 + 11 + 2 * 2 + 2 * 256 bytes: from $7DEE they end at $8000
    EXPECT_TRUE(test_field_map_source(map, 0x7DEE, &source, &error)) << error;
    EXPECT_FALSE(test_field_map_source(map, 0x7DEF, &source, &error));
    EXPECT_NE(error.find("passes the bank's end from $7DEF"), std::string::npos) << error;
    EXPECT_FALSE(test_field_map_source(map, 0x3FFF, &source, &error));
    EXPECT_NE(error.find("outside a bank"), std::string::npos) << error;
    ASSERT_TRUE(parse_map(FIELD_HEADER + "place $4100\nfill .\ngrid\n", &map, &error)) << error;
    EXPECT_FALSE(test_field_map_source(map, 0x4001, &source, &error));
    EXPECT_EQ(error, "the map has a place of its own");
    map = MapSource{};
    map.world = 1;
    EXPECT_FALSE(test_field_map_source(map, 0x4001, &source, &error));
    EXPECT_EQ(error, "a world map has no place of a test's own");
}

TEST(FieldMaps, RuleCellsTellSectorAndPosition) {
    MapSource map;
    std::string error;
    ASSERT_TRUE(
        parse_map("map r\nbank 81\nsize 7 5\ntileset t\nmetatiles m\npalettes p\nrule sector_cells\n", &map, &error))
        << error;
    EXPECT_EQ(map.cell(0, 0), 0);
    EXPECT_EQ(map.cell(0x25, 0x47), uint8_t(29 * (4 * 7 + 2) + 16 * 7 + 5));
}

class BadMap : public testing::TestWithParam<Bad> {};

TEST_P(BadMap, SaysWhy) {
    MapSource map;
    std::string error;
    EXPECT_FALSE(parse_map(GetParam().text, &map, &error));
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadMap,
    testing::Values(
        Bad{"UnknownCharacter", FIELD_HEADER + "grid\nWx\n", "line 10: character 'x' is not in the legend"},
        Bad{"ShortRowWithoutFill", FIELD_HEADER + "grid\nW\n", "line 10: the row is short and no fill is given"},
        Bad{"LongRow", FIELD_HEADER + "fill .\ngrid\n" + std::string(33, '.') + "\n",
            "line 11: the row is longer than the map"},
        Bad{"NoHeader", "legend . 1\nfill .\ngrid\n",
            "a field map needs map, bank, size, tileset, metatiles and palettes"},
        Bad{"NoGrid", FIELD_HEADER, "a map has either a grid or a rule"},
        Bad{"UnknownLine", "colour red\n", "line 1: unknown line \"colour red\""},
        Bad{"WorldBankCell", "world 2\nlegend . 7\nlegend W 8\nfill .\ngrid\n" + std::string(64, '\n') + "W\n",
            "cell (0, 64) lies under the bank's number: it shows metatile 7"}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

TEST(WorldMaps, BlocksOfTheBankLayout) {
    MapSource map;
    std::string error;
    ASSERT_TRUE(
        parse_map("world 1\nlegend . 7\nlegend x 8\nfill .\ngrid\n" + std::string(18, '\n') + "................x\n",
                  &map, &error))
        << error;
    const std::vector<uint8_t> banks = world_map_banks(map);
    ASSERT_EQ(banks.size(), 0x4000u);
    EXPECT_EQ(banks[256 * (8 * 1 + 1) + 16 * 2 + 0], 8);  // cell (16, 18)
    EXPECT_EQ(banks[0], 7);
    ASSERT_TRUE(
        parse_map("world 2\nlegend . 7\nlegend x 8\nfill .\ngrid\n" + std::string(70, '\n') + "................x\n",
                  &map, &error))
        << error;
    const std::vector<uint8_t> second = world_map_banks(map);
    ASSERT_EQ(second.size(), 0x10000u);
    EXPECT_EQ(second[0x4000 + 256 * (16 * 0 + 1) + 16 * 6], 8);  // cell (16, 70) in the second bank
}

TEST(MapGroups, TableAndLists) {
    MapGroups groups;
    std::string error;
    ASSERT_TRUE(parse_groups("last 3\ngroup 1 $50:$4001 a b\ngroup 3 same 1\nothers $55 c\n", &groups, &error))
        << error;
    const std::string source = groups_source(groups);
    EXPECT_NE(source.find("SECTION \"map_group_table\", ROM0[$3A9D]"), std::string::npos);
    EXPECT_NE(source.find("  dw map_group_1\n  db BANK(map_group_1)\n  dw map_group_others\n"
                          "  db BANK(map_group_others)\n  dw map_group_1\n"),
              std::string::npos);
    EXPECT_NE(source.find("SECTION \"map_group_1\", ROMX[$4001], BANK[80]\nmap_group_1:\n  dw map_a\n"),
              std::string::npos);
    EXPECT_FALSE(parse_groups("last 2\ngroup 1 $50:$4001 a\n", &groups, &error));
    EXPECT_EQ(error, "group 2 has no maps and no others line is given");
    EXPECT_FALSE(parse_groups("last 2\ngroup 2 same 1\n", &groups, &error));
    EXPECT_EQ(error, "line 2: same names a group given before");
}

TEST(MapGroups, WarpLimitsGiveEachGroupsLastMapAndCells) {
    MapGroups groups;
    std::string error;
    ASSERT_TRUE(parse_groups("last 3\ngroup 1 $50:$4001 a b\ngroup 3 same 1\nothers $55 c\n", &groups, &error))
        << error;
    EXPECT_EQ(group_map_names(groups), (std::vector<std::string>{"a", "b", "c"}));
    const std::map<std::string, MapCells> cells = {{"a", {16, 32}}, {"b", {48, 48}}, {"c", {512, 16}}};
    std::string source;
    ASSERT_TRUE(warp_limits_source(groups, cells, &source, &error)) << error;
    EXPECT_NE(source.find("SECTION \"warp_map_counts\", ROMX[$7000], BANK[$0F]\nwarp_map_counts:\n  db 0  ; the world "
                          "map\n  db 1\n  db 0\n  db 1\nwarp_cell_limits:\n  db 127, 127, 255, 255, 0, 0,"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("  db 15, 31, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47, 47  ; group 1\n"
                          "  db 255, 15,"),
              std::string::npos)
        << "cells past 256 are offered up to 255; numbers past the last map take its size";
    EXPECT_FALSE(warp_limits_source(groups, {{"a", {16, 16}}}, &source, &error));
    EXPECT_EQ(error, "map b of group 1 is not given");
}

TEST(MapGroups, AListAnywhereInItsBank) {
    MapGroups groups;
    std::string error;
    ASSERT_TRUE(parse_groups("last 1\ngroup 1 $55 a b\n", &groups, &error)) << error;
    EXPECT_EQ(groups.groups.at(1).bank, 0x55);
    EXPECT_EQ(groups.groups.at(1).address, -1);
    EXPECT_NE(groups_source(groups).find("SECTION \"map_group_1\", ROMX, BANK[85]\nmap_group_1:\n  dw map_a\n"),
              std::string::npos);
    EXPECT_FALSE(parse_groups("last 1\ngroup 1 $55:$3FFF a\n", &groups, &error));
    EXPECT_EQ(error, "line 2: a group's place is bank:address or bank");
}

// Groups 1 and 3 with lists of their own, group 4 with group 1's, group 2
// with the shared one.
const char ARRIVAL_GROUPS[] = "last 4\ngroup 1 $50:$4001 a b\ngroup 3 $55 c\ngroup 4 same 1\nothers $55 d\n";
const char ARRIVAL_POINTS[] = "1 0 $0010 $0020\n1 1 $0050 $0060  # map 1\n1 0 48 64\n3 0 $0070 $0080\nothers 0 $0090 $00A0\n";

bool arrival_table(const std::string& points, std::string* source, std::string* error) {
    MapGroups groups;
    Arrivals arrivals;
    return parse_groups(ARRIVAL_GROUPS, &groups, error) && parse_arrivals(points, &arrivals, error) &&
           arrivals_source(groups, arrivals, source, error);
}

TEST(Arrivals, AWordPerGroupThenEachListWithItsMapsPoints) {
    std::string source, error;
    ASSERT_TRUE(arrival_table(ARRIVAL_POINTS, &source, &error)) << error;
    EXPECT_EQ(source,
              "; Generated from the arrival points and the map group list; do not edit.\n"
              "SECTION \"arrival_camera_table\", ROMX[$6B53], BANK[$01]\n"
              "arrival_camera_table:\n"
              "  dw arrival_maps_1  ; group 0, the world map: never read\n"
              "  dw arrival_maps_1  ; group 1\n"
              "  dw arrival_maps_others  ; group 2\n"
              "  dw arrival_maps_3  ; group 3\n"
              "  dw arrival_maps_1  ; group 4\n"
              "arrival_maps_1:\n"
              "  dw arrival_points_1_0\n"
              "  dw arrival_points_1_1\n"
              "arrival_points_1_0:\n"
              "  dw $0010, $0020\n"
              "  dw $0030, $0040\n"
              "arrival_points_1_1:\n"
              "  dw $0050, $0060\n"
              "arrival_maps_3:\n"
              "  dw arrival_points_3_0\n"
              "arrival_points_3_0:\n"
              "  dw $0070, $0080\n"
              "arrival_maps_others:\n"
              "  dw arrival_points_others_0\n"
              "arrival_points_others_0:\n"
              "  dw $0090, $00A0\n"
              "  ASSERT @ <= $766B\n");
}

struct ArrivalRefusal {
    const char* name;
    std::string points;
    std::string error;
};

class ArrivalsRefused : public testing::TestWithParam<ArrivalRefusal> {};

TEST_P(ArrivalsRefused, SayWhy) {
    std::string source = "untouched", error;
    EXPECT_FALSE(arrival_table(GetParam().points, &source, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(source, "untouched");
}

// The words take 18 bytes and the five points 20: 700 more points end the
// table at $7668, one more passes $766A.
std::string points_plus(int extra) {
    std::string points = ARRIVAL_POINTS;
    for (int i = 0; i < extra; ++i) points += "1 1 0 0\n";
    return points;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrivalsRefused,
    testing::Values(
        ArrivalRefusal{"MapWithoutPoints", "1 0 0 0\n3 0 0 0\nothers 0 0 0\n", "map 1 of group 1 has no arrival point"},
        ArrivalRefusal{"SharedListWithoutPoints", "1 0 0 0\n1 1 0 0\n3 0 0 0\n",
                       "map 0 of group others has no arrival point"},
        ArrivalRefusal{"MapTheGroupLacks", std::string(ARRIVAL_POINTS) + "3 1 0 0\n",
                       "arrival points for map 1 of group 3, which the group does not have"},
        ArrivalRefusal{"GroupOnTheSharedList", std::string(ARRIVAL_POINTS) + "2 0 0 0\n",
                       "arrival points for map 0 of group 2, which the groups do not list"},
        ArrivalRefusal{"GroupWithAnotherGroupsList", std::string(ARRIVAL_POINTS) + "4 0 0 0\n",
                       "group 4 takes the arrival points of group 1"},
        ArrivalRefusal{"PastTheEnd", points_plus(701), "the arrival table takes 2842 bytes and passes $766A"},
        ArrivalRefusal{"CameraPastSixteenBits", "1 0 $10000 0\n", "line 1: a camera position is 0-$FFFF"},
        ArrivalRefusal{"ShortLine", "1 0 5\n", "line 1: an arrival point is group, map, camera x, camera y"},
        ArrivalRefusal{"GroupZero", "0 0 0 0\n", "line 1: a group is 1-84 or others"}),
    [](const testing::TestParamInfo<ArrivalRefusal>& info) { return std::string(info.param.name); });

TEST(Arrivals, FillTheTableUpToItsEnd) {
    std::string source, error;
    ASSERT_TRUE(arrival_table(points_plus(700), &source, &error)) << error;
}

// Overlay lists over the same groups: group 1 map 1 with two rows, group 3
// map 0 with one; group 4 takes group 1's, groups 0 and 2 the empty table.
const char OVERLAY_ROWS[] = "1 1 $0037 6 $1F $12\n1 1 40 2 3 4  # second row\n3 0 0 26 0 255\n";

bool overlay_lists(const std::string& rows, std::string* source, std::string* error) {
    MapGroups groups;
    OverlayLists lists;
    return parse_groups(ARRIVAL_GROUPS, &groups, error) && parse_overlays(rows, &lists, error) &&
           overlays_source(groups, lists, source, error);
}

TEST(Overlays, AWordPerGroupTheEmptyListThenEachGroupsMaps) {
    std::string source, error;
    ASSERT_TRUE(overlay_lists(OVERLAY_ROWS, &source, &error)) << error;
    EXPECT_EQ(source,
              "; Generated from the map overlay lists and the map group list; do not edit.\n"
              "SECTION \"overlay_map_lists\", ROMX[$7693], BANK[$01]\n"
              "overlay_map_lists:\n"
              "  dw overlay_maps_empty  ; group 0\n"
              "  dw overlay_maps_1  ; group 1\n"
              "  dw overlay_maps_empty  ; group 2\n"
              "  dw overlay_maps_3  ; group 3\n"
              "  dw overlay_maps_1  ; group 4\n"
              "  ds $7703 - @, $FF\n"
              "overlay_empty_list:\n"
              "  db $FF, $FF\n"
              "overlay_maps_empty:\n"
              "  dw overlay_empty_list\n"
              "overlay_maps_1:\n"
              "  dw overlay_empty_list\n"
              "  dw overlay_list_1_1\n"
              "overlay_list_1_1:\n"
              "  dw $0037\n"
              "  db 6, $1F, $12\n"
              "  dw $0028\n"
              "  db 2, $03, $04\n"
              "  db $FF, $FF\n"
              "overlay_maps_3:\n"
              "  dw overlay_list_3_0\n"
              "overlay_list_3_0:\n"
              "  dw $0000\n"
              "  db 26, $00, $FF\n"
              "  db $FF, $FF\n"
              "  ASSERT @ <= $7734\n");
}

// From the empty list on: 2 + 2 (the empty table) + 4 (group 1's) bytes, then
// 5 a row and the end mark: seven rows end at $7730, eight pass $7733.
std::string overlay_rows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += "1 1 0 1 0 0\n";
    return rows;
}

struct OverlayRefusal {
    const char* name;
    std::string rows;
    std::string error;
};

class OverlaysRefused : public testing::TestWithParam<OverlayRefusal> {};

TEST_P(OverlaysRefused, SayWhy) {
    std::string source = "untouched", error;
    EXPECT_FALSE(overlay_lists(GetParam().rows, &source, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(source, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlaysRefused,
    testing::Values(
        OverlayRefusal{"GroupPastTheList", "5 0 1 1 0 0\n", "an overlay list for map 0 of group 5, which the groups do not list"},
        OverlayRefusal{"GroupWithAnotherGroupsLists", "4 0 1 1 0 0\n", "group 4 takes the overlay lists of group 1"},
        OverlayRefusal{"MapTheGroupLacks", "3 1 1 1 0 0\n",
                       "an overlay list for map 1 of group 3, which the group does not have"},
        OverlayRefusal{"OverlayZero", "1 0 1 0 0 0\n", "line 1: an overlay is 1-26"},
        OverlayRefusal{"Overlay27", "1 0 1 27 0 0\n", "line 1: an overlay is 1-26"},
        OverlayRefusal{"FlagPast1FF", "1 0 $200 1 0 0\n", "line 1: a flag is 0-$1FF"},
        OverlayRefusal{"CellPast255", "\n1 0 1 1 256 0\n", "line 2: a cell is 0-255"},
        OverlayRefusal{"ShortRow", "1 0 1 1 0\n", "line 1: an overlay row is group, map, flag, overlay, cell x, cell y"},
        OverlayRefusal{"PastTheEnd", overlay_rows(8), "the overlay lists pass $7733"}),
    [](const testing::TestParamInfo<OverlayRefusal>& info) { return std::string(info.param.name); });

TEST(Overlays, FillTheListsUpToTheirEnd) {
    std::string source, error;
    ASSERT_TRUE(overlay_lists(overlay_rows(7), &source, &error)) << error;
}

// Object sets over the same groups; maps a, c and d are 16 x 16 cells, b is
// 32 x 16.
const char OBJECT_SETS[] =
    "others $D234\nmap 1 1 $D199\nset\n0 $0C 2 3 1 0\nset  # empty\nmap 0 1 $D198\nset\n$20 $85 255 255 0 0\n";

bool object_table(const std::string& text, std::string* source, std::string* error) {
    MapGroups groups;
    ObjectSets sets;
    const std::map<std::string, MapCells> cells = {{"a", {16, 16}}, {"b", {32, 16}}, {"c", {16, 16}}, {"d", {16, 16}}};
    return parse_groups(ARRIVAL_GROUPS, &groups, error) && parse_object_sets(text, &sets, error) &&
           object_sets_source(groups, cells, sets, source, error);
}

TEST(ObjectSets, AWordPerGroupEachListsMapsTheEntriesAndTheirSets) {
    std::string source, error;
    ASSERT_TRUE(object_table(OBJECT_SETS, &source, &error)) << error;
    EXPECT_EQ(source,
              "; Generated from the object sets and the map group list; do not edit.\n"
              "SECTION \"map_object_table\", ROMX[$57E1], BANK[$02]\n"
              "map_object_table:\n"
              "  dw object_maps_0  ; group 0\n"
              "  dw object_maps_1  ; group 1\n"
              "  dw object_maps_others  ; group 2\n"
              "  dw object_maps_3  ; group 3\n"
              "  dw object_maps_1  ; group 4\n"
              "object_maps_0:\n"
              "  dw object_entry_none\n"
              "  dw object_entry_0_1\n"
              "object_maps_1:\n"
              "  dw object_entry_none\n"
              "  dw object_entry_1_1\n"
              "object_maps_3:\n"
              "  dw object_entry_none\n"
              "object_maps_others:\n"
              "  dw object_entry_none\n"
              "object_entry_none:\n"
              "  dw $D234, object_set_empty\n"
              "object_set_empty:\n"
              "  db $FF\n"
              "object_entry_0_1:\n"
              "  dw $D198, object_set_0_1_0\n"
              "object_set_0_1_0:\n"
              "  db $20, $85, $FF, $FF, $00, $00\n"
              "  db $FF\n"
              "object_entry_1_1:\n"
              "  dw $D199, object_set_1_1_0, object_set_empty\n"
              "object_set_1_1_0:\n"
              "  db $00, $0C, $02, $03, $01, $00\n"
              "  db $FF\n"
              "  ASSERT @ <= $7DD0\n"
              "  ds $8000 - @, $FF\n");
}

TEST(ObjectSets, ATestsOwnEntriesAloneAtTheirPlace) {
    MapGroups groups;
    ObjectSets sets;
    std::string source, error;
    const std::map<std::string, MapCells> cells = {{"a", {16, 16}}, {"b", {32, 16}}, {"c", {16, 16}}, {"d", {16, 16}}};
    ASSERT_TRUE(parse_groups(ARRIVAL_GROUPS, &groups, &error)) << error;
    ASSERT_TRUE(parse_object_sets("others $D234\nmap 1 1 $D199\nset\nset\n$20 $85 31 3 1 0\n", &sets, &error)) << error;
    ASSERT_TRUE(object_entries_source(groups, cells, sets, 0x7E00, &source, &error)) << error;
    EXPECT_EQ(source,
              "; Generated from a test's own object sets; do not edit.\n"
              "SECTION \"test_object_entries\", ROMX[$7E00], BANK[$02]\n"
              "test_object_set_empty:\n"
              "  db $FF\n"
              "object_entry_1_1:\n"
              "  dw $D199, test_object_set_empty, object_set_1_1_1\n"
              "object_set_1_1_1:\n"
              "  db $20, $85, $1F, $03, $01, $00\n"
              "  db $FF\n");
    // 1 + 6 + 7 bytes
    EXPECT_TRUE(object_entries_source(groups, cells, sets, 0x7FF2, &source, &error)) << error;
    EXPECT_FALSE(object_entries_source(groups, cells, sets, 0x7FF3, &source, &error));
    EXPECT_NE(error.find("pass the end of bank $02"), std::string::npos) << error;
    EXPECT_FALSE(object_entries_source(groups, cells, sets, 0x8000, &source, &error));
    EXPECT_NE(error.find("outside bank $02"), std::string::npos) << error;
    ASSERT_TRUE(parse_object_sets("others $D234\nmap 1 0 $D199\nset\n0 1 16 0 0 0\n", &sets, &error)) << error;
    EXPECT_FALSE(object_entries_source(groups, cells, sets, 0x7E00, &source, &error));
    EXPECT_EQ(error, "line 4: a row at (16, 0) outside map 0 of group 1");
    ASSERT_TRUE(parse_object_sets("others $D234\nmap 4 0 $D199\nset\n", &sets, &error)) << error;
    EXPECT_FALSE(object_entries_source(groups, cells, sets, 0x7E00, &source, &error));
    EXPECT_EQ(error, "line 2: objects for map 0 of group 4, which has no map list of its own");
}

// 29 bytes of words, the shared entry and map 0's progress word, then 195
// a set of 32 rows: 49 sets end by $7DCF, 50 pass it.
std::string full_sets(int count) {
    std::string text = "others $D234\nmap 1 0 $D199\n";
    for (int s = 0; s < count; ++s) {
        text += "set\n";
        for (int r = 0; r < 32; ++r) text += "0 1 0 0 0 0\n";
    }
    return text;
}

struct ObjectRefusal {
    const char* name;
    std::string text;
    std::string error;
};

class ObjectSetsRefused : public testing::TestWithParam<ObjectRefusal> {};

TEST_P(ObjectSetsRefused, SayWhy) {
    std::string source = "untouched", error;
    EXPECT_FALSE(object_table(GetParam().text, &source, &error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(source, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectSetsRefused,
    testing::Values(
        ObjectRefusal{"MapTheGroupLacks", "others $D234\nmap 1 2 $D199\nset\n",
                      "line 2: objects for map 2 of group 1, which the groups do not give"},
        ObjectRefusal{"GroupPastTheList", "others $D234\nmap 5 0 $D199\nset\n",
                      "line 2: objects for map 0 of group 5, which the groups do not give"},
        ObjectRefusal{"GroupWithAnotherGroupsMaps", "others $D234\nmap 4 0 $D199\nset\n",
                      "line 2: objects for map 0 of group 4, which has no map list of its own"},
        ObjectRefusal{"GroupOfTheSharedList", "others $D234\nmap 2 0 $D199\nset\n",
                      "line 2: objects for map 0 of group 2, which has no map list of its own"},
        ObjectRefusal{"SecondWorldMapOnly", "others $D234\nmap 0 2 $D199\nset\n",
                      "line 2: objects for map 2 of group 0, which the groups do not give"},
        ObjectRefusal{"RowPastTheMapsWidth", "others $D234\nmap 1 0 $D199\nset\n0 1 16 0 0 0\n",
                      "line 4: a row at (16, 0) outside map 0 of group 1"},
        ObjectRefusal{"RowPastTheMapsHeight", "others $D234\nmap 1 1 $D199\nset\n0 1 31 16 0 0\n",
                      "line 4: a row at (31, 16) outside map 1 of group 1"},
        ObjectRefusal{"RowPastTheFirstWorldMap", "others $D234\nmap 0 0 $D197\nset\n0 1 5 128 0 0\n",
                      "line 4: a row at (5, 128) outside map 0 of group 0"},
        ObjectRefusal{"ProgressOutsideTheBytes", "others $D234\nmap 1 0 $D236\nset\n",
                      "line 2: a progress byte lies in $D197-$D235"},
        ObjectRefusal{"NoOthers", "map 1 0 $D199\nset\n", "no others line gives the progress byte of the maps without sets"},
        ObjectRefusal{"MapWithoutSets", "others $D234\nmap 1 0 $D199\n", "line 2: a map entry has at least one set"},
        ObjectRefusal{"MapTwice", "others $D234\nmap 1 0 $D199\nset\nmap 1 0 $D19A\n", "line 4: the map has an entry already"},
        ObjectRefusal{"RowBeforeASet", "others $D234\nmap 1 0 $D199\n0 1 0 0 0 0\n", "line 3: a row belongs to a set"},
        ObjectRefusal{"KindFF", "others $D234\nmap 1 0 $D199\nset\n$FF 1 0 0 0 0\n", "line 4: a kind of $FF would end the set"},
        ObjectRefusal{"ShortRow", "others $D234\nmap 1 0 $D199\nset\n0 1 0 0 0\n",
                      "line 4: a row is kind, sprite, x, y, script, facing"},
        ObjectRefusal{"ThirtyThreeRows", full_sets(1) + "0 1 0 0 0 0\n", "line 36: a set holds at most 32 rows"},
        ObjectRefusal{"PastTheEnd", full_sets(50), "the object table takes 9779 bytes and passes $7DCF"}),
    [](const testing::TestParamInfo<ObjectRefusal>& info) { return std::string(info.param.name); });

TEST(ObjectSets, FillTheTableUpToItsEnd) {
    std::string source, error;
    ASSERT_TRUE(object_table(full_sets(49), &source, &error)) << error;
}

int run_tool(const std::string& arguments) {
    return WEXITSTATUS(std::system((std::string(SM83MAPS_PATH) + " " + arguments + " 2>/dev/null").c_str()));
}

TEST(Tool, ExitCodesAndNoHalfFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sm83maps_test";
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.pal").string(), bad = (dir / "bad.pal").string();
    std::ofstream(good) << "1,2,3 4,5,6 7,8,9 10,11,12\n";
    std::ofstream(bad) << "1,2,3\n";
    const std::string out = (dir / "out.bin").string();
    std::filesystem::remove(out);
    EXPECT_EQ(run_tool("palettes -o " + out + " " + good), 0);
    EXPECT_EQ(std::filesystem::file_size(out), 8u);
    std::filesystem::remove(out);
    EXPECT_EQ(run_tool("palettes -o " + out + " " + bad), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(run_tool("palettes -o " + out + " " + (dir / "missing.pal").string()), 2);
    EXPECT_EQ(run_tool("colours -o " + out + " " + good), 2);
    EXPECT_EQ(run_tool("palettes " + good), 2);
    EXPECT_EQ(run_tool("palettes -o " + (dir / "no" / "such" / "dir.bin").string() + " " + good), 2);
    const std::string groups = (dir / "groups.txt").string(), points = (dir / "arrivals.txt").string();
    std::ofstream(groups) << "last 1\ngroup 1 $50:$4001 a\n";
    std::ofstream(points) << "1 0 $0010 $0020\n";
    EXPECT_EQ(run_tool("arrivals -g " + groups + " -o " + out + " " + points), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
    EXPECT_EQ(run_tool("arrivals -g " + groups + " -o " + out + " " + groups), 1) << "not arrival points";
    EXPECT_EQ(run_tool("arrivals -g " + points + " -o " + out + " " + points), 1) << "not a group list";
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(run_tool("arrivals -o " + out + " " + points), 2) << "no group list";
    EXPECT_EQ(run_tool("palettes -g " + groups + " -o " + out + " " + good), 2);
    EXPECT_EQ(run_tool("arrivals -g " + (dir / "missing.txt").string() + " -o " + out + " " + points), 2);
    const std::string rows = (dir / "overlays.txt").string();
    std::ofstream(rows) << "1 0 $0037 6 $1F $12\n";
    EXPECT_EQ(run_tool("overlays -g " + groups + " -o " + out + " " + rows), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
    EXPECT_EQ(run_tool("overlays -g " + groups + " -o " + out + " " + points), 1) << "not overlay rows";
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(run_tool("overlays -o " + out + " " + rows), 2) << "no group list";
    const std::string sets = (dir / "objects.txt").string();
    std::ofstream(dir / "a.map") << "map a\nbank $50\nsize 1 1\ntileset t\nmetatiles m\npalettes p\nrule sector_cells\n";
    std::ofstream(sets) << "others $D234\nmap 1 0 $D199\nset\n0 1 15 15 0 0\n";
    EXPECT_EQ(run_tool("objects -g " + groups + " -o " + out + " " + sets), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
    std::ofstream(sets) << "others $D234\nmap 1 0 $D199\nset\n0 1 16 15 0 0\n";
    EXPECT_EQ(run_tool("objects -g " + groups + " -o " + out + " " + sets), 1) << "a row outside its map";
    EXPECT_FALSE(std::filesystem::exists(out));
    std::filesystem::remove(dir / "a.map");
    EXPECT_EQ(run_tool("objects -g " + groups + " -o " + out + " " + sets), 2) << "the map's source missing";
    EXPECT_EQ(run_tool("objects -o " + out + " " + sets), 2) << "no group list";
    std::filesystem::remove_all(dir);
}

}  // namespace
