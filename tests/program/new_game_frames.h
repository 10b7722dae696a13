// The key frames of the program runs: the hashes a run printed for its
// dumped frames, and those checked in for it in a fixture file
// (fixture/new_game_frames.txt unless named; lines `run frame hash`), which
// scripts/key-frames rewrites.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The lines `run frame hash` of a key-frame file for one run.
inline std::map<int, std::string> hashes_in(const std::string& text, const std::string& run) {
    std::map<int, std::string> hashes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, hash;
        int frame = 0;
        if (words >> name >> frame >> hash && name == run) hashes[frame] = hash;
    }
    return hashes;
}

// The text with the run's lines replaced by `hashes`, in frame order where
// its first line stood (at the end for a run not listed yet); the other
// lines as they were.
inline std::string with_hashes(const std::string& text, const std::string& run,
                               const std::map<int, std::string>& hashes) {
    std::string lines_of_run;
    for (const auto& [frame, hash] : hashes) lines_of_run += run + " " + std::to_string(frame) + " " + hash + "\n";
    std::string out;
    bool placed = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        if (line.empty() || line[0] == '#' || !(words >> name) || name != run) {
            out += line + "\n";
        } else if (!placed) {
            out += lines_of_run;
            placed = true;
        }
    }
    return placed ? out : out + lines_of_run;
}

// The checked-in key frames of a run (FIXTURE_DIR/file). Compared with the
// hashes a run printed, they match; with QUILLFIRE_REWRITE_KEY_FRAMES set
// (scripts/key-frames) a difference rewrites the run's lines in the file
// instead, under a lock, since the runs of one file write it in parallel.
struct KeyFrames {
    std::string run, path;
    std::map<int, std::string> hashes;
};

inline KeyFrames expected_hashes(const std::string& run, const std::string& file = "new_game_frames.txt") {
    const std::string path = std::string(FIXTURE_DIR) + "/" + file;
    std::ifstream f(path, std::ios::binary);
    return {run, path, hashes_in(std::string(std::istreambuf_iterator<char>(f), {}), run)};
}

inline void rewrite_key_frames(const std::string& path, const std::string& run,
                               const std::map<int, std::string>& hashes) {
    const std::string lock_path = (std::filesystem::temp_directory_path() / "quillfire_key_frames.lock").string();
    const int lock = ::open(lock_path.c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(path + ".new", std::ios::binary) << with_hashes(text, run, hashes);
    std::rename((path + ".new").c_str(), path.c_str());
    if (lock >= 0) ::close(lock);
}

inline bool operator==(const std::map<int, std::string>& printed, const KeyFrames& expected) {
    if (printed == expected.hashes) return true;
    if (!std::getenv("QUILLFIRE_REWRITE_KEY_FRAMES") || printed.empty()) return false;
    rewrite_key_frames(expected.path, expected.run, printed);
    return true;
}

inline void PrintTo(const KeyFrames& k, std::ostream* os) { *os << testing::PrintToString(k.hashes); }

// The bytes of a `--dump-state` array ("wram_bank_0_c000_cfff").
inline std::vector<uint8_t> dumped_bytes(const std::string& dump, const std::string& key) {
    std::vector<uint8_t> out;
    size_t at = dump.find("\"" + key + "\": [");
    if (at == std::string::npos) return out;
    std::istringstream numbers(dump.substr(at + key.size() + 5, dump.find(']', at) - at - key.size() - 5));
    for (std::string n; std::getline(numbers, n, ',');) out.push_back(uint8_t(std::stoi(n)));
    return out;
}
