// The entry stubs of every message table on both paths: show leaves
// text_state 1, copy leaves it as it was and copies the text, show-and-wait
// prints to the end and leaves it 0; overflow groups are served by the
// overflow bank; and every message of every table, opened through its stub,
// prints to its end inside a canvas as wide as its group's line limit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "message_table.h"
#include "message_tables.h"
#include "message_text_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint8_t CALLER_BANK = 0x07;
constexpr uint16_t COPY_BUFFER = 0xD000;
constexpr uint8_t STATE_BEFORE_COPY = 0x00;

enum class Entry { Show, Copy, ShowAndWait };

struct StubCase {
    const char* name;
    uint8_t bank;
    uint16_t entry;
    Entry kind;
    uint8_t group, index;
    // where the message lies
    uint8_t message_bank;
    uint16_t message_groups;
    uint8_t message_group, message_index;
};

// Every table's three entries on message 0/0, and the overflow cases.
std::vector<StubCase> stub_cases() {
    std::vector<StubCase> cases;
    for (const MessageTableShape& t : message_table_shapes()) {
        cases.push_back({t.name, t.bank, t.show, Entry::Show, 0, 0, t.bank, t.groups, 0, 0});
        cases.push_back({t.name, t.bank, t.copy, Entry::Copy, 0, 0, t.bank, t.groups, 0, 0});
        cases.push_back({t.name, t.bank, t.show_and_wait, Entry::ShowAndWait, 0, 0, t.bank, t.groups, 0, 0});
    }
    cases.push_back({"Bank22Group2Index20", 0x22, 0x4027, Entry::Copy, 2, 0x20, 0x2C, 0x4016, 0, 8});
    cases.push_back({"Bank22Group2Index17", 0x22, 0x4027, Entry::Copy, 2, 0x17, 0x22, 0x4073, 2, 0x17});
    cases.push_back({"Bank22Group1Index18", 0x22, 0x4001, Entry::Show, 1, 0x2, 0x22, 0x4073, 1, 2});
    cases.push_back({"Bank24Group9", 0x24, 0x4001, Entry::Show, 9, 3, 0x2C, 0x4016, 2, 3});
    cases.push_back({"Bank25Group4", 0x25, 0x401B, Entry::Copy, 4, 5, 0x2C, 0x4016, 3, 5});
    cases.push_back({"Bank27Group3", 0x27, 0x4035, Entry::ShowAndWait, 3, 0x23, 0x2C, 0x4016, 4, 0x23});
    cases.push_back({"Bank29Group4", 0x29, 0x4035, Entry::ShowAndWait, 4, 1, 0x2D, 0x4016, 1, 1});
    cases.push_back({"Bank29Group3", 0x29, 0x4001, Entry::Show, 3, 0x47, 0x2D, 0x4016, 0, 0x47});
    // Each overflow test at its bound, on the entries that test it themselves
    cases.push_back({"Bank22Group2Index18", 0x22, 0x4027, Entry::Copy, 2, 0x18, 0x2C, 0x4016, 0, 0});
    cases.push_back({"Bank22Group2Index18", 0x22, 0x404D, Entry::ShowAndWait, 2, 0x18, 0x2C, 0x4016, 0, 0});
    cases.push_back({"Bank22Group2Index17", 0x22, 0x404D, Entry::ShowAndWait, 2, 0x17, 0x22, 0x4073, 2, 0x17});
    cases.push_back({"Bank24Group8", 0x24, 0x401C, Entry::Copy, 8, 3, 0x2C, 0x4016, 1, 3});
    cases.push_back({"Bank24Group7", 0x24, 0x401C, Entry::Copy, 7, 3, 0x24, 0x4052, 7, 3});
    cases.push_back({"Bank24Group8", 0x24, 0x4037, Entry::ShowAndWait, 8, 0, 0x2C, 0x4016, 1, 0});
    cases.push_back({"Bank25Group3", 0x25, 0x401B, Entry::Copy, 3, 0, 0x25, 0x404F, 3, 0});
    cases.push_back({"Bank25Group4", 0x25, 0x4035, Entry::ShowAndWait, 4, 0, 0x2C, 0x4016, 3, 0});
    cases.push_back({"Bank25Group3", 0x25, 0x4035, Entry::ShowAndWait, 3, 0, 0x25, 0x404F, 3, 0});
    cases.push_back({"Bank27Group3", 0x27, 0x401B, Entry::Copy, 3, 5, 0x2C, 0x4016, 4, 5});
    cases.push_back({"Bank27Group2", 0x27, 0x401B, Entry::Copy, 2, 0, 0x27, 0x404F, 2, 0});
    cases.push_back({"Bank29Group3", 0x29, 0x401B, Entry::Copy, 3, 0, 0x2D, 0x4016, 0, 0});
    cases.push_back({"Bank29Group2", 0x29, 0x401B, Entry::Copy, 2, 0, 0x29, 0x404F, 2, 0});
    return cases;
}

