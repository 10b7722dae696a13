// Where a machine's CPU and HDMA wrote work RAM, video RAM and cartridge
// RAM: a list a caller hands the machine (the differential runner, for each
// single step), so a comparison need look at those bytes only. While a
// machine has one, those writes take the bus's full path, except those of
// translated code's straight runs, which never run in single steps.
#pragma once

#include <cstdint>

#include "runtime/context.h"

enum GBWriteRegion : uint8_t {
    GB_WRITE_WRAM,  // offset into the 32 KiB of work RAM (banks resolved)
    GB_WRITE_VRAM,  // offset into the 16 KiB of video RAM
    GB_WRITE_ERAM,  // offset into the cartridge RAM
};

struct GBWriteLog {
    static constexpr uint32_t CAPACITY = 64;
    uint32_t count;  // writes noted; beyond CAPACITY the list is incomplete
    uint8_t region[CAPACITY];
    uint32_t offset[CAPACITY];

    bool complete() const { return count <= CAPACITY; }
};

inline void gbrt_note_write(GBContext* ctx, GBWriteRegion region, uint32_t offset) {
    GBWriteLog* log = ctx->write_log;
    if (!log) return;
    if (log->count < GBWriteLog::CAPACITY) {
        log->region[log->count] = region;
        log->offset[log->count] = offset;
    }
    ++log->count;
}
