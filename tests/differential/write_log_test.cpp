// A machine with a write log notes where its writes reach work, video and
// cartridge RAM: through the bus's every path (the direct one of work RAM
// included), translated code's and HDMA's; nothing without a log.
#include "runtime/write_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine_pair.h"
#include "runtime/bus.h"
#include "runtime/translated.h"

namespace {

class WriteLog : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<uint8_t> rom(0x8000, 0x00);
        rom[0x143] = 0x80;  // a colour cartridge: banked work RAM, HDMA
        rom[0x147] = 0x1B;  // MBC5 with RAM and battery
        rom[0x149] = 0x03;  // 32 KiB
        testing::internal::CaptureStdout();  // the RAM allocation line
        ctx_ = make_machine(rom, GB_MODEL_CGB, false);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ctx_ && ctx_->eram);
        ctx_->write_log = &log_;
    }

    struct Noted {
        uint8_t region;
        uint32_t offset;
        bool operator==(const Noted&) const = default;
    };

    std::vector<Noted> noted() const {
        std::vector<Noted> list;
        for (uint32_t i = 0; i < log_.count && i < GBWriteLog::CAPACITY; ++i) list.push_back({log_.region[i], log_.offset[i]});
        return list;
    }

    ContextPtr ctx_;
    GBWriteLog log_{};
};

TEST_F(WriteLog, TheBusNotesWorkVideoAndCartridgeRamOnly) {
    GBContext* c = ctx_.get();
    gb_write8(c, 0xFF70, 0x03);  // work RAM bank 3
    gb_write8(c, 0xFF4F, 0x01);  // video RAM bank 1
    gb_write8(c, 0x0000, 0x0A);  // cartridge RAM on
    gb_write8(c, 0x4000, 0x02);  // its bank 2
    gb_write8(c, 0xFF40, 0x00);  // LCD off: video RAM open
    log_.count = 0;
    gb_write8(c, 0xC123, 1);
    gb_write8(c, 0xD456, 2);
    gb_write8(c, 0xE010, 3);  // the echo of $C010
    gb_write8(c, 0x8010, 4);
    gb_write8(c, 0xA020, 5);
    gb_write8(c, 0xFF90, 6);  // high RAM, I/O and OAM are compared whole
    gb_write8(c, 0xFF42, 7);
    gb_write8(c, 0xFE00, 8);
    EXPECT_EQ(noted(), (std::vector<Noted>{{GB_WRITE_WRAM, 0x0123},
                                           {GB_WRITE_WRAM, 0x3456},
                                           {GB_WRITE_WRAM, 0x0010},
                                           {GB_WRITE_VRAM, 0x2010},
                                           {GB_WRITE_ERAM, 0x4020}}));
    EXPECT_EQ(c->wram[0x3456], 2);
    EXPECT_EQ(c->eram[0x4020], 5);
}

TEST_F(WriteLog, TranslatedCodesWritesAreNoted) {
    gbrt_fast_write8(ctx_.get(), 0xC800, 9);
    EXPECT_EQ(noted(), (std::vector<Noted>{{GB_WRITE_WRAM, 0x0800}}));
}

TEST_F(WriteLog, HdmaBlocksAreNoted) {
    GBContext* c = ctx_.get();
    gb_write8(c, 0xFF40, 0x00);
    gb_write8(c, 0xFF51, 0xC0);
    gb_write8(c, 0xFF52, 0x00);
    gb_write8(c, 0xFF53, 0x00);
    gb_write8(c, 0xFF54, 0x40);
    log_.count = 0;
    gb_write8(c, 0xFF55, 0x00);  // one block
    ASSERT_EQ(log_.count, 16u);
    EXPECT_EQ(noted().front(), (Noted{GB_WRITE_VRAM, 0x0040}));
    EXPECT_EQ(noted().back(), (Noted{GB_WRITE_VRAM, 0x004F}));
}

TEST_F(WriteLog, ALongListIsCountedAsIncomplete) {
    for (uint16_t i = 0; i < GBWriteLog::CAPACITY + 3; ++i) gb_write8(ctx_.get(), uint16_t(0xC000 + i), 1);
    EXPECT_EQ(log_.count, GBWriteLog::CAPACITY + 3);
    EXPECT_FALSE(log_.complete());
}

TEST_F(WriteLog, WithoutALogNothingIsNoted) {
    ctx_->write_log = nullptr;
    gb_write8(ctx_.get(), 0xC123, 1);
    gbrt_fast_write8(ctx_.get(), 0xC124, 1);
    EXPECT_EQ(log_.count, 0u);
    EXPECT_EQ(ctx_->wram[0x124], 1);
}

}  // namespace
