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

enum class GBChosenCartridge {
    loaded,   // the chosen image runs
    builtin,  // the built-in image is to run: the file is that image, or its name does not fit a save name
    failed,   // the image could not be loaded
};

// Loads a chosen file in place of the built-in image and resets to power-on;
// the context need hold no image before. A cartridge other than the built-in
// one gets a save identifier of its own (so it never touches the built-in
// game's files), runs in the interpreter only, and a line on standard error
// says both. A file name too long for a save identifier is shown through
// `host`. For `builtin` nothing is loaded: the caller starts the built-in
// image, with its translated routines.
GBChosenCartridge gb_load_chosen_cartridge(GBContext* ctx, const uint8_t* data, uint64_t size, const std::string& path,
                                           const GBRomPromptHost& host);
