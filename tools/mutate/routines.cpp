/*
 * Cuts an assembled Game Boy image into routines at its global code labels, finds which routines
 * refer to each other, and lists the small byte changes that can be made in one. The walks over a
 * routine go from entry to end, by the instruction lengths recorded in the map, or by one byte
 * where the map has no instruction. Routine and table ends come from one shared boundary search. A
 * place is a bank and an address, which key() joins for the lookups. The result of find_callers is
 * made of indices into the routine list passed in, so that list must keep its order.
 */
#include "routines.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <unordered_set>

namespace sm83mutate {

namespace {

// A dot marks a local label: Foo.loop is local, Foo is global. Local labels do not end a routine
// or a table.
bool is_global(const std::string& name) { return name.find('.') == std::string::npos; }

// The range is half open: a section at $4000 of size $10 holds $400F but not $4010. Null when no
// section of the bank covers the place.
const sm83entries::MapSection* section_holding(const sm83entries::ImageMap& map, Place at) {
    for (const sm83entries::MapSection& s : map.sections) {
        if (s.at.bank == at.bank && at.address >= s.at.address && at.address < s.at.address + s.size) return &s;
    }
    return nullptr;
}

// The first address past `from` where a global label or a guard of the bank
// stands, or the end of the section; `from` itself does not count.
uint32_t next_boundary(const sm83entries::ImageMap& map, Place from) {
    // Outside any section the end is one past the place, and nothing below can lower it, since a
    // label or guard must lie strictly between the two. The lists need no sorting: each hit lowers
    // the end, so the nearest boundary remains.
    const sm83entries::MapSection* section = section_holding(map, from);
    uint32_t end = section ? section->at.address + section->size : from.address + 1u;
    for (const sm83entries::MapLabel& l : map.labels) {
        if (l.at.bank == from.bank && l.at.address > from.address && l.at.address < end && is_global(l.name)) {
            end = l.at.address;
        }
    }
    for (const sm83entries::MapGuard& g : map.guards) {
        if (g.at.bank == from.bank && g.at.address > from.address && g.at.address < end) end = g.at.address;
    }
    return end;
}

// The last label of the bank at or before `at` (a global one only, or any).
const sm83entries::MapLabel* label_at_or_before(const sm83entries::ImageMap& map, Place at, bool global_only) {
    const sm83entries::MapLabel* label = nullptr;
    // With >= the later of two labels at one address wins, which can decide whether that place
    // counts as code or as data.
    for (const sm83entries::MapLabel& l : map.labels) {
        if (l.at.bank == at.bank && l.at.address <= at.address && (!global_only || is_global(l.name)) &&
            (!label || l.at.address >= label->at.address)) {
            label = &l;
        }
    }
    return label;
}

// 0 means that no instruction starts here: the place is data or the inside of an instruction. The
// walks must then step by one byte, or they would stand still.
uint8_t length_at(const AssembledImage& image, Place at) {
    const auto it = image.map.instructions.find(at.key());
    return it == image.map.instructions.end() ? 0 : it->second;
}

// The table that an address names from the routine's bank: the data label at
// or before it and the bytes up to the next boundary. False when the address
// is not in a ROM table.
bool table_at(const AssembledImage& image, uint16_t bank, uint16_t address, Place* start, uint32_t* end) {
    // Below $0150 lie the restarts and the cartridge header: a value such
    // as ld bc, 350 or a screen offset, not a table.
    if (address >= 0x8000 || address < 0x0150) return false;
    // Addresses below $4000 are in the fixed bank 0, whatever bank the routine is in. From $4000
    // up the bank has to be known, and bank 0 passed in here means that it is not, so the next
    // test gives up.
    const Place at{address < 0x4000 ? uint16_t(0) : bank, address};
    if (at.bank == 0 && address >= 0x4000) return false;
    if (length_at(image, at) != 0 || !section_holding(image.map, at)) return false;
    // Local labels count here, so a local code label nearest before the address rules the table
    // out even if the last global label is data. The table starts at the named address, not at the
    // label: ld hl, Table + 4 leaves out the first four bytes.
    const sm83entries::MapLabel* label = label_at_or_before(image.map, at, false);
    if (!label || label->code) return false;
    *start = at;
    *end = next_boundary(image.map, at);
    return *end > address;
}

// What an instruction does to the carry flag on its way to the next one.
enum class CarryEffect { Keeps, Clears, Other };

// Describes the carry on the way to the next instruction in line, not on a jump taken. Other ends
// a clear stretch, so it is the cautious answer for an opcode whose effect is in doubt.
CarryEffect carry_effect(const std::vector<uint8_t>& bytes) {
    const uint8_t op = bytes[0];
    if ((op >= 0xA0 && op <= 0xB7) || op == 0xE6 || op == 0xEE || op == 0xF6) return CarryEffect::Clears;  // and/xor/or
    // Falling through one of these proves that the carry was clear. Their opposites, such as jr nc
    // ($30), fall through with the carry set and end up as Other.
    if (op == 0x38 || op == 0xDA || op == 0xD8) return CarryEffect::Clears;  // jr c, jp c, ret c not taken
    // The jr, jp and ret forms that test the zero flag. call nz and call z are not among them, as
    // the next instruction may run after a callee has changed the carry.
    if (op == 0x20 || op == 0x28 || op == 0xC2 || op == 0xCA || op == 0xC0 || op == 0xC8) return CarryEffect::Keeps;
    if (op == 0xCB) {
        if (bytes[1] >= 0x30 && bytes[1] <= 0x37) return CarryEffect::Clears;      // swap
        // The other $CB opcodes below $40 are rotates and shifts, which move a bit into the carry.
        return bytes[1] >= 0x40 ? CarryEffect::Keeps : CarryEffect::Other;  // bit/res/set
    }
    // Each mask picks a regular group of opcodes: (op & $C7) == $06 matches $06, $0E, $16 and so
    // on to $3E, the ld r, n forms. halt ($76) is cut out of the ld range, and pop af ($F1) out of
    // the pops because it loads the flags from the stack.
    if ((op >= 0x40 && op <= 0x7F && op != 0x76) || (op & 0xC7) == 0x06 || (op & 0xC6) == 0x04 ||
        (op & 0xC7) == 0x03 || (op & 0xCF) == 0x01 || (op & 0xE7) == 0x02 || (op & 0xCF) == 0xC5 ||
        op == 0x00 || op == 0xF3 || op == 0xFB || op == 0xE0 || op == 0xF0 || op == 0xE2 || op == 0xF2 ||
        op == 0xEA || op == 0xFA || op == 0x2F || op == 0xF9 || op == 0x08 || (op & 0xE7) == 0x22 ||
        ((op & 0xCF) == 0xC1 && op != 0xF1)) {
        return CarryEffect::Keeps;  // loads, 8-bit inc/dec, 16-bit inc/dec, push, pop (not af), cpl, nop, di, ei
    }
    return CarryEffect::Other;
}

// `ld hl, nn` of a far call (ld hl, nn / ld b, bank / rst $10): nn is a
// routine's entry in that bank, not a table of this one.
bool names_far_routine(const AssembledImage& image, Place at, const std::vector<uint8_t>& bytes) {
    const auto byte_after = [&](int offset) { return image.byte_at(Place{at.bank, uint16_t(at.address + offset)}); };
    // ld hl, nn takes three bytes and ld b, n two, so $06 must stand at offset 3 and rst $10 ($D7)
    // at offset 5.
    return bytes[0] == 0x21 && byte_after(3) == 0x06 && byte_after(5) == 0xD7;
}

// The bank of the table that `ld de/hl, nn` names: that of a banked pointer
// (an `ld b, bank` just before or after it), where a label of that bank
// starts at nn; else the routine's.
uint16_t pointer_bank(const AssembledImage& image, Place at, const std::vector<uint8_t>& bytes, uint16_t named) {
    if ((bytes[0] != 0x11 && bytes[0] != 0x21) || named < 0x4000) return at.bank;
    const auto ld_b_at = [&](uint16_t address, uint16_t* bank) {
        const Place p{at.bank, address};
        // The length shows that an instruction starts here, so a $06 that is another instruction's
        // operand is not taken for ld b.
        if (length_at(image, p) != 2 || image.byte_at(p) != 0x06) return false;
        *bank = image.byte_at(Place{at.bank, uint16_t(address + 1)});
        return true;
    };
    // For ld hl, nn at $4100 the places are $4103, just past it, and $40FE, where a two-byte ld b
    // before it would start. The one after is tried first.
    for (const uint16_t address : {uint16_t(at.address + 3), uint16_t(at.address - 2)}) {
        uint16_t bank = 0;
        if (!ld_b_at(address, &bank)) continue;
        // The value in b may have nothing to do with the pointer, so it counts only if a data
        // label of that bank stands exactly at the named address.
        for (const sm83entries::MapLabel& l : image.map.labels) {
            if (l.at.bank == bank && l.at.address == named && !l.code) return bank;
        }
    }
    return at.bank;
}

}  // namespace

const sm83entries::MapLabel* table_holding(const AssembledImage& image, Place at) {
    if (length_at(image, at) != 0 || !section_holding(image.map, at)) return nullptr;
    const sm83entries::MapLabel* label = label_at_or_before(image.map, at, true);
    // The boundary is measured from the label: a guard or section end between the label and the
    // place means that the table stops before it.
    return label && !label->code && next_boundary(image.map, label->at) > at.address ? label : nullptr;
}

std::vector<Place> carry_clear_places(const AssembledImage& image, const Routine& routine) {
    // Local labels are included, since a jump can arrive at one with the carry in either state.
    std::unordered_set<uint32_t> labelled;
    for (const sm83entries::MapLabel& l : image.map.labels) {
        if (l.at.bank == routine.entry.bank) labelled.insert(l.at.key());
    }
    std::vector<Place> clear;
    bool carry_clear = false;  // on reaching `address` from the instruction before
    for (uint32_t address = routine.entry.address; address < routine.end;) {
        const Place at{routine.entry.bank, uint16_t(address)};
        const uint8_t length = length_at(image, at);
        if (length == 0) {  // data breaks the straight line
            carry_clear = false;
            ++address;
            continue;
        }
        // The order of these steps matters: the label test comes before the place is recorded, and
        // the instruction's own effect after it, because the flag tells the carry on reaching the
        // instruction. For and a / inc b / adc c without labels, inc b and adc c are listed, but
        // and a is not.
        if (labelled.count(at.key())) carry_clear = false;
        if (carry_clear) clear.push_back(at);
        std::vector<uint8_t> bytes;
        for (uint8_t k = 0; k < length; ++k) bytes.push_back(image.byte_at(Place{at.bank, uint16_t(address + k)}));
        switch (carry_effect(bytes)) {
            case CarryEffect::Clears: carry_clear = true; break;
            case CarryEffect::Other: carry_clear = false; break;
            case CarryEffect::Keeps: break;
        }
        address += length;
    }
    return clear;
}

size_t AssembledImage::offset_of(Place at) const {
    // Bank 2, $4001 gives 2 * $4000 + 1 = $8001. Banks other than 0 are seen from $4000 up, hence
    // the subtraction.
    return at.bank == 0 ? at.address : size_t(at.bank) * 0x4000 + (at.address - 0x4000);
}

uint8_t AssembledImage::byte_at(Place at) const {
    const size_t offset = offset_of(at);
    return offset < bytes.size() ? bytes[offset] : 0;
}

std::string AssembledImage::line_of(Place at) const {
    const auto it = lines.find(at.key());
    return it == lines.end() ? std::string() : it->second;
}

// Entries go into the map as they are read: a failure leaves those before the bad line in it, and
// a later line for the same place replaces an earlier one.
bool parse_line_list(const std::string& text, const std::string& file_name,
                     std::unordered_map<uint32_t, std::string>* lines, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so that the number in the message matches the text.
        ++number;
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        Place at;
        if (space == std::string::npos || !sm83entries::parse_place(line.substr(0, space), &at)) {
            *error = file_name + ":" + std::to_string(number) + ": not a `<place> <file>:<line>` line";
            return false;
        }
        (*lines)[at.key()] = line.substr(space + 1);
    }
    return true;
}

