// The start-up offer to run another cartridge file instead of the built-in
// image, the save identifier such a file gets, and its loading.
#pragma once

#include <cstdint>
#include <string>

struct GBContext;

// Where the file dialog and its error box come from.
struct GBRomPromptHost {
    // Shows the dialog; true with the chosen path, false when cancelled.
    bool (*choose_path)(std::string* path);
    // Tells the user why the chosen file cannot be used.
    void (*show_error)(const char* text);
};

// The dialog, then the file read whole with its checks. Returns the bytes
// (free them with std::free) and their count in `size`, or null when the
// dialog was cancelled or the file is unusable (the user has been told).
// `chosen_path`, when given, receives the file's path.
uint8_t* gb_prompt_for_rom(uint64_t* size, const GBRomPromptHost& host, std::string* chosen_path = nullptr);

constexpr uint64_t GB_MAX_ROM_FILE_SIZE = 0x2000000;  // 32 MiB
constexpr size_t GB_SAVE_ID_CAPACITY = 63;            // characters, without the terminator

// The save identifier of a cartridge file other than the built-in image:
// its file name with every character other than letters, digits, '_' and
// '-' replaced by '_'. False when that does not fit a save identifier.
bool gb_save_id_for_rom_file(const std::string& path, const char* builtin_id, std::string* id);

// Loads a chosen file in place of the built-in image and resets to power-on.
// A cartridge other than the built-in one gets a save identifier of its own
// (so it never touches the built-in game's files) and runs in the interpreter
// only. A file name too long for a save identifier is shown through `host`
// and keeps the built-in image (true); false when the image cannot be loaded.
bool gb_load_chosen_cartridge(GBContext* ctx, const uint8_t* data, uint64_t size, const std::string& path,
                              const GBRomPromptHost& host);
