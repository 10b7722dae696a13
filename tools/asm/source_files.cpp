/*
 * Finds source files, loads them once and hands out their index in the SourceTable. source_open
 * builds the candidate paths in search order, and try_path checks each against the files already
 * loaded, then the memory files, then the disk. Index 0 stands for failure throughout, which works
 * because entry 0 of the table is a placeholder.
 */
#include "source_files.h"

#include <filesystem>
#include <system_error>

#include "file_io.h"

namespace sm83asm {

namespace fs = std::filesystem;

static std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    // Normalizing makes different spellings share one by_path key: folder "src/gfx" with
    // "../a.inc" gives "src/a.inc".
    return (fs::path(dir) / name).lexically_normal().string();
}

static uint32_t add_file(SourceTable& table, const std::string& path, std::string text, bool on_disk) {
    SourceFile file;
    file.path = path;
    file.dir = fs::path(path).parent_path().string();
    file.text = std::move(text);
    file.on_disk = on_disk;
    table.files.push_back(std::move(file));
    // Taken after the push, so the first real file gets index 1.
    uint32_t index = static_cast<uint32_t>(table.files.size() - 1);
    table.by_path.emplace(path, index);
    return index;
}

static bool read_disk_file(const std::string& path, std::string& text) {
    std::error_code ec;
    // The error_code form reports trouble through `ec` instead of throwing; folders are turned
    // away here.
    if (!fs::is_regular_file(path, ec)) return false;
    return file_io::read_file(path, &text);
}

// Loads one candidate path; returns its index or 0 when it does not exist.
static uint32_t try_path(SourceTable& table, const std::string& path) {
    // A path loaded before returns its old index, so including a file twice does not read it
    // again. Misses are not remembered.
    auto known = table.by_path.find(path);
    if (known != table.by_path.end()) return known->second;
    if (table.memory_files != nullptr) {
        auto memory = table.memory_files->find(path);
        if (memory != table.memory_files->end()) return add_file(table, path, memory->second, false);
    }
    std::string text;
    if (read_disk_file(path, text)) return add_file(table, path, std::move(text), true);
    return 0;
}

uint32_t source_open(SourceTable& table, const std::string& name, uint32_t from, std::string& error) {
    if (name.empty()) {
        error = "empty file name";
        return 0;
    }
    if (fs::path(name).is_absolute()) {
        if (uint32_t index = try_path(table, fs::path(name).lexically_normal().string())) return index;
    } else {
        std::vector<std::string> candidates;
        // The including file's own folder comes first, so a neighbour wins over a file of the same
        // name in an include folder.
        if (from != 0 && from < table.files.size()) candidates.push_back(join_path(table.files[from].dir, name));
        for (const std::string& dir : table.include_dirs) candidates.push_back(join_path(dir, name));
        candidates.push_back(fs::path(name).lexically_normal().string());
        for (const std::string& candidate : candidates)
            if (uint32_t index = try_path(table, candidate)) return index;
    }
    error = "cannot find file \"" + name + "\"";
    return 0;
}

std::vector<std::string> source_dependencies(const SourceTable& table) {
    std::vector<std::string> paths;
    for (const SourceFile& file : table.files) {
        // Skips memory files and also the placeholder entry 0, whose on_disk is false.
        if (!file.on_disk) continue;
        std::error_code ec;
        fs::path absolute = fs::absolute(file.path, ec);
        // If no absolute path can be made, the path as found is listed, so the file is not lost
        // from the dependencies.
        paths.push_back(ec ? file.path : absolute.lexically_normal().string());
    }
    return paths;
}

}  // namespace sm83asm
