// The public test ROMs whose translated code this test build holds.
#pragma once

#include <string>
#include <vector>

#include "runtime/dispatch.h"

struct TranslatedRom {
    const char* rom;  // path below the test-ROM folder
    const GBTranslatedImage* image;
};

// The translated image of a ROM, or null when the build has none.
const GBTranslatedImage* find_translated_rom(const std::string& rom);
std::vector<TranslatedRom> translated_roms();
