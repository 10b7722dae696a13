// The map content of the cartridge from its text sources: palettes, metatile
// sets, tile-map blocks, field maps and world maps drawn as character grids,
// and the map group table.
//
// Every source is line based; `#` starts a comment. Numbers are decimal or
// hexadecimal with `$`.
//
// - Palettes: one palette a line, four colours `r,g,b` (each 0-31) apart by
//   blanks; 8 bytes a palette in the colour-palette register layout.
// - Metatile sets: `n  t0 t1 t2 t3  a0 a1 a2 a3`, the four tile values (top
//   left, top right, bottom left, bottom right) and their colour attributes;
//   a tile table and an attribute table of 1024 bytes each, metatiles not
//   given being all 0.
// - Tile-map blocks: `width w`, `height h`, then h lines of w hex numbers;
//   the bytes w, h and the numbers row by row.
// - Maps: a header of `key value` lines, `legend c n` lines that give the
//   metatile of grid character c, `fill c` for cells the grid leaves out, and
//   `grid` followed by the rows of the grid, or `rule sector_cells`, which
//   sets every cell to (29 * sector + 16 * (y AND 15) + (x AND 15)) AND $FF.
//   A field map has `map name`, `bank`, optionally `place` (its address),
//   `size w h` in sectors of 16 x 16 cells, and the labels `tileset`,
//   `metatiles` (of `<label>_tiles` and `<label>_attrs`) and `palettes`; its
//   sectors are cut from the grid and equal ones are shared. A world map has
//   `world 1` (128 x 128 cells in bank $41) or `world 2` (256 x 256 cells in
//   banks $42-$45); the cell that lies at $4000 of a bank must show metatile 7,
//   the byte there being the bank's number.
// - Map groups: `group n bank:address map...` places group n's list of map
//   headers (`group n bank map...` anywhere in that bank); `group n same m`
//   gives group n the list of group m; `others bank map...` gives every other
//   group from 1 to `last` one shared list in that bank; `last n` is the last
//   group.
// - Arrival points: `group map x y`, one line per arrival point of the map, in
//   arrival order: the camera (the map pixel at the screen's top-left corner,
//   16-bit) with which the map entry places the player there; `others` as the
//   group names the list shared by the groups without one of their own.
// - Map overlay lists: `group map flag overlay x y`, one row of the map's
//   list: while event flag `flag` (0-$1FF) is clear the list brings in map
//   overlay `overlay` (1-26) at cell (x, y); rows are tried in source order.
// - Object sets: `map group number progress` starts a map's entry (group 0
//   numbers the world maps by game: 0 the first game's, 1 the second's), with
//   the work-RAM address of its progress byte; `set` starts its next object
//   set, and each row of the set is `kind sprite x y script facing` (the
//   sprite type, or the block of a background object, the home block and the
//   facing). `others progress` gives the progress byte of the maps without an
//   entry, which have one empty set.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sm83maps {

constexpr int SECTOR_CELLS = 16;
constexpr size_t SECTOR_BYTES = 256;
constexpr size_t METATILE_TABLE_BYTES = 1024;
constexpr size_t BANK_BYTES = 0x4000;
constexpr uint8_t BANK_NUMBER_CELL = 7;

// The words of each line of a source that has any, comments stripped, with
// the line's number; numbers are decimal or hexadecimal with `$`.
struct SourceLine {
    int number = 0;
    std::vector<std::string_view> words;
};
std::vector<SourceLine> source_lines(std::string_view text);
bool parse_number(std::string_view word, int* value);

// A two-level index as assembler source: a word per group naming its map
// table (`group_tables`, group 0 first), then each map table under its
// label, a word per map. Returns the bytes written.
struct MapWordTable {
    std::string label;
    std::vector<std::string> words;
};
size_t write_two_level(std::ostream& out, const std::vector<std::string>& group_tables,
                       const std::vector<MapWordTable>& map_tables);

bool convert_palettes(std::string_view text, std::vector<uint8_t>* bytes, std::string* error);
bool convert_metatiles(std::string_view text, std::vector<uint8_t>* tiles, std::vector<uint8_t>* attributes,
                       std::string* error);
bool convert_block(std::string_view text, std::vector<uint8_t>* bytes, std::string* error);

struct MapSource {
    std::string name;
    int world = 0;  // 1 or 2 for a world map, 0 for a field map
    int bank = -1;
    std::optional<int> place;
    int width = 0, height = 0;  // sectors of a field map
    std::string tileset, metatiles, palettes;
    int cells_wide = 0, cells_high = 0;
    std::vector<uint8_t> cells;  // row by row
    uint8_t cell(int x, int y) const { return cells[size_t(y) * size_t(cells_wide) + size_t(x)]; }
};

bool parse_map(std::string_view text, MapSource* map, std::string* error);
// A field map's header, sector list and sectors as assembler source, in a
// section of its own at its bank (and place).
std::string field_map_source(const MapSource& map);
// A field map alone, for a test's own (`map --at $AAAA`): section
// test_map_NAME at `address` of the map's bank, holding a group list of that
// one map (label test_map_list_NAME), then the map as above. False for a
// world map, a map with a place of its own or one that passes the bank's end.
bool test_field_map_source(const MapSource& map, int address, std::string* source, std::string* error);
// A world map's banks, 16 KiB each, from $4000 (the first byte of each is the
// cell that the bank's number covers).
std::vector<uint8_t> world_map_banks(const MapSource& map);

struct MapGroup {
    int bank = -1, address = -1;  // bank and address; -1 address: placed anywhere in the bank
    std::vector<std::string> maps;
    int same_as = 0;  // nonzero: the list of that group
};

