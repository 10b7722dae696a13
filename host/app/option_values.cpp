/*
 * Turns option text into numbers and refuses text that is not wholly a number. The count reader
 * and the frame-list reader share one digit parser that works on a character range, so list parts
 * need no copies. The millisecond reader checks the grammar by hand and leaves only the conversion
 * to strtod.
 */
#include "host/app/option_values.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The digits of [begin, end) as a number up to `max`.
bool read_digits(const char* begin, const char* end, uint64_t max, uint64_t* value) {
    if (begin == end) return false;
    uint64_t n = 0;
    for (const char* p = begin; p != end; ++p) {
        if (!is_digit(*p)) return false;
        const uint64_t digit = uint64_t(*p - '0');
        // The limit is compared before n grows. With max 2147483647 and n at 214748364, a next
        // digit 7 passes (2147483640 / 10 = 214748364) and 8 is refused (2147483639 / 10 =
        // 214748363).
        if (n > (max - digit) / 10) return false;
        n = n * 10 + digit;
    }
    *value = n;
    return true;
}

// Skips a run of digits; true when there was one.
bool skip_digits(const char*& p) {
    const char* start = p;
    while (is_digit(*p)) ++p;
    return p != start;
}

}  // namespace

bool gb_read_count(const char* text, uint64_t max, uint64_t* value) {
    return text && read_digits(text, text + std::strlen(text), max, value);
}

bool gb_read_milliseconds(const char* text, double* value) {
    if (!text) return false;
    const char* p = text;
    const bool whole = skip_digits(p);
    bool fraction = false;
    if (*p == '.') {
        ++p;
        fraction = skip_digits(p);
    }
    // Refuses an empty text and a lone "."; "5." and ".5" both pass.
    if (!whole && !fraction) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!skip_digits(p)) return false;
    }
    if (*p != '\0') return false;
    // strtod by itself would also take blanks, signs, "inf" and hexadecimal, which the walk above
    // has shut out. "1e999" still gets here and comes back infinite.
    const double number = std::strtod(text, nullptr);
    if (!std::isfinite(number)) return false;
    *value = number;
    return true;
}

bool gb_read_frame_list(const char* text, int* out, int capacity, int* count) {
    if (!text) return false;
    // Every part is checked before anything is stored.
    for (bool store : {false, true}) {
        int n = 0;
        for (const char* p = text;; ++p) {
            const char* end = std::strchr(p, ',');
            if (!end) end = p + std::strlen(p);
            const char* first = p;
            const char* last = end;
            while (first != last && is_blank(*first)) ++first;
            while (last != first && is_blank(last[-1])) --last;
            uint64_t frame = 0;
            if (first != last && !read_digits(first, last, GB_OPTION_FRAME_NUMBER_MAX, &frame)) return false;
            if (store && first != last && n < capacity) out[n++] = int(frame);
            if (*end == '\0') break;
            // Leaves p on the comma for the loop's ++p to step over, so "3,,7" stores 3 and 7.
            p = end;
        }
        if (store) *count = n;
    }
    return true;
}
