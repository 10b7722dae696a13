// The sound data of one bank from its readable source: the track table (one
// entry per sound number: slot, hardware channel, track) and the tracks, each
// a 4-byte header and 2-byte events. The language is in README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sm83tracks {

// Where a bank's data begins: $4000 holds the bank's own number.
constexpr uint16_t kBankDataStart = 0x4001;
constexpr uint16_t kBankEnd = 0x8000;

struct SoundEntry {
    unsigned number;   // sound number
    unsigned slot;     // channel slot 0-5
    unsigned channel;  // 0 pulse 1, 1 pulse 2, 2 wave, 3 noise
    std::string track;
};

struct Track {
    std::string name;
    std::vector<uint8_t> bytes;  // header and events
};

struct SoundBank {
    unsigned bank = 0;  // $70-$75; 0 when the source names none
    std::vector<SoundEntry> sounds;
    std::vector<Track> tracks;
};

// Reads a source. False with "line N: reason" in *error when it is not valid.
bool parse_sound_bank(const std::string& source, SoundBank* bank, std::string* error);

// The bank's bytes from $4001: the track table, then the tracks in source
// order. False with the reason in *error when they do not fit in the bank or
// the source names no bank or no sound.
bool layout_sound_bank(const SoundBank& bank, std::vector<uint8_t>* bytes, std::string* error);

// parse_sound_bank() and layout_sound_bank() in one.
bool build_sound_bank(const std::string& source, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace sm83tracks
