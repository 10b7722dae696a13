// The list of slips that a person judged unobservable (equivalent mutants),
// one a line with the reason:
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
    int line = 0;
};

// Reads the list; false with one message per bad line in `errors`.
bool parse_equivalents(const std::string& text, const std::string& file_name,
                       std::unordered_map<std::string, Equivalent>* out, std::vector<std::string>* errors);

// The entries whose bytes before no longer stand at their place in the image
// (the code moved or changed): one message each.
std::vector<std::string> stale_equivalents(const std::unordered_map<std::string, Equivalent>& list,
                                           const AssembledImage& image, const std::string& file_name);

}  // namespace sm83mutate
