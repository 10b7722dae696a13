// Sound unit lifecycle, register file, PCM registers and the state record.
#include <cstdlib>
#include <cstring>

#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/hw_registers.h"

namespace {

// Maps guest register accesses onto GBApu and manages its lifetime and saved form. gb_audio_write
// sends wave RAM and NR52 down their own paths and passes other registers on only while the unit
// is powered; a write with bit 7 set to NR14, NR24, NR34 or NR44 triggers that channel from the
// registers stored so far. Reads add the bits that cannot be read back and take channel status
// from the live state. Create, reset and power changes each set up a different part of the
// structure.
uint32_t square_frequency(uint8_t low, uint8_t high) { return low | ((high & 0x07u) << 8); }

// A period field of 0 is timed as 8, which keeps the envelope timer above zero; step_envelope
// ignores a timer at zero.
uint32_t envelope_period_or_eight(uint8_t nrx2) {
    uint32_t period = nrx2 & 0x07u;
    return period ? period : 8;
}

// The channel starts only if one of the upper five bits of nrx2 is set, so volume 0 with the
// increase bit (0x08) still enables it. A length that has not run out is kept; only a spent one is
// reloaded with 64.
void trigger_square(uint8_t nrx2, int32_t* length, int32_t* volume, int32_t* envelope_timer, uint32_t* frequency_timer,
                    uint32_t* duty_position, uint8_t* enabled) {
    *enabled = nrx2 >= 8;
    if (*length == 0) *length = 64;
    *frequency_timer = 0;
    *duty_position = 0;
    *volume = nrx2 >> 4;
    *envelope_timer = static_cast<int32_t>(envelope_period_or_eight(nrx2));
}

void trigger_channel1(GBApu* apu) {
    trigger_square(apu->nr12, &apu->ch1_length, &apu->ch1_volume, &apu->ch1_envelope_timer, &apu->ch1_frequency_timer,
                   &apu->ch1_duty_position, &apu->ch1_enabled);
    // The sweep works on this copy of the 11-bit frequency and writes its results back to NR13 and
    // NR14.
    apu->sweep_shadow = static_cast<uint16_t>(square_frequency(apu->nr13, apu->nr14));
    uint32_t period = (apu->nr10 >> 4) & 0x07u;
    uint32_t shift = apu->nr10 & 0x07u;
    apu->sweep_timer = static_cast<int32_t>(period ? period : 8);
    apu->sweep_enabled = period != 0 || shift != 0;
    // Must follow trigger_square, which sets the enabled flag. With shift 1 and upward sweep,
    // frequency 1400 gives 2100 and the channel is off straight away; the target itself is not
    // stored here.
    if (shift != 0 && audio_sweep_target(apu, apu->sweep_shadow) > 2047) apu->ch1_enabled = 0;
}

// Bit 7 of NR30 decides whether the channel may start. Wave RAM is left as it is, and playback
// restarts at its first nibble.
void trigger_channel3(GBApu* apu) {
    apu->ch3_enabled = (apu->nr30 & 0x80) != 0;
    if (apu->ch3_length == 0) apu->ch3_length = 256;
    apu->ch3_wave_position = 0;
    apu->ch3_frequency_timer = 0;
}

void trigger_channel4(GBApu* apu) {
    apu->ch4_enabled = apu->nr42 >= 8;
    if (apu->ch4_length == 0) apu->ch4_length = 64;
    apu->ch4_frequency_timer = 0;
    apu->ch4_volume = apu->nr42 >> 4;
    apu->ch4_envelope_timer = static_cast<int32_t>(envelope_period_or_eight(apu->nr42));
    // All 15 bits set: a shift register of zeros could not produce noise.
    apu->noise_register = 0x7FFF;
}

// Sequencer restart, sample clock and outputs cleared at every power change.
void clear_power_change_state(GBApu* apu) {
    apu->zero_98 = 0;
    // The sequencer advances before it acts, so 7 makes the first clock after a power change step
    // 0.
    apu->frame_sequencer_step = 7;
    apu->cycles_since_power = 0;
    apu->sample_accumulator = 0;
    apu->last_left = 0;
    apu->last_right = 0;
}

void write_nr52(GBContext* ctx, GBApu* apu, uint8_t value) {
    bool was_on = (apu->nr52 & NR52_ON) != 0;
    bool now_on = (value & NR52_ON) != 0;
    // Only the power bit is taken from the guest; the channel status bits cannot be written.
    apu->nr52 = static_cast<uint8_t>((apu->nr52 & 0x0F) | (value & NR52_ON));
    if (was_on && !now_on) {
        // The cleared range ends just before nr52, so the power bit stored above and the filter
        // memory after it survive.
        std::memset(apu, 0, GB_APU_POWER_OFF_CLEARED_BYTES);
        clear_power_change_state(apu);
        if (audio_debug_trace_on) audio_trace_state(ctx, apu, "nr52-power-off");
    } else if (!was_on && now_on) {
        clear_power_change_state(apu);
        if (audio_debug_trace_on) audio_trace_state(ctx, apu, "nr52-power-on");
    }
}

// Stores a register of $FF10-$FF25 with its immediate effects; the unit is on.
void write_channel_register(GBContext* ctx, GBApu* apu, uint16_t address, uint8_t value) {
    switch (address) {
        case REG_NR10: apu->nr10 = value; break;
        // The length counts down from 64 minus the low six bits: 0 gives 64 clocks, 0x3F gives 1.
        case REG_NR11: apu->nr11 = value; apu->ch1_length = 64 - (value & 0x3F); break;
        // Clearing the upper five bits stops the channel at once. Setting them again does not
        // restart it; that takes a trigger.
        case REG_NR12: apu->nr12 = value; if (value <= 7) apu->ch1_enabled = 0; break;
        case REG_NR13: apu->nr13 = value; break;
        case REG_NR14:
            // Stored before the trigger, which reads the upper three frequency bits from it. The
            // length enable is updated with or without a trigger.
            apu->nr14 = value;
            apu->ch1_length_enable = (value >> 6) & 1;
            if (value & 0x80) {
                trigger_channel1(apu);
                if (audio_debug_trace_on) audio_trace_state(ctx, apu, "trigger-ch1");
            }
            break;
        case REG_NR21: apu->nr21 = value; apu->ch2_length = 64 - (value & 0x3F); break;
        case REG_NR22: apu->nr22 = value; if (value <= 7) apu->ch2_enabled = 0; break;
        case REG_NR23: apu->nr23 = value; break;
        case REG_NR24:
            apu->nr24 = value;
            apu->ch2_length_enable = (value >> 6) & 1;
            if (value & 0x80) {
                trigger_square(apu->nr22, &apu->ch2_length, &apu->ch2_volume, &apu->ch2_envelope_timer,
                               &apu->ch2_frequency_timer, &apu->ch2_duty_position, &apu->ch2_enabled);
                if (audio_debug_trace_on) audio_trace_state(ctx, apu, "trigger-ch2");
            }
            break;
        case REG_NR30: apu->nr30 = value; if (!(value & 0x80)) apu->ch3_enabled = 0; break;
        // Uses the whole byte, so the length runs from 256 for 0 down to 1 for 255.
        case REG_NR31: apu->nr31 = value; apu->ch3_length = 256 - value; break;
        case REG_NR32: apu->nr32 = value; break;
        case REG_NR33: apu->nr33 = value; break;
        case REG_NR34:
            apu->nr34 = value;
            apu->ch3_length_enable = (value >> 6) & 1;
            if (value & 0x80) {
                trigger_channel3(apu);
                if (audio_debug_trace_on) audio_trace_state(ctx, apu, "trigger-ch3");
            }
            break;
        case REG_NR41: apu->nr41 = value; apu->ch4_length = 64 - (value & 0x3F); break;
        case REG_NR42: apu->nr42 = value; if (value <= 7) apu->ch4_enabled = 0; break;
        case REG_NR43: apu->nr43 = value; break;
        case REG_NR44:
            apu->nr44 = value;
            apu->ch4_length_enable = (value >> 6) & 1;
            if (value & 0x80) {
                trigger_channel4(apu);
                if (audio_debug_trace_on) audio_trace_state(ctx, apu, "trigger-ch4");
            }
            break;
        case REG_NR50: apu->nr50 = value; break;
        case REG_NR51: apu->nr51 = value; break;
        default: break;  // unassigned
    }
}

// A square channel's PCM amplitude: its volume while its duty step is high.
int32_t square_amplitude(uint8_t enabled, uint8_t nrx1, uint32_t duty_position, int32_t volume) {
    if (!enabled || !DUTY_CYCLES[nrx1 >> 6][duty_position & 7]) return 0;
    return audio_volume_level(volume);
}

// The wave nibble under the current position, before the level shift.
int32_t current_wave_nibble(const GBApu* apu) {
    uint32_t position = apu->ch3_wave_position & 31;
    uint8_t byte = apu->wave_ram[position >> 1];
    return (position & 1) ? (byte & 0x0F) : (byte >> 4);
}

}  // namespace

