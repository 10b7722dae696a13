/*
 * Replaces a file so that its name leads to either the old contents or the complete new ones. Open
 * inspects the target and creates a stage file beside it, writes go to the stage, and commit
 * flushes, syncs, closes and renames it over the target. Discard drops a stage that was not
 * committed. Every step runs through a replaceable table of calls, and the first one to fail is
 * kept with its errno in the GBStagedFile.
 */
#include "runtime/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Examples: "saves/a.sav" gives "saves", "a.sav" gives "." and "/a.sav" gives "/".
std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing file is a success with exists left false; only other errors return -1. lstat does not
// follow a symbolic link, so a link counts as not regular and open refuses it.
int system_inspect(const char* path, GBStagedTarget* out) {
    *out = {};
    struct stat info {};
    if (::lstat(path, &info) != 0) return errno == ENOENT ? 0 : -1;
    out->exists = true;
    out->regular = S_ISREG(info.st_mode);
    out->mode = unsigned(info.st_mode & 0777);
    // The owner's write bit counts for every user (root included); a file of
    // another user that this process may not write is read-only to it too.
    // A read-only file system is the folder's matter, reported by the stage.
    const bool owner_may_write = (info.st_mode & S_IWUSR) != 0;
    const bool process_may_write = ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0 || errno != EACCES;
    out->writable = owner_may_write && process_may_write;
    return 0;
}

int system_remove(const char* path) { return ::unlink(path); }

FILE* system_open(const char* path, int mode) {
    // O_EXCL makes the open fail if anything already has this name, so an existing file is never
    // truncated. A negative mode means there is no old file to copy permissions from: 0666 then
    // applies, reduced by the process's mask.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode < 0 ? 0666 : mode_t(mode));
    if (fd < 0) return nullptr;
    // The permission bits exactly, whatever the process's file-creation mask.
    FILE* file = mode < 0 || ::fchmod(fd, mode_t(mode)) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        // close and unlink may overwrite errno, and run_step reads it after this function returns.
        const int error = errno;
        ::close(fd);
        ::unlink(path);
        errno = error;
    }
    return file;
}

size_t system_write(const void* data, size_t size, FILE* file) { return std::fwrite(data, 1, size, file); }
int system_flush(FILE* file) { return std::fflush(file); }
int system_sync(FILE* file) { return ::fsync(::fileno(file)); }
int system_close(FILE* file) { return std::fclose(file); }
int system_replace(const char* stage, const char* target) { return std::rename(stage, target); }

int system_sync_folder(const char* folder) {
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    ::close(fd);
    return result;
}

// Runs one step; on failure records it with its errno.
template <typename Step>
bool run_step(GBStagedFile* staged, GBStageStep step, Step call) {
    // Cleared so that a call which fails without setting errno does not record a stale value.
    errno = 0;
    if (call()) return true;
    // Only the first failure is kept: if a write runs out of space and the close then fails too,
    // the write and its ENOSPC are what the caller sees.
    if (staged->failed == GBStageStep::none) {
        staged->failed = step;
        staged->error = errno;
    }
    return false;
}

}  // namespace

const GBStagedFileCalls gbrt_system_staged_file_calls = {
    system_inspect, system_remove, system_open,    system_write,       system_flush,
    system_sync,    system_close,  system_replace, system_sync_folder,
};
const GBStagedFileCalls* gbrt_staged_file_calls = &gbrt_system_staged_file_calls;