std::vector<Routine> find_routines(const AssembledImage& image) {
    std::vector<Routine> routines;
    for (const sm83entries::MapLabel& l : image.map.labels) {
        if (!l.code || !is_global(l.name)) continue;
        Routine r;
        r.name = l.name;
        r.entry = l.at;
        r.end = next_boundary(image.map, l.at);
        r.source = image.line_of(l.at);
        routines.push_back(std::move(r));
    }
    // std::unique below drops only neighbours, so equal places must come together. The stable sort
    // keeps them in map order, which makes the first label in the map the one that names the
    // routine.
    std::stable_sort(routines.begin(), routines.end(),
                     [](const Routine& a, const Routine& b) { return a.entry.key() < b.entry.key(); });
    // Two labels at one place name one routine: keep the first.
    routines.erase(std::unique(routines.begin(), routines.end(),
                               [](const Routine& a, const Routine& b) { return a.entry == b.entry; }),
                   routines.end());
    return routines;
}

// Direct jumps and calls are gathered first, then tables of entries. A list holds each caller once
// and never the routine itself. A jump into the middle of a routine does not count, since targets
// are looked up by entry.
std::vector<std::vector<size_t>> find_callers(const AssembledImage& image, const std::vector<Routine>& routines) {
    std::unordered_map<uint32_t, size_t> by_entry;
    for (size_t i = 0; i < routines.size(); ++i) by_entry.emplace(routines[i].entry.key(), i);
    std::vector<std::vector<size_t>> callers(routines.size());
    for (size_t i = 0; i < routines.size(); ++i) {
        const Routine& r = routines[i];
        for (uint32_t address = r.entry.address; address < r.end;) {
            const Place at{r.entry.bank, uint16_t(address)};
            const uint8_t length = length_at(image, at);
            if (length == 0) {
                ++address;
                continue;
            }
            const uint8_t op = image.byte_at(at);
            // Stays -1 for an instruction that carries no target, such as ret or jp hl.
            int32_t target = -1;
            // jp and call, then their conditional forms: the masks match $C2, $CA, $D2, $DA and
            // $C4, $CC, $D4, $DC. The target follows the opcode, low byte first.
            if (op == 0xC3 || op == 0xCD || ((op & 0xE7) == 0xC2) || ((op & 0xE7) == 0xC4)) {
                target = image.byte_at(Place{at.bank, uint16_t(address + 1)}) |
                         image.byte_at(Place{at.bank, uint16_t(address + 2)}) << 8;
            } else if (op == 0x18 || (op & 0xE7) == 0x20) {
                // The offset is signed and counts from the next instruction: at $4010 an operand
                // of $FE is -2 and leads back to $4010.
                target = uint16_t(address + 2 + int8_t(image.byte_at(Place{at.bank, uint16_t(address + 1)})));
            }
            // Must come before the tests below, whose continue would otherwise repeat this
            // instruction forever.
            address += length;
            // From bank 0, a target at $4000 or above depends on the bank switched in, which the
            // instruction does not tell.
            if (target < 0 || target >= 0x8000 || (target >= 0x4000 && at.bank == 0)) continue;
            const Place to{target < 0x4000 ? uint16_t(0) : at.bank, uint16_t(target)};
            const auto it = by_entry.find(to.key());
            if (it == by_entry.end() || it->second == i) continue;
            std::vector<size_t>& list = callers[it->second];
            if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
        }
    }
    // Jump tables: a routine that names a table of its bank (ld rr, Table, or
    // the table after its rst $00) holding another routine's entry as a data
    // word calls that routine.
    std::unordered_map<uint32_t, std::vector<size_t>> namers;  // table label place -> routines naming it
    for (size_t i = 0; i < routines.size(); ++i) {
        const Routine& r = routines[i];
        for (uint32_t address = r.entry.address; address < r.end;) {
            const Place at{r.entry.bank, uint16_t(address)};
            const uint8_t length = length_at(image, at);
            if (length == 0) {
                ++address;
                continue;
            }
            std::vector<uint8_t> bytes;
            for (uint8_t k = 0; k < length; ++k) bytes.push_back(image.byte_at(Place{at.bank, uint16_t(address + k)}));
            uint16_t named = 0;
            // These are candidates: a plain number can fall in this range too, and is dropped
            // later unless a data label stands exactly there.
            if (names_address(bytes, &named) && named >= 0x4000 && named < 0x8000) {
                namers[Place{at.bank, named}.key()].push_back(i);
            }
            if (bytes[0] == 0xC7) namers[Place{at.bank, uint16_t(address + 1)}.key()].push_back(i);  // rst $00's table
            address += length;
        }
    }
    std::unordered_map<uint16_t, std::vector<const sm83entries::MapLabel*>> labels_of_bank;
    for (const sm83entries::MapLabel& l : image.map.labels) labels_of_bank[l.at.bank].push_back(&l);
    // The bank sits above the low 16 bits of the key: $00034500 is bank 3, $4500. The map has no
    // fixed order, so neither do the callers that are added from tables.
    for (const auto& [key, who] : namers) {
        const Place table{uint16_t(key >> 16), uint16_t(key)};
        const auto labels = labels_of_bank.find(table.bank);
        bool is_table = false;
        if (labels != labels_of_bank.end()) {
            for (const sm83entries::MapLabel* l : labels->second) is_table |= l->at == table && !l->code;
        }
        if (!is_table) continue;
        const uint32_t end = next_boundary(image.map, table);
        // Words are stored low byte first: $34 $45 is $4534. An odd byte at the end is left out.
        for (uint32_t a = table.address; a + 1 < end; a += 2) {
            const uint16_t word = uint16_t(image.byte_at(Place{table.bank, uint16_t(a)}) |
                                           image.byte_at(Place{table.bank, uint16_t(a + 1)}) << 8);
            const Place to{word < 0x4000 ? uint16_t(0) : table.bank, word};
            const auto it = by_entry.find(to.key());
            if (word >= 0x8000 || it == by_entry.end()) continue;
            for (size_t i : who) {
                // A routine that names the table twice appears twice in `who`, and one table can
                // hold an entry several times, hence the search before adding.
                std::vector<size_t>& list = callers[it->second];
                if (i != it->second && std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
            }
        }
    }
    return callers;
}

std::vector<Routine> select_routines(const std::vector<Routine>& routines, const std::string& target,
                                     const std::string& game_dir) {
    std::vector<Routine> chosen;
    Place at;
    // A target that parses as a place is settled here, even when no routine holds it. After that
    // an exact label wins over a folder of the same name.
    if (sm83entries::parse_place(target, &at)) {
        for (const Routine& r : routines) {
            if (r.entry.bank == at.bank && at.address >= r.entry.address && at.address < r.end) chosen.push_back(r);
        }
        return chosen;
    }
    for (const Routine& r : routines) {
        if (r.name == target) return {r};
    }
    std::string folder = game_dir;
    // The closing slash keeps folder names whole: "field" under "game" becomes "game/field/",
    // which matches game/field/a.asm:12 but not game/fieldmap.asm:3.
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (target != "all") {
        folder += target;
        if (folder.back() != '/') folder += '/';
    }
    for (const Routine& r : routines) {
        // A routine without a known source line has an empty source, which cannot match.
        if (r.source.compare(0, folder.size(), folder) == 0) chosen.push_back(r);
    }
    return chosen;
}

std::vector<Slip> routine_slips(const AssembledImage& image, const Routine& routine) {
    std::vector<Slip> slips;
    std::set<uint32_t> tables;
    std::vector<std::pair<Place, uint32_t>> table_order;  // start, end; with the naming instruction below
    // Grows together with table_order: namers[t] is the instruction that named table t.
    std::vector<Place> namers;
    const std::vector<Place> clear = carry_clear_places(image, routine);
    for (uint32_t address = routine.entry.address; address < routine.end;) {
        const Place at{routine.entry.bank, uint16_t(address)};
        const uint8_t length = length_at(image, at);
        if (length == 0) {  // data among the code
            ++address;
            continue;
        }
        std::vector<uint8_t> bytes;
        for (uint8_t i = 0; i < length; ++i) bytes.push_back(image.byte_at(Place{at.bank, uint16_t(address + i)}));
        const bool carry_clear = std::find(clear.begin(), clear.end(), at) != clear.end();
        for (Slip& s : instruction_slips(at, bytes)) {
            if (s.kind == SlipKind::Carry && carry_clear) continue;  // adc with no carry is add
            slips.push_back(std::move(s));
        }
        uint16_t named = 0;
        Place start;
        uint32_t end = 0;
        // The insert stands last so that a start is marked as seen only once it has proved to be a
        // table. The first instruction to name it is the one kept. Two addresses inside one table
        // have different starts and count as two tables.
        if (names_address(bytes, &named) && !names_far_routine(image, at, bytes) &&
            table_at(image, pointer_bank(image, at, bytes, named), named, &start, &end) &&
            tables.insert(start.key()).second) {
            table_order.emplace_back(start, end);
            namers.push_back(at);
        }
        address += length;
    }
    for (size_t t = 0; t < table_order.size(); ++t) {
        const auto [start, end] = table_order[t];
        const uint32_t size = end - start.address;
        // The set merges offsets that coincide in small tables: size 9 gives 0, 3, 6 and 8, size 2
        // gives 0 and 1, size 1 just 0. table_at returns at least one byte, so size - 1 does not
        // wrap.
        std::set<uint32_t> offsets{0, size / 3, 2 * size / 3, size - 1};
        for (uint32_t offset : offsets) {
            Slip s;
            s.kind = SlipKind::TableByte;
            s.at = Place{start.bank, uint16_t(start.address + offset)};
            s.instruction = namers[t];
            s.before = {image.byte_at(s.at)};
            // The cast wraps $FF to $00, so the new byte differs from the old one in every case.
            s.after = {uint8_t(s.before[0] + 1)};
            slips.push_back(std::move(s));
        }
    }
    return slips;
}

}  // namespace sm83mutate
