// The guest-call harness itself: a routine that never returns stops at the
// cycle limit, reaching a trap is reported with its address on both paths,
// the entry trace of a call and an action at a place it reaches, and frames
// run through the run loop alike on both paths.
#include "guest_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry_list.h"
#include "runtime/data_mod.h"
#include "guest_code.h"
#include "support/temp_dir.h"
#include "trap_source.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;
using sm83entries::Entry;
using sm83entries::EntryStatus;

// A trap stub of the test's own, as the image's stand-ins are made: the
// source sm83entries writes for a `trap` entry at the first byte after the
// bank's last section, built by the assembler.
struct OwnTrap {
    uint16_t bank = 0, address = 0;
    std::vector<uint8_t> bytes;
};

OwnTrap trap_after_the_last_section(uint16_t bank) {
    OwnTrap trap;
    trap.bank = bank;
    std::ifstream map(BUILTIN_MAP);
    for (std::string line; std::getline(map, line);) {
        char kind[8];
        unsigned b = 0, address = 0, size = 0;
        if (std::sscanf(line.c_str(), "section %7s %x:%x %u", kind, &b, &address, &size) == 4 && b == bank) {
            trap.address = std::max<uint16_t>(trap.address, uint16_t(address + size));
        }
    }
    Entry e;
    e.at = {bank, trap.address};
    e.name = "test_trap";
    e.status = EntryStatus::Trap;
    const std::vector<Entry> list = {e};
    EXPECT_EQ(sm83entries::trap_size(list, 0), sm83entries::TRAP_SIZE) << "room for a full trap";
    TempDir dir;
    std::ofstream(dir.file("traps.asm")) << sm83entries::trap_source(list, "the test");
    const std::string command = "'" SM83ASM_PATH "' -o '" + dir.file("traps.gbc") + "' '" + dir.file("traps.asm") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dir.file("traps.gbc"), std::ios::binary);
    const std::vector<uint8_t> image(std::istreambuf_iterator<char>(in), {});
    const size_t at = size_t(bank) * 0x4000 + (trap.address & 0x3FFF);
    if (image.size() >= at + sm83entries::TRAP_SIZE) {
        trap.bytes.assign(image.begin() + long(at), image.begin() + long(at + sm83entries::TRAP_SIZE));
    }
    return trap;
}

std::string trap_message(uint16_t address) {
    char text[96];
    std::snprintf(text, sizeof text, "[GB] Interpreter (0x%04X): Executed unused opcode 0x%02X\n", address,
                  sm83entries::TRAP_OPCODE);
    return text;
}

class ReachingATrap : public testing::TestWithParam<uint16_t> {};

TEST_P(ReachingATrap, ReportsItsAddressOnBothPaths) {
    const OwnTrap trap = trap_after_the_last_section(GetParam());
    ASSERT_EQ(trap.bytes, (std::vector<uint8_t>{sm83entries::TRAP_OPCODE, 0x18, 0xFE})) << "the opcode, jr to itself";
    GuestMachine interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    for (GuestMachine* m : {&interpreted, &translated}) patch_rom(*m, uint8_t(trap.bank), trap.address, trap.bytes);
    testing::internal::CaptureStderr();
    const GuestCall i = interpreted.call(uint8_t(trap.bank), trap.address, 5000);
    const GuestCall t = translated.call(uint8_t(trap.bank), trap.address, 5000);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, trap_message(trap.address) + trap_message(trap.address)) << "once for each path";
    EXPECT_EQ(first_difference(interpreted, i, translated, t), "");
    EXPECT_FALSE(t.returned);
    EXPECT_GE(t.cycles, 5000u);
    EXPECT_LT(t.cycles, 5000u + 12) << "stopped by the limit, within one jump";
    EXPECT_EQ(t.regs.pc, trap.address + 1) << "held by the jump to itself";
    if (trap.bank != 0) {
        EXPECT_EQ(translated.ctx().rom_bank, trap.bank);
    }
}

INSTANTIATE_TEST_SUITE_P(Banks, ReachingATrap, testing::Values(0x00, 0x01, 0x30),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return "Bank" + std::to_string(info.param);
                         });

