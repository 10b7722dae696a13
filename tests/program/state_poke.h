// A byte of work RAM bank 0 ($C000-$CFFF) changed in a savestate file the
// program wrote (--save-state-file), for the runs that start from a state
// no input reaches yet.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "runtime/savestate.h"

// False when the file is not a savestate of this version or is too short.
inline bool poke_state(const std::string& path, uint16_t address, uint8_t value) {
    if (address < 0xC000 || address >= 0xD000) return false;
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    GBSavestateHeader header{};
    if (!f.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    if (std::memcmp(header.magic, GB_SAVESTATE_MAGIC, sizeof header.magic) != 0 ||
        header.version != GB_SAVESTATE_VERSION)
        return false;
    const std::streamoff at = std::streamoff(sizeof header + sizeof(GBSavestateCore) + header.eram_size) +
                              std::streamoff(address - 0xC000);
    f.seekg(0, std::ios::end);
    if (f.tellg() <= at) return false;
    f.seekp(at);
    f.put(char(value));
    return bool(f);
}
