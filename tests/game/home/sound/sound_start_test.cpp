// The driver reset, the start of sound numbers from the sound bank table and
// the track tables of banks $70-$75, the start chain, and the synchronised
// tempo change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "sound_bank.h"
#include "sound_run.h"

namespace {

using namespace quillfire_test;

// Calls the driver's reset, start, chain and tempo sync entries directly and checks the RAM they
// leave. Each call runs on both paths and must show no difference first; the later checks then
// read the translated machine alone. The start cases take the expected track address and bytes
// from the bank's text source through source_track, so ROM and source are held against each other.
// Memory is seeded with known bytes beforehand, so that a cell left alone can be told from one
// written.
TEST(SoundReset, FreesEverySlotAndSwitchesTheOutputsOff) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x2503,
        [](GuestMachine& m) {
            // 0x15A bytes from 0xDC00 reach 0xDD59, past the last driver variable checked below.
            m.fill(SOUND_CHANNELS, 0x15A, 0x5A);  // slots, loop records and driver variables
            // Both registers start away from the values expected after the reset, so the checks
            // need a real write.
            m.write8(NR51, 0xFF);
            m.write8(NR50, 0x00);
        },
        GuestOptions{.audio = true});
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(m.read8(slot_address(slot, 0)), 0xFF) << slot;
        EXPECT_EQ(m.read8(slot_address(slot, 1)), 0xFF) << slot;
        // Only the two event index bytes mark a slot as free. The other 26 keep the fill, so a
        // freed slot still holds its old fields.
        for (int field = 2; field < SOUND_SLOT_SIZE; ++field) EXPECT_EQ(m.read8(slot_address(slot, field)), 0x5A);
    }
    // The 72 bytes end at 0xDCEF, just below SND_CLAIMED.
    for (int i = 0; i < 72; ++i) EXPECT_EQ(m.read8(uint16_t(LOOP_RECORDS + i)), 0x00) << i;
    EXPECT_EQ(m.read8(NR50), 0x77);
    EXPECT_EQ(m.read8(NR51), 0x00);
    // Bit 7 is the power of the sound unit; the low bits report channel status and are masked out.
    EXPECT_EQ(m.read8(NR52) & 0x80, 0x80);
    for (uint16_t cell : {SND_NR51_SHADOW, SND_TEMPO_SYNC_MASK, SND_TEMPO_SYNC_VALUE, SND_SLOTS_TICKED, SND_FIRST_SLOT,
                          SND_WAVE_RELOAD}) {
        EXPECT_EQ(m.read8(cell), 0x00) << std::hex << cell;
    }
    // The reset leaves these three cells alone, so they still hold the fill.
    for (uint16_t cell : {SND_LAST_SOUND, SND_WAVE_LOADED, SND_GLOBAL_SELECT})
        EXPECT_EQ(m.read8(cell), 0x5A) << std::hex << cell;
}

// A sound number with what its start must lead to: the ROM bank of its track, the slot it takes
// and the channel written into that slot.
struct StartCase {
    uint8_t number;
    uint8_t bank;
    int slot;
    uint8_t channel;
};

// Where the bank's source puts the number's track, and the track's bytes: the
// tracks follow the table of 4-byte entries in source order.
struct SourceTrack {
    // Stays 0, with bytes empty, when no track matches the number.
    uint16_t address = 0;
    std::vector<uint8_t> bytes;
};

// Finds the track name for the number, then adds up the sizes of the tracks before it. With two
// sounds in the table and a first track of 10 bytes, the second track lies at kBankDataStart + 8 +
// 10.
SourceTrack source_track(uint8_t bank_number, uint8_t number) {
    char path[64];
    std::snprintf(path, sizeof path, "/bank_%02x.txt", bank_number);
    std::ifstream in(std::string(DATA_DIR) + "/home/sound" + path);
    std::stringstream text;
    text << in.rdbuf();
    sm83tracks::SoundBank bank;
    std::string error;
    EXPECT_TRUE(sm83tracks::parse_sound_bank(text.str(), &bank, &error)) << path << ": " << error;
    std::string name;
    for (const sm83tracks::SoundEntry& e : bank.sounds) {
        if (e.number == number) name = e.track;
    }
    SourceTrack found;
    uint16_t at = uint16_t(sm83tracks::kBankDataStart + 4 * bank.sounds.size());
    for (const sm83tracks::Track& t : bank.tracks) {
        if (t.name == name) {
            found.address = at;
            found.bytes = t.bytes;
        }
        at = uint16_t(at + t.bytes.size());
    }
    // This records a failure but does not stop the function; the caller still gets the empty
    // track.
    EXPECT_FALSE(found.bytes.empty()) << "no track for " << int(number);
    return found;
}

