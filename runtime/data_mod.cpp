/*
 * Loads a binary overlay file for the cartridge image and answers byte reads through it, leaving
 * ctx->rom unmodified. Loading checks the header against the image's size and digest, then takes
 * the entries one by one, comparing the source bytes each carries with the image before keeping
 * its replacement bytes. The finished overlay hangs on ctx->data_mod, which owns it until the next
 * load or unload. Entries are accepted only in ascending order without overlap, and the read path
 * depends on that. An image must be in ctx->rom before a load.
 */
#include "runtime/data_mod.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/input_file.h"
#include "runtime/sha256.h"

namespace {

constexpr uint8_t MAGIC[8] = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
constexpr uint32_t FORMAT_VERSION = 1;
constexpr uint32_t HEADER_SIZE = 92;
constexpr uint32_t MAX_ENTRIES = 4096;
// Limit on the sum of all entry lengths, 1 MiB, not on a single entry.
constexpr uint64_t MAX_REPLACED_BYTES = 1u << 20;

// Header fields by offset.
constexpr size_t AT_VERSION = 8;
constexpr size_t AT_HEADER_SIZE = 12;
constexpr size_t AT_IMAGE_SIZE = 16;
constexpr size_t AT_IMAGE_DIGEST = 24;
constexpr size_t AT_IDENTIFIER = 56;
constexpr size_t AT_ENTRY_COUNT = 88;
static_assert(AT_ENTRY_COUNT + 4 == HEADER_SIZE);

// Assembles the value byte by byte, so neither host byte order nor alignment matters: 5C 00 00 00
// gives 92.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

bool read_exact(FILE* file, void* out, size_t size) { return size == 0 || std::fread(out, 1, size, file) == size; }

// Also takes a partly built overlay: entry_count covers only entries whose replacement is stored,
// and is 0 if the entry array could not be allocated.
void free_overlay(GBDataModOverlay* overlay) {
    if (!overlay) return;
    for (uint32_t i = 0; i < overlay->entry_count; ++i) std::free(overlay->entries[i].replacement);
    std::free(overlay->entries);
    std::free(overlay);
}

// Reads and checks one entry; on success it is appended to the overlay.
int read_entry(const GBContext* ctx, FILE* file, GBDataModOverlay* overlay, uint64_t* next_free, uint64_t* replaced) {
    uint8_t fields[8];
    if (!read_exact(file, fields, sizeof fields)) return GB_DATA_MOD_INVALID_ARTIFACT;
    const uint64_t offset = le32(fields);
    const uint64_t length = le32(fields + 4);
    if (length == 0) return GB_DATA_MOD_INVALID_ARTIFACT;
    // The subtraction cannot wrap because offset is checked first. With an image of 0x8000 bytes,
    // offset 0x7FFE accepts length 2 and refuses 3.
    if (offset > ctx->rom_size || ctx->rom_size - offset < length) return GB_DATA_MOD_INVALID_ARTIFACT;
    // next_free is the end of the previous entry, so adjacent entries pass, while overlapping,
    // repeated or unsorted ones fail.
    if (offset < *next_free || *replaced + length > MAX_REPLACED_BYTES) return GB_DATA_MOD_INVALID_ARTIFACT;
    // The source bytes are compared a chunk at a time as they are read.
    bool source_matches = true;
    uint8_t chunk[4096];
    for (uint64_t done = 0; done < length;) {
        const size_t n = size_t(length - done < sizeof chunk ? length - done : sizeof chunk);
        if (!read_exact(file, chunk, n)) return GB_DATA_MOD_INVALID_ARTIFACT;
        // A mismatch does not end the loop, since the file must still advance to the replacement
        // bytes that follow.
        if (std::memcmp(chunk, ctx->rom + offset + done, n) != 0) source_matches = false;
        done += n;
    }
    uint8_t* replacement = static_cast<uint8_t*>(std::malloc(length));
    if (!replacement) return GB_DATA_MOD_OUT_OF_MEMORY;
    const bool complete = read_exact(file, replacement, length);
    // A truncated entry is reported as invalid even if its source bytes also differed.
    if (!complete || !source_matches) {
        std::free(replacement);
        return complete ? GB_DATA_MOD_SOURCE_MISMATCH : GB_DATA_MOD_INVALID_ARTIFACT;
    }
    overlay->entries[overlay->entry_count++] = GBDataModEntry{uint32_t(offset), uint32_t(length), replacement};
    *next_free = offset + length;
    *replaced += length;
    return GB_DATA_MOD_OK;
}

int read_overlay(const GBContext* ctx, FILE* file, GBDataModOverlay** out) {
    uint8_t header[HEADER_SIZE];
    if (!read_exact(file, header, sizeof header) || std::memcmp(header, MAGIC, sizeof MAGIC) != 0) {
        return GB_DATA_MOD_INVALID_ARTIFACT;
    }
    // Tested before the header size, so another format version reports an ABI mismatch rather than
    // an invalid artifact.
    if (le32(header + AT_VERSION) != FORMAT_VERSION) return GB_DATA_MOD_ABI_MISMATCH;
    if (le32(header + AT_HEADER_SIZE) != HEADER_SIZE) return GB_DATA_MOD_INVALID_ARTIFACT;
    if (le64(header + AT_IMAGE_SIZE) != ctx->rom_size) return GB_DATA_MOD_ROM_MISMATCH;
    uint8_t digest[32];
    // Hashing the whole image is left until the cheaper size comparison has passed.
    gbrt_sha256(ctx->rom, size_t(ctx->rom_size), digest);
    if (std::memcmp(digest, header + AT_IMAGE_DIGEST, sizeof digest) != 0) return GB_DATA_MOD_ROM_MISMATCH;
    const uint32_t count = le32(header + AT_ENTRY_COUNT);
    if (count < 1 || count > MAX_ENTRIES) return GB_DATA_MOD_INVALID_ARTIFACT;

    auto* overlay = static_cast<GBDataModOverlay*>(std::calloc(1, sizeof(GBDataModOverlay)));
    if (!overlay) return GB_DATA_MOD_OUT_OF_MEMORY;
    std::memcpy(overlay->identifier, header + AT_IDENTIFIER, sizeof overlay->identifier);
    overlay->entries = static_cast<GBDataModEntry*>(std::calloc(count, sizeof(GBDataModEntry)));
    int status = overlay->entries ? GB_DATA_MOD_OK : GB_DATA_MOD_OUT_OF_MEMORY;
    uint64_t next_free = 0;
    uint64_t replaced = 0;
    for (uint32_t i = 0; i < count && status == GB_DATA_MOD_OK; ++i) {
        status = read_entry(ctx, file, overlay, &next_free, &replaced);
    }
    // The file must end right after the last entry. fgetc returns EOF for a read error too, hence
    // the ferror test.
    if (status == GB_DATA_MOD_OK && (std::fgetc(file) != EOF || std::ferror(file))) {
        status = GB_DATA_MOD_INVALID_ARTIFACT;
    }
    if (status != GB_DATA_MOD_OK) {
        free_overlay(overlay);
        return status;
    }
    *out = overlay;
    return GB_DATA_MOD_OK;
}

}  // namespace

