/*
 * Turns sections of a small assembled test image into byte patches for a larger image, and can
 * write such patches out as a data mod. The TestContent constructor loads the test image and its
 * map once, and the const methods then only look things up in them. The patch builders take their
 * sections through free_section, which checks that the target leaves the bytes unused, and add
 * patches that point table entries at the new data. The target image is only read, so one call
 * does not see another's patches. Lookups throw on failure, while write_data_mod returns false
 * with a reason.
 */
#include "test_content.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "entry_check.h"
#include "runtime/sha256.h"

namespace quillfire_test {

namespace {

constexpr uint32_t BANK_SIZE = 0x4000;
constexpr uint16_t SCRIPT_GROUP_TABLE = 0x4052;
constexpr uint8_t UNUSED = 0xFF;  // the assembler's fill

// Only the low 14 bits of the address count, so $0052 and $4052 give the same place in a bank.
// Bank $11, address $4052 gives $44000 + $52 = $44052.
uint32_t offset_of(uint32_t bank, uint32_t address) { return bank * BANK_SIZE + (address & 0x3FFF); }

std::string hex(unsigned value, int digits) {
    char text[12];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Only a file that cannot be opened throws; an empty one gives an empty vector.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t word_at(std::span<const uint8_t> image, uint32_t offset) {
    // Both bytes must lie inside: in an image of $8000 bytes, offset $7FFF already throws.
    if (offset + 1 >= image.size()) throw std::runtime_error("a word past the image's end");
    return uint16_t(image[offset] | image[offset + 1] << 8);
}

// The bank of an event-script group, as the runner's fetch chooses it.
uint32_t script_bank(int group) { return group < 0x0E ? 0x11 : group < 0x2E ? 0x12 : 0x13; }

// Lower-case digits, unlike hex(): group 10 gives 0a here and 0A there. The labels in the test
// sources must match the form each caller uses. The mask keeps the text to two digits, which the
// four-byte buffer needs.
std::string group_name(int group) {
    char text[4];
    std::snprintf(text, sizeof text, "%02x", unsigned(group) & 0xFF);
    return text;
}

// The map table that `group` names in the table of a word per group at
// bank:place (`groups` words); throws when another group names it too.
uint16_t own_map_table(std::span<const uint8_t> image, uint32_t bank, uint16_t place, int groups, int group,
                       const std::string& what) {
    if (group < 0 || group >= groups) throw std::runtime_error("no group " + std::to_string(group) + " in the " + what);
    const uint16_t table = word_at(image, offset_of(bank, uint32_t(place + 2 * group)));
    for (int other = 0; other < groups; ++other) {
        // A patched entry in a shared table would change the same map number of the other group
        // too, so sharing is refused.
        if (other != group && word_at(image, offset_of(bank, uint32_t(place + 2 * other))) == table) {
            throw std::runtime_error("group " + std::to_string(group) + " shares its map table in the " + what +
                                     " with group " + std::to_string(other));
        }
    }
    return table;
}

// Lowest byte first, whatever the host's byte order: 92 in 4 bytes becomes 5C 00 00 00. `bytes`
// may be 8 at most, the width of `value`.
void append_le(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> 8 * i));
}

}  // namespace

TestContent::TestContent(const std::string& image_path, const std::string& map_path)
    : name_(image_path), rom_(file_bytes(image_path)) {
    const std::vector<uint8_t> text = file_bytes(map_path);
    sm83entries::ImageMap map;
    std::string error;
    // A map that does not parse throws here, so no object exists with an image but no names.
    if (!sm83entries::parse_map(std::string(text.begin(), text.end()), map_path, &map, &error))
        throw std::runtime_error(error);
    for (const sm83entries::MapSection& s : map.sections)
        sections_.push_back({s.name, s.at.bank, s.at.address, s.size});
    for (const sm83entries::MapLabel& l : map.labels) symbols_.push_back({l.name, l.at.bank, l.at.address});
}

// The offset serves twice: the bytes are cut from the test image there and are meant for the same
// offset in the target. The test content must therefore be assembled at its final bank and
// address.
RomPatch TestContent::section(const std::string& name) const {
    for (const Section& s : sections_) {
        if (s.name != name) continue;
        const uint32_t at = offset_of(s.bank, s.address);
        if (at + s.size > rom_.size()) throw std::runtime_error(name_ + ": section " + name + " past the image's end");
        return {at, std::vector<uint8_t>(rom_.begin() + at, rom_.begin() + at + s.size)};
    }
    throw std::runtime_error(name_ + " has no section " + name);
}

// The reference points into symbols_, so it lives no longer than this object.
const TestContent::Symbol& TestContent::symbol(const std::string& name) const {
    for (const Symbol& s : symbols_)
        if (s.name == name) return s;
    throw std::runtime_error(name_ + " has no symbol " + name);
}

