// The 512 Hz frame sequencer: length counters, channel 1's sweep, envelopes.
#include "runtime/audio.h"

namespace {

// Advances the slow modulation of the channels, one step of an eight-step cycle for each call of
// audio_clock_frame_sequencer. Even steps count down the lengths, steps 2 and 6 also run the
// sweep, and step 7 runs the envelopes. A length that reaches zero or a sweep that overflows
// switches its channel off. Triggering a channel uses the same audio_sweep_target for its first
// overflow check.
void clock_length(uint8_t length_enable, int32_t* length, uint8_t* enabled) {
    if (!length_enable || *length <= 0) return;
    *length -= 1;
    if (*length == 0) *enabled = 0;
}

void clock_sweep(GBApu* apu) {
    if (!apu->sweep_enabled || !apu->ch1_enabled) return;
    apu->sweep_timer -= 1;
    if (apu->sweep_timer > 0) return;
    uint32_t period = (apu->nr10 >> 4) & 0x07u;
    uint32_t shift = apu->nr10 & 0x07u;
    apu->sweep_timer = static_cast<int32_t>(period ? period : 8);
    if (period == 0 || shift == 0) return;
    uint32_t next = audio_sweep_target(apu, apu->sweep_shadow);
    if (next > 2047) {
        apu->ch1_enabled = 0;
        return;
    }
    apu->sweep_shadow = static_cast<uint16_t>(next);
    apu->nr13 = static_cast<uint8_t>(next & 0xFF);
    apu->nr14 = static_cast<uint8_t>((apu->nr14 & ~0x07u) | ((next >> 8) & 0x07u));
    // The following target is only tested, not stored. With shift 1, shadow 1200 moves to 1800,
    // but 1800 + 900 = 2700 overflows and the channel stops at once.
    if (audio_sweep_target(apu, next) > 2047) apu->ch1_enabled = 0;
}

void step_envelope(uint8_t nrx2, int32_t* volume, int32_t* timer) {
    if (*timer <= 0) return;
    *timer -= 1;
    if (*timer != 0) return;
    int32_t period = nrx2 & 0x07;
    // With period 0 the timer keeps running in rounds of 8 but leaves the volume alone.
    if (period == 0) {
        *timer = 8;
        return;
    }
    *timer = period;
    if (nrx2 & 0x08) {
        if (*volume < 15) *volume += 1;
    } else if (*volume > 0) {
        *volume -= 1;
    }
}

}  // namespace

uint32_t audio_sweep_target(const GBApu* apu, uint32_t shadow) {
    uint32_t delta = shadow >> (apu->nr10 & 0x07u);
    // Subtraction cannot go below zero, since the shifted delta is at most the shadow itself.
    return (apu->nr10 & 0x08) ? shadow - delta : shadow + delta;
}

void audio_clock_frame_sequencer(GBApu* apu) {
    uint32_t step = (apu->frame_sequencer_step + 1) & 7;
    apu->frame_sequencer_step = step;
    if ((step & 1) == 0) {
        clock_length(apu->ch1_length_enable, &apu->ch1_length, &apu->ch1_enabled);
        clock_length(apu->ch2_length_enable, &apu->ch2_length, &apu->ch2_enabled);
        clock_length(apu->ch3_length_enable, &apu->ch3_length, &apu->ch3_enabled);
        clock_length(apu->ch4_length_enable, &apu->ch4_length, &apu->ch4_enabled);
    }
    if (step == 2 || step == 6) clock_sweep(apu);
    if (step == 7) {
        if (apu->ch1_enabled) step_envelope(apu->nr12, &apu->ch1_volume, &apu->ch1_envelope_timer);
        if (apu->ch2_enabled) step_envelope(apu->nr22, &apu->ch2_volume, &apu->ch2_envelope_timer);
        if (apu->ch4_enabled) step_envelope(apu->nr42, &apu->ch4_volume, &apu->ch4_envelope_timer);
    }
}