class SoundStart : public testing::TestWithParam<StartCase> {};

// The first and last number of each sound bank.
TEST_P(SoundStart, PrimesTheSlotOfTheTrackTable) {
    const StartCase c = GetParam();
    const SourceTrack track = source_track(c.bank, c.number);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x25B3, [&](GuestMachine& m) {
        m.fill(SOUND_CHANNELS, 0xA8, 0x5A);
        // An event index of 0xFFFF marks each slot as free, so this start takes no slot from a
        // playing track.
        for (int slot = 0; slot < 6; ++slot) m.write(slot_address(slot), std::vector<uint8_t>{0xFF, 0xFF});
        m.write8(SND_NR51_SHADOW, 0xFF);
        // Bank 0x12 is none of the sound banks, so finding it mapped afterwards proves that the
        // start mapped it back.
        m.map_bank(0x12);
        m.set_a(c.number), m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // A comes back one higher, which is the next number of a chain: 0x4A returns 0x4B.
    EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.number + 1));
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
    EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9ABC);
    // The check relies on a ROM bank holding its own number in its first byte, seen at 0x4000.
    EXPECT_EQ(m.read8(0x4000), 0x12) << "the bank mapped before";
    EXPECT_EQ(m.read8(SND_LAST_SOUND), c.number);
    EXPECT_EQ(m.read8(SND_NR51_SHADOW), 0xFF) << "a free slot takes nothing off the outputs";
    const std::vector<uint8_t> slot = m.read(slot_address(c.slot), SOUND_SLOT_SIZE);
    // The expected slot begins as pure fill and only the primed fields are replaced, so comparing
    // the whole slot also catches a write to a field that must be left alone.
    std::vector<uint8_t> expected(SOUND_SLOT_SIZE, 0x5A);
    expected[0] = expected[1] = 0;
    expected[CHANNEL_BITS] = c.channel;
    expected[TRACK_ADDR] = uint8_t(track.address), expected[TRACK_ADDR + 1] = uint8_t(track.address >> 8);
    expected[TRACK_BANK] = c.bank;
    expected[SWEEP_WAVE] = 0xFF;
    expected[ECHO_SCALE] = expected[CURVE_TABLE] = expected[ECHO_TIMER] = expected[ECHO_CTL] = 0;
    EXPECT_EQ(slot, expected);
    for (int other = 0; other < 6; ++other) {
        if (other != c.slot) {
            EXPECT_EQ(m.read8(slot_address(other)), 0xFF) << other;
        }
    }
    // The track the source names there.
    m.map_bank(c.bank);
    // The address was worked out from the source text; reading the ROM there shows that the track
    // really lies at that place.
    EXPECT_EQ(m.read(track.address, track.bytes.size()), track.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    FirstAndLast, SoundStart,
    testing::Values(StartCase{0x00, 0x70, 0, PULSE1}, StartCase{0x4A, 0x70, 0, NOISE},
                    StartCase{0x4B, 0x71, 0, PULSE1}, StartCase{0x81, 0x71, 4, WAVE},
                    StartCase{0x82, 0x72, 2, PULSE1}, StartCase{0x8D, 0x72, 4, WAVE},
                    StartCase{0x8E, 0x73, 2, PULSE1}, StartCase{0x9D, 0x73, 5, NOISE},
                    StartCase{0x9E, 0x74, 2, PULSE1}, StartCase{0xAA, 0x74, 4, WAVE},
                    StartCase{0xAB, 0x75, 2, PULSE1}, StartCase{0xF3, 0x75, 4, WAVE}),
    [](const testing::TestParamInfo<StartCase>& info) {
        // Test names may not hold punctuation, so the number becomes two hex digits: 0x4A gives
        // Sound4A.
        const char* digits = "0123456789ABCDEF";
        return std::string("Sound") + digits[info.param.number >> 4] + digits[info.param.number & 15];
    });

