// Linking: placement, image size and padding, checksums, and the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "asm_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Link, FloatingSectionsFillFreeSpaceAroundFixedOnes) {
    // The fixed section leaves $1000 bytes of bank 1, from $7000 on. Small is tied to that bank
    // and takes one of them, so Anywhere, at exactly $1000 bytes, is one byte too large for the
    // rest.
    std::string source = header_source(2) + R"(
SECTION "fixed", ROMX[$4000], BANK[1]
  ds $3000, $11
SECTION "small", ROMX, BANK[1]
Small:
  db $22
SECTION "big", ROMX
Big:
  ds $2000, $33
SECTION "anywhere", ROMX
Anywhere:
  ds $1000, $44
SECTION "zero page", ROM0
ZeroPage:
  db $55
)";
    Sm83Result r = build_text(source);
    ASSERT_TRUE(r.ok) << r.messages;
    ParsedMap map = parse_map(r.map);
    ASSERT_TRUE(map.valid);
    auto at = [&](const char* name) {
        const MapSymbol* s = find_symbol(map, name);
        // An EXPECT, since a lambda that returns a value cannot use ASSERT. The fallback {0, 0} is
        // also the right answer for ZeroPage, so this check is what catches that symbol being
        // absent.
        EXPECT_NE(s, nullptr) << name;
        return s == nullptr ? std::pair<uint32_t, uint32_t>{0, 0} : std::pair<uint32_t, uint32_t>{s->bank, s->address};
    };
    EXPECT_EQ(at("Small"), (std::pair<uint32_t, uint32_t>{1, 0x7000}));
    // Larger first: neither fits in what bank 1 has left, so both go to bank 2.
    EXPECT_EQ(at("Big"), (std::pair<uint32_t, uint32_t>{2, 0x4000}));
    EXPECT_EQ(at("Anywhere"), (std::pair<uint32_t, uint32_t>{2, 0x6000}));
    EXPECT_EQ(at("ZeroPage"), (std::pair<uint32_t, uint32_t>{0, 0x0000}));
    // The second byte is the fill right after the one-byte section.
    EXPECT_EQ(image_bytes(r, 1, 0x7000, 2), (Bytes{0x22, 0xFF}));
    EXPECT_EQ(image_bytes(r, 2, 0x6000, 1), Bytes{0x44});
}

TEST(Link, ImageSizeComesFromTheHeaderAndIsPaddedWithFF) {
    for (int code : {0, 1, 6, 8}) {
        Sm83Result r = build_text(header_source(code) + "SECTION \"x\", ROMX, BANK[1]\n db 1\n");
        ASSERT_TRUE(r.ok) << r.messages;
        // 32 KiB doubled once per code: code 1 gives 64 KiB, code 6 gives 2 MiB, code 8 gives 8
        // MiB. The map must show the matching 2, 4, 128 and 512 banks. Being an ASSERT, it guards
        // the indexing below.
        ASSERT_EQ(r.rom.size(), size_t{0x8000} << code) << code;
        EXPECT_EQ(r.rom[0x148], code);
        EXPECT_EQ(r.rom[0x4000], 1);
        EXPECT_EQ(r.rom[0x4001], 0xFF);
        EXPECT_EQ(r.rom.back(), 0xFF);
        ParsedMap map = parse_map(r.map);
        EXPECT_EQ(map.image_size, r.rom.size());
        EXPECT_EQ(map.banks, 2u << code);
    }
}

TEST(Link, WithoutHeaderTheSmallestSizeIsChosenAndRecorded) {
    Sm83Result r = build_text("SECTION \"x\", ROMX, BANK[5]\n db 1\n");
    ASSERT_TRUE(r.ok) << r.messages;
    // Using bank 5 takes six banks, and sizes double from 2 to 4 to 8, so eight is the smallest
    // that fits. That is code 2, which the linker writes to $0148 itself.
    EXPECT_EQ(r.rom.size(), 8u * 0x4000);
    EXPECT_EQ(r.rom[0x148], 2);
}

TEST(Link, ChecksumsAreFixed) {
    Sm83Result r = build_text(header_source(1) + "SECTION \"code\", ROMX, BANK[3]\n db 1, 2, 3\n");
    ASSERT_TRUE(r.ok) << r.messages;
    const Bytes& rom = r.rom;
    // Recomputed in 8 bits with wrap-around. $134 to $14C is 25 bytes and each step takes off 1
    // more, hence the 25 in the sum written out below.
    uint8_t header = 0;
    for (size_t i = 0x134; i <= 0x14C; ++i) header = static_cast<uint8_t>(header - rom[i] - 1);
    EXPECT_EQ(rom[0x14D], header);
    // "TEST", $1B, $01, $02 and zeros: 0 - sum(bytes) - 25.
    EXPECT_EQ(header, static_cast<uint8_t>(0 - ('T' + 'E' + 'S' + 'T' + 0x1B + 0x01 + 0x02) - 25));
    // Covers the whole image except the two bytes that hold the result. The header checksum at
    // $14D is included, so the linker has to fix that one first. The low 16 bits are stored high
    // byte first.
    uint32_t sum = 0;
    for (size_t i = 0; i < rom.size(); ++i)
        if (i != 0x14E && i != 0x14F) sum += rom[i];
    EXPECT_EQ(rom[0x14E], static_cast<uint8_t>(sum >> 8));
    EXPECT_EQ(rom[0x14F], static_cast<uint8_t>(sum));
}

