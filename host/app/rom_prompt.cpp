/*
 * Lets the user pick a cartridge file, reads it into memory and prepares a context to run it. The
 * prompt hands over a malloc'ed buffer and the path; the loader compares the bytes with the
 * built-in image, derives a save identifier from the path and then loads and resets. Dialogs and
 * error boxes go through the host callbacks.
 */
#include "host/app/rom_prompt.h"

#include <cstdio>
#include <cstdlib>

#include "host/app/builtin_cartridge.h"
#include "runtime/cartridge.h"
#include "runtime/dispatch.h"
#include "runtime/input_file.h"

namespace {

// Closes the file when there is one and returns null, so each refusal below is a single return
// statement.
uint8_t* fail(const GBRomPromptHost& host, std::FILE* file, const char* text) {
    if (file) std::fclose(file);
    host.show_error(text);
    return nullptr;
}

bool is_save_id_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

uint8_t* gb_prompt_for_rom(uint64_t* size, const GBRomPromptHost& host, std::string* chosen_path) {
    *size = 0;
    std::string path;
    if (!host.choose_path(&path)) return nullptr;

    const GBInputFile input = gbrt_open_input_file(path.c_str());
    // Tested before the null check so that the user is told the more precise reason.
    if (input.status == GBInputStatus::not_regular) return fail(host, nullptr, "ROM file is not a regular file.");
    std::FILE* file = input.file;
    if (!file) return fail(host, nullptr, "Failed to open ROM file.");
    const uint64_t length = input.size;
    // The bounds are checked before the allocation, so malloc gets 1 byte to 32 MiB.
    if (length < 1 || length > GB_MAX_ROM_FILE_SIZE) return fail(host, file, "Invalid ROM file size.");
    auto* buffer = static_cast<uint8_t*>(std::malloc(size_t(length)));
    if (!buffer) return fail(host, file, "Failed to allocate memory for ROM.");
    if (std::fread(buffer, 1, size_t(length), file) != size_t(length)) {
        std::free(buffer);
        return fail(host, file, "Failed to read ROM file.");
    }
    std::fclose(file);
    *size = uint64_t(length);
    if (chosen_path) *chosen_path = path;
    return buffer;
}

bool gb_save_id_for_rom_file(const std::string& path, const char* builtin_id, std::string* id) {
    // "/roms/My Game.gb" becomes "My_Game_gb": the extension stays, with its dot replaced.
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name) {
        if (!is_save_id_character(c)) c = '_';
    }
    // A file that happens to carry the built-in game's name still keeps off its files.
    if (name == builtin_id) name += "_file";
    // Measured after "_file" is added, so the longer name must fit as well. A path ending in '/'
    // leaves an empty name and is refused.
    if (name.empty() || name.size() > GB_SAVE_ID_CAPACITY) return false;
    *id = name;
    return true;
}

GBChosenCartridge gb_load_chosen_cartridge(GBContext* ctx, const uint8_t* data, uint64_t size, const std::string& path,
                                           const GBRomPromptHost& host) {
    if (gb_is_builtin_image(data, size)) return GBChosenCartridge::builtin;
    std::string save_id;
    if (!gb_save_id_for_rom_file(path, GB_BUILTIN_SAVE_ID, &save_id)) {
        host.show_error("ROM file name is too long for its save file.");
        return GBChosenCartridge::builtin;
    }
    gb_context_set_save_id(ctx, save_id.c_str());
    // This and the save identifier are set before the load, and this function does not put them
    // back when it returns `failed`.
    gbrt_set_page_dispatch_table(nullptr);
    std::fprintf(stderr, "[GBRT] Running cartridge file %s in the interpreter only; its save files are named %s\n",
                 path.c_str(), save_id.c_str());
    if (!gb_context_load_rom(ctx, data, size)) {
        std::fprintf(stderr, "Failed to load ROM file: %s\n", path.c_str());
        return GBChosenCartridge::failed;
    }
    // Byte 0x147 of the cartridge header holds the cartridge type; a shorter image has no such
    // byte to read. The value is stored before the reset.
    if (size > 0x147) ctx->mbc_type = data[0x147];
    gb_context_reset(ctx, true);
    return GBChosenCartridge::loaded;
}