// Returns null when memory runs out. The unit starts with the power bit clear, so channel
// registers ignore writes until a reset or an NR52 write turns it on.
GBApu* gb_audio_create() {
    GBApu* apu = static_cast<GBApu*>(std::calloc(1, sizeof(GBApu)));
    if (apu) apu->nominal_cycles_per_sample = GB_AUDIO_NOMINAL_CYCLES_PER_SAMPLE;
    return apu;
}

void gb_audio_destroy(GBApu* apu) {
    // The debug files belong to the process, so they are closed here even when apu is null.
    audio_debug_close_files();
    std::free(apu);
}

void gb_audio_reset(GBApu* apu) {
    if (!apu) return;
    std::memset(apu, 0, sizeof(GBApu));
    apu->nr10 = 0x80;
    apu->nr11 = 0xBF;
    apu->nr12 = 0xF3;
    apu->nr14 = 0xBF;
    apu->nr21 = 0x3F;
    apu->nr24 = 0xBF;
    apu->nr30 = 0x7F;
    apu->nr31 = 0xFF;
    apu->nr32 = 0x9F;
    apu->nr34 = 0xBF;
    apu->nr41 = 0xFF;
    apu->nr44 = 0xBF;
    apu->nr50 = 0x77;
    apu->nr51 = 0xF3;
    // Only the power bit matters to later reads: no channel is enabled after the memset, so NR52
    // reads back as 0xF0.
    apu->nr52 = 0xF1;
    apu->frame_sequencer_step = 7;
    apu->nominal_cycles_per_sample = GB_AUDIO_NOMINAL_CYCLES_PER_SAMPLE;
    // Comes before the trace line. The other way round, the next trace line would reopen the file
    // and erase the reset entry.
    audio_debug_close_files();
    if (audio_debug_trace_on) audio_trace_state(nullptr, apu, "reset");
}

