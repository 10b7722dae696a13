// The layout log lists its places in bank and address order, each under a
// `### BB:AAAA name` heading.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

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

}  // namespace
