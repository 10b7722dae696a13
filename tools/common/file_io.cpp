#include "file_io.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace file_io {

namespace {

// istream::read turns a failing read (such as of a folder) into badbit; the
// stream buffer's own iterators would throw instead.
template <typename Container>
bool read_whole(const std::string& path, Container* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Container data;
    char chunk[16384];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.insert(data.end(), chunk, chunk + in.gcount());
    if (in.bad()) return false;
    *out = std::move(data);
    return true;
}

}  // namespace

bool read_file(const std::string& path, std::string* text) { return read_whole(path, text); }

bool read_file(const std::string& path, std::vector<uint8_t>* bytes) { return read_whole(path, bytes); }

bool write_file(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // Buffered bytes only reach the file on close, so its failure counts too.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool write_file(const std::string& path, const std::string& text) { return write_file(path, text.data(), text.size()); }

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    return write_file(path, bytes.data(), bytes.size());
}

}  // namespace file_io
