// Checks of the assembled image's map against the entry list, and the list of
// entries that start in the interpreter as the recompiler takes it.
#pragma once

#include <string>
#include <vector>

#include "entry_list.h"

namespace sm83entries {

// A label of the assembler's map (`symbol <type> <place> <code|data> <name>`).
struct MapLabel {
    Place at;
    bool code = false;  // at the start of an instruction
    std::string name;
};

// Reads the labels of a map; false with the reason in `error` for a map that
// is not the assembler's, or incomplete.
bool parse_map_labels(const std::string& text, const std::string& file_name, std::vector<MapLabel>* labels,
                      std::string* error);

// Every written or interim entry must carry its name as a label at its place,
// at the start of an instruction. Returns one message per entry that does not.
std::vector<std::string> check_written_entries(const std::vector<Entry>& entries, const std::vector<MapLabel>& labels,
                                               const std::string& entries_name);

// The recompiler's list of entries that start in the interpreter, from the
// game's list (`BB:AAAA` and an optional `# comment` a line). Each place must
// be an entry; entries still traps are left out, since a trap begins with a
// byte that is data to the recompiler and runs in the interpreter anyway.
// False with one message per bad line in `errors`, which name the list
// `list_name`.
bool interpreted_list(const std::vector<Entry>& entries, const std::string& list_text, const std::string& list_name,
                      std::string* out, std::vector<std::string>* errors);

}  // namespace sm83entries
