// Hardware register addresses and bits, named once. The game's assembly
// include (game/include/hardware.inc) defines the same names with the same
// values; a test holds the two together.
#pragma once

#include <cstdint>

#include "runtime/context.h"

// name, value: every register address and register bit, in one list.
#define GB_HARDWARE_NAMES(X)                                                      \
    /* joypad, serial, timer, interrupts */                                      \
    X(REG_P1, 0xFF00)                                                             \
    X(REG_SB, 0xFF01)                                                             \
    X(REG_SC, 0xFF02)                                                             \
    X(REG_DIV, 0xFF04)                                                            \
    X(REG_TIMA, 0xFF05)                                                           \
    X(REG_TMA, 0xFF06)                                                            \
    X(REG_TAC, 0xFF07)                                                            \
    X(REG_IF, 0xFF0F)                                                             \
    /* sound */                                                                   \
    X(REG_NR10, 0xFF10)                                                           \
    X(REG_NR11, 0xFF11)                                                           \
    X(REG_NR12, 0xFF12)                                                           \
    X(REG_NR13, 0xFF13)                                                           \
    X(REG_NR14, 0xFF14)                                                           \
    X(REG_NR21, 0xFF16)                                                           \
    X(REG_NR22, 0xFF17)                                                           \
    X(REG_NR23, 0xFF18)                                                           \
    X(REG_NR24, 0xFF19)                                                           \
    X(REG_NR30, 0xFF1A)                                                           \
    X(REG_NR31, 0xFF1B)                                                           \
    X(REG_NR32, 0xFF1C)                                                           \
    X(REG_NR33, 0xFF1D)                                                           \
    X(REG_NR34, 0xFF1E)                                                           \
    X(REG_NR41, 0xFF20)                                                           \
    X(REG_NR42, 0xFF21)                                                           \
    X(REG_NR43, 0xFF22)                                                           \
    X(REG_NR44, 0xFF23)                                                           \
    X(REG_NR50, 0xFF24)                                                           \
    X(REG_NR51, 0xFF25)                                                           \
    X(REG_NR52, 0xFF26)                                                           \
    X(REG_WAVE_RAM, 0xFF30)                                                       \
    /* picture processor */                                                       \
    X(REG_LCDC, 0xFF40)                                                           \
    X(REG_STAT, 0xFF41)                                                           \
    X(REG_SCY, 0xFF42)                                                            \
    X(REG_SCX, 0xFF43)                                                            \
    X(REG_LY, 0xFF44)                                                             \
    X(REG_LYC, 0xFF45)                                                            \
    X(REG_DMA, 0xFF46)                                                            \
    X(REG_BGP, 0xFF47)                                                            \
    X(REG_OBP0, 0xFF48)                                                           \
    X(REG_OBP1, 0xFF49)                                                           \
    X(REG_WY, 0xFF4A)                                                             \
    X(REG_WX, 0xFF4B)                                                             \
    /* colour model */                                                            \
    X(REG_KEY1, 0xFF4D)                                                           \
    X(REG_VBK, 0xFF4F)                                                            \
    X(REG_HDMA1, 0xFF51)                                                          \
    X(REG_HDMA2, 0xFF52)                                                          \
    X(REG_HDMA3, 0xFF53)                                                          \
    X(REG_HDMA4, 0xFF54)                                                          \
    X(REG_HDMA5, 0xFF55)                                                          \
    X(REG_RP, 0xFF56)                                                             \
    X(REG_BCPS, 0xFF68)                                                           \
    X(REG_BCPD, 0xFF69)                                                           \
    X(REG_OCPS, 0xFF6A)                                                           \
    X(REG_OCPD, 0xFF6B)                                                           \
    X(REG_OPRI, 0xFF6C)                                                           \
    X(REG_SVBK, 0xFF70)                                                           \
    X(REG_PCM12, 0xFF76)                                                          \
    X(REG_PCM34, 0xFF77)                                                          \
    X(REG_IE, 0xFFFF)                                                             \
    /* P1: the value written selects which lines read back */                    \
    X(P1_READ_BUTTONS, 0x10)                                                      \
    X(P1_READ_DPAD, 0x20)                                                         \
    X(P1_READ_NONE, 0x30)                                                         \
    /* SC */                                                                      \
    X(SC_START, 0x80)                                                             \
    X(SC_FAST, 0x02)                                                              \
    X(SC_INTERNAL_CLOCK, 0x01)                                                    \
    /* TAC */                                                                     \
    X(TAC_ENABLE, 0x04)                                                           \
    X(TAC_CLOCK_MASK, 0x03)                                                       \
    /* IF and IE */                                                               \
    X(INT_VBLANK, 0x01)                                                           \
    X(INT_STAT, 0x02)                                                             \
    X(INT_TIMER, 0x04)                                                            \
    X(INT_SERIAL, 0x08)                                                           \
    X(INT_JOYPAD, 0x10)                                                           \
    X(INT_MASK, 0x1F)                                                             \
    /* NR52 */                                                                    \
    X(NR52_ON, 0x80)                                                              \
    /* LCDC */                                                                    \
    X(LCDC_ON, 0x80)                                                              \
    X(LCDC_WINDOW_MAP, 0x40)                                                      \
    X(LCDC_WINDOW_ON, 0x20)                                                       \
    X(LCDC_TILE_DATA, 0x10)                                                       \
    X(LCDC_BG_MAP, 0x08)                                                          \
    X(LCDC_OBJ_TALL, 0x04)                                                        \
    X(LCDC_OBJ_ON, 0x02)                                                          \
    X(LCDC_BG_ON, 0x01)                                                           \
    /* STAT */                                                                    \
    X(STAT_LYC_IRQ, 0x40)                                                         \
    X(STAT_OAM_IRQ, 0x20)                                                         \
    X(STAT_VBLANK_IRQ, 0x10)                                                      \
    X(STAT_HBLANK_IRQ, 0x08)                                                      \
    X(STAT_LYC_MATCH, 0x04)                                                       \
    X(STAT_MODE_MASK, 0x03)                                                       \
    /* KEY1 */                                                                    \
    X(KEY1_DOUBLE_SPEED, 0x80)                                                    \
    X(KEY1_PREPARE, 0x01)                                                         \
    /* BCPS and OCPS */                                                           \
    X(PALETTE_AUTO_INCREMENT, 0x80)                                               \
    X(PALETTE_INDEX_MASK, 0x3F)                                                   \
    /* HDMA5 */                                                                   \
    X(HDMA5_HBLANK, 0x80)                                                         \
    /* sprite and background-map attributes */                                    \
    X(ATTR_PRIORITY, 0x80)                                                        \
    X(ATTR_YFLIP, 0x40)                                                           \
    X(ATTR_XFLIP, 0x20)                                                           \
    X(ATTR_DMG_PALETTE, 0x10)                                                     \
    X(ATTR_BANK, 0x08)                                                            \
    X(ATTR_PALETTE_MASK, 0x07)

