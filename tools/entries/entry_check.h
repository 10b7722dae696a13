// Checks of the assembled image and its map against the entry list, and the
// list of entries that start in the interpreter as the recompiler takes it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "entry_list.h"

namespace sm83entries {

// A label of the assembler's map (`symbol <type> <place> <code|data> <name>`).
struct MapLabel {
    Place at;
    bool code = false;  // at the start of an instruction
    std::string name;
};

// A ROM section of the map (`section ROM0|ROMX <place> <size> <name>`).
struct MapSection {
    Place at;
    uint32_t size = 0;
    std::string name;
    int line = 0;  // of its record in the map
};

// An `ASSERT @ == value` of the sources (`guard <place> <section>`): the
// section pins its own address there. The place may be the first address past
// the bank window, where a section that fills its window ends.
struct MapGuard {
    Place at;
    std::string section;
};

// What the checks read from the assembler's map.
struct ImageMap {
    uint64_t image_bytes = 0;
    std::vector<MapLabel> labels;                        // ROM labels
    std::vector<MapSection> sections;                    // ROM sections, by bank and address
    std::vector<MapGuard> guards;                        // in ROM sections
    std::unordered_map<uint32_t, uint8_t> instructions;  // Place::key() of each instruction -> its length
};

// Reads a map; false with the reason in `error` for a map that is not the
// assembler's, or incomplete.
bool parse_map(const std::string& text, const std::string& file_name, ImageMap* map, std::string* error);

// Every written or interim entry must carry its name as a label at its place,
// at the start of an instruction. Returns one message per entry that does not.
std::vector<std::string> check_written_entries(const std::vector<Entry>& entries, const std::vector<MapLabel>& labels,
                                               const std::string& entries_name);

// A section whose last bytes are an instruction that can continue with the
// next address (anything but an unconditional jump or return, JP HL or an
// RST of a vector that does not come back: all but $08, $10 and $30)
// must end exactly where the next section of its bank begins, otherwise the
// code runs on into padding, and must end with a guard there, so that its
// source says that it falls into the next section. Returns one message per
// section that does not, naming it, the next section and the gap or the guard
// it needs, at the section's line of the map; or the one message that the
// image is not the size the map gives.
std::vector<std::string> check_fall_through(const ImageMap& map, std::span<const uint8_t> image,
                                            const std::string& map_name, const std::string& image_name);

// The recompiler's list of entries that start in the interpreter, from the
// game's list (`BB:AAAA` and an optional `# comment` a line). Each place must
// be an entry; entries still traps are left out, since a trap begins with a
// byte that is data to the recompiler and runs in the interpreter anyway.
// False with one message per bad line in `errors`, which name the list
// `list_name`.
bool interpreted_list(const std::vector<Entry>& entries, const std::string& list_text, const std::string& list_name,
                      std::string* out, std::vector<std::string>* errors);

}  // namespace sm83entries
