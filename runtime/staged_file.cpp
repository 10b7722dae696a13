#include "runtime/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

std::string folder_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a finished rename durable; a folder that cannot be synced keeps the
// file all the same, so this is best effort.
void sync_folder(const std::string& path) {
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool gbrt_staged_open(GBStagedFile* staged, const char* target) {
    if (!staged || !target || !*target) return false;
    staged->target = target;
    staged->stage = staged->target + GB_STAGE_SUFFIX;
    staged->file = std::fopen(staged->stage.c_str(), "wb");
    return staged->file != nullptr;
}

bool gbrt_staged_commit(GBStagedFile* staged) {
    if (!staged || !staged->file) return false;
    FILE* file = staged->file;
    staged->file = nullptr;
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    ok = ok && ::fsync(::fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(staged->stage.c_str(), staged->target.c_str()) == 0;
    if (!ok) {
        std::remove(staged->stage.c_str());
        return false;
    }
    sync_folder(staged->target);
    return true;
}

void gbrt_staged_discard(GBStagedFile* staged) {
    if (!staged) return;
    if (staged->file) {
        std::fclose(staged->file);
        staged->file = nullptr;
    }
    if (!staged->stage.empty()) std::remove(staged->stage.c_str());
}
