// The lists of slips that a person judged unobservable (equivalent mutants),
// a file per subsystem, one slip a line with the reason:
//     01:5DA5 E63F>E61F  bits 5-7 of the kind are clear on every path here
// `#` starts a comment line.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "routines.h"

namespace sm83mutate {

struct Equivalent {
    std::string reason;
    std::string file;  // where it is listed
    int line = 0;
};

// Reads one list into `out` (which may hold other lists' entries); false with
// one message per bad line in `errors`.
bool parse_equivalents(const std::string& text, const std::string& file_name,
                       std::unordered_map<std::string, Equivalent>* out, std::vector<std::string>* errors);

// The entries whose bytes before no longer stand at their place in the image
// (the code moved or changed): one message each.
std::vector<std::string> stale_equivalents(const std::unordered_map<std::string, Equivalent>& list,
                                           const AssembledImage& image);

// The lists to read for `path`: the file itself, or every .txt file under the
// folder, in name order.
std::vector<std::string> equivalent_list_files(const std::string& path);

}  // namespace sm83mutate