class MessageStub : public testing::TestWithParam<StubCase> {};

TEST_P(MessageStub, RunsItsOperationOnTheBankThatHoldsTheMessage) {
    const StubCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0010,
        [&](GuestMachine& m) {
            prepare_text(m);
            m.map_bank(CALLER_BANK);
            m.write8(MSG_GROUP, k.group), m.write8(MSG_INDEX, k.index);
            m.write8(TEXT_OUT_PTR, uint8_t(COPY_BUFFER)), m.write8(TEXT_OUT_PTR + 1, uint8_t(COPY_BUFFER >> 8));
            m.write8(TEXT_STATE, STATE_BEFORE_COPY);
            m.set_bc(uint16_t(k.bank << 8)), m.set_hl(k.entry);
        });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const GuestCall& c = r.translated_call;
    EXPECT_EQ(m.read8(MSG_GROUP), k.message_group);
    EXPECT_EQ(m.read8(MSG_INDEX), k.message_index);
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(c.regs.a, CALLER_BANK);
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    EXPECT_EQ(m.read8(TEXT_BANK), k.message_bank);
    const uint8_t expected_state[] = {1, STATE_BEFORE_COPY, 0};
    EXPECT_EQ(m.read8(TEXT_STATE), expected_state[int(k.kind)]);
    if (k.kind == Entry::Copy) {
        const std::vector<uint8_t> text = message_text(
            k.message_bank, message_text_address(k.message_bank, k.message_groups, k.message_group, k.message_index));
        EXPECT_EQ(m.read(COPY_BUFFER, text.size()), text);
    }
}

std::string stub_name(const testing::TestParamInfo<StubCase>& info) {
    const char* kinds[] = {"Show", "Copy", "ShowAndWait"};
    return std::string(info.param.name) + kinds[int(info.param.kind)];
}

INSTANTIATE_TEST_SUITE_P(Stubs, MessageStub, testing::ValuesIn(stub_cases()), stub_name);

// The home copies of bank $0E messages: H = group, L = index, DE = buffer,
// through the copy entry of the first or the second table.
struct HomeCopy {
    const char* name;
    uint16_t routine, groups;
    uint8_t group, index;
};

class HomeMessageCopy : public testing::TestWithParam<HomeCopy> {};

