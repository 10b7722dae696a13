// The title mode from power-on, frame by frame with the pad, on both models
// and both paths: the opening still screens and their timing with and
// without presses, the main title and the choice of game, and each game's
// title screen with its emblem up to the start menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "home/text/message_tables.h"
#include "guest_machine.h"
#include "lz_reference.h"
#include "runtime/ppu.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t FADE_STATE = 0xC834, TITLE_STATE = 0xC8A8, TITLE_STEP = 0xC8A9, MENU_CURSOR = 0xC8B0;
constexpr uint16_t GAME_SELECT = 0xC8EA, LCDC_SHADOW = 0xC88E, IE = 0xFFFF, SCX = 0xFF43, SCY = 0xFF42;
constexpr uint16_t SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7, OAM_USED = 0xFFC3;
constexpr uint16_t MAIN_TITLE_WAIT = 0xC8AE, OAM_BUFFER = 0xC000;
constexpr uint16_t BG_PALETTES = 0xC778, OBJ_PALETTES = 0xC7B8, CURRENT_MUSIC = 0xC8A3, LAST_SOUND = 0xDCF8;
constexpr uint16_t FRAME_COUNTER = 0xC891;
constexpr uint64_t BOOT_CYCLES = 2 * 70224;
constexpr int MAX_FADE_FRAMES = 200;

// Pad bits: {directions, buttons}, active low.
enum Button : int { RIGHT, LEFT, UP, DOWN, A, B, SELECT, START };

class TitleRun {
  public:
    TitleRun(GuestPath path, uint32_t model) : m_(path, options(model)) {
        m_.ctx().joypad_state = pad_;
        m_.call(0x00, 0x0100, BOOT_CYCLES);
        for (int i = 0; i < 600 && !((m_.read8(LCDC_SHADOW) & 0x7F) == 0x03 && m_.read8(FADE_STATE) != 0); ++i) {
            m_.run_frames(1);
        }
    }

    GuestMachine& m() { return m_; }
    bool colour() const { return m_.ctx().config.model == GB_MODEL_CGB; }
    // The fade codes seen at the last fade-in's and fade-out's first frames.
    uint8_t in_code = 0, out_code = 0;

    void frame() { m_.run_frames(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // One frame with the buttons held (newly pressed in its VBlank); a press
    // right after another needs a frame without them between.
    void press(std::initializer_list<Button> buttons) {
        for (Button b : buttons) pad_[b / 4] = uint8_t(pad_[b / 4] & ~(1 << (b % 4)));
        frame();
        pad_[0] = pad_[1] = 0x0F;
    }
    // Frames until the running fade has ended (0 when none runs).
    int to_fade_end() {
        int n = 0;
        while (m_.read8(FADE_STATE) != 0 && n < MAX_FADE_FRAMES) frame(), ++n;
        return n;
    }
    // Frames until a fade-in has started and ended.
    void to_fade_in() {
        for (int i = 0; i < MAX_FADE_FRAMES && !(m_.read8(FADE_STATE) & 0x80); ++i) frame();
        in_code = m_.read8(FADE_STATE);
        to_fade_end();
    }
    // Frames from now until a fade-out starts, at most `limit`.
    int to_fade_out(int limit) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            const uint8_t f = m_.read8(FADE_STATE);
            if (f != 0 && !(f & 0x80)) {
                out_code = f;
                return n;
            }
        }
        return -1;
    }
    // A screen that starts with a fade-in: its start and end, then the frames
    // to the fade-out with a press on frame `press_at` (0 for none), then the
    // fade-out's end.
    int screen(int press_at = 0, int limit = 400) {
        to_fade_in();
        int n = 0;
        if (press_at > 0) {
            for (int i = 1; i < press_at; ++i) {
                frame();
                if (fading_out()) {
                    out_code = m_.read8(FADE_STATE);
                    return i;
                }
            }
            press({A});
            n = press_at;
            if (fading_out()) {
                out_code = m_.read8(FADE_STATE);
            } else {
                n += to_fade_out(limit);
            }
        } else {
            n = to_fade_out(limit);
        }
        to_fade_end();
        return n;
    }
    bool fading_out() {
        const uint8_t f = m_.read8(FADE_STATE);
        return f != 0 && !(f & 0x80);
    }
    uint8_t vram(int bank, uint16_t address) const { return m_.ctx().vram[bank * 0x2000 + (address - 0x8000)]; }
    // Marks $5A in VRAM bank 0.
    void mark_vram(std::initializer_list<uint16_t> addresses) {
        for (uint16_t a : addresses) m_.ctx().vram[a - 0x8000] = 0x5A;
    }

