// The RAM symbol includes assemble, keep every cell in its memory region, give
// every address one cell name (further names are explicit aliases) and agree
// with the save-slot layout.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "game_data.h"
#include "sm83asm.h"

namespace {

// Compares two readings of the RAM includes: the definitions parsed from their text, and the
// numbers the assembler gives the same names. `symbols()` parses each include, then builds a
// generated source that emits one word per definition and reads those words back from the ROM. The
// result is built on first use and shared through a function-local static. Tests that need values
// assert `ok` first, since a failed build leaves the value map empty. A name's first letter
// decides whether it counts as a constant or a RAM cell, and the cell checks skip constants.
struct Region {
    const char* file;
    uint32_t low, high;
};

// Both bounds are inclusive. The HRAM row stops at $FFFE because $FFFF is the interrupt enable
// register. A new include needs a row here to be parsed, assembled and checked.
const Region REGIONS[] = {
    {"wram.inc", 0xC000, 0xDFFF},
    {"hram.inc", 0xFF80, 0xFFFE},
    {"sram.inc", 0xA000, 0xBFFF},
};

std::string include_path(const std::string& file) { return std::string(GAME_INCLUDE_DIR) + "/" + file; }

// The cast matters because `std::isupper` is undefined for a negative `char`.
bool is_constant(const std::string& name) { return std::isupper(static_cast<unsigned char>(name[0])); }

// Every symbol of the three includes, with the value the assembler gives it.
struct Symbols {
    std::map<std::string, IncludeFile> files;
    // Filled only when the build succeeded and the ROM holds every emitted word.
    std::map<std::string, uint32_t> value;
    std::string messages;
    bool ok = false;
};

const Symbols& symbols() {
    static const Symbols loaded = [] {
        Symbols s;
        std::map<std::string, std::string> texts;
        std::string source;
        for (const Region& r : REGIONS) {
            texts[r.file] = read_file(include_path(r.file));
            s.files[r.file] = parse_include(texts[r.file]);
            source += std::string("INCLUDE \"") + r.file + "\"\n";
        }
        // Each value as a little-endian word, in file order.
        source += "SECTION \"values\", ROM0[$0200]\n";
        // Remembers which name each emitted word belongs to, as the ROM carries only the numbers.
        std::vector<std::string> order;
        for (const Region& r : REGIONS) {
            for (const SymbolDef& d : s.files[r.file].defs) {
                source += "dw " + d.name + "\n";
                order.push_back(d.name);
            }
        }
        texts["main.asm"] = source;
        sm83asm::Sm83Options options;
        options.sources = {"main.asm"};
        // The build gets a pointer to `texts`, so the map must hold main.asm and the includes by
        // now and outlive the call.
        options.memory_files = &texts;
        sm83asm::Sm83Result result = sm83asm::sm83_build(options);
        s.messages = result.messages;
        // The size check keeps the loop below from reading past the end of a short ROM.
        s.ok = result.ok && result.rom.size() >= 0x200 + 2 * order.size();
        for (size_t i = 0; s.ok && i < order.size(); ++i) {
            // The third name (i = 2) sits at $0204-$0205; bytes $81 $C8 there give $C881.
            s.value[order[i]] = result.rom[0x200 + 2 * i] | (result.rom[0x200 + 2 * i + 1] << 8);
        }
        return s;
    }();
    return loaded;
}

// An unknown name fails the test without stopping it and yields 0, so later mismatches in the same
// test may only follow from that first failure.
uint32_t value_of(const std::string& name) {
    auto it = symbols().value.find(name);
    EXPECT_NE(it, symbols().value.end()) << name << " is not defined";
    return it == symbols().value.end() ? 0 : it->second;
}

TEST(RamSymbols, IncludesAssembleAndEveryLineIsADefinition) {
    const Symbols& s = symbols();
    ASSERT_TRUE(s.ok) << s.messages;
    for (const Region& r : REGIONS) {
        const IncludeFile& f = s.files.at(r.file);
        EXPECT_FALSE(f.defs.empty()) << r.file;
        for (const std::string& e : f.errors) ADD_FAILURE() << r.file << " " << e;
    }
}

TEST(RamSymbols, EveryCellAndAliasLiesInItsRegion) {
    const Symbols& s = symbols();
    ASSERT_TRUE(s.ok) << s.messages;
    for (const Region& r : REGIONS) {
        for (const SymbolDef& d : s.files.at(r.file).defs) {
            if (is_constant(d.name)) continue;  // slot offsets and sizes
            // `last` is the final byte the cell occupies: two bytes at $DFFF would end at $E000
            // and fail, although the start is in range.
            uint32_t first = s.value.at(d.name), last = first + d.size - 1;
            EXPECT_TRUE(first >= r.low && last <= r.high)
                << r.file << ":" << d.line << " " << d.name << " = $" << std::hex << first << "-$" << last;
        }
    }
}

TEST(RamSymbols, OneCellNamePerAddressOtherNamesAreAliases) {
    const Symbols& s = symbols();
    ASSERT_TRUE(s.ok) << s.messages;
    std::map<uint32_t, std::string> cell_at;
    for (const Region& r : REGIONS) {
        for (const SymbolDef& d : s.files.at(r.file).defs) {
            if (is_constant(d.name) || d.alias()) continue;
            // `emplace` keeps the earlier entry on a clash, so `it->second` names the cell that
            // took the address first. The map spans all three files.
            auto [it, fresh] = cell_at.emplace(s.value.at(d.name), d.name);
            EXPECT_TRUE(fresh) << r.file << ":" << d.line << " " << d.name << " has the address of " << it->second
                               << "; make one of them an alias";
        }
    }
}

TEST(RamSymbols, AliasesNameACellAboveThemAndStartInsideIt) {
    const Symbols& s = symbols();
    ASSERT_TRUE(s.ok) << s.messages;
    for (const Region& r : REGIONS) {
        // Filled while walking one file, so an alias can only find a target defined earlier in
        // that file. Aliases are not entered, which rules out an alias of an alias.
        std::map<std::string, const SymbolDef*> cells;
        for (const SymbolDef& d : s.files.at(r.file).defs) {
            if (!d.alias()) {
                cells[d.name] = &d;
                continue;
            }
            auto target = cells.find(d.target);
            // Fatal, because the checks after it use `d.target` and dereference `target`.
            ASSERT_NE(target, cells.end()) << r.file << ":" << d.line << " " << d.name << " aliases " << d.target
                                           << ", which is not a cell defined above it";
            EXPECT_EQ(s.value.at(d.name), s.value.at(d.target) + d.offset) << d.name;
            // An alias may span the cells after its target (a record of several cells), but it starts inside it.
            EXPECT_LT(d.offset, target->second->size)
                << r.file << ":" << d.line << " " << d.name << " starts past the end of " << d.target;
        }
    }
}

// Needs only the parsed names, so it runs without asserting `ok` and still reports when the
// assembly fails.
TEST(RamSymbols, CellNamesAreLowerSnakeCase) {
    for (const Region& r : REGIONS) {
        for (const SymbolDef& d : symbols().files.at(r.file).defs) {
            if (is_constant(d.name)) continue;
            for (char c : d.name) {
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                            std::isdigit(static_cast<unsigned char>(c)) || c == '_')
                    << r.file << ":" << d.line << " " << d.name;
            }
        }
    }
}

