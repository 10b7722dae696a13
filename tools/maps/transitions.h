// The map transition tables of bank $78 from their text sources, one file a
// kind of row in one folder (`sm83maps transitions`):
//
// - songs.txt: `group song...`, the location songs of a group, one a map of
//   the group list (group 0: one a game).
// - warps.txt: `group map x y to_group to_map arrival`.
// - exits.txt: `group map x y world_x world_y`, exits to the world map.
// - edge_exits.txt: `group map x y to_group to_map arrival` for an exit into
//   another map; `group map x y 0 index index_with_item` onto the world map at
//   a world position; `position index x y` gives world position `index`.
// - edges.txt: `group map x_a x_b y_a y_b`, the edge lines of a map; a map
//   without one is never left through its edge.
// - entrances.txt: `game x y wide group map arrival`, the world maps' entrances.
// - camera_moves.txt: `map x y to_x to_y`, the looping passages of group $32
//   (maps 2, 4 and 8).
// - passages.txt: `group map x y to_map arrival flag`, the flagged passages
//   into another map of the group (flag $0100 + flag).
// - return_points.txt: `group to_group x y`, every group's return point.
// - group_cells.txt: `group x y`, the world cell by which a group is left
//   after a second-game warp into it (groups not given: 0, 0).
// - second_game_warps.txt: `group map x y to_group to_map arrival`, the warp
//   cells of the second game (the lone $FF of its table at 78:6FB0).
//
// Groups and maps are checked against the group list, the arrival points of
// every destination against the arrival records.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "map_content.h"

namespace sm83maps {

struct TransitionSources {
    std::string songs, warps, exits, edge_exits, edges, entrances, camera_moves, passages, return_points, group_cells,
        second_game_warps;
};
// The file names of the sources, in the order of TransitionSources.
extern const std::array<const char*, 11> TRANSITION_FILES;

constexpr int LOOPING_GROUP = 0x32, SECOND_WORLD_GROUP = 0x34, WORLD_POSITIONS = 51;

// Every table of bank $78 that the sources give, as assembler source, each at
// its place; false (with `file: line N: reason`) when a source does not
// convert, names a map the groups lack or an arrival point the arrival records
// lack, or a table passes the next pinned address.
bool transitions_source(const MapGroups& groups, const Arrivals& arrivals, const TransitionSources& sources,
                        std::string* source, std::string* error);

}  // namespace sm83maps
