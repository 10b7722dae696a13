// The map census (the group list) and the arrival camera table of bank $01 in
// the built image: the maps that the field's code names, the counts it fixes,
// the table as its sources give it, its telling rows, and a record for every
// arrival point that a transition or script names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "map_content.h"
#include "home/map_engine/map_model.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t ARRIVAL_TABLE = 0x6B53, ARRIVAL_TABLE_END = 0x766B;
constexpr int MAP_GROUPS = 0x36;

const sm83maps::MapGroups& census() {
    static const sm83maps::MapGroups groups = [] {
        sm83maps::MapGroups g;
        std::string error;
        EXPECT_TRUE(sm83maps::parse_groups(map_source_text("groups.txt"), &g, &error)) << error;
        return g;
    }();
    return groups;
}

size_t maps_of(int group) {
    if (group == 0) return 1;
    const auto found = census().groups.find(group);
    if (found == census().groups.end()) return census().others->maps.size();
    const int own = found->second.same_as ? found->second.same_as : group;
    return census().groups.at(own).maps.size();
}

uint16_t arrival_list(int group) { return rom_word(1, uint16_t(ARRIVAL_TABLE + 2 * group)); }
uint16_t arrival_points(int group, int map) { return rom_word(1, uint16_t(arrival_list(group) + 2 * map)); }

// The census: every group the field's code names with at least the maps it
// names; where the code fixes a group's count, that count.
TEST(MapCensus, TheMapsTheFieldNames) {
    struct Count {
        int group;
        size_t maps;
        bool exact;
    };
    const Count counts[] = {
        {0x01, 3, true},  {0x07, 1, true},  {0x34, 1, true},  {0x08, 3, true},  {0x35, 3, true},  {0x28, 9, true},
        {0x04, 2, true},  {0x0B, 3, true},  {0x0C, 2, true},  {0x0D, 3, true},  {0x11, 4, true},  {0x12, 2, true},
        {0x1D, 2, true},  {0x20, 1, true},  {0x22, 3, true},  {0x2A, 7, true},  {0x03, 1, false}, {0x06, 2, false},
        {0x0A, 1, false}, {0x0E, 1, false}, {0x0F, 5, false}, {0x10, 1, false}, {0x13, 1, false}, {0x16, 1, false},
        {0x17, 3, false}, {0x19, 2, false}, {0x1E, 2, false}, {0x23, 7, false}, {0x24, 1, false}, {0x25, 2, false},
        {0x26, 2, false}, {0x29, 6, false}, {0x2C, 1, false}, {0x2D, 8, false}, {0x2E, 2, false}, {0x2F, 8, false},
        {0x30, 7, false}, {0x32, 9, false}, {0x33, 8, false},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        if (c.exact) {
            EXPECT_EQ(maps_of(c.group), c.maps);
        } else {
            EXPECT_GE(maps_of(c.group), c.maps);
        }
        EXPECT_LE(maps_of(c.group), 9u);
        if (c.group != 0x35) {
            EXPECT_TRUE(census().groups.count(c.group)) << "a list of its own";
        }
    }
    EXPECT_EQ(census().groups.at(0x35).same_as, 0x08);
}

