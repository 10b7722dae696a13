/*
 * Gives sections their bank and address, then fills in the values that depended on them.
 * link_program drops sections too large for their area, sorts the rest so that the least movable
 * go first, and places them one by one into the gaps kept per area and bank in Placer. An error up
 * to here ends the link; otherwise fixes are patched into the section bytes, deferred assertions
 * are tested, and the ROM size is read from the header or worked out. Errors go to the shared
 * diagnostics, whose count decides the result.
 */
#include "linker.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "lexer.h"

namespace sm83asm {

namespace {

std::string hex(uint32_t value, int digits = 4) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%0*X", digits, value);
    return buf;
}

// A taken address range, half open: $4000-$40FF is stored as start $4000, end $4100. Empty
// sections get no entry.
struct Used {
    uint32_t start;
    uint32_t end;  // exclusive
    uint32_t section;
};

using BankKey = std::pair<uint32_t, uint32_t>;  // area, bank

struct Placer {
    Assembler& a;
    std::map<BankKey, std::vector<Used>> used;  // sorted by start
};

std::string describe_bank(Area area, uint32_t bank) {
    const AreaInfo& info = area_info(area);
    if (info.first_bank == info.last_bank) return info.name;
    return std::string(info.name) + " bank " + std::to_string(bank);
}

// Where the byte at `offset` of the section came from.
SourceLoc item_at(const Section& s, uint32_t offset) {
    // Finds the first item that starts after offset and steps back one, which needs items sorted
    // by offset: with items at 0, 3 and 8, offset 5 finds 8 and returns the one at 3. An offset
    // before the first item falls back to the section's own line.
    auto it = std::upper_bound(s.items.begin(), s.items.end(), offset,
                               [](uint32_t o, const SectionItem& item) { return o < item.offset; });
    if (it == s.items.begin()) return s.defined_at;
    return std::prev(it)->loc;
}

// A section larger than its area: names the section and the line that crosses the end.
bool check_fits_area(Placer& p, const Section& s) {
    const AreaInfo& info = area_info(s.area);
    // A section without a fixed address is measured from the start of its area, its best case; if
    // that fails, no bank can hold it.
    uint32_t start = s.fixed_address >= 0 ? static_cast<uint32_t>(s.fixed_address) : info.start;
    uint32_t limit = info.start + info.size;
    if (start + s.size <= limit) return true;
    // Room is also the offset of the first byte that does not fit. From $3FF0 with a limit of
    // $4000, room is 16, so the byte at offset 16 is the one to name.
    uint32_t room = limit - start;
    std::string where = s.fixed_bank >= 0 ? describe_bank(s.area, static_cast<uint32_t>(s.fixed_bank)) : info.name;
    diag_error(p.a.diag, s.defined_at,
               "section \"" + s.name + "\" (" + std::to_string(s.size) + " bytes from " + hex(start) + ") overflows " +
                   where + " by " + std::to_string(start + s.size - limit) + " bytes; the first byte past " +
                   hex(limit - 1) + " comes from " + loc_string(p.a.diag, item_at(s, room)));
    return false;
}

// The placed section that overlaps [start, end) in the bank, or -1.
int64_t find_overlap(const std::vector<Used>& list, uint32_t start, uint32_t end) {
    // Ranges that only touch do not overlap, since both ends are exclusive.
    for (const Used& u : list)
        if (u.start < end && start < u.end) return u.section;
    return -1;
}

// Records the placement without a check of its own: callers make sure the range is free first. An
// empty section gets an address but takes no space.
void occupy(Placer& p, uint32_t index, uint32_t bank, uint32_t address) {
    Section& s = p.a.sections[index];
    s.placed = true;
    s.bank = bank;
    s.address = address;
    if (s.size == 0) return;
    std::vector<Used>& list = p.used[BankKey{static_cast<uint32_t>(s.area), bank}];
    Used u{address, address + s.size, index};
    // Inserting by start keeps the list sorted, and first_fit walks its gaps on that assumption.
    list.insert(
        std::upper_bound(list.begin(), list.end(), u, [](const Used& x, const Used& y) { return x.start < y.start; }),
        u);
}

bool free_at(Placer& p, const Section& s, uint32_t bank, uint32_t address) {
    auto it = p.used.find(BankKey{static_cast<uint32_t>(s.area), bank});
    return it == p.used.end() || s.size == 0 || find_overlap(it->second, address, address + s.size) < 0;
}

// Lowest free address in the bank with room for the section, or -1; also the largest gap.
int64_t first_fit(Placer& p, const Section& s, uint32_t bank, uint32_t& largest) {
    const AreaInfo& info = area_info(s.area);
    uint32_t cursor = info.start;
    uint32_t limit = info.start + info.size;
    largest = 0;
    int64_t found = -1;
    auto it = p.used.find(BankKey{static_cast<uint32_t>(s.area), bank});
    static const std::vector<Used> kNone;
    const std::vector<Used>& list = it == p.used.end() ? kNone : it->second;
    // One round more than there are entries: the last looks at the gap up to the end of the area.
    // With $4000-$40FF and $4200-$42FF taken, a section of $180 bytes does not fit the $100 gap
    // and lands at $4300. The walk goes on after a hit, so largest covers the whole bank.
    for (size_t i = 0; i <= list.size(); ++i) {
        uint32_t gap_end = i < list.size() ? list[i].start : limit;
        if (gap_end > cursor) {
            largest = std::max(largest, gap_end - cursor);
            if (found < 0 && gap_end - cursor >= s.size) found = cursor;
        }
        if (i < list.size()) cursor = std::max(cursor, list[i].end);
    }
    return found;
}

void report_overlap(Placer& p, const Section& s, uint32_t bank, uint32_t address) {
    const std::vector<Used>& list = p.used[BankKey{static_cast<uint32_t>(s.area), bank}];
    // There must be an overlap, or the -1 would become an index; place_section calls this only
    // after free_at has failed.
    int64_t other = find_overlap(list, address, address + s.size);
    const Section& o = p.a.sections[static_cast<size_t>(other)];
    diag_error(p.a.diag, s.defined_at,
               "section \"" + s.name + "\" (" + hex(address) + "-" + hex(address + s.size - 1) +
                   ") overlaps section \"" + o.name + "\" (" + hex(o.address) + "-" + hex(o.address + o.size - 1) +
                   ") in " + describe_bank(s.area, bank) + ", defined at " + loc_string(p.a.diag, o.defined_at));
}

void place_section(Placer& p, uint32_t index) {
    Section& s = p.a.sections[index];
    const AreaInfo& info = area_info(s.area);
    bool single_bank = info.first_bank == info.last_bank;
    // The range of banks to try: a single one when the area has just one or the source fixes it,
    // else the whole area in rising order.
    uint32_t first = info.first_bank, last = info.last_bank;
    if (single_bank)
        first = last = info.first_bank;
    else if (s.fixed_bank >= 0)
        first = last = static_cast<uint32_t>(s.fixed_bank);
    bool any_bank = first != last;
    if (s.fixed_address >= 0) {
        uint32_t address = static_cast<uint32_t>(s.fixed_address);
        for (uint32_t bank = first; bank <= last; ++bank) {
            if (free_at(p, s, bank, address)) {
                occupy(p, index, bank, address);
                return;
            }
            // With the bank settled, the section in the way can be named. With several to try, one
            // occupied bank proves nothing and the search goes on.
            if (!any_bank) {
                report_overlap(p, s, bank, address);
                return;
            }
        }
        diag_error(p.a.diag, s.defined_at,
                   "no " + std::string(info.name) + " bank has " + hex(address) + "-" + hex(address + s.size - 1) +
                       " free for section \"" + s.name + "\"");
        return;
    }
    uint32_t largest_any = 0;
    for (uint32_t bank = first; bank <= last; ++bank) {
        uint32_t largest = 0;
        int64_t address = first_fit(p, s, bank, largest);
        largest_any = std::max(largest_any, largest);
        if (address >= 0) {
            occupy(p, index, bank, static_cast<uint32_t>(address));
            return;
        }
    }
    std::string where = any_bank ? "any " + std::string(info.name) + " bank" : describe_bank(s.area, first);
    diag_error(p.a.diag, s.defined_at,
               "no room for section \"" + s.name + "\" (" + std::to_string(s.size) + " bytes) in " + where +
                   "; the largest free block is " + std::to_string(largest_any) + " bytes");
}

// Placement order: the most constrained first, then larger before smaller.
int constraint_rank(const Section& s) {
    // An area with a single bank counts as bank known. Without this order a movable section could
    // settle on an address that a later one has fixed and cannot leave.
    const AreaInfo& info = area_info(s.area);
    bool bank_known = info.first_bank == info.last_bank || s.fixed_bank >= 0;
    if (s.fixed_address >= 0 && bank_known) return 0;
    if (s.fixed_address >= 0) return 1;
    if (bank_known) return 2;
    return 3;
}

bool same_ignoring_case(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (lower_char(x[i]) != lower_char(y[i])) return false;
    return true;
}

// "undefined symbol 'X'", naming a defined symbol it may have been meant to be:
// the same name in other letter case, or the same local label under another parent.
std::string undefined_message(const Assembler& a, const Symbol& missing, const char* context) {
    std::string message = "undefined symbol '" + missing.name + "'" + context;
    size_t dot = missing.name.find('.');
    // The local part runs from the first dot: Main.loop gives .loop, which matches the end of
    // Start.loop. The length test below asks for a parent name in front of it.
    std::string_view local = dot == std::string::npos ? std::string_view() : std::string_view(missing.name).substr(dot);
    for (const Symbol& s : a.symbols.symbols) {
        if (s.kind == SymbolKind::Undefined) continue;
        bool near = same_ignoring_case(s.name, missing.name);
        if (!near && !local.empty() && s.name.size() > local.size())
            near = std::string_view(s.name).substr(s.name.size() - local.size()) == local;
        if (near)
            return message + "; did you mean '" + s.name + "', defined at " + loc_string(a.diag, s.defined_at) + "?";
    }
    return message;
}

// Answers expr_eval from the finished placement, so it returns Ok or Error and not Unknown. Use it
// only after the sections have been placed, as addresses and banks are read without a look at
// placed.
struct LinkValues : ExprValues {
    Assembler& a;
    explicit LinkValues(Assembler& assembler) : a(assembler) {}

