/*
 * Reads lists of accepted slips into a map and checks their entries against an image. Listed lines
 * and map keys share one form, place then bytes, so `parse_key` serves both: `parse_equivalents`
 * parses a line and rebuilds the key from the values, and `stale_equivalents` later splits that
 * key again. The map and the error list belong to the caller and gather entries over several
 * lists, which is how a slip listed in two files is noticed.
 */
#include "equivalents.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace sm83mutate {

namespace {

// Takes one to three bytes, two hex digits a byte: E63F gives E6 and 3F, while E63 fails for its
// odd length. On a bad digit `out` may already hold the bytes before it.
bool parse_hex_bytes(const std::string& text, std::vector<uint8_t>* out) {
    if (text.empty() || text.size() % 2 != 0 || text.size() > 6) return false;
    out->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
            return false;
        }
        out->push_back(uint8_t(std::stoul(text.substr(i, 2), nullptr, 16)));
    }
    return true;
}

// "01:5DA5 E63F>E61F" into its place and bytes.
bool parse_key(const std::string& place, const std::string& change, Place* at, std::vector<uint8_t>* before,
               std::vector<uint8_t>* after) {
    const size_t arrow = change.find('>');
    // Both sides must have the same length and differ, so E63F>E63F is refused. The arrow test
    // comes before the `substr` calls that use its position.
    return sm83entries::parse_place(place, at) && arrow != std::string::npos &&
           parse_hex_bytes(change.substr(0, arrow), before) && parse_hex_bytes(change.substr(arrow + 1), after) &&
           before->size() == after->size() && *before != *after;
}

}  // namespace

bool parse_equivalents(const std::string& text, const std::string& file_name,
                       std::unordered_map<std::string, Equivalent>* out, std::vector<std::string>* errors) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    const size_t errors_before = errors->size();
    while (std::getline(in, line)) {
        ++number;
        std::istringstream fields(line);
        std::string place, change, reason;
        if (!(fields >> place) || place[0] == '#') continue;
        fields >> change;
        std::getline(fields >> std::ws, reason);
        Place at;
        std::vector<uint8_t> before, after;
        if (!parse_key(place, change, &at, &before, &after) || reason.empty()) {
            errors->push_back(file_name + ":" + std::to_string(number) +
                              ": not `BB:AAAA <bytes before>><bytes after> <reason>`");
            continue;
        }
        // Built from the parsed values rather than the line's own text, since the map is searched
        // by this exact string.
        const std::string key = sm83entries::format_place(at) + " " + hex_bytes(before) + ">" + hex_bytes(after);
        // `emplace` keeps the first entry on a duplicate, so `it` then names the earlier listing
        // for the message.
        const auto [it, added] = out->emplace(key, Equivalent{reason, file_name, number});
        if (!added) {
            errors->push_back(file_name + ":" + std::to_string(number) + ": " + key + " is listed twice (also " +
                              it->second.file + ":" + std::to_string(it->second.line) + ")");
        }
    }
    // Errors left by lists read earlier do not count against this one.
    return errors->size() == errors_before;
}

std::vector<std::string> stale_equivalents(const std::unordered_map<std::string, Equivalent>& list,
                                           const AssembledImage& image) {
    std::vector<std::string> stale;
    for (const auto& [key, entry] : list) {
        Place at;
        std::vector<uint8_t> before, after;
        const size_t space = key.find(' ');
        parse_key(key.substr(0, space), key.substr(space + 1), &at, &before, &after);
        for (size_t i = 0; i < before.size(); ++i) {
            if (image.byte_at(Place{at.bank, uint16_t(at.address + i)}) != before[i]) {
                stale.push_back(entry.file + ":" + std::to_string(entry.line) + ": " + key +
                                ": the image no longer holds these bytes there");
                break;
            }
        }
    }
    std::sort(stale.begin(), stale.end());
    return stale;
}

std::vector<std::string> equivalent_list_files(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A path that does not exist also comes back as itself, so the caller's attempt to read it
    // reports the problem.
    if (!fs::is_directory(path, ec)) return {path};
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".txt") files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace sm83mutate
