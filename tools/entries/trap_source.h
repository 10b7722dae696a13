// The stand-ins of the routine entries that are not written yet, as assembly:
// at a `trap` entry an unused opcode, which the interpreter reports with its
// address, followed by a jump to itself; at an `interim-ret` entry a bare
// `ret`. Each sits in a section of its own named like the entry, at the
// entry's bank and address, under the entry's label, so written code can
// call it by name. Written and interim entries get nothing: the sources
// provide them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entry_list.h"

namespace sm83entries {

constexpr uint8_t TRAP_OPCODE = 0xD3;
constexpr uint32_t TRAP_SIZE = 3;  // the opcode and JR to itself

// Bytes the trap at entries[index] takes: TRAP_SIZE, or fewer when the next
// entry or the end of the bank window is closer. A trap of one or two bytes
// is the opcode alone, repeated.
uint32_t trap_size(const std::vector<Entry>& entries, size_t index);

// The assembly source of all stand-ins; `list_name` names the list in its
// opening comment.
std::string trap_source(const std::vector<Entry>& entries, const std::string& list_name);

}  // namespace sm83entries