    EvalStatus symbol(uint32_t index, int32_t& value, std::string& error) override {
        const Symbol& s = a.symbols.symbols[index];
        switch (s.kind) {
            case SymbolKind::Constant:
            case SymbolKind::Variable: value = s.value; return EvalStatus::Ok;
            case SymbolKind::Label:
                value = static_cast<int32_t>(a.sections[s.section].address + s.offset);
                return EvalStatus::Ok;
            case SymbolKind::String:
                error = "string constant '" + s.name + "' used as a number";
                return EvalStatus::Error;
            case SymbolKind::Undefined: error = undefined_message(a, s, ""); return EvalStatus::Error;
        }
        return EvalStatus::Error;
    }

    EvalStatus symbol_bank(uint32_t index, int32_t& value, std::string& error) override {
        const Symbol& s = a.symbols.symbols[index];
        if (s.kind == SymbolKind::Undefined) {
            error = undefined_message(a, s, " in BANK()");
            return EvalStatus::Error;
        }
        if (s.kind != SymbolKind::Label) {
            error = "BANK() of " + std::string(symbol_kind_name(s.kind)) + " '" + s.name + "'; it needs a label";
            return EvalStatus::Error;
        }
        value = static_cast<int32_t>(a.sections[s.section].bank);
        return EvalStatus::Ok;
    }