TEST(GuestMachine, TheTranslatedPathRunsWrittenRoutinesTranslated) {
    GuestCallOnBothPaths r =
        call_on_both_paths(0x00, 0x0D09, [](GuestMachine& m) { m.set_a(1), m.set_hl(0xC000), m.set_bc(2); });
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    EXPECT_EQ(r.interpreted_call.interpreted_instructions, 14u) << "ld d,a; twice six loop instructions; ret";
}

TEST(GuestMachine, ARoutineReturnsToTheCallersStackAndSentinel) {
    GuestMachine m(GuestPath::Translated);
    m.set_a(1), m.set_hl(0xC000), m.set_bc(1);
    const uint16_t sp = m.ctx().sp;
    const GuestCall c = m.call(0x00, 0x0D09);
    EXPECT_TRUE(c.returned);
    EXPECT_EQ(c.regs.sp, sp);
    EXPECT_EQ(m.read(uint16_t(sp - 2), 2), (std::vector<uint8_t>{0xF0, 0xDE})) << "the return address pushed";
    EXPECT_EQ(c.regs.pc, GuestOptions{}.sentinel);
}

// The tests' own content laid over the image: ROM reads on both paths see
// it, a routine still runs translated with it in place, the image itself
// keeps its bytes.
TEST(GuestMachine, AnOverlayChangesWhatTheRoutinesReadAndNotTheImage) {
    constexpr uint32_t AT = 0x11 * 0x4000 + (0x7F80 - 0x4000);  // free bytes of bank $11
    const std::vector<RomPatch> patches = {{AT, {0x34, 0x12}}, {AT + 2, {0x78, 0x56}}};
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0D09, [&](GuestMachine& m) {
        m.lay_over_image(patches);
        m.set_a(1), m.set_hl(0xC000), m.set_bc(2);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(ran_translated(r.translated_call)) << "still translated";
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        m->map_bank(0x11);
        EXPECT_EQ(m->read(0x7F80, 4), (std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56})) << guest_path_name(m->path());
        EXPECT_EQ(m->ctx().rom[AT], 0xFF) << "the image's own byte";
        m->lay_over_image({});
        EXPECT_EQ(m->read8(0x7F80), 0xFF) << "an empty overlay takes the last away";
    }
}

TEST(TestContent, PatchesMergeInOffsetOrderLaterOverEarlier) {
    const std::vector<RomPatch> merged =
        merged_patches({{10, {1, 2, 3}}, {0, {9}}, {12, {7, 8}}, {20, {}}, {14, {5}}});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].offset, 0u);
    EXPECT_EQ(merged[1].offset, 10u);
    EXPECT_EQ(merged[1].bytes, (std::vector<uint8_t>{1, 2, 7, 8, 5}));
}

// The data mod written for a program run loads as the program loads it and
// replaces the patches' bytes; a patch past the image is refused.
TEST(TestContent, TheDataModLoadsAndReplacesThePatchedBytes) {
    TempDir dir;
    const uint32_t at = 0x11 * 0x4000 + (0x7F80 - 0x4000);
    std::string error;
    ASSERT_TRUE(write_data_mod(dir.file("own.gbdmod"), builtin_image(), {{at, {0xAB, 0xCD}}}, &error)) << error;
    GuestMachine m(GuestPath::Interpreted);
    ASSERT_EQ(gbrt_data_mod_load_file(&m.ctx(), dir.file("own.gbdmod").c_str()), GB_DATA_MOD_OK);
    m.map_bank(0x11);
    EXPECT_EQ(m.read(0x7F80, 3), (std::vector<uint8_t>{0xAB, 0xCD, 0xFF}));
    EXPECT_FALSE(write_data_mod(dir.file("past.gbdmod"), builtin_image(), {{uint32_t(builtin_image().size()), {1}}},
                                &error));
}

// The game tests' own content: group 9 lies where the image leaves bytes
// unused, and a section over bytes the image uses is refused by name.
TEST(TestContent, AGroupGoesOnlyWhereTheImageLeavesBytesUnused) {
    const TestContent content(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP);
    const std::vector<RomPatch> group = content.group(builtin_image(), 0x09);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[1].offset, 0x11u * 0x4000 + (0x4052 + 2 * 9 - 0x4000)) << "the group table's entry";
    EXPECT_EQ(group[1].bytes, (std::vector<uint8_t>{uint8_t(group[0].offset), uint8_t((group[0].offset >> 8 & 0x3F) | 0x40)}));
    std::vector<uint8_t> used(builtin_image().begin(), builtin_image().end());
    used[group[0].offset + 5] = 0x00;
    try {
        content.group(used, 0x09);
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("test_group_09"), std::string::npos) << e.what();
    }
}

