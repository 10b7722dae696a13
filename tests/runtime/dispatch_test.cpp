// Dispatch, the executors for code in RAM, the interpreter fallback with its
// statistics, and a hand-written routine in the shape of translated code.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine_fixture.h"
#include "runtime/translated.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {

// The program the translated fixture reproduces:
//   $0200: LD A,5        $0202: DEC A         $0203: JR NZ,$0202
//   $0205: CALL $0300    $0208: RET
//   $0300: INC B         $0301: RET
//   $0400: JR $0400 (untranslated)
const uint8_t PROGRAM_0200[] = {0x3E, 0x05, 0x3D, 0x20, 0xFD, 0xCD, 0x00, 0x03, 0xC9};
const uint8_t PROGRAM_0300[] = {0x04, 0xC9};

// Declared ahead because body_0200 calls it before its definition.
void func_0300(GBContext* ctx);

// Each case is one instruction, and the switch on pc lets the body be entered at any of them. An
// instruction takes effect, stores the address of its successor, spends its cycles and then asks
// whether to leave. Because pc is already right at that point, a later dispatch resumes at the
// next instruction without repeating or skipping one.
void body_0200(GBContext* ctx) {
    for (;;) {
        switch (ctx->pc) {
            default:
            case 0x0200:
                ctx->a = 0x05;
                ctx->pc = 0x0202;
                gb_tick(ctx, 8);
                if (gbrt_must_return(ctx)) return;
                [[fallthrough]];
            case 0x0202:
                ctx->a = gb_dec8(ctx, ctx->a);
                ctx->pc = 0x0203;
                gb_tick(ctx, 4);
                if (gbrt_must_return(ctx)) return;
                [[fallthrough]];
            case 0x0203:
                // Condition 0 is NZ. The taken branch costs 12 cycles and the untaken one 8, so
                // the two paths need separate jumps. With A starting at 5, the branch is taken
                // four times and falls through once.
                if (gbrt_condition_true(ctx, 0)) {
                    gbrt_timed_jump(ctx, 0x0202, 12);
                    if (gbrt_must_return(ctx)) return;
                    continue;  // back into this body's switch
                }
                gbrt_timed_jump(ctx, 0x0205, 8);
                if (gbrt_must_return(ctx)) return;
                [[fallthrough]];
            case 0x0205:
                // The call gets the target $0300 and the return address $0208. The return address
                // goes on the emulated stack, not the host's.
                gbrt_timed_call(ctx, 0x0300, 0x0208);
                if (gbrt_must_return(ctx)) return;
                // When this comes back, pc has been set by the callee's RET, normally to $0208.
                // This body must not simply carry on, since the callee may also have left early;
                // returning lets dispatch look at pc and enter the right case.
                func_0300(ctx);  // tail call into another routine
                return;
            case 0x0208:
                gbrt_timed_ret(ctx);
                return;
        }
    }
}

// Has the same shape as body_0200, but without a loop, because no instruction here jumps back into
// the body.
void body_0300(GBContext* ctx) {
    switch (ctx->pc) {
        default:
        case 0x0300:
            ctx->b = gb_inc8(ctx, ctx->b);
            ctx->pc = 0x0301;
            gb_tick(ctx, 4);
            if (gbrt_must_return(ctx)) return;
            [[fallthrough]];
        case 0x0301:
            gbrt_timed_ret(ctx);
            return;
    }
}

void func_0200(GBContext* ctx) { body_0200(ctx); }
void func_0300(GBContext* ctx) { body_0300(ctx); }

// Handles addresses $0200 to $02FF, which are translated for bank 0 only. Any other bank is
// reported with one compiled variant, telling the statistics that the page exists for a different
// bank.
void dispatch_02(GBContext* ctx, uint16_t address, uint16_t bank) {
    if (bank != 0) {
        gbrt_execute_dispatch_fallback(ctx, bank, address, GB_FALLBACK_BANK_NOT_COMPILED, 1);
        return;
    }
    switch (address) {
        // Only addresses where an instruction begins are listed. An address inside one, such as
        // $0201, goes to the interpreter; body_0200 would send it to its default case and restart
        // at $0200.
        case 0x0200: case 0x0202: case 0x0203: case 0x0205: case 0x0208: func_0200(ctx); return;
        default: gbrt_execute_dispatch_fallback(ctx, bank, address, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0); return;
    }
}

