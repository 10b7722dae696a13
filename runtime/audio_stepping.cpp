// Time for the sound unit: stretches of CPU cycles with their divider edges,
// deferred stretches from the tick, and the channel clocks between samples.
#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/hw_registers.h"
#include "runtime/timing.h"

namespace {

constexpr uint32_t SEQUENCER_PERIOD_NORMAL = 8192;   // divider bit 12 falls
constexpr uint32_t SEQUENCER_PERIOD_DOUBLE = 16384;  // divider bit 13 falls

// The result lies between 0 and 2047, so 2048 minus it is at least 1 and the tone and wave periods
// built from it are safe to divide by in run_frequency_timer.
uint32_t channel_frequency(uint8_t low, uint8_t high) { return low | ((high & 0x07u) << 8); }

// System cycles until the accumulator next reaches 2^22, at least 1.
uint32_t cycles_until_sample(const GBApu* apu) {
    if (apu->sample_accumulator >= GB_AUDIO_CLOCK_HZ) return 1;
    uint32_t missing = GB_AUDIO_CLOCK_HZ - apu->sample_accumulator;
    // Rounds up so that the cycles returned really reach the threshold: 1 unit missing gives 1
    // cycle, GB_AUDIO_SAMPLE_RATE + 1 units give 2.
    return (missing + GB_AUDIO_SAMPLE_RATE - 1) / GB_AUDIO_SAMPLE_RATE;
}

// Adds cycles to a channel's frequency timer; returns the whole periods passed.
uint32_t run_frequency_timer(uint32_t* timer, uint32_t period, uint32_t cycles) {
    *timer += cycles;
    if (*timer < period) return 0;
    // What is left over stays in the timer for the next call: with period 8, a timer at 5 and 20
    // more cycles, 25 gives 3 periods and leaves 1.
    uint32_t periods = *timer / period;
    *timer -= periods * period;
    return periods;
}

void clock_noise_register(GBApu* apu, uint32_t clocks) {
    uint32_t value = apu->noise_register & 0x7FFFu;
    bool short_mode = (apu->nr43 & 0x08) != 0;
    for (uint32_t i = 0; i < clocks; ++i) {
        // The feedback bit is taken before the shift: 0x7FFF has equal low bits, so it becomes
        // 0x3FFF, or 0x3FBF in short mode, where bit 6 takes the feedback too. A register of zero
        // stays zero.
        uint32_t bit = (value ^ (value >> 1)) & 1u;
        value = (value >> 1) | (bit << 14);
        if (short_mode) value = (value & ~0x40u) | (bit << 6);
    }
    apu->noise_register = static_cast<uint16_t>(value);
}

void advance_channels(GBApu* apu, uint32_t cycles) {
    // A disabled channel keeps its timer and position as they are, so it resumes from there when
    // it is enabled again.
    if (apu->ch1_enabled) {
        uint32_t period = (2048 - channel_frequency(apu->nr13, apu->nr14)) * 4;
        uint32_t steps = run_frequency_timer(&apu->ch1_frequency_timer, period, cycles);
        apu->ch1_duty_position = (apu->ch1_duty_position + steps) & 7;
    }
    if (apu->ch2_enabled) {
        uint32_t period = (2048 - channel_frequency(apu->nr23, apu->nr24)) * 4;
        uint32_t steps = run_frequency_timer(&apu->ch2_frequency_timer, period, cycles);
        apu->ch2_duty_position = (apu->ch2_duty_position + steps) & 7;
    }
    if (apu->ch3_enabled) {
        uint32_t period = (2048 - channel_frequency(apu->nr33, apu->nr34)) * 2;
        uint32_t steps = run_frequency_timer(&apu->ch3_frequency_timer, period, cycles);
        apu->ch3_wave_position = (apu->ch3_wave_position + steps) & 31;
    }
    if (apu->ch4_enabled) {
        uint32_t period = NOISE_DIVISORS[apu->nr43 & 0x07] << (apu->nr43 >> 4);
        // Besides setting the shortest period, this keeps a zero table entry from becoming a
        // division by zero.
        if (period < 8) period = 8;
        uint32_t clocks = run_frequency_timer(&apu->ch4_frequency_timer, period, cycles);
        if (clocks) clock_noise_register(apu, clocks);
    }
}

// CPU cycles to system cycles. In double speed every second CPU cycle counts;
// *phase carries the odd one so any cut of a stretch gives the same clocks.
uint32_t system_cycles(uint32_t cpu_cycles, bool double_speed, uint32_t* phase) {
    if (!double_speed) return cpu_cycles;
    // The sum is 64 bits wide so the carried cycle cannot overflow it. Five cycles with phase 1
    // give 3 and phase 0; cut into 2 and 3 they give 1 and 2, the same total.
    uint64_t total = static_cast<uint64_t>(cpu_cycles) + *phase;
    *phase = static_cast<uint32_t>(total & 1);
    return static_cast<uint32_t>(total >> 1);
}

}  // namespace

