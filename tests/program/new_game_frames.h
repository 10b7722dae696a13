// The key frames of the program runs: the hashes a run printed for its
// dumped frames, and those checked in for it in a fixture file
// (fixture/new_game_frames.txt unless named; lines `run frame hash`).
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

inline std::map<int, std::string> frame_hashes(const std::string& out) {
    std::map<int, std::string> hashes;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0;
        char hash[9] = {};
        if (std::sscanf(line.c_str(), "[AUTO] Frame %d hash: %8s", &frame, hash) == 2) hashes[frame] = hash;
    }
    return hashes;
}

inline std::map<int, std::string> expected_hashes(const std::string& run,
                                                  const std::string& file = "new_game_frames.txt") {
    std::map<int, std::string> hashes;
    std::ifstream f(std::string(FIXTURE_DIR) + "/" + file);
    for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, hash;
        int frame = 0;
        if (words >> name >> frame >> hash && name == run) hashes[frame] = hash;
    }
    return hashes;
}

// The bytes of a `--dump-state` array ("wram_bank_0_c000_cfff").
inline std::vector<uint8_t> dumped_bytes(const std::string& dump, const std::string& key) {
    std::vector<uint8_t> out;
    size_t at = dump.find("\"" + key + "\": [");
    if (at == std::string::npos) return out;
    std::istringstream numbers(dump.substr(at + key.size() + 5, dump.find(']', at) - at - key.size() - 5));
    for (std::string n; std::getline(numbers, n, ',');) out.push_back(uint8_t(std::stoi(n)));
    return out;
}