TEST_P(HomeMessageCopy, CopiesTheMessageThroughBankEsCopyEntry) {
    const HomeCopy& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.routine, [&](GuestMachine& m) {
        m.map_bank(CALLER_BANK);
        m.write8(TEXT_STATE, STATE_BEFORE_COPY);
        m.set_hl(uint16_t(k.group << 8 | k.index)), m.set_de(COPY_BUFFER);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const std::vector<uint8_t> text = message_text(0x0E, message_text_address(0x0E, k.groups, k.group, k.index));
    EXPECT_EQ(m.read(COPY_BUFFER, text.size()), text);
    EXPECT_EQ(m.read8(TEXT_BANK), 0x0E);
    EXPECT_EQ(m.read8(TEXT_STATE), STATE_BEFORE_COPY);
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
}

INSTANTIATE_TEST_SUITE_P(Copies, HomeMessageCopy,
                         testing::Values(HomeCopy{"FirstTable", 0x0903, 0x402B, 9, 3},
                                         HomeCopy{"SecondTable", 0x091A, 0x525C, 3, 4}),
                         [](const testing::TestParamInfo<HomeCopy>& info) { return std::string(info.param.name); });

sm83msg::MessageTable table_source(const MessageTableShape& t);

// The bytes of the image in use, from the group table to the table's last
// address: the table that the converter builds from its source, then $FF.
class BuiltTable : public testing::TestWithParam<MessageTableShape> {};

TEST_P(BuiltTable, StandsInTheImage) {
    const MessageTableShape& t = GetParam();
    const sm83msg::MessageTable source = table_source(t);
    ASSERT_FALSE(source.groups.empty());
    std::vector<uint8_t> built;
    std::string error;
    ASSERT_TRUE(sm83msg::build_table(source, &built, &error)) << error;
    GuestMachine m(GuestPath::Interpreted);
    m.map_bank(t.bank);
    ASSERT_LE(t.groups + built.size() - 1, t.last);
    EXPECT_EQ(m.read(t.groups, built.size()), built);
    const size_t fill = size_t(t.last - t.groups + 1) - built.size();
    EXPECT_EQ(m.read(uint16_t(t.groups + built.size()), fill), std::vector<uint8_t>(fill, 0xFF));
}

INSTANTIATE_TEST_SUITE_P(Tables, BuiltTable, testing::ValuesIn(message_table_shapes()),
                         [](const testing::TestParamInfo<MessageTableShape>& info) {
                             return std::string(info.param.name);
                         });

// Every message printed through its table's show-and-wait entry: it ends, and
// no tile outside a canvas as wide as the group's line limit changes (but the
// window tiles that a yes/no prompt draws with).
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table's source as the converter reads it; no groups when it fails.
sm83msg::MessageTable table_source(const MessageTableShape& t) {
    sm83msg::Charmap charmap;
    sm83msg::MessageTable source;
    std::string error;
    EXPECT_TRUE(charmap.parse(read_text(DATA_DIR "/home/text/charmap.txt"), &error)) << error;
    EXPECT_TRUE(sm83msg::parse_table(read_text(std::string(DATA_DIR "/home/text/messages/") + t.source + ".txt"),
                                     t.source, charmap, &source, &error))
        << error;
    return source;
}

class EveryMessage : public testing::TestWithParam<MessageTableShape> {};

TEST_P(EveryMessage, PrintsToItsEndInsideItsCanvas) {
    const MessageTableShape& t = GetParam();
    const sm83msg::MessageTable source = table_source(t);
    ASSERT_EQ(source.groups.size(), t.counts.size());
    // A yes/no prompt draws its box with the window tiles from $94C0 on.
    constexpr uint16_t CANVAS = 0x8800, WINDOW_TILES = 0x94C0, TILE_DATA_END = 0x9800;
    constexpr uint8_t AROUND = 0x5A;
    GuestMachinePair pair;
    for (int g = 0; g < int(t.counts.size()); ++g) {
        for (int i = 0; i < t.counts[g]; ++i) {
            const std::vector<uint8_t> text = message_text(t.bank, message_text_address(t.bank, t.groups, g, i), 4096);
            int lines = 1;
            bool yes_no = false;
            for (size_t n = 0; n < text.size(); ++n) {
                const uint8_t b = text[n];
                if (b == 0xF1 || b == 0xEF || b == 0xF2 || b == 0xF3) ++lines;
                if (b == 0xE0 || b == 0xE3 || b == 0xE6 || b == 0xE7 || b == 0xFF) yes_no = true;
                if (b >= 0xE0) n += size_t(message_code_arguments(b));
            }
            const uint8_t width = uint8_t(source.groups[g].line_limit);
            pair.both([&](GuestMachine& m) {
                prepare_text(m, CANVAS, uint8_t(lines), width);
                m.fill(CANVAS - 0x800, TILE_DATA_END - (CANVAS - 0x800), AROUND);
                m.map_bank(CALLER_BANK);
                m.write8(MSG_GROUP, uint8_t(g)), m.write8(MSG_INDEX, uint8_t(i));
                m.set_bc(uint16_t(t.bank << 8)), m.set_hl(t.show_and_wait);
            });
            const GuestCallPair c = pair.call(0x00, 0x0010);
            ASSERT_EQ(c.difference, "") << g << "/" << i;
            ASSERT_TRUE(c.translated.returned) << g << "/" << i;
            GuestMachine& m = pair.translated;
            ASSERT_EQ(m.read8(TEXT_STATE), 0) << g << "/" << i;
            const uint16_t canvas_end = uint16_t(CANVAS + 16 * width * lines);
            for (uint16_t a = CANVAS - 0x800; a < TILE_DATA_END; ++a) {
                if (a >= CANVAS && a < canvas_end) continue;
                if (yes_no && a >= WINDOW_TILES) continue;  // the prompt's own tiles
                ASSERT_EQ(m.read8(a), AROUND) << g << "/" << i << " wrote $" << std::hex << a;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryMessage, testing::ValuesIn(message_table_shapes()),
                         [](const testing::TestParamInfo<MessageTableShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