void audio_advance(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    while (cycles > 0) {
        uint32_t until = cycles_until_sample(apu);
        // Stopping at the next sample point means the channels stand exactly where that sample
        // needs them. It also keeps the product below small, so one subtraction is enough and the
        // remainder carries over.
        uint32_t piece = until < cycles ? until : cycles;
        advance_channels(apu, piece);
        apu->cycles_since_power += piece;
        apu->sample_accumulator += piece * GB_AUDIO_SAMPLE_RATE;
        if (apu->sample_accumulator >= GB_AUDIO_CLOCK_HZ) {
            apu->sample_accumulator -= GB_AUDIO_CLOCK_HZ;
            audio_produce_sample(ctx, apu);
        }
        cycles -= piece;
    }
}

void gb_audio_step_timed(GBContext* ctx, uint16_t div_start, uint32_t cycles, bool double_speed, uint8_t phase) {
    if (!ctx || !ctx->apu) return;
    GBApu* apu = ctx->apu;
    if (!(apu->nr52 & NR52_ON)) return;
    const uint32_t period = double_speed ? SEQUENCER_PERIOD_DOUBLE : SEQUENCER_PERIOD_NORMAL;
    uint32_t divider = div_start;
    uint32_t carried = phase & 1u;
    while (cycles > 0) {
        // Only the low divider bits count. From 8190 at normal speed the edge is 2 cycles away; a
        // stretch of 5 then clocks the sequencer once and leaves 3 cycles.
        uint32_t to_edge = period - (divider & (period - 1));
        if (to_edge > cycles) {
            audio_advance(ctx, apu, system_cycles(cycles, double_speed, &carried));
            return;
        }
        // The sequencer is clocked before the edge cycle itself runs, so a sample falling due on
        // that cycle already has the sequencer's new state.
        audio_advance(ctx, apu, system_cycles(to_edge - 1, double_speed, &carried));
        audio_clock_frame_sequencer(apu);
        audio_advance(ctx, apu, system_cycles(1, double_speed, &carried));
        divider += to_edge;
        cycles -= to_edge;
    }
}

void gbrt_audio_hand_over(GBContext* ctx) {
    uint32_t pending = ctx->audio_pending_cycles;
    // Cleared before stepping, so these cycles cannot be handed over a second time. Without a
    // sound unit they are dropped.
    ctx->audio_pending_cycles = 0;
    ctx->audio_cycles_to_sample = 0;
    ctx->tick_audio_stretch_opened = 0;
    if (pending != 0 && ctx->apu) {
        gb_audio_step_timed(ctx, ctx->audio_div_start, pending, ctx->audio_double_speed_start != 0,
                            ctx->audio_remainder_start);
    }
}

void gbrt_audio_sync(GBContext* ctx) {
    if (!ctx) return;
    gb_flush_tick_window(ctx);
    gbrt_audio_hand_over(ctx);
    gb_reschedule(ctx);  // the next stretch starts here
}

uint32_t gb_audio_cycles_until_sample(const GBApu* apu) {
    if (!apu || !(apu->nr52 & NR52_ON)) return GB_AUDIO_NO_SAMPLE;
    return cycles_until_sample(apu);
}

void gb_audio_div_reset(GBApu* apu, uint16_t div_before, bool double_speed) {
    if (!apu || !(apu->nr52 & NR52_ON)) return;
    uint16_t sequencer_bit = double_speed ? 0x2000 : 0x1000;
    // Resetting the divider clears the watched bit, which is a falling edge if it was set: 0x1234
    // clocks the sequencer at normal speed, but not in double speed.
    if (div_before & sequencer_bit) audio_clock_frame_sequencer(apu);
}