TEST(Link, MapListsEveryInstructionAndDataRange) {
    std::string source = header_source(0) + R"(
SECTION "code", ROM0[$150]
Start:
  ld a, [hl+]     ; 1 byte
  ld bc, $1234    ; 3 bytes
.wait:
  ldh a, [$FF44]  ; 2 bytes
  bit 7, a        ; 2 bytes
  jr z, .wait     ; 2 bytes
Table:
  db 1, 2, "abc"
  dw Start
Tail:
  ret
SECTION "vars", WRAM0[$C100]
wCounter:: ds 2
)";
    Sm83Result r = build_text(source);
    ASSERT_TRUE(r.ok) << r.messages;
    ParsedMap map = parse_map(r.map);
    ASSERT_TRUE(map.valid) << r.map;

    std::vector<MapRange> bank0;
    uint64_t covered = 0;
    for (const MapRange& range : map.ranges) {
        // Free ranges are counted as well, since the ranges together must add up to the whole
        // image.
        covered += range.length;
        // Starting at $150 leaves out the header's own ranges, which lie lower.
        if (range.bank == 0 && range.address >= 0x150 && range.kind != "free") bank0.push_back(range);
    }
    EXPECT_EQ(covered, r.rom.size()) << "every ROM byte is in exactly one range";
    // Each instruction has its own range, while neighbouring data lines are joined: the db gives 5
    // bytes and the dw 2, making one range of 7 from $15A to $160.
    std::vector<std::tuple<std::string, uint32_t, uint32_t>> got,
        expected = {{"code", 0x150, 1}, {"code", 0x151, 3}, {"code", 0x154, 2}, {"code", 0x156, 2},
                    {"code", 0x158, 2}, {"data", 0x15A, 7}, {"code", 0x161, 1}};
    for (const MapRange& range : bank0) got.emplace_back(range.kind, range.address, range.length);
    EXPECT_EQ(got, expected);

    ASSERT_NE(find_symbol(map, "Start.wait"), nullptr);
    EXPECT_TRUE(find_symbol(map, "Start")->code);
    EXPECT_TRUE(find_symbol(map, "Start.wait")->code);
    EXPECT_EQ(find_symbol(map, "Start.wait")->address, 0x154u);
    // A label counts as code when an instruction follows it; Table stands before data.
    EXPECT_FALSE(find_symbol(map, "Table")->code);
    EXPECT_TRUE(find_symbol(map, "Tail")->code);
    const MapSymbol* counter = find_symbol(map, "wCounter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->area, "WRAM0");
    EXPECT_EQ(counter->address, 0xC100u);
    EXPECT_FALSE(counter->code);

    bool found = false;
    for (const MapSection& s : map.sections)
        if (s.name == "code") {
            found = true;
            EXPECT_EQ(s.area, "ROM0");
            EXPECT_EQ(s.address, 0x150u);
            // From $150 up to and including the ret at $161.
            EXPECT_EQ(s.size, 18u);
        }
    EXPECT_TRUE(found);
    // The jr ends at $15A and .wait is at $154, so the displacement is -6, or $FA.
    EXPECT_EQ(image_bytes(r, 0, 0x158, 2), (Bytes{0x28, 0xFA}));
    // The word for Start, low byte first, after the five db bytes at $15A.
    EXPECT_EQ(image_bytes(r, 0, 0x15F, 2), (Bytes{0x50, 0x01}));
}

TEST(Link, LineListGivesEachInstructionItsSourceLine) {
    std::string source = header_source(0) + R"(
MACRO twice
  inc a
  inc a
ENDM
SECTION "code", ROM0[$150]
Start:
  ld a, 1
  twice
  db 7
  ret
SECTION "far", ROMX[$4000], BANK[1]
  nop
)";
    Sm83Result r = build_text(source);
    ASSERT_TRUE(r.ok) << r.messages;
    const std::string header = header_source(0);
    // The line of main.asm where the raw string starts. That line is empty, so at(1) is the MACRO
    // line and at(7) is "ld a, 1".
    const int first = int(std::count(header.begin(), header.end(), '\n')) + 1;
    auto at = [&](int line) { return "main.asm:" + std::to_string(first + line); };
    // The ld takes $150 and $151 and the two inc follow at $152 and $153. The db fills $154
    // without an entry, so the ret comes next at $155.
    std::string expected = "00:0150 " + at(7) + "\n00:0152 " + at(8) + "\n00:0153 " + at(8) + "\n00:0155 " + at(10) +
                           "\n01:4000 " + at(12) + "\n";
    const size_t code = r.lines.find("00:0150 ");
    ASSERT_NE(code, std::string::npos) << r.lines;
    // Cutting from the first entry at $0150 drops whatever the header's own code lists before it.
    EXPECT_EQ(r.lines.substr(code), expected) << "the macro's bytes take the line that called it; data has none";
}

