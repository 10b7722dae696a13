/*
 * Loads and replaces the save files of a cartridge. Loading and saving by identifier build their
 * path with the same function, so both reach the same file. A load checks the whole file in a
 * temporary buffer before the caller's memory changes, and a rejected file sets a flag in the
 * context. A save goes through a staged file in the order open, write, commit, and prints a
 * message that depends on the step that failed. The only state kept here is the name of the last
 * folder reported as unwritable.
 */
#include "host/app/persistence_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/context.h"
#include "runtime/input_file.h"
#include "runtime/staged_file.h"

namespace fs = std::filesystem;

namespace {

const char* kind_name(GBPersistenceTestTarget kind) {
    return kind == GB_PERSISTENCE_RTC_DATA ? "RTC data" : "battery RAM";
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The folder that was last reported as refusing files, so it is named once.
std::string g_unwritable_folder_reported;

// Permission errors and a read-only file system concern the folder as a whole; other errors, such
// as a full disk, do not lead to the folder message.
bool folder_refuses_files(int error) { return error == EACCES || error == EPERM || error == EROFS; }

void report_unwritable_folder(const std::string& stage, int error) {
    std::string folder = fs::path(stage).parent_path().string();
    // A bare file name has no parent path, so the current directory is shown as ".".
    if (folder.empty()) folder = ".";
    // Only the latest folder is remembered: failures in A, then B, then A again print A twice.
    if (folder == g_unwritable_folder_reported) return;
    g_unwritable_folder_reported = folder;
    std::fprintf(stderr, "[GBRT] Save folder '%s' is not writable: %s\n", folder.c_str(), std::strerror(error));
}

const char* error_text(int error) { return error ? std::strerror(error) : "unknown error"; }

}  // namespace

std::string resolve_writable_path(const char* path) {
    if (!path || !*path) return {};
    return fs::path(path).lexically_normal().string();
}

bool gb_resolve_persistence_dir(const char* path, std::string* folder) {
    if (!path || !*path) return false;
    std::error_code error;
    // The error_code overloads make a failed lookup return false here instead of throwing.
    // `folder` is written only after the directory check has passed.
    fs::path absolute = fs::absolute(path, error);
    if (error) return false;
    absolute = absolute.lexically_normal();
    fs::file_status status = fs::status(absolute, error);
    if (error || !fs::is_directory(status)) return false;
    *folder = absolute.string();
    return true;
}

void gb_persistent_path(char out[GB_PERSISTENT_PATH_CAPACITY], const std::string& folder, const char* base,
                        const char* suffix) {
    // Only a file name of the folder: a base ending in separators is named by
    // the component before them, one of separators alone by nothing.
    std::string stem;
    if (base && *base) {
        // "roms/gold/" has an empty last component, so the loop steps up to "roms/gold" and the
        // stem is "gold". For "/" no relative part is left, the loop stops and the stem stays
        // empty.
        fs::path named(base);
        while (named.filename().empty() && named.has_relative_path()) named = named.parent_path();
        stem = named.filename().string();
    }
    if (stem.empty()) stem = "game";
    // The suffix is joined before the name meets the folder, so a base of ".." with the default
    // suffix becomes the plain file name "...sav" and not a step to the parent folder.
    const std::string name = stem + (suffix && *suffix ? suffix : ".sav");
    const std::string path = folder.empty() ? fs::path(name).lexically_normal().string()
                                            : (fs::path(folder) / name).lexically_normal().string();
    std::snprintf(out, GB_PERSISTENT_PATH_CAPACITY, "%s", path.c_str());
}

bool gb_load_persisted_file(GBContext* ctx, const char* path, uint8_t* buffer, uint64_t size,
                            GBPersistenceTestTarget kind) {
    // A link is refused as the save would refuse it: the file read is the
    // file a save replaces.
    const GBInputFile input = gbrt_open_input_file(path, GBInputLinks::refuse);
    // Has to come before the null test on the file below, which returns without a message and
    // without setting the flag.
    if (input.status == GBInputStatus::not_regular) {
        if (ctx) ctx->persistence_rejected = 1;
        std::fprintf(stderr,
                     "[GBRT] Rejected %s '%s': not a regular file; automatic persistence overwrite suppressed\n",
                     kind_name(kind), path);
        return false;
    }
    std::unique_ptr<FILE, FileCloser> file(input.file);
    if (!file) return false;
    std::vector<uint8_t> bytes;
    size_t read = 0;
    // Memory is taken only when the reported size already matches, so a huge wrong file costs no
    // allocation.
    if (input.size == size) {
        bytes.resize(size);
        read = size ? std::fread(bytes.data(), 1, size, file.get()) : 0;
    }
    // The extra fgetc has to hit the end of the file, which catches a file that grew after its
    // size was taken. feof tells a real end from a read error, as fgetc returns EOF for both.
    const bool exact = input.size == size && read == size && std::fgetc(file.get()) == EOF && std::feof(file.get());
    if (!exact) {
        if (ctx) ctx->persistence_rejected = 1;
        std::fprintf(stderr,
                     "[GBRT] Rejected %s '%s': expected exactly %zu bytes; automatic persistence overwrite "
                     "suppressed\n",
                     kind_name(kind), path, size_t(size));
        return false;
    }
    // The caller's buffer is first touched here, after every check. For size 0 the copy is
    // skipped, since data() of an empty vector may be null.
    if (size) std::memcpy(buffer, bytes.data(), size);
    return true;
}

bool gb_load_persistent_file(GBContext* ctx, const std::string& folder, const char* id, const char* suffix,
                             uint8_t* buffer, uint64_t size, GBPersistenceTestTarget kind) {
    char path[GB_PERSISTENT_PATH_CAPACITY];
    gb_persistent_path(path, folder, id, suffix);
    return gb_load_persisted_file(ctx, path, buffer, size, kind);
}

bool gb_save_persistent_file(const std::string& folder, const char* id, const char* suffix, const uint8_t* data,
                             uint64_t size, GBPersistenceTestTarget kind) {
    char path[GB_PERSISTENT_PATH_CAPACITY];
    gb_persistent_path(path, folder, id, suffix);
    return write_persistence_transaction(path, data, size_t(size), kind);
}

bool write_persistence_transaction(const char* target, const void* data, size_t size, GBPersistenceTestTarget kind) {
    if (!target || !*target) return false;
    const char* name = kind_name(kind);
    GBStagedFile staged;
    if (!gbrt_staged_open(&staged, target)) {
        // The target itself was refused, so the message gives the refusal reason; the other open
        // failures below carry an errno value instead.
        if (staged.failed == GBStageStep::target) {
            std::fprintf(stderr, "[GBRT] %s transaction v1 refused '%s': %s; previous file retained\n", name,
                         staged.target.c_str(), gbrt_stage_refusal_text(staged.refusal));
            return false;
        }
        std::fprintf(stderr, "[GBRT] %s transaction v1 could not stage '%s': %s; previous file retained\n", name,
                     staged.stage.c_str(), error_text(staged.error));
        if (folder_refuses_files(staged.error)) report_unwritable_folder(staged.stage, staged.error);
        return false;
    }
    // The commit runs only after a complete write, so a short write cannot replace the previous
    // file.
    if (gbrt_staged_write(&staged, data, size) && gbrt_staged_commit(&staged)) return true;
    // Only a failure in the write step discards the staged file from here; after a failed replace
    // this function makes no discard call.
    if (staged.failed == GBStageStep::write) gbrt_staged_discard(&staged);
    if (staged.failed == GBStageStep::replace) {
        std::fprintf(stderr, "[GBRT] %s transaction v1 could not atomically replace '%s': %s; previous file retained\n",
                     name, staged.target.c_str(), error_text(staged.error));
    } else {
        std::fprintf(stderr,
                     "[GBRT] %s transaction v1 rejected staged write '%s' (expected %zu bytes, wrote %zu); previous "
                     "file retained\n",
                     name, staged.stage.c_str(), size, size_t(staged.written));
    }
    return false;
}
