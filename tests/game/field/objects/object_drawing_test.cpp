// The objects' drawing pass (02:4DAC) on both paths: each sprite object in
// view through the 2 x 2 composer (frame 2 x facing + bit 4 of the field's
// animation counter) or, for the animated kinds $0A and $0B, the general
// composer by sprite type; the records and field states that draw nothing;
// a full sprite buffer; the list's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/field_support.h"
#include "field_frames.h"
#include "object_tables.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The buffer holds 40 entries of 4 bytes, 0xA0 in all. OAM_USED counts entries, not bytes, so the
// next free one is at OAM_BUFFER + 4 * used.
constexpr uint16_t OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3, SPRITE_PARAMS = 0xFFBB, CLIP_MODE = 0xFFCB;
constexpr uint16_t ANIM_COUNTER = 0xC897;
// The screen at map (0x100, 0x80); the sprite table's (0, 0) at (0xF8, 0x70).
constexpr uint16_t VIEW_X = 0x100, VIEW_Y = 0x80;

// The default position lies well inside the view: with the screen at (0x100, 0x80) it is 0x50
// pixels across and 0x40 down. Cases that leave it alone therefore test something other than
// visibility, which depends on flags bit 4.
struct Object {
    uint8_t kind, sprite, facing = 0, anim_frame = 0, first_tile = 0x10, palette = 2;
    uint16_t x = 0x150, y = 0xC0;
    uint8_t flags = 0;
};

// A composer call the pass makes: metasprite, frame, the anchor's offset from
// the object's position, which composer.
struct Drawn {
    uint8_t sprite, frame;
    int dx = 0, dy = 0;
    bool general = false;
};

// drawn must name every object whose composer is called, even if a full buffer leaves it without
// entries, because the list of calls is checked as well.
struct DrawCase {
    const char* name;
    std::vector<Object> objects;
    std::vector<Drawn> drawn;  // in list order, one per drawn object
    uint8_t status = 0, counter = 0, used = 0;
};

// Positions are stored low byte first at +$18 and +$1A. Bytes without a field in Object stay 0.
Bytes object_record(const Object& o) {
    Bytes rec(RECORD_SIZE, 0);
    rec[0] = o.kind, rec[1] = o.sprite, rec[5] = o.flags, rec[6] = o.facing, rec[0x14] = o.anim_frame;
    rec[0x16] = o.first_tile, rec[0x17] = o.palette;
    rec[0x18] = uint8_t(o.x), rec[0x19] = uint8_t(o.x >> 8), rec[0x1A] = uint8_t(o.y), rec[0x1B] = uint8_t(o.y >> 8);
    return rec;
}

void set_objects(GuestMachine& m, const std::vector<Object>& objects) {
    for (size_t n = 0; n < objects.size(); ++n) {
        m.write(uint16_t(OBJECT_LIST_START + RECORD_SIZE * n), object_record(objects[n]));
    }
    // A full list gets no end mark, since it would fall behind the last record. The test of the
    // 32nd record depends on this and puts a record of its own there.
    if (objects.size() < size_t(RECORDS)) m.write8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * objects.size()), 0xFF);
}

void set_view(GuestMachine& m, uint8_t status, uint8_t counter, uint8_t used) {
    fill_ram(m);
    m.fill(OAM_BUFFER, 0xA0, 0xAA);
    m.write8(OAM_USED, used), m.write8(CLIP_MODE, 0);
    m.write8(FIELD_STATUS, status), m.write8(ANIM_COUNTER, counter);
    write16(m, SCROLL_X, VIEW_X), write16(m, SCROLL_Y, VIEW_Y);
    // Hardware sprite coordinates are 8 and 16 larger than screen coordinates, so the subtracted
    // origin is that much smaller than the scroll. An object at x 0x150 gets 0x150 - 0xF8 = 0x58,
    // which is screen column 0x50.
    write16(m, OAM_ORIGIN, VIEW_X - 8), write16(m, OAM_ORIGIN + 2, VIEW_Y - 16);
}

