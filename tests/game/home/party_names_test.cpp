// Party names on both paths: which canvases the names are rendered into in
// each game and party size, and the text state left afterwards. The names
// print through the text engine; where the record address and the name copy
// are still traps, a data-mod overlay stands in for them with their contract
// (read through the bus, so both paths interpret it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "message_tables.h"
#include "message_text_machine.h"
#include "runtime/data_mod.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GAME_SELECT = 0xC8EA, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, PARTY_RECORDS = 0xC9E0;
constexpr uint16_t CANVAS_RECORD_0 = 0x9540, CANVAS_POSITION_1 = 0x9580, CANVAS_POSITION_2 = 0x95C0;
constexpr uint8_t AROUND = 0x5A;

struct StandIn {
    uint16_t address;
    std::vector<uint8_t> code;
};

// $1AE8: HL = record A (0, 1, other); $1AFA: 8 name bytes from HL to
// name_buffer and $F0, DE = $C0D0, B = 0, A = $F0.
const StandIn RECORD_ADDRESS = {
    0x1AE8, {0x21, 0xE0, 0xC9, 0xA7, 0xC8, 0x21, 0x0A, 0xCA, 0xFE, 0x01, 0xC8, 0x21, 0x34, 0xCA, 0xC9}};
const StandIn NAME_COPY = {0x1AFA,
                           {0x11, 0xC8, 0xC0, 0x06, 0x08, 0x2A, 0x12, 0x13, 0x05, 0x20, 0xFA, 0x3E, 0xF0, 0x12, 0xC9}};

void put_stand_ins(GuestMachine& m) {
    GBContext& c = m.ctx();
    std::vector<const StandIn*> needed;
    for (const StandIn* s : {&RECORD_ADDRESS, &NAME_COPY})
        if (c.rom[s->address] == 0xD3) needed.push_back(s);
    gbrt_data_mod_unload(&c);
    if (needed.empty()) return;
    auto* overlay = static_cast<GBDataModOverlay*>(std::calloc(1, sizeof(GBDataModOverlay)));
    overlay->entries = static_cast<GBDataModEntry*>(std::calloc(needed.size(), sizeof(GBDataModEntry)));
    for (const StandIn* s : needed) {
        auto* bytes = static_cast<uint8_t*>(std::malloc(s->code.size()));
        std::memcpy(bytes, s->code.data(), s->code.size());
        overlay->entries[overlay->entry_count++] = {s->address, uint32_t(s->code.size()), bytes};
    }
    c.data_mod = overlay;
}

struct Party {
    const char* name;
    uint8_t game, count;
    bool position_1, position_2;  // canvases rendered besides record 0's
};

class PartyNames : public testing::TestWithParam<Party> {};

TEST_P(PartyNames, RendersTheNamesOfTheParty) {
    const Party& k = GetParam();
    if (!text_engine_built()) GTEST_SKIP() << "needs the text engine (func_0931, func_04ac, func_04f5)";
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x1F40, [&](GuestMachine& m) {
        put_stand_ins(m);
        prepare_text(m);
        m.fill(0x9500, 0x100, AROUND);
        m.write8(GAME_SELECT, k.game), m.write8(PARTY_COUNT, k.count);
        const uint8_t order[] = {0, 2, 1};
        m.write(PARTY_ORDER, order);
        const uint8_t names[3][8] = {{0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0, 0, 0},
                                     {0x10, 0x11, 0xF0, 0, 0, 0, 0, 0},
                                     {0x12, 0x13, 0x14, 0xF0, 0, 0, 0, 0}};
        for (int i = 0; i < 3; ++i) m.write(uint16_t(PARTY_RECORDS + 42 * i), names[i]);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    GuestMachine& m = r.translated;
    auto rendered = [&](uint16_t canvas) { return m.read(canvas, 64) != std::vector<uint8_t>(64, AROUND); };
    EXPECT_TRUE(rendered(CANVAS_RECORD_0));
    EXPECT_EQ(rendered(CANVAS_POSITION_1), k.position_1);
    EXPECT_EQ(rendered(CANVAS_POSITION_2), k.position_2);
    EXPECT_EQ(m.read8(MSG_GROUP), 3);
    EXPECT_EQ(m.read8(MSG_INDEX), 0);
    EXPECT_EQ(m.read8(TEXT_STATE), 0);
    EXPECT_EQ(m.read(TEXT_CANVAS_ADDR, 4), (std::vector<uint8_t>{0x40, 0x95, 0x01, 0x04}));
}

INSTANTIATE_TEST_SUITE_P(Parties, PartyNames,
                         testing::Values(Party{"FirstGame", 0, 3, false, false},
                                         Party{"SecondGameOne", 1, 1, true, true},
                                         Party{"SecondGameTwo", 1, 2, true, false},
                                         Party{"SecondGameThree", 1, 3, true, true},
                                         Party{"SecondGameNone", 1, 0, false, false}),
                         [](const testing::TestParamInfo<Party>& info) { return std::string(info.param.name); });

}  // namespace