    // Through the opening screens with presses, to the main title's window.
    void to_game_choice() {
        screen(60), screen(60), screen(60);
        to_fade_in();
        frame();
        press({A});
        to_step(3);
        frame();
    }
    // Frames until title_step is `step`, at most 60.
    int to_step(uint8_t step) {
        int n = 0;
        while (m_.read8(TITLE_STEP) != step && n < 60) frame(), ++n;
        return n;
    }

  private:
    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }
    GuestMachine m_;
    uint8_t pad_[2] = {0x0F, 0x0F};
};

struct Model {
    const char* name;
    uint32_t model;
};

// FNV-1a over a block of video or work memory.
uint32_t fnv(uint32_t h, uint8_t b) { return (h ^ b) * 16777619u; }
uint32_t vram_hash(TitleRun& r, int bank, uint16_t start, int length) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < length; ++i) h = fnv(h, r.vram(bank, uint16_t(start + i)));
    return h;
}
uint32_t wram_hash(TitleRun& r, uint16_t start, int length) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < length; ++i) h = fnv(h, r.m().read8(uint16_t(start + i)));
    return h;
}

// The bytes an LZ block of the built-in image unpacks to at `destination`.
std::vector<uint8_t> unpacked(uint8_t bank, uint16_t block, uint16_t destination) {
    std::vector<uint8_t> stream;
    for (uint32_t a = block; a < 0x8000; ++a) stream.push_back(rom_byte(bank, uint16_t(a)));
    return lz_reference::decode(stream, destination, 0x00);
}
void expect_unpacked(TitleRun& r, uint8_t bank, uint16_t block, uint16_t destination, size_t length) {
    const std::vector<uint8_t> bytes = unpacked(bank, block, destination);
    ASSERT_EQ(bytes.size(), length);
    for (size_t i = 0; i < length; ++i) {
        if (r.vram(0, uint16_t(destination + i)) != bytes[i]) {
            ADD_FAILURE() << "tiles of " << std::hex << int(bank) << ":" << block << " differ at $" << destination + i;
            return;
        }
    }
}
// A tile-map block of the built-in image (width, height, then the cells) at
// `cell`, but for the cells `left_out`.
void expect_block(TitleRun& r, int vram_bank, uint8_t bank, uint16_t block, uint16_t cell,
                  std::initializer_list<uint16_t> left_out = {}) {
    const int width = rom_byte(bank, block), height = rom_byte(bank, uint16_t(block + 1));
    for (int i = 0; i < width * height; ++i) {
        const uint16_t at = uint16_t(cell + (i / width) * 32 + i % width);
        if (std::find(left_out.begin(), left_out.end(), at) != left_out.end()) continue;
        if (r.vram(vram_bank, at) != rom_byte(bank, uint16_t(block + 2 + i))) {
            ADD_FAILURE() << "block " << std::hex << int(bank) << ":" << block << " differs at $" << at;
            return;
        }
    }
}
void expect_rom_bytes(TitleRun& r, uint16_t address, uint8_t bank, uint16_t source, int length) {
    for (int i = 0; i < length; ++i) {
        EXPECT_EQ(r.m().read8(uint16_t(address + i)), rom_byte(bank, uint16_t(source + i)))
            << "$" << std::hex << address + i << " from " << int(bank) << ":" << source + i;
    }
}
// The colour palette memory holds the 32 BG colours of the buffer and its
// first `obj_colours` OBJ colours.
void expect_colours_uploaded(TitleRun& r, int obj_colours) {
    auto colour = [&](uint16_t buffer, int i) {
        return uint16_t(r.m().read8(uint16_t(buffer + 2 * i)) | r.m().read8(uint16_t(buffer + 2 * i + 1)) << 8);
    };
    for (int i = 0; i < 32; ++i) EXPECT_EQ(r.m().ctx().ppu->bg_palette_ram[i], colour(BG_PALETTES, i)) << "BG " << i;
    for (int i = 0; i < obj_colours; ++i) {
        EXPECT_EQ(r.m().ctx().ppu->obj_palette_ram[i], colour(OBJ_PALETTES, i)) << "OBJ " << i;
    }
}
// The sprite entries of frame 0 of a bank $37 set at an anchor, flags and
// tile base 0, the scroll at 0.
std::vector<uint8_t> emblem_entries(uint8_t set, int x, int y) {
    constexpr uint8_t BANK = 0x37;
    uint16_t piece = rom_word(BANK, rom_word(BANK, uint16_t(0x4008 + 2 * set)));
    std::vector<uint8_t> entries;
    for (; rom_byte(BANK, piece) != 0x80; piece = uint16_t(piece + 4)) {
        entries.push_back(uint8_t(y + 16 + int8_t(rom_byte(BANK, piece))));
        entries.push_back(uint8_t(x + 8 + int8_t(rom_byte(BANK, uint16_t(piece + 1)))));
        entries.push_back(rom_byte(BANK, uint16_t(piece + 2)));
        entries.push_back(uint8_t(rom_byte(BANK, uint16_t(piece + 3)) & 0xF7));
    }
    return entries;
}
void expect_emblem(TitleRun& r, uint8_t set, int x, int y) {
    const std::vector<uint8_t> entries = emblem_entries(set, x, y);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(r.m().read8(OAM_USED), entries.size() / 4) << "set " << int(set);
    EXPECT_EQ(r.m().read(OAM_BUFFER, entries.size()), entries) << "set " << int(set);
}