int gbrt_data_mod_load_file(GBContext* ctx, const char* path) {
    if (!ctx) return GB_DATA_MOD_INVALID_ARGUMENT;
    // The old overlay goes first, so any failure below, even a null path, leaves the context with
    // none.
    gbrt_data_mod_unload(ctx);
    if (!path || !*path || !ctx->rom) return GB_DATA_MOD_INVALID_ARGUMENT;
    const GBInputFile input = gbrt_open_input_file(path);
    if (input.status == GBInputStatus::not_regular) {
        std::fprintf(stderr, "[DATA-MOD] Not a regular file: %s\n", path);
        return GB_DATA_MOD_IO_ERROR;
    }
    FILE* file = input.file;
    if (!file) return GB_DATA_MOD_IO_ERROR;
    GBDataModOverlay* overlay = nullptr;
    int status = read_overlay(ctx, file, &overlay);
    std::fclose(file);
    if (status == GB_DATA_MOD_OK) ctx->data_mod = overlay;
    return status;
}

void gbrt_data_mod_unload(GBContext* ctx) {
    if (!ctx || !ctx->data_mod) return;
    free_overlay(ctx->data_mod);
    ctx->data_mod = nullptr;
}

size_t gbrt_data_mod_entry_count(const GBContext* ctx) { return ctx && ctx->data_mod ? ctx->data_mod->entry_count : 0; }

uint8_t gbrt_data_mod_read_rom(const GBContext* ctx, uint64_t offset, bool image_only) {
    if (!ctx || !ctx->rom || offset >= ctx->rom_size) return 0xFF;
    const GBDataModOverlay* overlay = ctx->data_mod;
    if (image_only || !overlay) return ctx->rom[offset];
    for (uint32_t i = 0; i < overlay->entry_count; ++i) {
        const GBDataModEntry& entry = overlay->entries[i];
        // Entries ascend by offset, so no later one can cover this byte. It also keeps the
        // subtraction below from wrapping.
        if (entry.offset > offset) break;
        // For an entry at 0x150 of length 3, offset 0x152 reads replacement[2]; 0x153 gives 3 and
        // moves on to the next entry.
        if (offset - entry.offset < entry.length) return entry.replacement[offset - entry.offset];
    }
    return ctx->rom[offset];
}

const char* gbrt_data_mod_status_string(int code) {
    switch (code) {
        case GB_DATA_MOD_OK: return "ok";
        case GB_DATA_MOD_INVALID_ARGUMENT: return "invalid argument";
        case GB_DATA_MOD_IO_ERROR: return "I/O error";
        case GB_DATA_MOD_INVALID_ARTIFACT: return "invalid artifact";
        case GB_DATA_MOD_ABI_MISMATCH: return "ABI mismatch";
        case GB_DATA_MOD_ROM_MISMATCH: return "ROM mismatch";
        case GB_DATA_MOD_SOURCE_MISMATCH: return "source byte mismatch";
        case GB_DATA_MOD_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown";
    }
}
