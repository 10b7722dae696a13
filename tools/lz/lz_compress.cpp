#include "lz_compress.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace sm83lz {

namespace {

constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
constexpr uint32_t EXTENDED_NIBBLE = 0xF;
constexpr uint32_t EXTENSION_BIAS = 0x13;  // count = (N + $13) & $FF
// Candidates tried per offset: enough for every block of the cartridge's size
// to find its best copies, and a bound on the time for long, repetitive data.
constexpr uint32_t MAX_CANDIDATES = 512;

// Bytes of the token that copies `length` bytes.
uint32_t copy_cost(uint32_t length) { return length >= MIN_COPY && length < MIN_COPY + EXTENDED_NIBBLE ? 3 : 4; }

struct Copy {
    uint32_t position = 0;  // 12-bit position in the output
    uint32_t length = 0;
};

// The longest copy that reproduces the data at an offset, from the output
// produced before it (positions below the window) or from the zero region.
class CopyFinder {
  public:
    explicit CopyFinder(std::span<const uint8_t> data)
        : data_(data), head_(0x10000, NONE), chain_(std::min<size_t>(data.size(), WINDOW), NONE) {
        last_byte_.fill(NONE);
        zero_run_.resize(data.size() + 1, 0);
        for (size_t i = data.size(); i-- > 0;) zero_run_[i] = data[i] == 0 ? zero_run_[i + 1] + 1 : 0;
    }

    // Makes the output byte at `position` a copy source (positions come in order).
    void add(uint32_t position) {
        if (position >= WINDOW) return;
        last_byte_[data_[position]] = position;
        if (position + 2 >= data_.size()) return;
        const uint32_t h = hash(position);
        chain_[position] = head_[h];
        head_[h] = position;
    }

    Copy longest(uint32_t at, uint32_t limit) const {
        Copy best;
        const uint32_t key = at + 2 < data_.size() ? hash(at) : NONE;
        uint32_t tried = 0;
        for (uint32_t p = key == NONE ? NONE : head_[key]; p != NONE && best.length < limit && tried < MAX_CANDIDATES;
             p = chain_[p], ++tried) {
            const uint32_t length = common_length(p, at, limit);
            if (length > best.length) best = {p, length};
        }
        if (best.length < 3 && last_byte_[data_[at]] != NONE) {
            const uint32_t p = last_byte_[data_[at]];
            const uint32_t length = common_length(p, at, limit);
            if (length > best.length) best = {p, length};
        }
        // Positions from the data's length up to $FFF read as zero; the
        // position after $FFF is 0, so the copy goes on with the first bytes.
        const uint32_t zero_region = data_.size() < WINDOW ? WINDOW - uint32_t(data_.size()) : 0;
        const uint32_t zeros = std::min({zero_run_[at], zero_region, limit});
        if (zeros > 0) {
            const uint32_t length = zeros + common_length(0, at + zeros, limit - zeros);
            if (length > best.length) best = {WINDOW - zeros, length};
        }
        return best;
    }

  private:
    uint32_t hash(uint32_t p) const {
        const uint32_t v = uint32_t(data_[p]) << 16 | uint32_t(data_[p + 1]) << 8 | data_[p + 2];
        return (v * 2654435761u) >> 16;
    }

    // How many bytes from `from` repeat at `at` (from < at; the two may overlap).
    uint32_t common_length(uint32_t from, uint32_t at, uint32_t limit) const {
        uint32_t n = 0;
        while (n < limit && at + n < data_.size() && data_[from + n] == data_[at + n]) ++n;
        return n;
    }

    std::span<const uint8_t> data_;
    std::vector<uint32_t> head_;   // by hash of three bytes: the latest position
    std::vector<uint32_t> chain_;  // by position: the one before with the same hash
    std::array<uint32_t, 256> last_byte_;
    std::vector<uint32_t> zero_run_;
};

// How the cheapest encoding of the data before an offset ends.
struct Step {
    uint32_t cost = NONE;
    uint32_t from = 0;      // offset where the last token starts
    uint32_t position = 0;  // the copy's position; unused for a literal
    bool copy = false;
};

std::string hex_byte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X", value & 0xFF);
    return text;
}

}  // namespace

bool compress(std::span<const uint8_t> data, std::vector<uint8_t>* block, std::string* error) {
    const size_t n = data.size();
    if (n == 0) {
        *error = "the data is empty; a block unpacks to at least one byte";
        return false;
    }
    if (n > MAX_UNPACKED_LENGTH) {
        *error = "the data has " + std::to_string(n) + " bytes; a block unpacks to at most " +
                 std::to_string(MAX_UNPACKED_LENGTH);
        return false;
    }
    std::array<bool, 256> present{};
    for (uint8_t b : data) present[b] = true;
    const auto absent = std::find(present.begin(), present.end(), false);
    if (absent == present.end() && n >= WINDOW) {
        *error = "the data holds every byte value and is " + std::to_string(WINDOW) +
                 " bytes or longer, so no escape byte can be produced";
        return false;
    }
    const uint8_t escape = absent == present.end() ? 0 : uint8_t(absent - present.begin());

    // Cheapest parse, front to back: every offset keeps its best last token.
    CopyFinder finder(data);
    std::vector<Step> steps(n + 1);
    steps[0].cost = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) finder.add(i - 1);
        const Step& here = steps[i];
        if (here.cost == NONE) continue;
        if (data[i] != escape && here.cost + 1 < steps[i + 1].cost) steps[i + 1] = {here.cost + 1, i, 0, false};
        const Copy copy = finder.longest(i, std::min<uint32_t>(MAX_COPY, uint32_t(n - i)));
        for (uint32_t length = 1; length <= copy.length; ++length) {
            const uint32_t cost = here.cost + copy_cost(length);
            if (cost < steps[i + length].cost) steps[i + length] = {cost, i, copy.position, true};
        }
    }
    if (steps[n].cost == NONE) {
        *error = "the data cannot be encoded with escape byte " + hex_byte(escape);
        return false;
    }

    std::vector<uint32_t> ends;
    for (uint32_t at = uint32_t(n); at > 0; at = steps[at].from) ends.push_back(at);
    std::reverse(ends.begin(), ends.end());

    std::vector<uint8_t> out = {uint8_t(n), uint8_t(n >> 8), escape};
    out.reserve(out.size() + steps[n].cost);
    for (uint32_t end : ends) {
        const Step& s = steps[end];
        const uint32_t length = end - s.from;
        if (!s.copy) {
            out.push_back(data[s.from]);
            continue;
        }
        const bool short_form = length >= MIN_COPY && length < MIN_COPY + EXTENDED_NIBBLE;
        const uint32_t nibble = short_form ? length - MIN_COPY : EXTENDED_NIBBLE;
        out.push_back(escape);
        out.push_back(uint8_t(s.position));
        out.push_back(uint8_t((s.position >> 8) << 4 | nibble));
        if (!short_form) out.push_back(uint8_t(length - EXTENSION_BIAS));
    }
    *block = std::move(out);
    return true;
}

}  // namespace sm83lz