class TitleFlow : public testing::TestWithParam<Model> {
  protected:
    template <typename Check>
    void on_both_paths(Check check) {
        for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
            SCOPED_TRACE(guest_path_name(path));
            TitleRun run(path, GetParam().model);
            check(run);
        }
    }
};

TEST_P(TitleFlow, SetUpLeavesTheNoticeFadingIn) {
    on_both_paths([](TitleRun& r) {
        EXPECT_EQ(r.m().read8(LCDC_SHADOW), 0x83) << "$03, shown";
        EXPECT_EQ(r.m().read8(IE), 0x03);
        EXPECT_EQ(r.m().read8(TITLE_STATE), 0);
        EXPECT_EQ(r.m().read8(0xC7F8), 1) << "palette scene";
        EXPECT_EQ(r.m().read8(FADE_STATE), 0xFC) << "the fade-in code";
        // The notice screen's tiles ($8800-$97FF), map and, in colour, its
        // attributes and palettes, as fixed figures of the built-in content.
        const bool cgb = r.colour();
        EXPECT_EQ(vram_hash(r, 0, 0x8800, 0x1000), 0x4d54015du) << "tiles";
        EXPECT_EQ(vram_hash(r, 0, 0x9800, 0x400), 0x60ccbea1u) << "map";
        EXPECT_EQ(vram_hash(r, 1, 0x9800, 0x400), 0x1f116dc5u) << "attributes";
        EXPECT_EQ(wram_hash(r, 0xC778, 64), cgb ? 0xbae3496du : 0xdfde6ac5u) << "BG palettes";
    });
}

TEST_P(TitleFlow, OpeningScreensWithoutInput) {
    on_both_paths([](TitleRun& r) {
        EXPECT_EQ(r.screen(), 239) << "notice";
        EXPECT_EQ(r.out_code, 0x04) << "the notice's fade-out code";
        EXPECT_EQ(r.m().read8(TITLE_STATE), 1);
        EXPECT_EQ(r.screen(), 239) << "logo";
        for (int card = 0; card < 3; ++card) {
            EXPECT_EQ(r.screen(), 120) << "card " << card;
            EXPECT_EQ(r.m().read8(SCROLL_X), card == 2 ? 0xFC : 0x00) << "card " << card;
        }
        EXPECT_EQ(r.screen(), 179) << "closing notice";
        EXPECT_EQ(r.m().read8(SCX), 0xFC) << "the closing notice shows shifted after the third card";
        EXPECT_EQ(r.m().read8(TITLE_STATE), 2);
        r.to_fade_in();
        EXPECT_EQ(r.m().read8(SCX), 0x00);
        r.frame();
        EXPECT_EQ(r.m().read8(TITLE_STEP), 2) << "the frame after the fade-in";
        r.frames(119);
        EXPECT_EQ(r.m().read8(TITLE_STEP), 2);
        EXPECT_EQ(r.m().read8(MAIN_TITLE_WAIT), 119);
        r.frame();
        EXPECT_EQ(r.m().read8(MAIN_TITLE_WAIT), 120) << "the window opens on the 120th frame";
        r.frame();
        EXPECT_NE(r.m().read8(MAIN_TITLE_WAIT), 121) << "the count stops at 120";
        EXPECT_LE(r.to_step(3), 8) << "drawing the window takes a few frames";
        EXPECT_EQ(r.m().read8(MAIN_TITLE_WAIT), 0);
        EXPECT_EQ(r.vram(0, 0x9981), 0x64);
        EXPECT_EQ(r.vram(0, 0x99A3), 0x00) << "the first line's text tiles";
        EXPECT_EQ(r.vram(0, 0x99E3), 0x0F) << "the second line's text tiles";
    });
}

