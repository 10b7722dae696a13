// Sections, the memory areas they live in, and the byte fixes left for the linker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace sm83asm {

enum class Area : uint8_t { Rom0, RomX, Vram, Sram, Wram0, WramX, Hram };

struct AreaInfo {
    const char* name;
    uint32_t start;  // first address
    uint32_t size;   // bytes per bank
    uint32_t first_bank;
    uint32_t last_bank;  // largest bank number accepted (ROMX: limited later by the header)
    bool rom;            // holds bytes; other areas only reserve space with ds
};

constexpr uint32_t kAreaCount = 7;
constexpr uint32_t kMaxRomBanks = 512;  // 8 MiB
const AreaInfo& area_info(Area area);
bool area_from_name(std::string_view name, Area& area);

// One instruction or one data directive inside a section.
struct SectionItem {
    uint32_t offset;
    uint32_t length;
    SourceLoc loc;
    bool code;
};

struct Section {
    std::string name;
    Area area = Area::Rom0;
    int32_t fixed_address = -1;  // -1 = floating
    int32_t fixed_bank = -1;     // -1 = any bank
    SourceLoc defined_at;
    bool defined = true;         // false: only named in BANK("name") so far
    std::vector<uint8_t> bytes;  // ROM areas
    uint32_t size = 0;
    std::vector<SectionItem> items;
    // Set by the linker.
    bool placed = false;
    uint32_t bank = 0;
    uint32_t address = 0;
};

enum class FixKind : uint8_t {
    Byte,      // 8-bit value, -128..255
    Signed8,   // signed 8-bit value, -128..127 (sp offsets)
    Word,      // 16-bit little-endian value, -32768..65535
    Relative,  // jr: signed distance from the next instruction
    HighPage,  // ldh: $FF00-$FFFF (or $00-$FF)
    Vector,    // rst: OR-ed into the opcode byte
    BitIndex,  // bit/res/set: 0..7, OR-ed into the opcode byte as bits 3-5
};

// A value that could not be computed while assembling.
struct Fix {
    uint32_t section;
    uint32_t offset;  // byte to write
    FixKind kind;
    uint32_t expr_begin;  // nodes in Assembler::fix_nodes
    uint32_t expr_count;
    SourceLoc loc;
};

// Writes `value` as `kind` at `at`; false with `error` when it does not fit.
// `next_pc` is the address after the byte (jr).
bool fix_apply(FixKind kind, int32_t value, int64_t next_pc, uint8_t* at, std::string& error);

}  // namespace sm83asm