void gb_audio_write(GBContext* ctx, uint16_t address, uint8_t value) {
    if (!ctx || !ctx->apu) return;
    GBApu* apu = ctx->apu;
    if (audio_debug_trace_on) audio_trace_register_write(ctx, address, value);
    // Handled ahead of the power check, so wave RAM can be written while the unit is off. While
    // channel 3 plays, the write is dropped.
    if (address >= REG_WAVE_RAM && address <= 0xFF3F) {
        if (!apu->ch3_enabled) apu->wave_ram[address - 0xFF30] = value;
        return;
    }
    if (address == REG_NR52) {
        write_nr52(ctx, apu, value);
        return;
    }
    if (!(apu->nr52 & NR52_ON)) return;
    write_channel_register(ctx, apu, address, value);
}

uint8_t gb_audio_read(GBContext* ctx, uint16_t address) {
    if (!ctx || !ctx->apu) return 0xFF;
    const GBApu* apu = ctx->apu;
    if (address >= REG_WAVE_RAM && address <= 0xFF3F) {
        // During playback each wave address returns the byte being played: position 5 reads byte
        // 2.
        if (apu->ch3_enabled) return apu->wave_ram[(apu->ch3_wave_position & 31) >> 1];
        return apu->wave_ram[address - 0xFF30];
    }
    switch (address) {
        // Bits that cannot be read back are returned as 1. NR11 written with 0x85 reads as 0xBF,
        // which shows the duty but hides the length.
        case REG_NR10: return apu->nr10 | 0x80;
        case REG_NR11: return apu->nr11 | 0x3F;
        case REG_NR12: return apu->nr12;
        case REG_NR14: return apu->nr14 | 0xBF;
        case REG_NR21: return apu->nr21 | 0x3F;
        case REG_NR22: return apu->nr22;
        case REG_NR24: return apu->nr24 | 0xBF;
        case REG_NR30: return apu->nr30 | 0x7F;
        case REG_NR32: return apu->nr32 | 0x9F;
        case REG_NR34: return apu->nr34 | 0xBF;
        case REG_NR42: return apu->nr42;
        case REG_NR43: return apu->nr43;
        case REG_NR44: return apu->nr44 | 0xBF;
        case REG_NR50: return apu->nr50;
        case REG_NR51: return apu->nr51;
        case REG_NR52:
            // Bits 4 to 6 read as 1, and the low four bits come from the enabled flags, so a
            // channel stopped by its length or sweep shows at once.
            return static_cast<uint8_t>((apu->nr52 & NR52_ON) | 0x70 | (apu->ch1_enabled ? 0x01 : 0) |
                                        (apu->ch2_enabled ? 0x02 : 0) | (apu->ch3_enabled ? 0x04 : 0) |
                                        (apu->ch4_enabled ? 0x08 : 0));
        default: return 0xFF;  // write-only and unassigned
    }
}