// The image's table: the words of every group and map, and at each the
// points the sources give, in order.
TEST(ArrivalTable, AsTheSourcesGiveIt) {
    sm83maps::Arrivals points;
    std::string error;
    ASSERT_TRUE(sm83maps::parse_arrivals(map_source_text("arrivals.txt"), &points, &error)) << error;
    uint16_t end = 0;
    for (int g = 0; g < MAP_GROUPS; ++g) {
        const auto found = census().groups.find(g);
        int own = g == 0 ? 1 : g;
        if (found != census().groups.end() && found->second.same_as) own = found->second.same_as;
        if (g != 0 && found == census().groups.end()) own = sm83maps::OTHERS_GROUP;
        for (int m = 0; m < int(maps_of(g)); ++m) {
            SCOPED_TRACE("group " + std::to_string(g) + " map " + std::to_string(m));
            const auto source = points.find({own, m});
            ASSERT_NE(source, points.end());
            ASSERT_FALSE(source->second.empty());
            const uint16_t at = arrival_points(g, m);
            for (size_t a = 0; a < source->second.size(); ++a) {
                EXPECT_EQ(rom_word(1, uint16_t(at + 4 * a)), source->second[a].camera_x) << "arrival " << a;
                EXPECT_EQ(rom_word(1, uint16_t(at + 4 * a + 2)), source->second[a].camera_y) << "arrival " << a;
            }
            end = std::max(end, uint16_t(at + 4 * source->second.size()));
        }
    }
    EXPECT_LE(end, ARRIVAL_TABLE_END) << "every record by $766A";
}

TEST(ArrivalTable, TellingRows) {
    EXPECT_EQ(arrival_list(0), 0x6BBF) << "groups 0 and 1 share the list behind the group words";
    EXPECT_EQ(arrival_list(1), 0x6BBF);
    EXPECT_EQ(arrival_points(1, 0), 0x6BC5) << "three words, then the records";
    EXPECT_EQ(arrival_points(1, 1) - arrival_points(1, 0), 7 * 4) << "group 1: 7, 6 and 1 arrival points";
    EXPECT_EQ(arrival_points(1, 2) - arrival_points(1, 1), 6 * 4);
    EXPECT_EQ(arrival_list(2) - arrival_points(1, 2), 1 * 4);
    EXPECT_EQ(rom_word(1, uint16_t(arrival_points(1, 1) + 4)), 0x0040) << "group 1 map 1 arrival 1";
    EXPECT_EQ(rom_word(1, uint16_t(arrival_points(1, 1) + 6)), 0x0040);
    EXPECT_EQ(arrival_list(0x35), arrival_list(0x08)) << "$35 uses group 8's list";
    EXPECT_EQ(rom_word(1, uint16_t(arrival_points(0x34, 0) + 8)), 0x00C0) << "group $34 arrival 2: cell ($11, $18)";
    EXPECT_EQ(rom_word(1, uint16_t(arrival_points(0x34, 0) + 10)), 0x0140);
}

// Every arrival point that a warp, exit, entrance, passage, restart record
// or special return names lies inside its map's records.
TEST(ArrivalTable, EveryNamedArrivalHasItsRecord) {
    sm83maps::Arrivals points;
    std::string error;
    ASSERT_TRUE(sm83maps::parse_arrivals(map_source_text("arrivals.txt"), &points, &error)) << error;
    struct Named {
        int group, map, arrival;
    };
    const Named named[] = {
        {0x01, 0, 6}, {0x01, 1, 5}, {0x01, 2, 0}, {0x03, 0, 1}, {0x06, 0, 3}, {0x08, 0, 0}, {0x08, 1, 5},
        {0x0A, 0, 4}, {0x0B, 0, 6}, {0x0D, 0, 8}, {0x0E, 0, 6}, {0x10, 0, 4}, {0x11, 3, 6}, {0x16, 0, 1},
        {0x17, 0, 0}, {0x24, 0, 1}, {0x26, 0, 0}, {0x26, 1, 2}, {0x28, 1, 0}, {0x28, 5, 0}, {0x29, 0, 2},
        {0x32, 0, 8}, {0x32, 1, 4}, {0x32, 5, 13}, {0x32, 6, 3}, {0x32, 8, 1}, {0x34, 0, 6},
    };
    for (const Named& n : named) {
        const auto found = points.find({n.group, n.map});
        ASSERT_NE(found, points.end()) << "group " << n.group << " map " << n.map;
        EXPECT_GT(found->second.size(), size_t(n.arrival)) << "group " << n.group << " map " << n.map;
    }
}

}  // namespace