void dispatch_03(GBContext* ctx, uint16_t address, uint16_t bank) {
    switch (address) {
        case 0x0300: case 0x0301: func_0300(ctx); return;
        default: gbrt_execute_dispatch_fallback(ctx, bank, address, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0); return;
    }
}

// Page $40: code at $4000 translated for banks 2 and 3 only.
void dispatch_40(GBContext* ctx, uint16_t address, uint16_t bank) {
    if (address == 0x4000 && (bank == 2 || bank == 3)) {
        ctx->pc = 0x4001;  // stands in for the bank's routine (a NOP)
        gb_tick(ctx, 4);
        return;
    }
    // The variant count also picks the reason. At $4000 two banks are compiled, so bank 5 gives
    // "bank not compiled" with 2, while $4001 gives "address not compiled" with 0 for every bank.
    uint16_t variants = address == 0x4000 ? 2 : 0;
    gbrt_execute_dispatch_fallback(ctx, bank, address,
                                   variants ? GB_FALLBACK_BANK_NOT_COMPILED : GB_FALLBACK_ADDRESS_NOT_COMPILED, variants);
}

// Indexed by the high byte of the address, so 128 entries cover $0000 to $7FFF. Code in RAM has no
// entry here.
GBPageDispatchFn g_fixture_table[128];

// Installs the table for the lifetime of the object and removes it afterwards, so a test without
// one runs purely on the executors and the interpreter. Pages left null have no translated code.
// The array is global, so two of these objects must not overlap.
struct FixtureTable {
    FixtureTable() {
        std::memset(g_fixture_table, 0, sizeof g_fixture_table);
        g_fixture_table[0x02] = dispatch_02;
        g_fixture_table[0x03] = dispatch_03;
        g_fixture_table[0x40] = dispatch_40;
        gbrt_set_page_dispatch_table(g_fixture_table);
    }
    ~FixtureTable() { gbrt_set_page_dispatch_table(nullptr); }
};


std::vector<uint8_t> fixture_rom() {
    std::vector<uint8_t> rom = make_cartridge({0x19, 0x00, 8});
    std::memcpy(&rom[0x0200], PROGRAM_0200, sizeof PROGRAM_0200);
    std::memcpy(&rom[0x0300], PROGRAM_0300, sizeof PROGRAM_0300);
    // JR with offset -2: counted from $0402 it lands on $0400 again. The program ends in this
    // endless loop, which is left untranslated.
    rom[0x0400] = 0x18;
    rom[0x0401] = 0xFE;
    return rom;
}

ContextPtr fixture_machine() {
    ContextPtr ctx = make_machine(fixture_rom());
    GBContext* c = ctx.get();
    // Starts at the entry of the routine with a return address already on the stack, low byte
    // first, as if $0400 had been pushed by a caller. B starts at $10, so a single pass through
    // $0300 leaves $11.
    c->pc = 0x0200;
    c->sp = 0xDFF0;
    gb_write8(c, 0xDFF0, 0x00);  // the routine returns to $0400
    gb_write8(c, 0xDFF1, 0x04);
    c->b = 0x10;
    return ctx;
}

// Everything but the statistics that only the fallback keeps.
void expect_same_machine(const GBContext* a, const GBContext* b) {
    EXPECT_EQ(a->a, b->a);
    EXPECT_EQ(a->b, b->b);
    EXPECT_EQ(a->f_z, b->f_z);
    EXPECT_EQ(a->f_n, b->f_n);
    EXPECT_EQ(a->f_h, b->f_h);
    EXPECT_EQ(a->f_c, b->f_c);
    EXPECT_EQ(a->sp, b->sp);
    EXPECT_EQ(a->pc, b->pc);
    // Comparing the clock and the divider as well as the registers means that an instruction
    // charged the wrong number of cycles fails even if its result is right.
    EXPECT_EQ(a->cycles, b->cycles);
    EXPECT_EQ(a->div_counter, b->div_counter);
    EXPECT_EQ(0, std::memcmp(a->wram, b->wram, GB_WRAM_SIZE));
}

