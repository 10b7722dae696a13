// The key frames of the program runs: the hashes a run printed for its
// dumped frames, and those checked in for it in a fixture file
// (fixture/new_game_frames.txt unless named; lines `run frame hash`); and
// the bytes of a run's --dump-state file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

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

// The value of a byte of the state dump: its RAM arrays by address.
class StateDump {
  public:
    explicit StateDump(const std::string& path) {
        std::ifstream f(path);
        text_.assign(std::istreambuf_iterator<char>(f), {});
    }
    uint8_t at(uint16_t address) const {
        if (address >= 0xFF80) return array("hram_ff80_fffe", address - 0xFF80);
        if (address >= 0xD000) return array("wram_bank_1_d000_dfff", address - 0xD000);
        return array("wram_bank_0_c000_cfff", address - 0xC000);
    }
    uint16_t word(uint16_t address) const { return uint16_t(at(address) | at(uint16_t(address + 1)) << 8); }

  private:
    std::string text_;
    uint8_t array(const std::string& name, int index) const {
        size_t p = text_.find("\"" + name + "\"");
        if (p == std::string::npos) return 0;
        p = text_.find('[', p) + 1;
        for (int i = 0; i < index; ++i) p = text_.find(',', p) + 1;
        return uint8_t(std::stoi(text_.substr(p, 4)));
    }
};
