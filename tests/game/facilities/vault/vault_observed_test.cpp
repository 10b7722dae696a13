// The vault's VRAM accesses over a whole visit on both models (a deposit, a
// withdrawal asked twice, leaving and the close): every tile and attribute
// cell of the BG maps, and every VBK switch, right behind a STAT wait; no VBK
// write on the monochrome model. And the order of the menu canvas's writes
// and the BG-map writes of the windows that show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint16_t STAT = 0xFF41;

struct Tally {
    int vram = 0, vbk = 0, unwaited = 0;
    std::string first_unwaited;
};

// Each BG-map access and VBK write of the last call behind its own STAT read.
// (The canvas tile data is the text engine's: it prints a glyph row behind
// one wait.)
void tally(const GuestMachine& m, const char* what, int frame, Tally& t) {
    bool waited = false;
    for (const BusAccess& a : m.bus_accesses()) {
        const bool vram = a.address >= 0x9800 && a.address < 0xA000, vbk = a.address == VBK && a.write;
        if (a.address == STAT && !a.write) {
            waited = true;
        } else if (vram || vbk) {
            (vram ? t.vram : t.vbk) += 1;
            if (!waited && t.unwaited++ == 0) {
                t.first_unwaited = std::string(what) + " of frame " + std::to_string(frame) + ", address " +
                                   std::to_string(a.address);
            }
            waited = false;
        }
    }
}

// The visit's frames as the fixture runs them, each call's accesses checked
// on both paths.
class ObservedVisit {
  public:
    explicit ObservedVisit(uint32_t model) : v(model) {
        v.both([](GuestMachine& g) { g.record_bus_accesses(true); });
    }
    VaultVisit v;
    Tally translated, interpreted;
    // the last frame's facility step: translated, interpreted
    std::vector<std::vector<BusAccess>> step_accesses;