// Each card (a block of 20 x 2 cells after its size) on the blank screen, with the
// card palette in colour; every screen fades in with $FC and out with $04.
TEST_P(TitleFlow, TheCardsOnTheirBlankScreenAndTheFadeCodes) {
    constexpr uint8_t BANK = 0x06;
    constexpr uint16_t CARDS[3] = {0x41E4, 0x420E, 0x4238}, CARD_PALETTE = 0x78E8, BG_PALETTES = 0xC778;
    on_both_paths([&](TitleRun& r) {
        r.screen(60);
        r.screen();
        EXPECT_EQ(r.in_code, 0xFC) << "logo";
        EXPECT_EQ(r.out_code, 0x04) << "logo";
        for (int card = 0; card < 3; ++card) {
            SCOPED_TRACE(card);
            r.to_fade_in();
            EXPECT_EQ(r.in_code, 0xFC);
            EXPECT_EQ(r.vram(0, 0x9800), 0xB4) << "blank above the card";
            EXPECT_EQ(r.vram(0, 0x9A33), 0xB4) << "blank below the card";
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(r.vram(0, uint16_t(0x9900 + (i / 20) * 32 + i % 20)), rom_byte(BANK, uint16_t(CARDS[card] + 2 + i)))
                    << "cell " << i;
            }
            if (r.colour()) {
                for (int i = 0; i < 8; ++i) {
                    EXPECT_EQ(r.m().read8(uint16_t(BG_PALETTES + i)), rom_byte(BANK, uint16_t(CARD_PALETTE + i)))
                        << "palette byte " << i;
                }
            }
            EXPECT_EQ(r.to_fade_out(400), 120);
            EXPECT_EQ(r.out_code, 0x04);
            r.to_fade_end();
        }
        r.to_fade_in();
        EXPECT_EQ(r.in_code, 0xFC) << "closing notice";
    });
}

// The logo's and the closing notice's blocks (a size, then the cells) fill the
// screen; in colour the notice's attribute block and its two palettes too.
TEST_P(TitleFlow, TheLogoAndTheClosingNoticeScreens) {
    auto block_on_screen = [](TitleRun& r, int vram_bank, uint8_t bank, uint16_t block) {
        ASSERT_EQ(rom_byte(bank, block), 20);
        ASSERT_EQ(rom_byte(bank, uint16_t(block + 1)), 18);
        for (int i = 0; i < 20 * 18; ++i) {
            EXPECT_EQ(r.vram(vram_bank, uint16_t(0x9800 + (i / 20) * 32 + i % 20)),
                      rom_byte(bank, uint16_t(block + 2 + i)))
                << "cell " << i;
        }
    };
    on_both_paths([&](TitleRun& r) {
        r.screen(60);
        r.to_fade_in();
        block_on_screen(r, 0, 0x06, 0x7417);
        r.frames(59);
        r.press({A});
        r.to_fade_end();
        // Marks in the last palette byte and the one after it, to see the
        // notice's palettes end where they should.
        r.m().write8(0xC778 + 15, 0x5A);
        r.m().write8(0xC778 + 16, 0x5A);
        r.to_fade_in();
        EXPECT_EQ(r.in_code, 0xFC) << "closing notice";
        block_on_screen(r, 0, 0x09, 0x51EB);
        if (r.colour()) {
            block_on_screen(r, 1, 0x09, 0x5355);
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(r.m().read8(uint16_t(0xC778 + i)), rom_byte(0x3C, uint16_t(0x522C + i))) << "palette byte " << i;
            }
            EXPECT_EQ(r.m().read8(0xC778 + 16), 0x5A) << "palette 2 untouched";
        }
        EXPECT_EQ(r.to_fade_out(400), 179);
        EXPECT_EQ(r.out_code, 0x04) << "closing notice";
    });
}

TEST_P(TitleFlow, APressedCardFadesOutWithTheFadeOutCode) {
    on_both_paths([](TitleRun& r) {
        r.screen(60);
        EXPECT_EQ(r.screen(60), 60) << "logo";
        EXPECT_EQ(r.out_code, 0x04) << "the logo skipped by a press";
    });
}

