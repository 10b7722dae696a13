// Files written through a staging file "<target>.tmp-v1" that replaces the
// target only once it is complete on disk, so a failed write leaves the
// previous file as it was. The stage is always created new (a stale one is
// removed first, a link there is never followed); an existing target must be
// a regular file its owner may write, and the new file keeps its mode.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr const char* GB_STAGE_SUFFIX = ".tmp-v1";

// The step of a staged write that failed; `target` is a refused target.
enum class GBStageStep : uint8_t { none, target, open, write, flush, sync, close, replace };

// Why an existing target was refused.
enum class GBStageRefusal : uint8_t { none, not_regular_file, read_only };

struct GBStagedFile {
    std::string target;
    std::string stage;
    FILE* file = nullptr;  // the open staging file
    uint64_t written = 0;  // bytes gbrt_staged_write has written
    GBStageStep failed = GBStageStep::none;
    GBStageRefusal refusal = GBStageRefusal::none;
    int error = 0;  // errno of the failed step, 0 when it set none
};

// What is at a path, not following a link.
struct GBStagedTarget {
    bool exists = false;
    bool regular = false;   // a regular file (not a link, folder, FIFO, device or socket)
    bool writable = false;  // its owner may write it and so may this process
    unsigned mode = 0;      // its permission bits
};

// The file-system calls of a staged write, each with the C library's or the
// system's convention for failure (null, a short count, non-zero, errno
// set). Tests replace them to fail one step.
struct GBStagedFileCalls {
    int (*inspect)(const char* path, GBStagedTarget* out);  // 0 also when nothing is there
    int (*remove)(const char* path);                        // a file or a link itself, never what it names
    // Creates the file new (failing when anything is there, a link included)
    // for binary writing, with exactly the permission bits `mode`, or with
    // the system's default for new files when `mode` is negative.
    FILE* (*open)(const char* path, int mode);
    size_t (*write)(const void* data, size_t size, FILE* file);
    int (*flush)(FILE* file);
    int (*sync)(FILE* file);  // the file's data on the disk
    int (*close)(FILE* file);
    int (*replace)(const char* stage, const char* target);  // atomic, overwriting the target
    int (*sync_folder)(const char* folder);                 // the rename on the disk
};

extern const GBStagedFileCalls gbrt_system_staged_file_calls;
extern const GBStagedFileCalls* gbrt_staged_file_calls;  // the system's unless a test replaced them

// Checks the target and creates the staging file beside it. False with
// `failed` = target and the refusal when the target is there but is not a
// regular file or is read-only: the user's link, device or protected file is
// left alone.
bool gbrt_staged_open(GBStagedFile* staged, const char* target);
// Writes to the staging file, counting the bytes in `written`.
bool gbrt_staged_write(GBStagedFile* staged, const void* data, size_t size);
// Flushes the staging file to disk, closes it and renames it over the target;
// on any failure the staging file is removed and the target is untouched.
bool gbrt_staged_commit(GBStagedFile* staged);
// Closes and removes the staging file.
void gbrt_staged_discard(GBStagedFile* staged);

// "not a regular file" or "the file is read-only"; null for no refusal.
const char* gbrt_stage_refusal_text(GBStageRefusal refusal);
// For a refused target, prints "[GBRT] Refusing to replace <target>: <reason>"
// on standard error; nothing otherwise.
void gbrt_report_refused_target(const GBStagedFile& staged);