// Sound $04 takes slot 4 from a track on each channel: only that channel's bits go.
TEST(SoundStart, ABusySlotLosesExactlyItsChannelsOutputs) {
    // A channel has one bit in each nibble of NR51, one per output side. Channel 2 loses 0x44, so
    // 0xFF becomes 0xBB.
    const uint8_t expected[4] = {0xEE, 0xDD, 0xBB, 0x77};
    for (uint8_t old_channel = 0; old_channel < 4; ++old_channel) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x25B3, [&](GuestMachine& m) {
            m.fill(slot_address(4), SOUND_SLOT_SIZE, 0x00);
            // Any index other than 0xFFFF makes the slot busy.
            m.write8(slot_address(4, EVENT_INDEX), 0x07);
            // The extra 0x30 above the channel number checks that the old channel is taken from
            // the low bits alone.
            m.write8(slot_address(4, CHANNEL_BITS), uint8_t(0x30 | old_channel));
            m.write8(SND_NR51_SHADOW, 0xFF);
            m.set_a(0x04);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(SND_NR51_SHADOW), expected[old_channel]) << int(old_channel);
        EXPECT_EQ(r.translated.read8(slot_address(4, CHANNEL_BITS)), WAVE);
    }
}

// An entry address of the chain, the first number and the slots its sounds land in. The length of
// the slot list is also the count of numbers started.
struct ChainCase {
    uint16_t entry;
    uint8_t first;
    std::vector<int> slots;
};

TEST(SoundStart, TheChainStartsFourThreeOrTwoNumbers) {
    // The entries lie three bytes apart and each later one starts one number fewer, down to
    // 0x25B3, which starts a single one.
    const ChainCase cases[] = {{0x25AA, 0x23, {2, 3, 4, 5}}, {0x25AD, 0x06, {2, 3, 4}}, {0x25B0, 0x0B, {0, 1}}};
    for (const ChainCase& c : cases) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, c.entry, [&](GuestMachine& m) {
            m.fill(SOUND_CHANNELS, 0xA8, 0xFF);
            m.set_a(c.first);
        });
        ASSERT_EQ(r.difference, "");
        // For 0x23 with four slots, A ends at 0x27 while the last sound is 0x26.
        EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.first + c.slots.size())) << std::hex << c.entry;
        EXPECT_EQ(r.translated.read8(SND_LAST_SOUND), uint8_t(c.first + c.slots.size() - 1));
        int started = 0;
        // Every slot was filled with 0xFF, so a low index byte of 0 means started. The total
        // catches a start in a slot outside the list.
        for (int slot = 0; slot < 6; ++slot) started += r.translated.read8(slot_address(slot)) == 0x00;
        EXPECT_EQ(started, int(c.slots.size()));
        for (size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(r.translated.read8(slot_address(c.slots[i])), 0x00) << "slot " << c.slots[i];
        }
    }
}

TEST(SoundTempoSync, ArmingSetsMaskAndValueAndForgetsTheTicks) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x254E, [](GuestMachine& m) {
        m.write8(SND_SLOTS_TICKED, 0x3F);
        // B carries the mask and C the value; 0x0C names slots 2 and 3.
        m.set_bc(0x0C05);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SND_TEMPO_SYNC_MASK), 0x0C);
    EXPECT_EQ(r.translated.read8(SND_TEMPO_SYNC_VALUE), 0x05);
    EXPECT_EQ(r.translated.read8(SND_SLOTS_TICKED), 0x00);
}

