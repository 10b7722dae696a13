// Whole battle screens on both models and both paths: the enemies laid out,
// their pictures loaded, the backdrop chosen and loaded, the pictures drawn
// into the scene and the scene copied to the screen with its frame lines,
// under the message window. Each screen's picture is compared with the
// checked-in list battle_screen_key_frames.txt (rewritten with
// QUILLFIRE_WRITE_KEY_FRAMES=1; QUILLFIRE_FRAME_DIR=dir writes each screen
// there as a PPM to look at).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "built_content.h"
#include "battle_scene.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "key_frames.h"
#include "runtime/ppu.h"

namespace {

using namespace quillfire_test;
using namespace battle_scene;

constexpr uint16_t GAME_SELECT = 0xC8EA, BATTLE_KIND = 0xD2B4, MAP_GROUP = 0xC923, TERRAIN = 0xC9DC,
                   GROUPS = 0xD2FA, ENEMY_COUNT = 0xD2F9, BG_PALETTES = 0xC778, WINDOW_FONT_TILES = 0x94C0;
constexpr uint16_t LAYOUT = 0x42E9, LOAD_PICTURES = 0x5507, CHOOSE_BACKDROP = 0x4001, MESSAGE_WINDOW = 0x40A1;

// Formations as the battle makes them: slots in group order, the pictures
// within the tiles a backdrop leaves (36, or 48 before backdrops 2, 5, 6).
struct BattleScreen {
    const char* name;
    uint8_t game, kind, map_group, terrain;
    std::vector<std::pair<uint8_t, uint8_t>> enemies;  // type and group of slots 0, 1, ...
    std::vector<uint8_t> groups;                       // the group types, $FF for none
};

const std::vector<BattleScreen>& screens() {
    static const std::vector<BattleScreen> all = {
        {"Meadow", 0, 0, 0x01, 0, {{0x01, 0}, {0x01, 0}, {0x03, 1}}, {0x01, 0x03, 0xFF, 0xFF}},
        {"Deep", 0, 0, 0x10, 3, {{0x0F, 0}, {0x0C, 1}}, {0x0F, 0x0C, 0xFF, 0xFF}},
        {"Tower", 0, 0, 0x07, 0, {{0x20, 0}}, {0x20, 0xFF, 0xFF, 0xFF}},
        {"FirstGameHighType", 0, 0, 0x01, 0, {{0x28, 0}}, {0x28, 0xFF, 0xFF, 0xFF}},
        {"Terrain2", 0, 0, 0x00, 2, {{0x05, 0}, {0x05, 0}, {0x06, 1}}, {0x05, 0x06, 0xFF, 0xFF}},
        {"Terrain5", 0, 0, 0x00, 5, {{0x12, 0}, {0x0C, 1}}, {0x12, 0x0C, 0xFF, 0xFF}},
        {"Terrain6", 0, 0, 0x00, 6, {{0x14, 0}}, {0x14, 0xFF, 0xFF, 0xFF}},
        {"Terrain7", 0, 0, 0x00, 7, {{0x0A, 0}, {0x0A, 0}}, {0x0A, 0xFF, 0xFF, 0xFF}},
        {"Lair76", 1, 1, 0x01, 0, {{0x76, 0}}, {0x76, 0xFF, 0xFF, 0xFF}},
        {"Lair79", 1, 1, 0x01, 0, {{0x79, 0}}, {0x79, 0xFF, 0xFF, 0xFF}},
        {"Lair7A", 1, 1, 0x01, 0, {{0x7A, 0}}, {0x7A, 0xFF, 0xFF, 0xFF}},
        {"NoBackdrop", 1, 0, 0x01, 0, {{0x30, 0}, {0x31, 1}}, {0x30, 0x31, 0xFF, 0xFF}},
    };
    return all;
}

Bytes window_tiles() {
    return built_content("window_tiles.bin");
}

// The battle's set-up as far as the scene goes, with the screen off; then
// the palettes as the next VBlank would upload them and one whole frame.
bool show(GuestMachine& m, const BattleScreen& s, bool colour) {
    m.write8(LCDC, 0x00);
    m.write8(CGB_FLAG, colour ? 1 : 0);
    m.write8(GAME_SELECT, s.game), m.write8(BATTLE_KIND, s.kind);
    m.write8(MAP_GROUP, s.map_group), m.write8(TERRAIN, s.terrain);
    m.fill(BG_MAP, MAP_SIZE, BLANK);
    if (colour) {
        m.write8(VBK, 1), m.fill(BG_MAP, MAP_SIZE, 0), m.write8(VBK, 0);
    }
    m.write(WINDOW_FONT_TILES, window_tiles());
    m.fill(SCENE_TILES, PLANE_SIZE, BLANK), m.fill(SCENE_ATTRS, PLANE_SIZE, 0);
    m.fill(SLOTS, 8 * SLOT_SIZE, 0);
    for (int slot = 0; slot < 8; ++slot) m.write8(slot_address(slot), 0xFF);
    for (size_t slot = 0; slot < s.enemies.size(); ++slot) {
        m.write(slot_address(int(slot)), Bytes{s.enemies[slot].first, s.enemies[slot].second});
    }
    m.write(GROUPS, s.groups), m.write8(ENEMY_COUNT, uint8_t(s.enemies.size()));
    if (!m.call(BANK, LAYOUT).returned || !m.call(BANK, LOAD_PICTURES).returned) return false;
    // Palettes 0-3 as the battle's set-up leaves them: 0 white paper, 3 the flash.
    const uint8_t paper[8] = {0x94, 0x52, 0xFF, 0x7F, 0xD6, 0x5A, 0x00, 0x00};
    const uint8_t flash[8] = {0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00};
    m.write(BG_PALETTES, paper), m.write(uint16_t(BG_PALETTES + 24), flash);
    if (!m.call(0x34, CHOOSE_BACKDROP).returned || !m.call(BANK, DRAW_ALL).returned) return false;
    m.write8(PARTY_FLAG, NO_STATUS_WINDOW), m.write8(PARTY_COUNT, 3);
    m.set_hl(0), m.set_bc(0x1406);
    if (!m.call(BANK, COPY_SCENE).returned || !m.call(0x03, MESSAGE_WINDOW).returned) return false;
    if (colour) {
        m.write8(0xFF68, 0x80);
        for (int i = 0; i < 64; ++i) m.write8(0xFF69, m.read8(uint16_t(BG_PALETTES + i)));
    }
    m.write8(0xFF47, 0xD2);  // colour 1, the pictures' paper, white
    m.write8(LCDC, 0x81);
    return run_until_line(m, 144) && run_until_line(m, 10) && run_until_line(m, 144);
}

uint32_t picture_hash(GuestMachine& m) {
    const uint32_t* pixels = gb_get_framebuffer(&m.ctx());
    uint32_t h = 0;
    for (int i = 0; i < GB_SCREEN_PIXELS; ++i) h = (h * 33) ^ pixels[i];
    return h;
}

TEST(BattleScreens, BothPathsAlikeAndAsTheCheckedInList) {
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        const bool colour = model == GB_MODEL_CGB;
        GuestOptions options;
        options.model = model;
        for (const BattleScreen& s : screens()) {
            SCOPED_TRACE(std::string(s.name) + (colour ? " colour" : " monochrome"));
            uint32_t hashes[2] = {};
            for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
                GuestMachine m(path, options);
                ASSERT_TRUE(show(m, s, colour));
                hashes[path == GuestPath::Translated] = picture_hash(m);
                if (dump && path == GuestPath::Translated) {
                    key_frames::write_ppm(m, std::string(dump) + "/" + s.name + (colour ? "_cgb" : "_dmg") + ".ppm");
                }
            }
            EXPECT_EQ(hashes[0], hashes[1]) << "both paths draw one picture";
            char hash[16];
            std::snprintf(hash, sizeof hash, "%08x", hashes[1]);
            list << (colour ? "cgb " : "dmg ") << s.name << ' ' << hash << '\n';
        }
    }
    key_frames::expect_checked_in_list("battle/steps/battle_screen_key_frames.txt", list.str());
}

}  // namespace