TEST(Link, AssertionsWaitForAddresses) {
    // The first check uses the last byte of the table, not its end label, so a table that stops
    // exactly at a page boundary still passes: from $40F0, .end is $4100 but the last byte is
    // $40FF.
    std::string source = R"(
SECTION "f", ROMX
Table:
  ds 16
.end
  ASSERT HIGH(Table) == HIGH(Table.end - 1), "Table crosses a page"
  ASSERT BANK(Table) == 1
)";
    Sm83Result r = build_text(source);
    EXPECT_TRUE(r.ok) << r.messages;
}

// `ASSERT @ == value` pins the place it stands at; the map lists it so that
// a section's end can be told from an accident.
TEST(Link, MapListsTheGuardsOfROMSectionsAtTheirPlaces) {
    // All these assertions hold; the test is about which of them become guards. Those with @ alone
    // on the left of == and a value that does not itself use @ are listed, so the first section
    // gives two entries at $152. The WRAM section gives none.
    std::string source = header_source(1) + R"(
SECTION "first", ROM0[$150]
  ld a, 1
  ASSERT @ == $152
  ASSERT @ == $150 + 2, "the sum pins it too"
  ASSERT @ + 1 == $153   ; not @ alone
  ASSERT $152 == @       ; @ on the right
  ASSERT @ <= $152
  ASSERT -@ == -$152
  ASSERT @ == $152 && 1
  ASSERT @ == @
  ASSERT HIGH(@) == 1
SECTION "floating two", ROMX
  nop
  ASSERT @ == Floating.end
Floating:
.end
SECTION "last", ROMX[$7FFF], BANK[2]
  nop
  ASSERT @ == $8000
SECTION "ram", WRAM0[$C000]
  ds 2
  ASSERT @ == $C002
)";
    Sm83Result r = build_text(source);
    ASSERT_TRUE(r.ok) << r.messages;
    ParsedMap map = parse_map(r.map);
    ASSERT_TRUE(map.valid) << r.map;
    // The map must open with this line, since rfind with position 0 matches only at the start.
    EXPECT_EQ(r.map.rfind("# sm83asm map 2\n", 0), 0u);
    const MapSymbol* floating = find_symbol(map, "Floating");
    ASSERT_NE(floating, nullptr);
    // Only assertions stand between the guard and the label in "floating two", so its guard has
    // the address of Floating. The last guard is $8000, one past the end of its bank, because the
    // section's single byte is at $7FFF.
    std::vector<std::tuple<uint32_t, uint32_t, std::string>> got,
        expected = {{0, 0x152, "first"},
                    {0, 0x152, "first"},
                    {floating->bank, floating->address, "floating two"},
                    {2, 0x8000, "last"}};
    for (const MapGuard& g : map.guards) got.emplace_back(g.bank, g.address, g.section);
    EXPECT_EQ(got, expected);
    // The leading newline ties each word to the start of a line. The first guard must come after
    // the last symbol and before the first code range.
    const size_t guard = r.map.find("\nguard ");
    EXPECT_GT(guard, r.map.rfind("\nsymbol ")) << "guards follow the symbols";
    EXPECT_LT(guard, r.map.find("\ncode ")) << "and come before the ranges";
}

TEST(Link, SourcesAreAssembledInOrderAsOneProgram) {
    std::map<std::string, std::string> files = {{"second.asm", "SECTION \"b\", ROM0\nSecond:\n jp First\n"}};
    files["main.asm"] = "SECTION \"a\", ROM0[$0]\nFirst:\n jp Second\n";
    // Set up by hand because the order of several sources is what is tested. The options hold a
    // pointer to the map of files, so the map must live until sm83_build() returns.
    Sm83Options options;
    options.sources = {"main.asm", "second.asm"};
    options.memory_files = &files;
    Sm83Result r = sm83_build(options);
    ASSERT_TRUE(r.ok) << r.messages;
    // "a" is fixed at 0 and takes 3 bytes, so "b" floats to $0003. Each jp reaches a label from
    // the other source.
    EXPECT_EQ(image_bytes(r, 0, 0, 6), (Bytes{0xC3, 0x03, 0x00, 0xC3, 0x00, 0x00}));
}

}  // namespace
