// The restoring's texts as their sources give them, in each game: the offer
// before its facility messages inserts the total once and fits the message
// window with three digits; each facility message the game shows is written,
// inserts nothing and fits the window's two lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "facilities/message_sources.h"

namespace {

using namespace quillfire_test::facility;

struct GameMessages {
    const char* name;
    const char* source;
    int group;
    int base;   // the index of facility message +0
    int shown;  // facility messages +0 .. +shown - 1
};
const GameMessages GAMES[] = {{"FirstGame", "bank23.txt", 2, 0x21, 5}, {"SecondGame", "bank26.txt", 2, 0x21, 6}};

class RestoringMessageSources : public testing::TestWithParam<GameMessages> {};

TEST_P(RestoringMessageSources, TheOfferAndTheFacilityMessages) {
    const GameMessages& g = GetParam();
    const sm83msg::MessageTable t = table(g.source);
    ASSERT_GT(t.groups.size(), size_t(g.group));
    const sm83msg::Group& group = t.groups[size_t(g.group)];
    ASSERT_GE(group.messages.size(), size_t(g.base + g.shown));
    for (int index = g.base - 1; index < g.base + g.shown; ++index) {
        const sm83msg::Message& message = group.messages[size_t(index)];
        const std::string name = "message $" + hex2(index);
        const int digits = index < g.base ? 3 : 0;  // the offer: totals up to 150
        EXPECT_TRUE(message.written) << name;
        EXPECT_FALSE(message.runs_on) << name;
        int insertions = 0;
        const std::vector<uint8_t> shown = with_widest_amount(message.bytes, digits, &insertions);
        EXPECT_EQ(insertions, digits ? 1 : 0) << name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), ARG), 0) << name << " inserts nothing else";
        EXPECT_LE(sm83msg::longest_line(shown), group.line_limit) << name;
        EXPECT_LE(std::count(shown.begin(), shown.end(), LINE), 1) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, RestoringMessageSources, testing::ValuesIn(GAMES),
                         [](const testing::TestParamInfo<GameMessages>& info) { return std::string(info.param.name); });

}  // namespace