// The interpreter's entry trace of a far call: the call's start, the far-call
// restart's jump to the routine in its bank, the return into bank 0.
TEST(GuestMachine, TheEntryTraceListsWhatTheCallEntered) {
    GuestMachine m(GuestPath::Interpreted);
    m.record_entry_trace(true);
    m.set_hl(0x411B), m.set_bc(0x3000);
    ASSERT_TRUE(m.call(0x00, 0x0010).returned);
    const std::vector<GuestEntry>& trace = m.entry_trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), (GuestEntry{0x00, 0x0010}));
    const auto routine = std::find(trace.begin(), trace.end(), GuestEntry{0x30, 0x411B});
    ASSERT_NE(routine, trace.end());
    EXPECT_NE(std::find(routine, trace.end(), GuestEntry{0x00, 0x0019}), trace.end()) << "back in the restart";
    m.record_entry_trace(false);
    m.set_a(1), m.set_hl(0xC000), m.set_bc(3);
    ASSERT_TRUE(m.call(0x00, 0x0D09).returned);
    EXPECT_TRUE(m.entry_trace().empty()) << "switched off";
}

// An action at a place runs once, before the instruction there, on both paths.
TEST(GuestMachine, AnActionRunsWhenTheCallReachesItsPlace) {
    int runs = 0;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0D09, [&](GuestMachine& m) {
        m.set_a(1), m.set_hl(0xC000), m.set_bc(3);
        m.on_reaching(0x00, 0x0D0C, [&](GuestMachine& at) {
            ++runs;
            EXPECT_EQ(at.read8(0xC000), 0x01) << "after the first byte's write";
            at.write8(0xC001, 0x77);
        });
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(runs, 2) << "once on each path";
    EXPECT_EQ(r.translated.read(0xC000, 3), (std::vector<uint8_t>{1, 1, 1})) << "the fill went on";
    EXPECT_EQ(r.translated_call.cycles, r.interpreted_call.cycles);
}

TEST(GuestMachine, TheComparisonNamesWhatDiffers) {
    GuestMachine a(GuestPath::Interpreted), b(GuestPath::Translated);
    EXPECT_EQ(first_difference(a, {}, b, {}), "");
    b.write8(0xC123, 0x01);
    EXPECT_EQ(first_difference(a, {}, b, {}), "wram[$0123]: $00 vs $01");
    GuestCall longer;
    longer.cycles = 8;
    a.write8(0xC123, 0x01);
    EXPECT_EQ(first_difference(a, {}, b, longer), "cycles: 0 vs 8");
}

struct FrameCase {
    const char* name;
    uint32_t model;
    bool interrupts;
};

class FrameRuns : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameRuns, RunAlikeOnBothPaths) {
    GuestOptions options;
    options.model = GetParam().model;
    GuestMachine interpreted(GuestPath::Interpreted, options), translated(GuestPath::Translated, options);
    testing::internal::CaptureStderr();
    uint64_t cycles[2];
    int i = 0;
    for (GuestMachine* m : {&interpreted, &translated}) {
        m->idle_with_interrupts(GetParam().interrupts ? 0x01 : 0x00);
        m->run_frames(1);  // to the end of the frame that runs at power-on
        cycles[i++] = m->run_frames(3);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first_difference(interpreted, {}, translated, {}), "");
    EXPECT_EQ(cycles[0], 3u * 70224);
    EXPECT_EQ(cycles[1], 3u * 70224);
    EXPECT_EQ(translated.ctx().frame_done, 1);
    EXPECT_EQ(errors, "");
    if (!GetParam().interrupts) {
        EXPECT_EQ(translated.ctx().pc, GuestOptions{}.sentinel + 4) << "idle";
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, FrameRuns,
                         testing::Values(FrameCase{"ColourIdle", GB_MODEL_CGB, false},
                                         FrameCase{"MonochromeIdle", GB_MODEL_DMG, false},
                                         FrameCase{"ColourWithVBlank", GB_MODEL_CGB, true},
                                         FrameCase{"MonochromeWithVBlank", GB_MODEL_DMG, true}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
