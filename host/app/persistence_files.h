// The battery RAM and clock files on disk: where a file of the persistence
// folder lives, how one is read (exactly its size, or rejected) and how one
// is replaced (through a staging file, never writing the target itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct GBContext;

// The kind of a transactional write, as messages name it.
enum GBPersistenceTestTarget : int {
    GB_PERSISTENCE_BATTERY_RAM = 0,  // "battery RAM"
    GB_PERSISTENCE_RTC_DATA = 1,     // "RTC data"
};

constexpr size_t GB_PERSISTENT_PATH_CAPACITY = 512;  // 511 characters and the terminator

// The lexically normal form of `path`; empty for a null or empty path.
std::string resolve_writable_path(const char* path);

// The folder `path` names, absolute and lexically normal, when it exists as
// a folder; false otherwise.
bool gb_resolve_persistence_dir(const char* path, std::string* folder);

// folder / (the last component of `base` that is not empty, or "game"
// without one, then `suffix`, or ".sav" without one), lexically normal and
// cut to 511 characters; the name alone when `folder` is empty. So a name
// from a cartridge (its title) never reaches outside the folder.
void gb_persistent_path(char out[GB_PERSISTENT_PATH_CAPACITY], const std::string& folder, const char* base,
                        const char* suffix);

// Reads the file at `path` into `buffer` when it holds exactly `size` bytes.
// A missing file gives false silently; a file of any other size, or a path
// that is not a regular file (a link, a FIFO, a device; opened without
// waiting), is rejected: the context's persistence_rejected flag is set (no
// automatic save replaces it for the rest of the run), the rejection is
// printed and `buffer` stays as it was.
bool gb_load_persisted_file(GBContext* ctx, const char* path, uint8_t* buffer, uint64_t size,
                            GBPersistenceTestTarget kind);

// The battery and clock callbacks' work on the file of `folder` that
// gb_persistent_path names for `id` and `suffix`: read as
// gb_load_persisted_file does, or replaced through a transaction.
bool gb_load_persistent_file(GBContext* ctx, const std::string& folder, const char* id, const char* suffix,
                             uint8_t* buffer, uint64_t size, GBPersistenceTestTarget kind);
bool gb_save_persistent_file(const std::string& folder, const char* id, const char* suffix, const uint8_t* data,
                             uint64_t size, GBPersistenceTestTarget kind);

// Writes `data` to "<target>.tmp-v1", puts it on the disk and renames it over
// `target`. Every failure is printed, ends with "previous file retained" and
// leaves `target` as it was. A target that is not a regular file (a link, a
// FIFO, a device) or that is read-only is refused and left alone: "refused
// '<target>': <reason>". A folder that refuses the staging file is also
// named once: "[GBRT] Save folder '<folder>' is not writable: <reason>".
bool write_persistence_transaction(const char* target, const void* data, size_t size, GBPersistenceTestTarget kind);