// The bank is dropped; a caller that needs it, as map_group does, uses symbol() instead.
uint16_t TestContent::address(const std::string& name) const { return uint16_t(symbol(name).address); }

RomPatch TestContent::free_section(std::span<const uint8_t> image, const std::string& name) const {
    RomPatch p = section(name);
    for (size_t i = 0; i < p.bytes.size(); ++i) {
        const uint32_t at = p.offset + uint32_t(i);
        // A byte past the target's end counts as taken, so a section must fit entirely inside the
        // image. The fill value is the only sign of free space, and one other byte is enough to
        // throw.
        if (at >= image.size() || image[at] != UNUSED) {
            throw std::runtime_error(name_ + ": the image uses the bytes at " + hex(at / BANK_SIZE, 2) + ":" +
                                     hex(0x4000 + at % BANK_SIZE, 4) + " where section " + name +
                                     " lies; move the tests' content to free bytes");
        }
    }
    return p;
}

std::vector<RomPatch> TestContent::group(std::span<const uint8_t> image, int group) const {
    const std::string g = group_name(group);
    // The entry section skips the free check because it is meant to replace a table entry that is
    // in use.
    return {free_section(image, "test_group_" + g), section("test_group_entry_" + g)};
}

std::vector<RomPatch> TestContent::scripts(std::span<const uint8_t> image, int group,
                                           const std::vector<int>& indexes) const {
    const std::string g = group_name(group);
    std::vector<RomPatch> out = {free_section(image, "test_group_" + g)};
    const uint32_t bank = script_bank(group);
    // The group number indexes the table directly in whichever bank holds it, without starting
    // again at each bank. Group 9 is read at $11:4064, which is $4052 + 2 * 9.
    const uint16_t table = word_at(image, offset_of(bank, uint32_t(SCRIPT_GROUP_TABLE + 2 * group)));
    for (int index : indexes) {
        const uint16_t script = address("script_" + g + "_" + group_name(index));
        // Only this word of the image's table changes, so the other scripts keep their entries.
        // Index 3 patches the two bytes at table + 6, low byte first. The table's length is not
        // known here, so indexes must lie inside it.
        out.push_back({offset_of(bank, uint32_t(table + 2 * index)), {uint8_t(script), uint8_t(script >> 8)}});
    }
    return out;
}

std::vector<RomPatch> TestContent::trigger_lists(std::span<const uint8_t> image,
                                                 const std::vector<std::pair<int, int>>& maps) const {
    constexpr uint32_t BANK = 0x10;
    constexpr uint16_t GROUP_TABLE = 0x6840, DEFAULT_TABLE = 0x6AAA;
    std::vector<RomPatch> out = {free_section(image, "test_trigger_lists")};
    for (const auto& [group, map] : maps) {
        const uint16_t table = word_at(image, offset_of(BANK, uint32_t(GROUP_TABLE + 2 * group)));
        // The default table serves groups without their own, and a changed entry there would reach
        // them as well.
        if (table == DEFAULT_TABLE)
            throw std::runtime_error("group " + std::to_string(group) + " has no trigger map table of its own");
        // These labels use decimal numbers without padding: group 1, map 26 is trigger_list_1_26.
        const uint16_t list = address("trigger_list_" + std::to_string(group) + "_" + std::to_string(map));
        out.push_back({offset_of(BANK, uint32_t(table + 2 * map)), {uint8_t(list), uint8_t(list >> 8)}});
    }
    return out;
}

std::vector<RomPatch> TestContent::map_group(std::span<const uint8_t> image, int group, const std::string& map,
                                             const std::vector<std::string>& tables) const {
    constexpr uint16_t GROUP_TABLE = 0x3A9D;
    constexpr int GROUPS = 0x36;
    if (group < 1 || group >= GROUPS) throw std::runtime_error("no map group " + std::to_string(group));
    std::vector<RomPatch> out = {free_section(image, "test_map_" + map)};
    // The tables are checked one by one like the map itself, so one that lands on used bytes stops
    // the whole patch.
    for (const std::string& t : tables) out.push_back(free_section(image, t));
    const Symbol& list = symbol("test_map_list_" + map);
    // The group table lies below $4000, in bank 0, so its address is already the image offset. An
    // entry is three bytes, address low, address high and bank: group 1's starts at $3A9D + 3 =
    // $3AA0.
    out.push_back({uint32_t(GROUP_TABLE + 3 * group),
                   {uint8_t(list.address), uint8_t(list.address >> 8), uint8_t(list.bank)}});
    return out;
}

