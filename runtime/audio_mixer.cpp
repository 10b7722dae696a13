// One output sample: channel outputs, NR51 panning, NR50 volume, the
// DC-blocking filter, clamping and delivery to the host.
#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/host_interface.h"

namespace {

// Turns the current channel state into one stereo sample. audio_produce_sample takes the four
// signed channel outputs, sums them for each side by the NR51 bits, scales by NR50, and passes
// each side through dc_block and then clamp16. The filter memory lives in GBApu, so samples must
// be produced in order.
int32_t square_output(uint8_t enabled, uint8_t nrx1, uint8_t nrx2, uint32_t duty_position, int32_t volume) {
    if (!enabled || nrx2 < 16) return 0;
    int32_t level = audio_volume_level(volume);
    return DUTY_CYCLES[nrx1 >> 6][duty_position & 7] ? level : -level;
}

int32_t wave_output(const GBApu* apu) {
    if (!apu->ch3_enabled || !(apu->nr30 & 0x80)) return 0;
    uint32_t position = apu->ch3_wave_position & 31;
    uint8_t byte = apu->wave_ram[position >> 1];
    int32_t sample = (position & 1) ? (byte & 0x0F) : (byte >> 4);
    switch ((apu->nr32 >> 5) & 0x03) {
        // Level 0 is mute: 8 becomes 0 once the centre is subtracted below.
        case 0: sample = 8; break;
        case 1: break;
        case 2: sample /= 2; break;
        default: sample /= 4; break;
    }
    // Centres the 4-bit sample: at full level 0 to 15 becomes -8 to 7.
    return sample - 8;
}

int32_t noise_output(const GBApu* apu) {
    if (!apu->ch4_enabled || apu->nr42 < 16) return 0;
    int32_t level = audio_volume_level(apu->ch4_volume);
    return (apu->noise_register & 1) ? -level : level;
}

// out = in - previous in + floor(previous out * 255 / 256); the unclamped
// out is kept.
int64_t dc_block(int64_t in, int32_t* previous_in, int32_t* previous_out) {
    // The shift rounds down for negative values too. With a steady input the output decays: 1000
    // is followed by 255000 >> 8 = 996.
    int64_t out = in - *previous_in + ((static_cast<int64_t>(*previous_out) * 255) >> 8);
    *previous_in = static_cast<int32_t>(in);
    *previous_out = static_cast<int32_t>(out);
    return out;
}

int16_t clamp16(int64_t value) {
    if (value < -32768) return -32768;
    if (value > 32767) return 32767;
    return static_cast<int16_t>(value);
}

}  // namespace

void audio_channel_outputs(const GBApu* apu, int32_t out[4]) {
    out[0] = square_output(apu->ch1_enabled, apu->nr11, apu->nr12, apu->ch1_duty_position, apu->ch1_volume);
    out[1] = square_output(apu->ch2_enabled, apu->nr21, apu->nr22, apu->ch2_duty_position, apu->ch2_volume);
    out[2] = wave_output(apu);
    out[3] = noise_output(apu);
}

void audio_produce_sample(GBContext* ctx, GBApu* apu) {
    int32_t channels[4];
    audio_channel_outputs(apu, channels);
    int64_t left_sum = 0;
    int64_t right_sum = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        if (apu->nr51 & (0x10 << i)) left_sum += channels[i];
        if (apu->nr51 & (0x01 << i)) right_sum += channels[i];
    }
    // The largest side sum is 15 + 15 + 7 + 15 = 52, so full volume gives 52 * 8 * 64 = 26624.
    // That fits 16 bits, but a large swing can push the filter output beyond them, hence the clamp
    // after the filter.
    int64_t left_in = left_sum * (((apu->nr50 >> 4) & 0x07) + 1) * 64;
    int64_t right_in = right_sum * ((apu->nr50 & 0x07) + 1) * 64;
    int16_t left = clamp16(dc_block(left_in, &apu->filter_left_previous_in, &apu->filter_left_previous_out));
    int16_t right = clamp16(dc_block(right_in, &apu->filter_right_previous_in, &apu->filter_right_previous_out));
    // Kept for gb_audio_get_samples, which reports the latest sample without producing one.
    apu->last_left = left;
    apu->last_right = right;

    if (audio_debug_capture_on || audio_debug_trace_on) audio_debug_sample(ctx, apu, left, right, channels);
    gb_audio_callback(ctx, left, right);
    if (g_audio_stats.enabled) {
        g_audio_stats.generated += 1;
        g_audio_stats.generated_total += 1;
    }
}
