/*
 * Turns the linked program into two text listings: the map and the source line list. Both take
 * sections, symbols, guards and items from the assembler state without changing it, and skip
 * sections that were not placed, so they are meant to run after linking. Entries are gathered
 * first and then stable-sorted by place, so equal places keep their source order and the same
 * input gives the same text. The map ends with a walk over each ROM bank that accounts for the
 * gaps between sections as free space.
 */
#include "map_writer.h"

#include <algorithm>

namespace sm83asm {

namespace {

// `digits` is a minimum width: 5 with two digits gives `05`, while 0x123 with two digits widens to
// `123` instead of losing its top digit. Testing `digits < 8` first keeps the shift below 32 bits.
void append_hex(std::string& out, uint32_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    for (int i = digits - 1; i >= 0; --i) out += kDigits[(value >> (4 * i)) & 0xF];
}

void append_place(std::string& out, uint32_t bank, uint32_t address) {
    append_hex(out, bank, 2);
    out += ':';
    append_hex(out, address, 4);
}

void append_range(std::string& out, const char* kind, uint32_t bank, uint32_t address, uint32_t length) {
    out += kind;
    out += ' ';
    append_place(out, bank, address);
    out += ' ';
    out += std::to_string(length);
    out += '\n';
}

bool is_rom(Area area) { return area == Area::Rom0 || area == Area::RomX; }

// A stretch of data bytes not yet written out; `end` is one past its last byte.
struct Run {
    bool open = false;
    uint32_t start = 0;
    uint32_t end = 0;
};

// Expects the non-empty sections of one bank in address order. Code gets a line per item, while
// touching data items are merged into one line. A bank without sections comes out as a single free
// range of 16384 bytes.
void write_bank_ranges(std::string& out, uint32_t bank, const std::vector<const Section*>& sections) {
    // Bank 0 is seen by the CPU at $0000 and the other banks at $4000, each 16 KiB long.
    const uint32_t bank_start = bank == 0 ? 0x0000 : 0x4000;
    uint32_t cursor = bank_start;
    Run data;
    auto flush_data = [&]() {
        if (data.open) append_range(out, "data", bank, data.start, data.end - data.start);
        data.open = false;
    };
    for (const Section* s : sections) {
        if (s->address > cursor) {
            // The pending data lies before the gap, so it must be written first to keep the lines
            // in address order.
            flush_data();
            append_range(out, "free", bank, cursor, s->address - cursor);
        }
        for (const SectionItem& item : s->items) {
            if (item.length == 0) continue;
            uint32_t at = s->address + item.offset;
            if (item.code) {
                flush_data();
                append_range(out, "code", bank, at, item.length);
                continue;
            }
            // The run is left open at the end of a section, so data can merge across two adjoining
            // sections: 4 bytes at $4000 and 2 at $4004 give one range of 6.
            if (data.open && data.end == at) {
                data.end += item.length;
            } else {
                flush_data();
                data = Run{true, at, at + item.length};
            }
        }
        cursor = s->address + s->size;
    }
    flush_data();
    if (cursor < bank_start + 0x4000) append_range(out, "free", bank, cursor, bank_start + 0x4000 - cursor);
}

}  // namespace

std::string write_map(const Assembler& a, const LinkResult& link) {
    std::string out;
    out.reserve(1 << 16);
    out += "# sm83asm map 2\n";
    // Widened to 64 bits before multiplying, so the byte count cannot wrap.
    out += "image " + std::to_string(static_cast<uint64_t>(link.rom_banks) * 0x4000) + " " +
           std::to_string(link.rom_banks) + "\n";

    // Pointers into `a.sections`, which stays unchanged here; sorting them leaves the section
    // indexes held by symbols and guards valid.
    std::vector<const Section*> sections;
    for (const Section& s : a.sections)
        if (s.placed) sections.push_back(&s);
    std::stable_sort(sections.begin(), sections.end(), [](const Section* x, const Section* y) {
        if (x->area != y->area) return x->area < y->area;
        if (x->bank != y->bank) return x->bank < y->bank;
        return x->address < y->address;
    });
    for (const Section* s : sections) {
        out += "section ";
        out += area_info(s->area).name;
        out += ' ';
        append_place(out, s->bank, s->address);
        out += ' ';
        out += std::to_string(s->size);
        out += ' ';
        out += s->name;
        out += '\n';
    }

    std::vector<const Symbol*> labels;
    for (const Symbol& sym : a.symbols.symbols)
        if (sym.kind == SymbolKind::Label && a.sections[sym.section].placed) labels.push_back(&sym);
    std::stable_sort(labels.begin(), labels.end(), [&](const Symbol* x, const Symbol* y) {
        const Section& sx = a.sections[x->section];
        const Section& sy = a.sections[y->section];
        if (sx.area != sy.area) return sx.area < sy.area;
        if (sx.bank != sy.bank) return sx.bank < sy.bank;
        // Symbol offsets are relative to their section, so the section address is added before
        // comparing.
        return sx.address + x->offset < sy.address + y->offset;
    });
    for (const Symbol* sym : labels) {
        const Section& s = a.sections[sym->section];
        out += "symbol ";
        out += area_info(s.area).name;
        out += ' ';
        append_place(out, s.bank, s.address + sym->offset);
        out += sym->in_code ? " code " : " data ";
        out += sym->name;
        out += '\n';
    }

    std::vector<const Guard*> guards;
    for (const Guard& g : a.guards) {
        const Section& s = a.sections[g.section];
        if (s.placed && is_rom(s.area)) guards.push_back(&g);
    }
    std::stable_sort(guards.begin(), guards.end(), [&](const Guard* x, const Guard* y) {
        const Section& sx = a.sections[x->section];
        const Section& sy = a.sections[y->section];
        if (sx.bank != sy.bank) return sx.bank < sy.bank;
        return sx.address + x->offset < sy.address + y->offset;
    });
    for (const Guard* g : guards) {
        const Section& s = a.sections[g->section];
        out += "guard ";
        append_place(out, s.bank, s.address + g->offset);
        out += ' ';
        out += s.name;
        out += '\n';
    }

    for (uint32_t bank = 0; bank < link.rom_banks; ++bank) {
        std::vector<const Section*> in_bank;
        // Empty sections are listed above but cover no bytes, so they are left out of the ranges.
        for (const Section* s : sections)
            if (is_rom(s->area) && s->bank == bank && s->size > 0) in_bank.push_back(s);
        write_bank_ranges(out, bank, in_bank);
    }
    out += "end\n";
    return out;
}

std::string write_line_list(const Assembler& a) {
    struct Line {
        uint32_t bank, address;
        SourceLoc loc;
    };
    std::vector<Line> lines;
    for (const Section& s : a.sections) {
        if (!s.placed || !is_rom(s.area)) continue;
        for (const SectionItem& item : s.items) {
            if (!item.code || item.length == 0) continue;
            SourceLoc loc = item.loc;
            // Walks outwards from the item to the line that started the outermost expansion;
            // expansion 0 means a line read straight from a file. For a macro called inside a REPT
            // block, the first step gives the call and the second the REPT line. The bounds test
            // and the limit of 64 steps make the walk end whatever the table holds.
            for (int depth = 0; loc.expansion != 0 && loc.expansion < a.diag.expansions.size() && depth < 64; ++depth) {
                loc = a.diag.expansions[loc.expansion].at;
            }
            lines.push_back({s.bank, s.address + item.offset, loc});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) {
        return x.bank != y.bank ? x.bank < y.bank : x.address < y.address;
    });
    std::string out;
    out.reserve(lines.size() * 48);
    for (const Line& line : lines) {
        append_place(out, line.bank, line.address);
        out += ' ';
        out += loc_string(a.diag, line.loc);
        out += '\n';
    }
    return out;
}

}  // namespace sm83asm