// `section` freed, then each (group, map)'s word in its group's own map table
// (bank `bank`, group table `group_table` of `groups` words) pointed at the
// label `label` names.
std::vector<RomPatch> TestContent::map_table_words(std::span<const uint8_t> image, const std::string& section,
                                                   uint32_t bank, uint16_t group_table, const char* what,
                                                   const std::vector<std::pair<int, int>>& maps,
                                                   const std::function<std::string(int, int)>& label) const {
    constexpr int GROUPS = 0x36;
    std::vector<RomPatch> out = {free_section(image, section)};
    for (const auto& [group, map] : maps) {
        // Several maps of one group are fine, since only other groups are compared. The table is
        // read from `image`, not from the patches collected so far.
        const uint16_t table = own_map_table(image, bank, group_table, GROUPS, group, what);
        const uint16_t at = address(label(group, map));
        out.push_back({offset_of(bank, uint32_t(table + 2 * map)), {uint8_t(at), uint8_t(at >> 8)}});
    }
    return out;
}

std::vector<RomPatch> TestContent::zone_lists(std::span<const uint8_t> image,
                                              const std::vector<std::pair<int, int>>& maps) const {
    // Zone labels take two upper-case hex digits, so group 1, map 26 is zone_list_01_1A;
    // object_entries below uses decimal and would say object_entry_1_26.
    return map_table_words(image, "test_zone_lists", 0x04, 0x6475, "zone table", maps, [](int group, int map) {
        return "zone_list_" + hex(unsigned(group), 2) + "_" + hex(unsigned(map), 2);
    });
}

std::vector<RomPatch> TestContent::object_entries(std::span<const uint8_t> image,
                                                  const std::vector<std::pair<int, int>>& maps) const {
    return map_table_words(image, "test_object_entries", 0x02, 0x57E1, "map object table", maps,
                           [](int group, int map) {
                               return "object_entry_" + std::to_string(group) + "_" + std::to_string(map);
                           });
}

std::vector<RomPatch> merged_patches(std::vector<RomPatch> patches) {
    // The stable sort keeps the given order for equal offsets, so the later patch of two wins.
    // With different offsets the higher one wins where they overlap, whatever the order given.
    std::stable_sort(patches.begin(), patches.end(),
                     [](const RomPatch& a, const RomPatch& b) { return a.offset < b.offset; });
    std::vector<RomPatch> out;
    for (RomPatch& p : patches) {
        if (p.bytes.empty()) continue;
        // `<=` also joins patches that only touch: 4 bytes at 10 end at 14, and a patch at 14 is
        // appended to them.
        if (!out.empty() && p.offset <= out.back().offset + out.back().bytes.size()) {
            RomPatch& last = out.back();
            const size_t from = p.offset - last.offset;
            // The entry only grows. 4 bytes at 10 and 4 at 12 give 6 bytes, while a patch lying
            // wholly inside the earlier one must not cut off its tail.
            if (last.bytes.size() < from + p.bytes.size()) last.bytes.resize(from + p.bytes.size());
            std::copy(p.bytes.begin(), p.bytes.end(), last.bytes.begin() + long(from));
        } else {
            out.push_back(std::move(p));
        }
    }
    return out;
}

bool write_data_mod(const std::string& path, std::span<const uint8_t> image, const std::vector<RomPatch>& patches,
                    std::string* error) {
    const std::vector<RomPatch> entries = merged_patches(patches);
    std::vector<uint8_t> out = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
    append_le(out, 1, 4);   // format version
    // The fixed fields add up to this: 8 magic, 4 version, 4 header size, 8 image size, 32 digest,
    // 32 identifier and 4 entry count. A changed field must change this number too.
    append_le(out, 92, 4);  // header size
    append_le(out, image.size(), 8);
    uint8_t digest[32];
    gbrt_sha256(image.data(), image.size(), digest);
    out.insert(out.end(), digest, digest + sizeof digest);
    // The array's unused tail is filled with zeros, and its full 32 bytes are written to keep the
    // header's size fixed.
    const char identifier[32] = "quillfire test content";
    out.insert(out.end(), identifier, identifier + sizeof identifier);
    // This counts the merged entries, which can be fewer than the patches passed in.
    append_le(out, entries.size(), 4);
    for (const RomPatch& p : entries) {
        // The comma expression sets the reason and returns false. The check comes before the image
        // is read at that range and before the file is opened, so a bad patch leaves an existing
        // file as it was.
        if (p.offset + p.bytes.size() > image.size()) return *error = "a patch past the image's end", false;
        append_le(out, p.offset, 4);
        append_le(out, p.bytes.size(), 4);
        // The image's present bytes come first, then the replacement of the same length. A 3-byte
        // patch takes 4 + 4 + 3 + 3 = 14 bytes.
        out.insert(out.end(), image.begin() + p.offset, image.begin() + p.offset + long(p.bytes.size()));
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after the
    // flush covers them too.
    if (!file.flush()) return *error = "cannot write " + path, false;
    return true;
}

}  // namespace quillfire_test