// The program takes 144 cycles: 8 for LD, 20 for five DEC, 56 for the JRs, 24 for CALL, 4 for INC
// B and 32 for two RETs. The rest of the 200 goes to the loop at $0400, so both machines are
// compared well after the routine has returned.
TEST(TranslatedFixture, MatchesTheInterpreterCycleForCycle) {
    ContextPtr interpreted = fixture_machine();
    gb_run_cycles(interpreted.get(), 200);
    ContextPtr translated = fixture_machine();
    {
        FixtureTable table;
        gb_run_cycles(translated.get(), 200);
    }
    EXPECT_EQ(translated->b, 0x11);
    EXPECT_EQ(translated->a, 0x00);
    expect_same_machine(translated.get(), interpreted.get());
    // The count is lower but not zero, since the loop at $0400 is interpreted on both machines.
    EXPECT_LT(translated->interpreter_instructions, interpreted->interpreter_instructions);
}

TEST(TranslatedFixture, SingleStepReturnsAfterEachInstruction) {
    ContextPtr stepped = fixture_machine();
    ContextPtr interpreted = fixture_machine();
    // The table is installed for both machines, so the flag given to gb_debug_step is what
    // separates them: false for the stepped one, true for the interpreted one.
    FixtureTable table;
    // LD, then five rounds of DEC/JR, then CALL, INC B, RET, RET.
    for (int step = 0; step < 15; ++step) {
        SCOPED_TRACE(step);
        gb_debug_step(stepped.get(), false);
        gb_debug_step(interpreted.get(), true);
        // Comparing after every step names the first instruction that differs. The end state alone
        // could hide two errors that cancel out.
        expect_same_machine(stepped.get(), interpreted.get());
    }
    EXPECT_EQ(stepped->pc, 0x0400);
    EXPECT_EQ(stepped->b, 0x11);
}

TEST(TranslatedFixture, CalleeReturnResumesTheCallerThroughDispatch) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    FixtureTable table;
    // Without single stepping, the budget is what ends the dispatch, as $0400 loops forever. CALL,
    // INC B and the two RETs use 60 of the 120 cycles, which leaves room for the fallback to run.
    c->cycle_budget = 120;
    c->cycle_budget_start = c->cycles;
    gb_dispatch(c, 0x0205);  // CALL, INC B, RET, RET, then the fallback at $0400 until the budget
    EXPECT_EQ(c->b, 0x11);
    EXPECT_GE(c->interpreter_entries, 1u);
}

TEST(Fallback, ReasonsAndCompiledVariants) {
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    FixtureTable table;
    struct Case {
        const char* name;
        uint16_t pc;
        uint16_t bank;  // written to $2000 (MBC5)
        uint32_t reason;
        uint16_t variants;
    } cases[] = {
        {"untranslated_page", 0x1200, 1, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0},
        {"address_not_listed", 0x0210, 1, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0},
        {"other_bank", 0x4000, 5, GB_FALLBACK_BANK_NOT_COMPILED, 2},
        {"ram", 0xC000, 1, GB_FALLBACK_PAGE_NOT_COMPILED, 0},
    };
    for (const auto& k : cases) {
        // Names the case in a failure message, as the checks below are shared by all of them.
        SCOPED_TRACE(k.name);
        ContextPtr ctx = fixture_machine();
        GBContext* c = ctx.get();
        // The bank only matters from $4000 up. The case at $0210 also writes bank 1, yet
        // dispatch_02 has to see bank 0 to report an unlisted address.
        gb_write8(c, 0x2000, uint8_t(k.bank));
        c->single_step = 1;
        // Only the last case executes this byte. With an opcode that the RAM executor knows, no
        // fallback would be recorded for it.
        gb_write8(c, 0xC000, 0xF3);  // DI: not one the RAM executor runs
        gb_dispatch(c, k.pc);
        // Each case has a fresh machine, so exactly one site is expected. The assertion ends the
        // test before an unfilled record is examined.
        ASSERT_EQ(c->fallback_site_count, 1);
        const GBFallbackSite& s = c->fallback_sites[0];
        EXPECT_EQ(s.reason, k.reason);
        EXPECT_EQ(s.address, k.pc);
        EXPECT_EQ(s.compiled_bank_variants, k.variants);
        EXPECT_EQ(s.entries, 1u);
        EXPECT_EQ(c->fallback_taken, 1);
        EXPECT_EQ(c->dispatch_fallbacks, 1u);
    }
}

