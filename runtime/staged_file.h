// Files written through a staging file "<target>.tmp-v1" that replaces the
// target only once it is complete on disk, so a failed write leaves the
// previous file as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr const char* GB_STAGE_SUFFIX = ".tmp-v1";

// The step of a staged write that failed.
enum class GBStageStep : uint8_t { none, open, write, flush, sync, close, replace };

struct GBStagedFile {
    std::string target;
    std::string stage;
    FILE* file = nullptr;  // the open staging file
    uint64_t written = 0;  // bytes gbrt_staged_write has written
    GBStageStep failed = GBStageStep::none;
    int error = 0;  // errno of the failed step, 0 when it set none
};

// The file-system calls of a staged write, each with the C library's or the
// system's convention for failure (null, a short count, non-zero). Tests
// replace them to fail one step.
struct GBStagedFileCalls {
    FILE* (*open)(const char* path);  // create or truncate for binary writing
    size_t (*write)(const void* data, size_t size, FILE* file);
    int (*flush)(FILE* file);
    int (*sync)(FILE* file);  // the file's data on the disk
    int (*close)(FILE* file);
    int (*replace)(const char* stage, const char* target);  // atomic, overwriting the target
    int (*sync_folder)(const char* folder);                 // the rename on the disk
};

extern const GBStagedFileCalls gbrt_system_staged_file_calls;
extern const GBStagedFileCalls* gbrt_staged_file_calls;  // the system's unless a test replaced them

// Creates (or truncates) the staging file beside the target.
bool gbrt_staged_open(GBStagedFile* staged, const char* target);
// Writes to the staging file, counting the bytes in `written`.
bool gbrt_staged_write(GBStagedFile* staged, const void* data, size_t size);
// Flushes the staging file to disk, closes it and renames it over the target;
// on any failure the staging file is removed and the target is untouched.
bool gbrt_staged_commit(GBStagedFile* staged);
// Closes and removes the staging file.
void gbrt_staged_discard(GBStagedFile* staged);
