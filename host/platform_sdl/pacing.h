// Real-time pacing: waiting until real time has caught up with the guest
// cycles just run, at the effective speed.
#pragma once

#include <cstdint>

extern int g_speed_percent;         // 10..500 from the menu; 0 or less counts as 100
extern bool g_fast_forward_active;  // the fast-forward action is held
extern bool g_max_speed_mode;

// The speed pacing, audio output and the menu use, in percent.
int gb_platform_effective_speed_percent();

// Paces for `cycles` guest cycles (0 means one frame, 70224).
void gb_platform_vsync(uint32_t cycles);

// SDL's performance counter and its frequency.
uint64_t gb_platform_performance_counter();
uint64_t gb_platform_performance_frequency();