// Turns one list entry into one typed constant: X(REG_DMA, 0xFF46) becomes constexpr uint16_t
// REG_DMA = 0xFF46. The semicolon belongs here because the list puts nothing between its entries.
// Constants of this kind have internal linkage, so several source files can include the header
// without clashing definitions. Register bits get the same 16-bit type as addresses, and
// arithmetic on them promotes to int: ~LCDC_ON is -129, which becomes the mask $7F once it is cast
// to uint8_t.
#define GB_DEFINE_HARDWARE_NAME(name, value) constexpr uint16_t name = value;
// The list takes the macro to apply as its parameter, so other code can expand the same names in
// its own way without a second copy to keep in step. This expansion has to stand before
// gb_io_index, which uses REG_IE. In the list itself, each line but the last needs its trailing
// backslash, and comments must use the block form: lines are joined before comments are removed,
// so a line comment would swallow the entries after it. A name entered twice fails to compile
// here.
GB_HARDWARE_NAMES(GB_DEFINE_HARDWARE_NAME)
#undef GB_DEFINE_HARDWARE_NAME

// The I/O mirror byte of a register ($FF00-$FF7F, and IE after them).
constexpr uint8_t gb_io_index(uint16_t reg) { return reg == REG_IE ? uint8_t(GB_IO_IE) : uint8_t(reg - 0xFF00); }
// Gives a reference into the mirror, so a register can be assigned or changed in place. This is
// plain storage with none of the effects of a register write: setting REG_DMA here starts no
// transfer, which is the work of gb_oam_dma_write_register. The register must lie in $FF00-$FF7F
// or be REG_IE. REG_DMA gives index $46, but the index is cut to 8 bits without a check, so $FE10
// would silently land on $10, the byte of REG_NR10. A bit constant passed by mistake compiles too,
// as it has the same type as an address.
inline uint8_t& gb_io(GBContext* ctx, uint16_t reg) { return ctx->io[gb_io_index(reg)]; }
// Chosen when the context is const, and returns a copy, so later changes to the mirror don't show
// in it. Reading here applies no register rules and computes nothing: the result is whatever was
// stored last. For REG_HDMA5 that is the status as of the latest gb_hdma_refresh_registers, while
// gb_hdma_status_read works it out from the transfer state. Code that changes such state has to
// refresh the mirror afterwards, as the HDMA functions do, or reads through here return the old
// value. The same register range applies as for the writable form.
inline uint8_t gb_io(const GBContext* ctx, uint16_t reg) { return ctx->io[gb_io_index(reg)]; }