uint8_t gb_audio_read_pcm12(const GBApu* apu) {
    if (!apu || !(apu->nr52 & NR52_ON)) return 0;
    int32_t ch1 = square_amplitude(apu->ch1_enabled, apu->nr11, apu->ch1_duty_position, apu->ch1_volume);
    int32_t ch2 = square_amplitude(apu->ch2_enabled, apu->nr21, apu->ch2_duty_position, apu->ch2_volume);
    // Channel 1 fills the low nibble and channel 2 the high one: amplitudes 15 and 3 give 0x3F.
    // The volume clamp keeps each within its nibble.
    return static_cast<uint8_t>(ch1 | (ch2 << 4));
}

uint8_t gb_audio_read_pcm34(const GBApu* apu) {
    if (!apu || !(apu->nr52 & NR52_ON)) return 0;
    int32_t ch3 = 0;
    if (apu->ch3_enabled) {
        int32_t level = (apu->nr32 >> 5) & 0x03;
        // Level 1 is full, 2 is half and 3 is a quarter, so nibble 12 gives 12, 6 or 3. Level 0 is
        // handled apart because it would shift by -1.
        ch3 = level ? current_wave_nibble(apu) >> (level - 1) : 0;
    }
    int32_t ch4 = (apu->ch4_enabled && !(apu->noise_register & 1)) ? audio_volume_level(apu->ch4_volume) : 0;
    return static_cast<uint8_t>(ch3 | (ch4 << 4));
}

// Either pointer may be null to skip that side, and without a unit both sides are silent.
void gb_audio_get_samples(const GBApu* apu, int16_t* left, int16_t* right) {
    if (left) *left = apu ? apu->last_left : 0;
    if (right) *right = apu ? apu->last_right : 0;
}

size_t gb_audio_state_size() { return sizeof(GBApu); }

bool gb_audio_save_state(const GBApu* apu, uint8_t* buffer, size_t size) {
    // The size must match exactly, so a record of another length is refused before anything is
    // copied.
    if (!apu || !buffer || size != sizeof(GBApu)) return false;
    std::memcpy(buffer, apu, sizeof(GBApu));
    return true;
}

bool gb_audio_load_state(GBApu* apu, const uint8_t* buffer, size_t size) {
    if (!apu || !buffer || size != sizeof(GBApu)) return false;
    // Field values are taken over unchecked, which is why the output code masks positions and
    // clamps volumes each time it uses them.
    std::memcpy(apu, buffer, sizeof(GBApu));
    return true;
}