    void frame(uint8_t pressed = 0, uint8_t repeat = 0) {
        v.both([&](GuestMachine& g) {
            g.write8(JOY_HELD, pressed), g.write8(JOY_PRESSED, pressed), g.write8(JOY_REPEAT, repeat);
        });
        ASSERT_NO_FATAL_FAILURE(call(0x1F, 0x4001, "the facility step"));
        step_accesses = {v.pair.translated.bus_accesses(), v.pair.interpreted.bus_accesses()};
        if (v.m().read8(TEXT_STATE) != 0) {
            ASSERT_NO_FATAL_FAILURE(call(0x00, 0x0504, "the text step"));
        }
        ASSERT_NO_FATAL_FAILURE(call(0x00, 0x1683, "the sound requests"));
        ++frames_;
    }
    // Frames until no message prints, then one more: the step that waited
    // for it has run.
    void settle() {
        for (int i = 0; i < 600 && v.m().read8(TEXT_STATE) != 0; ++i) ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(v.m().read8(TEXT_STATE), 0);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // A then the frame that acts on it and the message it shows.
    void confirm() {
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_NO_FATAL_FAILURE(settle());
    }

  private:
    void call(uint8_t bank, uint16_t address, const char* what) {
        const GuestCallPair c = v.pair.call(bank, address);
        ASSERT_EQ(c.difference, "") << what;
        ASSERT_TRUE(c.translated.returned) << what;
        tally(v.pair.translated, what, frames_, translated);
        tally(v.pair.interpreted, what, frames_, interpreted);
    }
    int frames_ = 0;
};

class VaultAccesses : public testing::TestWithParam<uint32_t> {};

TEST_P(VaultAccesses, EveryVramAccessAndBankSwitchBehindItsWait) {
    ObservedVisit o(GetParam());
    o.v.set_gold(60000);
    o.v.set_balance(3);
    o.v.set_scroll(0x00F8, 0x00F0);  // the area wraps in both directions
    o.v.open(VAULT, VAULT_MSG_BASE);
    // open, the main menu, the deposit's question and sub-menu
    ASSERT_NO_FATAL_FAILURE(o.frame());
    ASSERT_NO_FATAL_FAILURE(o.frame());
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    // the gold entry, its prompt, the amount window, 2 entered, the deposit
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    ASSERT_NO_FATAL_FAILURE(o.frame(UP));
    for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(o.frame(i == 0 ? UP : 0));
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    EXPECT_EQ(o.v.balance(), 5);
    // back; the withdrawal: 6 of 5 refused, asked again, 5 taken
    ASSERT_NO_FATAL_FAILURE(o.settle());
    ASSERT_NO_FATAL_FAILURE(o.settle());
    ASSERT_NO_FATAL_FAILURE(o.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    for (int i = 0; i < 6; ++i) ASSERT_NO_FATAL_FAILURE(o.frame(UP));
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    ASSERT_NO_FATAL_FAILURE(o.settle());
    for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(o.frame(i == 0 ? DOWN : 0));
    ASSERT_NO_FATAL_FAILURE(o.confirm());
    EXPECT_EQ(o.v.balance(), 0);
    EXPECT_EQ(o.v.gold(), 63000u);
    // back, leave and close
    ASSERT_NO_FATAL_FAILURE(o.settle());
    ASSERT_NO_FATAL_FAILURE(o.settle());
    ASSERT_NO_FATAL_FAILURE(o.frame(B));
    ASSERT_NO_FATAL_FAILURE(o.frame());
    ASSERT_NO_FATAL_FAILURE(o.settle());
    EXPECT_FALSE(o.v.visiting());

    for (const Tally* t : {&o.translated, &o.interpreted}) {
        EXPECT_EQ(t->unwaited, 0) << "first: " << t->first_unwaited;
        EXPECT_GT(t->vram, 2000);
        EXPECT_EQ(t->vbk > 20, o.v.colour()) << t->vbk << " VBK writes";
        EXPECT_EQ(t->vbk % 2, 0);
    }
    EXPECT_EQ(o.translated.vram, o.interpreted.vram);
    EXPECT_EQ(o.translated.vbk, o.interpreted.vbk);
}

// Where the facility step of the last frame wrote the menu canvas (tiles
// $F8-$03 at $8F80-$903F), first and last, and where it put the canvas's
// first tile ($F8) into the map cell `label_cell` (SIZE_MAX: not at all).
struct CanvasOrder {
    size_t first_canvas = SIZE_MAX, last_canvas = 0, label = SIZE_MAX;
    CanvasOrder(const std::vector<BusAccess>& accesses, uint16_t label_cell) {
        for (size_t i = 0; i < accesses.size(); ++i) {
            const BusAccess& a = accesses[i];
            if (!a.write) continue;
            if (a.address >= 0x8F80 && a.address < 0x9040) {
                first_canvas = std::min(first_canvas, i), last_canvas = i;
            } else if (a.address == label_cell && a.value == 0xF8) {
                label = i;
            }
        }
    }
};

// On both paths: the canvas written, then the window that shows it (at window
// offset `label`, its first tile); or, with `between`, that window drawn
// between the canvas's clear and its print.
void expect_order(ObservedVisit& o, uint16_t label, bool between) {
    const uint16_t cell = map_cell(o.v.origin(), label);
    for (const std::vector<BusAccess>& accesses : o.step_accesses) {
        const CanvasOrder order(accesses, cell);
        ASSERT_NE(order.first_canvas, SIZE_MAX);
        ASSERT_NE(order.label, SIZE_MAX) << "the window drawn";
        if (between) {
            EXPECT_LT(order.first_canvas, order.label) << "cleared first";
            EXPECT_LT(order.label, order.last_canvas) << "printed last";
        } else {
            EXPECT_LT(order.last_canvas, order.label) << "printed before the window";
        }
    }
}

TEST_P(VaultAccesses, TheMenuCanvasIsClearedBeforeTheWindowOverItAndPrintedAfter) {
    ObservedVisit o(GetParam());
    o.v.set_gold(60000);
    o.v.open(VAULT, VAULT_MSG_BASE);
    ASSERT_NO_FATAL_FAILURE(o.frame());
    ASSERT_NO_FATAL_FAILURE(o.frame());
    {
        SCOPED_TRACE("the main menu: its lines, then the gold and menu windows");
        expect_order(o, 0x0022, false);
    }
    ASSERT_NO_FATAL_FAILURE(o.confirm());  // the deposit: its question, then the sub-menu
    ASSERT_EQ(o.v.m().read8(MENU_SUBSTATE), 1);
    {
        SCOPED_TRACE("the sub-menu's window");
        expect_order(o, 0x0022, true);
    }
    ASSERT_NO_FATAL_FAILURE(o.confirm());  // the gold entry: its prompt, then the amount window
    ASSERT_EQ(o.v.m().read8(MENU_STEP), 2);
    {
        SCOPED_TRACE("the amount and balance windows");
        expect_order(o, BALANCE_WINDOW + 33, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, VaultAccesses, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome"); });

}  // namespace
