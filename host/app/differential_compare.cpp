#include "host/app/differential_compare.h"

#include <cstdio>
#include <cstring>

#include "host/app/differential_fields.h"
#include "runtime/audio.h"
#include "runtime/ppu.h"

namespace {

// "<prefix><name> mismatch: <first> != <second>".
template <typename T>
bool same_field(const char* prefix, const char* name, T first, T second, char* message, size_t size) {
    if (first == second) return true;
    if constexpr (sizeof(T) > sizeof(unsigned)) {
        std::snprintf(message, size, "%s%s mismatch: %llu != %llu", prefix, name,
                      static_cast<unsigned long long>(first), static_cast<unsigned long long>(second));
    } else {
        std::snprintf(message, size, "%s%s mismatch: %u != %u", prefix, name, unsigned(first), unsigned(second));
    }
    return false;
}

bool compare_context_fields(const GBContext* a, const GBContext* b, char* message, size_t size) {
#define GB_DIFF_SAME(name, member) \
    if (!same_field("", name, a->member, b->member, message, size)) return false;
    GB_DIFF_CONTEXT_FIELDS(GB_DIFF_SAME)
#undef GB_DIFF_SAME
    return true;
}

bool compare_audio(const GBContext* a, const GBContext* b, char* message, size_t size) {
    if (!a->apu != !b->apu) {
        std::snprintf(message, size, "APU presence mismatch");
        return false;
    }
    if (!a->apu) return true;
    int16_t left_a = 0, right_a = 0, left_b = 0, right_b = 0;
    gb_audio_get_samples(a->apu, &left_a, &right_a);
    gb_audio_get_samples(b->apu, &left_b, &right_b);
    if (left_a == left_b && right_a == right_b) return true;
    std::snprintf(message, size, "audio sample mismatch: (%d,%d) != (%d,%d)", left_a, right_a, left_b, right_b);
    return false;
}

bool compare_memories(const GBContext* a, const GBContext* b, char* message, size_t size) {
    if (a->eram_size != b->eram_size) {
        std::snprintf(message, size, "eram_size mismatch: %zu != %zu", size_t(a->eram_size), size_t(b->eram_size));
        return false;
    }
    return gb_diff_compare_region("WRAM", a->wram, b->wram, GB_WRAM_SIZE, message, size) &&
           gb_diff_compare_region("VRAM", a->vram, b->vram, GB_VRAM_SIZE, message, size) &&
           gb_diff_compare_region("OAM", a->oam, b->oam, GB_OAM_SIZE, message, size) &&
           gb_diff_compare_region("HRAM", a->hram, b->hram, GB_HRAM_SIZE, message, size) &&
           gb_diff_compare_region("IO", a->io, b->io, GB_IO_SIZE, message, size) &&
           (a->eram_size == 0 || gb_diff_compare_region("ERAM", a->eram, b->eram, size_t(a->eram_size), message, size));
}

}  // namespace

bool gb_diff_compare_region(const char* name, const uint8_t* first, const uint8_t* second, size_t length, char* message,
                            size_t message_size) {
    if (!first || !second) {
        if (!first && !second) return true;
        std::snprintf(message, message_size, "%s presence mismatch", name);
        return false;
    }
    if (std::memcmp(first, second, length) == 0) return true;
    size_t offset = 0;
    while (first[offset] == second[offset]) ++offset;
    std::snprintf(message, message_size, "%s mismatch at offset 0x%zX: %02X != %02X", name, offset, first[offset],
                  second[offset]);
    return false;
}

bool gb_diff_compare_ppu(const GBContext* first, const GBContext* second, bool compare_memory, char* message,
                         size_t message_size) {
    const GBPpu* a = first->ppu;
    const GBPpu* b = second->ppu;
    if (!a != !b) {
        std::snprintf(message, message_size, "PPU presence mismatch");
        return false;
    }
    if (!a) return true;
#define GB_DIFF_SAME(name, member) \
    if (!same_field("PPU field ", name, a->member, b->member, message, message_size)) return false;
    GB_DIFF_PPU_FIELDS(GB_DIFF_SAME)
#undef GB_DIFF_SAME
    if (!compare_memory) return true;
#define GB_DIFF_SAME(name, member)                                                                                     \
    if (!gb_diff_compare_region(name, reinterpret_cast<const uint8_t*>(a->member),                                     \
                                reinterpret_cast<const uint8_t*>(b->member), sizeof a->member, message, message_size)) \
        return false;
    GB_DIFF_PPU_BUFFERS(GB_DIFF_SAME)
#undef GB_DIFF_SAME
    return true;
}

bool gb_diff_compare_machines(const GBContext* first, const GBContext* second, bool compare_memory, char* message,
                              size_t message_size) {
    return compare_context_fields(first, second, message, message_size) &&
           gb_diff_compare_ppu(first, second, compare_memory, message, message_size) &&
           compare_audio(first, second, message, message_size) &&
           (!compare_memory || compare_memories(first, second, message, message_size));
}
