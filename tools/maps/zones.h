// The zone table of bank $04 from its text source (`sm83maps zones`):
//
//   map GROUP NUMBER      starts the zone list of a map of the group list
//   zone                  starts the map's next zone (numbered from 0)
//   XF XL YF YL           a rectangle of the zone: first and last cell x,
//                         first and last cell y, all inclusive
//
// The table: a word per group $00-$35 naming its map table, a word per map
// naming its zone list, a word per zone naming its rectangles (4 bytes each,
// $FF after the last), $FFFF after the last zone. Groups $00 and $34 share a
// one-word table just before the shared empty list, and three sets of groups
// without zones share one table each.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "map_content.h"

namespace sm83maps {

constexpr int ZONE_TABLE_PLACE = 0x6475, ZONE_EMPTY_LIST = 0x64E3, ZONE_GROUPS = 0x36;

struct ZoneRectangle {
    uint8_t x_first = 0, x_last = 0, y_first = 0, y_last = 0;
};
using Zone = std::vector<ZoneRectangle>;
struct ZoneMap {
    int line = 0;
    std::vector<Zone> zones;
};
// The zones of each map, by (group, map number).
using ZoneMaps = std::map<std::pair<int, int>, ZoneMap>;

bool parse_zones(std::string_view text, ZoneMaps* maps, std::string* error);
// The table as assembler source at its place; false (with the reason) for a
// map the group list lacks or zones in a group that shares a table.
bool zones_source(const MapGroups& groups, const ZoneMaps& maps, std::string* source, std::string* error);
// The zone lists alone, for a test's own zones (`--at $AAAA`): section
// test_zone_lists at `address` of bank $04, each list labelled
// zone_list_GG_MM (group and map in hex) as in the table; no table names
// them. False for a map the group list lacks or lists that pass the bank's end.
bool zone_lists_source(const MapGroups& groups, const ZoneMaps& maps, int address, std::string* source,
                       std::string* error);

}  // namespace sm83maps