bool gbrt_staged_open(GBStagedFile* staged, const char* target) {
    if (!staged || !target || !*target) return false;
    const GBStagedFileCalls& calls = *gbrt_staged_file_calls;
    staged->target = target;
    // Being in the target's own folder normally puts the stage on the same file system, which
    // rename requires.
    staged->stage = staged->target + GB_STAGE_SUFFIX;
    staged->written = 0;
    staged->failed = GBStageStep::none;
    staged->refusal = GBStageRefusal::none;
    staged->error = 0;

    GBStagedTarget existing;
    if (!run_step(staged, GBStageStep::open, [&] { return calls.inspect(target, &existing) == 0; })) return false;
    if (existing.exists && (!existing.regular || !existing.writable)) {
        staged->failed = GBStageStep::target;
        staged->refusal = existing.regular ? GBStageRefusal::read_only : GBStageRefusal::not_regular_file;
        return false;
    }
    // A stage left behind by a run that was stopped goes first: whatever is
    // there, a link included, is removed and never written through.
    const char* stage = staged->stage.c_str();
    if (!run_step(staged, GBStageStep::open, [&] { return calls.remove(stage) == 0 || errno == ENOENT; })) {
        return false;
    }
    return run_step(staged, GBStageStep::open, [&] {
        // The replacement takes over the old file's permission bits; -1 selects the defaults for a
        // new file.
        staged->file = calls.open(stage, existing.exists ? int(existing.mode) : -1);
        return staged->file != nullptr;
    });
}

bool gbrt_staged_write(GBStagedFile* staged, const void* data, size_t size) {
    if (!staged || !staged->file) return false;
    if (size == 0) return true;
    return run_step(staged, GBStageStep::write, [&] {
        size_t wrote = gbrt_staged_file_calls->write(data, size, staged->file);
        // Counts the bytes of a short write too. The file stays open after one, but the recorded
        // failure makes commit give up the stage.
        staged->written += wrote;
        return wrote == size;
    });
}

bool gbrt_staged_commit(GBStagedFile* staged) {
    if (!staged || !staged->file) return false;
    const GBStagedFileCalls& calls = *gbrt_staged_file_calls;
    FILE* file = staged->file;
    // Cleared before any step runs, so a second commit returns false and a later discard does
    // nothing, whatever the outcome here.
    staged->file = nullptr;
    bool ok = staged->failed == GBStageStep::none;
    // ferror also catches an error left on the stream by an earlier write, which a successful
    // flush would not report.
    ok = ok && run_step(staged, GBStageStep::flush, [&] { return calls.flush(file) == 0 && !std::ferror(file); });
    // Must come before the rename, or a power loss could leave the target's name on data that
    // never reached the disk.
    ok = ok && run_step(staged, GBStageStep::sync, [&] { return calls.sync(file) == 0; });
    // Closed whatever happened before.
    ok = run_step(staged, GBStageStep::close, [&] { return calls.close(file) == 0; }) && ok;
    ok = ok && run_step(staged, GBStageStep::replace,
                        [&] { return calls.replace(staged->stage.c_str(), staged->target.c_str()) == 0; });
    if (!ok) {
        // The target still has its old contents here, since the rename is the last step that can
        // clear ok.
        calls.remove(staged->stage.c_str());
        return false;
    }
    // The rename is done and the file's data is on the disk; a folder that
    // cannot be synced leaves only the rename's durability to the system.
    calls.sync_folder(folder_of(staged->target).c_str());
    return true;
}

void gbrt_staged_discard(GBStagedFile* staged) {
    if (!staged) return;
    // A null file means nothing is open, as after a commit, so discard can follow one
    // unconditionally.
    if (staged->file) {
        gbrt_staged_file_calls->close(staged->file);
        staged->file = nullptr;
        gbrt_staged_file_calls->remove(staged->stage.c_str());
    }
}

const char* gbrt_stage_refusal_text(GBStageRefusal refusal) {
    switch (refusal) {
        case GBStageRefusal::not_regular_file: return "not a regular file";
        case GBStageRefusal::read_only: return "the file is read-only";
        case GBStageRefusal::none: break;
    }
    // Null for none, which makes gbrt_report_refused_target print nothing when open failed for
    // another reason.
    return nullptr;
}

void gbrt_report_refused_target(const GBStagedFile& staged) {
    const char* reason = gbrt_stage_refusal_text(staged.refusal);
    if (reason) std::fprintf(stderr, "[GBRT] Refusing to replace %s: %s\n", staged.target.c_str(), reason);
}