TEST_P(TitleFlow, PressesCountFromTheSixtiethFrameAndSkipTheCards) {
    on_both_paths([](TitleRun& r) {
        EXPECT_EQ(r.screen(59), 239) << "a press on frame 59 of the notice is ignored";
        EXPECT_EQ(r.screen(60), 60) << "logo";
        EXPECT_EQ(r.m().read8(TITLE_STEP), 6) << "the cards are skipped";
        EXPECT_EQ(r.screen(60), 60) << "closing notice";
        EXPECT_EQ(r.m().read8(SCX), 0x00);
        EXPECT_EQ(r.m().read8(TITLE_STATE), 2);
    });
}

TEST_P(TitleFlow, APressOnACardSkipsTheOthers) {
    on_both_paths([](TitleRun& r) {
        r.screen(60);
        EXPECT_EQ(r.screen(), 239) << "logo";
        EXPECT_EQ(r.screen(30), 30) << "first card";
        EXPECT_EQ(r.m().read8(TITLE_STEP), 6);
        EXPECT_EQ(r.screen(), 179) << "closing notice";
        EXPECT_EQ(r.m().read8(SCROLL_X), 0x00) << "no third card, no shift";
    });
}

TEST_P(TitleFlow, DownTwiceChoosesTheFirstGameAndItsTitleRunsItsTime) {
    on_both_paths([](TitleRun& r) {
        r.to_game_choice();
        ASSERT_EQ(r.m().read8(TITLE_STEP), 3);
        r.press({DOWN});
        EXPECT_EQ(r.m().read8(MENU_CURSOR), 1);
        EXPECT_EQ(r.vram(0, 0x99E2), 0x60) << "a move shows the mark at once";
        EXPECT_EQ(r.vram(0, 0x99A2), 0x7E);
        r.frame();
        r.press({DOWN});
        EXPECT_EQ(r.m().read8(MENU_CURSOR), 0);
        r.frame();
        r.press({A});
        EXPECT_EQ(r.m().read8(MENU_CURSOR), 0x80);
        EXPECT_EQ(r.vram(0, 0x99A2), 0x61) << "the chosen mark in the same frame";
        r.frame();
        EXPECT_EQ(r.m().read8(LAST_SOUND), 0x35) << "the confirmation's effect";
        EXPECT_EQ(r.m().read8(GAME_SELECT), 0);
        EXPECT_EQ(r.m().read8(TITLE_STATE), 5);
        EXPECT_TRUE(r.fading_out());
        EXPECT_EQ(r.m().read8(FADE_STATE), 0x04) << "the fade-out code";
        r.to_fade_end();
        EXPECT_EQ(r.m().read8(CURRENT_MUSIC), 0x02) << "silence";
        r.to_fade_in();  // the game's title
        r.frames(511);
        EXPECT_EQ(r.m().read(MAIN_TITLE_WAIT, 2), (std::vector<uint8_t>{0xFF, 0x01})) << "the count, 511";
        if (r.colour()) {
            EXPECT_EQ(r.m().read8(OAM_USED), 0) << "no emblem before frame 512";
        } else {
            EXPECT_NE(r.vram(0, 0x98E8), 0x80);
        }
        r.frame();
        if (r.colour()) {
            EXPECT_EQ(r.m().read8(OAM_USED), 16) << "the emblem's sixteen sprites, 4 x 4";
            // The first piece lies 16 pixels left of and 8 above the anchor (80, 64).
            EXPECT_EQ(r.m().read(OAM_BUFFER, 3), (std::vector<uint8_t>{64 - 8 + 16, 80 - 16 + 8, 0x00}));
        } else {
            for (int n = 0; n < 16; ++n) {
                EXPECT_EQ(r.vram(0, uint16_t(0x98E8 + 32 * (n / 4) + n % 4)), 0x80 + n) << n;
            }
        }
        EXPECT_EQ(r.m().read8(SCROLL_Y), 0) << "the first game's logo does not scroll";
        if (!r.colour()) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(r.vram(0, uint16_t(0x9968 + i)), rom_byte(0x09, uint16_t(0x5081 + 2 + 11 * 20 + 8 + i)))
                    << "the picture's cell under the emblem, column " << 8 + i;
            }
        }
        r.frames(100);
        EXPECT_EQ(r.m().read(MAIN_TITLE_WAIT, 2), (std::vector<uint8_t>{0x64, 0x02})) << "the count, 612";
        EXPECT_EQ(100 + r.to_fade_out(6000), 5888 - 512);
        EXPECT_EQ(r.out_code, 0x04);
        EXPECT_EQ(r.m().read8(TITLE_STATE), 3);
        r.to_fade_end();
        EXPECT_EQ(r.m().read8(CURRENT_MUSIC), 0x02) << "silence";
    });
}

