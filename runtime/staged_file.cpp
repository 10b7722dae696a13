#include "runtime/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

FILE* system_open(const char* path) { return std::fopen(path, "wb"); }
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
    errno = 0;
    if (call()) return true;
    if (staged->failed == GBStageStep::none) {
        staged->failed = step;
        staged->error = errno;
    }
    return false;
}

}  // namespace

const GBStagedFileCalls gbrt_system_staged_file_calls = {
    system_open, system_write, system_flush, system_sync, system_close, system_replace, system_sync_folder,
};
const GBStagedFileCalls* gbrt_staged_file_calls = &gbrt_system_staged_file_calls;

bool gbrt_staged_open(GBStagedFile* staged, const char* target) {
    if (!staged || !target || !*target) return false;
    staged->target = target;
    staged->stage = staged->target + GB_STAGE_SUFFIX;
    staged->written = 0;
    staged->failed = GBStageStep::none;
    staged->error = 0;
    return run_step(staged, GBStageStep::open, [&] {
        staged->file = gbrt_staged_file_calls->open(staged->stage.c_str());
        return staged->file != nullptr;
    });
}

bool gbrt_staged_write(GBStagedFile* staged, const void* data, size_t size) {
    if (!staged || !staged->file) return false;
    if (size == 0) return true;
    return run_step(staged, GBStageStep::write, [&] {
        size_t wrote = gbrt_staged_file_calls->write(data, size, staged->file);
        staged->written += wrote;
        return wrote == size;
    });
}

bool gbrt_staged_commit(GBStagedFile* staged) {
    if (!staged || !staged->file) return false;
    const GBStagedFileCalls& calls = *gbrt_staged_file_calls;
    FILE* file = staged->file;
    staged->file = nullptr;
    bool ok = staged->failed == GBStageStep::none;
    ok = ok && run_step(staged, GBStageStep::flush, [&] { return calls.flush(file) == 0 && !std::ferror(file); });
    ok = ok && run_step(staged, GBStageStep::sync, [&] { return calls.sync(file) == 0; });
    // Closed whatever happened before.
    ok = run_step(staged, GBStageStep::close, [&] { return calls.close(file) == 0; }) && ok;
    ok = ok && run_step(staged, GBStageStep::replace,
                        [&] { return calls.replace(staged->stage.c_str(), staged->target.c_str()) == 0; });
    if (!ok) {
        std::remove(staged->stage.c_str());
        return false;
    }
    // The rename is done and the file's data is on the disk; a folder that
    // cannot be synced leaves only the rename's durability to the system.
    calls.sync_folder(folder_of(staged->target).c_str());
    return true;
}

void gbrt_staged_discard(GBStagedFile* staged) {
    if (!staged) return;
    if (staged->file) {
        gbrt_staged_file_calls->close(staged->file);
        staged->file = nullptr;
    }
    if (!staged->stage.empty()) std::remove(staged->stage.c_str());
}