struct MapGroups {
    int last = 0;
    std::map<int, MapGroup> groups;
    std::optional<MapGroup> others;
};

bool parse_groups(std::string_view text, MapGroups* groups, std::string* error);
// The group table at $3A9D (entry 0 zeros, then one far pointer per group)
// and the groups' lists of map headers as assembler source.
std::string groups_source(const MapGroups& groups);

// Largest map number and cells of every group's maps, for the tools that
// place the party by number (bank $0F from $7000): `warp_map_counts`, one
// byte per group 0..last (the largest map number offered, at most
// WARP_MAPS - 1), then `warp_cell_limits`, WARP_MAPS pairs (largest cell x,
// largest cell y) per group; group 0's pairs 0 and 1 are the two world maps.
// `cells` gives each named map's size in cells; false when a map is missing.
constexpr int WARP_MAPS = 9;
struct MapCells {
    int wide = 0, high = 0;
};
bool warp_limits_source(const MapGroups& groups, const std::map<std::string, MapCells>& cells, std::string* source,
                        std::string* error);
// Every map name that the groups list.
std::vector<std::string> group_map_names(const MapGroups& groups);

// The arrival points of each map, by (group, map number); group OTHERS_GROUP
// for the list that the groups without one of their own share.
constexpr int OTHERS_GROUP = -1;
struct ArrivalPoint {
    int camera_x = 0, camera_y = 0;
};
using Arrivals = std::map<std::pair<int, int>, std::vector<ArrivalPoint>>;
bool parse_arrivals(std::string_view text, Arrivals* arrivals, std::string* error);

// The arrival camera table of bank $01 at ARRIVAL_TABLE_PLACE: a word per
// group 0..last (group 0, the world map, takes group 1's list; a `same` group
// its group's), then per group with a list of its own, in group order and the
// shared list last: a word per map, then the maps' 4-byte records (camera x,
// camera y). False when a map of the groups has no arrival point, a point
// names a group or map the groups do not give it, or the table does not end
// by ARRIVAL_TABLE_END.
constexpr int ARRIVAL_TABLE_PLACE = 0x6B53, ARRIVAL_TABLE_END = 0x766B;
bool arrivals_source(const MapGroups& groups, const Arrivals& arrivals, std::string* source, std::string* error);

// The rows of each map's overlay list, by (group, map number).
struct OverlayRow {
    int flag = 0, overlay = 0, cell_x = 0, cell_y = 0;
};
using OverlayLists = std::map<std::pair<int, int>, std::vector<OverlayRow>>;
bool parse_overlays(std::string_view text, OverlayLists* lists, std::string* error);

// The map overlay lists of bank $01 at OVERLAY_LISTS_PLACE: a word per group
// 0..last (group 0, the world map, has one map; a `same` group takes its
// group's word), then the empty list (its end mark alone) at
// OVERLAY_EMPTY_LIST, one table of a word per map, all the empty list, for
// every group without a row (as long as the longest such group), and per
// group with rows its table of a word per map and its lists (5-byte rows:
// flag word, overlay, cell x, cell y; then $FF $FF). False when a row names
// a group or map that the groups do not give it, or the lists do not end by
// OVERLAY_LISTS_END.
constexpr int OVERLAY_LISTS_PLACE = 0x7693, OVERLAY_EMPTY_LIST = 0x7703, OVERLAY_LISTS_END = 0x7734;
bool overlays_source(const MapGroups& groups, const OverlayLists& lists, std::string* source, std::string* error);

// The object sets of each map, by (group, map number).
struct ObjectRow {
    uint8_t kind = 0, sprite = 0, x = 0, y = 0, script = 0, facing = 0;
};
struct ObjectEntry {
    int line = 0;  // of its `map` line
    int progress = 0;
    std::vector<std::vector<ObjectRow>> sets;
    std::vector<std::vector<int>> row_lines;
};
struct ObjectSets {
    int others_progress = -1;
    std::map<std::pair<int, int>, ObjectEntry> maps;
};
constexpr int PROGRESS_FIRST = 0xD197, PROGRESS_LAST = 0xD235, OBJECT_SET_ROWS = 32;
bool parse_object_sets(std::string_view text, ObjectSets* sets, std::string* error);

// The map object table of bank $02 at OBJECT_TABLE_PLACE: a word per group
// 0..last (a `same` group takes its group's, a group without a list of its
// own the shared list's), group 0's two words by game, a word per map of each
// list, the maps' entries (progress byte word, a word per set; the maps
// without one share an entry with one empty set) and the sets (6-byte rows,
// then $FF; empty sets share one $FF); then $FF up to $7FFF. `cells` gives
// each map's size in cells (the world maps are 128 and 256 cells square).
// False when an entry names a map the groups do not give, a row lies outside
// its map, or the table does not end by OBJECT_TABLE_END.
constexpr int OBJECT_TABLE_PLACE = 0x57E1, OBJECT_TABLE_END = 0x7DD0;
bool object_sets_source(const MapGroups& groups, const std::map<std::string, MapCells>& cells,
                        const ObjectSets& sets, std::string* source, std::string* error);
// The entries and sets alone, for a test's own object sets (`objects --at
// $AAAA`): section test_object_entries at `address` of bank $02, each entry
// labelled object_entry_G_M (group and map in decimal) as in the table, its
// empty sets sharing one $FF; no table names them. False as above, or when
// they pass the bank's end.
bool object_entries_source(const MapGroups& groups, const std::map<std::string, MapCells>& cells,
                           const ObjectSets& sets, int address, std::string* source, std::string* error);

}  // namespace sm83maps