// The main title screen after its fade-in: the window tiles, the picture of
// the model, in colour its attributes, palettes and emblem sprite, the song.
TEST_P(TitleFlow, TheMainTitleScreenItsColoursAndItsSong) {
    on_both_paths([](TitleRun& r) {
        r.screen(60), r.screen(60), r.screen(60);
        ASSERT_EQ(r.m().read8(TITLE_STATE), 2);
        ASSERT_EQ(r.m().read8(TITLE_STEP), 0);
        // Marks in the BG palettes' last byte, which the 64-byte copy reaches,
        // and in the bytes after the tiles that the unpacks end before.
        r.m().write8(BG_PALETTES + 63, 0x5A);
        r.mark_vram({0x8220, 0x9000});
        r.to_fade_in();
        EXPECT_EQ(r.in_code, 0xFC);
        EXPECT_EQ(r.m().read8(CURRENT_MUSIC), 0x8E);
        expect_unpacked(r, 0x03, 0x6ED8, 0x94C0, 832);
        if (r.colour()) {
            expect_unpacked(r, 0x3C, 0x4001, 0x8A20, 1504);
            expect_unpacked(r, 0x3C, 0x4424, 0x8000, 544);
            expect_block(r, 0, 0x3C, 0x4BDD, 0x9800);
            expect_block(r, 1, 0x3C, 0x4CBB, 0x9800);
            expect_rom_bytes(r, BG_PALETTES, 0x4E, 0x66A8, 8);
            expect_rom_bytes(r, BG_PALETTES + 8, 0x06, 0x78F0, 40);
            expect_rom_bytes(r, BG_PALETTES + 48, 0x4E, 0x66A8 + 48, 16);
            expect_rom_bytes(r, OBJ_PALETTES, 0x06, 0x7918, 32);
            r.frame();
            expect_colours_uploaded(r, 16);
            expect_emblem(r, 0x17, 0x50, 0x48);
            EXPECT_EQ(r.vram(0, 0x8220), 0x5A) << "after the sprite tiles";
        } else {
            expect_unpacked(r, 0x3C, 0x4545, 0x8A00, 1536);
            expect_block(r, 0, 0x3C, 0x4995, 0x9800);
            r.frame();
            EXPECT_EQ(r.m().read8(OAM_USED), 0) << "no sprite in monochrome";
        }
        EXPECT_EQ(r.vram(0, 0x9000), 0x5A) << "after the picture's tiles";
    });
}

// The window of the choice, but for the cursor's two places, with the
// message of the two games in its canvas (a fixed figure of its tiles).
TEST_P(TitleFlow, TheGameChoiceWindowAndItsMessage) {
    on_both_paths([](TitleRun& r) {
        r.to_game_choice();
        expect_block(r, 0, 0x06, 0x44AF, 0x9981, {0x99A2, 0x99E2});
        EXPECT_EQ(vram_hash(r, 0, 0x9000, 30 * 16), 0x698e0439u) << "the message's 30 tiles";
    });
}

// Only Up and Down move the cursor and only A confirms.
TEST_P(TitleFlow, OtherButtonsLeaveTheChoiceAlone) {
    on_both_paths([](TitleRun& r) {
        r.to_game_choice();
        for (Button b : {B, SELECT, START, LEFT, RIGHT}) {
            SCOPED_TRACE(int(b));
            r.press({b});
            EXPECT_EQ(r.m().read8(MENU_CURSOR), 0);
            EXPECT_EQ(r.m().read8(TITLE_STEP), 3);
            r.frame();
        }
    });
}

