// The zone table from its source: the group words with their shared map
// tables, the lists and rectangles, and the sources refused; a test's own
// lists alone (--at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "map_content.h"
#include "zones.h"

namespace {

using namespace sm83maps;

// Group 1 has two maps, group 8 three (group 53 takes them), the others one.
const char GROUPS[] = "last 53\ngroup 1 $50:$4001 a b\ngroup 8 $52 c c c\ngroup 53 same 8\nothers $55 c\n";

bool table(const std::string& zones, std::string* source, std::string* error) {
    MapGroups groups;
    ZoneMaps maps;
    return parse_groups(GROUPS, &groups, error) && parse_zones(zones, &maps, error) &&
           zones_source(groups, maps, source, error);
}

bool has(const std::string& source, const std::string& part) { return source.find(part) != std::string::npos; }

TEST(Zones, GeneratedTable) {
    std::string source, error;
    ASSERT_TRUE(table("map 1 1\nzone\n4 8 $10 $15\n2 3 4 5\nzone\n$0C $09 1 1\nmap 8 2\nzone\n0 0 0 0\n", &source, &error))
        << error;
    EXPECT_TRUE(has(source, "SECTION \"map_zone_table\", ROMX[$6475], BANK[$04]\nmap_zone_table:\n  dw zone_maps_world\n  dw zone_maps_01\n"));
    EXPECT_TRUE(has(source, "zone_maps_world:\n  dw zone_list_empty\n  ASSERT @ == $64E3\nzone_list_empty:\n  dw $FFFF\n"));
    std::string nine = "zone_maps_shared_9:\n", seven = "zone_maps_shared_7:\n";
    for (int i = 0; i < 9; ++i) nine += "  dw zone_list_empty\n";
    for (int i = 0; i < 7; ++i) seven += "  dw zone_list_empty\n";
    EXPECT_TRUE(has(source, nine + "zone_maps_08:"));
    EXPECT_TRUE(has(source, seven + "zone_maps_01:"));
    EXPECT_TRUE(has(source, "zone_maps_08:\n  dw zone_list_empty\n  dw zone_list_empty\n  dw zone_list_08_02\nzone_maps_shared_7:"));
    EXPECT_TRUE(has(source, "zone_maps_01:\n  dw zone_list_empty\n  dw zone_list_01_01\nzone_maps_02:\n  dw zone_list_empty\n"));
    EXPECT_TRUE(has(source, "zone_list_01_01:\n  dw zone_rects_01_01_00\n  dw zone_rects_01_01_01\n  dw $FFFF\n"
                            "zone_rects_01_01_00:\n  db $04, $08, $10, $15\n  db $02, $03, $04, $05\n  db $FF\n"
                            "zone_rects_01_01_01:\n  db $0C, $09, $01, $01\n  db $FF\n"));
    // group 7 and the groups of the shared tables point at them
    size_t at = source.find("map_zone_table:\n");
    std::string words = source.substr(at, source.find("zone_maps_world:") - at);
    EXPECT_EQ(std::count(words.begin(), words.end(), '\n'), 1 + 0x36);
    EXPECT_TRUE(has(words, "  dw zone_maps_08\n  dw zone_maps_09\n"));
    size_t shared9 = 0, shared7 = 0, world = 0;
    for (size_t p = 0; (p = words.find("zone_maps_shared_9", p)) != std::string::npos; ++p) ++shared9;
    for (size_t p = 0; (p = words.find("zone_maps_shared_7", p)) != std::string::npos; ++p) ++shared7;
    for (size_t p = 0; (p = words.find("zone_maps_world", p)) != std::string::npos; ++p) ++world;
    EXPECT_EQ(shared9, 8u);
    EXPECT_EQ(shared7, 10u);
    EXPECT_EQ(world, 2u);
}

TEST(Zones, ATestsOwnListsAloneAtTheirPlace) {
    MapGroups groups;
    ZoneMaps maps;
    std::string source, error;
    ASSERT_TRUE(parse_groups(GROUPS, &groups, &error) &&
                parse_zones("map 2 0\nzone\n4 7 4 7\n8 9 4 5\nzone\n$10 $12 $0C $09\n", &maps, &error))
        << error;
    ASSERT_TRUE(zone_lists_source(groups, maps, 0x7F00, &source, &error)) << error;
    EXPECT_EQ(source,
              "; Generated from a test's own zones; do not edit.\n"
              "SECTION \"test_zone_lists\", ROMX[$7F00], BANK[$04]\n"
              "zone_list_02_00:\n  dw zone_rects_02_00_00\n  dw zone_rects_02_00_01\n  dw $FFFF\n"
              "zone_rects_02_00_00:\n  db $04, $07, $04, $07\n  db $08, $09, $04, $05\n  db $FF\n"
              "zone_rects_02_00_01:\n  db $10, $12, $0C, $09\n  db $FF\n");
    // 6 + 9 + 5 bytes
    EXPECT_TRUE(zone_lists_source(groups, maps, 0x7FEC, &source, &error)) << error;
    EXPECT_FALSE(zone_lists_source(groups, maps, 0x7FED, &source, &error));
    EXPECT_NE(error.find("pass the end of bank $04"), std::string::npos) << error;
    EXPECT_FALSE(zone_lists_source(groups, maps, 0x3F00, &source, &error));
    EXPECT_NE(error.find("outside bank $04"), std::string::npos) << error;
    ASSERT_TRUE(parse_zones("map 2 1\nzone\n0 0 0 0\n", &(maps = {}), &error)) << error;
    EXPECT_FALSE(zone_lists_source(groups, maps, 0x7F00, &source, &error));
    EXPECT_EQ(error, "line 1: the group list gives group $02 no map 1");
}

TEST(Zones, Refused) {
    struct Bad {
        const char* text;
        const char* reason;
    };
    const Bad bad[] = {
        {"zone\n1 2 3 4\n", "line 1: a zone belongs to a map"},
        {"map 1 0\n1 2 3 4\n", "line 2: a rectangle belongs to a zone"},
        {"map 1 0\nzone\n1 2 3\n", "line 3: a rectangle is x first, x last, y first, y last"},
        {"map 1 0\nzone\n1 2 3 256\n", "line 3: a rectangle's cells are 0-255"},
        {"map 1 0\nzone\n$FF 2 3 4\n", "line 3: an x first of $FF would end the zone"},
        {"map $36 0\nzone\n1 2 3 4\n", "line 1: a group is $00-$35"},
        {"map 1 0\nzone\n1 2 3 4\nmap 1 0\n", "line 4: the map has zones already"},
        {"map 1 0\n", "line 1: a map line has at least one zone"},
        {"map 1 0\nzone\nzone\n1 2 3 4\n", "line 1: every zone of the map has a rectangle"},
        {"map 1 2\nzone\n1 2 3 4\n", "line 1: the group list gives group $01 no map 2"},
        {"map 7 0\nzone\n1 2 3 4\n", "line 1: group $07 shares a map table without zones"},
        {"map $35 0\nzone\n1 2 3 4\n", "line 1: group $35 shares a map table without zones"},
        {"map 0 0\nzone\n1 2 3 4\n", "line 1: group $00 shares a map table without zones"},
        {"map 8 3\nzone\n1 2 3 4\n", "line 1: the group list gives group $08 no map 3"},
    };
    for (const Bad& b : bad) {
        std::string source, error;
        EXPECT_FALSE(table(b.text, &source, &error)) << b.text;
        EXPECT_EQ(error, b.reason) << b.text;
    }
}

int run_tool(const std::string& arguments) {
    return WEXITSTATUS(std::system((std::string(SM83MAPS_PATH) + " " + arguments + " 2>/dev/null").c_str()));
}

TEST(Zones, ToolExitCodes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sm83maps_zones_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "groups.txt") << GROUPS;
    std::ofstream(dir / "zones.txt") << "map 1 0\nzone\n1 2 3 4\n";
    const std::string out = (dir / "out.asm").string();
    const std::string command = "zones -g " + (dir / "groups.txt").string() + " -o " + out + " " + (dir / "zones.txt").string();
    EXPECT_EQ(run_tool(command), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
    std::ofstream(dir / "zones.txt") << "map 1 5\nzone\n1 2 3 4\n";
    EXPECT_EQ(run_tool(command), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(run_tool("zones -o " + out + " " + (dir / "zones.txt").string()), 2) << "no group list";
    std::ofstream(dir / "zones.txt") << "map 1 0\nzone\n1 2 3 4\n";
    EXPECT_EQ(run_tool(command + " --at '$7F00'"), 0);
    std::ifstream lists(out);
    const std::string text((std::istreambuf_iterator<char>(lists)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(has(text, "SECTION \"test_zone_lists\", ROMX[$7F00], BANK[$04]\n")) << text;
    EXPECT_EQ(run_tool(command + " --at 7F00x"), 2) << "not an address";
    EXPECT_EQ(run_tool("palettes --at '$7F00' -o " + out + " " + (dir / "zones.txt").string()), 2) << "--at with palettes";
    std::filesystem::remove_all(dir);
}

}  // namespace
