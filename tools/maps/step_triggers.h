// The step-trigger table of bank $10 from its text source (`sm83maps
// triggers -g groups.txt triggers.txt`):
//
//   table group              the group has a map table of its own even
//                            without triggers
//   map group number         the rows that follow are that map's triggers
//   flag x y script          a trigger on cell (x, y): its event flag
//                            switches it off, script is its number in the
//                            map's group
//
// The table at 10:6840: a word per group 0..last, each naming the group's map
// table (a word per map of the group list; the world map's group one) or the
// shared default table at 10:6AAA (nine words); every map without triggers
// names the empty list at 10:68AE (right after the world map's table; an
// ASSERT checks its place). Lists of 8-byte records (flag, pixel x,
// pixel y of the cell's centre, script, 0), ended by $FFFF.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "map_content.h"

namespace sm83maps {

constexpr int TRIGGER_TABLE_PLACE = 0x6840, TRIGGER_EMPTY_LIST = 0x68AE, TRIGGER_DEFAULT_TABLE = 0x6AAA;
constexpr int TRIGGER_DEFAULT_MAPS = 9;

struct Trigger {
    int flag = 0, x = 0, y = 0, script = 0;
};
struct StepTriggers {
    std::vector<int> own_tables;                       // groups with a map table without triggers
    std::map<std::pair<int, int>, std::vector<Trigger>> maps;  // by (group, map number), in source order
};

bool parse_triggers(std::string_view text, StepTriggers* triggers, std::string* error);
// The table as assembler source; false when a trigger names a map the group
// list lacks or the lists pass the default table.
bool triggers_source(const MapGroups& groups, const StepTriggers& triggers, std::string* source, std::string* error);
// The trigger lists alone, for a test's own triggers (`--at $AAAA`): section
// test_trigger_lists at `address` of bank $10, each list labelled
// trigger_list_G_M (group and map in decimal); no table names them. False as
// above, or when the lists pass the bank's end.
bool trigger_lists_source(const MapGroups& groups, const StepTriggers& triggers, int address, std::string* source,
                          std::string* error);

}  // namespace sm83maps