TEST(Fallback, RamDuringOamDmaAndWritableHram) {
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    c->single_step = 1;
    gb_write8(c, 0xC000, 0x00);  // NOP, which the RAM executor would run
    // The source page $C1 is in work RAM, the same memory the code at $C000 is fetched from.
    gb_write8(c, 0xFF46, 0xC1);
    gb_tick(c, 8);  // the transfer is now copying
    ASSERT_EQ(c->dma.active, 1);
    gb_dispatch(c, 0xC000);
    // The opcode is one the executor supports, so the fallback here is due to the running
    // transfer.
    EXPECT_EQ(c->fallback_sites[0].reason, uint32_t(GB_FALLBACK_PAGE_NOT_COMPILED));

    // High RAM can still be written during the transfer. PUSH AF is outside the RAM executor's
    // set, and its address makes it a second site with a reason of its own.
    gb_write8(c, 0xFF80, 0xF5);  // PUSH AF
    gb_dispatch(c, 0xFF80);
    EXPECT_EQ(c->fallback_sites[1].reason, uint32_t(GB_FALLBACK_WRITABLE_HRAM));
    EXPECT_STREQ(gbrt_dispatch_fallback_reason_name(4), "writable_hram");
    EXPECT_STREQ(gbrt_dispatch_fallback_reason_name(9), "unknown");
}

TEST(Fallback, SiteTableDropsThe257thSiteButStillRunsIt) {
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    c->single_step = 1;
    // Each address is a different site, so the table is full after 256 and the last one, $1100,
    // finds no room. It is counted as dropped, but is still executed and still adds to the
    // fallback total.
    for (int i = 0; i < 257; ++i) {
        c->stopped = 0;
        gb_dispatch(c, uint16_t(0x1000 + i));  // untranslated NOPs
    }
    EXPECT_EQ(c->fallback_site_count, 256);
    EXPECT_EQ(c->fallback_sites_dropped, 1u);
    EXPECT_EQ(c->dispatch_fallbacks, 257u);
    // The last dispatch starts at $1100 and its one-byte NOP leaves pc at $1101.
    EXPECT_EQ(c->pc, 0x1000 + 256 + 1);
}

TEST(Hotspots, FullTableReplacesTheRecordThatSortsLast) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    // 16 records: cycles 100 apart; two ties at the bottom broken by entries.
    for (int i = 0; i < 14; ++i) gbrt_note_interpreter_session(c, 1, uint16_t(0x5000 + i), 3, 1000 + 100 * i);
    gbrt_note_interpreter_session(c, 2, 0x6000, 3, 50);
    gbrt_note_interpreter_session(c, 2, 0x6001, 3, 25);
    // The same bank and address again: the two sessions merge into one record with 50 cycles and 2
    // entries. It ties with $6000 on cycles and wins on entries.
    gbrt_note_interpreter_session(c, 2, 0x6001, 3, 25);  // 50 cycles in two entries
    EXPECT_EQ(c->hotspots[0].address, 0x5000 + 13);
    EXPECT_EQ(c->hotspots[14].address, 0x6001);  // more entries sorts first among equal cycles
    EXPECT_EQ(c->hotspots[15].address, 0x6000);
    // The newcomer has only 10 cycles, fewer than any record in the table, and still gets in. The
    // record that sorts last, $6000, is pushed out without its cycles being compared with the new
    // ones.
    gbrt_note_interpreter_session(c, 3, 0x7000, 1, 10);  // a 17th location
    EXPECT_EQ(c->hotspots[15].address, 0x7000);
    EXPECT_EQ(c->hotspots[14].address, 0x6001);
    for (const GBHotspot& h : c->hotspots) EXPECT_NE(h.address, 0x6000);
    // Sessions are counted apart from the table: 14 + 1 + 2 + 1 = 18, including the one whose
    // record was replaced.
    EXPECT_EQ(c->interpreter_entries, 18u);
}