// The entries of the drawn objects, in order, from `used` on.
std::vector<OamEntry> expected_entries(const DrawCase& c) {
    std::vector<OamEntry> out;
    // Status bits 1, 2 and 5 each stop the whole pass. The case with 0xD9 sets all the others and
    // still draws.
    if (c.status & 0x26) return out;
    size_t d = 0;
    for (const Object& o : c.objects) {
        // Any of the top three kind bits, or flag bit 4 for out of view, means no composer call.
        // Such an object uses up no element of drawn.
        if ((o.kind & 0xE0) || (o.flags & 0x10)) continue;
        // at() throws if a case lists too few calls; the check after the loop catches one that
        // lists too many.
        const Drawn& k = c.drawn.at(d++);
        const int x0 = o.x + k.dx - (VIEW_X - 8), y0 = o.y + k.dy - (VIEW_Y - 16);
        for (const OamEntry& e :
             composed(k.sprite, k.frame, x0, y0, o.first_tile, o.palette, c.used + int(out.size()), !k.general)) {
            out.push_back(e);
        }
    }
    EXPECT_EQ(d, c.drawn.size()) << "the case names a call for each object drawn";
    return out;
}

class ObjectDrawing : public testing::TestWithParam<DrawCase> {};

// Checks three things separately: the entries written, the order of composer calls, and the
// parameters left by the last call. The last two still tell something when the buffer was full and
// no entry was added.
TEST_P(ObjectDrawing, DrawsTheObjectsInView) {
    const DrawCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4DAC, [&](GuestMachine& m) {
        set_view(m, c.status, c.counter, c.used);
        set_objects(m, c.objects);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const std::vector<OamEntry> want = expected_entries(c);
    EXPECT_EQ(m.read8(OAM_USED), c.used + want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Bytes e = m.read(uint16_t(OAM_BUFFER + 4 * (c.used + i)), 4);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((OamEntry{e[0], e[1], e[2], e[3]}), want[i]) << "entry " << c.used + i;
    }
    std::vector<std::string> calls;
    for (const Drawn& k : c.drawn) calls.push_back(k.general ? "0D:4001" : "0D:4008");
    // The calls come from the interpreted machine's trace, which is why the setup turns recording
    // on.
    EXPECT_EQ(reached(r.interpreted, {"0D:4001", "0D:4008"}), calls) << "the composer of each object";
    if (!c.drawn.empty()) {
        const Drawn& last = c.drawn.back();
        // The metasprite number is written even for a sprite record that is then skipped as out of
        // view. A case that draws something must therefore not end with such a record of another
        // sprite, or this check fails.
        EXPECT_EQ(m.read(SPRITE_PARAMS + 4, 2), (Bytes{last.sprite, last.frame})) << "the last call's set and frame";
    }
}

constexpr uint8_t WALKER = 0x0C, LOWER_PALETTE_WALKER = 0x0B;

// An ordinary object's frame is twice its facing plus counter bit 4: facing 1 with counter 0x10
// gives 3. Kinds 0x0A and 0x0B go by sprite type instead: some take anim_frame, 0x36 shows frame 0
// although its record says 1, and the rest use counter bit 5 for the step. Their anchor moves by
// (8, -8) except for types 0x42 and 0x46. With 36 entries in use the first object fills the
// buffer, and the second is still composed but adds nothing.
const DrawCase kCases[] = {
    {"FacingDownFirstStep", {{0x00, WALKER, 0}}, {{WALKER, 0}}},
    {"FacingUpSecondStep", {{0x00, WALKER, 1}}, {{WALKER, 3}}, 0, 0x10},
    {"FacingLeftFirstStep", {{0x02, LOWER_PALETTE_WALKER, 3}}, {{LOWER_PALETTE_WALKER, 6}}, 0, 0x20},
    {"FacingLeftSecondStep", {{0x02, LOWER_PALETTE_WALKER, 3}}, {{LOWER_PALETTE_WALKER, 7}}, 0, 0x3F},
    {"Kind1AIsOrdinary", {{0x1A, WALKER, 2}}, {{WALKER, 5}}, 0, 0x10},
    {"Kinds0To9AndCToF", {{0x01, WALKER, 0}, {0x09, WALKER, 1}, {0x0C, WALKER, 2}, {0x0F, WALKER, 3}},
     {{WALKER, 0}, {WALKER, 2}, {WALKER, 4}, {WALKER, 6}}},
    {"NotDrawn",
     {{0x80, WALKER}, {0x40, WALKER}, {0x20, 0x85}, {0x00, WALKER, 0, 0, 0x10, 2, 0x150, 0xC0, 0x10},
      {0x00, 0x2D, 1, 0, 0x20, 3, 0x120, 0xA0}},
     {{0x2D, 2}}},
    {"AnimatedFramesOfTheirOwn",
     {{0x0A, 0x35, 0, 3}, {0x0B, 0x44, 0, 17, 0x20, 1, 0x100, 0xA0}, {0x0A, 0x45, 0, 27, 0x30, 4, 0x180, 0xE0}},
     {{0x35, 3, 8, -8, true}, {0x44, 17, 8, -8, true}, {0x45, 27, 8, -8, true}}},
    // the offset carries into x's high byte and borrows from y's
    {"AnimatedOffsetAcrossPages", {{0x0A, 0x35, 0, 3, 0x10, 2, 0x00FC, 0x0104}}, {{0x35, 3, 8, -8, true}}},
    {"AnimatedFirstFrame", {{0x0A, 0x36, 3, 1}}, {{0x36, 0, 8, -8, true}}, 0, 0x30},
    {"AnimatedInPlace", {{0x0A, 0x42, 0, 4}, {0x0B, 0x46, 0, 9, 0x30, 0, 0x160, 0xB0}},
     {{0x42, 4, 0, 0, true}, {0x46, 9, 0, 0, true}}},
    {"AnimatedOtherTypesWalkOnBit5", {{0x0A, 0x2D, 2, 0}, {0x0B, WALKER, 3}}, {{0x2D, 4, 8, -8, true}, {WALKER, 6, 8, -8, true}},
     0, 0x10},
    {"AnimatedSecondStep", {{0x0A, 0x2D, 2, 0}}, {{0x2D, 5, 8, -8, true}}, 0, 0x20},
    {"StatusBitsThatDraw", {{0x00, WALKER}}, {{WALKER, 0}}, 0xD9},
    {"CommandMenu", {{0x00, WALKER}}, {}, 0x02},
    {"ZoneChange", {{0x00, WALKER}}, {}, 0x04},
    {"StatusBit5", {{0x00, WALKER}}, {}, 0x20},
    {"NothingAt39", {{0x00, WALKER}, {0x0A, 0x35}}, {{WALKER, 0}, {0x35, 0, 8, -8, true}}, 0, 0, 39},
    {"LateObjectsLost", {{0x00, WALKER}, {0x00, WALKER, 1}}, {{WALKER, 0}, {WALKER, 2}}, 0, 0, 36},
    {"PiecesPastTheFortiethLost", {{0x00, WALKER}, {0x0A, 0x35, 0, 1}, {0x00, WALKER, 2}},
     {{WALKER, 0}, {0x35, 1, 8, -8, true}, {WALKER, 4}}, 0, 0, 20},
    {"EmptyList", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ObjectDrawing, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// A record out of view still sets the metasprite number before it is skipped.
TEST(ObjectDrawing, SetsTheMetaspriteBeforeTheViewTest) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4DAC, [&](GuestMachine& m) {
        set_view(m, 0, 0, 0);
        // The second record is out of view and the third is disabled. The parameter ends as 0x29,
        // so a view-hidden record writes its number and a disabled one does not reach that step.
        set_objects(m, {{0x00, WALKER}, {0x00, 0x29, 0, 0, 0, 0, 0x150, 0xC0, 0x10}, {0x80, 0x0D}});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SPRITE_PARAMS + 4), 0x29);
    EXPECT_EQ(r.translated.read8(OAM_USED), 4);
}

// 32 records and $D077 no end mark: the pass draws the 32nd and stops.
TEST(ObjectDrawing, StopsAfterTheLastRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4DAC, [&](GuestMachine& m) {
        set_view(m, 0, 0, 0);
        // All but the last object are out of view, so the four entries counted below can come only
        // from the 32nd.
        std::vector<Object> objects(RECORDS, Object{0x00, WALKER, 0, 0, 0, 0, 0x150, 0xC0, 0x10});
        objects.back().flags = 0;
        set_objects(m, objects);
        // Drawable and facing 1: if the pass went one record too far, there would be eight entries
        // and frame 2.
        m.write(uint16_t(OBJECT_LIST_START + RECORD_SIZE * RECORDS), object_record({0x00, WALKER, 1}));
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED), 4);
    EXPECT_EQ(r.translated.read8(SPRITE_PARAMS + 5), 0) << "frame 0 of the 32nd, not frame 2 past it";
}

}  // namespace
