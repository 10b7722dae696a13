// The fallbacks a differential run logs (--differential-log-fallbacks):
// each must be an entry of game/interpreter_entries.txt or code in RAM.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

// The entries of game/interpreter_entries.txt as (bank, address).
inline std::set<std::pair<int, int>> interpreter_entries() {
    std::set<std::pair<int, int>> out;
    std::ifstream f(QUILLFIRE_INTERPRETER_ENTRIES);
    for (std::string line; std::getline(f, line);) {
        unsigned bank = 0, address = 0;
        if (std::sscanf(line.c_str(), "%x:%x", &bank, &address) == 2) out.emplace(int(bank), int(address));
    }
    return out;
}

// `err`: the differential run's log.
inline void expect_only_listed_fallbacks(const std::string& err) {
    const std::set<std::pair<int, int>> entries = interpreter_entries();
    ASSERT_FALSE(entries.empty());
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        unsigned bank = 0, address = 0;
        if (std::sscanf(line.c_str(), "[DIFF] Generated fallback to interpreter at %x:%x", &bank, &address) != 2)
            continue;
        EXPECT_TRUE(address >= 0x8000 || entries.count({int(bank), int(address)})) << line;
    }
}