TEST(Hotspots, EqualRecordsOrderByBankThenAddress) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    // The sessions are noted in the reverse of the expected order, so a table that merely kept
    // insertion order would fail.
    gbrt_note_interpreter_session(c, 5, 0x4100, 2, 30);
    gbrt_note_interpreter_session(c, 3, 0x4200, 2, 30);
    gbrt_note_interpreter_session(c, 3, 0x4000, 2, 30);
    EXPECT_EQ(c->hotspots[0].bank, 3);
    EXPECT_EQ(c->hotspots[0].address, 0x4000);
    EXPECT_EQ(c->hotspots[1].address, 0x4200);
    EXPECT_EQ(c->hotspots[2].bank, 5);
}

TEST(HramExecutor, FullWaitLoopCopiesOamBeforeItsReturn) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    // LDH [$46],A starts the transfer, LD A,$28 loads 40, DEC A and JR NZ,-3 count it down, and
    // RET leaves.
    const uint8_t routine[] = {0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9};
    for (size_t i = 0; i < sizeof routine; ++i) gb_write8(c, uint16_t(0xFF80 + i), routine[i]);
    for (int i = 0; i < 160; ++i) gb_write8(c, uint16_t(0xC100 + i), uint8_t(i + 1));
    c->a = 0xC1;
    // The stack is in work RAM, which the transfer from $C100 occupies. Reaching $0400 below
    // therefore depends on the transfer being finished before RET pops its address.
    c->sp = 0xDFF0;
    uint32_t start = c->cycles;
    c->single_step = 1;
    ASSERT_TRUE(gbrt_try_execute_hram_stub(c, 0xFF80));
    // LDH takes 12 cycles, LD 8, 39 rounds with a taken jump 16 each and the last round 12: 12 + 8
    // + 624 + 12 = 656. RET adds 16.
    EXPECT_EQ(c->cycles - start, 656u + 16u);
    EXPECT_EQ(c->pc, 0x0400);
    // The registers must look as if the loop had really run: the final DEC A leaves 0 with Z and N
    // set.
    EXPECT_EQ(c->a, 0);
    EXPECT_EQ(c->f_z, 1);
    EXPECT_EQ(c->f_n, 1);
    for (int i = 0; i < 160; ++i) ASSERT_EQ(c->oam[i], uint8_t(i + 1)) << i;
}

TEST(HramExecutor, ShortLoopsAndNonMatches) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    const uint8_t loop[] = {0x3D, 0x20, 0xFD, 0xC9};
    for (size_t i = 0; i < sizeof loop; ++i) gb_write8(c, uint16_t(0xFFA0 + i), loop[i]);
    c->a = 3;
    uint32_t start = c->cycles;
    ASSERT_TRUE(gbrt_try_execute_hram_stub(c, 0xFFA0));
    // With A = 3 the jump is taken twice at 16 cycles a round. The last round costs 12 because the
    // untaken jump is 4 cycles shorter, and RET costs 16, 60 in all.
    EXPECT_EQ(c->cycles - start, 2u * 16u + 12u + 16u);
    // Replacing DEC A by a NOP breaks the pattern at its first byte, so the stub declines.
    gb_write8(c, 0xFFA0, 0x00);
    EXPECT_FALSE(gbrt_try_execute_hram_stub(c, 0xFFA0));
    // A pattern that would run past $FFFE is not matched.
    for (size_t i = 0; i < sizeof loop; ++i) gb_write8(c, uint16_t(0xFFFC + i), loop[i]);
    EXPECT_FALSE(gbrt_try_execute_hram_stub(c, 0xFFFC));
}