    EvalStatus pc(uint32_t section, int32_t offset, int32_t& value, std::string&) override {
        value = static_cast<int32_t>(a.sections[section].address) + offset;
        return EvalStatus::Ok;
    }

    EvalStatus section_bank(uint32_t section, int32_t& value, std::string& error) override {
        const Section& s = a.sections[section];
        if (!s.defined) {
            error = "no section \"" + s.name + "\" is defined";
            return EvalStatus::Error;
        }
        value = static_cast<int32_t>(s.bank);
        return EvalStatus::Ok;
    }
};

void resolve_fixes(Assembler& a) {
    LinkValues values(a);
    for (const Fix& fix : a.fixes) {
        Section& s = a.sections[fix.section];
        if (!s.placed) continue;
        int32_t value = 0;
        std::string error;
        EvalStatus st = expr_eval(a.fix_nodes.data() + fix.expr_begin, fix.expr_count, values, value, error);
        // An error here skips only this fix, so one run can report several. Without a text from
        // the evaluator the general wording is used.
        if (st != EvalStatus::Ok) {
            diag_error(a.diag, fix.loc, error.empty() ? "expression cannot be resolved" : error);
            continue;
        }
        // The address just after a one-byte value, from which a relative jump counts: jr at $0150
        // has its value at $0151 and next_pc $0152.
        int64_t next_pc = static_cast<int64_t>(s.address) + fix.offset + 1;
        if (!fix_apply(fix.kind, value, next_pc, s.bytes.data() + fix.offset, error))
            diag_error(a.diag, fix.loc, error);
    }
}

void check_asserts(Assembler& a) {
    LinkValues values(a);
    for (const DeferredAssert& d : a.asserts) {
        int32_t value = 0;
        std::string error;
        EvalStatus st = expr_eval(a.fix_nodes.data() + d.expr_begin, d.expr_count, values, value, error);
        if (st != EvalStatus::Ok)
            diag_error(a.diag, d.loc, error.empty() ? "assertion cannot be resolved" : error);
        else if (value == 0)
            diag_error(a.diag, d.loc, d.message.empty() ? "assertion failed" : "assertion failed: " + d.message);
    }
}

void find_rom_size(Assembler& a, LinkResult& result) {
    constexpr uint32_t kSizeByte = 0x0148;
    uint32_t highest_bank = 0;
    for (const Section& s : a.sections)
        if (s.placed && s.area == Area::RomX && s.size > 0) highest_bank = std::max(highest_bank, s.bank);
    for (const Section& s : a.sections) {
        // Looks for the placed ROM0 section that covers $0148. Its byte is read after
        // resolve_fixes, so a size written as an expression has its final value.
        if (!s.placed || s.area != Area::Rom0 || s.address > kSizeByte || s.address + s.size <= kSizeByte) continue;
        uint8_t code = s.bytes[kSizeByte - s.address];
        if (code > 8) {
            diag_error(
                a.diag, item_at(s, kSizeByte - s.address),
                "ROM size byte at $0148 is " + hex(code, 2) + "; standard sizes are $00 (32 KiB) to $08 (8 MiB)");
            return;
        }
        result.rom_size_code = code;
        // Code 2 gives 2 << 2 = 8 banks, that is bank 0 and ROMX banks 1 to 7; a section in bank 8
        // or above lies outside the image.
        result.rom_banks = 2u << code;
        result.size_from_header = true;
        std::string size_byte = "the ROM size byte " + hex(code, 2) + " at $0148 (" +
                                loc_string(a.diag, item_at(s, kSizeByte - s.address)) + ")";
        for (const Section& x : a.sections) {
            if (!x.placed || x.area != Area::RomX || x.size == 0 || x.bank < result.rom_banks) continue;
            // A fixed bank contradicts the size byte; a bank the linker chose only shows that the
            // sections need more banks than the size allows.
            if (x.fixed_bank >= 0)
                diag_error(a.diag, x.defined_at,
                           "section \"" + x.name + "\" is in ROMX bank " + std::to_string(x.bank) + ", but " +
                               size_byte + " makes an image of " + std::to_string(result.rom_banks) + " banks");
            else
                diag_error(a.diag, x.defined_at,
                           "no room for section \"" + x.name + "\" (" + std::to_string(x.size) + " bytes) in the " +
                               std::to_string(result.rom_banks - 1) + " ROMX banks that " + size_byte + " allows");
        }
        return;
    }
    // No section sets the byte, so take the smallest size that includes the highest bank in use:
    // for bank 5, 2 and 4 are too small, 8 fits and code is 2. Without ROMX data the result is 2
    // banks.
    uint8_t code = 0;
    while ((2u << code) <= highest_bank) ++code;
    result.rom_size_code = code;
    result.rom_banks = 2u << code;
    result.size_from_header = false;
}

}  // namespace

bool link_program(Assembler& a, LinkResult& result) {
    // The later tests compare with this count, so errors from earlier stages do not fail the link
    // by themselves.
    int errors_before = a.diag.errors;
    Placer p{a, {}};
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < a.sections.size(); ++i)
        if (a.sections[i].defined && check_fits_area(p, a.sections[i])) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
        const Section& sx = a.sections[x];
        const Section& sy = a.sections[y];
        int rx = constraint_rank(sx), ry = constraint_rank(sy);
        if (rx != ry) return rx < ry;
        if (rx == 0) return false;  // fixed sections keep source order: the later one reports an overlap
        return sx.size > sy.size;
    });
    for (uint32_t index : order) place_section(p, index);
    // Unplaced sections have no real address, so going on could report misleading errors from
    // fixes and assertions.
    if (a.diag.errors != errors_before) return false;
    resolve_fixes(a);
    check_asserts(a);
    find_rom_size(a, result);
    return a.diag.errors == errors_before;
}

}  // namespace sm83asm
