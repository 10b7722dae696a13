// The texts of the second game's record keeper and of the experience report
// (bank $2A, group 0) as their sources give them: every message the two
// facilities show is written for each message base it is shown with, inserts
// what its step prepares, fits the message window with the widest insertions,
// and ends as its step expects: with a button prompt, a yes/no box in the BG
// map, or (before the record list) nothing. The field sequence's questions in
// the same group keep their window-map boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "message_table.h"

namespace {

constexpr uint8_t END = 0xF0, LINE = 0xF1, NAME = 0xF6, WAIT = 0xF7, ARG = 0xF9;
constexpr uint8_t BOX_ON_YES = 0xFF, BOX_ON_NO = 0xE7, WINDOW_BOX = 0xE3;
constexpr uint8_t MEMBER_NAME = 0x1B, AMOUNT = 0x2A, RECORD_NAME = 0x30, RECORD_LEVEL = 0x39;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const sm83msg::Group& group_0() {
    static const sm83msg::MessageTable t = [] {
        sm83msg::Charmap charmap;
        sm83msg::MessageTable table;
        std::string error;
        EXPECT_TRUE(charmap.parse(read_text(DATA_DIR "/home/text/charmap.txt"), &error)) << error;
        EXPECT_TRUE(sm83msg::parse_table(read_text(DATA_DIR "/home/text/messages/bank2a.txt"), "bank2a.txt", charmap,
                                         &table, &error))
            << error;
        return table;
    }();
    return t.groups.at(0);
}

enum class Ending { Prompt, BoxOnYes, BoxOnNo, WindowBox, Nothing };

struct Use {
    int index;            // from the message base, or in the group for the fixed ones
    std::vector<uint8_t> inserts;  // argument cells, NAME for name_buffer
    Ending ending;
    bool own_group_only = false;  // shown with base $2512 only
};

// The facility messages, from the message base ($2511 or $2512).
const Use FACILITY_MESSAGES[] = {
    {0x00, {MEMBER_NAME, AMOUNT}, Ending::Prompt},
    {0x03, {MEMBER_NAME}, Ending::Prompt},
    {0x06, {}, Ending::BoxOnYes},
    {0x08, {}, Ending::BoxOnYes, true},
    {0x0A, {}, Ending::Nothing},
    {0x0D, {}, Ending::Prompt},
    {0x10, {RECORD_NAME, RECORD_LEVEL}, Ending::BoxOnNo},
    {0x13, {}, Ending::Prompt},
    {0x14, {}, Ending::Prompt, true},
    {0x17, {}, Ending::BoxOnYes},
    {0x18, {}, Ending::BoxOnYes, true},
    {0x1B, {}, Ending::BoxOnYes},
    {0x1C, {}, Ending::BoxOnYes, true},
};

// The fixed stopping and parting words, by their index in the group.
const Use FIXED_MESSAGES[] = {
    {0x30, {NAME}, Ending::Prompt}, {0x31, {NAME}, Ending::Prompt}, {0x32, {NAME}, Ending::Prompt},
    {0x33, {NAME}, Ending::Prompt}, {0x35, {}, Ending::Prompt},     {0x36, {}, Ending::Prompt},
    {0x37, {}, Ending::Prompt},     {0x38, {}, Ending::Prompt},     {0x39, {}, Ending::Prompt},
    {0x3A, {}, Ending::Prompt},     {0x3B, {}, Ending::Prompt},     {0x3C, {}, Ending::Prompt},
    {0x3D, {}, Ending::Prompt},     {0x3E, {}, Ending::Prompt},     {0x40, {NAME}, Ending::Prompt},
    {0x41, {NAME}, Ending::Prompt}, {0x42, {NAME}, Ending::Prompt}, {0x43, {NAME}, Ending::Prompt},
};

// The field save sequence's messages, by their index in the group.
const Use SEQUENCE_MESSAGES[] = {
    {0x0D, {}, Ending::Prompt},
    {0x13, {MEMBER_NAME, AMOUNT}, Ending::Prompt},
    {0x16, {MEMBER_NAME}, Ending::Prompt},
    {0x19, {}, Ending::WindowBox},
    {0x1D, {}, Ending::Nothing},  // the slots open under it
    {0x20, {}, Ending::Prompt},
    {0x23, {RECORD_NAME, RECORD_LEVEL}, Ending::WindowBox},
    {0x27, {}, Ending::Prompt},
    {0x2B, {}, Ending::WindowBox},
    {0x2F, {}, Ending::WindowBox},
    {0x34, {}, Ending::Prompt},
    {0x3F, {}, Ending::Prompt},
};

// The widest text of each insertion.
size_t widest(uint8_t insert) {
    switch (insert) {
    case AMOUNT: return 7;  // up to 9,999,999
    case RECORD_LEVEL: return 2;
    default: return 8;  // names
    }
}

std::string hex2(int n) {
    static const char digits[] = "0123456789ABCDEF";
    return {'$', digits[n >> 4 & 15], digits[n & 15]};
}

void expect_message(const Use& use, int index) {
    const std::string name = "message " + hex2(index);
    const sm83msg::Group& group = group_0();
    ASSERT_LT(size_t(index), group.messages.size()) << name;
    const sm83msg::Message& message = group.messages[size_t(index)];
    ASSERT_TRUE(message.written) << name;
    EXPECT_FALSE(message.runs_on) << name;
    const std::vector<uint8_t>& bytes = message.bytes;
    std::vector<uint8_t> shown, inserted;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == NAME) {
            inserted.push_back(NAME), shown.insert(shown.end(), widest(NAME), 0x0A);
        } else if (bytes[i] == ARG && i + 1 < bytes.size()) {
            inserted.push_back(bytes[i + 1]), shown.insert(shown.end(), widest(bytes[i + 1]), 0x0A), ++i;
        } else {
            shown.push_back(bytes[i]);
        }
    }
    EXPECT_EQ(inserted, use.inserts) << name << " inserts what its step prepared";
    EXPECT_LE(sm83msg::longest_line(shown), group.line_limit) << name << " with its widest insertions";
    EXPECT_LE(std::count(shown.begin(), shown.end(), LINE), 1) << name << " fits the window's two lines";
    ASSERT_GE(bytes.size(), 2u) << name;
    const uint8_t last = bytes[bytes.size() - 2];
    const bool prompt = std::count(bytes.begin(), bytes.end(), WAIT) == 1 && last == WAIT;
    switch (use.ending) {
    case Ending::Prompt: EXPECT_TRUE(prompt) << name << " waits for a button"; break;
    case Ending::BoxOnYes: EXPECT_EQ(last, BOX_ON_YES) << name << " asks in the BG map, on yes"; break;
    case Ending::BoxOnNo: EXPECT_EQ(last, BOX_ON_NO) << name << " asks in the BG map, on no"; break;
    case Ending::WindowBox: EXPECT_EQ(last, WINDOW_BOX) << name << " asks in the window map"; break;
    case Ending::Nothing:
        EXPECT_FALSE(prompt) << name << " ends by itself";
        EXPECT_LT(last, 0xE0) << name << " ends by itself";
        break;
    }
}

TEST(RecordMessageSources, TheFacilityMessagesOfBothBases) {
    for (int base : {0x11, 0x12}) {
        for (const Use& use : FACILITY_MESSAGES) {
            if (use.own_group_only && base != 0x12) continue;
            SCOPED_TRACE("base $25" + hex2(base).substr(1) + ", facility message " + hex2(use.index));
            expect_message(use, base + use.index);
        }
    }
}

TEST(RecordMessageSources, TheStoppingAndPartingWords) {
    for (const Use& use : FIXED_MESSAGES) expect_message(use, use.index);
}

TEST(RecordMessageSources, TheFieldSequencesQuestionsKeepTheirWindowMapBoxes) {
    const sm83msg::Group& group = group_0();
    for (int index : {0x19, 0x23, 0x2B, 0x2F}) {
        const std::vector<uint8_t>& bytes = group.messages.at(size_t(index)).bytes;
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[bytes.size() - 2], WINDOW_BOX) << hex2(index);
        EXPECT_EQ(bytes.back(), END) << hex2(index);
    }
}

TEST(RecordMessageSources, TheFieldSequencesMessages) {
    for (const Use& use : SEQUENCE_MESSAGES) expect_message(use, use.index);
}

}  // namespace
