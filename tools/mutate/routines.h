// The game's routines as the assembler laid them out: where each begins and
// ends, its instructions and source lines, the tables it names, and the slips
// that can be made in it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "entry_check.h"
#include "slips.h"

namespace sm83mutate {

// The built image with its map and line list.
struct AssembledImage {
    std::vector<uint8_t> bytes;
    sm83entries::ImageMap map;
    std::unordered_map<uint32_t, std::string> lines;  // Place::key() -> "file:line"

    // The image's byte at a ROM place; 0 outside the image.
    uint8_t byte_at(Place at) const;
    size_t offset_of(Place at) const;
    std::string line_of(Place at) const;  // "" when unknown
};

// Reads the line list written by sm83asm -l; false with the reason.
bool parse_line_list(const std::string& text, const std::string& file_name,
                     std::unordered_map<uint32_t, std::string>* lines, std::string* error);

// A global code label and the bytes up to the next global label, guard or
// section end of its bank.
struct Routine {
    std::string name;
    Place entry;
    uint32_t end = 0;  // the first address past it
    std::string source;  // the entry's "file:line"
};

// Every routine of the image, in bank and address order.
std::vector<Routine> find_routines(const AssembledImage& image);

// For each routine, the other routines with a call or jump straight to its
// entry (jp, jr and call with their target in the instruction), or that name
// a table of words of their bank (ld rr, Table, or the table after rst $00;
// a data label) that holds the entry, by index.
std::vector<std::vector<size_t>> find_callers(const AssembledImage& image, const std::vector<Routine>& routines);

// The routines a target names: "BB:AAAA" (the routine that holds the place),
// a label, "all" (every routine whose source is under `game_dir`), or a
// folder under it ("field" or "field/stepping"). Empty when none matches.
std::vector<Routine> select_routines(const std::vector<Routine>& routines, const std::string& target,
                                     const std::string& game_dir);

// The instructions of the routine that the carry reaches clear on every
// path: a straight line of instructions without labels leads there from an
// and, or, xor, swap (or a jr/jp/ret c not taken), through instructions that
// keep the carry (loads, 8- and 16-bit inc/dec, push, pop, bit/res/set, cpl).
std::vector<Place> carry_clear_places(const AssembledImage& image, const Routine& routine);

// The global data label of the ROM table that holds `at` (the last one at or
// before it in its bank), or null when `at` lies in no table.
const sm83entries::MapLabel* table_holding(const AssembledImage& image, Place at);

// The slips of a routine: those of each instruction (but add <-> adc and
// sub <-> sbc where the carry is clear), then one byte of each ROM table
// that an instruction names (`ld rr, Table`, `ld a, [Table]`), the first,
// last and two between.
std::vector<Slip> routine_slips(const AssembledImage& image, const Routine& routine);

}  // namespace sm83mutate