TEST(SaveSlotLayout, FieldsFollowEachOtherAndFillTheSlot) {
    ASSERT_TRUE(symbols().ok) << symbols().messages;
    const char* fields[] = {"SLOT_CHECKSUM",    "SLOT_USED",      "SLOT_HRAM_BLOCK", "SLOT_WRAM_BLOCK1",
                            "SLOT_WRAM_BLOCK2", "SLOT_UNWRITTEN", "SLOT_TEXT_SPEED"};
    uint32_t next = 0;
    for (const char* field : fields) {
        EXPECT_EQ(value_of(field), next) << field;
        // Continues from the field's real offset, not the expected one, so a single misplaced
        // field does not make all later fields fail too.
        next = value_of(field) + value_of(std::string(field) + "_SIZE");
    }
    EXPECT_EQ(next, value_of("SAVE_SLOT_SIZE"));
}

TEST(SaveSlotLayout, SlotBasesAreFourSlotsPerGameInTwoHalves) {
    ASSERT_TRUE(symbols().ok) << symbols().messages;
    EXPECT_EQ(value_of("SAVE_SLOTS_PER_GAME"), 4u);
    for (int game = 0; game < 2; ++game) {
        for (int slot = 0; slot < 4; ++slot) {
            std::string name = "sram_game" + std::to_string(game) + "_slot" + std::to_string(slot);
            // Game 1, slot 2 must be $B000 + 2 * SAVE_SLOT_SIZE.
            EXPECT_EQ(value_of(name), 0xA000u + 0x1000u * game + value_of("SAVE_SLOT_SIZE") * slot) << name;
        }
    }
}

TEST(SaveSlotLayout, SavedBlocksMatchTheRamCells) {
    ASSERT_TRUE(symbols().ok) << symbols().messages;
    // HRAM block: the player block $FF8A-$FFA6, which ends where the decompressor state begins.
    EXPECT_EQ(value_of("hram_saved_head"), 0xFF8Au);
    // With the block at $FF8A-$FFA6, the size is $1D and `lz_state` is $FFA7.
    EXPECT_EQ(value_of("hram_saved_head") + value_of("SLOT_HRAM_BLOCK_SIZE"), value_of("lz_state"));
    // Work-RAM block 1 starts with game_select; save_slot is the byte right after it.
    EXPECT_EQ(value_of("game_select") + value_of("SLOT_WRAM_BLOCK1_SIZE"), value_of("save_slot"));
    // Work-RAM block 2: saved_block2_head (map_progress first) up to the end of return_map.
    EXPECT_EQ(value_of("saved_block2_head"), value_of("map_progress"));
    // The + 3 counts the three bytes of `return_map` into the block.
    EXPECT_EQ(value_of("saved_block2_head") + value_of("SLOT_WRAM_BLOCK2_SIZE"), value_of("return_map") + 3);
    // Fields that other banks read straight from a slot.
    const uint32_t block1 = value_of("SLOT_WRAM_BLOCK1"), base = value_of("game_select");
    // A cell keeps its distance from `game_select` inside the slot: one 5 bytes after it lies at
    // SLOT_WRAM_BLOCK1 + 5.
    EXPECT_EQ(block1 + value_of("party_records") - base, value_of("SLOT_MEMBER0_NAME"));
    EXPECT_EQ(value_of("SLOT_MEMBER0_NAME") + 8, value_of("SLOT_MEMBER0_LEVEL"));
    EXPECT_EQ(block1 + value_of("gold") - base, value_of("SLOT_GOLD"));
}

}  // namespace
