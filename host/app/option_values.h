// The values of the numeric options: whole numbers, lists of frame numbers
// and millisecond thresholds. Each reader takes the whole text or refuses it.
#pragma once

#include <cstdint>

// The largest 64-bit count an option takes, so that every count also fits a
// signed 64-bit number.
constexpr uint64_t GB_OPTION_COUNT64_MAX = INT64_MAX;
constexpr uint64_t GB_OPTION_COUNT32_MAX = UINT32_MAX;
// The frame lists are kept as ints.
constexpr uint64_t GB_OPTION_FRAME_NUMBER_MAX = INT32_MAX;

// Decimal digits only (no sign, no blanks, leading zeros allowed), at most
// `max`. `value` is left alone on a refusal.
bool gb_read_count(const char* text, uint64_t max, uint64_t* value);

// A decimal number 0 or more: digits with an optional fraction and exponent
// ("2", "0.25", ".5", "1e3"); no sign, no blanks, nothing that is not finite.
bool gb_read_milliseconds(const char* text, double* value);

// Frame numbers separated by commas, each 0..GB_OPTION_FRAME_NUMBER_MAX
// with blanks around it allowed; empty parts are skipped (so an empty text is
// an empty list). The first `capacity` numbers go to `out` and their count to
// `count`, the rest are checked and dropped; on a refusal neither is touched.
bool gb_read_frame_list(const char* text, int* out, int capacity, int* count);