// Each game's title screen after its fade-in: its pictures of the model, in
// colour its attributes and palettes over the main title's palette 0, the song.
TEST_P(TitleFlow, EachGameTitleScreenItsPictureColoursAndSong) {
    struct Screen {
        const char* name;
        uint16_t colour_tiles, sprite_tiles, mono_tiles, mono_emblem, map, attributes, bg, obj;
        uint8_t colour_tiles_bank, map_bank, attributes_bank;
        int obj_bytes;
    };
    const Screen screens[2] = {
        {"first", 0x4936, 0x6454, 0x4CE1, 0x4600, 0x5081, 0x6970, 0x7082, 0x70CA, 0x09, 0x09, 0x06, 40},
        {"second", 0x60E9, 0x6641, 0x42A4, 0x4759, 0x6806, 0x4A73, 0x78F0, 0x70AA, 0x06, 0x06, 0x3C, 32},
    };
    for (int game = 0; game < 2; ++game) {
        const Screen& s = screens[game];
        SCOPED_TRACE(s.name);
        on_both_paths([&](TitleRun& r) {
            r.to_game_choice();
            if (game == 1) r.press({UP}), r.frame();
            r.press({A});
            r.frame();
            r.to_fade_end();
            ASSERT_EQ(r.m().read8(TITLE_STEP), 0);
            r.mark_vram({0x8310, 0x9000});
            r.to_fade_in();
            EXPECT_EQ(r.in_code, 0xFC);
            EXPECT_EQ(r.m().read8(CURRENT_MUSIC), 0x79);
            EXPECT_EQ(r.vram(0, 0x9000), 0x5A) << "after the picture's tiles";
            expect_block(r, 0, s.map_bank, s.map, 0x9800);
            if (r.colour()) {
                expect_unpacked(r, s.colour_tiles_bank, s.colour_tiles, 0x8A00, 1536);
                expect_unpacked(r, 0x06, s.sprite_tiles, 0x8000, 784);
                EXPECT_EQ(r.vram(0, 0x8310), 0x5A) << "after the sprite tiles";
                expect_block(r, 1, s.attributes_bank, s.attributes, 0x9800);
                expect_rom_bytes(r, BG_PALETTES, 0x4E, 0x66A8, 8);
                expect_rom_bytes(r, BG_PALETTES + 8, 0x06, s.bg, 40);
                expect_rom_bytes(r, BG_PALETTES + 48, 0x4E, 0x66A8 + 48, 16);
                expect_rom_bytes(r, OBJ_PALETTES, 0x06, s.obj, s.obj_bytes);
                r.frame();
                expect_colours_uploaded(r, s.obj_bytes / 2);
            } else {
                expect_unpacked(r, 0x09, s.mono_tiles, 0x8A00, 1536);
                expect_unpacked(r, 0x09, s.mono_emblem, 0x8800, 512);
            }
        });
    }
}

// A press on the first frame after the first game's fade-in: the emblem at
// once, the skip flag, and on the next frame silence, the start menu and the
// fade-out.
TEST_P(TitleFlow, APressOnTheFirstGameTitleShowsTheEmblemAndEndsTheScreen) {
    on_both_paths([](TitleRun& r) {
        r.to_game_choice();
        r.press({A});
        r.frame();
        r.to_fade_end();
        r.to_fade_in();
        r.press({START});
        EXPECT_EQ(r.m().read8(0xC8AC), 1) << "the skip flag";
        EXPECT_EQ(r.m().read8(TITLE_STEP), 2);
        if (r.colour()) {
            expect_emblem(r, 0x15, 0x50, 0x40);
        } else {
            EXPECT_EQ(r.vram(0, 0x98E8), 0x80);
        }
        r.frame();
        EXPECT_TRUE(r.fading_out());
        EXPECT_EQ(r.m().read8(FADE_STATE), 0x04) << "the fade-out code";
        EXPECT_EQ(r.m().read8(TITLE_STATE), 3);
        EXPECT_EQ(r.m().read8(TITLE_STEP), 0);
        EXPECT_EQ(r.m().read8(MAIN_TITLE_WAIT), 0) << "the count's low byte";
        r.to_fade_end();
        EXPECT_EQ(r.m().read8(CURRENT_MUSIC), 0x02) << "silence";
    });
}

