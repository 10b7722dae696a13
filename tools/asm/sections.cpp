/*
 * Holds the fixed table of memory areas and writes late-computed values into section bytes. An
 * area is found by its enum value or by its name, and both ways read the same table, so table
 * order and enum order must agree. fix_apply checks a value against the range of its kind before
 * it writes, so a rejected value leaves the bytes as they were and gives the caller a message to
 * report.
 */
#include "sections.h"

#include <cstdio>

#include "lexer.h"

namespace sm83asm {

// Indexed by Area, so the rows must stay in enum order. Columns follow AreaInfo: name, start,
// bytes per bank, first bank, last bank, rom.
static const AreaInfo kAreas[kAreaCount] = {
    {"ROM0", 0x0000, 0x4000, 0, 0, true},   {"ROMX", 0x4000, 0x4000, 1, kMaxRomBanks - 1, true},
    {"VRAM", 0x8000, 0x2000, 0, 1, false},  {"SRAM", 0xA000, 0x2000, 0, 15, false},
    {"WRAM0", 0xC000, 0x1000, 0, 0, false}, {"WRAMX", 0xD000, 0x1000, 1, 7, false},
    {"HRAM", 0xFF80, 0x7F, 0, 0, false},
};

const AreaInfo& area_info(Area area) { return kAreas[static_cast<uint32_t>(area)]; }

// On no match `area` keeps its old value. The row number is cast straight to Area, which again
// relies on the table order.
bool area_from_name(std::string_view name, Area& area) {
    for (uint32_t i = 0; i < kAreaCount; ++i) {
        std::string lower;
        // The table names are upper case, so each is lowered before it is handed to equals_lower.
        for (const char* p = kAreas[i].name; *p; ++p) lower += lower_char(*p);
        if (equals_lower(name, lower)) {
            area = static_cast<Area>(i);
            return true;
        }
    }
    return false;
}

static std::string hex(int64_t value) {
    char buf[32];
    // The sign is printed apart, so -5 reads -$5 and not as a long two's complement number.
    // Callers pass 32-bit values widened to 64 bits, so the negation cannot overflow.
    if (value < 0)
        std::snprintf(buf, sizeof buf, "-$%llX", static_cast<unsigned long long>(-value));
    else
        std::snprintf(buf, sizeof buf, "$%llX", static_cast<unsigned long long>(value));
    return buf;
}

bool fix_apply(FixKind kind, int32_t value, int64_t next_pc, uint8_t* at, std::string& error) {
    switch (kind) {
        case FixKind::Byte:
            // Signed and unsigned spellings are both accepted: -1 and 255 each store $FF.
            if (value < -128 || value > 255) {
                error = "value " + hex(value) + " does not fit in 8 bits";
                return false;
            }
            at[0] = static_cast<uint8_t>(value);
            return true;
        case FixKind::Signed8:
            if (value < -128 || value > 127) {
                error = "offset " + std::to_string(value) + " is not in -128..127";
                return false;
            }
            at[0] = static_cast<uint8_t>(value);
            return true;
        case FixKind::Word:
            if (value < -32768 || value > 65535) {
                error = "value " + hex(value) + " does not fit in 16 bits";
                return false;
            }
            at[0] = static_cast<uint8_t>(value);
            // Low byte first: $1234 is stored as $34, $12. This kind needs two writable bytes at
            // `at`.
            at[1] = static_cast<uint8_t>(value >> 8);
            return true;
        case FixKind::Relative: {
            // Subtracted in 64 bits so that extreme values cannot wrap into range. A target of
            // $0150 with next_pc $0152 gives -2, stored as $FE.
            int64_t distance = static_cast<int64_t>(value) - next_pc;
            if (distance < -128 || distance > 127) {
                error = "jr target " + hex(value) + " is out of range (" + std::to_string(distance) +
                        " bytes; jr reaches -128..127)";
                return false;
            }
            at[0] = static_cast<uint8_t>(distance);
            return true;
        }
        case FixKind::HighPage:
            // A full address is cut to its low byte, so $FF44 and $44 both store $44.
            if (value >= 0xFF00 && value <= 0xFFFF)
                value &= 0xFF;
            else if (value < 0 || value > 0xFF) {
                error = "ldh address " + hex(value) + " is not in $FF00-$FFFF";
                return false;
            }
            at[0] = static_cast<uint8_t>(value);
            return true;
        case FixKind::Vector:
            if (value < 0 || value > 0x38 || (value & 7) != 0) {
                error = "rst vector " + hex(value) + " is not one of $00, $08, ..., $38";
                return false;
            }
            // The opcode must already be in place with bits 3-5 clear, since OR can only set bits.
            // The check lets through just multiples of 8 up to $38, which touch no other bits.
            at[0] = static_cast<uint8_t>(at[0] | value);
            return true;
        case FixKind::BitIndex:
            if (value < 0 || value > 7) {
                error = "bit number " + std::to_string(value) + " is not in 0..7";
                return false;
            }
            // Bit number 3 becomes $18. As with Vector, the opcode byte must be there first with
            // bits 3-5 clear.
            at[0] = static_cast<uint8_t>(at[0] | (value << 3));
            return true;
    }
    return false;
}

}  // namespace sm83asm