TEST(RamExecutor, RunsTheCartridgeDmaRoutineWhileItsTransferRuns) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    // LD [C],A; DEC B; JR NZ,-3; RET with C = $46, B = 40
    const uint8_t routine[] = {0xE2, 0x05, 0x20, 0xFD, 0xC9};
    for (size_t i = 0; i < sizeof routine; ++i) gb_write8(c, uint16_t(0xFF80 + i), routine[i]);
    for (int i = 0; i < 160; ++i) gb_write8(c, uint16_t(0xC200 + i), uint8_t(0xA0 + i));
    // A holds the source page $C2 and C selects $FF46. Forty rounds of 16 cycles outlast the
    // 640-cycle copy once the first instruction has started it.
    c->a = 0xC2, c->b = 40, c->c = 0x46;
    c->pc = 0xFF80;
    c->sp = 0xFFF0;  // the stack stays readable while the transfer blocks work RAM
    gb_write8(c, 0xFFF0, 0x00);
    gb_write8(c, 0xFFF1, 0x04);
    // The routine takes 660 cycles with its RET, so the run ends in the loop at $0400.
    gb_run_cycles(c, 800);
    EXPECT_EQ(c->pc, 0x0400);
    for (const GBHotspot& h : c->hotspots) EXPECT_LT(h.address, 0xFF80);  // no interpreter run in HRAM
    for (int i = 0; i < 160; ++i) ASSERT_EQ(c->oam[i], uint8_t(0xA0 + i)) << i;
}

TEST(RamExecutor, ImplementsExactlyItsInstructionSet) {
    const uint8_t implemented[] = {
        0x00, 0x04, 0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x3C, 0x05, 0x0D, 0x15, 0x1D, 0x25, 0x2D, 0x3D, 0x06,
        0x0E, 0x16, 0x1E, 0x26, 0x2E, 0x3E, 0x18, 0x20, 0x28, 0x30, 0x38, 0x22, 0x32, 0x2A, 0x3A, 0x40,
        0x77, 0x7E, 0xAF, 0xC0, 0xC8, 0xD0, 0xD8, 0xC2, 0xCA, 0xD2, 0xDA, 0xC3, 0xC4, 0xCC, 0xD4, 0xDC,
        0xC9, 0xCD, 0xD9, 0xE0, 0xE2, 0xE6, 0xE8, 0xE9, 0xEA, 0xEE, 0xF0, 0xF2, 0xF6, 0xF8, 0xFA, 0xFE,
    };
    bool expected[256] = {};
    // Opcodes that are not listed stay false, so the test also fails when the executor accepts an
    // extra one.
    for (uint8_t op : implemented) expected[op] = true;
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    for (int op = 0; op < 256; ++op) {
        // Written anew for each opcode, because an earlier one may have changed this memory: the
        // operand bytes $00 $C0 form the address $C000, where LD [a16],A stores.
        gb_write8(c, 0xC000, uint8_t(op));
        gb_write8(c, 0xC001, 0x00);
        gb_write8(c, 0xC002, 0xC0);
        c->pc = 0xC000;
        c->sp = 0xDFF0;
        // HL points into work RAM away from both the code and the stack, so opcodes that write
        // through HL disturb neither.
        gb_set_hl(c, 0xC800);
        bool handled = gbrt_try_execute_ram_stub(c, 0xC000);
        EXPECT_EQ(handled, expected[op]) << std::hex << op;
        // The predicate has to agree with the executor for every opcode, or callers asking it
        // first would get a different answer from the one execution gives.
        EXPECT_EQ(gbrt_ram_stub_may_handle(uint8_t(op)), expected[op]) << std::hex << op;
    }
}

TEST(HighMemoryExecutor, EiTakesEffectAtOnce) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    // The byte goes straight into the register array, not over the bus. One step later pc leaves
    // the I/O range for $FF80.
    c->io[0x7F] = 0xFB;  // EI at $FF7F
    ASSERT_TRUE(gbrt_try_execute_highmem_stub(c, 0xFF7F));
    EXPECT_EQ(c->ime, 1);
    EXPECT_EQ(c->pc, 0xFF80);
    c->io[0x7E] = 0x3C;  // INC A is not handled here
    EXPECT_FALSE(gbrt_try_execute_highmem_stub(c, 0xFF7E));
}

TEST(Dispatch, SingleStepReturnsAfterOneExecutorStep) {
    ContextPtr ctx = fixture_machine();
    GBContext* c = ctx.get();
    gb_write8(c, 0xC000, 0x00);
    gb_write8(c, 0xC001, 0x00);
    c->single_step = 1;
    gb_dispatch(c, 0xC000);
    // Two NOPs are in place, so stopping at $C001 shows that the executor did not run on into the
    // second.
    EXPECT_EQ(c->pc, 0xC001);
}

}  // namespace
