// The layout log lists its places in bank and address order, each under a
// `### BB:AAAA name` heading, and each heading agrees with the assembler's
// map: its name a label or section at its place, or, for a place that is no
// entry of ours (taken out of the entry list, left free), the place free or
// inside an instruction and the name no label.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_data.h"

namespace {

TEST(LayoutLog, PlacesInBankAndAddressOrder) {
    std::istringstream in(read_file(std::string(GAME_DIR) + "/LAYOUT.md"));
    std::string line, previous;
    unsigned last = 0, places = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("### ", 0) != 0) continue;
        unsigned bank, address;
        char colon;
        ASSERT_EQ(std::sscanf(line.c_str() + 4, "%2x%c%4x", &bank, &colon, &address), 3) << "line " << number;
        ASSERT_EQ(colon, ':') << "line " << number;
        const unsigned place = bank << 16 | address;
        EXPECT_GT(place, last) << "line " << number << ": " << line << " after " << previous;
        last = place, previous = line, ++places;
    }
    EXPECT_GT(places, 0u);
}

// What the map (`sm83asm map 2`) says of the image's places.
struct ImageMap {
    std::map<unsigned, std::set<std::string>> names;  // labels and sections by place
    std::set<std::string> labels;
    std::vector<std::pair<unsigned, unsigned>> free, pieces;  // (place, size); pieces: code and data
};

const ImageMap& image_map() {
    static const ImageMap m = [] {
        ImageMap out;
        std::ifstream in(BUILTIN_MAP);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind, region, at, name;
            unsigned bank = 0, address = 0, size = 0;
            words >> kind;
            if (kind == "symbol" || kind == "section") {
                words >> region >> at;
                if (kind == "symbol") words >> name;
                if (kind == "section") words >> size;
                words >> name;
            } else if (kind == "free" || kind == "code" || kind == "data") {
                words >> at >> size;
            } else {
                continue;
            }
            if (std::sscanf(at.c_str(), "%x:%x", &bank, &address) != 2) continue;
            const unsigned place = bank << 16 | address;
            if (kind == "symbol" || kind == "section") out.names[place].insert(name);
            if (kind == "symbol") out.labels.insert(name);
            if (kind == "free") out.free.emplace_back(place, size);
            if (kind == "code" || kind == "data") out.pieces.emplace_back(place, size);
        }
        return out;
    }();
    return m;
}

bool within(const std::vector<std::pair<unsigned, unsigned>>& spans, unsigned place, bool inside_only) {
    for (const auto& [start, size] : spans) {
        if (place >= start + (inside_only ? 1 : 0) && place < start + size) return true;
    }
    return false;
}

TEST(LayoutLog, EveryHeadingAgreesWithTheMap) {
    const ImageMap& m = image_map();
    ASSERT_FALSE(m.labels.empty()) << BUILTIN_MAP;
    std::istringstream in(read_file(std::string(GAME_DIR) + "/LAYOUT.md"));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("### ", 0) != 0) continue;
        unsigned bank = 0, address = 0;
        if (std::sscanf(line.c_str() + 4, "%x:%x", &bank, &address) != 2) continue;  // the order test reports it
        const unsigned place = bank << 16 | address;
        std::string name;
        std::istringstream(line.substr(12)) >> name;
        if (!name.empty() && name.back() == ',') name.pop_back();
        const bool named = !name.empty() && name[0] != '(';
        if (named && m.names.count(place) && m.names.at(place).count(name)) continue;
        const bool no_entry = within(m.free, place, false) || within(m.pieces, place, true);
        EXPECT_TRUE(no_entry) << "line " << number << ": " << line
                              << ": no label or section of that name there, and the place is an instruction start";
        if (named) {
            EXPECT_FALSE(m.labels.count(name)) << "line " << number << ": " << line << ": the label sits elsewhere";
        }
    }
}

}  // namespace