// The slot number is the only input: the carry on entry does not count.
TEST(SoundTempoSync, EachSlotReadingEventsSetsItsBit) {
    for (const bool carry : {false, true}) {
        for (uint8_t slot = 0; slot < 6; ++slot) {
            GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x255B, [&](GuestMachine& m) {
                // Bit 6 belongs to none of the six slots and must survive: slot 3 turns 0x40 into
                // 0x48.
                m.write8(SND_SLOTS_TICKED, 0x40);
                m.write8(SND_CUR_SLOT, slot);
                m.set_flags(false, false, false, carry);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(r.translated.read8(SND_SLOTS_TICKED), 0x40 | 1 << slot) << "carry " << carry;
        }
    }
}

// One state of the sync before the call and what it leaves. Masks hold one bit per slot, bit 2 for
// slot 2. Cases that omit value and voice use the defaults, where 0x93 takes the low nibble of
// 0xA5 and becomes 0x95.
struct SyncCase {
    const char* name;
    uint8_t mask, ticked;
    uint8_t voice_2, voice_3;  // voice_bits of slots 2 and 3 afterwards; every slot starts at `voice`
    uint8_t mask_after;
    uint8_t value = 0xA5, voice = 0x93;
};

// The value is applied when the ticked bits contain the whole mask; extra bits do not matter. 0x0E
// covers 0x0C, but 0x04 lacks slot 3, so the mask stays armed for a later call. The ticked bits
// are cleared in every case, applied or not.
TEST(SoundTempoSync, AppliesOnlyWhenEverySlotOfTheMaskTicked) {
    // An empty mask means that nothing is armed: the voices stay as they are although all six
    // slots ticked.
    const SyncCase cases[] = {
        {"empty mask", 0x00, 0x3F, 0x93, 0x93, 0x00},
        {"all ticked", 0x0C, 0x0E, 0x95, 0x95, 0x00},
        {"one missing", 0x0C, 0x04, 0x93, 0x93, 0x0C},
        {"only the value's low nibble", 0x0C, 0x0C, 0x0F, 0x0F, 0x00, 0xFF, 0x03},
        {"the duty and pitch bits kept", 0x0C, 0x0C, 0xF0, 0xF0, 0x00, 0xF0, 0xFF},
    };
    for (const SyncCase& c : cases) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2571, [&](GuestMachine& m) {
            for (int slot = 0; slot < 6; ++slot) m.write8(slot_address(slot, VOICE_BITS), c.voice);
            m.write8(SND_TEMPO_SYNC_MASK, c.mask);
            m.write8(SND_TEMPO_SYNC_VALUE, c.value);
            m.write8(SND_SLOTS_TICKED, c.ticked);
        });
        ASSERT_EQ(r.difference, "") << c.name;
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(slot_address(2, VOICE_BITS)), c.voice_2) << c.name;
        EXPECT_EQ(m.read8(slot_address(3, VOICE_BITS)), c.voice_3) << c.name;
        // Slots outside the mask keep their voice bits even when the change is applied.
        for (int slot : {0, 1, 4, 5}) EXPECT_EQ(m.read8(slot_address(slot, VOICE_BITS)), c.voice) << c.name;
        EXPECT_EQ(m.read8(SND_TEMPO_SYNC_MASK), c.mask_after) << c.name;
        EXPECT_EQ(m.read8(SND_SLOTS_TICKED), 0x00) << c.name;
    }
}

// One entry makes slot 4 the first and clears the shadow, the other goes back to slot 0 and loads
// the shadow from SND_SAVED_NR51. The test seeds that cell itself, so the second call does not
// depend on the first.
TEST(SoundSlotCount, TheUnusedEntriesSetTheFirstSlotAndTheShadow) {
    GuestCallOnBothPaths from_four =
        call_on_both_paths(0x00, 0x2544, [](GuestMachine& m) { m.write8(SND_NR51_SHADOW, 0xFF); });
    ASSERT_EQ(from_four.difference, "");
    EXPECT_EQ(from_four.translated.read8(SND_FIRST_SLOT), 4);
    EXPECT_EQ(from_four.translated.read8(SND_NR51_SHADOW), 0x00);
    GuestCallOnBothPaths back = call_on_both_paths(0x00, 0x2539, [](GuestMachine& m) {
        m.write8(SND_FIRST_SLOT, 4);
        m.write8(SND_SAVED_NR51, 0x5B);
    });
    ASSERT_EQ(back.difference, "");
    EXPECT_EQ(back.translated.read8(SND_FIRST_SLOT), 0);
    EXPECT_EQ(back.translated.read8(SND_NR51_SHADOW), 0x5B);
}

}  // namespace