TEST_P(TitleFlow, UpChoosesTheSecondGameWhoseLogoRisesAndSnapsOnAPress) {
    on_both_paths([](TitleRun& r) {
        r.to_game_choice();
        r.press({UP, A});
        EXPECT_EQ(r.m().read8(MENU_CURSOR), 0x81) << "the move comes first, then the choice";
        EXPECT_EQ(r.vram(0, 0x99E2), 0x61);
        r.frame();
        EXPECT_EQ(r.m().read8(GAME_SELECT), 1);
        EXPECT_EQ(r.m().read8(TITLE_STATE), 6);
        r.to_fade_end();
        r.to_fade_in();
        EXPECT_EQ(r.m().read8(TITLE_STEP), 4);
        const uint8_t start = r.m().read8(SCROLL_Y);
        EXPECT_EQ(start, 0x80) << "no rise during the fade-in";
        r.frames(100);
        const uint8_t risen = r.m().read8(SCROLL_Y);
        EXPECT_EQ(risen - start, 50) << "one line on every odd frame";
        EXPECT_LE(uint8_t(risen - r.m().read8(SCY)), 1) << "SCY follows the shadow in the next VBlank";
        r.press({B});
        EXPECT_EQ(r.m().read8(0xC8AC), 1) << "the skip flag";
        EXPECT_EQ(r.m().read8(SCROLL_Y), 0);
        EXPECT_EQ(r.m().read8(SCY), 0) << "snapped into place";
        if (r.colour()) {
            EXPECT_EQ(r.m().read8(OAM_USED), 16);
            // The top-left piece on the monochrome block's cell (64, 56): 16 left of and above the anchor (80, 72).
            EXPECT_EQ(r.m().read(OAM_BUFFER, 3), (std::vector<uint8_t>{72 - 16 + 16, 80 - 16 + 8, 0x00}));
        } else {
            EXPECT_EQ(r.vram(0, 0x98E8), 0x90);
            EXPECT_EQ(r.vram(0, 0x994B), 0x9F);
        }
        r.frame();
        EXPECT_TRUE(r.fading_out()) << "the screen ends on the next frame";
        EXPECT_EQ(r.m().read8(TITLE_STATE), 6);
        r.to_fade_end();
        r.frame();
        EXPECT_EQ(r.m().read8(TITLE_STATE), 3);
        EXPECT_EQ(r.m().read8(TITLE_STEP), 0);
    });
}

// The second game's title without input: the logo rises one line on each
// frame whose frame counter is odd, into place by frame 256, and stays; the
// emblem from frame 512; the fade-out at 5888 with silence; the start menu.
TEST_P(TitleFlow, TheSecondGameTitleRunsItsTime) {
    on_both_paths([](TitleRun& r) {
        r.to_game_choice();
        r.press({UP});
        r.frame();
        r.press({A});
        r.frame();
        r.to_fade_end();
        r.to_fade_in();
        ASSERT_EQ(r.m().read8(SCROLL_Y), 0x80);
        for (int n = 1; n <= 256; ++n) {
            const uint8_t y = r.m().read8(SCROLL_Y);
            const bool odd = r.m().read8(FRAME_COUNTER) & 1;
            r.frame();
            if ((r.m().read8(SCROLL_Y) != y) != odd) {
                ADD_FAILURE() << "frame " << n << (odd ? " with an odd count stays" : " with an even count rises");
                break;
            }
        }
        EXPECT_EQ(r.m().read8(SCROLL_Y), 0) << "in place after 256 frames";
        r.frames(255);
        EXPECT_EQ(r.m().read8(SCROLL_Y), 0) << "and it stays";
        EXPECT_EQ(r.m().read(MAIN_TITLE_WAIT, 2), (std::vector<uint8_t>{0xFF, 0x01})) << "the count, 511";
        EXPECT_EQ(r.m().read8(TITLE_STEP), 4);
        r.frame();
        EXPECT_EQ(r.m().read8(TITLE_STEP), 5) << "the emblem on frame 512";
        if (r.colour()) {
            expect_emblem(r, 0x16, 0x50, 0x48);
        } else {
            for (int n = 0; n < 16; ++n) {
                EXPECT_EQ(r.vram(0, uint16_t(0x98E8 + 32 * (n / 4) + n % 4)), 0x90 + n) << n;
            }
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(r.vram(0, uint16_t(0x9968 + i)), rom_byte(0x06, uint16_t(0x6806 + 2 + 11 * 20 + 8 + i)))
                    << "the picture's cell under the emblem, column " << 8 + i;
            }
        }
        r.frames(100);
        EXPECT_EQ(r.m().read(MAIN_TITLE_WAIT, 2), (std::vector<uint8_t>{0x64, 0x02})) << "the count, 612";
        EXPECT_EQ(100 + r.to_fade_out(6000), 5888 - 512);
        EXPECT_EQ(r.out_code, 0x04);
        EXPECT_EQ(r.m().read8(TITLE_STEP), 6);
        EXPECT_EQ(r.m().read(MAIN_TITLE_WAIT, 2), (std::vector<uint8_t>{0x00, 0x17})) << "the count is kept";
        r.to_fade_end();
        EXPECT_EQ(r.m().read8(CURRENT_MUSIC), 0x02) << "silence";
        r.frame();
        EXPECT_EQ(r.m().read8(TITLE_STATE), 3);
    });
}

INSTANTIATE_TEST_SUITE_P(Models, TitleFlow,
                         testing::Values(Model{"Colour", GB_MODEL_CGB}, Model{"Monochrome", GB_MODEL_DMG}),
                         [](const testing::TestParamInfo<Model>& info) { return std::string(info.param.name); });

}  // namespace
